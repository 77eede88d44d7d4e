#pragma once
// The allocation hooks of a diagnostic build, for the tests only: the checker reads what
// they leave, but the program itself never installs any.
//
// Every block gets a header and joins the chain from NewestBlock; a released block stays
// there, marked with its release site and filled with ReleasedFillByte past its first 4
// bytes; a released object's table pointer is led into the instance trap table and those of
// its further bases into the interface trap table. Each entry point records the call stack
// of its caller, so entry 0 is the line of the test that allocated or released.

#include <cstddef>
#include <new>
#include <utility>
#include <vector>

#include "memcheck/blocks.h"

namespace tessaro::memcheck::test {

// Starts an empty chain and installs the hooks in the memory manager (CheckerActive).
void InstallTestHooks();

// Blocks through the current memory manager.
void* GetMem(size_t size);
void FreeMem(void* block);
void* ReallocMem(void* block, size_t size);

// Objects. Their class must be polymorphic: the checker names them by their table pointer.
void* AllocateInstance(size_t size);
void ReleaseInstance(void* object, const void* table, const std::vector<size_t>& furtherTables);
// Where the table pointers of further bases stand in an object (offsets from its start).
std::vector<size_t> FurtherTablePositions(const void* object, size_t size);

template <class T, class... Arguments>
[[gnu::noinline]] T* TrackedNew(Arguments&&... arguments) {
  static_assert(std::is_polymorphic_v<T>);
  return new (AllocateInstance(sizeof(T))) T(std::forward<Arguments>(arguments)...);
}

// Destroys the object and releases its block. What a released object's class was is read
// before its destructors run, since they lead the table pointers back to the base classes.
template <class T>
[[gnu::noinline]] void TrackedFree(T* object) {
  void* complete = dynamic_cast<void*>(object);
  const void* table = *static_cast<const void* const*>(complete);
  const auto size = static_cast<size_t>(TTrackedBlockHeader::OfUserData(complete)->Size);
  const std::vector<size_t> further = FurtherTablePositions(complete, size);
  object->~T();
  ReleaseInstance(complete, table, further);
}

}  // namespace tessaro::memcheck::test
