// The SOCKS 4, 4A and 5 client handshakes.

#include "net/socksnetsocket.h"

#include <arpa/inet.h>
#include <algorithm>
#include <cstring>
#include <typeinfo>

namespace tessaro::net {

TCustomSocksNetSocket::TCustomSocksNetSocket(QObject* owner) : TCustomNetSocket(owner) {}

// Back to a direct connection: no proxy, level 5, handshake idle, and no handshake leftovers kept
// for the next reads.
void TCustomSocksNetSocket::ResetSettings() {
  TCustomNetSocket::ResetSettings();
  socksState_ = 0;
  socksServer_.clear();
  socksPort_.clear();
  socksServerAssigned_ = socksPortAssigned_ = false;
  socksLevel_ = "5";
  leftover_.clear();
}

// Allowed only while closed. An all-space value trims to empty and counts as unassigned, so
// Connect then goes direct.
void TCustomSocksNetSocket::SetSocksServer(const std::string& value) {
  if (State() != wsClosed) {
    RaiseSocketError("Can't change socks server if not closed");
    return;
  }
  socksServer_ = TrimText(value);
  socksServerAssigned_ = !socksServer_.empty();
}

void TCustomSocksNetSocket::SetSocksPort(const std::string& value) {
  if (State() != wsClosed) {
    RaiseSocketError("Can't change socks port if not closed");
    return;
  }
  socksPort_ = TrimText(value);
  socksPortAssigned_ = !socksPort_.empty();
}

// Only "4", "4A", "4a" and "5" pass; "4a" is stored as "4A" so the later comparisons with "4A"
// match. Level4 looks at the first character only, so both 4 and 4A take the SOCKS 4 path.
void TCustomSocksNetSocket::SetSocksLevel(const std::string& value) {
  if (State() != wsClosed) {
    RaiseSocketError("Can't change socks level if not closed");
    return;
  }
  if (value != "4" && value != "5" && value != "4A" && value != "4a") {
    RaiseSocketError("Invalid socks level. Must be 4, 4A or 5.");
    return;
  }
  socksLevel_ = value == "4a" ? "4A" : value;
}

void TCustomSocksNetSocket::Listen() {
  if (socksServerAssigned_) {
    RaiseSocketError("Listening is not supported thru socks server");
    return;
  }
  TCustomNetSocket::Listen();
}

void TCustomSocksNetSocket::Connect() {
  // A socket in use refuses the call before any handshake state is touched: the
  // connection it already carries must go on exactly as it was.
  if (HSocket() >= 0 && State() != wsClosed) {
    TCustomNetSocket::Connect();
    return;
  }
  if (!socksServerAssigned_) {
    socksState_ = 0;  // a direct connection has no handshake, whatever came before
    TCustomNetSocket::Connect();
    return;
  }
  // The protocol is compared in lower case, so "TCP" passes as well.
  std::string proto = Proto();
  for (char& c : proto) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (proto != "tcp") {
    RaiseSocketError("tcp is the only protocol supported thru socks server");
    return;
  }
  // SOCKS 5 sends the target name, the user code and the password each behind a one-byte
  // length: a longer one cannot be said, and a cut length would garble the handshake.
  if (!Level4() &&
      (Addr().size() > 255 || SocksUsercode.size() > 255 || SocksPassword.size() > 255)) {
    RaiseSocketError("connect: socks 5 names and passwords are at most 255 bytes");
    return;
  }
  try {
    // The connection goes to the proxy; the target travels in the handshake.
    sin_.sin_port = htons(NetSocketResolvePort(socksPort_, Proto()));
    portResolved_ = true;
    sin_.sin_addr.s_addr = NetSocketResolveHost(socksServer_);
    addrResolved_ = true;
    // The target's own port is resolved now, in host order, and only sent in the connect request;
    // the target's address is resolved at request time for level 4, and left to the proxy for 4A
    // and 5.
    targetPort_ = NetSocketResolvePort(Port(), Proto());
  } catch (const ESocketException& e) {
    RaiseSocketError(std::string("connect: ") + e.what());
    return;
  }
  // State 1 waits for the connection to the proxy; the reply buffer and the bound address and port
  // start empty for this handshake.
  socksState_ = 1;
  rcvCnt_ = 0;
  leftover_.clear();
  boundAddr_.clear();
  boundPort_.clear();
  TCustomNetSocket::Connect();
  // A refused Connect leaves no handshake waiting for a later, adopted connection.
  if (HSocket() < 0 && State() == wsClosed) socksState_ = 0;
}

// ---- events --------------------------------------------------------------------------

void TCustomSocksNetSocket::NotifySocksConnected(uint16_t error) {
  if (OnSocksConnected) OnSocksConnected(this, error);
}

void TCustomSocksNetSocket::NotifySocksError(int32_t error, const std::string& message) {
  if (OnSocksError) OnSocksError(this, error, message);
}

void TCustomSocksNetSocket::NotifySocksAuthState(TSocksAuthState state) {
  if (OnSocksAuthState) OnSocksAuthState(this, state);
}

// In state 1 this reports the connection to the proxy, not to the target: the application's
// OnSessionConnected is held back until SocksSucceeded or SocksFail calls here again with the
// state at 0. A failed connection clears the state and is passed on at once.
void TCustomSocksNetSocket::NotifySessionConnected(uint16_t error) {
  if (socksState_ != 1) {
    TCustomNetSocket::NotifySessionConnected(error);
    return;
  }
  NotifySocksConnected(error);
  if (error != 0) {
    socksState_ = 0;
    TCustomNetSocket::NotifySessionConnected(error);
    return;
  }
  if (Level4()) {
    SendConnectRequest();
    return;
  }
  // Method request: version 5, one method offered, 2 (user and password) when usercode
  // authentication is chosen, else 0 (none). Send errors are swallowed here.
  authMethod_ = SocksAuthentication == socksAuthenticateUsercode ? 2 : 0;
  const char request[3] = {5, 1, static_cast<char>(authMethod_)};
  try {
    Send(request, sizeof request);
  } catch (...) {
  }
}

void TCustomSocksNetSocket::NotifySessionClosed(uint16_t error) {
  // A close during authentication also reports the authentication as failed, before the close
  // itself.
  if (socksState_ == 2) NotifySocksAuthState(socksAuthFailure);
  TCustomNetSocket::NotifySessionClosed(error);
}

// ---- handshake -----------------------------------------------------------------------

void TCustomSocksNetSocket::SendConnectRequest() {
  // State 3 waits for the connect reply, read again from the start of the buffer.
  socksState_ = 3;
  rcvCnt_ = 0;
  std::string request;
  const std::string& target = Addr();
  if (Level4()) {
    uint32_t address = htonl(1);  // 0.0.0.1: the proxy resolves the name (4A)
    if (socksLevel_ == "4") {
      try {
        // SOCKS 4 needs the address itself; a failed lookup is reported as 20017 and the handle
        // closed.
        address = NetSocketResolveHost(target);
      } catch (const std::exception& e) {
        NotifySocksError(20017, std::string("ESocketException ") + e.what());
        CloseSocketHandle(true, 20017);
        return;
      }
    }
    // Version 4, command 1 (connect), the port high byte first (8080 = 0x1F90 gives 0x1F, 0x90),
    // the four address bytes in network order, the user id and a NUL, then for 4A the target name
    // and a NUL.
    request = {4, 1, static_cast<char>(targetPort_ >> 8), static_cast<char>(targetPort_ & 0xFF)};
    request.append(reinterpret_cast<const char*>(&address), 4);
    request += SocksUsercode;
    request.push_back('\0');
    if (socksLevel_ == "4A") {
      request += target;
      request.push_back('\0');
    }
  } else {
    // Version 5, connect, reserved 0, address type 3 (a name), the name's length byte, the name,
    // the port high byte first. Connect has refused names over 255 bytes, so the length byte holds
    // it.
    request = {5, 1, 0, 3, static_cast<char>(target.size())};
    request += target;
    request.push_back(static_cast<char>(targetPort_ >> 8));
    request.push_back(static_cast<char>(targetPort_ & 0xFF));
  }
  try {
    Send(request.data(), static_cast<int>(request.size()));
  } catch (...) {
  }
}

// User and password subnegotiation: version 1, then the user and the password each behind its
// length byte.
void TCustomSocksNetSocket::SendAuthentication() {
  socksState_ = 2;
  rcvCnt_ = 0;
  NotifySocksAuthState(socksAuthStart);
  std::string request;
  request.push_back(1);
  request.push_back(static_cast<char>(SocksUsercode.size()));
  request += SocksUsercode;
  request.push_back(static_cast<char>(SocksPassword.size()));
  request += SocksPassword;
  try {
    Send(request.data(), static_cast<int>(request.size()));
  } catch (...) {
  }
}

// The state is cleared before NotifySessionConnected, so that call goes to the plain socket and
// the application sees OnSessionConnected with the error. The codes used here (20001 to 20017) fit
// the 16-bit error.
void TCustomSocksNetSocket::SocksFail(int32_t error, const std::string& message) {
  NotifySocksError(error, message);
  socksState_ = 0;
  NotifySessionConnected(static_cast<uint16_t>(error));
  CloseSocketHandle(true, error);
}

// Replies can arrive in pieces: each call appends after what is already collected, and the states
// check rcvCnt_ before reading any byte. False when the buffer is full or nothing came.
bool TCustomSocksNetSocket::ReceiveReply() {
  const int room = static_cast<int>(rcvBuf_.size()) - rcvCnt_;
  if (room <= 0) return false;
  // The plain socket's RecvRaw, so that the leftover of an earlier handshake is never mixed into a
  // reply.
  const int n = TCustomNetSocket::RecvRaw(rcvBuf_.data() + rcvCnt_, room, 0);
  if (n <= 0) return false;
  rcvCnt_ += n;
  return true;
}

// Bytes read past the reply are the application's: with an 8-byte SOCKS 4 reply and 20 bytes read,
// 12 stay in leftover_. The state is 0 before NotifySessionConnected, so the application now sees
// the connection.
void TCustomSocksNetSocket::SocksSucceeded(int replyLength) {
  socksState_ = 0;
  leftover_.assign(rcvBuf_.begin() + replyLength, rcvBuf_.begin() + rcvCnt_);
  rcvCnt_ = 0;
  NotifySessionConnected(0);
  // Whatever followed the reply is the application's: hand it on through every layer
  // above, so that a line-mode socket splits it like any other data.
  if (!leftover_.empty() && HSocket() >= 0) NotifyDataAvailable(0);
}

bool TCustomSocksNetSocket::NotifyDataAvailable(uint16_t error) {
  if (socksState_ == 0) return TCustomNetSocket::NotifyDataAvailable(error);
  if (error != 0) {
    SocksFail(error, "data receive error");
    return true;
  }
  // Bytes as unsigned, so reply codes such as 90 compare as numbers.
  const auto byte = [this](int i) { return static_cast<uint8_t>(rcvBuf_[static_cast<size_t>(i)]); };
  switch (socksState_) {
    case 1:
      // A level 4 handshake sends its connect request directly from NotifySessionConnected and
      // never waits in state 1.
      if (Level4()) {
        SocksFail(20001, "TNetSocket logic error");
        return true;
      }
      ReceiveReply();
      if (rcvCnt_ < 2) return true;
      if (byte(0) != 5) {
        SocksFail(20002, "socks version error");
        return true;
      }
      if (byte(1) == 0) {
        // User and password were offered but the proxy chose none.
        if (authMethod_ != 0) NotifySocksAuthState(socksAuthNotRequired);
        SendConnectRequest();
      } else if (byte(1) == 2) {
        SendAuthentication();
      } else {
        SocksFail(20003, "authentification method not acceptable");
      }
      return true;
    // The authentication reply is exactly two bytes, version 1 and status 0 for success; a third
    // byte fails the handshake.
    case 2:
      ReceiveReply();
      if (rcvCnt_ < 1) return true;
      if (byte(0) != 1) {
        SocksFail(20002, "socks version error");
        return true;
      }
      if (rcvCnt_ > 2) {
        SocksFail(20001, "too much data availaible");
        return true;
      }
      if (rcvCnt_ < 2) return true;
      if (byte(1) != 0) {
        SocksFail(20015, "socks authentication failed");
        return true;
      }
      NotifySocksAuthState(socksAuthSuccess);
      SendConnectRequest();
      return true;
    case 3:
      ReceiveReply();
      // The SOCKS 4 reply is 8 bytes: a zero byte, then the status, 90 for granted; the bound port
      // and address are not read.
      if (Level4()) {
        if (rcvCnt_ < 8) return true;
        if (byte(0) != 0) {
          SocksFail(20002, "socks version error");
          return true;
        }
        switch (byte(1)) {
          case 90: SocksSucceeded(8); break;
          case 91: SocksFail(20016, "request rejected or failed"); break;
          case 92: SocksFail(20008, "connection refused"); break;
          case 93: SocksFail(20015, "authentification failed"); break;
          default: SocksFail(20012, "unassigned error #" + std::to_string(byte(1))); break;
        }
        return true;
      }
      if (rcvCnt_ < 1) return true;
      if (byte(0) != 5) {
        SocksFail(20002, "socks version error");
        return true;
      }
      if (rcvCnt_ < 2) return true;
      if (byte(1) != 0) {
        static const char* const replies[] = {
            "general SOCKS server failure", "connection not allowed by ruleset",
            "network unreachable",          "host unreachable",
            "connection refused",           "time to live expired",
            "command not supported",        "address type not supported"};
        // Codes 1 to 8 become 20004 to 20011 with the text replies[reply - 1]: 5 (connection
        // refused) gives 20008, the same code as the SOCKS 4 status 92.
        const int reply = byte(1);
        if (reply <= 8)
          SocksFail(20003 + reply, replies[reply - 1]);
        else
          SocksFail(20012, "unassigned error #" + std::to_string(reply));
        return true;
      }
      // Five bytes show the address type and, for a name, its length byte.
      if (rcvCnt_ < 5) return true;
      {
        int length;
        int portAt;
        // IPv4: 4 header bytes, 4 address bytes and 2 port bytes make 10, the port at 8. Name: 4
        // header bytes, the length byte, the name and 2 port bytes; a name of 11 bytes makes 18,
        // the port at 16. Any other type, IPv6 among them, fails.
        if (byte(3) == 1) {
          length = 10;
          portAt = 8;
        } else if (byte(3) == 3) {
          length = byte(4) + 7;
          portAt = 5 + byte(4);
        } else {
          SocksFail(20011, "address type not supported");
          return true;
        }
        if (rcvCnt_ < length) return true;
        if (byte(3) == 1) {
          uint32_t address;
          std::memcpy(&address, rcvBuf_.data() + 4, 4);
          boundAddr_ = DottedAddress(address);
        } else {
          boundAddr_.assign(rcvBuf_.data() + 5, byte(4));
        }
        // The port comes high byte first: 0x1F, 0x90 gives "8080".
        boundPort_ = std::to_string(byte(portAt) << 8 | byte(portAt + 1));
        SocksSucceeded(length);
      }
      return true;
    default: SocksFail(20013, "internal error"); return true;
  }
}

// ---- data after the handshake --------------------------------------------------------

int TCustomSocksNetSocket::GetRcvdCount() {
  // While a leftover is waiting, only its size is reported, not what waits in the socket.
  if (!leftover_.empty()) return static_cast<int>(leftover_.size());
  return TCustomNetSocket::GetRcvdCount();
}

// The leftover is served before the socket, and one call never joins it with fresh socket bytes,
// so it can return fewer bytes than are pending.
int TCustomSocksNetSocket::RecvRaw(char* buffer, int length, int flags) {
  if (leftover_.empty()) return TCustomNetSocket::RecvRaw(buffer, length, flags);
  const int count = std::min(length, static_cast<int>(leftover_.size()));
  if (count <= 0) return 0;
  std::memcpy(buffer, leftover_.data(), static_cast<size_t>(count));
  leftover_.erase(leftover_.begin(), leftover_.begin() + count);
  NoteReceiveProgress();
  return count;
}

}  // namespace tessaro::net
