// The weighing of the computer's threatened stones against its replies counts only the stones
// still standing after the player's killing moves: a stone those moves took is not kept alive
// by any reply, however many there are, and keeps its class.

#include <gtest/gtest.h>

#include "tests/engine/strength/outils.h"

namespace moteur {
namespace {

using essai::carte;
using essai::positionforce;

// Black (the computer) (5, 5) in atari: white's (5, 6) takes it. Black (3, 3) stands alone.
constexpr const char* kPosition = R"(
.........
.........
..X......
....O....
...OX....
....O....
.........
.........
.........)";

TEST(TransformeFaiblesPrises, AStoneThePlayersKillingMoveTakesKeepsClassOne) {
  TPlateau goban = positionforce(kPosition);
  essai::noeudfaibles(goban);
  attaqueafond = 1;  // opens the weighing
  // White's (5, 6) threatens both black stones (class 1) and is its only killing move; it
  // takes (5, 5). Every empty point within two lines of a black stone is then a black reply
  // that keeps the standing stone (3, 3) alive.
  TAnalysePoint& tue = analysesparpointjoueur[indice(5, 6)];
  tue.mortspremierelecture = carte(R"(
.........
.........
..X......
.........
....X....)");
  tue.valeurtue = 1;

  const TPlateau avant = goban;
  lesfaiblesordi(goban, couleurordi);
  EXPECT_EQ(goban, avant);
  EXPECT_EQ(faiblesordi[indice(3, 3)], 4);  // many replies keep it alive
  EXPECT_EQ(faiblesordi[indice(5, 5)], 1);  // taken: no reply keeps it
}

}  // namespace
}  // namespace moteur
