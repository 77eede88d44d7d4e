// The gote test of a root move, the territory threat of a stone and its complement.

#include <gtest/gtest.h>

#include <functional>

#include "tests/engine/territory/outils.h"

namespace moteur {
namespace {

using essai::Instantane;
using essai::positionterritoire;
using essai::proprietaires;

// Black's root move (5, 5); white's reply (6, 6) diagonal to it, four liberties, in the open.
constexpr const char* kOuvert = R"(
.........
.........
.........
.........
....X....
.....O...
.........
.........
.........)";
// The reply (6, 6) with two liberties: black's follow-up on (6, 5) next to the root move leaves
// it in atari, and black captures it.
constexpr const char* kReponseFaible = R"(
.........
.........
.........
.........
....X....
.....OX..
.....X...
.........
.........)";
// The reply two lines below the root move.
constexpr const char* kLoin = R"(
.........
.........
.........
.........
....X....
.........
.....O...
.........
.........)";

struct Gote : ::testing::Test {
  bool teste(const char* diagramme, int32_t x2, int32_t y2, uint8_t porte = 1, int32_t prises = 0,
             int32_t niveau = 7) {
    TPlateau goban = positionterritoire(diagramme, niveau);
    ajuste();
    const Instantane avant = Instantane::de(goban);
    const bool r = testcoupgote(goban, porte, 0, 5, 5, x2, y2, 0, prises, 0, noir, blanc);
    EXPECT_TRUE(Instantane::de(goban) == avant);
    return r;
  }
  std::function<void()> ajuste = [] {};
};

TEST_F(Gote, AMoveThatLeavesNothingBehindIsGote) { EXPECT_TRUE(teste(kOuvert, 6, 6)); }

TEST_F(Gote, NoMoveIsGoteAtLevelOne) { EXPECT_FALSE(teste(kOuvert, 6, 6, 1, 0, 1)); }

TEST_F(Gote, AMoveThatCapturedIsNeverGote) { EXPECT_FALSE(teste(kOuvert, 6, 6, 1, 1)); }

TEST_F(Gote, AReplyFlaggedDeadKeepsTheMoveSente) {
  ajuste = [] { pionsmorts[indice(6, 6)] = 1; };
  EXPECT_FALSE(teste(kOuvert, 6, 6));
}

TEST_F(Gote, WithTheGateSetAReplyTwoLinesAwayIsRefused) {
  EXPECT_FALSE(teste(kLoin, 7, 6, 1));
  // Without the gate the reply only has to lie in the played-moves zone.
  EXPECT_FALSE(teste(kLoin, 7, 6, 0));
  ajuste = [] { zonecoupsjouessauvee[indice(7, 6)] = 1; };
  EXPECT_TRUE(teste(kLoin, 7, 6, 0));
}

TEST_F(Gote, AFollowUpThatCapturesTheReplyKeepsTheMoveSente) {
  EXPECT_FALSE(teste(kReponseFaible, 6, 6));
}

TEST_F(Gote, ADeadEnemyStoneNextToTheMoveThatWasAliveBeforeKeepsItSente) {
  // (5, 6) beside the root move is flagged dead now; the reply is (4, 4).
  constexpr const char* kVoisin = R"(
.........
.........
.........
...O.....
....XO...
.........
.........
.........
.........)";
  ajuste = [] { pionsmorts[indice(5, 6)] = 1; };
  EXPECT_FALSE(teste(kVoisin, 4, 4));
  // Already dead at the start of the turn: not the move's doing, and not read again.
  ajuste = [] {
    pionsmorts[indice(5, 6)] = 1;
    pionsmortssiordijoue[indice(5, 6)] = 1;
  };
  EXPECT_TRUE(teste(kVoisin, 4, 4));
}

// ---------------------------------------------------------------------------
// Territory threat.

// White's territory along the first row (1, 1) .. (1, 7) and white's stone (1, 8); black's
// stone on (2, 1) below the corner.
constexpr const char* kRangee = R"(
.......O.
X........
.........
.........
.........
.........
.........
.........
.........)";
constexpr const char* kZoneRangee = R"(
OOOOOOO..
.........
.........
.........
.........
.........
.........
.........
.........)";

TEST(TerritoireMenace, TheColoursStonesCloseThePointsNearThem) {
  // Waves from (2, 1): (1, 1), (1, 2), (1, 3), (1, 4) are reached one by one; white's stone
  // closes (1, 7) then (1, 6); (1, 5) touches a reached point and is reached last.
  const TPlateau goban = positionterritoire(kRangee);
  carteterritoire = proprietaires(kZoneRangee);
  const TCarte territoire = carteterritoire;
  EXPECT_EQ(territoiremenaceparcoup(pionsmorts, blanc, goban, 2, 1), 5);
  EXPECT_EQ(carteterritoire, territoire);
  // The point itself in white's influence adds one.
  carteinfluence[indice(2, 1)] = blanc;
  EXPECT_EQ(territoiremenaceparcoup(pionsmorts, blanc, goban, 2, 1), 6);
}

TEST(TerritoireMenace, NothingReachedCountsNothingEvenInsideTheArea) {
  const TPlateau goban = positionterritoire(kRangee);
  carteterritoire = proprietaires(kZoneRangee);
  carteterritoire[indice(5, 5)] = blanc;
  EXPECT_EQ(territoiremenaceparcoup(pionsmorts, blanc, goban, 5, 5), 0);
}

TEST(TerritoireMenace, APointTouchingTheColourWaitsForTheSecondWave) {
  // (1, 2) touches black's stone (2, 2) and white's (1, 3): not counted in the first wave,
  // counted in the second; (1, 1) follows in the third.
  const TPlateau goban = positionterritoire(R"(
..O......
.X.......
.........
.........
.........
.........
.........
.........
.........)");
  carteterritoire = proprietaires(R"(
OO.......
.........
.........
.........
.........
.........
.........
.........
.........)");
  EXPECT_EQ(territoiremenaceparcoup(pionsmorts, blanc, goban, 2, 2), 2);
}

TEST(TerritoireMenace, LateInTheGameWithLittleRoomTheSavedAreaIsRead) {
  const TPlateau goban = positionterritoire(kRangee);
  carteterritoire.fill(vide);
  carteterritoireavantcoup = proprietaires(kZoneRangee);
  estdebutpartie = 0;
  peudevidesennemi = 1;
  EXPECT_EQ(territoiremenaceparcoup(pionsmorts, blanc, goban, 2, 1), 5);
  EXPECT_EQ(carteterritoire[indice(1, 1)], vide);
  peudevidesennemi = 0;
  EXPECT_EQ(territoiremenaceparcoup(pionsmorts, blanc, goban, 2, 1), 0);
}

// ---------------------------------------------------------------------------
// Complement of the threat.

TEST(ComplementMenace, NoFlaggedStoneLeavesTheValue) {
  TPlateau goban = positionterritoire(kOuvert);
  int32_t v = 7;
  complementmenaceterritoire(v, cartezero, blanc, goban, 5, 5);
  EXPECT_EQ(v, 7);
}

TEST(ComplementMenace, FlaggedStonesRaiseByTwoEachAndTheirLibertiesInTheArea) {
  // White's stone (6, 6) is flagged in black's record of (5, 5); two of its four liberties,
  // (6, 7) and (7, 6), lie in white's territory: at least 7 + 2 + 2.
  TPlateau goban = positionterritoire(kOuvert);
  analysesparpointordi[indice(5, 5)].cartedrapeaux[indice(6, 6)] = 0x2;
  carteterritoire[indice(6, 7)] = blanc;
  carteterritoire[indice(7, 6)] = blanc;
  const Instantane avant = Instantane::de(goban);
  int32_t v = 7;
  complementmenaceterritoire(v, cartezero, blanc, goban, 5, 5);
  EXPECT_GE(v, 11);
  EXPECT_TRUE(Instantane::de(goban) == avant);
}

}  // namespace
}  // namespace moteur
