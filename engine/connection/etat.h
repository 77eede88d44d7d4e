#pragma once
// State of the connection analysis. The readings keep their working maps and lists to
// themselves for the length of one reading; what outlives a reading is only its account, read
// by the benchmarks and by whoever watches the node budget. The group arrays that group
// building fills live with the board state (engine/board/etat.h), which the per-move set-up
// resets with the other maps of the board.

#include <cstdint>

namespace moteur {

// What the last connection reading (one chain or two) spent.
struct TBilanConnexion {
  int32_t noeuds = 0;  // search nodes read (0 when a quick test answered)
  // Once past the node budget: the longest candidate list with which an owner's node started
  // its moves (0 when the budget was never passed).
  int32_t largeurapresbudget = 0;
};
extern TBilanConnexion bilanconnexion;

}  // namespace moteur
