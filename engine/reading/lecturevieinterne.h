#pragma once
// The search shared by the three life/capture count readings (lecturevie.cpp); the twin
// readings (lecturevie2.cpp) set up their own context through it.

#include <cstdint>

#include "engine/board/types.h"

namespace moteur {

enum class TVarianteCompte {
  vie,             // lecturevieoucapture
  vie2,            // lecturevieoucapture2: wider generation, live attacker stones count
  voisinsfaibles,  // lecturevoisinsfaibles: only gains of groups linked to a strong group
};

// The weak list of lecturevoisinsfaibles: (x, y), then the liberties of the chains of c next to
// it with at most 2 liberties. Four such chains of two liberties fill it to 9 entries.
using TListeVoisinsFaibles = TListeCoords<9>;

// Runs one count reading from its root: budget, horizon and limit from the level, area mask
// (with the live attacker stones for the twin readings), root node, node accounting. `faibles`
// is the weak list of the weak-neighbour reading, null for the others.
int32_t lecturecompteracine(TVarianteCompte variante, uint8_t a, uint8_t b, uint8_t c,
                            TPlateau& goban, int32_t x, int32_t y, int32_t t, int32_t limite,
                            const TListeVoisinsFaibles* faibles);

}  // namespace moteur
