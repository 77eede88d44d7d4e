// The line store behind line mode.

#include <gtest/gtest.h>

#include "net/linebuffer.h"

namespace tessaro::net {
namespace {

// Feeds chunks and takes every complete line as it appears.
std::vector<std::string> Lines(TLineBuffer& buffer, const std::vector<std::string>& chunks) {
  std::vector<std::string> lines;
  for (const std::string& chunk : chunks) {
    buffer.Append(chunk.data(), chunk.size());
    while (const size_t length = buffer.FindLine()) {
      std::string line(length, '\0');
      buffer.Take(line.data(), length);
      lines.push_back(line);
    }
  }
  return lines;
}

TEST(TLineBuffer, SplitsLinesWhateverThePackets) {
  const struct {
    std::string lineEnd;
    std::vector<std::string> chunks;
    std::vector<std::string> lines;
    std::string held;
  } cases[] = {
      {"\r\n", {"ab", "c\r", "\nde"}, {"abc\r\n"}, "de"},
      {"\r\n", {"one\r\ntwo\r\nthree\r\n"}, {"one\r\n", "two\r\n", "three\r\n"}, ""},
      {"\r\n", {"a\nb\r\n"}, {"a\nb\r\n"}, ""},
      {"\n", {"a\nb\r\n", "c"}, {"a\n", "b\r\n"}, "c"},
      {"\r\n", {std::string("a\0b\r\n", 5)}, {std::string("a\0b\r\n", 5)}, ""},
      {"\r\n", {"\r", "\n", "\r", "\n"}, {"\r\n", "\r\n"}, ""},
      {"END", {"xE", "N", "Dy"}, {"xEND"}, "y"},
  };
  for (const auto& c : cases) {
    TLineBuffer buffer;
    buffer.SetLineEnd(c.lineEnd);
    EXPECT_EQ(Lines(buffer, c.chunks), c.lines);
    EXPECT_EQ(std::string(buffer.Data(), buffer.Held()), c.held);
  }
}

TEST(TLineBuffer, DropsAnOverlongLineUpToItsLineEnd) {
  TLineBuffer buffer;
  buffer.Append("xxxxxxxxxx", 10);
  buffer.DropOverlongLine();
  EXPECT_EQ(buffer.Held(), 0u);
  // The rest of the dropped line, its line end split across two receives, then a line.
  EXPECT_TRUE(Lines(buffer, {"yyy\r", "\nok\r\n"}) == std::vector<std::string>{"ok\r\n"});
  EXPECT_FALSE(buffer.SkippingRestOfLine());
  EXPECT_EQ(buffer.DroppedBytes(), 15u);
}

// What may be the start of a line end at the end of the bytes held is not yet part of the
// line; a dropped line keeps it, so that a line end cut in two still ends that line.
TEST(TLineBuffer, KnowsAStartOfALineEndAtTheEnd) {
  const struct {
    std::string lineEnd, held;
    size_t before;
    std::string next;
    std::vector<std::string> afterDrop;
  } cases[] = {
      {"\r\n", "xxxx\r", 4, "\nok\r\n", {"ok\r\n"}},  {"\r\n", "xxxx", 4, "\r\nok\r\n", {"ok\r\n"}},
      {"\r\n", "xx\rx", 4, "\r\nok\r\n", {"ok\r\n"}}, {"END", "xxEN", 2, "Dok\rEND", {"ok\rEND"}},
      {"END", "xxE", 2, "NDokEND", {"okEND"}},        {"END", "xxEx", 4, "ENDokEND", {"okEND"}},
      {"\n", "xxxx", 4, "\nok\n", {"ok\n"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.held);
    TLineBuffer buffer;
    buffer.SetLineEnd(c.lineEnd);
    buffer.Append(c.held.data(), c.held.size());
    EXPECT_EQ(buffer.HeldBeforePartialLineEnd(), c.before);
    buffer.DropOverlongLine();
    EXPECT_EQ(buffer.Held(), c.held.size() - c.before);
    EXPECT_EQ(Lines(buffer, {c.next}), c.afterDrop);
    EXPECT_FALSE(buffer.SkippingRestOfLine());
  }
}

TEST(TLineBuffer, TakesPartsOfALine) {
  TLineBuffer buffer;
  buffer.Append("hello\r\nnext", 11);
  ASSERT_EQ(buffer.FindLine(), 7u);
  char part[3];
  EXPECT_EQ(buffer.Take(part, 3), 3u);
  EXPECT_EQ(std::string(part, 3), "hel");
  buffer.DropFront(4);
  EXPECT_EQ(std::string(buffer.Data(), buffer.Held()), "next");
  EXPECT_EQ(buffer.FindLine(), 0u);
}

TEST(TLineBuffer, FindsALineEndThatABackspaceUncovers) {
  // Erasing the last byte held can leave the first part of a line end at the new end of
  // the line; the next receive completes it.
  const struct {
    std::string lineEnd, held;
    int erased;
    std::string next, line;
  } cases[] = {
      {"\r\n", "ab\rX", 1, "\n", "ab\r\n"},
      {"END", "abENX", 1, "D", "abEND"},
      {"END", "abEXY", 2, "ND", "abEND"},
  };
  for (const auto& c : cases) {
    TLineBuffer buffer;
    buffer.SetLineEnd(c.lineEnd);
    buffer.Append(c.held.data(), c.held.size());
    ASSERT_EQ(buffer.FindLine(), 0u) << c.held;
    for (int i = 0; i < c.erased; ++i) buffer.DropLast();
    buffer.Append(c.next.data(), c.next.size());
    EXPECT_EQ(buffer.FindLine(), c.line.size()) << c.held;
  }
}

}  // namespace
}  // namespace tessaro::net
