#pragma once
// Helpers of the capture-reading tests.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/moteur.h"
#include "tests/common/diagram.h"
#include "tests/engine/board/preparation.h"

namespace moteur::essai {

// The stones of the chain through (x, y) marked 1 in a map.
inline TCarte chaine(const TPlateau& goban, int32_t x, int32_t y) {
  TCarte carte = cartezero;
  marquelachaine(goban, carte, x, y, 0);
  return carte;
}

// The state a routine must give back: board, chain table and dead-stone map.
struct Instantane {
  TPlateau goban;
  TInfoChaines chaines;
  TCarte morts;
  static Instantane de(const TPlateau& goban) { return {goban, infochaines, pionsmorts}; }
  bool operator==(const Instantane&) const = default;
};

}  // namespace moteur::essai
