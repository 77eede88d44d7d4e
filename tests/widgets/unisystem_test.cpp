// Conversions of the wide-string runtime: UTF-7 (RFC 2152 examples and the corrupt forms),
// UTF-8 (including four-byte sequences and malformed input), the 8-bit code page.

#include "widgets/unisystem.h"

#include <gtest/gtest.h>

namespace tessaro {
namespace {

// One pair is checked both ways: encoding wide must give utf7, and decoding utf7 must give wide
// back.
struct Utf7Case {
  std::u16string wide;
  std::string utf7;
};

TEST(Utf7, EncodesAndDecodesTheTable) {
  // U+00E9 is the 16 bits 0000000011101001, read as 6-bit groups 000000, 001110 and 1001 padded
  // with two zero bits, which are A, O and k in base64: "+AOk".
  const Utf7Case cases[] = {
      {u"+", "+-"},
      {u"1 + 1 = 2", "1 +- 1 = 2"},
      {u"A\u2262\u0391.", "A+ImIDkQ."},          // RFC 2152
      {u"Hi Mom -\u263A-!", "Hi Mom -+Jjo--!"},  // RFC 2152, closing minus before '-'
      {u"\u65E5\u672C\u8A9E", "+ZeVnLIqe"},      // RFC 2152
      {u"\u00E9", "+AOk"},                       // a run at the end gets no closing minus
      {u"\u00E9a", "+AOk-a"},                    // minus before a base64 character
      {u"\u00E9.", "+AOk."},                     // none before a non-base64 character
      {u"~\\", "+AH4AXA"},                       // tilde and backslash are shifted
      {u"a!b", "a!b"},                           // optional direct characters stay direct
      {u"", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(WideToUTF7(c.wide), c.utf7);
    EXPECT_EQ(UTF7ToWide(c.utf7), c.wide) << c.utf7;
  }
}

// Each "+-" stands for one '+'; a minus that closes a run is consumed, so in "--" after "Jjo" only
// the second minus stays in the text.
TEST(Utf7, DecodesTheSpecialForms) {
  EXPECT_EQ(UTF7ToWide("+-+-"), u"++");
  EXPECT_EQ(UTF7ToWide("+AOk-x"), u"\u00E9x");
  EXPECT_EQ(UTF7ToWide("Hi Mom -+Jjo--!"), u"Hi Mom -\u263A-!");
}

TEST(Utf7, RejectsCorruptInput) {
  // "+AO-" holds only 12 bits, fewer than one code unit, and 0x80 is a byte outside 7-bit ASCII;
  // every string here must throw.
  for (const char* bad : {"+", "++", "+AOkx", "+AO-", "a\x80"}) {
    EXPECT_THROW(UTF7ToWide(bad), EUniGeneralError) << bad;
  }
}

TEST(Utf7, RangeConverterStopsWhenTheTargetIsFull) {
  char out[3];
  // "+AOk" alone needs four characters, so a 3-character target is exhausted with all three used.
  const TConvertProgress p = ConvertWideToUTF7(u"\u00E9\u00E9", out, sizeof out, true, false);
  EXPECT_EQ(p.result, TConvertResult::targetExhausted);
  EXPECT_EQ(p.targetUsed, 3u);
  char16_t wide[1];
  // The one-unit target takes "a" and has no room left for "b".
  EXPECT_EQ(ConvertUTF7ToWide("ab", wide, 1).result, TConvertResult::targetExhausted);
}

// WideToUTF8 encodes each UTF-16 code unit on its own, so a surrogate pair turns into two 3-byte
// sequences; UTF8ToWide accepts both that form and the 4-byte form.
TEST(Utf8, EncodesEachCodeUnitAndDecodesFourByteSequences) {
  EXPECT_EQ(WideToUTF8(u"\u00E9"), "\xC3\xA9");
  EXPECT_EQ(WideToUTF8(u"\u56F2"), "\xE5\x9B\xB2");
  // A character above U+FFFF is written as its two surrogates, three bytes each...
  const std::u16string clef = u"\U0001D11E";
  EXPECT_EQ(WideToUTF8(clef).size(), 6u);
  EXPECT_EQ(UTF8ToWide(WideToUTF8(clef)), clef);
  // ...and the standard four-byte form decodes to the same surrogate pair.
  EXPECT_EQ(UTF8ToWide("\xF0\x9D\x84\x9E"), clef);
  EXPECT_EQ(UTF8ToWide("a\xF0\x9F\x98\x80z"), u"a\U0001F600z");
  EXPECT_EQ(UTF8ToWide("\xC3\xA9"), u"\u00E9");
  EXPECT_EQ(UTF8ToWide(""), u"");
}

// Truncated sequences, bad continuation bytes, lone continuation bytes, an F8 lead byte, an
// overlong form and a value above U+10FFFF each turn the whole result empty, not just the bad
// part.
TEST(Utf8, MalformedInputGivesAnEmptyText) {
  for (const char* bad : {"\xC3", "\xC3\x41", "a\xE5\x9B", "\xE5\x41\x80", "\x80", "\xBF",
                          "\xF8\x80\x80\x80", "\xF0\x9D\x84", "\xF0\x8D\x84\x9E" /* overlong */,
                          "\xF4\x90\x80\x80" /* above U+10FFFF */}) {
    EXPECT_EQ(UTF8ToWide(bad), u"") << testing::PrintToString(std::string(bad));
  }
}

TEST(CodePage, Windows1252BothWays) {
  // CP_ACP converts as code page 1252: 0x80 is the euro sign and 0x96 the en dash.
  EXPECT_EQ(StringToWideCP("Fran\xE7"
                           "ais \x80\x96",
                           CP_ACP),
            u"Fran\u00E7ais \u20AC\u2013");
  EXPECT_EQ(WideToStringCP(u"Fran\u00E7ais \u20AC", CP_ACP),
            "Fran\xE7"
            "ais \x80");
  // A character with no byte in the page becomes "?".
  EXPECT_EQ(WideToStringCP(u"\u56F2", CP_WINDOWS1252), "?");
  EXPECT_TRUE(CharFitsSystemCodePage(u'\u0153'));
  EXPECT_FALSE(CharFitsSystemCodePage(u'\u56F2'));
  EXPECT_EQ(StringToWideCP("+AOk-", CP_UTF7), u"\u00E9");
  EXPECT_EQ(WideToStringCP(u"\u00E9", CP_UTF8), "\xC3\xA9");
  // Code page 932 is not supported, so the conversion throws.
  EXPECT_THROW(StringToWideCP("a", 932), EUniGeneralError);
}

TEST(SwapWideByteOrder, SwapsEveryCodeUnitPastANul) {
  // Every code unit is swapped, the NUL among them, so 0x4200 past the NUL still becomes 'B'.
  std::u16string text = {0x4100, 0x0000, 0x4200};
  SwapWideByteOrder(text);
  EXPECT_EQ(text, (std::u16string{u'A', 0, u'B'}));
}

}  // namespace
}  // namespace tessaro

#include "widgets/unisysutils.h"

namespace tessaro {
namespace {

TEST(SysUtils, StringReplace) {
  // Flag value 0 replaces only the first match.
  EXPECT_EQ(StringReplaceW(u"a&b&&c", u"&", u"", rfReplaceAll), u"abc");
  EXPECT_EQ(StringReplaceW(u"a&b&&c", u"&", u"", 0), u"ab&&c");
  // The "cat" inside "concat" is kept, so the fifth argument limits replacing to whole words.
  EXPECT_EQ(StringReplaceW(u"cat concat cat", u"cat", u"dog", rfReplaceAll, true),
            u"dog concat dog");
  EXPECT_EQ(StringReplaceW(u"Cat CAT", u"cat", u"x", rfReplaceAll | rfIgnoreCase), u"x x");
  EXPECT_EQ(StringReplaceW(u"Cat CAT", u"cat", u"x", rfReplaceAll), u"Cat CAT");
  // An empty pattern leaves the text as it is.
  EXPECT_EQ(StringReplaceW(u"abc", u"", u"x", rfReplaceAll), u"abc");
}

TEST(SysUtils, LineBreaksAndSearch) {
  const std::u16string text = u"a\r\nb\rc\nd\u2028e\u2029f";
  // U+2028 is turned into the chosen line end, U+2029 is kept as it is.
  EXPECT_EQ(AdjustLineBreaksW(text, LineBreakStyle::lbsLF), u"a\nb\nc\nd\ne\u2029f");
  EXPECT_EQ(AdjustLineBreaksW(text, LineBreakStyle::lbsCRLF), u"a\r\nb\r\nc\r\nd\r\ne\u2029f");
  EXPECT_EQ(AdjustLineBreaksW(text, LineBreakStyle::lbsCR), u"a\rb\rc\rd\re\u2029f");
  // Positions count from 1 and 0 means not found: "GO" matches "go" in "atari go" at 7.
  EXPECT_EQ(TextPosW(u"GO", u"atari go"), 7);
  EXPECT_EQ(TextPosW(u"x", u"atari go"), 0);
  EXPECT_EQ(UpperCaseW(u"fran\u00E7ais"), u"FRAN\u00C7AIS");
  EXPECT_EQ(LastCharW(u""), u'\0');
  EXPECT_TRUE(IsWordDelimiterW(u' '));
  EXPECT_TRUE(IsWordDelimiterW(u','));
  EXPECT_FALSE(IsWordDelimiterW(u'a'));
}

}  // namespace
}  // namespace tessaro
