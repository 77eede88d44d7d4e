#pragma once
// The computer's answers to the player's invasion: the value of one answer, and the passes
// that raise the answer map after the playouts of the invasion analysis (records, attempt,
// lone stone, interior pass with the blocked escapes) and the final clean-up. They run inside
// the analysis on its working data.

#include <cstdint>

#include "engine/board/types.h"
#include "engine/territory/analyseinvasion.h"

namespace moteur {

// The value of the computer's answer on (px, py) to the invading stone (x, y): the loss of
// the invader's life value H when the answer is near, plus the change of the computer's local
// reading value over `zone` against `reference` (+20 when the answer leaves the invader in
// atari, after taking it when it can); never more than `plafond`. Board and `infochaines` come
// back as they were.
int32_t repondinvasion(int32_t h, int32_t plafond, const TCarte& zone, const TPlateau& goban,
                       int32_t reference, int32_t px, int32_t py, int32_t x, int32_t y,
                       uint8_t ordi, uint8_t joueur);

// Adds to each positive answer after which every escape of the invading group (a neighbour on
// which a player stone links to the player's other stones, now or after one more extension) is
// blocked: at most 50 more. Board and `infochaines` come back as they were.
void bloqueevasions(TCarteEntiers& reponses, TPlateau& goban, uint8_t joueur, int32_t x, int32_t y,
                    uint8_t ordi);

// The reading area, the computer's local value over it and the invader's life value, read
// once for the analysis (also when the playouts were skipped).
void lectureszoneinvasion(TTravailInvasion& t);

// The raises of the answer map, in the analysis's order.
void haussesenregistrements(TTravailInvasion& t);
void haussestentative(TTravailInvasion& t);
void haussepionseul(TTravailInvasion& t);
void passeinterieure(TTravailInvasion& t);
void nettoyagereponses(TTravailInvasion& t);

}  // namespace moteur
