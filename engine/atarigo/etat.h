#pragma once
// The Atari Go engine's own state. Like the rest of the engine it is global and used by the
// AI worker thread alone, one request at a time. The decision fills the allowed map, the
// solver and the decision share the node counter, and the flags the Atari Go entry clears on
// behalf of the Go engine (passes, imposed candidates, the pass answer) live here until that
// engine's own state takes them over.

#include <cstdint>

#include "engine/board/types.h"

namespace moteur {

// 1 where the computer may play; filled by the safety test or by the delaying step.
extern TCarte lescoupspossibles;

// Candidates tried by the exhaustive solver and its quick forced-capture search; cleared by the
// decision when it starts and again before the full calculation. Its bit 24 switches the
// full calculation to its reduced mode.
extern uint64_t noeudsatarigo;

// 1 when the computer found no move and passes.
extern int32_t ordipasse;
// Passes at the end of the played-move list.
extern int32_t passesconsecutives;
// Imposed-candidates mode of the Go engine's search; the Atari Go entry keeps it at 0.
extern uint8_t modecandidatsimposes;
// Every search node tests it and answers a loss when it is set. The game never sets it; the
// database builder sets it through the node budget below.
extern uint8_t abandonrecherche;
// Builder's node budget: when not 0, the solver and its quick search set `abandonrecherche`
// once `noeudsatarigo` passes it, so that a proof attempt ends after a fixed amount of work
// (the result is then "no proof"). The game leaves it at 0.
extern uint64_t limitenoeudsatarigo;

}  // namespace moteur
