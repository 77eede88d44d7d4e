// The local tactical reading map: which points let the other side gain inside an area, in map
// and sum mode, and the state the reading gives back.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/reading/lecturelocale.h"
#include "tests/engine/count/outils.h"

namespace moteur {
namespace {

// Black walls off the top rows, white the bottom ones. In black's area a black stone on
// (3, 10) is hemmed in by white stones: two liberties, (4, 10) and (3, 11), and white catches
// it whichever way black runs.
std::string position(bool faible) {
  std::string d;
  for (int32_t x = 1; x <= 19; ++x) {
    std::string ligne(19, '.');
    if (x == 7) ligne = std::string(19, 'X');
    if (x == 13) ligne = std::string(19, 'O');
    if (faible && x == 2) ligne[9] = 'O';
    if (faible && x == 3) {
      ligne[8] = 'O';
      ligne[9] = 'X';
      ligne[11] = 'O';
    }
    if (faible && x == 4) ligne[8] = ligne[10] = 'O';
    d += ligne + "\n";
  }
  return d;
}

TPlateau prepare(bool faible) {
  const TPlateau goban = essai::positioncompte(position(faible), 7);
  carteterritoire.fill(vide);
  carteinfluence.fill(vide);
  for (int32_t x = 1; x <= 19; ++x)
    for (int32_t y = 1; y <= 19; ++y) {
      if (x <= 7) carteterritoire[indice(x, y)] = noir;
      if (x >= 13) carteterritoire[indice(x, y)] = blanc;
    }
  pionsmorts.fill(0);
  return goban;
}

struct Etat {
  TInfoChaines info = infochaines;
  TCarte territoire = carteterritoire;
  TCarte morts = pionsmorts;
};

void etatinchange(const Etat& avant) {
  EXPECT_TRUE(infochaines == avant.info) << "the chain table changed";
  EXPECT_EQ(carteterritoire, avant.territoire);
  EXPECT_EQ(pionsmorts, avant.morts);
}

TEST(CartelecturelocaleTest, MarksPointsAroundTheWeakGroupOnly) {
  // Seen from either side: for white the map holds white's invading first moves; for black the
  // values of white's moves in black's area are moved onto the replies that still hurt black.
  for (const uint8_t couleur : {blanc, noir}) {
    const TPlateau goban = prepare(true);
    ASSERT_EQ(infochaines[indice(3, 10)].libertes, 2);
    const Etat avant;
    maxlecturelocaleordi = maxlecturelocalejoueur = 0;
    TCarte carte;
    carte.fill(77);
    int32_t compteur = 0;
    cartelecturelocale(carte, couleur, goban, compteur);
    etatinchange(avant);
    EXPECT_EQ(compteur, 0);

    int32_t marques = 0;
    for (int32_t x = 1; x <= 19; ++x) {
      for (int32_t y = 1; y <= 19; ++y) {
        const uint8_t v = carte[indice(x, y)];
        if (v == 0) continue;
        ++marques;
        EXPECT_EQ(goban[indice(x, y)], vide) << x << "," << y;
        EXPECT_LE(std::abs(x - 3) + std::abs(y - 10), 3)
            << "value " << int(v) << " far from the weak stone at " << x << "," << y
            << essai::dessincarte(carte);
      }
    }
    EXPECT_GT(marques, 0) << "white can gain by attacking the black stone";
    // The white invader is the computer's opponent: its best value is the player's maximum.
    EXPECT_GT(couleur == blanc ? maxlecturelocalejoueur : maxlecturelocaleordi, 0);
    if (couleur == blanc) {
      EXPECT_GT(carte[indice(4, 10)] + carte[indice(3, 11)], 0) << essai::dessincarte(carte);
    }
  }
}

TEST(CartelecturelocaleTest, StrongAreasGiveNothing) {
  const TPlateau goban = prepare(false);
  const Etat avant;
  TCarte carte;
  carte.fill(5);
  int32_t compteur = 0;
  cartelecturelocale(carte, noir, goban, compteur);
  etatinchange(avant);
  EXPECT_EQ(carte, cartezero);
  EXPECT_EQ(noeudslecturelocale, 0);
}

TEST(CartelecturelocaleTest, SumModeAddsTheFirstMoveValues) {
  // Sum mode reads black's area only and lowers the counter by one at the end: a counter of 1
  // comes back as the sum of the first-move values.
  TPlateau goban = prepare(false);
  TCarte couverts = cartezero;
  int32_t compteur = 1;
  Etat avant;
  cartelecturelocale(couverts, noir, goban, compteur);
  etatinchange(avant);
  EXPECT_EQ(compteur, 0);

  goban = prepare(true);
  avant = Etat{};
  couverts = cartezero;
  compteur = 1;
  cartelecturelocale(couverts, noir, goban, compteur);
  etatinchange(avant);
  EXPECT_GT(compteur, 0);
  EXPECT_EQ(couverts, cartezero) << "sum mode writes no map";

  // Reading white's area instead finds nothing to gain for black there.
  goban = prepare(true);
  compteur = 1;
  cartelecturelocale(couverts, blanc, goban, compteur);
  EXPECT_EQ(compteur, 0);
}

// The local replies moved onto the points that take p away from colour, also when colour
// cannot play p at all.
TEST(ReportereponseslocalesTest, RepliesThatLeaveColourNoMoveOnP) {
  struct Cas {
    const char* nom;
    const char* diagramme;
    TPoint attendu;  // the point that gets p's value
  };
  const Cas cas[] = {
      // White (1, 2) takes (1, 1) away: black there would have no liberty at all.
      {"suicide after the reply",
       R"(
.....
XXO..
OO...
.....
.....)",
       {1, 2}},
      // Black cannot play (1, 1) (no liberty); white there captures (2, 1): p keeps its value.
      {"suicide on p",
       R"(
.O...
XO...
O....
.....
.....)",
       {1, 1}},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    const TPlateau goban = essai::positioncompte(c.diagramme, 7);
    carteterritoire.fill(vide);
    carteterritoire[indice(1, 1)] = noir;
    const Etat avant;
    TCarte carte = cartezero;
    carte[indice(1, 1)] = 50;
    reportereponseslocales(carte, noir, goban);
    TCarte attendue = cartezero;
    attendue[indice(c.attendu.x, c.attendu.y)] = 50;
    EXPECT_EQ(carte, attendue) << essai::dessincarte(carte);
    etatinchange(avant);
  }
}

TEST(DeuxchainestroislibertesTest, TwoChainsOfThreeLiberties) {
  // (2, 3) touches the black stones on (1, 3) (three liberties on the edge) and (3, 3).
  TPlateau goban = essai::positioncompte(R"(
..X......
.........
..X......
.........
.........
.........
.........
.........
.........)");
  ASSERT_EQ(infochaines[indice(1, 3)].libertes, 3);
  ASSERT_EQ(infochaines[indice(3, 3)].libertes, 4);
  EXPECT_FALSE(deuxchainestroislibertes(goban, noir, 2, 3)) << "(3, 3) has four liberties";
  goban[indice(4, 3)] = blanc;
  calculeinfochaines(goban);
  EXPECT_TRUE(deuxchainestroislibertes(goban, noir, 2, 3));
  // No room for a white stone there: the point is not counted.
  goban[indice(2, 2)] = noir;
  goban[indice(2, 4)] = noir;
  calculeinfochaines(goban);
  EXPECT_FALSE(deuxchainestroislibertes(goban, noir, 2, 3)) << essai::dessin(goban);
}

}  // namespace
}  // namespace moteur
