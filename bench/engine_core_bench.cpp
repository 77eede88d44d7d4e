// Speed of the engine's core: trial moves (play, repair the chain table, take back; written
// out and through the guard) and full
// rebuilds of the chain table, on random 19 x 19 positions from the middle of a game.

#include <benchmark/benchmark.h>

#include <vector>

#include "bench/common/positions.h"
#include "engine/moteur.h"

namespace {

using namespace moteur;

// Black trial moves on every empty point of the positions in turn; `essai` plays one and takes
// it back.
template <typename Essai>
void coupsdessai(benchmark::State& state, Essai essai) {
  bench::prepare19();
  const std::vector<TPlateau> positions = bench::positionsmilieu(16, 2024);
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
    essai(goban, vides[k][i]);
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

// The protocol written out: copy the table, play, repair, restore, take back.
void BM_CoupDessaiEtRetour(benchmark::State& state) {
  static TListeCaptures captures;
  coupsdessai(state, [](TPlateau& goban, TPoint p) {
    const TInfoChaines sauvegarde = infochaines;
    jouecoupdessai(captures, goban, p.x, p.y, noir, blanc);
    if (goban[indice(p.x, p.y)] == noir) {
      majinfochainesautourdupoint(goban, captures.nombre(), p.x, p.y);
      benchmark::DoNotOptimize(infochaines);
      infochaines = sauvegarde;
      annulecoupdessai(captures, goban, p.x, p.y, blanc);
    }
  });
}
BENCHMARK(BM_CoupDessaiEtRetour);

// The same through the guard, which the readings use.
void BM_CoupDessaiGarde(benchmark::State& state) {
  static TListeCaptures captures;
  coupsdessai(state, [](TPlateau& goban, TPoint p) {
    TCoupDessai essai(captures, goban, p.x, p.y, noir, blanc);
    if (essai.pose()) benchmark::DoNotOptimize(infochaines);
  });
}
BENCHMARK(BM_CoupDessaiGarde);

void BM_CalculeInfoChaines(benchmark::State& state) {
  bench::prepare19();
  const std::vector<TPlateau> positions = bench::positionsmilieu(16, 2024);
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
