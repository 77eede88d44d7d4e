#pragma once
// What a computer's root move leaves behind: whether it is gote once the opponent's reply
// stands (no capture, no break-in left to threaten), how many points of a colour's territory a
// stone reaches before that colour's own stones, and the raise of that threat for a move that
// kills stones inside the opponent's territory only through the neighbour readings.
//
// Each routine leaves the board, `infochaines`, `pionsmorts` and `carteterritoire` as it found
// them.

#include <cstdint>

#include "engine/board/types.h"

namespace moteur {

// Whether the computer's root move (x1, y1) counts as gote once the opponent's reply (x2, y2)
// stands on `goban`. `porte`: the territory-threat gate of the root move (the reply must then
// touch it, diagonals included); `defense`: its defence flag (negative: the root chain is read
// as capturable, and a root chain of more than 3 liberties is never gote). `prises`: stones
// the root move captured; `invasion`: the computer's "invasionforte" value at the root move.
bool testcoupgote(TPlateau& goban, uint8_t porte, int32_t defense, int32_t x1, int32_t y1,
                  int32_t x2, int32_t y2, int32_t inutilise, int32_t prises, int32_t invasion,
                  uint8_t couleur, uint8_t ennemi);

// The points of `couleur`'s territory that a stone on (x, y) reaches, wave by wave over the
// empty points, before `couleur`'s stones (those of `morts` taken off) close them; (x, y) adds
// one when it lies in `couleur`'s territory or influence and something was reached. Past the
// opening, when the player has little room left, the territory read is the one saved before the
// enemy-space test (`carteterritoireavantcoup`).
int32_t territoiremenaceparcoup(const TCarte& morts, const uint8_t& couleur, const TPlateau& goban,
                                int32_t x, int32_t y);

// Raises `valeur` for the computer's move on (x, y) whose record flags stones of `couleur`
// (bit 0x2 of `cartedrapeaux`: inside the opponent's territory, dead only through the
// neighbour readings): 2 per flagged stone, 1 per liberty of their chains in the player's
// territory, and the territory reading of each liberty the computer fills, when larger.
void complementmenaceterritoire(int32_t& valeur, const TCarte& inutilise, uint8_t couleur,
                                TPlateau& goban, int32_t x, int32_t y);

}  // namespace moteur
