#pragma once
// State of the group-strength criteria: the account of the last forced-move reading, read by
// the benchmarks and by whoever watches its cost, and the working storage of the two readings
// of this folder that search (the forced-move search and the cutting stone's liberty reading).
// Readings are not re-entrant, so one copy of each serves them all; each reading sets up what it
// reads before it reads it. The maps the criteria share with the other criteria (weak groups,
// strong stones, maxima) live with the board state (engine/board/etat.h).

#include <array>
#include <cstdint>

#include "engine/board/etat.h"
#include "engine/board/types.h"
#include "engine/strength/recherchecoupforce.h"

namespace moteur {

// What the last forced-move search spent (written by `recherchecoupforce`'s callers in
// coupforce.cpp, read by the benchmarks and tests). Reset by the per-move set-up.
struct TBilanCoupForce {
  int32_t noeuds = 0;      // search nodes entered
  int32_t profondeur = 0;  // the deepest node's depth
};
extern TBilanCoupForce bilancoupforce;

// ---------------------------------------------------------------------------
// Forced-move search.

// One node's own storage, kept by depth rather than on the stack. A node lists each empty
// point once and may end with the pass: one more entry than the board has points.
struct TNoeudCoupForce {
  TCarte listes{};  // V: how each point of the node's list went
  TListeCoords<362> coups{};
  TListeChaine captures{};
  TInfoChaines copieinfo{};
};

// The context of the running forced-move reading (written by `lecturecoupforce` and the search's
// nodes, read by the nodes and the unit count of coupforce.cpp). Reset by the per-move set-up.
extern TContexteCoupForce contextecoupforce;
// Per depth, the node storage of the running forced-move search (written and read by
// `recherchecoupforce`'s node at that depth only, which sets it up on entry).
extern std::array<TNoeudCoupForce, profondeurcoupforcemax + 1> pilecoupforce;

// ---------------------------------------------------------------------------
// Liberty reading of a cutting stone (cut prevention).

// The deepest ply the liberty reading keeps.
inline constexpr int32_t profondeurcoupuremax = 20;

// The context of one liberty reading, shared by its levels.
struct TLectureCoupe {
  TPlateau* goban = nullptr;
  uint8_t defenseur = blanc, attaquant = noir;
  int32_t limite = 0;
  TListeCoords<profondeurcoupuremax + 2> pierres{};  // the cutting stone, then the defender's
  // Per depth: moves played, the value of the last reply, and the value of the caller's last
  // reply when the level was entered.
  std::array<int32_t, profondeurcoupuremax + 2> essais{};
  std::array<int32_t, profondeurcoupuremax + 2> dernier{};
  std::array<int32_t, profondeurcoupuremax + 2> entree{};
};

// One level's own storage of the liberty reading.
struct TNoeudCoupe {
  TCarte listes{};
  TListeCoords<362> coups{};
  TListeChaine captures{};
  TInfoChaines copieinfo{};
};

// The context of the running liberty reading (written by `lecturelibertescoupe` and its levels,
// read by the levels). Reset by the per-move set-up.
extern TLectureCoupe lecturecoupe;
// Per depth, the level storage of the running liberty reading (written and read by the level at
// that depth only, which sets it up on entry).
extern std::array<TNoeudCoupe, profondeurcoupuremax + 1> pilecoupe;

}  // namespace moteur
