// Time of one consultation of the 19 x 19 pattern bases at the root (`consultebase1919`, with
// the tables read from the executable and released after it), with every empty point a
// computer candidate: the most a root can ask. Two positions: one on the book, where the exact
// family finds the moves, and one off it, where the exact family finds nothing and the moyo
// family is read and searched too. The moyo
// maps of the candidates (`gainmoyoparcoup`, needed by the second family) are timed apart.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/moteur.h"
#include "platform/resources.h"

namespace {

using namespace moteur;

// Sets the engine up on the position of these moves (Black first, "Q16"-style points), the
// computer to play next, every empty point a candidate with its record's position after the
// move and its moyo map.
void prepare(const std::vector<std::string>& coups) {
  configpartie = TConfig{};
  configpartie.taille = 19;
  couleurajouer = noir;
  initialisationavantcoup();
  TPlateau g;
  g.fill(vide);
  uint8_t couleur = noir;
  for (const std::string& c : coups) {
    const int32_t x = c[0] < 'I' ? c[0] - 'A' + 1 : c[0] - 'A';
    const int32_t y = std::stoi(c.substr(1));
    g[indice(x, y)] = couleur;
    couleur = couleur == noir ? blanc : noir;
  }
  gobancourant = g;
  couleurordi = couleur;
  nombredecoups = static_cast<int32_t>(coups.size());
  for (int32_t x = 1; x <= 19; ++x)
    for (int32_t y = 1; y <= 19; ++y) {
      const int32_t i = indice(x, y);
      if (g[i] != vide) continue;
      pointscandidatsordi[i] = 1;
      TAnalysePoint& a = analysesparpointordi[i];
      a.plateauapres = g;
      a.plateauapres[i] = couleur;
      a.valeurtue = a.valeurvit = 0;
    }
  gainmoyoparcoup();
  fixelecteurbaseatarigo(
      [](const std::string& nom) { return tessaro::platform::LoadResource("RCDATA", nom); });
}

void consultation(benchmark::State& state, const std::vector<std::string>& coups) {
  prepare(coups);
  static TCarte marques;
  static TCarteEntiers bonus;
  static TListeNoeud candidats;
  int32_t touches = 0;
  for (auto _ : state) {
    TPoint choisi{};
    marques.fill(0);
    candidats.vide();
    consultebase1919(choisi, marques, gobancourant, candidats, bonus);
    liberebase1919();
    touches = candidats.nombre();
    benchmark::DoNotOptimize(choisi);
  }
  state.counters["hits"] = touches;
  fixelecteurbaseatarigo({});
}

// White to play after the star-point approach: the small knight and the one-space jump.
void BM_Base1919SurLeLivre(benchmark::State& state) {
  consultation(state, {"Q16", "D4", "Q4", "D16", "C6"});
}
BENCHMARK(BM_Base1919SurLeLivre)->Unit(benchmark::kMicrosecond);

// White to play after an opening the openings do not hold: the exact family finds nothing,
// the moyo family matches White's own corner stones.
void BM_Base1919HorsLivre(benchmark::State& state) {
  consultation(state, {"K10", "D4", "Q3", "D16", "H17"});
}
BENCHMARK(BM_Base1919HorsLivre)->Unit(benchmark::kMicrosecond);

// The moyo maps of every candidate of the same position.
void BM_GainMoyoParCoup(benchmark::State& state) {
  prepare({"Q16", "D4", "Q4", "D16", "C6"});
  for (auto _ : state) gainmoyoparcoup();
  fixelecteurbaseatarigo({});
}
BENCHMARK(BM_GainMoyoParCoup)->Unit(benchmark::kMillisecond);

}  // namespace
