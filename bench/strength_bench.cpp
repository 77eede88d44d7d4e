// Speed of the position scores of the look-ahead: calls per second of the middle-game term
// (dead stones, blocks, chains in atari and their ladders) and of the local territory score
// around a move at a shallow and a deep search depth, over a fixed set of random 19 x 19
// mid-game positions.

#include <benchmark/benchmark.h>

#include <vector>

#include "bench/common/positions.h"
#include "engine/moteur.h"

namespace {

using namespace moteur;

struct Position {
  TPlateau goban;
  TInfoChaines chaines;
  TPoint coup;  // an empty point near the centre, the move the local score is taken around
};

std::vector<Position> preparepositions() {
  bench::prepare19();
  configpartie.niveau = 7;
  niveaureel = 7;
  initialisationavantcoup();
  std::vector<Position> positions;
  for (const TPlateau& goban : bench::positionsmilieu(8, 2024)) {
    Position p{goban, {}, {}};
    calculeinfochaines(goban);
    p.chaines = infochaines;
    for (int32_t d = 0; d < 19 * 19 && p.coup.x == 0; ++d) {
      const int32_t x = 10 + (d % 7) - 3;
      const int32_t y = 10 + (d / 7) % 7 - 3;
      if (goban[indice(x, y)] == vide) p.coup = TPoint{x, y};
    }
    positions.push_back(p);
  }
  return positions;
}

void BM_Evalpionsetescaliers(benchmark::State& state) {
  std::vector<Position> positions = preparepositions();
  size_t k = 0;
  for (auto _ : state) {
    Position& p = positions[k];
    infochaines = p.chaines;
    pionsmorts = cartezero;
    benchmark::DoNotOptimize(evalpionsetescaliers(p.goban, noir, blanc));
    k = (k + 1) % positions.size();
  }
  state.counters["appels/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Evalpionsetescaliers)->Unit(benchmark::kMicrosecond);

// Depth 2 counts the influence of the whole board; deeper depths walk four lines.
void BM_Scorelignesterritoire(benchmark::State& state) {
  const int32_t profondeur = static_cast<int32_t>(state.range(0));
  std::vector<Position> positions = preparepositions();
  size_t k = 0;
  for (auto _ : state) {
    const Position& p = positions[k];
    pionsmorts = cartezero;
    benchmark::DoNotOptimize(
        scorelignesterritoire(p.goban, p.coup.x, p.coup.y, 6, profondeur, noir));
    k = (k + 1) % positions.size();
  }
  state.counters["appels/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Scorelignesterritoire)->Arg(2)->Arg(4)->Unit(benchmark::kMicrosecond);

}  // namespace
