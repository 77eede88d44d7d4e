// The leak report: live blocks grouped into leaks, in detail and in the order they were
// allocated, and the released blocks written to after their release. Lines end in CR LF.

#include "memcheck/report.h"

#include <spawn.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "memcheck/checker.h"
#include "memcheck/debuginfo.h"
#include "memcheck/findings.h"
#include "memcheck/state.h"

namespace tessaro::memcheck {

namespace {

constexpr const char* lineEnd = "\r\n";

void Line(std::string& report, const std::string& text = "") { report += text + lineEnd; }

bool SameLeak(const TLeak& a, const TLeak& b) {
  const TTrackedBlockHeader& x = *a.Block;
  const TTrackedBlockHeader& y = *b.Block;
  if (x.Kind != y.Kind || x.Size != y.Size || x.CallStack != y.CallStack) return false;
  return x.Kind != TBlockKind::bkInstance ||
         ClassName(ClassOfBlock(x)) == ClassName(ClassOfBlock(y));
}

// "Instance of <class>", "User allocated memory (GetMem)" or "Reallocated memory (ReallocMem)".
std::string BlockText(const TTrackedBlockHeader& block) {
  switch (block.Kind) {
    case TBlockKind::bkInstance: return "Instance of " + ClassName(ClassOfBlock(block));
    case TBlockKind::bkGetMem: return "User allocated memory (GetMem)";
    case TBlockKind::bkReallocMem: return "Reallocated memory (ReallocMem)";
  }
  return "";
}

// Returns whether anything leaked.
bool WriteLeaks(std::string& report) {
  std::vector<std::unique_ptr<TLeak>> distinct;
  TLeakList chronological;
  const bool limitReached = CollectLeaks(distinct, chronological, MaxLeak);
  int64_t total = 0;
  for (const TLeak* leak : chronological) total += leak->Block->Size;
  if (limitReached)
    Line(report, "Total leak not accurate due to MaxLeak constant reached, but at least " +
                     std::to_string(total) + " bytes");
  else
    Line(report, "Total leak: " + std::to_string(total) + " bytes");
  Line(report);

  Line(report);
  Line(report, "*** MEMCHK: Blocks STILL allocated ***");
  Line(report);
  for (const auto& leak : distinct) {
    Line(report, "Leak #" + std::to_string(leak->Number) + " " + BlockText(*leak->Block));
    Line(report, "\tSize: " + std::to_string(leak->Block->Size));
    Line(report, "\t" + std::to_string(leak->RepeatCount) +
                     (leak->RepeatCount == 1 ? " Occurence" : " Occurences"));
    report += FormatCallStack(leak->Block->CallStack, "\t");
    Line(report);
  }
  Line(report, "*** MEMCHK: End of allocated blocks ***");
  Line(report);

  Line(report);
  Line(report, "*** MEMCHK: Chronological leak information ***");
  Line(report);
  // From the oldest block to the newest, each time stamp written before the first block
  // allocated under it.
  const int stampCount = static_cast<int>(TimeStamps.size());
  int written = 0;
  const auto writeStampsUpTo = [&](int last) {
    for (; written < last; ++written)
      Line(report, "  Time stamp: \"" + TimeStamps[static_cast<size_t>(written + 1)] + "\"");
  };
  if (stampCount > 0) Line(report, "  Time stamp: \"" + TimeStamps[0] + "\"");
  for (auto entry = chronological.rbegin(); entry != chronological.rend(); ++entry) {
    const TLeak& leak = **entry;
    if (stampCount > 0) writeStampsUpTo(std::min(leak.Block->TimeStampIndex, stampCount - 1));
    Line(report, "* " + BlockText(*leak.Block) + " (Leak #" + std::to_string(leak.Number) +
                     ") Size: " + std::to_string(leak.Block->Size));
  }
  writeStampsUpTo(stampCount - 1);
  Line(report);
  Line(report, "*** MEMCHK: End of chronological leak information ***");
  Line(report);
  return !distinct.empty();
}

void WriteDamagedBlocks(std::string& report) {
  Line(report);
  Line(report, "*** MEMCHK: Blocks written to after destruction ***");
  Line(report);
  TBlockList damaged;
  if (CollectDamagedBlocks(damaged, MaxLeak, LargestCheckedBlock))
    Line(report,
         "\tNumber of bad blocks not accurate  due to MaxLeak constant reached, but at least " +
             std::to_string(damaged.size()));
  else
    Line(report, "\tBad blocks count: " + std::to_string(damaged.size()));
  Line(report);
  for (const TTrackedBlockHeader* block : damaged) {
    Line(report, "\t* Destroyed block damaged");
    Line(report, "\t\tCall stack at allocation time:");
    report += FormatCallStack(block->CallStack, "\t\t\t");
    Line(report, "\t\tDestroyed at: " + DescribeAddress(block->DestroyedAt));
  }
  Line(report);
  Line(report, "*** MEMCHK: End of blocks written to after destruction ***");
  Line(report);
}

}  // namespace

bool CollectLeaks(std::vector<std::unique_ptr<TLeak>>& distinct, TLeakList& chronological,
                  int limit) {
  for (TTrackedBlockHeader* block = NewestBlock; block && static_cast<int>(distinct.size()) < limit;
       block = block->Previous) {
    if (block->DestroyedAt != 0) continue;
    TLeak candidate{0, block, 1};
    auto found = std::find_if(
        distinct.begin(), distinct.end(),
        [&](const std::unique_ptr<TLeak>& leak) { return SameLeak(*leak, candidate); });
    if (found != distinct.end()) {
      ++(*found)->RepeatCount;
      chronological.push_back(found->get());
    } else {
      candidate.Number = static_cast<int32_t>(distinct.size());
      distinct.push_back(std::make_unique<TLeak>(candidate));
      chronological.push_back(distinct.back().get());
    }
  }
  return static_cast<int>(distinct.size()) == limit;
}

bool CollectDamagedBlocks(TBlockList& list, int limit, int largestSize) {
  for (TTrackedBlockHeader* block = NewestBlock; block && static_cast<int>(list.size()) < limit;
       block = block->Previous)
    if (IsFreedBlockDamaged(*block, largestSize)) list.push_back(block);
  return static_cast<int>(list.size()) == limit;
}

std::string FormatCallStack(const TCallStack& stack, const std::string& prefix) {
  std::string text;
  for (size_t i = 0; i < stack.size() && stack[i] != 0; ++i)
    text +=
        prefix + "call stack - " + std::to_string(i) + " : " + DescribeAddress(stack[i]) + lineEnd;
  return text;
}

void WriteLeakReport() {
  EnsureCheckerInitialized();
  RestoreMemoryManager();
  std::string report = ReportHeader;
  Line(report);
  const bool leaked = WriteLeaks(report);
  WriteDamagedBlocks(report);

  // Without a name (no folder to keep it in) there is no report.
  if (ReportFileName.empty()) return;
  // Written beside its final name and moved there in one step, which also replaces the
  // previous report. A previous report that the new one could not replace is deleted all
  // the same: left in place it would pass for this run's. Errors are passed over; the end
  // of the run goes on.
  const std::string temporary = ReportFileName + ".$$$";
  std::error_code error;
  std::filesystem::create_directories(std::filesystem::path(ReportFileName).parent_path(), error);
  bool written = false;
  if (std::FILE* file = std::fopen(temporary.c_str(), "wb")) {
    written = std::fwrite(report.data(), 1, report.size(), file) == report.size();
    written = std::fclose(file) == 0 && written;
  }
  if (!written || std::rename(temporary.c_str(), ReportFileName.c_str()) != 0)
    ::unlink(ReportFileName.c_str());  // a folder in its place stays
  if (OpenReportWhenLeaking && leaked) ReportViewer(ReportFileName);
}

void OpenInDesktopViewer(const std::string& fileName) {
  char opener[] = "xdg-open";
  std::string argument = fileName;
  char* arguments[] = {opener, argument.data(), nullptr};
  pid_t child;
  ::posix_spawnp(&child, opener, nullptr, nullptr, arguments, environ);
}

}  // namespace tessaro::memcheck
