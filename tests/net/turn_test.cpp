// Lines handed out a few per turn of the event loop (LinesPerTurn), over loopback: a peer that
// floods the socket never holds the loop, the store stays small, and no line is lost,
// reordered or handed out after the close.

#include <gtest/gtest.h>

#include <poll.h>
#include <sys/socket.h>

#include <QObject>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

#include "tests/net/loop.h"

namespace tessaro::net {
namespace {

using test::EnsureApplication;
using test::ListenOnLoopback;
using test::RawPeer;
using test::RunUntil;

// A session that notes how many lines each socket message handed out, how many the close did,
// and the most bytes its store held after a message.
class CountingSocket : public TNetSocket {
 public:
  void HandleSocketMessage(TSocketMessage& msg) override {
    linesNow = 0;
    TNetSocket::HandleSocketMessage(msg);
    mostLinesPerMessage = std::max(mostLinesPerMessage, linesNow);
    mostHeld = std::max(mostHeld, HeldCount());
  }
  void NotifySessionClosed(uint16_t error) override {
    mostLinesPerMessage = std::max(mostLinesPerMessage, linesNow);
    linesNow = 0;
    TNetSocket::NotifySessionClosed(error);
    linesAtTheClose = linesNow;
  }
  int linesNow = 0;
  int mostLinesPerMessage = 0;
  int linesAtTheClose = -1;
  size_t mostHeld = 0;
};

struct TurnServer {
  TNetSocket listener;
  CountingSocket session;
  std::vector<std::string> lines;
  bool closed = false;
  RawPeer peer;
  // Time the handler spends on each line, as a window that shows it would.
  std::chrono::microseconds work{0};

  explicit TurnServer(int linesPerTurn) {
    listener.OnSessionAvailable = [this](TCustomNetSocket*, uint16_t) {
      session.Dup(listener.Accept());
    };
    session.SetLineMode(true);
    session.LinesPerTurn = linesPerTurn;
    session.OnDataAvailable = [this](TCustomNetSocket* s, uint16_t) {
      lines.push_back(s->ReceiveText());
      ++session.linesNow;
      if (work.count() > 0) std::this_thread::sleep_for(work);
    };
    session.OnSessionClosed = [this](TCustomNetSocket*, uint16_t) {
      lines.push_back("<closed>");
      closed = true;
    };
    peer = RawPeer::ConnectTo(ListenOnLoopback(listener));
    EXPECT_TRUE(RunUntil([this] { return session.State() == wsConnected; }));
  }
};

std::string Numbered(int from, int to) {
  std::string text;
  for (int i = from; i < to; ++i) text += "line " + std::to_string(i) + "\r\n";
  return text;
}

TEST(LinesPerTurn, HandsOutAFewLinesPerTurnAllOfThemInOrder) {
  EnsureApplication();
  const struct {
    int perTurn;
    int count;
  } cases[] = {{1, 50}, {5, 400}, {8, 3000}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.perTurn);
    TurnServer server(c.perTurn);
    // One write: the system holds far more lines than a turn may hand out.
    ASSERT_TRUE(server.peer.Write(Numbered(0, c.count)));
    ASSERT_TRUE(RunUntil([&] { return server.lines.size() == size_t(c.count); }));
    std::vector<std::string> expected;
    for (int i = 0; i < c.count; ++i) expected.push_back("line " + std::to_string(i) + "\r\n");
    EXPECT_EQ(server.lines, expected);
    EXPECT_EQ(server.session.mostLinesPerMessage, c.perTurn);
    EXPECT_LE(server.session.mostHeld, TNetSocket::LinesPerTurnReadBytes);
  }
}

// A peer that writes its lines and closes at once: the lines come by turns, before the close,
// which hands out a turn's share at most and the unterminated tail.
TEST(LinesPerTurn, EveryLineComesBeforeTheCloseAndByTurns) {
  EnsureApplication();
  TurnServer server(2);
  server.peer.Write(Numbered(0, 40) + "unterminated");
  server.peer.Close();
  ASSERT_TRUE(RunUntil([&] { return server.closed; }));
  ASSERT_EQ(server.lines.size(), 42u);
  EXPECT_EQ(server.lines[39], "line 39\r\n");
  EXPECT_EQ(server.lines[40], "unterminated");
  EXPECT_EQ(server.lines[41], "<closed>");
  EXPECT_LE(server.session.mostLinesPerMessage, 2);
  EXPECT_GE(server.session.linesAtTheClose, 1);
  EXPECT_LE(server.session.linesAtTheClose, 3);
}

// A line longer than the limit is dropped and reported the same way with lines dealt out by
// turns, and the turns' bound on bytes read holds for one endless line too.
TEST(LinesPerTurn, DropsAnOverlongLineAndReadsAnEndlessOneByTurns) {
  EnsureApplication();
  TurnServer server(4);
  server.session.LineLimit = 100;
  int reports = 0;
  server.session.OnLineLimitExceeded = [&](TCustomNetSocket*, int, bool&) { ++reports; };
  server.peer.Write(Numbered(0, 10) + std::string(200000, 'x') + "\r\n" + Numbered(10, 20));
  ASSERT_TRUE(RunUntil([&] { return server.lines.size() == 20; }));
  EXPECT_EQ(server.lines.front(), "line 0\r\n");
  EXPECT_EQ(server.lines.back(), "line 19\r\n");
  EXPECT_EQ(reports, 1);
  EXPECT_LE(server.session.mostHeld, TNetSocket::LinesPerTurnReadBytes + 100);
}

// The peer writes 100-byte lines as fast as the system takes them, 16 MB at most (several times
// what the system's buffers hold) and for 20 s at most, while the handler spends a moment on
// each line: a call queued in the event loop must run while the flood still goes on, and the
// store must stay small.
TEST(LinesPerTurn, TheEventLoopTurnsWhileAPeerFloods) {
  EnsureApplication();
  TurnServer server(8);
  server.work = std::chrono::microseconds(50);
  std::atomic<bool> stop{false};
  std::atomic<bool> flooding{true};
  std::atomic<size_t> written{0};
  const int fd = server.peer.fd();
  std::thread flood([&] {
    std::string chunk;
    for (int i = 0; i < 200; ++i) chunk += "line " + std::string(93, char('a' + i % 26)) + "\r\n";
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    size_t at = 0;
    while (!stop && written < 16u << 20 && std::chrono::steady_clock::now() < end) {
      pollfd p{fd, POLLOUT, 0};
      if (::poll(&p, 1, 50) <= 0) continue;
      const ssize_t n =
          ::send(fd, chunk.data() + at, chunk.size() - at, MSG_NOSIGNAL | MSG_DONTWAIT);
      if (n < 0) {
        if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) continue;
        break;
      }
      written += size_t(n);
      at = (at + size_t(n)) % chunk.size();
    }
    flooding = false;
  });
  // The flood is under way, and the socket hands its lines out.
  RunUntil([&] { return server.lines.size() > 1000 || !flooding; });
  bool ran = false;
  bool ranDuringTheFlood = false;
  size_t writtenWhenRan = 0;
  QObject context;
  QMetaObject::invokeMethod(
      &context,
      [&] {
        ran = true;
        ranDuringTheFlood = flooding;
        writtenWhenRan = written;
      },
      Qt::QueuedConnection);
  RunUntil([&] { return ran; });
  stop = true;
  flood.join();
  EXPECT_TRUE(ran);
  EXPECT_TRUE(ranDuringTheFlood) << writtenWhenRan << " bytes written when it ran";
  EXPECT_LE(server.session.mostHeld, TNetSocket::LinesPerTurnReadBytes);
  EXPECT_LE(server.session.mostLinesPerMessage, 8);
}

}  // namespace
}  // namespace tessaro::net
