// On random positions of every size and level the move choice answers a point the rules
// accept, or a pass, and its root search gives back the game position, the game's chain table
// and the start-of-turn dead maps as it found them.

#include <gtest/gtest.h>

#include "tests/engine/choice/outils.h"

namespace moteur::essai {
namespace {

// A random game of `coups` moves: captures, kos and passes come as they come.
TArbitre partiealeatoire(int taille, int coups, unsigned graine) {
  TArbitre a(taille);
  std::mt19937 g(graine);
  uint8_t c = noir;
  for (int k = 0; k < coups; ++k) {
    const TPoint p = a.aleatoire(c, g, 40);
    a.joue(p.x, p.y, c);
    c = c == noir ? blanc : noir;
  }
  return a;
}

struct TEtatPartie {
  TPlateau goban;
  TInfoChaines chaines;
  TCarte mortsordi, mortsjoueur;
  static TEtatPartie maintenant() {
    return {gobanpartie, infochainespartie, pionsmortssiordijoue, pionsmortssijoueurjoue};
  }
  friend bool operator==(const TEtatPartie&, const TEtatPartie&) = default;
};

void verifie(int taille, int niveau, int coups, unsigned graine) {
  const TArbitre a = partiealeatoire(taille, coups, graine);
  const uint8_t c = a.coups[0].x % 2 == 0 ? noir : blanc;
  const int mode = graine % 2 == 0 ? 1 : 2;
  const std::string quoi = "size " + std::to_string(taille) + " level " + std::to_string(niveau) +
                           " seed " + std::to_string(graine) + dessin(a.plateau());

  // The whole request: a legal point or a pass.
  const TCoupJoue r = demandecoup(c, reglages(taille, niveau), a.coups, mode);
  EXPECT_EQ(r.couleur, c) << quoi;
  if (r.x != 0)
    EXPECT_TRUE(a.legal(r.x, r.y, c)) << "(" << r.x << "," << r.y << ") " << quoi;
  else
    EXPECT_EQ(r.y, 0) << quoi;

  // The root alone leaves the game's state as it found it.
  lancesurfiltravail([&] {
    ASSERT_TRUE(preparecoupgo(c, reglages(taille, niveau), a.coups, mode, -1, 0));
    ASSERT_EQ(gobanpartie, a.plateau()) << quoi;
    preparedecisiongo();
    preparedecision(couleurajouer, gobanpartie, derniercoup.x, derniercoup.y);
    const TEtatPartie avant = TEtatPartie::maintenant();
    lanceracine(derniercoup.x, derniercoup.y, avantderniercoup.x, avantderniercoup.y);
    EXPECT_TRUE(TEtatPartie::maintenant() == avant) << quoi;
    EXPECT_EQ(contexterecherche.plateaurecherche, gobanpartie) << quoi;
  });
}

struct TCas {
  int taille, niveau, parties, coupsmax;
  unsigned premieregraine;  // the seeds follow on from one row to the next
};

const TCas kCas[] = {
    {9, 1, 6, 90, 1},    {9, 4, 6, 90, 7},    {9, 7, 6, 90, 13},
    {13, 1, 3, 150, 19}, {13, 4, 3, 150, 22}, {13, 7, 3, 150, 25},
    {19, 1, 2, 250, 28}, {19, 4, 2, 250, 30}, {19, 7, 2, 250, 32},
};

// One case per size and level: each has a time limit of its own, and they run side by side.
class Propriete : public ::testing::TestWithParam<TCas> {};

TEST_P(Propriete, EveryAnswerIsLegalAndTheRootGivesTheGameBack) {
  const TCas& k = GetParam();
  unsigned graine = k.premieregraine;
  for (int p = 0; p < k.parties; ++p, ++graine) {
    const int coups = static_cast<int>(graine * 37 % static_cast<unsigned>(k.coupsmax));
    verifie(k.taille, k.niveau, coups, graine);
  }
}

INSTANTIATE_TEST_SUITE_P(TaillesEtNiveaux, Propriete, ::testing::ValuesIn(kCas),
                         [](const ::testing::TestParamInfo<TCas>& info) {
                           return "Size" + std::to_string(info.param.taille) + "Level" +
                                  std::to_string(info.param.niveau);
                         });

}  // namespace
}  // namespace moteur::essai
