// The SOCKS client against a small proxy that this test runs on loopback. The proxy
// checks nothing itself: it records what the client sent and answers from a script, so
// each case can assert the exact request bytes and the client's reaction to each answer.

#include <thread>

#include <gtest/gtest.h>

#include "tests/net/loop.h"

namespace tessaro::net {
namespace {

using test::EnsureApplication;
using test::RawListener;
using test::RawPeer;
using test::RunUntil;

// Script for one proxy session, built by chaining: the constructor fixes the SOCKS version and the
// reply status, and each setter returns *this so options can be stacked, as in ProxyScript(5,
// 0).Method(2).Dribble().
struct ProxyScript {
  ProxyScript(int version_, uint8_t reply_) : version(version_), reply(reply_) {}
  ProxyScript& Method(uint8_t m) {
    method = m;
    return *this;
  }
  ProxyScript& AuthStatus(uint8_t s) {
    authStatus = s;
    return *this;
  }
  // Splits the two-byte authentication answer into two writes 100 ms apart, so the client has to
  // put together a reply that arrives in pieces.
  ProxyScript& Dribble() {
    dribbleAuthReply = true;
    return *this;
  }
  ProxyScript& WithName() {
    replyWithName = true;
    return *this;
  }
  ProxyScript& After(std::string data) {
    afterReply = std::move(data);
    return *this;
  }
  ProxyScript& Later(std::string data) {
    laterData = std::move(data);
    return *this;
  }
  // Malformed answers: bytes sent in place of the first answer, or an address type.
  ProxyScript& Garbage(std::string bytes) {
    garbage = std::move(bytes);
    return *this;
  }
  ProxyScript& AddressType(uint8_t type) {
    addressType = type;
    return *this;
  }
  // Also turns on replyWithName, so a custom bound name is always sent as a name and never as an
  // IPv4 address.
  ProxyScript& BoundName(std::string name) {
    boundName = std::move(name);
    replyWithName = true;
    return *this;
  }

  int version = 5;
  uint8_t method = 0;             // SOCKS 5: the method the proxy picks
  uint8_t authStatus = 0;         // SOCKS 5: the sub-negotiation's answer
  bool dribbleAuthReply = false;  // send the authentication answer a byte at a time
  uint8_t reply = 0;              // 0 (SOCKS 5) or 90 (SOCKS 4) is success
  bool replyWithName = false;     // SOCKS 5: bound address as a name
  std::string afterReply;         // data the target sends, in the reply's packet
  std::string laterData;          // data the target sends a moment after the reply
  // In SOCKS 4 these bytes replace the connect reply; in SOCKS 5 they replace the method choice,
  // so no later step runs.
  std::string garbage;
  uint8_t addressType = 1;
  std::string boundName = "proxy.lan";
};

// What the proxy received, in order: greeting, authentication, connect request.
struct ProxyRecord {
  std::string greeting, authentication, request;
};

// Serves exactly one client on its own thread, answering from the script and storing the bytes it
// read in record_.
class FakeProxy {
 public:
  // Members are built in declaration order, so listener_ is already listening before the thread
  // starts; Serve reads script_ and listener_ from that thread.
  explicit FakeProxy(ProxyScript script) : script_(std::move(script)) {
    thread_ = std::thread([this] { Serve(); });
  }
  // join waits for Serve to return, which happens once the client hangs up (the final Read(1)
  // returns) or a read comes back short.
  ~FakeProxy() { thread_.join(); }
  std::string Port() const { return listener_.Port(); }
  // Only read once the client is done: the proxy thread writes it.
  const ProxyRecord& Record() const { return record_; }

 private:
  // Reads one byte at a time so it never consumes bytes past the terminator; returns the text
  // without the NUL, or whatever came before the stream ended.
  static std::string ReadUntilZero(RawPeer& peer) {
    std::string text;
    for (;;) {
      const std::string byte = peer.Read(1);
      if (byte.empty() || byte[0] == '\0') return text;
      text += byte;
    }
  }

  void Serve() {
    RawPeer client = listener_.Accept();
    // Accept failed: nothing is recorded and the thread ends.
    if (client.fd() < 0) return;
    if (script_.version == 4) {
      // The fixed SOCKS 4 header: version, command, two port bytes and four IPv4 bytes, followed
      // by the NUL-terminated user id.
      record_.request = client.Read(8);
      if (record_.request.size() < 8) return;
      record_.request += ReadUntilZero(client) + '\0';
      if (record_.request.substr(4, 3) == std::string(3, '\0'))
        record_.request += ReadUntilZero(client) + '\0';
      if (!script_.garbage.empty()) {
        client.Write(script_.garbage);
        // Waits until the client hangs up after rejecting the answer.
        client.Read(1);
        return;
      }
      std::string reply = {
          '\0', static_cast<char>(script_.reply), 0x08, static_cast<char>(0x99), 127, 0, 0, 1};
      client.Write(reply + script_.afterReply);
    } else {
      // Version, method count and one method: three bytes, because the client is expected to offer
      // a single method.
      record_.greeting = client.Read(3);
      if (!script_.garbage.empty()) {
        client.Write(script_.garbage);
        client.Read(1);
        return;
      }
      client.Write(std::string{5, static_cast<char>(script_.method)});
      // Method 2 is the user/password sub-negotiation: version 1, user length, user, password
      // length, password.
      if (script_.method == 2) {
        std::string auth = client.Read(2);
        if (auth.size() < 2) return;
        // Casting to uint8_t keeps lengths from 128 to 255 positive, so the full user name is
        // read.
        auth += client.Read(static_cast<uint8_t>(auth[1]));
        const std::string passwordLength = client.Read(1);
        auth += passwordLength;
        // If the stream ended before the password length, no password read is attempted.
        if (!passwordLength.empty()) auth += client.Read(static_cast<uint8_t>(passwordLength[0]));
        record_.authentication = auth;
        const std::string answer = {1, static_cast<char>(script_.authStatus)};
        if (script_.dribbleAuthReply) {
          client.Write(answer.substr(0, 1));
          std::this_thread::sleep_for(std::chrono::milliseconds(100));
          client.Write(answer.substr(1));
        } else {
          client.Write(answer);
        }
        // A nonzero status means failure: wait for the client to hang up and send no connect
        // reply.
        if (script_.authStatus != 0) {
          client.Read(1);  // until the client hangs up
          return;
        }
      }
      // Five bytes: version, command, reserved, address type and the first address byte, which for
      // a name is its length; the rest is that many bytes plus two port bytes, e.g. 12 + 2 = 14
      // for "game.invalid".
      std::string request = client.Read(5);
      if (request.size() < 5) return;
      request += client.Read(static_cast<uint8_t>(request[4]) + 2u);
      record_.request = request;
      // Version 5, the scripted status and the reserved zero byte.
      std::string reply = {5, static_cast<char>(script_.reply), 0};
      if (script_.replyWithName) {
        // Address type 3 and a one-byte length, then the name; a 255-byte name is the longest this
        // byte can carry.
        reply += {3, static_cast<char>(script_.boundName.size())};
        reply += script_.boundName;
      } else {
        reply += {static_cast<char>(script_.addressType), 10, 0, 0, 7};
      }
      // 0x1F90 is 8080, which the client then reports as SocksBoundPort.
      reply += {0x1F, static_cast<char>(0x90)};  // port 8080
      client.Write(reply + script_.afterReply);
    }
    if (!script_.laterData.empty()) {
      // The pause makes laterData arrive in a packet of its own, after the client has taken the
      // reply.
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      client.Write(script_.laterData);
    }
    client.Read(1);  // until the client hangs up
  }

  ProxyScript script_;
  RawListener listener_;
  ProxyRecord record_;
  std::thread thread_;
};

// Logs each socket event as text in arrival order and keeps the session code in connected (-1
// until the session event). Connect is called in the constructor, so events arrive during the
// caller's RunUntil.
struct SocksClient {
  TNetSocket socket;
  std::vector<std::string> log;
  std::string received;
  int connected = -1;

  SocksClient(const std::string& proxyPort, const std::string& level, const std::string& target) {
    socket.OnSocksConnected = [this](TCustomNetSocket*, uint16_t e) {
      log.push_back("proxy " + std::to_string(e));
    };
    socket.OnSocksError = [this](TCustomNetSocket*, int32_t e, const std::string& m) {
      log.push_back("socks error " + std::to_string(e) + " " + m);
    };
    socket.OnSocksAuthState = [this](TCustomNetSocket*, TSocksAuthState s) {
      log.push_back("auth " + std::to_string(s));
    };
    socket.OnSessionConnected = [this](TCustomNetSocket*, uint16_t e) {
      log.push_back("connected " + std::to_string(e));
      connected = e;
    };
    socket.OnDataAvailable = [this](TCustomNetSocket* s, uint16_t) {
      // Empty reads are not logged, so the log holds only deliveries that carried data.
      const std::string text = s->ReceiveText();
      if (!text.empty()) log.push_back("data " + text);
      received += text;
    };
    socket.SetSocksServer("127.0.0.1");
    socket.SetSocksPort(proxyPort);
    socket.SetSocksLevel(level);
    socket.SetAddr(target);
    socket.SetPort("2201");
    socket.Connect();
  }
};

// 2201 = 0x0899, in network byte order as both SOCKS versions carry it.
const std::string kPort2201 = {0x08, static_cast<char>(0x99)};

TEST(Socks, Socks4ConnectsWithTheTargetAddress) {
  EnsureApplication();
  FakeProxy proxy(ProxyScript(4, 90).After("welcome\r\n"));
  SocksClient client(proxy.Port(), "4", "127.0.0.1");
  // Set after Connect but still sent: 14 bytes is the 8-byte header plus "alice" plus the NUL, so
  // the request is built only once the proxy connection is up.
  client.socket.SocksUsercode = "alice";
  ASSERT_TRUE(RunUntil([&] { return !client.received.empty(); }));
  EXPECT_EQ(client.log, (std::vector<std::string>{"proxy 0", "connected 0", "data welcome\r\n"}));
  client.socket.CloseConnection();
  client.socket.SocksUsercode.clear();
  // The user code was set after Connect, before the proxy connection was up.
  EXPECT_EQ(proxy.Record().request.size(), 14u);
}

TEST(Socks, SendsTheRequestBytesOfEachLevel) {
  EnsureApplication();
  const struct {
    std::string level, target, user, request;
  } cases[] = {
      {"4", "127.0.0.1", "bob",
       std::string{4, 1} + kPort2201 + std::string{127, 0, 0, 1} + "bob" + '\0'},
      {"4a", "game.invalid", "",
       std::string{4, 1} + kPort2201 + std::string{0, 0, 0, 1} + '\0' + "game.invalid" + '\0'},
      {"5", "game.invalid", "", std::string{5, 1, 0, 3, 12} + "game.invalid" + kPort2201},
  };
  for (const auto& c : cases) {
    FakeProxy proxy(c.level == "5" ? ProxyScript(5, 0) : ProxyScript(4, 90));
    TNetSocket socket;
    int connected = -1;
    socket.OnSessionConnected = [&](TCustomNetSocket*, uint16_t e) { connected = e; };
    socket.SetSocksServer("127.0.0.1");
    socket.SetSocksPort(proxy.Port());
    socket.SetSocksLevel(c.level);
    socket.SocksUsercode = c.user;
    socket.SetAddr(c.target);
    socket.SetPort("2201");
    socket.Connect();
    ASSERT_TRUE(RunUntil([&] { return connected != -1; })) << c.level;
    EXPECT_EQ(connected, 0) << c.level;
    socket.CloseConnection();
    // The record is written by the proxy thread, so the test polls until the request matches
    // instead of reading it once.
    ASSERT_TRUE(RunUntil([&] { return proxy.Record().request == c.request; })) << c.level;
    if (c.level == "5") {
      // One method offered, 0, no authentication, because no credentials were set.
      EXPECT_EQ(proxy.Record().greeting, (std::string{5, 1, 0}));
    }
  }
}

TEST(Socks, Socks5DeliversDataOfTheReplyPacketAfterConnecting) {
  EnsureApplication();
  FakeProxy proxy(ProxyScript(5, 0).WithName().After("#!conf 0 19\r\n"));
  SocksClient client(proxy.Port(), "5", "game.invalid");
  ASSERT_TRUE(RunUntil([&] { return !client.received.empty(); }));
  EXPECT_EQ(client.log,
            (std::vector<std::string>{"proxy 0", "connected 0", "data #!conf 0 19\r\n"}));
  // Both come from the name-form reply, which the client parsed before the trailing data was
  // handed out.
  EXPECT_EQ(client.socket.SocksBoundAddr(), "proxy.lan");
  EXPECT_EQ(client.socket.SocksBoundPort(), "8080");
}

TEST(Socks, ARefusedSecondConnectLeavesTheProxiedConnectionAsItWas) {
  EnsureApplication();
  FakeProxy proxy(ProxyScript(5, 0).After("first\r\n").Later("second\r\n"));
  SocksClient client(proxy.Port(), "5", "game.invalid");
  ASSERT_TRUE(RunUntil([&] { return !client.received.empty(); }));
  try {
    // A second Connect on a proxied connection must throw without touching the running session.
    client.socket.Connect();
    ADD_FAILURE();
  } catch (const ESocketException& e) {
    EXPECT_EQ(std::string(e.what()), "Connect: Socket already in use");
  }
  // The data that follows is the application's, not a proxy answer to a new handshake.
  ASSERT_TRUE(RunUntil([&] { return client.received == "first\r\nsecond\r\n"; }));
  EXPECT_EQ(client.socket.State(), wsConnected);
  EXPECT_EQ(client.log, (std::vector<std::string>{"proxy 0", "connected 0", "data first\r\n",
                                                  "data second\r\n"}));
  client.socket.CloseConnection();
}

TEST(Socks, AProxiedConnectThatFailedLeavesNoHandshakeBehind) {
  EnsureApplication();
  RawListener server;
  TNetSocket socket;
  int connected = -1;
  std::string received;
  socket.OnSessionConnected = [&](TCustomNetSocket*, uint16_t e) { connected = e; };
  socket.OnDataAvailable = [&](TCustomNetSocket* s, uint16_t) { received += s->ReceiveText(); };
  socket.SetSocksServer("127.0.0.1");
  socket.SetSocksPort(server.Port());
  // The target and the proxy are the same listener, so only the proxy setting decides whether a
  // handshake is sent.
  socket.SetPort(server.Port());
  try {
    socket.Connect();  // no target address
    ADD_FAILURE();
  } catch (const ESocketException& e) {
    EXPECT_EQ(std::string(e.what()), "Connect: No IP Address Specified");
  }
  // Then straight to the target: the connection is the application's from the start.
  socket.SetSocksServer("");
  socket.SetAddr("127.0.0.1");
  socket.Connect();
  ASSERT_TRUE(RunUntil([&] { return connected != -1; }));
  EXPECT_EQ(connected, 0);
  RawPeer peer = server.Accept();
  peer.Write("hello\r\n");
  ASSERT_TRUE(RunUntil([&] { return received == "hello\r\n"; }));
  socket.SendText("ok\r\n");
  // The peer gets the application's text first, with no SOCKS bytes before it.
  EXPECT_EQ(peer.Read(4), "ok\r\n");
  socket.CloseConnection();
}

TEST(Socks, Socks5TakesTheLongestBoundName) {
  EnsureApplication();
  const std::string name(255, 'n');
  FakeProxy proxy(ProxyScript(5, 0).BoundName(name).After("x"));
  SocksClient client(proxy.Port(), "5", "game.invalid");
  ASSERT_TRUE(RunUntil([&] { return !client.received.empty(); }));
  EXPECT_EQ(client.socket.SocksBoundAddr(), name);
  // Getting "x" as data shows the client took exactly 255 name bytes and the two port bytes before
  // passing the rest on.
  EXPECT_EQ(client.received, "x");
}

TEST(Socks, Socks5WithUserAndPassword) {
  EnsureApplication();
  // Method 2 with the authentication answer in two pieces a moment apart.
  FakeProxy proxy(ProxyScript(5, 0).Method(2).Dribble().After("hi\r\n"));
  TNetSocket socket;
  std::vector<std::string> log;
  socket.OnSocksAuthState = [&](TCustomNetSocket*, TSocksAuthState s) {
    log.push_back("auth " + std::to_string(s));
  };
  socket.OnSessionConnected = [&](TCustomNetSocket*, uint16_t e) {
    log.push_back("connected " + std::to_string(e));
  };
  socket.OnDataAvailable = [&](TCustomNetSocket* s, uint16_t) {
    log.push_back("data " + s->ReceiveText());
  };
  socket.SetSocksServer("127.0.0.1");
  socket.SetSocksPort(proxy.Port());
  socket.SocksAuthentication = socksAuthenticateUsercode;
  socket.SocksUsercode = "alice";
  socket.SocksPassword = "secret";
  socket.SetAddr("game.invalid");
  socket.SetPort("2201");
  socket.Connect();
  ASSERT_TRUE(RunUntil([&] { return log.size() >= 4; }));
  // Auth state 0 is logged before the sub-negotiation and 1 after the proxy accepts, both before
  // the session event.
  EXPECT_EQ(log, (std::vector<std::string>{"auth 0", "auth 1", "connected 0", "data hi\r\n"}));
  socket.CloseConnection();
  ASSERT_TRUE(RunUntil([&] { return !proxy.Record().request.empty(); }));
  EXPECT_EQ(proxy.Record().greeting, (std::string{5, 1, 2}));
  EXPECT_EQ(proxy.Record().authentication,
            std::string({1, 5}) + "alice" + std::string({6}) + "secret");
}

// The client offered only method 0, yet when the proxy picks method 2 it still answers, with an
// empty user and an empty password.
TEST(Socks, Socks5ProxyAskingForCredentialsNobodyOfferedStillGetsThem) {
  EnsureApplication();
  FakeProxy proxy(ProxyScript(5, 0).Method(2));
  SocksClient client(proxy.Port(), "5", "game.invalid");
  ASSERT_TRUE(RunUntil([&] { return client.connected != -1; }));
  EXPECT_EQ(client.connected, 0);
  client.socket.CloseConnection();
  ASSERT_TRUE(RunUntil([&] { return !proxy.Record().request.empty(); }));
  EXPECT_EQ(proxy.Record().greeting, (std::string{5, 1, 0}));
  // Version 1 followed by two zero lengths.
  EXPECT_EQ(proxy.Record().authentication, (std::string{1, 0, 0}));
}

TEST(Socks, ReportsEachRefusalTwiceAndCloses) {
  EnsureApplication();
  // Each case checks that the refusal is reported both by OnSocksError and by OnSessionConnected
  // with the same code, that no data is handed out and that the socket closes.
  const struct {
    ProxyScript script;
    std::string level;
    int code;
    std::string message;
  } cases[] = {
      {ProxyScript(4, 91), "4", 20016, "request rejected or failed"},
      {ProxyScript(4, 92), "4A", 20008, "connection refused"},
      {ProxyScript(4, 93), "4", 20015, "authentification failed"},
      {ProxyScript(4, 77), "4", 20012, "unassigned error #77"},
      {ProxyScript(5, 1), "5", 20004, "general SOCKS server failure"},
      {ProxyScript(5, 2), "5", 20005, "connection not allowed by ruleset"},
      {ProxyScript(5, 5), "5", 20008, "connection refused"},
      {ProxyScript(5, 8), "5", 20011, "address type not supported"},
      {ProxyScript(5, 42), "5", 20012, "unassigned error #42"},
      {ProxyScript(5, 0).Method(7), "5", 20003, "authentification method not acceptable"},
      {ProxyScript(5, 0).Method(2).AuthStatus(1), "5", 20015, "socks authentication failed"},
      // Malformed answers.
      {ProxyScript(5, 0).Garbage({4, 0}), "5", 20002, "socks version error"},
      {ProxyScript(4, 90).Garbage({1, 90, 0, 0, 0, 0, 0, 0}), "4", 20002, "socks version error"},
      {ProxyScript(5, 0).AddressType(9), "5", 20011, "address type not supported"},
  };
  for (const auto& c : cases) {
    FakeProxy proxy(c.script);
    // Plain SOCKS 4 carries only an IPv4 address, so only level "4" is given a numeric target.
    SocksClient client(proxy.Port(), c.level, c.level == "4" ? "127.0.0.1" : "game.invalid");
    ASSERT_TRUE(RunUntil([&] { return client.socket.State() == wsClosed; })) << c.message;
    const std::string error = "socks error " + std::to_string(c.code) + " " + c.message;
    const std::string connected = "connected " + std::to_string(c.code);
    EXPECT_NE(std::find(client.log.begin(), client.log.end(), error), client.log.end())
        << c.message;
    EXPECT_NE(std::find(client.log.begin(), client.log.end(), connected), client.log.end())
        << c.message;
    EXPECT_EQ(client.received, "") << c.message;
  }
}

TEST(Socks, RefusesWhatAProxyCannotDo) {
  EnsureApplication();
  TNetSocket socket;
  socket.SetSocksServer("127.0.0.1");
  socket.SetAddr("127.0.0.1");
  socket.SetPort("0");
  try {
    // A proxied socket can only connect out, so Listen throws.
    socket.Listen();
    ADD_FAILURE();
  } catch (const ESocketException& e) {
    EXPECT_EQ(std::string(e.what()), "Listening is not supported thru socks server");
  }
  socket.SetProto("udp");
  try {
    socket.Connect();
    ADD_FAILURE();
  } catch (const ESocketException& e) {
    EXPECT_EQ(std::string(e.what()), "tcp is the only protocol supported thru socks server");
  }
  try {
    socket.SetSocksLevel("6");
    ADD_FAILURE();
  } catch (const ESocketException& e) {
    EXPECT_EQ(std::string(e.what()), "Invalid socks level. Must be 4, 4A or 5.");
  }
  // The level is accepted in either case and stored as "4A".
  socket.SetSocksLevel("4a");
  EXPECT_EQ(socket.SocksLevel(), "4A");
}

// SOCKS 5 carries each name behind a one-byte length: anything longer is refused up front,
// and the socket stays closed.
TEST(Socks, Socks5RefusesNamesItsLengthByteCannotCarry) {
  EnsureApplication();
  // 256 bytes is one more than a one-byte length can hold; each case puts it in a different field.
  const std::string tooLong(256, 'a');
  struct Case {
    std::string addr, user, password;
  };
  for (const Case& c : {Case{tooLong + ".invalid", "", ""}, Case{"game.invalid", tooLong, "pw"},
                        Case{"game.invalid", "user", tooLong}}) {
    TNetSocket socket;
    socket.SetSocksServer("127.0.0.1");
    // Nothing listens here; Connect must throw before any connection is tried, which the closed
    // state afterwards confirms.
    socket.SetSocksPort("1080");
    socket.SetAddr(c.addr);
    socket.SetPort("2201");
    socket.SocksUsercode = c.user;
    socket.SocksPassword = c.password;
    try {
      socket.Connect();
      ADD_FAILURE() << "accepted";
    } catch (const ESocketException& e) {
      EXPECT_EQ(std::string(e.what()),
                "connect: socks 5 names and passwords are at most 255 bytes");
    }
    EXPECT_EQ(socket.State(), wsClosed);
  }
}

}  // namespace
}  // namespace tessaro::net
