#pragma once
// TCustomSocksNetSocket: a TCP client that can reach its target through a SOCKS proxy
// (SOCKS 4, 4A or 5, optionally with user and password). The proxy is used only when
// SocksServer is set; Connect then opens the connection to the proxy and runs the
// handshake before the application sees OnSessionConnected. Without a proxy every
// operation is the plain socket's.

#include <array>
#include <string>
#include <vector>

#include "net/netsocket.h"

namespace tessaro::net {

enum TSocksAuthentication : uint8_t { socksNoAuthentication, socksAuthenticateUsercode };
enum TSocksAuthState : uint8_t {
  socksAuthStart,
  socksAuthSuccess,
  socksAuthFailure,
  socksAuthNotRequired
};

using TSocksErrorEvent =
    std::function<void(TCustomNetSocket* sender, int32_t error, const std::string& message)>;
using TSocksAuthStateEvent = std::function<void(TCustomNetSocket* sender, TSocksAuthState state)>;

class TCustomSocksNetSocket : public TCustomNetSocket {
 public:
  explicit TCustomSocksNetSocket(QObject* owner = nullptr);

  const std::string& SocksServer() const { return socksServer_; }
  virtual void SetSocksServer(const std::string& value);
  const std::string& SocksPort() const { return socksPort_; }
  virtual void SetSocksPort(const std::string& value);
  const std::string& SocksLevel() const { return socksLevel_; }
  void SetSocksLevel(const std::string& value);
  std::string SocksUsercode;
  std::string SocksPassword;
  TSocksAuthentication SocksAuthentication = socksNoAuthentication;

  // What the SOCKS 5 proxy reported as its bound address and port.
  const std::string& SocksBoundAddr() const { return boundAddr_; }
  const std::string& SocksBoundPort() const { return boundPort_; }

  TSocketEvent OnSocksConnected;
  TSocksErrorEvent OnSocksError;
  TSocksAuthStateEvent OnSocksAuthState;

  void ResetSettings() override;
  int GetRcvdCount() override;
  bool NotifyDataAvailable(uint16_t error) override;
  void NotifySessionConnected(uint16_t error) override;
  void NotifySessionClosed(uint16_t error) override;
  int RecvRaw(char* buffer, int length, int flags = 0) override;
  void Connect() override;
  void Listen() override;

  virtual void NotifySocksConnected(uint16_t error);
  virtual void NotifySocksError(int32_t error, const std::string& message);
  virtual void NotifySocksAuthState(TSocksAuthState state);

 protected:
  // True while the proxy handshake runs; the data then belongs to the handshake.
  bool InSocksHandshake() const { return socksState_ != 0; }

 private:
  bool ReceiveReply();
  void SendConnectRequest();
  void SendAuthentication();
  void SocksFail(int32_t error, const std::string& message);
  void SocksSucceeded(int replyLength);
  bool Level4() const { return !socksLevel_.empty() && socksLevel_[0] == '4'; }

  std::string socksServer_, socksPort_;
  bool socksServerAssigned_ = false, socksPortAssigned_ = false;
  std::string socksLevel_ = "5";
  uint8_t socksState_ = 0;  // 0 data, 1 method, 2 authentication, 3 connect request
  uint8_t authMethod_ = 0;
  // Replies are at most 262 bytes (a SOCKS 5 reply naming its bound host); what comes
  // after a reply in the same read is the application's first data.
  std::array<char, 512> rcvBuf_{};
  int rcvCnt_ = 0;
  std::vector<char> leftover_;
  std::string boundAddr_, boundPort_;
  uint16_t targetPort_ = 0;
};

}  // namespace tessaro::net
