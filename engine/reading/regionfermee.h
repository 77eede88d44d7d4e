#pragma once
// Life of a chain that the other colour has shut into a small region: can it be killed there?
//
// `vieregionfermee` collects the region the chain lives in, bounded by the attacker's walls
// (attacker chains with two liberties or more), and accepts it only when it is small (a limit
// of empty points by level), holds at most 3 live attacker stones, opens to the outside
// through at most two first-line gates, and every wall is anchored to the edge. It then reads
// the kill with a small alternating search in which the attacker tries to take the chain and
// the defender tries to live, to escape through a gate or to capture a wall; an eye-shape
// classifier cuts the search short on the known dead and living shapes.
//
// Throughout, the defender is the colour of the chain under analysis and the attacker the
// other colour. Every routine here gives the board, `infochaines` and `pionsmorts` back as it
// found them. Readings are not re-entrant.
//
// Region map codes (`carteregion`): 0 outside; 1 a point of the region, a stone of an attacker
// chain of the region, or a point of an enclosed empty pocket; 2 a stone of the defender's
// chain; 4 a defender stone of the region touching an attacker chain with more than 3
// liberties; 8 a stone of a wall chain (an attacker chain of the region that touches the
// outside).

#include <array>
#include <cstdint>

#include "engine/board/etat.h"
#include "engine/board/types.h"

namespace moteur {

// What vieregionfermee answers.
inline constexpr int32_t regionnonanalysee = 0;  // level 3 or below, dead-flagged, or unfit
inline constexpr int32_t regionmeurt = 1;        // the chain dies in its region
inline constexpr int32_t regionhorsinteret = 2;  // the point of interest lies off the region
inline constexpr int32_t regionvit = 4;          // qualifies; no kill found, or no search run

// Gate classes: how the region opens on the first line (see vieregionfermee).
inline constexpr int32_t porteaucune = 0;
inline constexpr int32_t portebloquable = 1;  // the attacker holds or can take the outside
inline constexpr int32_t porteamie = 2;       // a defender stone stands beyond it
inline constexpr int32_t portemorte = 4;      // beyond it stands a dead defender stone
inline constexpr int32_t porteouverte = 8;    // a defender friend along a weak attacker edge

// The life of the chain through (x, y) in its enclosed region.
// - `gobanmursfermes` / `mursfermesfaits`: the board with the defender's walls closed, and its
//   flag; both kept by the caller for a whole pass, computed on first use.
// - `connusmorts`: attacker stones marked there make no walls and do not count inside; a
//   defender stone marked there beyond a gate makes the gate unusable.
// - `carteregion` (out): the region map, cleared here. `chainesmortes`: a wall chain marked 1
//   there makes the region unusable.
// - `premier`: the colour that plays first; `ko`: a point the first mover may not play;
//   `interet`: a point of interest, (0, 0) for none; `testseul`: answer 4 without a search
//   when the region qualifies (also for a chain flagged dead).
// Adds the search's nodes to `noeudslecturelocale`.
int32_t vieregionfermee(TPlateau& goban, TPlateau& gobanmursfermes, uint8_t& mursfermesfaits,
                        const TCarte& connusmorts, TCarte& carteregion, const TCarte& chainesmortes,
                        int32_t x, int32_t y, uint8_t premier, const TPoint& ko,
                        const TPoint& interet, uint8_t testseul);

// The region of the chain through (x, y): flooded from it through every point except the live
// attacker chains with two liberties or more (marked 1 whole, not listed), listed in `region`
// and marked 1 in `carteregion`; the corner left beside it and the empty pockets inside its
// bounding box join it. An empty first-line point under a second-line attacker stone stops the
// flood as a gate; the gates that open on the outside go to `porte1` and `porte2`. `echec` := 1
// when the region holds more than `limite` empty points or opens through three gates.
void collecteregionfermee(const TCarte& connusmorts, const TPlateau& goban, TListe region,
                          TCarte& carteregion, TPoint& porte1, TPoint& porte2, int32_t x, int32_t y,
                          int32_t limite, uint8_t attaquant, uint8_t& echec);

// Whether the empty pocket through (x, y), flooded through empty points unmarked in `vus`, is
// closed inside the box [xmin, xmax] x [ymin, ymax] and smaller than 32 points: then 1, its
// points marked 1 in `carteregion` and their number in `nombre`. The pocket's points are
// marked in `vus` either way, so each pocket is tested once.
uint8_t regardesicevidenestentourequedetest1rec(const TPlateau& goban, TCarte& vus,
                                                TCarte& carteregion, int32_t x, int32_t y,
                                                int32_t xmin, int32_t xmax, int32_t ymin,
                                                int32_t ymax, int32_t& nombre);

// 1 when some wall chain (code 8) of the region is not anchored: on the wall-closed board
// (computed here unless `fait` is set), its flood through attacker stones and at most 10 empty
// points, never through a live defender stone nor back into the region, reaches neither a live
// attacker stone on the first line nor a wall chain anchored before it. Also 1 when a wall
// stone is marked 1 in `chainesmortes`.
uint8_t mursfermes(const TPlateau& goban, TPlateau& gobanmursfermes, uint8_t& fait,
                   const TCarte& connusmorts, const TCarte& carteregion,
                   const TCarte& chainesmortes, uint8_t attaquant, uint8_t defenseur);

// For a gate and its outside point side by side on the first line: 1 when a defender stone
// stands beside the outside point on the second line, or along the edge beyond it (first or
// second line, at most `portee` steps, not past the corner) before an attacker stone does.
uint8_t pierreamielelongdubord(const TPlateau& goban, int32_t xporte, int32_t yporte,
                               int32_t xexterieur, int32_t yexterieur, int32_t portee,
                               uint8_t defenseur, uint8_t attaquant);

// The liberty outside the region that lengthens the attacker's chain on the outside point
// (played there first when empty) the most recently found to give it more liberties;
// (0, 0) when none.
void extensionhorsregion(TPlateau& goban, const TCarte& carteregion, const TPoint& exterieur,
                         TPoint& extension, uint8_t attaquant, uint8_t defenseur);

// Whether (x, y) can become an eye point: no orthogonal neighbour is a wall stone (8), and
// inside the board at most one diagonal neighbour is, on the first line none.
bool pointoeilpossibleregion(const TCarte& carteregion, int32_t x, int32_t y);

// Marks 1 in `cartepointsyeux` the stones of every wall chain of `murs` that the defender can
// capture once it has filled the escape points that lie in the region: chains taken, left in
// atari, or read captured with two liberties.
void preparerechercheregion(const TCarte& connusmorts, TPlateau& goban, uint8_t defenseur,
                            uint8_t attaquant, TListe murs, const TCarte& carteregion,
                            TCarte& cartepointsyeux);

// Sorts the region list by the number of neighbours that are possible eye points and not
// defender stones, most first (stable).
void trieregionparyeux(const TPlateau& goban, TListe region, const TCarte& cartepointsyeux,
                       uint8_t defenseur);

// ---------------------------------------------------------------------------
// The eye-space classifier of the search and its tests.

// Up to 6 vital points of an eye space.
using TPointsVitaux = std::array<TPoint, 6>;

// Classifies the defender's eye space in the region: 1 a dead shape, 2 alive, 0 undecided.
// The eye points are the empty points of `region` marked in `cartepointsyeux` and the weak
// attacker stones there that could become eye points (taken off for the call). `nombrevitaux`
// and `vitaux` receive the points the attacker does not control (the vital points); with
// `vitauxseuls` only those are computed (answer 0). `attaquantjoue`: the attacker is to move.
// Board and `carteregion` come back as they were.
int32_t formeyeuxregion(TPlateau& goban, uint8_t defenseur, uint8_t attaquant, TCarte& carteregion,
                        const TCarte& cartepointsyeux, TListe region, TPointsVitaux& vitaux,
                        uint8_t& nombrevitaux, uint8_t vitauxseuls, uint8_t attaquantjoue);

// Orthogonal neighbours.
bool pointsadjacents(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
// No orthogonal neighbour of `couleur`, and at most one diagonal neighbour of it whose chain
// has 4 liberties or more (none on the first line).
bool pointnoncontrolefort(const TPlateau& goban, uint8_t couleur, int32_t x, int32_t y);
// An empty neighbour of (x, y) touches a wall stone (8).
bool videvoisindebreche(const TCarte& carteregion, const TPlateau& goban, int32_t x, int32_t y);
// Whether the attacker stone on (x, y) joins a wall chain: by a diagonal with free cutting
// points, or through an empty neighbour that the defender cannot hold (pointrelieauxbreches).
bool pierrereliableauxbreches(const TPlateau& goban, const TCarte& carteregion, uint8_t defenseur,
                              int32_t x, int32_t y);
// Whether the empty point (x, y) links the attacker to a wall stone (code `marque`): it
// touches such a stone, at most one free neighbour of the defender, no defender chain of 3
// liberties or more and no attacker chain in atari.
bool pointrelieauxbreches(const TPlateau& goban, const TCarte& carteregion, uint8_t defenseur,
                          uint8_t marque, int32_t x, int32_t y);
// Appends each empty neighbour of (x, y) not yet marked in `vus`, and marks it.
void ajoutevidesvoisins(const TPlateau& goban, TCarte& vus, TListe liste, int32_t x, int32_t y);

}  // namespace moteur
