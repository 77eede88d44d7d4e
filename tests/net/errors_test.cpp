// Error texts and the translation of system errors into the component's codes.

#include <cerrno>
#include <netdb.h>

#include <gtest/gtest.h>

#include "net/socketerrors.h"

namespace tessaro::net {
namespace {

TEST(SocketErrorText, GivesTheFixedTextOfEachCode)
{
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
    for (const auto& c : cases)
        EXPECT_EQ(SocketErrorText(c.code), c.text) << c.code;
}

TEST(SocketErrorText, KnowsExactlyFiftyOneCodes)
{
    int known = 0;
    for (int code = 0; code < 20000; ++code)
        if (SocketErrorText(code) != "Not a WinSock error")
            ++known;
    EXPECT_EQ(known, 51);
}

TEST(SocketErrorFromErrno, MapsTheErrorsTheSocketsMeet)
{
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
    for (const auto& c : cases)
        EXPECT_EQ(SocketErrorFromErrno(c.err), c.code) << c.err;
}

TEST(SocketErrorFromLookup, MapsResolverFailures)
{
    EXPECT_EQ(SocketErrorFromLookup(0, 0), 0);
    EXPECT_EQ(SocketErrorFromLookup(EAI_NONAME, 0), WSAHOST_NOT_FOUND);
    EXPECT_EQ(SocketErrorFromLookup(EAI_AGAIN, 0), WSATRY_AGAIN);
    EXPECT_EQ(SocketErrorFromLookup(EAI_FAIL, 0), WSANO_RECOVERY);
    EXPECT_EQ(SocketErrorFromLookup(EAI_SYSTEM, ECONNREFUSED), WSAECONNREFUSED);
}

}  // namespace
}  // namespace tessaro::net
