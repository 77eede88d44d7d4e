// The self-atari test. It reads only the point's neighbours (in `tablevoisins` order), the
// neighbours of at most two of them and their liberty bytes: it runs in the readings' inner
// loops.

#include "engine/board/autoatari.h"

#include "engine/board/voisins.h"

namespace moteur {

uint8_t testautoatari(const TPlateau& goban, uint8_t couleur, int32_t x, int32_t y) {
  if (distanceaubord[indice(x, y)] == 1 && drapeaupassecapture != 0)
    return testautoatarilignedeux(goban, couleur, x, y);

  TPoint libre;          // the empty neighbour met
  bool amie = false;     // an own chain with two liberties
  bool ennemie = false;  // an enemy chain with two liberties
  const TListeVoisins& v = tablevoisins[indice(x, y)];
  for (int32_t k = 1; k <= v.nombre(); ++k) {
    const int32_t i = indice(v[k].x, v[k].y);
    const uint8_t w = goban[i];
    const uint8_t l = infochaines[i].libertes;
    if (w == couleur) {
      if (l == 1) continue;  // its only liberty is (x, y): it brings nothing
      if (l != 2 || libre.x != 0 || amie) return 0;
      amie = true;
    } else if (w == vide) {
      if (libre.x != 0 || amie) return 0;
      libre = v[k];
    } else if (l == 1) {
      return 0;  // the move captures
    } else if (l == 2) {
      ennemie = true;
    }
  }
  if (!ennemie || libre.x == 0) return 1;
  // One liberty left, while the enemy chain is put in atari: a self-atari only when the
  // opponent can take the last liberty safely.
  return jouablesansatari(goban, couleur, libre.x, libre.y) ? 1 : 0;
}

uint8_t testautoatarilignedeux(const TPlateau& goban, uint8_t couleur, int32_t x, int32_t y) {
  int32_t vides = 0;
  TPoint bord, autre;  // E1: a liberty on the first line; E2: the other one
  bool amie = false, ennemie = false;
  const TListeVoisins& v = tablevoisins[indice(x, y)];
  for (int32_t k = 1; k <= v.nombre(); ++k) {
    const int32_t i = indice(v[k].x, v[k].y);
    const uint8_t w = goban[i];
    const uint8_t l = infochaines[i].libertes;
    if (w == couleur) {
      if (l == 1) continue;
      if (l != 2 || vides > 0 || amie) return 0;
      amie = true;
    } else if (w == vide) {
      if (amie) return 0;
      if (++vides > 2) return 0;
      if (pointsdubord[i] != 0 && bord.x == 0)
        bord = v[k];
      else
        autre = v[k];
    } else if (l == 1) {
      return 0;
    } else if (l == 2) {
      ennemie = true;
    }
  }
  if (vides <= 1) return 1;
  if (ennemie || bord.x == 0 || autre.x == 0) return 0;

  // Running along the first line would connect or capture.
  const TListeVoisins& vb = tablevoisins[indice(bord.x, bord.y)];
  for (int32_t k = 1; k <= vb.nombre(); ++k) {
    const int32_t i = indice(vb[k].x, vb[k].y);
    const uint8_t w = goban[i];
    const uint8_t l = infochaines[i].libertes;
    if (w == couleur && l >= 2) return 0;
    if (w != couleur && w != vide && l == 1) return 0;
  }
  // The opponent takes the other liberty comfortably when it is open or touches a strong
  // enemy chain (the tested point, empty, counts as open).
  int32_t ouverts = 0;
  const TListeVoisins& va = tablevoisins[indice(autre.x, autre.y)];
  for (int32_t k = 1; k <= va.nombre(); ++k) {
    const int32_t i = indice(va[k].x, va[k].y);
    const uint8_t w = goban[i];
    if (w == vide) {
      if (++ouverts >= 3) return 1;
    } else if (w != couleur && infochaines[i].libertes > 2) {
      return 1;
    }
  }
  return 0;
}

}  // namespace moteur
