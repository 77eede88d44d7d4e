#pragma once
// The order of the candidate lists by cheap trial plays. The root list is re-ranked by a short
// look-ahead (the opponent's answers and the computer's replies) before the level cap cuts it;
// the lists of depths 2 to 4 are ordered by a one-move trial. The search keeps the first of
// equal values, so the order decides between them.
//
// Every routine gives the board, `pionsmorts` and `infochaines` back as it found them; it only
// reorders the list it is given, or appends to it.

#include <cstdint>

#include "engine/board/chaines.h"
#include "engine/board/types.h"

namespace moteur {

// Adds to `score` the value of the trial move on (x, y), played by `joue` and judged for
// `evalue`: the territory it gains over `scoreavant`, the edge and low-stone terms and its
// region, and 10 per stone captured (8 when the first was already dead).
void notecoupdessai(TPlateau& goban, int32_t& score, uint8_t evalue, uint8_t joue,
                    TListeCaptures captures, int32_t x, int32_t y, int32_t scoreavant,
                    int32_t profondeur);

// Orders a node's list, highest first, by the value of a one-move trial for the colour to move
// (`carte`'s positive value at the point added at depth 2); a refused stone scores -1000.
void classecoupsparessai(const TCarteEntiers& carte, uint8_t joueur, uint8_t adversaire,
                         TListe liste, TPlateau& goban, int32_t profondeur);

// Appends to `liste` the answers around the move (x, y) that led here and the move before it
// (tx, ty): liberties of the short chains, minus the extensions a ladder catches and the
// immediate ko recapture, then the empty points around the two moves. `sortie` gets, on the
// escaping extensions of the mover's chains in atari, their stone counts.
void candidatsanticipation(TCarte& sortie, const TPlateau& goban, TListe liste, int32_t capacite,
                           uint8_t joueur, int32_t x, int32_t y, int32_t tx, int32_t ty,
                           int32_t prises);

// Re-ranks the root list, best outcome for the computer first (the value is the player's,
// sorted lowest first), by a look-ahead two levels deep at the root, one elsewhere. (dx, dy)
// is the opponent's last move. Nothing for fewer than two candidates.
void reclassementparanticipation(const TCarteEntiers& somme, const TCarte& candidatsracine,
                                 int32_t profondeur, int32_t dx, int32_t dy, uint8_t joueur,
                                 uint8_t adversaire, TListe liste, TListe listevieoumort,
                                 TPlateau& goban);

}  // namespace moteur
