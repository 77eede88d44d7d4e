// TUniStringList: encoding detection on loading, UTF-16LE saving, line splitting, the
// sorted-list rules, capacity growth and the list errors.

#include "widgets/unistrings.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <utility>
#include <vector>

#include "widgets/unifiles.h"

namespace tessaro {
namespace {

// Reads every line through Count and Get, in order, so a whole list can be compared with a vector
// in one EXPECT_EQ; an empty list gives an empty vector.
std::vector<std::u16string> lines(const TUniStringList& list) {
  std::vector<std::u16string> out;
  for (int i = 0; i < list.Count(); ++i) out.push_back(list.Get(i));
  return out;
}

using Lines = std::vector<std::u16string>;

// One loading case: the raw bytes as a file would hold them, the encoding DetectTextEncoding must
// report for them, and the lines the list must hold after LoadFromStream of the same bytes.
struct LoadCase {
  std::string bytes;
  TTextEncoding encoding;
  Lines expected;
};

TEST(UniStringList, DetectsTheEncodingAndLoads) {
  using enum TTextEncoding;
  // Byte strings holding NULs are built with an explicit length, because a plain literal would end
  // at the first NUL: the first case is 10 bytes, a 2-byte mark and then A, CR, LF and B at 2
  // bytes each. In the last case the mark and "A\0" leave one lone byte, which is not a whole code
  // unit.
  const LoadCase cases[] = {
      {std::string("\xFF\xFE"
                   "A\0\r\0\n\0B\0",
                   10),
       teUtf16LE,
       {u"A", u"B"}},
      {std::string("\xFE\xFF\0A", 4), teUtf16BE, {u"A"}},
      // every big-endian code unit is swapped, also past a NUL (which then ends the text)
      {std::string("\xFE\xFF\0A\0\r\0\n\0B", 10), teUtf16BE, {u"A", u"B"}},
      {"\xEF\xBB\xBF"
       "A",
       teUtf8,
       {u"A"}},
      {"\xEF\xBB\xBF"
       "\xF0\x9F\x98\x80",
       teUtf8,
       {u"\U0001F600"}},
      {"A\rB", teAnsi, {u"A", u"B"}},
      {"Fran\xE7"
       "ais",
       teAnsi,
       {u"Fran\u00E7ais"}},
      {"", teAnsi, {}},
      {"A", teAnsi, {u"A"}},
      {"\xFF\xFE", teUtf16LE, {}},
      {std::string("\xFF\xFE"
                   "A\0B",
                   5),
       teUtf16LE,
       {u"A"}},  // odd last byte dropped
  };
  // Each case uses a fresh list, so no lines carry over; position goes in as 0 and its value
  // afterwards is not checked here.
  for (const auto& c : cases) {
    size_t position = 0;
    EXPECT_EQ(DetectTextEncoding(c.bytes, position), c.encoding);
    TUniStringList list;
    list.LoadFromStream(c.bytes);
    EXPECT_EQ(lines(list), c.expected) << testing::PrintToString(c.bytes);
  }
}

// CR LF between the lines on loading, and CR LF after every line on saving: 14 bytes are the
// 2-byte mark plus A, CR, LF, B, CR, LF at two bytes each, so the last line gains a line end it
// did not have.
TEST(UniStringList, SavesUtf16LeWithMarkAndCrLf) {
  TUniStringList list;
  list.LoadFromStream(
      std::string("\xFF\xFE"
                  "A\0\r\0\n\0B\0",
                  10));
  EXPECT_EQ(list.SaveToStream(), std::string("\xFF\xFE"
                                             "A\0\r\0\n\0B\0\r\0\n\0",
                                             14));
}

// A lone CR, a lone LF, CR LF and U+2028 each end a line, and a break at the very end adds no
// empty last line: "a\r\rb\n" gives three lines, the middle one empty.
TEST(UniStringList, SplitsLines) {
  TUniStringList list;
  list.SetTextStr(u"a\r\rb\n");
  EXPECT_EQ(lines(list), (Lines{u"a", u"", u"b"}));
  list.SetTextStr(u"a\r\n\u2028b");
  EXPECT_EQ(lines(list), (Lines{u"a", u"b"}));
  list.SetTextStr(u"");
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(lines(list), Lines{});
  list.SetTextStr(u"x\u2029y");  // the paragraph separator is no line break
  EXPECT_EQ(lines(list), Lines{u"x\u2029y"});
  // GetTextStr ends every line with CR LF, including the last one.
  EXPECT_EQ(list.GetTextStr(), u"x\u2029y\r\n");
}

// The capacity is sampled after each Add and recorded only when it changes, so the vector lists
// the growth steps: 4, 8 and 12, then 16 at a time up to 76, and 95 after the 95th Add.
TEST(UniStringList, GrowsByTheDesignedSteps) {
  TUniStringList list;
  std::vector<int> capacities;
  for (int i = 0; i < 95; ++i) {
    list.Add(u"x");
    if (capacities.empty() || capacities.back() != list.Capacity())
      capacities.push_back(list.Capacity());
  }
  EXPECT_EQ(capacities, (std::vector<int>{4, 8, 12, 28, 44, 60, 76, 95}));
}

// Sorting ignores case, which puts "Fig" between "banana" and "pear"; a new list starts in the
// mode where an equal string is not added again.
TEST(UniStringList, SortedListHandlesDuplicatesByMode) {
  TUniStringList list;
  list.SetSorted(true);
  for (const char16_t* s : {u"pear", u"apple", u"Fig", u"banana"}) list.Add(s);
  EXPECT_EQ(lines(list), (Lines{u"apple", u"banana", u"Fig", u"pear"}));

  EXPECT_EQ(list.Add(u"banana"), 1);  // ignore mode: the existing index, nothing added
  EXPECT_EQ(list.Count(), 4);

  list.SetDuplicates(TDuplicates::dupAccept);
  list.AddObject(u"BANANA", &list);  // equal ignoring case: goes to the start of the run
  EXPECT_EQ(list.Get(1), u"BANANA");
  EXPECT_EQ(list.GetObject(1), &list);

  list.SetDuplicates(TDuplicates::dupError);
  // "fig" equals "Fig" when case is ignored, so dupError refuses it.
  EXPECT_THROW(list.Add(u"fig"), EStringListError);
  // "a" is no duplicate: Insert and Put at a chosen index are refused on a sorted list even for a
  // new string.
  EXPECT_THROW(list.Insert(0, u"a"), EStringListError);
  EXPECT_THROW(list.Put(0, u"a"), EStringListError);
  // The list is now apple, BANANA, banana, Fig, pear, so "PEAR" is found, ignoring case, at index
  // 4.
  EXPECT_EQ(list.IndexOf(u"PEAR"), 4);
  EXPECT_EQ(list.IndexOf(u"kiwi"), -1);
}

// Each bad index must throw before anything is touched: the lines stay as they were and OnChange
// is never called.
TEST(UniStringList, ReportsBadIndicesWithoutChange) {
  TUniStringList list;
  list.Add(u"a");
  int changes = 0;
  list.OnChange = [&](TUniStringList&) { ++changes; };
  try {
    list.Delete(3);
    FAIL();
  } catch (const EStringListError& e) {
    // The text is checked literally, including the rejected index in parentheses.
    EXPECT_STREQ(e.what(), "Indice de liste hors limites (3)");
  }
  EXPECT_THROW(list.Get(-1), EStringListError);
  EXPECT_THROW(list.Exchange(0, 1), EStringListError);
  EXPECT_THROW(list.Insert(2, u"b"), EStringListError);
  EXPECT_EQ(lines(list), Lines{u"a"});
  EXPECT_EQ(changes, 0);
  list.Insert(1, u"b");
  list.Move(1, 0);
  EXPECT_EQ(lines(list), (Lines{u"b", u"a"}));
}

// A move takes the line out and puts it back: a refusal found only on the way back would
// lose the line.
TEST(UniStringList, AMoveThatIsRefusedLosesNoLine) {
  const struct {
    const char* name;
    bool sorted;
    int from, to;
  } cases[] = {
      {"past the end", false, 0, 2},
      {"before the start", false, 1, -1},
      {"from nowhere", false, 5, 0},
      {"in a sorted list", true, 0, 1},
  };
  for (const auto& c : cases) {
    TUniStringList list;
    list.SetTextStr(u"a\nb");
    // "a" and "b" are already in order, so making the list sorted leaves the lines as they are and
    // only the refusal of Move is tested.
    list.SetSorted(c.sorted);
    int changes = 0;
    list.OnChange = [&](TUniStringList&) { ++changes; };
    EXPECT_THROW(list.Move(c.from, c.to), EStringListError) << c.name;
    EXPECT_EQ(lines(list), (Lines{u"a", u"b"})) << c.name;
    EXPECT_EQ(changes, 0) << c.name;
  }
}

// Two Adds inside one BeginUpdate/EndUpdate bracket cause a single OnChange call, at EndUpdate;
// IndexOfName matches the part before '=' ignoring case, so "komi" finds "Komi=6.5".
TEST(UniStringList, NamesAndUpdateBrackets) {
  TUniStringList list;
  int changes = 0;
  list.OnChange = [&](TUniStringList&) { ++changes; };
  list.BeginUpdate();
  list.Add(u"Size=19");
  list.Add(u"Komi=6.5");
  list.EndUpdate();
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(list.IndexOfName(u"komi"), 1);
  EXPECT_EQ(list.IndexOfName(u"Rule"), -1);
}

TEST(UniStringList, FileRoundTripKeepsUtf16LeWhateverWasLoaded) {
  // The folder name carries the process id, so runs of the test in parallel processes do not share
  // files.
  const auto dir = std::filesystem::temp_directory_path() /
                   ("tessaro_unistrings_test_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const auto file = dir / "utf8.txt";
  {
    std::ofstream out(file, std::ios::binary);
    out << "\xEF\xBB\xBF"
           "\xE7\x9F\xB3\r\nb";
  }
  TUniStringList list;
  list.LoadFromFile(file);
  EXPECT_EQ(list.LoadedEncoding(), TTextEncoding::teUtf8);
  EXPECT_EQ(lines(list), (Lines{u"\u77F3", u"b"}));
  list.SaveToFile(file);
  // Whatever encoding was loaded, saving writes the UTF-16LE mark and low bytes first: U+77F3
  // becomes F3 77, and both lines end with CR LF, 14 bytes in all.
  EXPECT_EQ(ReadFileBytes(file), std::string("\xFF\xFE\xF3\x77\r\0\n\0b\0\r\0\n\0", 14));
  EXPECT_THROW(list.LoadFromFile(dir / "missing.txt"), EFOpenError);
  EXPECT_THROW(list.SaveToFile(dir / "no-such-folder" / "x.txt"), EFCreateError);
  std::filesystem::remove_all(dir);
}

// A reader must be able to see a NUL before the list's text setter ends the text there.
TEST(UniStringList, DecodingKeepsWhatTheTextSetterStopsAt) {
  using enum TTextEncoding;
  // Each encoding carries a NUL between A and B, so the decoder must return all three code units.
  const std::pair<std::string, TTextEncoding> cases[] = {
      {std::string("A\0B", 3), teAnsi},
      {std::string("\xFF\xFE"
                   "A\0\0\0B\0",
                   8),
       teUtf16LE},
      {std::string("\xFE\xFF\0A\0\0\0B", 8), teUtf16BE},
      {std::string("\xEF\xBB\xBF"
                   "A\0B",
                   6),
       teUtf8},
  };
  for (const auto& [bytes, expected] : cases) {
    // The start value equals the expected result in the ANSI case, so only the other three cases
    // show that the out parameter is written.
    TTextEncoding encoding = teAnsi;
    EXPECT_EQ(DecodeStreamText(bytes, encoding), std::u16string(u"A\0B", 3))
        << testing::PrintToString(bytes);
    EXPECT_EQ(encoding, expected);
    TUniStringList list;
    list.LoadFromStream(bytes);
    EXPECT_EQ(lines(list), Lines{u"A"});  // the list's own behaviour stays
  }
}

// Only a regular file is read: a named pipe would block the reader for ever, a device
// would never end. The refusal comes before any read, told apart from other failures.
TEST(ReadFileBytes, RefusesWhatIsNoRegularFileAndWhatIsTooLarge) {
  // mkfifo creates a named pipe; the folder itself and /dev/zero are the other files that are no
  // regular file.
  const auto dir =
      std::filesystem::temp_directory_path() / ("tessaro_readfile_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
  std::ofstream(dir / "ten", std::ios::binary) << "0123456789";
  EXPECT_THROW(ReadFileBytes(dir / "pipe"), EFNotRegularError);
  EXPECT_THROW(ReadFileBytes(dir), EFNotRegularError);
  EXPECT_THROW(ReadFileBytes("/dev/zero"), EFNotRegularError);
  // The second argument is a size limit: the 10-byte file is refused under a limit of 9 and read
  // whole at exactly 10.
  EXPECT_THROW(ReadFileBytes(dir / "ten", 9), EFTooLargeError);
  EXPECT_EQ(ReadFileBytes(dir / "ten", 10), "0123456789");
  try {
    // The first handler catches the irregular-file error, so a missing file reported that way
    // fails the test; the open error must also name the file.
    ReadFileBytes(dir / "missing");
    ADD_FAILURE() << "a missing file was read";
  } catch (const EFNotRegularError&) {
    ADD_FAILURE() << "a missing file is no irregular file";
  } catch (const EFOpenError& e) {
    EXPECT_NE(std::string(e.what()).find("missing"), std::string::npos);
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace tessaro
