#pragma once
// The last stage of the Atari Go decision: 5,000 random games from the position, the computer
// first, with a policy that captures, saves chains in atari, avoids self-atari, plays next to
// weak chains and leans towards the points that won most so far. The answer is the allowed
// point where the computer's early stones won most often.

#include <cstdint>

#include "engine/board/types.h"

namespace moteur {

inline constexpr int32_t nombrepartiesaleatoires = 5000;

// The chosen point, or (0, 0) when no allowed point ever took part in a computer win. The
// colours are `couleurordi` and `couleurjoueur`; the board and the chain table come back as
// they were. `parties` lets the benchmark time fewer games.
void choixparpartiesaleatoires(TPlateau& goban, TPoint& coup, const TCarte& autorises,
                               int32_t parties = nombrepartiesaleatoires);

// True when a 4-neighbour of (x, y) is a stone of either colour whose chain has at most
// `limite` liberties.
bool voisinfaible(const TPlateau& goban, int32_t limite, int32_t x, int32_t y);

}  // namespace moteur
