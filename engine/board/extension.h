#pragma once
// Stone extension and marked-stone transforms: boards prepared for the judgements of the
// chain-status analyses, the enclosed-region search, the invasion and link criteria.
//
// The extension family grows the stone on (x, y) by one point into its empty neighbours,
// taken in the order (x + 1, y), (x, y + 1), (x - 1, y), (x, y - 1). Which neighbours are
// empty is read from the board as it was on entry; the opponent test sees the board of the
// moment. A grown point also gets, in `infochaines`, the liberty byte of the stone it grew
// from capped at 2: callers save and restore the chain table around them. The opponent of
// colour 1 is 0, of any other colour 1.
//
// The transforms take the stones a caller's map marks off the board, close the colour's walls
// around them (engine/board/murs.h) and put them back. They change the board passed to them;
// every marked stone and every opponent stone is back in place when they return.

#include <cstdint>

#include "engine/board/types.h"

namespace moteur {

// Every empty neighbour receives the colour.
void etendpierrelibre(TPlateau& goban, uint8_t couleur, int32_t x, int32_t y);
// Every empty neighbour with no opponent stone among its own four neighbours.
void etendpierre(TPlateau& goban, uint8_t couleur, int32_t x, int32_t y);
// As etendpierre, but nothing at all when the stone itself touches an opponent stone.
void etendpierrebord(TPlateau& goban, uint8_t couleur, int32_t x, int32_t y);
// As etendpierre, only into neighbours that `carteterritoire` or `carteinfluence` gives to
// the colour.
void etendpierredanssazone(TPlateau& goban, uint8_t couleur, int32_t x, int32_t y);

// First-line blocking, in place: an opponent stone crawling along the first line under a stone
// of the colour gets the first-line point on one side of it filled with the colour.
void bloquepremiereligne(TPlateau& goban, uint8_t couleur, uint8_t adversaire);

// Marked opponent stones off, the colour's unmarked stones grown, its marked stones lifted,
// then the careful wall closing; everything put back (and `infochaines` restored) at the end.
void fermeturemurssansmarques(const TCarte& marques, TPlateau& goban, uint8_t couleur,
                              uint8_t adversaire);
// The colour's marked stones lifted, the wall closing, then every stone the colour held on
// entry grown; the lifted stones put back and `infochaines` restored.
void fermeturemursliste(const TCarte& marques, uint8_t prudent, TPlateau& goban, uint8_t couleur,
                        uint8_t adversaire);
// The colour's marked stones lifted, a light wall closing (no two-point gaps, no fourth line,
// no first-line closure, no careful rule), the lifted stones put back.
void listepierresmarquees(const TCarte& marques, TPlateau& goban, uint8_t couleur,
                          uint8_t adversaire);
// The colour's marked stones taken off for good; every empty point off the first line between
// two stones of the colour of one group (the group numbers of `groupesconnexes`, which number
// the groups of both colours) receives the colour; first-line points under strong second-line
// stones are filled, judged on the entry board.
void retirepierresmarquees(const TCarte& marques, TPlateau& goban, uint8_t couleur);

}  // namespace moteur
