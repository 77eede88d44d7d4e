// Distance maps, path candidates and node generators of the connection readings: how far the
// distance crosses enemy chains, which points lie on the paths, the capture that settles an
// owner's node, and the bounds that keep a path search from hanging.

#include <gtest/gtest.h>

#include <vector>

#include "tests/engine/connection/outils.h"

namespace moteur {
namespace {

using essai::cartede;
using essai::positionconnexion;

// Target black (5, 5); white (5, 6) beside it with three liberties, unless a black stone on
// (6, 6) takes one of them.
constexpr const char* ciblebloquee = R"(
.........
.........
.........
.........
....XO...
.........
.........
.........
.........)";
constexpr const char* ciblebloqueefaible = R"(
.........
.........
.........
.........
....XO...
.....X...
.........
.........
.........)";

TEST(CarteDistancesConnexion, EnemyChainNextToTheTargetIsCrossedOnlyWhenDeadOrWeak) {
  const struct {
    const char* nom;
    const char* diagramme;
    bool mort;
    uint8_t audela;  // distance of (5, 7), behind the white stone
  } cas[] = {
      // Three liberties: (5, 7) is reached around the stone, (4, 5) (4, 6) (4, 7) (5, 7).
      {"three liberties", ciblebloquee, false, 5},
      {"flagged dead", ciblebloquee, true, 3},
      {"two liberties", ciblebloqueefaible, false, 3},
  };
  for (const auto& c : cas) {
    const TPlateau goban = positionconnexion(c.diagramme);
    TCarte morts = cartezero;
    if (c.mort) morts[indice(5, 6)] = 1;
    TCarte distances;
    cartedistancesconnexion(goban, morts, cartede({{5, 5}}), distances, blanc);
    EXPECT_EQ(distances[indice(5, 5)], 1) << c.nom;
    EXPECT_EQ(distances[indice(5, 6)], 2) << c.nom << ": the enemy stone touching the target";
    EXPECT_EQ(distances[indice(4, 5)], 2) << c.nom;
    EXPECT_EQ(distances[indice(5, 7)], c.audela) << c.nom << essai::dessincarte(distances);
  }
}

TEST(CarteDistancesConnexion, ChainsAreReachedWholeAndEnemyStonesNeverBeyondTwo) {
  // A black chain two steps from the source gets one value on all its stones; the white chain
  // that does not touch the source is never given a distance.
  const TPlateau goban = positionconnexion(R"(
.........
.........
.........
.........
..X......
.........
..XXX....
.......O.
.......O.)");
  TCarte distances;
  cartedistancesconnexion(goban, cartezero, cartede({{5, 3}}), distances, blanc);
  EXPECT_EQ(distances[indice(6, 3)], 2);
  for (int32_t y : {3, 4, 5}) EXPECT_EQ(distances[indice(7, y)], 3) << y;
  EXPECT_EQ(distances[indice(8, 8)], 0);
  EXPECT_EQ(distances[indice(9, 8)], 0);
  // Liberties of the chain reached at the second step get 3 with it.
  EXPECT_EQ(distances[indice(8, 5)], 3);
  EXPECT_EQ(distances[indice(7, 6)], 3);
}

TEST(CandidatsChemin, OnlyALinkedGroupHoldingATargetGivesPathPoints) {
  // (5, 3) and (6, 4) are diagonal neighbours: one linked group. The target (5, 7) lies
  // outside it.
  const TPlateau goban = positionconnexion(R"(
.........
.........
.........
.........
..X...X..
...X.....
.........
.........
.........)");
  TListePlateau liste;
  candidatschemin(goban, cartede({{5, 7}}), liste, noir, blanc, 5, 3);
  EXPECT_EQ(liste.nombre(), 0);

  // With (6, 4) as the target the descent starts from (5, 3) (distance 3) and lists the
  // chain's liberties in table order: the two next to the target at distance 2, and the two
  // the distances never reached (0 counts as lower).
  candidatschemin(goban, cartede({{6, 4}}), liste, noir, blanc, 5, 3);
  const std::vector<TPoint> attendu = {{6, 3}, {5, 2}, {4, 3}, {5, 4}};
  EXPECT_EQ(essai::points(liste), attendu);
}

TEST(DistancesVersGroupeLie, AChainOutOfReachEndsThePasses) {
  // The black stone (1, 1) is shut in by white: no pass reaches it, and the passes stop once
  // nothing grows instead of running on.
  const TPlateau goban = positionconnexion(R"(
XO.......
O........
.........
.........
.........
.........
.........
.........
........X)");
  TCarte distances = cartede({{9, 9}});
  distancesversgroupelie(goban, distances, blanc, 1, 1);
  EXPECT_EQ(distances[indice(1, 1)], 0);
  EXPECT_EQ(distances[indice(3, 3)], 13);  // the passes did grow over the board

  // A chain that already holds a value is reached: nothing more is written.
  TCarte deja = cartede({{9, 9}, {1, 1}});
  const TCarte avant = deja;
  distancesversgroupelie(goban, deja, blanc, 1, 1);
  EXPECT_EQ(deja, avant);
}

// Black (5, 3) touches white (5, 4), in atari on (4, 4); the white stone also touches the
// black chain (5, 5) (6, 5) (6, 4).
constexpr const char* blancenatari = R"(
.........
.........
.........
.........
..XOX....
...XX....
.........
.........
.........)";

TEST(GenerateursConnexion, CaptureOfACuttingChainInAtariSettlesTheOwnersNode) {
  const TPlateau goban = positionconnexion(blancenatari);
  const TCarte cible = essai::chaine(goban, 5, 5);
  TCarte distances;
  cartedistancesconnexion(goban, cartezero, cible, distances, blanc);
  ASSERT_EQ(distances[indice(5, 4)], 2);

  for (auto generateur : {&coupsconnexionchainefaible, &coupsvoisinsfaiblesconnexion}) {
    TListePlateau liste;
    TCarte listes = cartezero;
    generateur(goban, liste, listes, distances, 5, 3, 0);
    EXPECT_EQ(liste.nombre(), connexionparcapture);
  }

  // The cutter's generator has no such stop: it lists the chain's liberties and the point
  // that saves the stone in atari.
  TListePlateau liste;
  TCarte listes = cartezero;
  coupscoupurechainefaible(goban, liste, listes, 5, 3, 0);
  const std::vector<TPoint> attendu = {{6, 3}, {4, 3}, {4, 4}, {5, 2}};
  EXPECT_EQ(essai::points(liste), attendu);
}

TEST(GenerateursConnexion, AStoneInAtariAwayFromTheTargetGivesItsLiberty) {
  const TPlateau goban = positionconnexion(blancenatari);
  TCarte distances;
  cartedistancesconnexion(goban, cartezero, cartede({{9, 9}}), distances, blanc);
  TListePlateau liste;
  TCarte listes = cartezero;
  coupsconnexionchainefaible(goban, liste, listes, distances, 5, 3, 0);
  // The chain's own liberties, and the capture point of the white stone.
  const std::vector<TPoint> attendu = {{6, 3}, {4, 3}, {4, 4}, {5, 2}};
  EXPECT_EQ(essai::points(liste), attendu);
  liste.vide();
  listes = cartezero;
  coupsvoisinsfaiblesconnexion(goban, liste, listes, distances, 5, 3, 0);
  EXPECT_EQ(essai::points(liste), (std::vector<TPoint>{TPoint{4, 4}}));
}

}  // namespace
}  // namespace moteur
