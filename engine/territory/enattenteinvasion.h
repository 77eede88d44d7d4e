#pragma once
// What the invasion criteria read of the per-side criteria pass before that pass is built. The
// per-point territory maps of each side's run are, until then, the territory map as it stands:
// the run would start each from it, adding the neutral points that the move wins. The work that
// builds the pass replaces these calls by its maps and removes this file.

#include <cstdint>

#include "engine/board/etat.h"
#include "engine/board/types.h"

namespace moteur::enattente {

// `cartesparpoint1` (computer's run) and `cartesparpoint2` (player's run) of the point p.
inline const TCarte& cartesparpoint1(int32_t /*p*/) { return carteterritoire; }
inline const TCarte& cartesparpoint2(int32_t /*p*/) { return carteterritoire; }

}  // namespace moteur::enattente
