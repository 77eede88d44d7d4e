// The survival criterion: the computer's survival points around a killing point of the player,
// the player's survival points, their values and spaces, the trial-capture cache and what the
// criterion gives back.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/engine/strength/outils.h"

namespace moteur {
namespace {

using essai::carte;
using essai::positionforce;
using essai::remplitanalyse;

// One node's maps, on the heap (the per-point dead maps are large), with every trial-capture
// answer already known as captured so that no reading runs unless a test asks for one.
struct Survie {
  explicit Survie(const char* diagramme) : goban(positionforce(diagramme, 7)) {
    essai::noeudsurvie();
    regionsterritoirea = regionsterritoireb = cartenulleentiers;
    essaiO.fill(essaipris);
    essaiJ.fill(essaipris);
  }

  // Runs the criterion; expects board, chain table, dead map and permission back.
  void lance() {
    const TPlateau avant = goban;
    const TInfoChaines chaines = infochaines;
    const TCarte morts = pionsmorts;
    const uint8_t autorisation = autorisesurvie;
    coupdesurvie(essaiO, essaiJ, ttO, ttJ, tvO, tvJ, mO, mJ, mObis, mJbis, sO, sJ, goban, noir,
                 listesurvie, candidats);
    EXPECT_EQ(goban, avant);
    EXPECT_TRUE(infochaines == chaines);
    EXPECT_TRUE(pionsmorts == morts);
    EXPECT_EQ(autorisesurvie, autorisation);
  }

  TPlateau goban;
  TCarte essaiO{}, essaiJ{};
  TCarte ttO = cartezero, ttJ = cartezero, tvO = cartezero, tvJ = cartezero;
  TCartesParPoint mO{}, mJ{}, mObis{}, mJbis{};
  TCarteEntiers sO = cartenulleentiers, sJ = cartenulleentiers;
  TListePlateau listesurvie, candidats;
};

const int32_t i11 = indice(1, 1);

// ---------------------------------------------------------------------------
// The computer's stage: the player's stone on (1, 1) would kill the weak black corner stones;
// the computer's stone there escapes.

constexpr const char* kCoinNoir = R"(
.X...
X....
.....
.....
.....)";

std::unique_ptr<Survie> etapeordi(const char* diagramme = kCoinNoir) {
  auto s = std::make_unique<Survie>(diagramme);
  faiblesordi[indice(1, 2)] = 1;
  analysesparpointjoueur[i11].mortspremierelecture[indice(1, 2)] = 1;
  s->ttJ[i11] = 3;
  s->essaiO[i11] = essaiechappe;
  s->mJ[i11] = carte(R"(
.X...
X....)");
  return s;
}

TEST(CoupDeSurvie, TheComputersPointScoresTwentyTimesValuePlusSpace) {
  auto s = etapeordi();
  s->lance();
  // V = the player's kill value 3 (the black stones beside are all dead), S = the one point
  // the dead stones enclose.
  EXPECT_EQ(s->sO[i11], 20 * (3 + 1));
  EXPECT_EQ(maxsurvie, 3 + 1);
  EXPECT_EQ(s->candidats.nombre(), 1);
  EXPECT_EQ(s->candidats.e[1], (TPoint{1, 1}));
  EXPECT_EQ(s->listesurvie.nombre(), 0);  // the survival list is the player's
}

TEST(CoupDeSurvie, MaxSurvieIsNeverLowered) {
  auto s = etapeordi();
  maxsurvie = 50;
  s->lance();
  EXPECT_EQ(maxsurvie, 50);
}

TEST(CoupDeSurvie, ACachedEscapeIsNotReadAgain) {
  // Black on (1, 1) would be refused here (white all round), so only the cached answer can
  // let it score.
  auto s = etapeordi(R"(
.XO..
XO...
O....
.....
.....)");
  s->lance();
  EXPECT_EQ(s->essaiO[i11], essaiechappe);
  EXPECT_GT(s->sO[i11], 0);
}

TEST(CoupDeSurvie, ARefusedStoneIsCachedAsCapturedAndScoresNothing) {
  auto s = etapeordi(R"(
.XO..
XO...
O....
.....
.....)");
  s->essaiO.fill(essainonlu);
  s->essaiO[indice(2, 2)] = essaipris;
  s->essaiO[indice(1, 3)] = essaipris;
  s->essaiO[indice(3, 1)] = essaipris;
  s->lance();
  EXPECT_EQ(s->essaiO[i11], essaipris);
  EXPECT_EQ(s->sO, cartenulleentiers);
}

struct CasEspace {
  const char* nom;
  const char* diagramme;
  const char* morts;  // after the player's stone on (1, 1)
  int32_t coups;
  int32_t valeur;
};

class EspaceOrdi : public ::testing::TestWithParam<CasEspace> {};

TEST_P(EspaceOrdi, TheSpaceCountsOnlyWhenSmallAndClosed) {
  auto s = etapeordi(GetParam().diagramme);
  s->mJ[i11] = carte(GetParam().morts);
  nombredecoups = GetParam().coups;
  s->lance();
  EXPECT_EQ(s->sO[i11], GetParam().valeur);
}

INSTANTIATE_TEST_SUITE_P(
    Cas, EspaceOrdi,
    ::testing::Values(CasEspace{"Enclosed", kCoinNoir, "\n.X...\nX....", 0, 20 * (3 + 1)},
                      // 25 - 15 - 10 = 0 points at most: the one point is too many.
                      CasEspace{"LargerThanTheEmptyBoardLessTen", kCoinNoir, "\n.X...\nX....", 15,
                                20 * 3},
                      // Open to a living black stone: 1000, counted 0.
                      CasEspace{"TouchesALivingStone", "\n.X...\n.....\n.....\n.....\n....X",
                                "\n.X...", 0, 20 * 3},
                      // A living black stone beside the point: the value is 0 and nothing scores.
                      CasEspace{"LivingNeighbourNoValue", kCoinNoir, "\n.X...", 0, 0}),
    [](const auto& i) { return std::string(i.param.nom); });

TEST(CoupDeSurvie, AnOccupiedPointNeverScores) {
  auto s = etapeordi();
  for (int32_t i = 0; i < 361; ++i) {
    s->ttJ[i] = 3;
    s->tvO[i] = 3;
    pointscandidatsjoueur[i] = 1;
  }
  s->lance();
  for (int32_t x = 1; x <= 5; ++x)
    for (int32_t y = 1; y <= 5; ++y)
      if (s->goban[indice(x, y)] != vide) {
        EXPECT_EQ(s->sO[indice(x, y)], 0);
        EXPECT_EQ(s->sJ[indice(x, y)], 0);
      }
}

// ---------------------------------------------------------------------------
// The player's stage: white's corner stones die if black takes (1, 1); white's stone there is
// a survival point.

constexpr const char* kCoinBlanc = R"(
.O...
O....
.....
.....
.....)";

std::unique_ptr<Survie> etapejoueur(const char* diagramme = kCoinBlanc) {
  auto s = std::make_unique<Survie>(diagramme);
  pointscandidatsjoueur[i11] = 1;
  s->tvJ[i11] = 2;
  s->essaiJ[i11] = essaiechappe;
  remplitanalyse(false, 1, 1, R"(
OO...
O....
.....
.....
.....)");
  remplitanalyse(true, 1, 1, R"(
XO...
O....
.....
.....
.....)");
  s->mO[i11] = carte(R"(
.O...
O....)");
  return s;
}

TEST(CoupDeSurvie, ThePlayersSurvivalPointScoresAndMarksItsLinkedStones) {
  auto s = etapejoueur();
  s->lance();
  EXPECT_EQ(s->sJ[i11], 20 * (2 + 1));
  EXPECT_EQ(maxsurvie, 2 + 1);
  ASSERT_EQ(s->listesurvie.nombre(), 1);
  EXPECT_EQ(s->listesurvie.e[1], (TPoint{1, 1}));
  EXPECT_EQ(s->candidats.nombre(), 1);
  // The player's stones linked to the point are served by it.
  EXPECT_EQ(analysesparpointjoueur[indice(1, 2)].marquespoint[indice(1, 2)] & 0x90, 0x90);
  EXPECT_EQ(analysesparpointjoueur[indice(2, 1)].marquespoint[indice(2, 1)] & 0x90, 0x90);
}

TEST(CoupDeSurvie, APlayersStoneTheCaptureTestRefusesIsCachedAsCaptured) {
  // White on (1, 1) is a suicide on the node's board.
  auto s = etapejoueur(kCoinNoir);
  s->essaiJ[i11] = essainonlu;
  s->lance();
  EXPECT_EQ(s->essaiJ[i11], essaipris);
  EXPECT_EQ(s->sJ[i11], 0);
  EXPECT_EQ(s->listesurvie.nombre(), 0);
}

TEST(CoupDeSurvie, ThePermissionComesBackAsOnEntry) {
  for (const uint8_t autorisation : {0, 1}) {
    auto s = etapejoueur();
    resteterritoire = {0, 6};  // the computer's stage runs without it
    autorisesurvie = autorisation;
    s->lance();  // checks it on return
    EXPECT_GT(s->sJ[i11], 0);
  }
}

// The computer's candidate test of a survival point looks for the computer's room, which the
// region map counted for the player's colour holds: a colour's own map is 0 next to its stones.
// The same corner is played with either colour for the computer.
struct CasRegion {
  const char* nom;
  uint8_t joueur;    // the player's colour
  bool cartejoueur;  // byte 3 set in the map counted for the player's colour
  bool survie;
};

class RegionSurvie : public ::testing::TestWithParam<CasRegion> {};

// The diagram with the colours exchanged.
std::string echange(std::string d) {
  for (char& c : d) c = c == 'X' ? 'O' : c == 'O' ? 'X' : c;
  return d;
}

TEST_P(RegionSurvie, OnlyTheMapCountedForThePlayersColourOpensTheTest) {
  const CasRegion& k = GetParam();
  const uint8_t J = k.joueur;
  const uint8_t O = J == blanc ? noir : blanc;
  const auto dessin = [J](const char* d) { return J == blanc ? std::string(d) : echange(d); };
  auto s = std::make_unique<Survie>(dessin(kCoinBlanc).c_str());
  couleurordi = O;
  couleurjoueur = J;
  pointscandidatsjoueur[i11] = 1;
  remplitanalyse(false, 1, 1, dessin("\nOO...\nO....\n.....\n.....\n....."));
  remplitanalyse(true, 1, 1, dessin("\nXO...\nO....\n.....\n.....\n....."));
  s->mO[i11] = carte("\n.O...\nO....");
  analysesparpointjoueur[i11].touchefaible = 1;
  analysesparpointordi[i11].comptebord = 1;
  pointscandidatsordi[i11] = 1;
  const bool b = (J == noir) == k.cartejoueur;  // regionsterritoireb is counted for black
  (b ? regionsterritoireb : regionsterritoirea)[i11] = 2 << 24;
  int32_t espace = 0, valeur = 0;
  TPlateau goban = s->goban;
  EXPECT_EQ(testsurviejoueur(goban, 0, 0, s->mJ[i11], s->mO[i11], 1, 1, J, O, espace, valeur),
            k.survie);
  EXPECT_EQ(goban, s->goban);
  if (k.survie) {
    // V = the one stone the computer's move takes; S = the point, enclosed by dead stones.
    EXPECT_EQ(valeur, 1);
    EXPECT_EQ(espace, 1);
  }
  couleurordi = noir;
  couleurjoueur = blanc;
}

INSTANTIATE_TEST_SUITE_P(
    Cas, RegionSurvie,
    ::testing::Values(CasRegion{"WhitePlayerPlayersMap", blanc, true, true},
                      CasRegion{"WhitePlayerComputersMap", blanc, false, false},
                      CasRegion{"BlackPlayerPlayersMap", noir, true, true},
                      CasRegion{"BlackPlayerComputersMap", noir, false, false}),
    [](const auto& i) { return std::string(i.param.nom); });

// ---------------------------------------------------------------------------
// The small routines.

TEST(PionEssaiCapture, ARefusedStoneIsCapturedAStoneThatTakesEscapes) {
  Survie s(R"(
.XO..
XO...
O....
.....
.....)");
  const TCarte morts = pionsmorts;
  EXPECT_FALSE(pionessaicapture(cartezero, s.goban, noir, blanc, 1, 1));  // suicide
  EXPECT_TRUE(pionessaicapture(cartezero, s.goban, blanc, noir, 1, 1));   // takes two, lives
  EXPECT_TRUE(pionsmorts == morts);
}

TEST(PionEssaiCapture, AStoneTheNetHoldsIsCaptured) {
  Survie s(R"(
..O..
.O...
O....
.....
.....)");
  EXPECT_FALSE(pionessaicapture(cartezero, s.goban, noir, blanc, 1, 1));
  EXPECT_TRUE(pionessaicapture(cartezero, s.goban, blanc, noir, 1, 1));
}

TEST(SansPierreVivanteProche, NeighboursAndTheirNeighbours) {
  Survie s(R"(
.X...
.....
..X..
.....
.....)");
  EXPECT_FALSE(sanspierrevivanteproche(s.goban, noir, 1, 1));  // living neighbour
  pionsmorts[indice(1, 2)] = 1;
  EXPECT_TRUE(sanspierrevivanteproche(s.goban, noir, 1, 1));   // every black neighbour dead
  EXPECT_FALSE(sanspierrevivanteproche(s.goban, noir, 2, 3));  // (3, 3) beside an empty one
  EXPECT_TRUE(sanspierrevivanteproche(s.goban, noir, 5, 5));
}

TEST(RegionSansVivant, CountsUntilALivingStone) {
  Survie s(R"(
.X...
X....
.....
.....
....X)");
  int32_t n = 0;
  TCarte vus = cartezero;
  regionsansvivant(n, s.goban, noir, vus, 1, 1, 0);
  EXPECT_EQ(n, 1000);
  pionsmorts[indice(1, 2)] = pionsmorts[indice(2, 1)] = 1;
  n = 0;
  vus = cartezero;
  regionsansvivant(n, s.goban, noir, vus, 1, 1, 0);
  EXPECT_EQ(n, 1);
}

}  // namespace
}  // namespace moteur
