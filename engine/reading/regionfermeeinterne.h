#pragma once
// What the enclosed-region life reader prepares for its search and the search reads: the
// region, its walls and gates, the eye points, the allowances and the per-depth slots. One
// record per call of vieregionfermee, passed down the search; nothing outlives the call.
// Internal to the reader.

#include <array>
#include <cassert>
#include <cstdint>

#include "engine/board/etat.h"
#include "engine/board/types.h"
#include "engine/reading/regionfermee.h"

namespace moteur::regionfermee {

// The region limits by level: at most 14 empty points, so a depth limit of at most 14, and a
// ceiling of 2 more for the passes and the recaptures.
inline constexpr int32_t limiteregionmax = 14;
inline constexpr int32_t profondeurregionmax = limiteregionmax + 2;
// Per-depth slots, indexed by depth 1..profondeurregionmax.
inline constexpr int32_t tailleprofondeurs = profondeurregionmax + 1;
// The transposition tables serve depths 3 to 20.
inline constexpr int32_t profondeurtablemax = 20;

// A first-line opening of the region.
struct TPorte {
  TPoint porte;      // the empty gate point; (0, 0) when absent
  TPoint exterieur;  // its first-line neighbour outside the region
  TPoint extension;  // a liberty outside the region that lengthens the attacker's block
  int32_t classe = porteaucune;
};

struct TVitaux {
  uint8_t nombre = 0;
  TPointsVitaux points{};
};

struct TRechercheRegion {
  TPlateau* goban = nullptr;
  TCarte* carteregion = nullptr;
  TCarte cartepointsyeux{};
  TListePlateau region;  // the region's points, sorted by eye weight
  TListePlateau murs;    // one stone of each wall chain, and attacker stones outside gates
  std::array<TPorte, 2> portes{};
  int32_t x = 0, y = 0;  // a stone of the defender's chain
  uint8_t defenseur = 0, attaquant = 0;
  int32_t limite = 0;   // the depth limit L, raised by passes and recaptures
  int32_t plafond = 0;  // L may not pass it
  int32_t noeuds = 0;
  std::array<int32_t, 41> libertespermises{};  // T: liberties the attacker can still take
  std::array<int32_t, 41> largeurs{};          // D: moves the attacker tries per depth
  std::array<TVitaux, tailleprofondeurs> vitaux{};
  std::array<TPoint, tailleprofondeurs> coups{};
  std::array<TPoint, tailleprofondeurs> tueurs{};
  std::array<TCarte, tailleprofondeurs> regionssauvees{};
  std::array<int32_t, profondeurtablemax + 1> entrees{};  // fill count of each depth's table
};

// The node at depth d with `joueur` to move: resultat := 1 when the defender's chain dies,
// 0 when it lives. `interdit` is the ko point the mover may not play.
void rechercheregionfermee(TRechercheRegion& r, int32_t& resultat, int32_t d, uint8_t joueur,
                           int32_t hash, TPoint interdit, uint8_t autre);

}  // namespace moteur::regionfermee
