#pragma once
// Builds executable images that carry TD32 debug information, for the reader's tests: a few
// bytes standing for the program, then the debug information with its name table, symbols
// and source modules, and the trailer. The layout records where each field went, so that a
// test can break one of them.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace tessaro::memcheck::test {

struct TTd32Routine {
  uint32_t nameIndex;  // from 1
  uint32_t offset;
  uint32_t length;
  uint16_t type = 0x205;  // 0x204 local, 0x205 global procedure
};

struct TTd32File {
  uint32_t nameIndex;
  std::vector<std::pair<uint32_t, uint16_t>> lines;  // code offset, line
  uint16_t segments = 1;
};

struct TTd32Layout {
  size_t trailerDistance = 0;  // the trailer's 32-bit distance field
  size_t headerSignature = 0;
  size_t directoryOffset = 0;          // the header's 32-bit directory offset field
  size_t entryCount = 0;               // the directory's count field
  std::vector<size_t> entries;         // each directory entry (type at +0, offset +4, size +8)
  size_t nameCount = 0;                // the name table's count field
  std::vector<size_t> nameLengths;     // each name's length byte
  std::vector<size_t> routineRecords;  // each procedure record's start
  size_t fileCount = 0;                // the source module's file count
  std::vector<size_t> fileEntries;     // each file entry's start
  std::vector<size_t> lineTables;      // each line table's start
};

struct TTd32Image {
  std::string signature = "FB09";
  std::vector<std::string> names;
  std::vector<TTd32Routine> routines;
  std::vector<TTd32File> files;

  std::vector<uint8_t> Build(TTd32Layout* layout = nullptr) const;
};

void Put16(std::vector<uint8_t>& bytes, size_t at, uint16_t value);
void Put32(std::vector<uint8_t>& bytes, size_t at, uint32_t value);

}  // namespace tessaro::memcheck::test
