// The whole-board group life pass: the corner straight three by the side that moves first,
// the region limits of the levels, chains the last move did not reach, facing groups of both
// colours, the dead flags put back, and board and chain table byte for byte.

#include "engine/reading/statutgroupes.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/reading/sondage.h"
#include "tests/engine/regions/outils.h"

namespace moteur {
namespace {

using essai::cointroisenligne;
using essai::position;
using essai::statutregle;
using essai::statutsde;

void flagchaine(const TPlateau& goban, int32_t x, int32_t y) { essai::flagchaine(goban, x, y); }

struct TPasse {
  TCarteEntiers statuts{};
  int32_t drapeau = 0;
};

// Runs the pass on the position as it stands (statuses given, previous map the same unless
// given); expects board and chain table byte for byte.
TPasse passe(TPlateau& goban, const TCarteEntiers& statuts, uint8_t couleur,
             const TPoint& dernier = TPoint{}, const TCarteEntiers* precedents = nullptr) {
  TPasse p;
  p.statuts = statuts;
  const TPlateau avant = goban;
  const TInfoChaines chaines = infochaines;
  statutgroupes(goban, p.statuts, precedents != nullptr ? *precedents : statuts, cartezero,
                dernier.x, dernier.y, p.drapeau, couleur);
  EXPECT_EQ(goban, avant) << essai::dessin(goban);
  EXPECT_TRUE(infochaines == chaines);
  EXPECT_EQ(statutchainecouleur, 1);
  return p;
}

TEST(PasseCoinTroisEnLigne, BlackMovingFirstLivesItsFlagsAreCleared) {
  TPlateau goban = position(cointroisenligne);
  niveaureel = 7;
  flagchaine(goban, 2, 2);
  pionsmortsstatutgroupes = cartezero;
  const TPasse p = passe(goban, statutsde(goban, {{2, 2}}), blanc);
  EXPECT_EQ(p.drapeau, 1);
  EXPECT_EQ(p.statuts[indice(2, 2)], 1);
  EXPECT_EQ(p.statuts[indice(1, 4)], 1);
  EXPECT_EQ(essai::pointsmorts(), std::vector<std::string>{});
  // The flags the pass took back are noted; black is not the colour argument, so they stay off.
  EXPECT_EQ(pionsmortsstatutgroupes[indice(2, 2)], 1);
  EXPECT_EQ(p.statuts[indice(3, 1)], statutregle);
}

TEST(PasseCoinTroisEnLigne, WhiteMovingFirstKillsTheChainIsFlagged) {
  TPlateau goban = position(cointroisenligne);
  niveaureel = 7;
  const TPasse p = passe(goban, statutsde(goban, {{2, 2}}), noir);
  EXPECT_EQ(p.drapeau, 1);
  EXPECT_EQ(essai::pointsmorts(), (std::vector<std::string>{"1,4", "2,1", "2,2", "2,3", "2,4"}));
  EXPECT_EQ(p.statuts[indice(2, 2)], -1);  // nothing lives: the statuses stay
}

TEST(PasseCoinTroisEnLigne, AChainFlaggedAlreadyOnlyKeepsItsFlag) {
  TPlateau goban = position(cointroisenligne);
  niveaureel = 7;
  flagchaine(goban, 2, 2);
  const TPasse p = passe(goban, statutsde(goban, {{2, 2}}), noir);
  EXPECT_EQ(p.drapeau, 0);
  EXPECT_EQ(pionsmorts[indice(2, 2)], 1);
}

TEST(PasseCoinTroisEnLigne, ALivingChainOfTheColourArgumentGetsItsFlagsBack) {
  // The two-eyed white group lives whoever moves; without a last move its colour's flags and
  // statuses come back.
  TPlateau goban = position(R"(
      .O.OX....
      OOOOX....
      XXXXX....
      .........
      .........
      .........
      .........
      .........
      .........
     )");
  niveaureel = 7;
  flagchaine(goban, 2, 1);
  const TPasse p = passe(goban, statutsde(goban, {{2, 1}}), blanc);
  EXPECT_EQ(p.drapeau, 1);
  EXPECT_EQ(pionsmorts[indice(2, 1)], 1);
  EXPECT_EQ(p.statuts[indice(2, 1)], -1);
}

// A black chain on the second line over k empty first-line points, walled by white, on 19 x 19.
TPlateau chainesurpremiereligne(int32_t k) {
  essai::prepare(19);
  TPlateau goban = gobanvide;
  for (int32_t y = 1; y <= k; ++y) goban[indice(2, y)] = noir;
  goban[indice(1, k + 1)] = blanc;
  goban[indice(2, k + 1)] = blanc;
  for (int32_t y = 1; y <= k + 1; ++y) goban[indice(3, y)] = blanc;
  gobancourant = goban;
  calculeinfochaines(goban);
  return goban;
}

struct CasLimite {
  int32_t niveau;
  int32_t limite;
};

class Limites : public ::testing::TestWithParam<CasLimite> {};

TEST_P(Limites, ARegionAboveTheLevelsLimitStaysUndecided) {
  const CasLimite& c = GetParam();
  for (const int32_t k : {c.limite, c.limite + 1}) {
    TPlateau goban = chainesurpremiereligne(k);
    niveaureel = c.niveau;
    const TCarteEntiers statuts = statutsde(goban, {{2, 1}});
    EXPECT_EQ(viechaineregion(statuts, goban, 2, 1, noir, coupnul),
              k <= c.limite ? chainevit : chaineindecise)
        << k;
    const TPasse p = passe(goban, statuts, noir);
    EXPECT_EQ(p.statuts[indice(2, 1)], k <= c.limite ? 1 : -1) << k;
  }
}

INSTANTIATE_TEST_SUITE_P(Niveaux, Limites,
                         ::testing::Values(CasLimite{2, 4}, CasLimite{4, 12}, CasLimite{6, 14},
                                           CasLimite{7, 16}, CasLimite{10, 16}));

TEST(LimitesEtatFinal, UnderTheFinalCountsStateAnUnreadChainLosesItsDeadFlag) {
  for (const int32_t etat : {0, -1}) {
    TPlateau goban = chainesurpremiereligne(5);
    niveaureel = 2;
    flagchaine(goban, 2, 1);
    etatstatutchaines = etat;
    const TPasse p = passe(goban, statutsde(goban, {{2, 1}}), noir);
    EXPECT_EQ(p.statuts[indice(2, 1)], -1);
    EXPECT_EQ(pionsmorts[indice(2, 1)], etat == -1 ? 0 : 1) << etat;
    EXPECT_EQ(p.drapeau, 0);
  }
  etatstatutchaines = 0;
}

TEST(DernierCoup, AChainWhoseRegionMissesTheLastMoveTakesWhatTheCriteriaPassSaved) {
  TPlateau goban = position(cointroisenligne);
  niveaureel = 7;
  const TCarteEntiers statuts = statutsde(goban, {{2, 2}});
  EXPECT_EQ(viechaineregion(statuts, goban, 2, 2, noir, TPoint{8, 8}), chainehorsregion);
  statutchainesentiers = cartenulleentiers;
  pionsmortscritereordi = cartezero;
  statutchainesentiers[indice(2, 2)] = 9;
  pionsmortscritereordi[indice(2, 2)] = 1;
  const TPasse p = passe(goban, statuts, noir, TPoint{8, 8});
  EXPECT_EQ(p.statuts[indice(2, 2)], 9);
  EXPECT_EQ(pionsmorts[indice(2, 2)], 1);
  EXPECT_EQ(p.statuts[indice(2, 1)], 0);  // its other stones: what the saved maps hold
  EXPECT_EQ(pionsmorts[indice(2, 1)], 0);
}

TEST(DernierCoup, AChainWhoseStatusChangedIsReadWithoutTheLastMove) {
  TPlateau goban = position(cointroisenligne);
  niveaureel = 7;
  const TCarteEntiers statuts = statutsde(goban, {{2, 2}});
  TCarteEntiers precedents = statuts;
  for (int32_t i = 0; i < 361; ++i)
    if (statuts[i] < 0) precedents[i] = 3;
  const TPasse p = passe(goban, statuts, noir, TPoint{8, 8}, &precedents);
  EXPECT_EQ(pionsmorts[indice(2, 2)], 1);  // read and found dead
  EXPECT_EQ(p.drapeau, 1);
}

// Black and white groups with two eyes each, facing each other across (1,5) and (2,5), both
// undecided.
constexpr const char* faceaface = R"(
      .X.X.O.O.
      XXXX.OOOO
      OOOOOXXXX
      .........
      .........
      .........
      .........
      .........
      .........
     )";
// The same with a dead white stone in atari in the black corner.
constexpr const char* facaafacepierre = R"(
      OX.X.O.O.
      .XXX.OOOO
      XOOOOXXXX
      .........
      .........
      .........
      .........
      .........
      .........
     )";

TEST(ZoneMixte, FacingUndecidedGroupsOfBothColoursEndAtMinusSix) {
  for (const char* d : {faceaface, facaafacepierre}) {
    for (const uint8_t couleur : {blanc, noir}) {
      TPlateau goban = position(d);
      niveaureel = 7;
      TCarteEntiers statuts = statutsde(goban, {{2, 2}, {2, 6}});
      if (goban[indice(1, 1)] == blanc) {
        pionsmorts[indice(1, 1)] = 1;
        statuts[indice(1, 1)] = 3;
      }
      const TPasse p = passe(goban, statuts, couleur);
      EXPECT_EQ(p.drapeau, 1);
      EXPECT_EQ(p.statuts[indice(2, 2)], -6);
      EXPECT_EQ(p.statuts[indice(1, 6)], -6);
      EXPECT_EQ(p.statuts[indice(3, 3)], statutregle);  // the walls keep theirs
      EXPECT_EQ(pionsmorts[indice(2, 2)], 0);
    }
  }
}

struct CasZone {
  const char* nom;
  const char* diagramme;
  std::vector<TPoint> indecises;
  std::vector<TPoint> morts;
  bool attendu;
};

class ZoneMixteSeule : public ::testing::TestWithParam<CasZone> {};

TEST_P(ZoneMixteSeule, BothColoursAndOnlySingleDeadStonesInAtari) {
  const CasZone& c = GetParam();
  const TPlateau goban = position(c.diagramme);
  TCarteEntiers statuts = statutsde(goban, c.indecises);
  for (const TPoint& m : c.morts) essai::flagchaine(goban, m.x, m.y);
  TCarteEntiers numeros = cartenulleentiers;
  EXPECT_EQ(zonemixte(goban, statuts, numeros, 4, c.indecises[0].x, c.indecises[0].y), c.attendu);
  for (const TPoint& p : c.indecises) {
    EXPECT_EQ(statuts[indice(p.x, p.y)], 1);  // reached
    EXPECT_EQ(numeros[indice(p.x, p.y)], 4);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Zones, ZoneMixteSeule,
    ::testing::Values(
        CasZone{"BothColours", facaafacepierre, {{2, 2}, {2, 6}}, {}, true},
        CasZone{"OneColour", facaafacepierre, {{2, 2}}, {}, false},
        CasZone{"ASingleDeadStoneInAtari", facaafacepierre, {{2, 2}, {2, 6}}, {{1, 1}}, true},
        CasZone{"ADeadChainOfFour", facaafacepierre, {{2, 2}, {2, 6}}, {{3, 2}}, false}),
    [](const ::testing::TestParamInfo<CasZone>& i) { return std::string(i.param.nom); });

TEST(Transpositions, EveryPositionOfAChainSearchIsStoredOnce) {
  TPlateau goban = position(R"(
      .........
      .........
      .........
      .........
      XXXXX....
      OOOOXX...
      ....OX...
      ....OX...
      ....OX...
     )");
  niveaureel = 7;
  essai::videtables();
  const TCarteEntiers statuts = statutsde(goban, {{6, 1}});
  const int32_t noeuds = noeudslecturelocale;
  EXPECT_EQ(viechaineregion(statuts, goban, 6, 1, noir, coupnul), chainevit);
  const int32_t lus = noeudslecturelocale - noeuds;
  int32_t stockees = 0;
  for (int32_t d = profondeurtablemin; d <= 20; ++d) {
    EXPECT_TRUE(essai::clesstrictementcroissantes(d)) << "depth " << d;
    stockees += essai::entreesstockees(d);
  }
  EXPECT_GT(stockees, 0);
  EXPECT_LE(stockees, lus);  // each stored position was read, once
}

// A fight on a 6 x 6 board (u: undecided stones, s: settled ones) whose readings, extended by
// passes and recaptures, go past depth 20: the per-depth slots hold the deepest ply, and the
// table of depth 20, the last one, is filled by the reads of depth 21.
TEST(Profondeur, ExtensionsPastDepthTwentyStayInBounds) {
  TPlateau goban = position(R"(
      .O...O
      X...O.
      .X.XOX
      XOXOOX
      ..XOX.
      .OXX..
     )");
  const TPlateau etats = tessaro::test::boardFromDiagram(R"(
      .O...O
      O...O.
      .O.OOX
      OOXOOX
      ..OXO.
      .XOO..
     )");  // O undecided, X settled
  niveaureel = 10;
  TCarteEntiers statuts = cartenulleentiers;
  for (int32_t i = 0; i < 361; ++i)
    if (goban[i] != vide) statuts[i] = etats[i] == blanc ? -1 : 3;
  essai::videtables();
  passe(goban, statuts, noir);
  EXPECT_GT(essai::entreesstockees(20), 0);
}

TEST(Sondage, TheProbingHookChangesNothing) {
  TPlateau goban = position(cointroisenligne);
  flagchaine(goban, 2, 2);
  TCarte faibles = cartezero;
  faibles[indice(2, 2)] = 2;
  const TPlateau avant = goban;
  const TCarte faiblesavant = faibles;
  const TInfoChaines chaines = infochaines;
  const TCarte morts = pionsmorts;
  const int32_t noeuds = noeudslecturelocale;
  lancesondagealeatoire(faibles, goban, noir, noir);
  EXPECT_EQ(goban, avant);
  EXPECT_EQ(faibles, faiblesavant);
  EXPECT_TRUE(infochaines == chaines);
  EXPECT_EQ(pionsmorts, morts);
  EXPECT_EQ(noeudslecturelocale, noeuds);
}

}  // namespace
}  // namespace moteur
