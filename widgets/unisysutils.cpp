#include "widgets/unisysutils.h"

#include <QChar>

namespace tessaro {

WideString UpperCaseW(std::u16string_view text) {
  WideString out(text);
  for (char16_t& c : out) c = QChar(c).toUpper().unicode();
  return out;
}

char16_t LastCharW(std::u16string_view text) { return text.empty() ? u'\0' : text.back(); }

int TextPosW(std::u16string_view sub, std::u16string_view text) {
  const size_t p = UpperCaseW(text).find(UpperCaseW(sub));
  return p == WideString::npos ? 0 : static_cast<int>(p) + 1;
}

bool IsWordDelimiterW(char16_t c) {
  const QChar q(c);
  return c == 0 || q.isSpace() || q.isPunct() || q.isSymbol();
}

WideString StringReplaceW(std::u16string_view text, std::u16string_view from, std::u16string_view to,
                          unsigned flags, bool wholeWord) {
  if (from.empty()) return WideString(text);
  const bool ignoreCase = flags & rfIgnoreCase;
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
      const char16_t before = at == 0 ? LastCharW(result) : rest[at - 1];
      const char16_t after = end < rest.size() ? rest[end] : u'\0';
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
    if (!(flags & rfReplaceAll)) {
      result += rest;
      return result;
    }
    search.erase(0, end);
  }
  result += rest;
  return result;
}

WideString AdjustLineBreaksW(std::u16string_view text, TLineBreakStyle style) {
  const std::u16string_view brk = style == TLineBreakStyle::lbsLF     ? u"\n"
                                  : style == TLineBreakStyle::lbsCRLF ? u"\r\n"
                                                                      : u"\r";
  WideString out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (c == u'\r') {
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

}  // namespace tessaro
