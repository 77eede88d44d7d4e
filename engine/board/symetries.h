#pragma once
// The eight symmetries of the square N x N board (0 the identity, 1 the exchange of x and y),
// and the placing of a shape offset under eight orientations.

#include <cstdint>

namespace moteur {

// The image of (x, y) under symmetry t (0..7); nothing written for another t.
void symetrieplateau(int32_t x, int32_t y, int32_t t, int32_t& xout, int32_t& yout);
// The point at offset (dx, dy) from (x, y) in orientation t; (0, 0) when it is off the board
// or t is not 0..7.
void symetrie(int32_t x, int32_t y, int32_t dx, int32_t dy, int32_t t, int32_t& xout,
              int32_t& yout);

}  // namespace moteur
