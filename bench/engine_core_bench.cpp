// Speed of the engine's core: trial moves (play, repair the chain table, take back) and full
// rebuilds of the chain table, on random 19 x 19 positions from the middle of a game.

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "engine/moteur.h"

namespace {

using namespace moteur;

void prepare19() {
  configpartie = TConfig{};
  configpartie.taille = 19;
  couleurajouer = noir;
  niveaureel = 7;
  tempsdisponible = -1;
  gobanpartie.fill(vide);
  initialisationavantcoup();
}

// Positions after 150 random legal moves.
std::vector<TPlateau> positionsmilieu(int nombre) {
  std::mt19937 hasard(2024);
  std::vector<TPlateau> positions;
  static TListeCoords<361> captures;
  for (int k = 0; k < nombre; ++k) {
    TPlateau goban = gobanvide;
    calculeinfochaines(goban);
    uint8_t trait = noir;
    for (int coup = 0; coup < 150; ++coup) {
      for (int essai = 0; essai < 50; ++essai) {
        const int x = 1 + static_cast<int>(hasard() % 19), y = 1 + static_cast<int>(hasard() % 19);
        jouecoupmajlibertes(captures, goban, x, y, trait, static_cast<uint8_t>(1 - trait));
        if (goban[indice(x, y)] == trait) break;
      }
      trait = static_cast<uint8_t>(1 - trait);
    }
    positions.push_back(goban);
  }
  return positions;
}

void BM_CoupDessaiEtRetour(benchmark::State& state) {
  prepare19();
  const std::vector<TPlateau> positions = positionsmilieu(16);
  static TListeCaptures captures;
  std::vector<std::vector<TPoint>> vides(positions.size());
  for (size_t k = 0; k < positions.size(); ++k)
    for (int x = 1; x <= 19; ++x)
      for (int y = 1; y <= 19; ++y)
        if (positions[k][indice(x, y)] == vide) vides[k].push_back({x, y});
  size_t k = 0, i = 0;
  TPlateau goban = positions[0];
  calculeinfochaines(goban);
  int64_t essais = 0;
  for (auto _ : state) {
    const TPoint p = vides[k][i];
    const TInfoChaines sauvegarde = infochaines;
    jouecoupdessai(captures, goban, p.x, p.y, noir, blanc);
    if (goban[indice(p.x, p.y)] == noir) {
      majinfochainesautourdupoint(goban, captures.nombre(), p.x, p.y);
      benchmark::DoNotOptimize(infochaines);
      infochaines = sauvegarde;
      annulecoupdessai(captures, goban, p.x, p.y, blanc);
    }
    ++essais;
    if (++i == vides[k].size()) {
      i = 0;
      k = (k + 1) % positions.size();
      goban = positions[k];
      calculeinfochaines(goban);
    }
  }
  state.SetItemsProcessed(essais);
}
BENCHMARK(BM_CoupDessaiEtRetour);

void BM_CalculeInfoChaines(benchmark::State& state) {
  prepare19();
  const std::vector<TPlateau> positions = positionsmilieu(16);
  size_t k = 0;
  for (auto _ : state) {
    calculeinfochaines(positions[k]);
    benchmark::DoNotOptimize(infochaines);
    k = (k + 1) % positions.size();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CalculeInfoChaines);

}  // namespace
