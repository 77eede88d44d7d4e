#pragma once
// Small point readers shared by the link tests, the linked-chain floods and the connection
// predicates. Every read of a neighbour, a jump target or a flank goes through these, so that
// a point off the N x N board is never read: it holds nothing and is never set in a map.
// Internal to the engine's board code.

#include <cstdint>

#include "engine/board/autoatari.h"
#include "engine/board/etat.h"
#include "engine/board/types.h"

namespace moteur::liens {

inline bool surplateau(int32_t x, int32_t y) {
  const int32_t n = configpartie.taille;
  return x >= 1 && y >= 1 && x <= n && y <= n;
}

// The board value at (x, y); vide off the board.
inline uint8_t valeur(const TPlateau& goban, int32_t x, int32_t y) {
  return surplateau(x, y) ? goban[indice(x, y)] : vide;
}

// True when (x, y) is on the board and holds `couleur`.
inline bool tient(const TPlateau& goban, int32_t x, int32_t y, uint8_t couleur) {
  return surplateau(x, y) && goban[indice(x, y)] == couleur;
}

// True when (x, y) is on the board and empty.
inline bool estvide(const TPlateau& goban, int32_t x, int32_t y) {
  return surplateau(x, y) && goban[indice(x, y)] == vide;
}

// True when (x, y) is on the board and set in the map.
inline bool marque(const TCarte& carte, int32_t x, int32_t y) {
  return surplateau(x, y) && carte[indice(x, y)] != 0;
}

inline uint8_t libertes(int32_t x, int32_t y) { return infochaines[indice(x, y)].libertes; }
inline uint8_t pierres(int32_t x, int32_t y) { return infochaines[indice(x, y)].pierres; }
inline bool premiereligne(int32_t x, int32_t y) { return pointsdubord[indice(x, y)] == 1; }
inline bool deuxpremiereslignes(int32_t x, int32_t y) { return distanceaubord[indice(x, y)] <= 1; }

// Whether the diagonal link of P to a stone at P + (dx, dy) holds against `ennemi`: with
// A = P + (dx, 0) and B = P + (0, dy) its cutting points, A empty and (B empty or A a self-atari
// for the enemy), or B empty and a self-atari for the enemy. Both cutting points empty is
// enough; with one of them occupied, the enemy must be unable to use the other.
inline bool diagonaletient(const TPlateau& goban, int32_t x, int32_t y, int32_t dx, int32_t dy,
                           uint8_t ennemi) {
  const int32_t ax = x + dx, ay = y, bx = x, by = y + dy;
  const bool avide = goban[indice(ax, ay)] == vide;
  const bool bvide = goban[indice(bx, by)] == vide;
  if (avide && (bvide || testautoatari(goban, ennemi, ax, ay) == 1)) return true;
  return bvide && testautoatari(goban, ennemi, bx, by) == 1;
}

// The four diagonals in the order every link rule tries them.
inline constexpr int32_t diagonales[4][2] = {{1, 1}, {1, -1}, {-1, 1}, {-1, -1}};
// The four directions x + 1, x - 1, y + 1, y - 1.
inline constexpr int32_t directions[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};

// The two sides of a jump along (dx, dy): y + 1 then y - 1 for a jump along x, x + 1 then
// x - 1 for a jump along y.
inline void cotes(int32_t dx, int32_t /*dy*/, int32_t e[2][2]) {
  if (dx != 0) {
    e[0][0] = 0;
    e[0][1] = 1;
    e[1][0] = 0;
    e[1][1] = -1;
  } else {
    e[0][0] = 1;
    e[0][1] = 0;
    e[1][0] = -1;
    e[1][1] = 0;
  }
}

// The diagonal rule against a partner property: for each diagonal stone D of `c`, a partner
// (`partenaire`(x, y) true) linked when the diagonal holds against `o`; a stone that is no
// partner, when P and D both have more than one liberty, still carries a jump past it to a
// partner two points from P along a cutting point, if that cutting point is empty and the
// point on the gap's far side holds no enemy stone.
template <class Partenaire>
bool liendiagonalvers(const TPlateau& goban, int32_t x, int32_t y, uint8_t c, uint8_t o,
                      Partenaire&& partenaire) {
  for (const auto& d : diagonales) {
    const int32_t dx = d[0], dy = d[1];
    if (!tient(goban, x + dx, y + dy, c)) continue;
    if (partenaire(x + dx, y + dy)) {
      if (diagonaletient(goban, x, y, dx, dy, o)) return true;
      continue;
    }
    if (libertes(x, y) <= 1 || libertes(x + dx, y + dy) <= 1) continue;
    if (estvide(goban, x + dx, y) && tient(goban, x + 2 * dx, y, c) && partenaire(x + 2 * dx, y) &&
        libertes(x + 2 * dx, y) > 1 && !tient(goban, x + dx, y - dy, o))
      return true;
    if (estvide(goban, x, y + dy) && tient(goban, x, y + 2 * dy, c) && partenaire(x, y + 2 * dy) &&
        libertes(x, y + 2 * dy) > 1 && !tient(goban, x - dx, y + dy, o))
      return true;
  }
  return false;
}

// The shape of a one-point jump from P to T = P + 2d across the empty gap G = P + d, once the
// liberty gates are passed: the table (P + e and T + e own stones, G + e empty, for one side),
// or else safe flanks. A flank G + e may hold an enemy stone only when P stands on the second
// line with that side turned inwards and the first-line points P - e and T - e hold no enemy
// stone that is not in atari; and unless P is on the first line across the jump, one side
// must have no enemy stone beside either stone.
inline bool formesaut(const TPlateau& goban, int32_t x, int32_t y, int32_t dx, int32_t dy,
                      uint8_t c, uint8_t o) {
  const int32_t n = configpartie.taille;
  const int32_t tx = x + 2 * dx, ty = y + 2 * dy, gx = x + dx, gy = y + dy;
  int32_t e[2][2];
  cotes(dx, dy, e);
  for (const auto& s : e) {
    if (tient(goban, x + s[0], y + s[1], c) && tient(goban, tx + s[0], ty + s[1], c) &&
        estvide(goban, gx + s[0], gy + s[1]))
      return true;
  }
  const auto ennemilibre = [&](int32_t px, int32_t py) {
    return tient(goban, px, py, o) && libertes(px, py) != 1;
  };
  for (const auto& s : e) {
    if (!tient(goban, gx + s[0], gy + s[1], o)) continue;
    const bool deuxiemeligne = (s[1] == 1 && y == 2) || (s[1] == -1 && y == n - 1) ||
                               (s[0] == 1 && x == 2) || (s[0] == -1 && x == n - 1);
    if (!deuxiemeligne) return false;
    if (ennemilibre(x - s[0], y - s[1]) || ennemilibre(tx - s[0], ty - s[1])) return false;
  }
  for (const auto& s : e) {
    if (!surplateau(x + s[0], y + s[1])) return true;
  }
  for (const auto& s : e) {
    if (!tient(goban, x + s[0], y + s[1], o) && !tient(goban, tx + s[0], ty + s[1], o)) return true;
  }
  return false;
}

// The one-point jumps of P (colour c, enemy o): with P at more than two liberties, or at two
// on the first line, each direction whose target T holds c across an empty gap, passes
// `partenaire`, has more than two liberties (or two, with P and T both on the first line) and
// makes the jump shape. `action`(tx, ty) is called on each; the walk stops when it returns
// true, and the result tells whether it did.
template <class Partenaire, class Action>
bool sautsunpoint(const TPlateau& goban, int32_t x, int32_t y, uint8_t c, uint8_t o,
                  Partenaire&& partenaire, Action&& action) {
  const int32_t lp = libertes(x, y);
  const bool pbord = premiereligne(x, y);
  if (!(lp > 2 || (lp == 2 && pbord))) return false;
  for (const auto& d : directions) {
    const int32_t tx = x + 2 * d[0], ty = y + 2 * d[1];
    if (!tient(goban, tx, ty, c) || !estvide(goban, x + d[0], y + d[1])) continue;
    if (!partenaire(tx, ty)) continue;
    const int32_t lt = libertes(tx, ty);
    if (!(lt > 2 || (lt == 2 && pbord && premiereligne(tx, ty)))) continue;
    if (formesaut(goban, x, y, d[0], d[1], c, o) && action(tx, ty)) return true;
  }
  return false;
}

}  // namespace moteur::liens
