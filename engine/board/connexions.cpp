// Stone connection predicates.
//
// Two partner properties: "in the own area" (the partner holds `ami` and `carteterritoire`
// gives `ami` at its point) and "alive" (the partner holds `ami` and `pionsmorts` does not
// flag it). The diagonal and edge tests are the link shapes with that property in place of a
// set; the jump-and-knight rule is this unit's own, looser on the second line and with no
// liberty condition on knight's moves.

#include "engine/board/connexions.h"

#include "engine/board/liens.h"
#include "engine/board/liensbord.h"
#include "engine/board/liensoutils.h"

namespace moteur {
namespace {

using namespace liens;

auto enzone(const TPlateau& goban, uint8_t ami) {
  // The returned test holds `goban` by reference. Each caller here uses it only within the call
  // that builds it.
  return [&goban, ami](int32_t px, int32_t py) {
    const int32_t p = indice(px, py);
    return goban[p] == ami && carteterritoire[p] == ami;
  };
}

auto vivant(const TPlateau& goban, uint8_t ami) {
  return [&goban, ami](int32_t px, int32_t py) {
    const int32_t p = indice(px, py);
    return goban[p] == ami && pionsmorts[p] == 0;
  };
}

// The jump-and-knight rule against a partner property (which includes the partner's colour);
// the partner found goes to `sortie`.
template <class Partenaire>
bool sautoucavalier(const TPlateau& goban, int32_t x, int32_t y, uint8_t autre,
                    Partenaire&& partenaire, TPoint& sortie) {
  const int32_t n = configpartie.taille;
  // `porte` gates only the one-point jump: the stone's chain needs more than two liberties, or the
  // stone stands on the first line. The knight's move below has no such condition.
  const bool porte = libertes(x, y) > 2 || premiereligne(x, y);
  for (const auto& d : directions) {
    // For direction d, g is the adjacent gap point and t the point two away. A direction is tried
    // only when g is empty and t is on the board.
    const int32_t gx = x + d[0], gy = y + d[1], tx = x + 2 * d[0], ty = y + 2 * d[1];
    if (!estvide(goban, gx, gy) || !surplateau(tx, ty)) continue;
    int32_t e[2][2];
    cotes(d[0], d[1], e);
    if (porte && partenaire(tx, ty) && libertes(tx, ty) > 2) {
      bool flancs = true;
      for (const auto& s : e) {
        // A side point of the gap held by `autre` breaks the jump, except where a listed
        // side-and-line pair holds. For example, with y = 2 a stone at gy + 1 does not count.
        const bool deuxiemeligne = (s[1] == 1 && y == 2) || (s[1] == -1 && y == n - 1) ||
                                   (s[0] == 1 && x == 2) || (s[0] == -1 && x == n - 1);
        if (tient(goban, gx + s[0], gy + s[1], autre) && !deuxiemeligne) flancs = false;
      }
      if (flancs) {
        sortie = TPoint{tx, ty};
        return true;
      }
    }
    // An `autre` stone on t shuts out both knight's moves in this direction. A knight partner lies
    // one side step off t, and is refused when `autre` holds the matching side point of the stone
    // or of the gap.
    if (goban[indice(tx, ty)] == autre) continue;
    for (const auto& s : e) {
      const int32_t kx = tx + s[0], ky = ty + s[1];
      if (!surplateau(kx, ky) || !partenaire(kx, ky)) continue;
      if (tient(goban, x + s[0], y + s[1], autre) || tient(goban, gx + s[0], gy + s[1], autre))
        continue;
      sortie = TPoint{kx, ky};
      return true;
    }
  }
  return false;
}

// A private map of the own stones that have the property, for the edge-shape test.
template <class Partenaire>
uint8_t lienbordvers(const TPlateau& goban, int32_t x, int32_t y, Partenaire&& partenaire) {
  // Off the first two lines no map is built. Otherwise the whole board is scanned on each call to
  // build the partner set.
  if (!deuxpremiereslignes(x, y)) return 0;
  TCarte ensemble = cartezero;
  const int32_t n = configpartie.taille;
  for (int32_t i = 1; i <= n; ++i)
    for (int32_t j = 1; j <= n; ++j)
      if (partenaire(i, j)) ensemble[indice(i, j)] = 1;
  return lienbordaunemarque(goban, ensemble, x, y);
}

template <class Test>
uint8_t voisinde(const TPlateau& goban, int32_t x, int32_t y, Test&& test) {
  for (const auto& d : directions) {
    const int32_t nx = x + d[0], ny = y + d[1];
    if (surplateau(nx, ny) && test(goban[indice(nx, ny)], indice(nx, ny))) return 1;
  }
  return 0;
}

}  // namespace

uint8_t voisinvivantenzone(const TPlateau& goban, int32_t x, int32_t y) {
  const uint8_t c = goban[indice(x, y)];
  return voisinde(goban, x, y,
                  [c](uint8_t v, int32_t q) { return v == c && carteterritoire[q] == c; });
}

uint8_t voisinnonmortmemecouleur(const TPlateau& goban, int32_t x, int32_t y) {
  const uint8_t c = goban[indice(x, y)];
  return voisinde(goban, x, y, [c](uint8_t v, int32_t q) { return v == c && pionsmorts[q] == 0; });
}

uint8_t voisinmarquedecouleur(const TPlateau& goban, uint8_t couleur, int32_t x, int32_t y) {
  return voisinde(goban, x, y,
                  [couleur](uint8_t v, int32_t q) { return v == couleur && carteyeux[q] != 0; });
}

uint8_t liendiagonalverszone(const TPlateau& goban, int32_t x, int32_t y, uint8_t ami,
                             uint8_t autre) {
  return liendiagonalvers(goban, x, y, ami, autre, enzone(goban, ami)) ? 1 : 0;
}

uint8_t liendiagonalversvivants(const TPlateau& goban, int32_t x, int32_t y, uint8_t ami,
                                uint8_t autre) {
  return liendiagonalvers(goban, x, y, ami, autre, vivant(goban, ami)) ? 1 : 0;
}

uint8_t liensautverszone(const TPlateau& goban, int32_t x, int32_t y, uint8_t ami, uint8_t autre) {
  TPoint partenaire;
  return sautoucavalier(goban, x, y, autre, enzone(goban, ami), partenaire) ? 1 : 0;
}

uint8_t testliensaut(const TPlateau& goban, int32_t x, int32_t y, uint8_t ami, uint8_t autre) {
  TPoint partenaire;
  return sautoucavalier(goban, x, y, autre, vivant(goban, ami), partenaire) ? 1 : 0;
}

uint8_t chercheliensaut(const TPlateau& goban, int32_t x, int32_t y, uint8_t ami, uint8_t autre,
                        TPoint& sortie) {
  TPoint partenaire;
  if (!sautoucavalier(goban, x, y, autre, vivant(goban, ami), partenaire)) {
    sortie = TPoint{};
    return 0;
  }
  sortie = partenaire;
  return 1;
}

uint8_t lienbordverszone(const TPlateau& goban, int32_t x, int32_t y, uint8_t ami,
                         uint8_t /*autre*/) {
  return lienbordvers(goban, x, y, enzone(goban, ami));
}

uint8_t lieapionsvivants(const TPlateau& goban, int32_t x, int32_t y, uint8_t ami,
                         uint8_t /*autre*/) {
  return lienbordvers(goban, x, y, vivant(goban, ami));
}

uint8_t pointdecoupurediagonale(const TPlateau& goban, TPoint& sortie, int32_t x, int32_t y,
                                uint8_t couleurdiagonale, uint8_t couleurcoupe) {
  sortie = TPoint{};
  constexpr int32_t ordre[4][2] = {{1, 1}, {-1, 1}, {-1, -1}, {1, -1}};
  // For each diagonal in `ordre`, a is the cutting point along x and b the one along y. A diagonal
  // not held by `couleurdiagonale`, or flagged dead, is skipped.
  for (const auto& d : ordre) {
    const int32_t dx = x + d[0], dy = y + d[1];
    if (!tient(goban, dx, dy, couleurdiagonale) || pionsmorts[indice(dx, dy)] != 0) continue;
    const int32_t ax = x + d[0], ay = y, bx = x, by = y + d[1];
    const bool avide = goban[indice(ax, ay)] == vide;
    const bool bvide = goban[indice(bx, by)] == vide;
    // Both points empty gives a whatever the self-atari test says. b is returned only when a did
    // not qualify, b is empty and playing there would put the cutter in self-atari.
    if ((avide && bvide) || (avide && testautoatari(goban, couleurcoupe, ax, ay) == 1)) {
      sortie = TPoint{ax, ay};
      return 1;
    }
    if (bvide && testautoatari(goban, couleurcoupe, bx, by) == 1) {
      sortie = TPoint{bx, by};
      return 1;
    }
  }
  return 0;
}

uint8_t pionlie(const TPlateau& goban, int32_t x, int32_t y, uint8_t ami, uint8_t autre) {
  // x = 0 means no point. A stone whose chain has one liberty is never counted as linked.
  if (x == 0 || libertes(x, y) == 1) return 0;
  // Contact with an own stone in the own area suffices when pierres is not 1. Otherwise the
  // diagonal, jump-or-knight and edge shapes are tried in order, stopping at the first that holds.
  if (pierres(x, y) != 1 && voisinvivantenzone(goban, x, y)) return 1;
  if (liendiagonalverszone(goban, x, y, ami, autre) || liensautverszone(goban, x, y, ami, autre) ||
      lienbordverszone(goban, x, y, ami, autre))
    return 1;
  return 0;
}

uint8_t pionliesimple(const TPlateau& goban, int32_t x, int32_t y, uint8_t ami, uint8_t autre) {
  if (x == 0 || libertes(x, y) == 1) return 0;
  if (pierres(x, y) != 1 && voisinvivantenzone(goban, x, y)) return 1;
  return liendiagonalverszone(goban, x, y, ami, autre);
}

uint8_t pionlieousaut(const TPlateau& goban, int32_t x, int32_t y, uint8_t ami, uint8_t autre) {
  if (x == 0 || libertes(x, y) == 1) return 0;
  // The stone's own `pionsmorts` flag takes the place of pionlie's neighbour test.
  if (pierres(x, y) != 1 && pionsmorts[indice(x, y)] == 0) return 1;
  if (liendiagonalversvivants(goban, x, y, ami, autre) || testliensaut(goban, x, y, ami, autre) ||
      lieapionsvivants(goban, x, y, ami, autre))
    return 1;
  return 0;
}

uint8_t pionlieousautsauvegarde(const TCarte& morts, const TPlateau& goban, int32_t x, int32_t y,
                                uint8_t ami, uint8_t autre) {
  if (x == 0 || libertes(x, y) == 1) return 0;
  // There is a single path from the swap to the restore. The tests in between read `morts` through
  // `pionsmorts`.
  const TCarte sauve = pionsmorts;
  pionsmorts = morts;
  uint8_t resultat = 0;
  if (pierres(x, y) != 1 && voisinnonmortmemecouleur(goban, x, y)) {
    resultat = 1;
  } else if (liendiagonalversvivants(goban, x, y, ami, autre) ||
             testliensaut(goban, x, y, ami, autre) || lieapionsvivants(goban, x, y, ami, autre)) {
    resultat = 1;
  }
  pionsmorts = sauve;
  return resultat;
}

uint8_t pionlieapionvivant(const TPlateau& goban, int32_t x, int32_t y) {
  const uint8_t c = goban[indice(x, y)];
  TCarte ensemble = cartezero;
  const int32_t n = configpartie.taille;
  // The set is every stone of the colour of (x, y) not flagged dead, (x, y) itself included. It is
  // rebuilt by a full board scan on each call.
  for (int32_t i = 1; i <= n; ++i)
    for (int32_t j = 1; j <= n; ++j) {
      const int32_t p = indice(i, j);
      if (goban[p] == c && pionsmorts[p] == 0) ensemble[p] = 1;
    }
  return pionlieaunemarque2(goban, ensemble, x, y);
}

}  // namespace moteur
