#pragma once
// Randomised attack and defence probing of the weak chains: a hook the weak-group criteria call
// right after filling their weak-chain map. It probes nothing yet, so the criteria go on
// exactly as if it had not been called.

#include <cstdint>

#include "engine/board/types.h"

namespace moteur {

// Returns at once; reads and writes nothing.
void lancesondagealeatoire(const TCarte& faibles, const TPlateau& goban, uint8_t couleur,
                           uint8_t couleur2);

}  // namespace moteur
