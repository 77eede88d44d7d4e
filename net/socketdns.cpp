// Asynchronous name and address lookups of a socket.
//
// The system lookup blocks, so it runs on a short-lived thread of its own; its result
// comes back as a posted message (1026 or 1027) handled on the socket's thread. A
// cancelled or superseded lookup is simply forgotten: its late completion carries a
// handle that is no longer the pending one and is ignored.

#include <arpa/inet.h>
#include <atomic>
#include <thread>

#include <QCoreApplication>

#include "net/netsocket.h"

namespace tessaro::net {

namespace {
std::atomic<intptr_t> nextLookupHandle{0};
}

void TCustomNetSocket::StartLookupThread(bool byName, const std::string& what, uint32_t address) {
  const intptr_t handle = ++nextLookupHandle;
  std::shared_ptr<LookupTarget> target = lookupTarget_;
  try {
    std::thread([target, handle, byName, what, address] {
      std::vector<std::string> results;
      int error;
      if (byName) {
        THostEntry entry;
        error = LookupHostByName(what, entry);
        for (uint32_t a : entry.addresses) results.push_back(DottedAddress(a));
      } else {
        std::string name;
        error = LookupHostByAddr(address, name);
        if (error == 0) results.push_back(name);
      }
      auto* msg = new TSocketMessage(byName ? MsgNameLookupDone : MsgAddrLookupDone, handle,
                                     MakeSelectParam(0, static_cast<uint16_t>(error)));
      msg->results = std::move(results);
      std::lock_guard guard(target->lock);
      if (target->receiver)
        QCoreApplication::postEvent(target->receiver, msg);
      else
        delete msg;
    }).detach();
  } catch (const std::system_error&) {
    // No thread to be had (the process is at its limit): the lookup cannot start for
    // want of resources, which the component's codes call "No buffer space available".
    RaiseSocketErrorFmt("%s: can't start DNS lookup, error #%d", what, WSAENOBUFS);
    return;
  }
  dnsLookupHandle_ = handle;
}

void TCustomNetSocket::DnsLookup(const std::string& hostName) {
  LoadWinSock();
  if (hostName.empty()) {
    RaiseSocketError("DNS lookup: invalid host name.");
    NotifyDnsLookupDone(WSAEINVAL);
    return;
  }
  dnsLookupHandle_ = 0;
  dnsResult_.clear();
  dnsResultList_.clear();
  if (IsDottedIp(hostName)) {
    const std::string trimmed = TrimText(hostName);
    const in_addr_t address = inet_addr(trimmed.c_str());
    if (address != INADDR_NONE || trimmed == "255.255.255.255") {
      dnsResult_ = DottedAddress(address);
      dnsResultList_.push_back(dnsResult_);
      NotifyDnsLookupDone(0);
      return;
    }
  }
  StartLookupThread(true, hostName, 0);
}

void TCustomNetSocket::ReverseDnsLookup(const std::string& address) {
  LoadWinSock();
  if (address.empty() || address.size() > 256) {
    RaiseSocketError("ReverseDnsLookup: Invalid host name.");
    NotifyDnsLookupDone(WSAEINVAL);
    return;
  }
  dnsLookupHandle_ = 0;
  dnsResult_.clear();
  dnsResultList_.clear();
  StartLookupThread(false, address, inet_addr(TrimText(address).c_str()));
}

void TCustomNetSocket::CancelLookup() {
  if (dnsLookupHandle_ == 0) return;
  dnsLookupHandle_ = 0;
  if (!destroying_) NotifyDnsLookupDone(WSAEINTR);
}

void TCustomNetSocket::FinishLookup(TSocketMessage& msg) {
  if (msg.wParam != dnsLookupHandle_ || dnsLookupHandle_ == 0) return;
  dnsLookupHandle_ = 0;
  const auto error = static_cast<uint16_t>((msg.lParam >> 16) & 0xFFFF);
  if (error == 0 && !msg.results.empty()) {
    dnsResultList_ = msg.results;
    dnsResult_ = dnsResultList_.front();
  }
  NotifyDnsLookupDone(error);
}

}  // namespace tessaro::net
