// The connection and eye terms of a root candidate: the connecting-move term's groups joined
// and the defender's lead, and the eye-destruction term's cache.

#include <gtest/gtest.h>

#include "tests/engine/termes/outils.h"

namespace moteur::essai {
namespace {

// Black's candidate (10, 10) joins (10, 11): a two-stone chain, so no lone-stone malus.
const std::string kRelie = dessin(19, {{10, 10, 'X'}, {10, 11, 'X'}, {3, 3, 'O'}});

int32_t relie(TPlateau goban) {
  static std::array<TCarte, 361> mortsjoueur{};
  const Instantane avant = Instantane::de(goban);
  int32_t score = 0;
  const std::array<uint8_t, 8> drapeaux{};
  bonuscoupquirelie(mortsjoueur, cartezero, score, drapeaux, TListeCaptures{}, goban, noir, blanc,
                    0, TValeursCandidat{}, 10, 10);
  EXPECT_TRUE(Instantane::de(goban) == avant);
  return score;
}

TEST(TermesLiaison, GroupsJoined) {
  const TPlateau goban = termes(kRelie);
  TAnalysePoint& r = analysesparpointordi[indice(10, 10)];
  r.compteconnexion = 3;
  r.connecteaufort = 0;
  r.touchefaible = 0;
  EXPECT_EQ(relie(goban), 10 * 2);
  // An invasion joined to a fortified group: 10 more.
  r.connecteaufort = 1;
  r.touchefaible = 1;
  EXPECT_EQ(relie(goban), 10 + 10 * 2);
  r.touchefaible = 0;
  EXPECT_EQ(relie(goban), 10 * 2);
  r.compteconnexion = 1;
  r.touchefaible = 1;
  EXPECT_EQ(relie(goban), 0);
  r.compteconnexion = 0;
  r.connecteaufort = 0;
  r.touchefaible = 0;
}

TEST(TermesLiaison, ADefenderWithASmallLeadStaysOutOfItsOwnTerritory) {
  const TPlateau goban = termes(kRelie);
  strategiecourante = 1;
  carteterritoire[indice(10, 10)] = noir;
  carteinfluence[indice(10, 10)] = vide;
  const std::pair<double, int32_t> cas[] = {
      {0.5, -50}, {1.5, -20}, {2.5, -10}, {4.0, -5}, {5.0, 0}};
  for (const auto& [evaluation, attendu] : cas) {
    evaluationglobale = evaluation;
    EXPECT_EQ(relie(goban), attendu) << evaluation;
  }
  // Outside its territory the defender's connected stone is a safe extension.
  carteterritoire[indice(10, 10)] = vide;
  carteinfluence[indice(10, 10)] = noir;
  evaluationglobale = 6.0;
  EXPECT_EQ(relie(goban), 10);
  carteinfluence[indice(10, 10)] = vide;
  strategiecourante = 2;
  evaluationglobale = 0.0;
}

TEST(TermesLiaison, TheEyeCache) {
  TPlateau goban = termes(kRelie);
  const Instantane avant = Instantane::de(goban);
  TCarte cache = cartezero;
  autorisesurvie = 0;
  int32_t score = 0;
  // Cached as destroying two eyes: the malus at once, without a reading.
  cache[indice(10, 10)] = 100;
  empechedefaire2yeux(score, goban, noir, cache, 10, 10);
  EXPECT_EQ(score, -1000);
  EXPECT_EQ(autorisesurvie, 0);
  // Not surrounded by its own stones: cached 8 and never read; the switch comes back.
  cache = cartezero;
  score = 0;
  empechedefaire2yeux(score, goban, noir, cache, 10, 10);
  EXPECT_EQ(cache[indice(10, 10)], 8);
  EXPECT_EQ(score, 0);
  EXPECT_EQ(autorisesurvie, 0);
  EXPECT_TRUE(Instantane::de(goban) == avant);
}

TEST(TermesLiaison, AnEyeShapeWithoutARecordedChainIsNotRead) {
  // (10, 10) surrounded by black, one neighbour on the eye map, no chain recorded for it.
  TPlateau goban =
      termes(dessin(19, {{10, 10, 'X'}, {9, 10, 'X'}, {11, 10, 'X'}, {10, 9, 'X'}, {10, 11, 'X'}}));
  carteyeux = cartezero;
  carteyeux[indice(9, 10)] = 1;
  resultatscaptureparpoint[indice(9, 10)] = TPoint{};
  EXPECT_TRUE(oeilentourecouleur(goban, noir, 10, 10));
  TCarte cache = cartezero;
  autorisesurvie = 0;
  int32_t score = 0;
  empechedefaire2yeux(score, goban, noir, cache, 10, 10);
  EXPECT_EQ(score, 0);
  EXPECT_EQ(cache[indice(10, 10)], 50);
  EXPECT_EQ(autorisesurvie, 0);
  carteyeux = cartezero;
}

}  // namespace
}  // namespace moteur::essai
