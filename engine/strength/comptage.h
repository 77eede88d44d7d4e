#pragma once
// Territory counts that treat the stones flagged in `pionsmorts` as already captured: the dead
// stones of each colour, each side's territory by influence, and the per-point eye-space maps
// `regionsterritoirea` (white) and `regionsterritoireb` (black) that the capture reading and
// the survival criteria read.
//
// Each int of the two region maps is four bytes, byte 0 first:
//   byte 0  eye-space value of the point for the map's colour a: how much room a point that a
//           does not touch gives the other colour (0 for stones and for points a controls);
//   byte 1  the smallest nonzero byte 0 among the eight surrounding points, 0 when none;
//   byte 2  the same over the point and its eight surrounding points;
//   byte 3  how many neighbours with a value the point has (see comptevoisinsvaleur).
// None of the counts changes the board.

#include <cstdint>

#include "engine/board/types.h"

namespace moteur {

// The dead-flagged stones of each colour.
void comptepionsmorts(const TPlateau& goban, int32_t& noirs, int32_t& blancs);

// Each side's territory by influence once the dead stones are taken off: every dead stone adds
// `valeurmort` to the other colour, then every empty point with black (white) influence after
// `rayon` spreading passes adds 1 to black (white).
void comptageinfluence(int32_t& noirs, int32_t& blancs, int32_t rayon, int32_t valeurmort,
                       const TPlateau& goban);

// Fills `regionsterritoirea` and `regionsterritoireb`.
void comptageterritoiresansmorts(const TPlateau& goban);

// Its parts.

// Byte 0 for colour a on the board without a's dead stones.
int32_t valeuroeilpotentiel(const TPlateau& goban, uint8_t couleur, int32_t x, int32_t y);
// Byte 3: with a stone of colour a on the empty point (x, y), its orthogonal neighbours with a
// value plus its empty diagonal neighbours with a value that a then controls.
int32_t comptevoisinsvaleur(TPlateau& goban, const TCarteEntiers& carte, uint8_t couleur, int32_t x,
                            int32_t y);
// Lowers bytes 1 and 2 of the eight points around (x, y) to `valeur` (a byte that is 0 or
// larger takes it), and byte 2 of (x, y) itself.
void diffuseminimumvoisins(TCarteEntiers& carte, int32_t valeur, int32_t x, int32_t y);
// Byte `octet` of the entry at index i lowered to `valeur` when it is 0 or larger.
void minimumvoisin(TCarteEntiers& carte, int32_t octet, int32_t valeur, int32_t i);

}  // namespace moteur
