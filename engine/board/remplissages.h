#pragma once
// Flood fills over one chain: its liberties, its first or only liberty, its stones, the enemy
// stones around it and whether any of them is in atari.
//
// Every worker marks its point in the caller's visited map on entry, looks at the neighbours
// in the order x + 1, x - 1, y + 1, y - 1, never back the way it came (`depuis`: 1 = step to
// x + 1, 3 = to x - 1, 2 = to y + 1, 4 = to y - 1, 0 at the start), follows neighbours of
// the same board value, and marks empty neighbours visited when it looks at them unless said
// otherwise. Fills that can stop return as soon as their result is known. Lists refuse
// points beyond their capacity.

#include <cstdint>

#include "engine/board/etat.h"
#include "engine/board/types.h"

namespace moteur {

// Appends each stone on entry (the start first); each new empty neighbour adds 1 to
// `libertes` (which the caller clears).
void chaineetlibertes(const TPlateau& goban, TListe liste, TCarte& vus, int32_t x, int32_t y,
                      int32_t depuis, int32_t& libertes);
// liberte.x: 0 none; a point: the only liberty; 1000: two or more (caller clears it).
void chaineseuleliberte(const TPlateau& goban, TPoint& liberte, TCarte& vus, int32_t x, int32_t y,
                        int32_t depuis);
// The same, and the stones entered added to `pierres` (complete when at most one liberty).
void chaineseulelibertetaille(int32_t& pierres, const TPlateau& goban, TPoint& liberte, TCarte& vus,
                              int32_t x, int32_t y, int32_t depuis);
// Counts the stones not judged dead; first liberty into `liberte`; `compte` := 1000 at the
// second liberty (later stones still add 1: test compte >= 1000); `atari` := 1 when an enemy
// neighbour's chain is in atari.
void chaineseulelibertevivantes(const TPlateau& goban, TPoint& liberte, int32_t& compte,
                                TCarte& vus, int32_t x, int32_t y, int32_t depuis, uint8_t& atari);
// Stones counted until a second liberty is found.
void chaineatarietpierres(int32_t& pierres, const TPlateau& goban, int32_t& libertes, TCarte& vus,
                          int32_t x, int32_t y, int32_t depuis);
void chaineplusduneliberterec(const TPlateau& goban, int32_t& compteur, TCarte& vus, int32_t x,
                              int32_t y, int32_t depuis);
// True when the chain through (x, y) has at least two liberties.
bool chaineplusduneliberte(const TPlateau& goban, int32_t x, int32_t y);
// The first empty neighbour met, in walk order (not marked); caller clears liberte.x.
void chainepremiereliberte(const TPlateau& goban, TPoint& liberte, TCarte& vus, int32_t x,
                           int32_t y, int32_t depuis);
// outx = 0 when the chain has no liberty.
void premierelibertedelachaine(const TPlateau& goban, int32_t& outx, int32_t& outy, int32_t x,
                               int32_t y);
void chainesansvoisinatarirec(const TPlateau& goban, int32_t& drapeau, TCarte& vus, int32_t x,
                              int32_t y, int32_t depuis);
// True when no enemy chain next to the chain is in atari.
bool chainesansvoisinatari(const TPlateau& goban, int32_t x, int32_t y);
// True when no enemy chain next to the chain has two liberties or fewer.
bool chainesansvoisinfaible(const TPlateau& goban, int32_t x, int32_t y);
// The adjacent enemy stones, each once.
void chaineennemisadjacents(const TPlateau& goban, TListe liste, TCarte& vus, int32_t x, int32_t y,
                            int32_t depuis);
// The same, empty neighbours left unmarked.
void chaineennemisadjacents2(const TPlateau& goban, TListe liste, TCarte& vus, int32_t x, int32_t y,
                             int32_t depuis);
// The adjacent enemy stones whose chain is in atari.
void chaineennemisenatari(const TPlateau& goban, TListe liste, TCarte& vus, int32_t x, int32_t y,
                          int32_t depuis);
// The chain's stones; `atari` := 1 when an adjacent enemy chain is in atari.
void chainepierresetvoisinatari(const TPlateau& goban, int32_t& atari, TListe liste, TCarte& vus,
                                int32_t x, int32_t y, int32_t depuis);
// True when the chain touches a point (liberty or stone) outside `region`.
bool chainesortdelacarte(const TPlateau& goban, TListe liste, TCarte& vus, const TCarte& region,
                         int32_t x, int32_t y, int32_t inutilise);
// 1 when the chain borders a point set in `marques`, else 0.
uint8_t chainetouchemarque(const TPlateau& goban, TCarte& vus, const TCarte& marques, int32_t x,
                           int32_t y);
// True when a marked point lies next to a stone of the chain (its own stones included).
bool chainetouchemarque2(const TPlateau& goban, TCarte& vus, const TCarte& marques, int32_t x,
                         int32_t y);
// `valeur` (not 0) on the stones of `couleur` connected to (x, y) and on their liberties.
void chainemarquepierreslibertes(uint8_t couleur, const TPlateau& goban, TCarte& marques,
                                 uint8_t valeur, int32_t x, int32_t y, int32_t depuis);
void chainemarquepierreslibertes1(uint8_t couleur, const TPlateau& goban, TCarte& marques,
                                  int32_t x, int32_t y, int32_t depuis);
// True when a stone of `couleur` put on (x, y) would have at least two liberties.
bool pointplusduneliberte(const TPlateau& goban, uint8_t couleur, int32_t x, int32_t y);
// True when the chain through (x, y) is in atari, has no enemy neighbour in atari to capture,
// and its liberty (liberte) leads to at most one further liberty (second, x = 0 for none).
bool chaineatarisansissue(const TPlateau& goban, TCarte& vus, TPoint& liberte, TPoint& second,
                          int32_t x, int32_t y);
// Marks the empty region through (x, y) and the stones bordering it.
void zonevideetbordure(const TPlateau& goban, TCarte& vus, int32_t x, int32_t y, int32_t depuis);

}  // namespace moteur
