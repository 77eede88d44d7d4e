#pragma once
// The local shape of a trial stone as a bit mask: the eyes and near eyes it makes, the enemy
// chains it presses, the own chain in atari it joins, and five small stone patterns tried in
// the eight orientations of the board. The per-side criteria pass keeps the mask in the
// point's analysis record (`masqueforme`).

#include <cstdint>

#include "engine/board/etat.h"
#include "engine/board/types.h"

namespace moteur {

// ORs the mask of the stone on (x, y) into `masqueforme` of the point's record, in the
// computer's records when `cote` is 1, else in the player's. `chainesavant`: the chain table
// before the move; `infochaines` holds the one after it.
void motifssymetriques(const TPlateau& goban, const TInfoChaines& chainesavant, uint8_t couleur,
                       uint8_t adversaire, int32_t x, int32_t y, uint8_t cote);

// The neighbour bits: 0x1, 0x2, 0x4 eye, near eye, further near eyes; 0x8, 0x10 an enemy chain
// with one or two liberties; 0x20 an own chain that was in atari; 0x800 an eye the enemy does
// not control.
int32_t drapeauxvoisinsforme(const TPlateau& goban, const TInfoChaines& chainesavant,
                             uint8_t couleur, uint8_t adversaire, int32_t x, int32_t y);

// The patterns, each true at the first orientation where it holds: the move and own stones
// flanking three empty points (A, B), closing a ring round a 2 x 2 hole (C), a diagonal link
// beside an enemy stone (D), an empty triangle (E, F).
bool motifcolonnevide(const TPlateau& goban, int32_t x, int32_t y, uint8_t couleur,
                      uint8_t adversaire);
bool motifenclosvide(const TPlateau& goban, int32_t x, int32_t y, uint8_t couleur,
                     uint8_t adversaire);
bool motifdiagonalecoupe(const TPlateau& goban, int32_t x, int32_t y, uint8_t couleur,
                         uint8_t adversaire);
bool motiftrianglevide(const TPlateau& goban, int32_t x, int32_t y, uint8_t couleur,
                       uint8_t adversaire);

}  // namespace moteur
