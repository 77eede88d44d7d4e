#pragma once
// Process-wide services of the socket component: the socket library's use count and its
// two locks, name, port and protocol resolution, the local host's name and addresses.
//
// There is no library to load on Linux: the system calls are always there. What stays is
// the observable life cycle. The first use of any socket service "loads" the library
// (it registers the component's event type with Qt and fixes the requested version), the
// use count is raised by each socket and around each guarded call, and the library counts
// as unloaded again when the count falls below 1. Both locks exist and guard what they
// guard elsewhere: the library state, and the registration of the sockets' event windows.

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <QEvent>

namespace tessaro::net {

// ---- library state -------------------------------------------------------------------

// Marks the library as loaded on first use (under the library lock).
void LoadWinSock();
// Forgets the loaded state when it is loaded and no socket uses it.
void UnloadWinSock();
// Raise and lower the use count; lowering it below 1 unloads.
void EnterWinSockUse();
void LeaveWinSockUse();
bool WinSockLoaded();
int WinSockUseCount();

// The requested version (1.1 by default), process-wide; it can only change while the
// library is not loaded. Returns false when the change is refused.
uint8_t WinSockReqVerLow();
uint8_t WinSockReqVerHigh();
bool SetWinSockReqVerLow(uint8_t value);
bool SetWinSockReqVerHigh(uint8_t value);

// The lock of the sockets' event windows, and the count of windows that exist.
std::mutex& WindowClassLock();

// The Qt event type that carries every socket message (registered once, at first use).
QEvent::Type SocketMessageEventType();

// ---- text helpers --------------------------------------------------------------------

// Leading and trailing characters up to the space removed.
std::string TrimText(std::string_view text);
// True for four decimal numbers of at most 255 separated by dots, spaces around allowed.
bool IsDottedIp(std::string_view text);
// The value of the decimal digits after leading spaces; 0 when there are none.
uint32_t ParseDecimal(std::string_view text);

// ---- resolution ----------------------------------------------------------------------

struct THostEntry {
  std::string name;                 // the canonical name
  std::vector<uint32_t> addresses;  // IPv4, network order, in the system's order
};

// Looks a name up (IPv4 only). Returns 0 and fills the entry, or the component's error
// code. Names under the reserved top-level domain "invalid" are never looked up: they
// are not found, at once, and nothing leaves the machine.
int LookupHostByName(const std::string& name, THostEntry& entry);
// The name of an IPv4 address (network order); 0 or the component's error code.
int LookupHostByAddr(uint32_t address, std::string& name);

// IPv4 address in network order, from dotted text or by name. Raises ESocketException.
uint32_t NetSocketResolveHost(const std::string& text);
// Port number in host order, from digits or a service name. Raises ESocketException.
uint16_t NetSocketResolvePort(const std::string& port, const std::string& proto);
// Protocol number. Raises ESocketException.
int NetSocketResolveProto(const std::string& text);
// Host entry of a name, none when it does not resolve. Raises ESocketException for an
// empty or overlong name.
std::optional<THostEntry> NetSocketGetHostByName(const std::string& name);

std::string QueryLocalHostName();
// The local host's addresses in dotted form; the list belongs to this module and is
// refilled on every call.
const std::vector<std::string>& ListLocalAddresses();

// Dotted form of an address in network order.
std::string DottedAddress(uint32_t address);

}  // namespace tessaro::net
