// The lists of units and routines, the searches over them, and the description of an address.

#include "memcheck/debuginfo.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <limits>

#include "memcheck/checker.h"
#include "memcheck/state.h"

namespace tessaro::memcheck {

namespace {

// Bisection over a list sorted by address whose entries cover [first, last] ranges.
template <class List, class First, class Last>
auto FindCovering(const List& list, uint32_t offset, First first, Last last) -> decltype(&list[0]) {
  // Signed indices let hi fall to -1 on an empty list or an offset below every entry, ending the
  // loop without unsigned wrap-around.
  int64_t lo = 0;
  int64_t hi = static_cast<int64_t>(list.size()) - 1;
  while (lo <= hi) {
    const int64_t mid = lo + (hi - lo) / 2;
    const auto& entry = list[static_cast<size_t>(mid)];
    // Example: entries [10, 19] and [20, 29], offset 25: mid 0, 25 > 19 so lo becomes 1; mid 1
    // covers 25 and is returned.
    if (offset < first(entry))
      hi = mid - 1;
    else if (offset > last(entry))
      lo = mid + 1;
    else
      return &entry;
  }
  // The offset lies before, after or between the covered ranges.
  return nullptr;
}

}  // namespace

std::string TUnitDebugInfos::FindLine(uint32_t offset) const {
  // Checking the front keeps the search inside the table, so found never points below it.
  if (LineTable.empty() || offset < LineTable.front().Address) return "";
  size_t lo = 0;
  size_t hi = LineTable.size() - 1;
  size_t found = hi;  // past the last entry's address: the last entry's line
  if (offset < LineTable[hi].Address) {
    // Address[lo] <= offset < Address[hi] throughout.
    while (lo + 1 < hi) {
      const size_t mid = lo + (hi - lo) / 2;
      // An exact hit ends the search at once.
      if (LineTable[mid].Address == offset) {
        lo = mid;
        break;
      }
      if (LineTable[mid].Address < offset)
        lo = mid;
      else
        hi = mid;
    }
    found = lo;
  }
  return " Line " + std::to_string(LineTable[found].Line);
}

// Relies on SortDebugInfo having ordered the units, and on every registered unit having a
// non-empty line table for front() and back().
const TUnitDebugInfos* FindUnitByAddress(uint32_t offset) {
  return FindCovering(
      UnitList, offset, [](const TUnitDebugInfos& u) { return u.LineTable.front().Address; },
      [](const TUnitDebugInfos& u) { return u.LineTable.back().Address; });
}

const TRoutineDebugInfos* FindRoutine(uint32_t offset) {
  return FindCovering(
      RoutineList, offset, [](const TRoutineDebugInfos& r) { return r.FirstAddress; },
      [](const TRoutineDebugInfos& r) { return r.LastAddress; });
}

std::string FindRoutineName(uint32_t offset) {
  const TRoutineDebugInfos* routine = FindRoutine(offset);
  return routine ? " Routine " + routine->Name : "(no debug info)";
}

std::string HexAddress(uintptr_t address) {
  // Sixteen digits plus the terminating zero.
  char text[17];
  if (address > std::numeric_limits<uint32_t>::max())
    std::snprintf(text, sizeof text, "%016llX", static_cast<unsigned long long>(address));
  else
    std::snprintf(text, sizeof text, "%08X", static_cast<unsigned>(address));
  return text;
}

std::string DescribeAddress(uintptr_t address) {
  EnsureCheckerInitialized();
  std::string text = "(no debug info)";
  // The lists hold 32-bit offsets: an address further than that from the code base lies in
  // some other module and must not wrap onto our own code.
  if (address > CodeBase && address - CodeBase <= std::numeric_limits<uint32_t>::max()) {
    const auto offset = static_cast<uint32_t>(address - CodeBase);
    if (const TUnitDebugInfos* unit = FindUnitByAddress(offset))
      text = "Module " + unit->Name + FindRoutineName(offset) + unit->FindLine(offset);
    else
      text = FindRoutineName(offset);
  }
  // The hexadecimal address is appended in every case, with or without debug information.
  return text + " Find error: " + HexAddress(address);
}

void RegisterRoutine(std::string name, uint32_t offset, uint32_t length) {
  if (length == 0) return;  // covers no address
  // The sum is taken in 64 bits so it cannot wrap: offset 0xFFFFFFF0 with length 0x20 gives
  // 0x10000000F, which is clamped to 0xFFFFFFFF.
  const uint64_t last = uint64_t{offset} + length - 1;
  RoutineList.push_back(
      {std::move(name), offset,
       static_cast<uint32_t>(std::min<uint64_t>(last, std::numeric_limits<uint32_t>::max()))});
}

void RegisterUnit(TUnitDebugInfos unit) {
  // Without this check, front() and back() in the searches and the sort would read an empty table.
  if (unit.LineTable.empty()) return;
  UnitList.push_back(std::move(unit));
}

void ClearDebugInfo() {
  UnitList.clear();
  RoutineList.clear();
}

void SortDebugInfo() {
  // Line tables are sorted first because the unit order below compares each table's first address;
  // stable sorting keeps registration order for equal addresses.
  for (TUnitDebugInfos& unit : UnitList)
    std::stable_sort(
        unit.LineTable.begin(), unit.LineTable.end(),
        [](const TAddressToLine& a, const TAddressToLine& b) { return a.Address < b.Address; });
  std::stable_sort(UnitList.begin(), UnitList.end(),
                   [](const TUnitDebugInfos& a, const TUnitDebugInfos& b) {
                     return a.LineTable.front().Address < b.LineTable.front().Address;
                   });
  std::stable_sort(RoutineList.begin(), RoutineList.end(),
                   [](const TRoutineDebugInfos& a, const TRoutineDebugInfos& b) {
                     return a.FirstAddress < b.FirstAddress;
                   });
}

void LoadDebugInfo() {
  ClearDebugInfo();
  // O_CLOEXEC keeps the descriptor out of any process spawned later.
  const int fd = ::open("/proc/self/exe", O_RDONLY | O_CLOEXEC);
  if (fd < 0) return;
  uint8_t trailer[8];
  const off_t size = ::lseek(fd, 0, SEEK_END);
  // The signature is checked in the first four of the file's last eight bytes; only then is the
  // whole file read into memory.
  if (size >= 8 && ::pread(fd, trailer, 8, size - 8) == 8 && IsTd32Signature(trailer)) {
    std::vector<uint8_t> image(static_cast<size_t>(size));
    if (::pread(fd, image.data(), image.size(), 0) == static_cast<ssize_t>(image.size()))
      LoadDebugInfoFromImage(image);
  } else {
    // The descriptor stays owned here and is closed below on both paths.
    ReadDwarfDebugInfo(fd);
    SortDebugInfo();
  }
  ::close(fd);
}

}  // namespace tessaro::memcheck
