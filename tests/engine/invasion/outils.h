#pragma once
// Helpers of the invasion and end-phase tests: positions set up the way the search leaves them
// before the criteria run (from the group-strength helpers), an empty board of a given size,
// and a snapshot of the state every criterion must give back.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/moteur.h"
#include "tests/engine/strength/outils.h"

namespace moteur::essai {

// An empty board of n x n drawn as a diagram.
inline std::string plateauvide(int32_t n) {
  std::string s;
  for (int32_t x = 0; x < n; ++x) s += std::string(static_cast<size_t>(n), '.') + "\n";
  return s;
}

// What every criterion leaves as it found it.
struct Etat {
  TPlateau goban;
  TInfoChaines chaines;
  TCarte morts;
  TCarte territoire;
  static Etat de(const TPlateau& goban) {
    return {goban, infochaines, pionsmorts, carteterritoire};
  }
  bool operator==(const Etat&) const = default;
};

}  // namespace moteur::essai
