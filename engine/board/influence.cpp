// Influence operators. Each pass works from a snapshot of the whole map, so that a point's new
// value depends only on the values its neighbours had when the pass began.

#include "engine/board/influence.h"

#include <array>

#include "engine/board/etat.h"
#include "engine/board/pas.h"

namespace moteur {

namespace {

// Seeds the N x N block: `force` on black stones, -`force` on white ones, 0 on empty points.
void seme(const TPlateau& goban, TCarteEntiers& carte, int32_t force) {
  const int32_t n = taille();
  for (int32_t x = 1; x <= n; ++x)
    for (int32_t y = 1; y <= n; ++y) {
      const int32_t i = indice(x, y);
      switch (goban[i]) {
        case blanc: carte[i] = -force; break;
        case noir: carte[i] = force; break;
        case vide: carte[i] = 0; break;
        default: break;  // not a board value: the caller's entry stays
      }
    }
}

// Numbers of neighbours of (x, y) that are positive, negative and zero in `s`.
struct Signes {
  int32_t positifs = 0;
  int32_t negatifs = 0;
  int32_t nuls = 0;
};

Signes comptesignes(const TCarteEntiers& s, int32_t x, int32_t y) {
  Signes c;
  pas::quatrevoisins(x, y, [&](int32_t nx, int32_t ny, int32_t) {
    const int32_t v = s[indice(nx, ny)];
    if (v > 0)
      ++c.positifs;
    else if (v < 0)
      ++c.negatifs;
    else
      ++c.nuls;
    return false;
  });
  return c;
}

}  // namespace

void diffusioninfluence(const TPlateau& goban, TCarteEntiers& carte, int32_t passes) {
  seme(goban, carte, 50);
  const int32_t n = taille();
  for (int32_t passe = 0; passe < passes; ++passe) {
    const TCarteEntiers s = carte;
    for (int32_t x = 1; x <= n; ++x)
      for (int32_t y = 1; y <= n; ++y) {
        const Signes c = comptesignes(s, x, y);
        carte[indice(x, y)] += c.positifs - c.negatifs;
      }
  }
}

void plateauencarteinfluence(const TPlateau& goban, TCarteEntiers& carte, int32_t passes) {
  seme(goban, carte, 128);
  const int32_t n = taille();
  for (int32_t passe = 0; passe < passes; ++passe) {
    const TCarteEntiers s = carte;
    for (int32_t x = 1; x <= n; ++x)
      for (int32_t y = 1; y <= n; ++y) {
        const int32_t i = indice(x, y);
        const Signes c = comptesignes(s, x, y);
        if (s[i] >= 0 && c.negatifs == 0)
          carte[i] += c.positifs;
        else if (s[i] <= 0 && c.positifs == 0)
          carte[i] -= c.negatifs;
        // otherwise the point touches both colours and keeps its value
      }
  }
}

void repetediffusioninfluence(TCarteEntiers& carte, int32_t passes) {
  const int32_t n = taille();
  for (int32_t passe = 0; passe < passes; ++passe) {
    const TCarteEntiers s = carte;
    for (int32_t x = 1; x <= n; ++x)
      for (int32_t y = 1; y <= n; ++y) {
        const int32_t i = indice(x, y);
        const Signes c = comptesignes(s, x, y);
        if (s[i] > 0) {
          const int32_t v = s[i] - c.nuls - c.negatifs;
          carte[i] = v < 0 ? 0 : v;
        } else if (s[i] < 0) {
          const int32_t v = s[i] + c.nuls + c.positifs;
          carte[i] = v > 0 ? 0 : v;
        }
      }
  }
}

namespace {

// The reach of one colour across the empty points of the board. `signe` is +1 for black
// (values rise from the black points) and -1 for white (the mirror). Starts from the empty
// points of that colour's sign; a point takes the strongest value one step weaker than a
// neighbour's that may cross it, and only ever grows, so the values settle at the strongest
// flow whatever the order in which points are revisited. A queue revisits only the points
// next to a change, rather than sweeping the whole board until nothing moves.
TCarteEntiers portee(const TPlateau& goban, const TCarteEntiers& carte, int32_t signe) {
  const int32_t n = taille();
  // Worked in black terms (the values times `signe`), turned back at the end.
  TCarteEntiers p{};
  TCarte masque{};
  // A ring of the points to look at again; a point is in it at most once (`enfile`).
  std::array<int16_t, 361> file;
  TCarte enfile{};
  size_t tete = 0, nombre = 0;
  const auto enfiler = [&](int32_t i) {
    if (masque[i] == 0 || enfile[i] != 0) return;
    enfile[i] = 1;
    file[(tete + nombre++) % file.size()] = static_cast<int16_t>(i);
  };
  for (int32_t x = 1; x <= n; ++x)
    for (int32_t y = 1; y <= n; ++y) {
      const int32_t i = indice(x, y);
      if (goban[i] != vide) continue;
      if (carte[i] * signe > 0)
        p[i] = carte[i] * signe;
      else
        masque[i] = 1;
    }
  // At first only the points beside a value of 2 or more can rise; any other point is looked
  // at once a neighbour of it has risen. The values settle where they would from any start.
  for (int32_t x = 1; x <= n; ++x)
    for (int32_t y = 1; y <= n; ++y) {
      const int32_t i = indice(x, y);
      if (p[i] < 2) continue;
      const TVoisinsIndices& voisins = tablevoisinsindices[i];
      for (int32_t k = 0; k < voisins.nombre; ++k) enfiler(voisins.i[k]);
    }
  while (nombre > 0) {
    const int32_t i = file[tete];
    tete = (tete + 1) % file.size();
    --nombre;
    enfile[i] = 0;
    const TVoisinsIndices& voisins = tablevoisinsindices[i];
    // v = T[n] - 1 must beat T[p], and on a point of the other colour it must be at least
    // as strong as the value it crosses.
    const int32_t ici = carte[i] * signe;
    int32_t meilleur = p[i];
    for (int32_t k = 0; k < voisins.nombre; ++k) {
      const int32_t v = p[voisins.i[k]] - 1;
      if ((ici >= 0 || v >= -ici) && v > meilleur) meilleur = v;
    }
    if (meilleur == p[i]) continue;
    p[i] = meilleur;
    for (int32_t k = 0; k < voisins.nombre; ++k) enfiler(voisins.i[k]);
  }
  if (signe < 0)
    for (int32_t x = 1; x <= n; ++x)
      for (int32_t y = 1; y <= n; ++y) p[indice(x, y)] = -p[indice(x, y)];
  return p;
}

}  // namespace

void diffusionbords(const TPlateau& goban, TCarteEntiers& carte) {
  ++compteurdebug;
  const TCarteEntiers noirs = portee(goban, carte, 1);
  const TCarteEntiers blancs = portee(goban, carte, -1);
  const int32_t n = taille();
  for (int32_t x = 1; x <= n; ++x)
    for (int32_t y = 1; y <= n; ++y) {
      const int32_t i = indice(x, y);
      if (goban[i] != vide) continue;
      if (carte[i] > 0 && carte[i] < -blancs[i])
        carte[i] = 0;
      else if (carte[i] < 0 && carte[i] > -noirs[i])
        carte[i] = 0;
    }
}

}  // namespace moteur
