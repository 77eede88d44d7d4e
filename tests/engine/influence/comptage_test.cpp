#include <gtest/gtest.h>

#include "tests/engine/influence/outils.h"

namespace moteur {
namespace {

using essai::position;

// White owns columns 1 to 3 (with a dead black stone on (5, 2)), black owns 7 to 9, and
// column 5 between the two walls is dame.
const char* const deuxzones = R"(
  ...O.X...
  ...O.X...
  ...O.X...
  ...O.X...
  .X.O.X...
  ...O.X...
  ...O.X...
  ...O.X...
  ...O.X...)";

TEST(Comptage, EmptyBoard) {
  const TPlateau goban = position(R"(
    .........
    .........
    .........
    .........
    .........
    .........
    .........
    .........
    .........)");
  TCarte mortes;
  mortes.fill(9);
  int32_t blancs = -1, noirs = -1;
  comptageterritoire(mortes, goban, blancs, noirs);
  EXPECT_EQ(blancs, 0);
  EXPECT_EQ(noirs, 0);
  EXPECT_EQ(mortes, cartezero);

  // No line holds a living stone: every point takes its owner in `carteterritoire`.
  comptageterritoiredeuxcamps(noirs, blancs, 50, 14, 0, 0, goban);
  EXPECT_EQ(noirs, 0);
  EXPECT_EQ(blancs, 0);
  carteterritoire[indice(2, 2)] = noir;
  carteterritoire[indice(8, 8)] = noir;
  carteterritoire[indice(5, 5)] = blanc;
  comptageterritoiredeuxcamps(noirs, blancs, 50, 14, 0, 0, goban);
  EXPECT_EQ(noirs, 2);
  EXPECT_EQ(blancs, 1);
}

TEST(Comptage, DeadStoneInsideTheOtherColoursArea) {
  const TPlateau goban = position(deuxzones);
  pionsmorts[indice(5, 2)] = 1;
  TCarte mortes;
  int32_t blancs = 0, noirs = 0;
  comptageterritoire(mortes, goban, blancs, noirs);
  // White: 27 points of its area, the dead stone among them, and the stone once more as a
  // prisoner. The dame column counts for nobody.
  EXPECT_EQ(blancs, 28);
  EXPECT_EQ(noirs, 27);
  EXPECT_EQ(mortes[indice(5, 2)], 1);
  int32_t marquees = 0;
  for (uint8_t v : mortes) marquees += v;
  EXPECT_EQ(marquees, 1);

  // Point by point: 26 empty points and the dead value for white; the dame stays neutral even
  // where `carteterritoire` names an owner, since its lines reach both colours.
  carteterritoire[indice(5, 5)] = noir;
  comptageterritoiredeuxcamps(noirs, blancs, 50, 9 + 5, 0, 0, goban);
  EXPECT_EQ(blancs, 26 + 50);
  EXPECT_EQ(noirs, 27);
}

TEST(Comptage, DameRegionAndOwnDeadStone) {
  // A region bordered by both colours counts for nobody and its dead stones stay unmarked.
  TPlateau goban = position(deuxzones);
  goban[indice(5, 2)] = vide;
  goban[indice(5, 5)] = blanc;
  essai::prepare(9, &goban);
  pionsmorts[indice(5, 5)] = 1;
  TCarte mortes;
  int32_t blancs = 0, noirs = 0;
  comptageterritoire(mortes, goban, blancs, noirs);
  EXPECT_EQ(blancs, 27);
  EXPECT_EQ(noirs, 27);
  EXPECT_EQ(mortes, cartezero);

  // A dead stone of the owner's colour in its own area is one point of the area, unmarked.
  goban = position(deuxzones);
  goban[indice(5, 2)] = blanc;
  essai::prepare(9, &goban);
  pionsmorts[indice(5, 2)] = 1;
  comptageterritoire(mortes, goban, blancs, noirs);
  EXPECT_EQ(blancs, 27);
  EXPECT_EQ(noirs, 27);
  EXPECT_EQ(mortes, cartezero);
}

}  // namespace
}  // namespace moteur
