// The TD32 debug-information reader on arbitrary bytes: it never reads outside them, and the
// lists it leaves are sorted with no empty unit, so every description is well formed.

#include <cstdint>
#include <cstdlib>
#include <string>

#include "memcheck/checker.h"
#include "memcheck/debuginfo.h"
#include "memcheck/state.h"

using namespace tessaro::memcheck;

namespace {

void CheckDescription(uintptr_t address) {
  const std::string text = DescribeAddress(address);
  const std::string end = " Find error: " + HexAddress(address);
  if (text.size() < end.size() || text.compare(text.size() - end.size(), end.size(), end) != 0)
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  EnsureCheckerInitialized();  // once: the program's own lists, replaced by every input
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  LoadDebugInfoFromImage({data, size});
  CodeBase = 0x400000;
  for (size_t i = 0; i < UnitList.size(); ++i) {
    const auto& table = UnitList[i].LineTable;
    if (table.empty()) std::abort();
    for (size_t j = 1; j < table.size(); ++j)
      if (table[j - 1].Address > table[j].Address) std::abort();
    if (i > 0 && UnitList[i - 1].LineTable.front().Address > table.front().Address) std::abort();
    CheckDescription(CodeBase + table.front().Address);
    CheckDescription(CodeBase + table.back().Address + 1);
  }
  for (size_t i = 0; i < RoutineList.size(); ++i) {
    const TRoutineDebugInfos& routine = RoutineList[i];
    if (routine.FirstAddress > routine.LastAddress) std::abort();
    if (i > 0 && RoutineList[i - 1].FirstAddress > routine.FirstAddress) std::abort();
    CheckDescription(CodeBase + routine.LastAddress);
  }
  CheckDescription(0xFFFF);
  return 0;
}
