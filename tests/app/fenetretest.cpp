/*
 * Builds the main window for the GUI tests and drives it like a user would. OuvreFenetre sets it
 * up with silent sound, a fixed seed and English, then waits until it is exposed and its GL
 * context exists. The other helpers start games through the dialog, wait until the window rests,
 * map board points to pixels, and read the board either from the view or from the rules.
 * TFenetreTest::SetUp must run before Ouvre, because it creates the per-test folder that holds the
 * settings file and replaces the engine clock. TearDown destroys the window before it restores the
 * clock and removes the folder.
 */
#include "tests/app/fenetretest.h"

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QTimer>

#include <unistd.h>
#include <cmath>

#include "engine/moteur.h"
#include "platform/sound.h"
#include "tests/common/gui.h"
#include "widgets/unistdctrls.h"

namespace tessaro::test {

namespace fs = std::filesystem;

namespace {
constexpr int kAnglais = 1;
}

std::unique_ptr<TFichePrincipale> OuvreFenetre(const fs::path& fichierIni,
                                               TFrameChat::TListeAdresses adresses,
                                               TOuvreurPage ouvreur) {
  TFichePrincipale::TOptions options;
  options.FichierIni = fichierIni;
  options.Graine = 12345;
  options.DialogueAuDemarrage = false;
  options.Sortie = std::make_unique<platform::TSilentSoundOutput>();
  options.AdressesLocales = std::move(adresses);
  options.OuvreurPages = std::move(ouvreur);
  auto f = std::make_unique<TFichePrincipale>(std::move(options));
  f->SelectLanguage(kAnglais);
  f->resize(1024, 768);
  f->show();
  EXPECT_TRUE(QTest::qWaitForWindowExposed(f.get(), kWindowWait));
  // Waiting for the rendering context means WorldToScreenPoints, used by PixelDuPoint, has a
  // projection to work with as soon as the window is returned.
  WaitFor([&] { return f->GLSceneViewer1->Buffer().RenderingContextExists(); });
  return f;
}

void NouvellePartieParDialogue(TFichePrincipale& f, const TConfig2& settings) {
  f.ConfigEditee = settings;
  // The handler is registered before Execute, because Execute opens the modal dialog and does not
  // return until the dialog is closed.
  WhenModalOpens([](QWidget& dialog) {
    dialog.findChild<TUniButton*>(QStringLiteral("UniButton1"))->click();
  });
  f.aNouvellePartie->Execute();
  AuRepos(f);
}

bool AuRepos(TFichePrincipale& f, int milliseconds) {
  // Resting needs both conditions together: the animation list is drained and the window is no
  // longer busy.
  return WaitFor([&] { return f.ListeAnimation().Vide() && !f.Occupe(); }, milliseconds);
}

QPoint PixelDuPoint(TFichePrincipale& f, int32_t x, int32_t y) {
  gl3d::THomogVector p{float(f.BoardToScene(x)), float(f.BoardToScene(y)), 0, 1};
  f.GLSceneViewer1->Buffer().WorldToScreenPoints(&p, 1);
  // The projection counts y from the bottom while Qt counts from the top, hence height minus y: in
  // a view 700 high, a projected y of 100 becomes pixel row 600.
  return QPoint(int(std::lround(p.x)), f.GLSceneViewer1->height() - int(std::lround(p.y)));
}

std::vector<std::string> Vue(const TFichePrincipale& f) {
  const int32_t n = f.TaillePlateau();
  std::vector<std::string> lignes(size_t(n), std::string(size_t(n), '.'));
  for (gl3d::TGLProxyObject* p : f.Pierres()) {
    const int32_t x = f.SceneToBoard(p->Position().X()), y = f.SceneToBoard(p->Position().Y());
    // Points outside 1..n are skipped, so a stone whose scene position maps off the board never
    // indexes outside the lines.
    if (x < 1 || x > n || y < 1 || y > n) continue;
    const auto* m = p->MasterObject();
    const char c = m == f.GLFreeFormPionNoir    ? 'X'
                   : m == f.GLFreeFormPionBlanc ? 'O'
                   : m == f.GLFreeFormNoirGrise ? '#'
                                                : '%';
    // The row is x and the column is y, matching Plateau.
    lignes[size_t(x - 1)][size_t(y - 1)] = c;
  }
  return lignes;
}

std::vector<std::string> Plateau(TFichePrincipale& f) {
  const int32_t n = f.TaillePlateau();
  std::vector<std::string> lignes(size_t(n), std::string(size_t(n), '.'));
  for (int32_t x = 1; x <= n; ++x)
    for (int32_t y = 1; y <= n; ++y) {
      // The rules' board uses a fixed stride of 19 whatever the size, so point (3,2) on a 9x9
      // board reads index 2*19+1 = 39.
      const uint8_t p = f.Partie().PlateauJeu[size_t((x - 1) * 19 + (y - 1))];
      if (p != moteur::vide) lignes[size_t(x - 1)][size_t(y - 1)] = p == moteur::noir ? 'X' : 'O';
    }
  return lignes;
}

std::pair<int32_t, int32_t> Position(gl3d::TGLActor* a) {
  return {int32_t(std::lround(a->Position().X())), int32_t(std::lround(a->Position().Y()))};
}

std::shared_ptr<std::vector<std::string>> NoteLesBoites(QWidget* fenetre) {
  auto textes = std::make_shared<std::vector<std::string>>();
  // Parenting the timer to fenetre ends the timer with that widget, while the shared vector lives
  // on for the caller.
  auto* minuterie = new QTimer(fenetre);
  minuterie->setInterval(20);
  QObject::connect(minuterie, &QTimer::timeout, minuterie, [textes] {
    QWidget* boite = QApplication::activeModalWidget();
    if (boite == nullptr || !boite->isVisible()) return;
    std::string texte;
    for (auto* l : boite->findChildren<QLabel*>())
      if (!l->text().isEmpty()) texte = l->text().toStdString();
    textes->push_back(texte);
    QTest::keyClick(boite, Qt::Key_Escape);
  });
  minuterie->start();
  return textes;
}

void TFenetreTest::SetUp() {
  // The pid and the test name keep apart the folders of concurrent runs and of different tests.
  dossier =
      fs::temp_directory_path() / ("tessaro_fenetre_" + std::to_string(::getpid()) + "_" +
                                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
  fs::remove_all(dossier);
  fs::create_directories(dossier);
  // The engine's clock advances by a fixed step per reading: the same search on every run.
  moteur::remplacehorloge([t = uint32_t(0)]() mutable { return t += 7; });
  moteur::fixegraine(1);
}

void TFenetreTest::TearDown() {
  // The window is destroyed first, while the replaced clock and its folder still exist.
  fenetre.reset();
  moteur::remplacehorloge({});
  fs::remove_all(dossier);
}

TFichePrincipale& TFenetreTest::Ouvre() {
  fenetre = OuvreFenetre(dossier / "Tessaro3D.ini");
  return *fenetre;
}

void TFenetreTest::Clic(int32_t x, int32_t y) {
  QWindow* vue = fenetre->GLSceneViewer1->NativeWindow();
  QTest::mouseClick(vue, Qt::LeftButton, Qt::NoModifier, Pixel(x, y));
}

}  // namespace tessaro::test
