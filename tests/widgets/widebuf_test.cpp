// Null-terminated wide buffers: the size in front of the characters, copies, scans and the
// conversions to and from WideString.

#include "widgets/widebuf.h"

#include <gtest/gtest.h>

#include <cstring>

namespace tessaro {
namespace {

// Copies the 32-bit size stored in the four bytes just before the first character; memcpy reads
// them without needing 4-byte alignment.
uint32_t blockSize(const char16_t* buffer) {
  uint32_t size = 0;
  std::memcpy(&size, reinterpret_cast<const unsigned char*>(buffer) - sizeof size, sizeof size);
  return size;
}

TEST(WideBuf, BlocksCarryTheirSizeInFront) {
  for (size_t count : {size_t(0), size_t(1), size_t(7), size_t(4096)}) {
    TWideBuf buffer(WideBufAlloc(count));
    // The stored size is two bytes per character plus four, so a 7-character block records 18.
    EXPECT_EQ(blockSize(buffer.get()), 2 * count + 4) << count;
  }
}

TEST(WideBuf, NewCopiesWithItsTerminator) {
  // A null source gives a null buffer, but an empty string still gets a block of its own.
  EXPECT_EQ(WideBufNew(nullptr), nullptr);
  TWideBuf empty(WideBufNew(u""));
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(empty[0], u'\0');
  // A copy allocates length plus one units: for "" that is one unit, 2 + 4 = 6 bytes.
  EXPECT_EQ(blockSize(empty.get()), 6u);  // only the terminator
  const char16_t text[] = u"Fran\u00E7ais";
  TWideBuf copy(WideBufNew(text));
  ASSERT_NE(copy.get(), text);
  EXPECT_EQ(PWideCharToWideString(copy.get()), u"Fran\u00E7ais");
  // "Français" is 8 code units, and WideBufEnd points at its terminator.
  EXPECT_EQ(WideBufLength(copy.get()), 8u);
  EXPECT_EQ(WideBufEnd(copy.get()), copy.get() + 8);
  WideBufFree(nullptr);  // nothing to free
}

TEST(WideBuf, CopyMaxStopsAtTheTerminatorOrTheLimit) {
  const struct {
    const char16_t* source;
    size_t max;
    std::u16string copied;
  } cases[] = {
      {u"abcdef", 3, u"abc"},
      {u"ab", 5, u"ab"},
      {u"abc", 0, u""},
      {u"", 4, u""},
  };
  for (const auto& c : cases) {
    char16_t dest[8];
    // Filling with '#' makes a missing terminator show up as extra characters; with max 0 the
    // result is empty, so a terminator is written at the first unit.
    std::fill(std::begin(dest), std::end(dest), u'#');
    EXPECT_EQ(WideBufCopyMax(dest, c.source, c.max), dest);
    EXPECT_EQ(PWideCharToWideString(dest), c.copied);
  }
}

TEST(WideBuf, ScanFindsTheCharacterOrTheTerminator) {
  const char16_t text[] = u"a,b;c";
  EXPECT_EQ(WideBufScan(text, u','), text + 1);
  EXPECT_EQ(WideBufScan(text, u';'), text + 3);
  EXPECT_EQ(WideBufScan(text, u'x'), nullptr);
  // Searching for NUL returns the terminator's address instead of null.
  EXPECT_EQ(WideBufScan(text, u'\0'), text + 5);  // the terminator itself
}

TEST(WideBuf, ConversionsToAndFromWideString) {
  EXPECT_EQ(PWideCharToWideString(nullptr), u"");
  const WideString text = u"go";
  // LastCharPtrW points at the last code unit, and an empty string gives null.
  EXPECT_EQ(LastCharPtrW(text), text.data() + 1);
  EXPECT_EQ(LastCharPtrW(WideString()), nullptr);
}

}  // namespace
}  // namespace tessaro
