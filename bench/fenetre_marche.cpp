// The main window's start-up and frame rate. First the time from the start of the program to
// the first frame drawn; then, with the 3D view at 1280 x 720 on a 19x19 board, both avatars
// walking from corner to corner and back with 0, 100, 200 and 361 stones on the board: the
// frames per second, the time between frames and the time spent drawing each frame, and the
// straight line through frame time against stone count (the cost of one stone is its slope).
// Run it on a display (tools/xvfb.sh 1280x1024x24 for the software renderer); it
// prints its figures and asserts nothing.
#include <QApplication>
#include <QElapsedTimer>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <memory>
#include <vector>

#include <time.h>
#include <unistd.h>

#include "app/ficheprincipale.h"
#include "platform/sound.h"
#include "render3d/opengl/glcontext.h"
#include "render3d/opengl/glcalls.h"
#include "render3d/scene/glscenebuffer.h"

namespace {

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

struct TMesure {
  int stones = 0;
  int frames = 0;
  double seconds = 0;
  double drawing = 0;  // seconds spent inside the frames' rendering, buffer swap included
  double processCpu = 0;  // processor seconds of every thread of the process
  double mainCpu = 0;     // processor seconds of the main thread
};

double CpuSeconds(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// Milliseconds from the start of this process to the moment `instant` (to the clock tick).
double DepuisLeProcessus(Clock::time_point instant) {
  std::ifstream stat("/proc/self/stat");
  std::string texte((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  // The fields after the command's closing parenthesis; the start time is field 22.
  std::istringstream champs(texte.substr(texte.rfind(')') + 2));
  std::string champ;
  for (int i = 3; i <= 22 && champs >> champ; ++i) {
  }
  timespec maintenant{};
  clock_gettime(CLOCK_BOOTTIME, &maintenant);
  const double depuisDemarrage = double(maintenant.tv_sec) * 1000 + maintenant.tv_nsec / 1e6 -
                                 std::chrono::duration<double, std::milli>(Clock::now() - instant).count();
  return depuisDemarrage - std::stod(champ) * 1000 / double(sysconf(_SC_CLK_TCK));
}

}  // namespace

int main(int argc, char** argv) {
  const Clock::time_point debut = Clock::now();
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
  const double cree = MillisecondsSince(debut);
  gl3d::TGLSceneBuffer& buffer = f.GLSceneViewer1->Buffer();

  // The time each frame spends drawing, and the first frame's moment.
  double dessin = 0;
  double premiereImage = -1, processeurPremiereImage = 0;
  const auto apresRendu = buffer.AfterRender;
  buffer.AfterRender = [&](gl3d::TObject* sender) {
    if (premiereImage < 0) {
      premiereImage = MillisecondsSince(debut);
      processeurPremiereImage = 1000 * CpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
    }
    dessin += buffer.LastFrameTime();
    if (apresRendu) apresRendu(sender);
  };

  f.resize(1280, 768);
  f.show();
  const auto attend = [&](auto fini, int ms) {
    QElapsedTimer t;
    t.start();
    while (!fini() && t.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 10);
    return fini();
  };
  if (!attend([&] { return premiereImage >= 0; }, 60000)) {
    std::fprintf(stderr, "no frame was drawn\n");
    return 1;
  }
  // The processor time up to the first frame shows the start-up's work whatever the load.
  std::printf(
      "start-up: window made %.0f ms, first frame drawn %.0f ms after the start of main, %.0f ms "
      "after the start of the process, %.0f ms of processor time\n",
      cree, premiereImage, premiereImage + DepuisLeProcessus(debut), processeurPremiereImage);
  // The view at 1280 x 720 under the tool bar.
  QWidget& vue = *f.GLSceneViewer1;
  f.resize(f.width() + 1280 - vue.width(), f.height() + 720 - vue.height());
  attend([&] { return vue.width() == 1280 && vue.height() == 720; }, 10000);
  // The caption's once-a-second reset of the frame counter would cut the measure.
  f.Timer1->stop();

  const char* threads = std::getenv("LP_NUM_THREADS");
  std::string renderer = "?";
  if (gl3d::TGLContext* contexte = buffer.RenderingContext()) {
    contexte->Activate();
    if (const auto* nom = gl3d::GL().glGetString(GL_RENDERER))
      renderer = reinterpret_cast<const char*>(nom);
    contexte->Deactivate();
  }
  std::printf("renderer %s, LP_NUM_THREADS %s, view %d x %d\n", renderer.c_str(),
              threads ? threads : "unset", vue.width(), vue.height());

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

  // Stones alternately black and white on the points of the board in order, added up to each
  // count; at each count both avatars run to the opposite corner and back.
  const int coin = f.BoardToScene(0), autre = f.BoardToScene(20);
  std::vector<TMesure> mesures;
  int poses = 0;
  for (const int pierres : {0, 100, 200, 361}) {
    for (; poses < pierres; ++poses)
      f.PlaceStone(f.BoardToScene(1 + poses / 19), f.BoardToScene(1 + poses % 19),
                   static_cast<uint8_t>(poses % 2));
    attend([] { return false; }, 200);  // the new stones' first frame is not measured
    auto& liste = f.ListeAnimation();
    buffer.ResetFrameCounter();
    dessin = 0;
    QElapsedTimer montre;
    montre.start();
    const double processus0 = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID),
                 principal0 = CpuSeconds(CLOCK_THREAD_CPUTIME_ID);
    liste.AddTurn(autre, autre, 0, f.GLActor1);
    liste.AddWalk(coin, coin, autre, autre, f.GLActor1);
    liste.AddTurn(coin, coin, 0, f.GLActor1);
    liste.AddWalk(autre, autre, coin, coin, f.GLActor1);
    liste.AddTurn(coin, coin, 0, f.GLActor2);
    liste.AddWalk(autre, autre, coin, coin, f.GLActor2);
    liste.AddTurn(autre, autre, 0, f.GLActor2);
    liste.AddWalk(coin, coin, autre, autre, f.GLActor2);
    if (!attend(repos, 300000)) {
      std::fprintf(stderr, "the walk did not end\n");
      return 1;
    }
    mesures.push_back({pierres, buffer.FrameCount(), double(montre.elapsed()) / 1000.0, dessin,
                       CpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - processus0,
                       CpuSeconds(CLOCK_THREAD_CPUTIME_ID) - principal0});
  }

  std::printf("both avatars walking, 19x19, view 1280 x 720\n");
  // Processor time per frame shows the work whatever the machine's load: that of the whole
  // process (the renderer's threads included) and that of the main thread alone.
  std::printf("%8s %10s %15s %12s %12s %12s\n", "stones", "frames/s", "frame time ms", "drawing ms",
              "cpu ms", "main cpu ms");
  double sx = 0, sy = 0, sxx = 0, sxy = 0;
  for (const TMesure& m : mesures) {
    const double image = 1000.0 * m.seconds / m.frames, trace = 1000.0 * m.drawing / m.frames;
    std::printf("%8d %10.2f %15.2f %12.2f %12.2f %12.2f\n", m.stones, m.frames / m.seconds, image,
                trace, 1000.0 * m.processCpu / m.frames, 1000.0 * m.mainCpu / m.frames);
    sx += m.stones;
    sy += image;
    sxx += double(m.stones) * m.stones;
    sxy += m.stones * image;
  }
  const double n = double(mesures.size());
  const double pente = (n * sxy - sx * sy) / (n * sxx - sx * sx);
  std::printf("frame time = %.2f ms + %.4f ms per stone\n", (sy - pente * sx) / n, pente);
  fenetre.reset();
  fs::remove_all(dossier);
  return 0;
}
