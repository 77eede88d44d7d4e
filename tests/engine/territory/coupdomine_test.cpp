// The dominated-move malus.

#include <gtest/gtest.h>

#include "tests/engine/territory/outils.h"

namespace moteur {
namespace {

using essai::positionterritoire;

// Black (the computer) on (3, 3) and (3, 4); white on (6, 6) and (6, 7).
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

// p is the move being judged; (5, 2) is passed to maluscoupdomine. q is a second computer
// candidate that may dominate it.
const int32_t p = indice(5, 2);
const int32_t q = indice(8, 8);

// Only p carries the 0x40 bit, the bit that asks for the domination re-check.
struct Domine : ::testing::Test {
  void SetUp() override {
    positionterritoire(kPosition);
    pointscandidatsordi[p] = 1;
    pointscandidatsordi[q] = 1;
    analysesparpointordi[p].masqueforme = 0x40;
  }
  // Returns how much maluscoupdomine took off a value of 100.
  int32_t malus(int32_t ko = 0, int32_t survieordi = 0, int32_t surviejoueur = 0) {
    int32_t v = 100;
    maluscoupdomine(v, gobancourant, 0, 5, 2, ko, 0, survieordi, surviejoueur, 0, 0, 0, 0, 0, 0,
                    cartenulleentiers, 0);
    return 100 - v;
  }
};

// 0x3f sets every lower bit but not 0x40.
TEST_F(Domine, AMoveWithoutTheReCheckBitIsNeverTouched) {
  analysesparpointordi[p].masqueforme = 0x3f;
  EXPECT_EQ(malus(), 0);
}

// With q removed there is no other candidate, yet the move still loses 2000 because its analysis
// records nothing.
TEST_F(Domine, AMoveThatChangesNothingLosesTwoThousandEvenAlone) {
  pointscandidatsordi[q] = 0;
  EXPECT_EQ(malus(), 2000);
}

TEST_F(Domine, NothingWhileAPointIsForbidden) {
  drapeauxko[indice(1, 1)] = 0x2;
  EXPECT_EQ(malus(), 0);
}

// A positive ko value, a positive computer survival value or a negative player survival value each
// spares the move. A negative ko value does not.
TEST_F(Domine, AKoValueOrASurvivalValueSparesTheMove) {
  EXPECT_EQ(malus(20), 0);
  EXPECT_EQ(malus(0, 5), 0);
  EXPECT_EQ(malus(0, 0, -5), 0);
  EXPECT_EQ(malus(-20), 2000);
}

// A third candidate that also dominates p does not raise the malus past 2000.
TEST_F(Domine, ACandidateThatKillsAsMuchAndSavesAsMuchDominates) {
  // p kills white's (6, 6) pair; q kills it too and kills one more.
  TAnalysePoint& a = analysesparpointordi[p];
  TAnalysePoint& b = analysesparpointordi[q];
  a.comptemorts = 2;
  a.cartemortsapres[indice(6, 6)] = a.cartemortsapres[indice(6, 7)] = 1;
  b.comptemorts = 3;
  b.cartemortsapres = a.cartemortsapres;
  EXPECT_EQ(malus(), 2000);
  // Applied once, whatever the number of dominating candidates.
  pointscandidatsordi[indice(9, 9)] = 1;
  analysesparpointordi[indice(9, 9)] = b;
  EXPECT_EQ(malus(), 2000);
}

// When q also carries 0x40 and has the same count, it does not dominate p.
TEST_F(Domine, EqualCountsWithTheBitOnBothDoNotDominate) {
  TAnalysePoint& a = analysesparpointordi[p];
  TAnalysePoint& b = analysesparpointordi[q];
  a.comptemorts = b.comptemorts = 2;
  b.masqueforme = 0x40;
  EXPECT_EQ(malus(), 0);
}

TEST_F(Domine, ACandidateThatLosesAStoneTheMoveKeepsDoesNotDominate) {
  TAnalysePoint& a = analysesparpointordi[p];
  TAnalysePoint& b = analysesparpointordi[q];
  a.comptemorts = 1;
  b.comptemorts = 4;
  b.cartemortsapres[indice(3, 3)] = 1;  // black's stone dies after q, not after p
  EXPECT_EQ(malus(), 0);
  // Nor one that spares a white stone that p kills.
  b.cartemortsapres[indice(3, 3)] = 0;
  a.cartemortsapres[indice(6, 7)] = 1;
  EXPECT_EQ(malus(), 0);
  b.cartemortsapres[indice(6, 7)] = 1;
  EXPECT_EQ(malus(), 2000);
}

// A larger kill count does not make up for a lower invasion count.
TEST_F(Domine, LowerCountsDoNotDominate) {
  analysesparpointordi[p].compteinvasion = 2;
  analysesparpointordi[q].compteinvasion = 1;
  analysesparpointordi[q].comptemorts = 5;
  EXPECT_EQ(malus(), 0);
}

}  // namespace
}  // namespace moteur
