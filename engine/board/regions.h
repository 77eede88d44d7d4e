#pragma once
// Region fills, square windows and the owner of an empty point along its four lines.
//
// A region fill walks as the chain walks do (order x + 1, x - 1, y + 1, y - 1, never back the
// way it came, only into unvisited points) but follows a region: empty points, points not of
// a colour, empty and dead points. Many questions are limited to the window of radius r
// around a point: rows max(x - r, 1) .. min(x + r, N), columns max(y - r, 1) .. min(y + r, N);
// a fill limited to a window never steps out of it. Window tests scan it row by row; those
// that exclude the centre skip (x, y) itself.

#include <cstdint>

#include "engine/board/etat.h"
#include "engine/board/types.h"

namespace moteur {

// ---------------------------------------------------------------------------
// Owner of an empty point.

// The colour of the living stones met first along the four lines from the empty point (x, y),
// up to `distance` steps: 0 or 1 when every line that meets one meets that colour, 2 when none
// does, when two lines disagree, or when (x, y) is occupied. Dead-flagged stones are looked
// through.
uint8_t proprietairepoint(const TPlateau& goban, int32_t x, int32_t y, int32_t distance);

// ---------------------------------------------------------------------------
// Region fills (workers: the caller owns the visited map and clears the counters).

// The region of empty and dead-flagged points: `nombre` its size; (etat, proprietaire) the
// colour of the living stones bordering it: etat 0 none, 1 one colour (proprietaire), 2 both
// (proprietaire 2).
void zoneproprietaire(int32_t& nombre, int32_t& etat, uint8_t& proprietaire, const TPlateau& goban,
                      TCarte& vus, int32_t x, int32_t y, int32_t depuis);
// The number of empty points of the region of points not of `couleur` (start not counted).
void zonehorscouleurvides(int32_t& nombre, uint8_t couleur, const TPlateau& goban, TCarte& vus,
                          int32_t x, int32_t y, int32_t depuis);
// The size of that region (start counted), the walk stopping once it is above 30.
void zonehorscouleurtaille30(int32_t& nombre, uint8_t couleur, const TPlateau& goban, TCarte& vus,
                             int32_t x, int32_t y, int32_t depuis);
// Counts the region's empty points, except that an empty point marked 1 that follows another
// marked empty point on the walk gets `couleur` on the board instead of being counted.
void zonehorscouleurvidesremplit(int32_t& nombre, uint8_t couleur, TPlateau& goban,
                                 const TCarte& marques, TCarte& vus, int32_t x, int32_t y,
                                 int32_t depuis, uint8_t precedent);
// resultat := 1000 when the empty region through (x, y) touches a stone of `couleur`.
void zonevidetouchecouleur(int32_t& resultat, uint8_t couleur, const TPlateau& goban, TCarte& vus,
                           int32_t x, int32_t y, int32_t depuis);
// Paints the empty region with `couleur` while `peint` is 1 (the caller sets it); a stone of
// another colour next to the region sets it to 0, after which nothing more is painted.
void zonevideremplitcouleur(uint8_t& peint, uint8_t couleur, TPlateau& goban, TCarte& vus,
                            int32_t x, int32_t y, int32_t depuis);

// ---------------------------------------------------------------------------
// Window-limited fills.

// Whether the empty region through (x, y), inside the window, reaches couleur's area.
bool zonevideatteintzone(const TPlateau& goban, uint8_t couleur, int32_t r, int32_t x, int32_t y);
// Whether it reaches an empty point of positive value (the start not tested).
bool zonevideatteintpositif(const TPlateau& goban, const TCarteEntiers& valeurs, int32_t r,
                            int32_t x, int32_t y);
// Whether the region of empty points and dead enemy stones through (x, y), inside the window,
// touches a marked stone it cannot cross.
bool zoneatteintmarquefenetre(const TPlateau& goban, const TCarte& marques, int32_t x, int32_t y,
                              int32_t r);
// The empty points of the region of points without chain-table liberties through (x, y),
// inside the bounds. The list is emptied first.
void zonevidelistefenetre(TListe liste, const TPlateau& goban, int32_t xmin, int32_t xmax,
                          int32_t ymin, int32_t ymax, int32_t x, int32_t y);
// 1 on (x, y) and on the empty region through it inside the bounds (marques is the visited map).
void zonevidemarquefenetre(const TPlateau& goban, TCarte& marques, int32_t xmin, int32_t xmax,
                           int32_t ymin, int32_t ymax, int32_t x, int32_t y);
// Whether a path on couleur's side of the influence values joins (x, y) to a living stone of
// couleur inside the window.
bool rejointamiparinfluence(const TCarteEntiers& valeurs, uint8_t couleur, const TPlateau& goban,
                            int32_t r, int32_t x, int32_t y);
// Whether the chain through (x, y) lies in a's area with at most 4 liberties and its nearby
// empty points (radius 2) touch no stone of b, no weak chain and no dead stone.
bool chaineisoleefenetre(const TPlateau& goban, uint8_t b, uint8_t a, int32_t x, int32_t y);
// Whether the stone on (x, y) cannot reach a friend in the window and the empty points it
// reaches are mostly owned by the opponent. The stone is lifted for the test and put back.
bool pierreisoleeenzoneennemie(TPlateau& goban, int32_t r, int32_t x, int32_t y);
// Whether couleur can reach two separate points of its counted regions from (x, y).
bool deuxyeuxaccessibles(const TPlateau& goban, uint8_t couleur, int32_t x, int32_t y);
// Whether a healthy friendly stone (not dead, not weak for the criteria) lies within n steps
// of the chain through (x, y), without crossing the opponent.
bool chaineatteintamiadistance(const TPlateau& goban, int32_t n, int32_t x, int32_t y);

// ---------------------------------------------------------------------------
// Windows.

void fenetre(int32_t& xmin, int32_t& xmax, int32_t& ymin, int32_t& ymax, int32_t r, int32_t x,
             int32_t y);
// Some point of the window, centre excluded, holds couleur (2: is empty).
bool fenetrecontientcouleur(uint8_t couleur, const TPlateau& goban, int32_t r, int32_t x,
                            int32_t y);
bool fenetrecontientcouleur2(const TPlateau& goban, int32_t r, int32_t x, int32_t y,
                             uint8_t couleur);
// Some point of the window, centre excluded, is occupied.
bool fenetrecontientpierre(const TPlateau& goban, int32_t r, int32_t x, int32_t y);
// Some point of the window, centre excluded, is marked exactly 1.
bool fenetrecontientun(const TPlateau& inutilise, const TCarte& marques, int32_t r, int32_t x,
                       int32_t y);
// For an edge point: one of the three points inward from it (second to fourth line) is
// occupied or owned in `carteterritoire` or `carteinfluence`.
bool bordoccupejusqua3(const TPlateau& goban, const TPlateau& inutilise, int32_t x, int32_t y);
// Whether every corner of the board is already played.
bool coinsjoues(const TPlateau& goban);

}  // namespace moteur
