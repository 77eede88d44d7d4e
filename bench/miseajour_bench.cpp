// Speed of the dead-stone upkeep after a move and of the Monte-Carlo life test: calls per
// second of misajourmortsaprescoup after random trial moves on 19 x 19 mid-game positions
// (the dead map of each position built first by the capturable-chain pass), and the time of
// testviemontecarlo on random trial stones at levels 1 (100 fills) and 5 (500 fills).

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "bench/common/positions.h"
#include "engine/moteur.h"

namespace {

using namespace moteur;

struct Essai {
  TPlateau goban;
  TInfoChaines chaines;
  TCarte morts;
  std::vector<TPoint> coups;  // empty points to try
};

std::vector<Essai> essais(uint32_t graine) {
  bench::prepare19();
  std::mt19937 hasard(graine);
  std::vector<Essai> liste;
  for (const TPlateau& position : bench::positionsmilieu(6, graine)) {
    Essai e;
    e.goban = position;
    calculeinfochaines(e.goban);
    marquechainesprenables(e.goban, profondeurlecture - 1, largeurlecture + 2, noir);
    e.chaines = infochaines;
    e.morts = pionsmorts;
    while (e.coups.size() < 20) {
      const TPoint p{1 + static_cast<int32_t>(hasard() % 19),
                     1 + static_cast<int32_t>(hasard() % 19)};
      if (e.goban[indice(p.x, p.y)] == vide) e.coups.push_back(p);
    }
    liste.push_back(e);
  }
  return liste;
}

void BM_Misajourmortsaprescoup(benchmark::State& state) {
  std::vector<Essai> liste = essais(1905);
  int64_t appels = 0;
  TListeChaine captures;
  for (auto _ : state) {
    for (Essai& e : liste) {
      pionsmortssiordijoue = e.morts;
      pionsmortssijoueurjoue = e.morts;
      for (const TPoint& p : e.coups) {
        TPlateau goban = e.goban;
        infochaines = e.chaines;
        pionsmorts = e.morts;
        jouecoupmajlibertes(captures, goban, p.x, p.y, noir, blanc);
        if (goban[indice(p.x, p.y)] != noir) continue;  // refused
        int32_t resultat = 0;
        misajourmortsaprescoup(e.chaines, goban, resultat, profondeurlecture - 1,
                               profondeurlecture - 1, p.x, p.y, 0, 0, 0, 0, largeurlecture + 2, 0,
                               0);
        benchmark::DoNotOptimize(resultat);
        ++appels;
      }
    }
  }
  state.counters["appels/s"] =
      benchmark::Counter(static_cast<double>(appels), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Misajourmortsaprescoup)->Unit(benchmark::kMillisecond);

void BM_Testviemontecarlo(benchmark::State& state) {
  std::vector<Essai> liste = essais(1871);
  niveaureel = static_cast<int32_t>(state.range(0));
  carteterritoire.fill(vide);
  carteinfluence.fill(vide);
  pionsmortscritereordi = cartezero;
  fixegraine(42);
  int64_t appels = 0;
  TListeChaine captures;
  TListeFenetre amis;
  for (auto _ : state) {
    for (Essai& e : liste)
      for (const TPoint& p : e.coups) {
        TPlateau goban = e.goban;
        infochaines = e.chaines;
        pionsmorts = e.morts;
        jouecoupmajlibertes(captures, goban, p.x, p.y, noir, blanc);
        if (goban[indice(p.x, p.y)] != noir) continue;
        int32_t sortie = 0;
        // Linked: every stone is tested with its fills.
        benchmark::DoNotOptimize(testviemontecarlo(amis, 1, 1, 0, goban, sortie, p.x, p.y, 3));
        ++appels;
      }
  }
  state.counters["temps/appel"] = benchmark::Counter(
      static_cast<double>(appels), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Testviemontecarlo)->Arg(1)->Arg(5)->Unit(benchmark::kMillisecond);

}  // namespace
