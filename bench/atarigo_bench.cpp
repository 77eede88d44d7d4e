// Atari Go engine figures: solver nodes per second on fixed 5 x 5 and 6 x 6 positions,
// playouts per second on 9 x 9, and the time of one move at levels 1, 4 and 7 on 5 x 5, 7 x 7
// and 9 x 9 boards, empty and from the crosscuts. The engine runs here without the database
// reader, so the move times are those of the searches alone.

#include <benchmark/benchmark.h>

#include <string>

#include "engine/moteur.h"

namespace {

using namespace moteur;

// Boards as rows of 'X', 'O' and '.'.
TPlateau position(const std::vector<std::string>& lignes) {
  TPlateau g;
  g.fill(vide);
  for (size_t x = 0; x < lignes.size(); ++x)
    for (size_t y = 0; y < lignes[x].size(); ++y) {
      const char c = lignes[x][y];
      g[indice(static_cast<int32_t>(x) + 1, static_cast<int32_t>(y) + 1)] = c == 'X'   ? noir
                                                                            : c == 'O' ? blanc
                                                                                       : vide;
    }
  return g;
}

void prepare(int32_t n, const TPlateau& g, uint8_t trait) {
  configpartie = TConfig{};
  configpartie.taille = n;
  configpartie.niveau = 7;
  couleurajouer = trait;
  niveaureel = 7;
  tempsdisponible = -1;
  gobanpartie = g;
  initialisationavantcoup();
  calculeinfochaines(gobanpartie);
}

const std::vector<std::pair<int32_t, TPlateau>>& positionssolveur() {
  static const std::vector<std::pair<int32_t, TPlateau>> p = {
      {5, position({".....", ".....", ".....", ".....", "....."})},
      {5, position({".....", ".XO..", "..X..", ".....", "....."})},
      {6, position({"......", "..X...", ".OXO..", "..X...", "......", "......"})},
      {6, position({"......", ".XO...", ".OXX..", "..OX..", "...O..", "......"})},
  };
  return p;
}

// The proof search without full mode, bounded at 3 million nodes per call.
void BM_SolveurNoeuds(benchmark::State& etat) {
  const auto& [n, g] = positionssolveur()[static_cast<size_t>(etat.range(0))];
  uint64_t total = 0;
  for (auto _ : etat) {
    prepare(n, g, noir);
    noeudsatarigo = 0;
    limitenoeudsatarigo = 3'000'000;
    int32_t genre = 0;
    TPoint coup{};
    calcultout(carteuns, genre, 0, false, false, true, noir, blanc, gobanpartie, coup);
    abandonrecherche = 0;
    limitenoeudsatarigo = 0;
    total += noeudsatarigo;
    benchmark::DoNotOptimize(coup);
  }
  etat.counters["nodes/s"] =
      benchmark::Counter(static_cast<double>(total), benchmark::Counter::kIsRate);
  etat.SetLabel(std::to_string(n) + "x" + std::to_string(n));
}
BENCHMARK(BM_SolveurNoeuds)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

void BM_PartiesAleatoires9x9(benchmark::State& etat) {
  const TPlateau g = position({".........", ".........", "..X......", "...O.....", "....X....",
                               ".....O...", ".........", ".........", "........."});
  prepare(9, g, noir);
  const int32_t parties = 1000;
  for (auto _ : etat) {
    fixegraine(1);
    TPoint coup{};
    choixparpartiesaleatoires(gobanpartie, coup, carteuns, parties);
    benchmark::DoNotOptimize(coup);
  }
  etat.counters["playouts/s"] =
      benchmark::Counter(static_cast<double>(parties) * static_cast<double>(etat.iterations()),
                         benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PartiesAleatoires9x9)->Unit(benchmark::kMillisecond);

// One move of the computer (black) from the empty board or a crosscut (type 1 or 2).
void BM_CoupAtariGo(benchmark::State& etat) {
  const int32_t n = static_cast<int32_t>(etat.range(0));
  const int32_t niveau = static_cast<int32_t>(etat.range(1));
  const int32_t crosscut = static_cast<int32_t>(etat.range(2));
  TPlateauAtariGo p;
  p.fill(vide);
  if (crosscut != 0) {
    const int32_t a = n == 7 ? 3 : 4;
    const uint8_t diagonale = crosscut == 1 ? blanc : noir;
    const auto met = [&](int32_t x, int32_t y, uint8_t c) {
      p[static_cast<size_t>((x - 1) * 9 + y - 1)] = c;
    };
    met(a, a, diagonale);
    met(a + 1, a + 1, diagonale);
    met(a, a + 1, static_cast<uint8_t>(1 - diagonale));
    met(a + 1, a, static_cast<uint8_t>(1 - diagonale));
  }
  for (auto _ : etat) {
    fixegraine(1);
    TCoupAtariGo r;
    choisitcoupatarigo(noir, TConfigAtariGo{n, 0, niveau}, p, r);
    benchmark::DoNotOptimize(r);
  }
  etat.SetLabel(std::to_string(n) + "x" + std::to_string(n) + " level " + std::to_string(niveau) +
                (crosscut ? " crosscut " + std::to_string(crosscut) : " empty"));
}
BENCHMARK(BM_CoupAtariGo)
    ->ArgsProduct({{5}, {1, 4, 7}, {0}})
    ->ArgsProduct({{7, 9}, {1, 4, 7}, {0, 1, 2}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace
