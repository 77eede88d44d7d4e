#pragma once
// Position scores of the look-ahead: the small integer terms the move search adds at the
// leaves of its variations. In the middle game a per-stone term (dead stones, solid blocks,
// chains in atari and the ladders that catch them, liberty averages); at the end of the game
// whole-position region counts, with or without the shape terms; and a local territory score
// around a move that the search takes before and after it.
//
// Every score is for `camp` (positive is good for that colour). None changes the board,
// `infochaines` or `pionsmorts`: the two that run a chain-status analysis put the dead map
// back.

#include <cstdint>

#include "engine/board/types.h"

namespace moteur {

// The middle-game term. `couleurnoeud` is the colour to move in the scored position: a chain
// in atari of the other colour cannot run away before it is taken.
int32_t evalpionsetescaliers(TPlateau& goban, uint8_t camp, uint8_t couleurnoeud);

// The end-of-game score: the chain-status analysis of both colours (of the chain on (x, y)
// when that point does not hold `couleurnoeud`), then the regions owned by one colour and 10
// per dead stone.
int32_t evalposition(TPlateau& goban, uint8_t camp, uint8_t couleurnoeud, int32_t x, int32_t y);

// The end-of-game score with shapes, for the computer's colour `camp` against c = the other:
// the small groups of c among the first `nombre` stones of `liste` (the moves of the variation,
// entries 1 to nombre) and the weak edge points do not count, -5 per weak edge point, 5 per
// point of a region of `camp`, 10 per dead stone of c; the opposite when `couleurnoeud` is not
// `camp`. `evalpositionformes` first runs the chain-status analysis of c's walls.
int32_t evalpositionformes(int32_t nombre, TListe liste, TPlateau& goban, uint8_t couleurnoeud,
                           uint8_t camp);
int32_t evalpositioncalcul(int32_t nombre, TListe liste, const TPlateau& goban,
                           uint8_t couleurnoeud, uint8_t camp);

// Adds to `score` 10 per stone of every chain of `couleur` in atari that is not dead: added when
// `couleur` is not `camp`, subtracted when it is.
void termepionsenatari(int32_t& score, const TPlateau& goban, uint8_t camp, uint8_t couleur);

// The territory around (x, y) for `couleur`: at search depth k <= 2 the influence count of the
// whole board, deeper the owners of the points met along the four lines of `distance` points
// from (x, y); divided by a factor that grows with k.
int32_t scorelignesterritoire(const TPlateau& goban, int32_t x, int32_t y, int32_t distance,
                              int32_t profondeur, uint8_t couleur);
// The empty points of black influence less those of white (the reverse for white) on the board
// without its dead stones, after `rayon` spreading passes, divided by a factor of k.
int32_t scoreinfluenceterritoire(const TPlateau& goban, int32_t rayon, int32_t profondeur,
                                 uint8_t couleur);

// Weak edge points: an empty edge point (corners excepted) under a living stone of c1, with a
// living stone of c2 beside it on the edge or diagonally inside. Each adds 1 to `nombre` and is
// marked 1 in `formes`.
void comptebordsfaibles(int32_t& nombre, TCarte& formes, const TPlateau& goban, uint8_t c1,
                        uint8_t c2);

}  // namespace moteur
