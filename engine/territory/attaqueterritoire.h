#pragma once
// Two passes of the root that keep one gain from being counted twice, on the computer's side.
// `attaqueterritoireordi` raises "faitmort" where a candidate kills stones in the player's
// territory, rescues dead computer stones there and wins its points, until fork and kill
// values together reflect the attack. `temporisationcriteres` keeps only the larger of a
// point's fork and forced-move values, split between the two maps, and damps the dangerous cuts
// of moves that only survive through a cut while the player has dangerous cuts of his own.

#include <cstdint>

#include "engine/board/types.h"
#include "engine/territory/contexte.h"

namespace moteur {

// The attack score of the computer's candidate at (x, y): (killed + rescued) * 20 + gained
// territory * 10; 0 when it kills nothing in the player's territory, rescues no stone tied to
// the move, or wins no point. Only candidates with a life value and kills or captures score.
int32_t scoreattaqueterritoire(int32_t x, int32_t y);

// For every computer candidate whose attack score exceeds its "fourchette" value, adds the
// difference to its "faitmort" value.
void attaqueterritoireordi(const TCarteEntiers& fourchetteordi, TCarteEntiers& faitmortordi);

// Takes every criterion map of the root (the search context's maps); reads and changes only the
// computer's "coup force mort ou invasion", "fourchette" and "coupure dangereuse". The board and
// `valeurantiinvasion` are handed over and not read.
void temporisationcriteres(const TPlateau& goban, const TCarteEntiers& valeurantiinvasion,
                           TCartesCriteres& cartes);

}  // namespace moteur
