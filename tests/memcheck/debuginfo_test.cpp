// Address descriptions: the TD32 reader on images the tests build (sound and broken), and the
// DWARF reader on this very test program.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "memcheck/checker.h"
#include "memcheck/debuginfo.h"
#include "memcheck/state.h"
#include "tests/memcheck/guardedbytes.h"
#include "tests/memcheck/td32image.h"

namespace tessaro::memcheck::test {

// Where this function calls another, described from this program's own debug information.
[[gnu::noinline]] uintptr_t CallSiteInCaller() {
  // The return address points just past the call instruction in the caller; one byte less lands
  // inside the call, so the line lookup gives the call's own line rather than the line that
  // follows it.
  return reinterpret_cast<uintptr_t>(__builtin_return_address(0)) - 1;
}
// The line numbers read here are those of the calls on the same lines.
// clang-format off
const int describedCallLine = __LINE__ + 2;
// noinline keeps this as a routine of its own that makes a real call, so the address returned lies
// inside DescribedFunction, on the call line that describedCallLine records.
[[gnu::noinline]] uintptr_t DescribedFunction() {
  return CallSiteInCaller();
}
// clang-format on

namespace {

using ::testing::HasSubstr;
using ::testing::MatchesRegex;
using ::testing::StartsWith;

// Load sets CodeBase to this value, so every address in the table below is this base plus an
// offset in the image: 0x401020 is offset 0x1020, the start of Paint.
constexpr uintptr_t fixtureCodeBase = 0x400000;

// Two units and three routines, each list out of address order: Unit2 before Unit1, routine
// Name (above Unit1) before Paint (inside it) before Third (below it).
TTd32Image SoundImage(const std::string& signature = "FB09") {
  TTd32Image image;
  image.signature = signature;
  image.names = {"C:\\proj\\Unit1", "Paint", "Name", "D:Unit2.pas", "Third"};
  // Each routine is a name index counted from 1 in names, a start offset and a length: Paint
  // starts at 0x1020 and its 0x20 bytes end at 0x103F; Name's 0x100 bytes end at 0x20FF, so
  // 0x402100 lies past it.
  image.routines = {{3, 0x2000, 0x100}, {2, 0x1020, 0x20}, {5, 0x500, 0x10, 0x204}};
  // Each file is a name index and its (offset, line) pairs; the reader cuts the full names it
  // picks to Unit2.pas and Unit1.
  image.files = {{4, {{0x3000, 5}, {0x3008, 6}}},
                 {1, {{0x1000, 10}, {0x1010, 12}, {0x1020, 15}, {0x1030, 20}}}};
  return image;
}

// Tests on built images: the program's own lists are set aside and put back afterwards.
class Td32Test : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureCheckerInitialized();
    // The swap leaves the global lists empty for the image under test and keeps this program's own
    // lists, which the DWARF tests read, to be swapped back in TearDown.
    std::swap(savedUnits_, UnitList);
    std::swap(savedRoutines_, RoutineList);
    savedCodeBase_ = CodeBase;
  }
  void TearDown() override {
    std::swap(savedUnits_, UnitList);
    std::swap(savedRoutines_, RoutineList);
    CodeBase = savedCodeBase_;
  }
  void Load(const std::vector<uint8_t>& bytes) {
    // The image is copied so that it ends against an inaccessible page, so a read past its last
    // byte faults at once instead of going unnoticed.
    TGuardedBytes guarded(bytes);
    LoadDebugInfoFromImage(guarded.Span());
    // Set after every load so that the table's offsets hold whatever image was loaded.
    CodeBase = fixtureCodeBase;
  }

 private:
  std::vector<TUnitDebugInfos> savedUnits_;
  std::vector<TRoutineDebugInfos> savedRoutines_;
  uintptr_t savedCodeBase_ = 0;
};

struct TDescription {
  uintptr_t address;
  const char* text;
};

// Expected text for each address. A unit match alone gives "Module X(no debug info)" with a line
// from that unit's table, and a routine match adds " Routine X". Name and Third lie outside every
// unit, so their text starts with a space and has no line. Offsets below Unit1's first line, or in
// neither a unit nor a routine, get only the address.
const TDescription descriptions[] = {
    {0xFFFF, "(no debug info) Find error: 0000FFFF"},
    {0x400000, "(no debug info) Find error: 00400000"},  // the code base itself
    {0x400FFF, "(no debug info) Find error: 00400FFF"},
    {0x401000, "Module Unit1(no debug info) Line 10 Find error: 00401000"},
    {0x401014, "Module Unit1(no debug info) Line 12 Find error: 00401014"},
    {0x401020, "Module Unit1 Routine Paint Line 15 Find error: 00401020"},  // on an entry
    {0x401025, "Module Unit1 Routine Paint Line 15 Find error: 00401025"},  // between two
    {0x401030, "Module Unit1 Routine Paint Line 20 Find error: 00401030"},  // the last entry
    {0x402010, " Routine Name Find error: 00402010"},
    {0x4020FF, " Routine Name Find error: 004020FF"},
    {0x402100, "(no debug info) Find error: 00402100"},
    {0x400500, " Routine Third Find error: 00400500"},  // a local procedure
    {0x403004, "Module Unit2.pas(no debug info) Line 5 Find error: 00403004"},
    // Further than 32 bits from the code base: truncated, its offset would fall on Paint.
    {0x100401020, "(no debug info) Find error: 0000000100401020"},
};

TEST_F(Td32Test, DescribesAddressesByUnitRoutineAndLine) {
  // Both trailer signatures must give identical descriptions.
  for (const char* signature : {"FB09", "FB0A"}) {
    Load(SoundImage(signature).Build());
    for (const TDescription& d : descriptions)
      EXPECT_EQ(DescribeAddress(d.address), d.text) << signature << " " << std::hex << d.address;
  }
}

TEST_F(Td32Test, ListsAreSortedByAddressAndNamesCutAtBackslashOrColon) {
  Load(SoundImage().Build());
  // Units are ordered by their first line offset (Unit1 at 0x1000 before Unit2 at 0x3000) and
  // routines by their start (Third at 0x500, Paint at 0x1020, Name at 0x2000), whatever order the
  // image lists them in.
  ASSERT_EQ(UnitList.size(), 2u);
  EXPECT_EQ(UnitList[0].Name, "Unit1");
  EXPECT_EQ(UnitList[1].Name, "Unit2.pas");
  ASSERT_EQ(RoutineList.size(), 3u);
  EXPECT_EQ(RoutineList[0].Name, "Third");
  EXPECT_EQ(RoutineList[1].Name, "Paint");
  EXPECT_EQ(RoutineList[1].FirstAddress, 0x1020u);
  EXPECT_EQ(RoutineList[1].LastAddress, 0x103Fu);
  EXPECT_EQ(RoutineList[2].Name, "Name");
}

TEST_F(Td32Test, LineTableListedOutOfOrderIsSearchedInOrder) {
  TTd32Image image = SoundImage();
  image.files[1].lines = {{0x1030, 20}, {0x1000, 10}, {0x1020, 15}, {0x1010, 12}};
  Load(image.Build());
  EXPECT_EQ(DescribeAddress(0x401014), "Module Unit1(no debug info) Line 12 Find error: 00401014");
  EXPECT_EQ(DescribeAddress(0x401030), "Module Unit1 Routine Paint Line 20 Find error: 00401030");
}

TEST(Td32FindLine, EntryLastEntryBetweenAndBelow) {
  TUnitDebugInfos unit("U", 0);
  unit.LineTable = {{0x10, 1}, {0x20, 2}, {0x30, 3}, {0x40, 4}, {0x50, 5}};
  EXPECT_EQ(unit.FindLine(0x0F), "");
  EXPECT_EQ(unit.FindLine(0x10), " Line 1");
  EXPECT_EQ(unit.FindLine(0x30), " Line 3");
  EXPECT_EQ(unit.FindLine(0x3F), " Line 3");
  EXPECT_EQ(unit.FindLine(0x41), " Line 4");
  EXPECT_EQ(unit.FindLine(0x50), " Line 5");
  EXPECT_EQ(unit.FindLine(0x51), " Line 5");
  TUnitDebugInfos single("U", 0);
  single.LineTable = {{0x10, 7}};
  EXPECT_EQ(single.FindLine(0x10), " Line 7");
  EXPECT_EQ(single.FindLine(0x11), " Line 7");
}

TEST(HexAddress, EightDigitsUpTo32BitsSixteenBeyond) {
  // Uppercase and zero-padded: eight digits while the value fits in 32 bits, sixteen once it does
  // not.
  EXPECT_EQ(HexAddress(0x45A1B3), "0045A1B3");
  EXPECT_EQ(HexAddress(0xFFFFFFFF), "FFFFFFFF");
  EXPECT_EQ(HexAddress(0x100000000), "0000000100000000");
  EXPECT_EQ(HexAddress(0x55D0C0FFEE12), "000055D0C0FFEE12");
}

// A broken image gives the lists of what is sound in it, never a read outside it.
struct TBrokenImage {
  // Names the damaged field, for the failure message.
  const char* fault;
  // Overwrites one field of a built image at the offsets the builder recorded in the layout.
  std::function<void(std::vector<uint8_t>&, const TTd32Layout&)> breakIt;
  // Number of units, and on the next line routines, that must still load after the damage.
  size_t units;
  size_t routines;
};

// Damage to the trailer, header or directory loses everything; damage inside one subsection loses
// only what depends on it. For example, a name length running past the table loses the routine
// named Third (the fifth name) but keeps both units and the other two routines, hence 2 and 2.
const TBrokenImage brokenImages[] = {
    {"trailer distance past the start",
     [](auto& b, auto& l) { Put32(b, l.trailerDistance, static_cast<uint32_t>(b.size() + 1)); }, 0,
     0},
    {"trailer distance 0", [](auto& b, auto& l) { Put32(b, l.trailerDistance, 0); }, 0, 0},
    {"trailer signature", [](auto& b, auto& l) { b[l.trailerDistance - 1] = 'X'; }, 0, 0},
    {"header signature", [](auto& b, auto& l) { b[l.headerSignature + 3] = 'B'; }, 0, 0},
    {"directory past the end", [](auto& b, auto& l) { Put32(b, l.directoryOffset, 0x00FFFFFF); }, 0,
     0},
    {"directory offset wrapping below the base",
     [](auto& b, auto& l) { Put32(b, l.directoryOffset, 0xFFFFFFF0); }, 0, 0},
    {"directory header cut by the end",
     [](auto& b, auto& l) {
       // Counted from the header signature, this places the directory header three bytes before
       // the end of the image, too close to it to be whole.
       Put32(b, l.directoryOffset, static_cast<uint32_t>(b.size() - 3 - l.headerSignature));
     },
     0, 0},
    {"entry count past the end", [](auto& b, auto& l) { Put16(b, l.entryCount, 0xFFFF); }, 2, 3},
    {"entry size 0", [](auto& b, auto& l) { Put16(b, l.entryCount - 2, 0); }, 0, 0},
    {"name table past the end", [](auto& b, auto& l) { Put32(b, l.entries[0] + 4, 0x7FFFFFF0); }, 0,
     0},
    {"name table size past the end",
     [](auto& b, auto& l) { Put32(b, l.entries[0] + 8, 0xFFFFFFFF); }, 0, 0},
    {"symbols size past the end", [](auto& b, auto& l) { Put32(b, l.entries[1] + 8, 0x10000); }, 2,
     0},
    {"name count past the name table", [](auto& b, auto& l) { Put32(b, l.nameCount, 0xFFFFFFFF); },
     2, 3},
    {"name length past the name table", [](auto& b, auto& l) { b[l.nameLengths[4]] = 0xFF; }, 2, 2},
    {"routine name index 0", [](auto& b, auto& l) { Put32(b, l.routineRecords[0] + 40, 0); }, 2, 2},
    {"routine name index past the table",
     [](auto& b, auto& l) { Put32(b, l.routineRecords[0] + 40, 6); }, 2, 2},
    {"routine name index negative",
     [](auto& b, auto& l) { Put32(b, l.routineRecords[1] + 40, 0xFFFFFFFF); }, 2, 2},
    {"symbol record past the subsection",
     [](auto& b, auto& l) { Put16(b, l.routineRecords[1], 0x7FFF); }, 2, 1},
    {"procedure record too short for its fields",
     [](auto& b, auto& l) { Put16(b, l.routineRecords[2], 30); }, 2, 2},
    {"file count past the subsection", [](auto& b, auto& l) { Put16(b, l.fileCount, 0xFFFF); }, 2,
     3},
    {"file entry past the subsection",
     [](auto& b, auto& l) { Put32(b, l.fileCount + 4, 0x00FFFFFF); }, 1, 3},
    {"line table past the subsection",
     [](auto& b, auto& l) { Put32(b, l.fileEntries[0] + 6, 0x00FFFFFF); }, 1, 3},
    {"pair count past the subsection",
     [](auto& b, auto& l) { Put16(b, l.lineTables[1] + 2, 0xFFFF); }, 1, 3},
    {"pair count past a later file",
     [](auto& b, auto& l) { Put16(b, l.lineTables[0] + 2, 0x1000); }, 1, 3},
    {"file without segments", [](auto& b, auto& l) { Put16(b, l.fileEntries[0], 0); }, 1, 3},
    {"file name index 0", [](auto& b, auto& l) { Put32(b, l.fileEntries[0] + 2, 0); }, 1, 3},
    {"file name index past the table", [](auto& b, auto& l) { Put32(b, l.fileEntries[1] + 2, 99); },
     1, 3},
    {"empty line table", [](auto& b, auto& l) { Put16(b, l.lineTables[0] + 2, 0); }, 1, 3},
    {"image shorter than the trailer", [](auto& b, auto&) { b.resize(5); }, 0, 0},
    {"empty image", [](auto& b, auto&) { b.clear(); }, 0, 0},
};

TEST_F(Td32Test, BrokenImagesGiveWhatIsSoundInThemWithoutReadingOutside) {
  for (const TBrokenImage& broken : brokenImages) {
    TTd32Layout layout;
    // A fresh image for every case, so each case breaks exactly one field; Build fills the layout
    // that breakIt writes through.
    std::vector<uint8_t> bytes = SoundImage().Build(&layout);
    broken.breakIt(bytes, layout);
    Load(bytes);
    EXPECT_EQ(UnitList.size(), broken.units) << broken.fault;
    EXPECT_EQ(RoutineList.size(), broken.routines) << broken.fault;
    // A unit is kept only with a readable, non-empty line table; the "empty line table" and "file
    // without segments" cases each keep just one unit.
    for (const TUnitDebugInfos& unit : UnitList)
      EXPECT_FALSE(unit.LineTable.empty()) << broken.fault;
    // However little loads, every address still gets a description that ends with its hex address.
    for (const TDescription& d : descriptions)
      EXPECT_THAT(DescribeAddress(d.address), HasSubstr(" Find error: ")) << broken.fault;
  }
}

TEST_F(Td32Test, WithoutDebugInformationEveryAddressStillGetsItsText) {
  Load(SoundImage().Build());
  // Bytes the reader cannot take as TD32: this load must empty the lists the previous load filled,
  // not leave them in place.
  std::vector<uint8_t> plain(100, 0x90);
  Load(plain);
  EXPECT_TRUE(UnitList.empty());
  EXPECT_TRUE(RoutineList.empty());
  EXPECT_EQ(DescribeAddress(0x401020), "(no debug info) Find error: 00401020");
}

// ---- this program's DWARF information -----------------------------------------------------

TEST(DwarfDebugInfo, CallInsideAKnownFunctionDescribesFileRoutineAndLine) {
  // DescribedFunction returns a call site inside itself, so the text must name this file, that
  // routine with its namespace, and its call line.
  const uintptr_t site = DescribedFunction();
  ASSERT_GT(site, 0xFFFFFFFFu) << "a position-independent program loads above 4 GB";
  EXPECT_EQ(DescribeAddress(site),
            "Module debuginfo_test.cpp Routine tessaro::memcheck::test::DescribedFunction Line " +
                std::to_string(describedCallLine) + " Find error: " + HexAddress(site));
}

TEST(DwarfDebugInfo, CodeOfALibraryIsNotOurs) {
  // An address in the C library is not in this program's debug information, so only the address is
  // given, in sixteen digits.
  const auto address = reinterpret_cast<uintptr_t>(&std::strlen);
  EXPECT_THAT(DescribeAddress(address),
              MatchesRegex("\\(no debug info\\) Find error: [0-9A-F]{16}"));
}

TEST(DwarfDebugInfo, ListsAreSortedAndEveryUnitCoversItsCode) {
  // Reads this program's own lists as start-up loaded them, not a built image.
  EnsureCheckerInitialized();
  ASSERT_FALSE(UnitList.empty());
  ASSERT_FALSE(RoutineList.empty());
  for (size_t i = 0; i < UnitList.size(); ++i) {
    const auto& table = UnitList[i].LineTable;
    ASSERT_FALSE(table.empty());
    EXPECT_TRUE(std::is_sorted(
        table.begin(), table.end(),
        [](const TAddressToLine& a, const TAddressToLine& b) { return a.Address < b.Address; }));
    if (i > 0) {
      // Units are in order of the first address in their line tables.
      EXPECT_LE(UnitList[i - 1].LineTable.front().Address, table.front().Address);
    }
  }
  // Routines are in order of their first address.
  for (size_t i = 1; i < RoutineList.size(); ++i)
    EXPECT_LE(RoutineList[i - 1].FirstAddress, RoutineList[i].FirstAddress);
}

}  // namespace

}  // namespace tessaro::memcheck::test
