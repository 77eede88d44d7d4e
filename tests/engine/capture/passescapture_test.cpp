#include <gtest/gtest.h>

#include "tests/engine/capture/outils.h"

namespace moteur {
namespace {

using essai::dessin;

// A black group with two eyes, and the black stone (3, 6) joined to it by a diagonal whose two
// cutting points are empty.
const char* const groupelie = R"(
  .XX.X....
  XXXXX....
  OOOO.X...
  .........
  .........
  .........
  .........
  .........
  .........)";

TPlateau prepare(int32_t niveau) {
  int32_t n = 0;
  const TPlateau goban = tessaro::test::boardFromDiagram(groupelie, &n);
  essai::prepare(n, &goban, niveau);
  niveaureel = niveau;
  comptageterritoiresansmorts(gobancourant);
  return gobancourant;
}

TEST(PassesCapture, EveryLinkedStoneOfAnEscapingGroupIsMarked) {
  TPlateau goban = prepare(4);
  const essai::Instantane avant = essai::Instantane::de(goban);
  passelecturecapture(pionsmorts, pionsmorts, goban);
  EXPECT_EQ(essai::Instantane::de(goban), avant);
  for (const TPoint p : {TPoint{1, 2}, TPoint{2, 1}, TPoint{2, 5}, TPoint{1, 5}, TPoint{3, 6}}) {
    EXPECT_EQ(carteyeux[indice(p.x, p.y)], 1) << p.x << "," << p.y << dessin(goban);
    // The first black stone in scan order was read for the whole group.
    EXPECT_EQ(resultatscaptureparpoint[indice(p.x, p.y)], (TPoint{1, 2}));
  }
  EXPECT_EQ(carteyeux[indice(1, 1)], 0);  // eyes are not stones
}

TEST(PassesCapture, DeadFlaggedStonesLeaveTheMap) {
  TPlateau goban = prepare(4);
  TCarte mortsnoirs = cartezero;
  mortsnoirs[indice(3, 6)] = 1;
  pionsmorts[indice(9, 9)] = 1;
  const TCarte avant = pionsmorts;
  passelecturecapture(mortsnoirs, cartezero, goban);
  EXPECT_EQ(carteyeux[indice(3, 6)], 0);
  EXPECT_EQ(carteyeux[indice(2, 1)], 1);
  EXPECT_EQ(pionsmorts, avant);
}

TEST(PassesCapture, HighLevelsReadSolidChainsOnly) {
  TPlateau goban = prepare(9);
  passelecturecapture(pionsmorts, pionsmorts, goban);
  EXPECT_EQ(carteyeux[indice(2, 1)], 1);
  // The lone stone was read on its own: marked only if it escapes by itself, never on behalf
  // of the group.
  EXPECT_NE(resultatscaptureparpoint[indice(3, 6)], (TPoint{1, 2}));
}

TEST(PassesCapture, AnalysisRecordsGetTheEscapeBit) {
  TPlateau goban = prepare(4);
  ASSERT_EQ(couleurordi, noir);
  // The computer's record of (3, 6): the position after its stone there.
  TAnalysePoint& r = analysesparpointordi[indice(3, 6)];
  r.plateauapres = goban;
  r.infochainesapres = infochaines;
  r.cartemortsapres = cartezero;
  r.marquespoint = cartezero;
  r.cartedrapeaux.fill(0);
  TCarte pointsordi = cartezero;
  pointsordi[indice(3, 6)] = 1;
  carteyeux = cartezero;
  TPlateau travail = goban;
  const TInfoChaines chaines = infochaines;
  passelecturecapturecartes(travail, pointsordi, cartezero);
  EXPECT_EQ(travail, goban);
  EXPECT_EQ(infochaines, chaines);
  EXPECT_NE(r.cartedrapeaux[indice(3, 6)] & 0x10, 0);
  EXPECT_NE(r.cartedrapeaux[indice(2, 1)] & 0x10, 0);  // linked to the trial stone
  EXPECT_EQ(r.cartedrapeaux[indice(3, 1)] & 0x10, 0);  // a white stone not on carteyeux
}

}  // namespace
}  // namespace moteur
