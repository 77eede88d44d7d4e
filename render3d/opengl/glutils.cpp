/*
 * Small helpers for the loaders: rounding up to a power of two, reading CR LF lines from a stream
 * one byte at a time, whole-file reads and writes through file streams, and a square-root byte
 * table filled on first use.
 */
#include "render3d/opengl/glutils.h"

#include <cmath>

#include "render3d/persistence/applicationfileio.h"

namespace gl3d {

int NextPowerOfTwo(int n) {
  // Doubles from 1 until it reaches n, so n = 5 goes 1, 2, 4, 8 and returns 8.
  int p = 1;
  while (p < n) p *= 2;
  return p;
}

bool ReadLineCRLF(TStream& stream, std::string& line) {
  line.clear();
  char c;
  bool any = false;
  while (stream.Read(&c, 1) == 1) {
    any = true;
    line += c;
    // Only the CR LF pair ends a line. A lone CR or LF stays in it, so "a\rb\r\n" gives "a\rb".
    if (line.size() >= 2 && line[line.size() - 2] == '\r' && line.back() == '\n') {
      line.resize(line.size() - 2);
      return true;
    }
  }
  return any;
}

void WriteStringToFile(const std::string& fileName, const std::string& data) {
  auto stream = CreateFileStream(fileName, fmCreate);
  if (!data.empty()) stream->WriteBuffer(data.data(), data.size());
}

void ReadFileToString(const std::string& fileName, std::string& data) {
  data.clear();
  if (!FileStreamExists(fileName)) return;
  auto stream = CreateFileStream(fileName, fmOpenRead | fmShareDenyNone);
  data.resize(std::size_t(stream->Size()));
  stream->ReadBuffer(data.data(), data.size());
}

std::int64_t GetFileSizeByName(const std::string& fileName) {
  if (!FileStreamExists(fileName)) return 0;
  return CreateFileStream(fileName, fmOpenRead | fmShareDenyNone)->Size();
}

const std::uint8_t* GetSqrtByteTable() {
  static std::uint8_t table[256];
  // Entry 255 comes out as 255 only once the table is filled, so it marks the static table as
  // computed.
  if (table[255] != 255)
    for (int i = 0; i < 256; ++i)
      table[i] = std::uint8_t(std::trunc(float(std::sqrt(i / 255.0) * 255.0)));
  return table;
}

}  // namespace gl3d
