#pragma once
// Helpers of the link tests: sets of points as maps and back, the engine state that a
// read-only routine must give back untouched, and the images of a position under the eight
// symmetries of the board.

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <set>
#include <string>
#include <utility>

#include "engine/moteur.h"
#include "tests/common/diagram.h"
#include "tests/engine/board/preparation.h"

namespace moteur::essai {

using Points = std::set<std::pair<int32_t, int32_t>>;

inline TCarte ensemble(std::initializer_list<TPoint> points) {
  TCarte carte = cartezero;
  for (const TPoint& p : points) carte[indice(p.x, p.y)] = 1;
  return carte;
}

// The points set in a map, over the N x N board.
inline Points pointsmarques(const TCarte& carte) {
  Points points;
  const int32_t n = configpartie.taille;
  for (int32_t x = 1; x <= n; ++x)
    for (int32_t y = 1; y <= n; ++y)
      if (carte[indice(x, y)] != 0) points.insert({x, y});
  return points;
}

// Entries 1..n of a list, and whether one was listed twice.
inline Points pointsliste(TListe liste, bool* doublon = nullptr) {
  Points points;
  if (doublon) *doublon = false;
  for (int32_t i = 1; i <= liste.nombre(); ++i) {
    const bool nouveau = points.insert({liste[i].x, liste[i].y}).second;
    if (!nouveau && doublon) *doublon = true;
  }
  return points;
}

// What the link routines may read but never change.
struct Instantane {
  TPlateau goban;
  TInfoChaines chaines;
  TCarte morts;
  TCarte territoire;
  TCarte yeux;

  static Instantane prend() {
    return {gobancourant, infochaines, pionsmorts, carteterritoire, carteyeux};
  }
  bool operator==(const Instantane&) const = default;
};

// The image of a position under symmetry t, with the engine prepared on it.
inline TPlateau image(const TPlateau& goban, int32_t taille, int32_t t) {
  TPlateau resultat = gobanvide;
  for (int32_t x = 1; x <= taille; ++x)
    for (int32_t y = 1; y <= taille; ++y) {
      int32_t ix = 0, iy = 0;
      symetrieplateau(x, y, t, ix, iy);
      resultat[indice(ix, iy)] = goban[indice(x, y)];
    }
  return resultat;
}

inline TPoint imagepoint(TPoint p, int32_t t) {
  if (p.x == 0) return p;
  TPoint q;
  symetrieplateau(p.x, p.y, t, q.x, q.y);
  return q;
}

}  // namespace moteur::essai
