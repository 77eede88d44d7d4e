#pragma once
// The separation reading: can colour b, moving first, keep the chain of colour a on (x1, y1)
// shut in on the side of its empty neighbour (x2, y2)? The chain gets out when it reaches two
// liberties outside its own surroundings, touches another chain of a with more than one
// liberty, or captures a chain of b that holds it in. A yes/no AND-OR proof search without
// node budget, position keys or move ordering.

#include <cstdint>

#include "engine/board/etat.h"
#include "engine/board/types.h"

namespace moteur {

// True when a's chain gets out, false when b keeps it in. `exclus`: b's chains marked there are
// never tested for capture. `mode` >= 1 tracks the b chains capturable right after a's first
// move, >= 2 adds a capture test at depth 4, >= 3 lets three outward steps in a row settle it.
// `profondeur` is the horizon, rounded up to even. A (x2, y2) off the board is ignored. The
// board and `infochaines` come back unchanged; no global is written.
bool lectureseparation(const TCarte& exclus, uint8_t a, uint8_t b, TPlateau& goban, int32_t mode,
                       int32_t profondeur, int32_t x2, int32_t y2, int32_t x1, int32_t y1);

}  // namespace moteur
