#pragma once
// Cheap re-readings after a trial move: a single chain, the chains inside the zones of the two
// last moves, the capturable neighbours of one or two chains, a dead chain checked by filling
// its liberty, a chain still caught after its owner took every neighbour in atari, and the
// whole-board pass through the enclosed-region life reader.
//
// The caller has played its move and brought `infochaines` up to date. Most routines first
// recompute `infochainessauvees` (libertesreelles); a chain whose saved liberties exceed the
// reading width is safe and never read. They keep `pionsmorts` current (or fill a copy of
// it) and play no move, except the filling and capturing moves of reverifiechainemorte and
// prisapresprises, which they take back. A point argument with x = 0 switches off the part
// that uses it. A chain of the reading colour is read with its attacker to move, a chain of
// the other colour with its owner to move.

#include <cstdint>

#include "engine/board/etat.h"
#include "engine/board/types.h"

namespace moteur {

// Flags dead every stone of `couleur` whose chain is in atari (the other side moves next),
// then reads the chain on (x, y) when it is a live stone within the width. `resultat` := 1
// when a flag was set, else 0. Never clears a flag.
void relitchaine(uint8_t couleur, TPlateau& goban, int32_t& resultat, int32_t profondeur, int32_t x,
                 int32_t y, int32_t largeur);

// Re-reads the chains that lie in the zone studied for the computer's move (x, y) (its
// computer-side record, bit 4) and for the player's answer (x2, y2) (player-side record):
// the computer's chains in the answer's zone unless `mode` is 1, the player's chains in the
// move's zone unless `mode` is 2. With `exclut` 1 the chain of (x, y) is left alone. After the
// player's answer, the computer's chains that escape alone are dead together when at least
// two of them are threatened at once. `resultat` := 1 when a chain was flagged (never
// cleared here). Every reading gets `premiercoup`.
void relitchainesdugroupe(TPlateau& goban, uint8_t couleur, int32_t profondeur, int32_t largeur,
                          int32_t x, int32_t y, int32_t x2, int32_t y2, uint8_t exclut,
                          int32_t mode, int32_t& resultat, const TPoint& premiercoup);

// Copies `pionsmorts` into `sortie` and marks there the enemy chains next to the chain on
// (x, y) (read with `couleur1`) and next to the chain on (x2, y2) (read with `couleur2`, only
// the chains the reading maps mark and `traitees` does not) that can be captured; a dead
// neighbour of a captured chain that escapes after all is cleared again. Sets
// `lecturevoisinesfaite` when a chain was captured. `pionsmorts` is not touched.
void lecturechainesvoisinescarte(const TCarte& traitees, TCarte& sortie, TPlateau& goban,
                                 uint8_t couleur2, uint8_t couleur1, int32_t profondeur, int32_t x,
                                 int32_t y, int32_t x2, int32_t y2, int32_t largeur);

// Reads the enemy chains next to the chain on (x, y), next to its liberties and in a small
// window around it (half-size 1 with `modefenetre` >= 1, else 2), flags the captured ones dead,
// re-flags the enemy stones that `reference` has dead, and sweeps the weak enemy chains of the
// board. Bit value 1 of `resultat` is set when a chain alive in `reference` was flagged; the
// other bits are kept. `carteyeux` is cleared for the call and put back.
void lecturechainesvoisines(TPlateau& goban, const TCarte& reference, int32_t& resultat,
                            int32_t profondeur, int32_t x, int32_t y, int32_t largeur,
                            int32_t modefenetre);

// Checks the dead-flagged chain on (x, y) by filling its first liberty with an enemy stone:
// when the filling stone cannot be captured, the dead flag is doubtful (bit 0x40 of the
// record's `masqueforme`) and the stones whose flags differ from `reference` are read again.
// Does nothing when an enemy neighbour is flagged dead but not in `reference`. Board and
// chain table come back as they were.
void reverifiechainemorte(const TCarte& reference, TPlateau& goban, int32_t profondeur, int32_t x,
                          int32_t y, int32_t largeur);

// 1 when the chain on (x, y) is still captured after `proprietaire` has taken every adjacent
// enemy chain in atari (`autre` is their colour); 0 when there is none or the chain escapes.
// Board and chain table come back as they were.
uint8_t prisapresprises(TPlateau& goban, int32_t x, int32_t y, int32_t profondeur, int32_t largeur,
                        uint8_t proprietaire, uint8_t autre);

// Runs vieregionfermee over every chain of `couleur` (0 or 1; 2 for both) not on the eye map.
// Colour 2 skips the chains flagged dead, lets each chain's owner move first and flags the
// chains found dead. A single colour moves first in every reading, flags the dead chains and
// marks bit 0x80 at the own point of every chain the reader settles (dead or alive) in that
// colour's side records. `reference` gives the dead stones of the other colour.
void passevieregionfermee(TPlateau& goban, const TCarte& reference, uint8_t couleur);

}  // namespace moteur
