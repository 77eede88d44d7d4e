#include <gtest/gtest.h>

#include "tests/engine/primitives/outils.h"

namespace moteur {
namespace {

using essai::position;
using essai::prepare;

const char* const vide9 = R"(
    .........
    .........
    .........
    .........
    .........
    .........
    .........
    .........
    .........)";

TEST(Regions, WindowsAreClippedToTheBoard) {
  prepare(19);
  int32_t xmin, xmax, ymin, ymax;
  fenetre(xmin, xmax, ymin, ymax, 2, 1, 1);
  EXPECT_EQ((std::array{xmin, xmax, ymin, ymax}), (std::array{1, 3, 1, 3}));
  fenetre(xmin, xmax, ymin, ymax, 2, 19, 10);
  EXPECT_EQ((std::array{xmin, xmax, ymin, ymax}), (std::array{17, 19, 8, 12}));
}

TEST(Regions, WindowTestsExcludeTheCentre) {
  const TPlateau goban = position(R"(
      .....
      .X...
      .....
      ....O
      .....)");
  EXPECT_FALSE(fenetrecontientcouleur(noir, goban, 1, 2, 2));
  EXPECT_TRUE(fenetrecontientcouleur(noir, goban, 1, 3, 3));
  EXPECT_FALSE(fenetrecontientcouleur2(goban, 1, 3, 3, blanc));
  EXPECT_TRUE(fenetrecontientcouleur2(goban, 2, 3, 3, blanc));
  EXPECT_FALSE(fenetrecontientpierre(goban, 1, 2, 2));
  EXPECT_TRUE(fenetrecontientpierre(goban, 1, 1, 1));
  TCarte marques = cartezero;
  marques[indice(3, 3)] = 1;
  marques[indice(1, 1)] = 2;
  EXPECT_FALSE(fenetrecontientun(goban, marques, 1, 3, 3));
  EXPECT_FALSE(fenetrecontientun(goban, marques, 1, 2, 1));  // 2 is not 1
  EXPECT_TRUE(fenetrecontientun(goban, marques, 1, 2, 2));
}

TEST(Regions, OwnerAlongTheFourLines) {
  const TPlateau goban = position(R"(
      .........
      ....X....
      .........
      .........
      .....O..X
      .........
      .........
      .........
      .........)");
  EXPECT_EQ(proprietairepoint(goban, 2, 5, 6), vide);  // occupied
  EXPECT_EQ(proprietairepoint(goban, 4, 5, 6), noir);  // only (2,5) up the column, white off
  EXPECT_EQ(proprietairepoint(goban, 5, 5, 6), vide);  // white along y, black along x
  EXPECT_EQ(proprietairepoint(goban, 8, 2, 6), vide);  // nothing within reach
  EXPECT_EQ(proprietairepoint(goban, 4, 5, 0), vide);  // distance 0
  EXPECT_EQ(proprietairepoint(goban, 5, 7, 6), vide);  // (5,6) white, (5,9) black
  EXPECT_EQ(proprietairepoint(goban, 5, 8, 1), noir);  // only (5,9) within one step
  // A dead-flagged stone is looked through: the stone behind it decides.
  pionsmorts[indice(5, 6)] = 1;
  EXPECT_EQ(proprietairepoint(goban, 5, 7, 6), noir);
  EXPECT_EQ(proprietairepoint(goban, 5, 3, 6), noir);
  pionsmorts[indice(5, 6)] = 0;
  EXPECT_EQ(proprietairepoint(goban, 5, 3, 6), blanc);
}

TEST(Regions, RegionFills) {
  TPlateau goban = position(R"(
      ..X..
      XX.O.
      .....
      ....O
      ...O.)");
  // Every stone dead-flagged: the region runs through them all and has no owner.
  for (int32_t i = 0; i < 361; ++i)
    if (goban[i] != vide) pionsmorts[i] = 1;
  int32_t nombre = 0, etat = 0;
  uint8_t proprietaire = 9;
  TCarte vus = cartezero;
  zoneproprietaire(nombre, etat, proprietaire, goban, vus, 1, 1, 0);
  EXPECT_EQ(etat, 0);
  EXPECT_EQ(nombre, 25);
  // Black (1,3), (2,1), (2,2) dead: the corner region grows through them and meets white only.
  pionsmorts = cartezero;
  pionsmorts[indice(1, 3)] = pionsmorts[indice(2, 1)] = pionsmorts[indice(2, 2)] = 1;
  nombre = 0, etat = 0, vus = cartezero;
  zoneproprietaire(nombre, etat, proprietaire, goban, vus, 1, 1, 0);
  EXPECT_EQ(etat, 1);
  EXPECT_EQ(proprietaire, blanc);
  // Nothing dead: the corner pair, bordered by black.
  pionsmorts = cartezero;
  nombre = 0, etat = 0, vus = cartezero;
  zoneproprietaire(nombre, etat, proprietaire, goban, vus, 1, 1, 0);
  EXPECT_EQ(nombre, 2);
  EXPECT_EQ(etat, 1);
  EXPECT_EQ(proprietaire, noir);

  // The region not of white, counted up to 31.
  const TPlateau vide = position(vide9);
  nombre = 0, vus = cartezero;
  zonehorscouleurtaille30(nombre, blanc, vide, vus, 5, 5, 0);
  EXPECT_EQ(nombre, 31);
  nombre = 0, vus = cartezero;
  zonehorscouleurvides(nombre, blanc, vide, vus, 5, 5, 0);
  EXPECT_EQ(nombre, 80);

  // Painting: with paint 0 nothing changes; with 1 the region is painted until white is met.
  goban = position(R"(
      .....
      .....
      XXXXX
      ...O.
      .....)");
  TPlateau copie = goban;
  uint8_t peint = 0;
  vus = cartezero;
  zonevideremplitcouleur(peint, noir, copie, vus, 1, 1, 0);
  EXPECT_EQ(copie, goban);
  peint = 1;
  vus = cartezero;
  zonevideremplitcouleur(peint, noir, copie, vus, 1, 1, 0);
  for (int32_t y = 1; y <= 5; ++y) EXPECT_EQ(copie[indice(1, y)], noir);
  peint = 1;
  vus = cartezero;
  copie = goban;
  zonevideremplitcouleur(peint, noir, copie, vus, 5, 1, 0);
  EXPECT_EQ(peint, 0);
  EXPECT_EQ(copie[indice(5, 1)], noir);  // entered before white was met

  int32_t resultat = 0;
  vus = cartezero;
  zonevidetouchecouleur(resultat, blanc, goban, vus, 1, 1, 0);
  EXPECT_EQ(resultat, 0);
  vus = cartezero;
  zonevidetouchecouleur(resultat, blanc, goban, vus, 5, 5, 0);
  EXPECT_EQ(resultat, 1000);
}

TEST(Regions, WindowLimitedWalks) {
  const TPlateau goban = position(vide9);
  carteterritoire.fill(vide);
  EXPECT_FALSE(zonevideatteintzone(goban, noir, 2, 5, 5));
  carteterritoire[indice(5, 5)] = noir;
  EXPECT_TRUE(zonevideatteintzone(goban, noir, 2, 5, 5));  // the start itself
  carteterritoire[indice(5, 5)] = vide;
  carteterritoire[indice(8, 5)] = noir;
  EXPECT_FALSE(zonevideatteintzone(goban, noir, 2, 5, 5));  // outside the window
  EXPECT_TRUE(zonevideatteintzone(goban, noir, 3, 5, 5));

  TCarteEntiers valeurs = cartenulleentiers;
  valeurs[indice(5, 5)] = 7;
  EXPECT_FALSE(zonevideatteintpositif(goban, valeurs, 2, 5, 5));  // the start is not tested
  valeurs[indice(6, 6)] = 1;
  EXPECT_TRUE(zonevideatteintpositif(goban, valeurs, 2, 5, 5));

  TCarte marques = cartezero;
  zonevidemarquefenetre(goban, marques, 4, 6, 4, 6, 5, 5);
  int marquees = 0;
  for (uint8_t m : marques) marquees += m;
  EXPECT_EQ(marquees, 9);

  TListeChaine liste;
  liste.ajoute(9, 9);
  zonevidelistefenetre(liste, goban, 1, 2, 1, 3, 1, 1);
  EXPECT_EQ(liste.nombre(), 6);

  // A window reaching past the board is cut to it: the walk covers the 81 points and
  // nothing outside the 9 x 9 block is marked; a start outside the window does nothing.
  marques = cartezero;
  zonevidemarquefenetre(goban, marques, -5, 40, 0, 25, 5, 5);
  marquees = 0;
  for (uint8_t m : marques) marquees += m;
  EXPECT_EQ(marquees, 81);
  zonevidelistefenetre(liste, goban, 0, 30, -2, 30, 9, 9);
  EXPECT_EQ(liste.nombre(), 81);
  zonevidelistefenetre(liste, goban, 1, 3, 1, 3, 5, 5);
  EXPECT_EQ(liste.nombre(), 0);
}

TEST(Regions, CornersPlayedAndEdgeOccupation) {
  TPlateau goban = position(vide9);
  EXPECT_FALSE(coinsjoues(goban));
  for (const TPoint p : {TPoint{2, 2}, TPoint{2, 8}, TPoint{8, 8}}) goban[indice(p.x, p.y)] = noir;
  EXPECT_FALSE(coinsjoues(goban));
  goban[indice(7, 3)] = blanc;  // next to (8, 2)
  EXPECT_TRUE(coinsjoues(goban));

  prepare(19);
  TPlateau g19 = gobanvide;
  g19[indice(1, 11)] = noir;
  EXPECT_FALSE(bordoccupejusqua3(g19, g19, 1, 10));
  g19[indice(4, 10)] = noir;
  EXPECT_TRUE(bordoccupejusqua3(g19, g19, 1, 10));
  EXPECT_FALSE(bordoccupejusqua3(g19, g19, 5, 10));  // not an edge point
}

TEST(Regions, FriendWithinReach) {
  const TPlateau goban = position(R"(
      .........
      .X.X.....
      .........
      .........
      .........
      .........
      .........
      .........
      .........)");
  EXPECT_FALSE(chaineatteintamiadistance(goban, 0, 2, 2));
  EXPECT_FALSE(chaineatteintamiadistance(goban, 1, 2, 2));
  EXPECT_TRUE(chaineatteintamiadistance(goban, 2, 2, 2));
  faiblesordi[indice(2, 4)] = 1;
  faiblesjoueur[indice(2, 4)] = 1;
  EXPECT_FALSE(chaineatteintamiadistance(goban, 2, 2, 2));
}

TEST(Regions, LoneStoneInTheEnemyArea) {
  TPlateau goban = position(R"(
      .........
      .........
      ..OOOOO..
      .........
      ....X....
      .........
      ..OOOOO..
      .........
      .........)");
  const TPlateau avant = goban;
  // Every empty point the stone reaches within radius 2 is white's along its lines.
  EXPECT_TRUE(pierreisoleeenzoneennemie(goban, 2, 5, 5));
  EXPECT_EQ(goban, avant);
  goban[indice(5, 3)] = noir;  // a friend within the window
  EXPECT_FALSE(pierreisoleeenzoneennemie(goban, 2, 5, 5));
}

}  // namespace
}  // namespace moteur
