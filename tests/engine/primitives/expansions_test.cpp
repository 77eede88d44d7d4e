#include <gtest/gtest.h>

#include "tests/engine/primitives/outils.h"

namespace moteur {
namespace {

using essai::points;
using essai::position;
using essai::prepare;
using essai::sansdoublon;

TEST(Expansions, SingleLibertyOfAStone) {
  const TPlateau goban = position(R"(
      .O...
      OX...
      .O...
      .....
      .....)");
  TPoint p{7, 7};
  unseulvoisinvide(p, goban, 2, 2);  // black (2,2): only (2,3) is empty
  EXPECT_EQ(p, (TPoint{2, 3}));
  unseulvoisinvide(p, goban, 1, 2);  // white (1,2): (1,1) and (1,3) empty
  EXPECT_EQ(p, (TPoint{0, 0}));
  const TPlateau amis = position(R"(
      .....
      OX...
      XX...
      .....
      .....)");
  p = TPoint{7, 7};
  unseulvoisinvide(p, amis, 2, 2);  // a friendly neighbour (3,2) before the second liberty
  EXPECT_EQ(p, (TPoint{0, 0}));
}

TEST(Expansions, EmptyPointsAroundTwoPoints) {
  const TPlateau goban = position(R"(
      .....
      .....
      ..X..
      .....
      .....)");
  TCarte marques = cartezero;
  TListeChaine liste;
  ajoutevidesautourde2points(marques, goban, liste, 2, 2, 2, 2);
  EXPECT_EQ(liste.nombre(), 7);  // eight points, (3,3) occupied; the four again marked
  EXPECT_TRUE(sansdoublon(points(liste)));
  EXPECT_EQ(liste[1], (TPoint{3, 2}));

  liste.vide();
  ajoutevides8voisins(goban, liste, 1, 1);
  ajoutevides8voisins(goban, liste, 1, 1);
  EXPECT_EQ(liste.nombre(), 6);  // no mark map: appended again

  liste.vide();
  marques = cartezero;
  ajoutevides8voisinsnonmarques(marques, goban, liste, 3, 3);
  EXPECT_EQ(liste.nombre(), 8);  // (3,3) itself is occupied
}

TEST(Expansions, WidenedWindows) {
  prepare(19);
  TPlateau goban = gobanvide;
  TCarte marques = cartezero;
  TListeChaine liste;
  expansionfenetrevides(marques, goban, liste, 10, 10, 10, 10, 2);
  EXPECT_EQ(liste.nombre(), 21);  // 5 x 5 without its corners, then stop

  // Near the corner the window is clipped, and its clipped corners skipped.
  marques = cartezero;
  liste.vide();
  expansionfenetrevides(marques, goban, liste, 1, 1, 1, 1, 2);
  // Radius 2: rows and columns 1..3 without (1,1), (1,3), (3,1), (3,3): 5 points, too few;
  // radius 3: the 4 x 4 block without its corners, 12 points in all.
  EXPECT_EQ(liste.nombre(), 12);
  EXPECT_EQ(marques[indice(1, 3)], 1);
  EXPECT_EQ(marques[indice(1, 1)], 0);

  // A full board ends once the second window covers it, with nothing appended.
  goban.fill(noir);
  marques = cartezero;
  liste.vide();
  expansionfenetrevides(marques, goban, liste, 10, 10, 2, 2, 1);
  EXPECT_EQ(liste.nombre(), 0);
}

TEST(Expansions, FullListRefusesFurtherPoints) {
  prepare(9);
  const TPlateau goban = gobanvide;
  struct {
    TListeCoords<3> liste;
    TPoint garde{55, 55};
  } zone;
  TCarte marques = cartezero;
  EXPECT_DEBUG_DEATH(ajoutevides8voisinsnonmarques(marques, goban, zone.liste, 5, 5), "full");
  EXPECT_EQ(zone.garde, (TPoint{55, 55}));
}

TEST(Expansions, EmptyCornerTest) {
  prepare(19);
  TPlateau goban = gobanvide;
  EXPECT_EQ(quartdeplateauvide(goban, 4, 4, 0), 1);
  EXPECT_EQ(quartdeplateauvide(goban, 10, 4, 0), 0);
  EXPECT_EQ(quartdeplateauvide(goban, 4, 10, 0), 0);
  EXPECT_EQ(quartdeplateauvide(goban, 1, 4, 0), 0);
  goban[indice(5, 5)] = noir;
  EXPECT_EQ(quartdeplateauvide(goban, 4, 4, 0), 1);
  goban[indice(4, 4)] = blanc;  // the point itself may hold anything
  EXPECT_EQ(quartdeplateauvide(goban, 4, 4, 0), 1);
  goban[indice(3, 3)] = noir;
  EXPECT_EQ(quartdeplateauvide(goban, 4, 4, 0), 0);
  EXPECT_EQ(quartdeplateauvide(goban, 16, 16, 0), 1);
  goban[indice(17, 18)] = noir;
  EXPECT_EQ(quartdeplateauvide(goban, 16, 16, 0), 0);
}

}  // namespace
}  // namespace moteur
