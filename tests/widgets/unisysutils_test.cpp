// The wide string utilities beyond conversion: delimiters, file names, tokens, character
// types, the system code page and key characters, and the operating system's error texts.

#include "widgets/unisysutils.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "widgets/widebuf.h"

namespace tessaro {
namespace {

TEST(SysUtilsDelimiters, FindDelimitersByPosition) {
  EXPECT_TRUE(IsDelimiterW(u",;", u"a;b", 2));
  EXPECT_FALSE(IsDelimiterW(u",;", u"a;b", 1));
  EXPECT_FALSE(IsDelimiterW(u",;", u"a;b", 0));                        // positions count from 1
  EXPECT_FALSE(IsDelimiterW(u",;", u"a;b", 4));                        // beyond the text
  EXPECT_TRUE(IsDelimiterW(u",", std::u16string_view(u"a\0", 2), 2));  // a zero character always is
  EXPECT_EQ(LastDelimiterW(u",", std::u16string_view(u"a,b\0", 4)), 2);  // but never the last one
  EXPECT_TRUE(IsPathDelimiterW(u"/tmp", 1));
  EXPECT_FALSE(IsPathDelimiterW(u"a\\b", 2));  // a backslash is part of a Linux file name
  EXPECT_FALSE(IsPathDelimiterW(u"/tmp", 5));
  EXPECT_EQ(LastDelimiterW(u"./", u"/home/a.b/c.txt"), 12);
  EXPECT_EQ(LastDelimiterW(u"./", u"name"), 0);
}

TEST(SysUtilsFileNames, NameAndExtensionOfAPath) {
  const struct {
    std::u16string path, name, ext;
  } cases[] = {
      {u"/home/joueur/partie.go", u"partie.go", u".go"},
      {u"/home/dir.x/file", u"file", u""},  // the dot of a folder is no extension
      {u"name.tar.gz", u"name.tar.gz", u".gz"},
      {u"c:file", u"c:file", u""},  // no drive letters here
      {u"a\\b.txt", u"a\\b.txt", u".txt"},
      {u"/tmp/", u"", u""},
      {u"", u"", u""},
      {u"Partie\u00E9t\u00E9.go", u"Partie\u00E9t\u00E9.go", u".go"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ExtractFileNameW(c.path), c.name);
    EXPECT_EQ(ExtractFileExtW(c.path), c.ext);
  }
}

TEST(SysUtilsTokens, NextTokenMovesPastTheDelimiter) {
  const char16_t text[] = u"one|two||three";
  const char16_t* cursor = text;
  EXPECT_EQ(NextTokenW(cursor, u'|'), u"one");
  EXPECT_EQ(cursor, text + 4);
  EXPECT_EQ(NextTokenW(cursor, u'|'), u"two");
  EXPECT_EQ(NextTokenW(cursor, u'|'), u"");
  EXPECT_EQ(NextTokenW(cursor, u'|'), u"three");
  EXPECT_EQ(cursor, WideBufEnd(text));  // no delimiter left: the cursor stops at the end
  EXPECT_EQ(NextTokenW(cursor, u'|'), u"");
  EXPECT_EQ(cursor, WideBufEnd(text));
}

TEST(SysUtilsTokens, SplitBufferEndsAtTheFirstEmptyToken) {
  using Tokens = std::vector<WideString>;
  EXPECT_EQ(SplitBufferW(u"a b c", u' '), (Tokens{u"a", u"b", u"c"}));
  EXPECT_EQ(SplitBufferW(u"a  b", u' '), Tokens{u"a"});
  EXPECT_EQ(SplitBufferW(u"", u' '), Tokens{});
  EXPECT_EQ(SplitBufferW(nullptr, u' '), Tokens{});
  // A file list as a dialog hands it over: zero characters between the names.
  const char16_t files[] = u"/home/j\0a.go\0b.go\0";
  EXPECT_EQ(SplitBufferW(files, u'\0'), Tokens{u"/home/j"});
}

TEST(SysUtilsCharTypes, ClassesOfCharacters) {
  const struct {
    char16_t c;
    uint16_t type;
  } cases[] = {
      {u'A', C1_DEFINED | C1_UPPER | C1_ALPHA | C1_XDIGIT},
      {u'g', C1_DEFINED | C1_LOWER | C1_ALPHA},
      {u'7', C1_DEFINED | C1_DIGIT | C1_XDIGIT},
      {u' ', C1_DEFINED | C1_SPACE | C1_BLANK},
      {u'\t', C1_DEFINED | C1_SPACE | C1_BLANK | C1_CNTRL},
      {u'\n', C1_DEFINED | C1_SPACE | C1_CNTRL},
      {u',', C1_DEFINED | C1_PUNCT},
      {u'+', C1_DEFINED | C1_PUNCT},
      {u'\u00E9', C1_DEFINED | C1_LOWER | C1_ALPHA},
      {u'\u77F3', C1_DEFINED | C1_ALPHA},             // a kanji: a letter of neither case
      {u'\u3000', C1_DEFINED | C1_SPACE | C1_BLANK},  // the ideographic space
      {u'\u3001', C1_DEFINED | C1_PUNCT},             // the ideographic comma
      {u'\u0378', 0},                                 // unassigned
  };
  for (const auto& c : cases) EXPECT_EQ(CharTypeW(c.c, CT_CTYPE1), c.type) << std::hex << int(c.c);
  EXPECT_THROW(CharTypeW(u'a', 2), EOSError);
}

TEST(SysUtilsCharTypes, WordDelimitersAreSpacesAndPunctuation) {
  for (char16_t c : {u'\0', u' ', u',', u'.', u'_', u'\u3001', u'\u3000', u'$'})
    EXPECT_TRUE(IsWordDelimiterW(c)) << int(c);
  for (char16_t c : {u'a', u'Z', u'5', u'\u00E9', u'\u77F3'})
    EXPECT_FALSE(IsWordDelimiterW(c)) << int(c);
}

TEST(SysUtilsComparisons, SameTextIgnoresCaseSameStrDoesNot) {
  struct Case {
    std::u16string a;
    std::u16string b;
    bool sameText;
    bool sameStr;
  };
  const Case cases[] = {
      {u"Medium", u"medium", true, false},
      {u"\u00E9t\u00E9", u"\u00C9T\u00C9", true, false},  // accented letters have a case too
      {u"\u65E5\u672C\u8A9E", u"\u65E5\u672C\u8A9E", true, true},
      {u"\u0394", u"\u03B4", true, false},  // Greek
      {u"Med", u"Medium", false, false},    // a prefix is not the same text
      {u"a", u"b", false, false},
      {u"", u"", true, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WideSameText(c.a, c.b), c.sameText) << WideToStringCP(c.a, CP_UTF8);
    EXPECT_EQ(WideSameText(c.b, c.a), c.sameText) << WideToStringCP(c.a, CP_UTF8);
    EXPECT_EQ(WideSameStr(c.a, c.b), c.sameStr) << WideToStringCP(c.a, CP_UTF8);
  }
}

TEST(SysUtilsCodePages, TheSystemCodePageIsTheThreadsEightBitPage) {
  EXPECT_EQ(GetSystemCodePage(), CP_THREAD_ACP);
  // Converting in it is converting in code page 1252.
  EXPECT_EQ(StringToWideCP("\x80\xE9", GetSystemCodePage()),
            StringToWideCP("\x80\xE9", CP_WINDOWS1252));
  EXPECT_EQ(StringToWideCP("\x80\xE9", GetSystemCodePage()), u"\u20AC\u00E9");
  EXPECT_EQ(WideToStringCP(u"\u20AC", GetSystemCodePage()), "\x80");
}

TEST(SysUtilsCodePages, KeyCharactersArriveAsUtf16) {
  // A character below 256 is Latin-1 as the keyboard delivers it, never a byte of some
  // 8-bit page: 0x80 stays a control character instead of becoming the euro sign.
  for (char16_t c : {u'a', u'\u00E9', u'\u0080', u'\u3042'}) EXPECT_EQ(KeyCharToWide(c), c);
}

TEST(SysUtilsErrors, SystemTextsAndTheFallback) {
  EXPECT_EQ(SysErrorMessageW(ENOENT), u"No such file or directory");
  EXPECT_EQ(SysErrorMessageW(987654), u"Unspecified error (987654) from system.");
  EXPECT_EQ(ModuleErrorMessageW(u"tessaro", 0, -3), u"Unspecified error (-3) from tessaro.");
  EXPECT_EQ(ModuleErrorMessageW(u"tessaro", 1, EACCES), u"Permission denied");
}

TEST(SysUtilsErrors, CheckOSResultRaisesTheLastError) {
  EXPECT_EQ(CheckOSResult(42), 42);
  EXPECT_EQ(CheckOSResult(-1), -1);
  errno = EACCES;
  try {
    CheckOSResult(0);
    ADD_FAILURE() << "no exception";
  } catch (const EOSError& e) {
    EXPECT_EQ(e.ErrorCode, EACCES);
    EXPECT_NE(std::string(e.what()).find("Permission denied"), std::string::npos);
  }
}

}  // namespace
}  // namespace tessaro
