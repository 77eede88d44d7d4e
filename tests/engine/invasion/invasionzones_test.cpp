// The invasion criteria of both sides over their candidate points, and the zones of the
// player's invasions.

#include <gtest/gtest.h>

#include <memory>

#include "tests/engine/invasion/outils.h"

namespace moteur {
namespace {

using essai::Etat;
using essai::positionforce;
using essai::remplitanalyse;

// Left, black's walled area with a white stone in it; right, white's walled area with a black
// stone in it that black's criteria count dead.
constexpr const char* kDeuxZones = R"(
.............
.XXXXXX......
.X....X......
.X.O..X......
.X....X......
.XXXXXX......
.............
.......OOOOO.
.......O...O.
.......O.X.O.
.......O...O.
.......OOOOO.
.............)";
// After white's move at (4, 5) and after black's at (10, 9).
constexpr const char* kApresJoueur = R"(
.............
.XXXXXX......
.X....X......
.X.OO.X......
.X....X......
.XXXXXX......
.............
.......OOOOO.
.......O...O.
.......O.X.O.
.......O...O.
.......OOOOO.
.............)";
constexpr const char* kApresOrdi = R"(
.............
.XXXXXX......
.X....X......
.X.O..X......
.X....X......
.XXXXXX......
.............
.......OOOOO.
.......O...O.
.......OXX.O.
.......O...O.
.......OOOOO.
.............)";

const int32_t qj = indice(4, 5);   // the player's candidate
const int32_t qo = indice(10, 9);  // the computer's

struct Criteres : ::testing::Test {
  void SetUp() override {
    goban = positionforce(kDeuxZones);
    for (auto* a : {&analysesparpointordi, &analysesparpointjoueur})
      for (TAnalysePoint& r : *a) r = TAnalysePoint{};
    carteinfluence.fill(vide);
    carteterritoire.fill(vide);
    for (int32_t x = 3; x <= 5; ++x)
      for (int32_t y = 3; y <= 6; ++y)
        if (goban[indice(x, y)] == vide) carteterritoire[indice(x, y)] = noir;
    for (int32_t x = 9; x <= 11; ++x)
      for (int32_t y = 9; y <= 11; ++y)
        if (goban[indice(x, y)] == vide) carteterritoire[indice(x, y)] = blanc;
    carteparcampsauvee1 = carteparcampsauvee2 = carteterritoire;
    // The player's run saw this territory map at its candidate.
    cartesparpoint1[qj] = carteterritoire;
    pointscandidatsjoueur = cartezero;
    pointscandidatsordi = cartezero;
    pointscandidatsjoueur[qj] = 1;
    pointscandidatsordi[qo] = 1;
    // The player's invasion: a pair with room and a link.
    remplitanalyse(false, 4, 5, kApresJoueur);
    analysesparpointjoueur[qj].pionvivant = 1;
    analysesparpointordi[qj].compteattaque = 3;
    // The computer's move revives its dead stone (10, 10); the move itself is not tested.
    remplitanalyse(true, 10, 9, kApresOrdi);
    analysesparpointordi[qo].compteinvasion = 1;
    pionsmortssiordijoue[indice(10, 10)] = 1;
    testvit[qo] = 1;
    apresordi[qo][qo] = 1;
    strategiecourante = 2;
    estdebutpartie = 0;
    resteterritoire = {0, 0};
    attaqueafond = 0;
    evaluationglobale = 0.0;
    maxinvasion = maxinvasionjoueur = maxinvasionordi = 0;
    maxlecturelocaleordi = 0;
  }
  void lance() {
    invasionspossibles(testvit, goban, *ordi, *joueur, noir, blanc, *analyses, *analyses, apresordi,
                       *analyses);
  }
  // The pair's life count and the revived stone's zone count, read on the records' positions.
  int32_t viepaire() {
    TPlateau apres = analysesparpointjoueur[qj].plateauapres;
    const TInfoChaines sauve = infochaines;
    infochaines = analysesparpointjoueur[qj].infochainesapres;
    const int32_t l = lecturevieoucapture2(0, blanc, noir, apres, 4, 5, 0, 0);
    infochaines = sauve;
    return l;
  }
  int32_t zoneravivee() {
    TPlateau apres = analysesparpointordi[qo].plateauapres;
    const TInfoChaines sauve = infochaines;
    infochaines = analysesparpointordi[qo].infochainesapres;
    const int32_t c = lecturezonecouleur(0, noir, blanc, apres, 10, 10);
    infochaines = sauve;
    return c;
  }
  TPlateau goban;
  TCarte testvit = cartezero;
  std::unique_ptr<std::array<TCarte, 361>> analyses =
      std::make_unique<std::array<TCarte, 361>>();  // nothing dead after any move
  std::array<TCarte, 361> apresordi{};
  std::unique_ptr<TCarteEntiers> ordi = std::make_unique<TCarteEntiers>();
  std::unique_ptr<TCarteEntiers> joueur = std::make_unique<TCarteEntiers>();
};

TEST_F(Criteres, BothSidesAreScoredAndTheStateComesBack) {
  const int32_t l = viepaire();
  const int32_t c = zoneravivee();
  ASSERT_GT(l, 0);
  ASSERT_GT(c, 0);
  const Etat avant = Etat::de(goban);
  lance();
  EXPECT_TRUE(Etat::de(goban) == avant);
  EXPECT_EQ((*joueur)[qj], 20 * l);
  EXPECT_EQ(maxinvasionjoueur, l);
  // The computer's test scored nothing and the move links nothing: 5 per counted point.
  EXPECT_EQ((*ordi)[qo], 5 * c);
  EXPECT_EQ(maxinvasionordi, c);
  EXPECT_EQ(maxinvasion, std::max(l, c));
  EXPECT_EQ(drapeauinvasion, 0);
}

TEST_F(Criteres, AllOutAttackCountsTheRevivalAtTwenty) {
  const int32_t c = zoneravivee();
  attaqueafond = 1;
  lance();
  EXPECT_EQ((*ordi)[qo], 20 * c);
}

TEST_F(Criteres, TheComputersMapStaysEmptyWhenItsGateCloses) {
  struct Cas {
    uint8_t debut;
    std::array<int32_t, 2> reste;
    uint8_t strategie;
    double evaluation;
    bool vide;
  };
  for (const Cas& k : {Cas{1, {5, 0}, 2, 0.0, true}, Cas{1, {0, 5}, 2, 0.0, true},
                       Cas{1, {4, 4}, 2, 0.0, false}, Cas{0, {9, 9}, 1, 1.5, true},
                       Cas{0, {0, 0}, 1, 1.0, false}, Cas{0, {0, 0}, 2, 1.5, false}}) {
    SetUp();
    attaqueafond = 1;
    estdebutpartie = k.debut;
    resteterritoire = k.reste;
    strategiecourante = k.strategie;
    evaluationglobale = k.evaluation;
    lance();
    EXPECT_GT((*joueur)[qj], 2 * 20);  // a player invasion above 2
    EXPECT_EQ(*ordi == cartenulleentiers, k.vide)
        << int(k.debut) << " " << k.reste[0] << "/" << k.reste[1] << " " << int(k.strategie) << " "
        << k.evaluation;
  }
}

TEST(ZonesInvasion, NothingIsBuiltWithoutAPlayerInvasion) {
  const TPlateau goban = positionforce(kDeuxZones);
  auto zones = std::make_unique<std::array<TCarte, 361>>();
  for (TCarte& z : *zones) z.fill(7);
  pointscandidatsjoueur = cartezero;
  pointscandidatsjoueur[qj] = 1;
  TCarteEntiers invasion = cartenulleentiers;
  invasion[qj] = 50;
  maxinvasionjoueur = 0;
  zonesinvasionparpoint(goban, invasion, noir, blanc, *zones);
  EXPECT_EQ((*zones)[qj], cartezero);        // a candidate's map is cleared
  EXPECT_EQ((*zones)[indice(4, 6)][qj], 7);  // the others are left alone
}

TEST(ZonesInvasion, TheZoneOfAnInvasionCoversItsWindow) {
  const TPlateau goban = positionforce(kDeuxZones);
  auto zones = std::make_unique<std::array<TCarte, 361>>();
  pointscandidatsjoueur = cartezero;
  TCarteEntiers invasion = cartenulleentiers;
  // Two invasion points in black's area, in scan order (3, 4) then (4, 5); (5, 4) is another
  // candidate of the player inside the zones.
  for (const TPoint& p : {TPoint{3, 4}, TPoint{4, 5}, TPoint{5, 4}})
    pointscandidatsjoueur[indice(p.x, p.y)] = 1;
  invasion[indice(3, 4)] = 30;
  invasion[qj] = 40;
  maxinvasionjoueur = 4;
  zonesinvasionparpoint(goban, invasion, noir, blanc, *zones);
  const TCarte& z1 = (*zones)[indice(3, 4)];
  const TCarte& z2 = (*zones)[qj];
  EXPECT_EQ(z1[indice(3, 4)], 1);
  EXPECT_EQ(z2[qj], 2);
  // The empty points of the 3 x 3 window around (4, 5) belong to its zone.
  for (int32_t x = 3; x <= 5; ++x)
    for (int32_t y = 4; y <= 6; ++y)
      if (goban[indice(x, y)] == vide) {
        EXPECT_EQ(z2[indice(x, y)], 2) << x << "," << y;
      }
  // The other candidate inside a zone, with no invasion value, is marked on its own point.
  EXPECT_EQ((*zones)[indice(5, 4)][indice(5, 4)], 1);
  // Far points are not in it.
  EXPECT_EQ(z2[indice(10, 10)], 0);
}

}  // namespace
}  // namespace moteur
