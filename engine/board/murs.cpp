// Wall closing. Steps 2 to 6 decide on the board as it was when the step began and write
// afterwards, so that a step never builds on its own fills (the diagonal part of step 3 and
// the first-line closure are the exceptions: they work in place, on purpose, so that one
// diagonal closed stops the next one from closing twice).

#include "engine/board/murs.h"

#include <functional>

#include <algorithm>

#include "engine/board/etat.h"
#include "engine/board/voisins.h"

namespace moteur {

namespace {

// Board access by coordinates; every caller keeps (x, y) on the N x N block.
struct Vue {
  const TPlateau& g;
  uint8_t operator()(int32_t x, int32_t y) const { return g[indice(x, y)]; }
};

// Liberties of the chain on (x, y) before the transform.
uint8_t libertes(int32_t x, int32_t y) { return infochaines[indice(x, y)].libertes; }

// No stone of `adversaire` in rows x1..x2, columns y1..y2.
bool blocsans(const TPlateau& goban, uint8_t adversaire, int32_t x1, int32_t x2, int32_t y1,
              int32_t y2) {
  for (int32_t x = x1; x <= x2; ++x)
    for (int32_t y = y1; y <= y2; ++y)
      if (goban[indice(x, y)] == adversaire) return false;
  return true;
}

}  // namespace

void TCollecteMurs::ajoute(int32_t x, int32_t y) {
  const int32_t i = indice(x, y);
  if (vus_[i] != 0) return;
  vus_[i] = 1;
  points_[static_cast<size_t>(nombre_++)] = static_cast<int16_t>(i);
}

void TCollecteMurs::ecrit(uint8_t prudent, TPlateau& goban, uint8_t couleur) const {
  for (int32_t k = 0; k < nombre_; ++k) {
    const int32_t i = points_[static_cast<size_t>(k)];
    if (prudent != 0 &&
        (goban[i] != vide || !voisinpasdecouleur(goban, couleur, i / 19 + 1, i % 19 + 1)))
      continue;
    goban[i] = couleur;
  }
}

uint8_t voisin8isoleetadverse(const TPlateau& goban, uint8_t couleur, uint8_t autre, int32_t x,
                              int32_t y) {
  const int32_t n = taille();
  bool adverse = false;
  for (int32_t dx = -1; dx <= 1; ++dx)
    for (int32_t dy = -1; dy <= 1; ++dy) {
      if (dx == 0 && dy == 0) continue;
      const int32_t a = x + dx;
      const int32_t b = y + dy;
      if (a < 1 || a > n || b < 1 || b > n) continue;
      const uint8_t v = goban[indice(a, b)];
      if (v == couleur) return 0;
      if (v == autre) adverse = true;
    }
  return adverse ? 1 : 0;
}

uint8_t bouchecoupure(TPlateau& goban, int32_t x, int32_t y, uint8_t valeur, uint8_t testee) {
  const int32_t n = taille();
  int32_t testees = 0;
  int32_t vides = 0;
  const auto regarde = [&](int32_t a, int32_t b) {
    if (a < 1 || a > n || b < 1 || b > n) return;
    const uint8_t v = goban[indice(a, b)];
    if (v == testee) ++testees;
    if (v == vide) ++vides;
  };
  regarde(x + 1, y);
  regarde(x - 1, y);
  regarde(x, y + 1);
  regarde(x, y - 1);
  if (testees >= 2 || (testees == 0 && vides == 0)) return 0;
  goban[indice(x, y)] = valeur;
  return 1;
}

void retirepierresisoleesbord(TListe liste, int32_t place, TPlateau& goban, uint8_t couleur) {
  const int32_t n = taille();
  const uint8_t adversaire = couleur == noir ? blanc : noir;
  const int32_t room = std::min(place, liste.capacite());
  const auto essaie = [&](int32_t x, int32_t y) {
    const int32_t i = indice(x, y);
    if (goban[i] != couleur || infochaines[i].pierres != 1) return;
    if (voisin8isoleetadverse(goban, couleur, adversaire, x, y) == 0) return;
    if (liste.nombre() >= room) return;  // no room to remember it: leave it on the board
    liste.ajoute(x, y);
    goban[i] = vide;
  };
  // The first three and the last three rows in full, then the three columns of each side on
  // the rows between. On boards of fewer than six lines the two bands overlap; a point seen
  // twice is simply tested again.
  const auto ranglee = [&](int32_t x) {
    for (int32_t y = 1; y <= n; ++y) essaie(x, y);
  };
  for (int32_t x = 1; x <= std::min(3, n); ++x) ranglee(x);
  for (int32_t x = std::max(1, n - 2); x <= n; ++x) ranglee(x);
  for (int32_t x = 4; x <= n - 3; ++x) {
    for (int32_t y = 1; y <= std::min(3, n); ++y) essaie(x, y);
    for (int32_t y = std::max(1, n - 2); y <= n; ++y) essaie(x, y);
  }
}

void fermetrousdeux(TPlateau& goban, uint8_t couleur) {
  const int32_t n = taille();
  const Vue p{goban};
  TCollecteMurs collecte;
  for (int32_t x = 3; x <= n - 2; ++x)
    for (int32_t y = 3; y <= n - 5; ++y) {
      if (p(x, y) != couleur || p(x, y + 3) != couleur) continue;
      bool libre = true;
      for (int32_t k = 1; k <= 2; ++k)
        libre = libre && p(x, y + k) == vide && p(x - 1, y + k) == vide && p(x + 1, y + k) == vide;
      if (!libre) continue;
      collecte.ajoute(x, y + 1);
      collecte.ajoute(x, y + 2);
    }
  for (int32_t x = 3; x <= n - 5; ++x)
    for (int32_t y = 3; y <= n - 2; ++y) {
      if (p(x, y) != couleur || p(x + 3, y) != couleur) continue;
      bool libre = true;
      for (int32_t k = 1; k <= 2; ++k)
        libre = libre && p(x + k, y) == vide && p(x + k, y - 1) == vide && p(x + k, y + 1) == vide;
      if (!libre) continue;
      collecte.ajoute(x + 1, y);
      collecte.ajoute(x + 2, y);
    }
  collecte.ecrit(0, goban, couleur);
}

void collectepremierelignesousfort(const TPlateau& goban, uint8_t couleur, uint8_t adversaire,
                                   TCollecteMurs& collecte) {
  const int32_t n = taille();
  const Vue p{goban};
  // `bord(t)` is the edge point at position t of a side, `dessus(t)` the point above it.
  const auto premiereligne = [&](auto bord, auto dessus) {
    for (int32_t t = 1; t <= n - 1; ++t) {
      const TPoint a = bord(t), b = bord(t + 1), da = dessus(t), db = dessus(t + 1);
      if (p(a.x, a.y) != vide || p(b.x, b.y) != vide) continue;
      if (p(da.x, da.y) == adversaire || p(db.x, db.y) == adversaire) continue;
      if (p(da.x, da.y) == couleur && libertes(da.x, da.y) > 2) collecte.ajoute(a.x, a.y);
      if (p(db.x, db.y) == couleur && libertes(db.x, db.y) > 2) collecte.ajoute(b.x, b.y);
    }
  };
  // clang-format off
  premiereligne([](int32_t t) { return TPoint{1, t}; }, [](int32_t t) { return TPoint{2, t}; });
  premiereligne([n](int32_t t) { return TPoint{n, t}; },
                [n](int32_t t) { return TPoint{n - 1, t}; });
  premiereligne([](int32_t t) { return TPoint{t, 1}; }, [](int32_t t) { return TPoint{t, 2}; });
  premiereligne([n](int32_t t) { return TPoint{t, n}; },
                [n](int32_t t) { return TPoint{t, n - 1}; });
  // clang-format on
}

void motifsvidesentoures(uint8_t prudent, TPlateau& goban, uint8_t couleur, uint8_t adversaire) {
  const int32_t n = taille();
  const Vue p{goban};
  TCollecteMurs collecte;

  // Empty pairs along a row, framed by the colour on both sides.
  for (int32_t x = 2; x <= n - 1; ++x)
    for (int32_t y = 1; y <= n - 1; ++y) {
      if (p(x, y) != vide || p(x, y + 1) != vide) continue;
      if (p(x - 1, y) == adversaire || p(x + 1, y) == adversaire || p(x - 1, y + 1) == adversaire ||
          p(x + 1, y + 1) == adversaire)
        continue;
      if ((p(x + 1, y) == couleur && p(x - 1, y + 1) == couleur) ||
          (p(x + 1, y + 1) == couleur && p(x - 1, y) == couleur)) {
        collecte.ajoute(x, y);
      } else if (y + 2 <= n && p(x, y + 2) == vide && p(x - 1, y + 2) != adversaire &&
                 p(x + 1, y + 2) != adversaire && p(x - 1, y + 1) == couleur &&
                 p(x + 1, y + 1) == couleur) {
        collecte.ajoute(x, y + 1);
      }
    }
  // The same along a column.
  for (int32_t y = 2; y <= n - 1; ++y)
    for (int32_t x = 1; x <= n - 1; ++x) {
      if (p(x, y) != vide || p(x + 1, y) != vide) continue;
      if (p(x, y - 1) == adversaire || p(x, y + 1) == adversaire || p(x + 1, y - 1) == adversaire ||
          p(x + 1, y + 1) == adversaire)
        continue;
      if ((p(x + 1, y + 1) == couleur && p(x, y - 1) == couleur) ||
          (p(x, y + 1) == couleur && p(x + 1, y - 1) == couleur)) {
        collecte.ajoute(x, y);
      } else if (x + 2 <= n && p(x + 2, y) == vide && p(x + 2, y - 1) != adversaire &&
                 p(x + 2, y + 1) != adversaire && p(x + 1, y - 1) == couleur &&
                 p(x + 1, y + 1) == couleur) {
        collecte.ajoute(x + 1, y);
      }
    }
  collectepremierelignesousfort(goban, couleur, adversaire, collecte);
  // Diagonal steps are closed at once, before the collected points are written.
  fermediagonales(goban, couleur, adversaire);
  collecte.ecrit(prudent, goban, couleur);
}

void fermetrousun(uint8_t prudent, TPlateau& goban, uint8_t couleur) {
  const int32_t n = taille();
  const Vue p{goban};
  TCollecteMurs collecte;
  const auto fort = [&](int32_t x, int32_t y) { return p(x, y) == couleur && libertes(x, y) > 2; };
  // One side of the other axis empty, the other not the colour.
  const auto ouvert = [&](uint8_t a, uint8_t b) {
    return (a == vide && b != couleur) || (a != couleur && b == vide);
  };
  for (int32_t x = 2; x <= n - 1; ++x)
    for (int32_t y = 2; y <= n - 1; ++y) {
      if (p(x, y) != vide) continue;
      if ((fort(x - 1, y) && fort(x + 1, y) && ouvert(p(x, y + 1), p(x, y - 1))) ||
          (fort(x, y - 1) && fort(x, y + 1) && ouvert(p(x - 1, y), p(x + 1, y))))
        collecte.ajoute(x, y);
    }
  collecte.ecrit(prudent, goban, couleur);
}

void fermequatriemeligne(uint8_t prudent, TPlateau& goban, uint8_t couleur, uint8_t adversaire) {
  const int32_t n = taille();
  const Vue p{goban};
  TCollecteMurs collecte;
  // One neighbour along the fourth line holds the colour, the other is not the opponent's.
  const auto tenu = [&](uint8_t a, uint8_t b) {
    return (a == couleur && b != adversaire) || (b == couleur && a != adversaire);
  };
  for (int32_t t = 4; t <= n - 3; ++t) {
    if (p(t, 4) == couleur && p(t, 3) == vide && tenu(p(t - 1, 4), p(t + 1, 4)) &&
        blocsans(goban, adversaire, t - 1, t + 1, 1, 3)) {
      collecte.ajoute(t, 3);
      collecte.ajoute(t, 2);
      collecte.ajoute(t, 1);
    }
    if (p(t, n - 3) == couleur && p(t, n - 2) == vide && tenu(p(t - 1, n - 3), p(t + 1, n - 3)) &&
        blocsans(goban, adversaire, t - 1, t + 1, n - 2, n)) {
      collecte.ajoute(t, n - 2);
      collecte.ajoute(t, n - 1);
      collecte.ajoute(t, n);
    }
    if (p(4, t) == couleur && p(3, t) == vide && tenu(p(4, t - 1), p(4, t + 1)) &&
        blocsans(goban, adversaire, 1, 3, t - 1, t + 1)) {
      collecte.ajoute(3, t);
      collecte.ajoute(2, t);
      collecte.ajoute(1, t);
    }
    if (p(n - 3, t) == couleur && p(n - 2, t) == vide && tenu(p(n - 3, t - 1), p(n - 3, t + 1)) &&
        blocsans(goban, adversaire, n - 2, n, t - 1, t + 1)) {
      collecte.ajoute(n - 2, t);
      collecte.ajoute(n - 1, t);
      collecte.ajoute(n, t);
    }
  }
  collecte.ecrit(prudent, goban, couleur);
}

void fermediagonales(TPlateau& goban, uint8_t couleur, uint8_t adversaire) {
  const int32_t n = taille();
  const Vue p{goban};
  for (int32_t x = 2; x <= n - 1; ++x)
    for (int32_t y = 2; y <= n - 1; ++y) {
      if (p(x, y) != couleur) continue;
      const auto diagonale = [&](int32_t dx, int32_t dy) {
        if (p(x + dx, y + dy) != couleur || p(x, y + dy) != vide || p(x + dx, y) != vide) return;
        if (bouchecoupure(goban, x, y + dy, couleur, adversaire) == 0)
          bouchecoupure(goban, x + dx, y, couleur, adversaire);
      };
      diagonale(1, 1);
      diagonale(-1, -1);
      diagonale(-1, 1);
      diagonale(1, -1);
    }
}

void collectetroisiemeligne(const TPlateau& goban, uint8_t adversaire,
                            const std::function<bool(int32_t, int32_t)>& pierre,
                            TCollecteMurs& collecte) {
  const int32_t n = taille();
  if (n >= 3) {
    for (int32_t t = 2; t <= n - 1; ++t) {
      if (pierre(t, 3) && blocsans(goban, adversaire, t - 1, t + 1, 1, 2)) {
        collecte.ajoute(t, 2);
        collecte.ajoute(t, 1);
      }
      if (pierre(t, n - 2) && blocsans(goban, adversaire, t - 1, t + 1, n - 1, n)) {
        collecte.ajoute(t, n - 1);
        collecte.ajoute(t, n);
      }
      if (pierre(3, t) && blocsans(goban, adversaire, 1, 2, t - 1, t + 1)) {
        collecte.ajoute(2, t);
        collecte.ajoute(1, t);
      }
      if (pierre(n - 2, t) && blocsans(goban, adversaire, n - 1, n, t - 1, t + 1)) {
        collecte.ajoute(n - 1, t);
        collecte.ajoute(n, t);
      }
    }
    // First-line stones two points from a corner whose 2 x 2 corner block is free of the
    // opponent: { stone, the corner block's rows and columns, the two points to fill }.
    struct Coin {
      TPoint pierre;
      int32_t x1, x2, y1, y2;
      TPoint a, b;
    };
    const Coin coins[] = {
        {{1, 3}, 1, 2, 1, 2, {1, 2}, {1, 1}},
        {{1, n - 2}, 1, 2, n - 1, n, {1, n - 1}, {1, n}},
        {{3, 1}, 1, 2, 1, 2, {2, 1}, {1, 1}},
        {{n - 2, 1}, n - 1, n, 1, 2, {n - 1, 1}, {n, 1}},
        {{n, 3}, n - 1, n, 1, 2, {n, 2}, {n, 1}},
        {{n, n - 2}, n - 1, n, n - 1, n, {n, n - 1}, {n, n}},
        {{3, n}, 1, 2, n - 1, n, {2, n}, {1, n}},
        {{n - 2, n}, n - 1, n, n - 1, n, {n - 1, n}, {n, n}},
    };
    for (const Coin& c : coins) {
      if (!pierre(c.pierre.x, c.pierre.y)) continue;
      if (!blocsans(goban, adversaire, c.x1, c.x2, c.y1, c.y2)) continue;
      collecte.ajoute(c.a.x, c.a.y);
      collecte.ajoute(c.b.x, c.b.y);
    }
  }
}

void fermetroisiemeligne(uint8_t prudent, TPlateau& goban, uint8_t couleur, uint8_t adversaire) {
  const Vue p{goban};
  TCollecteMurs collecte;
  collectetroisiemeligne(
      goban, adversaire, [&](int32_t x, int32_t y) { return p(x, y) == couleur; }, collecte);
  collecte.ecrit(prudent, goban, couleur);
}

void fermebordpremiereligne(TPlateau& goban, uint8_t couleur) {
  const int32_t n = taille();
  const Vue p{goban};
  // (b) edge stone, (i) the point above it, (g, d) the points beside (i), (h) the point above.
  const auto ferme = [&](TPoint b, TPoint i, TPoint g, TPoint d, TPoint h) {
    if (p(b.x, b.y) != couleur || p(i.x, i.y) != vide) return;
    int32_t vides = 0;
    int32_t amis = 0;
    for (const TPoint q : {g, d, h}) {
      if (p(q.x, q.y) == vide) ++vides;
      if (p(q.x, q.y) == couleur) ++amis;
    }
    if (vides == 1 && amis == 2) goban[indice(i.x, i.y)] = couleur;
  };
  if (n < 3) return;
  for (int32_t t = 2; t <= n - 1; ++t) {
    ferme({1, t}, {2, t}, {2, t - 1}, {2, t + 1}, {3, t});
    ferme({n, t}, {n - 1, t}, {n - 1, t - 1}, {n - 1, t + 1}, {n - 2, t});
    ferme({t, 1}, {t, 2}, {t - 1, 2}, {t + 1, 2}, {t, 3});
    ferme({t, n}, {t, n - 1}, {t - 1, n - 1}, {t + 1, n - 1}, {t, n - 2});
  }
}

void fermeturemurs(uint8_t prudent, TPlateau& goban, uint8_t couleur, uint8_t adversaire) {
  TListeCoords<361> levees;
  retirepierresisoleesbord(levees, levees.capacite, goban, couleur);
  fermetrousdeux(goban, couleur);
  motifsvidesentoures(prudent, goban, couleur, adversaire);
  fermetrousun(prudent, goban, couleur);
  fermequatriemeligne(prudent, goban, couleur, adversaire);
  fermetroisiemeligne(prudent, goban, couleur, adversaire);
  if (prudent != 0) fermebordpremiereligne(goban, couleur);
  for (int32_t k = 1; k <= levees.nombre(); ++k) goban[indice(levees[k].x, levees[k].y)] = couleur;
}

}  // namespace moteur
