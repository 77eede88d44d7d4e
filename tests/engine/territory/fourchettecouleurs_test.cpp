// The fork criterion's kill test of an enemy chain in atari: its owner first takes the
// mover's chains in atari next to it, then the chain is read.

#include <gtest/gtest.h>

#include "tests/engine/territory/outils.h"

namespace moteur::essai {
namespace {

// Black (the computer) has just played (2, 2). White's (1, 2) is in atari on (1, 1), next to
// black's (1, 3), itself in atari on (2, 3). White takes (1, 3) from (2, 3) and (1, 2) then
// has two liberties that black cannot fill: it is not killed. Were black to fill (2, 3) first
// instead, white's (1, 2) would run into (1, 1) and (2, 1) and die in atari on (3, 1).
constexpr const char* kPriseAvantLecture = R"(
.OXO.O.
OX.XOX.
.XOXXOO
....O..
O.O.OO.
O.XX.XX
..OXO.O)";

TEST(CritereFourchette, AnEnemyStoneInAtariIsReadAfterItsOwnerTakesTheMoversChainsInAtari) {
  TPlateau goban = positionterritoire(kPriseAvantLecture);
  strategiecourante = 2;
  evaluationglobale = 0;
  passesconsecutives = 0;
  TAnalysePoint& r = analysesparpointordi[indice(2, 2)];
  r.comptebord = 0;
  r.cartedrapeaux[indice(2, 2)] |= 0x1;  // the neighbour reading found a capturable chain
  r.cartedrapeaux[indice(1, 2)] |= 0x1;
  carteinfluence[indice(2, 2)] = blanc;  // the move lies in white's influence
  const TPlateau avant = goban;
  const TCarte morts = pionsmorts;
  TCarte testtue = cartezero;
  int32_t fourchette = 0;
  const int32_t valeur =
      criterefourchette(1, 2, 2, 8, largeurlecture + 2, testtue, fourchette, goban);
  EXPECT_EQ(valeur, 0);
  EXPECT_EQ(testtue[indice(2, 2)], 0);
  EXPECT_EQ(fourchette, 0);
  EXPECT_EQ(goban, avant);
  EXPECT_EQ(pionsmorts, morts);

  // The reading it relies on, both ways round: with white (the owner) taking first the stone
  // is not captured; with black filling first it is.
  EXPECT_EQ(prisapresprises(goban, 1, 2, 8, largeurlecture + 2, blanc, noir), 0);
  EXPECT_EQ(prisapresprises(goban, 1, 2, 8, largeurlecture + 2, noir, blanc), 1);
}

}  // namespace
}  // namespace moteur::essai
