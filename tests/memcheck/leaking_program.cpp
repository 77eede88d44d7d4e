// A program that links the checker the way the game does, installs the tests' allocation
// hooks and leaks one block: its end of run writes the report beside it.

#include "memcheck/state.h"
#include "tests/memcheck/testhooks.h"

int main() {
  tessaro::memcheck::OpenReportWhenLeaking = false;
  tessaro::memcheck::test::InstallTestHooks();
  tessaro::memcheck::test::GetMem(40);
  return 0;
}
