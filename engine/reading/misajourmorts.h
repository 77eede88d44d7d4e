#pragma once
// Keeping the dead-stone map right after a move, cheaply: only the chains the move can have
// affected are read again (its own chain, the enemy chains next to it and to its liberties,
// weak chains linked to those, the dead chains of a small window), each at most once, a chain
// whose saved liberties exceed the width counts as safe, the mover's chains in atari are dead
// without a reading, and the rest of the board is swept only for chains of at most two
// liberties.
//
// The caller has played the move on the board it passes and updated `infochaines`; it keeps
// its own copies to take the move back. Both updates recompute `infochainessauvees`, give
// `carteyeux` back as they found it, and set `resultat` to 1 when a dead flag changed, else 0.
// On entry a `resultat` of 64 makes the update work for the colour opposite to the stone on
// (x, y); any other value is ignored. x = 0 switches off the part of a point; without a move
// the computer's colour stands for the moved stone's.

#include <cstdint>
#include <span>

#include "engine/board/chaines.h"
#include "engine/board/etat.h"
#include "engine/board/types.h"

namespace moteur {

// The general update. `chainesavant`: the chain table before the move. The reduced depth of
// the readings of other chains is profondeur - 1 when profondeur < profondeur2, else
// profondeur2. (x2, y2): an enemy chain that can only gain dead flags; (x3, y3): an own chain
// that can also lose them. `modeb` 1 lets a lone stone left in atari be read with its last
// liberty as the first move; `modeb` > 0 re-reads the mover's dead chains whose liberties
// changed and, in the sweep, the mover's weak dead chains. `modea` < 1 also reads the live
// chains of the mover; with `modea` not 0 from level 6 the eye map is ignored for the call.
// A second pass runs only when the first killed an enemy stone the mover's start-of-turn map
// had alive; it reads the mover's chains the enclosed-region pass had already found dead.
// Clears `cachelectureactif`.
void misajourmortsaprescoup(const TInfoChaines& chainesavant, TPlateau& goban, int32_t& resultat,
                            int32_t profondeur2, int32_t profondeur, int32_t x, int32_t y,
                            int32_t x2, int32_t y2, int32_t x3, int32_t y3, int32_t largeur,
                            int32_t modeb, int32_t modea);

// The twin inside the move search: one pass, every reading through lecturetactiqueavecchemin.
// `chemin[j]` is the move of search depth j (1..d), `captures[j]` the stones it took; the
// mover's dead chains are re-read when the move of depth d captured. `premiercoup` is the
// first move of every reading.
void misajourmortsaprescoup2(std::span<const TPoint> chemin,
                             std::span<const TListeCaptures> captures,
                             const TInfoChaines& chainesavant, TPlateau& goban, int32_t& resultat,
                             int32_t d, int32_t profondeur2, int32_t profondeur, int32_t x,
                             int32_t y, int32_t x2, int32_t y2, int32_t x3, int32_t y3,
                             int32_t largeur, int32_t modea, const TPoint& premiercoup);

// The capture/escape reading of the chain on (x, y) at search depth d, answered from the
// start-of-turn verdicts when the moves of the line cannot have changed them: from the
// chain's reading cache when the moves inside its reading zone were seen before, from the
// start-of-turn maps when only its owner played one move there. Otherwise lecturetactique,
// whose cache entries are then keyed from the line's moves in the zone (`hashzonelecture`
// holds that key during the reading; a chain with nothing cached is read from the caller's
// key). `hashzonelecture` is 0 on return.
bool lecturetactiqueavecchemin(std::span<const TPoint> chemin,
                               std::span<const TListeCaptures> captures, TPlateau& goban, int32_t d,
                               int32_t x, int32_t y, int32_t profondeur, int32_t largeur,
                               uint8_t couleur, const TPoint& premiercoup);

}  // namespace moteur
