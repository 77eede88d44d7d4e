// Speed of the link unit, which the readings and criteria call many times per node: the main
// linked-chain flood, the link test to a set and the defence list of a linked chain, from
// every stone of random 19 x 19 positions from the middle of a game.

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

struct Position {
  TPlateau goban;
  TInfoChaines chaines;
  std::vector<TPoint> pierres;
};

// Positions after 150 random legal moves, with their chain tables and stones.
std::vector<Position> positionsmilieu(int nombre) {
  std::mt19937 hasard(2025);
  std::vector<Position> positions;
  static TListeCoords<361> captures;
  for (int k = 0; k < nombre; ++k) {
    Position p{gobanvide, {}, {}};
    calculeinfochaines(p.goban);
    uint8_t trait = noir;
    for (int coup = 0; coup < 150; ++coup) {
      for (int essai = 0; essai < 50; ++essai) {
        const int x = 1 + static_cast<int>(hasard() % 19), y = 1 + static_cast<int>(hasard() % 19);
        jouecoupmajlibertes(captures, p.goban, x, y, trait, static_cast<uint8_t>(1 - trait));
        if (p.goban[indice(x, y)] == trait) break;
      }
      trait = static_cast<uint8_t>(1 - trait);
    }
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
  prepare19();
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
