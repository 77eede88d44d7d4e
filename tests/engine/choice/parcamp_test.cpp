// The per-side criteria pass and its end-game form: what a trial move leaves in the records and
// maps, the candidates each side adds, the ranking's end-game and pass flags, and the engine
// state both passes give back on every exit.

#include <gtest/gtest.h>

#include <memory>
#include <random>

#include "tests/engine/choice/outils.h"
#include "tests/engine/choice/parcamp.h"

namespace moteur::essai {
namespace {

int32_t i(int x, int y) { return indice(x, y); }

// A black stone in atari inside a white ring; black's (4, 3) puts both in atari.
constexpr std::string_view kAtariPropre = R"(
  .....
  .OOO.
  .OXO.
  .O.O.
  .....
)";

TEST(Parcamp, ARefusedTrialMoveMarksItsPointAloneAndLeavesItsRecord) {
  // (1, 1) is a suicide for black: white's two stones around it are safe.
  const TPlateau goban = installe(R"(
    .O...
    O....
    .....
    .....
    ....X
  )");
  analysesparpointordi[i(1, 1)].comptebord = 77;
  analysesparpointordi[i(1, 1)].masqueforme = 0x5a;
  analysesparpointordi[i(1, 1)].territoireavant.fill(7);
  auto b = std::make_unique<TBanc>();
  b->lance(1, goban, noir);
  EXPECT_EQ(b->eviter[i(1, 1)], 1);
  TCarte seul = cartezero;
  seul[i(1, 1)] = 1;
  EXPECT_EQ(b->analyse[i(1, 1)], seul);
  EXPECT_EQ(b->apres[i(1, 1)], seul);
  EXPECT_EQ(b->entree(1, 1), 0);
  EXPECT_FALSE(b->candidat(1, 1));
  EXPECT_EQ(analysesparpointordi[i(1, 1)].comptebord, 77);
  EXPECT_EQ(analysesparpointordi[i(1, 1)].masqueforme, 0x5a);
  TCarte sept;
  sept.fill(7);
  EXPECT_EQ(analysesparpointordi[i(1, 1)].territoireavant, sept);
  EXPECT_EQ(pointscandidatsordi[i(1, 1)], 0);
  EXPECT_EQ(pointscandidatsordi[i(3, 3)], 1);
}

TEST(Parcamp, ACaptureMarksTheMovesPointAndEveryCapturedStone) {
  // Black's (3, 4) takes white's two stones (3, 2) and (3, 3).
  const TPlateau goban = installe(R"(
    .....
    .XX..
    XOO..
    .XX..
    .....
  )");
  auto b = std::make_unique<TBanc>();
  b->lance(1, goban, noir);
  const TAnalysePoint& r = analysesparpointordi[i(3, 4)];
  EXPECT_EQ(r.comptebord, 2);
  for (const TPoint p : {TPoint{3, 4}, TPoint{3, 2}, TPoint{3, 3}})
    EXPECT_NE(r.cartedrapeaux[i(p.x, p.y)] & 0x8, 0) << p;
  EXPECT_EQ(r.cartedrapeaux[i(2, 2)] & 0x8, 0);
  EXPECT_EQ(r.plateauapres[i(3, 2)], vide);
  EXPECT_EQ(r.plateauapres[i(3, 4)], noir);
}

// Black's (2, 3) takes white's (2, 2) in a ko shape; white's (2, 3) takes black's (2, 2) in the
// mirror position.
TEST(Parcamp, AOneStoneKoCaptureReachesTheKoMarks) {
  struct TCas {
    const char* nom;
    uint8_t cote, couleur;
    std::string_view diagramme;
    int32_t bitcoup, bitko, resume;
  } cas[] = {
      {"computer", 1, noir, ".XO..\nXO.O.\n.XO..\n.....\n.....\n", 0x4, 0x8, 0x10},
      {"player", 0, blanc, ".OX..\nOX.X.\n.OX..\n.....\n.....\n", 0x100, 0x200, 0x400},
  };
  for (const TCas& c : cas) {
    const TPlateau goban = installe(c.diagramme);
    auto b = std::make_unique<TBanc>();
    b->lance(c.cote, goban, c.couleur);
    EXPECT_EQ(drapeauxko[i(2, 3)] & c.bitcoup, c.bitcoup) << c.nom;
    EXPECT_EQ(drapeauxko[i(2, 2)] & c.bitko, c.bitko) << c.nom;
    EXPECT_EQ(drapeauxko[i(1, 1)] & c.resume, c.resume) << c.nom;
  }
}

TEST(Parcamp, ASelfAtariWithoutCaptureIsPenalisedAndAvoided) {
  // Black's (4, 3) joins its stone in atari inside white's ring: one liberty left, nothing
  // taken.
  const TPlateau goban = installe(kAtariPropre);
  auto b = std::make_unique<TBanc>();
  b->lance(1, goban, noir);
  const int e = b->entree(4, 3);
  ASSERT_GT(e, 0);
  EXPECT_EQ(b->scores.bonus[static_cast<size_t>(e)], -1000);
  EXPECT_LT(b->scores.score[static_cast<size_t>(e)], b->scores.score[0] - 900);
  EXPECT_EQ(b->tue[i(4, 3)], 0);
  EXPECT_EQ(b->eviter[i(4, 3)], 1);
  EXPECT_FALSE(b->candidat(4, 3));
}

TEST(Parcamp, EachSideAddsAtMostItsShareOfCandidates) {
  const TPlateau goban = installe(R"(
    .........
    .........
    ..X...O..
    .........
    .........
    .........
    ..O...X..
    .........
    .........
  )");
  struct TCas {
    uint8_t cote, couleur;
    int plafond;
  } cas[] = {{1, noir, 11}, {0, blanc, 8}};
  for (const TCas& c : cas) {
    auto b = std::make_unique<TBanc>();
    b->lance(c.cote, goban, c.couleur);
    EXPECT_GT(b->liste.nombre(), 0);
    EXPECT_LE(b->liste.nombre(), c.plafond) << int(c.cote);
    for (int k = 1; k <= b->liste.nombre(); ++k)
      for (int l = k + 1; l <= b->liste.nombre(); ++l) EXPECT_NE(b->liste[k], b->liste[l]);
  }
}

TEST(Parcamp, FewerThanTwentyOneTriedPointsTriggerTheEnd) {
  const TPlateau goban = installe(R"(
    .X.O.
    XX.OO
    .XO..
    XXO.O
    .XOO.
  )");
  auto b = std::make_unique<TBanc>();
  b->lance(1, goban, noir);
  ASSERT_LE(b->scores.n, 20);
  EXPECT_EQ(b->declenchement, 10);
}

TEST(Parcamp, AFullBoardAddsNothingAndGivesTheStateBack) {
  const TPlateau goban = installe(R"(
    XXO
    XOO
    XXO
  )");
  pionsmorts[i(2, 2)] = 1;
  const TCarte morts = pionsmorts;
  const TInfoChaines chaines = infochaines;
  for (uint8_t cote : {uint8_t{1}, uint8_t{0}}) {
    auto b = std::make_unique<TBanc>();
    b->liste.ajoute(2, 2);
    b->lance(cote, goban, cote == 1 ? noir : blanc);
    EXPECT_EQ(b->liste.nombre(), 1);
    EXPECT_EQ(b->scores.n, 0);
    EXPECT_EQ(pionsmorts, morts);
    EXPECT_EQ(infochaines, chaines);
    b->fin(goban, noir);
    EXPECT_EQ(b->liste.nombre(), 1);
    EXPECT_EQ(pionsmorts, morts);
    EXPECT_EQ(infochaines, chaines);
  }
}

TEST(Parcamp, WhenEveryMoveLosesTheMarginTheComputerPasses) {
  prepare(9);
  TClassement c({5, 3, 9, 1}, 10);
  classementparcamp(c.s, 1, 10, 1, 0, c.declenchement, c.liste, c.meilleurs);
  EXPECT_EQ(ordipasse, 1);
  EXPECT_EQ(procedurefinpartie, 1);
  EXPECT_EQ(c.liste.nombre(), 0);
  EXPECT_EQ(c.declenchement, 10);  // fewer than 21 entries

  prepare(9);
  TClassement j({5, 3}, 10);
  classementparcamp(j.s, 0, 6, 2, 0, j.declenchement, j.liste, j.meilleurs);
  EXPECT_EQ(ordipasse, 1);
  EXPECT_EQ(procedurefinpartie, 0);
  EXPECT_EQ(j.declenchement, 0);
}

TEST(Parcamp, AMissingFifthEntryCountsBelowEveryScore) {
  // Two entries that keep the margin exactly: the fifth, absent, is below it.
  prepare(9);
  TClassement c({10, 10}, 10);
  c.s.score[5] = 1000;  // what an earlier run may have left there is not read
  c.s.n = 2;
  classementparcamp(c.s, 1, 10, 1, 0, c.declenchement, c.liste, c.meilleurs);
  EXPECT_EQ(ordipasse, 5);
  EXPECT_EQ(c.liste.nombre(), 2);
}

TEST(Parcamp, AppendsStopAtAFullList) {
  prepare(19);
  std::initializer_list<int32_t> valeurs = {50, 40, 30, 20, 10, 9, 8, 7, 6, 5, 4, 3};
  TClassement c(valeurs, 0);
  // A list with room for two more points.
  while (c.liste.nombre() < TListeNoeud::capacite - 2) c.liste.ajoute(19, 19);
  classementparcamp(c.s, 1, 10, 1, 0, c.declenchement, c.liste, c.meilleurs);
  EXPECT_EQ(c.liste.nombre(), TListeNoeud::capacite);
  EXPECT_EQ(c.liste[TListeNoeud::capacite - 1], (TPoint{1, 1}));  // the best score first
  EXPECT_EQ(c.liste[TListeNoeud::capacite], (TPoint{1, 2}));
}

TEST(Parcamp, ThePlayersBestPointsAreKeptWhileTheyHoldTheMargin) {
  prepare(9);
  TClassement c({12, 8, 15}, 10);
  classementparcamp(c.s, 0, 6, 2, 0, c.declenchement, c.liste, c.meilleurs);
  ASSERT_EQ(c.meilleurs.nombre(), 2);
  EXPECT_EQ(c.meilleurs[1], (TPoint{1, 3}));  // 15
  EXPECT_EQ(c.meilleurs[2], (TPoint{1, 1}));  // 12
}

// Random positions: both runs and the end-game pass give the board, the dead map and the chain
// table back byte for byte.
TEST(Parcamp, BothRunsAndTheEndGamePassGiveTheStateBack) {
  std::mt19937 hasard(2521);
  for (int essai = 0; essai < 6; ++essai) {
    TArbitre a(7);
    uint8_t c = noir;
    for (int coup = 0; coup < 24; ++coup) {
      std::uniform_int_distribution<int> d(1, 7);
      for (int t = 0; t < 20; ++t)
        if (a.joue(d(hasard), d(hasard), c)) break;
      c = autrecouleur(c);
    }
    const TPlateau goban = installe(tessaro::test::diagramFromBoard(a.plateau(), 7), 4);
    std::uniform_int_distribution<int> tirage(0, 360);
    for (int k = 0; k < 6; ++k) {
      const int q = tirage(hasard);
      if (goban[static_cast<size_t>(q)] != vide) pionsmorts[static_cast<size_t>(q)] = 1;
    }
    const TCarte morts = pionsmorts;
    const TInfoChaines chaines = infochaines;
    const TPlateau courant = gobancourant;
    auto b = std::make_unique<TBanc>();
    b->lance(1, goban, noir);
    EXPECT_EQ(pionsmorts, morts) << essai;
    EXPECT_EQ(infochaines, chaines) << essai;
    b->lance(0, goban, blanc);
    EXPECT_EQ(pionsmorts, morts) << essai;
    EXPECT_EQ(infochaines, chaines) << essai;
    b->fin(goban, noir);
    EXPECT_EQ(pionsmorts, morts) << essai;
    EXPECT_EQ(infochaines, chaines) << essai;
    EXPECT_EQ(gobancourant, courant) << essai;
  }
}

TEST(Parcamp, TheEndGamePassPenalisesASelfAtariOnlyWhereTheComputersPassMarkedIt) {
  const TPlateau goban = installe(kAtariPropre);
  auto b = std::make_unique<TBanc>();
  b->lance(1, goban, noir);
  ASSERT_EQ(b->eviter[i(4, 3)], 1);
  // Marked: the penalty holds.
  b->fin(goban, noir);
  int e = b->entree(4, 3);
  ASSERT_GT(e, 0);
  EXPECT_EQ(b->scores.bonus[static_cast<size_t>(e)], -1000);
  // Not marked: no penalty, whatever the move is.
  b->eviter = cartezero;
  b->liste.vide();
  b->fin(goban, noir);
  for (int k = 1; k <= b->scores.n; ++k)
    EXPECT_NE(b->scores.bonus[static_cast<size_t>(k)], -1000)
        << b->scores.point[static_cast<size_t>(k)];
}

// White's six stones in atari at (5, 3)-(5, 8) open onto three points if white extends on
// (5, 2); the reading still takes them with a net, so the pass counts them dead already.
constexpr std::string_view kAtariEnFuite = R"(
  .........
  .........
  .........
  ..XXXXXXX
  ..OOOOOOX
  ..XXXXXXX
  .........
  .........
  .........
)";

TEST(Parcamp, TakingAChainInAtariThatCouldExtendIsWorthAKill) {
  const TPlateau goban = installe(kAtariEnFuite);
  TCarteEntiers faitmort = cartenulleentiers;
  valeurprisesavantfuite(faitmort, goban, blanc);
  // Six stones killed (60), the kill (10) and six stones captured (60).
  TCarteEntiers attendu = cartenulleentiers;
  attendu[i(5, 2)] = 130;
  EXPECT_EQ(faitmort, attendu);
  // The pass's own kill value stands.
  faitmort = cartenulleentiers;
  faitmort[i(5, 2)] = 45;
  valeurprisesavantfuite(faitmort, goban, blanc);
  EXPECT_EQ(faitmort[i(5, 2)], 45);
  // Black's chains have room; a chain that cannot extend out of atari adds nothing.
  faitmort = cartenulleentiers;
  valeurprisesavantfuite(faitmort, goban, noir);
  EXPECT_EQ(faitmort, cartenulleentiers);
  const TPlateau ferme = installe(R"(
    .........
    .........
    .........
    .XXXXXXX.
    ..OOOOOOX
    .XXXXXXX.
    .........
    .........
    .........
  )");
  valeurprisesavantfuite(faitmort, ferme, blanc);
  EXPECT_EQ(faitmort, cartenulleentiers);
}

}  // namespace
}  // namespace moteur::essai
