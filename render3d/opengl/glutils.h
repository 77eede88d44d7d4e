// File and number helpers of the texture and model loaders.
#pragma once

#include <cstdint>
#include <string>

#include "render3d/persistence/classes.h"

namespace gl3d {

// The smallest power of two >= n (1 for n <= 1).
int NextPowerOfTwo(int n);

// Reads one line ending in CR LF and returns it without them. At the end of the stream the
// partial last line is returned; the result is false only when nothing was left to read.
bool ReadLineCRLF(TStream& stream, std::string& line);

void WriteStringToFile(const std::string& fileName, const std::string& data);
// The whole file, or the empty string when it does not exist.
void ReadFileToString(const std::string& fileName, std::string& data);
// The file's size, 0 when it does not exist.
std::int64_t GetFileSizeByName(const std::string& fileName);

// 256 entries: trunc(sqrt(i / 255) * 255).
const std::uint8_t* GetSqrtByteTable();

}  // namespace gl3d
