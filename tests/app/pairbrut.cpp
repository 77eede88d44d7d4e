/*
 * Provides loopback test peers: a connected socket that writes exact bytes and reads lines or
 * everything until close, a thread that floods generated lines onto a descriptor, and a listener
 * that hands out one accepted peer at a time. Waits on the test thread poll with a zero timeout
 * and run the Qt event loop between polls, so the window on that same thread keeps answering.
 * Bytes received collect in recu_ until LitLigne or LitJusquaFin takes them out. The flood thread
 * touches only atomic members of its owner, and Arrete, called by the destructor, joins it.
 */
#include "tests/app/pairbrut.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QElapsedTimer>

#include <cerrno>
#include <chrono>

#include "tests/common/gui.h"

namespace tessaro::test {

namespace {

sockaddr_in Boucle(uint16_t port) {
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  a.sin_port = htons(port);
  return a;
}

void SansDelai(int fd) {
  const int un = 1;
  ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &un, sizeof un);
}

// Waits for the descriptor to be readable while the window's events run.
bool AttendLecture(int fd, int millisecondes) {
  QElapsedTimer minuterie;
  minuterie.start();
  for (;;) {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, 0) > 0) return true;
    if (minuterie.elapsed() >= millisecondes) return false;
    // Without this the loop would spin and the window, on this thread, could never send what is
    // awaited.
    QApplication::processEvents(QEventLoop::AllEvents, 5);
  }
}

}  // namespace

// The own descriptor is closed first so it is not leaked, and the source is set to -1 so its
// destructor leaves the moved descriptor open.
TPairBrut& TPairBrut::operator=(TPairBrut&& autre) noexcept {
  if (this != &autre) {
    Ferme();
    fd_ = autre.fd_;
    recu_ = std::move(autre.recu_);
    autre.fd_ = -1;
  }
  return *this;
}

TPairBrut TPairBrut::Appelle(uint16_t port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  SansDelai(fd);
  const sockaddr_in a = Boucle(port);
  // On failure a default peer is returned, whose fd_ of -1 makes Valide false.
  if (::connect(fd, reinterpret_cast<const sockaddr*>(&a), sizeof a) < 0) {
    ::close(fd);
    return TPairBrut();
  }
  return TPairBrut(fd);
}

bool TPairBrut::Ecrit(const std::string& octets) {
  size_t fait = 0;
  while (fait < octets.size()) {
    const ssize_t n = ::send(fd_, octets.data() + fait, octets.size() - fait, MSG_NOSIGNAL);
    if (n <= 0) return false;
    fait += size_t(n);
  }
  // The condition never holds, so this is only the pause that keeps the next write a packet of its
  // own.
  WaitFor([] { return false; }, 40);
  return true;
}

bool TPairBrut::Lit(int millisecondes) {
  // A timeout counts as success with nothing read; only a closed or failed recv returns false.
  if (!AttendLecture(fd_, millisecondes)) return true;
  char tampon[4096];
  const ssize_t n = ::recv(fd_, tampon, sizeof tampon, 0);
  if (n <= 0) return false;
  recu_.append(tampon, size_t(n));
  return true;
}

std::string TPairBrut::LitLigne(int millisecondes) {
  QElapsedTimer minuterie;
  minuterie.start();
  while (recu_.find('\n') == std::string::npos && minuterie.elapsed() < millisecondes)
    if (!Lit(int(millisecondes - minuterie.elapsed()))) break;
  const size_t fin = recu_.find('\n');
  // With recu_ "ab\ncd", fin is 2 and n is 3: "ab\n" is returned and "cd" stays for the next call.
  const size_t n = fin == std::string::npos ? recu_.size() : fin + 1;
  std::string ligne = recu_.substr(0, n);
  recu_.erase(0, n);
  return ligne;
}

std::string TPairBrut::LitJusquaFin(bool& ferme, int millisecondes) {
  QElapsedTimer minuterie;
  minuterie.start();
  ferme = false;
  while (minuterie.elapsed() < millisecondes)
    if (!Lit(int(millisecondes - minuterie.elapsed()))) {
      ferme = true;
      break;
    }
  // A moved-from string is left in an unspecified state, hence the clear.
  std::string tout = std::move(recu_);
  recu_.clear();
  return tout;
}

void TPairBrut::Ferme() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

TFlotBrut::TFlotBrut(int fd, std::function<std::string(long n)> ligne, size_t octetsMax,
                     int millisecondesMax) {
  fil_ = std::thread([this, fd, ligne = std::move(ligne), octetsMax, millisecondesMax] {
    const auto fin =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(millisecondesMax);
    std::string reste;
    for (long n = 0; !arret_ && ecrits_ < octetsMax && std::chrono::steady_clock::now() < fin;) {
      // A new line is generated only once the previous one is fully sent; a partial send keeps its
      // rest.
      if (reste.empty()) reste = ligne(n++);
      pollfd p{fd, POLLOUT, 0};
      // The 50 ms bound lets the loop recheck the stop flag and the deadline while the socket
      // stays full.
      if (::poll(&p, 1, 50) <= 0) continue;
      const ssize_t fait = ::send(fd, reste.data(), reste.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
      if (fait < 0) {
        // Transient errors retry; any other marks the connection cut.
        if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) continue;
        coupe_ = true;
        break;
      }
      ecrits_ += size_t(fait);
      reste.erase(0, size_t(fait));
    }
    enCours_ = false;
  });
}

void TFlotBrut::Arrete() {
  arret_ = true;
  if (fil_.joinable()) fil_.join();
}

TEcouteurBrut::TEcouteurBrut(uint16_t port) {
  fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  const int un = 1;
  ::setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &un, sizeof un);
  const sockaddr_in a = Boucle(port);
  // Leaving fd_ at -1 makes Ecoute false and Accepte return an invalid peer.
  if (::bind(fd_, reinterpret_cast<const sockaddr*>(&a), sizeof a) < 0 || ::listen(fd_, 5) < 0) {
    ::close(fd_);
    fd_ = -1;
  }
}

TEcouteurBrut::~TEcouteurBrut() {
  if (fd_ >= 0) ::close(fd_);
}

TPairBrut TEcouteurBrut::Accepte(int millisecondes) {
  if (fd_ < 0 || !AttendLecture(fd_, millisecondes)) return TPairBrut();
  const int fd = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
  if (fd >= 0) SansDelai(fd);
  return TPairBrut(fd);
}

}  // namespace tessaro::test
