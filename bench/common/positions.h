#pragma once
// Shared set-up of the engine benchmarks: a 19 x 19 engine state and random positions from
// the middle of a game, the same on every run (fixed seed).

#include <cstdint>
#include <random>
#include <vector>

#include "engine/moteur.h"

namespace bench {

// The engine set up for a 19 x 19 game, black to play at level 7.
inline void prepare19() {
  using namespace moteur;
  configpartie = TConfig{};
  configpartie.taille = 19;
  configpartie.niveau = 7;  // the level is capped by the configured one
  couleurajouer = noir;
  niveaureel = 7;
  tempsdisponible = -1;
  gobanpartie.fill(vide);
  initialisationavantcoup();
}

// `nombre` positions after `coups` random legal moves each (a move tries up to 50 random
// points and passes when none is legal).
inline std::vector<moteur::TPlateau> positionsmilieu(int nombre, uint32_t graine, int coups = 150) {
  using namespace moteur;
  std::mt19937 hasard(graine);
  std::vector<TPlateau> positions;
  static TListeCoords<361> captures;
  for (int k = 0; k < nombre; ++k) {
    TPlateau goban = gobanvide;
    calculeinfochaines(goban);
    uint8_t trait = noir;
    for (int coup = 0; coup < coups; ++coup) {
      for (int essai = 0; essai < 50; ++essai) {
        const int x = 1 + static_cast<int>(hasard() % 19), y = 1 + static_cast<int>(hasard() % 19);
        jouecoupmajlibertes(captures, goban, x, y, trait, static_cast<uint8_t>(1 - trait));
        if (goban[indice(x, y)] == trait) break;
      }
      trait = static_cast<uint8_t>(1 - trait);
    }
    positions.push_back(goban);
  }
  return positions;
}

}  // namespace bench
