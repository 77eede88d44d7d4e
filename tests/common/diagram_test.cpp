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
      ...
  )",
                             &size);
  EXPECT_EQ(size, 3);
  EXPECT_EQ(b[index(1, 1)], kBlack);
  EXPECT_EQ(b[index(2, 2)], kWhite);
  EXPECT_EQ(b[index(1, 2)], kEmpty);
  EXPECT_EQ(b[index(19, 19)], kEmpty);  // outside the drawn block
  EXPECT_EQ(diagramFromBoard(b, 3), "X..\n.O.\n...\n");
}

TEST(Diagram, RefusesMalformedDrawings) {
  for (const char* bad : {"", "X.\n.", "XX\nXX\nXX", "X?\n..", "X.\n...\n..."})
    EXPECT_THROW(boardFromDiagram(bad), std::invalid_argument) << bad;
}

}  // namespace
}  // namespace tessaro::test
