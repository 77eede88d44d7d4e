#pragma once
// Corner taking in the opening: for each corner, the computer's candidates that would make the
// corner's 2 x 2 block its territory (or, in a corner it already holds, that secure it) are
// tried against every reply of the player in the corner's empty region; a move that no reply
// refutes, or a book move of that corner, gets 1000 and joins the candidates.

#include <cstdint>

#include "engine/board/types.h"

namespace moteur {

// `score`: the map the accepted corner moves are added to; `plateau` is used for the trials
// and restored, with `infochaines` and `pionsmorts`, after each corner.
void prisedecoins(const TCarte& zone, TCarteEntiers& score, TPlateau& plateau, TListe candidats,
                  uint8_t ordi, uint8_t joueur);

}  // namespace moteur
