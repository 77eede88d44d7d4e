#pragma once
// The two entry points reserved for cuts inside the fuzzy zones of the opening: the
// fortification of the computer's groups calls `empechecoupureflou` while it scores its moves,
// and the search calls `coupureflouordi` among the criteria that fill the "coupure dangereuse"
// map. Both return at once: they read nothing and change nothing, so their callers can keep
// their place in the order of the criteria.

#include <cstdint>

#include "engine/board/types.h"

namespace moteur {

// The fortification's hook: the board, the fortification map, the "coupure dangereuse" map,
// both survival maps, the computer's weak-chain marks, the colours, the node's candidate list
// and the criterion's largest value so far.
void empechecoupureflou(const TPlateau& goban, TCarteEntiers& fortification,
                        const TCarteEntiers& coupuredangereuse, const TCarteEntiers& survieordi,
                        const TCarteEntiers& surviejoueur, const TCarte& faibles, uint8_t ordi,
                        uint8_t joueur, TListe candidats, int32_t maximum);

// The search's hook, with the arguments of the computer's new-cut criterion: the board, the
// "coupure dangereuse" map, both strong-invasion maps, the player's survival and fortification
// maps and the node's candidate list.
void coupureflouordi(const TPlateau& goban, TCarteEntiers& coupuredangereuse,
                     const TCarteEntiers& invasionforteordi,
                     const TCarteEntiers& invasionfortejoueur, const TCarteEntiers& surviejoueur,
                     const TCarteEntiers& fortificationjoueur, TListe candidats);

}  // namespace moteur
