// Link shapes and link tests to a set.
//
// A stone P of colour c is linked to the set when a stone of c in the set stands in one of
// the shapes below. Jumps need liberties on both stones: a stone in atari is only ever linked
// by contact, by a diagonal, or (in the lighter test) by a table shape. Every point is tested
// against the board before it is read.

#include "engine/board/liens.h"

#include "engine/board/liensbord.h"
#include "engine/board/liensoutils.h"

namespace moteur {
namespace {

using namespace liens;

uint8_t opposee(uint8_t c) { return c == 0 ? 1 : 0; }

// Solid contact with a set member.
bool liensolide(const TPlateau& goban, const TCarte& ensemble, int32_t x, int32_t y, uint8_t c) {
  for (const auto& d : directions) {
    const int32_t nx = x + d[0], ny = y + d[1];
    if (tient(goban, nx, ny, c) && marque(ensemble, nx, ny)) return true;
  }
  return false;
}

// Knight's move through an own neighbour: P + e and the set member T = P + 2d + e form a
// one-point jump across P + d + e, with P + d and P + 2d empty.
bool liencavalier(const TPlateau& goban, const TCarte& ensemble, int32_t x, int32_t y, uint8_t c,
                  uint8_t o) {
  if (libertes(x, y) <= 2) return false;
  for (const auto& d : directions) {
    const int32_t dx = d[0], dy = d[1];
    if (!estvide(goban, x + dx, y + dy) || !estvide(goban, x + 2 * dx, y + 2 * dy)) continue;
    int32_t e[2][2];
    cotes(dx, dy, e);
    for (const auto& s : e) {
      const int32_t tx = x + 2 * dx + s[0], ty = y + 2 * dy + s[1];
      if (!tient(goban, tx, ty, c) || !marque(ensemble, tx, ty) || libertes(tx, ty) <= 2) continue;
      if (!tient(goban, x + s[0], y + s[1], c)) continue;
      if (tient(goban, x + dx + s[0], y + dy + s[1], o)) continue;
      if (tient(goban, x + dx + 2 * s[0], y + dy + 2 * s[1], o)) continue;
      return true;
    }
  }
  return false;
}

// Jump along the first line: both stones with more than one liberty, the gap empty, and the
// gap's inner neighbour free of enemy stones or holding an enemy chain in atari.
bool liensautpremiereligne(const TPlateau& goban, const TCarte& ensemble, int32_t x, int32_t y,
                           uint8_t c, uint8_t o) {
  if (!premiereligne(x, y) || libertes(x, y) <= 1) return false;
  const int32_t n = configpartie.taille;
  const auto essaie = [&](int32_t dx, int32_t dy, int32_t ix, int32_t iy) {
    const int32_t tx = x + 2 * dx, ty = y + 2 * dy, gx = x + dx, gy = y + dy;
    if (!tient(goban, tx, ty, c) || !marque(ensemble, tx, ty)) return false;
    if (!estvide(goban, gx, gy) || libertes(tx, ty) <= 1) return false;
    return !tient(goban, gx + ix, gy + iy, o) || libertes(gx + ix, gy + iy) == 1;
  };
  if (y == 1 || y == n) {
    const int32_t iy = y == 1 ? 1 : -1;
    if (essaie(1, 0, 0, iy) || essaie(-1, 0, 0, iy)) return true;
  }
  if (x == 1 || x == n) {
    const int32_t ix = x == 1 ? 1 : -1;
    if (essaie(0, 1, ix, 0) || essaie(0, -1, ix, 0)) return true;
  }
  return false;
}

// The table shape without liberty gates: P + e and T + e own stones on one side of the empty
// gap, and the point beside the gap on that side empty.
bool lientable(const TPlateau& goban, const TCarte& ensemble, int32_t x, int32_t y, uint8_t c) {
  for (const auto& d : directions) {
    const int32_t tx = x + 2 * d[0], ty = y + 2 * d[1], gx = x + d[0], gy = y + d[1];
    if (!tient(goban, tx, ty, c) || !marque(ensemble, tx, ty) || !estvide(goban, gx, gy)) continue;
    int32_t e[2][2];
    cotes(d[0], d[1], e);
    for (const auto& s : e) {
      if (tient(goban, x + s[0], y + s[1], c) && tient(goban, tx + s[0], ty + s[1], c) &&
          estvide(goban, gx + s[0], gy + s[1]))
        return true;
    }
  }
  return false;
}

}  // namespace

uint8_t liensautflancslibres(const TPlateau& goban, const TCarte& ensemble, int32_t x, int32_t y) {
  if (premiereligne(x, y) || libertes(x, y) <= 2) return 0;
  const uint8_t c = goban[indice(x, y)];
  const uint8_t o = opposee(c);
  for (const auto& d : directions) {
    const int32_t tx = x + 2 * d[0], ty = y + 2 * d[1], gx = x + d[0], gy = y + d[1];
    if (!surplateau(tx, ty) || !marque(ensemble, tx, ty) || premiereligne(tx, ty)) continue;
    if (goban[indice(tx, ty)] != c || libertes(tx, ty) <= 2) continue;
    // P and T are off the first line, so the gap's flanks are on the board.
    if (tient(goban, gx, gy, o) || tient(goban, gx + d[1], gy + d[0], o) ||
        tient(goban, gx - d[1], gy - d[0], o))
      continue;
    return 1;
  }
  return 0;
}

uint8_t pionlieaunemarque(const TPlateau& goban, const TCarte& ensemble, int32_t x, int32_t y) {
  const uint8_t c = goban[indice(x, y)];
  const uint8_t o = opposee(c);
  const auto dansensemble = [&](int32_t px, int32_t py) { return marque(ensemble, px, py); };
  if (liensolide(goban, ensemble, x, y, c)) return 1;
  if (liendiagonalvers(goban, x, y, c, o, dansensemble)) return 1;
  if (sautsunpoint(goban, x, y, c, o, dansensemble, [](int32_t, int32_t) { return true; }))
    return 1;
  if (liencavalier(goban, ensemble, x, y, c, o)) return 1;
  if (liensautflancslibres(goban, ensemble, x, y)) return 1;
  return lienbordaunemarque(goban, ensemble, x, y);
}

uint8_t pionlieaunemarque2(const TPlateau& goban, const TCarte& ensemble, int32_t x, int32_t y) {
  const uint8_t c = goban[indice(x, y)];
  const uint8_t o = opposee(c);
  const auto dansensemble = [&](int32_t px, int32_t py) { return marque(ensemble, px, py); };
  if (liensolide(goban, ensemble, x, y, c)) return 1;
  if (liendiagonalvers(goban, x, y, c, o, dansensemble)) return 1;
  if (liensautpremiereligne(goban, ensemble, x, y, c, o)) return 1;
  if (lientable(goban, ensemble, x, y, c)) return 1;
  return lienbordaunemarque(goban, ensemble, x, y);
}

uint8_t voisinliedecouleurnonmarque(const TPlateau& goban, const TCarte& marques, int32_t x,
                                    int32_t y, uint8_t couleur) {
  for (const auto& d : directions) {
    const int32_t nx = x + d[0], ny = y + d[1];
    if (tient(goban, nx, ny, couleur) && !marque(marques, nx, ny)) return 1;
  }
  for (const auto& d : diagonales) {
    const int32_t dx = x + d[0], dy = y + d[1];
    if (!tient(goban, dx, dy, couleur) || marque(marques, dx, dy)) continue;
    if (goban[indice(x + d[0], y)] == vide && goban[indice(x, y + d[1])] == vide) return 1;
  }
  return 0;
}

uint8_t voisinprochedecouleurnonmarque(const TPlateau& goban, const TCarte& marques, int32_t x,
                                       int32_t y, uint8_t couleur) {
  for (const auto& d : directions) {
    const int32_t nx = x + d[0], ny = y + d[1];
    if (!surplateau(nx, ny)) continue;
    if (goban[indice(nx, ny)] != vide) {
      if (goban[indice(nx, ny)] == couleur && !marque(marques, nx, ny)) return 1;
    } else {
      const int32_t lx = x + 2 * d[0], ly = y + 2 * d[1];
      if (tient(goban, lx, ly, couleur) && !marque(marques, lx, ly)) return 1;
    }
  }
  for (const auto& d : diagonales) {
    const int32_t dx = x + d[0], dy = y + d[1];
    if (!tient(goban, dx, dy, couleur) || marque(marques, dx, dy)) continue;
    if (goban[indice(x + d[0], y)] == vide || goban[indice(x, y + d[1])] == vide) return 1;
  }
  return 0;
}

}  // namespace moteur
