#pragma once
// Small helpers the invasion files share.

#include <cstdint>

#include "engine/board/etat.h"
#include "engine/board/types.h"

namespace moteur::invasions {

// Whether (x, y) lies on the board of the game.
inline bool surleplateau(int32_t x, int32_t y) {
  return x >= 1 && x <= taille() && y >= 1 && y <= taille();
}

// Appends (x, y) unless listed; a full list takes nothing more.
inline void ajouteunique(TListe liste, int32_t x, int32_t y) {
  if (liste.pleine()) return;
  for (int32_t i = 1; i <= liste.nombre(); ++i)
    if (liste[i].x == x && liste[i].y == y) return;
  liste.ajoute(x, y);
}

}  // namespace moteur::invasions
