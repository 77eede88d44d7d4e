#pragma once
// Wall closing with link points: the board transform the chain-status analyses run for one
// colour before they judge the life of the other colour's groups. It takes the stones judged
// dead off the board, grows the colour's strong stones, closes the colour's walls with
// liberty-aware forms of the wall-closing steps (engine/board/murs.h), lets the opponent's
// stones claim the points next to them, fills the remaining bent gaps, and finally marks the
// empty points where a stone of the colour would join the colour's stones while cutting the
// opponent apart (the link points).
//
// `seuilstatutchaine` above 0 selects the cautious variant (no growth, no two-point gaps, no
// fourth-line closure, no opponent sweep; third-line closures need strong chains); -1 adds
// the influence fill.

#include <cstdint>

#include "engine/board/types.h"

namespace moteur {

// The transform for `couleur`. `marques`: stones of either colour to take off during it.
// `sortie` receives 1 on the link points (never cleared here); `nombre` counts them, only
// link points within distance 2 of another adding more than one. `camp` is the colour whose
// chain the caller analyses.
void fermeturemursavecliaisons(TCarte& sortie, const TCarte& marques, uint8_t prudent,
                               TPlateau& goban, uint8_t couleur, uint8_t adversaire, uint8_t camp,
                               int32_t& nombre);

// retirepierresisoleesbord, marking the lifted stones with 1 in `levees`.
void retirepierresisoleescarte(TCarte& levees, TPlateau& goban, uint8_t couleur);
// The empty pairs of motifsvidesentoures judged on `libertes` (the liberties of the colour's
// chains on the entry board, 0 elsewhere), with a danger level for pairs the opponent touches.
void motifsvidesentouresliberte(uint8_t prudent, TPlateau& goban, const TCarte& libertes,
                                uint8_t couleur, uint8_t adversaire);
// Whether the diagonal pair (s1, s2) holds across the empty pair (p1, p2): both chains have
// more than 2 liberties, and each with at most `danger` liberties keeps two solid ones.
uint8_t diagonalesolide(const TPlateau& goban, int32_t danger, TPoint p1, TPoint p2, TPoint s1,
                        TPoint s2);
// fermetrousun, where the open side of the other axis must give the opponent three ways out
// on the entry board E.
void fermetrousunissues(uint8_t prudent, const TPlateau& E, TPlateau& goban, uint8_t couleur,
                        uint8_t adversaire);
// fermetroisiemeligne, each closure also needing the stone's chain to have more than 2
// liberties.
void fermetroisiemelignesolide(uint8_t prudent, TPlateau& goban, uint8_t couleur,
                               uint8_t adversaire);
// Influence (radius passes, then the edges) turned into stones on the empty points; the
// colour's own side only where a point still has a neighbour not of the colour.
void remplitparinfluence(TPlateau& goban, uint8_t couleur, int32_t rayon);
// 1 when, from (x, y) along its row (parrangees 1) or column, both directions are closed by
// the colour (or reach the edge) within three points without meeting the opponent.
uint8_t lignefermee(const TPlateau& E, int32_t x, int32_t y, uint8_t parrangees, uint8_t couleur,
                    uint8_t adversaire);
// 1 when a stone on (x, y) would stand between two runs of opponent stones around it with a
// point of `libertes` between them.
uint8_t coupeentregroupes(const TPlateau& E, const TCarte& libertes, int32_t x, int32_t y,
                          uint8_t adversaire);
// 1 when the colour's stone on (x, y) (already put on E) separates opponent stones that would
// otherwise join; E is given back unchanged.
uint8_t pointdecoupe(TPlateau& E, const TCarte& libertes, int32_t x, int32_t y, uint8_t adversaire,
                     uint8_t couleur);

}  // namespace moteur
