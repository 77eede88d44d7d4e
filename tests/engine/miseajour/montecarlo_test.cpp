// The local Monte-Carlo life test of a trial stone.

#include "engine/strength/montecarlo.h"

#include <gtest/gtest.h>

#include "tests/engine/miseajour/montecarlo.h"

namespace moteur {
namespace {

using essai::neutre;
using essai::teste;
using essai::TTest;

// The draws a call made show in the generator's next number.
uint32_t prochain() { return static_cast<uint32_t>(tirage(1 << 30)); }

constexpr const char* pierreseule = R"(
      .........
      .........
      .........
      .........
      ....O....
      .........
      .........
      .........
      .........
     )";

TEST(TestVieMonteCarlo, GatesAnswerZeroWithoutAFill) {
  struct Cas {
    const char* nom;
    uint8_t territoire;  // owner of (5,5)
    uint8_t mort;
  };
  for (const Cas& c : {Cas{"own territory", blanc, 0}, Cas{"dead, no attack", vide, 1},
                       Cas{"no living friend, no flag", vide, 0}}) {
    TPlateau goban = neutre(pierreseule);
    carteterritoire[indice(5, 5)] = c.territoire;
    pionsmorts[indice(5, 5)] = c.mort;
    fixegraine(11);
    int32_t sortie = 0;
    EXPECT_EQ(teste(goban, 5, 5, {}, sortie), 0) << c.nom;
    EXPECT_EQ(sortie, -1) << c.nom;
    const uint32_t apres = prochain();
    fixegraine(11);
    EXPECT_EQ(apres, prochain()) << c.nom << ": no draw";
  }
}

// The test is about a stone: an empty point has no colour to fill for.
TEST(TestVieMonteCarlo, AnEmptyPointAnswersZeroWithoutAFill) {
  TPlateau goban = neutre(pierreseule);
  fixegraine(11);
  int32_t sortie = 0;
  EXPECT_EQ(teste(goban, 4, 5, {.liees = 1, .invasion = 1}, sortie), 0);
  EXPECT_EQ(sortie, -1);
  const uint32_t apres = prochain();
  fixegraine(11);
  EXPECT_EQ(apres, prochain()) << "no draw";
}

TEST(TestVieMonteCarlo, ADeadStoneIsTestedWhenItAttacks) {
  TPlateau goban = neutre(pierreseule);
  pionsmorts[indice(5, 5)] = 1;
  carteterritoire[indice(5, 5)] = noir;  // each fill covers at least this enemy point
  strategiecourante = 0;                 // the computer attacks
  int32_t sortie = -1;
  EXPECT_GE(teste(goban, 5, 5, {.cote = 1, .invasion = 1}, sortie), 5);
  EXPECT_EQ(sortie, 0);
  strategiecourante = 1;  // it defends: the player's stone would attack, not the computer's
  EXPECT_EQ(teste(goban, 5, 5, {.cote = 1, .invasion = 1}, sortie), 0);
}

// White (1,1) in a corner of 4 empty points closed by black.
constexpr const char* coinquatre = R"(
      O..X.....
      ..X......
      XX.......
      .........
      .........
      .........
      .........
      .........
      .........
     )";

TEST(TestVieMonteCarlo, OneHundredFillsAtLevelOneFiveHundredAbove) {
  for (int32_t niveau : {1, 5}) {
    TPlateau goban = neutre(coinquatre);
    niveaureel = niveau;
    fixegraine(3);
    int32_t sortie = 0;
    teste(goban, 1, 1, {.liees = 1, .cote = 1}, sortie);
    const uint32_t apres = prochain();
    // Each fill of 4 points draws among 4, then among 3.
    fixegraine(3);
    for (int32_t k = 0; k < (niveau == 1 ? 100 : 500); ++k) {
      tirage(4);
      tirage(3);
    }
    EXPECT_EQ(apres, prochain()) << niveau;
  }
}

TEST(RemplissageAleatoire, HalfForEachSideTheLastOnesForTheEnemy) {
  struct Cas {
    int32_t points, propres;
  };
  for (const Cas& c : {Cas{1, 0}, Cas{2, 0}, Cas{3, 1}, Cas{4, 1}, Cas{5, 2}, Cas{8, 3}}) {
    for (uint32_t graine : {1u, 2u, 3u}) {
      fixegraine(graine);
      TPlateau goban = gobanvide;
      TListeFenetre liste;
      for (int32_t k = 1; k <= c.points; ++k) liste.ajoute(1, k);
      remplissagealeatoire(goban, liste, blanc, noir);
      int32_t blancs = 0;
      int32_t noirs = 0;
      for (int32_t k = 1; k <= c.points; ++k) (goban[indice(1, k)] == blanc ? blancs : noirs)++;
      EXPECT_EQ(blancs, c.propres) << c.points;
      EXPECT_EQ(noirs, c.points - c.propres) << c.points;
    }
  }
}

// White (5,5) touches black (4,5), inside black's territory, and black (5,6), on neutral
// ground and shut in by white.
constexpr const char* encerclement = R"(
      .........
      .........
      .........
      ....XO...
      ....OXO..
      .....O...
      .........
      .........
      .........
     )";

TEST(BonusEncerclement, EnemiesInsideAndOutsideGiveFifteenAndEachCutOffStoneFifteenMore) {
  TPlateau goban = neutre(encerclement);
  carteterritoire[indice(4, 5)] = noir;
  TListeFenetre liste;
  liste[1] = TPoint{9, 9};  // past the count: the bonus must not write there
  int32_t sortie = 0;
  EXPECT_EQ(bonusencerclement(liste, goban, 5, 5, sortie), 15);
  EXPECT_EQ(sortie, 15);
  EXPECT_EQ(liste.nombre(), 0);
  EXPECT_EQ(liste[1], (TPoint{9, 9}));
  // The black stone on (5,6) in white's territory: no longer neutral, nothing cut off.
  carteterritoire[indice(5, 6)] = blanc;
  sortie = 0;
  EXPECT_EQ(bonusencerclement(liste, goban, 5, 5, sortie), 15);
  EXPECT_EQ(sortie, 0);
  // Both black stones inside black's territory: no bonus.
  carteterritoire[indice(5, 6)] = noir;
  EXPECT_EQ(bonusencerclement(liste, goban, 5, 5, sortie), 0);
}

TEST(VoisinsDansEtHorsZone, BothKindsOfNeighbourAreNeeded) {
  TPlateau goban = neutre(encerclement);
  EXPECT_FALSE(voisinsdansethorszone(goban, 9, 9, noir)) << "no neighbour of the colour";
  EXPECT_FALSE(voisinsdansethorszone(goban, 5, 5, noir));
  carteterritoire[indice(4, 5)] = noir;
  EXPECT_TRUE(voisinsdansethorszone(goban, 5, 5, noir));
}

}  // namespace
}  // namespace moteur
