#include <gtest/gtest.h>

#include "engine/moteur.h"
#include "tests/engine/board/preparation.h"

namespace moteur {
namespace {

using essai::prepare;

TPlateau uneseulepierre(int32_t x, int32_t y, uint8_t couleur) {
  TPlateau goban;
  goban.fill(vide);
  goban[indice(x, y)] = couleur;
  return goban;
}

// The value at (x, y), 0 for points off the board.
int32_t en(const TCarteEntiers& c, int32_t x, int32_t y) { return c[indice(x, y)]; }

// Sum of the absolute values over the 19 x 19 grid.
int64_t masse(const TCarteEntiers& c) {
  int64_t s = 0;
  for (int32_t v : c) s += v < 0 ? -v : v;
  return s;
}

TEST(Influence, SpreadFromOneCentralStone) {
  prepare(19);
  const TPlateau goban = uneseulepierre(10, 10, noir);
  TCarteEntiers c{};

  diffusioninfluence(goban, c, 1);
  EXPECT_EQ(en(c, 10, 10), 50);
  for (auto [x, y] : {std::pair{11, 10}, {9, 10}, {10, 11}, {10, 9}}) EXPECT_EQ(en(c, x, y), 1);
  EXPECT_EQ(masse(c), 54);

  diffusioninfluence(goban, c, 2);
  EXPECT_EQ(en(c, 10, 10), 54);
  for (auto [x, y] : {std::pair{11, 10}, {9, 10}, {10, 11}, {10, 9}}) EXPECT_EQ(en(c, x, y), 2);
  for (auto [x, y] : {std::pair{11, 11}, {9, 9}, {9, 11}, {11, 9}}) EXPECT_EQ(en(c, x, y), 2);
  for (auto [x, y] : {std::pair{12, 10}, {8, 10}, {10, 12}, {10, 8}}) EXPECT_EQ(en(c, x, y), 1);
  EXPECT_EQ(masse(c), 54 + 8 + 8 + 4);

  // A white stone is the mirror.
  diffusioninfluence(uneseulepierre(10, 10, blanc), c, 2);
  EXPECT_EQ(en(c, 10, 10), -54);
  EXPECT_EQ(en(c, 12, 10), -1);
}

TEST(Influence, DilationAndErosionOfOneCentralStone) {
  prepare(19);
  const TPlateau goban = uneseulepierre(10, 10, noir);
  TCarteEntiers c{};

  plateauencarteinfluence(goban, c, 1);
  EXPECT_EQ(en(c, 10, 10), 128);  // no positive neighbour yet
  for (auto [x, y] : {std::pair{11, 10}, {9, 10}, {10, 11}, {10, 9}}) EXPECT_EQ(en(c, x, y), 1);
  EXPECT_EQ(masse(c), 132);

  plateauencarteinfluence(goban, c, 2);
  EXPECT_EQ(en(c, 10, 10), 132);
  EXPECT_EQ(en(c, 11, 10), 2);
  EXPECT_EQ(en(c, 11, 11), 2);
  EXPECT_EQ(en(c, 12, 10), 1);

  // Erosion after one dilation pass: the neighbours (1, with three zero neighbours) vanish at
  // once; the stone loses nothing while its neighbours are positive, then 4 per pass.
  plateauencarteinfluence(goban, c, 1);
  repetediffusioninfluence(c, 1);
  EXPECT_EQ(en(c, 10, 10), 128);
  EXPECT_EQ(masse(c), 128);
  repetediffusioninfluence(c, 1);
  EXPECT_EQ(en(c, 10, 10), 124);
  EXPECT_EQ(masse(c), 124);
}

TEST(Influence, ErosionStopsAtZeroAndKeepsTheSign) {
  prepare(19);
  TCarteEntiers c{};
  c[indice(5, 5)] = 6;
  c[indice(15, 15)] = -6;
  repetediffusioninfluence(c, 1);
  EXPECT_EQ(en(c, 5, 5), 2);
  EXPECT_EQ(en(c, 15, 15), -2);
  repetediffusioninfluence(c, 5);
  EXPECT_EQ(masse(c), 0);
}

TEST(Influence, EdgesAndCornersHaveFewerNeighbours) {
  prepare(19);
  TCarteEntiers c{};
  diffusioninfluence(uneseulepierre(1, 10, noir), c, 1);
  EXPECT_EQ(masse(c), 53);
  diffusioninfluence(uneseulepierre(1, 1, noir), c, 1);
  EXPECT_EQ(masse(c), 52);
  // On a 9 x 9 game the corner (9, 9) has two neighbours, and nothing outside 9 x 9 is written.
  prepare(9);
  c.fill(7);
  diffusioninfluence(uneseulepierre(9, 9, noir), c, 1);
  EXPECT_EQ(en(c, 9, 9), 50);
  EXPECT_EQ(en(c, 8, 9), 1);
  EXPECT_EQ(en(c, 9, 8), 1);
  EXPECT_EQ(en(c, 10, 9), 7);
  EXPECT_EQ(en(c, 9, 10), 7);
}

TEST(Influence, EmptyBoardAndZeroPassesLeaveTheSeed) {
  prepare(19);
  TPlateau vide19;
  vide19.fill(vide);
  TCarteEntiers c{};
  diffusioninfluence(vide19, c, 6);
  plateauencarteinfluence(vide19, c, 5);
  repetediffusioninfluence(c, 21);
  diffusionbords(vide19, c);
  EXPECT_EQ(masse(c), 0);

  const TPlateau goban = uneseulepierre(10, 10, blanc);
  diffusioninfluence(goban, c, 0);
  EXPECT_EQ(masse(c), 50);
  plateauencarteinfluence(goban, c, -3);
  EXPECT_EQ(masse(c), 128);
  c[indice(3, 3)] = 9;
  repetediffusioninfluence(c, 0);
  EXPECT_EQ(en(c, 3, 3), 9);
  EXPECT_EQ(en(c, 10, 10), -128);
}

TEST(Influence, FrontierDiffusion) {
  prepare(19);
  TPlateau goban;
  goban.fill(vide);

  // Only black influence: nothing changes.
  TCarteEntiers c{};
  diffusioninfluence(uneseulepierre(10, 10, noir), c, 3);
  TCarteEntiers avant = c;
  const int32_t compteur = compteurdebug;
  diffusionbords(uneseulepierre(10, 10, noir), c);
  EXPECT_EQ(c, avant);
  EXPECT_EQ(compteurdebug, compteur + 1);

  // An empty white point of -3 whose only non-white neighbour is an empty black point: a black
  // point of 5 reaches it with 4 and neutralises it; one of 4 reaches it with 3 and it stays.
  struct Cas {
    int32_t noir;
    int32_t attendu;
  };
  for (const Cas cas : {Cas{5, 0}, Cas{4, -3}}) {
    c.fill(0);
    c[indice(10, 10)] = -3;
    c[indice(9, 10)] = -3;
    c[indice(11, 10)] = -3;
    c[indice(10, 9)] = -3;
    c[indice(10, 11)] = cas.noir;
    diffusionbords(goban, c);
    EXPECT_EQ(en(c, 10, 10), cas.attendu) << "black value " << cas.noir;
    EXPECT_EQ(en(c, 10, 11), cas.noir);  // the white flow of -3 cannot cross it
  }

  // Stones are never changed, whatever flows around them.
  c.fill(0);
  goban[indice(5, 5)] = blanc;
  c[indice(5, 5)] = 3;
  c[indice(5, 6)] = 40;
  diffusionbords(goban, c);
  EXPECT_EQ(en(c, 5, 5), 3);
}

}  // namespace
}  // namespace moteur
