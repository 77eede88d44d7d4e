// The reasons of the computer's fortification after the eye reasons, each on its own: the group
// pass, the links, the edge propagation, the semeai degree, the kill rectification and the
// capture-race bonus.

#include <gtest/gtest.h>

#include <memory>

#include "engine/strength/fortificationinterne.h"
#include "tests/engine/strength/fortificationcommun.h"

namespace moteur {
namespace {

using essai::Fortif;
using fortif::TFortification;

// The run's state after the gate, as the reasons find it.
std::unique_ptr<TFortification> prepare(Fortif& f) {
  auto t = f.travail();
  EXPECT_TRUE(fortif::entree(*t));
  fortif::preparation(*t);
  return t;
}

constexpr const char* kVide = R"(
.........
.........
.........
.........
.........
.........
.........
.........
.........)";

// ---------------------------------------------------------------------------
// The group pass.

TEST(PasseGroupes, AWeakChainInAStrongLargeGroupLeansOnIt) {
  Fortif f(R"(
.........
.........
..X.X....
.........
.........
.........
..X...X..
.........
.........)");
  f.faibles({{3, 3}}, 1);
  f.faibles({{7, 7}}, 2);
  f.faibles({{7, 3}}, 1);
  // (3, 3), (3, 5) and (7, 7) form one large group; (7, 3) is alone in another.
  for (const TPoint p : {TPoint{3, 3}, TPoint{3, 5}, TPoint{7, 7}})
    grandsgroupes[indice(p.x, p.y)] = TAppartenanceGroupe{1, 3, noir};
  grandsgroupes[indice(7, 3)] = TAppartenanceGroupe{2, 1, noir};
  auto t = prepare(f);
  const TCarte avant = faiblesordi;
  fortif::passegroupes(*t);
  EXPECT_EQ(faiblesordi[indice(3, 3)], 0);  // class 1 beside a strong stone
  EXPECT_EQ(faiblesordi[indice(7, 7)], 2);  // a capture race stays weak
  EXPECT_EQ(faiblesordi[indice(7, 3)], 1);  // no strong stone in its group
  EXPECT_TRUE(t->faiblessesorigine == avant);
  EXPECT_EQ(t->pionsforts[indice(3, 3)], 1);
  EXPECT_EQ(t->pionsforts[indice(3, 5)], 1);
  EXPECT_EQ(t->pionsforts[indice(7, 7)], 0);
  EXPECT_EQ(t->pionsforts[indice(7, 3)], 0);
  faiblesordi = avant;
  // The whole run gives the classes back (the harness checks it).
  f.lance();
}

// ---------------------------------------------------------------------------
// Links by a forcing move and by capture.

TEST(LiaisonCoupForce, IsWorthTenMoreThanAPlainLink) {
  // White (4, 4) in atari; black on its last liberty (4, 5) takes it and joins the weak stone
  // (3, 4) diagonally, the move's record linking to a strong stone.
  Fortif f(R"(
.........
.........
...X.....
..XO.....
...X.....
.........
.........
.........
.........)");
  f.faibles({{3, 4}}, 1);
  f.candidats({{4, 5}});
  const int32_t l = indice(4, 5);
  analysesparpointordi[l].lieaufort = 1;
  analysesparpointordi[l].connecteaufort = 1;
  auto t = prepare(f);
  fortif::passegroupes(*t);
  fortif::raisonliaisoncoupforce(*t);
  EXPECT_EQ(f.fortification[l], 20 * 1 + 10);
  EXPECT_EQ(f.coups[l], 2);
  EXPECT_EQ(analysesparpointordi[l].marquespoint[indice(3, 4)], 2);
  EXPECT_EQ(t->pionsfaibleslies[indice(3, 4)], 1);
}

TEST(LiaisonPrise, GivesCodeFourWithoutServingTheStones) {
  // Black on (5, 4) takes the white stone (4, 4), joining the weak stones (3, 4) and (4, 3)
  // to the strong (4, 5).
  Fortif f(R"(
.........
.........
...X.....
..XOX....
.........
.........
.........
.........
.........)");
  f.faibles({{3, 4}, {4, 3}}, 1);
  const int32_t p = indice(5, 4);
  f.candidats({{5, 4}});
  f.testtue[p] = 1;
  auto t = prepare(f);
  fortif::raisonliaisonprise(*t);
  EXPECT_EQ(f.fortification[p], 40);
  EXPECT_EQ(f.coups[p], 4);
  EXPECT_TRUE(analysesparpointordi[p].marquespoint == cartezero);
  EXPECT_TRUE(t->pionsfaibleslies == cartezero);
}

// ---------------------------------------------------------------------------
// The edge propagation.

struct CasBord {
  const char* nom;
  TPoint point;
  TPoint faible;
  uint8_t code;
};

class PropagationBord : public ::testing::TestWithParam<CasBord> {};

TEST_P(PropagationBord, OnlyFromTheSecondToTheThirdLine) {
  const CasBord& c = GetParam();
  Fortif f(kVide);
  f.goban[indice(c.faible.x, c.faible.y)] = noir;
  gobancourant = f.goban;
  calculeinfochaines(f.goban);
  infochainespartie = infochaines;
  essai::remplitanalysesparessai(f.goban, true);
  essai::remplitanalysesparessai(f.goban, false);
  pointscandidatsordi = pointscandidatsjoueur = cartezero;
  f.faibles({c.faible}, 1);
  f.candidats({c.point});
  auto t = prepare(f);
  fortif::raisonpropagationbord(*t);
  const int32_t p = indice(c.point.x, c.point.y);
  EXPECT_EQ(f.coups[p], c.code);
  EXPECT_EQ(f.fortification[p], c.code == 0 ? 0 : 20);
}

INSTANTIATE_TEST_SUITE_P(Cas, PropagationBord,
                         ::testing::Values(CasBord{"SecondLine", {2, 5}, {2, 4}, 15},
                                           CasBord{"FirstLine", {1, 5}, {1, 4}, 0},
                                           CasBord{"FourthLineOutsideACorner", {4, 5}, {4, 4}, 0}),
                         [](const auto& info) { return std::string(info.param.nom); });

// ---------------------------------------------------------------------------
// The semeai degree.

TEST(DegreSemai, APointIsExaminedInOnePassAtMost) {
  Fortif f(kVide);
  f.goban[indice(3, 3)] = noir;
  gobancourant = f.goban;
  calculeinfochaines(f.goban);
  infochainespartie = infochaines;
  const int32_t q = indice(3, 3);
  f.faibles({{3, 3}}, 2);
  statutchainesentiers[q] = -2;
  statutchainesentiers2[q] = 1;
  // (1, 2) closes an eye in the corner and passes the first pass's filter; (5, 5) does not.
  essai::remplitanalyse(true, 1, 2, R"(
.X.......
X........
..X......
.........
.........
.........
.........
.........
.........)");
  essai::remplitanalyse(true, 5, 5, R"(
.........
.........
..X......
.........
....X....
.........
.........
.........
.........)");
  for (const TPoint m : {TPoint{1, 2}, TPoint{5, 5}}) {
    const int32_t p = indice(m.x, m.y);
    TAnalysePoint& a = analysesparpointordi[p];
    a.drapeaustatut = 1;
    a.changementsstatut = 0;
    a.statutsapres[p] = -1;
    a.statutsapres[q] = -1;
    a.valeursstatutapres[q] = 3;  // up from 1
    a.valeursstatutapres[p] = 5;  // the first pass wants the move's own value there
  }
  f.candidats({{1, 2}, {5, 5}});
  auto t = prepare(f);
  fortif::raisondegresemai(*t);
  EXPECT_EQ(f.coups[indice(1, 2)], 0);  // done in the first pass, where the stone fails
  EXPECT_EQ(f.coups[indice(5, 5)], 18);
  EXPECT_EQ(f.fortification[indice(5, 5)], 20);
  statutchainesentiers = statutchainesentiers2 = cartenulleentiers;
}

// ---------------------------------------------------------------------------
// The kill rectification.

class RectifieTue : public ::testing::TestWithParam<int32_t> {};

TEST_P(RectifieTue, TenWhenTheMoveKillsNothingNineOtherwise) {
  Fortif f(R"(
.........
.........
..XX.....
.........
.........
.........
.........
.........
.........)");
  f.faibles({{3, 3}, {3, 4}}, 1);
  const int32_t p = indice(3, 6);
  f.candidats({{3, 6}});
  analysesparpointordi[p].valeurtue = 2;
  analysesparpointordi[p].comptemorts = GetParam();
  auto t = prepare(f);
  t->pionsfaibleslies[indice(3, 3)] = t->pionsfaibleslies[indice(3, 4)] = 1;
  fortif::raisonrectifietue(*t);
  const uint8_t k = GetParam() < 1 ? 10 : 9;
  EXPECT_EQ(f.coups[p], k);
  EXPECT_EQ(f.fortification[p], 40);
  EXPECT_EQ(analysesparpointordi[p].marquespoint[indice(3, 4)], k);
}

INSTANTIATE_TEST_SUITE_P(Cas, RectifieTue, ::testing::Values(0, 2));

// ---------------------------------------------------------------------------
// The capture-race bonus.

struct CasBonus {
  int32_t surviejoueur;
  int32_t attendu;
};

class BonusCombatSemai : public ::testing::TestWithParam<CasBonus> {};

TEST_P(BonusCombatSemai, TwentyPerStoneTakenLessThePlayersSurvival) {
  Fortif f(R"(
.........
.........
..XO.....
.........
.........
.........
.........
.........
.........)");
  f.faibles({{3, 3}}, 2);
  const int32_t p = indice(2, 4);
  f.candidats({{2, 4}});
  TAnalysePoint& a = analysesparpointordi[p];
  a.valeurvit = 1;
  a.plateauapres[indice(3, 4)] = vide;  // the move takes the white stone
  f.surviejoueur[p] = GetParam().surviejoueur;
  f.bonus[p] = 7;
  auto t = prepare(f);
  f.fortification[p] = 40;
  maxfortification = 0;
  fortif::raisonbonuscombatsemai(*t);
  EXPECT_EQ(f.bonus[p], 7 + GetParam().attendu);
  // A bonus only: no candidate, no code, no maximum.
  EXPECT_EQ(f.liste.nombre(), 0);
  EXPECT_EQ(f.coups[p], 0);
  EXPECT_EQ(maxfortification, 0);
}

INSTANTIATE_TEST_SUITE_P(Cas, BonusCombatSemai,
                         ::testing::Values(CasBonus{0, 20}, CasBonus{15, 5}, CasBonus{30, 0}));

TEST(BonusCombatSemai, AStoneAlreadyDeadAndSettledAddsNothing) {
  Fortif f(R"(
.........
.........
..XO.....
.........
.........
.........
.........
.........
.........)");
  f.faibles({{3, 3}}, 2);
  const int32_t p = indice(2, 4), q = indice(3, 4);
  f.candidats({{2, 4}});
  TAnalysePoint& a = analysesparpointordi[p];
  a.valeurvit = 1;
  a.mortsdeuxiemelecture[q] = 1;
  pionsmortscritereordi[q] = 1;
  carteparcampfortif[q] = 1;
  statutchainesentiers[q] = 0;
  auto t = prepare(f);
  f.fortification[p] = 40;
  fortif::raisonbonuscombatsemai(*t);
  EXPECT_EQ(f.bonus[p], 0);
  // Alive for the pass's snapshot: it counts.
  carteparcampfortif[q] = 0;
  fortif::raisonbonuscombatsemai(*t);
  EXPECT_EQ(f.bonus[p], 20);
  pionsmortscritereordi[q] = 0;
}

// ---------------------------------------------------------------------------
// Revival, semeai or seki, life with iteration.

class Revit : public ::testing::TestWithParam<bool> {};

TEST_P(Revit, ThirteenWhenARevivedStoneWasNotServedYetTwelveOtherwise) {
  Fortif f(R"(
.........
.........
..X......
.........
.........
.........
.........
.........
.........)");
  const int32_t q = indice(3, 3), p = indice(5, 5);
  f.faibles({{3, 3}}, 3);
  pionsmortscritereordi[q] = 1;
  f.candidats({{5, 5}});
  analysesparpointordi[p].compteinvasion = 1;
  analysesparpointordi[p].valeurvit = 1;
  auto t = prepare(f);
  t->pionsfaibleslies[q] = GetParam() ? 1 : 0;
  fortif::raisonrevit(*t);
  EXPECT_EQ(f.coups[p], GetParam() ? 12 : 13);
  EXPECT_EQ(f.fortification[p], 20);
  EXPECT_EQ(t->pionsfaibleslies[q], 1);
  pionsmortscritereordi[q] = 0;
}

INSTANTIATE_TEST_SUITE_P(Cas, Revit, ::testing::Bool());

struct CasSemai {
  int32_t statut;
  int32_t apres;
  uint8_t code;
};

class SemaiSeki : public ::testing::TestWithParam<CasSemai> {};

TEST_P(SemaiSeki, AMoveThatKeepsTheChainsStatus) {
  Fortif f(R"(
.........
.........
..X......
.........
.........
.........
.........
.........
.........)");
  const int32_t q = indice(3, 3), p = indice(5, 5);
  f.faibles({{3, 3}}, 2);
  statutchainesentiers[q] = GetParam().statut;
  f.candidats({{5, 5}});
  analysesparpointordi[p].changementsstatut = 1;
  analysesparpointordi[p].statutsapres[q] = GetParam().apres;
  auto t = prepare(f);
  fortif::raisonsemaiseki(*t);
  EXPECT_EQ(f.coups[p], GetParam().code);
  statutchainesentiers = cartenulleentiers;
}

// The entry value is the chain's status, or the best a candidate gives it (here the move
// itself); -10 stands for none of -1, -5, -6 and never counts.
INSTANTIATE_TEST_SUITE_P(Cas, SemaiSeki,
                         ::testing::Values(CasSemai{-5, -5, 17}, CasSemai{-5, -2, 0},
                                           CasSemai{-3, -10, 0}, CasSemai{-6, -6, 17}));

TEST(Iteration, ServesTheStonesButLeavesThemFreeForLaterReasons) {
  Fortif f(R"(
.........
.........
..X......
.........
.........
.........
.........
.........
.........)");
  const int32_t q = indice(3, 3), p = indice(5, 5);
  f.faibles({{3, 3}}, 1);
  pionsmortsfinordi[q] = 1;
  f.candidats({{5, 5}});
  analysesparpointordi[p].vivantsfinaux = 1;
  auto t = prepare(f);
  fortif::raisoniteration(*t);
  EXPECT_EQ(f.coups[p], 25);
  EXPECT_EQ(f.fortification[p], 20);
  EXPECT_EQ(analysesparpointordi[p].marquespoint[q], 25);
  EXPECT_EQ(t->pionsfaibleslies[q], 0);
  pionsmortsfinordi[q] = 0;
}

// ---------------------------------------------------------------------------
// The player cannot kill any more.

TEST(JoueurPeutPlusTuer, TheThreatsRecordGetsEveryLivingServedStone) {
  // The player's threat (5, 6) is played first; black (5, 5) then keeps the served class-1
  // stones alive: (3, 3) in the move's group zone counts, (7, 7) outside it does not, yet the
  // threat's neighbour record marks both.
  Fortif f(R"(
.........
.........
..X......
.........
.........
.........
......X..
.........
.........)");
  const int32_t p = indice(5, 5), t = indice(5, 6), a = indice(3, 3), b = indice(7, 7);
  f.faibles({{3, 3}, {7, 7}}, 1);
  pointscandidatsordi = pointscandidatsjoueur = cartezero;
  f.candidats({{5, 5}, {5, 6}});
  pointscandidatsjoueur[t] = 1;
  analysesparpointjoueur[t].valeurtue = 3;
  analysesparpointordi[b].cartedrapeaux[b] |= 0x100;  // (7, 7) is cut off from (5, 5)'s zone
  auto t0 = prepare(f);
  t0->pionsfaibleslies[a] = t0->pionsfaibleslies[b] = 1;
  fortif::raisonjoueurpeutplustuer(*t0);
  EXPECT_EQ(f.fortification[p], 20);
  EXPECT_EQ(f.coups[p], 11);
  EXPECT_EQ(analysesparpointordi[p].marquespoint[a], 11);
  EXPECT_EQ(analysesparpointordi[p].marquespoint[b], 0);
  // The threat point is worth as much, and its record marks both living stones of Y.
  EXPECT_EQ(f.fortification[t], 20);
  EXPECT_EQ(f.coups[t], 11);
  EXPECT_EQ(analysesparpointordi[t].marquespoint[a], 11);
  EXPECT_EQ(analysesparpointordi[t].marquespoint[b], 11);
}

// ---------------------------------------------------------------------------
// The second cut scan.

TEST(Couper2, APassMarksFromAStoneOutsideTheZoneAndCountsInside) {
  // The class-2 chain (3, 3)-(3, 4): only (3, 3) carries the group bit, and it lies outside the
  // group zone of (6, 6); the zone marked from it reaches (3, 4), which is inside.
  Fortif f(R"(
.........
.........
..XX.....
.........
.........
.........
.........
.........
.........)");
  const int32_t p = indice(6, 6), a = indice(3, 3), b = indice(3, 4);
  f.faibles({{3, 3}, {3, 4}}, 2);
  pointscandidatsordi = pointscandidatsjoueur = cartezero;
  f.candidats({{6, 6}});
  TAnalysePoint& r = analysesparpointordi[p];
  r.touchefaible = 1;
  r.valeurvit = 0;      // the first scan does not take it
  r.drapeauxpoint = 4;  // the third pass does
  r.cartedrapeaux[a] |= 0x20;
  analysesparpointordi[a].cartedrapeaux[a] |= 0x100;
  auto t = prepare(f);
  fortif::raisoncouper2(*t);
  EXPECT_EQ(f.fortification[p], 20);
  EXPECT_EQ(f.coups[p], 23);
  EXPECT_EQ(r.marquespoint[b], 23);
  EXPECT_EQ(r.marquespoint[a], 0);
  EXPECT_EQ(t->pionsfaibleslies[b], 1);
  EXPECT_EQ(t->pionsfaibleslies[a], 0);
}

// ---------------------------------------------------------------------------
// What each reason leaves of the position.

struct CasRaison {
  const char* nom;
  void (*raison)(TFortification&);
};

class ChaqueRaisonRestaure : public ::testing::TestWithParam<CasRaison> {};

TEST_P(ChaqueRaisonRestaure, BoardDeadStonesTerritoryAndStatusAsBefore) {
  // Weak stones of every class around candidates with trial records.
  Fortif f(R"(
.........
.O.......
..XX.O...
...O.....
..X......
......X..
.....XO..
.........
.........)");
  f.faibles({{3, 3}, {3, 4}}, 1);
  f.faibles({{5, 3}}, 2);
  f.faibles({{6, 7}, {7, 6}}, 3);
  for (int32_t x = 1; x <= 9; ++x)
    for (int32_t y = 1; y <= 9; ++y)
      if (f.goban[indice(x, y)] == vide) {
        pointscandidatsordi[indice(x, y)] = 1;
        pointscandidatsjoueur[indice(x, y)] = 1;
        f.tv[indice(x, y)] = 1;
      }
  for (TAnalysePoint& a : analysesparpointordi) {
    a.comptemorts = a.compteinvasion = a.valeurvit = a.valeurtue = 1;
    a.touchefaible = a.drapeaustatut = 1;
  }
  analysesparpointjoueur[indice(3, 5)].valeurtue = 2;
  f.testtue[indice(3, 5)] = 2;
  statutchainesentiers[indice(5, 3)] = -5;
  pionsmortscritereordi[indice(6, 7)] = 1;
  pionsmorts[indice(4, 4)] = 1;
  carteterritoire[indice(9, 9)] = noir;
  auto t = prepare(f);
  fortif::passegroupes(*t);
  const TPlateau plateau = f.goban;
  const TCarte morts = pionsmorts;
  const TCarte territoire = carteterritoire;
  const TCarteEntiers statuts = statutchainesentiers;
  const TInfoChaines chaines = infochaines;
  const TCarte faibles = faiblesordi;
  GetParam().raison(*t);
  EXPECT_EQ(f.goban, plateau);
  EXPECT_TRUE(pionsmorts == morts);
  EXPECT_TRUE(carteterritoire == territoire);
  EXPECT_TRUE(statutchainesentiers == statuts);
  EXPECT_TRUE(infochaines == chaines);
  EXPECT_TRUE(faiblesordi == faibles);
  faiblesordi = t->faiblessesorigine;
  pionsmorts = cartezero;
  pionsmortscritereordi = cartezero;
  statutchainesentiers = cartenulleentiers;
}

INSTANTIATE_TEST_SUITE_P(
    Raisons, ChaqueRaisonRestaure,
    ::testing::Values(CasRaison{"Link", fortif::raisonliaison},
                      CasRaison{"CutZoneLink", fortif::raisonliaisoncoupure},
                      CasRaison{"ForcingMoveLink", fortif::raisonliaisoncoupforce},
                      CasRaison{"KillLink", fortif::raisonliaisonmiseamort},
                      CasRaison{"Escape", fortif::raisonevasion},
                      CasRaison{"CaptureLink", fortif::raisonliaisonprise},
                      CasRaison{"KillAgainstSurvival", fortif::raisontuesurviejoueur},
                      CasRaison{"Revival", fortif::raisonrevit},
                      CasRaison{"ForcingMove", fortif::raisoncoupforce},
                      CasRaison{"EdgePropagation", fortif::raisonpropagationbord},
                      CasRaison{"SemeaiSeki", fortif::raisonsemaiseki},
                      CasRaison{"SemeaiDegree", fortif::raisondegresemai},
                      CasRaison{"Influence", fortif::raisoninfluence},
                      CasRaison{"OnlyLink", fortif::raisonliaisonseule},
                      CasRaison{"LastHope", fortif::raisondernierespoir},
                      CasRaison{"NewEyes", fortif::raisonnouveauxyeux},
                      CasRaison{"EyeGrowth", fortif::raisonaugmentationyeux},
                      CasRaison{"Iteration", fortif::raisoniteration},
                      CasRaison{"RectifiedLife", fortif::raisonrectifievit},
                      CasRaison{"RectifiedKill", fortif::raisonrectifietue},
                      CasRaison{"PlayerCannotKill", fortif::raisonjoueurpeutplustuer},
                      CasRaison{"ChainForce", fortif::raisonforcechaines},
                      CasRaison{"Cut", fortif::raisoncouper},
                      CasRaison{"CutSecondScan", fortif::raisoncouper2},
                      CasRaison{"SemeaiBonus", fortif::raisonbonuscombatsemai}),
    [](const auto& info) { return std::string(info.param.nom); });

}  // namespace
}  // namespace moteur
