#include <gtest/gtest.h>

#include "tests/engine/primitives/outils.h"

namespace moteur {
namespace {

using essai::points;
using essai::position;

TEST(MarquesMorts, ChainMarkersSetAndClearTheFlag) {
  const TPlateau goban = position(R"(
      XXX..
      ..X..
      .....
      ..OO.
      .....)");
  marquechainemorte(goban, 1, 1);
  for (const TPoint p : {TPoint{1, 1}, TPoint{1, 2}, TPoint{1, 3}, TPoint{2, 3}})
    EXPECT_EQ(pionsmorts[indice(p.x, p.y)], 1);
  EXPECT_EQ(pionsmorts[indice(4, 3)], 0);
  marquechainevivante(goban, 2, 3);
  EXPECT_EQ(pionsmorts, cartezero);

  // Only the dead part connected through dead stones comes back.
  pionsmorts[indice(1, 1)] = pionsmorts[indice(1, 2)] = pionsmorts[indice(2, 3)] = 1;
  TCarte vus = cartezero;
  marquevivantepartiemorte(goban, vus, 1, 1, 0);
  EXPECT_EQ(pionsmorts[indice(1, 1)], 0);
  EXPECT_EQ(pionsmorts[indice(1, 2)], 0);
  EXPECT_EQ(pionsmorts[indice(2, 3)], 1);

  // The map-driven marker needs marks of 1 to go on.
  pionsmorts = cartezero;
  TCarte marques = cartezero;
  marques[indice(1, 1)] = 1;
  marquemortesurcarte(goban, marques, 1, 1, 0);
  EXPECT_EQ(pionsmorts[indice(1, 1)], 1);
  EXPECT_EQ(pionsmorts[indice(1, 2)], 0);
  EXPECT_EQ(marques, cartezero);

  // The second form leaves 2 on the stones and 1 on their liberties.
  pionsmorts = cartezero;
  marques = cartezero;
  marques[indice(4, 3)] = marques[indice(4, 4)] = 1;
  marquemortesurcarte2(goban, marques, 4, 3, 0);
  EXPECT_EQ(marques[indice(4, 3)], 2);
  EXPECT_EQ(marques[indice(4, 4)], 2);
  EXPECT_EQ(marques[indice(5, 3)], 1);
  EXPECT_EQ(marques[indice(3, 4)], 1);
  EXPECT_EQ(pionsmorts[indice(4, 4)], 1);

  // Killing white revives the dead black chain touching it.
  const TPlateau g2 = position(R"(
      XXO..
      ..O..
      .....
      .....
      .....)");
  marquechainemorte(g2, 1, 1);
  marquechainemorterevivevoisins(g2, 1, 3);
  EXPECT_EQ(pionsmorts[indice(1, 3)], 1);
  EXPECT_EQ(pionsmorts[indice(2, 3)], 1);
  EXPECT_EQ(pionsmorts[indice(1, 1)], 0);
  EXPECT_EQ(pionsmorts[indice(1, 2)], 0);
}

TEST(MarquesMorts, LoneStones) {
  // Black (5,5) alone between two white walls: the points around it are white's.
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
  pierreisoleemorte(goban, 5, 5);
  EXPECT_EQ(pionsmorts[indice(5, 5)], 1);
  EXPECT_EQ(goban, avant);

  // With a stone on a diagonal point nothing is done.
  pionsmorts = cartezero;
  goban[indice(6, 6)] = blanc;
  pierreisoleemorte(goban, 5, 5);
  EXPECT_EQ(pionsmorts[indice(5, 5)], 0);

  // Alone on an empty board: only neutral points.
  goban = position(R"(
      .........
      .........
      .........
      .........
      ....X....
      .........
      .........
      .........
      .........)");
  pierreisoleemorte(goban, 5, 5);
  EXPECT_EQ(pionsmorts[indice(5, 5)], 0);
}

TEST(MarquesMorts, LoneEnemyStonesThatCannotReachAFriend) {
  // The black chain touches white (2,3), a lone stone walled in by black, and white
  // (4,4)-(4,5), two stones: never flagged.
  const TPlateau goban = position(R"(
      .XXX.
      XXOX.
      ..XX.
      ...OO
      .....)");
  carteterritoire.fill(vide);
  marquepierresseulesmortes(goban, 3, 3);
  marquepierresseulesmortes(goban, 3, 4);
  EXPECT_EQ(pionsmorts[indice(2, 3)], 1);
  EXPECT_EQ(pionsmorts[indice(4, 4)], 0);
  EXPECT_EQ(pionsmorts[indice(4, 5)], 0);
}

TEST(MarquesMorts, EnclosedChain) {
  const TPlateau goban = position(R"(
      .......
      .XXX...
      .X.X...
      .XXX...
      .......
      .......
      .......)");
  // White (3,3) inside a closed black ring: dead.
  TPlateau g = goban;
  g[indice(3, 3)] = blanc;
  calculeinfochaines(g);
  marquemorteencerclee(g, blanc, 0, 3, 3);
  EXPECT_EQ(pionsmorts[indice(3, 3)], 1);
  // The ring open at (4,3), with a white stone reachable inside the 5 x 5 window: alive.
  pionsmorts = cartezero;
  g[indice(4, 3)] = vide;
  g[indice(5, 5)] = blanc;
  calculeinfochaines(g);
  marquemorteencerclee(g, blanc, 0, 3, 3);
  EXPECT_EQ(pionsmorts[indice(3, 3)], 0);
}

TEST(MarquesMorts, SmallGroupsThroughDiagonals) {
  TPlateau goban = position(R"(
      X....
      .X...
      .....
      .....
      .....)");
  TListeVoisins groupe;
  TCarte vus = cartezero;
  groupediagonaljusqua4(goban, groupe, 4, vus, 1, 1);
  EXPECT_EQ(groupe.nombre(), 2);
  // Both points between them held by white: no link.
  goban = position(R"(
      XO...
      OX...
      .....
      .....
      .....)");
  groupe.vide();
  vus = cartezero;
  groupediagonaljusqua4(goban, groupe, 4, vus, 1, 1);
  EXPECT_EQ(groupe.nombre(), 1);
  // Four stones or more: count 4, three listed.
  goban = position(R"(
      XXXXX
      .....
      .....
      .....
      .....)");
  groupe.vide();
  vus = cartezero;
  groupediagonaljusqua4(goban, groupe, 4, vus, 1, 1);
  EXPECT_EQ(groupe.nombre(), 4);

  // Marking and removing small groups.
  goban = position(R"(
      XXXXX
      .....
      ...X.
      .....
      X....)");
  TListeChaine liste;
  liste.ajoute(1, 1);
  liste.ajoute(3, 4);
  liste.ajoute(0, 0);
  liste.ajoute(5, 1);
  TCarte sortie = cartezero;
  marquepetitsgroupes(4, liste, goban, sortie, noir);
  EXPECT_EQ(sortie[indice(1, 1)], 0);
  EXPECT_EQ(sortie[indice(3, 4)], 1);
  EXPECT_EQ(sortie[indice(5, 1)], 1);

  const uint8_t drapeaux[2] = {0, 1};  // spares the second entry
  retirepetitsgroupes(TPoint{}, drapeaux, 4, liste, goban, noir);
  EXPECT_EQ(goban[indice(1, 1)], noir);
  EXPECT_EQ(goban[indice(3, 4)], noir);
  EXPECT_EQ(goban[indice(5, 1)], vide);
  // n = 0: only the extra point.
  retirepetitsgroupes(TPoint{3, 4}, drapeaux, 0, liste, goban, noir);
  EXPECT_EQ(goban[indice(3, 4)], vide);
}

}  // namespace
}  // namespace moteur

namespace moteur {
namespace {

// A stone is in a flagged group when some candidate point of the other side has flagged it
// in its analysis record: the computer's stones are looked up in the player's records.
TEST(MarquesMorts, PointInFlaggedGroups) {
  essai::position(R"(
      X....
      .....
      ..O..
      .....
      .....)");
  couleurordi = noir;
  pointscandidatsordi = cartezero;
  pointscandidatsjoueur = cartezero;
  for (auto* a : {&analysesparpointordi, &analysesparpointjoueur})
    for (TAnalysePoint& r : *a) r.cartedrapeaux = cartenulleentiers;

  EXPECT_FALSE(pointdansgroupesmarques(1, 1));
  // Flag set, but on a point that is not a candidate: not seen.
  analysesparpointjoueur[indice(4, 4)].cartedrapeaux[indice(1, 1)] = 0x800;
  EXPECT_FALSE(pointdansgroupesmarques(1, 1));
  pointscandidatsjoueur[indice(4, 4)] = 1;
  EXPECT_TRUE(pointdansgroupesmarques(1, 1));
  // Another bit is not the flag; the computer's own records are not searched for its stones.
  analysesparpointjoueur[indice(4, 4)].cartedrapeaux[indice(1, 1)] = 0x1000;
  analysesparpointordi[indice(4, 4)].cartedrapeaux[indice(1, 1)] = 0x800;
  pointscandidatsordi[indice(4, 4)] = 1;
  EXPECT_FALSE(pointdansgroupesmarques(1, 1));
  // A player's stone is looked up in the computer's records.
  analysesparpointordi[indice(4, 4)].cartedrapeaux[indice(3, 3)] = 0x800;
  EXPECT_TRUE(pointdansgroupesmarques(3, 3));
}

}  // namespace
}  // namespace moteur
