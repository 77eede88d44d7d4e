// Text helpers and the resolution of hosts, ports and protocols that needs no network,
// and the library's use count.

#include <arpa/inet.h>

#include <gtest/gtest.h>

#include "net/socketerrors.h"
#include "net/socketlibrary.h"

namespace tessaro::net {
namespace {

// Spaces before or after are tolerated, anything else after the fourth number is not, and each
// part is range-checked, so 256 and an eleven-digit part are refused rather than wrapped.
TEST(IsDottedIp, AcceptsFourNumbersUpTo255) {
  const struct {
    const char* text;
    bool dotted;
  } cases[] = {
      {"127.0.0.1", true},
      {"0.0.0.0", true},
      {"255.255.255.255", true},
      {"  10.1.2.3", true},
      {"10.1.2.3   ", true},
      {"256.0.0.1", false},
      {"1.2.3.256", false},
      {"1.2.3", false},
      {"1.2.3.4.5", false},
      {".1.2.3", false},
      {"1.2.3.", false},
      {"1..2.3", false},
      {"1.2.3.4x", false},
      {"1.2.3.4 x", false},
      {"localhost", false},
      {"", false},
      {"99999999999.1.1.1", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsDottedIp(c.text), c.dotted) << c.text;
}

// Digits are read after optional leading spaces and up to the first non-digit; text with no
// leading digit gives 0.
TEST(ParseDecimal, ReadsLeadingDigits) {
  EXPECT_EQ(ParseDecimal("2201"), 2201u);
  EXPECT_EQ(ParseDecimal("  42abc"), 42u);
  EXPECT_EQ(ParseDecimal("abc"), 0u);
  EXPECT_EQ(ParseDecimal(""), 0u);
  // A value past the 32-bit range stops at UINT32_MAX instead of wrapping.
  EXPECT_EQ(ParseDecimal("99999999999999999999"), UINT32_MAX);
}

// Dotted text is converted directly, without a lookup; the result is in network byte order, so it
// equals htonl(INADDR_LOOPBACK) and inet_addr of the same text.
TEST(NetSocketResolveHost, ConvertsDottedTextWithoutLookingUp) {
  EXPECT_EQ(NetSocketResolveHost("127.0.0.1"), htonl(INADDR_LOOPBACK));
  EXPECT_EQ(NetSocketResolveHost("255.255.255.255"), INADDR_BROADCAST);
  EXPECT_EQ(NetSocketResolveHost(" 10.0.0.2 "), inet_addr("10.0.0.2"));
}

// Both the empty name and a 257-character one are refused before any lookup, and the message
// quotes the name given.
TEST(NetSocketResolveHost, RefusesEmptyAndOverlongNames) {
  const std::string tooLong(257, 'a');
  for (const std::string& text : {std::string(), tooLong}) {
    try {
      NetSocketResolveHost(text);
      ADD_FAILURE() << "no exception for '" << text << "'";
    } catch (const ESocketException& e) {
      EXPECT_EQ(std::string(e.what()), "NetSocketResolveHost: '" + text + "' Invalid Hostname.");
    }
  }
}

// Names under .invalid are reserved never to resolve, so this lookup fails everywhere; the message
// carries the numeric code the library reports.
TEST(NetSocketResolveHost, ReportsAnUnknownNameWithItsCode) {
  try {
    NetSocketResolveHost("nowhere.invalid");
    ADD_FAILURE() << "no exception";
  } catch (const ESocketException& e) {
    EXPECT_EQ(std::string(e.what()),
              "NetSocketResolveHost: Cannot convert host address 'nowhere.invalid', Error #11001");
  }
}

// Text of digits only is taken as the number itself, without the services database; 0 and 65535
// are the two ends of the accepted range.
TEST(NetSocketResolvePort, TakesDigitsAsTheyStand) {
  EXPECT_EQ(NetSocketResolvePort("2201", "tcp"), 2201);
  EXPECT_EQ(NetSocketResolvePort("0", "udp"), 0);
  EXPECT_EQ(NetSocketResolvePort("65535", "tcp"), 65535);
}

// A 32-character value is refused for both port and protocol, and 65536 is one past the largest
// port.
TEST(NetSocketResolvePort, RefusesBadPortsAndProtocols) {
  const struct {
    std::string port, proto, message;
  } cases[] = {
      {"", "tcp", "NetSocketResolvePort: Invalid Port."},
      {std::string(32, '1'), "tcp", "NetSocketResolvePort: Invalid Port."},
      {"65536", "tcp", "NetSocketResolvePort: Invalid Port."},
      {"2201", "", "NetSocketResolvePort: Invalid Proto."},
      {"2201", std::string(32, 't'), "NetSocketResolvePort: Invalid Proto."},
      // A leading space makes it a service name, even with digits after it.
      {" 2201", "tcp", "NetSocketResolvePort: Cannot convert port ' 2201', Error #11004"},
      {"no-such-service", "tcp",
       "NetSocketResolvePort: Cannot convert port 'no-such-service', Error #11004"},
  };
  for (const auto& c : cases) {
    try {
      NetSocketResolvePort(c.port, c.proto);
      ADD_FAILURE() << "no exception for '" << c.port << "'";
    } catch (const ESocketException& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
  }
}

// Names are matched ignoring case and surrounding spaces, and plain digits are taken as the
// protocol number.
TEST(NetSocketResolveProto, KnowsTheUsualProtocols) {
  EXPECT_EQ(NetSocketResolveProto("tcp"), 6);
  EXPECT_EQ(NetSocketResolveProto(" UDP "), 17);
  EXPECT_EQ(NetSocketResolveProto("raw"), 255);
  EXPECT_EQ(NetSocketResolveProto("17"), 17);
  EXPECT_EQ(NetSocketResolveProto("icmp"), 1);  // from the system's protocols database
  EXPECT_THROW(NetSocketResolveProto(""), ESocketException);
  try {
    NetSocketResolveProto("no-such-protocol");
    ADD_FAILURE() << "no exception";
  } catch (const ESocketException& e) {
    EXPECT_EQ(std::string(e.what()),
              "NetSocketResolveProto: Cannot convert protocol 'no-such-protocol', Error #11004");
  }
}

// The version setters succeed while the library is unloaded; once it is loaded a different value
// is refused but the one in force is accepted, and leaving the last use unloads it again.
TEST(WinSockState, VersionChangesOnlyWhileUnloaded) {
  // No socket exists in this process, so the library is unloaded between calls.
  ASSERT_EQ(WinSockUseCount(), 0);
  ASSERT_FALSE(WinSockLoaded());
  EXPECT_TRUE(SetWinSockReqVerLow(2));
  EXPECT_EQ(WinSockReqVerLow(), 2);
  EXPECT_TRUE(SetWinSockReqVerLow(1));
  // The use count goes from 0 to 1 and the library is then loaded, so the setter below meets a
  // loaded library.
  EnterWinSockUse();
  LoadWinSock();
  EXPECT_FALSE(SetWinSockReqVerHigh(2));
  EXPECT_TRUE(SetWinSockReqVerHigh(1));  // the same value is accepted
  LeaveWinSockUse();
  EXPECT_FALSE(WinSockLoaded());
}

}  // namespace
}  // namespace tessaro::net
