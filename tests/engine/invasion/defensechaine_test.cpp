// The depth-2 candidates for the root move's chain: the player's moves that kill the computer's
// chain when it is short of liberties, and the liberties of the chains whose fate the root move
// changed, on positions worked out by hand.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "tests/engine/board/preparation.h"
#include "tests/engine/invasion/outils.h"

namespace moteur {
namespace {

using essai::points;
using essai::positionforce;

int32_t i(int32_t x, int32_t y) { return indice(x, y); }
using Points = std::vector<TPoint>;

Points ensemble(TListe liste) {
  Points v = points(liste);
  std::sort(v.begin(), v.end(),
            [](const TPoint& a, const TPoint& b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
  return v;
}

// Black's root move (1, 1) has two liberties, (2, 1) and (1, 2); white's (3, 1) has two too,
// (2, 1) and (4, 1). White on either liberty of (1, 1) leaves it in atari: both kept. The
// liberty (4, 1) of white's weak chain is tried as well, but black then connects out through
// (2, 1) or (1, 2) to (2, 2)-(3, 2): not kept.
constexpr const char* kCoin = R"(
X........
.X.......
OX.......
.........
.........
.........
.........
.........
.........)";

TEST(CoupsDefenseChaineFaible, ThePlayersMovesThatLeaveTheChainInAtariOrCaught) {
  TPlateau goban = positionforce(kCoin);
  const int32_t r = i(1, 1);
  zonesparpoint[r] = cartezero;
  const TPlateau avant = goban;
  TListePlateau liste;
  liste.ajoute(5, 5);
  coupsdefensechainefaible(goban, 0, liste, coupnul, 1, 1);
  EXPECT_EQ(goban, avant);
  EXPECT_EQ(points(liste), (Points{{5, 5}, {2, 1}, {1, 2}}));
  EXPECT_NE(zonesparpoint[r][i(2, 1)] & 0x20, 0);
  EXPECT_NE(zonesparpoint[r][i(1, 2)] & 0x20, 0);
  EXPECT_EQ(zonesparpoint[r][i(4, 1)] & 0x20, 0);

  // The second pass takes the kept points from the root move's map, in board order.
  zonesparpoint[r][i(7, 7)] |= 0x20;  // another kept point, empty
  zonesparpoint[r][i(3, 1)] |= 0x20;  // a stone now: not a move
  zonesparpoint[r][i(8, 8)] = 0x10;   // another bit
  liste.vide();
  liste.ajoute(1, 2);
  coupsdefensechainefaible(goban, 1, liste, coupnul, 1, 1);
  EXPECT_EQ(points(liste), (Points{{1, 2}, {2, 1}, {7, 7}}));
  zonesparpoint[r] = cartezero;
}

// Black's root move (1, 1) is in atari on (2, 1) next to white's (1, 2), a weak stone with the
// two liberties (2, 2) and (1, 3). The weak stone itself is collected, not its liberties: with
// (2, 1), two points and no ko point, so the empty points around them join: the 8-neighbours of
// (2, 1) in their order, (3, 1), (3, 2), (2, 2), then the 4-neighbour (1, 3) of (1, 2). The
// stone point is not played; every other point leaves black's stone in atari or takes it.
// Collecting the weak stone's liberties instead gives three points and never tries (3, 1) or
// (3, 2).
TEST(CoupsDefenseChaineFaible, AWeakEnemyStoneIsCollectedItselfNotItsLiberties) {
  TPlateau goban = positionforce(R"(
XO...
.....
.....
.....
.....)");
  const int32_t r = i(1, 1);
  zonesparpoint[r] = cartezero;
  TListePlateau liste;
  coupsdefensechainefaible(goban, 0, liste, coupnul, 1, 1);
  const Points gardes{{2, 1}, {3, 1}, {3, 2}, {2, 2}, {1, 3}};
  EXPECT_EQ(points(liste), gardes);
  for (const TPoint& p : gardes)
    EXPECT_NE(zonesparpoint[r][i(p.x, p.y)] & 0x20, 0) << p.x << "-" << p.y;
  EXPECT_EQ(zonesparpoint[r][i(1, 2)], 0);
  zonesparpoint[r] = cartezero;
}

TEST(CoupsDefenseChaineFaible, OnlyForTheComputersLivingChainShortOfLiberties) {
  struct C {
    const char* nom;
    const char* diagramme;
    TPoint racine;
    uint8_t morte;
  } cas[] = {
      {"a white root stone",
       "O........\n.X.......\nOX.......\n"
       ".........\n.........\n"
       ".........\n.........\n.........\n.........\n",
       {1, 1},
       0},
      {"a dead chain", kCoin, {1, 1}, 1},
      {"four liberties", kCoin, {5, 5}, 0},
  };
  for (const C& c : cas) {
    TPlateau goban = positionforce(c.diagramme);
    if (c.racine.x == 5) {
      goban[i(5, 5)] = noir;
      calculeinfochaines(goban);
    }
    const int32_t r = i(c.racine.x, c.racine.y);
    pionsmorts[r] = c.morte;
    zonesparpoint[r] = cartezero;
    TListePlateau liste;
    coupsdefensechainefaible(goban, 0, liste, coupnul, c.racine.x, c.racine.y);
    EXPECT_EQ(liste.nombre(), 0) << c.nom;
    EXPECT_EQ(zonesparpoint[r], cartezero) << c.nom;
    pionsmorts = cartezero;
  }
}

// The root move (5, 5) kills white's (3, 3) and brings black's (7, 7) back to life; white's
// (3, 7) keeps its fate, and white's (8, 2), killed too, lies outside the played-moves zone, as
// does (7, 8). The ko point (2, 3) and the listed (4, 3) are not appended.
constexpr const char* kStatuts = R"(
.........
.........
..O...O..
.........
.........
.........
......X..
.O.......
.........)";

struct CasSurvie {
  const char* nom;
  int32_t comptemorts, survieordi;
  TPoint racine;
  Points nouveaux;
};

TEST(AjouteLibertesSurvie, TheLibertiesOfTheChainsTheRootMoveChanged) {
  const CasSurvie cas[] = {
      {"kills and revives", 1, 0, {5, 5}, {{3, 2}, {3, 4}, {6, 7}, {7, 6}, {8, 7}}},
      {"a survival move only: its own liberties", 0, 20, {5, 5}, {{4, 5}, {5, 4}, {5, 6}, {6, 5}}},
      {"neither", 0, 0, {5, 5}, {}},
      {"a pass at the root", 1, 20, {0, 0}, {}},
  };
  for (const CasSurvie& c : cas) {
    positionforce(kStatuts);
    TPlateau goban = gobancourant;
    goban[i(5, 5)] = noir;
    calculeinfochaines(goban);
    TAnalysePoint& a = analysesparpointordi[i(5, 5)];
    a = TAnalysePoint{};
    a.comptemorts = c.comptemorts;
    a.cartemortsapres[i(3, 3)] = a.cartemortsapres[i(8, 2)] = 1;
    pionsmortssiordijoue[i(7, 7)] = 1;
    zonecoupsjoues.fill(1);
    for (int32_t x = 7; x <= 9; ++x)
      for (int32_t y = 1; y <= 3; ++y) zonecoupsjoues[i(x, y)] = 0;
    zonecoupsjoues[i(7, 8)] = 0;
    TCarteEntiers survieordi = cartenulleentiers;
    survieordi[i(5, 5)] = c.survieordi;
    std::array<TPoint, profondeursrecherche> chemin{};
    chemin[1] = c.racine;
    TListePlateau liste;
    liste.ajoute(4, 3);
    ajoutelibertessurvie(survieordi, cartenulleentiers, goban, 2, liste, TPoint{2, 3}, chemin);
    ASSERT_GE(liste.nombre(), 1) << c.nom;
    EXPECT_EQ(liste[1], (TPoint{4, 3})) << c.nom;
    retireentree(liste, 1);
    EXPECT_EQ(ensemble(liste), c.nouveaux) << c.nom;
    pionsmortssiordijoue = cartezero;
    zonecoupsjoues = cartezero;
    a = TAnalysePoint{};
  }
}

}  // namespace
}  // namespace moteur
