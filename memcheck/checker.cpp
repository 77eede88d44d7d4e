// Start-up, one-time set-up and end of the run; call stacks and class names.

#include "memcheck/checker.h"

#include <cxxabi.h>
#include <errno.h>
#include <execinfo.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "memcheck/findings.h"
#include "memcheck/report.h"
#include "memcheck/state.h"
#include "memcheck/traps.h"

namespace tessaro::memcheck {

namespace {

TMemoryManager currentMemoryManager = {std::malloc, std::free, std::realloc};

void ReleaseText(std::string& text) { std::string().swap(text); }

// The end-of-run work runs once per start-up: a second pass would find the texts released,
// and the name of the temporary report reduced to its bare suffix.
bool finalized = false;

}  // namespace

TMemoryManager GetMemoryManager() { return currentMemoryManager; }
void SetMemoryManager(const TMemoryManager& manager) { currentMemoryManager = manager; }

std::string ReportFileNameFor(const std::string& executable) {
  namespace fs = std::filesystem;
  const std::string name = "_MemoryChecker.log";
  fs::path folder = fs::path(executable).parent_path();
  if (folder.empty()) folder = ".";
  if (::access(folder.c_str(), W_OK) == 0) return executable + name;
  fs::path config;
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg)
    config = xdg;
  else if (const char* home = std::getenv("HOME"); home && *home)
    config = fs::path(home) / ".config";
  else {
    // Without a writable folder the run goes on without a report: this runs before
    // main, where an exception would end the program.
    std::error_code error;
    config = fs::temp_directory_path(error);
    if (error) return "";
  }
  return (config / "Tessaro3D" / (fs::path(executable).filename().string() + name)).string();
}

void InitializeMemoryChecker() {
  ReportedInstanceClass = nullptr;
  std::error_code error;
  std::string executable = std::filesystem::read_symlink("/proc/self/exe", error).string();
  if (executable.empty()) executable = program_invocation_name;
  ReportFileName = ReportFileNameFor(executable);
  finalized = false;
}

void FinalizeMemoryChecker() {
  if (finalized) return;
  finalized = true;
  if (LastChanceExceptionHook == SevereExceptionHandler && SevereExceptionLog) {
    std::fclose(SevereExceptionLog);
    SevereExceptionLog = nullptr;
  }
  if (CheckerInitialized) {
    if (CheckerActive) {
      RestoreMemoryManager();
      WriteLeakReport();
      RaiseFindings();
    }
    OutOfMemoryError = nullptr;
    HeapCorruptedError = nullptr;
    std::vector<std::string>().swap(TimeStamps);
    // A report whose move to its name failed leaves its temporary file behind. Without a
    // name there was no report, and no file of ours to delete.
    if (!ReportFileName.empty()) ::unlink((ReportFileName + ".$$$").c_str());
  }
  ReleaseText(ReportHeader);
  ReleaseText(ReportFileName);
  std::vector<TUnitDebugInfos>().swap(UnitList);
  std::vector<TRoutineDebugInfos>().swap(RoutineList);
}

void EnsureCheckerInitialized() {
  if (CheckerInitialized) return;
  // Descriptions may come from any thread; the first one sets up for all.
  static std::mutex setUp;
  const std::lock_guard lock(setUp);
  if (CheckerInitialized) return;
  ComputeCodeBase();
  OutOfMemoryError = std::make_exception_ptr(
      EOutOfMemory("MemoryChecker is not able to allocate memory, due to system resource lack"));
  HeapCorruptedError = std::make_exception_ptr(EHeapCorrupted("Heap corrupted"));
  NewestBlock = nullptr;
  FillTrapTables();
  LoadDebugInfo();
  SavedMemoryManager = GetMemoryManager();
  CheckerInitialized = true;
}

void RestoreMemoryManager() {
  SetMemoryManager(SavedMemoryManager);
  CheckerActive = false;
}

// Follows the unwind tables rather than a chain of saved frame pointers: optimised code keeps
// no such chain. A return address points past its call; one byte back lies inside the call
// instruction, whatever its length, and so on the calling line.
__attribute__((noinline)) void CaptureCallStack(TCallStack& stack, int skipCount) {
  stack.fill(0);
  constexpr int maxSkip = 32;
  skipCount = std::clamp(skipCount, 0, maxSkip);
  void* frames[1 + maxSkip + CallStackDepth];
  // frames[0] lies in this routine; frames[1] is where its caller goes on.
  const int count = ::backtrace(frames, 1 + skipCount + CallStackDepth);
  int entry = 0;
  for (int i = 1 + skipCount; i < count && entry < CallStackDepth; ++i)
    stack[static_cast<size_t>(entry++)] = reinterpret_cast<uintptr_t>(frames[i]) - 1;
}

const std::type_info& ClassOfTable(const void* table) {
  return **(static_cast<const std::type_info* const*>(table) - 1);
}

std::string ClassName(const std::type_info& type) {
  int status = 0;
  char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  if (!demangled) return type.name();
  std::string name = demangled;
  std::free(demangled);
  return name;
}

bool InheritsFrom(const std::type_info& type, const std::type_info* ancestor) {
  if (!ancestor || type == *ancestor) return true;
  if (const auto* single = dynamic_cast<const abi::__si_class_type_info*>(&type))
    return InheritsFrom(*single->__base_type, ancestor);
  if (const auto* multiple = dynamic_cast<const abi::__vmi_class_type_info*>(&type)) {
    for (unsigned i = 0; i < multiple->__base_count; ++i)
      if (InheritsFrom(*multiple->__base_info[i].__base_type, ancestor)) return true;
  }
  return false;
}

}  // namespace tessaro::memcheck
