// Board symmetries.

#include "engine/board/symetries.h"

#include "engine/board/etat.h"

namespace moteur {

// Takes m = N + 1, so m - x mirrors 1..N onto N..1: on 19 x 19, x = 3 gives 16 + 1 = 17. Case 2
// sends (x, y) to (y, m - x), a quarter turn.
void symetrieplateau(int32_t x, int32_t y, int32_t t, int32_t& xout, int32_t& yout) {
  const int32_t m = taille() + 1;
  switch (t) {
    case 0:
      xout = x;
      yout = y;
      break;
    case 1:
      xout = y;
      yout = x;
      break;
    case 2:
      xout = y;
      yout = m - x;
      break;
    case 3:
      xout = m - x;
      yout = y;
      break;
    case 4:
      xout = m - x;
      yout = m - y;
      break;
    case 5:
      xout = m - y;
      yout = m - x;
      break;
    case 6:
      xout = m - y;
      yout = x;
      break;
    case 7:
      xout = x;
      yout = m - y;
      break;
    // An unknown t writes neither output, so the caller's values stay as they were.
    default: break;
  }
}

// Cases 0-3 flip the signs of dx and dy; cases 4-7 also swap them. From (4, 5) with offset (1, 2),
// t = 5 gives (4 - 2, 5 + 1) = (2, 6).
void symetrie(int32_t x, int32_t y, int32_t dx, int32_t dy, int32_t t, int32_t& xout,
              int32_t& yout) {
  switch (t) {
    case 0:
      xout = x + dx;
      yout = y + dy;
      break;
    case 1:
      xout = x - dx;
      yout = y + dy;
      break;
    case 2:
      xout = x + dx;
      yout = y - dy;
      break;
    case 3:
      xout = x - dx;
      yout = y - dy;
      break;
    case 4:
      xout = x + dy;
      yout = y + dx;
      break;
    case 5:
      xout = x - dy;
      yout = y + dx;
      break;
    case 6:
      xout = x + dy;
      yout = y - dx;
      break;
    case 7:
      xout = x - dy;
      yout = y - dx;
      break;
    default:
      xout = 0;
      yout = 0;
      break;
  }
  const int32_t n = taille();
  // The default case's (0, 0) also fails this test and stays (0, 0).
  if (xout < 1 || yout < 1 || xout > n || yout > n) {
    xout = 0;
    yout = 0;
  }
}

}  // namespace moteur
