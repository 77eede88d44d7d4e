// The fuzzy-territory map: its spread over the computer's area, the multiplier of a quiet
// position with its danger test, and the all-out attack flag.

#include <gtest/gtest.h>

#include <functional>

#include "tests/engine/strength/outils.h"

namespace moteur {
namespace {

using essai::positionforce;

// An empty 5 x 5 board, the default position of every node in this file.
constexpr const char* kVide5 = R"(
.....
.....
.....
.....
.....)";

// The maps of one node, empty, and the gates of the multiplier open: a quiet position.
struct Noeud {
  // Each node starts these maps at zero; the multiplier and the attack test read them, and the
  // multiplier rewrites the fuzzy map in place, so each test sets just the entries its case needs.
  TCarteEntiers flou = cartenulleentiers;
  TCarteEntiers faitmortordi = cartenulleentiers;
  TCarteEntiers faitmortjoueur = cartenulleentiers;
  TCarte faiblesse = cartezero;
  TCarte testtueordi = cartezero, testvitordi = cartezero;
  TCarte testtuejoueur = cartezero, testvitjoueur = cartezero;

  // Opens the gates: territory left on side 1, corners taken, strategy 0, the win-at-all-costs
  // flag set, and empty influence and territory maps, so a test can close one gate or add one
  // stake at a time.
  explicit Noeud(const char* diagramme = kVide5) : goban(positionforce(diagramme)) {
    resteterritoire = {0, 1};
    coinsoccupes = 1;
    strategiecourante = 0;
    gagneafond = 1;
    carteinfluence.fill(vide);
    carteterritoire.fill(vide);
  }
  // Both sides' maps go in, with black as the computer's colour.
  void multiplie() {
    multiplieterritoireflou(goban, flou, faitmortordi, faitmortjoueur, faiblesse, testtueordi,
                            testvitordi, testtuejoueur, testvitjoueur, noir);
  }
  // Only the computer's maps go in, black then white as the two colours.
  void attaque() {
    testattaqueafond(goban, flou, faitmortordi, faiblesse, testtueordi, testvitordi, noir, blanc);
  }
  TPlateau goban;
};

TEST(CarteFaiblesse, SpreadsOnePassOverTheColoursEmptyArea) {
  Noeud n(R"(
.....
.....
..X..
.....
.....)");
  // The computer's area is the line through the stone; every other point is outside it.
  for (int32_t y = 1; y <= 5; ++y) carteinfluence[indice(3, y)] = noir;
  n.flou[indice(3, 1)] = 6;
  n.flou[indice(3, 2)] = 9;
  n.flou[indice(3, 5)] = -3;  // negative values count as 0
  n.flou[indice(1, 1)] = 7;   // outside the area: kept
  cartefaiblesse(n.flou, n.goban, noir);
  // Worked case: (3, 1) holds 6, its neighbour (3, 2) holds 9, and 9 - 1 = 8 is larger, so it
  // becomes 8.
  EXPECT_EQ(n.flou[indice(3, 1)], 8);  // its neighbour's 9 less 1 is more than its own 6
  EXPECT_EQ(n.flou[indice(3, 2)], 9);  // its own 9 is more than its neighbour's 6 less 1
  EXPECT_EQ(n.flou[indice(3, 3)], 0);  // the stone
  // Its neighbours are the stone (0) and (3, 5), whose -3 counts as 0, so it takes the isolated
  // value 5.
  EXPECT_EQ(n.flou[indice(3, 4)], 5);  // no positive neighbour: 5
  // The same, whatever its former value; one pass, so the new 5 beside it does not spread.
  EXPECT_EQ(n.flou[indice(3, 5)], 5);
  EXPECT_EQ(n.flou[indice(1, 1)], 7);
}

TEST(MultiplieTerritoireFlou, AQuietPositionTimesFiveButIsolatedPointsKeepFive) {
  Noeud n;
  carteinfluence[indice(2, 2)] = noir;
  n.flou[indice(2, 2)] = 5;  // what cartefaiblesse gave an isolated point
  n.flou[indice(4, 4)] = 5;  // the same value outside the area
  n.flou[indice(3, 3)] = 3;
  // Times five: (4, 4) goes from 5 to 25 and (3, 3) from 3 to 15, while the area point holding 5
  // stays 5; state 1 marks a quiet position.
  n.multiplie();
  EXPECT_EQ(n.flou[indice(2, 2)], 5);
  EXPECT_EQ(n.flou[indice(4, 4)], 25);
  EXPECT_EQ(n.flou[indice(3, 3)], 15);
  EXPECT_EQ(etatterritoireflou, 1);
  EXPECT_EQ(yadudanger, 0);
}

TEST(MultiplieTerritoireFlou, AFaitmortAboveSixMultipliesOnlyTheTestTuePoints) {
  Noeud n;
  n.faitmortordi[indice(5, 5)] = 7;
  n.testtueordi[indice(3, 3)] = 1;
  n.flou[indice(3, 3)] = 3;
  n.flou[indice(4, 4)] = 3;
  // A faitmortordi value of 7 on any point multiplies only the test-kill points: (3, 3) goes from
  // 3 to 15, (4, 4) keeps 3, and the state is 2.
  n.multiplie();
  EXPECT_EQ(n.flou[indice(3, 3)], 15);
  EXPECT_EQ(n.flou[indice(4, 4)], 3);
  EXPECT_EQ(etatterritoireflou, 2);
}

struct CasDanger {
  const char* nom;
  void (*prepare)(Noeud&);
  bool danger;
};

// A weak point counts as danger only in the computer's own territory or influence; the player's
// kill test counts from 3 and not at 2, its life test at 3, and the computer's own tests never
// count.
const CasDanger kCasDanger[] = {
    {"WeaknessInOwnTerritory",
     [](Noeud& n) {
       n.faiblesse[indice(2, 2)] = 1;
       carteterritoire[indice(2, 2)] = noir;
     },
     true},
    {"WeaknessInOwnInfluence",
     [](Noeud& n) {
       n.faiblesse[indice(2, 2)] = 1;
       carteinfluence[indice(2, 2)] = noir;
     },
     true},
    {"WeaknessInTheOtherColoursArea",
     [](Noeud& n) {
       n.faiblesse[indice(2, 2)] = 1;
       carteterritoire[indice(2, 2)] = blanc;
     },
     false},
    {"PlayerKillsThree", [](Noeud& n) { n.testtuejoueur[indice(2, 2)] = 3; }, true},
    {"PlayerKillsTwo", [](Noeud& n) { n.testtuejoueur[indice(2, 2)] = 2; }, false},
    {"PlayerLivesWithThree", [](Noeud& n) { n.testvitjoueur[indice(2, 2)] = 3; }, true},
    {"ComputersOwnTestsDoNotCount",
     [](Noeud& n) {
       n.testtueordi[indice(2, 2)] = 9;
       n.testvitordi[indice(2, 2)] = 9;
     },
     false},
};

class Danger : public testing::TestWithParam<CasDanger> {};

TEST_P(Danger, StopsTheMultiplier) {
  Noeud n;
  GetParam().prepare(n);
  n.flou[indice(3, 3)] = 2;
  n.multiplie();
  EXPECT_EQ(yadudanger, GetParam().danger ? 1 : 0);
  // Without danger the 2 is multiplied to 10; with danger it stays 2.
  EXPECT_EQ(n.flou[indice(3, 3)], GetParam().danger ? 2 : 10);
}

INSTANTIATE_TEST_SUITE_P(Cas, Danger, testing::ValuesIn(kCasDanger),
                         [](const testing::TestParamInfo<CasDanger>& i) { return i.param.nom; });

struct CasPorte {
  const char* nom;
  void (*ferme)();
};

const CasPorte kCasPortes[] = {
    {"NoTerritoryLeft", [] { resteterritoire[1] = 0; }},
    {"CornersFree", [] { coinsoccupes = 0; }},
    {"JosekiMode", [] { modejoseki = 1; }},
    {"Fortification", [] { maxfortification = 3; }},
    {"Invasion", [] { maxinvasion = 4; }},
    {"Survival", [] { maxsurvie = 3; }},
    {"EndGame", [] { procedurefinpartie = 1; }},
    {"Defender", [] { strategiecourante = 1; }},
    {"InvasionTried", [] { tentativeinvasion = 3; }},
    {"PlayerFortification", [] { maxfortificationjoueur = 3; }},
    {"PlayerCriterion", [] { maxcriterejoueur3 = 1; }},
};

class PorteMultiplicateur : public testing::TestWithParam<CasPorte> {};

// Closing any one gate leaves the map, the state and the danger flag at 0.
TEST_P(PorteMultiplicateur, LeavesTheMapAsItIs) {
  Noeud n;
  GetParam().ferme();
  n.flou[indice(3, 3)] = 2;
  n.multiplie();
  EXPECT_EQ(n.flou[indice(3, 3)], 2);
  EXPECT_EQ(etatterritoireflou, 0);
  EXPECT_EQ(yadudanger, 0);
}

INSTANTIATE_TEST_SUITE_P(Cas, PorteMultiplicateur, testing::ValuesIn(kCasPortes),
                         [](const testing::TestParamInfo<CasPorte>& i) { return i.param.nom; });

TEST(TestAttaqueAFond, AnEvaluationOfMinusTenSetsItWithoutLookingAtTheMaps) {
  Noeud n;
  n.testtueordi[indice(2, 2)] = 9;  // a map entry that would clear it
  evaluationglobale = -10.0;
  n.attaque();
  EXPECT_EQ(attaqueafond, 1);
  evaluationglobale = -9.5;
  // Cleared first: the next test shows a set flag can persist, so this call alone shows whether
  // -9.5 sets it.
  attaqueafond = 0;
  n.attaque();
  EXPECT_EQ(attaqueafond, 0);
}

// A set flag survives a faitmortordi value of 9 that would otherwise be a stake, but strategy 1
// clears it.
TEST(TestAttaqueAFond, OnceSetItStaysWhileTheGatesAllowIt) {
  Noeud n;
  n.faitmortordi[indice(2, 2)] = 9;
  attaqueafond = 1;
  n.attaque();
  EXPECT_EQ(attaqueafond, 1);
  strategiecourante = 1;  // a defender never attacks at all costs
  n.attaque();
  EXPECT_EQ(attaqueafond, 0);
}

TEST(TestAttaqueAFond, NothingAtStakeOnTheBoardSetsIt) {
  Noeud n;
  n.attaque();
  EXPECT_EQ(attaqueafond, 1);
  // Each entry puts one stake on a fresh node; any one of them leaves the flag at 0.
  const std::function<void(Noeud&)> enjeux[] = {
      [](Noeud& m) { m.faitmortordi[indice(2, 2)] = 7; },
      [](Noeud& m) { m.testtueordi[indice(2, 2)] = 3; },
      [](Noeud& m) { m.testvitordi[indice(2, 2)] = 2; },
      [](Noeud& m) {
        m.faiblesse[indice(2, 2)] = 1;
        carteinfluence[indice(2, 2)] = blanc;  // the player's area
      },
  };
  for (const auto& enjeu : enjeux) {
    Noeud m;
    enjeu(m);
    m.attaque();
    EXPECT_EQ(attaqueafond, 0);
  }
  Noeud m;
  m.faiblesse[indice(2, 2)] = 1;  // a weak point outside the player's area is no stake
  carteinfluence[indice(2, 2)] = noir;
  m.attaque();
  EXPECT_EQ(attaqueafond, 1);
}

// Each gate clears the flag even when it was already set and the evaluation is -20.
TEST(TestAttaqueAFond, TheGatesClearIt) {
  const std::function<void()> portes[] = {
      [] { coinsoccupes = 0; },
      [] { modejoseki = 1; },
      [] { gagneafond = 0; },
      [] { strategiecourante = 2; },
  };
  for (const auto& porte : portes) {
    Noeud n;
    attaqueafond = 1;
    evaluationglobale = -20.0;
    porte();
    n.attaque();
    EXPECT_EQ(attaqueafond, 0);
  }
}

}  // namespace
}  // namespace moteur
