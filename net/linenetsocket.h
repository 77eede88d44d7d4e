#pragma once
// The socket classes the application uses.
//
// TCustomLineNetSocket adds an optional line mode: received bytes are collected until the
// line end, and the data event then sees exactly one line at a time (ReceiveText or
// ReceiveBytes give that line, line end included). A line the handler does not read, or
// reads only in part, waits whole at the front and is offered again when new data arrives
// or the application reads; only a socket without a data handler drops its lines. It also
// offers echo and simple line editing for terminal-like peers. With LinesPerTurn, lines are
// handed out a few at a time, each turn of the event loop its share, so that a peer that floods
// the socket never holds the event loop. TCustomSyncNetSocket adds waiting for a flag while the
// event loop runs. TNetSocket is the class forms and frames create.

#include <functional>
#include <string>

#include "net/linebuffer.h"
#include "net/socksnetsocket.h"

namespace tessaro::net {

using TLineLimitEvent =
    std::function<void(TCustomNetSocket* sender, int receivedLength, bool& clearData)>;

class TCustomLineNetSocket : public TCustomSocksNetSocket {
 public:
  explicit TCustomLineNetSocket(QObject* owner = nullptr);
  ~TCustomLineNetSocket() override;

  bool LineMode() const { return lineMode_; }
  virtual void SetLineMode(bool value);
  const std::string& LineEnd() const { return lineBuffer_.LineEnd(); }
  void SetLineEnd(const std::string& value) { lineBuffer_.SetLineEnd(value); }
  // A line with more bytes than this before its line end is dropped, whichever receives
  // carry it (0 or less: no limit).
  int LineLimit = 65536;
  bool LineEcho = false;
  bool LineEdit = false;
  // At most this many lines are handed out per socket message, that is per turn of the event
  // loop, and at most LinesPerTurnReadBytes read from the system (0 or less: every complete
  // line at once, and all the system holds). A read takes no more than the lines the turn may
  // still hand out, and nothing is read while a complete line waits in the store: the rest
  // stays with the system, whose flow control holds a flooding peer back, and the close, which
  // comes once the system holds nothing more, finds a turn's lines at most in the store.
  int LinesPerTurn = 0;

  TLineLimitEvent OnLineLimitExceeded;

  void HandleSocketMessage(TSocketMessage& msg) override;
  int GetRcvdCount() override;
  bool NotifyDataAvailable(uint16_t error) override;
  void NotifySessionClosed(uint16_t error) override;
  int RecvRaw(char* buffer, int length, int flags = 0) override;
  void Dup(int newHandle) override;

  virtual void NotifyLineLimitExceeded(int receivedLength, bool& clearData);
  // Rewrites newly received bytes: backspace and tab editing, with echo when asked.
  virtual void EditLine(std::string& received);
  // Sends the text and the line end; returns the bytes queued (0 for an empty text, -1
  // when the socket cannot send).
  virtual int SendLine(const std::string& text);

  // Bytes waiting in the line store (what the next deliveries will hand out).
  size_t HeldCount() const { return lineBuffer_.Held(); }
  // With LinesPerTurn, the most read from the system in one turn.
  static constexpr size_t LinesPerTurnReadBytes = 16384;

 private:
  // Raises the inherited data event once; reads made meanwhile belong to the delivery.
  bool RaiseDataHandler();
  // False when the handler left part of the current line unread: the line waits.
  bool DeliverCurrentLine();
  void DeliverRaw();
  void RedeliverBufferedData();
  void NoteApplicationRead(size_t count);
  // A line of the given length at the front, content bytes before its line end, is checked
  // against the limit: an overlong one is reported and, unless the handler keeps it, dropped.
  // True when it was dropped.
  bool DropsOverlongLine(size_t length, size_t content);
  size_t RoomBehindWaitingLine() const;
  // What the next read from the system may take.
  size_t RoomToRead();
  // Of the count bytes the system holds, those up to the end of the lines this turn may still
  // hand out (all of them when fewer lines end there).
  size_t UpToLinesLeft(size_t count);
  // With LinesPerTurn: this turn's lines have all gone out.
  bool LinesSpent() const { return LinesPerTurn > 0 && linesThisTurn_ >= LinesPerTurn; }
  // No line is being read, and a complete one waits in the store.
  bool CompleteLineHeld();
  // The rest comes on a later turn: the lines held from the event loop, what the system holds
  // when its read notification comes.
  void ContinueNextTurn();

  bool lineMode_ = false;
  TLineBuffer lineBuffer_;
  size_t lineLength_ = 0;  // unread bytes of the current line, at the front of the store
  bool lineFound_ = false;
  bool lineReceived_ = false;
  bool delivering_ = false;       // inside the data handler
  bool redeliverPosted_ = false;  // a message 1044 is on its way
  bool redelivering_ = false;     // handling message 1044
  int linesThisTurn_ = 0;         // lines handed out since the current socket message began
  size_t bytesThisTurn_ = 0;      // bytes read from the system since then
};

class TCustomSyncNetSocket : public TCustomLineNetSocket {
 public:
  explicit TCustomSyncNetSocket(QObject* owner = nullptr) : TCustomLineNetSocket(owner) {}

  int Timeout = 0;  // milliseconds; 0 waits without limit

  // Clears the flag, runs the routine (when there is one) and waits for the flag.
  virtual int RunAndWait(bool& done, const std::function<void(intptr_t)>& routine,
                         intptr_t userData);
  // 0 once the flag is set; 12001 on timeout, when the application or the socket's
  // thread is ending.
  virtual int WaitUntilDone(bool& done);
};

class TNetSocket : public TCustomSyncNetSocket {
 public:
  explicit TNetSocket(QObject* owner = nullptr) : TCustomSyncNetSocket(owner) {}
};

inline constexpr int WaitTimedOut = 12001;

}  // namespace tessaro::net
