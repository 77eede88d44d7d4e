// Territory counts of a position.

#include "engine/reading/comptage.h"

#include "engine/board/etat.h"
#include "engine/board/regions.h"

namespace moteur {

// Each region is started from an empty point that no walk has reached yet, and all of its points
// go into vus, so no region is counted twice. Example: a region of 5 points owned by black with
// etat 1, 2 of them dead white stones, adds 2 for the prisoners and 5 for the points, 7 in all.
void comptageterritoire(TCarte& mortes, const TPlateau& goban, int32_t& blancs, int32_t& noirs) {
  const int32_t n = taille();
  blancs = 0;
  noirs = 0;
  mortes = cartezero;
  TCarte vus = cartezero;
  for (int32_t x = 1; x <= n; ++x)
    for (int32_t y = 1; y <= n; ++y) {
      const int32_t i = indice(x, y);
      if (goban[i] != vide || vus[i] != 0) continue;
      // The region's own visited map tells which points belong to it.
      TCarte region = cartezero;
      int32_t nombre = 0;
      int32_t etat = 0;
      uint8_t proprietaire = vide;
      zoneproprietaire(nombre, etat, proprietaire, goban, region, x, y, 0);
      // Bound to blancs whenever the owner is not noir; it changes only when etat is 1.
      int32_t& compte = proprietaire == noir ? noirs : blancs;
      const uint8_t prisonnier = proprietaire == noir ? blanc : noir;
      for (int32_t j = 0; j < 361; ++j) {
        if (region[j] == 0) continue;
        vus[j] = 1;
        if (etat == 1 && goban[j] == prisonnier && pionsmorts[j] != 0) {
          mortes[j] = 1;
          ++compte;
        }
      }
      if (etat == 1) compte += nombre;
    }
}

// Each empty point scores at most once, and each dead stone adds valeurmort to the other colour:
// with valeurmort 2, a dead white stone gives noirs 2. Living stones add nothing.
void comptageterritoiredeuxcamps(int32_t& noirs, int32_t& blancs, int32_t valeurmort,
                                 int32_t distance, int32_t /*inutilise1*/, int32_t /*inutilise2*/,
                                 const TPlateau& goban) {
  const int32_t n = taille();
  noirs = 0;
  blancs = 0;
  // Whether the full column and row through (x, y) hold no living stone.
  const auto lignesvides = [&](int32_t x, int32_t y) {
    for (int32_t k = 1; k <= n; ++k) {
      const int32_t c = indice(k, y);
      if (k != x && goban[c] != vide && pionsmorts[c] == 0) return false;
    }
    for (int32_t k = 1; k <= n; ++k) {
      const int32_t r = indice(x, k);
      if (k != y && goban[r] != vide && pionsmorts[r] == 0) return false;
    }
    return true;
  };
  for (int32_t x = 1; x <= n; ++x)
    for (int32_t y = 1; y <= n; ++y) {
      const int32_t i = indice(x, y);
      const uint8_t v = goban[i];
      if (v == vide) {
        uint8_t proprietaire = proprietairepoint(goban, x, y, distance);
        // The fallback applies only when the four lines give no owner; dead stones on the two full
        // lines do not block it.
        if (proprietaire == vide && carteterritoire[i] != vide && lignesvides(x, y))
          proprietaire = carteterritoire[i];
        if (proprietaire == blanc) ++blancs;
        if (proprietaire == noir) ++noirs;
      } else if (pionsmorts[i] != 0) {
        if (v == blanc) noirs += valeurmort;
        if (v == noir) blancs += valeurmort;
      }
    }
}

}  // namespace moteur
