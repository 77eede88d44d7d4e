#include <gtest/gtest.h>

#include "tests/engine/capture/outils.h"

namespace moteur {
namespace {

using essai::dessin;
using essai::position;

// A map with 1 on the listed points.
TCarte marques(std::initializer_list<TPoint> points) {
  TCarte carte = cartezero;
  for (const TPoint& p : points) carte[indice(p.x, p.y)] = 1;
  return carte;
}

TEST(Yeux, IntruderLiberties) {
  // (3, 3) between lone black stones of three liberties each.
  struct Cas {
    const char* diagramme;
    int32_t attendu;
  };
  const Cas cas[] = {
      {".....\n..X..\n.X.X.\n..X..\n.....", 0},   // four stones: an opponent stone has none
      {".....\n..X..\n.X...\n..X..\n.....", 1},   // three stones and one empty point
      {".....\n..X..\n.....\n..X..\n.....", -1},  // two empty neighbours
      {".....\n..X..\n.X.O.\n..X..\n.....", -1},  // a neighbour of the other colour
      {"..O..\n.OXO.\n.X.X.\n..X..\n.....", -1},  // a neighbour of the colour in atari
  };
  for (const Cas& c : cas) {
    const TPlateau goban = position(c.diagramme);
    EXPECT_EQ(libertesintrus(goban, noir, 3, 3), c.attendu) << dessin(goban);
  }
}

TEST(Yeux, PossibleEyeOfALiberty) {
  const TPlateau goban = position(".....\n..X..\n.X.X.\n..X..\n.....");
  const TCarte groupe = marques({{2, 3}, {4, 3}, {3, 2}, {3, 4}});
  EXPECT_EQ(oeilpossibleliberte(goban, groupe, noir, 3, 3), 0);
  // One of the four stones belongs to another group, and nothing else touches the point.
  const TCarte troisseules = marques({{2, 3}, {4, 3}, {3, 2}});
  EXPECT_EQ(oeilpossibleliberte(goban, troisseules, noir, 3, 3), 2);
  // One empty neighbour: a half eye; two: no eye.
  const TPlateau ouvert = position(".....\n..X..\n.X...\n..X..\n.....");
  EXPECT_EQ(oeilpossibleliberte(ouvert, groupe, noir, 3, 3), 1);
  const TPlateau large = position(".....\n..X..\n.....\n..X..\n.....");
  EXPECT_EQ(oeilpossibleliberte(large, groupe, noir, 3, 3), -1);
  // An other-colour stone with more than two liberties next to the point: no eye.
  const TPlateau intrus = position(".....\n..X..\n.X.O.\n..X..\n.....");
  EXPECT_EQ(oeilpossibleliberte(intrus, groupe, noir, 3, 3), -1);
}

TEST(Yeux, ControlledPoints) {
  const TPlateau deux = position(".....\n.X...\n.....\n...X.\n.....");
  EXPECT_FALSE(pointnoncontrole(deux, noir, 3, 3));
  const TPlateau un = position(".....\n.X...\n.....\n.....\n.....");
  EXPECT_TRUE(pointnoncontrole(un, noir, 3, 3));
  EXPECT_FALSE(pointnoncontrole(un, noir, 2, 2));  // not empty
  // On the edge one diagonal stone is enough.
  EXPECT_FALSE(pointnoncontrole(un, noir, 1, 3));
  EXPECT_TRUE(pointnoncontrole(un, noir, 1, 5));
  // Dead diagonal stones do not control the point; a dead orthogonal one still does.
  position(".....\n.X...\n.....\n...X.\n.....");
  pionsmorts[indice(2, 2)] = 1;
  pionsmorts[indice(4, 4)] = 1;
  EXPECT_TRUE(pointnoncontroleparvivants(deux, noir, 3, 3));
  const TPlateau orthogonal = position(".....\n.....\n.X...\n.....\n.....");
  pionsmorts[indice(3, 2)] = 1;
  EXPECT_FALSE(pointnoncontroleparvivants(orthogonal, noir, 3, 3));
}

TEST(Yeux, ConnectingMove) {
  // Only (x + 1, y) is an own stone; the empty orthogonal points are open to the opponent.
  const TPlateau seul = position(".....\n.....\n..X..\n..X..\n.....");
  EXPECT_FALSE(coupreliant(seul, 3, 3));
  // Own stones at (x + 1, y) and (x - 1, y) with other points between them.
  const TPlateau joint = position(".....\n..X..\n..X..\n..X..\n.....");
  EXPECT_TRUE(coupreliant(joint, 3, 3));
  // An empty orthogonal point where an opponent stone would have a single liberty.
  const TPlateau ferme = position(".....\n..XX.\n..X..\n..XX.\n.....");
  EXPECT_TRUE(coupreliant(ferme, 3, 3));
}

TEST(Yeux, CompleteEyeByItsDiagonals) {
  // The eye (3, 3) of a group whose stones are marked; its other diagonals vary.
  const TCarte groupe = marques({{2, 3}, {4, 3}, {3, 2}, {3, 4}, {4, 4}, {2, 2}});
  TPointsCles cles{};
  const TPlateau deuxvides = position(".....\n.XX..\n.X.X.\n..XX.\n.....");
  EXPECT_EQ(oeilcomplet(groupe, deuxvides, cles, 2, 3, 3, noir), 2);
  EXPECT_EQ(cles[0], (TPoint{4, 2}));
  EXPECT_EQ(cles[1], (TPoint{2, 4}));
  EXPECT_FALSE(oeilsansfauxdiagonal(groupe, deuxvides, 3, 3, noir));

  const TCarte presque = marques({{2, 3}, {4, 3}, {3, 2}, {3, 4}, {4, 4}, {2, 2}, {2, 4}});
  const TPlateau unsolide = position(".....\n.XXX.\n.X.X.\n.OXX.\n.....");
  EXPECT_EQ(oeilcomplet(presque, unsolide, cles, 2, 3, 3, noir), 1);
  EXPECT_TRUE(oeilsansfauxdiagonal(presque, unsolide, 3, 3, noir));
  const TPlateau solideetvide = position(".....\n.XX..\n.X.X.\n.OXX.\n.....");
  EXPECT_EQ(oeilcomplet(groupe, solideetvide, cles, 2, 3, 3, noir), 0);
}

TEST(Yeux, EdgeEyeWithAnOpenDiagonal) {
  // The edge eye (1, 3): white can play on the empty diagonal (2, 2) and keep two liberties.
  const TPlateau goban = position(R"(
    .X.X.
    ..XX.
    .....
    .....
    .....)");
  const TCarte groupe = marques({{1, 2}, {1, 4}, {2, 3}, {2, 4}});
  TPointsCles cles{};
  EXPECT_EQ(oeilcomplet(groupe, goban, cles, 2, 1, 3, noir), 0);
  EXPECT_FALSE(oeilsansfauxdiagonal(groupe, goban, 1, 3, noir));
  // Once the diagonal is black and in the group, the eye is proven.
  const TPlateau ferme = position(R"(
    .X.X.
    .XXX.
    .....
    .....
    .....)");
  const TCarte tout = marques({{1, 2}, {1, 4}, {2, 2}, {2, 3}, {2, 4}});
  EXPECT_EQ(oeilcomplet(tout, ferme, cles, 2, 1, 3, noir), 1);
}

TEST(Yeux, EnclosedRegion) {
  // The region (1, 1)-(1, 2) is enclosed by the black group alone; (1, 5)-(1, 9) touches white.
  TPlateau goban = position(R"(
    ..X....O.
    XXX......
    .........
    .........
    .........
    .........
    .........
    .........
    .........)");
  const uint8_t b = noir, w = blanc;
  TCarte statut = cartezero;
  TCarte travail = essai::chaine(goban, 2, 1);
  uint8_t trouve = 0;
  regionfermee(trouve, goban, b, w, travail, statut, 1, 1, 0);
  EXPECT_EQ(trouve, 0);
  EXPECT_EQ(travail[indice(1, 2)], 2);
  EXPECT_EQ(statut[indice(1, 1)], 2);
  EXPECT_EQ(travail[indice(1, 3)], 2);  // the wall around the region
  // Flooding from the same point again meets the classified points.
  trouve = 0;
  regionfermee(trouve, goban, b, w, travail, statut, 1, 2, 0);
  EXPECT_EQ(trouve, 1);
  travail = essai::chaine(goban, 2, 1);
  trouve = 0;
  regionfermee(trouve, goban, b, w, travail, statut, 1, 4, 0);
  EXPECT_EQ(trouve, 1);
}

TEST(Yeux, TwoEyesJoinedByOneGroup) {
  // The diagonal (4, 4)-(5, 5) holds while both cutting points are empty, not once white holds
  // one of them and can play on the other without being in atari.
  TPlateau goban = position(R"(
    .........
    .........
    ...X.....
    ..XX.....
    ....X....
    .........
    .........
    .........
    .........)");
  EXPECT_TRUE(connexiondeuxyeux(goban, noir, blanc, 3, 3, 6, 5, 4, 3));
  goban = position(R"(
    .........
    .........
    ...X.....
    ..XXO....
    ....X....
    .........
    .........
    .........
    .........)");
  EXPECT_FALSE(connexiondeuxyeux(goban, noir, blanc, 3, 3, 6, 5, 4, 3));
  // With (5, 4) a self-atari for white the link holds again.
  goban = position(R"(
    .........
    .........
    ...X.....
    ..XXO....
    ..X.X....
    ...X.....
    .........
    .........
    .........)");
  EXPECT_TRUE(connexiondeuxyeux(goban, noir, blanc, 3, 3, 6, 5, 4, 3));
}

TEST(Yeux, ThreatsAndRegionValues) {
  // (3, 3): its empty neighbour (3, 4) has a white stone of 4 liberties beyond it.
  const TPlateau goban = position(".....\n.....\n.....\n..X..\n.....");
  EXPECT_FALSE(videvoisinmenace(goban, blanc, 3, 3));
  const TPlateau menace = position(".....\n.....\n....O\n.....\n.....");
  EXPECT_TRUE(videvoisinmenace(menace, blanc, 3, 3));
  pionsmorts[indice(3, 5)] = 1;
  EXPECT_FALSE(videvoisinmenace(menace, blanc, 3, 3));

  TCarte region = cartezero;
  region[indice(2, 3)] = 1;
  region[indice(3, 4)] = 1;
  const TPlateau vide5 = position(".....\n.....\n.....\n.....\n.....");
  EXPECT_EQ(valeurpointregion(vide5, region, blanc, 3, 3), 2);
  EXPECT_EQ(valeurpointregion(vide5, cartezero, blanc, 3, 3), -1);
  const TPlateau touche = position(".....\n.....\n..O..\n.....\n.....");
  EXPECT_EQ(valeurpointregion(touche, region, blanc, 3, 2), 0);
  const TPlateau diagonales = position(".....\n.O...\n.....\n...O.\n.....");
  EXPECT_EQ(valeurpointregion(diagonales, region, blanc, 3, 3), 0);
}

TEST(Yeux, LoneStoneLiftedForItsTest) {
  TPlateau goban = position(".....\n.....\n..X..\n.....\n.....");
  const TPlateau avant = goban;
  // With the stone lifted, its first empty neighbour (4, 3) has no white stone around it.
  EXPECT_TRUE(libertedelapierreisolee(goban, noir, 3, 3));
  EXPECT_EQ(goban, avant);
  TPlateau controle = position(".....\n.....\n..X..\n...X.\n.....");
  EXPECT_FALSE(libertedelapierreisolee(controle, noir, 3, 3));
}

}  // namespace
}  // namespace moteur
