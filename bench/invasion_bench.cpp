// Invasion tests per second and invasion playouts per second on random 19 x 19 mid-game
// positions with an invading stone: every empty point tried as the player's invasion of the
// computer's area (the position after the stone, its chain table installed; every record says
// the stone is marked as an invasion, so the readings run), and playouts
// over the empty points around an invading stone, one run of each kind per answer candidate.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/common/positions.h"
#include "engine/moteur.h"

namespace {

using namespace moteur;

struct Position {
  TPlateau goban;
  TInfoChaines chaines;
  TCarte territoire, influence;
};

std::vector<Position> preparepositions() {
  bench::prepare19();
  std::vector<Position> positions;
  for (const TPlateau& goban : bench::positionsmilieu(4, 2027, 120)) {
    calculeinfochaines(goban);
    rafraichitzones(goban, vide);
    positions.push_back({goban, infochaines, carteterritoire, carteinfluence});
  }
  couleurordi = noir;
  couleurjoueur = blanc;
  nombredecoups = 120;
  coinsoccupes = 1;
  strategiecourante = 2;
  estdebutpartie = 0;
  for (auto* a : {&analysesparpointordi, &analysesparpointjoueur})
    for (TAnalysePoint& r : *a) r = TAnalysePoint{};
  // Every player's stone counts as marked by an invasion and linked to live stones: past the
  // cheap gates, the readings run wherever black owns a neighbour.
  for (TAnalysePoint& r : analysesparpointjoueur) {
    r.connecteaufort = 1;
    r.pionvivant = 1;
  }
  for (TAnalysePoint& r : analysesparpointordi) r.compteattaque = 3;
  pionsmorts = pionsmortssiordijoue = pionsmortssijoueurjoue = cartezero;
  pionsmortscritereordi = pionsmortscriterejoueur = cartezero;
  return positions;
}

void BM_Testinvasion(benchmark::State& state) {
  const std::vector<Position> positions = preparepositions();
  int64_t appels = 0;
  int64_t trouvees = 0;
  for (auto _ : state) {
    for (const Position& pos : positions) {
      carteterritoire = pos.territoire;
      carteinfluence = pos.influence;
      carteparcampsauvee1 = carteparcampsauvee2 = pos.territoire;
      for (int32_t p = 0; p < 361; ++p) {
        if (pos.goban[p] != vide) continue;
        TPlateau goban = pos.goban;
        infochaines = pos.chaines;
        TListeCoords<300> captures;
        jouecoupmajlibertes(captures, goban, p / 19 + 1, p % 19 + 1, blanc, noir);
        if (goban[p] != blanc) continue;
        int32_t r = 0;
        testinvasion(0, 0, 1, goban, r, blanc, noir, cartezero, cartezero, pionsmorts, 0,
                     p / 19 + 1, p % 19 + 1, 2, 0, 0);
        ++appels;
        if (r > 0) ++trouvees;
      }
    }
  }
  state.counters["testinvasion/s"] =
      benchmark::Counter(static_cast<double>(appels), benchmark::Counter::kIsRate);
  state.counters["invasions"] =
      static_cast<double>(trouvees) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_Testinvasion)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_Playouts(benchmark::State& state) {
  const std::vector<Position> positions = preparepositions();
  fixegraine(2027);
  int64_t parties = 0;
  for (auto _ : state) {
    for (const Position& pos : positions) {
      // The invading stone on the first empty point of the centre, the candidates the empty
      // points of the 7 x 7 square around it.
      TPlateau goban = pos.goban;
      int32_t x = 10, y = 10;
      for (int32_t d = 0; goban[indice(x, y)] != vide && d < 19; ++d) y = 1 + (y % 19);
      goban[indice(x, y)] = blanc;
      TListeCoords<300> candidats;
      for (int32_t i = x - 3; i <= x + 3; ++i)
        for (int32_t j = y - 3; j <= y + 3; ++j)
          if (i >= 1 && i <= 19 && j >= 1 && j <= 19 && goban[indice(i, j)] == vide)
            candidats.ajoute(i, j);
      TCarte w2 = cartezero;
      for (int32_t k = 1; k <= candidats.nombre(); ++k) {
        for (const uint8_t drapeau : {uint8_t{0}, uint8_t{1}}) {
          TPlateau essai = goban;
          TCarte w = w2;
          partiealeatoireinvasion(drapeau, w, essai, candidats, drapeau == 0 ? blanc : noir,
                                  drapeau == 0 ? noir : blanc, k, x, y);
          benchmark::DoNotOptimize(essai);
          ++parties;
        }
      }
    }
  }
  state.counters["playouts/s"] =
      benchmark::Counter(static_cast<double>(parties), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Playouts)->Unit(benchmark::kMillisecond)->Iterations(50);

}  // namespace
