#pragma once
// Code addresses described by module, routine and line, for the checker's messages and its
// report: «Module Unit1 Routine Paint Line 42 Find error: 0045A1B3».
//
// The debug information is read once into three lists: units (source files) with their line
// tables, routines with their code ranges, and the names they refer to. Two readers fill the
// same lists: one for the TD32 format that a linker can append to an executable, read from a
// byte buffer, and one for the ELF/DWARF information our own executable carries. Offsets in
// the lists count from CodeBase; each question is answered by bisection.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace tessaro::memcheck {

struct TAddressToLine {
  uint32_t Address = 0;  // code offset from CodeBase
  uint32_t Line = 0;
};

class TUnitDebugInfos {
 public:
  TUnitDebugInfos(std::string name, size_t lineCount)
      : Name(std::move(name)), LineTable(lineCount) {}

  // " Line " and the line of the entry at the offset or of the last one below it; empty
  // below the first entry.
  std::string FindLine(uint32_t offset) const;

  std::string Name;  // file-name part of the source file name, extension included
  std::vector<TAddressToLine> LineTable;
};

struct TRoutineDebugInfos {
  std::string Name;
  uint32_t FirstAddress = 0;  // inclusive code offsets
  uint32_t LastAddress = 0;
};

// Fills the lists from the running executable (/proc/self/exe): its TD32 information when
// it ends with the TD32 trailer, its DWARF information otherwise. Nothing is raised: a file
// that cannot be read gives empty lists.
void LoadDebugInfo();
// Fills the lists from the bytes of an executable image carrying TD32 debug information.
// Every offset, size, count and name index is checked against the image and its subsection;
// what lies outside is left out.
void LoadDebugInfoFromImage(std::span<const uint8_t> image);
// Whether four bytes are a TD32 signature, "FB09" or "FB0A".
bool IsTd32Signature(const uint8_t* bytes);
// Fills the lists from the DWARF information of the ELF file open on the descriptor.
void ReadDwarfDebugInfo(int fd);
// Sets CodeBase to the load address of the running executable.
void ComputeCodeBase();

// The text of a code address; runs the checker's one-time initialization first.
std::string DescribeAddress(uintptr_t address);

const TUnitDebugInfos* FindUnitByAddress(uint32_t offset);
const TRoutineDebugInfos* FindRoutine(uint32_t offset);
// " Routine " and the routine's name, or "(no debug info)".
std::string FindRoutineName(uint32_t offset);
// Eight upper-case hexadecimal digits; sixteen for an address past 32 bits.
std::string HexAddress(uintptr_t address);

// Building the lists. A unit with an empty line table is not registered: it covers no
// address. SortDebugInfo orders units, routines and line tables by address, which the
// bisections need, whatever order the debug information listed them in.
void RegisterRoutine(std::string name, uint32_t offset, uint32_t length);
void RegisterUnit(TUnitDebugInfos unit);
void ClearDebugInfo();
void SortDebugInfo();

// One subsection each of the TD32 information: aligned symbols (without their first 4
// bytes) and a source module. Names are numbered from 1.
void ReadSymbolRecords(const std::vector<std::string>& names, const uint8_t* data, size_t size);
void ReadLineNumbers(const std::vector<std::string>& names, const uint8_t* data, size_t size);

}  // namespace tessaro::memcheck
