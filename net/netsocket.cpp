// Life cycle, properties, message dispatch and event delivery of TCustomNetSocket.

#include "net/netsocket.h"

#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QThread>

namespace tessaro::net {

namespace {
// Counts the live sockets: each constructor adds one through CreateHiddenWindow and each
// destructor removes one through DestroyHiddenWindow, both under WindowClassLock().
int windowCount = 0;  // guarded by WindowClassLock()
}

// ---- TSocketMessage and TBuffer ------------------------------------------------------

TSocketMessage::TSocketMessage(uint32_t msg_, intptr_t wParam_, intptr_t lParam_)
    : QEvent(SocketMessageEventType()), msg(msg_), wParam(wParam_), lParam(lParam_) {}

// A size of zero or less falls back to 1514 bytes. The storage is allocated once and never grows:
// wrCount_ counts the bytes written into it and rdCount_ the bytes already sent.
TBuffer::TBuffer(int size) : size_(size <= 0 ? 1514 : size) {
  data_ = std::make_unique<char[]>(static_cast<size_t>(size_));
}

int TBuffer::Write(const char* data, int length) {
  // Copies only what still fits and returns that count. For example, with size 1514, wrCount_ 1500
  // and length 100, 14 bytes are copied. A full buffer or a length of zero or less gives 0.
  const int count = std::min(length, size_ - wrCount_);
  if (count <= 0) return 0;
  std::memcpy(data_.get() + wrCount_, data, static_cast<size_t>(count));
  wrCount_ += count;
  return count;
}

const char* TBuffer::Unsent(int& length) const {
  // The unsent bytes run from the first one not sent up to the last one written.
  length = wrCount_ - rdCount_;
  return data_.get() + rdCount_;
}

// Clamped so that rdCount_ never passes wrCount_. For example, with wrCount_ 10 and rdCount_ 8,
// MarkSent(5) leaves rdCount_ at 10.
void TBuffer::MarkSent(int count) { rdCount_ = std::min(rdCount_ + count, wrCount_); }

// ---- construction --------------------------------------------------------------------

TCustomNetSocket::TCustomNetSocket(QObject* owner) : QObject(owner) {
  CreateHiddenWindow();
  // Lookups reach the socket through this shared target, not through the socket itself; the
  // destructor clears receiver under the target's lock, so a lookup that finishes late finds
  // nobody to post to.
  lookupTarget_ = std::make_shared<LookupTarget>();
  lookupTarget_->receiver = this;
  TCustomNetSocket::ResetSettings();
  // Paired with LeaveWinSockUse in the destructor.
  EnterWinSockUse();
}

TCustomNetSocket::~TCustomNetSocket() {
  // Set before anything else, so that the cleanup calls below can see the socket is being
  // destroyed.
  destroying_ = true;
  // The owner's handlers may capture objects that are already gone (the owner's own members
  // are destroyed before this): a socket being destroyed closes silently.
  OnDataAvailable = nullptr;
  OnDataSent = nullptr;
  OnSendData = nullptr;
  OnSessionClosed = nullptr;
  OnSessionAvailable = nullptr;
  OnSessionConnected = nullptr;
  OnChangeState = nullptr;
  OnDnsLookupDone = nullptr;
  OnError = nullptr;
  OnBgException = nullptr;
  // A destructor must not throw: the cancel and the close swallow any exception.
  try {
    CancelLookup();
  } catch (...) {
  }
  // Closes when either the state or an open handle shows a connection; a socket that was never
  // opened skips this step.
  if (state_ != wsClosed || hSocket_ >= 0) {
    try {
      // Called qualified because the derived parts of the object are already destroyed at this
      // point.
      TCustomNetSocket::CloseConnection();
    } catch (...) {
    }
  }
  {
    // A lookup still running must not post to a socket that is gone.
    std::lock_guard guard(lookupTarget_->lock);
    lookupTarget_->receiver = nullptr;
  }
  LeaveWinSockUse();
  DeleteBufferedData();
  DropNotifiers();
  DestroyHiddenWindow();
}

void TCustomNetSocket::CreateHiddenWindow() {
  // The socket receives its own messages; what stays of the window class is its
  // registration count, kept under the lock that guards it.
  std::lock_guard guard(WindowClassLock());
  ++windowCount;
}

void TCustomNetSocket::DestroyHiddenWindow() {
  std::lock_guard guard(WindowClassLock());
  --windowCount;
}

void TCustomNetSocket::ResetSettings() {
  // Restores the defaults: TCP, any local address, local port 0, no handle, closed, nothing
  // pending, and a FlushTimeout of 60.
  sin_ = {};
  sin_.sin_family = AF_INET;
  addrStr_.clear();
  portStr_.clear();
  addrAssigned_ = addrResolved_ = false;
  portAssigned_ = portResolved_ = false;
  protoStr_ = "tcp";
  // 6 is the TCP protocol number, so that it matches protoStr_. Both are marked assigned and
  // resolved, so TCP needs no lookup.
  proto_ = 6;
  socketType_ = 1;
  rawSocket_ = false;
  protoAssigned_ = true;
  protoResolved_ = true;
  localPortStr_ = "0";
  localPortNo_ = 0;
  localPortResolved_ = false;
  localAddrStr_ = "0.0.0.0";
  LingerOnOff = wsLingerOn;
  LingerTimeout = 0;
  hSocket_ = -1;
  selectEvent_ = 0;
  state_ = wsClosed;
  allSent_ = true;
  paused_ = false;
  readCount_ = 0;
  closeInvoked_ = false;
  connectPosted_ = false;
  FlushTimeout = 60;
}

// ---- properties ----------------------------------------------------------------------

void TCustomNetSocket::SetAddr(const std::string& value) {
  // Each address and port setter trims its text first. While the socket is not closed, setting the
  // same value again does nothing and a different value raises an error.
  const std::string text = TrimText(value);
  if (state_ != wsClosed) {
    if (text != addrStr_) RaiseSocketError("Cannot change Addr if not closed");
    return;
  }
  addrStr_ = text;
  // Empty text counts as not assigned. Clearing the resolved flag makes the next use resolve the
  // new text again.
  addrAssigned_ = !text.empty();
  addrResolved_ = false;
}

void TCustomNetSocket::SetPort(const std::string& value) {
  const std::string text = TrimText(value);
  if (state_ != wsClosed) {
    if (text != portStr_) RaiseSocketError("Cannot change Port if not closed");
    return;
  }
  portStr_ = text;
  portAssigned_ = !text.empty();
  portResolved_ = false;
}

void TCustomNetSocket::SetProto(const std::string& value) {
  const std::string text = TrimText(value);
  if (state_ != wsClosed) {
    if (text != protoStr_) RaiseSocketError("Cannot change Proto if not closed");
    return;
  }
  protoStr_ = text;
  protoAssigned_ = !text.empty();
  protoResolved_ = false;
}

void TCustomNetSocket::SetLocalAddr(const std::string& value) {
  std::string text = TrimText(value);
  if (text.empty()) text = "0.0.0.0";
  if (state_ != wsClosed) {
    if (text != localAddrStr_) RaiseSocketError("Cannot change LocalAddr if not closed");
    return;
  }
  localAddrStr_ = text;
}

void TCustomNetSocket::SetLocalPort(const std::string& value) {
  const std::string text = TrimText(value);
  if (state_ != wsClosed) {
    if (text != localPortStr_) RaiseSocketError("Cannot change LocalPort if not closed");
    return;
  }
  localPortStr_ = text;
  localPortResolved_ = false;
}

void TCustomNetSocket::SetSendFlags(TSocketSendFlags value) {
  // Only normal and urgent sends are accepted; any other value raises and leaves sendFlags_ as it
  // was.
  if (value != wsSendNormal && value != wsSendUrgent) {
    RaiseSocketError("Invalid SendFlags");
    return;
  }
  sendFlags_ = value;
}

void TCustomNetSocket::SetReqVerLow(uint8_t value) {
  // The error is raised with code 0, because the setter reports no system code.
  if (!SetWinSockReqVerLow(value))
    RaiseLastSocketError("SetReqVerLow: WinSock version can't be changed now", 0);
}

void TCustomNetSocket::SetReqVerHigh(uint8_t value) {
  if (!SetWinSockReqVerHigh(value))
    RaiseLastSocketError("SetReqVerHigh: WinSock version can't be changed now", 0);
}

// ---- states and errors ---------------------------------------------------------------

void TCustomNetSocket::EnterState(TSocketState newState) {
  // The new state is stored before the handler runs, so the handler sees it. Entering the state
  // the socket is already in notifies nobody.
  const TSocketState oldState = state_;
  state_ = newState;
  if (oldState != newState) NotifyChangeState(oldState, newState);
}

void TCustomNetSocket::SetConnectedState() { EnterState(wsConnected); }

int TCustomNetSocket::NoteSystemError(int err) {
  // Translates errno into the socket error code and returns it, so a caller can store it in one
  // step.
  wsaError_ = SocketErrorFromErrno(err);
  return wsaError_;
}

void TCustomNetSocket::RaiseSocketError(const std::string& message) {
  // With an OnError handler, the handler is called instead of throwing and the message is not
  // passed to it; without one, the message is thrown as ESocketException.
  if (OnError) {
    NotifyError();
    return;
  }
  throw ESocketException(message);
}

void TCustomNetSocket::RaiseSocketErrorFmt(const char* format, const std::string& text, int code) {
  // snprintf cuts the message at 511 characters. The format must take a string and then an int, in
  // that order.
  char message[512];
  std::snprintf(message, sizeof message, format, text.c_str(), code);
  RaiseSocketError(message);
}

void TCustomNetSocket::RaiseLastSocketError(const std::string& function, int code) {
  const std::string message =
      "Error " + std::to_string(code) + " in function " + function + "\r\n" + SocketErrorText(code);
  // The notifiers are dropped before the descriptor is closed, so that nothing keeps watching a
  // closed handle. closeInvoked_ keeps the closed event to one per connection. Only after that is
  // the error stored and raised.
  if (code == WSAECONNRESET || code == WSAENOTCONN) {
    // The connection is gone: the socket closes and says so before the error.
    if (hSocket_ >= 0) {
      DropNotifiers();
      ::close(hSocket_);
      hSocket_ = -1;
    }
    if (state_ != wsClosed && !closeInvoked_) {
      closeInvoked_ = true;
      NotifySessionClosed(static_cast<uint16_t>(code));
    }
    EnterState(wsClosed);
  }
  lastError_ = code;
  RaiseSocketError(message);
}

void TCustomNetSocket::HandleBackgroundException(const std::exception& e) {
  // The handler may set canClose to false to keep the connection. Exceptions thrown by the handler
  // and by the abort are swallowed, since nothing above this point can take them.
  bool canClose = true;
  if (OnBgException) {
    try {
      OnBgException(this, e, canClose);
    } catch (...) {
    }
  }
  if (canClose) {
    try {
      AbortConnection();
    } catch (...) {
    }
  }
}

// ---- event delivery ------------------------------------------------------------------

bool TCustomNetSocket::NotifyDataAvailable(uint16_t error) {
  // False tells ReceiveLoop that nobody takes the data, and ReceiveLoop then discards it itself.
  if (!OnDataAvailable) return false;
  OnDataAvailable(this, error);
  return true;
}

void TCustomNetSocket::NotifySessionAvailable(uint16_t error) {
  if (OnSessionAvailable) OnSessionAvailable(this, error);
}

void TCustomNetSocket::NotifySessionConnected(uint16_t error) {
  if (OnSessionConnected) OnSessionConnected(this, error);
}

void TCustomNetSocket::NotifySessionClosed(uint16_t error) {
  if (OnSessionClosed) OnSessionClosed(this, error);
}

void TCustomNetSocket::NotifyDataSent(uint16_t error) {
  if (OnDataSent) OnDataSent(this, error);
}

void TCustomNetSocket::NotifyChangeState(TSocketState oldState, TSocketState newState) {
  if (OnChangeState) OnChangeState(this, oldState, newState);
}

void TCustomNetSocket::NotifyDnsLookupDone(uint16_t error) {
  if (OnDnsLookupDone) OnDnsLookupDone(this, error);
}

void TCustomNetSocket::NotifyError() {
  if (OnError) OnError(this);
}

// ---- messages ------------------------------------------------------------------------

bool TCustomNetSocket::event(QEvent* e) {
  // Socket messages go to HandleSocketMessage; every other event goes on to QObject.
  if (e->type() != SocketMessageEventType()) return QObject::event(e);
  HandleSocketMessage(static_cast<TSocketMessage&>(*e));
  return true;
}

void TCustomNetSocket::HandleSocketMessage(TSocketMessage& msg) {
  // Nothing thrown while handling a message may reach the event loop.
  try {
    switch (msg.msg) {
      case MsgNetworkEvent: {
        // A message is dropped when it was posted for another handle, or for an earlier handle
        // that had the same number (a different serial), or when the socket is paused.
        if (msg.wParam != hSocket_ || msg.serial != handleSerial_ || paused_) return;
        // The low 16 bits hold the event bits and the high 16 bits hold the error.
        const auto events = static_cast<uint16_t>(msg.lParam & 0xFFFF);
        const auto error = static_cast<uint16_t>((msg.lParam >> 16) & 0xFFFF);
        currentEvent_ = events;
        if (events & FD_CONNECT) HandleConnectEvent(error);
        // Each step after the connect step first checks that the handle is still open, because an
        // earlier handler may have closed it. The order is connect, read, write, accept, close.
        if ((events & FD_READ) && hSocket_ >= 0) HandleReadEvent(error);
        if ((events & FD_WRITE) && hSocket_ >= 0) HandleWriteEvent(error);
        if ((events & FD_ACCEPT) && hSocket_ >= 0) HandleAcceptEvent(error);
        if ((events & FD_CLOSE) && hSocket_ >= 0) HandleCloseEvent(error);
        currentEvent_ = 0;
        break;
      }
      case MsgNameLookupDone:
      case MsgAddrLookupDone: FinishLookup(msg); break;
      case MsgCloseNow: CloseConnection(); break;
      case MsgRelease: deleteLater(); break;
      // Throws on purpose, so that the background exception path can be tested.
      case MsgTestException: throw ESocketException("Test exception in NetSocket");
      default: break;
    }
  } catch (const std::exception& e) {
    HandleBackgroundException(e);
  } catch (...) {
    HandleBackgroundException(ESocketException("Unknown exception in NetSocket"));
  }
}

void TCustomNetSocket::HandleConnectEvent(uint16_t error) {
  // A second connect event is ignored. The notifiers are armed only on success. A failed connect
  // is reported first and then closed, unless the handler already closed it.
  if (state_ != wsConnected) {
    EnterState(wsConnected);
    if (error == 0) {
      ArmReadNotifier();
      ArmWriteNotifier();  // the first write notification follows the connection
    }
    NotifySessionConnected(error);
    if (error != 0 && state_ != wsClosed) CloseConnection();
  }
}

void TCustomNetSocket::HandleReadEvent(uint16_t error) {
  // Data arriving before the connect event counts as the connection itself.
  if (state_ != wsConnected) {
    EnterState(wsConnected);
    NotifySessionConnected(error);
  }
  ReceiveLoop(error, false);
}

void TCustomNetSocket::HandleWriteEvent(uint16_t error) {
  TryToSend();
  // OnDataSent fires only once the send buffer is empty; a partial send waits for the next write
  // event.
  if (allSent_) NotifyDataSent(error);
}

void TCustomNetSocket::HandleAcceptEvent(uint16_t error) { NotifySessionAvailable(error); }

void TCustomNetSocket::HandleCloseEvent(uint16_t error) {
  // While connecting, the connect notification reports the failure.
  if (state_ == wsConnecting) return;
  // forceLoop reads everything that is left before the close, even when wsoNoReceiveLoop is set.
  ReceiveLoop(error, true);
  if (!closeInvoked_) {
    closeInvoked_ = true;
    NotifySessionClosed(error);
  }
  if (state_ != wsClosed) CloseConnection();
}

void TCustomNetSocket::ReceiveLoop(uint16_t error, bool forceLoop) {
  for (;;) {
    // The handler is raised again and again while the system still holds bytes. Without a handler,
    // up to 1024 bytes at a time are read and thrown away, until the read would block. A
    // lastError_ of -1 ends the loop without counting as an error.
    lastError_ = 0;
    const uint64_t progressBefore = receiveProgress_;
    try {
      if (!NotifyDataAvailable(error)) {
        char scratch[1024];
        if (ReceiveBytes(scratch, sizeof scratch) < 0 && lastError_ == WSAEWOULDBLOCK) {
          lastError_ = 0;
          break;
        }
      }
    } catch (...) {
      break;  // a failing handler ends this delivery and nothing else
    }
    if (!forceLoop && (ComponentOptions & wsoNoReceiveLoop)) break;
    if (lastError_ != 0) {
      if (lastError_ == -1) lastError_ = 0;
      break;
    }
    if (hSocket_ < 0) break;
    int pending = 0;
    if (::ioctl(hSocket_, FIONREAD, &pending) < 0) {
      lastError_ = NoteSystemError(errno);
      break;
    }
    // The loop ends when the system holds nothing more, or when a pass made no progress.
    if (pending <= 0) break;
    // A handler that takes nothing would be called for ever: stop, and let the
    // read notification come back once it reads again.
    if (receiveProgress_ == progressBefore) break;
  }
}

void TCustomNetSocket::PostClose() {
  QCoreApplication::postEvent(this, new TSocketMessage(MsgCloseNow, 0, 0));
}

void TCustomNetSocket::PostRelease() {
  QCoreApplication::postEvent(this, new TSocketMessage(MsgRelease, 0, 0));
}

void TCustomNetSocket::PumpMessages() {
  // Marks the socket as terminated when the application is closing down, or when a multithreaded
  // socket's thread is asked to stop. WaitUntilDone checks this through Terminated().
  if (QCoreApplication::closingDown() ||
      (MultiThreaded && QThread::currentThread()->isInterruptionRequested()))
    terminated_ = true;
  QCoreApplication::processEvents(QEventLoop::AllEvents);
}

// ---- readiness watchers --------------------------------------------------------------

void TCustomNetSocket::AsyncSelect(uint32_t eventMask) {
  selectEvent_ = eventMask;
  if (hSocket_ < 0) return;
  // The two watchers are made once for each handle and are remade when the handle changes. They
  // start disabled, so only the Arm calls turn them on. A mask of 0 turns both off.
  if (!readNotifier_ || readNotifier_->socket() != hSocket_) {
    DropNotifiers();
    readNotifier_ = std::make_unique<QSocketNotifier>(hSocket_, QSocketNotifier::Read);
    readNotifier_->setEnabled(false);
    QObject::connect(readNotifier_.get(), &QSocketNotifier::activated, this,
                     [this] { OnReadReady(); });
    writeNotifier_ = std::make_unique<QSocketNotifier>(hSocket_, QSocketNotifier::Write);
    writeNotifier_->setEnabled(false);
    QObject::connect(writeNotifier_.get(), &QSocketNotifier::activated, this,
                     [this] { OnWriteReady(); });
  }
  if (eventMask == 0) {
    readNotifier_->setEnabled(false);
    writeNotifier_->setEnabled(false);
    return;
  }
  ArmReadNotifier();
  ArmWriteNotifier();
}

void TCustomNetSocket::ArmReadNotifier() {
  // A watcher is enabled only with an open handle, while the socket is not paused, and when the
  // mask asks for an event that this watcher reports.
  if (readNotifier_ && hSocket_ >= 0 && !paused_ &&
      (selectEvent_ & (FD_READ | FD_ACCEPT | FD_CLOSE | FD_CONNECT)))
    readNotifier_->setEnabled(true);
}

void TCustomNetSocket::ArmWriteNotifier() {
  if (writeNotifier_ && hSocket_ >= 0 && !paused_ && (selectEvent_ & (FD_WRITE | FD_CONNECT)))
    writeNotifier_->setEnabled(true);
}

void TCustomNetSocket::DropNotifiers() {
  readNotifier_.reset();
  writeNotifier_.reset();
}

void TCustomNetSocket::PostNetworkEvent(uint16_t events, uint16_t error) {
  // The handle and its serial travel with the message, so that HandleSocketMessage can drop it
  // once the handle has been replaced.
  auto* msg = new TSocketMessage(MsgNetworkEvent, hSocket_, MakeSelectParam(events, error));
  msg->serial = handleSerial_;
  QCoreApplication::postEvent(this, msg);
}

void TCustomNetSocket::OnReadReady() {
  // Each watcher reports once and stays quiet until what it reported is dealt with.
  readNotifier_->setEnabled(false);
  // A listening stream socket reports an accept, and other socket types report a read. A connected
  // stream socket peeks one byte: data means a read, 0 means the peer closed, a transient error
  // re-enables the watcher, and any other error is reported as a close carrying that error.
  if (hSocket_ < 0) return;
  if (state_ == wsConnecting) {
    CheckConnectCompletion();
    return;
  }
  if (state_ == wsListening && socketType_ == 1) {
    if (selectEvent_ & FD_ACCEPT) PostNetworkEvent(FD_ACCEPT, 0);
    return;
  }
  if (socketType_ != 1) {
    PostNetworkEvent(FD_READ, 0);
    return;
  }
  char byte;
  const ssize_t n = ::recv(hSocket_, &byte, 1, MSG_PEEK | MSG_DONTWAIT);
  if (n > 0)
    PostNetworkEvent(FD_READ, 0);
  else if (n == 0)
    PostNetworkEvent(FD_CLOSE, 0);
  else if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)
    readNotifier_->setEnabled(true);
  else
    PostNetworkEvent(FD_CLOSE, static_cast<uint16_t>(SocketErrorFromErrno(errno)));
}

void TCustomNetSocket::OnWriteReady() {
  // Disabled until ArmWriteNotifier turns it on again, for example after the next send.
  writeNotifier_->setEnabled(false);
  if (hSocket_ < 0) return;
  if (state_ == wsConnecting) {
    CheckConnectCompletion();
    return;
  }
  if (selectEvent_ & FD_WRITE) PostNetworkEvent(FD_WRITE, 0);
}

void TCustomNetSocket::CheckConnectCompletion() {
  // Both watchers call this while connecting; connectPosted_ makes sure FD_CONNECT is posted only
  // once.
  if (connectPosted_) return;
  int err = 0;
  socklen_t len = sizeof err;
  // If getsockopt itself fails, errno is taken as the connect error.
  if (::getsockopt(hSocket_, SOL_SOCKET, SO_ERROR, &err, &len) < 0) err = errno;
  if (err == 0) {
    sockaddr_in peer{};
    socklen_t peerLen = sizeof peer;
    // No pending error while getpeername says ENOTCONN means the connect is still under way, so
    // both watchers are re-enabled. Any other outcome posts FD_CONNECT, with error 0 on success.
    if (::getpeername(hSocket_, reinterpret_cast<sockaddr*>(&peer), &peerLen) < 0 &&
        errno == ENOTCONN) {
      // Not there yet: keep watching.
      readNotifier_->setEnabled(true);
      writeNotifier_->setEnabled(true);
      return;
    }
  }
  connectPosted_ = true;
  readNotifier_->setEnabled(false);
  writeNotifier_->setEnabled(false);
  PostNetworkEvent(FD_CONNECT, static_cast<uint16_t>(SocketErrorFromErrno(err)));
}

// ---- timevals ------------------------------------------------------------------------

bool TCustomNetSocket::TimevalIsSet(const timeval& tv) { return tv.tv_sec != 0 || tv.tv_usec != 0; }

void TCustomNetSocket::TimevalClear(timeval& tv) {
  tv.tv_sec = 0;
  tv.tv_usec = 0;
}

int TCustomNetSocket::TimevalCompare(const timeval& a, const timeval& b) {
  // Compares seconds first and microseconds only on a tie. For example, {1, 5} against {1, 9}
  // gives -1, and equal values give 0.
  if (a.tv_sec != b.tv_sec) return a.tv_sec < b.tv_sec ? -1 : 1;
  if (a.tv_usec != b.tv_usec) return a.tv_usec < b.tv_usec ? -1 : 1;
  return 0;
}

}  // namespace tessaro::net
