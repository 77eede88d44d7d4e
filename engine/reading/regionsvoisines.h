#pragma once
// The enclosed-region life reader after one trial stone: the chains next to the new stone,
// and those that share an enclosed region with them, are read with vieregionfermee (the mover
// playing first again); the chains found dead are flagged in `pionsmorts`, and when the stone
// kills a group its side's reference map did not already count dead, the trial point's record
// notes the kill (bit 0x80 of `cartedrapeaux` at the trial point and at each killed stone).
//
// The mover's records are the computer's (`analysesparpointordi`) when it plays
// `couleurordi`, else the player's. Board and `infochaines` come back as they were.

#include <cstdint>

#include "engine/board/etat.h"
#include "engine/board/types.h"

namespace moteur {

// After the trial stone of `couleur` on (x, y) that captured `prises` stones: `mortsavant` is
// `pionsmorts` before the move, `reference` the caller's start-of-turn map (its dead stones of
// the other colour count as dead chains for the reader). `resultat` := 1 when a chain was
// found dead, untouched otherwise.
void vieregionfermeevoisines(const TCarte& mortsavant, const TCarte& reference, TPlateau& goban,
                             uint8_t couleur, int32_t& resultat, int32_t x, int32_t y,
                             int32_t prises);

// Flags dead the chain through (x, y), entering only stones not yet flagged, and marks each
// of them killed (bit 0x80) in the record of the trial point (tx, ty).
void marquemortetuee(const TPlateau& goban, int32_t tx, int32_t ty, int32_t depuis, int32_t x,
                     int32_t y);

}  // namespace moteur
