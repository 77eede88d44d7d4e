// The end of the run: a program that ends normally writes the report after every other
// object of the program is gone, and only when the hooks were installed. Each case runs in a
// child process that ends with exit(), so that the real end-of-run sequence runs.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "memcheck/checker.h"
#include "memcheck/debuginfo.h"
#include "memcheck/state.h"
#include "tests/memcheck/checker_fixture.h"
#include "tests/memcheck/testhooks.h"

namespace tessaro::memcheck::test {

namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::ResultOf;
using ::testing::StartsWith;

using EndOfRunTest = CheckerTest;

// Releases its block when the program's objects are destroyed, before the checker's end.
struct TReleaser {
  void* block;
  ~TReleaser() { FreeMem(block); }
};

TEST_F(EndOfRunTest, LeakIsReportedAndRaisedAtTheEnd) {
  EXPECT_EXIT(
      {
        OpenReportWhenLeaking = false;  // no viewer from a test
        GetMem(48);
        std::exit(0);
      },
      ::testing::ExitedWithCode(0),
      "MemoryChecker: EMemoryLeak at [0-9A-F]+: User allocated at Module endofrun_test\\.cpp");
  const std::string report = ReadReport();
  EXPECT_THAT(report, HasSubstr("\r\nTotal leak: 48 bytes\r\n"));
  EXPECT_THAT(
      report,
      HasSubstr("Leak #0 User allocated memory (GetMem)\r\n\tSize: 48\r\n\t1 Occurence\r\n"));
  EXPECT_FALSE(std::filesystem::exists(ReportFileName + ".$$$"));
}

TEST_F(EndOfRunTest, BlocksReleasedByTheProgramsLastObjectsAreNoLeaks) {
  EXPECT_EXIT(
      {
        OpenReportWhenLeaking = false;
        static TReleaser releaser{
            GetMem(48)};  // constructed after the checker: destroyed before it
        std::atexit([] { FreeMem(GetMem(16)); });
        static TReleaser another{GetMem(16)};
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
  EXPECT_THAT(ReadReport(), HasSubstr("\r\nTotal leak: 0 bytes\r\n"));
}

TEST_F(EndOfRunTest, TemporaryReportLeftByAFailedMoveIsRemoved) {
  std::filesystem::create_directories(ReportFileName + "/inside");
  EXPECT_EXIT(
      {
        OpenReportWhenLeaking = false;
        GetMem(48);
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "EMemoryLeak");
  EXPECT_FALSE(std::filesystem::exists(ReportFileName + ".$$$"));
  EXPECT_TRUE(std::filesystem::is_directory(ReportFileName + "/inside"));
}

TEST_F(EndOfRunTest, CheckerThatWasNeverSwitchedOnWritesNothing) {
  RestoreMemoryManager();
  EXPECT_EXIT(
      {
        DescribeAddress(0xFFFF);
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
  EXPECT_FALSE(std::filesystem::exists(ReportFileName));
  EXPECT_FALSE(std::filesystem::exists(ReportFileName + ".$$$"));
}

// The checker's end-of-run work runs once, whoever else calls it: a second pass finds the
// report's name released and must not turn it into a file name of its own.
TEST_F(EndOfRunTest, SecondFinalizationDoesNothing) {
  { std::ofstream(folder_ / ".$$$") << "not ours"; }
  const std::string report = ReportFileName;
  EXPECT_EXIT(
      {
        OpenReportWhenLeaking = false;
        GetMem(48);
        std::filesystem::current_path(folder_);
        FinalizeMemoryChecker();  // as a program that ends the checker itself would
        std::filesystem::remove(report);
        std::exit(0);  // the end of the run finalizes a second time
      },
      ::testing::ExitedWithCode(0),
      ResultOf([](const std::string& findings) { return Occurrences(findings, "EMemoryLeak"); },
               1u));
  EXPECT_EQ(ReadFile((folder_ / ".$$$").string()), "not ours");
  EXPECT_FALSE(std::filesystem::exists(report));
}

TEST_F(EndOfRunTest, WithoutAReportNameTheEndOfTheRunTouchesNoFile) {
  { std::ofstream(folder_ / ".$$$") << "not ours"; }
  EXPECT_EXIT(
      {
        OpenReportWhenLeaking = false;
        GetMem(48);
        std::filesystem::current_path(folder_);
        ReportFileName.clear();
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "EMemoryLeak");
  EXPECT_EQ(ReadFile((folder_ / ".$$$").string()), "not ours");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_),
                          std::filesystem::directory_iterator()),
            1);
}

// ---- whole programs that link the checker as the game does -----------------------------------

int RunProgram(const std::string& program) {
  const int status = std::system(("'" + program + "' 2>/dev/null").c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(ProgramLinkingTheChecker, EndsNormallyWithoutAReport) {
  const std::string program = PLAIN_PROGRAM;
  const std::string report = program + "_MemoryChecker.log";
  std::filesystem::remove(report);
  std::filesystem::remove(report + ".$$$");
  // The checker's start-up is in the program although nothing in it refers to the checker.
  EXPECT_THAT(ReadFile(program), HasSubstr("_MemoryChecker.log"));
  EXPECT_EQ(RunProgram(program), 0);
  EXPECT_FALSE(std::filesystem::exists(report));
  EXPECT_FALSE(std::filesystem::exists(report + ".$$$"));
}

TEST(ProgramLinkingTheChecker, WithHooksInstalledWritesItsReportBesideItself) {
  const std::string program = LEAKING_PROGRAM;
  const std::string report = program + "_MemoryChecker.log";
  std::filesystem::remove(report);
  EXPECT_EQ(RunProgram(program), 0);
  EXPECT_THAT(ReadFile(report),
              HasSubstr("Leak #0 User allocated memory (GetMem)\r\n\tSize: 40\r\n"));
  std::filesystem::remove(report);
}

}  // namespace

}  // namespace tessaro::memcheck::test
