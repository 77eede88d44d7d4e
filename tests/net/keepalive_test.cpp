// Keep-alive of a connection: the times asked for reach the system, on a connection made by
// Connect and on one adopted from a listener; a socket without a connection refuses.

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

#include <QCoreApplication>

#include "net/linenetsocket.h"

namespace tessaro::net {
namespace {

void Application() {
  static int argc = 1;
  static char nom[] = "net_keepalive_tests";
  static char* argv[] = {nom, nullptr};
  if (!QCoreApplication::instance()) new QCoreApplication(argc, argv);
}

// Waits for the condition, with a deadline long enough for a loaded machine.
template <class Condition>
bool Attend(Condition fait) {
  const auto fin = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!fait() && std::chrono::steady_clock::now() < fin)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  return fait();
}

int Option(int fd, int niveau, int option) {
  int valeur = -1;
  socklen_t longueur = sizeof valeur;
  ::getsockopt(fd, niveau, option, &valeur, &longueur);
  return valeur;
}

void AttendsLesTemps(int fd) {
  EXPECT_EQ(Option(fd, SOL_SOCKET, SO_KEEPALIVE), 1);
  EXPECT_EQ(Option(fd, IPPROTO_TCP, TCP_KEEPIDLE), 30);
  EXPECT_EQ(Option(fd, IPPROTO_TCP, TCP_KEEPINTVL), 5);
  EXPECT_EQ(Option(fd, IPPROTO_TCP, TCP_KEEPCNT), 4);
  // Unacknowledged data gives up after as long as the probes take: 30 + 5 x 4 seconds.
  EXPECT_EQ(Option(fd, IPPROTO_TCP, TCP_USER_TIMEOUT), 50000);
}

TEST(KeepAlive, TheTimesReachBothEndsOfALoopbackConnection) {
  Application();
  TNetSocket ecoute, adopte, appelant;
  ecoute.OnSessionAvailable = [&](TCustomNetSocket*, uint16_t) { adopte.Dup(ecoute.Accept()); };
  ecoute.SetAddr("127.0.0.1");
  ecoute.SetPort("0");
  ecoute.Listen();
  appelant.SetAddr("127.0.0.1");
  appelant.SetPort(ecoute.GetLocalPortText());
  appelant.Connect();
  ASSERT_TRUE(
      Attend([&] { return appelant.State() == wsConnected && adopte.State() == wsConnected; }));
  // An adopted connection starts without keep-alive; the system's idle time is hours.
  EXPECT_EQ(Option(adopte.HSocket(), SOL_SOCKET, SO_KEEPALIVE), 0);
  ASSERT_TRUE(adopte.SetKeepAlive(30, 5, 4));
  ASSERT_TRUE(appelant.SetKeepAlive(30, 5, 4));
  AttendsLesTemps(adopte.HSocket());
  AttendsLesTemps(appelant.HSocket());
}

TEST(KeepAlive, ASocketWithoutAConnectionOrWithTimesOfZeroRefuses) {
  Application();
  TNetSocket ferme;
  EXPECT_FALSE(ferme.SetKeepAlive(30, 5, 4));
  EXPECT_EQ(ferme.LastError(), WSAEINVAL);

  TNetSocket ecoute, adopte;
  ecoute.OnSessionAvailable = [&](TCustomNetSocket*, uint16_t) { adopte.Dup(ecoute.Accept()); };
  ecoute.SetAddr("127.0.0.1");
  ecoute.SetPort("0");
  ecoute.Listen();
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  a.sin_port = htons(uint16_t(std::stoi(ecoute.GetLocalPortText())));
  ASSERT_EQ(::connect(fd, reinterpret_cast<const sockaddr*>(&a), sizeof a), 0);
  ASSERT_TRUE(Attend([&] { return adopte.State() == wsConnected; }));
  for (const auto& [idle, intervalle, essais] : {std::tuple{0, 5, 4}, {30, 0, 4}, {30, 5, 0}}) {
    EXPECT_FALSE(adopte.SetKeepAlive(idle, intervalle, essais));
    EXPECT_EQ(adopte.LastError(), WSAEINVAL);
  }
  EXPECT_EQ(Option(adopte.HSocket(), SOL_SOCKET, SO_KEEPALIVE), 0);
  ::close(fd);
}

}  // namespace
}  // namespace tessaro::net
