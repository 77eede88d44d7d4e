/*
 * Tests of standalone helpers: rounding up to a power of two, a byte square-root lookup table,
 * reading lines that end in CR LF from a memory stream, and reading, writing and sizing whole
 * files.
 */
#include "render3d/opengl/glutils.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

using namespace gl3d;

TEST(GLUtils, PowersOfTwoAndSquareRootTable) {
  // Zero rounds up to 1, powers of two map to themselves, and 65 goes up to 128.
  for (auto [n, p] : {std::pair{0, 1}, {1, 1}, {3, 4}, {64, 64}, {65, 128}})
    EXPECT_EQ(NextPowerOfTwo(n), p) << n;
  const std::uint8_t* table = GetSqrtByteTable();
  EXPECT_EQ(table[0], 0);
  EXPECT_EQ(table[64], 127);
  EXPECT_EQ(table[255], 255);
}

TEST(GLUtils, LinesEndAtCrLfOrAtTheEndOfTheStream) {
  TMemoryStream stream(std::string("first\r\nsecond has\ra lone CR\r\n\r\nlast without end"));
  std::string line;
  std::vector<std::string> lines;
  while (ReadLineCRLF(stream, line)) lines.push_back(line);
  EXPECT_EQ(lines,
            (std::vector<std::string>{"first", "second has\ra lone CR", "", "last without end"}));
  // At the end of the stream the call returns false and leaves the line empty.
  EXPECT_FALSE(ReadLineCRLF(stream, line));
  EXPECT_EQ(line, "");
}

TEST(GLUtils, Files) {
  const std::string name = (std::filesystem::temp_directory_path() /
                            ("tessaro-glutils-test-" + std::to_string(::getpid()) + ".bin"))
                               .string();
  std::filesystem::remove(name);
  std::string data = "kept";
  // The file was removed just before, so reading it empties the string that held "kept".
  ReadFileToString(name, data);
  EXPECT_EQ(data, "");
  EXPECT_EQ(GetFileSizeByName(name), 0);
  // The explicit length keeps the zero byte, so the size and the read-back check a binary round
  // trip.
  WriteStringToFile(name, std::string("abc\0def", 7));
  EXPECT_EQ(GetFileSizeByName(name), 7);
  ReadFileToString(name, data);
  EXPECT_EQ(data, std::string("abc\0def", 7));
  std::filesystem::remove(name);
}
