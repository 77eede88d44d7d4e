// The Monte-Carlo life test around a stone next to an enemy chain in atari: a dead one is taken
// off and its point joins the stone, a live one makes the stone's empty neighbours its own.
// The positions leave at most two points to fill, so every fill is the same and the value is
// worked out by hand: the living friendly chains the stone's new group touches, plus one per
// neutral point it covers.

#include <gtest/gtest.h>

#include "engine/strength/montecarlo.h"
#include "tests/engine/miseajour/outils.h"

namespace moteur {
namespace {

using essai::position;
using essai::TEtatRendu;

// The test of the black stone on (5, 5), the computer's, with no link, attack or invasion flag;
// board, chain table and dead map must come back.
int32_t testepierre(TPlateau& goban) {
  TListeFenetre liste;
  int32_t sortie = -1;
  const TEtatRendu rendu(goban);
  const TCarte morts = pionsmorts;
  const int32_t r = testviemontecarlo(liste, 0, 1, 0, goban, sortie, 5, 5, 3);
  rendu.verifie(goban);
  EXPECT_EQ(pionsmorts, morts);
  return r;
}

TPlateau installe(const char* diagramme) {
  TPlateau goban = position(diagramme);
  carteterritoire.fill(vide);
  carteinfluence.fill(vide);
  pionsmortscritereordi = cartezero;
  strategiecourante = 2;
  return goban;
}

// White's (5, 6) is in atari beside black's (5, 5); its liberty (6, 6) is shut in by black.
// Alive, it stays: (5, 5) touches only its own chain (4, 4)-(4, 6): 1. Dead, it is taken off
// and its point becomes black: the group reaches the chain (5, 7)-(6, 7) too and covers one
// neutral point, (6, 6) taking white in every fill: 2 + 1.
constexpr const char* kAtariMort = R"(
.........
.........
.........
....XX...
...OXOX..
....O.X..
.....X...
.........
.........)";

TEST(TestVieMonteCarlo, ADeadEnemyChainInAtariIsTakenOffAndItsPointJoinsTheStone) {
  for (const bool mort : {false, true}) {
    TPlateau goban = installe(kAtariMort);
    pionsmorts[indice(5, 6)] = mort ? 1 : 0;
    EXPECT_EQ(testepierre(goban), mort ? 3 : 1) << "dead: " << mort;
    pionsmorts = cartezero;
  }
}

// White's (5, 6) is in atari beside black's (5, 5), which has one empty neighbour (5, 4) shut in
// by black. Alive, it makes (5, 4) black: the group reaches (4, 4)-(4, 6), (6, 4) and (5, 3)
// and covers (5, 4): 3 + 1. Dead, it is taken off instead: (5, 4) and (6, 6) are the two points
// to fill, white in every fill, and the group reaches (4, 4)-(4, 6) and (5, 7)-(6, 7) through
// (5, 6): 2 + 1.
constexpr const char* kAtariVivant = R"(
.........
.........
.........
...XXX...
..X.XOX..
...XO.X..
.....X...
.........
.........)";

TEST(TestVieMonteCarlo, ALiveEnemyChainInAtariGivesTheStoneItsEmptyNeighbours) {
  for (const bool mort : {false, true}) {
    TPlateau goban = installe(kAtariVivant);
    pionsmorts[indice(5, 6)] = mort ? 1 : 0;
    EXPECT_EQ(testepierre(goban), mort ? 3 : 4) << "dead: " << mort;
    pionsmorts = cartezero;
  }
}

}  // namespace
}  // namespace moteur
