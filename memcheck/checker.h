#pragma once
// The memory checker's life: start-up, the one-time set-up, the end-of-run work, call
// stacks, class names and the severe-exception hook.
//
// In this program the checker is present but never switched on: nothing installs allocation
// hooks, so start-up only computes the report's name and the end of the run only releases the
// checker's texts. Once hooks feed it (a diagnostic build; the tests), the end of the run
// writes the report of leaked and damaged blocks and raises one finding per block.

#include <cstdint>
#include <exception>
#include <string>
#include <typeinfo>

#include "memcheck/blocks.h"

namespace tessaro::memcheck {

// Module start-up: the report's name. Runs before any other object of the program exists.
void InitializeMemoryChecker();
// Module end-of-run work: the report and the findings when the hooks were installed, then
// the release of the checker's texts. Runs after every other object of the program is gone;
// once per start-up, a further call does nothing.
void FinalizeMemoryChecker();

// The one-time set-up: code base, prepared errors, trap tables, debug information, the
// memory manager to return to. Run by every description and by the report.
void EnsureCheckerInitialized();
// Installs the saved memory manager again; the hooks are off afterwards.
void RestoreMemoryManager();

// The call stack at the point of the call, innermost first, without the first skipCount
// callers; each entry points into the call instruction of its frame.
void CaptureCallStack(TCallStack& stack, int skipCount);

// The report of an executable: its path followed by "_MemoryChecker.log", or that name under
// $XDG_CONFIG_HOME/Tessaro3D/ when the executable's folder is not writable (then ~/.config,
// then the temporary folder); "" (no report) when there is no such folder.
std::string ReportFileNameFor(const std::string& executable);

// Class names read from a table pointer: the Itanium C++ ABI keeps the class's type
// information in the word before the table's address point.
const std::type_info& ClassOfTable(const void* table);
std::string ClassName(const std::type_info& type);
// Whether the class is the ancestor or derives from it (nullptr: the root of every class).
bool InheritsFrom(const std::type_info& type, const std::type_info* ancestor);

// Has the form of the last-chance exception hook: logs the exception to SevereExceptionLog
// with the call stack, then hands it to PreviousExceptionHook.
void SevereExceptionHandler(const std::exception_ptr& object, uintptr_t address);

}  // namespace tessaro::memcheck
