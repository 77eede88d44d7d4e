#pragma once
// A checker with the tests' hooks installed on an empty chain, its report in a folder of
// the test's own, and a viewer that only records what it was asked to open. The settings are
// put back afterwards.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "memcheck/state.h"

namespace tessaro::memcheck::test {

class CheckerTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  std::string ReadReport() const;

  std::filesystem::path folder_;
  static std::vector<std::string> viewerCalls;

 private:
  std::string savedReportFileName_;
  std::string savedReportHeader_;
  std::vector<std::string> savedTimeStamps_;
  std::array<bool, BlockKindCount> savedReportedKinds_{};
  const std::type_info* savedReportedInstanceClass_ = nullptr;
  uint8_t savedFillByte_ = 0;
  bool savedOpenReport_ = true;
  void (*savedViewer_)(const std::string&) = nullptr;
};

// The whole text of a file ("" when there is none).
std::string ReadFile(const std::string& path);

// Counts the non-overlapping occurrences of a text.
size_t Occurrences(const std::string& text, const std::string& part);

}  // namespace tessaro::memcheck::test
