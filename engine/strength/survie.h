#pragma once
// The survival criterion: the moves that decide whether weak groups live. For the computer,
// the points around a place where the player's stone would kill weak computer stones; for the
// player, its own survival points and the computer's answers that spoil them. It scores both
// "survie" maps (20 times value plus space), appends the points to the node's candidates and
// raises `maxsurvie`. The search runs it once per node, after the per-side criteria pass has
// filled the analysis records, the "test tue" and "test vit" maps and the per-point dead maps.
//
// Board, `infochaines`, `pionsmorts` and `autorisesurvie` are as on entry when it returns.

#include <cstdint>

#include "engine/board/etat.h"
#include "engine/board/types.h"
#include "engine/strength/faibles.h"

namespace moteur {

// The trial-capture caches (`essaicaptureordi`, `essaicapturejoueur`): per point and side,
// what the capture reading said of the side's stone there. They are the root's verdict maps:
// the per-side pass writes the same values for a dying stone it reads again, and the root, the
// answer adjustments and the ameliorator read 1 as a stone that stands.
inline constexpr uint8_t essainonlu = 0;
inline constexpr uint8_t essaiechappe = 1;  // the stone escapes: it is not captured
inline constexpr uint8_t essaipris = 2;     // captured, or the stone refused
// The player's map only: a computer answer next to a player's survival point that spoils it
// (the player's stone there is then captured), or that does not.
inline constexpr uint8_t essaireponsegate = 3;
inline constexpr uint8_t essaireponsevaine = 4;

// The criterion. `O` is the computer's colour. `listesurvie` gets the player's survival points,
// `candidats` every scored point; both refuse an append when full.
void coupdesurvie(TCarte& essaicaptureordi, TCarte& essaicapturejoueur, const TCarte& testtueordi,
                  const TCarte& testtuejoueur, const TCarte& testvitordi,
                  const TCarte& testvitjoueur, const TCartesParPoint& mortsessaiordi,
                  const TCartesParPoint& mortsessaijoueur, const TCartesParPoint& mortsessaiordibis,
                  const TCartesParPoint& mortsessaijoueurbis, TCarteEntiers& cartesurvieordi,
                  TCarteEntiers& cartesurviejoueur, TPlateau& goban, uint8_t O, TListe listesurvie,
                  TListe candidats);

// Whether a stone of `c` on (x, y) escapes the capture reading with the dead map `morts`
// (`e` the enemy); false when the stone cannot be played. Board, `infochaines` and
// `pionsmorts` are unchanged.
bool pionessaicapture(const TCarte& morts, const TPlateau& goban, uint8_t c, uint8_t e, int32_t x,
                      int32_t y);

// The computer's points around (x, y) that escape the trial capture (cached in
// `essaicaptureordi`): (x, y), its empty 8 neighbours, then the liberties of the dead computer
// stones next to those that escape. `liste` gets them all; true when some escapes.
bool pointssurvieordi(const TCarte& morts, TListe liste, TCarte& essaicaptureordi,
                      const TCartesParPoint& mortsessaiordibis, const TPlateau& goban, uint8_t O,
                      uint8_t J, int32_t x, int32_t y);

// The flood of pointssurvieordi from (x, y): through the dead stones of `couleur`, appending
// the unvisited empty points it meets; it stops at a living stone of `couleur`.
void libertesdespierresmortesrec(uint8_t couleur, const TPlateau& goban, TListe liste, TCarte& vus,
                                 int32_t x, int32_t y, int32_t depuis);

// Whether (x, y) is a survival point of the player, with its value and its space.
bool testsurviejoueur(TPlateau& goban, uint8_t testtueordi, uint8_t testvitjoueur,
                      const TCarte& mortsessaijoueur, const TCarte& mortsessaiordi, int32_t x,
                      int32_t y, uint8_t J, uint8_t O, int32_t& espace, int32_t& valeur);

// The computer's answers around the player's survival point (x, y): those after which the
// player's stone there is captured take its survival value and become candidates.
void reponsessurviejoueur(const TCarte& morts, TCarteEntiers& cartesurviejoueur,
                          TCarte& essaicapturejoueur, TPlateau& goban, TListe candidats, uint8_t J,
                          uint8_t O, int32_t x, int32_t y);

// The points of the region around (x, y) that are not stones of `c`, walked from (x, y);
// `nombre` becomes 1000 (and the walk stops) at a stone of `c` not flagged dead.
void regionsansvivant(int32_t& nombre, const TPlateau& goban, uint8_t c, TCarte& vus, int32_t x,
                      int32_t y, int32_t depuis);

// Whether some computer stone of `faiblesordi` dies after the player's stone on (x, y) and
// lives after the computer's.
bool pointvitalfaiblesordi(int32_t x, int32_t y);

// Whether no living stone of `c` stands next to (x, y): its stone neighbours of `c` are all
// flagged dead, or it has none and no empty neighbour touches a living one.
bool sanspierrevivanteproche(const TPlateau& goban, uint8_t c, int32_t x, int32_t y);

}  // namespace moteur
