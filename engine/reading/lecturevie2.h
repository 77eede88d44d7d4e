#pragma once
// The twin count readings. `lecturevieoucapture2` asks the question of `lecturevieoucapture`
// above level 4 with a wider move generation and credit for the attacker's live stones that the
// defender captures; `lecturevoisinsfaibles` asks it about the weak chains of c next to (x, y)
// and credits only gains that belong to groups linked to a strong group. Both read the dead
// maps of the per-side criteria (`pionsmortscritereordi`, `pionsmortscriterejoueur`) to tell
// the attacker's live stones.

#include <cstdint>

#include "engine/board/etat.h"
#include "engine/board/types.h"

namespace moteur {

// As lecturevieoucapture; below level 5 (signed) it is lecturevieoucapture.
int32_t lecturevieoucapture2(uint8_t a, uint8_t b, uint8_t c, TPlateau& goban, int32_t x, int32_t y,
                             int32_t t, int32_t limite);
// b: the colour of the stone on (x, y), the defender; c: the attacker, who moves first. 0 at
// once, with no effect, when c has no chain of at most 2 liberties next to (x, y).
int32_t lecturevoisinsfaibles(uint8_t b, uint8_t c, TPlateau& goban, int32_t x, int32_t y,
                              int32_t t, int32_t limite);

// Appends to `liste` the liberties of the chain through (x, y) and of its enemy neighbour
// chains of at most 2 liberties, skipping the points the list holds and `point`; each
// appended point gets 1 in `carte`.
void ajoutelibertesvoisinsfaibles(const TPlateau& goban, TListe liste, TCarte& carte,
                                  const TPoint& point, int32_t x, int32_t y);
// True when the list is empty or none of its points holds `couleur`.
bool aucunpiondecouleur(const TPlateau& goban, TListe liste, uint8_t couleur);

}  // namespace moteur
