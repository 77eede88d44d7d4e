#pragma once
// The 9 x 9 position base: for each colour, the sorted symmetric keys (`clepositionsymetrique`)
// of opening positions reached by a move of that colour, and in a parallel table the result of
// that move for the side that played it (positive a good move, larger better; negative a losing
// move; 0 nothing known). The executable carries the four tables as bare arrays of signed 32-bit
// little-endian integers, read through the table reader of the Atari Go bases under the names
// "BASE99NOIRCLE", "BASE99NOIRRESULT", "BASE99BLANCCLE" and "BASE99BLANCRESULT". They are loaded
// for one consultation and released after it.

#include <cstdint>

#include "engine/board/etat.h"
#include "engine/board/types.h"

namespace moteur {

// Empties the four tables, then loads each key table by its own size and each result table by
// the count of its keys. A key table that is not a whole number of 4-byte keys, or whose keys are
// not strictly ascending, is refused (a trace line says so) and holds nothing; so is a result
// table that is not a whole number of integers or holds a result beyond `limiteresultatbase99`
// either way (its keys then all count 0). A key beyond the end of its result table gets the
// result 0. `nombrenoir` and `nombreblanc` receive the key counts.
void chargebase99(int32_t& nombrenoir, int32_t& nombreblanc);
// The largest result, either way, of a sound base (the shipped one holds -6 to 2112): the
// consultation scales and raises results, and must stay within 32 bits.
constexpr int32_t limiteresultatbase99 = 1000000;
// Releases the four tables.
void liberebase99();

// True when some legal reply of `joueur` to the position `plateauapres` (whose chain table is
// `infochainesapres`) reaches a position with a positive result in the table of `joueur`'s
// colour. `infochaines` is the same on return.
bool reponsegagnantebase99(const TPlateau& plateauapres, const TInfoChaines& infochainesapres,
                           int32_t nombrenoir, int32_t nombreblanc, uint8_t joueur, uint8_t ordi);

// During the first `limite` moves: plays each of the computer's candidate points (through its
// per-point analysis record), pushes the known losing moves down (`flou` 0, `bonus` the result
// times 10), adds the known winning moves to `candidats` with their result as bonus, prefers the
// winners that leave the player no winning reply in the base, and keeps the candidates at or
// above a random threshold between half the best result and the best (they get 1000..1499 more;
// the others are marked in `cartemarquesbase`). A winner sets `coupbasetrouve` and
// `coupspecialtrouve`. The caller releases the tables afterwards.
void consultebase99(TCarte& cartemarquesbase, const TPlateau& plateau, TListe candidats,
                    TCarteEntiers& flou, TCarteEntiers& bonus, int32_t limite);

}  // namespace moteur
