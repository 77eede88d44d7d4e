// The cost of refusing a saved game beside many copies that saves cut short left: a file refused
// as a rewrite in place cut short leaves it, beside 0, 1, 10, 60 and 300 copies of 1 MiB each
// that the reader refuses only at their last line (the dearest copy to check). For each count,
// the time of the Load action's refusal, the best of three. The figures are printed, never
// asserted; the refusal reads the newest few copies only, so its time stays near that of one.
// Usage: tessaro_bench_copies
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/fichierpartie.h"
#include "app/hote.h"
#include "app/regles.h"

namespace fs = std::filesystem;
using namespace tessaro;

namespace {

// A process that has ended: copies named after it are no running save's.
pid_t processusFini() {
  const pid_t pid = ::fork();
  if (pid == 0) ::_exit(0);
  ::waitpid(pid, nullptr, 0);
  return pid;
}

}  // namespace

int main() {
  const fs::path dossier =
      fs::temp_directory_path() / ("tessaro_bench_copies_" + std::to_string(::getpid()));
  fs::remove_all(dossier);
  fs::create_directories(dossier);
  const fs::path fichier = dossier / "game.t3d";
  std::ofstream(fichier, std::ios::binary)
      << std::string(1, '\0') + "essaro3D Go File\r\nSize 9\r\n";
  // 1 MiB of blank lines after a header, then a line no reader takes.
  std::string copie = "Tessaro3D Go File\r\nSize 9\r\n";
  const std::string fin = "Nonsense\r\n";
  while (copie.size() + 2 + fin.size() <= (size_t(1) << 20)) copie += "\r\n";
  copie += fin;
  const std::string pid = std::to_string(processusFini());

  THoteMuet hote;
  TPartie partie(hote);
  TConfig2 c;
  c.Game = jeuGo;
  c.Size = 9;
  partie.StartGame(c);
  std::printf("%8s %12s\n", "copies", "refusal (s)");
  int plantees = 0;
  for (const int copies : {0, 1, 10, 60, 300}) {
    for (; plantees < copies; ++plantees)
      std::ofstream(dossier / (".game.t3d." + pid + "." + std::to_string(plantees) + ".tmp"),
                    std::ios::binary)
          << copie;
    double meilleur = 1e9;
    for (int essai = 0; essai < 3; ++essai) {
      TConfig2 edite = c;
      std::string error;
      const auto debut = std::chrono::steady_clock::now();
      if (LoadGameInto(partie, fichier, edite, error)) std::printf("unexpectedly loaded\n");
      meilleur =
          std::min(meilleur,
                   std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count());
    }
    std::printf("%8d %12.3f\n", copies, meilleur);
  }
  fs::remove_all(dossier);
  return 0;
}
