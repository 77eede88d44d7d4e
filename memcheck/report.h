#pragma once
// The report of the blocks still allocated and of released blocks written to after their
// release, written at the end of the run to ReportFileName.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "memcheck/blocks.h"

namespace tessaro::memcheck {

// Live blocks with one signature (kind, size, class, call stack) form one leak.
struct TLeak {
  int32_t Number = 0;                    // 0-based, in order of discovery
  TTrackedBlockHeader* Block = nullptr;  // the first block found with this signature
  int32_t RepeatCount = 1;
};
using TLeakList = std::vector<TLeak*>;
using TBlockList = std::vector<TTrackedBlockHeader*>;

// Walks the live blocks from the newest while fewer than limit distinct leaks are known:
// each joins its leak in distinct (created there when new) and is listed in chronological.
// True when the limit was reached.
bool CollectLeaks(std::vector<std::unique_ptr<TLeak>>& distinct, TLeakList& chronological,
                  int limit);
// Lists released blocks written to after their release, newest first, up to limit.
bool CollectDamagedBlocks(TBlockList& list, int limit, int largestSize);
// One line per entry of the stack up to its first 0: prefix, "call stack - i : ", the
// description of the entry, CR LF.
std::string FormatCallStack(const TCallStack& stack, const std::string& prefix);

// Writes the report to ReportFileName (first as ReportFileName + ".$$$", then renamed) and
// opens it in the viewer when OpenReportWhenLeaking is set and something leaked. I/O
// errors are ignored; a previous report the new one could not replace is deleted. An empty
// ReportFileName means no report: no file is touched and no viewer opens.
void WriteLeakReport();

// The desktop's viewer for the report, started and left to itself.
void OpenInDesktopViewer(const std::string& fileName);

}  // namespace tessaro::memcheck
