// Asynchronous name and address lookups. Only names that never leave the machine are
// used: "localhost", dotted addresses, and names under the reserved "invalid" domain.

#include <gtest/gtest.h>

#include "tests/net/loop.h"

namespace tessaro::net {
namespace {

using test::EnsureApplication;
using test::RunFor;
using test::RunUntil;

// Gathers each end a lookup reports, in order, so a test can check the code it ended with and that
// it ended only once.
struct Lookup {
  TNetSocket socket;
  std::vector<int> done;

  Lookup() {
    // Every end is checked to arrive on the main thread, so a lookup's answer must reach the
    // socket through the application's event loop.
    socket.OnDnsLookupDone = [this](TCustomNetSocket*, uint16_t error) {
      EXPECT_TRUE(test::OnMainThread());
      done.push_back(error);
    };
  }
};

TEST(DnsLookup, ResolvesLocalhost) {
  EnsureApplication();
  Lookup lookup;
  lookup.socket.DnsLookup("localhost");
  // A name lookup ends later, so the event loop is turned until the handler has run at least once.
  ASSERT_TRUE(RunUntil([&] { return !lookup.done.empty(); }));
  EXPECT_EQ(lookup.done, std::vector<int>{0});
  EXPECT_EQ(lookup.socket.DnsResult(), "127.0.0.1");
  ASSERT_FALSE(lookup.socket.DnsResultList().empty());
  EXPECT_EQ(lookup.socket.DnsResultList().front(), "127.0.0.1");
}

TEST(DnsLookup, AnswersADottedAddressBeforeReturning) {
  EnsureApplication();
  Lookup lookup;
  lookup.socket.DnsLookup("127.0.0.1");
  // No event loop runs between the call and these checks, so a dotted address must end its lookup
  // inside DnsLookup itself.
  EXPECT_EQ(lookup.done, std::vector<int>{0});
  EXPECT_EQ(lookup.socket.DnsResult(), "127.0.0.1");
  EXPECT_EQ(lookup.socket.DnsResultList(), std::vector<std::string>{"127.0.0.1"});
}

TEST(DnsLookup, ReportsAnUnknownName) {
  EnsureApplication();
  Lookup lookup;
  // Names under the reserved domain never resolve, so the end carries WSAHOST_NOT_FOUND and the
  // result stays empty.
  lookup.socket.DnsLookup("no-such-host.invalid");
  ASSERT_TRUE(RunUntil([&] { return !lookup.done.empty(); }));
  EXPECT_EQ(lookup.done, std::vector<int>{WSAHOST_NOT_FOUND});
  EXPECT_EQ(lookup.socket.DnsResult(), "");
  EXPECT_EQ(SocketErrorText(lookup.done.front()), "Host not found");
}

TEST(DnsLookup, RefusesAnEmptyName) {
  EnsureApplication();
  Lookup lookup;
  // Without an error handler the empty name is refused by an exception; ADD_FAILURE marks the case
  // where none was thrown.
  try {
    lookup.socket.DnsLookup("");
    ADD_FAILURE();
  } catch (const ESocketException& e) {
    EXPECT_EQ(std::string(e.what()), "DNS lookup: invalid host name.");
  }
  // With an error handler, the lookup also reports its end.
  lookup.socket.OnError = [](TCustomNetSocket*) {};
  // With OnError set, the same call throws nothing and ends the lookup at once, through
  // OnDnsLookupDone, with WSAEINVAL.
  lookup.socket.DnsLookup("");
  EXPECT_EQ(lookup.done, std::vector<int>{WSAEINVAL});
}

TEST(DnsLookup, ACancelledLookupEndsOnceWithItsCode) {
  EnsureApplication();
  Lookup lookup;
  lookup.socket.DnsLookup("localhost");
  // Cancelling ends the lookup at once with WSAEINTR, before any event loop has run.
  lookup.socket.CancelLookup();
  EXPECT_EQ(lookup.done, std::vector<int>{WSAEINTR});
  RunFor(300);  // the late answer of the cancelled lookup is ignored
  EXPECT_EQ(lookup.done, std::vector<int>{WSAEINTR});
  EXPECT_EQ(lookup.socket.DnsResult(), "");
}

TEST(DnsLookup, ASocketDestroyedDuringALookupIsNotCalled) {
  EnsureApplication();
  int calls = 0;
  {
    // The socket goes out of scope while its lookup is pending; the loop turned afterwards must
    // not reach its handler, which would touch calls.
    TNetSocket socket;
    socket.OnDnsLookupDone = [&](TCustomNetSocket*, uint16_t) { ++calls; };
    socket.DnsLookup("localhost");
  }
  RunFor(300);
  EXPECT_EQ(calls, 0);
}

TEST(ReverseDnsLookup, NamesTheLoopbackAddress) {
  EnsureApplication();
  Lookup lookup;
  lookup.socket.ReverseDnsLookup("127.0.0.1");
  ASSERT_TRUE(RunUntil([&] { return !lookup.done.empty(); }));
  EXPECT_EQ(lookup.done, std::vector<int>{0});
  // The loopback's name differs between machines, so only that one is given, and that the list
  // holds exactly that name, are checked.
  EXPECT_FALSE(lookup.socket.DnsResult().empty());
  EXPECT_EQ(lookup.socket.DnsResultList(), std::vector<std::string>{lookup.socket.DnsResult()});
}

TEST(NetSocketResolveHost, ResolvesLocalhostByName) {
  EnsureApplication();
  // No event loop is turned here, so NetSocketResolveHost must return its answer directly.
  EXPECT_EQ(DottedAddress(NetSocketResolveHost("localhost")), "127.0.0.1");
}

}  // namespace
}  // namespace tessaro::net
