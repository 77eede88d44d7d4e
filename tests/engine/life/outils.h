#pragma once
// Helpers of the life-and-death tests: positions from diagrams, region codes and lists.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/board/chaines.h"
#include "engine/board/etat.h"
#include "engine/board/parcours.h"
#include "engine/reading/etat.h"
#include "tests/common/diagram.h"
#include "tests/engine/board/preparation.h"

namespace moteur::essai {

// 1 in `carte` on the chain through (x, y).
inline void marquechaine(const TPlateau& goban, TCarte& carte, int32_t x, int32_t y) {
  marquelachaine(goban, carte, x, y, 0);
}

// The chain through (x, y) flagged dead.
inline void flagchaine(const TPlateau& goban, int32_t x, int32_t y) {
  TCarte chaine = cartezero;
  marquelachaine(goban, chaine, x, y, 0);
  for (int32_t i = 0; i < 361; ++i)
    if (chaine[i] != 0) pionsmorts[i] = 1;
}

// The points flagged dead, as "x,y" strings in scan order.
inline std::vector<std::string> pointsmorts() {
  std::vector<std::string> v;
  for (int32_t x = 1; x <= taille(); ++x)
    for (int32_t y = 1; y <= taille(); ++y)
      if (pionsmorts[indice(x, y)] != 0) v.push_back(std::to_string(x) + "," + std::to_string(y));
  return v;
}

// The stones of the chain through (x, y), as "x,y" strings in scan order.
inline std::vector<std::string> pointschaine(const TPlateau& goban, int32_t x, int32_t y) {
  TCarte chaine = cartezero;
  marquelachaine(goban, chaine, x, y, 0);
  std::vector<std::string> v;
  for (int32_t a = 1; a <= taille(); ++a)
    for (int32_t b = 1; b <= taille(); ++b)
      if (chaine[indice(a, b)] != 0) v.push_back(std::to_string(a) + "," + std::to_string(b));
  return v;
}

// White groups shut in by closed black walls on a 9 x 9 board, shared by the life-decision
// and chain-status tables.
// White around one empty point.
inline constexpr const char* enclosoeilunpoint = R"(
      .........
      .XXXXX...
      .XOOOX...
      .XO.OX...
      .XOOOX...
      .XXXXX...
      .........
      .........
      .........
     )";
// White around two adjacent empty points.
inline constexpr const char* enclosdeuxpointsvoisins = R"(
      .........
      .XXXXXX..
      .XOOOOX..
      .XO..OX..
      .XOOOOX..
      .XXXXXX..
      .........
      .........
      .........
     )";
// White around two separate one-point eyes.
inline constexpr const char* enclosdeuxyeux = R"(
      .........
      .XXXXXXX.
      .XOOOOOX.
      .XO.O.OX.
      .XOOOOOX.
      .XXXXXXX.
      .........
      .........
      .........
     )";
// White around a 2 x 2 square of empty points.
inline constexpr const char* encloscarre = R"(
      .........
      .XXXXXX..
      .XOOOOX..
      .XO..OX..
      .XO..OX..
      .XOOOOX..
      .XXXXXX..
      .........
      .........
     )";

}  // namespace moteur::essai
