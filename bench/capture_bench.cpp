// Capture reading figures: nodes per second and the time of one reading of `lecturecapture` on
// a fixed set of group-capture positions (the time per iteration is the time per reading), and
// the same over the chains of fixed 19 x 19 mid-game positions.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/common/positions.h"
#include "engine/moteur.h"

namespace {

using namespace moteur;

// One capture problem: the label, the rows of 'X', 'O' and '.' (row index x, column y, both from
// 1), the point whose chain is read (a black stone in every case listed) and the level to read at.
struct Cas {
  const char* nom;
  std::vector<std::string> lignes;
  int32_t x, y, niveau;
};

// Groups whose fate everybody knows, and one crowded position that runs past the node budget.
const std::vector<Cas>& cas() {
  // Built once on first call; all six boards have nine rows, so every case is read on 9 x 9.
  static const std::vector<Cas> c = {
      {"deux yeux",
       {".XX.XO...", "XXXXXO...", "OOOOOO...", ".........", ".........", ".........", ".........",
        ".........", "........."},
       2,
       1,
       7},
      {"oeil faux",
       {".XX.XO...", "XXOXXO...", "OOOOOO...", ".........", ".........", ".........", ".........",
        ".........", "........."},
       2,
       1,
       7},
      {"cote ouvert",
       {".........", ".........", "..OOOO...", "..XXXX...", ".........", ".........", ".........",
        ".........", "........."},
       4,
       3,
       7},
      {"filet",
       {".........", ".........", "..OOOO...", "..XXXX...", ".........", "....O....", ".........",
        ".........", "........."},
       4,
       3,
       7},
      {"geta",
       {".........", ".........", "...O.....", "..OXX....", "...X..O..", ".........", ".........",
        ".........", "........."},
       4,
       4,
       7},
      {"encombre",
       {"X.O.XOOO.", "...X.XXX.", ".O.XX....", ".X.O....O", "...X..X..", ".XXO.XX.O", "OXOX.OOOX",
        "...O.XX..", ".XXO.X..X"},
       5,
       4,
       10},
  };
  return c;
}

// Sets up a 9 x 9 position for a case: the board size comes from the row count, and Black is to
// play.
void prepare(const Cas& c) {
  configpartie = TConfig{};
  configpartie.taille = static_cast<int32_t>(c.lignes.size());
  configpartie.niveau = c.niveau;
  couleurajouer = noir;
  niveaureel = c.niveau;
  tempsdisponible = -1;
  gobanpartie.fill(vide);
  for (size_t x = 0; x < c.lignes.size(); ++x)
    for (size_t y = 0; y < c.lignes[x].size(); ++y) {
      const char v = c.lignes[x][y];
      gobanpartie[indice(static_cast<int32_t>(x) + 1, static_cast<int32_t>(y) + 1)] =
          v == 'X'   ? noir
          : v == 'O' ? blanc
                     : vide;
    }
  initialisationavantcoup();
  // The chain table and territory count are taken on `gobancourant`, the board the reading then
  // copies, after the start-of-turn set-up.
  calculeinfochaines(gobancourant);
  comptageterritoiresansmorts(gobancourant);
}

// `state.range(0)` picks the case, 0 to 5 in the order listed; the same copied board is read each
// iteration.
void BM_LectureCapture(benchmark::State& etat) {
  const Cas& c = cas()[static_cast<size_t>(etat.range(0))];
  etat.SetLabel(c.nom);
  prepare(c);
  TPlateau goban = gobancourant;
  int64_t noeuds = 0;
  for (auto _ : etat) {
    // Reset before each reading so `noeuds` adds up the nodes of every reading.
    noeudslecturelocale = 0;
    benchmark::DoNotOptimize(lecturecapture(goban, c.x, c.y, 0));
    noeuds += noeudslecturelocale;
  }
  etat.counters["noeuds/s"] =
      benchmark::Counter(static_cast<double>(noeuds), benchmark::Counter::kIsRate);
  // `kAvgIterations` divides the total by the iteration count: 3 readings of 1000 nodes give 3000,
  // shown as 1000.
  etat.counters["noeuds/lecture"] =
      benchmark::Counter(static_cast<double>(noeuds), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_LectureCapture)->DenseRange(0, 5)->Unit(benchmark::kMicrosecond);

// Every chain of at least two liberties of four mid-game positions, read once per iteration.
void BM_LectureCaptureMilieu(benchmark::State& etat) {
  bench::prepare19();
  // Static, so the four positions of 150 random moves from seed 2026 are made only once.
  static const std::vector<TPlateau> positions = bench::positionsmilieu(4, 2026);
  int64_t noeuds = 0, lectures = 0;
  for (auto _ : etat) {
    for (const TPlateau& p : positions) {
      // The stored position is copied, and its chains and territory are recomputed before any
      // chain on it is read.
      TPlateau goban = p;
      calculeinfochaines(goban);
      comptageterritoiresansmorts(goban);
      for (int32_t x = 1; x <= 19; ++x)
        for (int32_t y = 1; y <= 19; ++y) {
          const int32_t i = indice(x, y);
          // Skips empty points and points whose entry counts no stones, so a chain is read once by
          // its head stone, and chains of one liberty.
          if (goban[i] == vide || infochaines[i].pierres == 0 || infochaines[i].libertes < 2)
            continue;
          noeudslecturelocale = 0;
          benchmark::DoNotOptimize(lecturecapture(goban, x, y, 0));
          noeuds += noeudslecturelocale;
          ++lectures;
        }
    }
  }
  etat.counters["noeuds/s"] =
      benchmark::Counter(static_cast<double>(noeuds), benchmark::Counter::kIsRate);
  // Counts readings, whose number differs between positions, so nodes per reading can be found
  // from the two rates.
  etat.counters["lectures/s"] =
      benchmark::Counter(static_cast<double>(lectures), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_LectureCaptureMilieu)->Unit(benchmark::kMillisecond);

}  // namespace
