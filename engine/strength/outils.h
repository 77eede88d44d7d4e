#pragma once
// Small helpers shared by the group-strength files: board bounds, the two neighbour orders
// they walk in, and the chain-table reads. Internal to engine/strength/.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/board/etat.h"
#include "engine/board/parcours.h"
#include "engine/board/trace.h"
#include "engine/board/types.h"
#include "engine/connection/outils.h"

namespace moteur::force {

using moteur::autrecouleur;  // the other colour, shared by the whole engine

inline bool surplateau(int32_t x, int32_t y) {
  const int32_t n = taille();
  return x >= 1 && y >= 1 && x <= n && y <= n;
}

// Calls f(x, y, i) for every point of the N x N board, x in the outer loop; stops, and returns
// true, as soon as f returns true.
template <class F>
inline bool chaquepoint(F&& f) {
  const int32_t n = taille();
  for (int32_t x = 1; x <= n; ++x)
    for (int32_t y = 1; y <= n; ++y)
      if (f(x, y, indice(x, y))) return true;
  return false;
}

// The table-order neighbour walk of the board.
using moteur::voisinstable;

// The walk order of the recursive floods: x + 1 (direction 1), x - 1 (3), y + 1 (2), y - 1 (4),
// never the step straight back to where the walk came from (`depuis`, 0 at the start). Calls
// f(nx, ny, direction); stops, and returns true, as soon as f returns true.
template <class F>
inline bool voisinsmarche(int32_t x, int32_t y, int32_t depuis, F&& f) {
  const int32_t n = taille();
  if (depuis != 3 && x < n && f(x + 1, y, 1)) return true;
  if (depuis != 1 && x > 1 && f(x - 1, y, 3)) return true;
  if (depuis != 4 && y < n && f(x, y + 1, 2)) return true;
  if (depuis != 2 && y > 1 && f(x, y - 1, 4)) return true;
  return false;
}

// Appends unless the list is full: the criteria's lists are whole-board lists of points met
// once, so a full list only means the rest would repeat.
inline void ajoutesiplace(TListe liste, int32_t x, int32_t y) {
  if (!liste.pleine()) liste.ajoute(x, y);
}

// The trace of a scored point: its label, then x "-" y.
inline void tracepoint(std::string_view texte, int32_t x, int32_t y) {
  tracedebug(std::string(texte) + std::to_string(x) + "-" + std::to_string(y));
}

// The board, the chain table and the dead map as they are, back on request or at the end of
// the scope (shared with the connection analysis).
using connexion::TSauvegarde;

}  // namespace moteur::force
