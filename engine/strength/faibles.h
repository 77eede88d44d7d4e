#pragma once
// The weak-group criteria, one per side. They sort every stone of the side into a weakness
// class (`faiblesordi`, `faiblesjoueur`: 0 not weak, 1 an enemy move kills it, 2 alive when
// its side moves first yet dead in its criteria map, 3 dead but savable, 4 for the computer a
// threatened stone its moves keep alive or one the enemy's status pass kills), name the side's
// strong stones (`liesaunfortordi`, `liesaunfortjoueur`) and flag each candidate's analysis
// record with `lieaufort`, `connecteaufort` and `touchefaible`. The search runs them once per
// node, after the per-side criteria pass and before the criteria that read their maps.

#include <array>
#include <cstdint>

#include "engine/board/etat.h"
#include "engine/board/types.h"

namespace moteur {

// One dead map per point: the stones dead after a side's trial stone there.
using TCartesParPoint = std::array<TCarte, 361>;

// The dead-stone update after a trial stone: the stone on (x, y) stands on `goban`,
// `infochaines` is current, `chainesavant` is the table before it; it corrects `pionsmorts`.
// The search passes the engine's update after a move (depth `profondeurlecture` - 1, width 5).
using TMajMortsEssai = void (*)(const TInfoChaines& chainesavant, TPlateau& goban, int32_t x,
                                int32_t y);

// The computer's weak groups on the node's position `goban` (the computer's `couleur`).
// `majmorts` (may be null: then the dead map after a trial stone only loses the stones it
// captured) serves the weighing of the threatened stones against the replies. Also sets
// `maxfortification` to 0, clears `autorisesurvie` in the opening, writes `carteyeuxstatut`.
// The board, `infochaines` and `pionsmorts` come back unchanged.
void lesfaiblesordi(TPlateau& goban, uint8_t couleur, TMajMortsEssai majmorts = nullptr);

// The player's weak groups. `mortsessaijoueurbis`: per point the dead map after the player's
// trial stone there (1 on the point alone when it was refused); `cartenonfortifiee`: 1 where
// the computer's trial stone was refused. The board and `infochaines` come back unchanged.
void lesfaiblesjoueur(TPlateau& goban, uint8_t couleur, const TCartesParPoint& mortsessaijoueurbis,
                      const TCarte& cartenonfortifiee);

// Whether an empty candidate point of the player (the computer) shows the stone on (x, y) dead
// in its record's map of `type`: 1 after the tactical update, 2 after the second status
// reading, 3 after the first reading; types 2 and 3 leave out a chain the record codes -1 on
// (x, y) when it codes -2 on the point played.
bool pionmenaceparjoueur(const TPlateau& goban, int32_t type, int32_t x, int32_t y);
bool pionmenaceparordi(const TPlateau& goban, int32_t type, int32_t x, int32_t y);

// Whether some empty point, not refused to the computer, leaves the stone on (x, y) alive
// after the player's trial stone there.
bool pionsauvableparjoueur(const TPlateau& goban, int32_t x, int32_t y,
                           const TCartesParPoint& mortsessaijoueurbis,
                           const TCarte& cartenonfortifiee);

}  // namespace moteur
