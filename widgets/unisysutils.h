#pragma once
// Wide counterparts of the usual string utilities: upper case, search, replacement and
// line-break conversion, all over UTF-16 text.

#include <cstdint>
#include <string_view>

#include "widgets/unisystem.h"

namespace tessaro {

// How a line break is written: LF, CR LF, or CR.
enum class TLineBreakStyle : uint8_t { lbsLF = 0, lbsCRLF = 1, lbsCR = 2 };

// Flags of StringReplaceW.
inline constexpr unsigned rfReplaceAll = 1;
inline constexpr unsigned rfIgnoreCase = 2;

// Upper case, one code unit for one, so positions stay valid.
WideString UpperCaseW(std::u16string_view text);
// The last character, 0 for an empty text.
char16_t LastCharW(std::u16string_view text);
// 1-based position of `sub` in `text` ignoring case; 0 when absent.
int TextPosW(std::u16string_view sub, std::u16string_view text);
// True for 0, white space and punctuation.
bool IsWordDelimiterW(char16_t c);
// Replaces the first (or every) occurrence of `from` by `to`; with wholeWord, only
// occurrences with a word delimiter on both sides.
WideString StringReplaceW(std::u16string_view text, std::u16string_view from, std::u16string_view to,
                          unsigned flags, bool wholeWord = false);
// CR LF, lone CR, lone LF and U+2028 each become the break of the style; U+2029 stays.
WideString AdjustLineBreaksW(std::u16string_view text, TLineBreakStyle style);

}  // namespace tessaro
