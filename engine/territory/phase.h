#pragma once
// Judges of the game state, run once per root evaluation: whether the game is still in its
// opening, how secure each colour's points are (the search strategy, the global evaluation and
// the consolidation target that follow), and whether the player still has room.

#include <array>
#include <cstdint>

#include "engine/board/types.h"

namespace moteur {

// Sets `estdebutpartie` from the board size, the moves played and the open edges and points.
void phasedebut(const TPlateau& goban);

// Counts the secure points of both colours and sets `strategiecourante` (0 attacker,
// 1 defender, 2 neutral), `evaluationglobale`, `ecartconsolidation` and the flags
// `gagneafond`, `attaqueafond`, `consolidationfaite`. `valeur` is the consolidation target
// (0 unless the strategy is not the defender's). `noirs` and `blancs` are the points each
// colour controls in the influence estimate `influence`.
void consolidation(int32_t& valeur, const TCarteEntiers& influence, const TPlateau& goban,
                   uint8_t couleur, uint8_t adversaire, int32_t noirs, int32_t blancs);

// True when neither (x, y) nor its neighbours belong to `couleur` in the saved territory map,
// nor in the territory or influence maps (the point itself only in the saved map and influence).
bool aucunvoisinzonesauvee(int32_t x, int32_t y, uint8_t couleur);

// Counts the empty points where the player (`v`) can still make a living stone outside the
// computer's (`c`) area; raises `peudevidesennemi` when they are fewer than a fifth of the
// board. `mortsjoueur`: per point, the dead map after the player's trial stone there.
void testvidesenemi(const TPlateau& goban, const std::array<TCarte, 361>& mortsjoueur, uint8_t c,
                    uint8_t v);

}  // namespace moteur
