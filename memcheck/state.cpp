// The checker's state, and the one object whose life brackets the program's.
//
// There is no table of module finalizations to rearrange here: the checker takes its place
// at the end of the run through construction order. Objects with static storage are
// destroyed in the reverse order of their construction (functions registered with atexit
// interleave in that same order), and init_priority(101) constructs the objects of this file
// before those of every other file of the program. So the lifetime object below is
// destroyed, and the end-of-run work runs, after every other static object and atexit
// function of the program; only the shared libraries' own finalization comes later. The
// state it reads is defined above it in this file, so it is destroyed after it.

#include <cstdlib>

#include "memcheck/checker.h"
#include "memcheck/report.h"
#include "memcheck/state.h"

#define MEMCHECK_FIRST __attribute__((init_priority(101)))

namespace tessaro::memcheck {

MEMCHECK_FIRST std::vector<TUnitDebugInfos> UnitList;
MEMCHECK_FIRST std::vector<TRoutineDebugInfos> RoutineList;
uintptr_t CodeBase = 0;

std::array<bool, BlockKindCount> ReportedKinds = {true, true, true};
const std::type_info* ReportedInstanceClass = nullptr;
uint8_t ReleasedFillByte = 0;
bool OpenReportWhenLeaking = true;
MEMCHECK_FIRST std::vector<std::string> TimeStamps;
bool UnwindOnNextFinding = false;
MEMCHECK_FIRST std::string ReportHeader = "MemoryChecker version 1.0\r\n";
MEMCHECK_FIRST std::string ReportFileName;
void (*ReportViewer)(const std::string& fileName) = OpenInDesktopViewer;

std::atomic<bool> CheckerInitialized = false;
bool CheckerActive = false;
TMemoryManager SavedMemoryManager{};
std::mutex CheckerLock;
MEMCHECK_FIRST std::exception_ptr OutOfMemoryError;
MEMCHECK_FIRST std::exception_ptr HeapCorruptedError;
TTrackedBlockHeader* NewestBlock = nullptr;

TExceptionHook LastChanceExceptionHook = nullptr;
TExceptionHook PreviousExceptionHook = nullptr;
std::FILE* SevereExceptionLog = nullptr;

namespace {

struct TCheckerLifetime {
  TCheckerLifetime() { InitializeMemoryChecker(); }
  ~TCheckerLifetime() { FinalizeMemoryChecker(); }
};

MEMCHECK_FIRST TCheckerLifetime checkerLifetime;

}  // namespace

}  // namespace tessaro::memcheck

// Every program that links the checker gets its start-up and end-of-run work, even when
// nothing refers to the checker: the library's link options name this symbol as undefined,
// so the linker takes this file from the archive.
extern "C" const int tessaro_memcheck_lifetime = 1;
