// Surrounded groups: the computer's kill of enclosed player stones, the rescue of its own, and
// the lowering of the player's other survival points in a killed region.

#include <gtest/gtest.h>

#include "tests/engine/strength/outils.h"

namespace moteur {
namespace {

using essai::carte;
using essai::positionforce;
using essai::remplitanalyse;

// A player's chain shut in black's corner: its eye space is the straight three (1,1)-(1,3),
// and black's stone on the middle point kills it.
constexpr const char* kBlancEnferme = R"(
...OX....
OOOOX....
XXXXX....
.........
.........
.........
.........
.........
.........)";
constexpr const char* kApresNoir12 = R"(
.X.OX....
OOOOX....
XXXXX....
.........
.........
.........
.........
.........
.........)";
constexpr const char* kChaineBlanche = R"(
...O.
OOOO.)";
const int32_t i12 = indice(1, 2);

void remetanalyses() {
  for (TAnalysePoint& a : analysesparpointordi) a = TAnalysePoint{};
  for (TAnalysePoint& a : analysesparpointjoueur) a = TAnalysePoint{};
  pointscandidatsordi = pointscandidatsjoueur = cartezero;
  faiblesjoueur = carteyeux = cartezero;
  maxsurvie = 0;
}

// The node of the kill pass at `niveau`: black's stone on (1, 2) kills the chain; `cibles`
// are the player's stones linked to a player's survival point, `morts` the chain's stones the
// record flags dead.
struct Tue {
  Tue(int32_t niveau, const char* cibles = kChaineBlanche, const char* morts = kChaineBlanche)
      : goban(positionforce(kBlancEnferme, niveau)) {
    remetanalyses();
    pointscandidatsordi[i12] = 1;
    TAnalysePoint& a = remplitanalyse(true, 1, 2, kApresNoir12, morts);
    a.comptemorts = 5;
    a.cartedrapeaux[i12] |= 0x80;
    const TCarte chaine = carte(kChaineBlanche);
    const TCarte c = carte(cibles);
    for (int32_t p = 0; p < 361; ++p) {
      if (chaine[p] != 0) a.cartedrapeaux[p] |= 0x80;
      if (c[p] != 0) analysesparpointjoueur[p].marquespoint[p] |= 0x80;
    }
  }
  void lance() {
    const TPlateau avant = goban;
    const TInfoChaines chaines = infochaines;
    const TCarte morts = pionsmorts;
    tuejoueurenlentourant(survie, goban, listesurvie, candidats);
    EXPECT_EQ(goban, avant);
    EXPECT_TRUE(infochaines == chaines);
    EXPECT_TRUE(pionsmorts == morts);
  }
  TPlateau goban;
  TCarteEntiers survie = cartenulleentiers;
  TListePlateau listesurvie, candidats;
};

struct CasTue {
  const char* nom;
  int32_t niveau;
  const char* cibles;
  const char* morts;
  int32_t valeur;  // at (1, 2); -1: not scored at all
};

class TueEnEntourant : public ::testing::TestWithParam<CasTue> {};

TEST_P(TueEnEntourant, ScoresTheKillByTargetsLivingStonesAndSpace) {
  Tue t(GetParam().niveau, GetParam().cibles, GetParam().morts);
  t.lance();
  if (GetParam().valeur < 0) {
    EXPECT_EQ(t.survie, cartenulleentiers);
    EXPECT_EQ(t.listesurvie.nombre(), 0);
    EXPECT_EQ(t.candidats.nombre(), 0);
    return;
  }
  EXPECT_EQ(t.survie[i12], GetParam().valeur);
  ASSERT_EQ(t.listesurvie.nombre(), 1);
  EXPECT_EQ(t.listesurvie.e[1], (TPoint{1, 2}));
  EXPECT_EQ(t.candidats.nombre(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cas, TueEnEntourant,
    ::testing::Values(
        // Five dead targets, none living, the two empty points of the eye space.
        CasTue{"FiveTargets", 7, kChaineBlanche, kChaineBlanche, 20 * (5 + 2)},
        // The region reader accepts nothing at level 3 or below.
        CasTue{"Level3", 3, kChaineBlanche, kChaineBlanche, -1},
        CasTue{"NoTarget", 7, "\n.....", kChaineBlanche, -1},
        // One living stone among four targets does not count.
        CasTue{"OneLivingAmongFour", 7, "\n.....\nOOOO.", "\n.....\nOOOO.", 20 * (4 + 2)},
        // One living stone, three targets: V = 3 - 1 and the space is not counted.
        CasTue{"OneLivingAmongThree", 7, "\n.....\n.OOO.", "\n...O.\n.OOO.", 20 * (3 - 1)},
        // More living stones than targets: nothing.
        CasTue{"MoreLivingThanTargets", 7, "\n.....\n.O...", "\n.....\n.O...", -1}),
    [](const auto& i) { return std::string(i.param.nom); });

// The dead-eyes pass: no stone is linked to a player's survival point, so the kill pass finds
// no target; the chain lives with the computer privileged, dies after black's stone, and its
// region is already an enclosed one after white's own stone there.
TEST(TueEnEntourant, TheDeadEyesPassCountsOneMorePointWhenNoStoneIsDead) {
  Tue t(7, "\n.....");
  pointscandidatsjoueur[i12] = 1;
  TAnalysePoint& a = remplitanalyse(false, 1, 2, R"(
.O.OX....
OOOOX....
XXXXX....
.........
.........
.........
.........
.........
.........)");
  a.compteinvasion = 2;
  pionsmortssijoueurjoue = carte(kChaineBlanche);
  for (int32_t p = 0; p < 361; ++p)
    if (pionsmortssijoueurjoue[p] != 0) analysesparpointjoueur[p].cartedrapeaux[p] |= 0x80;
  faiblesjoueur[indice(2, 1)] = 1;
  t.lance();
  // Five targets, the two empty points of the region and one more: none of its stones is dead.
  EXPECT_EQ(t.survie[i12], 20 * (5 + 2 + 1));
  EXPECT_EQ(t.listesurvie.nombre(), 1);
  EXPECT_EQ(a.marquespoint[indice(2, 1)], 3);  // the weak stone of the region
  EXPECT_EQ(a.marquespoint[indice(2, 2)], 0);
}

// ---------------------------------------------------------------------------
// The computer's rescue: its own chain enclosed and dead from the start of the turn; its stone
// on (1, 2) makes the eyes.

constexpr const char* kNoirEnferme = R"(
...XO....
XXXXO....
OOOOO....
.........
.........
.........
.........
.........
.........)";

struct CasFortif {
  const char* nom;
  int32_t fortification;
  int32_t apres;
};

class SurvieOrdi : public ::testing::TestWithParam<CasFortif> {};

TEST_P(SurvieOrdi, TheSurvivalValueLowersTheFortificationOfThePoint) {
  TPlateau goban = positionforce(kNoirEnferme, 7);
  remetanalyses();
  pionsmortssiordijoue = carte(R"(
...X.
XXXX.)");
  pointscandidatsordi[i12] = 1;
  analysesparpointordi[i12].valeurvit = 2;
  for (int32_t p = 0; p < 361; ++p)
    if (pionsmortssiordijoue[p] != 0) analysesparpointordi[p].cartedrapeaux[p] |= 0x80;
  TCarte essai = cartezero;
  TCarteEntiers survie = cartenulleentiers;
  TCarteEntiers fortification = cartenulleentiers;
  fortification[i12] = GetParam().fortification;
  TListePlateau candidats;
  const TPlateau avant = goban;
  const TCarte morts = pionsmorts;
  survieordi(essai, survie, fortification, goban, candidats);
  EXPECT_EQ(goban, avant);
  EXPECT_TRUE(pionsmorts == morts);
  // Five targets, no living stone, the three empty points of the region.
  EXPECT_EQ(survie[i12], 20 * (5 + 3));
  EXPECT_EQ(fortification[i12], GetParam().apres);
  EXPECT_EQ(maxsurvie, 5 + 3);
  EXPECT_EQ(candidats.nombre(), 1);
}

INSTANTIATE_TEST_SUITE_P(Cas, SurvieOrdi,
                         ::testing::Values(CasFortif{"Lowered", 200, 40},
                                           CasFortif{"Cleared", 160, 0},
                                           CasFortif{"LargerSetsTen", 100, 10}),
                         [](const auto& i) { return std::string(i.param.nom); });

TEST(SurvieOrdi, NothingAtLevel3AndNothingForAnEscapedScoredPoint) {
  for (const int32_t niveau : {3, 7}) {
    TPlateau goban = positionforce(kNoirEnferme, niveau);
    remetanalyses();
    pionsmortssiordijoue = carte("\n...X.\nXXXX.");
    pointscandidatsordi[i12] = 1;
    analysesparpointordi[i12].valeurvit = 2;
    for (int32_t p = 0; p < 361; ++p)
      if (pionsmortssiordijoue[p] != 0) analysesparpointordi[p].cartedrapeaux[p] |= 0x80;
    TCarte essai = cartezero;
    essai[i12] = essaiechappe;
    TCarteEntiers survie = cartenulleentiers;
    survie[i12] = 1;  // the survival criterion scored it already
    TCarteEntiers fortification = cartenulleentiers;
    TListePlateau candidats;
    survieordi(essai, survie, fortification, goban, candidats);
    EXPECT_EQ(survie[i12], 1) << niveau;
    if (niveau == 3) continue;
    survie[i12] = 0;
    survieordi(essai, survie, fortification, goban, candidats);
    EXPECT_GT(survie[i12], 0);
  }
}

// The third pass: the computer's stone on (1, 2) makes two eyes for a chain that was dead from
// the start of the turn, though the record's first reading still doubts it.
TEST(SurvieOrdi, TheDeadEyesPassScoresTheStonesTheMoveBringsBack) {
  TPlateau goban = positionforce(kNoirEnferme, 7);
  remetanalyses();
  pionsmortssiordijoue = carte("\n...X.\nXXXX.");
  pointscandidatsordi[i12] = 1;
  TAnalysePoint& a = remplitanalyse(true, 1, 2, R"(
.X.XO....
XXXXO....
OOOOO....
.........
.........
.........
.........
.........
.........)");
  a.compteinvasion = 2;
  a.mortspremierelecture[i12] = 1;
  for (int32_t p = 0; p < 361; ++p)
    if (pionsmortssiordijoue[p] != 0) analysesparpointordi[p].cartedrapeaux[p] |= 0x80;
  TCarte essai = cartezero;
  TCarteEntiers survie = cartenulleentiers;
  TCarteEntiers fortification = cartenulleentiers;
  TListePlateau candidats;
  survieordi(essai, survie, fortification, goban, candidats);
  // Five targets, none dead after the move, the two eyes.
  EXPECT_EQ(survie[i12], 20 * (5 + 2));
  EXPECT_EQ(fortification[i12], 10);
  // A stone already served by an accepted move is no target.
  survie = cartenulleentiers;
  for (int32_t p = 0; p < 361; ++p)
    if (pionsmortssiordijoue[p] != 0) analysesparpointordi[p].marquespoint[p] |= 0x10;
  survieordi(essai, survie, fortification, goban, candidats);
  EXPECT_EQ(survie[i12], 0);
}

// The second pass: the chain lives now, but the player's stone on (1, 2) would shut it in a
// region too small to live in; the computer takes the point first.
TEST(SurvieOrdi, ThePassBeforeTheEnclosureTakesThePlayersKillingPoint) {
  TPlateau goban = positionforce(kNoirEnferme, 7);
  remetanalyses();
  pointscandidatsordi[i12] = pointscandidatsjoueur[i12] = 1;
  const char* chaine = "\n...X.\nXXXX.";
  TAnalysePoint& a = remplitanalyse(false, 1, 2, R"(
.O.XO....
XXXXO....
OOOOO....
.........
.........
.........
.........
.........
.........)",
                                    chaine);
  a.comptemorts = 5;
  a.cartedrapeaux[i12] |= 0x80;
  const TCarte c = carte(chaine);
  for (int32_t p = 0; p < 361; ++p)
    if (c[p] != 0) a.cartedrapeaux[p] |= 0x80;
  TCarte essai = cartezero;
  TCarteEntiers survie = cartenulleentiers;
  TCarteEntiers fortification = cartenulleentiers;
  fortification[i12] = 500;
  TListePlateau candidats;
  const TPlateau avant = goban;
  survieordi(essai, survie, fortification, goban, candidats);
  EXPECT_EQ(goban, avant);
  // Five targets, none living after white's stone, the two empty points left of the region.
  EXPECT_EQ(survie[i12], 20 * (5 + 2));
  EXPECT_EQ(fortification[i12], 500 - 20 * (5 + 2));
  // Stones already in their own group zone are not this pass's.
  survie = cartenulleentiers;
  for (int32_t p = 0; p < 361; ++p)
    if (c[p] != 0) analysesparpointordi[p].cartedrapeaux[p] |= 0x80;
  survieordi(essai, survie, fortification, goban, candidats);
  EXPECT_EQ(survie[i12], 0);
}

// ---------------------------------------------------------------------------
// The region's other computer candidates with a player's survival value.

struct CasDiminue {
  const char* nom;
  int32_t captures;   // stones the computer's stone on (2, 2) takes
  const char* morts;  // after it
  int32_t V;
  int32_t apres;
};

class DiminueSurvieJoueur : public ::testing::TestWithParam<CasDiminue> {};

TEST_P(DiminueSurvieJoueur, AWeakerKillInTheRegionDropsToTen) {
  TPlateau goban = positionforce(R"(
OO...
O....
O....
.....
.....)");
  remetanalyses();
  const TCarte U = carte(R"(
111..
11...)");
  TCarteEntiers survie = cartenulleentiers;
  survie[indice(2, 2)] = 100;
  survie[indice(1, 3)] = 30;
  pointscandidatsordi[indice(2, 2)] = 1;
  TAnalysePoint& a = analysesparpointordi[indice(2, 2)];
  a.comptebord = GetParam().captures;
  a.cartemortsapres = carte(GetParam().morts);
  diminuesurviejoueur(goban, U, survie, GetParam().V, 1, 3);
  EXPECT_EQ(survie[indice(1, 3)], 100);  // the largest value of the region
  EXPECT_EQ(survie[indice(2, 2)], GetParam().apres);
}

INSTANTIATE_TEST_SUITE_P(Cas, DiminueSurvieJoueur,
                         ::testing::Values(CasDiminue{"KillsNothing", 0, "", 2, 10},
                                           CasDiminue{"KillsTwoOfFive", 0, "\nOO...", 5, 10},
                                           CasDiminue{"KillsAsMuch", 1, "\nO....", 3, 100},
                                           CasDiminue{"DeadOutsideTheRegionDoNotCount", 0,
                                                      "\n.....\n.....\nO....", 2, 10}),
                         [](const auto& i) { return std::string(i.param.nom); });

}  // namespace
}  // namespace moteur
