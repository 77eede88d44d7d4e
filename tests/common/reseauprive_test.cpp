// The launcher of the tests that use the game's TCP port, 2201: in a network of its own, a
// port held outside (a game in play, another copy of the suite) never meets the test; sharing
// the machine's network, it waits for the lock every copy of the suite takes, and a port held
// outside fails the test with one line that names it.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <netinet/in.h>
#include <sched.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr const char* kLanceur = TESSARO_RESEAU_PRIVE;
constexpr const char* kVerrou = "/tmp/tessaro-port2201.lock";

// The launcher started on a command, its error output read through a pipe.
struct Lance {
  pid_t pid = -1;
  int erreur = -1;
};

Lance lance(const std::vector<std::string>& commande, bool partage) {
  int tube[2];
  EXPECT_EQ(::pipe2(tube, O_CLOEXEC), 0);
  Lance l;
  l.pid = ::fork();
  if (l.pid == 0) {
    ::dup2(tube[1], 2);
    if (partage)
      ::setenv("TESSARO_RESEAU_PARTAGE", "1", 1);
    else
      ::unsetenv("TESSARO_RESEAU_PARTAGE");
    std::vector<char*> argv = {const_cast<char*>(kLanceur)};
    for (const std::string& a : commande) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execv(kLanceur, argv.data());
    ::_exit(126);
  }
  ::close(tube[1]);
  l.erreur = tube[0];
  return l;
}

// Waits for the launcher's end: its exit code, and what it wrote on its error output.
std::pair<int, std::string> fin(Lance& l) {
  std::string texte;
  char morceau[512];
  for (ssize_t n; (n = ::read(l.erreur, morceau, sizeof morceau)) > 0;) texte.append(morceau, n);
  ::close(l.erreur);
  int status = 0;
  EXPECT_EQ(::waitpid(l.pid, &status, 0), l.pid);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, texte};
}

std::pair<int, std::string> execute(const std::vector<std::string>& commande, bool partage) {
  Lance l = lance(commande, partage);
  return fin(l);
}

// The lock every copy of the suite takes before it uses the machine's port.
// Not passed on to the launcher: a copy of it there would hold it for as long as it runs.
int prendVerrou() {
  int fd = ::open(kVerrou, O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    fd = ::open(kVerrou, O_RDONLY | O_CREAT | O_CLOEXEC, 0666);
    if (fd >= 0) ::fchmod(fd, 0666);  // past the umask, as the launcher makes it
  }
  EXPECT_GE(fd, 0);
  EXPECT_EQ(::flock(fd, LOCK_EX), 0);
  return fd;
}

// Listens on the game's port, on every address, as the game does; -1 when something holds it.
int ecoute() {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  const int oui = 1;
  ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &oui, sizeof oui);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(2201);
  if (::bind(fd, reinterpret_cast<const sockaddr*>(&a), sizeof a) != 0 || ::listen(fd, 1) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

// Whether the launcher started as that process has the file open, waited for up to a generous
// deadline or until the process ends. Its program is checked first: before it, the process is
// a copy of this one, with this one's descriptors.
bool ouvre(pid_t pid, const fs::path& fichier) {
  const fs::path processus = "/proc/" + std::to_string(pid);
  const fs::path lanceur = fs::canonical(kLanceur);
  const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  do {
    std::error_code erreur;  // the table changes as it is read: what fails is read again
    if (fs::read_symlink(processus / "exe", erreur) == lanceur)
      for (fs::directory_iterator d(processus / "fd", erreur);
           !erreur && d != fs::directory_iterator(); d.increment(erreur))
        if (fs::read_symlink(d->path(), erreur) == fichier) return true;
    siginfo_t etat{};  // left for the caller to reap
    if (::waitid(P_PID, pid, &etat, WEXITED | WNOHANG | WNOWAIT) == 0 && etat.si_pid == pid)
      return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  } while (std::chrono::steady_clock::now() < limite);
  return false;
}

// Whether this system gives the launcher a network of its own.
bool reseauPropre() { return execute({"--reseau-propre"}, false).first == 0; }

TEST(ReseauPrive, APortHeldOutsideNeverMeetsTheTestInANetworkOfItsOwn) {
  if (!reseauPropre()) GTEST_SKIP() << "this system gives a process no network of its own";
  const int verrou = prendVerrou();
  const int port = ecoute();
  if (port < 0) {
    ::close(verrou);
    GTEST_SKIP() << "a program outside the tests holds port 2201";
  }
  // The lock held here does not hold it up either: it has no need of it.
  const auto [code, erreur] = execute({kLanceur, "--port-libre"}, false);
  EXPECT_EQ(code, 0) << erreur;
  EXPECT_EQ(erreur, "");
  EXPECT_EQ(execute({"/bin/sh", "-c", "exit 7"}, false).first, 7);
  ::close(port);
  ::close(verrou);
}

// Sharing the machine's network, the launcher runs the command only once it holds the lock
// every copy of the suite takes, and the command's exit code is the test's.
TEST(ReseauPrive, SharingTheMachinesNetworkItWaitsForTheLock) {
  const int verrou = prendVerrou();
  const int port = ecoute();
  if (port < 0) {
    ::close(verrou);
    GTEST_SKIP() << "a program outside the tests holds port 2201";
  }
  ::close(port);
  const fs::path marque =
      fs::temp_directory_path() / ("tessaro_reseauprive_" + std::to_string(::getpid()));
  fs::remove(marque);
  Lance l = lance({"/bin/sh", "-c", "echo ran > " + marque.string() + "; exit 5"}, true);
  // While the lock is held, nothing runs: once the launcher has opened it (on a loaded machine
  // that can take long), it is watched for a while (a wait that cannot fail when it is right).
  EXPECT_TRUE(ouvre(l.pid, kVerrou)) << "the launcher never opened " << kVerrou;
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  EXPECT_FALSE(fs::exists(marque));
  ::close(verrou);
  const auto [code, erreur] = fin(l);
  EXPECT_EQ(code, 5) << erreur;
  EXPECT_TRUE(fs::exists(marque));
  fs::remove(marque);
}

// Sharing the machine's network, a port held outside the suite fails the test in one line that
// names it, and the command never runs. The case runs again inside a network of its own, where
// the port it holds meets no other run of the tests; only the lock is the machine's.
TEST(ReseauPrive, SharingTheMachinesNetworkAHeldPortFailsInOneLine) {
  if (std::getenv("TESSARO_RESEAU_PRIVE_DEDANS") == nullptr) {
    if (!reseauPropre()) GTEST_SKIP() << "this system gives a process no network of its own";
    ::setenv("TESSARO_RESEAU_PRIVE_DEDANS", "1", 1);
    const auto [code, erreur] =
        execute({fs::read_symlink("/proc/self/exe").string(),
                 "--gtest_filter=ReseauPrive.SharingTheMachinesNetworkAHeldPortFailsInOneLine"},
                false);
    ::unsetenv("TESSARO_RESEAU_PRIVE_DEDANS");
    EXPECT_EQ(code, 0) << erreur;
    return;
  }
  const int port = ecoute();
  ASSERT_GE(port, 0);
  const fs::path marque =
      fs::temp_directory_path() / ("tessaro_reseauprive_" + std::to_string(::getpid()));
  fs::remove(marque);
  const auto [code, erreur] = execute({"/bin/sh", "-c", "echo ran > " + marque.string()}, true);
  // One line names the port (a wait for the lock held by another run adds a line of its own).
  EXPECT_EQ(code, 1);
  ASSERT_FALSE(erreur.empty());
  EXPECT_EQ(erreur.back(), '\n');
  const size_t debut = erreur.rfind('\n', erreur.size() - 2);
  const std::string derniere = erreur.substr(debut == std::string::npos ? 0 : debut + 1);
  EXPECT_NE(derniere.find("port 2201 is held"), std::string::npos) << erreur;
  EXPECT_EQ(erreur.find("port 2201"), erreur.size() - derniere.size() + derniere.find("port 2201"))
      << erreur;
  EXPECT_FALSE(fs::exists(marque));
  ::close(port);
}

}  // namespace
