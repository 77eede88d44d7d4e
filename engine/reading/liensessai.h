#pragma once
// Link questions that the current position cannot answer: would the stone be linked after one
// more own move, after the opponent has blocked some points, after a capture? Each routine
// plays trial stones, asks a link test and gives the board, `infochaines` (and `pionsmorts`
// where it changes it) back exactly as it found them.
// They live with the readings because the join test runs the capture/escape reading.

#include <cstdint>

#include "engine/board/etat.h"
#include "engine/board/types.h"

namespace moteur {

// 1 when the stone on (x, y) is linked to `ensemble` now, or after one own stone on one of its
// empty neighbours.
uint8_t pionlieendeuxcoups(TPlateau& goban, const TCarte& ensemble, int32_t x, int32_t y);
// 1 when the stone is linked now (test `testmaintenant`: 1 the second link test, more than 1
// the first, other values none), or when at least `nombre` of its own extensions onto empty
// neighbours are linked by the test `testapres`.
uint8_t liaisonparextensions(TPlateau& goban, const TCarte& ensemble, int32_t x, int32_t y,
                             int32_t testmaintenant, int32_t nombre, int32_t testapres);
// Marks in `marques` the linked chain of (x, y) as it would stand after the opponent played on
// every empty point set in `blocages`; only the solid chain when those moves capture it.
void metlachainelieeapresblocage(TPlateau& goban, TCarte& marques, const TCarte& blocages,
                                 int32_t x, int32_t y);
// 1 when a stone of `ami` on the empty point (x, y) stays, is not judged dead, and belongs to a
// chain of several stones or links diagonally to a live stone.
uint8_t testcoupsur(const TPlateau& goban, int32_t x, int32_t y, uint8_t ami, uint8_t autre);
// 1 when a stone of `couleur` on (x, y) would touch, or link diagonally to, a stone of its
// colour that `pionsmorts` judges dead.
uint8_t coupliesijoue(const TPlateau& goban, uint8_t couleur, uint8_t autre, int32_t x, int32_t y);
// 1 when the stone on (x, y) is a live chain of several stones, or has two independent ways to
// connect to live own stones.
uint8_t miaideliaison(TPlateau& goban, int32_t x, int32_t y, uint8_t ami, uint8_t autre);
// 1 when the chain on (x, y) can join `ensemble` by capturing an adjacent enemy chain that
// touches it; `masque` flags stones already judged capturable.
uint8_t peutselieraensemble(TPlateau& goban, const TCarte& ensemble, const TCarte& masque,
                            int32_t x, int32_t y);

}  // namespace moteur
