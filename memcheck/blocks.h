#pragma once
// What the checker reads of the memory it watches: the header that stands before every
// tracked block, and the allocation entry points that a diagnostic build replaces.
//
// The checker itself never allocates through these blocks: allocation hooks (not part of the
// program; the tests have their own) put the header in front of each block, link it into the
// chain from NewestBlock and keep released blocks there, filled and with their table pointers
// led into the trap tables.

#include <array>
#include <cstddef>
#include <cstdint>

namespace tessaro::memcheck {

enum class TBlockKind : uint8_t { bkInstance = 0, bkGetMem = 1, bkReallocMem = 2 };
inline constexpr int BlockKindCount = 3;

// Code addresses of a call, innermost first; the entries after the last are 0.
inline constexpr int CallStackDepth = 27;
using TCallStack = std::array<uintptr_t, CallStackDepth>;

// Stands directly before the user data of every tracked block. For an object the user data
// is the object itself, whose first word is its table pointer. Aligned so that the user data
// keeps the alignment the allocator gives.
struct alignas(16) TTrackedBlockHeader {
  uintptr_t DestroyedAt = 0;                // where the block was released; 0 while live
  TTrackedBlockHeader* Previous = nullptr;  // next-older tracked block
  TTrackedBlockHeader* Next = nullptr;      // next-newer one, for the hooks
  TBlockKind Kind = TBlockKind::bkGetMem;
  const void* ReleasedClass = nullptr;  // a released object's table, saved at release
  TCallStack CallStack{};               // entry 0 is the allocation site
  int32_t Size = 0;                     // bytes of user data
  int32_t TimeStampIndex = 0;           // the time stamp current at the allocation

  unsigned char* UserData() { return reinterpret_cast<unsigned char*>(this + 1); }
  const unsigned char* UserData() const { return reinterpret_cast<const unsigned char*>(this + 1); }
  static TTrackedBlockHeader* OfUserData(void* data) {
    return reinterpret_cast<TTrackedBlockHeader*>(data) - 1;
  }
};

// The program's switchable allocation entry points. The game allocates through the C++
// runtime and never installs anything here, so the checker stays off; a diagnostic build
// routes its allocations through them and installs its hooks in their place.
struct TMemoryManager {
  void* (*GetMem)(size_t size);
  void (*FreeMem)(void* block);
  void* (*ReallocMem)(void* block, size_t size);
};
TMemoryManager GetMemoryManager();
void SetMemoryManager(const TMemoryManager& manager);

}  // namespace tessaro::memcheck
