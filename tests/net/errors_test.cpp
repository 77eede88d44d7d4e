// Error texts and the translation of system errors into the component's codes.

#include <netdb.h>
#include <cerrno>

#include <gtest/gtest.h>

#include "net/socketerrors.h"

namespace tessaro::net {
namespace {

// Known codes give fixed texts; codes with none, negative ones and those lying between known codes
// included, give the same fallback text.
TEST(SocketErrorText, GivesTheFixedTextOfEachCode) {
  const struct {
    int code;
    const char* text;
  } cases[] = {
      {0, "No Error"},
      {10004, "Interrupted system call"},
      {10022, "Invalid argument"},
      {10035, "Operation would block"},
      {10047, "Address family not supported by protocol family"},
      {10048, "Address already in use"},
      {10053, "Connection aborted"},
      {10054, "Connection reset by peer"},
      {10057, "Socket is not connected"},
      {10058, "Can't send after socket shutdown"},
      {10059, "Too many references: can't splice"},
      {10061, "Connection refused"},
      {10071, "Too many levels of remote in path"},
      {10091, "Network sub-system is unusable"},
      {10092, "WinSock DLL cannot support this application"},
      {10093, "WinSock not initialized"},
      {11001, "Host not found"},
      {11004, "No Data"},
      {12345, "Not a WinSock error"},
      {10072, "Not a WinSock error"},
      {-1, "Not a WinSock error"},
      {11005, "Not a WinSock error"},
  };
  // The streamed code names the failing case, since one loop runs the whole table.
  for (const auto& c : cases) EXPECT_EQ(SocketErrorText(c.code), c.text) << c.code;
}

// Counting every code below 20000 whose text is not the fallback pins the size of the table:
// adding or dropping a single text changes the count of 51.
TEST(SocketErrorText, KnowsExactlyFiftyOneCodes) {
  int known = 0;
  for (int code = 0; code < 20000; ++code)
    if (SocketErrorText(code) != "Not a WinSock error") ++known;
  EXPECT_EQ(known, 51);
}

// Several system errors collapse into one code: EWOULDBLOCK and EAGAIN both give WSAEWOULDBLOCK,
// and EPIPE gives WSAECONNABORTED; 0 stays 0. Some expected codes are given only as numbers.
TEST(SocketErrorFromErrno, MapsTheErrorsTheSocketsMeet) {
  const struct {
    int err;
    int code;
  } cases[] = {
      {0, 0},
      {EWOULDBLOCK, WSAEWOULDBLOCK},
      {EAGAIN, WSAEWOULDBLOCK},
      {EINPROGRESS, WSAEINPROGRESS},
      {EADDRINUSE, WSAEADDRINUSE},
      {ECONNREFUSED, WSAECONNREFUSED},
      {ECONNRESET, WSAECONNRESET},
      {EPIPE, WSAECONNABORTED},
      {ENOTCONN, WSAENOTCONN},
      {ETIMEDOUT, WSAETIMEDOUT},
      {EHOSTUNREACH, 10065},
      {ENETUNREACH, 10051},
      {EBADF, 10009},
      {ENOTSOCK, WSAENOTSOCK},
      {EACCES, 10013},
      {EMFILE, 10024},
  };
  for (const auto& c : cases) EXPECT_EQ(SocketErrorFromErrno(c.err), c.code) << c.err;
}

// The errno beside the resolver's result is set only in the EAI_SYSTEM cases, where it picks the
// code: ECONNREFUSED maps like a socket error, while ENOENT and EIO fall back to WSANO_RECOVERY.
TEST(SocketErrorFromLookup, MapsResolverFailures) {
  const struct {
    int gai, err, code;
  } cases[] = {
      {0, 0, 0},
      {EAI_NONAME, 0, WSAHOST_NOT_FOUND},
      {EAI_AGAIN, 0, WSATRY_AGAIN},
      {EAI_FAIL, 0, WSANO_RECOVERY},
      {EAI_NODATA, 0, WSANO_DATA},
      {EAI_MEMORY, 0, 10055},
      {EAI_FAMILY, 0, 10047},
      {EAI_SYSTEM, ECONNREFUSED, WSAECONNREFUSED},
      // A system error the socket codes do not name is still a resolver failure, never a
      // bare errno that the error texts would call "Not a WinSock error".
      {EAI_SYSTEM, ENOENT, WSANO_RECOVERY},
      {EAI_SYSTEM, EIO, WSANO_RECOVERY},
  };
  // Both inputs are streamed, since the same resolver result appears with different errno values.
  for (const auto& c : cases)
    EXPECT_EQ(SocketErrorFromLookup(c.gai, c.err), c.code) << c.gai << " " << c.err;
}

// Unlike the other maps, a result of 0 here is no success but a failure of its own.
TEST(SocketErrorFromDatabase, MapsServiceAndProtocolLookUps) {
  const struct {
    int result, code;
  } cases[] = {
      {0, WSANO_DATA},                                   // not in the database
      {EAGAIN, WSATRY_AGAIN},                            // the database is busy: try again
      {ENOMEM, 10055},        {ENOENT, WSANO_RECOVERY},  // the database cannot be read at all
      {EIO, WSANO_RECOVERY},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SocketErrorFromDatabase(c.result), c.code) << c.result;
    // Each code this map yields must have its own text, so reporting any of them never prints the
    // fallback.
    EXPECT_NE(SocketErrorText(c.code), "Not a WinSock error");
  }
}

}  // namespace
}  // namespace tessaro::net
