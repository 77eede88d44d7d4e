#pragma once
// State of the connection analysis. What outlives a reading is its account, read by the
// benchmarks and by whoever watches the node budget; the plan search keeps its context and
// per-depth storage here too (one copy: readings are not re-entrant). The group arrays that group
// building fills live with the board state (engine/board/etat.h), which the per-move set-up
// resets with the other maps of the board. The group-link table lives here: the search node
// that fills it keeps it for the cut criteria that follow.

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/board/etat.h"
#include "engine/board/types.h"

namespace moteur {

// What the last connection reading (one chain or two) spent.
struct TBilanConnexion {
  int32_t noeuds = 0;  // search nodes read (0 when a quick test answered)
  // Once past the node budget: the longest candidate list with which an owner's node started
  // its moves (0 when the budget was never passed).
  int32_t largeurapresbudget = 0;
};
extern TBilanConnexion bilanconnexion;

// The group-link table: for each empty point of the game position (its number in
// `numerospoints`) a square of bytes indexed by two chain numbers (`numerospoints` of the
// chains' head stones; black and white chains share the index range, the bits keep the sides
// apart, see engine/connection/liaisons.h). Every index is checked: a read outside the table
// gives 0, a write outside it is refused, so a number of -1 (a stone that heads no chain) or
// one beyond the size never reaches memory that is not the table's.
class TTableLiaisons {
 public:
  // Allocates `points` rows of `chaines` x `chaines` bytes, all 0 (no table when either is 0).
  void dimensionne(int32_t points, int32_t chaines);
  // Frees the table: every read gives 0 afterwards.
  void libere();
  int32_t points() const { return points_; }
  int32_t chaines() const { return chaines_; }
  bool dansbornes(int32_t e, int32_t a, int32_t b) const {
    return e >= 0 && e < points_ && a >= 0 && a < chaines_ && b >= 0 && b < chaines_;
  }
  uint8_t lit(int32_t e, int32_t a, int32_t b) const {
    return dansbornes(e, a, b) ? octets_[position(e, a, b)] : 0;
  }
  // ORs `bits` into the entry; false, and nothing written, outside the table.
  bool ajoute(int32_t e, int32_t a, int32_t b, uint8_t bits) {
    if (!dansbornes(e, a, b)) return false;
    octets_[position(e, a, b)] |= bits;
    return true;
  }

 private:
  std::size_t position(int32_t e, int32_t a, int32_t b) const {
    return (static_cast<std::size_t>(e) * static_cast<std::size_t>(chaines_) +
            static_cast<std::size_t>(a)) *
               static_cast<std::size_t>(chaines_) +
           static_cast<std::size_t>(b);
  }
  int32_t points_ = 0;
  int32_t chaines_ = 0;
  std::vector<uint8_t> octets_;
};
// Written by `cartelectureliaisonsgroupes` (which sizes it anew each time) and the critical-link
// pass; read by the cut criteria; freed by the per-move set-up and by `libereliaisonsgroupes`.
extern TTableLiaisons tableliaisonsgroupes;

// ---------------------------------------------------------------------------
// Plan test search.

// The deepest ply the plan's move line holds.
inline constexpr int32_t profondeurplanmax = 20;

// The plan context of one `lectureprojet`, shared by every node of its search.
struct TContexteProjet {
  TPlateau* goban = nullptr;
  const TCarteEntiers* classes = nullptr;
  uint8_t a = noir, d = blanc;
  int32_t profondeurmax = 4;
  int32_t v = 0;
  std::array<TPoint, profondeurplanmax + 1> ligne{};  // M(0) .. M(profondeurmax)
};

// One plan node's own storage, kept per depth rather than on the stack.
struct TNoeudProjet {
  TListeCoords<4> coups{};
  TListePlateau captures{};
  TInfoChaines copieinfo{};
};

// The context of the running plan reading (written by `lectureprojet` and its nodes, read by
// the nodes and their leaf score). Reset by the per-move set-up.
extern TContexteProjet contexteprojet;
// Per depth, the node storage of the running plan search (written and read by the node at that
// depth only, which sets it up on entry).
extern std::array<TNoeudProjet, profondeurplanmax + 1> pileprojet;

}  // namespace moteur
