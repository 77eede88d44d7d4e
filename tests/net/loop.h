#pragma once
// Helpers of the socket tests: one QCoreApplication for the process, an event loop run
// until a condition holds or a time limit passes (so that no test can hang), and plain
// blocking loopback sockets to play the peer exactly as a test needs.

#include <functional>
#include <string>

#include <QThread>

#include "net/linenetsocket.h"

namespace tessaro::test {

// How long a test waits for what it expects at the most: long enough for a loaded machine,
// and never spent when the thing comes.
inline constexpr int kDeadlineMs = 60000;

void EnsureApplication();
// Runs the event loop until done() is true; false when the time limit passed first.
bool RunUntil(const std::function<bool()>& done, int timeoutMs = kDeadlineMs);
void RunFor(int ms);
bool OnMainThread();

// Puts the socket in the listening state on 127.0.0.1 and a port the system chooses;
// returns that port.
std::string ListenOnLoopback(net::TCustomNetSocket& listener);

// A plain blocking TCP socket on loopback, for the far end of a test.
class RawPeer {
 public:
  RawPeer() = default;
  explicit RawPeer(int fd) : fd_(fd) {}
  ~RawPeer();
  RawPeer(RawPeer&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  RawPeer& operator=(RawPeer&& other) noexcept;
  RawPeer(const RawPeer&) = delete;
  RawPeer& operator=(const RawPeer&) = delete;

  static RawPeer ConnectTo(const std::string& port);
  bool Write(const std::string& bytes);
  // Reads until count bytes came, the peer closed or timeoutMs passed.
  std::string Read(size_t count, int timeoutMs = kDeadlineMs);
  // Closes with a reset instead of the usual goodbye.
  void Reset();
  void Close();
  int fd() const { return fd_; }

 private:
  int fd_ = -1;
};

// A blocking listener on 127.0.0.1:0.
class RawListener {
 public:
  RawListener();
  ~RawListener();
  std::string Port() const { return port_; }
  RawPeer Accept(int timeoutMs = kDeadlineMs);

 private:
  int fd_ = -1;
  std::string port_;
};

// A loopback port on which nothing listens: a socket bound to a port the system chooses and
// never listening, so that a connection to it is refused. It stays bound while the object
// lives, so that no test running beside this one can be given the same port.
class ClosedPort {
 public:
  ClosedPort();
  ~ClosedPort();
  ClosedPort(const ClosedPort&) = delete;
  ClosedPort& operator=(const ClosedPort&) = delete;
  std::string Port() const { return port_; }

 private:
  int fd_ = -1;
  std::string port_;
};

// The bytes that arrived on the descriptor and were not read yet.
int UnreadBytes(int fd);

// Waits until the descriptor has something to report (data, a close or a reset), without
// running the event loop; false when timeoutMs passed first.
bool WaitReadable(int fd, int timeoutMs = kDeadlineMs);

}  // namespace tessaro::test
