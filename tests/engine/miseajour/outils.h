#pragma once
// Helpers of the dead-stone upkeep tests: a trial move played on a position with the chain
// table kept current, and a check that a routine gave back what it borrowed.

#include <gtest/gtest.h>

#include <cstdint>

#include "engine/moteur.h"
#include "tests/engine/life/outils.h"

namespace moteur::essai {

// Plays `couleur` on (x, y) as a caller does before an update; returns the chain table before
// the move. The move must be legal.
inline TInfoChaines joue(TPlateau& goban, int32_t x, int32_t y, uint8_t couleur,
                         int32_t* prises = nullptr) {
  const TInfoChaines avant = infochaines;
  TListeChaine captures;
  jouecoupmajlibertes(captures, goban, x, y, couleur, couleur == noir ? blanc : noir);
  EXPECT_EQ(goban[indice(x, y)], couleur) << "refused move " << x << "," << y;
  if (prises != nullptr) *prises = captures.nombre();
  return avant;
}

// What a routine must give back: board, chain table and eye map as they were.
struct TEtatRendu {
  explicit TEtatRendu(const TPlateau& g) : goban(g), chaines(infochaines), yeux(carteyeux) {}
  void verifie(const TPlateau& g) const {
    EXPECT_EQ(g, goban) << dessin(g);
    EXPECT_TRUE(infochaines == chaines);
    EXPECT_TRUE(carteyeux == yeux);
  }
  TPlateau goban;
  TInfoChaines chaines;
  TCarte yeux;
};

// 1 in `carte` on the chains through the points.
inline TCarte cartechaines(const TPlateau& goban, std::initializer_list<TPoint> points) {
  TCarte carte = cartezero;
  for (const TPoint& p : points) marquechaine(goban, carte, p.x, p.y);
  return carte;
}

}  // namespace moteur::essai
