#pragma once
// Wide counterparts of the usual string utilities: upper case, search, replacement,
// line-break conversion, delimiters, file names and tokens, all over UTF-16 text; and the
// operating system's error texts.

#include <cstdint>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "widgets/unisystem.h"

namespace tessaro {

// How a line break is written: LF, CR LF, or CR.
enum class LineBreakStyle : uint8_t { lbsLF = 0, lbsCRLF = 1, lbsCR = 2 };

// Flags of StringReplaceW.
inline constexpr unsigned rfReplaceAll = 1;
inline constexpr unsigned rfIgnoreCase = 2;

// Upper case, one code unit for one, so positions stay valid.
WideString UpperCaseW(std::u16string_view text);
// The last character, 0 for an empty text.
char16_t LastCharW(std::u16string_view text);
// 1-based position of `sub` in `text` ignoring case; 0 when absent.
int TextPosW(std::u16string_view sub, std::u16string_view text);
// Equal texts ignoring case (character by character, in upper case) / code unit for code unit.
bool WideSameText(std::u16string_view a, std::u16string_view b);
bool WideSameStr(std::u16string_view a, std::u16string_view b);
// True for 0 and for every character typed as space or punctuation (CharTypeW).
bool IsWordDelimiterW(char16_t c);
// Replaces the first (or every) occurrence of `from` by `to`; with wholeWord, only
// occurrences with a word delimiter on both sides.
WideString StringReplaceW(std::u16string_view text, std::u16string_view from,
                          std::u16string_view to, unsigned flags, bool wholeWord = false);
// CR LF, lone CR, lone LF and U+2028 each become the break of the style; U+2029 stays.
WideString AdjustLineBreaksW(std::u16string_view text, LineBreakStyle style);

// ---- delimiters, file names, tokens ------------------------------------------------------
// Paths are the system's: the slash is the only path delimiter (a backslash or a colon is
// an ordinary character of a file name).

// Whether the character at the 1-based index is one of the delimiters or a zero character
// (false outside the text).
bool IsDelimiterW(std::u16string_view delimiters, std::u16string_view text, int index);
// Whether the character at the 1-based index is the path delimiter.
bool IsPathDelimiterW(std::u16string_view text, int index);
// 1-based index of the last character that is one of the delimiters; 0 when none.
int LastDelimiterW(std::u16string_view delimiters, std::u16string_view text);
// The part after the last path delimiter (the whole path when there is none).
WideString ExtractFileNameW(std::u16string_view path);
// The extension, its dot included, of the path's last part; empty when it has none.
WideString ExtractFileExtW(std::u16string_view path);
// The text from `cursor` up to the delimiter; the cursor then stands just behind the
// delimiter, or on the terminator when there was none.
WideString NextTokenW(const char16_t*& cursor, char16_t delimiter);
// Every token of the text, up to the first empty one.
std::vector<WideString> SplitBufferW(const char16_t* text, char16_t delimiter);

// ---- character types ----------------------------------------------------------------------

// Information type of CharTypeW: the character's class (the only one this system asks).
inline constexpr uint32_t CT_CTYPE1 = 1;
// Bits of a class.
inline constexpr uint16_t C1_UPPER = 0x0001;
inline constexpr uint16_t C1_LOWER = 0x0002;
inline constexpr uint16_t C1_DIGIT = 0x0004;
inline constexpr uint16_t C1_SPACE = 0x0008;
inline constexpr uint16_t C1_PUNCT = 0x0010;
inline constexpr uint16_t C1_CNTRL = 0x0020;
inline constexpr uint16_t C1_BLANK = 0x0040;
inline constexpr uint16_t C1_XDIGIT = 0x0080;
inline constexpr uint16_t C1_ALPHA = 0x0100;
inline constexpr uint16_t C1_DEFINED = 0x0200;

// The type word of one character, from the Unicode character database. Another
// information type raises EOSError with "Invalid argument".
uint16_t CharTypeW(char16_t c, uint32_t infoType);

// ---- operating-system errors ------------------------------------------------------------

// A failed system call: its error number and the system's text for it.
class EOSError : public std::runtime_error {
 public:
  EOSError(int code, const std::string& message) : std::runtime_error(message), ErrorCode(code) {}
  int ErrorCode;
};

// Raises EOSError for an error number, with its text (SysErrorMessageW).
[[noreturn]] void RaiseOSError(int code);
// The result of a call that answers 0 on failure: returned when it is not 0; 0 raises
// EOSError with the calling thread's last error (errno).
int32_t CheckOSResult(int32_t result);

// The system's text for an error number, trimmed of blanks and control characters at both
// ends; "Unspecified error (%d) from %s." (the code, the module name) when it has none.
// Modules carry no message texts of their own here, so the module handle is not asked.
WideString ModuleErrorMessageW(std::u16string_view moduleName, uintptr_t moduleHandle, int code);
// ModuleErrorMessageW for the module "system".
WideString SysErrorMessageW(int code);

}  // namespace tessaro
