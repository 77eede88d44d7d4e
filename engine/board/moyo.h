#pragma once
// The moyo map: for every area that one colour's stones and influence dominate, the convex
// hull of that colour's stones in the area, pushed out to the edge where the hull comes close
// to it. The move-gain criterion compares the map before and after a candidate move.
//
// Reads `pointsdubord`, `distanceaubord` and `tablevoisins`.

#include <cstdint>

#include "engine/board/types.h"

namespace moteur {

// `sortie` is overwritten whole: 2 outside any framework, else the colour (0 white, 1 black)
// whose framework holds the point. Stones marked in `marques` are treated as empty.
void calculmoyo(const TPlateau& goban, TCarte& sortie, const TCarte& marques);

// Writes `etiquette` in `zones` on every point connected to (x, y) through points of the same
// value in `t` (neighbours x + 1, x - 1, y + 1, y - 1, never back the way it came, not yet
// holding the label). Labels are ints: a broken-up position can hold more than 255 areas.
void etiquettezonerec(const TPlateau& t, TCarteEntiers& zones, int32_t etiquette, int32_t x,
                      int32_t y, int32_t depuis);

// Gives the edge point (x, y) of `b` to the colour of its influence when that influence holds
// on the line going inward: up to five points, ended early by a stone of that colour or by the
// far edge of a small board. Corners are left alone.
void traitementbords(const TCarteEntiers& influence, TPlateau& b, int32_t x, int32_t y);

// Whether (x, y) touches the hull `h` from the inside: a neighbour farther from the edge (on
// the board's diagonals, also a diagonal neighbour or one at the same distance) holds a
// non-zero value other than `valeur`.
uint8_t avanceverslebord(uint8_t valeur, int32_t x, int32_t y, const TCarte& h);

}  // namespace moteur
