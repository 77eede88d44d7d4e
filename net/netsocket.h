#pragma once
// TCustomNetSocket: a non-blocking TCP/UDP socket that lives on the thread that created
// it (the user-interface thread) and reports everything through event callbacks.
//
// The system's readiness notifications (QSocketNotifier) are turned into socket messages
// that are posted to the socket itself and handled from the thread's event loop, in
// order: a network event (1025) carries the socket handle and the event bits (connect,
// read, write, accept, close) with an error code; the name lookups complete with 1026 and
// 1027; 1028 closes, 1029 frees the socket, 1030 raises a test exception. Sends never
// block: data waits in a queue of fixed-size chunks and leaves as fast as the system
// takes it.

#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <netinet/in.h>
#include <sys/time.h>
#include <QEvent>
#include <QObject>

#include "net/socketerrors.h"
#include "net/socketlibrary.h"

class QSocketNotifier;

namespace tessaro::net {

enum TSocketState : uint8_t {
  wsInvalidState,
  wsOpened,
  wsBound,
  wsConnecting,
  wsSocksConnected,
  wsConnected,
  wsAccepting,
  wsListening,
  wsClosed
};

// Component options, combined as bits.
enum TNetSocketOption : uint8_t {
  wsoNoReceiveLoop = 1,  // one data event per read notification
  wsoTcpNoDelay = 2,     // no Nagle delay on connections
  wsoSIO_RCVALL = 4,     // receive-all on raw sockets: not available on Linux
};
using TNetSocketOptions = uint8_t;

enum TSocketLingerOnOff : uint8_t { wsLingerOff, wsLingerOn, wsLingerNoSet };
enum TSocketSendFlags : uint8_t { wsSendNormal, wsSendUrgent };

// Network event bits of message 1025.
inline constexpr uint16_t FD_READ = 1;
inline constexpr uint16_t FD_WRITE = 2;
inline constexpr uint16_t FD_OOB = 4;
inline constexpr uint16_t FD_ACCEPT = 8;
inline constexpr uint16_t FD_CONNECT = 16;
inline constexpr uint16_t FD_CLOSE = 32;

// Socket messages.
inline constexpr uint32_t MsgNetworkEvent = 1025;
inline constexpr uint32_t MsgNameLookupDone = 1026;
inline constexpr uint32_t MsgAddrLookupDone = 1027;
inline constexpr uint32_t MsgCloseNow = 1028;
inline constexpr uint32_t MsgRelease = 1029;
inline constexpr uint32_t MsgTestException = 1030;
inline constexpr uint32_t MsgRedeliverData = 1044;

// A socket message, posted to a socket (QCoreApplication::postEvent(socket, ...)).
// wParam is the socket handle (1025) or the lookup handle (1026, 1027); the low 16 bits
// of lParam hold the event bits, the high 16 bits the error code.
class TSocketMessage : public QEvent {
 public:
  TSocketMessage(uint32_t msg, intptr_t wParam, intptr_t lParam);
  uint32_t msg;
  intptr_t wParam;
  intptr_t lParam;
  uint64_t serial = 0;               // which handle of the socket a 1025 belongs to
  std::vector<std::string> results;  // a lookup's addresses or name
};

inline constexpr intptr_t MakeSelectParam(uint16_t events, uint16_t error) {
  return static_cast<intptr_t>(static_cast<uint32_t>(error) << 16 | events);
}

// One chunk of the send queue.
class TBuffer {
 public:
  explicit TBuffer(int size);  // 0 or less means 1514 bytes
  virtual ~TBuffer() = default;
  // Stores up to the room left; returns the bytes stored.
  int Write(const char* data, int length);
  // The bytes not yet sent.
  const char* Unsent(int& length) const;
  void MarkSent(int count);

  int Size() const { return size_; }
  int WrCount() const { return wrCount_; }
  int RdCount() const { return rdCount_; }

 private:
  std::unique_ptr<char[]> data_;
  int size_;
  int wrCount_ = 0;
  int rdCount_ = 0;
};

class TCustomNetSocket;

using TSocketEvent = std::function<void(TCustomNetSocket* sender, uint16_t error)>;
using TSendDataEvent = std::function<void(TCustomNetSocket* sender, int bytesSent)>;
using TChangeStateEvent =
    std::function<void(TCustomNetSocket* sender, TSocketState oldState, TSocketState newState)>;
using TSenderEvent = std::function<void(TCustomNetSocket* sender)>;
using TBgExceptionEvent =
    std::function<void(TCustomNetSocket* sender, const std::exception& e, bool& canClose)>;

class TCustomNetSocket : public QObject {
 public:
  explicit TCustomNetSocket(QObject* owner = nullptr);
  ~TCustomNetSocket() override;
  TCustomNetSocket(const TCustomNetSocket&) = delete;
  TCustomNetSocket& operator=(const TCustomNetSocket&) = delete;

  // ---- properties ------------------------------------------------------------------
  const std::string& Addr() const { return addrStr_; }
  void SetAddr(const std::string& value);
  const std::string& Port() const { return portStr_; }
  virtual void SetPort(const std::string& value);
  const std::string& Proto() const { return protoStr_; }
  virtual void SetProto(const std::string& value);
  const std::string& LocalAddr() const { return localAddrStr_; }
  void SetLocalAddr(const std::string& value);
  const std::string& LocalPort() const { return localPortStr_; }
  void SetLocalPort(const std::string& value);

  TSocketState State() const { return state_; }
  int LastError() const { return lastError_; }
  int64_t ReadCount() const { return readCount_; }
  int RcvdCount() { return GetRcvdCount(); }
  int HSocket() const { return hSocket_; }
  bool AllSent() const { return allSent_; }
  bool Paused() const { return paused_; }

  const std::string& DnsResult() const { return dnsResult_; }
  const std::vector<std::string>& DnsResultList() const { return dnsResultList_; }

  bool MultiThreaded = false;
  bool MultiCast = false;
  std::string MultiCastAddrStr;
  int MultiCastIpTTL = 1;
  bool ReuseAddr = false;
  TNetSocketOptions ComponentOptions = 0;
  int ListenBacklog = 5;
  TSocketLingerOnOff LingerOnOff = wsLingerOn;
  int LingerTimeout = 0;
  int FlushTimeout = 60;  // seconds a flush or a graceful close waits for queued bytes

  TSocketSendFlags SendFlags() const { return sendFlags_; }
  void SetSendFlags(TSocketSendFlags value);

  uint8_t ReqVerLow() const { return WinSockReqVerLow(); }
  void SetReqVerLow(uint8_t value);
  uint8_t ReqVerHigh() const { return WinSockReqVerHigh(); }
  void SetReqVerHigh(uint8_t value);

  // ---- events ----------------------------------------------------------------------
  TSocketEvent OnDataAvailable;
  TSocketEvent OnDataSent;
  TSendDataEvent OnSendData;
  TSocketEvent OnSessionClosed;
  TSocketEvent OnSessionAvailable;
  TSocketEvent OnSessionConnected;
  TChangeStateEvent OnChangeState;
  TSocketEvent OnDnsLookupDone;
  TSenderEvent OnError;
  TBgExceptionEvent OnBgException;

  // ---- operations, in the order of a connection's life -----------------------------
  virtual void HandleSocketMessage(TSocketMessage& msg);
  virtual void CreateHiddenWindow();
  virtual void DestroyHiddenWindow();
  virtual void TryToSend();
  virtual void ResetSettings();
  virtual void CloseSocketHandle(bool shutdownFirst, int error);
  virtual void AbortWithError(int error);
  virtual int GetRcvdCount();
  virtual void BindLocal();
  virtual int SendNow(const char* data, int length);

  virtual void RaiseSocketErrorFmt(const char* format, const std::string& text, int code);
  virtual void RaiseSocketError(const std::string& message);
  // "Error <code> in function <function>" and the code's text.
  virtual void RaiseLastSocketError(const std::string& function, int code);
  virtual void HandleBackgroundException(const std::exception& e);

  // True when a handler took the event.
  virtual bool NotifyDataAvailable(uint16_t error);
  virtual void NotifySessionAvailable(uint16_t error);
  virtual void NotifySessionConnected(uint16_t error);
  virtual void NotifySessionClosed(uint16_t error);
  virtual void NotifyDataSent(uint16_t error);
  virtual void NotifyChangeState(TSocketState oldState, TSocketState newState);
  virtual void NotifyDnsLookupDone(uint16_t error);
  virtual void NotifyError();

  virtual int RecvRaw(char* buffer, int length, int flags = 0);
  virtual int RecvFromRaw(char* buffer, int length, sockaddr_in& from);

  virtual void HandleConnectEvent(uint16_t error);
  virtual void HandleReadEvent(uint16_t error);
  virtual void HandleWriteEvent(uint16_t error);
  virtual void HandleAcceptEvent(uint16_t error);
  virtual void HandleCloseEvent(uint16_t error);

  virtual void Connect();
  virtual void CloseConnection();
  virtual void PostClose();
  virtual void PostRelease();
  virtual void AbortConnection();
  virtual void FlushSendQueue();
  virtual void DrainUntilClosed();
  virtual void Listen();
  virtual int Accept();

  virtual int ReceiveBytes(void* buffer, int length);
  virtual std::string ReceiveText();
  virtual int ReceiveFromAddr(void* buffer, int length, sockaddr_in& from);
  virtual int Send(const void* data, int length);
  virtual int SendToAddr(const void* data, int length, const sockaddr_in& to);
  virtual int SendText(const std::string& text);

  virtual void DnsLookup(const std::string& hostName);
  virtual void ReverseDnsLookup(const std::string& address);
  virtual void CancelLookup();

  virtual std::string GetPeerAddr();
  virtual std::string GetPeerPort();
  virtual int GetPeerSockAddr(sockaddr_in& addr);
  virtual std::string GetLocalPortText();
  virtual std::string GetLocalAddrText();
  virtual int GetLocalSockAddr(sockaddr_in& addr);

  static bool TimevalIsSet(const timeval& tv);
  static void TimevalClear(timeval& tv);
  // -1, 0 or 1 as a is earlier than, equal to or later than b.
  static int TimevalCompare(const timeval& a, const timeval& b);

  virtual void Dup(int newHandle);
  // Turns TCP keep-alive on for the current connection: after idleSeconds without traffic
  // the system probes the peer every intervalSeconds, and after probes unanswered probes
  // (or as long with sent data unacknowledged) the connection fails and the socket reports
  // a close. A peer gone without a word is noticed that way. False, with LastError, when
  // there is no connection or the system refuses a setting.
  virtual bool SetKeepAlive(int idleSeconds, int intervalSeconds, int probes);
  virtual void ShutDownSocket(int how);
  virtual void PauseEvents();
  virtual void ResumeEvents();
  virtual void QueueSendData(const void* data, int length);
  virtual void PumpMessages();

 protected:
  bool event(QEvent* e) override;

  void EnterState(TSocketState newState);
  void SetConnectedState();
  void ReceiveLoop(uint16_t error, bool forceLoop);
  void ApplyLinger();
  // Emulates the asynchronous select: which events are wanted from now on.
  void AsyncSelect(uint32_t eventMask);
  void ArmReadNotifier();
  void ArmWriteNotifier();
  void DropNotifiers();
  void DeleteBufferedData();
  bool SetSocketOption(int level, int option, int value, const char* name);
  // Counts receive calls that returned bytes (progress test of the receive loop).
  uint64_t ReceiveProgress() const { return receiveProgress_; }
  // Remembers errno of a failing call as the component's code and returns it.
  int NoteSystemError(int err);
  void SetLastError(int code) { lastError_ = code; }
  // A layer that hands out bytes it holds counts as progress of the receive loop.
  void NoteReceiveProgress() { ++receiveProgress_; }
  int WSAError() const { return wsaError_; }
  bool BeingDestroyed() const { return destroying_; }
  void CloseInvoked(bool value) { closeInvoked_ = value; }
  bool CloseInvoked() const { return closeInvoked_; }
  void ResolveSocketType(int protocol);
  bool Terminated() const { return terminated_; }

  // Address record of the target or of the accepted peer.
  sockaddr_in sin_{};
  bool addrAssigned_ = false, addrResolved_ = false;
  bool portAssigned_ = false, portResolved_ = false;
  bool protoAssigned_ = false, protoResolved_ = false;
  bool localPortResolved_ = false;
  uint16_t portNo_ = 0;  // host order
  int proto_ = 6;
  int socketType_ = 1;  // 1 stream, 2 datagram, 3 raw
  bool rawSocket_ = false;

 private:
  void OnReadReady();
  void OnWriteReady();
  void PostNetworkEvent(uint16_t events, uint16_t error);
  void CheckConnectCompletion();
  void FinishLookup(TSocketMessage& msg);
  void StartLookupThread(bool byName, const std::string& what, uint32_t address);
  bool FlushBeforeClose();
  void DiscardPendingInput();
  // Closes a handle whose set-up failed, so that a failed Listen or Connect leaks nothing.
  void AbandonHandle();
  bool ResolveForListen();

  std::string addrStr_, portStr_, protoStr_ = "tcp";
  std::string localAddrStr_ = "0.0.0.0", localPortStr_ = "0";
  int hSocket_ = -1;
  uint64_t handleSerial_ = 0;  // grows with every new handle, so stale messages are ignored
  TSocketState state_ = wsClosed;
  int lastError_ = 0;
  int64_t readCount_ = 0;
  uint64_t receiveProgress_ = 0;  // receive calls that returned bytes
  int wsaError_ = 0;              // error of the last failing system call
  uint16_t localPortNo_ = 0;
  bool connectPosted_ = false;

  std::deque<std::unique_ptr<TBuffer>> bufList_;
  int bufSize_ = 1460;
  int sndBufSize_ = 0;
  bool allSent_ = true;
  bool paused_ = false;
  bool closeInvoked_ = false;
  bool rcvdFull_ = false;
  bool destroying_ = false;
  bool terminated_ = false;
  TSocketSendFlags sendFlags_ = wsSendNormal;
  uint32_t selectEvent_ = 0;
  uint16_t currentEvent_ = 0;

  // Readiness watchers; a watcher is re-armed the way the system re-enables its
  // notifications: reading re-arms the read watcher, a blocked send the write watcher,
  // accepting the listener's.
  std::unique_ptr<QSocketNotifier> readNotifier_;
  std::unique_ptr<QSocketNotifier> writeNotifier_;

  // Name lookup.
  struct LookupTarget {
    std::mutex lock;
    QObject* receiver = nullptr;
  };
  std::shared_ptr<LookupTarget> lookupTarget_;
  intptr_t dnsLookupHandle_ = 0;
  std::string dnsResult_;
  std::vector<std::string> dnsResultList_;
};

}  // namespace tessaro::net
