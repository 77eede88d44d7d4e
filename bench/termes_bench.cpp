// Speed of the move terms and of the look-ahead re-ranking on 19 x 19 middle-game positions:
// candidates scored per second by the terms a main node applies to a stone (position, shape,
// ladder, atari, dead-stone and territory terms), and the time of one root re-ranking of 30
// candidates at levels 1, 4 and 7 next to the time of one whole decision at that level, whose
// ratio is the look-ahead's share of a root evaluation.

#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <random>
#include <vector>

#include "bench/common/positions.h"
#include "engine/moteur.h"

namespace {

using namespace moteur;

struct Position {
  TPlateau goban;
  TInfoChaines chaines;
  std::vector<TPoint> candidats;  // empty points where black's stone stands
};

std::vector<Position> positions(int32_t niveau, uint32_t graine, size_t candidats) {
  bench::prepare19();
  niveaureel = niveau;
  niveauaumoins3 = niveau >= 3 ? 1 : 0;
  std::mt19937 hasard(graine);
  std::vector<Position> liste;
  for (const TPlateau& p : bench::positionsmilieu(4, graine)) {
    Position e{p, {}, {}};
    calculeinfochaines(e.goban);
    e.chaines = infochaines;
    while (e.candidats.size() < candidats) {
      const TPoint q{1 + static_cast<int32_t>(hasard() % 19),
                     1 + static_cast<int32_t>(hasard() % 19)};
      if (e.goban[indice(q.x, q.y)] != vide) continue;
      TPlateau essai = e.goban;
      TListeCaptures prises;
      jouecoupdessai(prises, essai, q.x, q.y, noir, blanc);
      if (essai[indice(q.x, q.y)] == noir) e.candidats.push_back(q);
    }
    liste.push_back(e);
  }
  return liste;
}

void BM_TermesParCandidat(benchmark::State& state) {
  std::vector<Position> liste = positions(static_cast<int32_t>(state.range(0)), 2026, 20);
  std::array<TPoint, 16> chemin{};
  std::array<uint8_t, 8> drapeaux{};
  TCarte territoire, marques = cartezero;
  int64_t candidats = 0;
  for (auto _ : state) {
    for (Position& e : liste)
      for (const TPoint& q : e.candidats) {
        infochaines = e.chaines;
        pionsmorts = cartezero;
        TListeCaptures prises;
        jouecoupdessai(prises, e.goban, q.x, q.y, noir, blanc);
        majinfochainesautourdupoint(e.goban, prises.nombre(), q.x, q.y);
        int32_t v = 0;
        bonusespaceouvert(e.goban, v, noir, q.x, q.y);
        bonusesca(cartezero, e.goban, v, noir, prises.nombre(), 3, q.x, q.y);
        bonuscoinsterritoire(e.goban, v, noir, noir);
        bonuschainesmarqueesfenetre(e.goban, marques, v, noir, q.x, q.y, 9);
        bonusatarisanscontreprise(e.goban, v, noir, prises.nombre(), 4, q.x, q.y);
        bonusdistancebord(e.goban, v, noir, q.x, q.y);
        bonusformepierre(e.goban, v, noir, q.x, q.y);
        bonuspierresmortes(e.goban, v, 3, noir, noir, cartezero, cartezero);
        chemin[1] = q;
        uint8_t mort = 0;
        bonusbordureterritoire(territoire, coupnul, drapeaux, 1, chemin, e.goban, v, noir, noir, 1,
                               mort);
        benchmark::DoNotOptimize(v);
        annulecoupdessai(prises, e.goban, q.x, q.y, blanc);
        infochaines = e.chaines;
        ++candidats;
      }
  }
  state.counters["candidats/s"] =
      benchmark::Counter(static_cast<double>(candidats), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_TermesParCandidat)->Arg(1)->Arg(4)->Arg(7)->Unit(benchmark::kMillisecond);

void BM_Reclassement(benchmark::State& state) {
  std::vector<Position> liste = positions(static_cast<int32_t>(state.range(0)), 1926, 30);
  TCarteEntiers somme{};
  TCarte racine = cartezero;
  TListeCoords<361> vieoumort;
  vieoumort.vide();
  for (auto _ : state) {
    for (Position& e : liste) {
      infochaines = e.chaines;
      pionsmorts = cartezero;
      TListeCoords<362> l;
      l.vide();
      for (const TPoint& q : e.candidats) l.ajoute(q.x, q.y);
      lancesurfiltravail([&] {
        reclassementparanticipation(somme, racine, 1, 0, 0, noir, blanc, l, vieoumort, e.goban);
      });
      benchmark::DoNotOptimize(l);
    }
  }
  // Four positions per iteration: one root re-ranking is a quarter of the time shown.
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(liste.size()));
}
BENCHMARK(BM_Reclassement)->Arg(1)->Arg(4)->Arg(7)->Unit(benchmark::kMillisecond)->UseRealTime();

// One whole decision on the same kind of position (played as a move list), for the share.
void BM_Decision(benchmark::State& state) {
  const int32_t niveau = static_cast<int32_t>(state.range(0));
  bench::prepare19();
  std::mt19937 hasard(1926);
  THistoriqueCoups coups{};
  TPlateau goban = gobanvide;
  calculeinfochaines(goban);
  uint8_t trait = noir;
  static TListeCoords<361> prises;
  for (int k = 0; k < 120; ++k) {
    for (int essai = 0; essai < 50; ++essai) {
      const int x = 1 + static_cast<int>(hasard() % 19), y = 1 + static_cast<int>(hasard() % 19);
      jouecoupmajlibertes(prises, goban, x, y, trait, static_cast<uint8_t>(1 - trait));
      if (goban[indice(x, y)] == trait) {
        ajoutecoupalaliste(x, y, trait, coups);
        break;
      }
    }
    trait = static_cast<uint8_t>(1 - trait);
  }
  TConfig reglages{};
  reglages.taille = 19;
  reglages.niveau = niveau;
  for (auto _ : state) {
    TCoupJoue r{};
    lancesurfiltravail([&] { choisitcoupgo(trait, reglages, coups, 1, -1, 0, r); });
    benchmark::DoNotOptimize(r);
  }
}
BENCHMARK(BM_Decision)
    ->Arg(1)
    ->Arg(4)
    ->Arg(7)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseRealTime();

}  // namespace
