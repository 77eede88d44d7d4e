// Exhaustive games on 4 x 4, where the second player wins: the engine, playing white at level
// 7, must capture first against every sequence of black moves.

#include <gtest/gtest.h>

#include "tests/engine/atarigo/outils.h"

namespace moteur::essai {
namespace {

TEST(DecisionAtariGoExhaustive, WinsEveryGameAsWhiteOnFourByFour) {
  fixegraine(9);
  TPlateau g;
  g.fill(vide);
  Exploration e(4, blanc);
  EXPECT_EQ(e.explore(g, noir), "");
  EXPECT_GT(e.gagnees(), 0);
  RecordProperty("positions", static_cast<int>(e.positions()));
}

}  // namespace
}  // namespace moteur::essai
