#pragma once
// The Atari Go engine's own state. Like the rest of the engine it is global and used by the
// AI worker thread alone, one request at a time. The decision fills the allowed map and the
// solver and the decision share the node counter. The engine-wide flags the Atari Go entry
// sets (passes, imposed candidates, the pass answer, the search abort) are foundation state.

#include <cstdint>

#include "engine/board/etat.h"
#include "engine/board/types.h"

namespace moteur {

// 1 where the computer may play; filled by the safety test or by the delaying step.
extern TCarte lescoupspossibles;

// Candidates tried by the exhaustive solver and its quick forced-capture search; cleared by the
// decision when it starts and again before the full calculation. Its bit 24 switches the
// full calculation to its reduced mode.
extern uint64_t noeudsatarigo;

// Builder's node budget: when not 0, the solver and its quick search set `abandonrecherche`
// once `noeudsatarigo` passes it, so that a proof attempt ends after a fixed amount of work
// (the result is then "no proof"). The game leaves it at 0.
extern uint64_t limitenoeudsatarigo;

}  // namespace moteur
