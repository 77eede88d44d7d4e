// Line mode, and waiting on a socket.

#include "net/linenetsocket.h"

#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <thread>

#include <QCoreApplication>

namespace tessaro::net {

namespace {

int ClampToInt(size_t value) { return static_cast<int>(std::min<size_t>(value, INT32_MAX)); }

// Sets a flag for the life of a scope, exceptions included.
class RaisedFlag {
 public:
  explicit RaisedFlag(bool& flag) : flag_(flag) { flag_ = true; }
  ~RaisedFlag() { flag_ = false; }
  RaisedFlag(const RaisedFlag&) = delete;
  RaisedFlag& operator=(const RaisedFlag&) = delete;

 private:
  bool& flag_;
};

}  // namespace

TCustomLineNetSocket::TCustomLineNetSocket(QObject* owner) : TCustomSocksNetSocket(owner) {
  lineBuffer_.SetLineEnd("\r\n");
}

TCustomLineNetSocket::~TCustomLineNetSocket() { lineBuffer_.Clear(); }

void TCustomLineNetSocket::SetLineMode(bool value) {
  if (value == lineMode_) return;
  lineMode_ = value;
  // What is buffered is handed out again under the new mode, from the event loop.
  if ((lineBuffer_.Held() > 0 || lineLength_ > 0) && !redeliverPosted_) {
    redeliverPosted_ = true;
    QCoreApplication::postEvent(this, new TSocketMessage(MsgRedeliverData, 0, 0));
  }
}

int TCustomLineNetSocket::SendLine(const std::string& text) {
  if (text.empty()) return 0;
  // One send for the text and its line end: a socket that cannot send refuses both, so
  // nothing is left queued for whatever connection comes next, and an empty line end
  // still sends the text.
  const std::string line = text + LineEnd();
  if (Send(line.data(), static_cast<int>(line.size())) < 0) return -1;
  return static_cast<int>(line.size());
}

void TCustomLineNetSocket::NotifyLineLimitExceeded(int receivedLength, bool& clearData) {
  if (OnLineLimitExceeded) OnLineLimitExceeded(this, receivedLength, clearData);
}

int TCustomLineNetSocket::GetRcvdCount() {
  if (lineMode_) return static_cast<int>(lineLength_);
  return TCustomSocksNetSocket::GetRcvdCount();
}

int TCustomLineNetSocket::RecvRaw(char* buffer, int length, int flags) {
  if (lineMode_) {
    if (lineLength_ > 0) {
      const size_t n =
          lineBuffer_.Take(buffer, std::min(lineLength_, static_cast<size_t>(std::max(length, 0))));
      lineLength_ -= n;
      NoteApplicationRead(n);
      return static_cast<int>(n);
    }
    if (lineBuffer_.Held() > 0) {
      // The next line is not complete: reading past it from the system would hand
      // out bytes ahead of the ones held. Nothing to read now.
      NoteSystemError(EWOULDBLOCK);
      return -1;
    }
  } else if (lineBuffer_.Held() > 0) {
    const size_t n = lineBuffer_.Take(buffer, static_cast<size_t>(std::max(length, 0)));
    NoteApplicationRead(n);
    return static_cast<int>(n);
  }
  return TCustomSocksNetSocket::RecvRaw(buffer, length, flags);
}

void TCustomLineNetSocket::NoteApplicationRead(size_t count) {
  // A read from inside the data handler is part of the delivery under way. A read from
  // elsewhere (a timer, another socket's event) is the application coming back for a
  // line it let wait: what is still held is offered again from the event loop, and the
  // system's read notifications resume.
  if (count == 0 || delivering_) return;
  ArmReadNotifier();
  if (!redeliverPosted_ && (lineBuffer_.Held() > 0 || lineLength_ > 0)) {
    redeliverPosted_ = true;
    QCoreApplication::postEvent(this, new TSocketMessage(MsgRedeliverData, 0, 0));
  }
}

void TCustomLineNetSocket::EditLine(std::string& received) {
  std::string edited;
  std::string echo;
  for (const char c : received) {
    if (c == 8) {
      if (!edited.empty()) {
        edited.pop_back();
        echo += "\b \b";
      } else if (lineBuffer_.Held() > lineLength_ && !lineBuffer_.SkippingRestOfLine()) {
        lineBuffer_.DropLast();
        echo += "\b \b";
      }
    } else if (c == 9) {
      // The column counts what the line already holds.
      const size_t column = lineBuffer_.Held() - lineLength_ + edited.size();
      const size_t spaces = 8 - column % 8;
      edited.append(spaces, ' ');
      echo.append(spaces, ' ');
    } else {
      edited.push_back(c);
      echo.push_back(c);
    }
  }
  if (LineEcho && !echo.empty()) SendText(echo);
  received = std::move(edited);
}

bool TCustomLineNetSocket::RaiseDataHandler() {
  const RaisedFlag delivering(delivering_);
  return TCustomSocksNetSocket::NotifyDataAvailable(0);
}

bool TCustomLineNetSocket::DeliverCurrentLine() {
  // The handler is raised again while it reads part of the line. One that reads nothing
  // more has not taken the rest yet: the line waits, whole, until new data arrives or the
  // application reads, and is offered again then. Only a socket without a handler drops
  // the line, since nobody could ever read it.
  while (lineMode_ && lineLength_ > 0) {
    const size_t before = lineLength_;
    if (!RaiseDataHandler()) {
      if (lineMode_) {
        lineBuffer_.DropFront(lineLength_);
        lineLength_ = 0;
      }
      return true;
    }
    if (lineLength_ == before) return !lineMode_ || lineLength_ == 0;
  }
  return true;
}

void TCustomLineNetSocket::DeliverRaw() {
  // Line mode was turned off: the rest of the line comes first, then what followed it.
  // A handler that stops reading leaves the rest held for its next read.
  lineLength_ = 0;
  while (lineBuffer_.Held() > 0) {
    const size_t before = lineBuffer_.Held();
    if (!RaiseDataHandler() || lineBuffer_.Held() == before) break;
  }
}

size_t TCustomLineNetSocket::RoomBehindWaitingLine() const {
  // While a line waits for the handler, at most the line limit (64 KiB without one) is
  // held; the rest stays with the system, whose flow control holds the peer back until
  // the application reads.
  const size_t cap = LineLimit > 0 ? static_cast<size_t>(LineLimit) : size_t(65536);
  if (lineLength_ == 0) return SIZE_MAX;
  return lineBuffer_.Held() < cap ? cap - lineBuffer_.Held() : 0;
}

bool TCustomLineNetSocket::CompleteLineHeld() {
  return lineLength_ == 0 && lineBuffer_.FindLine() > 0;
}

size_t TCustomLineNetSocket::RoomToRead() {
  const size_t room = RoomBehindWaitingLine();
  if (LinesPerTurn <= 0) return room;
  // A few lines a turn: the system keeps what the store cannot hand out yet.
  if (LinesSpent() || CompleteLineHeld() || bytesThisTurn_ >= LinesPerTurnReadBytes) return 0;
  return std::min(room, LinesPerTurnReadBytes - bytesThisTurn_);
}

size_t TCustomLineNetSocket::UpToLinesLeft(size_t count) {
  int left = LinesPerTurn - linesThisTurn_;
  if (left <= 0) return 0;
  // The held bytes end with at most the start of a line end, which the system's bytes may
  // complete: they are searched together.
  const std::string& end = LineEnd();
  const size_t carried = std::min(lineBuffer_.Held(), end.size() - 1);
  std::string seen(lineBuffer_.Data() + lineBuffer_.Held() - carried, carried);
  seen.resize(carried + count);
  const ssize_t n = ::recv(HSocket(), seen.data() + carried, count, MSG_PEEK | MSG_DONTWAIT);
  if (n <= 0) return count;  // the read itself reports what happened
  seen.resize(carried + static_cast<size_t>(n));
  size_t at = 0;
  for (; left > 0; --left) {
    const size_t found = seen.find(end, at);
    if (found == std::string::npos) return count;
    at = found + end.size();
  }
  return at - carried;
}

void TCustomLineNetSocket::ContinueNextTurn() {
  if (CompleteLineHeld()) {
    if (!redeliverPosted_) {
      redeliverPosted_ = true;
      QCoreApplication::postEvent(this, new TSocketMessage(MsgRedeliverData, 0, 0));
    }
    return;
  }
  // Whatever the system holds is read when its notification comes, on a turn of its own.
  ArmReadNotifier();
}

bool TCustomLineNetSocket::NotifyDataAvailable(uint16_t error) {
  if (!lineMode_ || LineEnd().empty() || InSocksHandshake())
    return TCustomSocksNetSocket::NotifyDataAvailable(error);
  if (LinesSpent()) {
    ContinueNextTurn();
    return true;
  }

  int n = 0;
  const size_t room = RoomToRead();
  if (room > 0) {
    int count = TCustomSocksNetSocket::GetRcvdCount();
    if (count < 0) return true;
    if (count == 0) count = 255;
    count = static_cast<int>(std::min(static_cast<size_t>(count), room));
    if (LinesPerTurn > 0) count = static_cast<int>(UpToLinesLeft(static_cast<size_t>(count)));
    std::string received(static_cast<size_t>(count), '\0');
    n = TCustomSocksNetSocket::RecvRaw(received.data(), count, 0);
    if (n < 0) {
      // The loop ends on this error unless it only says there is nothing more now.
      if (WSAError() != WSAEWOULDBLOCK) SetLastError(WSAError());
      n = 0;
    }
    received.resize(static_cast<size_t>(n));
    bytesThisTurn_ += static_cast<size_t>(n);
    if (n > 0) {
      if (LineEdit)
        EditLine(received);
      else if (LineEcho)
        SendText(received);
      lineBuffer_.Append(received.data(), received.size());
    }
  }
  if (n == 0 && lineBuffer_.Held() == 0) {
    // What this turn could not read comes on the next one.
    if (LinesPerTurn > 0) ArmReadNotifier();
    return true;
  }

  // A line the handler has not finished comes before anything behind it. It is offered
  // again when new bytes came, or when the application read since (message 1044).
  if (lineLength_ > 0) {
    if (n == 0 && !redelivering_) return true;
    if (!DeliverCurrentLine()) return true;
    if (!lineMode_) {
      DeliverRaw();
      return true;
    }
  }
  for (;;) {
    const size_t length = lineBuffer_.FindLine();
    if (length == 0) break;
    if (LinesSpent()) {
      // The lines held wait for the next turns.
      ContinueNextTurn();
      return true;
    }
    // A line end in the same receive does not make an overlong line acceptable.
    if (DropsOverlongLine(length, length - LineEnd().size())) continue;
    lineLength_ = length;
    lineFound_ = true;
    lineReceived_ = true;
    ++linesThisTurn_;
    if (!DeliverCurrentLine()) return true;
    if (!lineMode_) {
      DeliverRaw();
      return true;
    }
    if (HSocket() < 0 && lineBuffer_.Held() == 0) return true;
  }

  // The unfinished line: a possible start of its line end at the end does not count, so that
  // a line of the limit's length is taken wherever its line end is cut.
  if (LineLimit > 0 && lineBuffer_.HeldBeforePartialLineEnd() > static_cast<size_t>(LineLimit)) {
    bool clearData = true;
    NotifyLineLimitExceeded(ClampToInt(lineBuffer_.Held()), clearData);
    if (clearData) {
      lineBuffer_.DropOverlongLine();
      lineLength_ = 0;
    }
  }
  // Reads from the system may have been held back while lines waited: they resume.
  if (LinesPerTurn > 0) ArmReadNotifier();
  return true;
}

bool TCustomLineNetSocket::DropsOverlongLine(size_t length, size_t content) {
  if (LineLimit <= 0 || content <= static_cast<size_t>(LineLimit)) return false;
  bool clearData = true;
  NotifyLineLimitExceeded(ClampToInt(length), clearData);
  if (!clearData) return false;
  lineBuffer_.DropFront(length);
  return true;
}

void TCustomLineNetSocket::RedeliverBufferedData() {
  redeliverPosted_ = false;
  const RaisedFlag redelivering(redelivering_);
  int passesWithoutLine = 0;
  while (lineBuffer_.Held() > 0 || lineLength_ > 0) {
    lineFound_ = false;
    const size_t heldBefore = lineBuffer_.Held();
    const size_t lineBefore = lineLength_;
    const bool modeBefore = lineMode_;
    NotifyDataAvailable(0);
    if (lineBuffer_.Held() == 0) break;
    // A pass that moved nothing waits for new data or the next read: never spin.
    if (lineBuffer_.Held() == heldBefore && lineLength_ == lineBefore && lineMode_ == modeBefore)
      break;
    if (lineMode_ && !lineFound_ && ++passesWithoutLine > 3) break;
  }
}

void TCustomLineNetSocket::HandleSocketMessage(TSocketMessage& msg) {
  // Each message is a turn of the event loop, with its own share of lines and bytes.
  linesThisTurn_ = 0;
  bytesThisTurn_ = 0;
  if (msg.msg != MsgRedeliverData) {
    TCustomSocksNetSocket::HandleSocketMessage(msg);
    return;
  }
  try {
    RedeliverBufferedData();
  } catch (const std::exception& e) {
    HandleBackgroundException(e);
  }
}

void TCustomLineNetSocket::Dup(int newHandle) {
  // Adopting a connection lets the current one go without a closed event: what it left
  // held must not become the start of the adopted peer's first line.
  if (newHandle != 0 && newHandle != -1) {
    lineBuffer_.Clear();
    lineLength_ = 0;
  }
  TCustomSocksNetSocket::Dup(newHandle);
}

void TCustomLineNetSocket::NotifySessionClosed(uint16_t error) {
  lineReceived_ = true;
  // Every line still held is offered before the close: the one waiting for the handler,
  // the complete ones behind it, then an unterminated last line. The tail of a dropped
  // overlong line is not a line. What the handler still leaves goes with the connection.
  if (lineMode_ && !lineBuffer_.SkippingRestOfLine()) {
    while (lineMode_ && (lineLength_ > 0 || lineBuffer_.Held() > 0)) {
      if (lineLength_ == 0) {
        // Lines held behind a waiting one meet the limit here, as they would have on arrival.
        const size_t length = lineBuffer_.FindLine();
        const size_t line = length > 0 ? length : lineBuffer_.Held();
        if (DropsOverlongLine(line, length > 0 ? length - LineEnd().size() : line)) continue;
        lineLength_ = line;
      }
      if (!DeliverCurrentLine()) break;
    }
    if (!lineMode_) DeliverRaw();
  }
  lineBuffer_.Clear();
  lineLength_ = 0;
  TCustomSocksNetSocket::NotifySessionClosed(error);
}

// ---- waiting -------------------------------------------------------------------------

int TCustomSyncNetSocket::RunAndWait(bool& done, const std::function<void(intptr_t)>& routine,
                                     intptr_t userData) {
  done = false;
  if (routine) routine(userData);
  return WaitUntilDone(done);
}

int TCustomSyncNetSocket::WaitUntilDone(bool& done) {
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + std::chrono::milliseconds(Timeout);
  for (;;) {
    if (done) return 0;
    if ((Timeout > 0 && Clock::now() >= deadline) || QCoreApplication::closingDown() ||
        Terminated())
      return WaitTimedOut;
    PumpMessages();
    if (!done) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

}  // namespace tessaro::net
