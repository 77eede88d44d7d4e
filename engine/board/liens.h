#pragma once
// Link shapes and link tests to a set. Stones belong together when they are linked, not only
// when they touch: solid contact, a diagonal whose cutting points the opponent cannot use, a
// one-point jump with safe flanks, a knight's move through an own neighbour, a jump with
// clear flanks, an edge shape. The set is a byte map chosen by the caller (a point is in it
// when its byte is not 0). Every test only reads the board, the map and the engine tables;
// `infochaines` must match the board, and (x, y) must hold a stone.

#include <cstdint>

#include "engine/board/types.h"

namespace moteur {

// 1 when the stone on (x, y) is linked to the set: solid, diagonal (or a jump past a diagonal
// stone), one-point jump, knight's move through an own neighbour, jump with clear flanks or
// edge shape, tried in that order.
uint8_t pionlieaunemarque(const TPlateau& goban, const TCarte& ensemble, int32_t x, int32_t y);

// The lighter test: solid, diagonal, jump along the first line, table shape, edge shape.
uint8_t pionlieaunemarque2(const TPlateau& goban, const TCarte& ensemble, int32_t x, int32_t y);

// The jump with clear flanks alone: both stones off the first line with more than two
// liberties, no enemy stone on the gap or beside it.
uint8_t liensautflancslibres(const TPlateau& goban, const TCarte& ensemble, int32_t x, int32_t y);

// Whether a stone of `couleur` not set in `marques` touches (x, y) or is diagonal to it with
// both cutting points empty. (x, y) may be empty.
uint8_t voisinliedecouleurnonmarque(const TPlateau& goban, const TCarte& marques, int32_t x,
                                    int32_t y, uint8_t couleur);

// Whether a stone of `couleur` not set in `marques` is close to (x, y): a non-empty neighbour
// of that colour, a stone one point beyond an empty neighbour, or a diagonal stone with at
// least one empty cutting point. (x, y) may be empty.
uint8_t voisinprochedecouleurnonmarque(const TPlateau& goban, const TCarte& marques, int32_t x,
                                       int32_t y, uint8_t couleur);

}  // namespace moteur
