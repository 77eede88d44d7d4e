// Error texts and the translation of Linux error numbers into the component's codes.

#include "net/socketerrors.h"

#include <netdb.h>
#include <cerrno>

namespace tessaro::net {

// Looks the text up by exact code. A code not listed falls to the default, so 10072 gives "Not a
// WinSock error", and so does an errno passed through unchanged, such as 5.
std::string SocketErrorText(int code) {
  switch (code) {
    case 0: return "No Error";
    case 10004: return "Interrupted system call";
    case 10009: return "Bad file number";
    case 10013: return "Permission denied";
    case 10014: return "Bad address";
    case 10022: return "Invalid argument";
    case 10024: return "Too many open files";
    case 10035: return "Operation would block";
    case 10036: return "Operation now in progress";
    case 10037: return "Operation already in progress";
    case 10038: return "Socket operation on non-socket";
    case 10039: return "Destination address required";
    case 10040: return "Message too long";
    case 10041: return "Protocol wrong type for socket";
    case 10042: return "Protocol not available";
    case 10043: return "Protocol not supported";
    case 10044: return "Socket type not supported";
    case 10045: return "Operation not supported on socket";
    case 10046: return "Protocol family not supported";
    case 10047: return "Address family not supported by protocol family";
    case 10048: return "Address already in use";
    case 10049: return "Address not available";
    case 10050: return "Network is down";
    case 10051: return "Network is unreachable";
    case 10052: return "Network dropped connection on reset";
    case 10053: return "Connection aborted";
    case 10054: return "Connection reset by peer";
    case 10055: return "No buffer space available";
    case 10056: return "Socket is already connected";
    case 10057: return "Socket is not connected";
    case 10058: return "Can't send after socket shutdown";
    case 10059: return "Too many references: can't splice";
    case 10060: return "Connection timed out";
    case 10061: return "Connection refused";
    case 10062: return "Too many levels of symbolic links";
    case 10063: return "File name too long";
    case 10064: return "Host is down";
    case 10065: return "No route to host";
    case 10066: return "Directory not empty";
    case 10067: return "Too many processes";
    case 10068: return "Too many users";
    case 10069: return "Disc quota exceeded";
    case 10070: return "Stale NFS file handle";
    case 10071: return "Too many levels of remote in path";
    case 10091: return "Network sub-system is unusable";
    case 10092: return "WinSock DLL cannot support this application";
    case 10093: return "WinSock not initialized";
    case 11001: return "Host not found";
    case 11002: return "Non-authoritative host not found";
    case 11003: return "Non-recoverable error";
    case 11004: return "No Data";
    default: return "Not a WinSock error";
  }
}

// Several errno values share one code: EACCES and EPERM both give 10013, EMFILE and ENFILE both
// give 10024, and EPIPE and ECONNABORTED both give 10053.
int SocketErrorFromErrno(int err) {
  switch (err) {
    case 0: return 0;
    case EINTR: return 10004;
    case EBADF: return 10009;
    case EACCES:
    case EPERM: return 10013;
    case EFAULT: return 10014;
    case EINVAL: return 10022;
    case EMFILE:
    case ENFILE: return 10024;
#if EAGAIN != EWOULDBLOCK
    // The guard keeps out a duplicate case label where EAGAIN and EWOULDBLOCK have the same value,
    // as on Linux; either way both give 10035.
    case EAGAIN:
#endif
    case EWOULDBLOCK: return 10035;
    case EINPROGRESS: return 10036;
    case EALREADY: return 10037;
    case ENOTSOCK: return 10038;
    case EDESTADDRREQ: return 10039;
    case EMSGSIZE: return 10040;
    case EPROTOTYPE: return 10041;
    case ENOPROTOOPT: return 10042;
    case EPROTONOSUPPORT: return 10043;
    case ESOCKTNOSUPPORT: return 10044;
    case EOPNOTSUPP: return 10045;
    case EPFNOSUPPORT: return 10046;
    case EAFNOSUPPORT: return 10047;
    case EADDRINUSE: return 10048;
    case EADDRNOTAVAIL: return 10049;
    case ENETDOWN: return 10050;
    case ENETUNREACH: return 10051;
    case ENETRESET: return 10052;
    // A write to a connection the peer has closed: the connection is gone, which the
    // send path treats exactly like an abort.
    case EPIPE:
    case ECONNABORTED: return 10053;
    case ECONNRESET: return 10054;
    // Running out of kernel buffers and running out of memory are reported alike as "No buffer
    // space available".
    case ENOBUFS:
    case ENOMEM: return 10055;
    case EISCONN: return 10056;
    case ENOTCONN: return 10057;
    case ESHUTDOWN: return 10058;
    case ETOOMANYREFS: return 10059;
    case ETIMEDOUT: return 10060;
    case ECONNREFUSED: return 10061;
    case ELOOP: return 10062;
    case ENAMETOOLONG: return 10063;
    case EHOSTDOWN: return 10064;
    case EHOSTUNREACH: return 10065;
    case ENOTEMPTY: return 10066;
    case EUSERS: return 10068;
    case EDQUOT: return 10069;
    case ESTALE: return 10070;
    case EREMOTE: return 10071;
    // There is no counterpart here, so the value passes through unchanged. EIO, which is 5,
    // returns 5, which stays below 10000.
    default: return err;
  }
}

// Only getaddrinfo/getnameinfo codes are switched on; `err` matters only for EAI_SYSTEM, where the
// failure lies in errno rather than in the EAI code.
int SocketErrorFromLookup(int gaiError, int err) {
  switch (gaiError) {
    case 0: return 0;
    case EAI_NONAME: return WSAHOST_NOT_FOUND;
    case EAI_AGAIN: return WSATRY_AGAIN;
    case EAI_FAIL: return WSANO_RECOVERY;
#ifdef EAI_NODATA
    // EAI_NODATA and EAI_ADDRFAMILY are guarded because not every C library declares them; when
    // present, both mean the name exists but has no usable address (11004).
    case EAI_NODATA: return WSANO_DATA;
#endif
#ifdef EAI_ADDRFAMILY
    case EAI_ADDRFAMILY: return WSANO_DATA;
#endif
    case EAI_FAMILY: return 10047;
    case EAI_SOCKTYPE: return 10044;
    case EAI_SERVICE: return WSANO_DATA;
    case EAI_MEMORY: return 10055;
    case EAI_BADFLAGS: return WSAEINVAL;
    // The errno is translated first, and a result below 10000 means it had no counterpart.
    // ETIMEDOUT stays 10060, but EIO returns 5 from SocketErrorFromErrno and so becomes 11003.
    case EAI_SYSTEM: {
      const int code = SocketErrorFromErrno(err);
      return code >= 10000 ? code : WSANO_RECOVERY;
    }
    // Any other EAI code, including ones this switch does not name, is treated as non-recoverable.
    default: return WSANO_RECOVERY;
  }
}

// LookUpDatabase calls this only when the status is nonzero or no entry came back, so a 0 here
// means the call succeeded but found nothing. An ERANGE that reaches here, once the buffer cap is
// hit, falls to the default 11003.
int SocketErrorFromDatabase(int result) {
  switch (result) {
    case 0: return WSANO_DATA;
    case EAGAIN: return WSATRY_AGAIN;
    case ENOMEM: return WSAENOBUFS;
    default: return WSANO_RECOVERY;
  }
}

}  // namespace tessaro::net
