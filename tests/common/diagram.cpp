/*
 * Converts square text diagrams into the engine's 19 x 19 board and back. The parser keeps only
 * non-blank trimmed lines, takes their count as the size, and requires each line to be that long.
 */
#include "tests/common/diagram.h"

#include <stdexcept>
#include <vector>

namespace tessaro::test {

namespace {

std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r'))
    s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
    s.remove_suffix(1);
  return s;
}

}  // namespace

Board boardFromDiagram(std::string_view text, int* size) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    size_t end = text.find('\n');
    std::string_view line = trim(text.substr(0, end));
    // Dropping blank lines ignores the raw literal's leading and trailing newlines.
    if (!line.empty()) lines.push_back(line);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  const int n = static_cast<int>(lines.size());
  // Zero lines fails here, so "" throws.
  if (n < 1 || n > 19) throw std::invalid_argument("diagram: needs 1 to 19 lines");

  Board board;
  // Points outside the drawn block stay empty.
  board.fill(kEmpty);
  for (int x = 1; x <= n; ++x) {
    std::string_view line = lines[x - 1];
    if (static_cast<int>(line.size()) != n)
      throw std::invalid_argument("diagram: line " + std::to_string(x) + " is not " +
                                  std::to_string(n) + " characters long");
    for (int y = 1; y <= n; ++y) {
      switch (line[y - 1]) {
        case 'X': board[index(x, y)] = kBlack; break;
        case 'O': board[index(x, y)] = kWhite; break;
        case '.': break;
        default:
          throw std::invalid_argument(std::string("diagram: unknown character '") + line[y - 1] +
                                      "'");
      }
    }
  }
  if (size) *size = n;
  return board;
}

std::string diagramFromBoard(const Board& board, int size) {
  std::string out;
  for (int x = 1; x <= size; ++x) {
    for (int y = 1; y <= size; ++y) {
      uint8_t v = board[index(x, y)];
      // Any value other than black or white prints as '.'.
      out += v == kBlack ? 'X' : v == kWhite ? 'O' : '.';
    }
    out += '\n';
  }
  return out;
}

}  // namespace tessaro::test
