/*
 * Builds a test image: 64 filler bytes, then the signature, a header field for the directory
 * offset, three subsections (names, procedure records, source files with line tables), a directory
 * listing them, and a trailer holding the signature again and a distance. All offsets in the
 * header, directory and trailer count from the first signature byte. Build fills the layout with
 * the byte position of each field, so a test can overwrite one with Put16 or Put32 and feed the
 * damaged image to the reader.
 */
#include "tests/memcheck/td32image.h"

namespace tessaro::memcheck::test {

namespace {

// Writes little-endian, low byte first; Add32 writes the low half first.
void Add16(std::vector<uint8_t>& bytes, uint16_t value) {
  bytes.push_back(static_cast<uint8_t>(value));
  bytes.push_back(static_cast<uint8_t>(value >> 8));
}

void Add32(std::vector<uint8_t>& bytes, uint32_t value) {
  Add16(bytes, static_cast<uint16_t>(value));
  Add16(bytes, static_cast<uint16_t>(value >> 16));
}

void AddText(std::vector<uint8_t>& bytes, const std::string& text) {
  bytes.insert(bytes.end(), text.begin(), text.end());
}

}  // namespace

// Overwrites bytes already present; at() throws std::out_of_range if the field would run past the
// end.
void Put16(std::vector<uint8_t>& bytes, size_t at, uint16_t value) {
  bytes.at(at) = static_cast<uint8_t>(value);
  bytes.at(at + 1) = static_cast<uint8_t>(value >> 8);
}

void Put32(std::vector<uint8_t>& bytes, size_t at, uint32_t value) {
  Put16(bytes, at, static_cast<uint16_t>(value));
  Put16(bytes, at + 2, static_cast<uint16_t>(value >> 16));
}

std::vector<uint8_t> TTd32Image::Build(TTd32Layout* layoutOut) const {
  TTd32Layout layout;
  // base becomes 64, the first signature byte.
  std::vector<uint8_t> bytes(64, 0x90);  // the program's own bytes
  const size_t base = bytes.size();
  AddText(bytes, signature);
  layout.headerSignature = base;
  layout.directoryOffset = bytes.size();
  // Placeholder, patched once the directory's position is known.
  Add32(bytes, 0);  // directory offset, known at the end

  struct TSubsection {
    uint16_t type;
    size_t start, size;
  };
  std::vector<TSubsection> subsections;

  // Name table.
  size_t start = bytes.size();
  layout.nameCount = bytes.size();
  Add32(bytes, static_cast<uint32_t>(names.size()));
  for (const std::string& name : names) {
    layout.nameLengths.push_back(bytes.size());
    // One length byte, then the text and a terminating zero byte.
    bytes.push_back(static_cast<uint8_t>(name.size()));
    AddText(bytes, name);
    bytes.push_back(0);
  }
  subsections.push_back({0x130, start, bytes.size() - start});

  // Aligned symbols: 4 bytes not read, then 44-byte procedure records.
  start = bytes.size();
  Add32(bytes, 1);
  for (const TTd32Routine& routine : routines) {
    const size_t record = bytes.size();
    layout.routineRecords.push_back(record);
    // Zero-fills the whole record first, so fields not set below read as zero.
    bytes.resize(record + 44, 0);
    Put16(bytes, record, 42);
    Put16(bytes, record + 2, routine.type);
    Put32(bytes, record + 16, routine.length);
    Put32(bytes, record + 28, routine.offset);
    Put32(bytes, record + 40, routine.nameIndex);
  }
  subsections.push_back({0x125, start, bytes.size() - start});

  // Source module: file count, file entry offsets, file entries, line tables.
  start = bytes.size();
  layout.fileCount = bytes.size();
  Add16(bytes, static_cast<uint16_t>(files.size()));
  Add16(bytes, 0);
  const size_t offsets = bytes.size();
  bytes.resize(offsets + 4 * files.size(), 0);
  for (size_t f = 0; f < files.size(); ++f) {
    const size_t entry = bytes.size();
    layout.fileEntries.push_back(entry);
    // File entry offsets count from the subsection start, not from base. With one file, the count,
    // the zero word and one offset take 8 bytes, so the entry sits at start+8.
    Put32(bytes, offsets + 4 * f, static_cast<uint32_t>(entry - start));
    Add16(bytes, files[f].segments);
    Add32(bytes, files[f].nameIndex);
    const size_t tableOffsets = bytes.size();
    bytes.resize(tableOffsets + 4 * files[f].segments, 0);
    const size_t table = bytes.size();
    layout.lineTables.push_back(table);
    // Only the first segment's slot gets the table offset. The other slots stay zero. With zero
    // segments the line table is still written.
    if (files[f].segments > 0) Put32(bytes, tableOffsets, static_cast<uint32_t>(table - start));
    Add16(bytes, 1);
    Add16(bytes, static_cast<uint16_t>(files[f].lines.size()));
    // All addresses come first, then all line numbers, as two parallel arrays.
    for (const auto& [address, line] : files[f].lines) Add32(bytes, address);
    for (const auto& [address, line] : files[f].lines) Add16(bytes, line);
  }
  subsections.push_back({0x127, start, bytes.size() - start});

  // Directory: header size 16, entry size 12, count.
  const size_t directory = bytes.size();
  Put32(bytes, layout.directoryOffset, static_cast<uint32_t>(directory - base));
  Add16(bytes, 16);
  Add16(bytes, 12);
  layout.entryCount = bytes.size();
  Add32(bytes, static_cast<uint32_t>(subsections.size()));
  // The header fields fill 8 bytes; this pads them with zeros to the declared 16.
  bytes.resize(directory + 16, 0);
  for (const TSubsection& subsection : subsections) {
    layout.entries.push_back(bytes.size());
    Add16(bytes, subsection.type);
    Add16(bytes, 1);
    Add32(bytes, static_cast<uint32_t>(subsection.start - base));
    Add32(bytes, static_cast<uint32_t>(subsection.size));
  }

  AddText(bytes, signature);
  layout.trailerDistance = bytes.size();
  // The distance runs from base to the image's end and counts this 4-byte field itself.
  Add32(bytes, static_cast<uint32_t>(bytes.size() + 4 - base));
  if (layoutOut) *layoutOut = layout;
  return bytes;
}

}  // namespace tessaro::memcheck::test
