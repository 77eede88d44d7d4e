#include <gtest/gtest.h>

#include <random>

#include "tests/engine/influence/outils.h"

namespace moteur {
namespace {

using essai::dessin;
using essai::en;
using essai::position;

// The moyo map drawn like a board: X black framework, O white framework, . neither.
std::string dessinmoyo(const TCarte& sortie) {
  TPlateau p;
  for (int32_t i = 0; i < 361; ++i) p[i] = sortie[i];
  return dessin(p);
}

int32_t compte(const TCarte& sortie, uint8_t valeur) {
  int32_t k = 0;
  for (int32_t x = 1; x <= taille(); ++x)
    for (int32_t y = 1; y <= taille(); ++y) k += sortie[indice(x, y)] == valeur;
  return k;
}

TEST(Moyo, ConvexHullOfFourCornerStones) {
  essai::prepare(19);
  TCarte pierres = cartezero;
  for (TPoint p : {TPoint{1, 1}, {1, 19}, {19, 1}, {19, 19}}) pierres[indice(p.x, p.y)] = 1;
  TCarte h;
  relaisenveloppeconvexe(pierres, h, 19);
  for (int32_t x = 1; x <= 19; ++x)
    for (int32_t y = 1; y <= 19; ++y) {
      const bool bord = x == 1 || x == 19 || y == 1 || y == 19;
      EXPECT_EQ(h[indice(x, y)], bord ? 2 : 1) << x << "," << y;
    }
}

TEST(Moyo, EmptyBoardAndLoneStone) {
  TPlateau goban = position(R"(
    ...................
    ...................
    ...................
    ...................
    ...................
    ...................
    ...................
    ...................
    ...................
    ...................
    ...................
    ...................
    ...................
    ...................
    ...................
    ...................
    ...................
    ...................
    ...................)");
  TCarte sortie;
  calculmoyo(goban, sortie, cartezero);
  EXPECT_EQ(compte(sortie, vide), 361);

  // A lone stone: its hull is the stone, and the third line is too far to grow to.
  goban[indice(10, 10)] = noir;
  essai::prepare(19, &goban);
  calculmoyo(goban, sortie, cartezero);
  EXPECT_EQ(en(goban, 10, 10), noir);
  EXPECT_EQ(sortie[indice(10, 10)], noir);
  EXPECT_EQ(compte(sortie, noir), 1) << dessinmoyo(sortie);
  EXPECT_EQ(compte(sortie, blanc), 0);

  // Marked, the stone is as good as absent.
  TCarte marques = cartezero;
  marques[indice(10, 10)] = 1;
  calculmoyo(goban, sortie, marques);
  EXPECT_EQ(compte(sortie, vide), 361);
}

TEST(Moyo, SideFrameworkAgainstTwoCornerEnclosures) {
  // Black's three star points along the left side; white's two enclosures in the right-hand
  // corners.
  const TPlateau goban = position(R"(
    ...................
    ...................
    .............O.....
    ...X.............O.
    ...................
    ...................
    ...................
    ...................
    ...................
    ...X...............
    ...................
    ...................
    ...................
    ...................
    ...................
    ...X.............O.
    .............O.....
    ...................
    ...................)");
  TCarte sortie;
  calculmoyo(goban, sortie, cartezero);
  SCOPED_TRACE(dessinmoyo(sortie));
  // The framework: the star points, the side between them and the edge behind them.
  for (int32_t x = 4; x <= 16; ++x)
    for (int32_t y = 1; y <= 4; ++y) EXPECT_EQ(sortie[indice(x, y)], noir) << x << "," << y;
  // Not the opponent's corners, nor anything on white's side of the board; those corners
  // are white's frameworks.
  for (int32_t x = 1; x <= 19; ++x)
    for (int32_t y = 11; y <= 19; ++y) EXPECT_NE(sortie[indice(x, y)], noir) << x << "," << y;
  for (TPoint p : {TPoint{2, 18}, {3, 14}, {4, 18}, {16, 18}, {17, 14}, {18, 18}})
    EXPECT_EQ(sortie[indice(p.x, p.y)], blanc) << p.x << "," << p.y;
}

TEST(Moyo, EdgeTreatment) {
  essai::prepare(19);
  TPlateau b;
  b.fill(vide);
  TCarteEntiers influence{};
  // Positive influence on five points inward from (1, 10): the edge point turns black.
  for (int32_t x = 1; x <= 6; ++x) influence[indice(x, 10)] = 3;
  traitementbords(influence, b, 1, 10);
  EXPECT_EQ(en(b, 1, 10), noir);
  // A neutral point on the way stops it, unless a black stone ends the walk before it.
  b.fill(vide);
  influence[indice(5, 10)] = 0;
  traitementbords(influence, b, 1, 10);
  EXPECT_EQ(en(b, 1, 10), vide);
  b[indice(4, 10)] = noir;
  traitementbords(influence, b, 1, 10);
  EXPECT_EQ(en(b, 1, 10), noir);
  // Corners are left alone.
  b.fill(vide);
  for (int32_t y = 1; y <= 6; ++y) influence[indice(19, y)] = -4;
  traitementbords(influence, b, 19, 1);
  EXPECT_EQ(en(b, 19, 1), vide);
  traitementbords(influence, b, 19, 2);
  EXPECT_EQ(en(b, 19, 2), vide);  // (18, 2) has no white influence

  // On a 5 x 5 board the walk from the last line ends at the first one instead of running off
  // the board; only the edge point changes.
  essai::prepare(5);
  b.fill(vide);
  influence.fill(0);
  for (int32_t x = 1; x <= 5; ++x) influence[indice(x, 2)] = -2;
  const TPlateau avant = b;
  traitementbords(influence, b, 5, 2);
  EXPECT_EQ(en(b, 5, 2), blanc);
  for (int32_t i = 0; i < 361; ++i) {
    if (i != indice(5, 2)) {
      EXPECT_EQ(b[i], avant[i]);
    }
  }
  influence[indice(1, 2)] = 1;  // the far edge point is on the walk
  b.fill(vide);
  traitementbords(influence, b, 5, 2);
  EXPECT_EQ(en(b, 5, 2), vide);
}

TEST(Moyo, SmallAndBrokenUpBoards) {
  std::mt19937 hasard(11);
  for (int32_t essaiN = 0; essaiN < 120; ++essaiN) {
    const int32_t n = 3 + essaiN % 17;
    const TPlateau goban = essai::aleatoire(hasard, n, 0.1 + 0.07 * (essaiN % 12));
    TCarte sortie;
    sortie.fill(7);
    calculmoyo(goban, sortie, cartezero);
    for (int32_t x = 1; x <= 19; ++x)
      for (int32_t y = 1; y <= 19; ++y) {
        const uint8_t v = sortie[indice(x, y)];
        if (x > n || y > n) {
          ASSERT_EQ(v, vide);
        } else {
          ASSERT_LE(v, vide);
          // A framework never holds a stone of the other colour.
          if (v != vide) {
            ASSERT_NE(goban[indice(x, y)], 1 - v) << x << "," << y << dessin(goban);
          }
        }
      }
  }
  // A checkerboard splits into 361 areas, more than a byte can label.
  essai::prepare(19);
  TPlateau damier;
  for (int32_t x = 1; x <= 19; ++x)
    for (int32_t y = 1; y <= 19; ++y) damier[indice(x, y)] = (x + y) % 2 == 0 ? noir : blanc;
  essai::prepare(19, &damier);
  TCarte sortie;
  calculmoyo(damier, sortie, cartezero);
  for (int32_t i = 0; i < 361; ++i) EXPECT_EQ(sortie[i], damier[i]);
}

}  // namespace
}  // namespace moteur
