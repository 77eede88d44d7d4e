// The network frame on any bytes from the peer: a real frame, on the joining or the creating
// side, whose connection is one end of a local socket pair; the other end writes the bytes in
// the packets the input chooses, and goes on writing while the message boxes the peer's lines
// open (a pass, bad settings) stay open. This runs the frame's handling of the "#!" commands,
// its queue of what waits while a box is open, its memo and the socket's reads together.
// Whatever comes: what waits never passes the frame's bounds, the memo keeps its last lines
// only, the game only changes by what the rules accept, and once the peer closes, the frame
// ends up handling everything and reporting the close, with no turn of the event loop left
// waiting for ever.
//
// Input: byte 0, bit 0: the creating side (else the joining side); bits 1-3: the size of the
// peer's packets; byte 1: how many packets the peer writes while a box is open; then the
// peer's bytes.

#include <sys/socket.h>
#include <unistd.h>

#include <QApplication>
#include <QTextDocument>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/framechat.h"
#include "app/regles.h"

using namespace tessaro;

namespace {

void Verifie(bool condition) {
  if (!condition) std::abort();
}

void Tour() { QApplication::processEvents(QEventLoop::AllEvents); }

// The far end of the frame's connection.
class TPair {
 public:
  TPair(std::string octets, size_t paquet) : octets_(std::move(octets)), paquet_(paquet) {}
  ~TPair() { Ferme(); }
  void Branche(int fd) { fd_ = fd; }
  bool Reste() const { return fd_ >= 0 && at_ < octets_.size(); }
  // Writes the next packet, or what of it the system takes now.
  void EcritPaquet() {
    if (!Reste()) return;
    const size_t n = std::min(paquet_, octets_.size() - at_);
    const ssize_t fait = ::send(fd_, octets_.data() + at_, n, MSG_DONTWAIT | MSG_NOSIGNAL);
    if (fait > 0) {
      at_ += size_t(fait);
    } else if (fait < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) {
      Ferme();  // the frame closed the connection
    }
  }
  void Ferme() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }

 private:
  std::string octets_;
  size_t paquet_;
  size_t at_ = 0;
  int fd_ = -1;
};

// What the frame asks of the window, over a real game. A message box keeps the event loop
// running while the peer writes on.
class THote : public THoteReseau, public TGameHost {
 public:
  THote(TPair& pair, int paquetsParBoite) : partie(*this), pair_(pair), parBoite_(paquetsParBoite) {}

  std::u16string Text(int32_t) override { return u"text %s %s"; }
  void ShowMessage(const std::u16string&) override {
    for (int i = 0; i < parBoite_; ++i) {
      pair_.EcritPaquet();
      Tour();
      VerifieBornes();
    }
  }
  const TPartie& Partie() const override { return partie; }
  bool CommencePartieRecue(const TConfig2& settings) override {
    if (!TPartie::PartieJouable(settings)) return false;
    partie.ConfigJeu = settings;
    return partie.StartGame(settings);
  }
  void GardeConfigurationRecue(const TConfig2& settings) override {
    // A bad settings line is taken only before the game: never while one is played.
    Verifie(frame == nullptr || !frame->PeutJouer());
    partie.ConfigJeu = settings;
  }
  int32_t JoueCoupPair(int32_t x, int32_t y) override {
    const moteur::TPlateau avant = partie.PlateauJeu;
    const uint8_t trait = partie.TraitPartie;
    TListePrises prises;
    const int32_t code = partie.PlayMove(x, y, partie.CouleurAdversaire, prises, true);
    if (code != coupJoue) Verifie(partie.PlateauJeu == avant && partie.TraitPartie == trait);
    return code;
  }

  // The rest of the rules' host: nothing to show.
  void PlaceStone(int32_t, int32_t, uint8_t) override {}
  void RemoveStone(int32_t, int32_t) override {}
  void SetCursorState(int32_t) override {}
  void AddTurn(int32_t, int32_t, TAvatar) override {}
  void AddWalk(int32_t, int32_t, int32_t, int32_t, TAvatar) override {}
  void AddThink(uint8_t, TAvatar) override {}
  void AddStartThread(uint8_t, TAvatar) override {}
  void SendLine(const std::string& line) override {
    if (frame) frame->SendLine(line);
  }

  void VerifieBornes() const {
    if (!frame) return;
    Verifie(frame->LignesEnAttente() <= TFrameChat::kAttenteLignesMax);
    Verifie(frame->OctetsEnAttente() <= TFrameChat::kAttenteOctetsMax);
  }

  TPartie partie;
  TFrameChat* frame = nullptr;

 private:
  TPair& pair_;
  int parBoite_;
};

QApplication& Application() {
  static int argc = 1;
  static char nom[] = "framechat_fuzz";
  static char* argv[] = {nom, nullptr};
  static QApplication* app = [] {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    return new QApplication(argc, argv);
  }();
  return *app;
}

}  // namespace

// The system's font library keeps blocks to the end of the process, out of our reach.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  Application();
  const bool createur = (data[0] & 1) != 0;
  static constexpr size_t kPaquets[] = {1, 7, 64, 509, 4096, 16384, 65536, 262144};
  TPair pair(std::string(reinterpret_cast<const char*>(data + 2), size - 2),
             kPaquets[(data[0] >> 1) & 7]);
  THote hote(pair, data[1]);

  // The creator's game waits for the peer's first move (the peer plays black); the joiner has
  // no game until the settings come.
  TConfig2 c;
  c.Opponent = adversaireReseau;
  c.NetWorkCreate = createur;
  c.Begin = false;
  if (createur) {
    hote.partie.ConfigJeu = c;
    Verifie(hote.partie.StartGame(c));
  } else {
    hote.partie.ConfigJeu = c;
    hote.partie.TraitPartie = personne;
  }

  int fds[2];
  Verifie(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds) == 0);
  pair.Branche(fds[1]);
  auto frame = std::make_unique<TFrameChat>(nullptr, hote, createur, TFrameChat::TListeAdresses(
                                                [] { return std::vector<std::string>{}; }),
                                            "0");
  hote.frame = frame.get();
  frame->CliNetSocket->Dup(fds[0]);
  frame->CliNetSocketSessionConnected(0);
  Verifie(frame->Connecte());

  // The peer writes everything, then closes; the frame must read it all or close first.
  for (long tours = 0; pair.Reste(); ++tours) {
    Verifie(tours < 2000000);
    pair.EcritPaquet();
    Tour();
    hote.VerifieBornes();
  }
  pair.Ferme();
  for (long tours = 0; frame->Connecte() || frame->LignesEnAttente() > 0; ++tours) {
    Verifie(tours < 2000000);
    Tour();
    hote.VerifieBornes();
  }
  const int memoMax = frame->DisplayMemo->document()->maximumBlockCount();
  Verifie(memoMax > 0 && int(frame->LignesMemo().size()) <= memoMax);
  hote.frame = nullptr;
  frame.reset();
  Tour();
  return 0;
}
