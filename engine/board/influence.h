#pragma once
// Influence operators: they turn a board into a signed influence map (black positive, white
// negative, 0 neutral) and reshape such maps. The territory estimate runs the dilation and
// erosion pair; the moyo map runs the spread and the frontier diffusion.
//
// Maps have the board's addressing; only the N x N block is read and written (N the size of
// `configpartie`). Neighbours are the orthogonal points on that block, with no border ring.
// Every pass reads a snapshot of the map taken at its start, so scan order never matters
// inside a pass. Values are neither capped nor scaled. The board is only read: its values 0,
// 1 and 2 seed a point, any other value leaves the map's entry as it was.

#include <cstdint>

#include "engine/board/types.h"

namespace moteur {

// Linear spread: stones seeded at -50 (white) and +50 (black), empty points at 0; each pass
// adds to every point the number of its positive neighbours minus the number of its negative
// ones. No pass when `passes` <= 0.
void diffusioninfluence(const TPlateau& goban, TCarteEntiers& carte, int32_t passes);

// Dilation: seeds at -128 / +128; each pass a point that touches only one colour's influence
// (and is not of the other sign itself) grows by the number of its neighbours of that sign.
void plateauencarteinfluence(const TPlateau& goban, TCarteEntiers& carte, int32_t passes);

// Erosion: each pass a signed point loses one per neighbour that is zero or of the other
// sign, stopping at 0 (never changing sign). Nothing when `passes` < 1.
void repetediffusioninfluence(TCarteEntiers& carte, int32_t passes);

// Frontier diffusion of a map an earlier operator built from the same board: each colour's
// influence flows across the other colour's empty points, losing 1 per point, while it is at
// least as strong as the value it crosses; an empty point where the other side's flow exceeds
// its own value becomes 0. Stones are never changed. Adds 1 to `compteurdebug`.
void diffusionbords(const TPlateau& goban, TCarteEntiers& carte);

}  // namespace moteur
