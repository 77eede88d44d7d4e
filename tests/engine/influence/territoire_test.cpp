#include <gtest/gtest.h>

#include "tests/engine/influence/outils.h"

namespace moteur {
namespace {

using essai::dessin;
using essai::position;

// Black owns columns 1 to 3 behind its wall, white owns 7 to 9; column 5 is dame.
const char* const deuxmurs = R"(
  ...X.O...
  ...X.O...
  ...X.O...
  ...X.O...
  ...X.O...
  ...X.O...
  ...X.O...
  ...X.O...
  ...X.O...)";

struct Estimation {
  TCarteEntiers t{};
  TCarteEntiers f{};
  int32_t noirs = -1;
  int32_t blancs = -1;
};

Estimation estime(const TPlateau& goban, uint8_t couleur = 2, uint8_t partage = 0) {
  Estimation e;
  estimeterritoireinfluence(e.t, e.f, couleur, partage, goban, e.noirs, e.blancs, 5);
  return e;
}

int32_t t(const Estimation& e, int32_t x, int32_t y) { return e.t[indice(x, y)]; }

TEST(Territoire, TwoStonesOrFewerGiveNothing) {
  TPlateau goban = position(R"(
    .........
    ..X......
    .........
    .........
    .........
    .........
    .........
    ......O..
    .........)");
  carteterritoire.fill(7);
  carteinfluence.fill(8);
  Estimation e;
  e.t.fill(5);
  e.f.fill(5);
  estimeterritoireinfluence(e.t, e.f, 2, 1, goban, e.noirs, e.blancs, 5);
  EXPECT_EQ(e.t, TCarteEntiers{});
  EXPECT_EQ(e.f, TCarteEntiers{});
  EXPECT_EQ(e.noirs, 0);
  EXPECT_EQ(e.blancs, 0);
  for (int32_t i = 0; i < 361; ++i) {
    ASSERT_EQ(carteterritoire[i], 7);
    ASSERT_EQ(carteinfluence[i], 8);
  }
}

TEST(Territoire, EnclosedRegionsAreExactlySecure) {
  const TPlateau goban = position(deuxmurs);
  modecomptage = 1;
  const Estimation e = estime(goban, 2, 1);
  for (int32_t x = 1; x <= 9; ++x) {
    for (int32_t y = 1; y <= 3; ++y) EXPECT_EQ(t(e, x, y), 1) << x << "," << y;
    for (int32_t y = 7; y <= 9; ++y) EXPECT_EQ(t(e, x, y), -1) << x << "," << y;
    EXPECT_EQ(t(e, x, 5), 0);
  }
  EXPECT_EQ(e.noirs, 27);
  EXPECT_EQ(e.blancs, 27);
  // The shared maps: each territory and the wall that holds it.
  for (int32_t x = 1; x <= 9; ++x) {
    EXPECT_EQ(carteterritoire[indice(x, 2)], noir);
    EXPECT_EQ(carteterritoire[indice(x, 4)], noir);
    EXPECT_EQ(carteterritoire[indice(x, 5)], vide);
    EXPECT_EQ(carteterritoire[indice(x, 6)], blanc);
    EXPECT_EQ(carteterritoire[indice(x, 8)], blanc);
  }
}

TEST(Territoire, ColourToPlayGetsNoSecureCornerPoints) {
  const TPlateau goban = position(deuxmurs);
  couleurajouer = noir;
  modecomptage = 0;
  estdebutpartie = 0;
  const Estimation e = estime(goban);
  // The graded influence the corner points keep.
  TCarteEntiers graduee{};
  plateauencarteinfluence(goban, graduee, 5);
  repetediffusioninfluence(graduee, 21);
  ASSERT_GT(graduee[indice(2, 2)], 1);
  EXPECT_EQ(t(e, 2, 2), graduee[indice(2, 2)]);  // black's corner zone: graded only
  EXPECT_EQ(t(e, 5, 2), 1);                      // row 5 lies outside the 9 x 9 corner zones
  EXPECT_EQ(t(e, 2, 8), -1);                     // white is not to play: secure
  // In the opening the corner points are secure again.
  estdebutpartie = 1;
  EXPECT_EQ(t(estime(goban), 2, 2), 1);
}

TEST(Territoire, DeadStonesInTheirOwnInfluenceComeBackToLife) {
  TPlateau goban = tessaro::test::boardFromDiagram(deuxmurs);
  goban[indice(5, 2)] = noir;  // a black stone in black's area, judged dead
  goban[indice(3, 8)] = noir;  // a black stone in white's area, judged dead
  essai::prepare(9, &goban);
  modecomptage = 1;
  pionsmorts[indice(5, 2)] = 1;
  pionsmorts[indice(3, 8)] = 1;
  const Estimation e = estime(goban);
  EXPECT_EQ(pionsmortsestimation[indice(5, 2)], 0);
  EXPECT_EQ(pionsmortsestimation[indice(3, 8)], 1);
  EXPECT_EQ(pionsmorts[indice(5, 2)], 1);
  EXPECT_EQ(t(e, 3, 8), -1);
  // The dead stone in white's area is one of white's points; black's own stone is not a point.
  EXPECT_EQ(e.blancs, 27);
  EXPECT_EQ(e.noirs, 26);
}

TEST(Territoire, StonesInAtariAreTakenOffForTheirColourOnly) {
  // A black stone in atari inside white's area.
  TPlateau goban = tessaro::test::boardFromDiagram(deuxmurs);
  goban[indice(5, 8)] = noir;
  goban[indice(4, 8)] = blanc;
  goban[indice(6, 8)] = blanc;
  goban[indice(5, 9)] = blanc;
  essai::prepare(9, &goban);
  modecomptage = 1;
  ASSERT_EQ(infochaines[indice(5, 8)].libertes, 1);
  const Estimation sansatari = estime(goban, noir);
  EXPECT_LT(t(sansatari, 5, 8), 0);
  EXPECT_LT(t(sansatari, 5, 7), 0);
  for (uint8_t couleur : {blanc, uint8_t{2}}) {
    const Estimation e = estime(goban, couleur);
    EXPECT_LT(e.blancs, sansatari.blancs) << int(couleur);
  }
}

TEST(Territoire, PointsNextToAWeakChainAreWithdrawn) {
  // The black stone (5, 2) inside black's area is in atari: the territory next to it goes.
  TPlateau goban = tessaro::test::boardFromDiagram(deuxmurs);
  goban[indice(5, 2)] = noir;
  goban[indice(4, 2)] = blanc;
  goban[indice(6, 2)] = blanc;
  goban[indice(5, 1)] = blanc;
  essai::prepare(9, &goban);
  modecomptage = 1;
  pionsmorts[indice(4, 2)] = 1;
  pionsmorts[indice(6, 2)] = 1;
  pionsmorts[indice(5, 1)] = 1;
  ASSERT_EQ(infochaines[indice(5, 2)].libertes, 1);
  const Estimation e = estime(goban);
  EXPECT_EQ(t(e, 5, 3), 0) << dessin(goban);
  EXPECT_GT(t(e, 3, 3), 0);
  // 26 points of black's area (the three dead white stones among them), less the withdrawn one.
  EXPECT_EQ(e.noirs, 25);
}

}  // namespace
}  // namespace moteur
