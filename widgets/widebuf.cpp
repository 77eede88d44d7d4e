/*
 * Gives out UTF-16 buffers behind a 4-byte size header and frees them by stepping back over that
 * header, plus small helpers that measure, copy and scan null-terminated UTF-16 text.
 */
#include "widgets/widebuf.h"

#include <cstring>
#include <new>

namespace tessaro {

namespace {
constexpr size_t kHeader = sizeof(uint32_t);
}

char16_t* WideBufAlloc(size_t count) {
  // The size must fit its 32-bit header.
  if (count > (UINT32_MAX - kHeader) / sizeof(char16_t)) throw std::bad_alloc();
  // Example: 10 characters need 10 × 2 + 4 = 24 bytes; the bound above keeps this sum within
  // UINT32_MAX, so the cast loses nothing.
  const uint32_t size = static_cast<uint32_t>(count * sizeof(char16_t) + kHeader);
  auto* block = static_cast<unsigned char*>(::operator new(size));
  std::memcpy(block, &size, kHeader);
  // The caller's pointer skips the header; WideBufFree steps back by the same kHeader to reach the
  // block operator new returned.
  return reinterpret_cast<char16_t*>(block + kHeader);
}

char16_t* WideBufNew(const char16_t* text) {
  if (text == nullptr) return nullptr;
  const size_t length = WideBufLength(text);
  char16_t* copy = WideBufAlloc(length + 1);
  std::memcpy(copy, text, (length + 1) * sizeof(char16_t));
  return copy;
}

void WideBufFree(char16_t* buffer) {
  if (buffer == nullptr) return;
  ::operator delete(reinterpret_cast<unsigned char*>(buffer) - kHeader);
}

size_t WideBufLength(const char16_t* text) { return std::char_traits<char16_t>::length(text); }

const char16_t* WideBufEnd(const char16_t* text) { return text + WideBufLength(text); }

char16_t* WideBufCopyMax(char16_t* dest, const char16_t* source, size_t maxCount) {
  size_t i = 0;
  for (; i < maxCount && source[i] != 0; ++i) dest[i] = source[i];
  dest[i] = 0;
  return dest;
}

const char16_t* WideBufScan(const char16_t* text, char16_t c) {
  for (;; ++text) {
    // Testing c before the terminator is what makes c = 0 return the terminator instead of
    // nullptr.
    if (*text == c) return text;
    if (*text == 0) return nullptr;
  }
}

WideString PWideCharToWideString(const char16_t* text) {
  return text == nullptr ? WideString() : WideString(text);
}

const char16_t* LastCharPtrW(const WideString& text) {
  return text.empty() ? nullptr : &text.back();
}

}  // namespace tessaro
