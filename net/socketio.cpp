// Sending through the chunked queue, and receiving.

#include <sys/ioctl.h>
#include <sys/socket.h>
#include <algorithm>
#include <cerrno>

#include <QCoreApplication>

#include "net/netsocket.h"

namespace tessaro::net {

// ---- sending -------------------------------------------------------------------------

void TCustomNetSocket::DeleteBufferedData() { bufList_.clear(); }

// Appends the bytes to the chunked queue, filling the last buffer's free room before adding a new
// one of bufSize_ bytes. Write returns how many bytes it took. With bufSize_ 1024 and 1000 bytes
// already in the last buffer, a 100-byte call stores 24 bytes there and 76 in a fresh buffer.
void TCustomNetSocket::QueueSendData(const void* data, int length) {
  const char* p = static_cast<const char*>(data);
  // Returning before allSent_ is cleared keeps an empty call from marking the queue as having work
  // pending.
  if (length <= 0) return;
  allSent_ = false;
  while (length > 0) {
    if (bufList_.empty() || bufList_.back()->WrCount() >= bufList_.back()->Size())
      bufList_.push_back(std::make_unique<TBuffer>(bufSize_));
    const int stored = bufList_.back()->Write(p, length);
    p += stored;
    length -= stored;
  }
}

int TCustomNetSocket::SendNow(const char* data, int length) {
  ssize_t n;
  // When socketType_ is 1, the data goes with send() on the connected socket, and urgent mode adds
  // MSG_OOB. Otherwise sendto() addresses sin_ on each call.
  if (socketType_ == 1) {
    // MSG_NOSIGNAL: a write to a closed peer is an error to report, not a signal.
    const int flags = MSG_NOSIGNAL | (sendFlags_ == wsSendUrgent ? MSG_OOB : 0);
    n = ::send(hSocket_, data, static_cast<size_t>(length), flags);
  } else {
    n = ::sendto(hSocket_, data, static_cast<size_t>(length), MSG_NOSIGNAL,
                 reinterpret_cast<const sockaddr*>(&sin_), sizeof sin_);
  }
  // The errno is converted and recorded; TryToSend then reads wsaError_ to decide what the failure
  // means.
  if (n < 0) {
    NoteSystemError(errno);
    return -1;
  }
  return static_cast<int>(n);
}

// Drains the queue from the front. It stops when the queue empties (setting allSent_), when the
// socket would block or takes only part of the data (waiting for the write notifier), or on an
// error.
void TCustomNetSocket::TryToSend() {
  if (hSocket_ < 0 || bufList_.empty()) return;
  for (;;) {
    if (bufList_.empty()) {
      allSent_ = true;
      break;
    }
    int length;
    const char* data = bufList_.front()->Unsent(length);
    // A fully sent buffer is dropped while others follow. The last one is cleared with the list,
    // so allSent_ is set only once nothing is left.
    if (length <= 0) {
      if (bufList_.size() > 1) {
        bufList_.pop_front();
        continue;
      }
      bufList_.clear();
      allSent_ = true;
      break;
    }
    const int sent = SendNow(data, length);
    if (sent < 0) {
      const int code = wsaError_;
      // A would-block is not an error here: the data stays queued and sending resumes when the
      // socket becomes writable.
      if (code == WSAEWOULDBLOCK) {
        ArmWriteNotifier();  // the write notification resumes the queue
        break;
      }
      if (code == WSAEINVAL || code == WSAENOTSOCK || code == WSAECONNABORTED ||
          code == WSAECONNRESET || code == WSAENOTCONN) {
        // The peer is gone: what is queued can never leave.
        DeleteBufferedData();
        allSent_ = true;
        closeInvoked_ = true;
        CloseConnection();
        NotifySessionClosed(static_cast<uint16_t>(code));
        break;
      }
      // Any other failure is raised, but the queue is kept.
      RaiseLastSocketError("TryToSend failed", code);
      break;
    }
    bufList_.front()->MarkSent(sent);
    // The OnSendData callback runs per chunk with the count actually sent. It may close the
    // socket, which is why hSocket_ is checked before looping again.
    if (OnSendData) OnSendData(this, sent);
    if (hSocket_ < 0) break;
    // A short send means the kernel buffer is full, so sending again now would only block or fail.
    if (sent < length) {
      ArmWriteNotifier();
      break;
    }
  }
}

// Returns `length` once the data is queued, even if part of it is still waiting to go; the rest
// leaves through later TryToSend calls.
int TCustomNetSocket::Send(const void* data, int length) {
  if (state_ != wsConnected && state_ != wsSocksConnected) {
    RaiseLastSocketError("Send", WSAENOTCONN);
    return -1;
  }
  QueueSendData(data, length);
  TryToSend();
  // OnDataSent always comes from the event loop, never from inside Send.
  if (allSent_ && hSocket_ >= 0) PostNetworkEvent(FD_WRITE, 0);
  return length;
}

int TCustomNetSocket::SendText(const std::string& text) {
  if (text.empty()) return 0;
  return Send(text.data(), static_cast<int>(text.size()));
}

// Bypasses the queue and sends one datagram straight to `to`. A negative length is clamped to
// zero.
int TCustomNetSocket::SendToAddr(const void* data, int length, const sockaddr_in& to) {
  const ssize_t n = ::sendto(hSocket_, data, static_cast<size_t>(std::max(length, 0)), MSG_NOSIGNAL,
                             reinterpret_cast<const sockaddr*>(&to), sizeof to);
  if (n < 0) {
    lastError_ = NoteSystemError(errno);
    return -1;
  }
  return static_cast<int>(n);
}

// ---- receiving -----------------------------------------------------------------------

int TCustomNetSocket::RecvRaw(char* buffer, int length, int flags) {
  // MSG_DONTWAIT keeps a read from blocking the event loop when nothing is pending; that case
  // fails with a would-block code.
  const ssize_t n =
      ::recv(hSocket_, buffer, static_cast<size_t>(std::max(length, 0)), flags | MSG_DONTWAIT);
  // errno is saved before ArmReadNotifier runs, since that call could overwrite it before the
  // error is recorded.
  const int err = errno;
  // Reading lets the next read notification come, the way the system re-enables it.
  ArmReadNotifier();
  if (n < 0) {
    NoteSystemError(err);
    return -1;
  }
  if (n > 0) ++receiveProgress_;
  // rcvdFull_ records that the read filled the whole buffer, so more data may still be queued. A
  // zero length always sets it.
  rcvdFull_ = n >= length;
  return static_cast<int>(n);
}

int TCustomNetSocket::RecvFromRaw(char* buffer, int length, sockaddr_in& from) {
  socklen_t len = sizeof from;
  const ssize_t n = ::recvfrom(hSocket_, buffer, static_cast<size_t>(std::max(length, 0)),
                               MSG_DONTWAIT, reinterpret_cast<sockaddr*>(&from), &len);
  const int err = errno;
  ArmReadNotifier();
  if (n < 0) {
    NoteSystemError(err);
    return -1;
  }
  if (n > 0) ++receiveProgress_;
  rcvdFull_ = n >= length;
  return static_cast<int>(n);
}

int TCustomNetSocket::ReceiveBytes(void* buffer, int length) {
  const int n = RecvRaw(static_cast<char*>(buffer), length, 0);
  if (n < 0) {
    lastError_ = wsaError_;
  } else {
    // readCount_ totals the bytes delivered through this path; a failed read leaves it alone and
    // keeps the code in lastError_.
    readCount_ += n;
    if (n > 0) ++receiveProgress_;
  }
  return n;
}

int TCustomNetSocket::ReceiveFromAddr(void* buffer, int length, sockaddr_in& from) {
  const int n = RecvFromRaw(static_cast<char*>(buffer), length, from);
  if (n < 0)
    lastError_ = wsaError_;
  else
    readCount_ += n;
  return n;
}

// Sizes the buffer to FIONREAD's pending count. When nothing is reported, it still tries to read
// up to 255 bytes. An error, a closed peer or no data all give an empty string.
std::string TCustomNetSocket::ReceiveText() {
  int count = GetRcvdCount();
  if (count < 0) return {};
  if (count == 0) count = 255;
  std::string text(static_cast<size_t>(count), '\0');
  const int n = ReceiveBytes(text.data(), count);
  if (n < 1) return {};
  text.resize(static_cast<size_t>(n));
  return text;
}

// FIONREAD gives the number of bytes waiting to be read. A failure is raised and returns -1, which
// ReceiveText treats as empty.
int TCustomNetSocket::GetRcvdCount() {
  int pending = 0;
  if (::ioctl(hSocket_, FIONREAD, &pending) < 0) {
    RaiseLastSocketError("ioctlSocket", NoteSystemError(errno));
    return -1;
  }
  return pending;
}

}  // namespace tessaro::net
