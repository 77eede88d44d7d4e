// The moyo map.

#include "engine/board/moyo.h"

#include "engine/board/etat.h"
#include "engine/board/influence.h"
#include "engine/board/pas.h"
#include "engine/board/trace.h"
#include "engine/board/voisins.h"

namespace moteur {

void etiquettezonerec(const TPlateau& t, TCarteEntiers& zones, int32_t etiquette, int32_t x,
                      int32_t y, int32_t depuis) {
  const int32_t i = indice(x, y);
  // The label is written before the neighbours are visited, so the `zones[j] != etiquette` test
  // stops the walk from entering this point again and looping around a ring of equal values.
  zones[i] = etiquette;
  pas::voisins(x, y, depuis, [&](int32_t nx, int32_t ny, int32_t d) {
    const int32_t j = indice(nx, ny);
    if (zones[j] != etiquette && t[j] == t[i]) etiquettezonerec(t, zones, etiquette, nx, ny, d);
    return false;
  });
}

void traitementbords(const TCarteEntiers& influence, TPlateau& b, int32_t x, int32_t y) {
  const int32_t n = taille();
  const bool coin = (x == 1 || x == n) && (y == 1 || y == n);
  if (coin) return;
  // The inward step perpendicular to the point's edge.
  int32_t dx = 0;
  int32_t dy = 0;
  if (x == 1)
    dx = 1;
  else if (x == n)
    dx = -1;
  else if (y == 1)
    dy = 1;
  else if (y == n)
    dy = -1;
  else
    return;  // not an edge point
  const int32_t i = indice(x, y);
  // Positive influence gives black and negative gives white. Zero influence leaves the point as it
  // is.
  const int32_t signe = influence[i] > 0 ? 1 : influence[i] < 0 ? -1 : 0;
  if (signe == 0) return;
  const uint8_t couleur = signe > 0 ? noir : blanc;
  // Five points inward at most; a board of fewer than seven lines ends the walk at its far
  // edge, which counts as a walk gone to its end.
  for (int32_t k = 1; k <= 5; ++k) {
    const int32_t a = x + k * dx;
    const int32_t c = y + k * dy;
    if (a < 1 || a > n || c < 1 || c > n) break;
    const int32_t j = indice(a, c);
    // Reaching a stone of the colour ends the walk as a success, even before five points.
    if (b[j] == couleur) break;
    // One inward point with zero or opposite influence cancels the whole change. For example, with
    // signe -1 a point of influence 2 gives -2 <= 0, so the function returns.
    if (influence[j] * signe <= 0) return;
  }
  b[i] = couleur;
}

uint8_t avanceverslebord(uint8_t valeur, int32_t x, int32_t y, const TCarte& h) {
  const int32_t n = taille();
  const int32_t d = distanceaubord[indice(x, y)];
  const auto touche = [&](int32_t j) { return h[j] != 0 && h[j] != valeur; };
  const auto surplateau = [&](int32_t a, int32_t b) {
    return a >= 1 && a <= n && b >= 1 && b <= n;
  };
  // Handles the two main diagonals. On a 19 board, (4, 16) is on one because 4 + 16 = 20.
  if (x == y || x + y == n + 1) {
    for (int32_t dx = -1; dx <= 1; dx += 2)
      for (int32_t dy = -1; dy <= 1; dy += 2) {
        if (!surplateau(x + dx, y + dy)) continue;
        const int32_t j = indice(x + dx, y + dy);
        if (distanceaubord[j] > d && touche(j)) return 1;
      }
    const TListeVoisins& voisins = tablevoisins[indice(x, y)];
    for (int32_t k = 1; k <= voisins.nombre(); ++k) {
      const int32_t j = indice(voisins[k].x, voisins[k].y);
      if (distanceaubord[j] >= d && touche(j)) return 1;
    }
    return 0;
  }
  const TListeVoisins& voisins = tablevoisins[indice(x, y)];
  for (int32_t k = 1; k <= voisins.nombre(); ++k) {
    const int32_t j = indice(voisins[k].x, voisins[k].y);
    // Off the diagonals, only the first listed neighbour that is farther from the edge decides.
    // Any later inward neighbour is not looked at.
    if (distanceaubord[j] > d) return touche(j) ? 1 : 0;
  }
  return 0;
}

void calculmoyo(const TPlateau& goban, TCarte& sortie, const TCarte& marques) {
  const int32_t n = taille();
  sortie.fill(vide);

  // 1-2. The board without the marked stones, and its influence.
  TPlateau b = goban;
  // The mask is read over all 361 entries whatever the board size. Every stone marked there is
  // removed before influence is computed.
  for (int32_t i = 0; i < 361; ++i)
    if (marques[i] != 0) b[i] = vide;
  TCarteEntiers influence{};
  diffusioninfluence(b, influence, 6);
  diffusionbords(b, influence);

  // 3. Empty points that influence clearly gives to a colour.
  TPlateau t = b;
  for (int32_t x = 1; x <= n; ++x)
    for (int32_t y = 1; y <= n; ++y) {
      const int32_t i = indice(x, y);
      if (b[i] != vide) continue;
      if (influence[i] > 0 && !voisindecouleur(b, blanc, x, y))
        t[i] = noir;
      else if (influence[i] < 0 && !voisindecouleur(b, noir, x, y))
        t[i] = blanc;
    }

  // 4. Edge points under a colour's influence that holds inward join that colour.
  for (int32_t x = 1; x <= n; ++x)
    for (int32_t y = 1; y <= n; ++y) {
      const int32_t i = indice(x, y);
      // This step writes into `b`, not `t`, which was copied before it. An edge point given here
      // can become one of the hull's stones in step 5, but it does not change how the areas are
      // labelled.
      if (pointsdubord[i] != 0 && influence[i] != 0 && b[i] == vide)
        traitementbords(influence, b, x, y);
    }

  // 5. Each area, its hull, the hull grown to the edge.
  TCarteEntiers zones{};
  int32_t etiquette = 0;
  for (int32_t x = 1; x <= n; ++x)
    for (int32_t y = 1; y <= n; ++y) {
      const int32_t i = indice(x, y);
      // Each coloured point that no earlier area has claimed starts a new area with the next
      // label.
      if (zones[i] != 0 || t[i] == vide) continue;
      const uint8_t c = t[i];
      // Relies on the colours being 0 and 1.
      const uint8_t autre = 1 - c;
      ++etiquette;
      etiquettezonerec(t, zones, etiquette, x, y, 0);

      TCarte pierres = cartezero;
      for (int32_t a = 1; a <= n; ++a)
        for (int32_t e = 1; e <= n; ++e) {
          const int32_t j = indice(a, e);
          // Only stones of the area's colour in `b` seed the hull; empty points that influence
          // assigned to the colour do not.
          if (zones[j] == etiquette && b[j] == c) pierres[j] = 1;
        }
      TCarte h = cartezero;
      relaisenveloppeconvexe(pierres, h, n);

      // Third line, then second, then first: a ring grows from the one inside it.
      const auto anneau = [&](int32_t distance, uint8_t valeur, bool horszone) {
        for (int32_t a = 1; a <= n; ++a)
          for (int32_t e = 1; e <= n; ++e) {
            const int32_t j = indice(a, e);
            if (distanceaubord[j] != distance || h[j] != 0) continue;
            // Ring 2 grows only over the area's own points. Rings 1 and 0 may also take unlabelled
            // empty points that have no neighbour of the other colour.
            const bool candidat =
                zones[j] == etiquette ||
                (horszone && zones[j] == 0 && t[j] == vide && !voisindecouleur(t, autre, a, e));
            if (!candidat || avanceverslebord(valeur, a, e, h) == 0) continue;
            // Each ring has its own value, and `touche` ignores `valeur`. A point written in the
            // current pass therefore cannot carry the ring along itself: for ring 1 (value 5), a
            // neighbour holding 6 from ring 2 counts, but a neighbour that just got 5 does not.
            h[j] = valeur;
            // A point is labelled only when it was unlabelled or already in this area, so no point
            // ever gets a second area.
            zones[j] = etiquette;
          }
      };
      anneau(2, 6, false);
      anneau(1, 5, true);
      anneau(0, 4, true);

      for (int32_t a = 1; a <= n; ++a)
        for (int32_t e = 1; e <= n; ++e) {
          const int32_t j = indice(a, e);
          if (zones[j] == etiquette && h[j] != 0) sortie[j] = c;
        }
    }
}

}  // namespace moteur
