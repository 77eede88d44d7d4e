// Runs a test that needs TCP port 2201, the game's own, where no other process on the machine
// meets it: another copy of the test suite, or a game in play.
//  - Where the system allows it, in a network namespace of its own, with only its loopback
//    interface, up: the super-user's, or an ordinary user's inside a user namespace of its own
//    (its user and group mapped to themselves, so that files keep their owner).
//  - Elsewhere, holding the lock every copy of the suite on the machine takes (kVerrou, which
//    the network benchmark's command takes too), once it has checked that no program holds the
//    port: one that does, a game in play, fails the test with one line that says so.
// TESSARO_RESEAU_PARTAGE=1 asks for the second way where the first would do (for its test).
// Listing a test program's tests opens no port and needs neither.
//
// Usage: tessaro_reseau_prive <command> [arguments]
//        tessaro_reseau_prive --port-libre     exits 0 when the port can be listened on here

#include <fcntl.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sched.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace {

constexpr uint16_t kPort = 2201;
constexpr const char* kVerrou = "/tmp/tessaro-port2201.lock";

// Writes the whole text into a file of /proc; false when it cannot.
bool ecritProc(const char* fichier, const std::string& texte) {
  const int fd = ::open(fichier, O_WRONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = ::write(fd, texte.data(), texte.size()) == static_cast<ssize_t>(texte.size());
  ::close(fd);
  return ok;
}

// Brings the namespace's loopback interface up; its address, 127.0.0.1, comes with it.
bool loopbackActif() {
  const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  ifreq demande{};
  std::strncpy(demande.ifr_name, "lo", IFNAMSIZ - 1);
  bool ok = ::ioctl(fd, SIOCGIFFLAGS, &demande) == 0;
  if (ok) {
    demande.ifr_flags = static_cast<short>(demande.ifr_flags | IFF_UP | IFF_RUNNING);
    ok = ::ioctl(fd, SIOCSIFFLAGS, &demande) == 0;
  }
  ::close(fd);
  return ok;
}

// Enters a network namespace of its own, directly or inside a user namespace; false when the
// system allows neither (a container without the right, user namespaces switched off).
bool reseauPropre() {
  if (::unshare(CLONE_NEWNET) != 0) {
    const uid_t uid = ::geteuid();
    const gid_t gid = ::getegid();
    if (::unshare(CLONE_NEWUSER | CLONE_NEWNET) != 0) return false;
    if (!ecritProc("/proc/self/setgroups", "deny") ||
        !ecritProc("/proc/self/uid_map", std::to_string(uid) + " " + std::to_string(uid) + " 1") ||
        !ecritProc("/proc/self/gid_map", std::to_string(gid) + " " + std::to_string(gid) + " 1")) {
      std::fprintf(stderr, "tessaro_reseau_prive: cannot map the user into its namespace: %s\n",
                   std::strerror(errno));
      std::exit(1);
    }
  }
  // Past this point the process is in the new namespace for good.
  if (!loopbackActif()) {
    std::fprintf(stderr, "tessaro_reseau_prive: the private loopback cannot be brought up: %s\n",
                 std::strerror(errno));
    std::exit(1);
  }
  return true;
}

// Whether the game could listen on its port here, as it does: every address, SO_REUSEADDR.
// 0 when it can, else the system's error.
int portOccupe() {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return errno;
  const int oui = 1;
  ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &oui, sizeof oui);
  sockaddr_in adresse{};
  adresse.sin_family = AF_INET;
  adresse.sin_port = htons(kPort);
  adresse.sin_addr.s_addr = htonl(INADDR_ANY);
  int erreur = 0;
  if (::bind(fd, reinterpret_cast<const sockaddr*>(&adresse), sizeof adresse) != 0 ||
      ::listen(fd, 1) != 0)
    erreur = errno;
  ::close(fd);
  return erreur;
}

// Waits for the lock every copy of the suite takes, and keeps it (the descriptor passes to the
// command, and goes with its end); then the port must be free.
void verrouPartage() {
  // Opened without O_CREAT when it is there: in /tmp, a system that protects files of others
  // in shared folders refuses O_CREAT on another user's file, even one that exists.
  int fd = -1;
  for (int essai = 0; essai < 10 && fd < 0; ++essai) {
    fd = ::open(kVerrou, O_RDONLY);
    if (fd < 0 && errno == ENOENT) {
      fd = ::open(kVerrou, O_RDONLY | O_CREAT | O_EXCL, 0666);
      if (fd >= 0) ::fchmod(fd, 0666);  // past the umask: every user's runs take it
    }
    if (fd < 0 && errno != ENOENT && errno != EEXIST) break;
  }
  if (fd < 0) {
    std::fprintf(stderr, "tessaro_reseau_prive: the lock %s cannot be opened: %s\n", kVerrou,
                 std::strerror(errno));
    std::exit(1);
  }
  while (::flock(fd, LOCK_EX) != 0)
    if (errno != EINTR) {
      std::fprintf(stderr, "tessaro_reseau_prive: the lock %s cannot be taken: %s\n", kVerrou,
                   std::strerror(errno));
      std::exit(1);
    }
  if (const int erreur = portOccupe()) {
    std::fprintf(stderr,
                 "TCP port %u is held by a program outside the tests (a game in play?), and "
                 "the tests share this machine's network: %s\n",
                 kPort, std::strerror(erreur));
    std::exit(1);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: tessaro_reseau_prive <command> [arguments]\n");
    return 2;
  }
  if (std::string_view(argv[1]) == "--port-libre") return portOccupe() == 0 ? 0 : 1;
  bool liste = false;
  for (int i = 2; i < argc; ++i) liste = liste || std::string_view(argv[i]) == "--gtest_list_tests";
  const char* partage = std::getenv("TESSARO_RESEAU_PARTAGE");
  const bool forcePartage = partage != nullptr && std::string_view(partage) == "1";
  if (!liste && (forcePartage || !reseauPropre())) verrouPartage();
  ::execvp(argv[1], argv + 1);
  std::fprintf(stderr, "tessaro_reseau_prive: %s cannot be started: %s\n", argv[1],
               std::strerror(errno));
  return 127;
}
