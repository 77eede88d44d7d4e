#pragma once
// The tests and map builders that the two fortification criteria share: a window with weak and
// living stones, the diagonal eye shape, the free area a weak group can run to, the link of a
// hypothetical stone, the eye value of a point, a group's liberties in its own space, the crawl
// along the edge, the status of a class-2 weak chain, the eye a move makes, the group zone of a
// move, and the two rebalancing passes that the computer's criterion runs after its reasons.
//
// Unless said, each routine leaves the board and the engine globals as it found them.

#include <cstdint>

#include "engine/board/etat.h"
#include "engine/board/types.h"

namespace moteur {

// Whether the window of half-width d around (x, y) holds a stone of `couleur` set in `faibles`
// and one that is neither set there nor in `morts`.
bool fenetrefaibleetvivant(const TCarte& faibles, const TPlateau& goban, const TCarte& morts,
                           int32_t d, int32_t x, int32_t y, uint8_t couleur);

// Whether the empty point (x, y) makes a diagonal eye for `couleur`'s weak stones (weak: set in
// `faiblesordi`); `partenaires` gets the weak diagonal stones it leans on. An occupied point
// answers true and leaves the list as it is.
bool formediagonaleyeux(const TPlateau& goban, uint8_t couleur, TListe partenaires,
                        int32_t inutilise, int32_t x, int32_t y);

// For each point, how many free windows around points away from the weak stones of `couleur`
// (and from its area, its living stones) contain it: the room the weak stones can run to.
void cartezoneevasion(const TPlateau& goban, const TCarte& faibles, TCarte& sortie, uint8_t couleur,
                      uint8_t inutilise);

// Whether a stone of `couleur` on (x, y) would be linked to a set point of `cible` (`mode` 1:
// the second link test, else the first). The point and its chain byte are put back.
bool pionposelieaunemarque(TPlateau& goban, const TCarte& cible, uint8_t couleur, int32_t mode,
                           int32_t x, int32_t y);

// The eye value of (x, y) for `couleur`, from the territory count's region maps (the colour's
// space is the other colour's map): -1 on a counted point, +1 per counted empty neighbour, and
// when positive scaled by the smallest value around and the neighbour count.
int32_t valeuryeuxpoint(const TPlateau& goban, int32_t x, int32_t y, uint8_t couleur);

// The liberties of the group marked in `groupe` that the stone on (x, y) belongs to, grown two
// steps into its colour's space (2 per edge point), written on every stone of that colour in
// the grown group.
void cartelibertesgroupes(const TCarte& groupe, const TPlateau& goban, int32_t x, int32_t y,
                          TCarte& sortie);

// Whether side A (`a`) can crawl from (x0, y0) along the edge in `direction` (1 larger x, 2
// larger y, 3 smaller x, 4 smaller y) over the strip [x1..x2] x [y1..y2] against B (`b`).
// `cote` 1: A's records are the computer's; 0: the player's. Board, `infochaines`, `pionsmorts`
// and the status maps come back as they were.
bool propagationbordpossible(uint8_t cote, TPlateau& goban, int32_t x0, int32_t y0, int32_t x1,
                             int32_t x2, int32_t y1, int32_t y2, int32_t direction, uint8_t a,
                             uint8_t b);

// The status of the class-2 weak chain on (x, y), the best over the position and every
// candidate of the side (`cote` 1 the computer): 1 > -1 > -6 > -5 > -10.
int32_t statutfaibleclasse2(uint8_t cote, int32_t x, int32_t y);

// Whether the computer's stone on (x, y) closes an eye: an empty neighbour all of whose
// neighbours are computer stones not in atari, in the position after the stone.
bool oeilcreeparcoup(int32_t x, int32_t y);

// Whether (x2, y2) lies in the group zone of the computer's move on (x1, y1).
bool testzonegroupe(int32_t x1, int32_t y1, int32_t x2, int32_t y2);

// Takes away the fortification value (and the reason code) of the moves whose weak stones other
// moves alone save. `infochaines` is left equal to `infochainespartie`.
void comptepionssauves(const TCarteEntiers& cartesurviejoueur, const TCarteEntiers& cartesurvieordi,
                       TCarteEntiers& fortification, const TCarte& inutilise,
                       TCarte& coupsfortification);

// Raises the survival value of a computer move that covers the weak stones of a better move to
// that move's survival and fortification, less its own fortification.
void harmonisationbonussurvie(TCarteEntiers& cartesurvieordi, const TCarteEntiers& fortification,
                              const TCarte& coupsfortification);

}  // namespace moteur
