// Opening-point checks.

#include "engine/board/ouverture.h"

namespace moteur {

bool quartdeplateauoccupe(const TPlateau& goban, int32_t x, int32_t y) {
  const int32_t n = taille();
  const int32_t h = n / 2;
  // Each axis keeps its half of the board minus the first line. On 19 x 19, h = 9, so x = 4 scans
  // columns 2..9 and x = 16 scans columns 10..18.
  const int32_t x0 = x <= h ? 2 : h + 1, x1 = x <= h ? h : n - 1;
  const int32_t y0 = y <= h ? 2 : h + 1, y1 = y <= h ? h : n - 1;
  for (int32_t px = x0; px <= x1; ++px)
    for (int32_t py = y0; py <= y1; ++py)
      if (goban[indice(px, py)] != vide) return true;
  return false;
}

void symetriepointfuseki(int32_t a, int32_t b, int32_t type, int32_t& x, int32_t& y) {
  // m = N + 1 mirrors a coordinate. On 19 x 19, type 4 (both mirrored) sends (4, 3) to (16, 17).
  const int32_t m = taille() + 1;
  switch (type) {
    case 0:
      x = a;
      y = b;
      break;
    case 1:
      x = b;
      y = a;
      break;
    case 2:
      x = b;
      y = m - a;
      break;
    case 3:
      x = m - a;
      y = b;
      break;
    case 4:
      x = m - a;
      y = m - b;
      break;
    case 5:
      x = m - b;
      y = m - a;
      break;
    case 6:
      x = m - b;
      y = a;
      break;
    case 7:
      x = a;
      y = m - b;
      break;
    default: break;
  }
}

bool corrigecoinfuseki(const TPlateau& /*inutilise*/, uint8_t& drapeau, TPoint& point) {
  const TPoint classiques[] = {{4, 4}, {3, 4}, {5, 3}};
  // Three points under eight symmetries give the 24 classic images; any match means no correction.
  for (const TPoint c : classiques)
    for (int32_t t = 0; t < 8; ++t) {
      int32_t x = 0, y = 0;
      symetriepointfuseki(c.x, c.y, t, x, y);
      if (point == TPoint{x, y}) return false;
    }
  // The count drops by one, e.g. 3 to 2, so each redraw has one candidate fewer.
  if (nombrecoupsfuseki >= 2) {
    if (point.x >= 1 && point.y >= 1 && point.x <= 19 && point.y <= 19)
      cartefuseki[indice(point.x, point.y)] = 0;
    --nombrecoupsfuseki;
    point = TPoint{};
    drapeau = 0;
    return true;
  }
  const int32_t n = taille();
  const int32_t h = n / 2;
  // On 19 x 19 (h = 9), a drawn (15, 3) moves to (16, 4).
  point = TPoint{point.x <= h ? 4 : n - 3, point.y <= h ? 4 : n - 3};
  return true;
}

}  // namespace moteur
