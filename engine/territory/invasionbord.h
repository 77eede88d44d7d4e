#pragma once
// The edge invasions of the player into the computer's area: the monkey jump (an empty
// first-line point that links to the player's living stones) and the bamboo joint (a player
// stone with a one-point jump or knight's-move link). The computer's points that stop them get
// a value in the "protection" map and join the candidate list.

#include <array>
#include <cstdint>

#include "engine/board/types.h"

namespace moteur {

// `exclusion` marks points the computer does not answer on; the four life and kill maps are
// handed over and not read; the per-point arrays are the computer's and the player's dead maps
// after each move's full analysis. The board, `infochaines` and `pionsmorts` come back as they
// came. A point keeps the largest value written to it.
void invasionbord(const TCarte& exclusion, const TCarte& testvitordi, const TCarte& testtueordi,
                  const TCarte& testvitjoueur, const TCarte& testtuejoueur,
                  const std::array<TCarte, 361>& analyseordi,
                  const std::array<TCarte, 361>& analysejoueur, TPlateau& goban,
                  TCarteEntiers& protection, TListe candidats, uint8_t ordi, uint8_t joueur);

}  // namespace moteur
