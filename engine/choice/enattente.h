#pragma once
// Calls of the move choice to routines that are not built yet. Each stands where the search
// calls the routine, under the routine's name, and leaves everything as it is: the criterion
// maps it would fill stay zero, the terms it would add add nothing and the position scores
// read 0. The move choice still answers a legal point or a pass on every position.
//
// The work that builds a routine replaces its call by the real one (with the arguments the
// routine's own description gives) and removes its line here. Grouped by that work.

#include <cstdint>

#include "engine/board/etat.h"
#include "engine/board/types.h"
#include "engine/territory/contexte.h"

namespace moteur::enattente {

using TCtx = TContexteRecherche;

}  // namespace moteur::enattente
