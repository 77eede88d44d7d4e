// Findings, the damage check of released blocks, and the end-of-run raise pass.

#include "memcheck/findings.h"

#include <cstdio>
#include <cstring>

#include "memcheck/checker.h"
#include "memcheck/state.h"
#include "memcheck/traps.h"

namespace tessaro::memcheck {

void WriteFinding(const EMemCheckFinding& finding) {
  std::string name = ClassName(typeid(finding));
  name.erase(0, name.rfind(':') + 1);  // without its namespace
  std::fprintf(stderr, "MemoryChecker: %s at %s: %s\n", name.c_str(),
               HexAddress(finding.ExceptionAddress).c_str(), finding.what());
}

const std::type_info& ClassOfBlock(const TTrackedBlockHeader& block) {
  const void* table;
  std::memcpy(&table, block.UserData(), sizeof table);
  return ClassOfTable(table);
}

bool IsFreedBlockDamaged(const TTrackedBlockHeader& block, int largestSize) {
  if (block.DestroyedAt == 0 || block.Size <= 5 || block.Size > largestSize) return false;
  const unsigned char* data = block.UserData();
  const auto size = static_cast<size_t>(block.Size);
  // The first 4 bytes and the last one are not compared.
  for (size_t i = 4; i + 1 < size; ++i) {
    if (data[i] == ReleasedFillByte) continue;
    // A table pointer led into a trap table is 8 bytes wide, more than the 4 bytes the
    // check passes over: it is the hooks' doing, not damage.
    const size_t word = i - i % sizeof(void*);
    if (word + sizeof(void*) <= size) {
      const void* pointer;
      std::memcpy(&pointer, data + word, sizeof pointer);
      if (pointer == ReleasedInstanceTable() || pointer == ReleasedInterfaceTable()) continue;
    }
    return true;
  }
  return false;
}

void RaiseFindings() {
  RestoreMemoryManager();
  UnwindOnNextFinding = false;
  for (const TTrackedBlockHeader* block = NewestBlock; block; block = block->Previous) {
    if (!ReportedKinds[static_cast<size_t>(block->Kind)]) continue;
    const uintptr_t site = block->CallStack[0];
    if (block->DestroyedAt == 0) {
      std::string name;
      switch (block->Kind) {
        case TBlockKind::bkInstance:
          if (!InheritsFrom(ClassOfBlock(*block), ReportedInstanceClass)) continue;
          name = ClassName(ClassOfBlock(*block));
          break;
        case TBlockKind::bkGetMem: name = "User"; break;
        case TBlockKind::bkReallocMem: name = "Realloc"; break;
      }
      RaiseAndCatch<EMemoryLeak>(name + " allocated at " + DescribeAddress(site), site);
    } else if (IsFreedBlockDamaged(*block, LargestCheckedBlock)) {
      RaiseAndCatch<EFreedBlockDamaged>("Destroyed block damaged - Block allocated at " +
                                            DescribeAddress(site) + " - destroyed at " +
                                            DescribeAddress(block->DestroyedAt),
                                        site);
    }
  }
}

}  // namespace tessaro::memcheck
