// The abstract wide list: what every list gets from its storage operations alone (shown
// on a bare list over a vector, the way a control's lines are built over the control),
// the characters of the text forms, copies between lists, and the whole text as a buffer.

#include "widgets/widestrings.h"

#include <gtest/gtest.h>

#include <vector>

#include "widgets/unistrings.h"

namespace tessaro {
namespace {

using Lines = std::vector<std::u16string>;

Lines lines(const TWideStrings& list) {
  Lines out;
  for (int i = 0; i < list.Count(); ++i) out.push_back(list.Get(i));
  return out;
}

// A list with storage for lines only, and a log of its update brackets.
class TBareLines : public TWideStrings {
 public:
  WideString Get(int index) const override { return items_.at(static_cast<size_t>(index)); }
  int GetCount() const override { return static_cast<int>(items_.size()); }
  void Insert(int index, const WideString& text) override {
    items_.insert(items_.begin() + index, text);
  }
  void Delete(int index) override { items_.erase(items_.begin() + index); }
  void Clear() override { items_.clear(); }
  void SetUpdateState(bool updating) override { updates.push_back(updating); }

  std::vector<bool> updates;

 private:
  std::vector<WideString> items_;
};

TEST(WideStrings, LineOperationsBuiltOnTheStorage) {
  TBareLines list;
  list.SetTextStr(u"a\r\nb\nc\rd");
  EXPECT_EQ(lines(list), (Lines{u"a", u"b", u"c", u"d"}));
  list.Put(1, u"B");
  list.Exchange(0, 3);
  EXPECT_EQ(lines(list), (Lines{u"d", u"B", u"c", u"a"}));
  list.Move(0, 2);
  EXPECT_EQ(lines(list), (Lines{u"B", u"c", u"d", u"a"}));
  EXPECT_EQ(list.Add(u"e"), 4);
  EXPECT_EQ(list.IndexOf(u"b"), 0);  // ignoring case
  EXPECT_EQ(list.IndexOf(u"z"), -1);
  EXPECT_EQ(list.GetObject(0), nullptr);  // no storage for objects: none kept
  EXPECT_EQ(list.Capacity(), list.Count());
}

TEST(WideStrings, UpdateBracketsNest) {
  TBareLines list;
  list.BeginUpdate();
  list.SetTextStr(u"x\ny");  // a bracket of its own inside
  list.EndUpdate();
  EXPECT_EQ(list.updates, (std::vector<bool>{true, false}));
  list.EndUpdate();  // one too many changes nothing
  EXPECT_EQ(list.updates.size(), 2u);
}

TEST(WideStrings, NamesFollowTheSeparator) {
  TBareLines list;
  list.SetTextStr(u"Komi=6.5\nRule:Japanese\nSize=19");
  EXPECT_EQ(list.IndexOfName(u"size"), 2);
  EXPECT_EQ(list.IndexOfName(u"rule"), -1);
  list.SetNameValueSeparator(u':');
  EXPECT_EQ(list.IndexOfName(u"rule"), 1);
}

TEST(WideStrings, RawStreamsCarryNoMark) {
  TBareLines list;
  list.LoadFromStream(
      std::string("\xFF\xFE"
                  "A\0\n\0B\0"
                  "C",
                  9));                                // the mark is read as a character
  EXPECT_EQ(lines(list), (Lines{u"\uFEFFA", u"B"}));  // and the odd last byte is dropped
  list.SetTextStr(u"\u77F3");
  EXPECT_EQ(list.SaveToStream(), std::string("\xF3\x77\r\0\n\0", 6));
  TUniStringList uni;
  uni.ReadStreamText(std::string("\xFF\xFE"
                                 "A\0",
                                 4),
                     false);
  EXPECT_EQ(lines(uni), Lines{u"\uFEFFA"});
  // Written back without a mark: the same bytes, the line end added.
  EXPECT_EQ(uni.WriteStreamText(false), std::string("\xFF\xFE"
                                                    "A\0\r\0\n\0",
                                                    8));
  EXPECT_EQ(uni.WriteStreamText(true), std::string("\xFF\xFE\xFF\xFE"
                                                   "A\0\r\0\n\0",
                                                   10));
}

TEST(WideStrings, CharactersReadTheirDefaultsUntilSet) {
  TBareLines list;
  EXPECT_EQ(list.Delimiter(), u',');
  EXPECT_EQ(list.QuoteChar(), u'"');
  EXPECT_EQ(list.NameValueSeparator(), u'=');
  list.SetDelimiter(u';');
  list.SetQuoteChar(u'\'');
  list.SetNameValueSeparator(u':');
  EXPECT_EQ(list.Delimiter(), u';');
  EXPECT_EQ(list.QuoteChar(), u'\'');
  EXPECT_EQ(list.NameValueSeparator(), u':');
}

TEST(WideStrings, AssignCopiesLinesObjectsAndWhichCharactersWereSet) {
  int a = 0;
  int b = 0;
  TUniStringList source;
  source.AddObject(u"noir", &a);
  source.AddObject(u"blanc", &b);
  source.SetDelimiter(u';');  // set; the quote character stays unset
  TUniStringList dest;
  dest.SetText(u"old");
  dest.SetQuoteChar(u'\'');
  dest.Assign(source);
  EXPECT_EQ(lines(dest), (Lines{u"noir", u"blanc"}));
  EXPECT_EQ(dest.GetObject(0), &a);
  EXPECT_EQ(dest.GetObject(1), &b);
  EXPECT_EQ(dest.Delimiter(), u';');
  EXPECT_EQ(dest.QuoteChar(), u'"');  // unset in the source: the default again

  TBareLines other;
  source.AssignTo(other);
  EXPECT_EQ(lines(other), lines(source));
  EXPECT_EQ(other.Delimiter(), u';');
}

TEST(WideStrings, AListAssignedToItselfKeepsItsLines) {
  TUniStringList list;
  list.SetTextStr(u"a\nb");
  list.Assign(list);
  EXPECT_EQ(lines(list), (Lines{u"a", u"b"}));
  list.AddStrings(list);  // counted once: doubled, not endless
  EXPECT_EQ(lines(list), (Lines{u"a", u"b", u"a", u"b"}));
}

TEST(WideStrings, CopiesToAndFromWindowSystemLists) {
  TUniStringList list;
  list.SetDelimiter(u';');
  list.Assign(
      QStringList{QStringLiteral("Fran\u00E7ais"), QString::fromUtf16(u"\u65E5\u672C\u8A9E")});
  EXPECT_EQ(lines(list), (Lines{u"Fran\u00E7ais", u"\u65E5\u672C\u8A9E"}));
  EXPECT_EQ(list.Delimiter(), u';');  // the window-system list carries no characters
  list.AddStrings(QStringList{QStringLiteral("English")});
  QStringList out{QStringLiteral("stale")};
  list.AssignTo(out);
  EXPECT_EQ(out,
            (QStringList{QStringLiteral("Fran\u00E7ais"), QString::fromUtf16(u"\u65E5\u672C\u8A9E"),
                         QStringLiteral("English")}));
}

TEST(WideStrings, WholeTextAsABuffer) {
  TUniStringList list;
  list.SetTextStr(u"a\nb");
  const TWideBuf text = list.GetText();
  EXPECT_EQ(PWideCharToWideString(text.get()), u"a\r\nb\r\n");
  EXPECT_EQ(WideBufLength(text.get()), 6u);
  list.SetText(u"x\r\ny\u2028z");
  EXPECT_EQ(lines(list), (Lines{u"x", u"y", u"z"}));
  list.SetText(nullptr);
  EXPECT_EQ(list.Count(), 0);
}

}  // namespace
}  // namespace tessaro
