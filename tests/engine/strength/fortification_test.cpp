// The computer's fortification criterion: its gate, the shared acceptance step, the eye
// reasons, the strategic kill, and what every reason leaves of the position.

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/strength/fortification.h"
#include "engine/strength/fortificationinterne.h"
#include "tests/engine/strength/fortificationcommun.h"

namespace moteur {
namespace {

using essai::Fortif;

const int32_t i35 = indice(3, 5);

// The weak black pair (3, 3)-(3, 4); (3, 5), one of its liberties, is the computer's only
// candidate and its stone there escapes.
constexpr const char* kPaire = R"(
.........
.........
..XX.....
.........
.........
.........
.........
.........
.........)";

std::unique_ptr<Fortif> paire(uint8_t classe = 1) {
  auto f = std::make_unique<Fortif>(kPaire);
  f->faibles({{3, 3}, {3, 4}}, classe);
  f->candidats({{3, 5}});
  f->essai[i35] = essaiechappe;
  return f;
}

TEST(FortificationOrdi, AnEyeMoveIsWorthTwentyPerServedStone) {
  auto f = paire();
  f->lance();
  EXPECT_EQ(f->fortification[i35], 40);
  EXPECT_EQ(f->coups[i35], 1);
  EXPECT_EQ(maxfortification, 2);
  EXPECT_EQ(f->nonfortifiee[i35], 0);
  EXPECT_EQ(f->essai[i35], essaiechappe);
  ASSERT_EQ(f->liste.nombre(), 1);
  EXPECT_EQ(f->liste[1], (TPoint{3, 5}));
  // The move's record marks the stones it serves, and each served stone's own cell carries
  // the served flag and, the move escaping the capture test, the eye flags.
  EXPECT_EQ(analysesparpointordi[i35].marquespoint[indice(3, 3)], 1);
  EXPECT_EQ(analysesparpointordi[i35].marquespoint[indice(3, 4)], 1);
  EXPECT_EQ(analysesparpointordi[indice(3, 3)].marquespoint[indice(3, 3)], 1 | 0x10 | 0x80);
  // Nothing else is valued.
  int32_t valeurs = 0;
  for (int32_t v : f->fortification) valeurs += v != 0;
  EXPECT_EQ(valeurs, 1);
}

// ---------------------------------------------------------------------------
// The gate.

struct CasPorte {
  const char* nom;
  std::function<void()> regle;
  uint8_t classe;
  bool note;
};

class PorteFortification : public ::testing::TestWithParam<CasPorte> {};

TEST_P(PorteFortification, ScoresOnlyWhenItMay) {
  const CasPorte& c = GetParam();
  auto f = paire(c.classe);
  c.regle();
  f->lance();
  if (c.note) {
    EXPECT_EQ(f->fortification[i35], 40);
    EXPECT_EQ(maxfortification, 2);
  } else {
    EXPECT_TRUE(f->fortification == cartenulleentiers);
    EXPECT_TRUE(f->coups == cartezero);
    EXPECT_EQ(maxfortification, 0);
    EXPECT_EQ(f->liste.nombre(), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cas, PorteFortification,
    ::testing::Values(CasPorte{"Scores", [] {}, 1, true},
                      CasPorte{"NoWeakClass", [] { faiblesordi = cartezero; }, 1, false},
                      CasPorte{"BeforeMoveFive", [] { nombredecoups = 4; }, 1, false},
                      CasPorte{"MoveFive", [] { nombredecoups = 5; }, 1, true},
                      CasPorte{"ACornerStillEmpty", [] { coinsoccupes = 0; }, 1, false},
                      CasPorte{"AfterAPassTheDefenderScoresNothing",
                               [] {
                                 passesconsecutives = 1;
                                 strategiecourante = 1;
                               },
                               2, false},
                      CasPorte{"AfterAPassOnlyClassTwoOrThree",
                               [] {
                                 passesconsecutives = 1;
                                 strategiecourante = 0;
                               },
                               1, false},
                      CasPorte{"AfterAPassWithClassTwo",
                               [] {
                                 passesconsecutives = 1;
                                 strategiecourante = 2;
                               },
                               2, true},
                      CasPorte{"AfterAPassWithClassThree",
                               [] {
                                 passesconsecutives = 1;
                                 strategiecourante = 0;
                               },
                               3, true}),
    [](const auto& info) { return std::string(info.param.nom); });

TEST(FortificationOrdi, ClearsWhatTheLastRunLeft) {
  auto f = paire();
  f->fortification[indice(7, 7)] = 99;
  f->coups[indice(7, 7)] = 5;
  maxfortification = 9;
  faiblesordi = cartezero;
  f->lance();
  EXPECT_TRUE(f->fortification == cartenulleentiers);
  EXPECT_TRUE(f->coups == cartezero);
  EXPECT_EQ(maxfortification, 0);
}

// ---------------------------------------------------------------------------
// The acceptance: the survival value and the trial-capture cache.

struct CasSurvie {
  const char* nom;
  uint8_t marque;
  int32_t survie;
  int32_t attendu;
  int32_t max;
};

class SurvieEtFortification : public ::testing::TestWithParam<CasSurvie> {};

TEST_P(SurvieEtFortification, OnlyTheExcessOverTheSurvivalValue) {
  const CasSurvie& c = GetParam();
  auto f = paire();
  f->essai[i35] = c.marque;
  f->survieordi[i35] = c.survie;
  f->lance();
  EXPECT_EQ(f->fortification[i35], c.attendu);
  EXPECT_EQ(maxfortification, c.max);
  // The code goes in whatever the value left.
  EXPECT_EQ(f->coups[i35], 1);
  EXPECT_EQ(f->essai[i35], essaiechappe);
}

INSTANTIATE_TEST_SUITE_P(
    Cas, SurvieEtFortification,
    ::testing::Values(CasSurvie{"NoSurvival", essaiechappe, 0, 40, 2},
                      CasSurvie{"TheExcess", essaiechappe, 30, 10, 2},
                      CasSurvie{"NeverBelowZero", essaiechappe, 50, 0, 0},
                      // Read now: the stone escapes, but the survival criterion did not know.
                      CasSurvie{"ReadDuringTheRun", essainonlu, 30, 40, 2}),
    [](const auto& info) { return std::string(info.param.nom); });

TEST(FortificationOrdi, ACachedCaptureIsTrustedAndNotRead) {
  auto f = paire();
  f->essai[i35] = essaipris;
  f->lance();
  // No eye reason takes the point (a later reason may, for its own code).
  EXPECT_NE(f->coups[i35], 1);
  EXPECT_EQ(f->essai[i35], essaipris);
}

TEST(FortificationOrdi, ARefusedTrialIsCachedAsCaptured) {
  // Black on (2, 1) would have no liberty and capture nothing.
  Fortif f(R"(
XO.......
.O.......
O........
.........
.........
.........
.........
.........
.........)");
  f.faibles({{1, 1}}, 1);
  f.candidats({{2, 1}});
  f.lance();
  EXPECT_EQ(f.essai[indice(2, 1)], essaipris);
  EXPECT_EQ(f.fortification[indice(2, 1)], 0);
}

// ---------------------------------------------------------------------------
// Forgotten and diagonal eyes.

TEST(FortificationOrdi, ForgottenEyesGetExactlyTwentyV) {
  // (2, 5) is no liberty of the pair but its stone, diagonal to (3, 4), escapes: the first eye
  // reason never sees it.
  auto f = std::make_unique<Fortif>(kPaire);
  f->faibles({{3, 3}, {3, 4}}, 1);
  f->candidats({{2, 5}});
  const int32_t p = indice(2, 5);
  f->essai[p] = essaiechappe;
  f->tv[p] = 3;
  f->lance();
  EXPECT_EQ(f->fortification[p], 60);  // the base value 3 is above the two stones served
  EXPECT_EQ(f->coups[p], 1);
  EXPECT_EQ(maxfortification, 3);
  EXPECT_EQ(f->nonfortifiee[p], 0);
}

TEST(FortificationOrdi, ADiagonalEyeOfTwoPartnersGetsTheSum) {
  // (5, 5) between the weak groups of (4, 4) and (6, 6); white on (5, 4) and (5, 6) keeps the
  // two apart even once black is on (5, 5). Each partner is worth the base value 7, more than
  // the stones of both groups together.
  auto f = std::make_unique<Fortif>(R"(
.........
.........
...X.....
..XX.....
...O.O...
.....XX..
.....X...
.........
.........)");
  f->faibles({{3, 4}, {4, 3}, {4, 4}, {6, 6}, {6, 7}, {7, 6}}, 1);
  const int32_t p = indice(5, 5);
  f->candidats({{5, 5}});
  f->tv[p] = 7;
  f->lance();
  EXPECT_EQ(f->fortification[p], 2 * 140);
  EXPECT_EQ(f->coups[p], 1);
  EXPECT_EQ(f->essai[p], essaiechappe);
  EXPECT_EQ(maxfortification, 7);
}

// ---------------------------------------------------------------------------
// The strategic kill, and the code of the first reason.

// The player's stone on (3, 5) would kill the pair; it has no other killing move.
void menacejoueur(Fortif& f) {
  pointscandidatsjoueur[i35] = 1;
  TAnalysePoint& aj = analysesparpointjoueur[i35];
  aj.valeurtue = 2;
  aj.mortspremierelecture[indice(3, 3)] = 1;
  aj.mortspremierelecture[indice(3, 4)] = 1;
  carteinfluence[i35] = noir;
  (void)f;
}

TEST(FortificationOrdi, AStrategicKillIsWorthTheStonesItKeepsAlive) {
  auto f = paire();
  f->essai[i35] = essaipris;  // no eye reason takes it
  menacejoueur(*f);
  f->lance();
  EXPECT_EQ(f->fortification[i35], 40);
  EXPECT_EQ(f->coups[i35], 21);
  EXPECT_EQ(analysesparpointordi[i35].marquespoint[indice(3, 3)], 21);
}

TEST(FortificationOrdi, TheCodeIsThatOfTheFirstReason) {
  auto f = paire();
  menacejoueur(*f);
  f->lance();
  EXPECT_EQ(f->fortification[i35], 40);
  EXPECT_EQ(f->coups[i35], 1);
  EXPECT_EQ(analysesparpointordi[i35].marquespoint[indice(3, 3)], 1);
}

// ---------------------------------------------------------------------------
// What each reason leaves of the position.

struct CasRaison {
  const char* nom;
  void (*raison)(fortif::TFortification&);
};

class RaisonRestaure : public ::testing::TestWithParam<CasRaison> {};

TEST_P(RaisonRestaure, BoardDeadStonesTerritoryAndStatusAsBefore) {
  auto f = paire(1);
  menacejoueur(*f);
  f->tv[i35] = 1;
  f->testtue[i35] = 2;
  statutchainesentiers[indice(3, 3)] = -5;
  pionsmorts[indice(7, 7)] = 1;
  auto t = f->travail();
  ASSERT_TRUE(fortif::entree(*t));
  fortif::preparation(*t);
  const TPlateau plateau = f->goban;
  const TCarte morts = pionsmorts;
  const TCarte territoire = carteterritoire;
  const TCarteEntiers statuts = statutchainesentiers;
  const TInfoChaines chaines = infochaines;
  GetParam().raison(*t);
  EXPECT_EQ(f->goban, plateau);
  EXPECT_TRUE(pionsmorts == morts);
  EXPECT_TRUE(carteterritoire == territoire);
  EXPECT_TRUE(statutchainesentiers == statuts);
  EXPECT_TRUE(infochaines == chaines);
  pionsmorts = cartezero;
  statutchainesentiers = cartenulleentiers;
}

INSTANTIATE_TEST_SUITE_P(Raisons, RaisonRestaure,
                         ::testing::Values(CasRaison{"Eyes", fortif::raisonyeux},
                                           CasRaison{"ForgottenEyes", fortif::raisonyeuxoublies},
                                           CasRaison{"DiagonalEyes", fortif::raisonyeuxdiagonale},
                                           CasRaison{"KillingEyes", fortif::raisonyeuxentuant},
                                           CasRaison{"StrategicKill",
                                                     fortif::raisontuagestrategique}),
                         [](const auto& info) { return std::string(info.param.nom); });

}  // namespace
}  // namespace moteur
