#pragma once
// Small helpers shared by the connection files: the table-order neighbour walk and the
// chain-table reads they all make. Internal to engine/connection/.

#include <cstdint>

#include "engine/board/etat.h"
#include "engine/board/parcours.h"
#include "engine/board/types.h"

namespace moteur::connexion {

// The table-order neighbour walk of the board.
using moteur::voisinstable;

// The liberties of the chain on point index i (0 on an empty point).
inline int32_t libertes(int32_t i) { return infochaines[i].libertes; }
inline int32_t libertes(const TPoint& p) { return infochaines[indice(p.x, p.y)].libertes; }

// The other colour, shared by the whole engine.
using moteur::autrecouleur;

}  // namespace moteur::connexion
