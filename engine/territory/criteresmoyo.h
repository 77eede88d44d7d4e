#pragma once
// The moyo criteria of the root. Neither changes the move choice: the "moyo" map stays as the
// driver cleared it (zero), and the moyo owner maps of the computer's moves are measured only
// while the 19 x 19 pattern base can be consulted, whose coarse key reads them.

#include "engine/board/types.h"
#include "engine/territory/contexte.h"

namespace moteur {

// Leaves the "moyo" map, the opening and ending bonus map and the list as they are.
void criteremoyo(const TCarteEntiers& moyo, const TCarteEntiers& bonusdebutfin, TListe liste);

// On a 19 x 19 board with at most 20 moves played, fills `cartemoyoapres` of the computer's
// record of every candidate (`pointscandidatsordi`) with the moyo map of the position after
// the move, no stone marked. Elsewhere nothing is measured: no other reader needs it.
void gainmoyoparcoup();

}  // namespace moteur
