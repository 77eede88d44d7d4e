// Runs a test that needs TCP port 2201, the game's own, where no other process on the machine
// meets it: another copy of the test suite, or a game in play.
//  - Where the system allows it, in a network namespace of its own, with only its loopback
//    interface, up: the super-user's, or an ordinary user's inside a user namespace of its own
//    (its user and group mapped to themselves, so that files keep their owner). Whether the
//    system allows it is first tried in a child process: a system may let a namespace be made
//    and then refuse what it takes to use it.
//  - Elsewhere, holding the lock that every copy of the suite on the machine then takes
//    (kVerrou), once it has checked that no program holds the port: one that does, a game in
//    play, fails the test with one line that says so. The lock passes to the command and goes
//    with the last process that holds it; a wait for it says so after a few seconds.
// An X server the command needs must be started before: one started inside a network of its
// own sees no server outside it (their sockets in the abstract namespace belong to the
// machine's network) and takes their socket files in /tmp/.X11-unix.
// TESSARO_RESEAU_PARTAGE=1 asks for the second way where the first would do (for its test).
// Listing a test program's tests opens no port and needs neither.
//
// Usage: tessaro_reseau_prive <command> [arguments]
//        tessaro_reseau_prive --port-libre      exits 0 when the port can be listened on here
//        tessaro_reseau_prive --reseau-propre   exits 0 when a network of its own can be had

#include <fcntl.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sched.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <thread>

namespace {

constexpr uint16_t kPort = 2201;
constexpr const char* kVerrou = "/tmp/tessaro-port2201.lock";

// Writes the whole text into a file of /proc; false, with errno set, when it cannot.
bool ecritProc(const char* fichier, const std::string& texte) {
  const int fd = ::open(fichier, O_WRONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const ssize_t n = ::write(fd, texte.data(), texte.size());
  const int erreur = n < 0 ? errno : EIO;  // a short write sets none
  ::close(fd);
  if (n == static_cast<ssize_t>(texte.size())) return true;
  errno = erreur;
  return false;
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

// How an attempt at a network of its own ended.
enum class TReseau {
  Propre,  // the process is in it, with its loopback up
  Refuse,  // the system made none: the process is as it was
  Casse,   // the process is in a namespace it cannot use
};

// Enters a network namespace of its own, directly or inside a user namespace, with its loopback
// up. The system may refuse (a container without the right, user namespaces switched off or
// restricted), or make the namespace and then refuse what it takes to use it: hence the trial
// in a child first (essai).
TReseau reseauPropre() {
  if (::unshare(CLONE_NEWNET) != 0) {
    const uid_t uid = ::geteuid();
    const gid_t gid = ::getegid();
    if (::unshare(CLONE_NEWUSER | CLONE_NEWNET) != 0) return TReseau::Refuse;
    if (!ecritProc("/proc/self/setgroups", "deny") ||
        !ecritProc("/proc/self/uid_map", std::to_string(uid) + " " + std::to_string(uid) + " 1") ||
        !ecritProc("/proc/self/gid_map", std::to_string(gid) + " " + std::to_string(gid) + " 1"))
      return TReseau::Casse;
  }
  return loopbackActif() ? TReseau::Propre : TReseau::Casse;
}

// Whether reseauPropre succeeds here, tried in a child process that then ends.
bool essai() {
  const pid_t pid = ::fork();
  if (pid < 0) return false;
  if (pid == 0) ::_exit(reseauPropre() == TReseau::Propre ? 0 : 1);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0)
    if (errno != EINTR) return false;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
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
  for (int tentative = 0; tentative < 10 && fd < 0; ++tentative) {
    fd = ::open(kVerrou, O_RDONLY | O_NONBLOCK);  // a pipe put there must not hold it up
    if (fd < 0 && errno == ENOENT) {
      fd = ::open(kVerrou, O_RDONLY | O_NONBLOCK | O_CREAT | O_EXCL, 0666);
      if (fd >= 0) ::fchmod(fd, 0666);  // past the umask: every user's runs take it
    }
    if (fd < 0 && errno != ENOENT && errno != EEXIST) break;
  }
  if (fd < 0) {
    std::fprintf(stderr, "tessaro_reseau_prive: the lock %s cannot be opened: %s\n", kVerrou,
                 std::strerror(errno));
    std::exit(1);
  }
  // Another run's test holds it for as long as it runs (CTest's time limit bounds the wait);
  // a wait that lasts says so, in case a process left behind holds it.
  const auto debut = std::chrono::steady_clock::now();
  bool dit = false;
  while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno != EWOULDBLOCK && errno != EINTR) {
      std::fprintf(stderr, "tessaro_reseau_prive: the lock %s cannot be taken: %s\n", kVerrou,
                   std::strerror(errno));
      std::exit(1);
    }
    if (!dit && std::chrono::steady_clock::now() - debut > std::chrono::seconds(10)) {
      std::fprintf(stderr,
                   "tessaro_reseau_prive: waiting for the lock %s, which another run of the "
                   "tests holds (or a process it left behind)\n",
                   kVerrou);
      dit = true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  if (const int erreur = portOccupe()) {
    if (erreur == EADDRINUSE)
      std::fprintf(stderr,
                   "TCP port %u is held by a program outside the tests (a game in play?), and "
                   "the tests share this machine's network\n",
                   kPort);
    else
      std::fprintf(stderr, "TCP port %u cannot be checked: %s\n", kPort, std::strerror(erreur));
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
  if (std::string_view(argv[1]) == "--reseau-propre") return essai() ? 0 : 1;
  bool liste = false;
  for (int i = 2; i < argc; ++i) liste = liste || std::string_view(argv[i]) == "--gtest_list_tests";
  const char* partage = std::getenv("TESSARO_RESEAU_PARTAGE");
  const bool forcePartage = partage != nullptr && std::string_view(partage) == "1";
  if (!liste) {
    // Should the real attempt be refused where the trial was not (a limit met in between), the
    // process is as it was, and the lock serves.
    const TReseau reseau = (forcePartage || !essai()) ? TReseau::Refuse : reseauPropre();
    if (reseau == TReseau::Casse) {
      std::fprintf(stderr,
                   "tessaro_reseau_prive: the private network failed where a trial of it "
                   "worked: %s\n",
                   std::strerror(errno));
      return 1;
    }
    if (reseau == TReseau::Refuse) verrouPartage();
  }
  ::execvp(argv[1], argv + 1);
  std::fprintf(stderr, "tessaro_reseau_prive: %s cannot be started: %s\n", argv[1],
               std::strerror(errno));
  return 127;
}
