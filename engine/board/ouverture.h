#pragma once
// Checks of an opening point drawn from the book candidate map `cartefuseki` in the first
// moves of a Go game: is its quarter of the board already occupied, its images under the
// board's symmetries, and the correction of a drawn point that is not a classic corner point.

#include <cstdint>

#include "engine/board/etat.h"
#include "engine/board/types.h"

namespace moteur {

// Whether the quarter of the board holding (x, y) has a stone off the first line (for an odd
// size the middle line belongs to the high half).
bool quartdeplateauoccupe(const TPlateau& goban, int32_t x, int32_t y);
// The image of (a, b) under symmetry `type` (0..7) of the N x N board; another type leaves
// the outputs as they are.
void symetriepointfuseki(int32_t a, int32_t b, int32_t type, int32_t& x, int32_t& y);
// False when the point is a classic corner point (an image of 4-4, 3-4 or 5-3). Otherwise
// true: with two candidates or more left, the candidate is dropped from `cartefuseki`, the
// point becomes (0, 0) and `drapeau` 0 (the caller draws again); with fewer, the point moves
// to the 4-4 point of its quarter.
bool corrigecoinfuseki(const TPlateau& inutilise, uint8_t& drapeau, TPoint& point);

}  // namespace moteur
