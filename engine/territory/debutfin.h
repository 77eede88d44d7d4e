#pragma once
// The opening and ending bonus map ("bonus de debut ou de fin de partie"): in all-out attack,
// the computer's candidate moves inside the opponent's area that bring dead stones back to life,
// live by themselves, or live as a pair with a second move nearby. Up to six passes, from the
// most specific to the most general; the first pass that values a point ends the routine.

#include <array>
#include <cstdint>

#include "engine/board/types.h"

namespace moteur {

// Raises `bonus` (an entry only ever takes the larger value) and appends the valued points to
// `candidats`. `mortsanalyse` and `mortsapres` are the computer's dead maps of each trial move
// (`pionsmortsanalyseparcoup`, `pionsmortsaprescoup`). Nothing unless `attaqueafond` is set and
// no special move was found. The board, `infochaines`, `carteterritoire`, `pionsmorts`,
// `statutchainesentiers` and `etatstatutchaines` come back as they were.
void bonusdebutoufinpartie(TPlateau& goban, const TCarteEntiers& surviejoueur,
                           const TCarteEntiers& fortificationjoueur, TCarteEntiers& bonus,
                           const TCarteEntiers& fortificationordi, const TCarteEntiers& survieordi,
                           const TCarteEntiers& invasionforteordi, uint8_t couleur, uint8_t ennemi,
                           const std::array<TCarte, 361>& mortsanalyse,
                           const std::array<TCarte, 361>& mortsapres, TListe candidats,
                           int32_t capacite);

// Whether the rectangle between (x1, y1) and (x2, y2), two points of the second to fourth lines
// neither adjacent nor diagonal, and the space from it to the edge are empty and `couleur`'s in
// `carteterritoire`.
bool zonevideverslebord(const TPlateau& goban, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                        uint8_t couleur);

}  // namespace moteur
