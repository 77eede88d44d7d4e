// Speed of the life/capture count reading at the three levels the game offers (1, 4, 7): nodes
// per second over the black chains of a fixed set of random 19 x 19 mid-game positions, read
// against white's area as the territory estimate gives it.

#include <benchmark/benchmark.h>

#include <vector>

#include "bench/common/positions.h"
#include "engine/moteur.h"

namespace {

using namespace moteur;

struct Lecture {
  TPlateau goban;
  TCarte territoire;
  TCarte influence;
  TInfoChaines chaines;
  std::vector<TPoint> cibles;  // one point per black chain of at most 4 liberties
};

std::vector<Lecture> preparelectures(int32_t niveau) {
  bench::prepare19();
  configpartie.niveau = niveau;
  niveaureel = niveau;
  initialisationavantcoup();
  std::vector<Lecture> lectures;
  for (const TPlateau& goban : bench::positionsmilieu(6, 2024)) {
    Lecture l;
    l.goban = goban;
    calculeinfochaines(goban);
    rafraichitzones(goban, vide);
    calculeinfochaines(goban);
    l.territoire = carteterritoire;
    l.influence = carteinfluence;
    l.chaines = infochaines;
    TCarte vus = cartezero;
    for (int32_t x = 1; x <= 19; ++x)
      for (int32_t y = 1; y <= 19; ++y) {
        const int32_t i = indice(x, y);
        if (goban[i] != noir || vus[i] != 0) continue;
        marquelachaine(goban, vus, x, y, 0);
        if (infochaines[i].libertes <= 4) l.cibles.push_back(TPoint{x, y});
      }
    lectures.push_back(l);
  }
  return lectures;
}

void BM_Lecturevieoucapture(benchmark::State& state) {
  const int32_t niveau = static_cast<int32_t>(state.range(0));
  std::vector<Lecture> lectures = preparelectures(niveau);
  int64_t noeuds = 0;
  size_t k = 0;
  for (auto _ : state) {
    Lecture& l = lectures[k];
    carteterritoire = l.territoire;
    carteinfluence = l.influence;
    infochaines = l.chaines;
    infochainespartie = l.chaines;
    const int32_t avant = noeudsdecision;
    for (const TPoint& p : l.cibles)
      benchmark::DoNotOptimize(lecturevieoucapture(0, noir, blanc, l.goban, p.x, p.y, 0, 0));
    noeuds += noeudsdecision - avant;
    k = (k + 1) % lectures.size();
  }
  state.counters["noeuds/s"] =
      benchmark::Counter(static_cast<double>(noeuds), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Lecturevieoucapture)->Arg(1)->Arg(4)->Arg(7)->Unit(benchmark::kMillisecond);

}  // namespace
