/*
 * Implements the socket-test helpers: one QCoreApplication created on demand for the whole
 * process, an event loop run in 10 ms slices until a predicate holds or a deadline passes, and
 * blocking loopback sockets driven by plain POSIX calls. RunUntil calls EnsureApplication first,
 * so a test may run events before it builds any component. RawPeer owns one descriptor and moves
 * it on, leaving -1 behind, so only one object ever closes it. RawListener and ClosedPort both
 * bind to port 0 and read back the port the kernel chose; only RawListener goes on to listen.
 */
#include "tests/net/loop.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>
#include <cerrno>
#include <chrono>

#include <QCoreApplication>

namespace tessaro::test {

namespace {

// sockaddr_in holds the address and port in network byte order, hence htonl and htons.
sockaddr_in Loopback(uint16_t port) {
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  addr.sin_port = htons(port);
  return addr;
}

// After a bind to port 0 only getsockname tells which port the kernel picked; ntohs turns it back
// into a host-order number for the decimal text the tests pass on.
uint16_t BoundPort(int fd) {
  sockaddr_in addr{};
  socklen_t len = sizeof addr;
  getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  return ntohs(addr.sin_port);
}

}  // namespace

void EnsureApplication() {
  if (!QCoreApplication::instance()) {
    // These are static because QCoreApplication keeps references to argc and argv, so they must
    // outlive this call.
    static int argc = 1;
    static char name[] = "net_socket_tests";
    static char* argv[] = {name, nullptr};
    new QCoreApplication(argc, argv);  // lives as long as the process
  }
}

bool RunUntil(const std::function<bool()>& done, int timeoutMs) {
  EnsureApplication();
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (!done()) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    // Each wait lasts at most 10 ms, so the deadline is checked at least that often even when no
    // event comes; the posted events are then delivered so deferred work queued by handlers runs
    // before done() is asked again.
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 10);
    QCoreApplication::sendPostedEvents();
  }
  return true;
}

// A predicate that is never true makes RunUntil simply run events until its deadline.
void RunFor(int ms) {
  RunUntil([] { return false; }, ms);
}

bool OnMainThread() { return QThread::currentThread() == QCoreApplication::instance()->thread(); }

// Port "0" lets the system choose, and the chosen port is read back after Listen, so no test
// depends on a fixed port.
std::string ListenOnLoopback(net::TCustomNetSocket& listener) {
  listener.SetAddr("127.0.0.1");
  listener.SetPort("0");
  listener.SetProto("tcp");
  listener.Listen();
  return listener.GetLocalPortText();
}

RawPeer::~RawPeer() { Close(); }

// The self-check keeps self-assignment from closing the very descriptor it would then keep.
RawPeer& RawPeer::operator=(RawPeer&& other) noexcept {
  if (this != &other) {
    Close();
    fd_ = other.fd_;
    other.fd_ = -1;
  }
  return *this;
}

// TCP_NODELAY sends each small write at once instead of holding it back to batch it; when connect
// fails the descriptor is closed and an empty peer with fd -1 is returned.
RawPeer RawPeer::ConnectTo(const std::string& port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  const int one = 1;
  setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
  const sockaddr_in addr = Loopback(static_cast<uint16_t>(std::stoi(port)));
  if (::connect(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) < 0) {
    ::close(fd);
    return RawPeer();
  }
  return RawPeer(fd);
}

// send may take fewer bytes than offered, so it loops; MSG_NOSIGNAL turns a write to a closed peer
// into an error return instead of SIGPIPE.
bool RawPeer::Write(const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::send(fd_, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

// The time left is recomputed before every poll, so the total wait never exceeds timeoutMs; each
// recv asks for no more than is still missing, so bytes past count stay in the socket for a later
// Read.
std::string RawPeer::Read(size_t count, int timeoutMs) {
  std::string out;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (out.size() < count) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) break;
    pollfd p{fd_, POLLIN, 0};
    if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) break;
    char buffer[4096];
    const ssize_t n = ::recv(fd_, buffer, std::min(sizeof buffer, count - out.size()), 0);
    if (n <= 0) break;
    out.append(buffer, static_cast<size_t>(n));
  }
  return out;
}

// Lingering on with a zero timeout makes close discard unsent data and reset the connection.
void RawPeer::Reset() {
  linger hard{1, 0};
  setsockopt(fd_, SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
  Close();
}

// fd_ becomes -1, so a second Close or the destructor does nothing.
void RawPeer::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

// A backlog of 5 lets a few connections queue before Accept is called.
RawListener::RawListener() {
  fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  const sockaddr_in addr = Loopback(0);
  ::bind(fd_, reinterpret_cast<const sockaddr*>(&addr), sizeof addr);
  ::listen(fd_, 5);
  port_ = std::to_string(BoundPort(fd_));
}

RawListener::~RawListener() { ::close(fd_); }

// Returns an empty peer when no connection comes within timeoutMs; the accepted socket gets
// TCP_NODELAY like one from ConnectTo.
RawPeer RawListener::Accept(int timeoutMs) {
  pollfd p{fd_, POLLIN, 0};
  if (::poll(&p, 1, timeoutMs) <= 0) return RawPeer();
  const int fd = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
  const int one = 1;
  setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
  return RawPeer(fd);
}

ClosedPort::ClosedPort() {
  fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  const sockaddr_in addr = Loopback(0);
  ::bind(fd_, reinterpret_cast<const sockaddr*>(&addr), sizeof addr);
  port_ = std::to_string(BoundPort(fd_));
}

ClosedPort::~ClosedPort() { ::close(fd_); }

// FIONREAD gives the bytes queued for reading; -1 marks a failed ioctl, so it cannot be mistaken
// for 0 bytes.
int UnreadBytes(int fd) {
  int n = 0;
  return ::ioctl(fd, FIONREAD, &n) == 0 ? n : -1;
}

// poll returns 0 on timeout and -1 on error; both count as not readable.
bool WaitReadable(int fd, int timeoutMs) {
  pollfd p{fd, POLLIN, 0};
  return ::poll(&p, 1, timeoutMs) > 0;
}

}  // namespace tessaro::test
