#include "tests/common/diagram.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace tessaro::test {
namespace {

TEST(Diagram, LinesAreXAndCharactersAreY) {
  int size = 0;
  Board b = boardFromDiagram(R"(
      X..
      .O.
      X..
  )",
                             &size);
  EXPECT_EQ(size, 3);
  EXPECT_EQ(b[index(1, 1)], kBlack);
  EXPECT_EQ(b[index(2, 2)], kWhite);
  // Off the diagonal, so that a parser swapping x and y cannot pass: line 3, character 1 is
  // (3, 1), and its mirror point (1, 3) is empty.
  EXPECT_EQ(b[index(3, 1)], kBlack);
  EXPECT_EQ(b[(3 - 1) * 19 + (1 - 1)], kBlack);  // x selects the row of the 19 x 19 grid
  EXPECT_EQ(b[index(1, 3)], kEmpty);
  EXPECT_EQ(b[index(1, 2)], kEmpty);
  EXPECT_EQ(b[index(19, 19)], kEmpty);  // outside the drawn block
  EXPECT_EQ(diagramFromBoard(b, 3), "X..\n.O.\nX..\n");
}

TEST(Diagram, RefusesMalformedDrawings) {
  for (const char* bad : {"", "X.\n.", "XX\nXX\nXX", "X?\n..", "X.\n...\n..."})
    EXPECT_THROW(boardFromDiagram(bad), std::invalid_argument) << bad;
}

}  // namespace
}  // namespace tessaro::test
