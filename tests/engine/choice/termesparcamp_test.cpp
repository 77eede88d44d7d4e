// The move terms the per-side passes share with the search, and the edge area values.

#include <gtest/gtest.h>

#include "tests/engine/choice/outils.h"

namespace moteur::essai {
namespace {

int32_t i(int x, int y) { return indice(x, y); }

TEST(TermesParcamp, ALowStoneFacingALiveEnemyAboveGetsTheEdgeBonus) {
  // Black's lone (2, 4) on the second line, white's (3, 5) diagonally above it, the first line
  // below empty: 5 - 2.
  TPlateau goban = position(R"(
    .........
    ...X.....
    ....O....
    .........
    .........
    .........
    .........
    .........
    .........
  )");
  int32_t score = 0;
  bonuspierrebasse(goban, score, noir, 2, 4);
  EXPECT_EQ(score, 3);
  score = 0;
  bonuspierrebasse(goban, score, blanc, 2, 4);  // the stone is not the reference's
  EXPECT_EQ(score, -3);
}

TEST(TermesParcamp, NoLowStoneBonusOnACornerOrFarFromTheEdges) {
  TPlateau goban = position(R"(
    X........
    .O.......
    .........
    .........
    ....X....
    .....O...
    .........
    .........
    .........
  )");
  int32_t score = 0;
  bonuspierrebasse(goban, score, noir, 1, 1);
  bonuspierrebasse(goban, score, noir, 5, 5);
  EXPECT_EQ(score, 0);
}

TEST(TermesParcamp, AnEmptyRegionTouchingOnlyDeadEnemiesGivesNothing) {
  TPlateau goban = position(R"(
    .....
    .X...
    ..O..
    .....
    ....X
  )");
  pionsmorts[static_cast<size_t>(i(3, 3))] = 1;
  const TPlateau avant = goban;
  int32_t score = 0;
  bonusregionvide(goban, score, noir, noir, 2, 2, 3);
  EXPECT_EQ(score, 0);
  EXPECT_EQ(goban, avant);
  // The same enemy alive: one own chain ((5, 5)), an enemy among the eight neighbours, four
  // empty neighbours of the point: 2 x 1.
  pionsmorts = cartezero;
  bonusregionvide(goban, score, noir, noir, 2, 2, 3);
  EXPECT_EQ(score, 2);
  EXPECT_EQ(goban, avant);
}

TEST(TermesParcamp, AStoneNextToAnEnemyChainInAtariInTheEnemysArea) {
  // Black's (2, 3) beside white's (2, 2) in atari (one liberty left at (1, 2)).
  TPlateau goban = position(R"(
    .....
    XOX..
    .X...
    .....
    .....
  )");
  struct TCas {
    uint8_t territoire;
    int32_t dispense, attendu;
  } cas[] = {{blanc, 0, 25}, {vide, 0, 15}, {noir, 0, 0}};
  for (const TCas& c : cas) {
    carteterritoire[static_cast<size_t>(i(2, 3))] = c.territoire;
    int32_t score = 0;
    bonuspierreenzoneadverse(goban, score, noir, 0, 2, 3, c.dispense);
    EXPECT_EQ(score, c.attendu) << int(c.territoire);
  }
  // A dead stone in the enemy's area needs the waiver.
  carteterritoire[static_cast<size_t>(i(2, 3))] = blanc;
  pionsmorts[static_cast<size_t>(i(2, 3))] = 1;
  int32_t score = 0;
  bonuspierreenzoneadverse(goban, score, noir, 0, 2, 3, 0);
  EXPECT_EQ(score, 0);
  bonuspierreenzoneadverse(goban, score, noir, 0, 2, 3, 1);
  EXPECT_EQ(score, 25);
}

TEST(TermesParcamp, ASureCaptureInTheEnemysAreaIsWorthElevenAtTheRoot) {
  TPlateau goban = position(R"(
    .....
    .XOX.
    ..X..
    .....
    .....
  )");
  carteinfluence[static_cast<size_t>(i(3, 3))] = blanc;
  int32_t score = 0;
  bonusprisecertainevoisine(goban, score, noir, 0, 1, 3, 3);
  EXPECT_EQ(score, 11);
  // On the first line the amount doubles (white's (1, 3) in atari under black's (1, 2)).
  TPlateau bord = position(R"(
    .XO..
    ..X..
    .....
    .....
    .....
  )");
  score = 0;
  bonusprisecertainevoisine(bord, score, noir, 0, 1, 1, 2);
  EXPECT_EQ(score, 10);
}

TEST(TermesParcamp, ACounterCaptureSpoilsTheSureCapture) {
  // White's (2, 3) in atari touches black's (1, 3) and (2, 2), themselves in atari.
  TPlateau goban = position(R"(
    .OX..
    OXO..
    ..X..
    .....
    .....
  )");
  int32_t score = 0;
  bonusprisecertainevoisine(goban, score, noir, 0, 1, 3, 3);
  EXPECT_EQ(score, 0);
}

TEST(TermesParcamp, TheLocalValueOfAPointNextToTheMasksEdgeIsItsOwn) {
  TPlateau goban = position(R"(
    .....
    .....
    .....
    .....
    .....
  )");
  carteterritoire.fill(noir);
  TCarte masque = carteuns;
  masque[static_cast<size_t>(i(3, 4))] = 0;
  EXPECT_EQ(valeurzonelocale(goban, masque, noir, 3, 3), 3);
  EXPECT_EQ(valeurzonelocale(goban, masque, noir, 2, 2), 15);  // 3 + 4 neighbours of 3
  EXPECT_EQ(valeurzonelocale(goban, masque, noir, 3, 4), 0);
}

TEST(TermesParcamp, AnEdgeStoneIsWorthTwiceAsMuch) {
  prepare(19);
  carteterritoire.fill(blanc);
  TCarte masque = carteuns;
  // A lone stone is not linked to live stones: 1 * 15 * 5 / 8 in the centre, twice near edges.
  gobancourant[static_cast<size_t>(i(10, 10))] = noir;
  gobancourant[static_cast<size_t>(i(2, 10))] = noir;
  calculeinfochaines(gobancourant);
  EXPECT_EQ(valeurpierrebord(masque, gobancourant, noir, blanc, 10, 10), 15 * 5 / 8);
  EXPECT_EQ(valeurpierrebord(masque, gobancourant, noir, blanc, 2, 10), 2 * 15 * 5 / 8);
  EXPECT_EQ(gobancourant[static_cast<size_t>(i(2, 10))], noir);
}

TEST(TermesParcamp, TheAreaMaskGrowsAlongTheEdgesAwayFromTheOtherColour) {
  TPlateau goban = position(R"(
    .......
    .......
    .......
    .......
    .......
    .......
    ..O....
  )");
  carteterritoire[static_cast<size_t>(i(7, 7))] = noir;
  TCarte masque;
  masquezonecouleur(masque, goban, noir, blanc, 2);
  EXPECT_EQ(masque[static_cast<size_t>(i(7, 7))], 1);
  EXPECT_EQ(masque[static_cast<size_t>(i(7, 6))], 1);  // one step
  EXPECT_EQ(masque[static_cast<size_t>(i(7, 5))], 1);  // two steps
  EXPECT_EQ(masque[static_cast<size_t>(i(7, 4))], 0);  // three steps, and next to white
  EXPECT_EQ(masque[static_cast<size_t>(i(4, 4))], 0);  // not near an edge
}

}  // namespace
}  // namespace moteur::essai
