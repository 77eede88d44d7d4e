// Root fortification, forced-move and invasion-answer terms.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "tests/engine/territory/outils.h"

namespace moteur {
namespace {

using essai::Instantane;
using essai::positionterritoire;

// Black's (the computer's) candidate (5, 5) in the open.
constexpr const char* kCandidat = R"(
.........
.........
.........
.........
....X....
.........
.........
.........
.........)";
// Index of the candidate (5, 5); the fixture's invasion helper puts it in each invader's zone, and
// every test reads its results at this point.
const int32_t pc = indice(5, 5);

// The bonus adds f at the candidate only while amplifiefortifsjoueur is set, and it leaves the
// board unchanged. The flag is a global, so the test clears it again at the end for the tests that
// follow.
TEST(FortificationZone, NothingUnlessThePlayersFortificationWasAmplified) {
  TPlateau goban = positionterritoire(kCandidat);
  TCarteEntiers f = cartenulleentiers;
  f[pc] = 35;
  int32_t v = 0;
  amplifiefortifsjoueur = 0;
  bonusfortificationzone(f, goban, v, noir, blanc, 5, 5);
  EXPECT_EQ(v, 0);
  amplifiefortifsjoueur = 1;
  const Instantane avant = Instantane::de(goban);
  bonusfortificationzone(f, goban, v, noir, blanc, 5, 5);
  EXPECT_EQ(v, 35);
  EXPECT_TRUE(Instantane::de(goban) == avant);
  amplifiefortifsjoueur = 0;
}

// The candidate is one of the player's candidate points, so its whole forced-move value of 50 is
// added to v.
TEST(CoupForceRacine, APointTheCandidateTookLosesItsWholeValue) {
  TPlateau goban = positionterritoire(kCandidat);
  TCarteEntiers cf = cartenulleentiers;
  cf[pc] = 50;
  pointscandidatsjoueur[pc] = 1;
  int32_t v = 0;
  const Instantane avant = Instantane::de(goban);
  bonuscoupforce(goban, cartenulleentiers, cf, 5, 5, v);
  EXPECT_EQ(v, 50);
  EXPECT_TRUE(Instantane::de(goban) == avant);
  // For a pass, or below level 5, nothing.
  v = 0;
  bonuscoupforce(goban, cartenulleentiers, cf, 0, 0, v);
  EXPECT_EQ(v, 0);
  niveaureel = 4;
  bonuscoupforce(goban, cartenulleentiers, cf, 5, 5, v);
  EXPECT_EQ(v, 0);
}

// The reading callback checks that the invader's stone is on the board. It records the search
// depth and the threshold of each call and returns resultat, so the tests can set what each
// reading finds.
struct ReponseInvasion : ::testing::Test {
  void SetUp() override {
    goban = positionterritoire(kCandidat);
    cartes = std::make_unique<Cartes>();
    // maxinvasionjoueur must be nonzero for any reading. The level's depth of 12 must be restored
    // after each call, which lance checks.
    maxinvasionjoueur = 1;
    profondeurrecherche = 12;
    lecture = [this](TPlateau& g, int32_t x, int32_t y, const TCarte&, int32_t, int32_t,
                     int32_t seuil) {
      EXPECT_EQ(g[indice(x, y)], blanc);  // the invader's stone stands
      profondeurs.push_back(profondeurrecherche);
      seuils.push_back(seuil);
      return resultat;
    };
  }
  // An invasion of the player on (x, y) worth v whose zone holds the candidate.
  void invasion(int32_t x, int32_t y, int32_t v) {
    cartes->invasion[indice(x, y)] = v;
    zonesinvasion[indice(x, y)][pc] = 1;
  }
  // After each call the board, the search depth and drapeauinvasion must be as they were before
  // it.
  void lance() {
    const Instantane avant = Instantane::de(goban);
    bonusinvasionreponse(cartezero, cartes->invasion, cartes->anti, cartenulleentiers,
                         cartenulleentiers, goban, reponse, maxameliorator, valeur, noir, blanc, 0,
                         5, 5, lecture);
    EXPECT_TRUE(Instantane::de(goban) == avant);
    EXPECT_EQ(profondeurrecherche, 12);
    EXPECT_EQ(drapeauinvasion, 0);
  }
  struct Cartes {
    TCarteEntiers invasion = cartenulleentiers, anti = cartenulleentiers;
  };
  TPlateau goban;
  std::unique_ptr<Cartes> cartes;
  TLectureInvasion lecture;
  int32_t resultat = 0;
  std::vector<int32_t> profondeurs, seuils;
  // reponse starts at -5 and maxameliorator at 17, so the tests can see when reponse is left
  // alone, set to 0, or set to maxameliorator.
  int32_t reponse = -5, maxameliorator = 17, valeur = 0;
};

// The candidate is itself an invasion point, so it takes the full 60 with no reading. The value is
// cached in anti and the candidate is graded 1 on its own point.
TEST_F(ReponseInvasion, ACandidateOnAnInvasionPointStopsItAndGradesItself) {
  cartes->invasion[pc] = 60;
  lance();
  EXPECT_EQ(valeur, 60);
  EXPECT_EQ(cartes->anti[pc], 60);
  EXPECT_EQ(enregistrementsinvasion[pc].grades[pc], 1);
  EXPECT_EQ(reponse, 0);
  EXPECT_TRUE(profondeurs.empty());
}

// Both invasions are stopped: the best, 40, gets 10% more (40 + 4 = 44). Each threshold is half of
// that invasion's value: 20 for 40, 15 for 30.
TEST_F(ReponseInvasion, StoppingTwoInvasionsAddsTenPercentToTheBest) {
  zonesinvasion[pc][pc] = 1;
  invasion(2, 2, 40);
  invasion(8, 8, 30);
  lance();
  EXPECT_EQ(valeur, 40 + 40 * 10 / 100);
  EXPECT_EQ(cartes->anti[pc], 44);
  const TEnregistrementInvasion& e = enregistrementsinvasion[pc];
  EXPECT_EQ(e.grades[indice(2, 2)], 1);
  EXPECT_EQ(e.grades[indice(8, 8)], 1);
  EXPECT_EQ(e.arretees, 2);
  EXPECT_EQ(e.reussies, 0);
  // Five readings each, at depths 4 to 12, against half of each value.
  EXPECT_EQ(seuils, (std::vector<int32_t>{20, 20, 20, 20, 20, 15, 15, 15, 15, 15}));
}

// Starting depth: 100 / 20 = 5, rounded up to the even 6, then steps of 2 up to the level's 12.
TEST_F(ReponseInvasion, TheReadingDeepensByTwoFromItsValueToTheLevelsDepth) {
  zonesinvasion[pc][pc] = 1;
  invasion(2, 2, 100);  // 100 / 20 = 5, made even
  lance();
  EXPECT_EQ(profondeurs, (std::vector<int32_t>{6, 8, 10, 12}));
}

// A result of 20 equals the threshold of half of 40, so the readings stop after one. The invasion
// is graded 4 and counted as succeeding, nothing is gained, and anti caches -1.
TEST_F(ReponseInvasion, AReadingAtExactlyHalfTheValueStillWorks) {
  zonesinvasion[pc][pc] = 1;
  invasion(2, 2, 40);
  resultat = 20;
  lance();
  EXPECT_EQ(profondeurs.size(), 1u);  // half reached at once
  EXPECT_EQ(enregistrementsinvasion[pc].grades[indice(2, 2)], 4);
  EXPECT_EQ(enregistrementsinvasion[pc].reussies, 1);
  EXPECT_EQ(valeur, 0);
  EXPECT_EQ(cartes->anti[pc], -1);
}

// The gain is the value minus twice what the reading found.
TEST_F(ReponseInvasion, AHinderedInvasionGainsWhatTheReadingLeaves) {
  // The reading finds 10 of 40: graded 2, the gain 40 - 2 x 10.
  zonesinvasion[pc][pc] = 1;
  invasion(2, 2, 40);
  resultat = 10;
  lance();
  EXPECT_EQ(enregistrementsinvasion[pc].grades[indice(2, 2)], 2);
  EXPECT_EQ(valeur, 20);
}

// A cached -1 adds nothing and leaves reponse alone. A cached 25 is added without reading and sets
// reponse to maxameliorator.
TEST_F(ReponseInvasion, ACachedValueIsAddedWithoutReading) {
  invasion(2, 2, 40);
  cartes->anti[pc] = -1;
  lance();
  EXPECT_EQ(valeur, 0);
  EXPECT_EQ(reponse, -5);
  EXPECT_TRUE(profondeurs.empty());
  cartes->anti[pc] = 25;
  lance();
  EXPECT_EQ(valeur, 25);
  EXPECT_EQ(reponse, 17);
  EXPECT_TRUE(profondeurs.empty());
}

// No readings happen with maxinvasionjoueur at 0, nor when zonesinvasion[pc][pc] is clear, even
// though (2, 2)'s zone holds the candidate.
TEST_F(ReponseInvasion, NothingWithoutInvasionsOrOutsideEveryZone) {
  invasion(2, 2, 40);
  maxinvasionjoueur = 0;
  zonesinvasion[pc][pc] = 1;
  lance();
  EXPECT_EQ(cartes->anti[pc], 0);
  maxinvasionjoueur = 1;
  zonesinvasion[pc][pc] = 0;
  lance();
  EXPECT_EQ(cartes->anti[pc], 0);
  EXPECT_TRUE(profondeurs.empty());
}

}  // namespace
}  // namespace moteur
