// Linked-chain marking.
//
// The main flood follows every shape the link test to a set accepts except the knight's move,
// with "in the set" read as "not yet marked". The variants follow part of the shapes, cross
// dead enemy stones, count stones, or also mark liberties and weak enemy chains. Each call
// marks its own point before anything else, so no point is entered twice.

#include "engine/board/chaineliee.h"

#include "engine/board/liensbord.h"
#include "engine/board/liensoutils.h"
#include "engine/board/parcours.h"
#include "engine/board/trace.h"

namespace moteur {
namespace {

using namespace liens;

// Any value other than 0 gives 0, so only the colours 0 and 1 map to each other; callers pass the
// colour of the stone being walked from.
uint8_t opposee(uint8_t c) { return c == 0 ? 1 : 0; }

// Solid links and diagonals that hold: calls `suite` on every unmarked stone of `c` reached
// through them (the diagonal's cutting points tested against `o`).
template <class Suite>
void solidesetdiagonales(const TPlateau& goban, const TCarte& marques, int32_t x, int32_t y,
                         uint8_t c, uint8_t o, Suite&& suite) {
  // Each neighbour's mark is read only when its turn comes, so a stone that an earlier recursive
  // call in this same loop has marked is skipped.
  for (const auto& d : directions) {
    const int32_t nx = x + d[0], ny = y + d[1];
    if (tient(goban, nx, ny, c) && !marque(marques, nx, ny)) suite(nx, ny);
  }
  for (const auto& d : diagonales) {
    const int32_t dx = x + d[0], dy = y + d[1];
    if (tient(goban, dx, dy, c) && !marque(marques, dx, dy) &&
        diagonaletient(goban, x, y, d[0], d[1], o))
      suite(dx, dy);
  }
}

}  // namespace

uint8_t chercheliensautflancslibres(const TPlateau& goban, const TCarte& marques, int32_t x,
                                    int32_t y, TPoint& sortie) {
  sortie = TPoint{};
  // First-line stones and stones with two liberties or fewer never take this jump; a stone with
  // exactly 2 liberties returns 0 at once.
  if (premiereligne(x, y) || libertes(x, y) <= 2) return 0;
  const uint8_t c = goban[indice(x, y)];
  const uint8_t o = opposee(c);
  for (const auto& d : directions) {
    // t is the stone two points away and g the gap between; from (5, 5) with direction (1, 0), t =
    // (7, 5) and g = (6, 5).
    const int32_t tx = x + 2 * d[0], ty = y + 2 * d[1], gx = x + d[0], gy = y + d[1];
    if (!surplateau(tx, ty)) continue;
    // Only a stone that is already marked qualifies.
    if (!marque(marques, tx, ty) || premiereligne(tx, ty) || goban[indice(tx, ty)] != c ||
        libertes(tx, ty) <= 2)
      continue;
    // Both stones are off the first line, so the gap's flanks are on the board.
    if (tient(goban, gx, gy, o) || tient(goban, gx + d[1], gy + d[0], o) ||
        tient(goban, gx - d[1], gy - d[0], o))
      continue;
    sortie = TPoint{tx, ty};
    return 1;
  }
  return 0;
}

void metlachainelieen2coupatest1(const TPlateau& goban, TCarte& marques, int32_t x, int32_t y) {
  const uint8_t c = goban[indice(x, y)];
  const uint8_t o = opposee(c);
  // The mark comes before the empty test, so an empty start point still ends marked.
  marques[indice(x, y)] = 1;
  if (c == vide) {
    affichecartedebug(goban, "pb case vide dans metlachainelieen2coupatest1 (liaisonzunt)");
    return;
  }
  const auto suite = [&](int32_t px, int32_t py) {
    metlachainelieen2coupatest1(goban, marques, px, py);
  };
  solidesetdiagonales(goban, marques, x, y, c, o, suite);
  sautsunpoint(
      goban, x, y, c, o, [&](int32_t tx, int32_t ty) { return !marque(marques, tx, ty); },
      [&](int32_t tx, int32_t ty) {
        suite(tx, ty);
        return false;
      });
  TPoint partenaire;
  // The partner is already marked, so metlachaineliee marks it again and floods on from it with
  // its own shapes.
  if (chercheliensautflancslibres(goban, marques, x, y, partenaire))
    metlachaineliee(goban, marques, partenaire.x, partenaire.y);
  // Edge links are looked for only when (x, y) lies within the first two lines.
  if (!deuxpremiereslignes(x, y)) return;
  // Each find is marked by the recursion, so the loop ends.
  while (chercheliendebord(goban, marques, x, y, partenaire)) suite(partenaire.x, partenaire.y);
}

void metlachaineliee(const TPlateau& goban, TCarte& marques, int32_t x, int32_t y) {
  const uint8_t c = goban[indice(x, y)];
  const uint8_t o = opposee(c);
  marques[indice(x, y)] = 1;
  const auto suite = [&](int32_t px, int32_t py) { metlachaineliee(goban, marques, px, py); };
  solidesetdiagonales(goban, marques, x, y, c, o, suite);

  // Jumps along the first line.
  const int32_t n = configpartie.taille;
  // Jumps along the first line need at least 2 liberties on the stone that jumps.
  if (premiereligne(x, y) && libertes(x, y) > 1) {
    const auto essaie = [&](int32_t dx, int32_t dy, int32_t ix, int32_t iy) {
      const int32_t tx = x + 2 * dx, ty = y + 2 * dy, gx = x + dx, gy = y + dy;
      if (!tient(goban, tx, ty, c) || marque(marques, tx, ty)) return;
      if (!estvide(goban, gx, gy) || libertes(tx, ty) <= 1) return;
      // An enemy stone on the inner point beside the gap blocks the jump unless it has exactly one
      // liberty.
      if (tient(goban, gx + ix, gy + iy, o) && libertes(gx + ix, gy + iy) != 1) return;
      suite(tx, ty);
    };
    // For y == 1 the inward step is iy = 1, so the jump to (x + 2, 1) checks the inner point (x +
    // 1, 2). A corner stone takes both branches.
    if (y == 1 || y == n) {
      const int32_t iy = y == 1 ? 1 : -1;
      essaie(1, 0, 0, iy);
      essaie(-1, 0, 0, iy);
    }
    if (x == 1 || x == n) {
      const int32_t ix = x == 1 ? 1 : -1;
      essaie(0, 1, ix, 0);
      essaie(0, -1, ix, 0);
    }
  }

  // Table shapes, whatever the liberties.
  for (const auto& d : directions) {
    const int32_t tx = x + 2 * d[0], ty = y + 2 * d[1], gx = x + d[0], gy = y + d[1];
    // The table shape with d = (1, 0) and a side s = (0, 1) needs own stones on (x, y + 1) and (x
    // + 2, y + 1) and an empty (x + 1, y + 1), besides the empty gap.
    if (!tient(goban, tx, ty, c) || marque(marques, tx, ty) || !estvide(goban, gx, gy)) continue;
    int32_t e[2][2];
    cotes(d[0], d[1], e);
    for (const auto& s : e) {
      if (tient(goban, x + s[0], y + s[1], c) && tient(goban, tx + s[0], ty + s[1], c) &&
          estvide(goban, gx + s[0], gy + s[1])) {
        suite(tx, ty);
        // One side is enough; once t is marked, a second call for it would be skipped anyway.
        break;
      }
    }
  }

  if (!deuxpremiereslignes(x, y)) return;
  TPoint partenaire;
  while (chercheliendebord(goban, marques, x, y, partenaire)) suite(partenaire.x, partenaire.y);
}

void metlachainelieeparlesmorts(const TPlateau& goban, TCarte& marques, int32_t x, int32_t y,
                                uint8_t ami, uint8_t ennemi) {
  const int32_t p = indice(x, y);
  // An own dead stone stops the walk unmarked, even when it is the start point.
  if (pionsmorts[p] != 0 && goban[p] == ami) return;
  marques[p] = 1;
  const auto suite = [&](int32_t px, int32_t py) {
    metlachainelieeparlesmorts(goban, marques, px, py, ami, ennemi);
  };
  for (const auto& d : directions) {
    const int32_t nx = x + d[0], ny = y + d[1];
    if (!surplateau(nx, ny) || marque(marques, nx, ny)) continue;
    const int32_t q = indice(nx, ny);
    // Dead enemy stones are entered only through solid adjacency.
    if (goban[q] == ami || (goban[q] == ennemi && pionsmorts[q] != 0)) suite(nx, ny);
  }
  // From an enemy stone only orthogonal steps are taken, so diagonals, jumps and edge links all
  // start from own stones.
  if (goban[p] == ennemi) return;
  for (const auto& d : diagonales) {
    const int32_t dx = x + d[0], dy = y + d[1];
    if (tient(goban, dx, dy, ami) && !marque(marques, dx, dy) &&
        diagonaletient(goban, x, y, d[0], d[1], ennemi))
      suite(dx, dy);
  }
  sautsunpoint(
      goban, x, y, ami, ennemi, [&](int32_t tx, int32_t ty) { return !marque(marques, tx, ty); },
      [&](int32_t tx, int32_t ty) {
        // The jump target is handed to metlachainelieen2coupatest1, which never reads pionsmorts,
        // so the flood beyond that point neither crosses dead enemy stones nor stops at own dead
        // ones.
        metlachainelieen2coupatest1(goban, marques, tx, ty);
        return false;
      });
  TPoint partenaire;
  // Here only the first edge partner found is followed, not every one.
  if (chercheliendebord(goban, marques, x, y, partenaire)) suite(partenaire.x, partenaire.y);
}

void metlachainelieediagonale(const TPlateau& goban, TCarte& marques, int32_t x, int32_t y) {
  const uint8_t c = goban[indice(x, y)];
  marques[indice(x, y)] = 1;
  solidesetdiagonales(goban, marques, x, y, c, opposee(c), [&](int32_t px, int32_t py) {
    metlachainelieediagonale(goban, marques, px, py);
  });
}

void comptepionsdelachaineliee(int32_t& nombre, const TPlateau& goban, TCarte& vus, int32_t x,
                               int32_t y) {
  const uint8_t c = goban[indice(x, y)];
  vus[indice(x, y)] = 1;
  // Each stone adds 1 only once, because it is marked before its neighbours are walked.
  ++nombre;
  solidesetdiagonales(goban, vus, x, y, c, opposee(c), [&](int32_t px, int32_t py) {
    comptepionsdelachaineliee(nombre, goban, vus, px, py);
  });
}

void marquechaineetvoisinsfaibles(const TPlateau& goban, TCarte& marques, int32_t x, int32_t y) {
  const uint8_t c = goban[indice(x, y)];
  marques[indice(x, y)] = 1;
  // Came-from codes of marquelachaine for the steps x + 1, x - 1, y + 1, y - 1.
  constexpr int32_t depuis[4] = {1, 3, 2, 4};
  for (int32_t k = 0; k < 4; ++k) {
    const int32_t nx = x + directions[k][0], ny = y + directions[k][1];
    // A neighbour that is already marked is skipped whatever its colour, so a weak enemy chain
    // that has been marked once is never walked again.
    if (!surplateau(nx, ny) || marque(marques, nx, ny)) continue;
    const uint8_t v = goban[indice(nx, ny)];
    if (v == vide) {
      // A liberty is marked but never walked from.
      marques[indice(nx, ny)] = 1;
    } else if (v == c) {
      marquechaineetvoisinsfaibles(goban, marques, nx, ny);
    } else if (libertes(nx, ny) <= 3) {
      // The whole enemy chain is marked from its neighbour by marquelachaine, and depuis[k] tells
      // it which side the walk came from.
      marquelachaine(goban, marques, nx, ny, depuis[k]);
    }
  }
  const uint8_t o = opposee(c);
  // Diagonal steps are taken only from own stones, so the enemy chains marked above never spread
  // any further.
  for (const auto& d : diagonales) {
    const int32_t dx = x + d[0], dy = y + d[1];
    if (tient(goban, dx, dy, c) && !marque(marques, dx, dy) &&
        diagonaletient(goban, x, y, d[0], d[1], o))
      marquechaineetvoisinsfaibles(goban, marques, dx, dy);
  }
}

}  // namespace moteur
