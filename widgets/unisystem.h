#pragma once
// The wide-string runtime: every interface text of the game is UTF-16 (WideString), and
// this unit converts it to and from byte strings: UTF-8, UTF-7, and the 8-bit Windows
// code page (1252) in which older text tables and settings were written.
//
// Linux always has the wide path, so PlatformIsUnicode is constant; the ANSI side of the
// conversions is code page 1252 (a superset of Latin-1 for the printable range), which is
// what an 8-bit text without a byte-order mark is taken to be.

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace tessaro {

using WideString = std::u16string;

// Failures of the widget layer, carrying only a message.
class EUniGeneralError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
class EUniInternalError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The wide operating-system path always exists here; kept for the callers that choose.
inline constexpr bool PlatformIsUnicode = true;
// The windowing system is a current one: the menus and controls take their modern paths.
inline constexpr bool PlatformIsXPOrLater = true;

// Code pages the conversions know. 0 and 3 stand for the system's 8-bit page.
inline constexpr uint32_t CP_ACP = 0;
inline constexpr uint32_t CP_THREAD_ACP = 3;
inline constexpr uint32_t CP_LATIN1 = 28591;
inline constexpr uint32_t CP_WINDOWS1252 = 1252;
inline constexpr uint32_t CP_UTF7 = 65000;
inline constexpr uint32_t CP_UTF8 = 65001;

// The code page of the 8-bit side, as the conversions below are asked for it: 3, the
// thread's 8-bit page, which is code page 1252 here.
inline constexpr uint32_t SystemCodePage = CP_THREAD_ACP;
uint32_t GetSystemCodePage();

// A key character as the keyboard delivers it, in UTF-16. The window system hands key
// text over as UTF-16 already, so there is no keyboard code page to convert from and every
// character comes back as it is.
char16_t KeyCharToWide(char16_t key);

// UTF-8. Encoding takes each code unit on its own (a surrogate pair gives two three-byte
// sequences), as the stored texts of this system were written. Decoding accepts one- to
// four-byte sequences (a four-byte one becomes a surrogate pair); any malformed sequence
// (cut short, bad continuation byte, stray continuation or invalid lead byte, a four-byte
// value outside U+10000..U+10FFFF) makes the whole result empty.
std::string WideToUTF8(std::u16string_view text);
WideString UTF8ToWide(std::string_view bytes);

// UTF-7, with the result codes of the range converters: 0 done, 1 corrupt input (decoding
// goes on), 2 the target is full (the conversion stops). The counts report how far each
// range was consumed or filled.
enum class TConvertResult { ok = 0, sourceIllegal = 1, targetExhausted = 2 };
struct TConvertProgress {
  TConvertResult result = TConvertResult::ok;
  size_t sourceUsed = 0;
  size_t targetUsed = 0;
};
TConvertProgress ConvertWideToUTF7(std::u16string_view source, char* target, size_t targetSize,
                                   bool optionalDirect, bool verbose);
TConvertProgress ConvertUTF7ToWide(std::string_view source, char16_t* target, size_t targetSize);

// Whole-string UTF-7: WideToUTF7 encodes with the optional direct characters and no
// closing minus at the end; UTF7ToWide raises EUniGeneralError "Invalid UTF7" on corrupt
// input and EUniInternalError "Buffer overflow" when its output would overflow.
std::string WideToUTF7(std::u16string_view text);
WideString UTF7ToWide(std::string_view bytes);

// Byte strings in a code page: 65000 UTF-7, 65001 UTF-8, 0, 3 and 1252 the Windows 8-bit
// page, 28591 Latin-1. A character the page cannot hold becomes '?'. Any other page raises
// EUniGeneralError.
WideString StringToWideCP(std::string_view bytes, uint32_t codePage);
std::string WideToStringCP(std::u16string_view text, uint32_t codePage);

// True when the character survives a round trip through the system's 8-bit page.
bool CharFitsSystemCodePage(char16_t c);

// UTF-16 little-endian bytes, without a byte-order mark; an odd last byte is not part of
// the text.
WideString UTF16LEToWide(std::string_view bytes);
std::string WideToUTF16LE(std::u16string_view text);

// Exchanges the two bytes of every code unit in place (NUL code units included).
void SwapWideByteOrder(WideString& text);

}  // namespace tessaro
