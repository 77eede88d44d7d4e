#include <gtest/gtest.h>

#include "engine/reading/captureinterne.h"
#include "tests/engine/capture/outils.h"

namespace moteur {
namespace {

using essai::dessin;
using essai::Instantane;

// The engine set up at a level on the diagram, with the territory count the search driver runs
// before its readings.
TPlateau prepare(const char* diagramme, int32_t niveau = 7) {
  int32_t n = 0;
  const TPlateau goban = tessaro::test::boardFromDiagram(diagramme, &n);
  essai::prepare(n, &goban, niveau);
  comptageterritoiresansmorts(gobancourant);
  return gobancourant;
}

struct Lecture {
  bool echappe;
  int32_t noeuds;
};

// Reads the chain on (x, y) and checks that board, chain table and dead map come back.
Lecture lit(TPlateau& goban, int32_t x, int32_t y, int32_t mode = 0) {
  const Instantane avant = Instantane::de(goban);
  const int32_t noeuds = noeudslecturelocale;
  const bool r = lecturecapture(goban, x, y, mode);
  EXPECT_EQ(Instantane::de(goban), avant) << dessin(goban);
  EXPECT_EQ(drapeaupassecapture, 1);
  return {r, noeudslecturelocale - noeuds};
}

// A black group with two one-point edge eyes.
const char* const deuxyeux = R"(
  .XX.XO...
  XXXXXO...
  OOOOOO...
  .........
  .........
  .........
  .........
  .........
  .........)";

// The same group with white on (2, 3): the eye (1, 4) is false.
const char* const unoeilfaux = R"(
  .XX.XO...
  XXOXXO...
  OOOOOO...
  .........
  .........
  .........
  .........
  .........
  .........)";

// A black wall under a white one, with the open board below it.
const char* const ouvert = R"(
  .........
  .........
  ..OOOO...
  ..XXXX...
  .........
  .........
  .........
  .........
  .........)";

// The same with a white stone netting the open side.
const char* const filet = R"(
  .........
  .........
  ..OOOO...
  ..XXXX...
  .........
  ....O....
  .........
  .........
  .........)";

// A two-stone chain in a net: the white stones (3, 4), (4, 3) and (5, 7) close both ways out.
const char* const geta = R"(
  .........
  .........
  ...O.....
  ..OXX....
  ...X..O..
  .........
  .........
  .........
  .........)";

TEST(LectureCapture, ChainInAtariIsCapturedWithoutSearch) {
  TPlateau goban = prepare(R"(
    .XO......
    XO.......
    O........
    .........
    .........
    .........
    .........
    .........
    .........)");
  const Lecture l = lit(goban, 1, 2);
  EXPECT_FALSE(l.echappe);
  EXPECT_EQ(l.noeuds, 0);
}

TEST(LectureCapture, KoCaptureForbidsTheRetakeOnTheFirstMove) {
  // Black (2, 3) has just taken a white stone on (2, 2): a lone stone in atari.
  const char* const ko = R"(
    .XOO.....
    X.XO.....
    .XO......
    .........
    .........
    .........
    .........
    .........
    .........)";
  TPlateau goban = prepare(ko);
  ASSERT_EQ(infochaines[indice(2, 3)], (TInfoChaine{1, 1}));
  // Mode 0: a chain in atari, no search.
  EXPECT_EQ(lit(goban, 2, 3, 0).noeuds, 0);
  // Mode 1: searched; the attacker's deciding first move is not the retake on (2, 2).
  const Lecture l = lit(goban, 2, 3, 1);
  EXPECT_GT(l.noeuds, 0);
  EXPECT_NE(capture::contexte.tueurs[1], (TPoint{2, 2}));
  EXPECT_NE(capture::contexte.sequence[1], (TPoint{2, 2}));
}

TEST(LectureCapture, GroupsEverybodyKnows) {
  struct Cas {
    const char* nom;
    const char* diagramme;
    int32_t x, y;
    bool echappe;
  };
  const Cas cas[] = {
      {"two real eyes", deuxyeux, 2, 1, true},
      {"one eye falsified", unoeilfaux, 2, 1, false},
      {"open side", ouvert, 4, 3, true},
      {"open side netted", filet, 4, 3, false},
      {"geta", geta, 4, 4, false},
  };
  for (const Cas& c : cas) {
    TPlateau goban = prepare(c.diagramme);
    pionsmorts[indice(1, 9)] = 1;  // a flag elsewhere must come back too
    EXPECT_EQ(lit(goban, c.x, c.y).echappe, c.echappe) << c.nom << dessin(goban);
  }
}

TEST(LectureCapture, DepthOneAnswersWithTheStaticTest) {
  TPlateau goban = prepare(deuxyeux);
  profondeurlecturecapture = 1;
  EXPECT_TRUE(lit(goban, 2, 1).echappe);
  TPlateau faux = prepare(unoeilfaux);
  profondeurlecturecapture = 1;
  const Lecture l = lit(faux, 2, 1);
  EXPECT_FALSE(l.echappe);
  EXPECT_EQ(l.noeuds, 0);
}

TEST(LectureCapture, DefenderCaptureOnTheHorizonReadsOn) {
  // White's lone stone on (8, 5) runs out easily. Black's throw-in on (8, 6) is in atari, and
  // white takes it on (9, 6) at depth 2, on the horizon of a two-ply reading: the capture
  // moves the horizon two plies further, so the line goes on instead of ending as captured.
  TPlateau goban = prepare(R"(
    .........
    .........
    .........
    .........
    .........
    .........
    .....O...
    .OOXO.O.O
    .........)");
  profondeurlecturecapture = 2;
  EXPECT_TRUE(lit(goban, 8, 5).echappe);
  EXPECT_EQ(capture::contexte.limite, capture::contexte.limite0);
}

// A crowded 9 x 9 position in which reading the black chain on (5, 4) at level 10 takes about
// 100,000 nodes.
const char* const encombre = R"(
  X.O.XOOO.
  ...X.XXX.
  .O.XX....
  .X.O....O
  ...X..X..
  .XXO.XX.O
  OXOX.OOOX
  ...O.XX..
  .XXO.X..X)";

TEST(LectureCapture, PastTheBudgetTheFlagIsSetAndTheTableSwitchComesBack) {
  for (const uint8_t actif : {uint8_t{1}, uint8_t{0}}) {
    TPlateau goban = prepare(encombre, 10);
    tablecaptureactive = actif;
    ASSERT_EQ(capturebudgetdepasse, 0);
    const Lecture l = lit(goban, 5, 4);
    EXPECT_GT(l.noeuds, capture::budgetlecturecapture);
    EXPECT_EQ(capturebudgetdepasse, 1);
    EXPECT_EQ(tablecaptureactive, actif);
  }
  // A reading within the budget leaves the flag alone.
  TPlateau goban = prepare(deuxyeux, 10);
  lit(goban, 2, 1);
  EXPECT_EQ(capturebudgetdepasse, 0);
}

TEST(LectureCapture, DeepStartHorizonStaysWithinThePerDepthTables) {
  // A horizon beyond what the per-depth arrays hold is read as the deepest one they allow.
  TPlateau goban = prepare(encombre, 10);
  profondeurlecturecapture = 40;
  lit(goban, 3, 4);
  EXPECT_EQ(capture::contexte.limite0, capture::horizondepartmax);
  EXPECT_EQ(capture::contexte.limite, capture::contexte.limite0);
  for (int32_t u = capture::profondeurmax + 1; u < capture::tailleparprofondeur; ++u)
    EXPECT_EQ(capture::contexte.sequence[static_cast<size_t>(u)], TPoint{}) << u;
  // An odd level depth reads to the even depth below it.
  TPlateau autre = prepare(encombre, 7);
  profondeurlecturecapture = 7;
  lit(autre, 3, 4);
  EXPECT_EQ(capture::contexte.limite0, 6);
}

}  // namespace
}  // namespace moteur
