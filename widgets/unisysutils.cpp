/*
 * Wide-text utilities built on QChar's Unicode data. Upper-casing goes one code unit at a time,
 * and the case-blind search, comparison and replacement all rely on that. CharTypeW decides which
 * characters are word delimiters for whole-word replacement. Delimiter and file-name lookups work
 * with 1-based indexes, and tokens are cut from zero-terminated buffers. Error numbers become
 * texts through the C library's descriptions, and failures are raised as EOSError.
 */
#include "widgets/unisysutils.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <QChar>

#include "widgets/widebuf.h"

namespace tessaro {

WideString UpperCaseW(std::u16string_view text) {
  WideString out(text);
  // Each unit maps to exactly one unit, so the upper-cased copy has the original's length.
  // StringReplaceW depends on this to use offsets found in the copy on the original text.
  for (char16_t& c : out) c = QChar(c).toUpper().unicode();
  return out;
}

char16_t LastCharW(std::u16string_view text) { return text.empty() ? u'\0' : text.back(); }

int TextPosW(std::u16string_view sub, std::u16string_view text) {
  const size_t p = UpperCaseW(text).find(UpperCaseW(sub));
  // Converts the 0-based find result to 1-based. For example, TextPosW(u"b", u"ABC") finds "B" at
  // 1 and returns 2.
  return p == WideString::npos ? 0 : static_cast<int>(p) + 1;
}

bool WideSameText(std::u16string_view a, std::u16string_view b) {
  // The size check comes first and skips both upper-casings for texts of different lengths.
  return a.size() == b.size() && UpperCaseW(a) == UpperCaseW(b);
}

bool WideSameStr(std::u16string_view a, std::u16string_view b) { return a == b; }

bool IsWordDelimiterW(char16_t c) {
  // The zero character counts as a delimiter so that the start and end of a text work as word
  // boundaries. LastCharW of an empty result gives 0, and so does the position past the end.
  return c == 0 || (CharTypeW(c, CT_CTYPE1) & (C1_SPACE | C1_PUNCT)) != 0;
}

WideString StringReplaceW(std::u16string_view text, std::u16string_view from,
                          std::u16string_view to, unsigned flags, bool wholeWord) {
  // An empty pattern returns the text unchanged; find would otherwise match at offset 0 forever.
  if (from.empty()) return WideString(text);
  const bool ignoreCase = flags & rfIgnoreCase;
  // `search` is the copy the pattern is looked for in, and `rest` is the original not yet moved to
  // the result. Both are cut by the same counts, so an offset in one is valid in the other.
  WideString search = ignoreCase ? UpperCaseW(text) : WideString(text);
  const WideString pattern = ignoreCase ? UpperCaseW(from) : WideString(from);
  WideString rest(text);
  WideString result;
  while (!search.empty()) {
    const size_t at = search.find(pattern);
    if (at == WideString::npos) {
      result += rest;
      return result;
    }
    const size_t end = at + pattern.size();
    if (wholeWord) {
      // For a match at the start of `rest`, the character before it has already been moved to the
      // result, so it is taken from there.
      const char16_t before = at == 0 ? LastCharW(result) : rest[at - 1];
      const char16_t after = end < rest.size() ? rest[end] : u'\0';
      // A match that is not a whole word is copied through unchanged and the search resumes after
      // it. For example, replacing "cat" in "concat cat" skips the first match ('n' before it) and
      // replaces the second.
      if (!IsWordDelimiterW(before) || !IsWordDelimiterW(after)) {
        result += rest.substr(0, end);
        rest.erase(0, end);
        search.erase(0, end);
        continue;
      }
    }
    result += rest.substr(0, at);
    result += to;
    rest.erase(0, end);
    // Without rfReplaceAll, the rest is appended after the first replacement.
    if (!(flags & rfReplaceAll)) {
      result += rest;
      return result;
    }
    search.erase(0, end);
  }
  result += rest;
  return result;
}

// For example, "a\r\nb\rc" with lbsLF becomes "a\nb\nc".
WideString AdjustLineBreaksW(std::u16string_view text, LineBreakStyle style) {
  const std::u16string_view brk = style == LineBreakStyle::lbsLF     ? u"\n"
                                  : style == LineBreakStyle::lbsCRLF ? u"\r\n"
                                                                     : u"\r";
  WideString out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (c == u'\r') {
      // A CR followed by LF is consumed as one break, not two.
      if (i + 1 < text.size() && text[i + 1] == u'\n') ++i;
      out += brk;
    } else if (c == u'\n' || c == u'\u2028') {
      out += brk;
    } else {
      out.push_back(c);
    }
  }
  return out;
}

// ---- delimiters, file names, tokens ------------------------------------------------------

namespace {
constexpr char16_t kPathDelimiter = u'/';
}

bool IsDelimiterW(std::u16string_view delimiters, std::u16string_view text, int index) {
  // Index 0, a negative index, or one past the end gives false.
  if (index < 1 || static_cast<size_t>(index) > text.size()) return false;
  // A zero character counts as a delimiter, as a scan of the delimiters finds their end.
  const char16_t c = text[static_cast<size_t>(index) - 1];
  return c == 0 || delimiters.find(c) != std::u16string_view::npos;
}

bool IsPathDelimiterW(std::u16string_view text, int index) {
  return index >= 1 && static_cast<size_t>(index) <= text.size() &&
         text[static_cast<size_t>(index) - 1] == kPathDelimiter;
}

int LastDelimiterW(std::u16string_view delimiters, std::u16string_view text) {
  // Scans backwards. A zero character is never reported, even when the delimiter set contains one.
  for (size_t i = text.size(); i > 0; --i) {
    const char16_t c = text[i - 1];
    if (c != 0 && delimiters.find(c) != std::u16string_view::npos) return static_cast<int>(i);
  }
  return 0;
}

WideString ExtractFileNameW(std::u16string_view path) {
  // The 1-based index of the last slash equals the 0-based start of the name after it. For
  // example, "a/b.txt" gives 2, which yields "b.txt"; with no slash, 0 yields the whole path.
  const int last = LastDelimiterW(std::u16string_view(&kPathDelimiter, 1), path);
  return WideString(path.substr(static_cast<size_t>(last)));
}

WideString ExtractFileExtW(std::u16string_view path) {
  // The slash is searched together with the dot so that a dot in a directory name is not taken.
  // For example, "dir.d/file" gives empty and "a/b.tar.gz" gives ".gz".
  const int last = LastDelimiterW(u"./", path);
  if (last > 0 && path[static_cast<size_t>(last) - 1] == u'.')
    return WideString(path.substr(static_cast<size_t>(last) - 1));
  return {};
}

WideString NextTokenW(const char16_t*& cursor, char16_t delimiter) {
  // A null cursor gives an empty token and is left null.
  if (cursor == nullptr) return {};
  const char16_t* start = cursor;
  const char16_t* end = WideBufScan(start, delimiter);
  // With no delimiter found, or with 0 as the delimiter, the token runs to the buffer's end and
  // the cursor is left there.
  if (end == nullptr || delimiter == 0) {
    cursor = WideBufEnd(start);
    return WideString(start, cursor);
  }
  cursor = end + 1;
  return WideString(start, end);
}

std::vector<WideString> SplitBufferW(const char16_t* text, char16_t delimiter) {
  std::vector<WideString> tokens;
  // The loop stops at the first empty token. For example, "a,,b" split on ',' returns only "a".
  for (WideString token = NextTokenW(text, delimiter); !token.empty();
       token = NextTokenW(text, delimiter))
    tokens.push_back(std::move(token));
  return tokens;
}

// ---- character types ----------------------------------------------------------------------

uint16_t CharTypeW(char16_t c, uint32_t infoType) {
  // Only CT_CTYPE1 is supported; any other type raises EOSError for EINVAL.
  if (infoType != CT_CTYPE1) RaiseOSError(EINVAL);
  const QChar q(c);
  // An unassigned code point gets 0, so even C1_DEFINED is missing from its type.
  if (q.category() == QChar::Other_NotAssigned) return 0;
  uint16_t type = C1_DEFINED;
  if (q.isUpper()) type |= C1_UPPER;
  if (q.isLower()) type |= C1_LOWER;
  if (q.category() == QChar::Number_DecimalDigit) type |= C1_DIGIT;
  if (q.isSpace()) type |= C1_SPACE;
  // Symbols (currency, maths, modifiers) count as punctuation, as they separate words.
  if (q.isPunct() || q.isSymbol()) type |= C1_PUNCT;
  if (q.category() == QChar::Other_Control) type |= C1_CNTRL;
  if (c == u'\t' || q.category() == QChar::Separator_Space) type |= C1_BLANK;
  // Only the ASCII hex digits count; full-width digits and letters do not.
  if ((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F') || (c >= u'a' && c <= u'f'))
    type |= C1_XDIGIT;
  if (q.isLetter()) type |= C1_ALPHA;
  return type;
}

// ---- operating-system errors ------------------------------------------------------------

[[noreturn]] void RaiseOSError(int code) {
  // The message carries both the number and the system's text for it.
  throw EOSError(code, "Operating system error " + std::to_string(code) + ": " +
                           WideToUTF8(SysErrorMessageW(code)));
}

int32_t CheckOSResult(int32_t result) {
  // The failing call must have set errno, since it is read only here.
  if (result == 0) RaiseOSError(errno);
  return result;
}

WideString ModuleErrorMessageW(std::u16string_view moduleName, uintptr_t /*moduleHandle*/,
                               int code) {
  // The system's own description, or nothing for a number it does not know (strerror
  // would invent an "Unknown error" text instead).
  const char* description = ::strerrordesc_np(code);
  std::string_view text = description ? description : "";
  while (!text.empty() && static_cast<unsigned char>(text.front()) <= 32) text.remove_prefix(1);
  while (!text.empty() && static_cast<unsigned char>(text.back()) <= 32) text.remove_suffix(1);
  // The description is trimmed of blanks and control characters, then decoded from UTF-8.
  if (!text.empty()) return UTF8ToWide(text);
  // For example, code 9999 from SysErrorMessageW gives "Unspecified error (9999) from system.".
  return UTF8ToWide("Unspecified error (" + std::to_string(code) + ") from " +
                    WideToUTF8(moduleName) + ".");
}

WideString SysErrorMessageW(int code) { return ModuleErrorMessageW(u"system", 0, code); }

}  // namespace tessaro
