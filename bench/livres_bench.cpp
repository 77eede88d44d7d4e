// Speed of the corner book lookup (`MarquerCoupsDuLivre`, four corners, both colourings and
// their shrinking) on opening positions of 19 x 19 and 13 x 13 games. The positions are made by
// the shipped book itself: from the empty board, each side in turn plays one of the moves the
// book marks for it (drawn with a fixed seed), or a move near a star point when the book has
// none, so they are the positions the lookup meets in a game's first moves.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/moteur.h"
#include "platform/resources.h"

namespace {

using namespace moteur;

std::unique_ptr<TJoseki> livrejoseki() {
  auto livre = std::make_unique<TJoseki>(19, 10);
  const auto octets = tessaro::platform::LoadResource("RCDATA", "JOSEKI");
  std::string erreur;
  if (!octets || !livre->ChargeDepuisFlux(*octets, &erreur))
    std::fprintf(stderr, "corner book not loaded: %s\n", erreur.c_str());
  return livre;
}

// Openings of up to `coups` moves on an n x n board.
std::vector<TPlateau> ouvertures(TJoseki& livre, int32_t n, int32_t parties, int32_t coups) {
  std::mt19937 g(1234);
  std::vector<TPlateau> positions;
  for (int32_t p = 0; p < parties; ++p) {
    TPlateau goban;
    goban.fill(vide);
    uint8_t couleur = noir;
    for (int32_t c = 0; c < coups; ++c) {
      TCarte carte;
      int32_t nombre = 0;
      livre.MarquerCoupsDuLivre(couleur, n, goban, carte, nombre);
      std::vector<TPoint> choix;
      for (int32_t x = 1; x <= n; ++x)
        for (int32_t y = 1; y <= n; ++y)
          if (goban[indice(x, y)] == vide && (carte[indice(x, y)] & josekicouleurdemandee) != 0)
            choix.push_back({x, y});
      if (choix.empty())
        for (int32_t x = 3; x <= n - 2; ++x)
          for (int32_t y = 3; y <= n - 2; ++y)
            if (goban[indice(x, y)] == vide) choix.push_back({x, y});
      if (choix.empty()) break;
      const TPoint q = choix[std::uniform_int_distribution<size_t>(0, choix.size() - 1)(g)];
      goban[indice(q.x, q.y)] = couleur;
      positions.push_back(goban);
      couleur = couleur == noir ? blanc : noir;
    }
  }
  return positions;
}

void BM_MarquerCoupsDuLivre(benchmark::State& state) {
  const int32_t n = static_cast<int32_t>(state.range(0));
  auto livre = livrejoseki();
  const std::vector<TPlateau> positions = ouvertures(*livre, n, 8, 24);
  size_t k = 0;
  int64_t marques = 0;
  for (auto _ : state) {
    TCarte carte;
    int32_t nombre = 0;
    livre->MarquerCoupsDuLivre(k % 2 == 0 ? noir : blanc, n, positions[k], carte, nombre);
    marques += nombre;
    benchmark::DoNotOptimize(carte);
    k = (k + 1) % positions.size();
  }
  state.counters["lookups/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["points marked per lookup"] =
      static_cast<double>(marques) / static_cast<double>(state.iterations());
  state.counters["book lines"] = static_cast<double>(livre->Lignes.size());
}
BENCHMARK(BM_MarquerCoupsDuLivre)->Arg(19)->Arg(13);

}  // namespace
