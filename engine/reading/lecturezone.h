#pragma once
// The zone count reading: how much of colour c's area can colour b take around a point that
// holds no stone of b, c moving first? The light member of the count readings: a fixed horizon
// (`profondeurrecherche`), no node budget, no position keys, no move ordering, and every move
// after the first that lands on c's area scores one point when it is played.

#include <cstdint>

#include "engine/board/etat.h"
#include "engine/board/types.h"

namespace moteur {

// The count of the best line for b, 0 or more. a non-zero: c's only first move is a pass.
// The board and `infochaines` come back unchanged; no other global is written.
int32_t lecturezonecouleur(uint8_t a, uint8_t b, uint8_t c, TPlateau& goban, int32_t x, int32_t y);

// The area mask of the count readings for the attacker c over the N x N board: on every point
// that is empty on the board and whose liberty byte in `infochainespartie` is not 1, 1 where
// `carteterritoire` gives c, else 2 where `carteinfluence` gives c; 0 everywhere else.
void construitmasquezone(TCarte& masque, const TPlateau& goban, uint8_t c);

}  // namespace moteur
