#pragma once
// The territorial reading of one trial stone of the per-side criteria pass: how much area the
// stone wins for its side, whether it joins an existing area or floats alone ("flou"), how
// much it gains towards the consolidation target, and which neutral points it turns into the
// side's own (`carteparcampsauvee1` / `carteparcampsauvee2` and the point's map in
// `cartesparpoint1` / `cartesparpoint2`). Also fills `territoireavant`, `compteattaque` and
// `comptedefense` of the point's record.

#include <cstdint>

#include "engine/board/types.h"

namespace moteur {

// The computer's reading. `morts`: the dead map right after the move's dead-stone update;
// `consolide`: the consolidation flag of the pass; `lieevivante`: the stone is linked and its
// chain alive; `couleur` the colour of the stone on (x, y); `influence` the influence estimate
// before any move, `noirs` and `blancs` its counts; `valeurconsolidation` the target;
// `vie` the move revived own stones. Leaves the capturing-race marks in `pionsmorts` (the
// caller restores it). The board comes back as it came.
void analysecriterespoint(const TCarte& morts, uint8_t consolide, uint8_t lieevivante,
                          uint8_t couleur, uint8_t adversaire, TPlateau& goban,
                          int32_t& gainconsolidation, int32_t& flou, const TCarteEntiers& influence,
                          int32_t x, int32_t y, int32_t noirs, int32_t blancs,
                          int32_t valeurconsolidation, uint8_t vie);

// The player's reading (no "flou", no consolidation); `pionsmorts` comes back as it came.
void analysecriteresjoueur(const TCarte& morts, uint8_t couleur, TPlateau& goban, int32_t prises,
                           int32_t x, int32_t y);

// True when no empty neighbour of (x, y) lies on the side of the stone there in `valeurs`.
bool aucunvoisininfluence(const TPlateau& goban, const TCarteEntiers& valeurs, int32_t x,
                          int32_t y);

// In the opening, the stone of the other colour that would block a low move on (x, y) from
// the edge, placed on the board when an enemy stone stands near that edge line.
void pierresbordouverture(TPlateau& goban, uint8_t c, int32_t x, int32_t y);

// The opening corner bonus: 600 and a random part, less 100 for each own stone first met on
// the point's row and column.
void bonuscoinouverture(const TPlateau& goban, int32_t& flou, int32_t x, int32_t y);

}  // namespace moteur
