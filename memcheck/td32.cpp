// The TD32 debug information that a linker can append to an executable, read from the
// executable's bytes. All numbers are little-endian; B is the base of the debug information:
//   trailer (last 8 bytes): "FB09" or "FB0A", distance D from B to the end of the file;
//   header at B: signature again, directory offset L from B;
//   directory at B + L: header size H, entry size E, entry count N, then the entries
//   (subsection type, module index, offset from B, size);
//   subsections read: 0x130 name table, 0x125 aligned symbols, 0x127 source module.
// The file is not trusted: every read is checked against the image and its subsection, and
// what does not fit is left out, so a broken file gives empty or partial lists.

#include <cstring>

#include "memcheck/debuginfo.h"

namespace tessaro::memcheck {

namespace {

constexpr uint16_t subsectionNames = 0x130;
constexpr uint16_t subsectionSymbols = 0x125;
constexpr uint16_t subsectionSourceModule = 0x127;
constexpr uint16_t symbolLocalProcedure = 0x204;
constexpr uint16_t symbolGlobalProcedure = 0x205;

// Little-endian reads from a byte range; Has says whether a read fits.
class TBytes {
 public:
  TBytes(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  bool Has(uint64_t offset, uint64_t count) const {
    return offset <= size_ && count <= size_ - offset;
  }
  uint8_t U8(uint64_t offset) const { return data_[offset]; }
  uint16_t U16(uint64_t offset) const {
    return static_cast<uint16_t>(data_[offset] | data_[offset + 1] << 8);
  }
  uint32_t U32(uint64_t offset) const {
    return U16(offset) | static_cast<uint32_t>(U16(offset + 2)) << 16;
  }
  const uint8_t* At(uint64_t offset) const { return data_ + offset; }
  size_t Size() const { return size_; }

 private:
  const uint8_t* data_;
  size_t size_;
};

// Names are numbered from 1; an index of 0 or below, or past the table, names nothing.
const std::string* NameOf(const std::vector<std::string>& names, uint32_t index) {
  const auto signedIndex = static_cast<int32_t>(index);
  if (signedIndex <= 0 || static_cast<size_t>(signedIndex) > names.size()) return nullptr;
  return &names[static_cast<size_t>(signedIndex) - 1];
}

// A 32-bit count, then entries of a length byte n, n characters and a zero byte. The names
// that fit in the subsection are kept, however many the count announces.
std::vector<std::string> ReadNameTable(const TBytes bytes) {
  std::vector<std::string> names;
  if (!bytes.Has(0, 4)) return names;
  const uint32_t count = bytes.U32(0);
  uint64_t position = 4;
  for (uint32_t i = 0; i < count && bytes.Has(position, 1); ++i) {
    const uint8_t length = bytes.U8(position);
    if (!bytes.Has(position + 1, length)) break;
    names.emplace_back(reinterpret_cast<const char*>(bytes.At(position + 1)), length);
    position += length + 2u;
  }
  return names;
}

// The text after the last backslash or colon of a source file name.
std::string FileNamePart(const std::string& name) {
  const size_t cut = name.find_last_of("\\:");
  return cut == std::string::npos ? name : name.substr(cut + 1);
}

}  // namespace

bool IsTd32Signature(const uint8_t* bytes) {
  return std::memcmp(bytes, "FB09", 4) == 0 || std::memcmp(bytes, "FB0A", 4) == 0;
}

// Records: 16-bit length R (of what follows it) and 16-bit type. A procedure record holds its
// code length at 16, its code offset at 28 and its name index at 40. A record with R = 0
// ends the subsection, and so does one that would run past it.
void ReadSymbolRecords(const std::vector<std::string>& names, const uint8_t* data, size_t size) {
  const TBytes bytes(data, size);
  constexpr uint32_t procedureRecordSize = 44;
  for (uint64_t position = 0; bytes.Has(position, 4);) {
    const uint16_t length = bytes.U16(position);
    const uint16_t type = bytes.U16(position + 2);
    if (length == 0 || !bytes.Has(position, length + 2u)) break;
    if ((type == symbolLocalProcedure || type == symbolGlobalProcedure) &&
        length + 2u >= procedureRecordSize) {
      if (const std::string* name = NameOf(names, bytes.U32(position + 40)))
        RegisterRoutine(*name, bytes.U32(position + 28), bytes.U32(position + 16));
    }
    position += length + 2u;
  }
}

// A 16-bit file count F, 16 bits not read, F offsets of file entries. A file entry: 16-bit
// segment count, 32-bit name index, then the offsets of its segments' line tables; the
// first one is read. A line table: 16-bit segment, 16-bit pair count C, C code offsets,
// then C 16-bit line numbers. All offsets count from the subsection's start.
void ReadLineNumbers(const std::vector<std::string>& names, const uint8_t* data, size_t size) {
  const TBytes bytes(data, size);
  if (!bytes.Has(0, 4)) return;
  const uint16_t fileCount = bytes.U16(0);
  for (uint32_t f = 0; f < fileCount && bytes.Has(4 + 4 * f, 4); ++f) {
    const uint32_t file = bytes.U32(4 + 4 * f);
    if (!bytes.Has(file, 10) || bytes.U16(file) == 0) continue;  // no line table
    const std::string* name = NameOf(names, bytes.U32(file + 2));
    if (!name) continue;
    const uint32_t table = bytes.U32(file + 6);
    if (!bytes.Has(table, 4)) continue;
    const uint16_t pairs = bytes.U16(table + 2);
    const uint64_t addresses = uint64_t{table} + 4;
    const uint64_t lines = addresses + 4 * uint64_t{pairs};
    if (!bytes.Has(addresses, 6 * uint64_t{pairs})) continue;
    TUnitDebugInfos unit(FileNamePart(*name), pairs);
    for (uint32_t j = 0; j < pairs; ++j)
      unit.LineTable[j] = {bytes.U32(addresses + 4 * j), bytes.U16(lines + 2 * j)};
    RegisterUnit(std::move(unit));
  }
}

void LoadDebugInfoFromImage(std::span<const uint8_t> image) {
  ClearDebugInfo();
  const TBytes file(image.data(), image.size());
  if (file.Size() < 8 || !IsTd32Signature(file.At(file.Size() - 8))) return;
  const uint32_t distance = file.U32(file.Size() - 4);
  if (distance > file.Size()) return;  // the base would lie before the file's start
  const uint64_t base = file.Size() - distance;
  if (!file.Has(base, 8) || !IsTd32Signature(file.At(base))) return;
  const uint64_t directory = base + file.U32(base + 4);
  if (!file.Has(directory, 6)) return;
  const uint16_t headerSize = file.U16(directory);
  const uint16_t entrySize = file.U16(directory + 2);
  const uint16_t entryCount = file.U16(directory + 4);  // the count's low 16 bits

  struct TEntry {
    uint16_t type;
    TBytes bytes;
  };
  std::vector<TEntry> entries;
  for (uint32_t k = 0; k < entryCount; ++k) {
    const uint64_t entry = directory + headerSize + uint64_t{k} * entrySize;
    if (!file.Has(entry, 12)) break;
    const uint64_t offset = base + file.U32(entry + 4);
    const uint32_t size = file.U32(entry + 8);
    if (file.Has(offset, size)) entries.push_back({file.U16(entry), TBytes(file.At(offset), size)});
  }

  // The names first: symbols and line numbers refer to them. When there are several name
  // tables, the last one counts.
  std::vector<std::string> names;
  for (const TEntry& entry : entries)
    if (entry.type == subsectionNames) names = ReadNameTable(entry.bytes);
  for (const TEntry& entry : entries) {
    if (entry.type == subsectionSymbols && entry.bytes.Size() >= 4)
      ReadSymbolRecords(names, entry.bytes.At(4), entry.bytes.Size() - 4);
    else if (entry.type == subsectionSourceModule)
      ReadLineNumbers(names, entry.bytes.At(0), entry.bytes.Size());
  }
  SortDebugInfo();
}

}  // namespace tessaro::memcheck
