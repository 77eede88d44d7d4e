#pragma once
// Helpers of the influence and territory tests.

#include <cstdint>
#include <random>
#include <string>
#include <string_view>

#include "engine/moteur.h"
#include "tests/common/diagram.h"
#include "tests/engine/board/preparation.h"

namespace moteur::essai {

inline uint8_t en(const TPlateau& goban, int32_t x, int32_t y) { return goban[indice(x, y)]; }

// A random position of the given size and stone density, the engine set up on it.
inline TPlateau aleatoire(std::mt19937& hasard, int32_t n, double densite) {
  std::uniform_real_distribution<double> tirage(0.0, 1.0);
  TPlateau goban;
  goban.fill(vide);
  for (int32_t x = 1; x <= n; ++x)
    for (int32_t y = 1; y <= n; ++y) {
      const double r = tirage(hasard);
      if (r < densite / 2)
        goban[indice(x, y)] = noir;
      else if (r < densite)
        goban[indice(x, y)] = blanc;
    }
  prepare(n, &goban);
  return goban;
}

// "" when `apres` only adds `couleur` to empty points of `avant`: no stone of either colour is
// removed and the other colour is never written.
inline std::string ajouteseulement(const TPlateau& avant, const TPlateau& apres, uint8_t couleur) {
  for (int32_t i = 0; i < 361; ++i) {
    if (avant[i] == apres[i]) continue;
    if (avant[i] != vide || apres[i] != couleur)
      return "point " + std::to_string(i / 19 + 1) + "," + std::to_string(i % 19 + 1) +
             " went from " + std::to_string(avant[i]) + " to " + std::to_string(apres[i]);
  }
  return "";
}

}  // namespace moteur::essai
