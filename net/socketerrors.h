#pragma once
// Error codes and texts of the socket component.
//
// Every socket failure is reported with the numeric codes that the rest of the program
// and the peers' messages know (10004 to 11004: "Connection refused" is 10061, "Address
// already in use" 10048 ...). On Linux the system reports errno values and getaddrinfo
// codes; they are translated here, once, so that nothing above this layer sees errno.

#include <cstdint>
#include <stdexcept>
#include <string>

namespace tessaro::net {

// The component's exception: configuration mistakes and failing system calls raise it
// unless the socket's OnError handler takes the report instead.
class ESocketException : public std::runtime_error {
 public:
  explicit ESocketException(const std::string& message) : std::runtime_error(message) {}
};

// Error codes used by the component itself.
inline constexpr int WSAEINTR = 10004;
inline constexpr int WSAEINVAL = 10022;
inline constexpr int WSAEWOULDBLOCK = 10035;
inline constexpr int WSAEINPROGRESS = 10036;
inline constexpr int WSAENOTSOCK = 10038;
inline constexpr int WSAEOPNOTSUPP = 10045;
inline constexpr int WSAEADDRINUSE = 10048;
inline constexpr int WSAECONNABORTED = 10053;
inline constexpr int WSAECONNRESET = 10054;
inline constexpr int WSAENOTCONN = 10057;
inline constexpr int WSAESHUTDOWN = 10058;
inline constexpr int WSAETIMEDOUT = 10060;
inline constexpr int WSAECONNREFUSED = 10061;
inline constexpr int WSANOTINITIALISED = 10093;
inline constexpr int WSAHOST_NOT_FOUND = 11001;
inline constexpr int WSATRY_AGAIN = 11002;
inline constexpr int WSANO_RECOVERY = 11003;
inline constexpr int WSANO_DATA = 11004;

// The fixed English text of an error code; "Not a WinSock error" for a code outside the
// table of 51 codes.
std::string SocketErrorText(int code);

// errno of a failing socket call -> the component's code. A value with no counterpart
// is passed through unchanged (it is below 10000, so SocketErrorText says so).
int SocketErrorFromErrno(int err);

// Result of getaddrinfo/getnameinfo (with errno for EAI_SYSTEM) -> the component's code.
// A system error with no socket counterpart is a non-recoverable lookup error (11003).
int SocketErrorFromLookup(int gaiError, int err);

// Result of a service or protocol database look-up (getservbyname_r, getprotobyname_r):
// 0 means the name is not in the database, which is "No Data" (11004); a database that is
// busy is 11002; one that cannot be read at all is 11003.
int SocketErrorFromDatabase(int result);

// A thread or a buffer that could not be had for a lookup: "No buffer space available".
inline constexpr int WSAENOBUFS = 10055;

}  // namespace tessaro::net
