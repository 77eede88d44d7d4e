#pragma once
// Gatherers of candidate points around one or two points: the empty points next to them and,
// when too few are found, the empty points of a widening window; and the empty-corner test of
// the opening play.
//
// The gatherers append and never clear. Where a mark map is passed (the caller's), a point is
// appended only when unmarked and is marked when appended, so one map shared by several calls
// keeps a list free of duplicates. Lists refuse points beyond their capacity.
// The eight points around (x, y) are taken in the order (x + 1, y), (x + 1, y + 1),
// (x + 1, y - 1), (x, y + 1), (x - 1, y), (x - 1, y + 1), (x - 1, y - 1), (x, y - 1).

#include <cstdint>

#include "engine/board/etat.h"
#include "engine/board/types.h"

namespace moteur {

// The only empty neighbour of (x, y) when it has exactly one and no neighbour holding the
// value of (x, y); (0, 0) otherwise.
void unseulvoisinvide(TPoint& sortie, const TPlateau& goban, int32_t x, int32_t y);
// The empty unmarked eight points of (x1, y1), then the empty unmarked neighbours of (x2, y2).
void ajoutevidesautourde2points(TCarte& marques, const TPlateau& goban, TListe liste, int32_t x1,
                                int32_t y1, int32_t x2, int32_t y2);
// Every empty point of the eight around (x, y), with no mark map.
void ajoutevides8voisins(const TPlateau& goban, TListe liste, int32_t x, int32_t y);
// (x, y) itself, then its eight points, each when empty and unmarked.
void ajoutevides8voisinsnonmarques(TCarte& marques, const TPlateau& goban, TListe liste, int32_t x,
                                   int32_t y);
// The empty unmarked points of two square windows around (x1, y1) and (x2, y2) (corners of each
// window left out), widened from `rayon` until the list holds at least 7 points or the second
// window covers the board.
void expansionfenetrevides(TCarte& marques, const TPlateau& goban, TListe liste, int32_t x1,
                           int32_t y1, int32_t x2, int32_t y2, int32_t rayon);
// 1 when nothing lies between (x, y) and the corner of its quarter of the board (the point
// itself may hold anything); 0 on the first line and on the middle lines. k is not read.
uint8_t quartdeplateauvide(const TPlateau& goban, int32_t x, int32_t y, uint8_t k);

}  // namespace moteur
