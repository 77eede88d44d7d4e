#pragma once
// Bytes that end right before an inaccessible page: a reader that runs past their end faults
// at once instead of reading on unnoticed.

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <span>
#include <stdexcept>
#include <vector>

namespace tessaro::memcheck::test {

class TGuardedBytes {
 public:
  explicit TGuardedBytes(const std::vector<uint8_t>& bytes) : size_(bytes.size()) {
    const size_t page = static_cast<size_t>(::sysconf(_SC_PAGESIZE));
    dataPages_ = (size_ + page - 1) / page * page;
    length_ = dataPages_ + page;
    void* memory =
        ::mmap(nullptr, length_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED) throw std::runtime_error("mmap failed");
    memory_ = static_cast<uint8_t*>(memory);
    ::mprotect(memory_ + dataPages_, page, PROT_NONE);
    if (size_) std::memcpy(Data(), bytes.data(), size_);
  }
  ~TGuardedBytes() { ::munmap(memory_, length_); }
  TGuardedBytes(const TGuardedBytes&) = delete;
  TGuardedBytes& operator=(const TGuardedBytes&) = delete;

  uint8_t* Data() { return memory_ + dataPages_ - size_; }
  std::span<const uint8_t> Span() { return {Data(), size_}; }

 private:
  uint8_t* memory_ = nullptr;
  size_t size_;
  size_t dataPages_ = 0;
  size_t length_ = 0;
};

}  // namespace tessaro::memcheck::test
