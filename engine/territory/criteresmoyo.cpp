// The moyo criteria: kept for their place in the root's order, with no effect on the choice.

#include "engine/territory/criteresmoyo.h"

namespace moteur {

void criteremoyo(const TCarteEntiers& /*moyo*/, const TCarteEntiers& /*bonusdebutfin*/,
                 TListe /*liste*/) {}

void gainmoyoparcoup() {}

}  // namespace moteur
