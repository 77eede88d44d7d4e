#pragma once
// Criteria of the root that shape phases and candidate lists rather than score moves: the
// attack points of both sides, the end-phase switch, the test that finds nothing important
// left (and lets the computer pass), the opening restriction to the big points at the root and
// at depth 2, and two builders of depth-2 candidates around the computer's chains in danger.
//
// Every builder appends within the list's capacity: a full list takes nothing more.

#include <array>
#include <cstdint>

#include "engine/board/types.h"
#include "engine/territory/contexte.h"

namespace moteur {

// The attack points of each side (root, levels above 2). The computer's: a positive computer
// "faitmort" value, a mark in its "test tue", and the player's territory or a positive computer
// "fourchette" value; each is marked and appended unless listed. The player's: a positive
// player "faitmort" value, a mark in its "test tue", and the computer's territory or a positive
// player "fourchette" value; each is marked and appended with its empty unlisted 8-neighbours.
void coupdattaque(const TCarteEntiers& faitmortjoueur, const TCarteEntiers& faitmortordi,
                  const TCarteEntiers& fourchettejoueur, const TCarteEntiers& fourchetteordi,
                  uint8_t ordi, uint8_t joueur, TListe liste, const TPlateau& goban,
                  const TCarte& testtueordi, const TCarte& testtuejoueur, TCarte& pointsattaqueordi,
                  TCarte& pointsattaquejoueur);

// Sets `estfinpartie`: 0 in the opening, 1 once more than a quarter of the board's points were
// played, else 1 only when the largest value of `carte` is below `seuil`.
void declenchefin(int32_t seuil, const TPlateau& goban, const TCarteEntiers& carte);

// Run while `etatfinpartie` is 1. Any criterion maximum of 1 or more (or an urgent
// fortification) sets state 2 and stops. Otherwise state 2 when a computer candidate has a
// kill or life value; then the liberties of the chains dead in `pionsmortscritereordi` are
// collected, state 4 (the computer passes) when none of those chains is the player's, and the
// collected liberties that are computer candidates are appended.
void testplusriendimportant(const TPlateau& goban, TListe liste);

// The opening big points of each side. Clears both zone maps and flags; on boards other than
// 9 x 9, with no database move, in the opening, after a special move and with more than 5
// candidates, marks the points within reach of the best "somme" (of `sommejoueur` for the
// player) and the points of fights; the root list then keeps its first 5 entries and, after
// them, only the computer's zone points.
void grandspointsdebut(const TPlateau& goban, TListe liste, const TCarteEntiers& somme,
                       const TCarteEntiers& sommejoueur, TCarte& zonegrandspointsordi,
                       TCarte& zonegrandspointsjoueur, const TCarte& pointsattaqueordi,
                       const TCarte& pointsattaquejoueur, uint8_t& grandspointsjoueur,
                       uint8_t& grandspointsordi);

// Marks in `marques` the empty points reachable from (x, y) through empty points within
// `limite` steps (`pas` the steps taken, `depuis` the direction arrived from, 0 at the start),
// and for each chain of fewer than 4 liberties met on the way its liberties and those of its
// weak neighbours.
void zonegrandspoints(int32_t depuis, int32_t y, int32_t x, int32_t limite, int32_t pas,
                      TCarte& marques, const TPlateau& goban);

// Depth 2, while the player's big points are known in the opening after a special move and the
// list has more than 5 entries: keeps, in order, the pass and the entries inside
// `zonecoupsjouessauvee`, `zonegrandspointsjoueur` or `meilleuresreponses`.
void restreintcandidatsdebut(TListe meilleuresreponses, const TPlateau& goban, TListe liste,
                             const TCarteEntiers& somme, const TCarteEntiers& sommejoueur,
                             const TCarte& zonegrandspointsordi,
                             const TCarte& zonegrandspointsjoueur, uint8_t grandspointsjoueur,
                             uint8_t grandspointsordi, int32_t x, int32_t y);

// Depth 2: the player's moves that kill the root move's chain at (x, y) (the computer's, fewer
// than 4 liberties, not dead). On the first pass the points around the chain are played in
// turn as the player's stone; those that capture it, leave it in atari or let a reading catch
// it are kept and marked 0x20 in `zonesparpoint` of the root move. On the second pass the marks
// give the kept points. The kept points not listed yet are appended.
void coupsdefensechainefaible(TPlateau& goban, uint8_t secondepasse, TListe liste,
                              const TPoint& pointko, int32_t x, int32_t y);

// Depths 2 and 3: the liberties of the chains whose fate the root move `chemin`[1] changed
// (dead flag against `pionsmortssiordijoue` differing from the move's record), and those of the
// root move's own chain when either "survie" map holds a value there; only points of
// `zonecoupsjoues` not listed and not the ko point.
void ajoutelibertessurvie(const TCarteEntiers& survieordi, const TCarteEntiers& surviejoueur,
                          const TPlateau& goban, int32_t profondeur, TListe liste,
                          const TPoint& pointko,
                          const std::array<TPoint, profondeursrecherche>& chemin);

}  // namespace moteur
