#pragma once
// The local tactical reading map: for every empty point of one side's area, how much could the
// other side gain by playing there? Each connected part of the defended area gets a small
// two-player search (`lecturelocale`) in which the invader scores for moves and captures inside
// the area and the defender keeps the score low; each invading first move's value goes into a
// byte map. The areas come from `carteterritoire`.

#include <cstdint>

#include "engine/board/etat.h"
#include "engine/board/types.h"

namespace moteur {

// compteur = 0 (map mode): reads both sides' areas and writes into `carte` the value of each
// invading first move (0 to 249, 254 for 250 and more), the larger of the two sides' values
// where both have one; raises `maxlecturelocaleordi` / `maxlecturelocalejoueur`.
// compteur != 0 (sum mode): reads only `couleur`'s area, counting the empty points that
// `carte` leaves at 0 as part of it, adds every first-move value to the counter and lowers it
// by 1 at the end.
// The board, `infochaines`, `carteterritoire` and `pionsmorts` come back unchanged. Resets and
// counts `noeudslecturelocale`; a call stops searching past 100,000 moves.
void cartelecturelocale(TCarte& carte, uint8_t couleur, const TPlateau& goban, int32_t& compteur);

// Grows the region of `camp`'s area through (x, y) (stones of `camp`, its territory, dead
// stones and weak points in `faibles`), marking `couverts`; the points that do not hold a stone
// of `camp` are appended to `liste`.
void regionlecturelocale(uint8_t camp, const TPlateau& goban, TListe liste, TCarte& couverts,
                         const TCarte& faibles, int32_t x, int32_t y, int32_t depuis);

// Whether (x, y) touches at least two different chains of `couleur` with exactly 3 liberties,
// while a stone of the other colour there would have some room (empty neighbours and the
// liberties of its neighbouring chains not in atari add up to more than 1).
bool deuxchainestroislibertes(const TPlateau& goban, uint8_t couleur, int32_t x, int32_t y);

// Map mode's last step: for each point of `carte` in `couleur`'s territory, its value moves to
// the replies of the other colour that would still hurt `couleur` there.
void reportereponseslocales(TCarte& carte, uint8_t couleur, const TPlateau& goban);

}  // namespace moteur
