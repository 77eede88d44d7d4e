#pragma once
// Collectors of candidate points around a chain: its liberties, the liberties of the chains
// in atari or weak next to it, the capture points of adjacent enemy chains in atari, and its
// escape points. The readings and criteria generate their moves from them.
//
// Every collector walks as the chain walks do (order x + 1, x - 1, y + 1, y - 1, never back
// the way it came, only into points not yet in the caller's visited map `vus`), marks each
// point it lists in `vus` so that no point is listed twice, and leaves its walked stones
// marked: callers that start from several points with one map get each point once. Lists are
// cleared by the caller; an append to a full list is refused.

#include <cstdint>

#include "engine/board/etat.h"
#include "engine/board/types.h"

namespace moteur {

// The empty points around the chains in atari (of either colour) connected to (x, y); the
// start point is entered whatever it holds.
void chainesenatarilibertes(const TPlateau& goban, TListe liste, TCarte& vus, int32_t x, int32_t y,
                            int32_t depuis);
// The same, without the start point's own empty neighbours unless it is itself in atari.
void chainesenatarilibertes2(const TPlateau& goban, TListe liste, TCarte& vus, int32_t x, int32_t y,
                             int32_t depuis);
// The chain's liberties and those reached through the adjacent chains in atari.
void chainelibertesetvoisinsatari(const TPlateau& goban, TListe liste, TCarte& vus, int32_t x,
                                  int32_t y, int32_t depuis);
// The liberties of the adjacent enemy chains in atari (their capture points); the chain's own
// liberties are not listed.
void chainecapturesvoisines(const TPlateau& goban, TListe liste, TCarte& vus, int32_t x, int32_t y,
                            int32_t depuis);
void chainecapturesvoisines2(const TPlateau& goban, TListe liste, TCarte& vus, int32_t x, int32_t y,
                             int32_t depuis);
// The liberties reached through the adjacent chains in atari, not the chain's own.
void chainelibertesvoisinsatari(const TPlateau& goban, TListe liste, TCarte& vus, int32_t x,
                                int32_t y, int32_t depuis);
void chainelibertesvoisinsatari2(const TPlateau& goban, TListe liste, TCarte& vus, int32_t x,
                                 int32_t y, int32_t depuis);
// The liberties of the adjacent chains with one or two liberties.
void chainelibertesvoisinsunoudeux(const TPlateau& goban, TListe liste, TCarte& vus, int32_t x,
                                   int32_t y, int32_t depuis);
// The same; `trouve` := 1 when some adjacent chain was handed on.
void chainelibertesvoisinsunoudeux2(const TPlateau& goban, TListe liste, TCarte& vus, int32_t x,
                                    int32_t y, int32_t depuis, uint8_t& trouve);
// The liberties of the weak chains (at most 2 liberties) connected to (x, y).
void chainesfaibleslibertes(const TPlateau& goban, TListe liste, TCarte& vus, int32_t x, int32_t y,
                            int32_t depuis);
// The chain's liberties, and those of the adjacent weak chains and the weak chains beyond.
void chainelibertesetvoisinsfaibles(const TPlateau& goban, TListe liste, TCarte& vus, int32_t x,
                                    int32_t y, int32_t depuis);
void chainelibertesetvoisinsfaibles2(const TPlateau& goban, TListe liste, TCarte& vus, int32_t x,
                                     int32_t y, int32_t depuis, uint8_t& trouve);
// The liberties of the chain and of every capturable chain (in atari, or with two liberties
// and flagged dead) connected to it, alternating colours.
void chainelibertesetprenables(const TPlateau& goban, TListe liste, TCarte& vus, int32_t x,
                               int32_t y, int32_t depuis);
// One entry per weak chain connected to (x, y): its head stone (count byte not 0).
void chainesfaiblesreliees(const TPlateau& goban, TListe liste, TCarte& vus, int32_t x, int32_t y,
                           int32_t depuis);
// The escape candidates of a chain: its liberties and the capture point of each adjacent
// enemy chain in atari, each once, in walk order.
void coupsfuite(const TPlateau& goban, TListe liste, TCarte& vus, int32_t x, int32_t y,
                int32_t depuis);

// Map forms: `marques` is also the visited map; points get 1.

// The weak chains connected to (x, y) and their liberties.
void chainesfaiblesmarquelibertes(const TPlateau& goban, TCarte& marques, int32_t x, int32_t y,
                                  int32_t depuis);
// The chain, its liberties, and the adjacent weak chains with theirs.
void chainemarquelibertesetvoisinsfaibles(const TPlateau& goban, TCarte& marques, int32_t x,
                                          int32_t y, int32_t depuis);

// Plays `couleur` on every escape point of the chain through (x, y), in list order, with the
// play primitive: the board and `infochaines` change.
void remplitcoupsfuite(TPlateau& goban, int32_t x, int32_t y, uint8_t couleur, uint8_t ennemi);

}  // namespace moteur
