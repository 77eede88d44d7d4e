#pragma once
// Helpers of the board-primitive tests: positions from diagrams, lists as vectors, and a check
// that the chain table agrees with a full rebuild.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/moteur.h"
#include "tests/common/diagram.h"
#include "tests/engine/board/preparation.h"

namespace moteur::essai {

inline bool sansdoublon(std::vector<TPoint> v) {
  std::sort(v.begin(), v.end(),
            [](TPoint a, TPoint b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
  return std::adjacent_find(v.begin(), v.end()) == v.end();
}

// "" when the table carries, for every stone, the liberties of a full rebuild and, on exactly
// one stone per chain, the chain's size (heads may differ after incremental updates).
inline std::string tableconforme(const TPlateau& goban) {
  const TInfoChaines table = infochaines;
  calculeinfochaines(goban);
  const TInfoChaines refaite = infochaines;
  infochaines = table;
  const int32_t n = taille();
  for (int32_t x = 1; x <= n; ++x)
    for (int32_t y = 1; y <= n; ++y) {
      const int32_t i = indice(x, y);
      if (table[i].libertes != refaite[i].libertes)
        return "liberties at " + std::to_string(x) + "," + std::to_string(y);
      if (refaite[i].pierres == 0) continue;
      TCarte chaine = cartezero;
      marquelachaine(goban, chaine, x, y, 0);
      int tetes = 0, taillelue = 0;
      for (int32_t j = 0; j < 361; ++j)
        if (chaine[j] != 0 && table[j].pierres != 0) {
          ++tetes;
          taillelue = table[j].pierres;
        }
      if (tetes != 1 || taillelue != refaite[i].pierres)
        return "count of the chain at " + std::to_string(x) + "," + std::to_string(y);
    }
  return "";
}

}  // namespace moteur::essai
