#pragma once
// Null-terminated UTF-16 buffers for code that hands text over as a bare pointer (a list's
// whole text, a token scan). A buffer lives in a heap block whose first four bytes hold the
// size of the whole block in bytes (2 x characters + 4); the pointer handed out points at
// the first character, just behind that size. Such a pointer is freed with WideBufFree,
// or owned by a TWideBuf.

#include <cstddef>
#include <cstdint>
#include <memory>

#include "widgets/unisystem.h"

namespace tessaro {

// A block for count characters; the characters are not initialised.
char16_t* WideBufAlloc(size_t count);
// A copy of the text with its terminator; nullptr for nullptr (an empty text gives a block
// holding only the terminator).
char16_t* WideBufNew(const char16_t* text);
// Releases the whole block, its size included; nothing for nullptr.
void WideBufFree(char16_t* buffer);

struct WideBufDeleter {
  void operator()(char16_t* buffer) const { WideBufFree(buffer); }
};
using TWideBuf = std::unique_ptr<char16_t[], WideBufDeleter>;

// Characters before the terminator.
size_t WideBufLength(const char16_t* text);
// The terminator.
const char16_t* WideBufEnd(const char16_t* text);
// Copies up to maxCount characters, stopping at the source's terminator, then writes a
// terminator; dest needs room for maxCount + 1 characters. Returns dest.
char16_t* WideBufCopyMax(char16_t* dest, const char16_t* source, size_t maxCount);
// The first occurrence of c (the terminator itself for c = 0); nullptr when absent.
const char16_t* WideBufScan(const char16_t* text, char16_t c);

// The text up to its terminator; empty for nullptr.
WideString PWideCharToWideString(const char16_t* text);
// The last character of the text; nullptr for an empty text.
const char16_t* LastCharPtrW(const WideString& text);

}  // namespace tessaro
