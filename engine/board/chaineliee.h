#pragma once
// Linked-chain marking: depth-first floods that set 1 in the caller's map on every stone
// reachable from (x, y) through the link shapes. A flood marks its point first, never enters
// a marked point and never clears a mark, so a map that already holds marks restricts it and
// a second call extends the marking. The board and the engine tables are only read;
// `infochaines` must match the board. The recursion depth is at most the number of points.

#include <cstdint>

#include "engine/board/types.h"

namespace moteur {

// The linked chain of the stone on (x, y): solid links, diagonals that hold, one-point jumps
// with their liberty gates, a clear-flank jump to an already marked stone (which is then
// re-entered by `metlachaineliee`), and edge shapes within the first two lines. On an empty
// point it marks that point, writes a trace and stops.
void metlachainelieen2coupatest1(const TPlateau& goban, TCarte& marques, int32_t x, int32_t y);

// The lighter flood: solid links, diagonals, jumps along the first line, table shapes (with
// no liberty gates) and edge shapes. The start point is not tested.
void metlachaineliee(const TPlateau& goban, TCarte& marques, int32_t x, int32_t y);

// The linked chain of an own stone, crossing enemy stones that `pionsmorts` flags; own dead
// stones are not entered by its own steps, and no link starts from an enemy stone.
void metlachainelieeparlesmorts(const TPlateau& goban, TCarte& marques, int32_t x, int32_t y,
                                uint8_t ami, uint8_t ennemi);

// Solid links and diagonals that hold, nothing else.
void metlachainelieediagonale(const TPlateau& goban, TCarte& marques, int32_t x, int32_t y);

// Walks as metlachainelieediagonale and adds 1 to `nombre` for every stone it enters; the
// caller sets `nombre` and clears `vus`.
void comptepionsdelachaineliee(int32_t& nombre, const TPlateau& goban, TCarte& vus, int32_t x,
                               int32_t y);

// The solid-and-diagonal linked chain, its liberties (not walked on from) and every adjacent
// enemy chain with at most 3 liberties, whole.
void marquechaineetvoisinsfaibles(const TPlateau& goban, TCarte& marques, int32_t x, int32_t y);

// A stone of the same colour, already marked, two points from (x, y) in a straight line with
// no enemy stone on the gap or beside it, both stones off the first line with more than two
// liberties. Returns 1 with `sortie` on it, else 0 with `sortie` = (0, 0).
uint8_t chercheliensautflancslibres(const TPlateau& goban, const TCarte& marques, int32_t x,
                                    int32_t y, TPoint& sortie);

}  // namespace moteur
