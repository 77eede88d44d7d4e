// The enclosed-region reader around a trial stone.

#include "engine/reading/regionsvoisines.h"

#include <gtest/gtest.h>

#include "tests/engine/miseajour/outils.h"
#include "tests/engine/regions/outils.h"

namespace moteur {
namespace {

using essai::cartechaines;
using essai::joue;
using essai::position;
using essai::TEtatRendu;

// White, the computer, plays the vital point (1,2) of black's corner straight three.
class TueParEnclos : public ::testing::Test {
 protected:
  void SetUp() override {
    goban = position(essai::cointroisenligne);
    couleurordi = blanc;
    couleurjoueur = noir;
    niveaureel = 7;
    noire = cartechaines(goban, {{2, 2}});
    mortsavant = pionsmorts;
    joue(goban, 1, 2, blanc);
  }
  int32_t lit(const TCarte& reference) {
    int32_t resultat = 0;
    const TEtatRendu rendu(goban);
    vieregionfermeevoisines(mortsavant, reference, goban, blanc, resultat, 1, 2, 0);
    rendu.verifie(goban);
    return resultat;
  }
  TPlateau goban{};
  TCarte noire{};
  TCarte mortsavant{};
};

TEST_F(TueParEnclos, TheGroupDiesAndTheTrialPointNotesTheKill) {
  EXPECT_EQ(lit(cartezero), 1);
  for (int32_t p = 0; p < 361; ++p) {
    if (noire[p] == 0) continue;
    EXPECT_EQ(pionsmorts[p], 1) << p;
  }
  const TCarteEntiers& drapeaux = analysesparpointordi[indice(1, 2)].cartedrapeaux;
  EXPECT_NE(drapeaux[indice(1, 2)] & 0x80, 0);
  for (int32_t p = 0; p < 361; ++p) {
    if (p == indice(1, 2)) continue;
    EXPECT_EQ((drapeaux[p] & 0x80) != 0, noire[p] != 0) << p;
  }
  EXPECT_EQ(analysesparpointjoueur[indice(1, 2)].cartedrapeaux, cartenulleentiers);
}

TEST_F(TueParEnclos, AGroupTheReferenceHadDeadGetsNoKillMark) {
  pionsmortssiordijoue = noire;
  EXPECT_EQ(lit(cartezero), 1);
  for (int32_t p = 0; p < 361; ++p) {
    if (noire[p] == 0) continue;
    EXPECT_EQ(pionsmorts[p], 1) << p;
  }
  EXPECT_EQ(analysesparpointordi[indice(1, 2)].cartedrapeaux, cartenulleentiers);
}

TEST(VieRegionFermeeVoisines, ALoneTrialStoneInAtariWithoutKoIsNotAnalysed) {
  // White throws a stone in on (1,1), in atari in black's corner: the region reader, asked,
  // finds it dead, but a lone stone in atari is left to the capture reading.
  TPlateau goban = position(essai::cointroisenligne);
  couleurordi = blanc;
  couleurjoueur = noir;
  const TCarte mortsavant = pionsmorts;
  joue(goban, 1, 1, blanc);
  ASSERT_EQ(infochaines[indice(1, 1)].libertes, 1);
  TPlateau fermes{};
  uint8_t fait = 0;
  TCarte region{};
  ASSERT_EQ(vieregionfermee(goban, fermes, fait, pionsmorts, region, cartezero, 1, 1, blanc,
                            coupnul, TPoint{1, 1}, 0),
            regionmeurt);
  int32_t resultat = 0;
  vieregionfermeevoisines(mortsavant, cartezero, goban, blanc, resultat, 1, 1, 0);
  EXPECT_EQ(pionsmorts[indice(1, 1)], 0);
}

}  // namespace
}  // namespace moteur
