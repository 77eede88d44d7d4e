#pragma once
// The cut-prevention criterion: the player's stones that peep into the computer's shapes (a
// knight's move or a straddle between computer stones of two large groups) threaten a cut on
// the point beside them. A cut is kept when the player's strong-invasion map values the point
// or when the cutting stone would extend at least three times against the computer's blocks;
// its value is what the computer would lose (its weak stones linked through the point, and the
// player's gains after the cut), and each computer candidate that defuses it gets that value
// less the fortification and survival the point already scores. The map is titled "coupure
// bambou separation" and stays empty below level 3.
//
// Every routine plays its trial stones on the caller's board and gives back the board,
// `infochaines`, `carteterritoire` and `carteinfluence` as it found them.

#include <array>
#include <cstdint>

#include "engine/board/etat.h"
#include "engine/board/types.h"

namespace moteur {

// The depth limit of the cut readings.
inline constexpr int32_t profondeurcoupure = 6;
// The extensions a cutting stone must reach to count as viable.
inline constexpr int32_t extensionscoupure = 3;

// The criterion: clears `carte`, and from level 3 writes the defence value of each computer
// candidate that defuses a viable cut, appends the point to `candidats`, raises
// `maxempechecoupure` to the cut's count. `survieordi`, `fortificationordi`: the computer's
// criterion maps; `invasionfortejoueur`: the player's strong-invasion map. `mortsessaiordi`
// and `mortsessaiordibis`: per point the dead map after the computer's stone there, at the end
// of its analysis and right after its dead-stone update (the own cell set when the stone was
// refused or is dead); the player's two arrays are handed over with them and not read.
void empechecoupure(TPlateau& goban, TCarteEntiers& carte, const TCarteEntiers& survieordi,
                    const TCarteEntiers& fortificationordi,
                    const TCarteEntiers& invasionfortejoueur, uint8_t ordi, uint8_t joueur,
                    const std::array<TCarte, 361>& mortsessaiordi,
                    const std::array<TCarte, 361>& mortsessaijoueur,
                    const std::array<TCarte, 361>& mortsessaiordibis,
                    const std::array<TCarte, 361>& mortsessaijoueurbis, TListe candidats);

// How many times the defender's stone on (x, y) extends, the attacker blocking first, within
// `limite` plies: each defender stone that stands counts 1, and so does an attacker's first
// block that the defender captures. When (x, y) is empty the defender plays there first (0 when
// refused); a point holding anything but the defender's stone answers 0.
int32_t lecturelibertescoupe(uint8_t defenseur, uint8_t attaquant, TPlateau& goban, int32_t limite,
                             int32_t x, int32_t y);

// Whether the computer's stone on Q (qx, qy) stops the player's cut on P (px, py): 100 when Q
// is occupied or the computer's move there is refused; 0 when Q is P, or when the cutting stone
// after Q is refused, in atari, or short of liberties and captured; otherwise the cutting
// stone's extensions (lecturelibertescoupe).
int32_t testparadecoupure(uint8_t joueur, uint8_t ordi, TPlateau& goban, int32_t limite, int32_t qx,
                          int32_t qy, int32_t px, int32_t py);

}  // namespace moteur
