#include <gtest/gtest.h>

#include "tests/engine/primitives/outils.h"

namespace moteur {
namespace {

using essai::points;
using essai::position;
using essai::sansdoublon;

// Black (1,2)-(1,3) has the liberties (1,1) and (2,3); white (1,4) is in atari with its
// liberty (2,4) elsewhere: three escape points, in walk order.
TEST(Collecteurs, EscapePointsAreLibertiesAndCapturePoints) {
  const TPlateau goban = position(R"(
      .XXOX
      .O...
      .....
      .....
      .....)");
  TListeChaine liste;
  TCarte vus = cartezero;
  coupsfuite(goban, liste, vus, 1, 2, 0);
  EXPECT_EQ(points(liste), (std::vector<TPoint>{{2, 3}, {2, 4}, {1, 1}}));
}

// The enemy chain's only liberty is one of the chain's own (2,3): listed once; an enemy chain
// in atari touching the chain twice is handled once.
TEST(Collecteurs, EscapePointsWithoutDuplicates) {
  struct Cas {
    const char* diagramme;
    int32_t x, y;
    std::vector<TPoint> attendus;
  } const cas[] = {
      {R"(
          .XX..
          XO.X.
          .X...
          .....
          .....)",
       1,
       2,
       {{2, 3}, {1, 4}, {1, 1}}},
      // White (2,2)-(2,3) is in atari on (2,4), a liberty of black too, and touches black
      // (1,2) and (1,3).
      {R"(
          .XXX.
          XOO..
          .XX..
          .....
          .....)",
       1,
       2,
       {{2, 4}, {1, 5}, {1, 1}}},
  };
  for (const auto& c : cas) {
    const TPlateau goban = position(c.diagramme);
    TListeChaine liste;
    TCarte vus = cartezero;
    coupsfuite(goban, liste, vus, c.x, c.y, 0);
    const auto trouves = points(liste);
    EXPECT_TRUE(sansdoublon(trouves));
    EXPECT_EQ(trouves, c.attendus) << c.diagramme;
  }
}

TEST(Collecteurs, FullListRefusesFurtherPoints) {
  const TPlateau goban = position(R"(
      .XXOX
      .O...
      .....
      .....
      .....)");
  struct {
    TListeCoords<2> liste;
    TPoint garde{55, 55};
  } zone;
  TCarte vus = cartezero;
  EXPECT_DEBUG_DEATH(coupsfuite(goban, zone.liste, vus, 1, 2, 0), "full");
#ifdef NDEBUG
  EXPECT_EQ(zone.liste.nombre(), 2);
#endif
  EXPECT_EQ(zone.garde, (TPoint{55, 55}));
}

TEST(Collecteurs, LibertiesThroughChainsInAtari) {
  // Black (3,3) has two liberties; white (2,3) next to it is in atari on (1,3), and black
  // (2,2) next to that white stone is in atari on (1,2): the walk crosses stones in atari of
  // either colour.
  const TPlateau goban = position(R"(
      .....
      OXOX.
      .OX..
      .....
      .....)");
  TListeChaine liste;
  TCarte vus = cartezero;
  // From white (2,3), in atari: its liberty (1,3), then black (2,2) in atari and its (1,2).
  chainesenatarilibertes(goban, liste, vus, 2, 3, 0);
  EXPECT_EQ(points(liste), (std::vector<TPoint>{{1, 3}, {1, 2}}));

  // chainesenatarilibertes2 from a chain not in atari lists none of its own liberties, only
  // those of the chains in atari beyond it.
  liste.vide();
  vus = cartezero;
  chainesenatarilibertes2(goban, liste, vus, 3, 3, 0);
  EXPECT_EQ(points(liste), (std::vector<TPoint>{{1, 3}, {1, 2}}));

  // The capture points of the adjacent enemy chains in atari; own liberties not listed.
  liste.vide();
  vus = cartezero;
  chainecapturesvoisines(goban, liste, vus, 3, 3, 0);
  EXPECT_EQ(points(liste), (std::vector<TPoint>{{1, 3}}));
}

TEST(Collecteurs, WeakChainsListedOnceByTheirHead) {
  const TPlateau goban = position(R"(
      XX...
      OOX..
      .....
      .....
      .....)");
  TListeChaine liste;
  TCarte vus = cartezero;
  chainesfaiblesreliees(goban, liste, vus, 1, 1, 0);
  // Black (1,1)-(1,2) is in atari, white (2,1)-(2,2) has two liberties, black (2,3) has three.
  ASSERT_EQ(liste.nombre(), 2);
  EXPECT_TRUE(sansdoublon(points(liste)));
}

// The single-liberty finder never leaves a stale point: (0, 0) for a chain without liberty.
TEST(Collecteurs, FirstLibertyOfAChainWithoutLiberty) {
  const TPlateau goban = position(R"(
      XO...
      O....
      .....
      .....
      .....)");
  int32_t x = 7, y = 7;
  premierelibertedelachaine(goban, x, y, 1, 1);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 0);
  premierelibertedelachaine(goban, x, y, 1, 2);
  EXPECT_EQ(x, 2);
  EXPECT_EQ(y, 2);
}

TEST(Collecteurs, FillingTheEscapePoints) {
  TPlateau goban = position(R"(
      .XXOX
      .O...
      .....
      .....
      .....)");
  remplitcoupsfuite(goban, 1, 2, blanc, noir);
  // White on (2,3), (2,4) and (1,1), the last capturing the black chain.
  EXPECT_EQ(goban[indice(2, 3)], blanc);
  EXPECT_EQ(goban[indice(2, 4)], blanc);
  EXPECT_EQ(goban[indice(1, 2)], vide);
  EXPECT_EQ(essai::tableconforme(goban), "");
}

}  // namespace
}  // namespace moteur
