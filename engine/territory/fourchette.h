#pragma once
// The fork criterion: a trial stone that threatens two enemy chains at once so that one
// defence cannot save both. Called by the per-side criteria pass for every trial stone of
// either side, on the board after the move with the side's analysis record of the point
// already written; board, chain table and `pionsmorts` come back as they were.

#include <cstdint>

#include "engine/board/types.h"

namespace moteur {

// Rereads the enemy chains the move kills and runs the fork test; returns what the move adds
// to its "faitmort" value. `testtue` is the side's "test tue" map; `entree` its "fourchette"
// entry of (x, y). `cote` 1 computer, 0 player.
int32_t criterefourchette(uint8_t cote, int32_t x, int32_t y, int32_t profondeur, int32_t largeur,
                          TCarte& testtue, int32_t& entree, TPlateau& goban);

// Looks for two or more threatened enemy chains next to the stone on (x, y) that no single
// defence saves; writes the fork value in `entree` and, for the computer, adds it to `somme`.
void fourchette(TPlateau& goban, uint8_t cote, int32_t& somme, int32_t& entree, int32_t x,
                int32_t y);

}  // namespace moteur
