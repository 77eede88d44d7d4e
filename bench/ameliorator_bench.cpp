// Run time of the move ameliorator and of the ko analysis of dead chains on fixed random
// 19 x 19 mid-game positions, the computer black: the analysis records of both sides filled
// by their trial stones, every empty point a candidate of both sides, the chosen move the
// first candidate near the centre, gote, so that every step of the ameliorator has points to
// examine. The ameliorator at levels 4 and 7 (deep candidates from 7). The set-up of each
// position is not timed, so the iteration counts are fixed.
//
// Then whole decisions, with and without the second root pass that the ameliorator asks for,
// on a few 9 x 9 and 19 x 19 positions (move lists of random legal moves, and on 9 x 9 an
// opening of four stones), the clock fixed so that the random draws repeat: the time of one
// decision of each position, summed over the positions, and how many of them ran a second
// pass.

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <random>
#include <vector>

#include "bench/common/positions.h"
#include "engine/moteur.h"

namespace {

using namespace moteur;

struct Cartes {
  TCarte marques = cartezero, gote = cartezero, verdict = cartezero, eviter = cartezero;
  std::array<TCarte, 361> refutations{};
  TCarteEntiers premierepasse = cartenulleentiers, invasionordi = cartenulleentiers,
                invasionjoueur = cartenulleentiers, flou = cartenulleentiers,
                surviejoueur = cartenulleentiers, survieordi = cartenulleentiers,
                fortification = cartenulleentiers, anti = cartenulleentiers,
                malus1 = cartenulleentiers, malus2 = cartenulleentiers, bonus = cartenulleentiers;
};

// Sets the engine on the position at the level, fills both sides' records and the maps;
// returns the chosen move.
TPoint prepare(const TPlateau& goban, int32_t niveau, Cartes& m, uint32_t graine) {
  bench::prepare19();
  niveaureel = niveau;
  gobancourant = goban;
  calculeinfochaines(goban);
  infochainespartie = infochaines;
  pionsmorts = pionsmortssiordijoue = pionsmortssijoueurjoue = cartezero;
  std::mt19937 hasard(graine);
  for (const uint8_t couleur : {noir, blanc}) {
    auto& analyses = couleur == noir ? analysesparpointordi : analysesparpointjoueur;
    TCarte& candidats = couleur == noir ? pointscandidatsordi : pointscandidatsjoueur;
    for (int32_t p = 0; p < 361; ++p) {
      TAnalysePoint& a = analyses[p];
      a.plateauapres = goban;
      infochaines = infochainespartie;
      if (goban[p] == vide) {
        TListeCoords<361> captures;
        jouecoupmajlibertes(captures, a.plateauapres, p / 19 + 1, p % 19 + 1, couleur,
                            autrecouleur(couleur));
        candidats[p] = a.plateauapres[p] == couleur ? 1 : 0;
      }
      a.infochainesapres = infochaines;
      a.cartemortsapres = a.cartecoupe = a.cartemortsseuil = cartezero;
      a.valeurvit = static_cast<int32_t>(hasard() % 3);
      a.valeurtue = static_cast<int32_t>(hasard() % 3);
    }
  }
  infochaines = infochainespartie;
  TPoint c{};
  for (int32_t d = 0; d < 9 && c.x == 0; ++d)
    for (int32_t x = 10 - d; x <= 10 + d && c.x == 0; ++x)
      for (int32_t y = 10 - d; y <= 10 + d && c.x == 0; ++y)
        if (pointscandidatsordi[indice(x, y)] != 0) c = TPoint{x, y};
  m = Cartes{};
  for (int32_t p = 0; p < 361; ++p) {
    if (pointscandidatsordi[p] == 0) continue;
    m.premierepasse[p] = static_cast<int32_t>(hasard() % 200) - 50;
    m.flou[p] = static_cast<int32_t>(hasard() % 20);
    m.gote[p] = static_cast<uint8_t>(hasard() % 5);
    zonesparpoint[p][p] = 1;
    zonesparpoint[indice(c.x, c.y)][p] = 1;
    m.refutations[p][static_cast<size_t>(hasard() % 361)] = 1;
  }
  m.gote[indice(c.x, c.y)] = 1;
  m.premierepasse[indice(c.x, c.y)] = 120;
  return c;
}

void BM_Ameliorator(benchmark::State& state) {
  const int32_t niveau = static_cast<int32_t>(state.range(0));
  bench::prepare19();
  const std::vector<TPlateau> positions = bench::positionsmilieu(4, 2027);
  auto m = std::make_unique<Cartes>();
  int64_t proposes = 0;
  size_t k = 0;
  for (auto _ : state) {
    state.PauseTiming();
    TPlateau goban = positions[k];
    const TPoint c = prepare(goban, niveau, *m, static_cast<uint32_t>(k));
    TCartesAmeliorator cartes{m->marques,       m->gote,         m->verdict,        m->refutations,
                              m->premierepasse, m->invasionordi, m->invasionjoueur, m->flou,
                              m->surviejoueur,  m->survieordi,   m->fortification,  m->anti,
                              m->malus1,        m->malus2,       m->bonus,          m->eviter};
    TListeCoords<362> liste;
    liste.ajoute(c.x, c.y);
    TListeCoords<300> reponses, profonds;
    int32_t maxam = 0;
    uint8_t seconde = 0;
    TPoint choisi = c;
    state.ResumeTiming();
    ameliorator(cartes, goban, maxam, choisi, liste, reponses, profonds, seconde, noir, blanc,
                TPoint{});
    proposes += liste.nombre() - 1;
    k = (k + 1) % positions.size();
  }
  state.counters["proposes/appel"] =
      benchmark::Counter(static_cast<double>(proposes), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_Ameliorator)->Arg(4)->Arg(7)->Iterations(40)->Unit(benchmark::kMicrosecond);

void BM_Mortanalyseko(benchmark::State& state) {
  bench::prepare19();
  const std::vector<TPlateau> positions = bench::positionsmilieu(4, 2027);
  auto m = std::make_unique<Cartes>();
  size_t k = 0;
  for (auto _ : state) {
    state.PauseTiming();
    TPlateau goban = positions[k];
    prepare(goban, 7, *m, static_cast<uint32_t>(k));
    // Some ko marks, so that the status readings run for a few candidates.
    for (int32_t p = 0; p < 361; p += 17)
      if (pointscandidatsordi[p] != 0) drapeauxko[p] |= 0x4;
    TCarteEntiers valeurs = cartenulleentiers;
    TListeCoords<362> liste;
    state.ResumeTiming();
    mortanalyseko(goban, m->surviejoueur, m->fortification, m->survieordi, valeurs, liste);
    k = (k + 1) % positions.size();
  }
}
BENCHMARK(BM_Mortanalyseko)->Iterations(8)->Unit(benchmark::kMillisecond);

// The move list of `coups` random legal moves on an empty board of the set-up size (a move
// tries up to 50 random points and passes when none is legal), and the colour to play.
THistoriqueCoups partiealeatoire(int32_t coups, uint32_t graine, uint8_t& trait) {
  const int32_t n = taille();
  std::mt19937 hasard(graine);
  THistoriqueCoups h{};
  TPlateau goban = gobanvide;
  calculeinfochaines(goban);
  trait = noir;
  static TListeCoords<361> prises;
  for (int32_t k = 0; k < coups; ++k) {
    for (int essai = 0; essai < 50; ++essai) {
      const int32_t x = 1 + static_cast<int32_t>(hasard() % static_cast<uint32_t>(n));
      const int32_t y = 1 + static_cast<int32_t>(hasard() % static_cast<uint32_t>(n));
      jouecoupmajlibertes(prises, goban, x, y, trait, autrecouleur(trait));
      if (goban[indice(x, y)] == trait) {
        ajoutecoupalaliste(x, y, trait, h);
        break;
      }
    }
    trait = autrecouleur(trait);
  }
  return h;
}

struct Partie {
  THistoriqueCoups coups;
  uint8_t trait;
};

std::vector<Partie> parties(int32_t n) {
  configpartie = TConfig{};
  configpartie.taille = n;
  configpartie.niveau = 7;
  couleurajouer = noir;
  tempsdisponible = -1;
  gobanpartie.fill(vide);
  initialisationavantcoup();
  std::vector<Partie> v;
  if (n == 9) {
    // Two stones of each side on the third lines.
    Partie quatre{THistoriqueCoups{}, noir};
    for (const TCoupJoue& c : {TCoupJoue{noir, 3, 3}, TCoupJoue{noir, 7, 3}, TCoupJoue{blanc, 3, 7},
                               TCoupJoue{blanc, 7, 7}})
      ajoutecoupalaliste(c.x, c.y, c.couleur, quatre.coups);
    v.push_back(quatre);
  }
  for (const int32_t coups :
       n == 9 ? std::vector<int32_t>{16, 30} : std::vector<int32_t>{40, 120}) {
    Partie p{};
    p.coups = partiealeatoire(coups, 2027u + static_cast<uint32_t>(coups), p.trait);
    v.push_back(p);
  }
  return v;
}

// Arguments: board size, level, 1 with the second pass (0: the root stops after its first).
void BM_DecisionSecondePasse(benchmark::State& state) {
  const int32_t n = static_cast<int32_t>(state.range(0));
  const std::vector<Partie> liste = parties(n);
  TConfig reglages{};
  reglages.taille = n;
  reglages.niveau = static_cast<int32_t>(state.range(1));
  premierepasseseule = state.range(2) != 0 ? 0 : 1;
  remplacehorloge([] { return 20270u; });
  int64_t secondes = 0;
  for (auto _ : state) {
    secondes = 0;
    for (const Partie& p : liste) {
      TCoupJoue r{};
      lancesurfiltravail([&] { choisitcoupgo(p.trait, reglages, p.coups, 1, -1, 0, r); });
      benchmark::DoNotOptimize(r);
      secondes += contexterecherche.secondepasse;
    }
  }
  remplacehorloge({});
  premierepasseseule = 0;
  state.counters["positions"] = static_cast<double>(liste.size());
  state.counters["secondes passes"] = static_cast<double>(secondes);
}
BENCHMARK(BM_DecisionSecondePasse)
    ->ArgsProduct({{9, 19}, {4, 7}, {0, 1}})
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
