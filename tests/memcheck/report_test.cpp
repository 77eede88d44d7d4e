// The end-of-run report, the damage check and the raise pass, on blocks the tests' hooks
// track.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>

#include "memcheck/checker.h"
#include "memcheck/findings.h"
#include "memcheck/report.h"
#include "memcheck/state.h"
#include "tests/memcheck/checker_fixture.h"
#include "tests/memcheck/testhooks.h"

namespace tessaro::memcheck::test {

// Classes for instance blocks: TPanel derives from TWidget and TTimer does not, so a class filter
// on TWidget tells them apart.
struct TWidget {
  virtual ~TWidget() = default;
  int32_t value = 0;
};
struct TPanel : TWidget {
  int64_t more = 0;
};
struct TTimer {
  virtual ~TTimer() = default;
};

namespace {

using ::testing::ContainsRegex;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::StartsWith;

// The report with nothing to say, line by line as its layout gives it.
const std::string emptyReport =
    "MemoryChecker version 1.0\r\n"
    "\r\n"
    "Total leak: 0 bytes\r\n"
    "\r\n"
    "\r\n"
    "*** MEMCHK: Blocks STILL allocated ***\r\n"
    "\r\n"
    "*** MEMCHK: End of allocated blocks ***\r\n"
    "\r\n"
    "\r\n"
    "*** MEMCHK: Chronological leak information ***\r\n"
    "\r\n"
    "\r\n"
    "*** MEMCHK: End of chronological leak information ***\r\n"
    "\r\n"
    "\r\n"
    "*** MEMCHK: Blocks written to after destruction ***\r\n"
    "\r\n"
    "\tBad blocks count: 0\r\n"
    "\r\n"
    "\r\n"
    "*** MEMCHK: End of blocks written to after destruction ***\r\n"
    "\r\n";

// The part of the report between two of its marker lines.
std::string Section(const std::string& report, const std::string& from, const std::string& to) {
  const size_t start = report.find(from);
  const size_t end = report.find(to);
  // A missing or misordered marker gives "<missing>", which fails any comparison instead of making
  // substr throw.
  if (start == std::string::npos || end == std::string::npos || end < start) return "<missing>";
  // The text between the end of the first marker and the start of the second.
  return report.substr(start + from.size(), end - start - from.size());
}

// A described address in this file at a line.
std::string HereAt(int line) {
  // Returns a regex, not plain text: the routine part matches any name, and the address is any
  // sixteen hex digits.
  return "Module report_test\\.cpp Routine [^\r\n]* Line " + std::to_string(line) +
         " Find error: [0-9A-F]{16}";
}

using ReportTest = CheckerTest;

TEST_F(ReportTest, NoLeaksGivesTheEmptySectionsAndNoViewer) {
  // A block released before the report is no leak, so only the empty layout may be written.
  FreeMem(GetMem(16));
  WriteLeakReport();
  EXPECT_EQ(ReadReport(), emptyReport);
  EXPECT_THAT(viewerCalls, IsEmpty());
  // The report was written under the temporary name and then renamed, so that name must be gone.
  EXPECT_FALSE(std::filesystem::exists(ReportFileName + ".$$$"));
  EXPECT_FALSE(CheckerActive);
}

TEST_F(ReportTest, ThreeBlocksFromOneCallStackAreOneLeakOfThreeOccurences) {
  volatile int three = 3;  // one call site: the loop must not be unrolled
  // The line numbers read here are those of the calls on the same lines.
  // clang-format off
  const int line = __LINE__; for (int i = 0; i < three; ++i) GetMem(24);
  // clang-format on
  WriteLeakReport();
  const std::string report = ReadReport();
  // Three blocks of 24 bytes: 72 in all.
  EXPECT_THAT(report, HasSubstr("\r\nTotal leak: 72 bytes\r\n\r\n"));
  const std::string detail = Section(report, "*** MEMCHK: Blocks STILL allocated ***\r\n\r\n",
                                     "*** MEMCHK: End of allocated blocks");
  EXPECT_THAT(
      detail,
      StartsWith("Leak #0 User allocated memory (GetMem)\r\n\tSize: 24\r\n\t3 Occurences\r\n"
                 "\tcall stack - 0 : "));
  // Frame 0 is the GetMem call in the loop, and deeper frames follow it.
  EXPECT_THAT(detail,
              ContainsRegex("\tcall stack - 0 : " + HereAt(line) + "\r\n\tcall stack - 1 : "));
  // Identical call stacks and sizes merge into one leak however many blocks share them.
  EXPECT_EQ(Occurrences(detail, "Leak #"), 1u);
  const std::string chronology =
      Section(report, "*** MEMCHK: Chronological leak information ***\r\n\r\n",
              "\r\n*** MEMCHK: End of chronological");
  // The chronology still lists every block, one line each, all pointing to the same leak number.
  EXPECT_EQ(chronology,
            "* User allocated memory (GetMem) (Leak #0) Size: 24\r\n"
            "* User allocated memory (GetMem) (Leak #0) Size: 24\r\n"
            "* User allocated memory (GetMem) (Leak #0) Size: 24\r\n");
  // Something leaked and the fixture set OpenReportWhenLeaking, so the viewer is asked once, for
  // the report itself.
  EXPECT_EQ(viewerCalls, std::vector<std::string>{ReportFileName});
}

TEST_F(ReportTest, LeaksAreNumberedNewestFirstAndListedOldestFirst) {
  GetMem(10);
  // Reallocating nullptr allocates, and the block is reported as a kind of its own, "Reallocated
  // memory".
  ReallocMem(nullptr, 20);
  TrackedNew<TPanel>();
  WriteLeakReport();
  const std::string report = ReadReport();
  // ClassName gives the name the report prints; comparing against it keeps the test independent of
  // how the compiler names types.
  const std::string panel = ClassName(typeid(TPanel));
  const std::string size = std::to_string(sizeof(TPanel));
  EXPECT_THAT(report,
              HasSubstr("\r\nTotal leak: " + std::to_string(30 + sizeof(TPanel)) + " bytes\r\n"));
  EXPECT_THAT(report, HasSubstr("Leak #0 Instance of " + panel + "\r\n\tSize: " + size +
                                "\r\n\t1 Occurence\r\n"));
  EXPECT_THAT(
      report,
      HasSubstr("Leak #1 Reallocated memory (ReallocMem)\r\n\tSize: 20\r\n\t1 Occurence\r\n"));
  EXPECT_THAT(
      report,
      HasSubstr("Leak #2 User allocated memory (GetMem)\r\n\tSize: 10\r\n\t1 Occurence\r\n"));
  EXPECT_EQ(Section(report, "*** MEMCHK: Chronological leak information ***\r\n\r\n",
                    "\r\n*** MEMCHK: End of chronological"),
            "* User allocated memory (GetMem) (Leak #2) Size: 10\r\n"
            "* Reallocated memory (ReallocMem) (Leak #1) Size: 20\r\n"
            "* Instance of " +
                panel + " (Leak #0) Size: " + size + "\r\n");
}

TEST_F(ReportTest, ReleasedAndReallocatedBlocksAreNoLeaks) {
  void* block = GetMem(8);
  // After growing and releasing, neither the 8-byte block nor the 64-byte block may be reported.
  block = ReallocMem(block, 64);
  FreeMem(block);
  TrackedFree(TrackedNew<TWidget>());
  WriteLeakReport();
  EXPECT_EQ(ReadReport(), emptyReport);
}

TEST_F(ReportTest, TheThousandthDistinctLeakMakesTheTotalInaccurate) {
  struct TCase {
    int distinct;
    std::string total;
  };
  // The call site is shared but every size differs, so each size is a leak of its own. At 999
  // leaks the total is the full sum, 999·1000/2 = 499500. At 1000 the limit is reached and the
  // text turns to "at least". At 1001 only the 1000 newest count: sizes 2 to 1001 sum to 501500,
  // one short of the full 501501.
  for (const TCase& c :
       {TCase{999, "Total leak: 499500 bytes"},
        TCase{1000,
              "Total leak not accurate due to MaxLeak constant reached, but at least 500500 bytes"},
        TCase{1001,
              "Total leak not accurate due to MaxLeak constant reached, but at least 501500 "
              "bytes"}}) {
    // Reinstalls the hooks each round to start from an empty chain, since the previous round's
    // report switched the checker off.
    InstallTestHooks();
    for (int size = 1; size <= c.distinct; ++size) GetMem(static_cast<size_t>(size));
    WriteLeakReport();
    const std::string report = ReadReport();
    EXPECT_THAT(report, HasSubstr("\r\n" + c.total + "\r\n\r\n")) << c.distinct;
    // Only the counted leaks get a detail block, at most MaxLeak of them.
    EXPECT_EQ(Occurrences(report, "\tcall stack - 0 : "),
              static_cast<size_t>(std::min(c.distinct, MaxLeak)));
  }
}

TEST_F(ReportTest, ReleasedBlocksAreComparedPastTheirFirstFourBytesButNotOnTheirLast) {
  struct TCase {
    int size;
    int written;  // the byte written after the release
    bool damaged;
  };
  // The first four bytes and the last byte are never compared: 6 bytes damaged at 4 counts, at 0,
  // 3 or 5 it does not, and a 5-byte block has nothing left between. A 4000-byte block is still
  // compared, while a 4001-byte block is not compared at all.
  const TCase cases[] = {
      {5, 4, false}, {6, 4, true},       {6, 0, false},       {6, 3, false},    {6, 5, false},
      {7, 5, true},  {4000, 3998, true}, {4000, 3999, false}, {4001, 8, false}, {4001, 4000, false},
  };
  for (const TCase& c : cases) {
    InstallTestHooks();
    auto* bytes = static_cast<unsigned char*>(GetMem(static_cast<size_t>(c.size)));
    FreeMem(bytes);
    // A write into the released block, which the fixture never frees, so it stays readable and
    // writable.
    bytes[c.written] = 0xAB;
    // The direct check and the report's count must agree for every case.
    EXPECT_EQ(IsFreedBlockDamaged(*TTrackedBlockHeader::OfUserData(bytes), LargestCheckedBlock),
              c.damaged)
        << c.size << " " << c.written;
    WriteLeakReport();
    EXPECT_THAT(ReadReport(),
                HasSubstr(c.damaged ? "\tBad blocks count: 1\r\n" : "\tBad blocks count: 0\r\n"))
        << c.size << " " << c.written;
  }
}

TEST_F(ReportTest, ReleasedBlocksAreFilledWithTheFillByte) {
  ReleasedFillByte = 0x5A;
  auto* bytes = static_cast<unsigned char*>(GetMem(40));
  std::fill(bytes, bytes + 40, 0);
  FreeMem(bytes);
  // The fill byte is counted from the fifth byte on, 36 of the 40; the first four are left out of
  // the count just as the damage check leaves them out.
  EXPECT_EQ(std::count(bytes + 4, bytes + 40, 0x5A), 36);
  EXPECT_FALSE(IsFreedBlockDamaged(*TTrackedBlockHeader::OfUserData(bytes), LargestCheckedBlock));
  // One cleared byte past the first four is damage.
  bytes[20] = 0;
  EXPECT_TRUE(IsFreedBlockDamaged(*TTrackedBlockHeader::OfUserData(bytes), LargestCheckedBlock));
}

TEST_F(ReportTest, DamagedBlockShowsWhereItWasAllocatedAndReleased) {
  // The line numbers read here are those of the calls on the same lines.
  // clang-format off
  const int allocated = __LINE__; auto* bytes = static_cast<unsigned char*>(GetMem(32));
  const int released = __LINE__; FreeMem(bytes);
  // clang-format on
  bytes[10] = 1;
  WriteLeakReport();
  const std::string section =
      Section(ReadReport(), "*** MEMCHK: Blocks written to after destruction ***\r\n\r\n",
              "\r\n*** MEMCHK: End of blocks written to after destruction");
  // The section opens with the count, then for each damaged block its allocation stack and the
  // place where it was released.
  EXPECT_THAT(section,
              ContainsRegex("^\tBad blocks count: 1\r\n\r\n\t\\* Destroyed block damaged\r\n"
                            "\t\tCall stack at allocation time:\r\n"
                            "\t\t\tcall stack - 0 : " +
                            HereAt(allocated) + "\r\n\t\t\tcall stack - 1 : "));
  EXPECT_THAT(section, ContainsRegex("\r\n\t\tDestroyed at: " + HereAt(released) + "\r\n$"));
}

TEST_F(ReportTest, TheThousandthDamagedBlockMakesTheCountInaccurate) {
  for (int i = 0; i < MaxLeak + 5; ++i) {
    auto* bytes = static_cast<unsigned char*>(GetMem(8));
    FreeMem(bytes);
    // Byte 5 of 8 is past the first four and not the last, so every block counts as damaged.
    bytes[5] = 1;
  }
  WriteLeakReport();
  EXPECT_THAT(ReadReport(),
              HasSubstr("\r\n\tNumber of bad blocks not accurate  due to MaxLeak constant reached, "
                        "but at least 1000\r\n\r\n"));
}

TEST_F(ReportTest, TimeStampsStandBeforeTheFirstBlockAllocatedUnderThem) {
  // A stamp is printed before the first block allocated while it was the newest stamp. Stamps
  // under which nothing was allocated still appear in order, and stamps pushed after the last
  // block close the list.
  TimeStamps = {"start"};
  GetMem(1);
  TimeStamps.push_back("menu");
  TimeStamps.push_back("game");
  GetMem(2);
  TimeStamps.push_back("end");
  WriteLeakReport();
  EXPECT_EQ(Section(ReadReport(), "*** MEMCHK: Chronological leak information ***\r\n\r\n",
                    "\r\n*** MEMCHK: End of chronological"),
            "  Time stamp: \"start\"\r\n"
            "* User allocated memory (GetMem) (Leak #1) Size: 1\r\n"
            "  Time stamp: \"menu\"\r\n"
            "  Time stamp: \"game\"\r\n"
            "* User allocated memory (GetMem) (Leak #0) Size: 2\r\n"
            "  Time stamp: \"end\"\r\n");
}

TEST_F(ReportTest, ViewerOpensOnlyWhenAskedAndSomethingLeaked) {
  GetMem(3);
  // A leak with OpenReportWhenLeaking off opens no viewer; switched on, the same report is opened
  // once.
  OpenReportWhenLeaking = false;
  WriteLeakReport();
  EXPECT_THAT(viewerCalls, IsEmpty());
  OpenReportWhenLeaking = true;
  WriteLeakReport();
  EXPECT_EQ(viewerCalls, std::vector<std::string>{ReportFileName});
}

TEST_F(ReportTest, ReportIsWrittenAsATemporaryFileAndRenamed) {
  // A folder in the report's place makes the move fail: the temporary file stays, whole.
  std::filesystem::create_directories(ReportFileName + "/inside");
  GetMem(3);
  // The report is first written in full under the ".$$$" name and then renamed; the folder in the
  // way makes the rename fail.
  WriteLeakReport();
  EXPECT_THAT(ReadFile(ReportFileName + ".$$$"),
              StartsWith("MemoryChecker version 1.0\r\n\r\nTotal leak: 3 bytes\r\n"));
  EXPECT_TRUE(std::filesystem::is_directory(ReportFileName));

  // Once the place is free, the report replaces a previous one and no temporary file stays.
  std::filesystem::remove_all(ReportFileName);
  std::filesystem::remove(ReportFileName + ".$$$");
  { std::ofstream(ReportFileName) << "previous report"; }
  // The rename replaces an existing report.
  WriteLeakReport();
  EXPECT_THAT(ReadReport(), StartsWith("MemoryChecker version 1.0\r\n"));
  EXPECT_FALSE(std::filesystem::exists(ReportFileName + ".$$$"));
}

TEST_F(ReportTest, PreviousReportGoesWhenTheNewOneCannotBeWritten) {
  // A folder in the temporary file's place: the new report cannot be made, and the previous
  // one must not pass for this run's.
  { std::ofstream(ReportFileName) << "previous report"; }
  std::filesystem::create_directories(ReportFileName + ".$$$");
  GetMem(3);
  WriteLeakReport();
  // The previous report is deleted even though no new one could be written.
  EXPECT_FALSE(std::filesystem::exists(ReportFileName));
  EXPECT_TRUE(std::filesystem::is_directory(ReportFileName + ".$$$"));
}

TEST_F(ReportTest, WithoutAReportNameNoFileIsTouched) {
  const std::filesystem::path workingFolder = std::filesystem::current_path();
  // Working in the test's folder catches any write to a bare ".$$$" built from the empty name.
  std::filesystem::current_path(folder_);
  { std::ofstream(".$$$") << "not ours"; }
  ReportFileName.clear();
  GetMem(3);
  WriteLeakReport();
  std::filesystem::current_path(workingFolder);
  EXPECT_EQ(ReadFile((folder_ / ".$$$").string()), "not ours");
  // Only the decoy remains: no report and no temporary file.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_),
                          std::filesystem::directory_iterator()),
            1);
  // Without a report there is nothing for the viewer to open.
  EXPECT_THAT(viewerCalls, IsEmpty());
}

TEST_F(ReportTest, UnwritableReportIsPassedOver) {
  // A folder under /proc cannot be created, so the write fails; the report pass must carry on
  // without a file.
  ReportFileName = "/proc/no/such/folder/game_MemoryChecker.log";
  GetMem(3);
  WriteLeakReport();
  EXPECT_FALSE(std::filesystem::exists(ReportFileName));
}

// ---- the raise pass -------------------------------------------------------------------------

TEST_F(ReportTest, RaisePassReportsLiveBlocksOfReportedKindsAndClasses) {
  // The line numbers read here are those of the calls on the same lines.
  // clang-format off
  const int user = __LINE__; GetMem(5);
  const int realloc = __LINE__; ReallocMem(nullptr, 7);
  const int panel = __LINE__; TrackedNew<TPanel>();
  // clang-format on
  TrackedNew<TTimer>();
  ReportedInstanceClass = &typeid(TWidget);  // a panel is a widget, a timer is not
  ::testing::internal::CaptureStderr();
  // Findings go to standard error, one line each: the GetMem block, the ReallocMem block and the
  // panel, while the timer fails the class filter.
  RaiseFindings();
  const std::string findings = ::testing::internal::GetCapturedStderr();
  EXPECT_THAT(findings,
              ContainsRegex("MemoryChecker: EMemoryLeak at [0-9A-F]{16}: User allocated at " +
                            HereAt(user) + "\n"));
  EXPECT_THAT(findings,
              ContainsRegex("MemoryChecker: EMemoryLeak at [0-9A-F]{16}: Realloc allocated at " +
                            HereAt(realloc) + "\n"));
  // The class name may contain parentheses, which are escaped so that the regex matches them
  // literally.
  EXPECT_THAT(findings, ContainsRegex("MemoryChecker: EMemoryLeak at [0-9A-F]{16}: " +
                                      std::regex_replace(ClassName(typeid(TPanel)),
                                                         std::regex("[()]"), "\\$&") +
                                      " allocated at " + HereAt(panel) + "\n"));
  EXPECT_THAT(findings, Not(HasSubstr("TTimer")));
  EXPECT_EQ(Occurrences(findings, "MemoryChecker: "), 3u);
  // The raise pass switches the checker off, as the report pass does.
  EXPECT_FALSE(CheckerActive);

  // With GetMem blocks no longer reported and no class filter, the GetMem block drops out and the
  // timer now appears.
  ReportedKinds[static_cast<size_t>(TBlockKind::bkGetMem)] = false;
  ReportedInstanceClass = nullptr;
  ::testing::internal::CaptureStderr();
  RaiseFindings();
  const std::string second = ::testing::internal::GetCapturedStderr();
  EXPECT_THAT(second, Not(HasSubstr("User allocated")));
  EXPECT_THAT(second, HasSubstr("TTimer allocated at"));
}

TEST_F(ReportTest, RaisePassReportsDamagedReleasedBlocksAtTheirAllocation) {
  // The line numbers read here are those of the calls on the same lines.
  // clang-format off
  const int allocated = __LINE__; auto* bytes = static_cast<unsigned char*>(GetMem(16));
  const int released = __LINE__; FreeMem(bytes);
  // clang-format on
  auto* intact = static_cast<unsigned char*>(GetMem(16));
  FreeMem(intact);
  bytes[9] = 7;
  ::testing::internal::CaptureStderr();
  RaiseFindings();
  const std::string findings = ::testing::internal::GetCapturedStderr();
  // Anchored at both ends: the intact released block must add no line of its own.
  EXPECT_THAT(findings,
              ContainsRegex("^MemoryChecker: EFreedBlockDamaged at [0-9A-F]{16}: Destroyed block "
                            "damaged - Block allocated at " +
                            HereAt(allocated) + " - destroyed at " + HereAt(released) + "\n$"));
  // The address in the finding is the first entry of the block's recorded call stack.
  const std::string address = findings.substr(findings.find(" at ") + 4, 16);
  EXPECT_EQ(std::stoull(address, nullptr, 16),
            TTrackedBlockHeader::OfUserData(bytes)->CallStack[0]);
}

// ---- the report's name and the severe-exception log -------------------------------------------

TEST(ReportFileName, BesideTheExecutableOrInTheConfigurationFolder) {
  const std::string folder = ::testing::TempDir();
  // Whenever the executable's folder exists, the report sits beside the executable, named after
  // its full file name, extension included.
  EXPECT_EQ(ReportFileNameFor(folder + "/tessaro3d"), folder + "/tessaro3d_MemoryChecker.log");
  EXPECT_EQ(ReportFileNameFor(folder + "/Go.exe"), folder + "/Go.exe_MemoryChecker.log");

  const char* savedXdg = std::getenv("XDG_CONFIG_HOME");
  const std::string saved = savedXdg ? savedXdg : "";
  ::setenv("XDG_CONFIG_HOME", "/home/player/.cfg", 1);
  // For a folder that does not exist, XDG_CONFIG_HOME gives the base folder, under Tessaro3D; an
  // empty value falls back to HOME/.config.
  EXPECT_EQ(ReportFileNameFor("/no/such/folder/tessaro3d"),
            "/home/player/.cfg/Tessaro3D/tessaro3d_MemoryChecker.log");
  ::setenv("XDG_CONFIG_HOME", "", 1);
  const char* home = std::getenv("HOME");
  // HOME may be unset where the tests run, so this case is checked only when it is set.
  if (home && *home) {
    EXPECT_EQ(ReportFileNameFor("/no/such/folder/tessaro3d"),
              std::string(home) + "/.config/Tessaro3D/tessaro3d_MemoryChecker.log");
  }
  // Puts the variable back exactly, unset if it was unset before.
  if (savedXdg)
    ::setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
  else
    ::unsetenv("XDG_CONFIG_HOME");
}

// Sets environment variables for its lifetime (nullptr: unset), then puts them back.
class TEnvironment {
 public:
  TEnvironment(std::initializer_list<std::pair<const char*, const char*>> values) {
    for (const auto& [name, value] : values) {
      const char* old = std::getenv(name);
      // An unset variable is saved as nullopt, so the destructor can unset it again rather than
      // set it to an empty value.
      saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
      value ? ::setenv(name, value, 1) : ::unsetenv(name);
    }
  }
  ~TEnvironment() {
    for (const auto& [name, value] : saved_)
      value ? ::setenv(name.c_str(), value->c_str(), 1) : ::unsetenv(name.c_str());
  }

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST(ReportFileName, WithoutAnyFolderForItThereIsNoReport) {
  // Computed before main: a missing folder must not end the program.
  const std::filesystem::path folder = std::filesystem::path(::testing::TempDir()) /
                                       ("memcheck_tmpdir_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const std::string plainFile = (folder / "a_file").string();
  { std::ofstream(plainFile) << "x"; }
  const std::string missing = (folder / "missing").string();
  const std::string tmpdir = folder.string();
  // With no configuration folder, TMPDIR is the last resort: a plain file or a missing path gives
  // an empty name, meaning no report, and only an existing folder gives a report path.
  struct TCase {
    const char* home;
    const char* tmpdir;
    std::string expected;
  } cases[] = {
      {nullptr, plainFile.c_str(), ""},
      {nullptr, missing.c_str(), ""},
      {"", plainFile.c_str(), ""},
      {nullptr, tmpdir.c_str(), tmpdir + "/Tessaro3D/tessaro3d_MemoryChecker.log"},
  };
  for (const TCase& test : cases) {
    SCOPED_TRACE(std::string("TMPDIR=") + test.tmpdir);
    const TEnvironment environment{
        {"XDG_CONFIG_HOME", nullptr}, {"HOME", test.home}, {"TMPDIR", test.tmpdir}};
    std::string name = "not computed";
    // ReportFileNameFor must return an empty name rather than throw.
    EXPECT_NO_THROW(name = ReportFileNameFor("/no/such/folder/tessaro3d"));
    EXPECT_EQ(name, test.expected);
  }
  std::filesystem::remove_all(folder);
}

TEST(ReportFileName, IsSetAtStartUpFromTheExecutable) {
  // The name set at start-up must match the one computed from this test program's own path.
  EXPECT_EQ(ReportFileName,
            ReportFileNameFor(std::filesystem::read_symlink("/proc/self/exe").string()));
}

struct TSevereError : std::runtime_error {
  TSevereError() : std::runtime_error("severe") {}
};

// What the handler hands on; the hook captures nothing, so it can reach only a global.
std::vector<std::pair<std::exception_ptr, uintptr_t>> handedOn;

TEST(SevereExceptionHandler, LogsTheExceptionWithItsCallStackAndHandsItOn) {
  std::FILE* log = std::tmpfile();
  ASSERT_NE(log, nullptr);
  SevereExceptionLog = log;
  PreviousExceptionHook = [](const std::exception_ptr& object, uintptr_t address) {
    handedOn.push_back({object, address});
  };
  const std::exception_ptr error = std::make_exception_ptr(TSevereError());
  // Any code address will do; the log must describe it exactly as DescribeAddress does.
  const auto address = reinterpret_cast<uintptr_t>(__builtin_return_address(0));
  // The line numbers read here are those of the calls on the same lines.
  // clang-format off
  const int handlerLine = __LINE__; SevereExceptionHandler(error, address);
  // clang-format on
  SevereExceptionLog = nullptr;
  // Cleared so that no later code writes to the closed log or calls this hook.
  PreviousExceptionHook = nullptr;

  std::rewind(log);
  std::string text;
  for (int c; (c = std::fgetc(log)) != EOF;) text += static_cast<char>(c);
  std::fclose(log);
  // A banner with a time, the exception named by its class, the address described, then the stack
  // with the handler itself as frame 0.
  EXPECT_THAT(text,
              ContainsRegex(
                  "^\r\n\\*\\*\\*\\*\\*\\*\\*\\*\\* Severe exception detected - [^\r\n]+ "
                  "\\*\\*\\*\\*\\*\\*\\*\\*\\*\r\n\r\n"
                  "Exception code: " +
                  std::regex_replace(ClassName(typeid(TSevereError)), std::regex("[()]"), "\\$&") +
                  "\r\n"
                  "Exception address: " +
                  std::regex_replace(DescribeAddress(address), std::regex("[()]"), "\\$&") +
                  "\r\n\r\n"
                  "Call stack \\(oldest call at bottom\\):\r\n"
                  "call stack - 0 : Module severe\\.cpp Routine "
                  "tessaro::memcheck::SevereExceptionHandler"));
  // Frame 1 is this test's call to the handler.
  EXPECT_THAT(text, ContainsRegex("\r\ncall stack - 1 : " + HereAt(handlerLine) + "\r\n"));
  // Closes with a row of 65 asterisks between blank lines.
  EXPECT_THAT(text, ContainsRegex("\r\n\r\n\\*{65}\r\n\r\n$"));
  ASSERT_EQ(handedOn.size(), 1u);
  // The previous hook gets the same exception object and address, exactly once.
  EXPECT_EQ(handedOn[0].first, error);
  EXPECT_EQ(handedOn[0].second, address);
}

}  // namespace

}  // namespace tessaro::memcheck::test
