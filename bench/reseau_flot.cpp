// The main window of a network game (the creating side) against a peer that floods it with
// 4,000-byte chat lines, over loopback on port 2201. The figures are printed, never asserted:
// - the memory the process holds beyond what it held before the flood (its peak resident size
//   during the case minus its resident size just before);
// - the delay of a click on the board: from the moment the click is queued in the window's
//   event loop until its "#!play" line reaches the peer.
// Case 1: the peer floods chat while the game goes on; the click is queued a third of the way
// into the flood, by a thread of its own. Case 2: the peer passes, which opens the "Network
// player pass" box, then floods while the box is open; the box is closed once the flood is
// written (or the window cut it short), and a click and a plain call are queued at once: the
// call's delay says when the window's event loop runs again, the click's (while the peer is
// still connected) when a move reaches the peer.
//
// Run it on a display, alone on port 2201 (the tests' launcher gives it a network of its own, or
// the lock the tests take; the display starts first, outside that network):
//   tools/xvfb.sh 1280x1024x24 build/test/tests/tessaro_reseau_prive
//     build/test/bench/tessaro_bench_reseau [seconds of flood in case 1] [MB of flood in case 2]
// Every wait has a limit (reported as such), so that the command ends whatever the window does.
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QMetaObject>
#include <QTest>
#include <QTimer>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "app/ficheprincipale.h"
#include "app/framechat.h"
#include "platform/sound.h"
#include "widgets/unibuttons.h"

namespace {

using Horloge = std::chrono::steady_clock;
using tessaro::TFichePrincipale;

double Secondes(Horloge::duration d) { return std::chrono::duration<double>(d).count(); }

// A field of /proc/self/status, in MiB.
double MemoireMo(const char* champ) {
  std::ifstream status("/proc/self/status");
  std::string mot;
  while (status >> mot)
    if (mot == champ) {
      double ko = 0;
      status >> ko;
      return ko / 1024.0;
    }
  return 0;
}

bool Attend(const std::function<bool()>& fini, int ms) {
  QElapsedTimer t;
  t.start();
  while (!fini() && t.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 10);
  return fini();
}

// The peer: a plain loopback socket, written by a flooding thread and read by another, which
// notes when each line from the window came.
class TPair {
 public:
  bool Appelle() {
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const int un = 1;
    ::setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &un, sizeof un);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(2201);
    if (::connect(fd_, reinterpret_cast<const sockaddr*>(&a), sizeof a) < 0) return false;
    lecteur_ = std::thread([this] { Lit(); });
    return true;
  }
  ~TPair() {
    if (fd_ >= 0) ::shutdown(fd_, SHUT_RDWR);
    if (lecteur_.joinable()) lecteur_.join();
    if (fd_ >= 0) ::close(fd_);
  }
  bool Ecrit(const std::string& octets) {
    size_t fait = 0;
    while (fait < octets.size()) {
      const ssize_t n = ::send(fd_, octets.data() + fait, octets.size() - fait, MSG_NOSIGNAL);
      if (n <= 0) return false;
      fait += size_t(n);
    }
    return true;
  }
  // Whether the line came, and when.
  bool ARecu(const std::string& ligne, Horloge::time_point& quand) {
    std::lock_guard verrou(mutex_);
    const auto i = quand_.find(ligne);
    if (i == quand_.end()) return false;
    quand = i->second;
    return true;
  }
  // Lets a writer blocked on a window that reads nothing go.
  void Coupe() { ::shutdown(fd_, SHUT_RDWR); }

 private:
  void Lit() {
    std::string recu;
    char tampon[4096];
    for (;;) {
      const ssize_t n = ::recv(fd_, tampon, sizeof tampon, 0);
      if (n <= 0) break;
      recu.append(tampon, size_t(n));
      for (size_t fin; (fin = recu.find('\n')) != std::string::npos;) {
        const std::string ligne = recu.substr(0, fin + 1);
        recu.erase(0, fin + 1);
        std::lock_guard verrou(mutex_);
        quand_.emplace(ligne, Horloge::now());
      }
    }
  }

  int fd_ = -1;
  std::thread lecteur_;
  std::mutex mutex_;
  std::map<std::string, Horloge::time_point> quand_;
};

// A chat line of 4,000 bytes with its line end.
std::string LigneLongue(int n) {
  std::string ligne = "flood " + std::to_string(n) + " ";
  ligne.resize(3998, 'x');
  return ligne + "\r\n";
}

class TBanc {
 public:
  TBanc() {
    dossier_ = std::filesystem::temp_directory_path() / "tessaro_bench_reseau";
    std::filesystem::create_directories(dossier_);
    TFichePrincipale::TOptions options;
    options.FichierIni = dossier_ / "Tessaro3D.ini";
    options.Graine = 1;
    options.DialogueAuDemarrage = false;
    options.Sortie = std::make_unique<tessaro::platform::TSilentSoundOutput>();
    fenetre_ = std::make_unique<TFichePrincipale>(std::move(options));
    fenetre_->SelectLanguage(1);
    fenetre_->resize(1024, 768);
    fenetre_->show();
    Attend([&] { return fenetre_->GLSceneViewer1->Buffer().RenderingContextExists(); }, 20000);
  }
  ~TBanc() {
    fenetre_.reset();
    std::filesystem::remove_all(dossier_);
  }

  TFichePrincipale& f() { return *fenetre_; }

  // A new network game on the creating side, through the window's dialog.
  bool NouvellePartie() {
    tessaro::TConfig2 c;
    c.Opponent = tessaro::adversaireReseau;
    c.NetWorkCreate = true;
    f().ConfigEditee = c;
    auto* minuterie = new QTimer;
    minuterie->setInterval(20);
    QObject::connect(minuterie, &QTimer::timeout, minuterie, [minuterie] {
      QWidget* dialogue = QApplication::activeModalWidget();
      if (!dialogue || !dialogue->isVisible()) return;
      minuterie->stop();
      minuterie->deleteLater();
      dialogue->findChild<tessaro::TUniButton*>(QStringLiteral("UniButton1"))->click();
    });
    minuterie->start();
    f().aNouvellePartie->Execute();
    return f().FrameChat != nullptr && Repos(60000);
  }
  // A new game with a peer connected to it; false, said, when either fails.
  bool PartieAvecPair(TPair& pair) {
    if (!NouvellePartie()) {
      std::printf("  the game did not start\n");
      return false;
    }
    if (!pair.Appelle() || !Attend([&] { return f().FrameChat->PeutJouer(); }, 10000)) {
      std::printf("  the peer could not join\n");
      return false;
    }
    return true;
  }
  bool Repos(int ms) {
    return Attend([&] { return f().ListeAnimation().Vide() && !f().Occupe(); }, ms);
  }

  // A left click on the board point, to queue behind what the window's event loop holds; the
  // queuing is safe from any thread.
  std::function<void()> Clic(int32_t x, int32_t y) {
    QWindow* vue = f().GLSceneViewer1->NativeWindow();
    gl3d::THomogVector p{float(f().BoardToScene(x)), float(f().BoardToScene(y)), 0, 1};
    f().GLSceneViewer1->Buffer().WorldToScreenPoints(&p, 1);
    const QPoint pixel(int(std::lround(p.x)), f().GLSceneViewer1->height() - int(std::lround(p.y)));
    return [vue, pixel] {
      QMetaObject::invokeMethod(
          vue, [vue, pixel] { QTest::mouseClick(vue, Qt::LeftButton, Qt::NoModifier, pixel); },
          Qt::QueuedConnection);
    };
  }

 private:
  std::filesystem::path dossier_;
  std::unique_ptr<TFichePrincipale> fenetre_;
};

// Samples the resident size while the case runs (the peak of the process is its whole life's).
class TMesureMemoire {
 public:
  TMesureMemoire() : base_(MemoireMo("VmRSS:")), pic_(base_) {
    fil_ = std::thread([this] {
      while (!fin_) {
        const double m = MemoireMo("VmRSS:");
        if (m > pic_) pic_ = m;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
      }
    });
  }
  ~TMesureMemoire() { Arrete(); }
  void Arrete() {
    fin_ = true;
    if (fil_.joinable()) fil_.join();
  }
  double Base() const { return base_; }
  double Pic() const { return pic_; }

 private:
  double base_;
  std::atomic<double> pic_;
  std::atomic<bool> fin_{false};
  std::thread fil_;
};

void AfficheDelai(const char* quoi, bool arrive, Horloge::time_point depart,
                  Horloge::time_point arrivee, int limiteMs) {
  if (arrive)
    std::printf("  %s: %.3f s\n", quoi, Secondes(arrivee - depart));
  else
    std::printf("  %s: more than %.0f s (not arrived)\n", quoi, limiteMs / 1000.0);
}

// Case 1: chat flood during the game, a click in the middle of it.
void FlotDeDiscussion(TBanc& banc, double secondes) {
  std::printf("case 1: %.0f s of 4,000-byte chat lines while the game goes on\n", secondes);
  TPair pair;
  if (!banc.PartieAvecPair(pair)) return;
  TMesureMemoire memoire;
  std::atomic<bool> fini{false};
  std::atomic<long> envoyees{0};
  Horloge::time_point finFlot;
  // The click is queued by a thread of its own a third of the way into the flood, whatever the
  // window's thread is doing then.
  const std::function<void()> clique = banc.Clic(3, 3);
  Horloge::time_point clic;
  std::atomic<bool> cliqueFait{false};
  std::thread flot([&] {
    const auto debut = Horloge::now();
    const auto fin = debut + std::chrono::duration<double>(secondes);
    for (int n = 0; Horloge::now() < fin; ++n) {
      if (!cliqueFait && Horloge::now() >= debut + (fin - debut) / 3) {
        clic = Horloge::now();
        clique();
        cliqueFait = true;
      }
      if (!pair.Ecrit(LigneLongue(n))) break;
      ++envoyees;
    }
    finFlot = Horloge::now();
    if (!cliqueFait) {
      clic = Horloge::now();
      clique();
      cliqueFait = true;
    }
    fini = true;
  });
  Attend([&] { return cliqueFait.load(); }, 180000);
  Horloge::time_point arrivee;
  const int limite = 180000;
  const bool arrive = Attend([&] { return pair.ARecu("#!play 3 3\r\n", arrivee); }, limite);
  Attend([&] { return fini.load(); }, limite);
  if (!fini) pair.Coupe();
  flot.join();
  const bool pendant = arrive && arrivee < finFlot;
  // The window catches up with what the peer sent.
  const bool rattrape = Attend(
      [&] {
        const auto m = banc.f().FrameChat ? banc.f().FrameChat->LignesMemo()
                                          : std::vector<std::u16string>{};
        for (auto i = m.rbegin(); i != m.rend(); ++i)
          if (i->rfind(u" > flood " + QString::number(envoyees - 1).toStdU16String() + u" ", 0) ==
              0)
            return true;
        return false;
      },
      limite);
  memoire.Arrete();
  std::printf("  lines sent: %ld (%.1f MB)\n", envoyees.load(), envoyees * 4000.0 / 1e6);
  std::printf("  memory held beyond the start of the flood: %.1f MiB (resident %.1f -> peak %.1f)\n",
              memoire.Pic() - memoire.Base(), memoire.Base(), memoire.Pic());
  AfficheDelai("delay of the click", arrive, clic, arrivee, limite);
  std::printf("  the click reached the peer %s the flood\n", pendant ? "during" : "after");
  if (rattrape)
    std::printf("  last line shown %.3f s after the flood ended\n",
                Secondes(Horloge::now() - finFlot));
  else
    std::printf("  the last line was not shown within %d s (the connection: %s)\n", limite / 1000,
                banc.f().FrameChat && banc.f().FrameChat->Connecte() ? "open" : "closed");
}

// Case 2: the peer passes, and floods while the pass's box is open.
void FlotPendantUneBoite(TBanc& banc, double megaoctets) {
  std::printf("case 2: %.0f MB of 4,000-byte chat lines while the pass's box is open\n",
              megaoctets);
  TPair pair;
  if (!banc.PartieAvecPair(pair)) return;
  TFichePrincipale& f = banc.f();
  f.HumanMove(f.BoardToScene(3), f.BoardToScene(3));
  Horloge::time_point t;
  if (!Attend([&] { return pair.ARecu("#!play 3 3\r\n", t); }, 10000) || !banc.Repos(60000)) {
    std::printf("  the first move did not reach the peer\n");
    return;
  }
  const std::function<void()> clique = banc.Clic(5, 5);
  TMesureMemoire memoire;
  std::atomic<bool> fini{false};
  std::atomic<long> envoyees{0};
  const long lignes = long(megaoctets * 1e6 / 4000);
  std::thread flot([&] {
    pair.Ecrit("#!play 0 0\r\n");
    for (long n = 0; n < lignes; ++n) {
      if (!pair.Ecrit(LigneLongue(int(n)))) break;
      ++envoyees;
    }
    fini = true;
  });
  // The box opens on the pass and stays open until the flood is written or refused.
  bool boiteVue = false;
  Horloge::time_point ok, appel;
  bool okDonne = false;
  bool appelFait = false;
  QObject contexte;
  auto* minuterie = new QTimer;
  minuterie->setInterval(20);
  QObject::connect(minuterie, &QTimer::timeout, minuterie, [&] {
    QWidget* boite = QApplication::activeModalWidget();
    if (!boite || !boite->isVisible()) return;
    boiteVue = true;
    if (!fini) return;
    minuterie->stop();
    minuterie->deleteLater();
    ok = Horloge::now();
    okDonne = true;
    if (auto* d = qobject_cast<QDialog*>(boite)) d->accept();
    clique();
    // A call queued at the same moment: when the window's event loop comes back to its queue.
    QMetaObject::invokeMethod(
        &contexte,
        [&] {
          appel = Horloge::now();
          appelFait = true;
        },
        Qt::QueuedConnection);
  });
  minuterie->start();
  const int limite = 200000;
  Horloge::time_point arrivee;
  bool arrive = false;
  Attend(
      [&] {
        arrive = arrive || (okDonne && pair.ARecu("#!play 5 5\r\n", arrivee));
        const bool connecte = f.FrameChat && f.FrameChat->Connecte();
        return appelFait && (arrive || !connecte);
      },
      limite);
  if (!okDonne) {
    minuterie->stop();
    minuterie->deleteLater();
  }
  if (flot.joinable()) {
    // A window stuck for good leaves the writer blocked: the socket's end lets it go.
    if (!fini) pair.Coupe();
    flot.join();
  }
  memoire.Arrete();
  std::printf("  box seen: %s; lines sent while it was open: %ld (%.1f MB)\n",
              boiteVue ? "yes" : "no", envoyees.load(), envoyees * 4000.0 / 1e6);
  std::printf("  memory held beyond the start of the flood: %.1f MiB (resident %.1f -> peak %.1f)\n",
              memoire.Pic() - memoire.Base(), memoire.Base(), memoire.Pic());
  const bool connecte = f.FrameChat && f.FrameChat->Connecte();
  if (okDonne) {
    AfficheDelai("a call queued as the box closes runs after", appelFait, ok, appel, limite);
    if (connecte || arrive)
      AfficheDelai("delay of a click made as the box closes", arrive, ok, arrivee, limite);
  } else {
    std::printf("  the box was never closed within %d s\n", limite / 1000);
  }
  std::printf("  the connection is %s\n", connecte ? "still open" : "closed by the window");
}

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  const double secondes = argc > 1 ? std::atof(argv[1]) : 15;
  const double megaoctets = argc > 2 ? std::atof(argv[2]) : 100;
  TBanc banc;
  FlotDeDiscussion(banc, secondes);
  FlotPendantUneBoite(banc, megaoctets);
  return 0;
}
