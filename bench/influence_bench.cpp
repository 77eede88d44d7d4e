// Speed of the territory and influence estimate and of the moyo map, on random 19 x 19
// positions from the middle of a game (150 random legal moves).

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

std::vector<TPlateau> positionsmilieu(int nombre) {
  std::mt19937 hasard(1789);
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

void BM_EstimeTerritoireInfluence(benchmark::State& state) {
  prepare19();
  const std::vector<TPlateau> positions = positionsmilieu(16);
  TCarteEntiers t{};
  TCarteEntiers f{};
  int32_t noirs = 0, blancs = 0;
  size_t k = 0;
  calculeinfochaines(positions[0]);
  for (auto _ : state) {
    estimeterritoireinfluence(t, f, noir, 1, positions[k], noirs, blancs, rayoninfluence);
    benchmark::DoNotOptimize(t);
    k = (k + 1) % positions.size();
    calculeinfochaines(positions[k]);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EstimeTerritoireInfluence);

void BM_CalculMoyo(benchmark::State& state) {
  prepare19();
  const std::vector<TPlateau> positions = positionsmilieu(16);
  TCarte sortie{};
  size_t k = 0;
  for (auto _ : state) {
    calculmoyo(positions[k], sortie, cartezero);
    benchmark::DoNotOptimize(sortie);
    k = (k + 1) % positions.size();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CalculMoyo);

}  // namespace
