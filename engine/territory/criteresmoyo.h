#pragma once
// The moyo criteria of the root. Neither changes the move choice: the "moyo" map stays as the
// driver cleared it (zero), and the moyo gains of each move are not measured, since no decision
// reads them.

#include "engine/board/types.h"
#include "engine/territory/contexte.h"

namespace moteur {

// Leaves the "moyo" map, the opening and ending bonus map and the list as they are.
void criteremoyo(const TCarteEntiers& moyo, const TCarteEntiers& bonusdebutfin, TListe liste);

// Measures nothing: the moyo owner maps and gains of the records are read by no decision.
void gainmoyoparcoup();

}  // namespace moteur
