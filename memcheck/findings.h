#pragma once
// Findings: each one is an exception of its own class with the code address it concerns,
// raised and caught at once where it is found, and written to standard error. The program
// goes on.

#include <cstdint>
#include <new>
#include <stdexcept>
#include <string>
#include <typeinfo>

#include "memcheck/blocks.h"

namespace tessaro::memcheck {

// A C++ exception carries no address of its own: the finding keeps the code address it is
// raised at.
class EMemCheckFinding : public std::runtime_error {
 public:
  EMemCheckFinding(const std::string& message, uintptr_t address)
      : std::runtime_error(message), ExceptionAddress(address) {}
  uintptr_t ExceptionAddress;
};

class EMemoryLeak : public EMemCheckFinding {
  using EMemCheckFinding::EMemCheckFinding;
};
class EStackUnwinding : public EMemoryLeak {
  using EMemoryLeak::EMemoryLeak;
};
class EBadInstance : public EMemCheckFinding {
  using EMemCheckFinding::EMemCheckFinding;
};
class EFreedBlockDamaged : public EMemCheckFinding {
  using EMemCheckFinding::EMemCheckFinding;
};
class EInterfaceFreedInstance : public EMemCheckFinding {
  using EMemCheckFinding::EMemCheckFinding;
};

// The errors prepared for the allocation hooks.
class EOutOfMemory : public std::bad_alloc {
 public:
  explicit EOutOfMemory(std::string message) : message_(std::move(message)) {}
  const char* what() const noexcept override { return message_.c_str(); }

 private:
  std::string message_;
};
class EHeapCorrupted : public std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Writes a finding that was caught: "MemoryChecker: <class> at <address>: <message>".
void WriteFinding(const EMemCheckFinding& finding);

template <class E>
void RaiseAndCatch(const std::string& message, uintptr_t address) {
  try {
    throw E(message, address);
  } catch (const E& finding) {
    WriteFinding(finding);
  }
}

// A released block of more than 5 bytes and at most largestSize whose bytes after the first
// 4 (the last one aside) are not all ReleasedFillByte. Words that hold a trap-table pointer
// are what the hooks wrote there, not damage.
bool IsFreedBlockDamaged(const TTrackedBlockHeader& block, int largestSize);

// The class of a tracked object, read from the table pointer at the start of its user data.
const std::type_info& ClassOfBlock(const TTrackedBlockHeader& block);

// The end-of-run raise pass: one EMemoryLeak per live block of a reported kind and class,
// one EFreedBlockDamaged per damaged released block.
void RaiseFindings();

}  // namespace tessaro::memcheck
