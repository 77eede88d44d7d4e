// The severe-exception hook: a last-chance exception handler that logs the exception, where
// it came from and the call stack that led there, then hands the exception on.

#include <cxxabi.h>

#include <ctime>
#include <string>

#include "memcheck/checker.h"
#include "memcheck/debuginfo.h"
#include "memcheck/report.h"
#include "memcheck/state.h"

namespace tessaro::memcheck {

namespace {

// The class of the exception an exception pointer holds.
std::string ExceptionClassName(const std::exception_ptr& object) {
  if (!object) return "";
  try {
    std::rethrow_exception(object);
  } catch (...) {
    const std::type_info* type = abi::__cxa_current_exception_type();
    return type ? ClassName(*type) : "";
  }
}

}  // namespace

void SevereExceptionHandler(const std::exception_ptr& object, uintptr_t address) {
  if (SevereExceptionLog) {
    char now[128] = "";
    const std::time_t time = std::time(nullptr);
    std::tm local{};
    // The locale's short date and long time.
    if (localtime_r(&time, &local)) std::strftime(now, sizeof now, "%x %X", &local);
    TCallStack stack;
    CaptureCallStack(stack, 0);
    const std::string text =
        "\r\n********* Severe exception detected - " + std::string(now) + " *********\r\n\r\n" +
        "Exception code: " + ExceptionClassName(object) + "\r\n" +
        "Exception address: " + DescribeAddress(address) + "\r\n" +
        "\r\nCall stack (oldest call at bottom):\r\n" + FormatCallStack(stack, "") + "\r\n" +
        std::string(65, '*') + "\r\n\r\n";
    std::fputs(text.c_str(), SevereExceptionLog);
    std::fflush(SevereExceptionLog);
  }
  if (PreviousExceptionHook) PreviousExceptionHook(object, address);
}

}  // namespace tessaro::memcheck
