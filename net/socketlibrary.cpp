// The socket library's life cycle and the resolution of hosts, ports and protocols.

#include "net/socketlibrary.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <unistd.h>
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>

#include "net/socketerrors.h"

namespace tessaro::net {

namespace {

// Shared by the whole process, and every field is read and written under `lock`. `loaded` may drop
// only while useCount is zero or below. The version bytes may change only while not loaded, unless
// the value is unchanged.
struct LibraryState {
  std::mutex lock;
  bool loaded = false;
  int useCount = 0;
  uint8_t reqVerLow = 1;
  uint8_t reqVerHigh = 1;
};

// The function-local static is built on first use, and its initialisation is thread-safe under
// C++11.
LibraryState& Library() {
  static LibraryState state;
  return state;
}

// snprintf truncates past 511 characters. `format` must take exactly one %s followed by one %d, in
// that order.
std::string Format(const char* format, const std::string& text, int code) {
  char buffer[512];
  std::snprintf(buffer, sizeof buffer, format, text.c_str(), code);
  return buffer;
}

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// RFC 6761: names under "invalid" never resolve, and resolvers should say so at once.
bool UnderInvalidDomain(std::string name) {
  // Trimming, lowercasing and dropping one trailing dot make " Foo.INVALID. " compare as
  // "foo.invalid".
  name = Lower(TrimText(name));
  if (!name.empty() && name.back() == '.') name.pop_back();
  // ".invalid" is 8 characters, so size > 8 requires at least one character before it: "x.invalid"
  // matches, ".invalid" alone does not.
  return name == "invalid" || (name.size() > 8 && name.ends_with(".invalid"));
}

}  // namespace

// ---- library state -------------------------------------------------------------------

void LoadWinSock() {
  // Registering the event type here keeps the first-use behaviour: nothing of the
  // component touches Qt or the system before a socket service is needed.
  SocketMessageEventType();
  std::lock_guard guard(Library().lock);
  Library().loaded = true;
}

void UnloadWinSock() {
  std::lock_guard guard(Library().lock);
  // The flag drops only with no users left, so a call while sockets are still counted leaves the
  // library marked loaded.
  if (Library().loaded && Library().useCount <= 0) Library().loaded = false;
}

void EnterWinSockUse() {
  std::lock_guard guard(Library().lock);
  ++Library().useCount;
}

void LeaveWinSockUse() {
  bool unload;
  {
    std::lock_guard guard(Library().lock);
    // The decrement and test happen under the lock. UnloadWinSock rechecks the count under the
    // lock too, so an EnterWinSockUse that slips in between keeps the library loaded.
    unload = --Library().useCount < 1;
  }
  // This is called after the guard is released because UnloadWinSock takes the same non-recursive
  // mutex.
  if (unload) UnloadWinSock();
}

bool WinSockLoaded() {
  std::lock_guard guard(Library().lock);
  return Library().loaded;
}

int WinSockUseCount() {
  std::lock_guard guard(Library().lock);
  return Library().useCount;
}

uint8_t WinSockReqVerLow() {
  std::lock_guard guard(Library().lock);
  return Library().reqVerLow;
}

uint8_t WinSockReqVerHigh() {
  std::lock_guard guard(Library().lock);
  return Library().reqVerHigh;
}

bool SetWinSockReqVerLow(uint8_t value) {
  std::lock_guard guard(Library().lock);
  // A different value is refused while loaded; setting the current value always succeeds.
  if (value != Library().reqVerLow && Library().loaded) return false;
  Library().reqVerLow = value;
  return true;
}

bool SetWinSockReqVerHigh(uint8_t value) {
  std::lock_guard guard(Library().lock);
  if (value != Library().reqVerHigh && Library().loaded) return false;
  Library().reqVerHigh = value;
  return true;
}

// A single mutex shared by every caller, created on the first call.
std::mutex& WindowClassLock() {
  static std::mutex lock;
  return lock;
}

QEvent::Type SocketMessageEventType() {
  // The static makes registerEventType run once, so every call returns the same event type.
  static const QEvent::Type type = static_cast<QEvent::Type>(QEvent::registerEventType());
  return type;
}

// A guarded call keeps the library in use for its duration, so that a socket destroyed
// meanwhile cannot unload it under the call.
namespace {
// Entering before loading means the count already covers the call when the library is marked
// loaded. The destructor's leave may unload it again once the last user is gone.
struct GuardedUse {
  GuardedUse() {
    EnterWinSockUse();
    LoadWinSock();
  }
  ~GuardedUse() { LeaveWinSockUse(); }
  // Copying is deleted so that each enter is matched by exactly one leave.
  GuardedUse(const GuardedUse&) = delete;
  GuardedUse& operator=(const GuardedUse&) = delete;
};
}  // namespace

// ---- text helpers --------------------------------------------------------------------

std::string TrimText(std::string_view text) {
  size_t first = 0;
  size_t last = text.size();
  while (first < last && static_cast<unsigned char>(text[first]) <= ' ') ++first;
  while (last > first && static_cast<unsigned char>(text[last - 1]) <= ' ') --last;
  return std::string(text.substr(first, last - first));
}

// Accepts exactly four decimal groups, each at most 255. Only spaces may come before or after, and
// a tab anywhere makes it false. Empty text has no dots and gives false.
bool IsDottedIp(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  if (i < text.size() && text[i] == '.') return false;
  int dots = 0;
  uint32_t number = 0;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c >= '0' && c <= '9') {
      // Clamping at 100000 keeps a long run of digits from wrapping around while still leaving the
      // group above 255, so the group is rejected.
      number = std::min<uint32_t>(number * 10 + static_cast<uint32_t>(c - '0'), 100000);
    } else if (c == '.') {
      ++dots;
      // A dot is rejected when it is the fourth dot, when it ends a group above 255, or when it is
      // not followed by a digit. So "1..2.3" and "1.2.3." fail.
      if (dots > 3 || number > 255 || i + 1 >= text.size() || text[i + 1] < '0' ||
          text[i + 1] > '9')
        return false;
      number = 0;
    } else {
      // Only spaces may follow the address.
      for (; i < text.size(); ++i)
        if (text[i] != ' ') return false;
      break;
    }
  }
  return dots == 3 && number <= 255;
}

// Skips leading spaces and stops at the first non-digit, clamping at UINT32_MAX. "80abc" gives 80,
// and "" or "abc" gives 0.
uint32_t ParseDecimal(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  uint64_t value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
    value = std::min<uint64_t>(value * 10 + static_cast<uint64_t>(text[i] - '0'), UINT32_MAX);
  return static_cast<uint32_t>(value);
}

// `address` is taken in network byte order, the way inet_addr and sockaddr_in hold it.
std::string DottedAddress(uint32_t address) {
  char text[INET_ADDRSTRLEN];
  in_addr in{};
  in.s_addr = address;
  inet_ntop(AF_INET, &in, text, sizeof text);
  return text;
}

// ---- resolution ----------------------------------------------------------------------

namespace {

// One look-up in the services or protocols database: 0 with the entry's number (port or
// protocol) in `number`, or the component's code. The entry's texts live in a buffer that
// grows while the system says it is too small.
template <typename Entry, typename Call, typename Pick>
int LookUpDatabase(Call call, Pick pick, int& number) {
  // The buffer starts at 1024 bytes and doubles on ERANGE up to 1 MiB. An ERANGE at that size
  // stops the retries and ends as 11003.
  std::vector<char> buffer(1024);
  for (;;) {
    Entry found{};
    Entry* result = nullptr;
    const int status = call(&found, buffer.data(), buffer.size(), &result);
    if (status == ERANGE && buffer.size() < (size_t(1) << 20)) {
      buffer.resize(buffer.size() * 2);
      continue;
    }
    // A status of 0 with no entry means the name is not in the database, which maps to 11004.
    if (status != 0 || result == nullptr) return SocketErrorFromDatabase(status);
    number = pick(*result);
    return 0;
  }
}

}  // namespace

// Returns 0 with at least one IPv4 address in `entry`, or the component's code with `entry` left
// empty.
int LookupHostByName(const std::string& name, THostEntry& entry) {
  GuardedUse use;
  entry = {};
  // Names under "invalid" fail at once with 11001, without asking the resolver.
  if (UnderInvalidDomain(name)) return WSAHOST_NOT_FOUND;
  addrinfo hints{};
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_STREAM;  // one answer per address, not one per socket type
  hints.ai_flags = AI_CANONNAME;
  addrinfo* list = nullptr;
  const int result = getaddrinfo(name.c_str(), nullptr, &hints, &list);
  // errno is passed along because it carries the real cause only when getaddrinfo returns
  // EAI_SYSTEM.
  if (result != 0) return SocketErrorFromLookup(result, errno);
  for (addrinfo* a = list; a; a = a->ai_next) {
    if (a->ai_family != AF_INET || !a->ai_addr) continue;
    if (entry.name.empty() && a->ai_canonname) entry.name = a->ai_canonname;
    const uint32_t address = reinterpret_cast<sockaddr_in*>(a->ai_addr)->sin_addr.s_addr;
    // Duplicate addresses are skipped, and the rest keep the resolver's order.
    if (std::find(entry.addresses.begin(), entry.addresses.end(), address) == entry.addresses.end())
      entry.addresses.push_back(address);
  }
  freeaddrinfo(list);
  // With no canonical name from the resolver, the queried name is used as given.
  if (entry.name.empty()) entry.name = name;
  // A successful getaddrinfo that yields no IPv4 address is still reported as "No Data" (11004).
  return entry.addresses.empty() ? WSANO_DATA : 0;
}

int LookupHostByAddr(uint32_t address, std::string& name) {
  GuardedUse use;
  sockaddr_in in{};
  in.sin_family = AF_INET;
  in.sin_addr.s_addr = address;
  char host[NI_MAXHOST];
  // NI_NAMEREQD makes the call fail when no name exists, instead of returning the numeric address
  // as the name.
  const int result = getnameinfo(reinterpret_cast<sockaddr*>(&in), sizeof in, host, sizeof host,
                                 nullptr, 0, NI_NAMEREQD);
  if (result != 0) return SocketErrorFromLookup(result, errno);
  name = host;
  return 0;
}

uint32_t NetSocketResolveHost(const std::string& text) {
  if (text.empty() || text.size() > 256)
    throw ESocketException("NetSocketResolveHost: '" + text + "' Invalid Hostname.");
  if (IsDottedIp(text)) {
    const std::string trimmed = TrimText(text);
    const in_addr_t address = inet_addr(trimmed.c_str());
    if (address == INADDR_NONE && trimmed != "255.255.255.255")
      throw ESocketException("NetSocketResolveHost: '" + text + "' Invalid IP address.");
    return address;
  }
  THostEntry entry;
  const int error = LookupHostByName(TrimText(text), entry);
  if (error != 0)
    throw ESocketException(
        Format("NetSocketResolveHost: Cannot convert host address '%s', Error #%d", text, error));
  // LookupHostByName returns 0 only with at least one address, so front() is valid here.
  return entry.addresses.front();
}

uint16_t NetSocketResolvePort(const std::string& port, const std::string& proto) {
  // A number beyond 65535 would silently name another port once cut to 16 bits.
  if (port.empty() || port.size() >= 32 ||
      (port[0] >= '0' && port[0] <= '9' && ParseDecimal(port) > 65535))
    throw ESocketException("NetSocketResolvePort: Invalid Port.");
  if (proto.empty() || proto.size() >= 32)
    throw ESocketException("NetSocketResolvePort: Invalid Proto.");
  // Text that starts with a digit is read as a number; "8080" gives 8080 and "80x" gives 80. The
  // range was already checked above.
  if (port[0] >= '0' && port[0] <= '9') return static_cast<uint16_t>(ParseDecimal(port));
  GuardedUse use;
  const std::string name = TrimText(port);
  const std::string protocol = TrimText(proto);
  int number = 0;
  const int error = LookUpDatabase<servent>(
      [&](servent* e, char* buffer, size_t size, servent** found) {
        return getservbyname_r(name.c_str(), protocol.c_str(), e, buffer, size, found);
      },
      [](const servent& e) { return e.s_port; }, number);
  if (error != 0)
    throw ESocketException(
        Format("NetSocketResolvePort: Cannot convert port '%s', Error #%d", port, error));
  // s_port is stored in network byte order, so ntohs turns it into the host-order port number.
  return ntohs(static_cast<uint16_t>(number));
}

int NetSocketResolveProto(const std::string& text) {
  if (text.empty() || text.size() >= 32)
    throw ESocketException("NetSocketResolveProto: Invalid Protocol.");
  // A leading digit makes the value a number, used as given.
  if (text[0] >= '0' && text[0] <= '9') return static_cast<int>(ParseDecimal(text));
  const std::string name = Lower(TrimText(text));
  // "tcp", "udp" and "raw", in any case, are answered from the system constants without the
  // protocols database.
  if (name == "tcp") return IPPROTO_TCP;
  if (name == "udp") return IPPROTO_UDP;
  if (name == "raw") return IPPROTO_RAW;
  GuardedUse use;
  int number = 0;
  const int error = LookUpDatabase<protoent>(
      [&](protoent* e, char* buffer, size_t size, protoent** found) {
        return getprotobyname_r(name.c_str(), e, buffer, size, found);
      },
      [](const protoent& e) { return e.p_proto; }, number);
  if (error != 0)
    throw ESocketException(
        Format("NetSocketResolveProto: Cannot convert protocol '%s', Error #%d", text, error));
  return number;
}

// Only a bad length throws. Any lookup failure returns nullopt, and its error code is discarded.
std::optional<THostEntry> NetSocketGetHostByName(const std::string& name) {
  if (name.empty() || name.size() > 256)
    throw ESocketException("NetSocketGetHostByName: Invalid Hostname.");
  THostEntry entry;
  if (LookupHostByName(name, entry) != 0) return std::nullopt;
  return entry;
}

std::string QueryLocalHostName() {
  GuardedUse use;
  char name[64] = {};
  // Passing one byte less than the zeroed buffer keeps a terminating zero even when a long host
  // name is truncated.
  if (gethostname(name, sizeof name - 1) != 0) throw ESocketException("Winsock.GetHostName failed");
  return name;
}

const std::vector<std::string>& ListLocalAddresses() {
  // The single static vector is cleared and refilled on each call, so a reference returned earlier
  // sees the new contents. A failure of QueryLocalHostName throws out of here.
  static std::vector<std::string> addresses;
  addresses.clear();
  // A host whose own name does not resolve simply has no address to show.
  if (const auto entry = NetSocketGetHostByName(QueryLocalHostName()))
    for (uint32_t address : entry->addresses) addresses.push_back(DottedAddress(address));
  return addresses;
}

}  // namespace tessaro::net
