// Speed of the territory and influence estimate and of the moyo map, on random 19 x 19
// positions from the middle of a game (150 random legal moves).

#include <benchmark/benchmark.h>

#include <vector>

#include "bench/common/positions.h"
#include "engine/moteur.h"

namespace {

using namespace moteur;

void BM_EstimeTerritoireInfluence(benchmark::State& state) {
  bench::prepare19();
  const std::vector<TPlateau> positions = bench::positionsmilieu(16, 1789);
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
  bench::prepare19();
  const std::vector<TPlateau> positions = bench::positionsmilieu(16, 1789);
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
