// Balance terms of the deeper-level evaluation.

#include <gtest/gtest.h>

#include <array>

#include "tests/engine/territory/outils.h"

namespace moteur {
namespace {

using essai::positionterritoire;

// Black (the computer) on (3, 3), (3, 4); white on (6, 6) and (6, 7).
constexpr const char* kPosition = R"(
.........
.........
..XX.....
.........
.........
.....OO..
.........
.........
.........)";

TEST(AnalyseCoup, AKillWithoutDefenceCountAddsNothing) {
  TPlateau goban = positionterritoire(kPosition);
  TAnalysePoint& r = analysesparpointordi[indice(5, 5)];
  r.mortsfortif = 2;
  r.valeurtue = 10;
  goban[indice(6, 6)] = goban[indice(6, 7)] = vide;  // white's pair taken on the line
  int32_t v = 0;
  bonusanalysecoup(v, goban, noir, blanc, TPoint{}, 5, 5);
  EXPECT_EQ(v, 0);
  // With a defence count of 3: 5 x (3 + 2).
  r.comptedefense = 3;
  bonusanalysecoup(v, goban, noir, blanc, TPoint{}, 5, 5);
  EXPECT_EQ(v, 25);
}

TEST(AnalyseCoup, AStandingStoneCountsWhenDeadAtTheMovesThreshold) {
  TPlateau goban = positionterritoire(kPosition);
  TAnalysePoint& r = analysesparpointordi[indice(5, 5)];
  r.mortsfortif = 1;
  r.comptebord = 1;
  r.comptedefense = 2;
  pionsmorts[indice(6, 6)] = pionsmorts[indice(6, 7)] = 1;
  int32_t v = 0;
  bonusanalysecoup(v, goban, noir, blanc, TPoint{}, 5, 5);
  EXPECT_EQ(v, 0);  // not dead at the threshold
  r.cartemortsseuil[indice(6, 6)] = 1;
  bonusanalysecoup(v, goban, noir, blanc, TPoint{}, 5, 5);
  EXPECT_EQ(v, 5 * (2 + 1));
  // Stones the computer's criteria already had dead are not the move's.
  v = 0;
  pionsmortscritereordi[indice(6, 6)] = 1;
  bonusanalysecoup(v, goban, noir, blanc, TPoint{}, 5, 5);
  EXPECT_EQ(v, 0);
}

TEST(ValeursCoupsPrecedents, LiveStonesOnlyAndThePlayersValueAgainst) {
  TPlateau goban = positionterritoire(kPosition);
  TCarteEntiers so = cartenulleentiers, sj = cartenulleentiers;
  so[indice(3, 3)] = 12;
  sj[indice(6, 6)] = 5;
  std::array<TPoint, 4> chemin{TPoint{}, TPoint{3, 3}, TPoint{6, 6}, TPoint{}};
  int32_t v = 0;
  bonusvaleurscoupsprecedents(goban, v, so, sj, noir, chemin);
  EXPECT_EQ(v, 7);
  pionsmorts[indice(3, 3)] = 1;
  v = 0;
  bonusvaleurscoupsprecedents(goban, v, so, sj, noir, chemin);
  EXPECT_EQ(v, -5);
}

// Black's root move (4, 4) took a ko whose point is (4, 5); white retakes it at depth 2 and
// black retakes at depth 3.
struct Decisif : ::testing::Test {
  void SetUp() override {
    goban = positionterritoire(kPosition);
    goban[indice(4, 5)] = blanc;  // white's retaking stone, free in the open
    calculeinfochaines(goban);
    ko[1] = TKoNiveau{TPoint{4, 5}, 1};
    chemin = {TPoint{}, TPoint{4, 4}, TPoint{4, 5}, TPoint{7, 7}, TPoint{}};
  }
  int32_t lance() {
    int32_t v = 0;
    bonusdecisifchemin(cartezero, b, prises, 20, 3, v, ko, chemin, goban, noir);
    return v;
  }
  TPlateau goban;
  TCarte b = cartezero;
  std::array<int32_t, 5> prises{0, 1, 1, 0, 0};
  std::array<TKoNiveau, 5> ko{};
  std::array<TPoint, 5> chemin{};
};

TEST_F(Decisif, ThePlayerRetakingTheRootMovesKoForNothingCostsTwoThousand) {
  EXPECT_EQ(lance(), -2000);
}

TEST_F(Decisif, OnlyTheFirstRetakenKoCounts) {
  // Black retakes a second ko at depth 3 with a free stone: it would earn 2000.
  goban[indice(7, 7)] = noir;
  calculeinfochaines(goban);
  ko[2] = TKoNiveau{TPoint{7, 7}, 1};
  EXPECT_EQ(lance(), -2000);
  // Without the first, the second counts.
  ko[1].pris = 0;
  EXPECT_EQ(lance(), 2000);
}

TEST_F(Decisif, AComputerStoneSavedOnTheLineOutweighsTheKo) {
  // Black's (3, 3), dead for its criteria, stands alive and is dead in the computer's map B.
  pionsmortscritereordi[indice(3, 3)] = 1;
  b[indice(3, 3)] = 1;
  EXPECT_EQ(lance(), 0);
}

TEST(BilanPertes, LiveComputerStonesLostAndDeadPlayerStonesRemoved) {
  TPlateau goban = positionterritoire(kPosition);
  pionsmortscritereordi[indice(6, 6)] = pionsmortscritereordi[indice(6, 7)] = 1;
  goban[indice(3, 4)] = vide;                        // a live black stone taken: -200
  goban[indice(6, 6)] = goban[indice(6, 7)] = vide;  // two dead white stones removed: +40
  int32_t v = 0;
  bilanpertespierres(goban, cartezero, v);
  EXPECT_EQ(v, -160);
  // Dead at the end of the line instead of taken.
  goban = gobancourant;
  TCarte m = cartezero;
  m[indice(3, 4)] = 1;
  m[indice(6, 6)] = 1;
  pionsmorts[indice(6, 7)] = 1;
  v = 0;
  bilanpertespierres(goban, m, v);
  // -150 for (3, 4), +15 for (6, 6); (6, 7) still dead with its liberties: nothing.
  EXPECT_EQ(v, -135);
}

}  // namespace
}  // namespace moteur
