// The tests' allocation hooks. This file is compiled without sibling-call optimisation and
// its entry points are never inlined, so that each keeps its frame: the call stacks they
// record then start exactly at the test's own line.

#include "tests/memcheck/testhooks.h"

#include <link.h>

#include <cstdint>
#include <cstring>
#include <typeinfo>

#include "memcheck/checker.h"
#include "memcheck/state.h"
#include "memcheck/traps.h"

namespace tessaro::memcheck::test {

namespace {

// Frames between the hooks' inner routines and the caller of an entry point: the manager's
// routine (or AllocateInstance / ReleaseInstance) and the entry point itself.
constexpr int hookFrames = 2;

[[gnu::noinline]] TTrackedBlockHeader* LinkNewBlock(TBlockKind kind, size_t size) {
  void* memory = SavedMemoryManager.GetMem(sizeof(TTrackedBlockHeader) + size);
  if (!memory) std::rethrow_exception(OutOfMemoryError);
  auto* block = new (memory) TTrackedBlockHeader;
  block->Kind = kind;
  block->Size = static_cast<int32_t>(size);
  block->TimeStampIndex = TimeStamps.empty() ? 0 : static_cast<int32_t>(TimeStamps.size() - 1);
  CaptureCallStack(block->CallStack, hookFrames + 1);
  const std::lock_guard lock(CheckerLock);
  block->Previous = NewestBlock;
  if (NewestBlock) NewestBlock->Next = block;
  NewestBlock = block;
  return block;
}

[[gnu::noinline]] TTrackedBlockHeader* MarkReleased(void* data) {
  TTrackedBlockHeader* block = TTrackedBlockHeader::OfUserData(data);
  if (block->DestroyedAt != 0) std::rethrow_exception(HeapCorruptedError);
  TCallStack site;
  CaptureCallStack(site, hookFrames + 1);
  block->DestroyedAt = site[0];
  if (block->Size > 4)
    std::memset(block->UserData() + 4, ReleasedFillByte, static_cast<size_t>(block->Size) - 4);
  return block;
}

[[gnu::noinline]] void* HookGetMem(size_t size) {
  return LinkNewBlock(TBlockKind::bkGetMem, size)->UserData();
}

[[gnu::noinline]] void HookFreeMem(void* data) {
  if (data) MarkReleased(data);
}

[[gnu::noinline]] void* HookReallocMem(void* data, size_t size) {
  if (size == 0) {
    if (data) MarkReleased(data);
    return nullptr;
  }
  TTrackedBlockHeader* block = LinkNewBlock(TBlockKind::bkReallocMem, size);
  if (data) {
    const auto kept =
        std::min(size, static_cast<size_t>(TTrackedBlockHeader::OfUserData(data)->Size));
    std::memcpy(block->UserData(), data, kept);
    MarkReleased(data);
  }
  return block->UserData();
}

// Whether [address, address + size) lies in a readable segment of a loaded module.
bool IsMapped(uintptr_t address, size_t size) {
  struct TQuery {
    uintptr_t address;
    size_t size;
  } query{address, size};
  return dl_iterate_phdr(
             [](dl_phdr_info* info, size_t, void* data) {
               const auto* q = static_cast<const TQuery*>(data);
               for (int i = 0; i < info->dlpi_phnum; ++i) {
                 const ElfW(Phdr)& segment = info->dlpi_phdr[i];
                 const uintptr_t begin = info->dlpi_addr + segment.p_vaddr;
                 if (segment.p_type == PT_LOAD && (segment.p_flags & PF_R) && q->address >= begin &&
                     q->address + q->size <= begin + segment.p_memsz)
                   return 1;
               }
               return 0;
             },
             &query) != 0;
}

}  // namespace

void InstallTestHooks() {
  EnsureCheckerInitialized();
  NewestBlock = nullptr;
  if (CheckerActive) return;
  SavedMemoryManager = GetMemoryManager();
  SetMemoryManager({HookGetMem, HookFreeMem, HookReallocMem});
  CheckerActive = true;
}

[[gnu::noinline]] void* GetMem(size_t size) { return GetMemoryManager().GetMem(size); }
[[gnu::noinline]] void FreeMem(void* block) { GetMemoryManager().FreeMem(block); }
[[gnu::noinline]] void* ReallocMem(void* block, size_t size) {
  return GetMemoryManager().ReallocMem(block, size);
}

[[gnu::noinline]] void* AllocateInstance(size_t size) {
  return LinkNewBlock(TBlockKind::bkInstance, size)->UserData();
}

[[gnu::noinline]] void ReleaseInstance(void* object, const void* table,
                                       const std::vector<size_t>& furtherTables) {
  TTrackedBlockHeader* block = MarkReleased(object);
  block->ReleasedClass = table;
  const void* instanceTrap = ReleasedInstanceTable();
  const void* interfaceTrap = ReleasedInterfaceTable();
  std::memcpy(object, &instanceTrap, sizeof instanceTrap);
  for (size_t offset : furtherTables)
    std::memcpy(static_cast<char*>(object) + offset, &interfaceTrap, sizeof interfaceTrap);
}

// A base's subobject away from the object's start has a table of its own, which the Itanium
// C++ ABI marks: the word before its address point names the complete object's class, and
// the one before that holds minus the subobject's offset. A word of the object that points
// into loaded memory where both marks match is such a table pointer.
std::vector<size_t> FurtherTablePositions(const void* object, size_t size) {
  const auto* bytes = static_cast<const unsigned char*>(object);
  const void* primary;
  std::memcpy(&primary, bytes, sizeof primary);
  const std::type_info* completeClass = &ClassOfTable(primary);
  std::vector<size_t> positions;
  for (size_t offset = sizeof(void*); offset + sizeof(void*) <= size; offset += sizeof(void*)) {
    uintptr_t table;
    std::memcpy(&table, bytes + offset, sizeof table);
    if (table < 2 * sizeof(void*) || !IsMapped(table - 2 * sizeof(void*), 2 * sizeof(void*)))
      continue;
    const auto* marks = reinterpret_cast<const intptr_t*>(table) - 2;
    if (marks[0] == -static_cast<intptr_t>(offset) &&
        reinterpret_cast<const std::type_info*>(marks[1]) == completeClass)
      positions.push_back(offset);
  }
  return positions;
}

}  // namespace tessaro::memcheck::test
