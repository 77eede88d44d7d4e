#pragma once
// Eye-shape and point predicates: can a liberty of a group become an eye, is an eye point
// false, is a region enclosed by the group alone, are two eyes joined by one group, is a point
// controlled by a colour. The static escape test (fuitestatique.h) and the capture reading's
// generators judge shapes point by point with them.
//
// Every predicate only reads the board, `infochaines`, `pionsmorts` and `pointsdubord`, except
// `libertedelapierreisolee` and `oeilfauxparatari`, which lift or put a stone for the time of
// their test, and `regionfermee`, which writes only the maps its caller gives it. "Colour" is a
// stone colour (0 or 1); the other colour is the opponent's. A group map V is nonzero on the stones
// of the group being judged and on points the caller has already classified.

#include <array>
#include <cstdint>

#include "engine/board/etat.h"
#include "engine/board/types.h"

namespace moteur {

// Up to two empty diagonal points of an eye, filled by `oeilcomplet`; x = 0 for none.
using TPointsCles = std::array<TPoint, 2>;

// Called by the readings and the criteria.

// (x, y) is empty and `couleur` does not control it: on an edge point none of its eight
// surrounding points holds the colour; elsewhere no orthogonal neighbour and at most one
// diagonal does.
bool pointnoncontrole(const TPlateau& goban, uint8_t couleur, int32_t x, int32_t y);
// The same without the emptiness test, where diagonal stones flagged dead do not count.
bool pointnoncontroleparvivants(const TPlateau& goban, uint8_t couleur, int32_t x, int32_t y);

// Predicates of the capture reading.

// The liberties a stone of the other colour would have on the empty point (x, y) when it
// captures and joins nothing: -1 when it could do better (an other-colour neighbour, a
// neighbour of the colour in atari, two empty neighbours), else the empty neighbours (0 or 1).
int32_t libertesintrus(const TPlateau& goban, uint8_t couleur, int32_t x, int32_t y);
// The liberty (x, y) of the group V as an eye: 0 a one-point eye of the group; 1 an eye with
// one empty or weak other-colour neighbour; 2 closed by a stone of the colour outside the
// group; -1 not an eye.
int32_t oeilpossibleliberte(const TPlateau& goban, const TCarte& groupe, uint8_t couleur, int32_t x,
                            int32_t y);
// True when (x, y) has exactly one empty neighbour (into `point`) and no neighbour stone of
// another colour.
bool uniquevidevoisin(const TPlateau& goban, uint8_t couleur, int32_t x, int32_t y, TPoint& point);
// Whether the stone on (x, y) joins its colour's stones around it (three changes of owner
// around its eight points, counting the edge as a change, or an empty orthogonal point the
// opponent cannot use).
bool coupreliant(const TPlateau& goban, int32_t x, int32_t y);
// Flood of the region (empty points and dead attacker stones) from the liberty (x, y):
// `trouve` becomes 1 when the region touches a living attacker stone, a defender stone off
// the group (unmarked in `travail`), or a point already classified in `statut` (2). `travail`
// gets 2 on the region and the points around it, `statut` 2 on the region.
void regionfermee(uint8_t& trouve, const TPlateau& goban, const uint8_t& defenseur,
                  const uint8_t& attaquant, TCarte& travail, TCarte& statut, int32_t x, int32_t y,
                  int32_t depuis);
// The worth of the empty point (x, y) to the region R: 0 when the attacker touches it (or holds
// too many diagonals), else the orthogonal neighbours with R = 1 (-1 when none).
int32_t valeurpointregion(const TPlateau& goban, const TCarte& region, uint8_t attaquant, int32_t x,
                          int32_t y);
// Whether the lone stone of `couleur` on (x, y) sits on a point its colour does not control,
// judged with the stone lifted: false when it has no empty neighbour.
bool libertedelapierreisolee(TPlateau& goban, uint8_t couleur, int32_t x, int32_t y);
// The eye point (x, y) of the group V is not false by its diagonals.
bool oeilsansfauxdiagonal(const TCarte& groupe, const TPlateau& goban, int32_t x, int32_t y,
                          uint8_t couleur);
// The eye point (x, y) of the group V by its diagonals: 1 a proven eye, 2 an eye that depends
// on the two empty diagonals recorded in `cles`, 0 not an eye. `constante` is not read.
int32_t oeilcomplet(const TCarte& groupe, const TPlateau& goban, TPointsCles& cles,
                    int32_t constante, int32_t x, int32_t y, uint8_t couleur);
// Whether one walk over the defender's stones from (x0, y0), through solid and safe diagonal
// steps, reaches both eye points.
bool connexiondeuxyeux(const TPlateau& goban, uint8_t defenseur, uint8_t attaquant, int32_t x1,
                       int32_t y1, int32_t x2, int32_t y2, int32_t x0, int32_t y0);
// Its recursive worker: marks (x, y) and its empty neighbours in `vus`; true once both eye
// points are marked.
bool connexiondeuxyeuxrec(const TPlateau& goban, TCarte& vus, uint8_t defenseur, uint8_t attaquant,
                          int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x, int32_t y);
// The group of (x, y) by solid and safe diagonal steps: its liberties into `libertes`, the
// other-colour stones in atari next to it into `ataris`, each stone's count byte added to
// `pierres` and one more to `chaines` per nonzero count byte; every stone and liberty marked
// in `groupe`. When `pierres` comes in negative, the plain linked-chain walk
// (`libertesetatarisvoisins`) lists the liberties and stones in atari instead.
void libertesgroupelie(const TPlateau& goban, TListe libertes, TListe ataris, TCarte& groupe,
                       int32_t x, int32_t y, int32_t& pierres, int32_t& chaines);
// The eye point (x, y) is false because a wall chain of two liberties can be put in atari.
// With `chainesperdues` > 0 the test runs on the start position saved by the static escape
// test (fuitestatique.h), and only when that position is empty at (x, y). A defender stone is
// put on a diagonal for the time of one test.
bool oeilfauxparatari(const TCarte& groupe, TPlateau& goban, int32_t x, int32_t y,
                      int32_t chainesperdues, uint8_t defenseur, uint8_t attaquant);
// An empty orthogonal neighbour of (x, y) has, beyond it or beside it, a living stone of
// `couleur` whose chain has at least 2 liberties.
bool videvoisinmenace(const TPlateau& goban, uint8_t couleur, int32_t x, int32_t y);

}  // namespace moteur
