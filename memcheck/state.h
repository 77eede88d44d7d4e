#pragma once
// The memory checker's process-wide state and settings, all in one place.
//
// They are defined in state.cpp together with the object whose construction and destruction
// are the checker's start-up and end-of-run work. That object is constructed before any other
// object of the program, so it is destroyed after all of them: the end-of-run report then
// sees every block that the rest of the program left behind. The state is defined before it
// in the same file so that it is still there when the end-of-run work reads it.

#include <array>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <mutex>
#include <string>
#include <typeinfo>
#include <vector>

#include "memcheck/blocks.h"
#include "memcheck/debuginfo.h"

namespace tessaro::memcheck {

// ---- debug information ----------------------------------------------------------------------
extern std::vector<TUnitDebugInfos> UnitList;        // sorted by address once loaded
extern std::vector<TRoutineDebugInfos> RoutineList;  // sorted by address once loaded
extern uintptr_t CodeBase;                           // debug-information offsets count from here

// ---- settings ---------------------------------------------------------------------------------
extern std::array<bool, BlockKindCount> ReportedKinds;  // kinds the end-of-run raise pass reports
// Objects the raise pass reports: those of this class or of a descendant; nullptr stands for
// the root of every class, so every object is reported.
extern const std::type_info* ReportedInstanceClass;
extern uint8_t ReleasedFillByte;             // what released blocks are filled with
extern bool OpenReportWhenLeaking;           // open the report in the desktop's viewer
extern std::vector<std::string> TimeStamps;  // labels of the phases of a run, oldest first
extern bool UnwindOnNextFinding;             // the next trap also reports the allocation's callers
extern std::string ReportHeader;             // first lines of the report, CR LF ended
extern std::string ReportFileName;           // set at start-up
inline constexpr int MaxLeak = 1000;         // distinct leaks or damaged blocks a report lists
inline constexpr int LargestCheckedBlock = 4000;  // larger released blocks are not examined

// Opens the report for the user; replaced by the tests, which must never start a viewer.
extern void (*ReportViewer)(const std::string& fileName);

// ---- state ------------------------------------------------------------------------------------
extern std::atomic<bool> CheckerInitialized;
extern bool CheckerActive;                   // the allocation hooks are installed
extern TMemoryManager SavedMemoryManager;    // the entry points to return to
extern std::mutex CheckerLock;               // for the allocation hooks
extern std::exception_ptr OutOfMemoryError;  // prepared for the allocation hooks
extern std::exception_ptr HeapCorruptedError;
extern TTrackedBlockHeader* NewestBlock;  // every walk starts here and follows Previous

// The form of a last-chance exception hook: the exception and the code address it came from.
using TExceptionHook = void (*)(const std::exception_ptr& object, uintptr_t address);
// The process's last-chance exception hook; nothing in this program sets or calls it.
extern TExceptionHook LastChanceExceptionHook;
extern TExceptionHook PreviousExceptionHook;
extern std::FILE* SevereExceptionLog;

}  // namespace tessaro::memcheck
