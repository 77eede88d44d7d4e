// The fuzzy-zone cut hooks (see coupuresflou.h): nothing to do in this system.

#include "engine/connection/coupuresflou.h"

namespace moteur {

void empechecoupureflou(const TPlateau&, TCarteEntiers&, const TCarteEntiers&, const TCarteEntiers&,
                        const TCarteEntiers&, const TCarte&, uint8_t, uint8_t, TListe, int32_t) {}

void coupureflouordi(const TPlateau&, TCarteEntiers&, const TCarteEntiers&, const TCarteEntiers&,
                     const TCarteEntiers&, const TCarteEntiers&, TListe) {}

}  // namespace moteur
