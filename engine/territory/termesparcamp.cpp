/*
 * Per-side position terms of a stone. Each adds +v through `signe` when the stone's side equals
 * `reference`, and -v otherwise. They read the territory, influence, dead and chain maps.
 * `bonusregionvide` and `valeurpierrebord` empty the stone's point for their reading and restore
 * it before returning. `masquezonecouleur` builds the mask that `valeurzonelocale` needs, and
 * `valeurpierrebord` combines the two.
 */
#include "engine/territory/termesparcamp.h"

#include <algorithm>

#include "engine/board/connexions.h"
#include "engine/board/etat.h"
#include "engine/board/parcours.h"
#include "engine/board/remplissages.h"
#include "engine/board/voisins.h"
#include "engine/reading/escaliers.h"

namespace moteur {

namespace {

void signe(int32_t& score, bool propre, int32_t v) { score += propre ? v : -v; }

// Empty points and dead stones both count as nothing there.
bool mortoupas(const TPlateau& goban, int32_t i) { return goban[i] == vide || pionsmorts[i] != 0; }

// The empty region through (x, y) inside the window; the stones met next to it.
struct TRegionVide {
  const TPlateau& goban;
  uint8_t joueur;
  int32_t xmin, xmax, ymin, ymax;
  TCarte vus{};
  TCarte chaines{};
  int32_t n = 0;
  bool touche = false;

  // Flood fill through empty points inside the window. Chains of `joueur` count once each, because
  // `marquelachaine` marks the whole chain. A live stone of the other colour sets `touche`, and
  // dead ones only stop the fill.
  void parcourt(int32_t x, int32_t y) {
    if (x < xmin || x > xmax || y < ymin || y > ymax) return;
    const int32_t i = indice(x, y);
    if (vus[i] != 0) return;
    vus[i] = 1;
    const uint8_t v = goban[i];
    if (v == vide) {
      const TListeVoisins& vois = tablevoisins[i];
      for (int32_t k = 1; k <= vois.nombre(); ++k) parcourt(vois[k].x, vois[k].y);
    } else if (v == joueur) {
      if (chaines[i] == 0) {
        ++n;
        marquelachaine(goban, chaines, x, y, 0);
      }
    } else if (pionsmorts[i] == 0) {
      touche = true;
    }
  }
};

}  // namespace

void bonusregionvide(TPlateau& goban, int32_t& score, uint8_t joueur, uint8_t reference, int32_t x,
                     int32_t y, int32_t demitaille) {
  const int32_t n = taille();
  const int32_t ici = indice(x, y);
  const uint8_t pierre = goban[ici];
  // The point is emptied so the fill starts from it and passes through it.
  goban[ici] = vide;
  TRegionVide r{goban,
                joueur,
                std::max(1, x - demitaille),
                std::min(n, x + demitaille),
                std::max(1, y - demitaille),
                std::min(n, y + demitaille)};
  r.parcourt(x, y);
  int32_t compte = r.n;
  // Nothing scores unless the region touches a live opponent stone. A count of 0 still calls
  // `signe`, but adds nothing.
  if (r.touche) {
    if (compte > 0) {
      if (voisin8ennemi(goban, joueur, x, y)) {
        int32_t f = 0;
        const TListeVoisins& vois = tablevoisins[ici];
        for (int32_t k = 1; k <= vois.nombre(); ++k)
          if (goban[indice(vois[k].x, vois[k].y)] == vide) ++f;
        // With an enemy in the 8-neighbourhood and f empty neighbours, the count doubles when it
        // is below f, and f is added otherwise. Example: 1 with f = 3 gives 2, and 4 with f = 2
        // gives 6.
        compte = compte < f ? 2 * compte : compte + f;
      } else {
        compte /= 2;
      }
    }
    signe(score, joueur == reference, compte);
  }
  goban[ici] = pierre;
}

void bonuspierrebasse(const TPlateau& goban, int32_t& score, uint8_t reference, int32_t x,
                      int32_t y) {
  const int32_t n = taille();
  // Corner points never score, and a single-stone chain scores 2 less.
  if ((x == 1 || x == n) && (y == 1 || y == n)) return;
  const int32_t ici = indice(x, y);
  const uint8_t s = goban[ici];
  if (s == vide) return;
  const uint8_t o = autrecouleur(s);
  const bool propre = s == reference;
  const int32_t a = infochaines[ici].pierres == 1 ? 2 : 0;
  auto sur = [n](int32_t u, int32_t v) { return u >= 1 && u <= n && v >= 1 && v <= n; };
  auto tient = [&](int32_t u, int32_t v, uint8_t c) {
    return sur(u, v) && goban[indice(u, v)] == c;
  };
  // Every point between the stone and the edge, along (dx, dy), empty or dead.
  auto dessousvide = [&](int32_t dx, int32_t dy) {
    for (int32_t u = x + dx, v = y + dy; sur(u, v); u += dx, v += dy)
      if (!mortoupas(goban, indice(u, v))) return false;
    return true;
  };
  // The edges in the order low x, low y, high x, high y: (dx, dy) points towards the edge.
  const int32_t dxs[4] = {-1, 0, 1, 0}, dys[4] = {0, -1, 0, 1};
  auto proche = [&](int32_t k) {
    switch (k) {
      case 0: return x <= 4;
      case 1: return y <= 4;
      case 2: return x >= n - 3;
      default: return y >= n - 3;
    }
  };
  // With a live enemy stone nearby, an edge point scores 7 - a. Otherwise the stone scores 5 - a
  // at the first near edge that has nothing alive below it and no enemy stone on its two diagonal
  // points towards that edge.
  if (voisin8ennemivivant(goban, x, y)) {
    if (pointsdubord[ici] != 0) {
      signe(score, propre, 7 - a);
      return;
    }
    for (int32_t k = 0; k < 4; ++k) {
      if (!proche(k)) continue;
      const int32_t dx = dxs[k], dy = dys[k];
      if (!dessousvide(dx, dy)) continue;
      // The two diagonal points of the stone towards that edge.
      const bool diag = dx != 0 ? (tient(x + dx, y - 1, o) || tient(x + dx, y + 1, o))
                                : (tient(x - 1, y + dy, o) || tient(x + 1, y + dy, o));
      if (diag) continue;
      signe(score, propre, 5 - a);
      return;
    }
    return;
  }
  for (int32_t k = 0; k < 4; ++k) {
    if (!proche(k)) continue;
    const int32_t dx = dxs[k], dy = dys[k];
    // Walk away from the edge up to the fifth line.
    bool trouve = false;
    // The walk starts one step away from the edge. Example: on the low-x edge with x = 3, it
    // visits x = 4 and 5. The first stone met must be a live enemy stone.
    int32_t u = x - dx, v = y - dy;
    for (;;) {
      const bool dedans = dx < 0 ? u <= 5 : dx > 0 ? u >= n - 4 : dy < 0 ? v <= 5 : v >= n - 4;
      if (!dedans || !sur(u, v)) break;
      const int32_t j = indice(u, v);
      if (goban[j] != vide) {
        trouve = goban[j] == o && pionsmorts[j] == 0;
        break;
      }
      u -= dx;
      v -= dy;
    }
    if (!trouve) continue;
    const bool ligne1 = dx != 0 ? (x == 1 || x == n) : (y == 1 || y == n);
    if (!ligne1 && !dessousvide(dx, dy)) continue;
    signe(score, propre, 5 - a);
    return;
  }
}

void bonuspierreenzoneadverse(const TPlateau& goban, int32_t& score, uint8_t reference,
                              int32_t /*inutilise*/, int32_t x, int32_t y, int32_t dispense) {
  const int32_t ici = indice(x, y);
  const uint8_t s = goban[ici];
  if (s == vide) return;
  const uint8_t o = autrecouleur(s);
  const uint8_t t = carteterritoire[ici];
  // A stone inside its own territory never scores. Any other stone must touch a live enemy chain
  // in atari.
  if (t == s) return;
  bool cible = false;
  const TListeVoisins& vois = tablevoisins[ici];
  for (int32_t k = 1; k <= vois.nombre() && !cible; ++k) {
    const int32_t j = indice(vois[k].x, vois[k].y);
    cible = goban[j] == o && infochaines[j].libertes == 1 && pionsmorts[j] == 0;
  }
  if (!cible) return;
  const bool vivante = pionsmorts[ici] == 0 && infochaines[ici].libertes > 1;
  // Inside enemy territory the term is 25, with `dispense` lifting the need to be alive. Elsewhere
  // it is 15, and only for a live stone.
  if (t == o) {
    if (dispense == 0 && !vivante) return;
    signe(score, s == reference, 25);
  } else if (vivante) {
    signe(score, s == reference, 15);
  }
}

namespace {

// Depth 0 or 1 gives 5, depth 2 gives 3, depths 3 and 4 give 2, and deeper levels give 1.
int32_t poidsprofondeur(int32_t profondeur) {
  if (profondeur <= 1) return 5;
  if (profondeur == 2) return 3;
  if (profondeur <= 4) return 2;
  return 1;
}

}  // namespace

void bonusprisecertainevoisine(TPlateau& goban, int32_t& score, uint8_t reference, int32_t prises,
                               int32_t profondeur, int32_t x, int32_t y) {
  const int32_t ici = indice(x, y);
  const uint8_t s = goban[ici];
  if (s == vide) return;
  const uint8_t o = autrecouleur(s);
  const int32_t zone = (carteterritoire[ici] == o || carteinfluence[ici] == o) ? 6 : 0;
  TListeCoords<300> liste;
  // After a capture, the adjacent enemy chains are gathered. Otherwise only the direct enemy
  // neighbours are checked.
  if (prises != 0) {
    TCarte vus = cartezero;
    chaineennemisadjacents(goban, liste, vus, x, y, 0);
  } else {
    const TListeVoisins& vois = tablevoisins[ici];
    for (int32_t k = 1; k <= vois.nombre(); ++k)
      if (goban[indice(vois[k].x, vois[k].y)] == o) liste.ajoute(vois[k].x, vois[k].y);
  }
  for (int32_t k = 1; k <= liste.nombre(); ++k) {
    const TPoint q = liste[k];
    const int32_t j = indice(q.x, q.y);
    if (goban[j] != o || pionsmorts[j] != 0) continue;
    const uint8_t l = infochaines[j].libertes;
    const bool prise =
        (l == 1 && chainesansvoisinatari(goban, q.x, q.y)) ||
        (l == 2 && chainesansvoisinfaible(goban, q.x, q.y) && detectesca(goban, 1, q.x, q.y));
    if (!prise) continue;
    // Only the first sure capture scores. Example: depth 2 in the enemy's area on an edge point
    // gives (3 + 6) * 2 = 18.
    int32_t m = poidsprofondeur(profondeur) + zone;
    if (pointsdubord[j] != 0) m *= 2;
    signe(score, s == reference, m);
    return;
  }
}

void masquezonecouleur(TCarte& sortie, const TPlateau& goban, uint8_t c, uint8_t autre,
                       int32_t etapes) {
  const int32_t n = taille();
  sortie = cartezero;
  for (int32_t x = 1; x <= n; ++x)
    for (int32_t y = 1; y <= n; ++y) {
      const int32_t i = indice(x, y);
      if (carteterritoire[i] == c || carteinfluence[i] == c) sortie[i] = 1;
    }
  // Empty points with two marked neighbours are added, judged on the seed, so additions do not
  // cascade within this pass.
  TCarte avant = sortie;
  for (int32_t x = 1; x <= n; ++x)
    for (int32_t y = 1; y <= n; ++y) {
      const int32_t i = indice(x, y);
      if (goban[i] == vide && deuxvoisinsmarques(avant, goban, x, y)) sortie[i] = 1;
    }
  // Each further step grows the mask only within the three lines nearest each edge, onto empty
  // points touching no stone of `autre`.
  for (int32_t e = 0; e < etapes; ++e) {
    avant = sortie;
    for (int32_t x = 1; x <= n; ++x)
      for (int32_t y = 1; y <= n; ++y) {
        const int32_t i = indice(x, y);
        const bool bord = x < 4 || x >= n - 2 || y < 4 || y >= n - 2;
        if (goban[i] == vide && bord && sortie[i] == 0 && voisinmarque3(avant, goban, x, y) &&
            !voisindecouleur(goban, autre, x, y))
          sortie[i] = 1;
      }
  }
}

namespace {

int32_t valeurpoint(int32_t i, uint8_t c) {
  if (carteterritoire[i] == c) return 3;
  if (carteinfluence[i] == c) return 2;
  return 1;
}

}  // namespace

// A point off the mask is worth 0. A point with any neighbour off the mask is worth only its own
// value. Example: a territory point with four empty neighbours, two in territory and two in
// influence, gives 3 + 6 + 4 = 13.
int32_t valeurzonelocale(const TPlateau& goban, const TCarte& masque, uint8_t c, int32_t x,
                         int32_t y) {
  const int32_t ici = indice(x, y);
  if (masque[ici] == 0) return 0;
  const int32_t propre = valeurpoint(ici, c);
  int32_t v = propre;
  const TListeVoisins& vois = tablevoisins[ici];
  for (int32_t k = 1; k <= vois.nombre(); ++k) {
    const int32_t j = indice(vois[k].x, vois[k].y);
    if (masque[j] == 0) return propre;
    if (goban[j] == vide) v += valeurpoint(j, c);
  }
  return v;
}

int32_t valeurpierrebord(const TCarte& masque, TPlateau& goban, uint8_t pierre, uint8_t c,
                         int32_t x, int32_t y) {
  const int32_t n = taille();
  // The three outer lines double the value. A stone that `pionlieousautsauvegarde` reports as
  // linked divides it by 2 rather than 8. Example: f 2, h 13, g 8 gives 130 / 8 = 16 after integer
  // division.
  const int32_t f = (x > 3 && x < n - 2 && y > 3 && y < n - 2) ? 1 : 2;
  const int32_t g =
      pionlieousautsauvegarde(pionsmortscritereordi, goban, x, y, pierre, c) != 0 ? 2 : 8;
  const int32_t ici = indice(x, y);
  const uint8_t ancien = goban[ici];
  goban[ici] = vide;
  const int32_t h = valeurzonelocale(goban, masque, c, x, y);
  goban[ici] = ancien;
  return f * h * 5 / g;
}

}  // namespace moteur
