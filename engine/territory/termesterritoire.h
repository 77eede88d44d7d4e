#pragma once
// Move terms of the territory a candidate secures: the mover's points on a prepared copy of the
// board (its dead stones and chains in atari taken off, its stones extended into its area, the
// opponent's small groups along the path removed, walls closed, enclosed regions filled) with
// the live stones bordering them; in the opening the influence-region score instead.
//
// The contract is that of the position terms (engine/territory/termesposition.h); the mover's
// colour decides the sign: amounts are added when it is the computer's, subtracted otherwise.

#include <array>
#include <cstdint>
#include <span>

#include "engine/board/etat.h"
#include "engine/board/types.h"

namespace moteur {

// For each orthogonal neighbour of (x, y) that holds `couleur`, is not visited and not flagged
// dead: marks it visited and adds 1 to `nombre`.
void comptebordure(TCarte& vus, int32_t& nombre, const TPlateau& goban, uint8_t couleur, int32_t x,
                   int32_t y);

// The stones of the path (entries 1 to `profondeur` of `chemin`) that the transforms joined to
// new stones outside the mover's territory: c f each (c by strategy and owner, f 5, 3, 2, 1
// by depth).
void bonuspierreschemin(int32_t profondeur, int32_t& score, std::span<const TPoint> chemin,
                        const TPlateau& g, uint8_t joueur, uint8_t ordi);

// The territory term. `territoire` gets 1 on every point counted as the mover's; `point` and
// `drapeaux` (the node-loop flags) go to the small-group removal; `profond` is 0 at the last
// full level of the main search and 1 deeper; `mortracine` is set (never cleared) when the root
// move's own stone is found dead.
void bonusbordureterritoire(TCarte& territoire, const TPoint& point,
                            std::span<const uint8_t> drapeaux, int32_t profondeur,
                            std::span<const TPoint> chemin, const TPlateau& goban, int32_t& score,
                            uint8_t ordi, uint8_t joueur, uint8_t profond, uint8_t& mortracine);

// Its opening variant: the mover's influence-region score of the prepared board, with the
// same sign.
void bonusdedebut(const TPoint& point, std::span<const uint8_t> drapeaux, int32_t profondeur,
                  uint8_t& mortracine, uint8_t profond, uint8_t joueur, uint8_t ordi,
                  int32_t& score, const TPlateau& goban, std::span<const TPoint> chemin);

// 5 per point of the territory of the current game position that the candidate (x, y) keeps by
// linking the computer's weak groups (the estimate with them dead against the one with them
// alive), and 15 more per point after a re-adjustment unless `sansreajustement` is set.
// `mortsaprescoup` holds the computer's dead map after a move on each point, `chaines` the chain
// table of the node's position; the board is put back as it was.
void differenceterritoirefaibles(const std::array<TCarte, 361>& mortsaprescoup,
                                 const TInfoChaines& chaines, int32_t& score, TPlateau& goban,
                                 uint8_t joueur, uint8_t autre, int32_t testtue, int32_t x,
                                 int32_t y, int32_t survie, int32_t fortification,
                                 int32_t sansreajustement);

}  // namespace moteur
