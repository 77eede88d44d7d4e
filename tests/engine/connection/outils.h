#pragma once
// Helpers of the connection tests: a position set up at a level, maps of chosen stones, and a
// snapshot of the state a reading must give back.

#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "engine/moteur.h"
#include "tests/common/diagram.h"
#include "tests/engine/board/preparation.h"
#include "tests/engine/count/outils.h"

namespace moteur::essai {

// The position set up at a level the way the move decision leaves it (chain table built),
// with empty start-of-turn dead maps. The computer plays black.
inline TPlateau positionconnexion(std::string_view diagramme, int32_t niveau = 7) {
  int32_t n = 0;
  const TPlateau goban = tessaro::test::boardFromDiagram(diagramme, &n);
  prepare(n, &goban, niveau);
  pionsmortssiordijoue = cartezero;
  pionsmortssijoueurjoue = cartezero;
  return gobancourant;
}

// 1 on the given points.
inline TCarte cartede(std::initializer_list<TPoint> points) {
  TCarte carte = cartezero;
  for (const TPoint& p : points) carte[indice(p.x, p.y)] = 1;
  return carte;
}

// 1 on the stones of the chains through the given points.
inline TCarte chainesde(const TPlateau& goban, std::initializer_list<TPoint> points) {
  TCarte carte = cartezero;
  for (const TPoint& p : points) marquelachaine(goban, carte, p.x, p.y, 0);
  return carte;
}

// What a reading must give back: the board, the chain table and the dead-stone map.
struct TEtatLecture {
  TPlateau goban;
  TInfoChaines chaines;
  TCarte morts;
  static TEtatLecture de(const TPlateau& goban) { return {goban, infochaines, pionsmorts}; }
  friend bool operator==(const TEtatLecture&, const TEtatLecture&) = default;
};

}  // namespace moteur::essai
