#pragma once
// Where the chain-status analysis, the race stage and the seki pass write their status codes:
// `etatstatutchaines` 1 (or -1 in the race stage) selects the global maps, 2 the maps of the
// analysed point's record on the computer's side, 3 on the player's side; any other value
// writes nothing. Internal to the reading code.

#include <cstdint>

#include "engine/board/etat.h"
#include "engine/reading/etat.h"

namespace moteur {

// The status map (codes) and the second map (liberty differences) of one selection.
struct TCartesStatut {
  TCarteEntiers* statut = nullptr;
  TCarteEntiers* second = nullptr;
  explicit operator bool() const { return statut != nullptr; }
};

// The maps that `etat` selects; (x, y) is the analysed point (needed for 2 and 3, x >= 1).
inline TCartesStatut cartesstatut(int32_t etat, int32_t x, int32_t y) {
  switch (etat) {
    case 1:
    case -1: return {&statutchainesentiers, &statutchainesentiers2};
    case 2:
    case 3: {
      if (x < 1 || y < 1) return {};
      TAnalysePoint& a = (etat == 2 ? analysesparpointordi : analysesparpointjoueur)[indice(x, y)];
      return {&a.statutsapres, &a.valeursstatutapres};
    }
    default: return {};
  }
}

}  // namespace moteur
