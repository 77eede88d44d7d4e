// Speed of the forced-move and cut readings on a fixed set of random 19 x 19 mid-game
// positions at level 7: nodes per second of the forced-move search, the run time of the
// forced-move criterion over both sides' candidates, and calls per second of the liberty
// reading of a cutting stone.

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
};

std::vector<Position> preparepositions() {
  bench::prepare19();
  std::vector<Position> positions;
  for (const TPlateau& goban : bench::positionsmilieu(8, 2023)) {
    calculeinfochaines(goban);
    positions.push_back(Position{goban, infochaines});
  }
  carteterritoire.fill(vide);
  carteinfluence.fill(vide);
  pionsmorts = cartezero;
  return positions;
}

// The points where black's stone would keep two liberties or more next to a white chain of at
// most three: where a forcing sequence can start.
std::vector<TPoint> departs(const Position& p) {
  std::vector<TPoint> points;
  TPlateau goban = p.goban;
  for (int32_t x = 1; x <= 19; ++x)
    for (int32_t y = 1; y <= 19; ++y) {
      if (goban[indice(x, y)] != vide) continue;
      infochaines = p.chaines;
      TListeChaine captures;
      const TCoupDessai coup(captures, goban, x, y, noir, blanc);
      if (!coup.pose() || infochaines[indice(x, y)].libertes < 2) continue;
      if (voisinpeulibre(goban, blanc, 3, x, y)) points.push_back({x, y});
    }
  infochaines = p.chaines;
  return points;
}

void BM_Recherchecoupforce(benchmark::State& state) {
  std::vector<Position> positions = preparepositions();
  std::vector<std::vector<TPoint>> points;
  for (const Position& p : positions) points.push_back(departs(p));
  auto z = std::make_unique<TContexteCoupForce>();
  const TCarte morts = cartezero;
  int64_t noeuds = 0;
  size_t k = 0, i = 0;
  for (auto _ : state) {
    Position& p = positions[k];
    if (!points[k].empty()) {
      const TPoint t = points[k][i % points[k].size()];
      infochaines = p.chaines;
      TListeChaine captures;
      const TCoupDessai coup(captures, p.goban, t.x, t.y, noir, blanc);
      z->captures = cartezero;
      z->menaces.vide();
      preparecoupforce(*z, p.goban, morts, profondeurcoupforce, t.x, t.y);
      int32_t resultat = 0;
      recherchecoupforce(*z, resultat, blanc, noir, 1, coupnul, 0);
      benchmark::DoNotOptimize(resultat);
      noeuds += z->noeuds;
    }
    k = (k + 1) % positions.size();
    if (k == 0) ++i;
  }
  state.counters["noeuds/s"] =
      benchmark::Counter(static_cast<double>(noeuds), benchmark::Counter::kIsRate);
  state.counters["noeuds/recherche"] =
      static_cast<double>(noeuds) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_Recherchecoupforce)->Unit(benchmark::kMicrosecond);

// Every empty point a candidate of both sides, each record the position after the side's
// stone there.
void remplitanalyses(const Position& p) {
  for (const bool ordi : {true, false}) {
    const uint8_t couleur = ordi ? noir : blanc;
    auto& analyses = ordi ? analysesparpointordi : analysesparpointjoueur;
    TCarte& candidats = ordi ? pointscandidatsordi : pointscandidatsjoueur;
    candidats = cartezero;
    for (int32_t i = 0; i < 361; ++i) {
      TAnalysePoint& a = analyses[static_cast<size_t>(i)];
      a = TAnalysePoint{};
      a.plateauapres = p.goban;
      infochaines = p.chaines;
      const int32_t x = i / 19 + 1, y = i % 19 + 1;
      if (p.goban[static_cast<size_t>(i)] == vide) {
        TListeChaine captures;
        jouecoupmajlibertes(captures, a.plateauapres, x, y, couleur, autrecouleur(couleur));
        candidats[static_cast<size_t>(i)] = 1;
      }
      a.infochainesapres = infochaines;
    }
  }
  infochaines = p.chaines;
}

void BM_Coupforce(benchmark::State& state) {
  std::vector<Position> positions = preparepositions();
  faiblesordi = faiblesjoueur = liesaunfortordi = liesaunfortjoueur = cartezero;
  pionsmortssiordijoue = pionsmortssijoueurjoue = cartezero;
  static TCarteEntiers ordi, joueur;
  size_t k = 0;
  int64_t points = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Position& p = positions[k];
    remplitanalyses(p);
    state.ResumeTiming();
    TListeNoeud candidats;
    coupforce(candidats, p.goban, ordi, joueur, cartenulleentiers, cartenulleentiers);
    points += candidats.nombre();
    k = (k + 1) % positions.size();
  }
  state.counters["points notes/appel"] =
      static_cast<double>(points) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_Coupforce)->Unit(benchmark::kMillisecond);

void BM_Lecturelibertescoupe(benchmark::State& state) {
  std::vector<Position> positions = preparepositions();
  // White cutting stones on the empty points next to a white stone.
  std::vector<std::vector<TPoint>> points;
  for (const Position& p : positions) {
    std::vector<TPoint> v;
    for (int32_t x = 1; x <= 19; ++x)
      for (int32_t y = 1; y <= 19; ++y)
        if (p.goban[indice(x, y)] == vide && voisindecouleur(p.goban, blanc, x, y))
          v.push_back({x, y});
    points.push_back(v);
  }
  size_t k = 0, i = 0;
  for (auto _ : state) {
    Position& p = positions[k];
    const TPoint t = points[k][i % points[k].size()];
    infochaines = p.chaines;
    benchmark::DoNotOptimize(
        lecturelibertescoupe(blanc, noir, p.goban, profondeurcoupure, t.x, t.y));
    k = (k + 1) % positions.size();
    if (k == 0) ++i;
  }
  state.counters["appels/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Lecturelibertescoupe)->Unit(benchmark::kMicrosecond);

}  // namespace
