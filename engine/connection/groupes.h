#pragma once
// Group building: once per computer move, before the search evaluates its first node, the
// stones of the game position are divided into groups, the units in which the criteria judge
// weakness, fortification, separation and cuts.
//
// - Connected groups (`groupesconnexes`): chains joined by the linked-chain marking, by the
//   direct link test or by the one-chain connection reading.
// - Large groups (`grandsgroupes`): connected groups merged further wherever the two-move
//   linked-chain marking joins their stones.
// - Pair marks: for two chains of one connected group that the two-chain connection reading
//   connects, bit 0x20 of the `cartedrapeaux` of the analysis record of every stone of each
//   chain is set at every stone of the other.
//
// Black groups and white groups are numbered apart, from 1, in the order in which a scan
// (x outer, y inner) meets their first stone.

#include <cstdint>

#include "engine/board/etat.h"
#include "engine/board/types.h"

namespace moteur {

// Builds both group arrays for the stones of `goban` and sets the pair marks, from the
// start-of-turn dead maps `pionsmortssiordijoue` and `pionsmortssijoueurjoue` (the own one of
// a colour is the first when the colour is the computer's). Empty points keep (0, 0, vide).
// The board and `infochaines` come back as they were.
void construitgroupes(TPlateau& goban);

// The large groups of `couleur` built again on `goban` from the connected groups as
// `groupesconnexes` holds them (the large-group passes of `construitgroupes`). Entries that no
// group of the colour reaches keep their values: a caller that rebuilds clears the colour's
// entries first.
void grandsgroupesdecouleur(TPlateau& goban, uint8_t couleur);

// Sets bit 0x20 at every point q set to 1 in `b` in the `cartedrapeaux` of the record of every
// point p set to 1 in `a`, and at p in the record of q: the computer's records when `couleur`
// is `couleurordi`, else the player's.
void marquepairesconnectees(const TCarte& a, const TCarte& b, uint8_t couleur);

}  // namespace moteur
