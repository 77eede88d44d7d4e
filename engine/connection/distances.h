#pragma once
// How far every point lies from a set of stones, measured the way the connection readings
// need it, and the points on the shortest paths between a chain and the stones it should
// reach. The readings build these once per reading and draw their candidate moves from them.
//
// Distances count steps through empty points and own stones; a chain is reached whole, never
// stone by stone. Enemy chains stop the distance, except an enemy chain next to the source
// that is flagged dead or has at most two liberties, which the distance crosses.

#include <cstdint>

#include "engine/board/etat.h"
#include "engine/board/types.h"

namespace moteur {

// The distance map of the points set in `source`: 1 on the source, 2 to 5 for one to four
// steps, 0 beyond. Enemy chains touching the source get 2 but are never crossed unless they
// are flagged in `morts` or have at most two liberties; enemy stones never hold 3, 4 or 5.
void cartedistancesconnexion(const TPlateau& goban, const TCarte& morts, const TCarte& source,
                             TCarte& distances, uint8_t ennemi);

// Appends to `liste` the empty points on the shortest paths from the chain on (x, y) to the
// stones of `cible` that lie in the chain's linked group (its stones joined by solid, diagonal
// and jump links); appends nothing when that group holds no target stone.
void candidatschemin(const TPlateau& goban, const TCarte& cible, TListe liste, uint8_t ami,
                     uint8_t ennemi, int32_t x, int32_t y);

// Grows the path distances from the points already set in `distances` (1 on the target
// stones), pass after pass through empty points and own stones, until the chain on (x, y)
// holds a value. Stops as well after a pass that changes nothing, or before a value would no
// longer fit in a byte, so that a chain out of reach never hangs the engine.
void distancesversgroupelie(const TPlateau& goban, TCarte& distances, uint8_t ennemi, int32_t x,
                            int32_t y);

// The descent of candidatschemin from (x, y) towards lower path distances: appends the empty
// points met (down to distance 2), marking what it visits in `vus`.
void listepointschemin(const TPlateau& goban, TListe liste, const TCarte& distances, TCarte& vus,
                       uint8_t ami, int32_t x, int32_t y);

}  // namespace moteur
