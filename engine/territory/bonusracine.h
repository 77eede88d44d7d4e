#pragma once
// Root terms that value a computer's candidate by what it takes away from the player's plans:
// the player's fortification moves around it that no longer work, the player's forced moves
// that no longer work, and the player's invasions that it stops or hinders. Each adds a bonus;
// the board holds the candidate's stone on (x, y), and the board, `infochaines` and
// `pionsmorts` come back as they were.

#include <cstdint>
#include <functional>

#include "engine/board/types.h"

namespace moteur {

// The player's fortification value `f` at the candidate's point, or of a fortification point
// around it (its linked chain, the weak computer chains and the player's fortification areas
// of the 3 x 3 window) where the player's stone can now be captured. Needs the player's
// fortification to have amplified its values. The board is put back from the candidate's
// record.
void bonusfortificationzone(const TCarteEntiers& f, TPlateau& goban, int32_t& valeur, uint8_t c,
                            uint8_t p, int32_t x, int32_t y);

// The largest loss of value of the player's forced moves (`cf`, its "coup force mort ou
// invasion" map) after the candidate: a point now taken, or whose reading fell. From level 5.
void bonuscoupforce(TPlateau& goban, const TCarteEntiers& invasionfortejoueur,
                    const TCarteEntiers& cf, int32_t x, int32_t y, int32_t& valeur);

// The invasion reading of one of the player's invasion points q, the player's stone on it:
// (board, q, the dead map before the stone, stones it captured, best result so far,
// threshold) -> its value, 0 for none. The move choice hands the invasion test of the player
// (side 0, no precomputed dead map, `pionsmorts` as mask and exclusion, mode 2) at the
// search depth `profondeurrecherche` holds.
using TLectureInvasion =
    std::function<int32_t(TPlateau& goban, int32_t x, int32_t y, const TCarte& morts,
                          int32_t prises, int32_t meilleur, int32_t seuil)>;

// The player's invasions (`invasionforte`, `zonesinvasion`) that the candidate stops (grade 1),
// hinders (2) or leaves working (4), written into its invasion-answer record; adds the best
// gain, 10 % more per further invasion stopped or hindered, and caches it in
// `valeurantiinvasion` (-1 for none). A cached value is added without reading, and then the
// invasion-answer value `reponse` is `maxameliorator`. `morts`: the computer's dead map after
// the candidate; `t`: the computer's "test tue" value there (its dead map stands for the
// player's criteria map while the invasions are read).
void bonusinvasionreponse(const TCarte& morts, const TCarteEntiers& invasionforte,
                          TCarteEntiers& valeurantiinvasion, const TCarteEntiers& survieordi,
                          const TCarteEntiers& fortificationordi, TPlateau& goban, int32_t& reponse,
                          const int32_t& maxameliorator, int32_t& valeur, uint8_t m, uint8_t o,
                          int32_t t, int32_t x, int32_t y, const TLectureInvasion& lecture);

}  // namespace moteur
