// Frames per second of the main window while an avatar walks across a 19x19 board holding
// 200 stones, the window at 1024 x 768. Run it on a display (xvfb-run -a -s "-screen 0
// 1280x1024x24" for the software renderer); it prints the figure and asserts nothing.
#include <QApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <filesystem>
#include <memory>

#include "app/ficheprincipale.h"
#include "platform/sound.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  namespace fs = std::filesystem;
  const fs::path dossier = fs::temp_directory_path() / "tessaro_bench_fenetre";
  fs::create_directories(dossier);

  tessaro::TFichePrincipale::TOptions options;
  options.FichierIni = dossier / "Tessaro3D.ini";
  options.Graine = 1;
  options.DialogueAuDemarrage = false;
  options.Sortie = std::make_unique<tessaro::platform::TSilentSoundOutput>();
  auto fenetre = std::make_unique<tessaro::TFichePrincipale>(std::move(options));
  tessaro::TFichePrincipale& f = *fenetre;
  f.resize(1024, 768);
  f.show();
  // The caption's once-a-second reset of the frame counter would cut the measure.
  f.Timer1->stop();

  const auto attend = [&](auto fini, int ms) {
    QElapsedTimer t;
    t.start();
    while (!fini() && t.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 10);
    return fini();
  };
  const auto repos = [&] { return f.ListeAnimation().Vide() && !f.Occupe(); };

  tessaro::TConfig2 config;
  config.Game = tessaro::jeuGo;
  config.Size = 19;
  f.SetupBoard(config, false);
  f.Partie().StartGame(config);
  if (!attend(repos, 60000)) {
    std::fprintf(stderr, "the avatars did not reach their corners\n");
    return 1;
  }
  // 200 stones, alternately black and white, on the points of the board in order.
  int poses = 0;
  for (int x = 1; x <= 19 && poses < 200; ++x)
    for (int y = 1; y <= 19 && poses < 200; ++y, ++poses)
      f.PlaceStone(f.BoardToScene(x), f.BoardToScene(y), static_cast<uint8_t>(poses % 2));

  // A walk from the human's corner to the opposite corner and back.
  const int coin = f.BoardToScene(0), autre = f.BoardToScene(20);
  f.GLSceneViewer1->ResetFrameCounter();
  QElapsedTimer montre;
  montre.start();
  f.ListeAnimation().AddTurn(autre, autre, 0, f.GLActor1);
  f.ListeAnimation().AddWalk(coin, coin, autre, autre, f.GLActor1);
  f.ListeAnimation().AddTurn(coin, coin, 0, f.GLActor1);
  f.ListeAnimation().AddWalk(autre, autre, coin, coin, f.GLActor1);
  if (!attend(repos, 120000)) {
    std::fprintf(stderr, "the walk did not end\n");
    return 1;
  }
  const double secondes = double(montre.elapsed()) / 1000.0;
  std::printf(
      "walk of the human's avatar, 200 stones on 19x19, 1024x768: %.2f frames per second over %.1f "
      "s\n",
      f.GLSceneViewer1->FramesPerSecond(), secondes);
  fenetre.reset();
  fs::remove_all(dossier);
  return 0;
}
