#include <gtest/gtest.h>

#include <algorithm>

#include "tests/engine/capture/outils.h"

namespace moteur {
namespace {

using essai::position;

// White walls off columns 1 to 3, black columns 7 to 9; the black stone (5, 2) lies inside
// white's side.
const char* const deuxzones = R"(
  ...O.X...
  ...O.X...
  ...O.X...
  ...O.X...
  .X.O.X...
  ...O.X...
  ...O.X...
  ...O.X...
  ...O.X...)";

int32_t octet(int32_t v, int32_t k) {
  return static_cast<int32_t>((static_cast<uint32_t>(v) >> (8 * k)) & 0xFF);
}

TEST(ComptageSansMorts, DeadStonesAndInfluence) {
  const TPlateau goban = position(deuxzones);
  int32_t noirs = -1, blancs = -1;
  comptepionsmorts(goban, noirs, blancs);
  EXPECT_EQ(noirs, 0);
  EXPECT_EQ(blancs, 0);
  int32_t vivantnoirs = 0, vivantblancs = 0;
  comptageinfluence(vivantnoirs, vivantblancs, 4, 50, goban);

  pionsmorts[indice(5, 2)] = 1;
  comptepionsmorts(goban, noirs, blancs);
  EXPECT_EQ(noirs, 1);
  EXPECT_EQ(blancs, 0);
  int32_t mortnoirs = 0, mortblancs = 0;
  comptageinfluence(mortnoirs, mortblancs, 4, 50, goban);
  // The dead stone is worth 50 to white, and its point and the points it held become white's.
  EXPECT_GE(mortblancs, vivantblancs + 51);
  EXPECT_LT(mortnoirs, vivantnoirs);
}

TEST(ComptageSansMorts, RegionMapsWithADeadChain) {
  const TPlateau goban = position(deuxzones);
  pionsmorts[indice(5, 2)] = 1;
  regionsterritoirea.fill(-1);  // whatever was there is cleared
  const TPlateau avant = goban;
  comptageterritoiresansmorts(goban);
  EXPECT_EQ(goban, avant);

  const TCarteEntiers& a = regionsterritoirea;  // white
  const TCarteEntiers& b = regionsterritoireb;  // black, with the dead black stone taken off
  // The point of the dead stone starts from its chain's 4 liberties, plus 8 empty points
  // around, minus 1 (no black diagonal, an empty one, not on the edge).
  EXPECT_EQ(octet(b[indice(5, 2)], 0), 11);
  // Its liberties keep 0 for black.
  for (const TPoint p : {TPoint{4, 2}, TPoint{6, 2}, TPoint{5, 1}, TPoint{5, 3}})
    EXPECT_EQ(octet(b[indice(p.x, p.y)], 0), 0) << p.x << "," << p.y;
  // For white the stone is still there, and points next to white are worth nothing.
  EXPECT_EQ(octet(a[indice(5, 2)], 0), 0);
  EXPECT_EQ(octet(a[indice(1, 3)], 0), 0);
  // The corner (1, 1): two empty neighbours and one empty diagonal, on the edge.
  EXPECT_EQ(octet(a[indice(1, 1)], 0), 3);
  // Black on (5, 2) would make the edge diagonals (4, 1) and (6, 1) its own: 2 for byte 3.
  EXPECT_EQ(octet(b[indice(5, 2)], 3), 2);
  EXPECT_EQ(octet(b[indice(5, 6)], 3), 0);  // a stone

  // Bytes 1 and 2: the smallest nonzero byte 0 around the point (and on it, for byte 2).
  const int32_t n = taille();
  for (const TCarteEntiers* carte : {&a, &b})
    for (int32_t x = 1; x <= n; ++x)
      for (int32_t y = 1; y <= n; ++y) {
        int32_t autour = 0, avecpoint = 0;
        for (int32_t dx = -1; dx <= 1; ++dx)
          for (int32_t dy = -1; dy <= 1; ++dy) {
            const int32_t px = x + dx, py = y + dy;
            if (px < 1 || py < 1 || px > n || py > n) continue;
            const int32_t v = octet((*carte)[indice(px, py)], 0);
            if (v == 0) continue;
            avecpoint = avecpoint == 0 ? v : std::min(avecpoint, v);
            if (dx != 0 || dy != 0) autour = autour == 0 ? v : std::min(autour, v);
          }
        EXPECT_EQ(octet((*carte)[indice(x, y)], 1), autour) << x << "," << y;
        EXPECT_EQ(octet((*carte)[indice(x, y)], 2), avecpoint) << x << "," << y;
      }
}

}  // namespace
}  // namespace moteur
