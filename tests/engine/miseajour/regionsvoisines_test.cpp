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

// The colour argument is the trial stone's: a point that does not hold a stone of that colour
// is no trial stone, and nothing is analysed.
TEST_F(TueParEnclos, APointWithoutAStoneOfTheMoversColourChangesNothing) {
  struct Cas {
    TPoint point;
    uint8_t couleur;
  };
  for (const Cas& c : {Cas{{1, 2}, noir}, Cas{{1, 1}, blanc}, Cas{{1, 1}, noir}}) {
    SetUp();
    const TCarte morts = pionsmorts;
    const int32_t noeuds = noeudslecturelocale;
    int32_t resultat = 5;
    const TEtatRendu rendu(goban);
    vieregionfermeevoisines(mortsavant, cartezero, goban, c.couleur, resultat, c.point.x, c.point.y,
                            0);
    rendu.verifie(goban);
    EXPECT_EQ(resultat, 5) << c.point;
    EXPECT_EQ(pionsmorts, morts) << c.point;
    EXPECT_EQ(noeudslecturelocale, noeuds) << c.point;
    EXPECT_EQ(analysesparpointordi[indice(c.point.x, c.point.y)].cartedrapeaux, cartenulleentiers);
    EXPECT_EQ(analysesparpointjoueur[indice(c.point.x, c.point.y)].cartedrapeaux,
              cartenulleentiers);
  }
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

// Black, the computer, had the stones (5,5)-(5,6) and (7,5) found dead by enclosure at the
// start of the turn. The update after black's trial stone on (1,1) revived (5,5)-(5,6); read
// again, its region is too open to judge, so the dead stones of that region that the capture
// reading lets escape, (7,5), come back to life too.
TEST(VieRegionFermeeVoisines, AChainDeadBeforeTheMoveThatEscapesIsRevived) {
  TPlateau goban = position(R"(
      .........
      .........
      .........
      .........
      ....XX...
      .........
      ....X....
      .........
      .........
     )");
  ASSERT_EQ(couleurordi, noir);
  TCarte noires = cartezero;
  for (int32_t p = 0; p < 361; ++p) {
    if (goban[p] != noir) continue;
    noires[p] = 1;
    analysesparpointordi[p].cartedrapeaux[p] |= 0x80;
  }
  const TCarte mortsavant = noires;
  pionsmorts = noires;
  pionsmorts[indice(5, 5)] = 0;
  pionsmorts[indice(5, 6)] = 0;
  joue(goban, 1, 1, noir);
  int32_t resultat = 0;
  const TEtatRendu rendu(goban);
  vieregionfermeevoisines(mortsavant, cartezero, goban, noir, resultat, 1, 1, 0);
  rendu.verifie(goban);
  EXPECT_EQ(pionsmorts, cartezero);
  EXPECT_EQ(resultat, 0);
  // Without the kill mark of the start of the turn, nothing is revived.
  pionsmorts = noires;
  pionsmorts[indice(5, 5)] = 0;
  pionsmorts[indice(5, 6)] = 0;
  analysesparpointordi[indice(7, 5)].cartedrapeaux[indice(7, 5)] = 0;
  vieregionfermeevoisines(mortsavant, cartezero, goban, noir, resultat, 1, 1, 0);
  EXPECT_EQ(pionsmorts[indice(7, 5)], 1);
}

}  // namespace
}  // namespace moteur
