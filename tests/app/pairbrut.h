// The far end of the network frame's tests: plain blocking loopback sockets that write
// exactly the bytes a case needs and read what the frame sends. The window lives on the same
// thread, so every wait runs its event loop and never blocks it.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>

#include "tests/common/gui.h"

namespace tessaro::test {

class TPairBrut {
 public:
  TPairBrut() = default;
  explicit TPairBrut(int fd) : fd_(fd) {}
  ~TPairBrut() { Ferme(); }
  TPairBrut(TPairBrut&& autre) noexcept : fd_(autre.fd_), recu_(std::move(autre.recu_)) {
    autre.fd_ = -1;
  }
  TPairBrut& operator=(TPairBrut&& autre) noexcept;
  TPairBrut(const TPairBrut&) = delete;
  TPairBrut& operator=(const TPairBrut&) = delete;

  // Connects to 127.0.0.1 on the port; an invalid peer when nobody answers.
  static TPairBrut Appelle(uint16_t port = 2201);
  bool Valide() const { return fd_ >= 0; }
  // Writes the bytes as one packet (no Nagle delay), then lets the window run a moment, so
  // that the next write comes as a packet of its own.
  bool Ecrit(const std::string& octets);
  // The next line, its line end included; what came until the time ran out otherwise.
  std::string LitLigne(int millisecondes = kWindowWait);
  // Everything until the peer closes; closed tells whether it did within the time.
  std::string LitJusquaFin(bool& ferme, int millisecondes = kWindowWait);
  void Ferme();
  int fd() const { return fd_; }

 private:
  // Reads what is there, for at most the time; false when the peer closed.
  bool Lit(int millisecondes);
  int fd_ = -1;
  std::string recu_;
};

// A peer that floods: a thread of its own writes the lines the generator makes (line n for
// n = 0, 1, ...) on the descriptor as fast as the system takes them, until it has written the
// bytes given, the time given has passed, it is stopped, or the connection fails. The window's
// thread runs meanwhile; the flood ends by itself whatever the window does.
class TFlotBrut {
 public:
  TFlotBrut(int fd, std::function<std::string(long n)> ligne, size_t octetsMax,
            int millisecondesMax);
  ~TFlotBrut() { Arrete(); }
  TFlotBrut(const TFlotBrut&) = delete;
  TFlotBrut& operator=(const TFlotBrut&) = delete;
  void Arrete();
  // Still writing.
  bool EnCours() const { return enCours_; }
  // The connection failed under it (the window closed it).
  bool Coupe() const { return coupe_; }
  size_t Ecrits() const { return ecrits_; }

 private:
  std::atomic<bool> arret_{false};
  std::atomic<bool> enCours_{true};
  std::atomic<bool> coupe_{false};
  std::atomic<size_t> ecrits_{0};
  std::thread fil_;
};

// A listener on 127.0.0.1, for a test that plays the creating side.
class TEcouteurBrut {
 public:
  explicit TEcouteurBrut(uint16_t port = 2201);
  ~TEcouteurBrut();
  TEcouteurBrut(const TEcouteurBrut&) = delete;
  TEcouteurBrut& operator=(const TEcouteurBrut&) = delete;
  bool Ecoute() const { return fd_ >= 0; }
  // The next caller, the window running meanwhile; invalid when none came in time.
  TPairBrut Accepte(int millisecondes = kWindowWait);

 private:
  int fd_ = -1;
};

}  // namespace tessaro::test
