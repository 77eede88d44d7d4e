#pragma once
// Helpers of the move-term tests: a position drawn from a few stones on an empty board of any
// size, set up the way the search leaves it before the terms run, and a snapshot of what every
// term must give back.

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>

#include "engine/moteur.h"
#include "tests/engine/capture/outils.h"
#include "tests/engine/strength/outils.h"

namespace moteur::essai {

struct TPierre {
  int32_t x, y;
  char c;  // 'X' black, 'O' white
};

// The diagram of an n x n board holding the given stones.
inline std::string dessin(int32_t n, std::initializer_list<TPierre> pierres) {
  std::string d;
  for (int32_t x = 1; x <= n; ++x) {
    d += '\n';
    for (int32_t y = 1; y <= n; ++y) {
      char c = '.';
      for (const TPierre& p : pierres)
        if (p.x == x && p.y == y) c = p.c;
      d += c;
    }
  }
  return d;
}

// The position set up with no dead stones, outside the opening, no weak stones, and the
// switches of the terms at their start values. The computer plays black.
inline TPlateau termes(const std::string& diagramme, int32_t niveau = 7) {
  const TPlateau goban = positionforce(diagramme, niveau);
  estdebutpartie = 0;
  faiblesordi = cartezero;
  tentativeinvasion = 0;
  maxsurvie = 0;
  strategiecourante = 2;
  evaluationglobale = 0.0;
  procedurefinpartie = 0;
  return goban;
}

}  // namespace moteur::essai
