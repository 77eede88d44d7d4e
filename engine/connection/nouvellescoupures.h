#pragma once
// New dangerous cuts: the points where a move would create a dangerous cut, one that separates
// chains of the other side so that some of them die, joins weak stones of the mover, or makes a
// strong invasion. The player's criterion runs after the invasion criteria, the computer's twin
// after the existing cuts and the forced moves; both raise the "coupure dangereuse" map, append
// their points to the node's candidates and raise `maxcoupurejoueur` / `maxcoupureordi`. The
// player's cuts then get equal values for equivalent points, less value when the chains they
// threaten are threatened anyway, and their value spread to the computer's points that defend
// every separation of the cut.
//
// `testconnexioncache2` is the per-side pass's count of the player's groups a trial stone
// reaches (the player's twin of `groupesconcernesparcoup`, engine/connection/liaisons.h).
//
// The criteria read the analysis records of both sides, the group-link table with its critical
// bits, the weak-group maps and the criteria dead maps; the board, `infochaines`, `pionsmorts`
// and `carteyeux` come back as they were.

#include <array>
#include <cstdint>

#include "engine/board/etat.h"
#include "engine/board/types.h"

namespace moteur {

// The player's trial stone stands on (x, y) of `goban`, `pionsmorts` is the dead map after it:
// counts into `compteconnexion` of the player's record of (x, y) the player's connected groups
// that the stone connects to within its 3 x 3 window, and marks their stones with bit 0x20 of
// the record's `cartedrapeaux`. The board and `infochaines` come back as they were.
void testconnexioncache2(TPlateau& goban, int32_t x, int32_t y);

// The player's new cuts. Of the criterion maps only the player's strong-invasion map is read.
// Nothing at the levels 1 to 3.
void nouvellescoupuresjoueur(TPlateau& goban, TCarteEntiers& coupuredangereuse,
                             const TCarteEntiers& survieordi, const TCarteEntiers& surviejoueur,
                             const TCarteEntiers& fortificationordi,
                             const TCarteEntiers& fortificationjoueur,
                             const TCarteEntiers& invasionforteordi,
                             const TCarteEntiers& invasionfortejoueur, TListe candidats);

// The computer's new cuts; nothing at the levels 1 to 3, while a corner is empty or in joseki
// mode. The player's strong-invasion map is not read.
void nouvellescoupuresordi(TPlateau& goban, TCarteEntiers& coupuredangereuse,
                           const TCarteEntiers& invasionforteordi,
                           const TCarteEntiers& invasionfortejoueur,
                           const TCarteEntiers& surviejoueur,
                           const TCarteEntiers& fortificationjoueur, TListe candidats);

// The adjustments of the new cuts.

// Gives every cut point equivalent to the new cut point (x, y) (same threatened stones as far
// as the group-link table tells them apart) the largest value among them. `cote` 1: the
// computer's records and colour (the player's cuts), 0: the player's.
void egalisecoupuresequivalentes(TCarteEntiers& coupuredangereuse, int32_t x, int32_t y,
                                 uint8_t cote);

// The role maps of the player's cuts of one run, one per cut point: bit 1 on the threatened
// chains of its separations, bit 2 on their partner chains, the value 1 on the computer's
// points that defend all its separations. The involvement map: per stone, the number of
// accepted separations in which its chain is the threatened one.
using TCartesRoles = std::array<TCarte, 361>;

// Divides the value of a player's cut whose partner chains are all threatened by other cuts
// too by the largest involvement among them plus one.
void reduitcoupurespartagees(TCarteEntiers& coupuredangereuse, const TCartesRoles& roles,
                             const TCarte& implication);

// Spreads the value of each player's cut to its defence points (value 1 in its role map), which
// join the candidates and share its threatened-stone marks.
void etendcoupuresauxdefenses(const TCartesRoles& roles, TCarteEntiers& coupuredangereuse,
                              TListe candidats);

// Whether a separation of the cut side's chains a (threatened) and b (partner), heads of their
// chains, by the cut on (x, y) counts: `a4` marks with 4 the cut side's stones that die after
// the cut, `z4` those dead in the position as it stands. For the player's cuts, and its twin
// for the computer's.
bool separationconfirmee(const TCarte& a4, int32_t x, int32_t y, int32_t a, int32_t b,
                         const TCarte& z4);
bool separationconfirmeeordi(const TCarte& a4, int32_t x, int32_t y, int32_t a, int32_t b,
                             const TCarte& z4);

}  // namespace moteur
