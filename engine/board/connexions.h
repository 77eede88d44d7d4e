#pragma once
// Stone connection predicates: whether a stone (usually one just played or about to be) hangs
// on to own stones in the own area of `carteterritoire`, or to own stones that `pionsmorts`
// does not flag. They reuse the link shapes with the set replaced by a property of the
// partner stone, and add a jump-and-knight rule of their own. `ami` is the colour of the
// partners sought, `autre` the colour whose stones block and whose self-atari is tested.
// Every predicate answers 1 for true and only reads the state, except
// pionlieousautsauvegarde, which swaps `pionsmorts` for the call and puts it back.

#include <cstdint>

#include "engine/board/types.h"

namespace moteur {

// A neighbour holds the colour of (x, y) and `carteterritoire` gives that colour there.
uint8_t voisinvivantenzone(const TPlateau& goban, int32_t x, int32_t y);
// A neighbour holds the colour of (x, y) and `pionsmorts` does not flag it.
uint8_t voisinnonmortmemecouleur(const TPlateau& goban, int32_t x, int32_t y);
// A neighbour holds `couleur` and `carteyeux` is set there.
uint8_t voisinmarquedecouleur(const TPlateau& goban, uint8_t couleur, int32_t x, int32_t y);

// The diagonal link (or a jump past a diagonal stone) to an own stone in the own area.
uint8_t liendiagonalverszone(const TPlateau& goban, int32_t x, int32_t y, uint8_t ami,
                             uint8_t autre);
// The same to an own stone not judged dead.
uint8_t liendiagonalversvivants(const TPlateau& goban, int32_t x, int32_t y, uint8_t ami,
                                uint8_t autre);

// The one-point jump or knight's move to an own stone in the own area.
uint8_t liensautverszone(const TPlateau& goban, int32_t x, int32_t y, uint8_t ami, uint8_t autre);
// The same to an own stone not judged dead.
uint8_t testliensaut(const TPlateau& goban, int32_t x, int32_t y, uint8_t ami, uint8_t autre);
// testliensaut with the partner in `sortie`, (0, 0) when there is none.
uint8_t chercheliensaut(const TPlateau& goban, int32_t x, int32_t y, uint8_t ami, uint8_t autre,
                        TPoint& sortie);

// The edge shapes to own stones in the own area (0 off the first two lines).
uint8_t lienbordverszone(const TPlateau& goban, int32_t x, int32_t y, uint8_t ami, uint8_t autre);
// The edge shapes to own stones not judged dead (0 off the first two lines).
uint8_t lieapionsvivants(const TPlateau& goban, int32_t x, int32_t y, uint8_t ami, uint8_t autre);

// A diagonal stone of `couleurdiagonale` not judged dead whose link to (x, y) has a cutting
// point open to `couleurcoupe`: both cutting points empty gives the one along x; else an empty
// one that would be a self-atari for the cutter. The point goes to `sortie`, (0, 0) for none.
uint8_t pointdecoupurediagonale(const TPlateau& goban, TPoint& sortie, int32_t x, int32_t y,
                                uint8_t couleurdiagonale, uint8_t couleurcoupe);

// The stone on (x, y) is connected to own stones in the own area (0 for x = 0 or a stone in
// atari).
uint8_t pionlie(const TPlateau& goban, int32_t x, int32_t y, uint8_t ami, uint8_t autre);
// The lighter form: contact, or a diagonal link, to the own area.
uint8_t pionliesimple(const TPlateau& goban, int32_t x, int32_t y, uint8_t ami, uint8_t autre);
// The stone on (x, y) is connected to live stones.
uint8_t pionlieousaut(const TPlateau& goban, int32_t x, int32_t y, uint8_t ami, uint8_t autre);
// pionlieousaut judged against `morts` in place of `pionsmorts`.
uint8_t pionlieousautsauvegarde(const TCarte& morts, const TPlateau& goban, int32_t x, int32_t y,
                                uint8_t ami, uint8_t autre);
// pionlieaunemarque2 against the live stones of the colour of (x, y).
uint8_t pionlieapionvivant(const TPlateau& goban, int32_t x, int32_t y);

}  // namespace moteur
