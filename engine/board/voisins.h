#pragma once
// Questions about the points next to a point: is there a stone of a colour, is one of them in
// atari, weak, dead or in a colour's area, could the opponent play here without being in
// atari, how many stones would a move capture. Also the few routines that change the points
// around a point for the eye analysis.
//
// Two neighbour sources are used, and each routine keeps its own: the explicit form tests
// x + 1, x - 1, y + 1, y - 1 against the board size; the table form follows `tablevoisins`
// ((x + 1, y), (x, y - 1), (x - 1, y), (x, y + 1)). The eight-point tests add the diagonals
// that lie on the board. A colour of 2 matches empty points. Where a routine derives an
// opponent from a colour or a board value v, it is 1 when v is not 1, else 0.
// Arguments named `inutilise` are passed by callers (usually the board) and not read.
// Nothing here changes a global unless its comment says so.

#include <cstdint>
#include <span>

#include "engine/board/etat.h"
#include "engine/board/types.h"

namespace moteur {

// ---------------------------------------------------------------------------
// Four neighbours, explicit form: true when some neighbour on the board satisfies the test.

// board(n) = couleur.
bool voisindecouleur(const TPlateau& goban, uint8_t couleur, int32_t x, int32_t y);
// board(n) differs from couleur.
bool voisinpasdecouleur(const TPlateau& goban, uint8_t couleur, int32_t x, int32_t y);
// Every neighbour holds couleur.
bool voisinstousdecouleur2(const TPlateau& goban, uint8_t couleur, int32_t x, int32_t y);
// A stone of couleur not flagged dead.
bool voisinvivantdecouleur(const TPlateau& goban, int32_t x, int32_t y, uint8_t couleur);
// A stone of couleur with at least 3 liberties, not flagged dead.
bool voisinsolidedecouleur(const TPlateau& goban, int32_t x, int32_t y, uint8_t couleur);
// A stone of couleur in atari, or with 2 liberties and flagged dead.
bool voisinprenable(const TPlateau& goban, uint8_t couleur, int32_t x, int32_t y);
// A stone of couleur whose chain has exactly 2 liberties.
bool voisindeuxlibertes(const TPlateau& goban, uint8_t couleur, int32_t x, int32_t y);
// A stone of couleur whose liberty byte is not 0.
bool voisinaveclibertes(const TPlateau& goban, uint8_t couleur, int32_t x, int32_t y);
// A stone of couleur in atari.
bool voisinenatari2(const TPlateau& goban, int32_t x, int32_t y, uint8_t couleur);
// True at once when (x, y) is flagged dead; else a dead-flagged stone of couleur.
bool pointouvoisinmort(const TPlateau& goban, uint8_t couleur, int32_t x, int32_t y);
// True at once when (x, y) is not flagged dead; else a stone of couleur not flagged dead.
bool pointouvoisinvivant(const TPlateau& goban, uint8_t couleur, int32_t x, int32_t y);
// An empty point in couleur's area (`carteterritoire`).
bool voisinvidezone(const TPlateau& goban, int32_t x, int32_t y, uint8_t couleur);
// A point in couleur's area.
bool voisinzone(int32_t x, int32_t y, uint8_t couleur);
// A point outside couleur's area.
bool voisinhorszone(const TPlateau& inutilise, int32_t x, int32_t y, uint8_t couleur);
// An empty point in couleur's area or influence (`carteinfluence`).
bool voisinvidezoneouzoneb(const TPlateau& goban, int32_t x, int32_t y, uint8_t couleur);
// A stone of couleur inside couleur's area.
bool voisinpierreenzone(const TPlateau& goban, int32_t x, int32_t y, uint8_t couleur);
// The same, on a stone marked in `faiblesordi`.
bool voisinpierreenzonemarque(const TPlateau& goban, int32_t x, int32_t y, uint8_t couleur);
// At least two marked neighbours.
bool deuxvoisinsmarques(const TCarte& marques, const TPlateau& inutilise, int32_t x, int32_t y);
// A marked neighbour.
bool voisinmarque3(const TCarte& marques, const TPlateau& inutilise, int32_t x, int32_t y);

// ---------------------------------------------------------------------------
// Four neighbours, table form.

bool voisindecouleur2(const TPlateau& goban, uint8_t couleur, int32_t x, int32_t y);
// Every neighbour holds couleur.
bool voisinstousdecouleur(const TPlateau& inutilise, const TPlateau& goban, uint8_t couleur,
                          int32_t x, int32_t y);
// valeurs(n) = cle.
bool voisinvaleur(const TCarteEntiers& valeurs, int32_t cle, int32_t x, int32_t y);
bool voisinmarque(const TPlateau& inutilise, const TCarte& marques, int32_t x, int32_t y);
bool voisinmarque2(const TCarte& marques, int32_t x, int32_t y);
// A marked stone of couleur.
bool voisinmarqueetcouleur(const TPlateau& goban, uint8_t couleur, const TCarte& marques, int32_t x,
                           int32_t y);
// At least two neighbours with marques(n) = 1 holding couleur.
bool deuxvoisinsmarquesdecouleur(const TCarte& marques, const TPlateau& goban, uint8_t couleur,
                                 int32_t x, int32_t y);
// A stone of couleur with at most `limite` liberties.
bool voisinpeulibre(const TPlateau& goban, uint8_t couleur, int32_t limite, int32_t x, int32_t y);
// The same, on a stone inside couleur's area.
bool voisinzonepeulibre(const TPlateau& goban, uint8_t couleur, int32_t limite, int32_t x,
                        int32_t y);
// A dead-flagged point whose value differs from that of (x, y).
bool voisinennemimort(const TPlateau& goban, int32_t x, int32_t y);
bool voisinenatari(const TPlateau& goban, int32_t x, int32_t y, uint8_t couleur);
// A neighbour of any colour in atari.
bool voisinquelconqueenatari(int32_t x, int32_t y);
// A stone with at most 2 liberties.
bool voisinfaible(const TPlateau& goban, int32_t x, int32_t y);
bool voisinfaibledecouleur(const TPlateau& goban, uint8_t couleur, int32_t x, int32_t y);
bool voisinfaibledecouleur2(const TPlateau& goban, int32_t x, int32_t y, uint8_t couleur);
// At least two neighbours of couleur with 1 to 3 liberties (one chain touching twice counts
// twice).
bool deuxvoisinspeulibres(const TPlateau& goban, uint8_t couleur, int32_t x, int32_t y);
// No neighbour in couleur's area or influence.
bool voisinsaucunezone(const TPlateau& inutilise, uint8_t couleur, int32_t x, int32_t y);
// True at once when (x, y) is outside couleur's area; else a neighbour outside both its area
// and its influence.
bool horszonecouleur(uint8_t couleur, const TPlateau& inutilise, int32_t x, int32_t y);
// Every neighbour lies on couleur's side of the influence values (positive for black).
bool voisinsinfluencecouleur(const TPlateau& goban, const TCarteEntiers& valeurs, uint8_t couleur,
                             int32_t x, int32_t y);

// ---------------------------------------------------------------------------
// The eight surrounding points.

bool voisin8decouleur(const TPlateau& goban, uint8_t couleur, int32_t x, int32_t y);
// A stone of the opponent of couleur.
bool voisin8ennemi(const TPlateau& goban, uint8_t couleur, int32_t x, int32_t y);
bool voisin8vivantdecouleur(const TPlateau& goban, uint8_t couleur, int32_t x, int32_t y);
// A living stone of the opponent of the value of (x, y).
bool voisin8ennemivivant(const TPlateau& goban, int32_t x, int32_t y);
// A dead-flagged, unmarked stone of the opponent of the value of (x, y).
bool voisin8ennemimortnonmarque(const TPlateau& goban, int32_t x, int32_t y, const TCarte& marques);
// A stone of couleur not yet in the chain table (liberty byte 0).
bool voisin8sanslibertes(const TPlateau& goban, uint8_t couleur, int32_t x, int32_t y);
// (x, y) or one of its eight points is occupied.
bool pointouvoisin8occupe(const TPlateau& goban, int32_t x, int32_t y);

// ---------------------------------------------------------------------------
// Exits and captures. "c" is the colour whose opponent would play on (x, y).

// Whether a stone of the opponent of c on (x, y) has two (three) ways out: empty neighbours
// and capturable stones of c count, an own chain of 3 or more liberties settles it.
bool deuxissuestable(const TInfoChaines& chaines, const TPlateau& goban, uint8_t c, int32_t x,
                     int32_t y);
bool troisissuestable(const TInfoChaines& chaines, const TPlateau& goban, uint8_t c, int32_t x,
                      int32_t y);
bool troisissues(const TPlateau& goban, uint8_t c, int32_t x, int32_t y);
// Whether the opponent of c can play on (x, y) without being left in atari. x = 0 traces
// "hh" and answers false.
bool jouablesansatari(const TPlateau& goban, uint8_t c, int32_t x, int32_t y);
bool jouablesansatari2(const TPlateau& goban, uint8_t c, int32_t x, int32_t y);
// The stones a move on (x, y) captures: the sizes of the distinct chains of couleur next to
// it in atari according to `chaines`.
int32_t pierrescapturees(const TInfoChaines& chaines, const TPlateau& goban, int32_t x, int32_t y,
                         uint8_t couleur);
// The number of stones of couleur in atari on the whole board.
int32_t pierresenatari(const TPlateau& goban, uint8_t couleur);
// Whether the chain through (x, y) is in atari and its owner, extending on that liberty, would
// get more than two liberties: a chain that only a net or a longer reading can still take.
// Reads the board alone; when true, gives the liberty and the chain's stone count.
bool atariavecechappee(const TPlateau& goban, int32_t x, int32_t y, TPoint* liberte = nullptr,
                       int32_t* pierres = nullptr);
// Whether some chain of couleur is in atari with such an escape.
bool chaineenatariavecechappee(const TPlateau& goban, uint8_t couleur);
// The fewest liberties among the neighbouring chains of couleur; 10 when there is none.
uint8_t minlibertesvoisins(const TPlateau& goban, uint8_t couleur, int32_t x, int32_t y);
// Whether (px, py) touches two different weak chains (at most 2 liberties) of couleur; the
// first form also wants the point alive and not in atari and the chains in couleur's area.
bool touchedeuxchainesfaibles(const TPlateau& goban, int32_t& px, int32_t& py, uint8_t couleur);
bool touchedeuxchainesfaibles2(const TPlateau& goban, int32_t& px, int32_t& py, uint8_t couleur);

// ---------------------------------------------------------------------------
// Other local tests.

int32_t mini(int32_t a, int32_t b);
int32_t maxi(int32_t a, int32_t b);
// True when exactly one neighbour is empty and every other one holds couleur; `sortie` is
// that point, and (0, 0) whenever the answer is false.
bool seulvoisinvide(TPoint& sortie, const TPlateau& goban, uint8_t couleur, int32_t x, int32_t y);
// (x, y) holds couleur and every neighbour holds it or lies in its influence, except at most
// one, which is empty.
bool pierreentoureezoneb(const TPlateau& inutilise, const TPlateau& goban, int32_t x, int32_t y,
                         uint8_t couleur);
// Whether the neighbourhood favours e against b (an empty point of e's area or influence; or
// e's stones, neutral empty points and no living stone of b outside b's area).
bool voisinsfavorableszone(const TPlateau& goban, int32_t x, int32_t y, uint8_t e, uint8_t b);
// For an edge point: `interieur` its inward neighbour, `long_` its single empty edge neighbour
// ((0, 0) when there are two, (0, 1) when only a living stone of couleur lies along the edge).
// Both are (0, 0) for a point off the edge.
void voisinsdebord(TPoint& interieur, TPoint& long_, const TPlateau& goban, int32_t x, int32_t y,
                   uint8_t couleur);

// A listed point with a value: the lists of listedanszone hold such triples, the first a
// header whose x is the count.
struct TPointValeur {
  int32_t x = 0;
  int32_t y = 0;
  int32_t valeur = 0;
};
// Some listed point lies in couleur's area.
bool listedanszone(const TPlateau& inutilise, uint8_t couleur, std::span<const TPointValeur> liste);
// Some stone of couleur in couleur's area has premiere = 0 and seconde not 0.
bool pierremarqueeenzone(const TPlateau& goban, const TCarte& premiere, const TCarte& seconde,
                         uint8_t couleur, const TPlateau& inutilise);

// ---------------------------------------------------------------------------
// Changes around a point, for the eye analysis; `codes` is its region map.

// Each empty neighbour (x + 1, y + 1, x - 1, y - 1) gets couleur; its code 1 becomes 2.
void remplitvoisinsvides(TCarte& codes, TPlateau& goban, uint8_t couleur, int32_t x, int32_t y);
// The same, widened by the codes of 5 and more to the points two steps away and to the
// diagonals.
void remplitvoisinsvideselargi(TCarte& codes, TPlateau& goban, uint8_t couleur, int32_t x,
                               int32_t y);
// Takes off the chains of colour a enclosed by the region around (x, y) (codes not 0) when they
// are weak (or dead for the full chain-status analysis): (x, y) gets b and code 5, the stones
// go to `captures`. The list has room for a whole board; when it has no room left for every
// stone, nothing is taken.
void voisinenemia1(TListeChaine& captures, const TPlateau& inutilise, TPlateau& goban,
                   TCarte& codes, int32_t x, int32_t y, uint8_t b, uint8_t a);

}  // namespace moteur
