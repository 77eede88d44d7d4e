#include <gtest/gtest.h>

#include <vector>

#include "engine/reading/captureinterne.h"
#include "tests/engine/capture/outils.h"

namespace moteur {
namespace {

using essai::position;

std::vector<TPoint> points(TListe liste) {
  std::vector<TPoint> v;
  for (int32_t k = 1; k <= liste.nombre(); ++k) v.push_back(liste[k]);
  return v;
}

bool contient(TListe liste, TPoint p) {
  for (int32_t k = 1; k <= liste.nombre(); ++k)
    if (liste[k] == p) return true;
  return false;
}

// The reading context around the chain on (x, y), as the entry leaves it.
capture::TContexte& contexte(TPlateau& goban, int32_t x, int32_t y) {
  capture::TContexte& c = capture::contexte;
  c.goban = &goban;
  c.x0 = x;
  c.y0 = y;
  c.defenseur = goban[indice(x, y)];
  c.attaquant = c.defenseur == noir ? blanc : noir;
  c.limite = c.limite0 = 8;
  c.zone.vide();
  c.sequence.fill(TPoint{});
  c.urgents = cartezero;
  return c;
}

TEST(CoupsCapture, SelfAtariMovesGoLast) {
  // Black to move: (1, 1) and (9, 9) would leave the black stone in atari.
  const TPlateau goban = position(R"(
    .O.......
    .........
    .........
    .........
    .........
    .........
    .........
    .........
    .......O.)");
  TListeCoords<8> liste;
  for (const TPoint p : {TPoint{5, 5}, TPoint{1, 1}, TPoint{5, 8}, TPoint{9, 9}})
    liste.ajoute(p.x, p.y);
  capture::trisansautoatari(goban, TPoint{}, liste, noir, blanc, 1);
  const std::vector<TPoint> attendu = {{5, 5}, {5, 8}, {9, 9}, {1, 1}};
  EXPECT_EQ(points(liste), attendu);
}

TEST(CoupsCapture, EmptyRegionMapKeepsReservedAndWeakNeighbourPoints) {
  // The white stone (3, 3) has two liberties; (2, 3) touches it.
  const TPlateau goban = position(R"(
    .........
    .........
    .XOX.....
    ..X......
    .........
    .........
    .........
    .........
    .........)");
  TListeCoords<8> liste;
  for (const TPoint p : {TPoint{7, 7}, TPoint{2, 3}, TPoint{8, 2}}) liste.ajoute(p.x, p.y);
  TCarte marques = cartezero;
  marques[indice(8, 2)] = 1;  // reserved by a generator
  niveaureel = 5;
  capture::filtrecoupsparregion(goban, cartezero, marques, 7, liste, blanc);
  const std::vector<TPoint> attendu = {{2, 3}, {8, 2}};
  EXPECT_EQ(points(liste), attendu);
  EXPECT_EQ(marques[indice(2, 3)], 1);
  EXPECT_EQ(marques[indice(7, 7)], 0);
  // A region value within the threshold keeps a point.
  TCarte region = cartezero;
  region[indice(7, 7)] = 3;
  liste.vide();
  liste.ajoute(7, 7);
  capture::filtrecoupsparregion(goban, region, marques, 2, liste, blanc);
  EXPECT_EQ(liste.nombre(), 0);
  liste.ajoute(7, 7);
  capture::filtrecoupsparregion(goban, region, marques, 3, liste, blanc);
  EXPECT_EQ(liste.nombre(), 1);
}

TEST(CoupsCapture, DefencesOfAChainInAtari) {
  // Black (1, 1) in atari on (2, 1); the white stone (1, 2) next to it is in atari on (2, 2).
  TPlateau goban = position(R"(
    XOX......
    .........
    .........
    .........
    .........
    .........
    .........
    .........
    .........)");
  capture::TContexte& c = contexte(goban, 1, 1);
  capture::TCandidats liste;
  TCarte marques = cartezero;
  capture::generedefenses(marques, liste, 0, 0, 2, TPoint{}, TPoint{}, c);
  EXPECT_EQ(liste.nombre(), 2);
  EXPECT_TRUE(contient(liste, TPoint{2, 1}));
  EXPECT_TRUE(contient(liste, TPoint{2, 2}));
  EXPECT_EQ(marques[indice(liste[1].x, liste[1].y)], 1);
  // The ko point of the node above is never listed.
  capture::generedefenses(marques, liste, 0, 0, 2, TPoint{}, TPoint{2, 2}, c);
  EXPECT_EQ(points(liste), (std::vector<TPoint>{TPoint{2, 1}}));
}

TEST(CoupsCapture, DefencesAnswerTheAttackersLastMoveOnce) {
  // White's last move (1, 2) is in atari on (1, 1): the defender of (5, 5) may take it. Its
  // stones are then handled: the black stone (1, 3) in atari next to it is not an answer of
  // this chain's defence.
  TPlateau goban = position(R"(
    .OXO.....
    .X.......
    .........
    .........
    ....X....
    .........
    .........
    .........
    .........)");
  niveaureel = 7;
  tablecaptureactive = 0;
  capture::TContexte& c = contexte(goban, 5, 5);
  c.sequence[1] = TPoint{1, 2};
  capture::TCandidats liste;
  TCarte marques = cartezero;
  capture::generedefenses(marques, liste, 2, 1, 2, TPoint{}, TPoint{}, c);
  EXPECT_EQ(points(liste), (std::vector<TPoint>{{6, 5}, {4, 5}, {5, 6}, {5, 4}, {1, 1}}));
}

TEST(CoupsCapture, AttacksOfAChainWithOneLibertyAndAKo) {
  // Black (5, 5) has one liberty (5, 6); the ko point (3, 3) adds its empty neighbours.
  TPlateau goban = position(R"(
    .........
    .........
    .........
    ....O....
    ...OX....
    ....O....
    .........
    .........
    .........)");
  capture::TContexte& c = contexte(goban, 5, 5);
  capture::TCandidats liste;
  TCarte marques = cartezero;
  tablecaptureactive = 0;
  capture::genereattaques(marques, liste, TPoint{3, 3}, 0, 0, 3, c);
  EXPECT_TRUE(contient(liste, TPoint{5, 6}));
  for (const TPoint p : {TPoint{4, 6}, TPoint{6, 6}, TPoint{4, 7}, TPoint{5, 7}, TPoint{6, 7},
                         TPoint{2, 3}, TPoint{4, 3}, TPoint{3, 2}, TPoint{3, 4}})
    EXPECT_TRUE(contient(liste, p)) << p.x << "," << p.y;
  EXPECT_FALSE(contient(liste, TPoint{3, 3}));  // the ko point itself
  EXPECT_EQ(marques[indice(5, 6)], 1);          // the liberty of a weak chain is reserved
}

TEST(CoupsCapture, ZoneAroundTheChainIsBoundedByItsList) {
  TPlateau goban = position(R"(
    .........
    .........
    .........
    .........
    ....X....
    .........
    .........
    .........
    .........)");
  // The 5 x 5 window without its corners, the stone and its four liberties.
  TListeCoords<300> zone;
  capture::zoneautourdelachaine(cartezero, goban, zone, 4, 5, 5);
  EXPECT_EQ(zone.nombre(), 16);
  EXPECT_FALSE(contient(zone, TPoint{5, 6}));
  EXPECT_FALSE(contient(zone, TPoint{3, 3}));
  // A short list keeps what fits and nothing is written past it.
  struct {
    TListeCoords<3> liste;
    TPoint garde{77, 77};
  } court;
  capture::zoneautourdelachaine(cartezero, goban, court.liste, 4, 5, 5);
  EXPECT_EQ(court.liste.nombre(), 3);
  EXPECT_EQ(court.garde, (TPoint{77, 77}));
  // Points with a region value above the threshold stay out.
  TCarte region = cartezero;
  region[indice(4, 4)] = 5;
  zone.vide();
  capture::zoneautourdelachaine(region, goban, zone, 4, 5, 5);
  EXPECT_EQ(zone.nombre(), 15);
}

}  // namespace
}  // namespace moteur
