// Time of one run of each fortification criterion on random 19 x 19 mid-game positions, with
// the analysis records filled the way a per-side pass would: every empty point a candidate of
// both sides, its record the position after the side's stone there, the chains of at most
// three liberties weak (classes 1 to 3 in turn), the trial-capture cache unread or filled.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/common/positions.h"
#include "engine/moteur.h"

namespace {

using namespace moteur;

struct Noeud {
  TPlateau goban;
  TInfoChaines chaines;
  TCarte faiblesordi, faiblesjoueur, testtue, testvit;
  std::unique_ptr<TCartesParPoint> morts = std::make_unique<TCartesParPoint>();
};

void remplitanalyses(const TPlateau& goban, uint8_t couleur,
                     std::array<TAnalysePoint, 361>& analyses) {
  const TInfoChaines chaines = infochaines;
  for (int32_t x = 1; x <= 19; ++x)
    for (int32_t y = 1; y <= 19; ++y) {
      const int32_t p = indice(x, y);
      TAnalysePoint& a = analyses[p];
      a = TAnalysePoint{};
      a.plateauapres = goban;
      infochaines = chaines;
      if (goban[p] == vide) {
        TListeChaine captures;
        jouecoupmajlibertes(captures, a.plateauapres, x, y, couleur, autrecouleur(couleur));
        a.comptebord = captures.nombre();
      }
      a.infochainesapres = infochaines;
      a.cartemortsapres = a.mortspremierelecture = a.mortsdeuxiemelecture = a.mortsiteration =
          cartezero;
    }
  infochaines = chaines;
}

std::vector<std::unique_ptr<Noeud>> preparenoeuds() {
  bench::prepare19();
  configpartie.niveau = 7;
  niveaureel = 7;
  initialisationavantcoup();
  std::vector<std::unique_ptr<Noeud>> noeuds;
  for (const TPlateau& goban : bench::positionsmilieu(4, 2026)) {
    auto n = std::make_unique<Noeud>();
    n->goban = goban;
    calculeinfochaines(goban);
    n->chaines = infochaines;
    n->faiblesordi = n->faiblesjoueur = cartezero;
    n->testtue = n->testvit = cartezero;
    int32_t k = 0;
    for (int32_t p = 0; p < 361; ++p) {
      if (goban[p] == vide) {
        n->testvit[p] = static_cast<uint8_t>(p % 3);
        continue;
      }
      if (infochaines[p].libertes > 3) continue;
      const uint8_t classe = static_cast<uint8_t>(1 + k++ % 3);
      (goban[p] == noir ? n->faiblesordi : n->faiblesjoueur)[p] = classe;
    }
    for (TCarte& m : *n->morts) m = cartezero;
    noeuds.push_back(std::move(n));
  }
  return noeuds;
}

// Puts the node in place as the search leaves it before the criteria.
void charge(const Noeud& n) {
  gobancourant = n.goban;
  infochaines = infochainespartie = n.chaines;
  pionsmorts = pionsmortssiordijoue = pionsmortssijoueurjoue = cartezero;
  pionsmortscritereordi = pionsmortscriterejoueur = cartezero;
  faiblesordi = n.faiblesordi;
  faiblesjoueur = n.faiblesjoueur;
  couleurordi = noir;
  couleurjoueur = blanc;
  nombredecoups = 150;
  coinsoccupes = 1;
  passesconsecutives = 0;
  strategiecourante = 2;
  maxsurvie = maxfortification = 0;
  comptageterritoiresansmorts(n.goban);
  for (int32_t p = 0; p < 361; ++p)
    pointscandidatsordi[p] = pointscandidatsjoueur[p] = n.goban[p] == vide ? 1 : 0;
  remplitanalyses(n.goban, noir, analysesparpointordi);
  remplitanalyses(n.goban, blanc, analysesparpointjoueur);
}

void BM_Fortificationordi(benchmark::State& state) {
  auto noeuds = preparenoeuds();
  TCarte coups, blocage = cartezero, essai, nonfortifiee;
  TCarteEntiers bonus, fortification, survieordi, surviejoueur;
  TListeCoords<361> candidats;
  size_t k = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Noeud& n = *noeuds[k];
    charge(n);
    TPlateau goban = n.goban;
    // Arg 0: every trial capture still to read; 1: the cache filled as the per-side pass and
    // the survival criterion leave it (half the points escape).
    for (int32_t p = 0; p < 361; ++p)
      essai[p] = state.range(0) == 0 ? essainonlu : p % 2 == 0 ? essaiechappe : essaipris;
    nonfortifiee.fill(1);
    bonus = survieordi = surviejoueur = cartenulleentiers;
    candidats.vide();
    state.ResumeTiming();
    fortificationordi(coups, blocage, essai, n.testtue, n.testvit, *n.morts, *n.morts, *n.morts,
                      bonus, fortification, survieordi, surviejoueur, goban, noir, candidats,
                      nonfortifiee);
    benchmark::DoNotOptimize(fortification);
    k = (k + 1) % noeuds.size();
  }
  state.counters["maxfortification"] = maxfortification;
}
BENCHMARK(BM_Fortificationordi)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(8);

void BM_Fortificationjoueur(benchmark::State& state) {
  auto noeuds = preparenoeuds();
  TCarte coups;
  TCarteEntiers valeurs, surviejoueur = cartenulleentiers;
  TListeCoords<361> candidats;
  TListeCoords<300> listesurvie;
  size_t k = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Noeud& n = *noeuds[k];
    charge(n);
    TPlateau goban = n.goban;
    candidats.vide();
    listesurvie.vide();
    state.ResumeTiming();
    fortificationjoueur(coups, *n.morts, *n.morts, valeurs, surviejoueur, goban, noir, candidats,
                        listesurvie);
    benchmark::DoNotOptimize(valeurs);
    k = (k + 1) % noeuds.size();
  }
  state.counters["maxfortificationjoueur"] = maxfortificationjoueur;
}
BENCHMARK(BM_Fortificationjoueur)->Unit(benchmark::kMillisecond)->Iterations(8);

}  // namespace
