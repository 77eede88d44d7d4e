// The weak-group criteria of both sides: the classes, the strong stones, the weighing of the
// threatened stones against the replies, and the candidates' flags.

#include <gtest/gtest.h>

#include <vector>

#include "tests/engine/strength/outils.h"

namespace moteur {
namespace {

using essai::carte;
using essai::positionforce;
using essai::remplitanalysesparessai;

// A node on a 9 x 9 board past the opening: corners taken, moves played, no gate of the
// threatened-stone weighing open, every empty point a candidate of both sides whose record is
// the position after the side's stone there.
struct Noeud {
  explicit Noeud(const char* diagramme) : goban(positionforce(diagramme)) {
    essai::noeudfaibles(goban);
  }

  // The computer's criterion; expects board, chain table and dead map back as they were.
  void ordi() {
    const TPlateau avant = goban;
    const TInfoChaines chaines = infochaines;
    const TCarte morts = pionsmorts;
    lesfaiblesordi(goban, couleurordi);
    EXPECT_EQ(goban, avant);
    EXPECT_TRUE(infochaines == chaines);
    EXPECT_TRUE(pionsmorts == morts);
  }
  void joueur() {
    const TPlateau avant = goban;
    const TInfoChaines chaines = infochaines;
    const TCarte morts = pionsmorts;
    lesfaiblesjoueur(goban, couleurjoueur, mortsbis, nonfortifiee);
    EXPECT_EQ(goban, avant);
    EXPECT_TRUE(infochaines == chaines);
    EXPECT_TRUE(pionsmorts == morts);
  }

  // The player's candidate (x, y) threatens the stones marked in `morts` (its first reading).
  static void menace(int32_t x, int32_t y, const TCarte& morts) {
    analysesparpointjoueur[indice(x, y)].mortspremierelecture = morts;
  }

  TPlateau goban;
  TCartesParPoint mortsbis{};
  TCarte nonfortifiee = cartezero;
};

int32_t f(int32_t x, int32_t y) { return faiblesordi[indice(x, y)]; }
int32_t fj(int32_t x, int32_t y) { return faiblesjoueur[indice(x, y)]; }

constexpr const char* kDeuxGroupes = R"(
.........
.XX......
.........
.........
.........
.........
......O..
.........
.........)";

// ---------------------------------------------------------------------------
// The threat tests.

TEST(PionMenace, EachTypeReadsItsMapOfAnEmptyCandidate) {
  Noeud n(kDeuxGroupes);
  TAnalysePoint& a = analysesparpointjoueur[indice(5, 5)];
  a.cartemortsapres = cartezero;
  a.mortsdeuxiemelecture = cartezero;
  a.mortspremierelecture = cartezero;
  a.cartemortsapres[indice(2, 2)] = 1;
  EXPECT_TRUE(pionmenaceparjoueur(n.goban, 1, 2, 2));
  EXPECT_FALSE(pionmenaceparjoueur(n.goban, 2, 2, 2));
  EXPECT_FALSE(pionmenaceparjoueur(n.goban, 3, 2, 2));
  a.mortspremierelecture[indice(2, 2)] = 1;
  EXPECT_TRUE(pionmenaceparjoueur(n.goban, 3, 2, 2));
  // Not a candidate any more: no threat.
  pointscandidatsjoueur[indice(5, 5)] = 0;
  EXPECT_FALSE(pionmenaceparjoueur(n.goban, 3, 2, 2));
  EXPECT_FALSE(pionmenaceparordi(n.goban, 3, 2, 2));
}

TEST(PionMenace, ASekiPairOfCodesIsNoThreatForTheReadings) {
  Noeud n(kDeuxGroupes);
  TAnalysePoint& a = analysesparpointjoueur[indice(5, 5)];
  a.cartemortsapres[indice(2, 2)] = 1;
  a.mortsdeuxiemelecture[indice(2, 2)] = 1;
  a.statutsapres[indice(5, 5)] = -2;
  a.statutsapres[indice(2, 2)] = -1;
  EXPECT_TRUE(pionmenaceparjoueur(n.goban, 1, 2, 2));  // type 1 ignores the codes
  EXPECT_FALSE(pionmenaceparjoueur(n.goban, 2, 2, 2));
  a.statutsapres[indice(5, 5)] = 0;
  EXPECT_TRUE(pionmenaceparjoueur(n.goban, 2, 2, 2));
}

TEST(PionSauvable, SomeEmptyPointNotRefusedToTheComputerLeavesTheStoneAlive) {
  Noeud n(kDeuxGroupes);
  for (TCarte& m : n.mortsbis) m[indice(7, 7)] = 1;  // dead after every player's stone...
  EXPECT_FALSE(pionsauvableparjoueur(n.goban, 7, 7, n.mortsbis, n.nonfortifiee));
  n.mortsbis[indice(9, 9)][indice(7, 7)] = 0;  // ...but this one
  EXPECT_TRUE(pionsauvableparjoueur(n.goban, 7, 7, n.mortsbis, n.nonfortifiee));
  n.nonfortifiee[indice(9, 9)] = 1;  // where the computer's stone is refused
  EXPECT_FALSE(pionsauvableparjoueur(n.goban, 7, 7, n.mortsbis, n.nonfortifiee));
  n.mortsbis[indice(2, 2)][indice(7, 7)] = 0;  // an occupied point does not count
  EXPECT_FALSE(pionsauvableparjoueur(n.goban, 7, 7, n.mortsbis, n.nonfortifiee));
}

// ---------------------------------------------------------------------------
// The computer's classes.

struct CasDrapeaux {
  const char* nom;
  uint8_t drapeaux;  // own cell of the stone's record
  int32_t classe;
};

class ClassesDrapeaux : public ::testing::TestWithParam<CasDrapeaux> {};

TEST_P(ClassesDrapeaux, ADeadStoneTakesItsClassFromItsRecordChainWide) {
  Noeud n(kDeuxGroupes);
  pionsmortssiordijoue[indice(2, 2)] = pionsmortssiordijoue[indice(2, 3)] = 1;
  // Dead in the criteria map too, so that no later step classes the chain.
  pionsmortscritereordi[indice(2, 2)] = pionsmortscritereordi[indice(2, 3)] = 1;
  analysesparpointordi[indice(2, 2)].marquespoint[indice(2, 2)] = GetParam().drapeaux;
  n.ordi();
  EXPECT_EQ(f(2, 2), GetParam().classe);
  EXPECT_EQ(f(2, 3), GetParam().classe);
}

INSTANTIATE_TEST_SUITE_P(Cas, ClassesDrapeaux,
                         ::testing::Values(CasDrapeaux{"Linked", 0x20, 2},
                                           CasDrapeaux{"LinkedAndSavable", 0x60, 3},
                                           CasDrapeaux{"NoFlag", 0x40, 0},
                                           CasDrapeaux{"None", 0, 0}),
                         [](const auto& i) { return std::string(i.param.nom); });

TEST(LesFaiblesOrdi, AliveWithTheComputerFirstButDeadInItsCriteriaIsClassTwoOnThePointOnly) {
  Noeud n(kDeuxGroupes);
  pionsmortscritereordi[indice(2, 2)] = 1;
  n.ordi();
  EXPECT_EQ(f(2, 2), 2);
  EXPECT_EQ(f(2, 3), 0);
}

TEST(LesFaiblesOrdi, AStoneAPlayersCandidateKillsIsClassOneChainWide) {
  Noeud n(kDeuxGroupes);
  Noeud::menace(5, 5, carte(R"(
.........
.X.......)"));
  n.ordi();
  EXPECT_EQ(f(2, 2), 1);
  EXPECT_EQ(f(2, 3), 1);
  EXPECT_EQ(liesaunfortordi[indice(2, 2)], 0);
}

// Before all corners are taken or before move 5 nothing is weak, yet the strong stones and the
// candidates' flags are there for the other criteria.
struct CasDebut {
  const char* nom;
  uint8_t coins;
  int32_t coups;
};

class DebutDePartie : public ::testing::TestWithParam<CasDebut> {};

TEST_P(DebutDePartie, TheWeakMapStaysEmptyButStrongStonesAndFlagsAreComputed) {
  Noeud n(kDeuxGroupes);
  coinsoccupes = GetParam().coins;
  nombredecoups = GetParam().coups;
  pionsmortscritereordi[indice(2, 2)] = 1;  // would be class 2
  Noeud::menace(5, 5, carte(R"(
.........
.XX......)"));                              // would be class 1
  n.ordi();
  EXPECT_EQ(faiblesordi, cartezero);
  EXPECT_EQ(liesaunfortordi[indice(2, 2)], 1);
  EXPECT_EQ(liesaunfortordi[indice(2, 3)], 1);
  EXPECT_EQ(liesaunfortordi[indice(7, 7)], 0);  // the player's stone
  const TAnalysePoint& contre = analysesparpointordi[indice(2, 4)];
  EXPECT_EQ(contre.lieaufort, 1);
  EXPECT_EQ(contre.connecteaufort, 1);
  EXPECT_EQ(analysesparpointordi[indice(9, 1)].lieaufort, 0);
  EXPECT_EQ(maxfortification, 0);
}

INSTANTIATE_TEST_SUITE_P(Cas, DebutDePartie,
                         ::testing::Values(CasDebut{"CornerEmpty", 0, 20},
                                           CasDebut{"FourthMove", 1, 4}),
                         [](const auto& i) { return std::string(i.param.nom); });

TEST(LesFaiblesOrdi, TheOpeningClearsTheSurvivalPermission) {
  Noeud n(kDeuxGroupes);
  autorisesurvie = 1;
  estdebutpartie = 1;
  n.ordi();
  EXPECT_EQ(autorisesurvie, 0);
  estdebutpartie = 0;
  autorisesurvie = 1;
  n.ordi();
  EXPECT_EQ(autorisesurvie, 1);
}

// ---------------------------------------------------------------------------
// Class 1 weighed against the replies: a lone computer stone a player's candidate threatens,
// one killing move of the player elsewhere, and every empty point around the stone a reply of
// the computer that keeps it alive.

constexpr const char* kPierreSeule = R"(
.........
.........
.........
.........
....X....
.........
.........
.........
.........)";

struct Transformation {
  explicit Transformation(const char* diagramme = kPierreSeule) : n(diagramme) {
    Noeud::menace(1, 9, carte(R"(
.........
.........
.........
.........
....X....)"));
    analysesparpointjoueur[indice(9, 9)].valeurtue = 1;  // the player's killing move
    attaqueafond = 1;
  }
  Noeud n;
};

struct CasTransformation {
  const char* nom;
  uint8_t debut;
  uint8_t strategie;
  int32_t classe;
};

class TransformeFaibles : public ::testing::TestWithParam<CasTransformation> {};

TEST_P(TransformeFaibles, AStoneManyRepliesKeepAliveLeavesClassOne) {
  Transformation t;
  estdebutpartie = GetParam().debut;
  strategiecourante = GetParam().strategie;
  t.n.ordi();
  EXPECT_EQ(f(5, 5), GetParam().classe);
}

INSTANTIATE_TEST_SUITE_P(Cas, TransformeFaibles,
                         ::testing::Values(CasTransformation{"MiddleGameClassFour", 0, 0, 4},
                                           CasTransformation{"OpeningNotWeak", 1, 0, 0},
                                           CasTransformation{"DefenderNotWeighed", 0, 1, 1}),
                         [](const auto& i) { return std::string(i.param.nom); });

// The search's dead-stone update runs after every trial stone of the weighing, with the chain
// table of the node before it.
int32_t misesajour = 0;
TInfoChaines chainesvues{};
void compte(const TInfoChaines& avant, TPlateau&, int32_t, int32_t) {
  ++misesajour;
  chainesvues = avant;
}

TEST(TransformeFaibles, TheDeadStoneUpdateFollowsEveryTrialStone) {
  Transformation t;
  misesajour = 0;
  lesfaiblesordi(t.n.goban, couleurordi, compte);
  // The player's killing move, then the computer's 24 replies around the stone.
  EXPECT_EQ(misesajour, 1 + 24);
  EXPECT_TRUE(chainesvues == infochaines);
  EXPECT_EQ(f(5, 5), 4);
}

TEST(TransformeFaibles, NoGateOpenNoWeighing) {
  Transformation t;
  attaqueafond = 0;
  t.n.ordi();
  EXPECT_EQ(f(5, 5), 1);
}

TEST(TransformeFaibles, TooFewRepliesKeepClassOne) {
  Transformation t;
  pointscandidatsordi = cartezero;
  for (int32_t y = 1; y <= 9; ++y)
    if (y != 5) pointscandidatsordi[indice(4, y)] = 1;  // at most 4 replies in the window
  t.n.ordi();
  EXPECT_EQ(f(5, 5), 1);
}

// Bytes would wrap: 260 replies counted for each stone would read as 4.
TEST(TransformeFaibles, MoreThan255RepliesStillCount) {
  std::string lignes;
  for (int32_t x = 1; x <= 19; ++x) {
    std::string ligne(19, '.');
    if (x % 5 == 3)
      for (int32_t y = 3; y <= 19; y += 5) ligne[y - 1] = 'X';
    lignes += ligne + "\n";
  }
  Noeud n(lignes.c_str());
  attaqueafond = 1;
  TCarte menaces = cartezero;
  std::vector<int32_t> pierres;
  for (int32_t i = 0; i < 361; ++i)
    if (n.goban[i] == noir) {
      menaces[i] = 1;
      pierres.push_back(i);
    }
  Noeud::menace(1, 1, menaces);
  analysesparpointjoueur[indice(19, 19)].valeurtue = 1;
  int32_t reponses = 0;
  pointscandidatsordi = cartezero;
  for (int32_t i = 0; i < 361 && reponses < 260; ++i)
    if (n.goban[i] == vide && i != indice(1, 1) && i != indice(19, 19)) {
      pointscandidatsordi[i] = 1;
      ++reponses;
    }
  ASSERT_EQ(reponses, 260);
  n.ordi();
  for (int32_t i : pierres) EXPECT_EQ(faiblesordi[i], 4) << i;
}

// ---------------------------------------------------------------------------
// The status pass and the large-group rule.

TEST(LesFaiblesOrdi, AClassFourStoneStaysInALargeGroupOfOneStone) {
  // A black stone shut in white's corner: the player's status pass finds it dead.
  Noeud n(R"(
X.O......
.OO......
OO.......
.........
.........
.........
.........
.........
.....X...)");
  n.ordi();
  ASSERT_EQ(f(1, 1), 4);
  // The large group rule: its own group of one stone keeps it weak...
  grandsgroupes[indice(1, 1)] = TAppartenanceGroupe{1, 1, noir};
  grandsgroupes[indice(9, 6)] = TAppartenanceGroupe{1, 1, noir};
  n.ordi();
  EXPECT_EQ(f(1, 1), 4);
  // ...a group of two with a sound stone does not.
  grandsgroupes[indice(1, 1)] = TAppartenanceGroupe{1, 2, noir};
  grandsgroupes[indice(9, 6)] = TAppartenanceGroupe{1, 2, noir};
  n.ordi();
  EXPECT_EQ(f(1, 1), 0);
}

TEST(LesFaiblesOrdi, AWeakChainConnectedToAStrongGroupLosesItsMarksChainWide) {
  // The weak pair touches the strong group diagonally: white cannot cut both points.
  Noeud n(R"(
.........
.XX......
...XX....
.........
.........
.........
.........
.........
......O..)");
  Noeud::menace(9, 1, carte(R"(
.........
.........
...XX....)"));
  n.ordi();
  EXPECT_EQ(f(3, 4), 0);
  EXPECT_EQ(f(3, 5), 0);
  EXPECT_EQ(liesaunfortordi[indice(3, 4)], 0);  // the read chains do not become strong
  EXPECT_EQ(liesaunfortordi[indice(2, 2)], 1);
}

// ---------------------------------------------------------------------------
// The player's side.

TEST(LesFaiblesJoueur, OneSoundStoneClearsItsWholeLargeGroup) {
  Noeud n(R"(
.........
.OO......
.........
.........
.........
.........
......O..
.........
.........)");
  pionsmortscriterejoueur[indice(2, 2)] = pionsmortscriterejoueur[indice(2, 3)] = 1;
  for (const auto& [x, y] : {std::pair{2, 2}, std::pair{2, 3}, std::pair{7, 7}})
    grandsgroupes[indice(x, y)] = TAppartenanceGroupe{1, 3, blanc};
  n.joueur();
  EXPECT_EQ(fj(2, 2), 0);
  EXPECT_EQ(fj(2, 3), 0);
  // Without the sound stone in the group the marks stay.
  grandsgroupes[indice(7, 7)] = TAppartenanceGroupe{2, 1, blanc};
  n.joueur();
  EXPECT_EQ(fj(2, 2), 1);
  EXPECT_EQ(fj(2, 3), 1);
}

TEST(LesFaiblesJoueur, ADeadStoneIsClassThreeOnlyWhenSomePointSavesIt) {
  Noeud n(kDeuxGroupes);
  pionsmortssiordijoue[indice(7, 7)] = 1;
  for (TCarte& m : n.mortsbis) m[indice(7, 7)] = 1;
  n.joueur();
  EXPECT_EQ(fj(7, 7), 0);
  EXPECT_EQ(liesaunfortjoueur[indice(7, 7)], 0);  // examined and left: not strong either
  n.mortsbis[indice(9, 9)][indice(7, 7)] = 0;
  n.joueur();
  EXPECT_EQ(fj(7, 7), 3);
}

TEST(LesFaiblesJoueur, TheJosekiModeSkipsClassOne) {
  Noeud n(kDeuxGroupes);
  pionsmortscriterejoueur[indice(7, 7)] = 1;
  n.joueur();
  EXPECT_EQ(fj(7, 7), 1);
  modejoseki = 1;
  n.joueur();
  EXPECT_EQ(fj(7, 7), 0);
  EXPECT_EQ(liesaunfortjoueur[indice(7, 7)], 1);
}

TEST(LesFaiblesJoueur, CandidatesTouchingAWeakChainAreFlagged) {
  Noeud n(kDeuxGroupes);
  pionsmortscriterejoueur[indice(7, 7)] = 1;
  n.joueur();
  EXPECT_EQ(analysesparpointjoueur[indice(7, 8)].touchefaible, 1);
  EXPECT_EQ(analysesparpointjoueur[indice(1, 1)].touchefaible, 0);
}


// The invasion criteria read the flag that this criterion writes: the computer's candidate
// (4, 4) connects to the strong stones, so an invasion next to it finds a marked neighbour.
TEST(LesFaiblesOrdi, TheInvasionCriteriaSeeTheConnectedFlag) {
  Noeud n(kDeuxGroupes);
  n.ordi();
  ASSERT_EQ(liesaunfortordi[indice(2, 3)], 1);
  cartesparpoint2[indice(4, 5)] = cartezero;
  cartesparpoint2[indice(4, 5)][indice(4, 4)] = couleurjoueur;
  EXPECT_TRUE(voisininvasionmarquee(n.goban, 1, 4, 5));
  // Far from the strong stones the neighbour is not connected: no mark.
  cartesparpoint2[indice(8, 9)] = cartezero;
  cartesparpoint2[indice(8, 9)][indice(8, 8)] = couleurjoueur;
  EXPECT_FALSE(voisininvasionmarquee(n.goban, 1, 8, 9));
  cartesparpoint2[indice(4, 5)] = cartezero;
  cartesparpoint2[indice(8, 9)] = cartezero;
}

}  // namespace
}  // namespace moteur
