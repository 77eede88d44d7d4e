/*
 * Sets up and tears down the checker fixture declared in the header. SetUp gives each test a fresh
 * folder named after its suite, its test and the process, saves every report setting it is about
 * to override, points the report into that folder and installs the tests' hooks. TearDown puts the
 * same settings back and deletes the folder. The saved fields and the overridden globals must stay
 * in step: a setting changed in SetUp but not saved here would carry into every later test. The
 * two text helpers the report tests use are also defined here.
 */
#include "tests/memcheck/checker_fixture.h"

#include <unistd.h>

#include <fstream>
#include <sstream>

#include "memcheck/checker.h"
#include "tests/memcheck/testhooks.h"

namespace tessaro::memcheck::test {

// Shared by every test but emptied by SetUp, so it holds only the current test's viewer requests;
// the recording viewer captures nothing, so what it records has to live in a static.
std::vector<std::string> CheckerTest::viewerCalls;

void CheckerTest::SetUp() {
  EnsureCheckerInitialized();
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  folder_ = std::filesystem::path(::testing::TempDir()) /
            ("memcheck_" + std::string(info->test_suite_name()) + "_" + info->name() + "_" +
             std::to_string(::getpid()));
  // Clears anything a previous run with the same name and process number left behind, so the
  // folder starts empty.
  std::filesystem::remove_all(folder_);
  std::filesystem::create_directories(folder_);

  savedReportFileName_ = ReportFileName;
  savedReportHeader_ = ReportHeader;
  savedTimeStamps_ = TimeStamps;
  savedReportedKinds_ = ReportedKinds;
  savedReportedInstanceClass_ = ReportedInstanceClass;
  savedFillByte_ = ReleasedFillByte;
  savedOpenReport_ = OpenReportWhenLeaking;
  savedViewer_ = ReportViewer;

  ReportFileName = (folder_ / "game_MemoryChecker.log").string();
  viewerCalls.clear();
  ReportViewer = [](const std::string& file) { viewerCalls.push_back(file); };
  OpenReportWhenLeaking = true;
  UnwindOnNextFinding = false;
  InstallTestHooks();
}

void CheckerTest::TearDown() {
  // Restores the memory manager only while the checker is still on; a report or raise pass run by
  // the test has already switched it off.
  if (CheckerActive) RestoreMemoryManager();
  NewestBlock = nullptr;  // the tests' blocks stay allocated: released ones must stay readable
  ReportFileName = savedReportFileName_;
  ReportHeader = savedReportHeader_;
  TimeStamps = savedTimeStamps_;
  ReportedKinds = savedReportedKinds_;
  ReportedInstanceClass = savedReportedInstanceClass_;
  ReleasedFillByte = savedFillByte_;
  OpenReportWhenLeaking = savedOpenReport_;
  ReportViewer = savedViewer_;
  UnwindOnNextFinding = false;
  std::filesystem::remove_all(folder_);
}

std::string CheckerTest::ReadReport() const { return ReadFile(ReportFileName); }

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

size_t Occurrences(const std::string& text, const std::string& part) {
  size_t count = 0;
  // Each search resumes past the end of the previous match, so matches never overlap: in "aaaa",
  // "aa" is found at 0 and then at 2, giving 2 rather than 3.
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
    ++count;
  return count;
}

}  // namespace tessaro::memcheck::test
