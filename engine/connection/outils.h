#pragma once
// Small helpers shared by the connection files: the table-order neighbour walk and the
// chain-table reads they all make. Internal to engine/connection/.

#include <cstdint>

#include "engine/board/etat.h"
#include "engine/board/types.h"

namespace moteur::connexion {

// Calls f(nx, ny, i) for each neighbour of (x, y) in `tablevoisins` order; stops, and returns
// true, as soon as f returns true.
template <class F>
inline bool voisinstable(int32_t x, int32_t y, F&& f) {
  const TListeVoisins& voisins = tablevoisins[indice(x, y)];
  for (int32_t k = 1; k <= voisins.nombre(); ++k)
    if (f(voisins[k].x, voisins[k].y, indice(voisins[k].x, voisins[k].y))) return true;
  return false;
}

// The liberties of the chain on point index i (0 on an empty point).
inline int32_t libertes(int32_t i) { return infochaines[i].libertes; }
inline int32_t libertes(const TPoint& p) { return infochaines[indice(p.x, p.y)].libertes; }

// The other colour, shared by the whole engine.
using moteur::autrecouleur;

}  // namespace moteur::connexion
