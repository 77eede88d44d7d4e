// Run time of the 9 x 9 winning search, and of the whole move choice on 9 x 9 that contains it.
//
// Recherche99: seconds per move of the search alone at levels 5 and 7 on early positions
// (2 to 8 moves played). Each position is first decided once by the engine (not timed), so
// that the search gets the root list and the analysis records of a real decision; then the
// search runs on that list, the computer to move.
//
// Choix99: seconds per move of the whole move choice at level 7 on early and middle-game
// positions (up to 40 random legal moves, fixed seed). The search has no node budget, so the
// worst of these is the figure to watch.
//
// Partie99: the engine plays both sides of a 9 x 9 game at level 7 for 40 moves from a few
// opening moves; the counters give the mean and the worst seconds per move and the move
// number of the worst.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <vector>

#include "engine/moteur.h"

namespace {

using namespace moteur;

TConfig reglages(int32_t niveau) {
  TConfig r;
  r.taille = 9;
  r.niveau = niveau;
  r.komi = 6.5;
  return r;
}

// Early games: a few common first moves on 9 x 9.
const std::vector<std::vector<TPoint>>& debuts() {
  static const std::vector<std::vector<TPoint>> d = {
      {{5, 5}, {3, 7}},
      {{5, 5}, {3, 7}, {7, 3}, {3, 3}},
      {{3, 3}, {7, 7}, {3, 7}, {7, 3}, {5, 5}, {5, 3}},
      {{5, 5}, {3, 4}, {4, 3}, {3, 3}, {6, 7}, {7, 4}, {3, 6}, {5, 7}},
  };
  return d;
}

THistoriqueCoups liste(const std::vector<TPoint>& coups) {
  THistoriqueCoups h{};
  uint8_t trait = noir;
  for (const TPoint& p : coups) {
    ajoutecoupalaliste(p.x, p.y, trait, h);
    trait = autrecouleur(trait);
  }
  return h;
}

// `coups` random legal moves from the empty board (a move tries up to 50 points; a suicide or
// a simple-ko retake is not legal), fixed seed.
std::vector<TPoint> partiealeatoire(int32_t coups, uint32_t graine) {
  std::mt19937 hasard(graine);
  configpartie.taille = 9;
  TPlateau goban;
  goban.fill(vide);
  calculeinfochaines(goban);
  static TListeCoords<361> captures;
  std::vector<TPoint> r;
  uint8_t trait = noir;
  TPoint ko{};
  for (int32_t k = 0; k < coups; ++k) {
    TPoint joue{};
    for (int32_t essai = 0; essai < 50 && joue.x == 0; ++essai) {
      const int32_t x = 1 + static_cast<int32_t>(hasard() % 9);
      const int32_t y = 1 + static_cast<int32_t>(hasard() % 9);
      if (TPoint{x, y} == ko || goban[indice(x, y)] != vide) continue;
      jouecoupmajlibertes(captures, goban, x, y, trait, autrecouleur(trait));
      if (goban[indice(x, y)] != trait) continue;
      joue = TPoint{x, y};
      ko = captures.nombre() == 1 && infochaines[indice(x, y)].pierres == 1 &&
                   infochaines[indice(x, y)].libertes == 1
               ? captures[1]
               : TPoint{};
    }
    if (joue.x == 0) break;
    r.push_back(joue);
    trait = autrecouleur(trait);
  }
  return r;
}

const std::vector<std::vector<TPoint>>& milieux() {
  static const std::vector<std::vector<TPoint>> m = {
      partiealeatoire(16, 11), partiealeatoire(24, 12), partiealeatoire(32, 13),
      partiealeatoire(40, 14)};
  return m;
}

uint8_t trait(const std::vector<TPoint>& coups) { return coups.size() % 2 == 0 ? noir : blanc; }

void Recherche99(benchmark::State& etat) {
  const int32_t niveau = static_cast<int32_t>(etat.range(0));
  const std::vector<TPoint>& coups = debuts()[static_cast<size_t>(etat.range(1))];
  const THistoriqueCoups h = liste(coups);
  TCoupJoue reponse{};
  lancesurfiltravail([&] { choisitcoupgo(trait(coups), reglages(niveau), h, 1, -1, 0, reponse); });
  // The root list the decision built, on the game position.
  const TListeNoeud candidats = listecoupscandidats;
  TPlateau goban = gobancourant;
  niveaureel = niveau;
  coupbasetrouve = 0;
  int32_t trouves = 0;
  for (auto _ : etat) {
    TListeNoeud l = candidats;
    TCarte marques{};
    lancesurfiltravail([&] { recherchegagnante99(marques, goban, l); });
    int32_t marquees = 0;
    for (const uint8_t m : marques) marquees += m;
    trouves += marquees > 0 ? 1 : 0;
    benchmark::DoNotOptimize(marques);
  }
  etat.counters["candidats"] = candidats.nombre();
  etat.counters["gagnante"] = trouves > 0 ? 1 : 0;
}
BENCHMARK(Recherche99)
    ->ArgsProduct({{5, 7}, {0, 1, 2, 3}})
    ->Unit(benchmark::kSecond)
    ->Iterations(2);

void Choix99(benchmark::State& etat) {
  const bool debut = etat.range(0) == 0;
  const std::vector<TPoint>& coups =
      (debut ? debuts() : milieux())[static_cast<size_t>(etat.range(1))];
  const THistoriqueCoups h = liste(coups);
  for (auto _ : etat) {
    TCoupJoue reponse{};
    lancesurfiltravail([&] { choisitcoupgo(trait(coups), reglages(7), h, 1, -1, 0, reponse); });
    benchmark::DoNotOptimize(reponse);
  }
  etat.counters["coups"] = static_cast<double>(coups.size());
}
BENCHMARK(Choix99)->ArgsProduct({{0, 1}, {0, 1, 2, 3}})->Unit(benchmark::kSecond)->Iterations(1);

void Partie99(benchmark::State& etat) {
  const std::vector<TPoint>& debut = debuts()[static_cast<size_t>(etat.range(0))];
  double total = 0, pire = 0;
  int32_t coups = 0, pirecoup = 0;
  for (auto _ : etat) {
    std::vector<TPoint> partie = debut;
    for (int32_t k = 0; k < 40; ++k) {
      const THistoriqueCoups h = liste(partie);
      TCoupJoue reponse{};
      const auto debutcoup = std::chrono::steady_clock::now();
      lancesurfiltravail([&] { choisitcoupgo(trait(partie), reglages(7), h, 1, -1, 0, reponse); });
      const double s =
          std::chrono::duration<double>(std::chrono::steady_clock::now() - debutcoup).count();
      total += s;
      ++coups;
      if (s > pire) {
        pire = s;
        pirecoup = static_cast<int32_t>(partie.size()) + 1;
      }
      // Two passes in a row end the game.
      if (reponse.x == 0 && !partie.empty() && partie.back().x == 0) break;
      partie.push_back(TPoint{reponse.x, reponse.y});
    }
  }
  etat.counters["moyenne_s"] = coups > 0 ? total / coups : 0;
  etat.counters["pire_s"] = pire;
  etat.counters["coup_du_pire"] = pirecoup;
}
BENCHMARK(Partie99)->DenseRange(0, 1)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
