// Opening, listening, accepting, adopting and closing connections.

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <thread>

#include <QCoreApplication>
#include <QSocketNotifier>

#include "net/netsocket.h"

namespace tessaro::net {

namespace {

// Lower-cases byte by byte through unsigned char, because std::tolower on a negative char value is
// undefined; it lets "RAW_icmp" and "raw_icmp" both match the "raw_" prefix.
std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// Maps the component's socket type onto the system's constant: 1 is a stream, 2 a datagram, and 3
// or any other value opens a raw socket.
int SystemSocketType(int socketType) {
  switch (socketType) {
    case 1: return SOCK_STREAM;
    case 2: return SOCK_DGRAM;
    default: return SOCK_RAW;
  }
}

using Clock = std::chrono::steady_clock;

}  // namespace

// On a failed setsockopt the handle is closed through AbandonHandle before the error is raised, so
// a caller that gets false only has to return. errno is captured first because the closing calls
// may overwrite it.
bool TCustomNetSocket::SetSocketOption(int level, int option, int value, const char* name) {
  if (::setsockopt(hSocket_, level, option, &value, sizeof value) < 0) {
    const int code = NoteSystemError(errno);
    AbandonHandle();
    RaiseLastSocketError(name, code);
    return false;
  }
  return true;
}

// Releases a handle whose set-up failed. The watchers are dropped first so none fires on a closed
// descriptor. The move to wsClosed reaches OnChangeState but never OnSessionClosed. Does nothing
// when no handle is held.
void TCustomNetSocket::AbandonHandle() {
  if (hSocket_ < 0) return;
  DropNotifiers();
  ::close(hSocket_);
  hSocket_ = -1;
  EnterState(wsClosed);
}

// IPPROTO_TCP gives 1, IPPROTO_UDP gives 2, and every other protocol number gives 3 (raw).
void TCustomNetSocket::ResolveSocketType(int protocol) {
  socketType_ = protocol == IPPROTO_TCP ? 1 : protocol == IPPROTO_UDP ? 2 : 3;
}

// ---- listening -----------------------------------------------------------------------

bool TCustomNetSocket::ResolveForListen() {
  // Each part is resolved once. The *Resolved_ flags let a later Listen reuse earlier results
  // without looking them up again. A resolver's ESocketException becomes a raised error prefixed
  // "listen: " and a false result.
  try {
    if (!protoResolved_) {
      const std::string lower = Lower(protoStr_);
      // A protocol written "raw_<name>" opens a raw socket. The text after the four-character
      // prefix, at most ten characters, is resolved as the protocol number; for example "raw_icmp"
      // resolves "icmp".
      if (lower.starts_with("raw_")) {
        rawSocket_ = true;
        socketType_ = 3;
        proto_ = NetSocketResolveProto(protoStr_.substr(4, 10));
      } else {
        rawSocket_ = false;
        proto_ = NetSocketResolveProto(protoStr_);
        // Any non-raw protocol other than UDP listens as a stream socket.
        socketType_ = proto_ == IPPROTO_UDP ? 2 : 1;
      }
      protoResolved_ = true;
    }
    if (!portResolved_) {
      // Raw sockets resolve the port against the service class "raw" rather than the protocol
      // text.
      portNo_ = NetSocketResolvePort(portStr_, rawSocket_ ? "raw" : protoStr_);
      sin_.sin_port = htons(portNo_);
      portResolved_ = true;
    }
    if (!addrResolved_) {
      sin_.sin_addr.s_addr = NetSocketResolveHost(addrStr_);
      addrResolved_ = true;
    }
  } catch (const ESocketException& e) {
    RaiseSocketError(std::string("listen: ") + e.what());
    return false;
  }
  return true;
}

void TCustomNetSocket::Listen() {
  // Port, protocol and address must all be assigned. Each missing one raises WSAEINVAL with its
  // own message before anything is resolved or opened.
  LoadWinSock();
  if (!portAssigned_) {
    RaiseLastSocketError("listen: port not assigned", WSAEINVAL);
    return;
  }
  if (!protoAssigned_) {
    RaiseLastSocketError("listen: protocol not assigned", WSAEINVAL);
    return;
  }
  if (!addrAssigned_) {
    RaiseLastSocketError("listen: address not assigned", WSAEINVAL);
    return;
  }
  if (!ResolveForListen()) return;

  DeleteBufferedData();
  // The socket is non-blocking from creation, so no call here can stall the event-loop thread.
  // Streams pass protocol 0; other types pass the resolved protocol number.
  const int fd = ::socket(AF_INET, SystemSocketType(socketType_) | SOCK_NONBLOCK | SOCK_CLOEXEC,
                          socketType_ == 1 ? 0 : proto_);
  if (fd < 0) {
    RaiseLastSocketError("socket", NoteSystemError(errno));
    return;
  }
  hSocket_ = fd;
  // A new serial marks network messages still queued for the previous handle as stale.
  ++handleSerial_;
  connectPosted_ = false;

  // A listener restarted on its port must not fail for the connections of its previous
  // life still in TIME_WAIT; a second listener on a port in use is still refused.
  if (socketType_ == 1 && !SetSocketOption(SOL_SOCKET, SO_REUSEADDR, 1, "setsockopt(SO_REUSEADDR)"))
    return;
  // Datagram listeners share their port only when ReuseAddr asks for it; raw listeners never set
  // the option.
  if (socketType_ == 2 && ReuseAddr &&
      !SetSocketOption(SOL_SOCKET, SO_REUSEADDR, 1, "setsockopt(SO_REUSEADDR)"))
    return;

  if (::bind(fd, reinterpret_cast<const sockaddr*>(&sin_), sizeof sin_) < 0) {
    const int code = NoteSystemError(errno);
    AbandonHandle();
    RaiseLastSocketError("Bind", code);
    return;
  }
  EnterState(wsBound);

  switch (socketType_) {
    case 1:
      if (::listen(fd, ListenBacklog) < 0) {
        const int code = NoteSystemError(errno);
        AbandonHandle();
        RaiseLastSocketError("Listen", code);
        return;
      }
      break;
    case 2:
      // A datagram listener with MultiCast set joins the group named by MultiCastAddrStr, on the
      // interface address it is bound to.
      if (MultiCast) {
        ip_mreq request{};
        request.imr_multiaddr.s_addr = inet_addr(MultiCastAddrStr.c_str());
        request.imr_interface.s_addr = sin_.sin_addr.s_addr;
        if (::setsockopt(fd, IPPROTO_IP, IP_ADD_MEMBERSHIP, &request, sizeof request) < 0) {
          const int code = NoteSystemError(errno);
          AbandonHandle();
          RaiseLastSocketError("setsockopt(IP_ADD_MEMBERSHIP)", code);
          return;
        }
      }
      break;
    default:
      // Receiving every packet of the interface is a facility of the other system's
      // stack; Linux offers it only through packet sockets, so it is refused here.
      if (ComponentOptions & wsoSIO_RCVALL) {
        AbandonHandle();
        RaiseLastSocketError("WSAIoctl(SIO_RCVALL)", WSAEOPNOTSUPP);
        return;
      }
      break;
  }
  // wsListening is entered only after every set-up step has succeeded. Only then does readiness
  // watching start for reads, writes, accepts and closes.
  EnterState(wsListening);
  AsyncSelect(FD_READ | FD_WRITE | FD_ACCEPT | FD_CLOSE);
}

int TCustomNetSocket::Accept() {
  // Any state other than wsListening raises WSAEINVAL and returns -1 without touching the handle.
  if (state_ != wsListening) {
    RaiseLastSocketError("not a listening socket", WSAEINVAL);
    return -1;
  }
  // The accepted peer's address is written into sin_, replacing the listener's own address record.
  socklen_t len = sizeof sin_;
  const int fd =
      ::accept4(hSocket_, reinterpret_cast<sockaddr*>(&sin_), &len, SOCK_NONBLOCK | SOCK_CLOEXEC);
  // errno is saved before ArmReadNotifier, whose calls may change it.
  const int err = errno;
  // The watcher is re-armed whether or not accept succeeded, so the next pending caller is still
  // announced.
  ArmReadNotifier();  // accepting lets the next caller be announced
  if (fd < 0) {
    RaiseLastSocketError("Accept", NoteSystemError(err));
    return -1;
  }
  return fd;
}

void TCustomNetSocket::Dup(int newHandle) {
  LoadWinSock();
  // 0 and -1 are refused as handles to adopt.
  if (newHandle == 0 || newHandle == -1) {
    RaiseLastSocketError("Dup", WSAEINVAL);
    return;
  }
  // An open handle is closed without a session event: the state goes to wsClosed, but
  // OnSessionClosed is not raised. A close interrupted by a signal (EINTR) counts as done.
  if (state_ != wsClosed) {
    if (hSocket_ >= 0) {
      DropNotifiers();
      if (::close(hSocket_) < 0 && errno != EINTR) {
        const int code = NoteSystemError(errno);
        hSocket_ = -1;
        RaiseLastSocketError("Dup (closesocket)", code);
        return;
      }
      hSocket_ = -1;
    }
    EnterState(wsClosed);
  }
  // What was queued belonged to the connection just let go; the adopted peer must not
  // receive it.
  DeleteBufferedData();
  allSent_ = true;
  // The adopted handle counts as a new one. It gets a fresh serial and no posted connect, and a
  // later close may notify again.
  hSocket_ = newHandle;
  ++handleSerial_;
  connectPosted_ = false;
  closeInvoked_ = false;
  const int flags = ::fcntl(newHandle, F_GETFL);
  // O_NONBLOCK is added to the handle's existing flags, so sends and reads on the adopted
  // connection never stall the thread.
  if (flags >= 0) ::fcntl(newHandle, F_SETFL, flags | O_NONBLOCK);
  socklen_t len = sizeof sndBufSize_;
  // The system send-buffer size is stored in sndBufSize_. A failure here raises but keeps the
  // adopted handle.
  if (::getsockopt(newHandle, SOL_SOCKET, SO_SNDBUF, &sndBufSize_, &len) < 0) {
    RaiseLastSocketError("getsockopt(SO_SNDBUF)", NoteSystemError(errno));
    return;
  }
  ApplyLinger();
  AsyncSelect(FD_READ | FD_WRITE | FD_CONNECT | FD_CLOSE);
  EnterState(wsConnected);
}

// ---- connecting ----------------------------------------------------------------------

void TCustomNetSocket::Connect() {
  LoadWinSock();
  // A handle counts as in use only when the state is not wsClosed, so a closed socket still
  // holding a handle may connect again.
  if (hSocket_ >= 0 && state_ != wsClosed) {
    RaiseSocketError("Connect: Socket already in use");
    return;
  }
  if (!portAssigned_) {
    RaiseSocketError("Connect: No Port Specified");
    return;
  }
  if (!addrAssigned_) {
    RaiseSocketError("Connect: No IP Address Specified");
    return;
  }
  if (!protoAssigned_) {
    RaiseSocketError("Connect: No Protocol Specified");
    return;
  }
  // As in ResolveForListen, each setting is resolved once. The local port is also resolved,
  // against the same protocol text. A resolver error raises "connect: ..." before any handle is
  // opened.
  try {
    if (!protoResolved_) {
      proto_ = NetSocketResolveProto(protoStr_);
      ResolveSocketType(proto_);
      protoResolved_ = true;
    }
    if (!portResolved_) {
      portNo_ = NetSocketResolvePort(portStr_, protoStr_);
      sin_.sin_port = htons(portNo_);
      portResolved_ = true;
    }
    if (!localPortResolved_) {
      localPortNo_ = NetSocketResolvePort(localPortStr_, protoStr_);
      localPortResolved_ = true;
    }
    if (!addrResolved_) {
      sin_.sin_addr.s_addr = NetSocketResolveHost(addrStr_);
      addrResolved_ = true;
    }
  } catch (const ESocketException& e) {
    RaiseSocketError(std::string("connect: ") + e.what());
    return;
  }

  DeleteBufferedData();
  const int fd = ::socket(AF_INET, SystemSocketType(socketType_) | SOCK_NONBLOCK | SOCK_CLOEXEC,
                          socketType_ == 1 ? 0 : proto_);
  if (fd < 0) {
    RaiseLastSocketError("Connect (socket)", NoteSystemError(errno));
    return;
  }
  hSocket_ = fd;
  ++handleSerial_;
  connectPosted_ = false;
  closeInvoked_ = false;
  socklen_t len = sizeof sndBufSize_;
  if (::getsockopt(fd, SOL_SOCKET, SO_SNDBUF, &sndBufSize_, &len) < 0) {
    const int code = NoteSystemError(errno);
    AbandonHandle();
    RaiseLastSocketError("getsockopt(SO_SNDBUF)", code);
    return;
  }
  // An OnChangeState handler may close or alter the socket. If the state is no longer wsOpened,
  // the connect stops with WSAEINVAL.
  EnterState(wsOpened);
  if (state_ != wsOpened) {
    RaiseLastSocketError("Connect (Invalid operation in OnChangeState)", WSAEINVAL);
    return;
  }

  // Datagram sockets are always bound locally, so their local port is known. BindLocal closes the
  // handle when it fails, which is why hSocket_ is checked afterward.
  if (socketType_ == 2) {
    BindLocal();
    if (hSocket_ < 0) return;
    if (MultiCast) {
      // The multicast TTL is set only when it differs from the system's default of 1.
      if (MultiCastIpTTL != 1 && !SetSocketOption(IPPROTO_IP, IP_MULTICAST_TTL, MultiCastIpTTL,
                                                  "setsockopt(IP_MULTICAST_TTL)"))
        return;
      if (localAddrStr_ != "0.0.0.0") {
        in_addr local{};
        local.s_addr = inet_addr(localAddrStr_.c_str());
        if (::setsockopt(fd, IPPROTO_IP, IP_MULTICAST_IF, &local, sizeof local) < 0) {
          const int code = NoteSystemError(errno);
          AbandonHandle();
          RaiseLastSocketError("setsockopt(IP_MULTICAST_IF)", code);
          return;
        }
      }
    }
    if (sin_.sin_addr.s_addr == INADDR_BROADCAST &&
        !SetSocketOption(SOL_SOCKET, SO_BROADCAST, 1, "setsockopt(SO_BROADCAST)"))
      return;
  } else if (socketType_ == 1) {
    // Stream sockets get SO_REUSEADDR, an optional TCP_NODELAY, the linger setting and system
    // keep-alive before connecting. They bind locally only when a local port or a specific local
    // address was given; otherwise the system chooses both at connect.
    if (!SetSocketOption(SOL_SOCKET, SO_REUSEADDR, 1, "setsockopt(SO_REUSEADDR)")) return;
    if ((ComponentOptions & wsoTcpNoDelay) &&
        !SetSocketOption(IPPROTO_TCP, TCP_NODELAY, 1, "setsockopt(IPPROTO_TCP, TCP_NODELAY)"))
      return;
    ApplyLinger();
    if (hSocket_ < 0) return;
    if (!SetSocketOption(SOL_SOCKET, SO_KEEPALIVE, 1, "setsockopt(SO_KEEPALIVE)")) return;
    if (localPortNo_ != 0 || localAddrStr_ != "0.0.0.0") {
      BindLocal();
      if (hSocket_ < 0) return;
    }
  }

  AsyncSelect(FD_READ | FD_WRITE | FD_ACCEPT | FD_CONNECT | FD_CLOSE);
  // Datagram and raw sockets have no handshake. They are connected at once, and OnSessionConnected
  // gets error 0.
  if (socketType_ != 1) {
    EnterState(wsConnected);
    NotifySessionConnected(0);
    return;
  }
  // A non-blocking connect normally returns EINPROGRESS, and an immediate 0 takes the same path.
  // Both watchers are armed so the handle's readiness at the end of the handshake is noticed.
  if (::connect(fd, reinterpret_cast<const sockaddr*>(&sin_), sizeof sin_) == 0 ||
      errno == EINPROGRESS) {
    EnterState(wsConnecting);
    ArmReadNotifier();
    ArmWriteNotifier();
    return;
  }
  const int code = NoteSystemError(errno);
  // These immediate failures are reported through a posted FD_CONNECT message carrying the code in
  // its high 16 bits, so they reach the handler like a late failure. connectPosted_ records that
  // the outcome is already queued. Any other code closes the handle and raises "Connect".
  if (code == WSAECONNREFUSED || code == WSAETIMEDOUT || code == 10051 || code == 10065) {
    // The answer came at once; it still arrives as the connect notification, the
    // way every other outcome of a connection does.
    EnterState(wsConnecting);
    connectPosted_ = true;
    PostNetworkEvent(FD_CONNECT, static_cast<uint16_t>(code));
    return;
  }
  lastError_ = code;
  AbandonHandle();
  RaiseLastSocketError("Connect", code);
}

// Binds to localAddrStr_ and localPortNo_. With port 0 the system picks a port, and getsockname
// reads back the one assigned so that LocalPort shows it. Either failure closes the handle before
// raising.
void TCustomNetSocket::BindLocal() {
  sockaddr_in local{};
  local.sin_family = AF_INET;
  local.sin_port = htons(localPortNo_);
  local.sin_addr.s_addr = inet_addr(localAddrStr_.c_str());
  if (::bind(hSocket_, reinterpret_cast<const sockaddr*>(&local), sizeof local) < 0) {
    const int code = NoteSystemError(errno);
    AbandonHandle();
    RaiseSocketError("winsock.bind failed, error #" + std::to_string(code));
    return;
  }
  socklen_t len = sizeof local;
  if (::getsockname(hSocket_, reinterpret_cast<sockaddr*>(&local), &len) < 0) {
    const int code = NoteSystemError(errno);
    AbandonHandle();
    RaiseSocketError("winsock.getsockname failed, error #" + std::to_string(code));
    return;
  }
  localPortNo_ = ntohs(local.sin_port);
  localPortStr_ = std::to_string(localPortNo_);
}

// wsLingerNoSet leaves the system default untouched. Unlike SetSocketOption, a failure here raises
// but leaves the handle open.
void TCustomNetSocket::ApplyLinger() {
  if (LingerOnOff == wsLingerNoSet) return;
  if (hSocket_ < 0) {
    RaiseSocketError("Cannot set linger option at this time");
    return;
  }
  linger value{};
  value.l_onoff = LingerOnOff == wsLingerOn ? 1 : 0;
  value.l_linger = LingerTimeout;
  if (::setsockopt(hSocket_, SOL_SOCKET, SO_LINGER, &value, sizeof value) < 0) {
    const int code = NoteSystemError(errno);
    RaiseLastSocketError("setsockopt(SO_LINGER)", code);
  }
}

// Fails with WSAEINVAL when there is no handle, the socket is not a stream, or any argument is
// below 1. Settings are applied in order and stop at the first refusal, and earlier ones stay in
// effect.
bool TCustomNetSocket::SetKeepAlive(int idleSeconds, int intervalSeconds, int probes) {
  if (hSocket_ < 0 || socketType_ != 1 || idleSeconds < 1 || intervalSeconds < 1 || probes < 1) {
    lastError_ = WSAEINVAL;
    return false;
  }
  const auto set = [this](int level, int option, int value) {
    if (::setsockopt(hSocket_, level, option, &value, sizeof value) == 0) return true;
    lastError_ = NoteSystemError(errno);
    return false;
  };
  // Data sent and never acknowledged gives up as soon as an idle peer would.
  const int userTimeoutMs = static_cast<int>(std::min<int64_t>(
      (int64_t(idleSeconds) + int64_t(intervalSeconds) * probes) * 1000, INT32_MAX));
  // Example: idle 60, interval 10 and probes 5 give (60 + 10*5) * 1000 = 110000 ms of user
  // timeout. The 64-bit product is clamped to INT32_MAX.
  return set(SOL_SOCKET, SO_KEEPALIVE, 1) && set(IPPROTO_TCP, TCP_KEEPIDLE, idleSeconds) &&
         set(IPPROTO_TCP, TCP_KEEPINTVL, intervalSeconds) &&
         set(IPPROTO_TCP, TCP_KEEPCNT, probes) && set(IPPROTO_TCP, TCP_USER_TIMEOUT, userTimeoutMs);
}

// ---- pausing -------------------------------------------------------------------------

void TCustomNetSocket::PauseEvents() {
  // The watchers are disabled but kept, so ResumeEvents can bring them back on the same handle.
  paused_ = true;
  if (readNotifier_) readNotifier_->setEnabled(false);
  if (writeNotifier_) writeNotifier_->setEnabled(false);
}

void TCustomNetSocket::ResumeEvents() {
  paused_ = false;
  if (hSocket_ < 0) return;
  // While a connect is pending and no outcome has been posted, the two watchers armed by Connect
  // are simply re-enabled. In any other state both are re-armed the usual way.
  if (state_ == wsConnecting && !connectPosted_) {
    if (readNotifier_) readNotifier_->setEnabled(true);
    if (writeNotifier_) writeNotifier_->setEnabled(true);
    return;
  }
  ArmReadNotifier();
  ArmWriteNotifier();
}

void TCustomNetSocket::ShutDownSocket(int how) {
  // Does nothing without a handle; the result of shutdown is ignored.
  if (hSocket_ >= 0) ::shutdown(hSocket_, how);
}

// ---- closing -------------------------------------------------------------------------

bool TCustomNetSocket::FlushBeforeClose() {
  // Queued bytes are handed to the system before the connection is shut, waiting at
  // most FlushTimeout seconds for a slow peer.
  const auto deadline = Clock::now() + std::chrono::seconds(std::max(FlushTimeout, 0));
  // Emptied chunks are removed, and each send marks as sent what the system accepted. MSG_NOSIGNAL
  // keeps a vanished peer from raising SIGPIPE.
  while (!bufList_.empty()) {
    int length;
    const char* data = bufList_.front()->Unsent(length);
    if (length <= 0) {
      bufList_.pop_front();
      continue;
    }
    const ssize_t n = ::send(hSocket_, data, static_cast<size_t>(length), MSG_NOSIGNAL);
    if (n > 0) {
      bufList_.front()->MarkSent(static_cast<int>(n));
      continue;
    }
    // When the system buffer is full, the loop waits for writability at most 100 ms per round and
    // stops once the deadline passes. A FlushTimeout of 0 or less means no waiting at all.
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) {
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
      if (left.count() <= 0) break;
      pollfd p{hSocket_, POLLOUT, 0};
      ::poll(&p, 1, static_cast<int>(std::min<int64_t>(left.count(), 100)));
      continue;
    }
    break;  // the connection is gone: nothing more can leave
  }
  // Whatever did not leave is discarded either way; the result only says whether everything was
  // handed over.
  const bool flushed = bufList_.empty();
  DeleteBufferedData();
  return flushed;
}

void TCustomNetSocket::DiscardPendingInput() {
  // Closing with unread input makes the system reset the connection, which can destroy
  // the last bytes we sent before the peer reads them. Unread input is dropped first.
  char scratch[4096];
  // At most 256 reads of 4096 bytes (1 MiB) are dropped, so a peer that keeps sending cannot hold
  // the close open. The loop also ends at the first read that returns nothing or fails.
  for (int i = 0; i < 256; ++i)
    if (::recv(hSocket_, scratch, sizeof scratch, MSG_DONTWAIT) <= 0) break;
}

// A user close is graceful: queued data is flushed and the write side is shut before the handle
// goes.
void TCustomNetSocket::CloseConnection() { CloseSocketHandle(true, 0); }

void TCustomNetSocket::CloseSocketHandle(bool shutdownFirst, int error) {
  if (hSocket_ >= 0 && state_ != wsClosed) {
    const int fd = hSocket_;
    // Only connected stream sockets flush, shut down and discard input; listeners and datagram
    // sockets are simply closed.
    if (socketType_ == 1 && (state_ == wsConnected || state_ == wsSocksConnected)) {
      if (shutdownFirst) {
        FlushBeforeClose();
        ::shutdown(fd, SHUT_WR);
      }
      DiscardPendingInput();
      // A linger "on" with no time would make the close a reset and could lose the
      // last line sent; the close is always graceful.
      if (LingerOnOff == wsLingerOn && LingerTimeout == 0) {
        // A zero-initialised linger turns lingering off, so close returns at once and the system
        // finishes sending in the background.
        linger off{};
        ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &off, sizeof off);
      }
    }
    // The handle field is cleared before close and before any notification, so handlers called
    // later see no handle.
    DropNotifiers();
    hSocket_ = -1;
    // EINTR from close counts as closed, and WSANOTINITIALISED is not raised; either way the close
    // continues.
    if (::close(fd) < 0 && errno != EINTR) {
      const int code = NoteSystemError(errno);
      if (code != WSANOTINITIALISED) {
        RaiseLastSocketError("Disconnect (closesocket)", code);
        return;
      }
    }
    EnterState(wsClosed);
    // closeInvoked_ makes OnSessionClosed fire once per connection and never while the object is
    // being destroyed. Connect and Dup clear it again.
    if (!destroying_ && !closeInvoked_) {
      closeInvoked_ = true;
      NotifySessionClosed(static_cast<uint16_t>(error));
    }
    // A closed handler that opened a new connection keeps its settings: resetting them
    // would forget the new handle (left open, never watched) and its address.
    if (hSocket_ < 0 && state_ == wsClosed) {
      try {
        // Exceptions from ResetSettings are swallowed so that the close still completes.
        ResetSettings();
      } catch (...) {
      }
    }
    return;
  }
  // This is reached when the socket is already closed or holds no handle. A leftover handle is
  // closed without any notification.
  if (hSocket_ >= 0) {
    // A handle left over in the closed state (a failed set-up) is let go quietly.
    DropNotifiers();
    ::close(hSocket_);
    hSocket_ = -1;
  }
  // A socket marked open but holding no handle is moved to wsClosed and its settings are reset,
  // again without OnSessionClosed.
  if (state_ != wsClosed) {
    EnterState(wsClosed);
    try {
      ResetSettings();
    } catch (...) {
    }
  }
}

// The lookup and the send queue are dropped first, so CloseSocketHandle(false, ...) has nothing to
// flush and skips the shutdown; the error code is what OnSessionClosed receives. For a connected
// TCP socket, LingerOnOff is left at wsLingerOff for later connections too.
void TCustomNetSocket::AbortWithError(int error) {
  try {
    CancelLookup();
  } catch (...) {
  }
  DeleteBufferedData();
  if (hSocket_ >= 0 && state_ == wsConnected && proto_ == IPPROTO_TCP) {
    LingerOnOff = wsLingerOff;
    ApplyLinger();
  }
  CloseSocketHandle(false, error);
}

void TCustomNetSocket::AbortConnection() { AbortWithError(0); }

// Alternates TryToSend with PumpMessages, so write events and handlers keep running, and waits up
// to 10 ms for writability between rounds. It ends when everything is sent, the handle goes, or
// the deadline passes.
void TCustomNetSocket::FlushSendQueue() {
  // A peer that stops reading cannot hold the program either: after FlushTimeout seconds
  // what is still queued stays queued.
  const auto deadline = Clock::now() + std::chrono::seconds(std::max(FlushTimeout, 0));
  while (hSocket_ >= 0 && !allSent_ && Clock::now() < deadline) {
    TryToSend();
    PumpMessages();
    if (hSocket_ >= 0 && !allSent_) {
      pollfd p{hSocket_, POLLOUT, 0};
      ::poll(&p, 1, 10);
    }
  }
}

void TCustomNetSocket::DrainUntilClosed() {
  // Waiting for the peer's close ends after FlushTimeout seconds in any case, so that a
  // peer that never closes cannot hold the program.
  const auto deadline = Clock::now() + std::chrono::seconds(std::max(FlushTimeout, 0));
  // Each round pumps messages, offers unread bytes to OnDataAvailable, then peeks at one byte to
  // tell data, end of stream or nothing apart.
  while (hSocket_ >= 0 && state_ != wsClosed && Clock::now() < deadline) {
    PumpMessages();
    if (hSocket_ < 0) break;
    int pending = 0;
    if (::ioctl(hSocket_, FIONREAD, &pending) < 0) break;
    // receiveProgress_ counts receive calls that returned bytes; if it has not moved, the handler
    // read nothing.
    const uint64_t progressBefore = receiveProgress_;
    if (pending > 0) NotifyDataAvailable(0);
    if (hSocket_ < 0) break;
    char byte;
    const ssize_t n = ::recv(hSocket_, &byte, 1, MSG_PEEK | MSG_DONTWAIT);
    // A hard receive error ends the wait; would-block and interruption are normal here.
    if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) break;
    if (pending > 0 && n > 0 && receiveProgress_ == progressBefore) {
      // The handler left the bytes where they are: asking again at once would spin.
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    } else if (n == 0 || pending == 0) {
      // On end of stream (the peek returns 0) or with nothing pending, it waits up to 10 ms for
      // input, so the close notification can be pumped in the next round.
      pollfd p{hSocket_, POLLIN, 0};
      ::poll(&p, 1, 10);
    }
  }
}

// ---- addresses -----------------------------------------------------------------------

int TCustomNetSocket::GetPeerSockAddr(sockaddr_in& addr) {
  // On failure the component's code goes to lastError_ and -1 is returned; nothing is raised here.
  socklen_t len = sizeof addr;
  if (::getpeername(hSocket_, reinterpret_cast<sockaddr*>(&addr), &len) < 0) {
    lastError_ = NoteSystemError(errno);
    return -1;
  }
  return 0;
}

int TCustomNetSocket::GetLocalSockAddr(sockaddr_in& addr) {
  socklen_t len = sizeof addr;
  if (::getsockname(hSocket_, reinterpret_cast<sockaddr*>(&addr), &len) < 0) {
    lastError_ = NoteSystemError(errno);
    return -1;
  }
  return 0;
}

std::string TCustomNetSocket::GetPeerAddr() {
  // Outside wsConnected the text "error" comes back without raising. A failed getpeername raises
  // with the code and also returns "error".
  if (state_ != wsConnected) return "error";
  sockaddr_in addr{};
  if (GetPeerSockAddr(addr) < 0) {
    RaiseLastSocketError("GetPeerAddr", wsaError_);
    return "error";
  }
  return DottedAddress(addr.sin_addr.s_addr);
}

std::string TCustomNetSocket::GetPeerPort() {
  if (state_ != wsConnected) return "error";
  sockaddr_in addr{};
  if (GetPeerSockAddr(addr) < 0) {
    RaiseLastSocketError("GetPeerPort", wsaError_);
    return "error";
  }
  return std::to_string(ntohs(addr.sin_port));
}

std::string TCustomNetSocket::GetLocalPortText() {
  // Valid only when bound, connected or listening. Otherwise, or if getsockname fails, "error"
  // comes back and nothing is raised.
  sockaddr_in addr{};
  if ((state_ != wsBound && state_ != wsConnected && state_ != wsListening) ||
      GetLocalSockAddr(addr) < 0)
    return "error";
  return std::to_string(ntohs(addr.sin_port));
}

std::string TCustomNetSocket::GetLocalAddrText() {
  sockaddr_in addr{};
  if ((state_ != wsBound && state_ != wsConnected && state_ != wsListening) ||
      GetLocalSockAddr(addr) < 0)
    return "error";
  return DottedAddress(addr.sin_addr.s_addr);
}

}  // namespace tessaro::net
