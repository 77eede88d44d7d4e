#pragma once
// Helpers of the connection tests: a position set up at a level and maps of chosen stones. The
// snapshot of what a reading gives back (`Instantane`) and a chain's map (`chaine`) come from
// the capture tests' helpers.

#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "engine/moteur.h"
#include "tests/engine/capture/outils.h"
#include "tests/engine/count/outils.h"

namespace moteur::essai {

// The position set up at a level the way the move decision leaves it, with empty start-of-turn
// dead maps. The computer plays black.
inline TPlateau positionconnexion(std::string_view diagramme, int32_t niveau = 7) {
  const TPlateau goban = positioncompte(diagramme, niveau);
  pionsmortssiordijoue = cartezero;
  pionsmortssijoueurjoue = cartezero;
  return goban;
}

// 1 on the given points.
inline TCarte cartede(std::initializer_list<TPoint> points) {
  TCarte carte = cartezero;
  for (const TPoint& p : points) carte[indice(p.x, p.y)] = 1;
  return carte;
}

}  // namespace moteur::essai
