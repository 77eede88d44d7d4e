// Speed of the capture/escape reading (moves tried per second over every weak chain of a few
// 19 x 19 middle-game positions) and of the ladder readers (ladders read per second).

#include <benchmark/benchmark.h>

#include <utility>
#include <vector>

#include "engine/moteur.h"

namespace {

using namespace moteur;

// Middle-game positions drawn by hand: corner shapes, a running group, cutting points, a
// ladder under way. One line per x, one character per y.
const char* const positions[] = {
    // Two approached corners, a pincer fight on the left, a ladder on the lower side.
    "...................\n"
    "...................\n"
    "..OOX.....X..XO....\n"
    "..XO.X.......XO.O..\n"
    "...XO.........X....\n"
    "....O..X...........\n"
    "...................\n"
    "..X.....O..........\n"
    "...................\n"
    "..OX.....X......O..\n"
    "..O.X..............\n"
    "...O.X.........X...\n"
    "...................\n"
    ".......XO.....O....\n"
    "..X...XOOX.........\n"
    "...X...XO..O..XO...\n"
    "..OOX...X.X...XO...\n"
    "...O.X........X.O..\n"
    "...................\n",
    // A weak white group in the centre chased by black, cutting points around it.
    "...................\n"
    "...................\n"
    "...X.....X.....O...\n"
    "..X.O..........O...\n"
    "...O....XO.........\n"
    "......X.XO.O.......\n"
    "..X....XOOX........\n"
    ".......XO.X..O.....\n"
    "..O...X.O..X.......\n"
    "....XX.XO.X..X.....\n"
    "...O.OXOO..........\n"
    "....OXXO...O...X...\n"
    "...O..X............\n"
    "..........X....O...\n"
    "...X.......O.......\n"
    "..XO.X.........X...\n"
    "...O.O.....X..O....\n"
    "...................\n"
    "...................\n",
    // Edge fights: crawls on the second line, a hane at the head of two stones, a net.
    "...................\n"
    "..XXXO.....OOX.....\n"
    "..OOX.O...O.OX.X...\n"
    "...O.X..O..X.OX....\n"
    "...X.......X.......\n"
    "...................\n"
    ".X.............O...\n"
    "..X...........X....\n"
    "...............X...\n"
    "..O.....X.....OX...\n"
    "..XO...X.O.........\n"
    "..X.O..............\n"
    "...XO..........X...\n"
    "...X...............\n"
    "..O......O.X...O...\n"
    "..OX.....XO.X.XO...\n"
    "...OX....XO..XOX...\n"
    "..OXX.....XO..XO...\n"
    "...................\n",
};

void prepare(const char* diagramme) {
  configpartie = TConfig{};
  configpartie.taille = 19;
  configpartie.niveau = 7;
  couleurajouer = noir;
  niveaureel = 7;
  tempsdisponible = -1;
  gobanpartie.fill(vide);
  int32_t x = 1, y = 1;
  for (const char* c = diagramme; *c; ++c) {
    if (*c == '\n') {
      ++x;
      y = 1;
      continue;
    }
    gobanpartie[indice(x, y)] = *c == 'X' ? noir : *c == 'O' ? blanc : vide;
    ++y;
  }
  initialisationavantcoup();
  calculeinfochaines(gobancourant);
}

// A prepared position: its board and chain table, copied back before each use (readings give
// them back unchanged, but a benchmark should not rely on what it measures).
struct TPosition {
  TPlateau goban;
  TInfoChaines info;
  std::vector<TPoint> chaines;                     // heads of chains with few liberties
  std::vector<TPoint> deuxlibertes;                // heads of two-liberty chains
  std::vector<std::pair<TPoint, uint8_t>> fuites;  // escape points of chains in atari
};

std::vector<TPosition> preparepositions() {
  std::vector<TPosition> liste;
  for (const char* diagramme : positions) {
    prepare(diagramme);
    TPosition p{gobancourant, infochaines, {}, {}, {}};
    for (int32_t x = 1; x <= 19; ++x)
      for (int32_t y = 1; y <= 19; ++y) {
        const int32_t i = indice(x, y);
        if (gobancourant[i] == vide) continue;
        const int32_t l = infochaines[i].libertes;
        if (infochaines[i].pierres != 0 && l <= 4) p.chaines.push_back({x, y});
        if (infochaines[i].pierres != 0 && l == 2) p.deuxlibertes.push_back({x, y});
        if (l > 2) continue;
        const TListeVoisins& voisins = tablevoisins[i];
        for (int32_t k = 1; k <= voisins.nombre(); ++k)
          if (gobancourant[indice(voisins[k].x, voisins[k].y)] == vide)
            p.fuites.push_back({voisins[k], gobancourant[i]});
      }
    liste.push_back(p);
  }
  return liste;
}

void charge(const TPosition& p) {
  gobancourant = p.goban;
  infochaines = p.info;
}

void BM_LectureTactique(benchmark::State& state) {
  const std::vector<TPosition> liste = preparepositions();
  int64_t noeuds = 0, lectures = 0;
  for (auto _ : state) {
    for (const TPosition& p : liste) {
      charge(p);
      const int32_t avant = noeudslecturelocale;
      for (const TPoint& c : p.chaines)
        for (uint8_t couleur : {blanc, noir}) {
          benchmark::DoNotOptimize(lecturetactique(gobancourant, c.x, c.y, profondeurlecture,
                                                   largeurlecture + 2, couleur, coupnul));
          ++lectures;
        }
      noeuds += noeudslecturelocale - avant;
    }
  }
  state.counters["noeuds/s"] =
      benchmark::Counter(static_cast<double>(noeuds), benchmark::Counter::kIsRate);
  state.counters["lectures/s"] =
      benchmark::Counter(static_cast<double>(lectures), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_LectureTactique)->Unit(benchmark::kMillisecond);

// The ladder reader of the capture/escape reading, on every escape point of a chain with one
// or two liberties.
void BM_LectureEscalierNouveau(benchmark::State& state) {
  const std::vector<TPosition> liste = preparepositions();
  int64_t lectures = 0;
  for (auto _ : state) {
    for (const TPosition& p : liste) {
      charge(p);
      for (const auto& [point, couleur] : p.fuites) {
        benchmark::DoNotOptimize(lectureescaliernouveau(gobancourant, point.x, point.y, couleur,
                                                        couleur == noir ? blanc : noir));
        ++lectures;
      }
    }
  }
  state.counters["echelles/s"] =
      benchmark::Counter(static_cast<double>(lectures), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_LectureEscalierNouveau)->Unit(benchmark::kMicrosecond);

// The two-liberty ladder test on every two-liberty chain.
void BM_DetectEsca(benchmark::State& state) {
  const std::vector<TPosition> liste = preparepositions();
  int64_t lectures = 0;
  for (auto _ : state) {
    for (const TPosition& p : liste) {
      charge(p);
      for (const TPoint& c : p.deuxlibertes) {
        benchmark::DoNotOptimize(detectesca(gobancourant, 1, c.x, c.y));
        ++lectures;
      }
    }
  }
  state.counters["echelles/s"] =
      benchmark::Counter(static_cast<double>(lectures), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DetectEsca)->Unit(benchmark::kMicrosecond);

}  // namespace
