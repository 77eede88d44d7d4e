// Killer-first ordering of a candidate list.

#include "engine/reading/coupentete.h"

#include <algorithm>

namespace moteur {

void coupentete(const TPlateau& /*goban*/, const TPoint& coup, TListe liste, int32_t position) {
  const int32_t n = liste.nombre();
  if (position < 1 || position > n) return;
  for (int32_t i = position; i <= n; ++i) {
    if (liste[i] == coup) {
      if (i > position) std::rotate(&liste[position], &liste[i], &liste[i] + 1);
      return;
    }
  }
}

}  // namespace moteur
