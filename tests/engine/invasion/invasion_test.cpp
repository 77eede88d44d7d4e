// The invasion test: its gates, phases and threshold, the score formulas and the small shape
// tests it uses.

#include <gtest/gtest.h>

#include "tests/engine/invasion/outils.h"

namespace moteur {
namespace {

using essai::Etat;
using essai::plateauvide;
using essai::positionforce;

// Black (the computer) walls an area; white (the player) has invaded it with two stones.
constexpr const char* kBoite = R"(
.........
.XXXXXXX.
.X.....X.
.X.....X.
.X.OO..X.
.X.....X.
.XXXXXXX.
.........
.........)";

// Every record clean; the computer's record of (x, y) says the move brings 3 points under its
// influence and the player's that the stone played is linked to live stones, so that an
// invading chain of several stones has room.
void recordsinvasion(int32_t x, int32_t y) {
  for (auto* a : {&analysesparpointordi, &analysesparpointjoueur})
    for (TAnalysePoint& r : *a) r = TAnalysePoint{};
  analysesparpointordi[indice(x, y)].compteattaque = 3;
  analysesparpointjoueur[indice(x, y)].pionvivant = 1;
}

// The player's invasion at (x, y), read on the dead map of the position.
int32_t invasionjoueur(TPlateau& goban, int32_t x, int32_t y, int32_t mode, int32_t seuil = 0) {
  int32_t r = -1;
  const TCarte morts = pionsmorts;
  testinvasion(0, 0, 1, goban, r, blanc, noir, cartezero, cartezero, morts,
               analysesparpointjoueur[indice(x, y)].comptebord, x, y, mode, 0, seuil);
  return r;
}

struct Boite : ::testing::Test {
  void SetUp() override {
    goban = positionforce(kBoite);
    // Black owns everything but the white stones.
    carteterritoire.fill(noir);
    carteinfluence.fill(vide);
    carteparcampsauvee1 = carteterritoire;
    strategiecourante = 2;
    estdebutpartie = 0;
    maxinvasion = 0;
    recordsinvasion(5, 5);
  }
  // The life count of the white chain, read on the same maps as the test reads it.
  int32_t vie() { return lecturevieoucapture2(0, blanc, noir, goban, 5, 5, 0, 0); }
  TPlateau goban;
};

TEST_F(Boite, ALinkedChainWithRoomScoresItsLifeCount) {
  const int32_t l = vie();
  ASSERT_GT(l, 0);
  // No stone killed: the life formula is the count times 20.
  EXPECT_EQ(invasionjoueur(goban, 5, 5, 0), 20 * l);
  EXPECT_EQ(maxinvasion, l);
}

TEST_F(Boite, NoTerritoryNeighbourScoresNothingInModeZero) {
  // The empty neighbours of (5, 5) outside black's territory and influence: the gate ends the
  // test, whatever the chain could do.
  for (const TPoint& p : {TPoint{4, 5}, TPoint{6, 5}, TPoint{5, 6}})
    carteterritoire[indice(p.x, p.y)] = vide;
  EXPECT_EQ(invasionjoueur(goban, 5, 5, 0), 0);
  EXPECT_EQ(maxinvasion, 0);
  // Black's influence alone on one of them opens the gate again.
  carteinfluence[indice(5, 6)] = noir;
  EXPECT_GT(invasionjoueur(goban, 5, 5, 0), 0);
}

TEST_F(Boite, AThresholdEndsTheTestAtTheFirstPhaseThatReachesIt) {
  const int32_t l = vie();
  ASSERT_GT(l, 0);
  ASSERT_GE(l, 3);
  // The threshold bounds the life reading from below (the smallest count whose score reaches
  // it): the reading stops there and the test ends with that score. A threshold above every
  // phase lets the later phases run, and they never lower the result.
  EXPECT_EQ(invasionjoueur(goban, 5, 5, 0, 1), 20);
  EXPECT_EQ(invasionjoueur(goban, 5, 5, 0, 41), 60);
  EXPECT_EQ(invasionjoueur(goban, 5, 5, 0, 20 * l), 20 * l);
  EXPECT_EQ(invasionjoueur(goban, 5, 5, 0, 100000), 20 * l);
}

TEST_F(Boite, TheOpeningCutOffOfThePlayersSide) {
  const int32_t l = vie();
  ASSERT_GT(l, 0);
  estdebutpartie = 1;
  modejoseki = 0;
  coinsoccupes = 1;
  nombredecoups = 4;
  const int32_t w = lecturevoisinsfaibles(blanc, noir, goban, 5, 5, 0, 0);
  if (l < 3 && w < 3)
    EXPECT_EQ(invasionjoueur(goban, 5, 5, 0), 0);
  else
    EXPECT_EQ(invasionjoueur(goban, 5, 5, 0), 20 * l);
  nombredecoups = 5;
  EXPECT_EQ(invasionjoueur(goban, 5, 5, 0), 20 * l);
}

// A white pair with two liberties: (5, 6) in black's territory, (6, 5) outside it (black owns
// every other point). Black's reply on (5, 6) leaves the pair in atari and black's stone free:
// the pair is caught.
constexpr const char* kAttrape = R"(
.........
.........
.........
...XX....
..XOO....
...X.....
.........
.........
.........)";

TEST(InvasionAttrapee, ACaughtStoneSkipsTheKillAndScoresLifeAtHalfRate) {
  TPlateau goban = positionforce(kAttrape);
  carteterritoire.fill(noir);
  carteterritoire[indice(6, 5)] = vide;
  carteinfluence.fill(vide);
  strategiecourante = 2;
  estdebutpartie = 0;
  recordsinvasion(5, 5);
  // The record says the move kills a black stone: the kill phase would run if not caught.
  analysesparpointjoueur[indice(5, 5)].comptemorts = 1;
  analysesparpointjoueur[indice(5, 5)].cartedrapeaux[indice(4, 4)] = 0x1;
  const TCarte avant = pionsmorts;
  const int32_t l = lecturevieoucapture2(0, blanc, noir, goban, 5, 5, 0, 0);
  ASSERT_GT(l, 0);
  const int32_t r = invasionjoueur(goban, 5, 5, 0);
  EXPECT_EQ(r, 10 * l);
  EXPECT_EQ(pionsmorts, avant);
  // With a second territory neighbour the reply no longer catches the pair.
  carteterritoire[indice(6, 5)] = noir;
  const int32_t l2 = lecturevieoucapture2(0, blanc, noir, goban, 5, 5, 0, 0);
  EXPECT_GE(invasionjoueur(goban, 5, 5, 0), 20 * l2);
}

TEST(FormulesInvasion, TheOpeningBonusCaseHalvesThem) {
  struct Cas {
    uint8_t debut;
    int32_t reste;
    uint8_t cote;
    int32_t morts, vie, vieattrape, coupe;
  };
  // dead 3, reading 4, neighbours 2, stones 5.
  for (const Cas& c : {Cas{1, 3, 1, (3 + 4) * 5, 4 * 5, 4 * 5, 5 * 10 + 4 * 5},
                       Cas{1, 3, 0, (4 + 3 * 2) * 10, 4 * 20 + 3 * 10, 4 * 10, 5 * 20 + 4 * 10},
                       Cas{1, 2, 1, (4 + 3 * 2) * 10, 4 * 20 + 3 * 10, 4 * 10, 5 * 20 + 4 * 10},
                       Cas{0, 9, 1, (4 + 3 * 2) * 10, 4 * 20 + 3 * 10, 4 * 10, 5 * 20 + 4 * 10}}) {
    estdebutpartie = c.debut;
    resteterritoire[0] = c.reste;
    EXPECT_EQ(valeurinvasionmorts(3, 4, 2, c.cote), c.morts);
    EXPECT_EQ(valeurinvasionvie(3, 4, 0, c.cote), c.vie);
    EXPECT_EQ(valeurinvasionvie(3, 4, 1, c.cote), c.vieattrape);
    EXPECT_EQ(valeurinvasioncoupe(5, 4, c.cote), c.coupe);
  }
  estdebutpartie = 0;
}

TEST(InvasionCoteBord, OnlyTheThirdAndFourthLinesOutsideTheCorners) {
  positionforce(plateauvide(19));
  carteterritoire.fill(noir);
  // On entry the area is neutral, with black points along the third and fourth lines far on
  // both sides.
  TCarte entree;
  entree.fill(vide);
  for (int32_t x = 1; x <= 19; ++x) {
    entree[indice(x, 2)] = noir;
    entree[indice(x, 18)] = noir;
  }
  struct Cas {
    int32_t x, y;
    bool attendu;
  };
  for (const Cas& c :
       {Cas{3, 10, true}, Cas{4, 10, true}, Cas{17, 10, true}, Cas{1, 10, false}, Cas{2, 10, false},
        Cas{5, 10, false}, Cas{3, 3, false}, Cas{4, 16, false}, Cas{10, 10, false}}) {
    TPlateau goban = gobancourant;
    goban[indice(c.x, c.y)] = blanc;
    EXPECT_EQ(invasioncotebord(goban, entree, c.x, c.y, blanc, noir), c.attendu)
        << c.x << "," << c.y;
  }
  TPlateau goban = gobancourant;
  goban[indice(3, 10)] = blanc;
  // White owning the first point along one side, a stone between the point and the edge, or a
  // point between that black does not own now: no longer an edge invasion.
  TCarte e2 = entree;
  e2[indice(3, 14)] = blanc;
  EXPECT_FALSE(invasioncotebord(goban, e2, 3, 10, blanc, noir));
  TPlateau g2 = goban;
  g2[indice(1, 10)] = noir;
  EXPECT_FALSE(invasioncotebord(g2, entree, 3, 10, blanc, noir));
  carteterritoire[indice(2, 10)] = vide;
  EXPECT_FALSE(invasioncotebord(goban, entree, 3, 10, blanc, noir));
  // Nothing owned along the line: fails.
  carteterritoire.fill(noir);
  TCarte e3;
  e3.fill(vide);
  EXPECT_FALSE(invasioncotebord(goban, e3, 3, 10, blanc, noir));
}

TEST(PierreEntreDeuxCamps, AcrossTheStoneOrAlongTheEdge) {
  TPlateau goban = positionforce(R"(
.........
.........
.........
....X....
....O....
....X....
.........
.........
.........)");
  carteterritoire.fill(vide);
  EXPECT_TRUE(pierreentredeuxcamps(cartezero, goban, 5, 5));
  TCarte exclusion = cartezero;
  exclusion[indice(4, 5)] = 1;
  EXPECT_FALSE(pierreentredeuxcamps(exclusion, goban, 5, 5));
  goban[indice(5, 4)] = noir;  // black beside it in the other direction too
  calculeinfochaines(goban);
  EXPECT_FALSE(pierreentredeuxcamps(cartezero, goban, 5, 5));

  TPlateau bord = positionforce(R"(
.........
.........
.........
....O....
.........
.........
.........
.........
.........)");
  bord[indice(1, 5)] = blanc;
  bord[indice(2, 5)] = noir;
  calculeinfochaines(bord);
  carteterritoire.fill(vide);
  // On the first line, with two liberties only, the stone counts when a black neighbour is
  // dead: black on the second line, and black's territory beside the stone.
  EXPECT_FALSE(pierreentredeuxcamps(cartezero, bord, 1, 5));
  carteterritoire[indice(1, 6)] = noir;
  EXPECT_FALSE(pierreentredeuxcamps(cartezero, bord, 1, 5));
  pionsmorts[indice(2, 5)] = 1;
  EXPECT_TRUE(pierreentredeuxcamps(cartezero, bord, 1, 5));
  carteterritoire[indice(1, 6)] = vide;
  EXPECT_FALSE(pierreentredeuxcamps(cartezero, bord, 1, 5));
  // Three liberties: no weak neighbour needed; never in a corner.
  pionsmorts = cartezero;
  carteterritoire[indice(1, 4)] = noir;
  bord[indice(2, 5)] = vide;
  bord[indice(2, 4)] = noir;
  calculeinfochaines(bord);
  EXPECT_TRUE(pierreentredeuxcamps(cartezero, bord, 1, 5));
  bord[indice(1, 1)] = blanc;
  bord[indice(2, 1)] = noir;
  carteterritoire[indice(1, 2)] = noir;
  calculeinfochaines(bord);
  EXPECT_FALSE(pierreentredeuxcamps(cartezero, bord, 1, 1));
}

TEST(VoisinAtariOuMort, AWeakOrDeadNeighbourOfTheColour) {
  TPlateau goban = positionforce(R"(
.........
.........
.........
....X....
...XO....
....X....
.........
.........
.........)");
  EXPECT_FALSE(voisinatarioumort(goban, 5, 5, noir));
  EXPECT_TRUE(voisinatarioumort(goban, 5, 4, blanc));  // white (5, 5) is in atari
  pionsmorts[indice(4, 5)] = 1;
  EXPECT_TRUE(voisinatarioumort(goban, 5, 5, noir));
  pionsmorts = cartezero;
  goban[indice(6, 6)] = blanc;
  goban[indice(6, 4)] = blanc;
  calculeinfochaines(goban);
  EXPECT_TRUE(voisinatarioumort(goban, 5, 5, noir));  // (6, 5) in atari
}

// The board, the chain table, the dead map and the territory map come back as they were,
// whatever side, mode, point and dead-map use.
TEST_F(Boite, EveryCallGivesTheStateBack) {
  struct Cas {
    uint8_t cote, utilisemorts;
    int32_t mode, x, y, seuil;
  };
  pionsmorts[indice(2, 2)] = 1;
  analysesparpointordi[indice(5, 5)].compteinvasion = 1;
  analysesparpointjoueur[indice(5, 5)].comptemorts = 2;
  analysesparpointjoueur[indice(5, 5)].cartedrapeaux[indice(2, 3)] = 1;
  analysesparpointordi[indice(5, 5)].comptemorts = 2;
  analysesparpointordi[indice(5, 5)].cartedrapeaux[indice(2, 3)] = 1;
  for (const Cas& c : {Cas{0, 1, 0, 5, 5, 0}, Cas{0, 1, 2, 5, 5, 0}, Cas{0, 0, 3, 5, 5, 0},
                       Cas{0, 1, 1, 5, 4, 30}, Cas{1, 1, 0, 5, 5, 0}, Cas{1, 1, 3, 5, 4, 0},
                       Cas{1, 0, 2, 5, 5, 10}, Cas{0, 0, 2, 5, 4, 0}}) {
    const Etat avant = Etat::de(goban);
    int32_t r = -1;
    const uint8_t h = blanc, g = noir;
    testinvasion(c.cote, 0, c.utilisemorts, goban, r, h, g, cartezero, cartezero, pionsmorts, 0,
                 c.x, c.y, c.mode, 0, c.seuil);
    EXPECT_GE(r, 0);
    EXPECT_TRUE(Etat::de(goban) == avant)
        << "side " << int(c.cote) << " mode " << c.mode << " at " << c.x << "," << c.y;
  }
}

}  // namespace
}  // namespace moteur
