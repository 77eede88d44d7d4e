#pragma once
// Helpers of the count reading tests: the engine set up on a position the way the move
// decision leaves it before the criteria run.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/moteur.h"
#include "tests/common/diagram.h"
#include "tests/engine/board/preparation.h"

namespace moteur::essai {

// The position set up at a level: chain table built and copied as the game position's, the
// territory and influence maps of the position, no dead stones for either side's criteria.
// The computer plays black.
inline TPlateau positioncompte(std::string_view diagramme, int32_t niveau = 7) {
  int32_t n = 0;
  const TPlateau goban = tessaro::test::boardFromDiagram(diagramme, &n);
  prepare(n, &goban, niveau);
  infochainespartie = infochaines;
  rafraichitzones(gobancourant, vide);
  calculeinfochaines(gobancourant);
  pionsmortscritereordi.fill(0);
  pionsmortscriterejoueur.fill(0);
  return gobancourant;
}

// A map of one byte per point as text, for failure messages and exploration.
inline std::string dessincarte(const TCarte& carte) {
  std::string s = "\n";
  for (int32_t x = 1; x <= taille(); ++x) {
    for (int32_t y = 1; y <= taille(); ++y) {
      const uint8_t v = carte[indice(x, y)];
      s += v == 0 ? '.' : v < 10 ? static_cast<char>('0' + v) : '+';
    }
    s += '\n';
  }
  return s;
}

}  // namespace moteur::essai
