// The random playouts of the Atari Go decision.

#include <gtest/gtest.h>

#include "tests/engine/atarigo/outils.h"

namespace moteur::essai {
namespace {

TPoint joue(const char* position, uint8_t trait, const TCarte* autorises = nullptr,
            int32_t parties = 1000) {
  int32_t n = 0;
  const TPlateau g = diagramme(position, &n);
  prepareatarigo(g, n, 1, trait);
  TCarte permis = cartezero;
  for (int32_t x = 1; x <= n; ++x)
    for (int32_t y = 1; y <= n; ++y) permis[indice(x, y)] = 1;
  const TPlateau avant = gobanpartie;
  const TInfoChaines infos = infochaines;
  TPoint coup{};
  choixparpartiesaleatoires(gobanpartie, coup, autorises ? *autorises : permis, parties);
  EXPECT_EQ(gobanpartie, avant);
  EXPECT_EQ(infochaines, infos);
  return coup;
}

// With an enemy chain already in atari every playout is won before the computer plays, so no
// point gathers a win (the decision's forced reply takes that capture before any playout).
TEST(PartiesAtariGo, AnEnemyChainInAtariEndsEveryPlayoutAtOnce) {
  fixegraine(31);
  const TPoint p = joue(R"(
    .....
    .XO..
    .OX..
    ..O..
    .....)",
                        blanc);
  EXPECT_EQ(p, TPoint{});
}

// The answer is always an empty allowed point, whatever the allowed map.
TEST(PartiesAtariGo, AnswersAnEmptyAllowedPoint) {
  fixegraine(33);
  for (int32_t essai = 0; essai < 20; ++essai) {
    const int32_t n = 5 + essai % 5;
    TPlateau g;
    g.fill(vide);
    const Arbitre a(n);
    uint8_t trait = noir;
    for (int32_t k = 0; k < n * 2; ++k) {
      TPlateau h = g;
      if (a.joue(h, tirage(n), tirage(n), trait) != 1 || a.enatari(h, noir) || a.enatari(h, blanc))
        continue;
      g = h;
      trait = static_cast<uint8_t>(1 - trait);
    }
    prepareatarigo(g, n, 1, trait);
    TCarte permis = cartezero;
    for (int32_t x = 1; x <= n; ++x)
      for (int32_t y = 1; y <= n; ++y)
        if (tirage(3) == 1) permis[indice(x, y)] = 1;
    TPoint coup{};
    choixparpartiesaleatoires(gobanpartie, coup, permis, 300);
    EXPECT_EQ(gobanpartie, g);
    if (coup.x == 0) continue;
    EXPECT_EQ(g[indice(coup.x, coup.y)], vide);
    EXPECT_EQ(permis[indice(coup.x, coup.y)], 1);
  }
}

TEST(PartiesAtariGo, WeakNeighbours) {
  int32_t n = 0;
  const TPlateau g = diagramme(R"(
    X....
    .....
    ..O..
    .....
    .....)",
                               &n);
  prepareatarigo(g, n, 1);
  EXPECT_TRUE(voisinfaible(gobanpartie, 3, 1, 2));   // the corner stone has 2 liberties
  EXPECT_FALSE(voisinfaible(gobanpartie, 3, 3, 2));  // the centre stone has 4
  EXPECT_TRUE(voisinfaible(gobanpartie, 4, 3, 2));
  EXPECT_FALSE(voisinfaible(gobanpartie, 3, 5, 5));
}

}  // namespace
}  // namespace moteur::essai
