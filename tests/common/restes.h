// What the tests of saves cut short need: a process that has ended, so that the temporary files
// named after it are no running save's; files dated back; and a save killed in the middle of
// its rewrite in place.
#pragma once

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <ctime>
#include <filesystem>
#include <functional>

#include "widgets/unifiles.h"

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

// The step of an in-place rewrite (see SetInPlaceStepHook) at which tueALEtape kills.
inline int etapeFatale = 0;

inline void tueALEtape(int step) {
  if (step == etapeFatale) ::raise(SIGKILL);
}

// Runs the save in a child process killed at this step of its rewrite in place (the file it
// writes has a second name), as a crash would stop it: the new content stays beside the file.
inline void sauveEtTueALEtape(int step, const std::function<void()>& sauve) {
  etapeFatale = step;
  const pid_t pid = ::fork();
  if (pid == 0) {
    SetInPlaceStepHook(tueALEtape);
    try {
      sauve();
    } catch (...) {
    }
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
}

}  // namespace tessaro::test
