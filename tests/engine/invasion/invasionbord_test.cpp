// Edge invasions: the monkey jump and the bamboo joint.

#include <gtest/gtest.h>

#include <memory>

#include "tests/engine/invasion/outils.h"

namespace moteur {
namespace {

// White's second-line stone (8, 3) can jump to the first line at (9, 5), into black's lower
// right area.
constexpr const char* kSinge = R"(
.........
.........
.........
.........
.........
.........
.....XXXX
..O..X...
.........)";

struct Bord : ::testing::Test {
  void SetUp() override {
    goban = essai::positionforce(kSinge);
    carteterritoire.fill(vide);
    carteinfluence.fill(vide);
    for (int32_t x = 8; x <= 9; ++x)
      for (int32_t y = 4; y <= 9; ++y)
        if (goban[indice(x, y)] == vide) carteterritoire[indice(x, y)] = noir;
    pointscandidatsjoueur = cartezero;
    pointscandidatsjoueur[indice(9, 5)] = 1;
    maxsurvie = 0;
    modejoseki = 0;
    coinsoccupes = 1;
    passesconsecutives = 0;
    nombredecoups = 20;
    tentativeinvasion = 0;
    maxinvasionjoueur = 0;
    liste.vide();
  }
  TCarteEntiers lance() {
    TCarteEntiers protection;
    invasionbord(cartezero, cartezero, cartezero, cartezero, cartezero, *morts, *morts, goban,
                 protection, liste, noir, blanc);
    return protection;
  }
  // The local value of the edge point in black's grown area.
  int32_t valeur(int32_t x, int32_t y) {
    TCarte masque;
    masquezonecouleur(masque, goban, noir, blanc, 2);
    return valeurzonelocale(goban, masque, noir, x, y);
  }
  TPlateau goban;
  std::unique_ptr<std::array<TCarte, 361>> morts = std::make_unique<std::array<TCarte, 361>>();
  TListeNoeud liste;
};

TEST_F(Bord, AMonkeyJumpIsWorthTenTimesTheLocalValueWhenLinked) {
  const int32_t v = valeur(9, 5);
  ASSERT_GT(v, 0);
  const essai::Etat avant = essai::Etat::de(goban);
  const TCarteEntiers p = lance();
  EXPECT_TRUE(essai::Etat::de(goban) == avant);
  EXPECT_EQ(p[indice(9, 5)], 10 * v);
  EXPECT_GT(liste.nombre(), 0);
  EXPECT_EQ(positiondansliste(liste, 9, 5) != 0, true);
}

TEST_F(Bord, AMonkeyJumpToADeadStoneCountsAQuarter) {
  // The jump's partner dead for black's criteria: 4 * v * 5 / 8.
  pionsmortscritereordi[indice(8, 3)] = 1;
  const int32_t v = valeur(9, 5);
  EXPECT_EQ(lance()[indice(9, 5)], 4 * v * 5 / 8);
  pionsmortscritereordi = cartezero;
}

TEST_F(Bord, GatesLeaveTheMapEmptyAndTheListAlone) {
  for (int32_t cas = 0; cas < 4; ++cas) {
    SetUp();
    if (cas == 0) maxinvasionjoueur = 1;
    if (cas == 1) passesconsecutives = 1;
    if (cas == 2) nombredecoups = 4;
    if (cas == 3) tentativeinvasion = 3;
    EXPECT_EQ(lance(), cartenulleentiers) << cas;
    EXPECT_EQ(liste.nombre(), 0) << cas;
  }
}

TEST_F(Bord, CornersAreNeverMonkeyJumpPoints) {
  // White's second-line stone next to the corner, the corner its only candidate.
  goban = essai::positionforce(R"(
.........
.........
.........
.........
.........
.........
....XXXXX
.....XO..
.........)");
  for (int32_t y = 6; y <= 9; ++y) carteterritoire[indice(9, y)] = noir;
  pointscandidatsjoueur = cartezero;
  pointscandidatsjoueur[indice(9, 9)] = 1;
  EXPECT_EQ(lance(), cartenulleentiers);
}

}  // namespace
}  // namespace moteur
