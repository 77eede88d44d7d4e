// Speed of the link and cut analysis of one search node on fixed 19 x 19 middle-game positions
// at level 7: the group-link table, the critical links, the existing dangerous cuts, and the new
// cuts of both sides. What the per-side criteria pass would leave is filled first and not timed:
// both sides' stones tried on every empty point, the groups each reaches, and the weak-group
// criteria of both sides. Each timed run starts from that state again; eight runs, two per
// position.

#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <memory>
#include <vector>

#include "bench/common/positions.h"
#include "engine/moteur.h"
#include "tests/engine/connection/analyses.h"

namespace {

using namespace moteur;

// Everything the timed routines read or write.
struct TEtat {
  TPlateau goban;
  TInfoChaines chaines, chainespartie;
  TCarteEntiers numeros;
  std::array<TAppartenanceGroupe, 361> connexes, grands;
  std::array<TAnalysePoint, 361> ordi, joueur;
  TCarte candidatsordi, candidatsjoueur, faiblesordi, faiblesjoueur, fortsordi, fortsjoueur;
  TCarte morts, yeux, territoire, influence;

  void sauve() {
    goban = gobancourant;
    chaines = infochaines;
    chainespartie = infochainespartie;
    numeros = numerospoints;
    connexes = groupesconnexes;
    grands = grandsgroupes;
    ordi = analysesparpointordi;
    joueur = analysesparpointjoueur;
    candidatsordi = pointscandidatsordi;
    candidatsjoueur = pointscandidatsjoueur;
    faiblesordi = moteur::faiblesordi;
    faiblesjoueur = moteur::faiblesjoueur;
    fortsordi = liesaunfortordi;
    fortsjoueur = liesaunfortjoueur;
    morts = pionsmorts;
    yeux = carteyeux;
    territoire = carteterritoire;
    influence = carteinfluence;
  }
  void charge() const {
    gobancourant = goban;
    infochaines = chaines;
    infochainespartie = chainespartie;
    numerospoints = numeros;
    groupesconnexes = connexes;
    grandsgroupes = grands;
    analysesparpointordi = ordi;
    analysesparpointjoueur = joueur;
    pointscandidatsordi = candidatsordi;
    pointscandidatsjoueur = candidatsjoueur;
    moteur::faiblesordi = faiblesordi;
    moteur::faiblesjoueur = faiblesjoueur;
    liesaunfortordi = fortsordi;
    liesaunfortjoueur = fortsjoueur;
    pionsmorts = morts;
    carteyeux = yeux;
    carteterritoire = territoire;
    carteinfluence = influence;
  }
};

// The positions with their per-side records, the same on every run (fixed seed).
const std::vector<std::unique_ptr<TEtat>>& etats() {
  static std::vector<std::unique_ptr<TEtat>> liste;
  if (!liste.empty()) return liste;
  static std::array<TCarte, 361> mortsparpoint{};
  bench::prepare19();
  for (const TPlateau& goban : bench::positionsmilieu(4, 3107)) {
    essai::positioncoupures(goban, 19, 7);
    nombredecoups = 150;
    coinsoccupes = 1;
    essai::essaietout(gobancourant);
    TPlateau travail = gobancourant;
    lesfaiblesordi(travail, couleurordi);
    lesfaiblesjoueur(travail, couleurjoueur, mortsparpoint, cartezero);
    liste.push_back(std::make_unique<TEtat>());
    liste.back()->sauve();
  }
  return liste;
}

// A fingerprint of what the timed routines leave (the link table, both sides' link flags, the
// dangerous-cut map and the candidate list), to check that a change of speed changes no result.
uint32_t empreinte(uint32_t h);

// Runs `prepare` (not timed) then `mesure` (timed) on each position in turn: the time of an
// iteration is the time per node. Reports the mean of what `compte` counts after each run, and
// the fingerprint of all runs.
template <class P, class M, class C>
void parnoeud(benchmark::State& state, P&& prepare, M&& mesure, C&& compte, const char* nom) {
  const auto& liste = etats();
  size_t k = 0;
  int64_t noeuds = 0, trouves = 0;
  uint32_t signature = 2166136261u;
  for (auto _ : state) {
    state.PauseTiming();
    liste[k]->charge();
    niveaureel = 7;
    coinsoccupes = 1;
    modejoseki = 0;
    maxcoupurejoueur = maxcoupureordi = 0;
    prepare();
    state.ResumeTiming();
    mesure();
    state.PauseTiming();
    trouves += compte();
    signature = empreinte(signature);
    ++noeuds;
    k = (k + 1) % liste.size();
    state.ResumeTiming();
  }
  state.counters[nom] =
      benchmark::Counter(static_cast<double>(trouves) / static_cast<double>(noeuds));
  std::printf("%s: fingerprint %08x\n", nom, signature);
}

int32_t drapeaux(uint8_t bit) {
  int32_t n = 0;
  for (const auto* analyses : {&analysesparpointordi, &analysesparpointjoueur})
    for (const TAnalysePoint& a : *analyses) n += (a.drapeauxpoint & bit) != 0;
  return n;
}

TCarteEntiers coupure;
TListeNoeud candidats;
const TCarteEntiers vide{};

uint32_t empreinte(uint32_t h) {
  const auto mele = [&h](uint32_t v) {
    for (int k = 0; k < 4; ++k) {
      h ^= (v >> (8 * k)) & 0xFFu;
      h *= 16777619u;
    }
  };
  const TTableLiaisons& t = tableliaisonsgroupes;
  mele(static_cast<uint32_t>(t.points()));
  mele(static_cast<uint32_t>(t.chaines()));
  for (int32_t e = 0; e < t.points(); ++e)
    for (int32_t a = 0; a < t.chaines(); ++a)
      for (int32_t b = 0; b < t.chaines(); ++b)
        if (t.lit(e, a, b) != 0) {
          mele(static_cast<uint32_t>((e * t.chaines() + a) * t.chaines() + b));
          mele(t.lit(e, a, b));
        }
  for (const auto* analyses : {&analysesparpointordi, &analysesparpointjoueur})
    for (const TAnalysePoint& a : *analyses) mele(a.drapeauxpoint);
  for (int32_t v : coupure) mele(static_cast<uint32_t>(v));
  for (int32_t k = 1; k <= candidats.nombre(); ++k)
    mele(static_cast<uint32_t>(indice(candidats[k].x, candidats[k].y)));
  return h;
}

int32_t pointscoupure() {
  int32_t n = 0;
  for (int32_t v : coupure) n += v > 0;
  return n;
}

void BM_TableLiaisons(benchmark::State& state) {
  parnoeud(
      state, [] {}, [] { cartelectureliaisonsgroupes(); }, [] { return drapeaux(lienspaires); },
      "points de liaison");
}
BENCHMARK(BM_TableLiaisons)->Unit(benchmark::kMillisecond)->Iterations(8);

void BM_LiaisonsCritiques(benchmark::State& state) {
  parnoeud(
      state, [] { cartelectureliaisonsgroupes(); }, [] { cartecoupuresliaisons(); },
      [] { return drapeaux(liencritique); }, "liaisons critiques");
}
BENCHMARK(BM_LiaisonsCritiques)->Unit(benchmark::kMillisecond)->Iterations(8);

void BM_CoupuresDangereusesPossibles(benchmark::State& state) {
  parnoeud(
      state,
      [] {
        cartelectureliaisonsgroupes();
        cartecoupuresliaisons();
        coupure = cartenulleentiers;
        candidats.vide();
      },
      [] {
        coupuresdangereusespossibles(gobancourant, coupure, vide, vide, vide, vide, vide, vide,
                                     couleurordi, couleurjoueur, candidats);
      },
      pointscoupure, "points de coupure");
}
BENCHMARK(BM_CoupuresDangereusesPossibles)->Unit(benchmark::kMillisecond)->Iterations(8);

void BM_NouvellesCoupures(benchmark::State& state) {
  parnoeud(
      state,
      [] {
        cartelectureliaisonsgroupes();
        cartecoupuresliaisons();
        coupure = cartenulleentiers;
        candidats.vide();
      },
      [] {
        nouvellescoupuresjoueur(gobancourant, coupure, vide, vide, vide, vide, vide, vide,
                                candidats);
        nouvellescoupuresordi(gobancourant, coupure, vide, vide, vide, vide, candidats);
      },
      pointscoupure, "points de coupure");
}
BENCHMARK(BM_NouvellesCoupures)->Unit(benchmark::kMillisecond)->Iterations(8);

}  // namespace
