// The eye-space classifier of the enclosed-region search. The eye points of the defender's
// space are the empty points that could become eyes and the weak attacker stones on such
// points; those the attacker does not control are the vital points, and their number and
// shape decide at once the cases every player knows: one or two points, three in a row or
// bent, the square, the pyramid and the cross are dead with the attacker to move; six or
// more free points are alive.

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "engine/board/pas.h"
#include "engine/board/voisins.h"
#include "engine/reading/regionfermee.h"
#include "engine/reading/yeux.h"

namespace moteur {

namespace {

inline uint8_t libertes(int32_t i) { return infochaines[i].libertes; }

bool surplateau(int32_t x, int32_t y) {
  const int32_t n = taille();
  return x >= 1 && x <= n && y >= 1 && y <= n;
}

bool mur(const TCarte& carteregion, int32_t x, int32_t y) {
  return surplateau(x, y) && carteregion[indice(x, y)] == 8;
}

bool videsur(const TPlateau& goban, int32_t x, int32_t y) {
  return surplateau(x, y) && goban[indice(x, y)] == vide;
}

// One eye point: where it is, and whether it was an attacker stone taken off for the call.
struct TOeil {
  TPoint p;
  bool pierre = false;
};

struct TBoite {
  int32_t xmin = 20, xmax = 0, ymin = 20, ymax = 0;
  int32_t largeur() const { return xmax - xmin + 1; }
  int32_t hauteur() const { return ymax - ymin + 1; }
};

TBoite boite(const TPointsVitaux& p, int32_t j) {
  TBoite b;
  for (int32_t k = 0; k < j; ++k) {
    b.xmin = std::min(b.xmin, p[k].x);
    b.xmax = std::max(b.xmax, p[k].x);
    b.ymin = std::min(b.ymin, p[k].y);
    b.ymax = std::max(b.ymax, p[k].y);
  }
  return b;
}

bool adjacents(const TPoint& a, const TPoint& b) { return pointsadjacents(a.x, a.y, b.x, b.y); }

// A straight line of j points whose space opens at one end: the point beyond an end lies on
// the board and holds no defender stone.
bool lignedroiteouverte(const TPlateau& goban, const TPointsVitaux& p, int32_t j,
                        uint8_t defenseur) {
  const TBoite b = boite(p, j);
  const bool ligne =
      (b.largeur() == 1 && b.hauteur() == j) || (b.hauteur() == 1 && b.largeur() == j);
  if (!ligne) return false;
  const int32_t dx = b.largeur() == 1 ? 0 : 1, dy = b.largeur() == 1 ? 1 : 0;
  auto ouverte = [&](int32_t x, int32_t y) {
    return surplateau(x, y) && goban[indice(x, y)] != defenseur;
  };
  return ouverte(b.xmin - dx, b.ymin - dy) || ouverte(b.xmax + dx, b.ymax + dy);
}

// The verdict by the number j of vital points and their shape (step 7).
int32_t verdictforme(const TPlateau& goban, const TCarte& carteregion, const TPointsVitaux& p,
                     const std::array<bool, 6>& pierre, int32_t j, uint8_t defenseur,
                     bool pierreenatari, bool retirees, bool attaquantjoue) {
  auto brechevide = [&](int32_t k) {
    return !pierre[static_cast<size_t>(k)] &&
           videvoisindebreche(carteregion, goban, p[k].x, p[k].y);
  };
  switch (j) {
    case 0:
    case 1: return 1;
    case 2:
      if (adjacents(p[0], p[1])) return 1;
      return brechevide(0) || brechevide(1) ? 1 : 0;
    case 3: {
      const bool a12 = adjacents(p[0], p[1]);
      const bool a13 = adjacents(p[0], p[2]), a23 = adjacents(p[1], p[2]);
      if ((a12 && (a13 || a23)) || (!a12 && a13 && a23)) return 1;
      if (!pierre[0] && !pierre[1] && !pierre[2])
        return brechevide(0) && brechevide(1) && brechevide(2) ? 1 : 0;
      return 0;
    }
    case 4: {
      for (int32_t k = 0; k < 4; ++k) {
        int32_t voisins = 0;
        for (int32_t t = 0; t < 4; ++t)
          if (t != k && adjacents(p[k], p[t])) ++voisins;
        if (voisins == 3) return 1;  // the pyramid
      }
      const TBoite b = boite(p, 4);
      if (b.largeur() == 2 && b.hauteur() == 2) return 1;  // the square
      if (!pierreenatari && lignedroiteouverte(goban, p, 4, defenseur)) return 1;
      return 0;
    }
    case 5: {
      if (pierreenatari) return 0;
      const TBoite b = boite(p, 5);
      if ((b.largeur() == 2 && b.hauteur() == 3) || (b.largeur() == 3 && b.hauteur() == 2)) {
        // Five of the six points: dead when the missing one is a corner (a side of the box
        // then holds a single point).
        auto compte = [&](auto&& surcote) {
          int32_t c = 0;
          for (int32_t k = 0; k < 5; ++k)
            if (surcote(p[k])) ++c;
          return c;
        };
        const int32_t cotes[4] = {compte([&](const TPoint& q) { return q.x == b.xmin; }),
                                  compte([&](const TPoint& q) { return q.x == b.xmax; }),
                                  compte([&](const TPoint& q) { return q.y == b.ymin; }),
                                  compte([&](const TPoint& q) { return q.y == b.ymax; })};
        if (std::find(std::begin(cotes), std::end(cotes), 1) != std::end(cotes)) return 1;
      }
      if (lignedroiteouverte(goban, p, 5, defenseur)) return 1;
      if (b.largeur() == 3 && b.hauteur() == 3) {
        bool coin = false;
        for (int32_t k = 0; k < 5; ++k)
          if ((p[k].x == b.xmin || p[k].x == b.xmax) && (p[k].y == b.ymin || p[k].y == b.ymax))
            coin = true;
        if (!coin) return 1;  // the cross
      }
      return 0;
    }
    default: return attaquantjoue || retirees ? 0 : 2;
  }
}

}  // namespace

int32_t formeyeuxregion(TPlateau& goban, uint8_t defenseur, uint8_t attaquant, TCarte& carteregion,
                        const TCarte& cartepointsyeux, TListe region, TPointsVitaux& vitaux,
                        uint8_t& nombrevitaux, uint8_t vitauxseuls, uint8_t attaquantjoue) {
  // 1.
  if (region.nombre() < 2) {
    nombrevitaux = 0;
    return 1;
  }
  // 2. Attacker stones that join a wall count as wall for this call.
  const TCarte regionentree = carteregion;
  for (int32_t k = 1; k <= region.nombre(); ++k) {
    const TPoint p = region[k];
    const int32_t i = indice(p.x, p.y);
    if (goban[i] == attaquant && carteregion[i] != 8 && libertes(i) > 1 &&
        pierrereliableauxbreches(goban, carteregion, defenseur, p.x, p.y))
      carteregion[i] = 8;
  }
  // 3. The eye points; the weak attacker stones on them are lifted for the call.
  TListePlateau oeils;
  TListePlateau retirees;
  bool pierreenatari = false, pierrerestante = false;
  for (int32_t k = 1; k <= region.nombre(); ++k) {
    const TPoint p = region[k];
    const int32_t i = indice(p.x, p.y);
    if (goban[i] == vide) {
      if (cartepointsyeux[i] == 1) oeils.ajoute(p.x, p.y);
    } else if (goban[i] == attaquant && carteregion[i] != 8) {
      if (libertes(i) <= 3 && cartepointsyeux[i] != 0 &&
          pointoeilpossibleregion(carteregion, p.x, p.y)) {
        oeils.ajoute(p.x, p.y);
        retirees.ajoute(p.x, p.y);
        if (libertes(i) == 1) pierreenatari = true;
      } else {
        pierrerestante = true;
      }
    }
  }
  for (int32_t k = 1; k <= retirees.nombre(); ++k)
    goban[indice(retirees[k].x, retirees[k].y)] = vide;
  auto restaure = [&] {
    for (int32_t k = 1; k <= retirees.nombre(); ++k)
      goban[indice(retirees[k].x, retirees[k].y)] = attaquant;
    carteregion = regionentree;
  };
  auto estretiree = [&](const TPoint& p) {
    for (int32_t k = 1; k <= retirees.nombre(); ++k)
      if (retirees[k] == p) return true;
    return false;
  };
  const int32_t n = oeils.nombre();
  nombrevitaux = static_cast<uint8_t>(std::min(n, 255));

  // 4.
  if (n < 2 && (vitauxseuls == 0 || n == 0)) {
    restaure();
    return vitauxseuls != 0 ? 0 : 1;
  }

  // 5, 6. The points the attacker does not control.
  const bool retire = retirees.nombre() > 0;
  int32_t j = 0;
  std::array<bool, 6> pierre{};
  for (int32_t k = 1; k <= n; ++k) {
    const TPoint p = oeils[k];
    const bool libre = pierrerestante ? pointnoncontrolefort(goban, attaquant, p.x, p.y)
                                      : pointnoncontrole(goban, attaquant, p.x, p.y);
    if (!libre) continue;
    if (j == 6) {
      restaure();
      return attaquantjoue != 0 || retire ? 0 : 2;
    }
    vitaux[static_cast<size_t>(j)] = p;
    pierre[static_cast<size_t>(j)] = estretiree(p);
    ++j;
  }
  nombrevitaux = static_cast<uint8_t>(j);

  // 7.
  int32_t verdict = 0;
  if (vitauxseuls == 0)
    verdict = verdictforme(goban, carteregion, vitaux, pierre, j, defenseur, pierreenatari, retire,
                           attaquantjoue != 0);
  restaure();
  return verdict;
}

bool pointsadjacents(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  return std::abs(x1 - x2) + std::abs(y1 - y2) == 1;
}

bool pointnoncontrolefort(const TPlateau& goban, uint8_t couleur, int32_t x, int32_t y) {
  bool orthogonal = false;
  pas::quatrevoisins(x, y, [&](int32_t nx, int32_t ny, int32_t) {
    orthogonal = goban[indice(nx, ny)] == couleur;
    return orthogonal;
  });
  if (orthogonal) return false;
  int32_t forts = 0;
  for (const int32_t dx : {1, -1})
    for (const int32_t dy : {1, -1}) {
      const int32_t a = x + dx, b = y + dy;
      if (!surplateau(a, b)) continue;
      const int32_t i = indice(a, b);
      if (goban[i] == couleur && libertes(i) >= 4) ++forts;
    }
  return pointsdubord[indice(x, y)] != 0 ? forts == 0 : forts <= 1;
}

bool videvoisindebreche(const TCarte& carteregion, const TPlateau& goban, int32_t x, int32_t y) {
  return pas::quatrevoisins(x, y, [&](int32_t nx, int32_t ny, int32_t) {
    if (goban[indice(nx, ny)] != vide) return false;
    return pas::quatrevoisins(
        nx, ny, [&](int32_t a, int32_t b, int32_t) { return carteregion[indice(a, b)] == 8; });
  });
}

bool pierrereliableauxbreches(const TPlateau& goban, const TCarte& carteregion, uint8_t defenseur,
                              int32_t x, int32_t y) {
  if (libertes(indice(x, y)) <= 1) return false;
  // Three diagonals link when both points shared with the stone are empty; the fourth,
  // (x + 1, y - 1), already when one of them is.
  for (const auto& [dx, dy] : {std::pair{1, 1}, std::pair{-1, 1}, std::pair{-1, -1}})
    if (mur(carteregion, x + dx, y + dy) && videsur(goban, x + dx, y) && videsur(goban, x, y + dy))
      return true;
  if (mur(carteregion, x + 1, y - 1) && (videsur(goban, x + 1, y) || videsur(goban, x, y - 1)))
    return true;
  return pas::quatrevoisins(x, y, [&](int32_t nx, int32_t ny, int32_t) {
    return goban[indice(nx, ny)] == vide &&
           pointrelieauxbreches(goban, carteregion, defenseur, 8, nx, ny);
  });
}

bool pointrelieauxbreches(const TPlateau& goban, const TCarte& carteregion, uint8_t defenseur,
                          uint8_t marque, int32_t x, int32_t y) {
  int32_t libres = 0;
  bool atteint = false, attaquantdeuxlibertes = false;
  TPoint videvoisin{};
  const TListeVoisins& v = tablevoisins[indice(x, y)];
  for (int32_t k = 1; k <= v.nombre(); ++k) {
    const int32_t i = indice(v[k].x, v[k].y);
    const uint8_t c = goban[i];
    const uint8_t l = libertes(i);
    if (c == vide) {
      if (++libres >= 2) return false;
      videvoisin = v[k];
    } else if (c == defenseur) {
      if (l == 1) continue;
      if (l >= 3) return false;
      if (++libres >= 2) return false;
    } else {
      if (l == 1) return false;
      if (l == 2) attaquantdeuxlibertes = true;
      if (carteregion[i] == marque) atteint = true;
    }
  }
  if (!atteint) return false;
  if (attaquantdeuxlibertes && videvoisin.x != 0)
    return jouablesansatari(goban, defenseur, videvoisin.x, videvoisin.y);
  return true;
}

void ajoutevidesvoisins(const TPlateau& goban, TCarte& vus, TListe liste, int32_t x, int32_t y) {
  const TListeVoisins& v = tablevoisins[indice(x, y)];
  for (int32_t k = 1; k <= v.nombre(); ++k) {
    const int32_t i = indice(v[k].x, v[k].y);
    if (goban[i] != vide || vus[i] != 0) continue;
    vus[i] = 1;
    liste.ajoute(v[k].x, v[k].y);
  }
}

}  // namespace moteur
