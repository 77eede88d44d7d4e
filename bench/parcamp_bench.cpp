// Time of the per-side criteria pass: one computer run and one player run on random
// middle-game positions of 9 x 9 (40 moves) and 19 x 19 (150 moves), at levels 1, 4 and 7.

#include <benchmark/benchmark.h>

#include <memory>
#include <random>

#include "engine/moteur.h"

namespace {

using namespace moteur;

// The engine set up for a game of this size and level, black to play.
void prepare(int32_t taille, int32_t niveau) {
  // Resets every other setting to its default first, so that no size or level from an earlier
  // argument pair carries over.
  configpartie = TConfig{};
  configpartie.taille = taille;
  configpartie.niveau = niveau;
  couleurajouer = noir;
  niveaureel = niveau;
  tempsdisponible = -1;
  gobanpartie.fill(vide);
  // Runs last, once size, level, side to move and the empty board are all set.
  initialisationavantcoup();
}

// Alternates from black; each move tries up to 50 random points and keeps the first one where the
// stone stays on its point. If all 50 fail, the turn still passes, so the position can hold fewer
// than coups stones. A fixed seed gives the same position on every run.
TPlateau positionmilieu(int32_t taille, int32_t coups, uint32_t graine) {
  std::mt19937 hasard(graine);
  TPlateau goban = gobanvide;
  calculeinfochaines(goban);
  // Kept across calls and never read here; it only receives the captures of each move.
  static TListeCoords<361> captures;
  uint8_t trait = noir;
  for (int32_t coup = 0; coup < coups; ++coup) {
    for (int essai = 0; essai < 50; ++essai) {
      const int32_t x = 1 + static_cast<int32_t>(hasard() % static_cast<uint32_t>(taille));
      const int32_t y = 1 + static_cast<int32_t>(hasard() % static_cast<uint32_t>(taille));
      jouecoupmajlibertes(captures, goban, x, y, trait, autrecouleur(trait));
      if (goban[indice(x, y)] == trait) break;
    }
    trait = autrecouleur(trait);
  }
  return goban;
}

// The maps the pass writes, allocated once on the heap by make_unique, since analyse and apres
// alone hold 361 maps each.
struct TCartes {
  std::array<TCarte, 361> analyse{}, apres{};
  TCarteEntiers liaison{}, faitmort{}, fourchette{}, separation{}, consolidation{}, gain{}, flou{};
  TCarte invasiondefense{}, tue{}, vit{}, verdict{}, faiblesse{}, eviter{};
  int32_t declenchement = 0;
  TListeNoeud liste;
  TListe300 meilleurs;
};

void BM_Parcamp(benchmark::State& state) {
  const int32_t taille = static_cast<int32_t>(state.range(0));
  const int32_t niveau = static_cast<int32_t>(state.range(1));
  prepare(taille, niveau);
  // Seed 2025 gives the same position for levels 1, 4 and 7 of each size.
  const TPlateau goban = positionmilieu(taille, taille == 9 ? 40 : 150, 2025);
  gobancourant = goban;
  calculeinfochaines(goban);
  auto c = std::make_unique<TCartes>();
  for (auto _ : state) {
    // Side 1 is the computer playing black with 10 and 1; side 0 is the player as white with 6 and
    // 2.
    for (uint8_t cote : {uint8_t{1}, uint8_t{0}}) {
      // Emptied before each side, so neither run inherits the other's nodes.
      c->liste.vide();
      TCartesPartagees p{c->consolidation, c->gain,      c->declenchement,
                         c->flou,          c->faiblesse, c->eviter};
      TCartesCamp m{c->analyse,    c->apres,           c->liaison, c->faitmort, c->fourchette,
                    c->separation, c->invasiondefense, c->tue,     c->vit,      c->verdict};
      criteresparcamp(p, m, cote, cote == 1 ? 10 : 6, cote == 1 ? 1 : 2, largeurlecture + 2,
                      cote == 1 ? noir : blanc, cote == 1 ? blanc : noir, 0, 0, goban, c->liste,
                      c->meilleurs);
    }
    benchmark::DoNotOptimize(c->liste);
  }
}

// Six cases (two sizes times three levels), each timed over exactly two iterations.
BENCHMARK(BM_Parcamp)
    ->ArgsProduct({{9, 19}, {1, 4, 7}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

}  // namespace
