// The judges of the game state: the opening phase, the consolidation strategy and the room the
// player has left.

#include <gtest/gtest.h>

#include <memory>

#include "tests/engine/choice/outils.h"

namespace moteur::essai {
namespace {

TEST(Phase, ThePhaseFollowsTheMovesPlayedOn19x19) {
  struct TCas {
    int32_t coups;
    uint8_t debut;
  } cas[] = {{14, 1}, {101, 0}, {150, 0}};
  for (const TCas& c : cas) {
    prepare(19);
    // An empty board keeps every fourth-line point open.
    nombredecoups = c.coups;
    estdebutpartie = 1 - c.debut;
    phasedebut(gobancourant);
    EXPECT_EQ(estdebutpartie, c.debut) << c.coups << " moves";
  }
}

TEST(Phase, AnOpenFourthLinePointKeepsTheOpeningUpToTwiceTheThreshold) {
  prepare(19);
  nombredecoups = 60;
  phasedebut(gobancourant);
  EXPECT_EQ(estdebutpartie, 1);
  // A board with a stone on every third point leaves no open point.
  for (int x = 1; x <= 19; ++x)
    for (int y = 1; y <= 19; ++y)
      if (x % 3 == 1 && y % 3 == 1) gobancourant[static_cast<size_t>(indice(x, y))] = noir;
  phasedebut(gobancourant);
  EXPECT_EQ(estdebutpartie, 0);
}

TEST(Consolidation, FewerThanFourMovesLeaveTheStrategyNeutral) {
  prepare(9);
  nombredecoups = 3;
  strategiecourante = 0;
  evaluationglobale = 12.5;
  int32_t valeur = 99;
  TCarteEntiers influence{};
  consolidation(valeur, influence, gobancourant, noir, blanc, 60, 10);
  EXPECT_EQ(strategiecourante, 2);
  EXPECT_EQ(valeur, 0);
  EXPECT_EQ(evaluationglobale, 12.5);
  EXPECT_EQ(consolidationfaite, 0);
}

TEST(Consolidation, ABlackLeadAboveTheSecurePointsAndKomiDefends) {
  // Every point owned: no secure point is left, so the lead is the counts' difference.
  struct TCas {
    int32_t noirs, blancs;
    uint8_t strategie, faite, gagne;
  } cas[] = {
      {60, 10, 1, 1, 0},  // 60 > 16.5 and 43.5 > 5
      {20, 10, 1, 0, 0},  // 20 > 16.5 but 3.5 <= 5
      {16, 10, 0, 0, 1},  // 16 < 16.5: behind, the attacker
  };
  for (const TCas& c : cas) {
    prepare(9);
    configpartie.komi = 6.5;
    nombredecoups = 30;
    carteterritoire.fill(noir);
    int32_t valeur = 0;
    TCarteEntiers influence{};
    consolidation(valeur, influence, gobancourant, noir, blanc, c.noirs, c.blancs);
    EXPECT_EQ(strategiecourante, c.strategie) << c.noirs;
    EXPECT_EQ(consolidationfaite, c.faite) << c.noirs;
    EXPECT_EQ(gagneafond, c.gagne) << c.noirs;
    EXPECT_DOUBLE_EQ(evaluationglobale, c.noirs - (c.blancs + 6.5)) << c.noirs;
  }
}

TEST(Consolidation, TheTargetIsSetOutsideTheDefence) {
  prepare(9);
  configpartie.komi = 6.5;
  nombredecoups = 30;
  carteterritoire.fill(noir);
  int32_t valeur = 0;
  TCarteEntiers influence{};
  // Behind: Trunc(6.5) + 0 - 16 + 10 + 0 + 1 = 1.
  consolidation(valeur, influence, gobancourant, noir, blanc, 16, 10);
  EXPECT_EQ(valeur, 1);
}

TEST(Phase, ThePlayerLacksRoomBelowAFifthOfThe9x9Board) {
  struct TCas {
    int points;
    uint8_t peu;
  } cas[] = {{16, 1}, {17, 0}};
  for (const TCas& c : cas) {
    prepare(9);
    auto morts = std::make_unique<std::array<TCarte, 361>>();
    for (int k = 0; k < c.points; ++k)
      pointscandidatsjoueur[static_cast<size_t>(indice(1 + k / 9, 1 + k % 9))] = 1;
    // A point where the player's stone would die does not count.
    pointscandidatsjoueur[static_cast<size_t>(indice(9, 9))] = 1;
    (*morts)[static_cast<size_t>(indice(9, 9))][static_cast<size_t>(indice(9, 9))] = 1;
    testvidesenemi(gobancourant, *morts, noir, blanc);
    EXPECT_EQ(peudevidesennemi, c.peu) << c.points;
    EXPECT_EQ(carteterritoireavantcoup[0], blanc);
    EXPECT_EQ(carteterritoireavantcoup[static_cast<size_t>(indice(9, 9))], vide);
  }
}

}  // namespace
}  // namespace moteur::essai
