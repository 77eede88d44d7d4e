#pragma once
// Boards drawn as text, the way every test writes a position:
//
// one character per point, one line per x from 1 to size:
//       X..
//       .O.
//       ...
//
// 'X' is a black stone, 'O' a white stone, '.' an empty point. Blank lines and the spaces
// that indent a raw string literal are ignored. The board is the engine's 19 x 19 grid:
// point (x, y), 1-based, is at index (x - 1) * 19 + (y - 1); points outside the drawn
// size x size block are empty.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace tessaro::test {

using Board = std::array<uint8_t, 361>;

inline constexpr uint8_t kWhite = 0;
inline constexpr uint8_t kBlack = 1;
inline constexpr uint8_t kEmpty = 2;

constexpr int index(int x, int y) { return (x - 1) * 19 + (y - 1); }

// Parses a square diagram; throws std::invalid_argument when the lines are not all of the
// same length, when their number differs from their length, or on an unknown character.
// The size found is stored in *size when size is not null.
Board boardFromDiagram(std::string_view text, int* size = nullptr);

// An empty size x size diagram but for the given stones: each entry is a (point, character)
// pair whose point has members x and y. A later entry on the same point wins.
template <class Stones>
std::string diagramWithStones(int size, const Stones& stones) {
  std::string d;
  for (int x = 1; x <= size; ++x) {
    d += '\n';
    for (int y = 1; y <= size; ++y) {
      char c = '.';
      for (const auto& [p, v] : stones)
        if (p.x == x && p.y == y) c = v;
      d += c;
    }
  }
  return d;
}

// The reverse, for readable failure messages: size lines of size characters.
std::string diagramFromBoard(const Board& board, int size);

}  // namespace tessaro::test
