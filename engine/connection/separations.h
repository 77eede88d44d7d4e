#pragma once
// The separation maps: which moves split a large group of the other colour, and the large
// groups as they would stand once the opponent has played all of its splitting moves.
//
// A separating move goes on a point that touches two parts of one large group which only the
// two-move linked-chain marking holds together (two connected groups), and after which the two
// parts stay apart whatever the defender answers next to it. The search builds the two maps
// right after the per-side criteria pass, from the analysis records of the candidates, and
// then rebuilds the large groups pessimistically for the criteria that follow.

#include <array>
#include <cstdint>

#include "engine/board/etat.h"
#include "engine/board/types.h"

namespace moteur {

// Clears both maps, then sets 1 in `separationsjoueur` on the player's candidate points whose
// move separates a large group of the computer, and in `separationsordi` on the computer's
// candidates that separate one of the player's. `mortsordi` / `mortsjoueur`: per point the
// dead map after the side's trial stone there; a point whose own cell is set (the stone was
// refused or dies at once) is not examined, nor one whose stone keeps at most 2 liberties. The
// board and `infochaines` come back as they were.
void cartesseparation(TPlateau& goban, const std::array<TCarte, 361>& mortsordi,
                      const std::array<TCarte, 361>& mortsjoueur, TCarte& separationsjoueur,
                      TCarte& separationsordi, uint8_t ordi, uint8_t joueur);

// 1 when the move of `attaquant` on (x, y), as its analysis record holds the position after
// it, separates a large group of `defenseur`, else 0. The board and `infochaines` are used as
// work space and come back as they were.
uint8_t testseparation(TPlateau& goban, uint8_t defenseur, uint8_t attaquant, int32_t x, int32_t y);

// Puts the player's stones on the points of `separationsjoueur` and rebuilds the computer's
// large groups, then the computer's stones on `separationsordi` and rebuilds the player's. A
// colour without separating moves against it keeps its large groups. `groupesconnexes` is not
// changed; the board and `infochaines` come back as they were.
void recalculegrandsgroupes(TPlateau& goban, const TCarte& separationsjoueur,
                            const TCarte& separationsordi, uint8_t ordi, uint8_t joueur);

}  // namespace moteur
