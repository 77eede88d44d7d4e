// Empty-point expansions and the empty corner test. The gatherers run once per search node in
// the candidate generators: they allocate nothing, and the shared mark map keeps them from
// testing a point twice for one list.

#include "engine/board/expansions.h"

#include <algorithm>

namespace moteur {

namespace {

// Calls f(px, py) for the eight points around (x, y) on the board, in the order above.
template <class F>
inline void huitpoints(int32_t x, int32_t y, F&& f) {
  const int32_t n = taille();
  const int32_t dx[] = {1, 1, 1, 0, -1, -1, -1, 0};
  const int32_t dy[] = {0, 1, -1, 1, 0, 1, -1, -1};
  for (int k = 0; k < 8; ++k) {
    const int32_t px = x + dx[k], py = y + dy[k];
    if (px >= 1 && px <= n && py >= 1 && py <= n) f(px, py);
  }
}

// The four neighbours in the order (x + 1, y), (x, y + 1), (x - 1, y), (x, y - 1).
template <class F>
inline void quatrepoints(int32_t x, int32_t y, F&& f) {
  const int32_t n = taille();
  const int32_t dx[] = {1, 0, -1, 0};
  const int32_t dy[] = {0, 1, 0, -1};
  for (int k = 0; k < 4; ++k) {
    const int32_t px = x + dx[k], py = y + dy[k];
    if (px >= 1 && px <= n && py >= 1 && py <= n) f(px, py);
  }
}

inline void ajoutesilibre(TCarte& marques, const TPlateau& goban, TListe liste, int32_t x,
                          int32_t y) {
  const int32_t i = indice(x, y);
  if (goban[i] != vide || marques[i] != 0) return;
  marques[i] = 1;
  liste.ajoute(x, y);
}

// Window of radius r around (x, y), corners left out. True when it covers the whole board.
bool fenetrevides(TCarte& marques, const TPlateau& goban, TListe liste, int32_t x, int32_t y,
                  int32_t r) {
  const int32_t n = taille();
  const int32_t xmin = std::max(1, x - r), xmax = std::min(n, x + r);
  const int32_t ymin = std::max(1, y - r), ymax = std::min(n, y + r);
  for (int32_t px = xmin; px <= xmax; ++px)
    for (int32_t py = ymin; py <= ymax; ++py) {
      if ((px == xmin || px == xmax) && (py == ymin || py == ymax)) continue;
      ajoutesilibre(marques, goban, liste, px, py);
    }
  return xmin == 1 && xmax == n && ymin == 1 && ymax == n;
}

}  // namespace

void unseulvoisinvide(TPoint& sortie, const TPlateau& goban, int32_t x, int32_t y) {
  // Always written: callers that read the second coordinate never see a stale one.
  sortie = TPoint{};
  const uint8_t v = goban[indice(x, y)];
  TPoint trouve;
  bool echec = false;
  quatrepoints(x, y, [&](int32_t px, int32_t py) {
    if (echec) return;
    const uint8_t w = goban[indice(px, py)];
    if (w == vide) {
      if (trouve.x != 0) echec = true;
      trouve = TPoint{px, py};
    } else if (w == v) {
      echec = true;
    }
  });
  if (!echec) sortie = trouve;
}

void ajoutevidesautourde2points(TCarte& marques, const TPlateau& goban, TListe liste, int32_t x1,
                                int32_t y1, int32_t x2, int32_t y2) {
  huitpoints(x1, y1, [&](int32_t px, int32_t py) { ajoutesilibre(marques, goban, liste, px, py); });
  quatrepoints(x2, y2,
               [&](int32_t px, int32_t py) { ajoutesilibre(marques, goban, liste, px, py); });
}

void ajoutevides8voisins(const TPlateau& goban, TListe liste, int32_t x, int32_t y) {
  huitpoints(x, y, [&](int32_t px, int32_t py) {
    if (goban[indice(px, py)] == vide) liste.ajoute(px, py);
  });
}

void ajoutevides8voisinsnonmarques(TCarte& marques, const TPlateau& goban, TListe liste, int32_t x,
                                   int32_t y) {
  ajoutesilibre(marques, goban, liste, x, y);
  huitpoints(x, y, [&](int32_t px, int32_t py) { ajoutesilibre(marques, goban, liste, px, py); });
}

void expansionfenetrevides(TCarte& marques, const TPlateau& goban, TListe liste, int32_t x1,
                           int32_t y1, int32_t x2, int32_t y2, int32_t rayon) {
  for (int32_t r = rayon;; ++r) {
    fenetrevides(marques, goban, liste, x1, y1, r);
    const bool plateau = fenetrevides(marques, goban, liste, x2, y2, r);
    if (liste.nombre() > 6 || plateau) return;
  }
}

uint8_t quartdeplateauvide(const TPlateau& goban, int32_t x, int32_t y, uint8_t /*k*/) {
  const int32_t n = taille();
  const int32_t m = n / 2 + 1;
  if (pointsdubord[indice(x, y)] != 0 || x == m || y == m) return 0;
  const int32_t x0 = x < m ? 1 : x, x1 = x < m ? x : n;
  const int32_t y0 = y < m ? 1 : y, y1 = y < m ? y : n;
  for (int32_t px = x0; px <= x1; ++px)
    for (int32_t py = y0; py <= y1; ++py)
      if ((px != x || py != y) && goban[indice(px, py)] != vide) return 0;
  return 1;
}

}  // namespace moteur
