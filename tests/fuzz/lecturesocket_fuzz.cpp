// The socket's reads on any bytes from the peer: a real socket on one end of a local socket
// pair, in line mode or not, with any line end, line limit and share of lines per turn, and a
// handler that reads in pieces of any size; the other end writes the bytes in the packets the
// input chooses, then closes. Whatever comes: the bytes handed out are exactly the input's
// lines (less the overlong ones, whose drop is reported) and its unterminated tail, or the
// input itself outside line mode; no turn of the event loop hands out more lines than its
// share, nor does the close (a share and the tail), the store stays within its bound, and the
// close is reported after the last byte, without a turn left waiting for ever.
//
// Input: byte 0: bit 0 line mode; bits 1-3 lines per turn (0: no bound); bits 4-5 the line
// end; byte 1: the line limit (0: none; else its value, 4096 for 255); byte 2: the handler's
// read size (0: whole lines); byte 3: the size of the peer's packets; then the peer's bytes.

#include <sys/socket.h>
#include <unistd.h>

#include <QCoreApplication>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "net/linebuffer.h"
#include "net/linenetsocket.h"

using namespace tessaro::net;

namespace {

void Verifie(bool condition) {
  if (!condition) std::abort();
}

void Tour() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

// Notes what each socket message handed out; the lines offered at the close are no turn's.
class TSocketCompte : public TNetSocket {
 public:
  void HandleSocketMessage(TSocketMessage& msg) override {
    lignesCeMessage = 0;
    TNetSocket::HandleSocketMessage(msg);
  }
  void NotifySessionClosed(uint16_t error) override {
    // What the close hands out counts on its own.
    fermeture = true;
    lignesCeMessage = 0;
    TNetSocket::NotifySessionClosed(error);
  }
  int lignesCeMessage = 0;
  bool fermeture = false;
};

// What line mode must hand out of the input: each line whose content is within the limit, and
// a tail within it.
std::string Attendu(const std::string& entree, const std::string& fin, int limite) {
  std::string sortie;
  size_t pos = 0;
  for (size_t at; (at = entree.find(fin, pos)) != std::string::npos; pos = at + fin.size())
    if (limite <= 0 || at - pos <= size_t(limite)) sortie.append(entree, pos, at + fin.size() - pos);
  if (pos < entree.size() && (limite <= 0 || entree.size() - pos <= size_t(limite)))
    sortie.append(entree, pos, std::string::npos);
  return sortie;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 4) return 0;
  if (!QCoreApplication::instance()) {
    static int argc = 1;
    static char nom[] = "lecturesocket_fuzz";
    static char* argv[] = {nom, nullptr};
    new QCoreApplication(argc, argv);
  }
  const bool modeLigne = (data[0] & 1) != 0;
  const int parTour = (data[0] >> 1) & 7;
  static const char* const kFins[] = {"\r\n", "\n", "\r\n\r\n", "ab"};
  const std::string fin = kFins[(data[0] >> 4) & 3];
  const int limite = data[1] == 255 ? 4096 : data[1];
  const int lecture = data[2];
  const size_t paquet = size_t(data[3]) * 61 + 1;
  const std::string entree(reinterpret_cast<const char*>(data + 4), size - 4);

  int fds[2];
  Verifie(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds) == 0);
  TSocketCompte s;
  s.SetLineMode(modeLigne);
  s.SetLineEnd(fin);
  s.LineLimit = limite;
  s.LinesPerTurn = parTour;
  std::string recu;
  int rapports = 0;
  int resteLigne = 0;  // what the handler left of the current line
  s.OnDataAvailable = [&](TCustomNetSocket* sender, uint16_t) {
    // A line read in pieces counts once, at its first piece; the close may add the tail.
    if (modeLigne && resteLigne == 0) {
      ++s.lignesCeMessage;
      Verifie(parTour == 0 || s.lignesCeMessage <= parTour + (s.fermeture ? 1 : 0));
    }
    if (lecture == 0) {
      recu += sender->ReceiveText();
    } else {
      std::string morceau(size_t(lecture), '\0');
      const int n = sender->ReceiveBytes(morceau.data(), lecture);
      if (n > 0) recu.append(morceau, 0, size_t(n));
    }
    if (modeLigne) resteLigne = sender->RcvdCount();
  };
  s.OnLineLimitExceeded = [&](TCustomNetSocket*, int, bool&) { ++rapports; };
  bool ferme = false;
  s.OnSessionClosed = [&](TCustomNetSocket*, uint16_t) { ferme = true; };
  s.Dup(fds[0]);

  const size_t borne = TNetSocket::LinesPerTurnReadBytes + size_t(std::max(limite, 0)) + fin.size();
  size_t at = 0;
  for (long tours = 0; at < entree.size(); ++tours) {
    Verifie(tours < 1000000);
    const size_t n = std::min(paquet, entree.size() - at);
    const ssize_t fait = ::send(fds[1], entree.data() + at, n, MSG_DONTWAIT | MSG_NOSIGNAL);
    if (fait > 0) at += size_t(fait);
    Tour();
    if (modeLigne && parTour > 0 && limite > 0) Verifie(s.HeldCount() <= borne);
  }
  ::close(fds[1]);
  for (long tours = 0; !ferme; ++tours) {
    Verifie(tours < 1000000);
    Tour();
  }
  Verifie(modeLigne ? recu == Attendu(entree, fin, limite) : recu == entree);
  if (modeLigne && recu.size() < entree.size() && limite > 0) Verifie(rapports > 0);
  return 0;
}
