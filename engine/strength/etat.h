#pragma once
// State of the group-strength criteria that outlives one reading: the account of the last
// forced-move reading, read by the benchmarks and by whoever watches its cost. The criteria keep
// their working maps and lists to themselves; the maps they share with the other criteria
// (weak groups, strong stones, maxima) live with the board state (engine/board/etat.h).

#include <cstdint>

namespace moteur {

// What the last forced-move search spent (written by `recherchecoupforce`'s callers in
// coupforce.cpp, read by the benchmarks and tests). Reset by the per-move set-up.
struct TBilanCoupForce {
  int32_t noeuds = 0;      // search nodes entered
  int32_t profondeur = 0;  // the deepest node's depth
};
extern TBilanCoupForce bilancoupforce;

}  // namespace moteur
