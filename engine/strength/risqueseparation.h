#pragma once
// The separation-risk criterion of the low levels and the link value of a point it uses.
//
// The per-side criteria pass fills, for each side, a map of link points at risk (the link
// bonus maps) and a "separation" map. Up to level 3 the criterion clears those maps where
// either side's trial stone is refused or dead, damps the link values when survival,
// fortification or an invasion weighs more, moves the computer's values from each risky link
// point to the neighbouring candidates after which a computer move makes the link safe, and
// adds every point with a value to the node's candidates.
//
// The link value of a point (`bonusliaisonlibertes`) is the move-bonus term the per-side pass
// stores in the same maps: how many stones the enemy would cut off from the joined group by
// taking the point instead.

#include <array>
#include <cstdint>

#include "engine/board/chaines.h"
#include "engine/board/etat.h"
#include "engine/board/types.h"

namespace moteur {

// The criterion. `lienordi`, `lienjoueur`: the link-risk maps of the computer and the player
// (rewritten); `separationordi`, `separationjoueur`: their "separation" maps (only cleared);
// `invasionfortejoueur`: the player's strong-invasion map; `mortsessaiordi`,
// `mortsessaijoueur`: per point the dead map after the side's trial stone there (the own cell
// set when it was refused or is dead). Nothing above level 3. The board and `infochaines` come
// back as they were.
void liecarrisqueseparation(TCarteEntiers& lienordi, TCarteEntiers& lienjoueur,
                            TCarteEntiers& separationordi, TCarteEntiers& separationjoueur,
                            const TCarteEntiers& invasionfortejoueur,
                            const std::array<TCarte, 361>& mortsessaiordi,
                            const std::array<TCarte, 361>& mortsessaijoueur, uint8_t ordi,
                            uint8_t joueur, TPlateau& goban, TListe candidats);

// Adds to `score` 10 x the stones that the enemy F, playing (x, y), would separate from the
// group a stone of E there joins (the grown linked group when one group is left after the cut,
// else all the groups' stones, less the largest group), then raises a negative score to 0.
// `captures` are the stones E's move on (x, y) took (put back for the cut). Nothing above
// level 3, nor when a live stone of F stands among the eight points around (x, y). The board
// and the engine tables are only read.
void bonusliaisonlibertes(int32_t& score, const TListeCaptures& captures, const TPlateau& goban,
                          uint8_t e, uint8_t f, int32_t x, int32_t y);

}  // namespace moteur
