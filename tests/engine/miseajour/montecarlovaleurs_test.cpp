// The Monte-Carlo life test around a stone next to an enemy chain in atari: a dead one is taken
// off and its point joins the stone, a live one makes the stone's empty neighbours its own.
// The positions leave at most two points to fill, so every fill is the same and the value is
// worked out by hand: the living friendly chains the stone's new group touches, plus one per
// neutral point it covers.

#include <gtest/gtest.h>

#include "tests/engine/miseajour/montecarlo.h"

namespace moteur {
namespace {

using essai::neutre;
using essai::teste;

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

TEST(TestVieMonteCarlo, AnEnemyChainInAtariBesideTheStoneTakenOffWhenDeadFilledAroundWhenAlive) {
  struct Cas {
    const char* diagramme;
    bool mort;  // white's (5, 6) flagged dead
    int32_t attendu;
  } cas[] = {
      {kAtariMort, false, 1},
      {kAtariMort, true, 3},
      {kAtariVivant, false, 4},
      {kAtariVivant, true, 3},
  };
  for (const Cas& c : cas) {
    TPlateau goban = neutre(c.diagramme);
    pionsmorts[indice(5, 6)] = c.mort ? 1 : 0;
    int32_t sortie = 0;
    // The computer's stone (5, 5), with no link, attack or invasion flag.
    EXPECT_EQ(teste(goban, 5, 5, {}, sortie), c.attendu)
        << (c.diagramme == kAtariMort ? "shut-in liberty" : "empty neighbour")
        << ", dead: " << c.mort;
    pionsmorts = cartezero;
  }
}

}  // namespace
}  // namespace moteur
