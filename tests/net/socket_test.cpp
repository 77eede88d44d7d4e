// The asynchronous socket over loopback: listening, accepting, connecting, sending and
// receiving between components of one process, with every event on the main thread.

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QPointer>
#include <chrono>
#include <csignal>
#include <thread>

#include <gtest/gtest.h>

#include "tests/net/loop.h"

namespace tessaro::net {
namespace {

using test::EnsureApplication;
using test::ListenOnLoopback;
using test::OnMainThread;
using test::RawPeer;
using test::RunFor;
using test::RunUntil;

// A listener that hands each caller to a server-side socket, as the game does.
struct Server {
  // Listens on loopback; its offer handler accepts each caller at once.
  TNetSocket listener;
  // Each accepted descriptor is handed to this one object through Dup, so a later caller takes the
  // place of an earlier one, which the adoption test relies on.
  TNetSocket session;
  std::string port;
  // One entry per connection offer, marked off-thread if it did not come on the main thread, so
  // tests compare the whole log.
  std::vector<std::string> log;
  std::string received;
  // Stays -1 until OnSessionClosed stores its error code, so tests wait for any other value and 0
  // means an orderly close.
  int closedError = -1;

  Server() {
    listener.OnSessionAvailable = [this](TCustomNetSocket*, uint16_t error) {
      log.push_back("available " + std::to_string(error) + (OnMainThread() ? "" : " off-thread"));
      session.Dup(listener.Accept());
    };
    // Appends all the text offered on each notification, so received grows across calls.
    session.OnDataAvailable = [this](TCustomNetSocket* s, uint16_t) {
      EXPECT_TRUE(OnMainThread());
      received += s->ReceiveText();
    };
    session.OnSessionClosed = [this](TCustomNetSocket*, uint16_t error) {
      EXPECT_TRUE(OnMainThread());
      log.push_back("closed " + std::to_string(error));
      closedError = error;
    };
    // Listening comes last, so every handler is in place before a connection can be offered.
    port = ListenOnLoopback(listener);
  }
};

struct Client {
  TNetSocket socket;
  std::vector<std::string> log;
  std::string received;
  // Set only while SendText runs, so OnDataSent can prove it is called later from the event loop
  // and never from inside the send.
  bool insideSend = false;
  int connectedError = -1;
  int closedError = -1;

  Client() {
    // Logs each change as the from and to numbers, which the first test compares in order.
    socket.OnChangeState = [this](TCustomNetSocket*, TSocketState from, TSocketState to) {
      log.push_back("state " + std::to_string(from) + "->" + std::to_string(to));
    };
    socket.OnSessionConnected = [this](TCustomNetSocket*, uint16_t error) {
      EXPECT_TRUE(OnMainThread());
      log.push_back("connected " + std::to_string(error));
      connectedError = error;
    };
    socket.OnDataSent = [this](TCustomNetSocket*, uint16_t error) {
      EXPECT_TRUE(OnMainThread());
      EXPECT_FALSE(insideSend) << "OnDataSent fired inside Send";
      log.push_back("sent " + std::to_string(error));
    };
    socket.OnDataAvailable = [this](TCustomNetSocket* s, uint16_t) {
      received += s->ReceiveText();
    };
    socket.OnSessionClosed = [this](TCustomNetSocket*, uint16_t error) {
      log.push_back("closed " + std::to_string(error));
      closedError = error;
    };
  }

  // Address and port must be given before every Connect, since a close clears them.
  void ConnectTo(const std::string& port) {
    socket.SetAddr("127.0.0.1");
    socket.SetPort(port);
    socket.SetProto("tcp");
    socket.Connect();
  }

  void Send(const std::string& text) {
    insideSend = true;
    socket.SendText(text);
    insideSend = false;
  }
};

TEST(NetSocket, ConnectsSendsAndReceivesWithEventsInOrder) {
  EnsureApplication();
  Server server;
  Client client;
  // Listening on port 0 must report the port the system chose, not the 0 asked for.
  ASSERT_NE(server.port, "0");
  EXPECT_EQ(server.listener.State(), wsListening);

  client.ConnectTo(server.port);
  EXPECT_EQ(client.socket.State(), wsConnecting);
  ASSERT_TRUE(RunUntil(
      [&] { return client.connectedError == 0 && server.session.State() == wsConnected; }));
  // The log must begin with exactly these five entries, in this order: three state changes, the
  // connect report and a first sent report.
  ASSERT_TRUE(RunUntil([&] { return client.log.size() >= 5; }));
  const std::vector<std::string> opening = {"state 8->1", "state 1->3", "state 3->5", "connected 0",
                                            "sent 0"};
  EXPECT_EQ(std::vector<std::string>(client.log.begin(), client.log.begin() + 5), opening);
  EXPECT_EQ(server.log, std::vector<std::string>{"available 0"});
  EXPECT_EQ(server.session.GetPeerAddr(), "127.0.0.1");
  // The server's peer port equals the client's local port, so both ends describe one connection.
  EXPECT_EQ(server.session.GetPeerPort(), client.socket.GetLocalPortText());

  client.log.clear();
  client.Send("hello\r\n");
  client.Send("second line\r\n");
  // The two sends may arrive in one read or several; only the joined text is compared.
  ASSERT_TRUE(RunUntil([&] { return server.received == "hello\r\nsecond line\r\n"; }));
  EXPECT_FALSE(client.log.empty());
  EXPECT_EQ(client.log.front(), "sent 0");

  server.session.SendText("welcome\r\n");
  ASSERT_TRUE(RunUntil([&] { return client.received == "welcome\r\n"; }));
  // The session counts the bytes it received: 7 of "hello\r\n" plus 13 of "second line\r\n" make
  // 20.
  EXPECT_EQ(server.session.ReadCount(), 20);

  // Closing is complete for the caller on return, state and closedError already set, while the
  // server only learns of it through the event loop.
  client.socket.CloseConnection();
  EXPECT_EQ(client.socket.State(), wsClosed);
  EXPECT_EQ(client.closedError, 0);
  ASSERT_TRUE(RunUntil([&] { return server.closedError != -1; }));
  EXPECT_EQ(server.closedError, 0);
  EXPECT_EQ(server.session.State(), wsClosed);
  // After a close the target must be given again.
  EXPECT_EQ(client.socket.Addr(), "");
  EXPECT_EQ(client.socket.Port(), "");
  EXPECT_EQ(client.socket.Proto(), "tcp");
}

// ClosedPort holds the port bound but not listening, so the connect is refused; the refusal
// reaches OnSessionConnected as WSAECONNREFUSED, and a close reported with 0 follows.
TEST(NetSocket, ReportsARefusedConnectionThenCloses) {
  EnsureApplication();
  const test::ClosedPort closed;
  Client client;
  client.ConnectTo(closed.Port());
  ASSERT_TRUE(RunUntil([&] { return client.connectedError != -1; }));
  EXPECT_EQ(client.connectedError, WSAECONNREFUSED);
  ASSERT_TRUE(RunUntil([&] { return client.socket.State() == wsClosed; }));
  EXPECT_EQ(client.log.back(), "closed 0");
}

// A reset from a raw peer reaches the session's OnSessionClosed as WSAECONNRESET instead of 0.
TEST(NetSocket, ReportsAPeerResetWithItsCode) {
  EnsureApplication();
  Server server;
  RawPeer peer = RawPeer::ConnectTo(server.port);
  ASSERT_TRUE(RunUntil([&] { return server.session.State() == wsConnected; }));
  peer.Reset();
  ASSERT_TRUE(RunUntil([&] { return server.closedError != -1; }));
  EXPECT_EQ(server.closedError, WSAECONNRESET);
  EXPECT_EQ(server.session.State(), wsClosed);
}

TEST(NetSocket, DeliversTheLastLineBeforeAGracefulClose) {
  // With the default linger setting a close could reset the connection and destroy the
  // last line on its way; the close must be a goodbye after the data.
  EnsureApplication();
  Server server;
  Client client;
  client.ConnectTo(server.port);
  ASSERT_TRUE(RunUntil(
      [&] { return server.session.State() == wsConnected && client.connectedError == 0; }));
  EXPECT_EQ(server.session.LingerOnOff, wsLingerOn);
  // Unread input on the closing side is the other way a close turns into a reset.
  client.Send("a move the server never reads\r\n");
  // Waiting until the bytes are queued on the server's descriptor makes sure the close below
  // happens with unread input pending.
  ASSERT_TRUE(RunUntil([&] { return test::UnreadBytes(server.session.HSocket()) > 0; }));
  const std::string big(300000, 'b');
  // With no handler and events paused the server never reads that line, so it is still unread when
  // the session closes.
  server.session.OnDataAvailable = nullptr;
  server.session.PauseEvents();
  server.session.SendText(big);
  server.session.SendText("Busy! Try later\r\n");
  // The close comes while much of the 300000 bytes may still be queued; the client must still
  // receive all of them and the 17-byte last line (15 characters plus CR LF) before an orderly
  // close with 0.
  server.session.CloseConnection();
  ASSERT_TRUE(RunUntil([&] { return client.closedError != -1; }));
  EXPECT_EQ(client.closedError, 0);
  EXPECT_EQ(client.received.size(), big.size() + 17);
  EXPECT_TRUE(client.received.ends_with("Busy! Try later\r\n"));
}

// The port of a listener whose connection waits in TIME_WAIT must be usable again at once, yet a
// second live listener on it must fail with WSAEADDRINUSE and be left closed with no handle.
TEST(NetSocket, RestartsAListenerOnItsPortButRefusesASecondOne) {
  EnsureApplication();
  std::string port;
  {
    Server server;
    port = server.port;
    Client client;
    client.ConnectTo(port);
    ASSERT_TRUE(RunUntil([&] { return server.session.State() == wsConnected; }));
    // The server side closes first, so its end of the connection waits in TIME_WAIT.
    server.session.CloseConnection();
    ASSERT_TRUE(RunUntil([&] { return client.closedError != -1; }));
  }
  TNetSocket restarted;
  restarted.SetAddr("127.0.0.1");
  restarted.SetPort(port);
  ASSERT_NO_THROW(restarted.Listen());
  EXPECT_EQ(restarted.State(), wsListening);

  TNetSocket second;
  second.SetAddr("127.0.0.1");
  second.SetPort(port);
  try {
    second.Listen();
    ADD_FAILURE() << "a second listener was accepted";
  } catch (const ESocketException& e) {
    EXPECT_EQ(std::string(e.what()), "Error 10048 in function Bind\r\nAddress already in use");
    EXPECT_EQ(std::string(e.what()).substr(0, 11), "Error 10048");
  }
  EXPECT_EQ(second.State(), wsClosed);
  EXPECT_EQ(second.HSocket(), -1);
  EXPECT_EQ(second.LastError(), WSAEADDRINUSE);
}

TEST(NetSocket, WritingToAClosedPeerIsAnErrorNotASignal) {
  EnsureApplication();
  // With the default action any SIGPIPE would kill the process, so reaching the end shows that no
  // write on the socket raised it.
  std::signal(SIGPIPE, SIG_DFL);  // a signal would end this test process
  Server server;
  Client client;
  client.ConnectTo(server.port);
  ASSERT_TRUE(RunUntil(
      [&] { return server.session.State() == wsConnected && client.connectedError == 0; }));
  server.session.AbortConnection();
  // No event processing here: the socket learns of the closed peer only by writing. Wait
  // until the reset has reached its end of the connection, then write.
  ASSERT_TRUE(test::WaitReadable(client.socket.HSocket()));
  // Up to 20 writes of 1000 bytes; the loop stops as soon as a failed write has closed the socket.
  for (int i = 0; i < 20 && client.socket.State() == wsConnected; ++i)
    client.socket.SendText(std::string(1000, 'x'));
  EXPECT_EQ(client.socket.State(), wsClosed);
  EXPECT_TRUE(client.closedError == WSAECONNABORTED || client.closedError == WSAECONNRESET)
      << client.closedError;
}

TEST(NetSocket, SendsSeveralMegabytesWholeAndInOrderToASlowReader) {
  EnsureApplication();
  Server server;
  Client client;
  client.ConnectTo(server.port);
  ASSERT_TRUE(RunUntil(
      [&] { return server.session.State() == wsConnected && client.connectedError == 0; }));

  std::string data(4 * 1024 * 1024, '\0');
  // Each byte depends on its position through two terms, so lost, repeated or reordered blocks
  // change the comparison: byte 1 is 7, and byte 1460 is (10220 + 1) & 0xFF = 237.
  for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<char>((i * 7 + i / 1460) & 0xFF);
  std::string received;
  int reads = 0;
  // With this option each notification makes one read of at most 3000 bytes here, so the 4194304
  // bytes need at least 1399 reads, well above the 100 checked below.
  server.session.ComponentOptions = wsoNoReceiveLoop;
  server.session.OnDataAvailable = [&](TCustomNetSocket* s, uint16_t) {
    char chunk[3000];  // a small read per notification keeps the reader slow
    const int n = s->ReceiveBytes(chunk, sizeof chunk);
    if (n > 0) received.append(chunk, static_cast<size_t>(n));
    ++reads;
  };
  // While the reader is paused the buffers fill and the rest must wait in the send queue; Send
  // still returns the full length, and AllSent is still false after 200 ms.
  server.session.PauseEvents();
  int64_t reportedSent = 0;
  // OnSendData reports each piece actually written, so the pieces must add up to the whole 4194304
  // bytes.
  client.socket.OnSendData = [&](TCustomNetSocket*, int bytes) { reportedSent += bytes; };
  client.log.clear();
  EXPECT_EQ(client.socket.Send(data.data(), static_cast<int>(data.size())),
            static_cast<int>(data.size()));
  RunFor(200);
  EXPECT_FALSE(client.socket.AllSent()) << "the reader has not read anything yet";
  server.session.ResumeEvents();
  ASSERT_TRUE(RunUntil([&] { return received.size() >= data.size(); }));
  EXPECT_TRUE(received == data);
  // Once the queue is empty OnDataSent must be the last event, with 0.
  ASSERT_TRUE(RunUntil([&] { return client.socket.AllSent() && !client.log.empty(); }));
  EXPECT_EQ(client.log.back(), "sent 0");
  EXPECT_EQ(reportedSent, static_cast<int64_t>(data.size()));
  EXPECT_GT(reads, 100);
}

TEST(NetSocket, AdoptingAConnectionDropsWhatWasQueuedForThePreviousOne) {
  EnsureApplication();
  Server server;
  RawPeer first = RawPeer::ConnectTo(server.port);
  ASSERT_TRUE(RunUntil([&] { return server.session.State() == wsConnected; }));
  // The first caller reads nothing, so most of this stays queued.
  const std::string bulk(16 << 20, 'z');
  server.session.SendText(bulk);
  ASSERT_FALSE(server.session.AllSent());
  // When this caller is accepted, Dup puts its connection in the session in place of the first;
  // the bulk queued for the first must be dropped, so the second peer's first nine bytes are the
  // welcome line and not leftover 'z's.
  RawPeer second = RawPeer::ConnectTo(server.port);  // adopted in place of the first
  ASSERT_TRUE(RunUntil([&] { return server.log.size() >= 2; }));
  server.session.SendText("welcome\r\n");
  EXPECT_EQ(second.Read(9), "welcome\r\n");
}

// A handler that leaves bytes unread is offered them at most twice in 300 ms; reading them and new
// data bring the notifications back.
TEST(NetSocket, AHandlerThatReadsNothingDoesNotSpin) {
  EnsureApplication();
  Server server;
  RawPeer peer = RawPeer::ConnectTo(server.port);
  ASSERT_TRUE(RunUntil([&] { return server.session.State() == wsConnected; }));
  int calls = 0;
  server.session.OnDataAvailable = [&](TCustomNetSocket*, uint16_t) { ++calls; };
  peer.Write("nobody reads this\r\n");
  // The first offer, however long a busy machine takes; then time for a spin to show.
  ASSERT_TRUE(RunUntil([&] { return calls >= 1; }));
  RunFor(300);
  EXPECT_LE(calls, 2);
  // The bytes wait for the reader, and reading brings the notifications back.
  EXPECT_EQ(server.session.ReceiveText(), "nobody reads this\r\n");
  peer.Write("more\r\n");
  const int before = calls;
  ASSERT_TRUE(RunUntil([&] { return calls > before; }));
}

// A handler that reconnects from inside OnSessionClosed must keep its new address, port and handle
// after the close that called it returns.
TEST(NetSocket, AClosedHandlerThatReconnectsKeepsItsNewConnection) {
  EnsureApplication();
  Server first;
  Server second;
  Client client;
  client.ConnectTo(first.port);
  ASSERT_TRUE(RunUntil([&] {
    return client.socket.State() == wsConnected && first.session.State() == wsConnected;
  }));
  bool reconnected = false;
  client.socket.OnSessionClosed = [&](TCustomNetSocket* s, uint16_t) {
    if (reconnected) return;
    reconnected = true;
    s->SetAddr("127.0.0.1");
    s->SetPort(second.port);
    s->Connect();
  };
  client.socket.CloseConnection();
  // The handler ran during CloseConnection itself, so the flag is set on return; the flag also
  // keeps a later close from reconnecting again.
  ASSERT_TRUE(reconnected);
  // The settings and the handle of the new connection survive the close that ran the handler.
  EXPECT_EQ(client.socket.Port(), second.port);
  ASSERT_TRUE(RunUntil([&] {
    return client.socket.State() == wsConnected && second.session.State() == wsConnected;
  }));
  client.socket.SendText("hello\r\n");
  EXPECT_TRUE(RunUntil([&] { return second.received == "hello\r\n"; }));
}

// With FlushTimeout 1 and a peer that never reads, FlushSendQueue must wait at least 900 ms, then
// return with data still queued and the connection still open.
TEST(NetSocket, FlushSendQueueGivesUpAfterFlushTimeout) {
  EnsureApplication();
  Server server;
  server.session.OnDataAvailable = [](TCustomNetSocket*, uint16_t) {};  // a peer that never reads
  Client client;
  client.ConnectTo(server.port);
  ASSERT_TRUE(RunUntil([&] {
    return client.socket.State() == wsConnected && server.session.State() == wsConnected;
  }));
  // 64 MiB to a reader that never reads, so the queue cannot empty.
  const std::string lots(64 << 20, 'x');
  client.socket.SendText(lots);
  ASSERT_FALSE(client.socket.AllSent());
  client.socket.FlushTimeout = 1;
  const auto start = std::chrono::steady_clock::now();
  client.socket.FlushSendQueue();
  const auto waited = std::chrono::steady_clock::now() - start;
  EXPECT_FALSE(client.socket.AllSent());
  EXPECT_GE(waited, std::chrono::milliseconds(900));
  EXPECT_EQ(client.socket.State(), wsConnected);
}

// DrainUntilClosed with FlushTimeout 1 must return although the peer never closes, having offered
// the unread 12 bytes to the handler a limited number of times.
TEST(NetSocket, DrainUntilClosedGivesUpAfterFlushTimeoutWithoutSpinning) {
  EnsureApplication();
  Server server;
  RawPeer peer = RawPeer::ConnectTo(server.port);
  ASSERT_TRUE(RunUntil([&] { return server.session.State() == wsConnected; }));
  int calls = 0;
  server.session.OnDataAvailable = [&](TCustomNetSocket*, uint16_t) { ++calls; };
  peer.Write("never read\r\n");
  ASSERT_TRUE(RunUntil([&] { return calls >= 1; }));  // the bytes have arrived
  server.session.FlushTimeout = 1;
  // Reset so only the offers made during the drain are counted.
  calls = 0;
  server.session.DrainUntilClosed();
  EXPECT_EQ(server.session.State(), wsConnected);  // the peer never closed
  EXPECT_GE(calls, 1);
  // Offered again every few milliseconds at most, not millions of times.
  EXPECT_LT(calls, 500);
}

// Without OnError each misuse throws ESocketException naming the code and function; the port is
// checked before the address, so Listen with only a port reports the missing address, and 99999 is
// refused while the port is resolved.
TEST(NetSocket, RefusesWrongUse) {
  EnsureApplication();
  TNetSocket socket;
  std::vector<int> errors;
  // Without OnError the mistakes raise the component's exception.
  char byte = 0;
  try {
    socket.Send(&byte, 1);
    ADD_FAILURE();
  } catch (const ESocketException& e) {
    EXPECT_EQ(std::string(e.what()), "Error 10057 in function Send\r\nSocket is not connected");
  }
  try {
    socket.Accept();
    ADD_FAILURE();
  } catch (const ESocketException& e) {
    EXPECT_EQ(std::string(e.what()),
              "Error 10022 in function not a listening socket\r\nInvalid argument");
  }
  try {
    socket.Connect();
    ADD_FAILURE();
  } catch (const ESocketException& e) {
    EXPECT_EQ(std::string(e.what()), "Connect: No Port Specified");
  }
  try {
    socket.SetPort("1");
    socket.Listen();
    ADD_FAILURE();
  } catch (const ESocketException& e) {
    EXPECT_EQ(std::string(e.what()),
              "Error 10022 in function listen: address not assigned\r\nInvalid argument");
  }
  try {
    socket.SetAddr("127.0.0.1");
    socket.SetPort("99999");
    socket.Listen();
    ADD_FAILURE();
  } catch (const ESocketException& e) {
    EXPECT_EQ(std::string(e.what()), "listen: NetSocketResolvePort: Invalid Port.");
  }

  // With OnError the report goes there instead, and the call returns.
  socket.OnError = [&](TCustomNetSocket* s) { errors.push_back(s->LastError()); };
  // With OnError set, Send and Accept return -1, and the handler reads WSAENOTCONN then WSAEINVAL
  // from LastError in call order.
  EXPECT_EQ(socket.Send(&byte, 1), -1);
  EXPECT_EQ(socket.Accept(), -1);
  EXPECT_EQ(errors, (std::vector<int>{WSAENOTCONN, WSAEINVAL}));

  TNetSocket listener;
  ListenOnLoopback(listener);
  const std::string port = listener.Port();
  // A listening socket accepts its own port again but refuses any other.
  EXPECT_NO_THROW(listener.SetPort(port));  // the same value is accepted
  try {
    listener.SetPort("2201");
    ADD_FAILURE();
  } catch (const ESocketException& e) {
    EXPECT_EQ(std::string(e.what()), "Cannot change Port if not closed");
  }
}

// MsgTestException makes the socket throw inside its own message handling; the exception goes to
// OnBgException, and canClose = false keeps the connection open.
TEST(NetSocket, ExceptionsInMessagesGoToTheBackgroundHandler) {
  EnsureApplication();
  Server server;
  Client client;
  client.ConnectTo(server.port);
  ASSERT_TRUE(RunUntil([&] { return client.connectedError == 0; }));
  std::string seen;
  client.socket.OnBgException = [&](TCustomNetSocket*, const std::exception& e, bool& canClose) {
    seen = e.what();
    canClose = false;
  };
  QCoreApplication::postEvent(&client.socket, new TSocketMessage(MsgTestException, 0, 0));
  ASSERT_TRUE(RunUntil([&] { return !seen.empty(); }));
  EXPECT_EQ(seen, "Test exception in NetSocket");
  EXPECT_EQ(client.socket.State(), wsConnected);

  // By default the connection is aborted.
  client.socket.OnBgException = nullptr;
  QCoreApplication::postEvent(&client.socket, new TSocketMessage(MsgTestException, 0, 0));
  ASSERT_TRUE(RunUntil([&] { return client.socket.State() == wsClosed; }));
}

// Each TNetSocket raises the use count while it lives, but only Listen loads the library.
TEST(NetSocket, LoadsOnFirstUseAndUnloadsWithTheLastSocket) {
  EnsureApplication();
  // Counted from what the process holds already, so that a socket another test left behind
  // does not decide this one.
  const int start = WinSockUseCount();
  const bool loadedAtStart = WinSockLoaded();
  {
    TNetSocket first;
    EXPECT_EQ(WinSockUseCount(), start + 1);
    EXPECT_EQ(WinSockLoaded(), loadedAtStart);  // making a socket loads nothing
    TNetSocket second;
    ListenOnLoopback(second);
    EXPECT_TRUE(WinSockLoaded());
    EXPECT_EQ(WinSockUseCount(), start + 2);
    // While loaded the version cannot be changed through a socket either; the exception carries
    // error 0.
    try {
      second.SetReqVerHigh(2);
      ADD_FAILURE();
    } catch (const ESocketException& e) {
      EXPECT_EQ(
          std::string(e.what()),
          "Error 0 in function SetReqVerHigh: WinSock version can't be changed now\r\nNo Error");
    }
  }
  EXPECT_EQ(WinSockUseCount(), start);
  // Unloaded with the last socket; still loaded while an earlier one lives.
  EXPECT_EQ(WinSockLoaded(), start != 0);
}

// PostRelease is called from inside the socket's own OnSessionConnected; the QPointer turns null
// once the object is destroyed, and the server's session then reports an orderly close with 0.
TEST(NetSocket, PostReleaseFreesTheSocketFromItsOwnEvent) {
  EnsureApplication();
  Server server;
  auto* client = new TNetSocket;
  QPointer<TNetSocket> alive(client);
  client->OnSessionConnected = [](TCustomNetSocket* s, uint16_t) { s->PostRelease(); };
  client->SetAddr("127.0.0.1");
  client->SetPort(server.port);
  client->Connect();
  ASSERT_TRUE(RunUntil([&] { return alive.isNull(); }));
  ASSERT_TRUE(RunUntil([&] { return server.closedError != -1; }));
  EXPECT_EQ(server.closedError, 0);
}

}  // namespace
}  // namespace tessaro::net

namespace tessaro::net {
namespace {

// For UDP, Listen only binds the receiver, and the sender's Connect completes before it returns,
// so OnSessionConnected has already fired with 0; ReceiveFromAddr fills in the sender's address.
TEST(NetSocket, ExchangesDatagrams) {
  test::EnsureApplication();
  TNetSocket receiver;
  std::string got;
  std::string from;
  receiver.OnDataAvailable = [&](TCustomNetSocket* s, uint16_t) {
    char buffer[256];
    sockaddr_in addr{};
    const int n = s->ReceiveFromAddr(buffer, sizeof buffer, addr);
    if (n > 0) {
      got.append(buffer, static_cast<size_t>(n));
      from = DottedAddress(addr.sin_addr.s_addr);
    }
  };
  receiver.SetAddr("127.0.0.1");
  receiver.SetPort("0");
  receiver.SetProto("udp");
  receiver.Listen();
  EXPECT_EQ(receiver.State(), wsListening);

  TNetSocket sender;
  int connected = -1;
  sender.OnSessionConnected = [&](TCustomNetSocket*, uint16_t e) { connected = e; };
  sender.SetAddr("127.0.0.1");
  sender.SetPort(receiver.GetLocalPortText());
  sender.SetProto("udp");
  sender.Connect();
  EXPECT_EQ(sender.State(), wsConnected);  // a datagram socket is ready at once
  EXPECT_EQ(connected, 0);
  sender.SendText("ping");
  ASSERT_TRUE(test::RunUntil([&] { return got == "ping"; }));
  EXPECT_EQ(from, "127.0.0.1");
}

TEST(NetSocket, RefusesReceiveAllOnLinux) {
  test::EnsureApplication();
  // Without the right to open raw sockets the listener stops before it reaches the option, and
  // the option's own refusal cannot be seen.
  const int probe = ::socket(AF_INET, SOCK_RAW | SOCK_CLOEXEC, IPPROTO_ICMP);
  // Opening a raw socket needs a privilege this process may lack; the probe decides whether the
  // test can run at all.
  if (probe < 0) GTEST_SKIP() << "raw sockets are not allowed to this process";
  ::close(probe);
  TNetSocket raw;
  raw.SetAddr("127.0.0.1");
  raw.SetPort("0");
  raw.SetProto("raw_1");  // ICMP, by number
  raw.ComponentOptions = wsoSIO_RCVALL;
  try {
    raw.Listen();
    ADD_FAILURE();
  } catch (const ESocketException& e) {
    // The option is refused as unsupported; it is never pretended to work.
    EXPECT_EQ(std::string(e.what()),
              "Error 10045 in function WSAIoctl(SIO_RCVALL)\r\nOperation not supported on socket");
  }
  // A failed Listen leaves no descriptor behind and the socket closed.
  EXPECT_EQ(raw.HSocket(), -1);
  EXPECT_EQ(raw.State(), wsClosed);
}

}  // namespace
}  // namespace tessaro::net
