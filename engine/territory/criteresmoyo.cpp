// The moyo criteria: kept for their place in the root's order. Only the owner maps after the
// computer's early 19 x 19 moves are measured, for the coarse key of the pattern base.

#include "engine/territory/criteresmoyo.h"

#include "engine/board/etat.h"
#include "engine/board/moyo.h"

namespace moteur {

void criteremoyo(const TCarteEntiers& /*moyo*/, const TCarteEntiers& /*bonusdebutfin*/,
                 TListe /*liste*/) {}

void gainmoyoparcoup() {
  const int32_t n = taille();
  if (n != 19 || nombredecoups > 20) return;
  for (int32_t x = 1; x <= n; ++x)
    for (int32_t y = 1; y <= n; ++y) {
      const int32_t i = indice(x, y);
      if (pointscandidatsordi[i] == 0) continue;
      TAnalysePoint& a = analysesparpointordi[i];
      calculmoyo(a.plateauapres, a.cartemoyoapres, cartezero);
    }
}

}  // namespace moteur
