// Speed of the connection readings and of group building on fixed 19 x 19 middle-game
// positions: connection readings per second and search nodes per reading at levels 4, 7 and
// 10 (every chain read against the nearest chain of its colour within four points), and the
// time of one group building.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <utility>
#include <vector>

#include "bench/common/positions.h"
#include "engine/moteur.h"

namespace {

using namespace moteur;

// The engine set up at the level, with empty start-of-turn dead maps.
void prepare(int32_t niveau) {
  bench::prepare19();
  configpartie.niveau = niveau;
  niveaureel = niveau;
  initialisationavantcoup();
  pionsmortssiordijoue = cartezero;
  pionsmortssijoueurjoue = cartezero;
}

// Each chain (by its head stone) with the nearest other chain of its colour within four points.
std::vector<std::pair<TPoint, TPoint>> paires(const TPlateau& goban) {
  std::vector<std::pair<TPoint, TPoint>> v;
  for (int32_t x = 1; x <= 19; ++x)
    for (int32_t y = 1; y <= 19; ++y) {
      const int32_t i = indice(x, y);
      if (goban[i] == vide || infochaines[i].pierres == 0) continue;
      TCarte chaine = cartezero;
      marquelachaine(goban, chaine, x, y, 0);
      TPoint meilleur{};
      int32_t distance = 5;
      for (int32_t a = 1; a <= 19; ++a)
        for (int32_t b = 1; b <= 19; ++b) {
          const int32_t d = std::abs(a - x) + std::abs(b - y);
          if (goban[indice(a, b)] == goban[i] && chaine[indice(a, b)] == 0 && d < distance) {
            distance = d;
            meilleur = {a, b};
          }
        }
      if (meilleur.x != 0) v.push_back({{x, y}, meilleur});
    }
  return v;
}

// A position ready to read: its board, its chain table and the pairs read on it. The same
// positions on every run (fixed seed).
struct TPosition {
  TPlateau goban;
  TInfoChaines chaines;
  std::vector<std::pair<TPoint, TPoint>> paires;
};

std::vector<TPosition> positions() {
  std::vector<TPosition> liste;
  for (const TPlateau& goban : bench::positionsmilieu(6, 1871)) {
    calculeinfochaines(goban);
    liste.push_back({goban, infochaines, paires(goban)});
  }
  return liste;
}

void charge(const TPosition& p) {
  gobancourant = p.goban;
  infochaines = p.chaines;
}

void BM_LectureConnexion(benchmark::State& state) {
  prepare(static_cast<int32_t>(state.range(0)));
  const std::vector<TPosition> liste = positions();
  int64_t lectures = 0, noeuds = 0, depassements = 0;
  for (auto _ : state) {
    for (const TPosition& p : liste) {
      charge(p);
      for (const auto& [a, b] : p.paires) {
        TCarte cible = cartezero;
        marquelachaine(gobancourant, cible, b.x, b.y, 0);
        benchmark::DoNotOptimize(
            lectureconnexion(gobancourant, pionsmorts, cartezero, cible, 1, a.x, a.y, coupnul));
        ++lectures;
        noeuds += bilanconnexion.noeuds;
        depassements += bilanconnexion.noeuds > budgetconnexion;
      }
    }
  }
  state.counters["lectures/s"] =
      benchmark::Counter(static_cast<double>(lectures), benchmark::Counter::kIsRate);
  state.counters["noeuds/lecture"] =
      benchmark::Counter(static_cast<double>(noeuds) / static_cast<double>(lectures));
  state.counters["lectures hors budget"] = benchmark::Counter(
      static_cast<double>(depassements) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_LectureConnexion)->Arg(4)->Arg(7)->Arg(10)->Unit(benchmark::kMillisecond);

void BM_LectureConnexionDeuxChaines(benchmark::State& state) {
  prepare(static_cast<int32_t>(state.range(0)));
  const std::vector<TPosition> liste = positions();
  int64_t lectures = 0, noeuds = 0;
  for (auto _ : state) {
    for (const TPosition& p : liste) {
      charge(p);
      for (const auto& [a, b] : p.paires) {
        benchmark::DoNotOptimize(lectureconnexiondeuxchaines(gobancourant, pionsmorts, cartezero, 1,
                                                             a.x, a.y, b.x, b.y, coupnul));
        ++lectures;
        noeuds += bilanconnexion.noeuds;
      }
    }
  }
  state.counters["lectures/s"] =
      benchmark::Counter(static_cast<double>(lectures), benchmark::Counter::kIsRate);
  state.counters["noeuds/lecture"] =
      benchmark::Counter(static_cast<double>(noeuds) / static_cast<double>(lectures));
}
BENCHMARK(BM_LectureConnexionDeuxChaines)->Arg(4)->Arg(7)->Arg(10)->Unit(benchmark::kMillisecond);

// One group building per position, as the search driver runs it once per computer move.
void BM_ConstruitGroupes(benchmark::State& state) {
  prepare(static_cast<int32_t>(state.range(0)));
  const std::vector<TPosition> liste = positions();
  int64_t constructions = 0;
  for (auto _ : state) {
    for (const TPosition& p : liste) {
      charge(p);
      construitgroupes(gobancourant);
      ++constructions;
    }
  }
  state.counters["s/construction"] =
      benchmark::Counter(static_cast<double>(constructions),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ConstruitGroupes)->Arg(4)->Arg(7)->Arg(10)->Unit(benchmark::kMillisecond);

}  // namespace
