/*
 * Tests the opening helpers on empty boards: the correction of opening moves toward corner points,
 * whether a quarter of the board holds a stone off the first line, and the eight symmetries of a
 * point. Each test first calls prepare, which sets the board size these helpers use.
 */
#include <gtest/gtest.h>

#include "tests/engine/primitives/outils.h"

namespace moteur {
namespace {

using essai::prepare;

TEST(Ouverture, ClassicCornerPointsStay) {
  prepare(19);
  for (const TPoint p :
       {TPoint{4, 4}, TPoint{3, 16}, TPoint{17, 4}, TPoint{16, 16}, TPoint{5, 3}}) {
    TPoint q = p;
    uint8_t drapeau = 1;
    EXPECT_FALSE(corrigecoinfuseki(gobanvide, drapeau, q)) << p.x << "," << p.y;
    EXPECT_EQ(q, p);
    EXPECT_EQ(drapeau, 1);
  }
}

TEST(Ouverture, OtherPointsAreDroppedOrMoved) {
  prepare(19);
  // The opening map and move count are shared state that the correction reads and updates.
  cartefuseki = cartezero;
  cartefuseki[indice(10, 10)] = 1;
  nombrecoupsfuseki = 3;
  TPoint q{10, 10};
  uint8_t drapeau = 1;
  EXPECT_TRUE(corrigecoinfuseki(gobanvide, drapeau, q));
  EXPECT_EQ(q, (TPoint{0, 0}));
  EXPECT_EQ(drapeau, 0);
  EXPECT_EQ(nombrecoupsfuseki, 2);
  EXPECT_EQ(cartefuseki[indice(10, 10)], 0);

  // With one opening move left, the same point is moved to a corner point rather than dropped.
  nombrecoupsfuseki = 1;
  q = TPoint{10, 10};
  EXPECT_TRUE(corrigecoinfuseki(gobanvide, drapeau, q));
  EXPECT_EQ(q, (TPoint{16, 16}));
  q = TPoint{6, 14};
  EXPECT_TRUE(corrigecoinfuseki(gobanvide, drapeau, q));
  EXPECT_EQ(q, (TPoint{4, 16}));
}

TEST(Ouverture, QuarterOccupiedOffTheFirstLine) {
  prepare(19);
  TPlateau goban = gobanvide;
  for (int32_t x = 1; x <= 19; ++x)
    for (int32_t y = 1; y <= 19; ++y) ASSERT_FALSE(quartdeplateauoccupe(goban, x, y));
  // A stone on the first line does not occupy its quarter.
  goban[indice(1, 1)] = noir;
  EXPECT_FALSE(quartdeplateauoccupe(goban, 4, 4));
  goban[indice(2, 2)] = noir;
  EXPECT_TRUE(quartdeplateauoccupe(goban, 4, 4));
  EXPECT_FALSE(quartdeplateauoccupe(goban, 16, 4));

  prepare(9);
  TPlateau g9 = gobanvide;
  g9[indice(5, 5)] = blanc;  // the middle line belongs to the high half
  EXPECT_TRUE(quartdeplateauoccupe(g9, 7, 7));
  EXPECT_FALSE(quartdeplateauoccupe(g9, 3, 3));
  g9[indice(5, 5)] = vide;
  g9[indice(9, 9)] = blanc;  // first line
  EXPECT_FALSE(quartdeplateauoccupe(g9, 7, 7));
}

TEST(Ouverture, SymmetriesOfAPoint) {
  prepare(19);
  // Mirrored coordinates are 20 minus the coordinate on 19 lines, so (3,5) gives 17 and 15.
  const int32_t attendus[8][2] = {{3, 5},   {5, 3},   {5, 17}, {17, 5},
                                  {17, 15}, {15, 17}, {15, 3}, {3, 15}};
  for (int32_t t = 0; t < 8; ++t) {
    int32_t x = 0, y = 0;
    symetriepointfuseki(3, 5, t, x, y);
    EXPECT_EQ(x, attendus[t][0]);
    EXPECT_EQ(y, attendus[t][1]);
  }
  // Transform 8 is outside 0 to 7, so the outputs keep their values.
  int32_t x = 99, y = 99;
  symetriepointfuseki(3, 5, 8, x, y);
  EXPECT_EQ(x, 99);
}

}  // namespace
}  // namespace moteur
