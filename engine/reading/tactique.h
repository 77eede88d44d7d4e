#pragma once
// The capture/escape reading of one chain: can the chain on a point be captured, with a given
// side to move first? A depth-limited proof search in which the attacker tries to capture and
// the owner tries to get more liberties than a threshold that shrinks with depth; every node
// stops at the first move that succeeds for its mover. The candidate moves come from the two
// generators (generation.cpp), which also stop the search early on cheap tactical knowledge
// (ladders, nets, enclosures, edge shapes).
//
// The reading plays its trial moves on the caller's board and on `infochaines` and gives both
// back unchanged. Readings are not re-entrant.

#include <cstdint>
#include <span>

#include "engine/board/etat.h"
#include "engine/board/types.h"
#include "engine/reading/etat.h"

namespace moteur {

// The game's node budget of one reading (`budgetlecturetactique`, engine/reading/etat.h, which
// the per-move set-up puts back to this value).
inline constexpr int32_t budgetlecturetactiquejeu = 10000;
// The deepest depth argument a reading accepts; larger ones are read as this one.
inline constexpr int32_t profondeurlecturemax = 80;

// True when the chain on (x, y) is captured with the side other than `couleur` moving first,
// false when it escapes. `profondeur` is the nominal depth limit, `largeur` the largest
// liberty threshold, `interdit` the point where the first mover may not play (a ko), or
// `coupnul`. Adds its node count to `noeudslecturelocale` and `noeudsdecision`, sets
// `lecturebudgetdepasse` past the budget, may fill the per-point cache and zone maps while
// `cachelectureactif` is set; board, `infochaines` and `tablelectureactive` come back as
// they were.
bool lecturetactique(TPlateau& goban, int32_t x, int32_t y, int32_t profondeur, int32_t largeur,
                     uint8_t couleur, const TPoint& interdit);

// Liberty thresholds per depth for the depth limit `limite` and the widest threshold
// `largeur`: seuils[d] is the liberty count above which the chain counts as escaped after a
// move at depth d. `seuils` is indexed from 1 and must reach past limite + 4.
void largeursparniveau(std::span<int32_t> seuils, int32_t limite, int32_t largeur);

// True when a neighbour of (x, y) (neighbour table) has 1 or 2 in its liberty byte of
// `chaines`. The board is not read.
bool voisinaunoudeuxlibertes(const TPlateau& inutilise, const TInfoChaines& chaines, int32_t x,
                             int32_t y);

// Whether the empty point (x, y), a liberty of a chain marked (with its liberties) in `vus`,
// can be filled by the attacker at no cost: 1 yes, 2 it is enclosed by the chain (an eye), 0
// no. `limite` is the liberty count at or below which an attacker chain counts as weak.
int32_t libertecomblable(const TPlateau& goban, uint8_t proprietaire, uint8_t attaquant,
                         const TCarte& vus, int32_t limite, int32_t x, int32_t y);

// Recursive flood of the chain through (x, y): its liberties into `libertes`, the adjacent
// stones of the other colour whose chain has at most 2 liberties into `faibles`; every point
// looked at is marked in `vus`.
void libertesetvoisinsfaibles(const TPlateau& goban, TListe libertes, TListe faibles, TCarte& vus,
                              int32_t x, int32_t y, int32_t depuis);
// The weak stones (chains of at most 2 liberties) next to the points of `liste` (and of
// `extra` when set), taken for a point only when it has no empty neighbour before them.
void voisinsfaiblesdelaliste(const TPlateau& goban, TListe liste, TListe faibles,
                             const TPoint& extra);
// For two-liberty chains: every weak stone next to a point of `liste` (or `extra`), followed by
// the enemy stones in atari next to its chain.
void voisinsfaiblesdelaliste2(const TPlateau& goban, TListe liste, TListe faibles,
                              const TPoint& extra);
// The diagonal neighbours of (x, y) that are stones of a chain of at most 2 liberties.
void voisinsdiagonauxfaibles(const TPlateau& goban, TListe faibles, int32_t x, int32_t y);

}  // namespace moteur
