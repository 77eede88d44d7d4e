// What the tests of saves cut short need: a process that has ended, so that the temporary files
// named after it are no running save's, and files dated back.
#pragma once

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>

namespace tessaro::test {

// A process that has ended: no save of it is running.
inline pid_t processusFini() {
  const pid_t pid = ::fork();
  if (pid == 0) ::_exit(0);
  int status = 0;
  EXPECT_EQ(::waitpid(pid, &status, 0), pid);
  return pid;
}

// Dates the last change of the file (of a link itself, not its target) `secondes` ago.
inline void date(const std::filesystem::path& f, int secondes) {
  timespec t{};
  ASSERT_EQ(::clock_gettime(CLOCK_REALTIME, &t), 0);
  t.tv_sec -= secondes;
  const timespec temps[2] = {t, t};
  ASSERT_EQ(::utimensat(AT_FDCWD, f.c_str(), temps, AT_SYMLINK_NOFOLLOW), 0) << f;
}

}  // namespace tessaro::test
