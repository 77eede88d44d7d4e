// Speed of the link unit, which the readings and criteria call many times per node: the main
// linked-chain flood, the link test to a set and the defence list of a linked chain, from
// every stone of random 19 x 19 positions from the middle of a game.

#include <benchmark/benchmark.h>

#include <vector>

#include "bench/common/positions.h"
#include "engine/moteur.h"

namespace {

using namespace moteur;

struct Position {
  TPlateau goban;
  TInfoChaines chaines;
  std::vector<TPoint> pierres;
};

// Positions after 150 random legal moves, with their chain tables and stones.
std::vector<Position> positionsmilieu(int nombre) {
  std::vector<Position> positions;
  for (const TPlateau& goban : bench::positionsmilieu(nombre, 2025)) {
    Position p{goban, {}, {}};
    calculeinfochaines(p.goban);
    p.chaines = infochaines;
    for (int x = 1; x <= 19; ++x)
      for (int y = 1; y <= 19; ++y)
        if (p.goban[indice(x, y)] != vide) p.pierres.push_back({x, y});
    positions.push_back(p);
  }
  return positions;
}

// Runs `corps`(position, stone) over every stone of every position in turn.
template <class Corps>
void parcourt(benchmark::State& state, Corps&& corps) {
  bench::prepare19();
  const std::vector<Position> positions = positionsmilieu(8);
  size_t k = 0, i = 0;
  infochaines = positions[0].chaines;
  int64_t appels = 0;
  for (auto _ : state) {
    const Position& p = positions[k];
    corps(p, p.pierres[i]);
    ++appels;
    if (++i == p.pierres.size()) {
      i = 0;
      k = (k + 1) % positions.size();
      infochaines = positions[k].chaines;
    }
  }
  state.SetItemsProcessed(appels);
}

void BM_MetLaChaineLiee(benchmark::State& state) {
  static TCarte marques;
  parcourt(state, [](const Position& p, TPoint s) {
    marques = cartezero;
    metlachainelieen2coupatest1(p.goban, marques, s.x, s.y);
    benchmark::DoNotOptimize(marques.data());
  });
}
BENCHMARK(BM_MetLaChaineLiee);

void BM_PionLieAUneMarque(benchmark::State& state) {
  // The set: every stone of the colour on the left half of the board.
  static TCarte ensemble;
  parcourt(state, [](const Position& p, TPoint s) {
    ensemble = cartezero;
    const uint8_t c = p.goban[indice(s.x, s.y)];
    for (int x = 1; x <= 19; ++x)
      for (int y = 1; y <= 9; ++y)
        if (p.goban[indice(x, y)] == c) ensemble[indice(x, y)] = 1;
    benchmark::DoNotOptimize(pionlieaunemarque(p.goban, ensemble, s.x, s.y));
  });
}
BENCHMARK(BM_PionLieAUneMarque);

void BM_CoupsDefenseChaineLiee(benchmark::State& state) {
  static TCarte vus;
  static TListeChaine liste;
  parcourt(state, [](const Position& p, TPoint s) {
    vus = cartezero;
    liste.vide();
    coupsdefensechaineliee(p.goban, liste, vus, s.x, s.y);
    benchmark::DoNotOptimize(liste.nombre());
  });
}
BENCHMARK(BM_CoupsDefenseChaineLiee);

}  // namespace
