// The territory attack of the computer, the tempo corrections of the root maps and the moyo
// criterion.

#include <gtest/gtest.h>

#include <memory>

#include "tests/engine/choice/outils.h"
#include "tests/engine/invasion/outils.h"

namespace moteur {
namespace {

using essai::plateauvide;
using essai::positionforce;

// The one point the tempo and attack tests write and read; both positions leave it empty.
const int32_t p55 = indice(5, 5);

// Each case starts from an empty 9 by 9 board, with (5, 5) the computer's only candidate, a blank
// record there, new criterion maps and both global maxima at 0; the table tests call SetUp again
// before each case so nothing written earlier carries over.
struct Tempo : ::testing::Test {
  void SetUp() override {
    positionforce(plateauvide(9));
    cartes = std::make_unique<TCartesCriteres>();
    pointscandidatsordi = cartezero;
    pointscandidatsordi[p55] = 1;
    analysesparpointordi[p55] = TAnalysePoint{};
    maxcoupurejoueur = 0;
    maxcritereordi4 = 0;
  }
  // The board passed is the current one, with an all-zero second map.
  void lance() { temporisationcriteres(gobancourant, cartenulleentiers, *cartes); }
  std::unique_ptr<TCartesCriteres> cartes;
};

TEST_F(Tempo, ForkAndForcedMoveShareTheLargerValue) {
  struct Cas {
    int32_t fourchette, coupforce, fourchetteapres, coupforceapres;
  };
  // The larger of the two values is split between them, the fork taking the upper half: 7 and 3
  // give 4 and 3, 7 and 7 give 4 and 3, 2 and 9 give 5 and 4; with no forced move, as in 7 and 0,
  // both stay.
  for (const Cas& c : {Cas{7, 3, 4, 3}, Cas{7, 7, 4, 3}, Cas{2, 9, 5, 4}, Cas{7, 0, 7, 0}}) {
    SetUp();
    cartes->fourchetteordi[p55] = c.fourchette;
    cartes->coupforceordi[p55] = c.coupforce;
    lance();
    EXPECT_EQ(cartes->fourchetteordi[p55], c.fourchetteapres) << c.fourchette << "/" << c.coupforce;
    EXPECT_EQ(cartes->coupforceordi[p55], c.coupforceapres) << c.fourchette << "/" << c.coupforce;
  }
}

// Without the candidate flag the point's fork and forced-move values are not split.
TEST_F(Tempo, NotACandidateIsLeftAlone) {
  pointscandidatsordi[p55] = 0;
  cartes->fourchetteordi[p55] = 7;
  cartes->coupforceordi[p55] = 3;
  lance();
  EXPECT_EQ(cartes->fourchetteordi[p55], 7);
  EXPECT_EQ(cartes->coupforceordi[p55], 3);
}

TEST_F(Tempo, CutDampingDependsOnTheLargestCriterionAndTheLifeValue) {
  struct Cas {
    int32_t maxcritere, valeurvit, coupure, attendu;
  };
  // In these cases the cut drops to a tenth (9 to 0, 45 to 4, 30 to 3) when the largest criterion
  // is at least 3 and the life value at most two below it; a largest criterion of 2, or a life
  // value just one below it, keeps the cut.
  for (const Cas& c : {Cas{2, 0, 9, 9}, Cas{3, 1, 9, 0}, Cas{3, 2, 9, 9}, Cas{3, 1, 45, 4},
                       Cas{5, 3, 30, 3}, Cas{5, 4, 30, 30}}) {
    SetUp();
    maxcoupurejoueur = 1;
    maxcritereordi4 = c.maxcritere;
    analysesparpointordi[p55].valeurvit = c.valeurvit;
    // The flag 0x100 on the point's own cell of its flag map is needed for the damping, as the
    // last check below shows.
    analysesparpointordi[p55].cartedrapeaux[p55] = 0x100;
    cartes->coupuredangereuse[p55] = c.coupure;
    lance();
    EXPECT_EQ(cartes->coupuredangereuse[p55], c.attendu)
        << "max " << c.maxcritere << " life " << c.valeurvit << " cut " << c.coupure;
  }
  // Without the player's dangerous cuts, or without the flag, nothing is damped.
  SetUp();
  maxcritereordi4 = 3;
  cartes->coupuredangereuse[p55] = 9;
  analysesparpointordi[p55].cartedrapeaux[p55] = 0x100;
  lance();
  EXPECT_EQ(cartes->coupuredangereuse[p55], 9);
  maxcoupurejoueur = 1;
  analysesparpointordi[p55].cartedrapeaux[p55] = 0;
  lance();
  EXPECT_EQ(cartes->coupuredangereuse[p55], 9);
}

// Black (the computer) at (5, 5) kills the white stone (4, 5) inside white's territory, brings
// its dead stone (6, 6) back to life and wins two empty points there.
constexpr const char* kAttaque = R"(
.........
.........
.........
....O....
.........
.....X...
.........
.........
.........)";

// The computer's move at (5, 5) is recorded by hand: the board after it, (4, 5) dead after it, (6,
// 6) dead for the computer's criterion and tied to the move through its marks, and two points that
// were black's before the move.
struct Attaque : ::testing::Test {
  void SetUp() override {
    positionforce(kAttaque);
    carteterritoire.fill(vide);
    pointscandidatsordi = cartezero;
    pointscandidatsordi[p55] = 1;
    pionsmortscritereordi = cartezero;
    TAnalysePoint& a = analysesparpointordi[p55];
    a = TAnalysePoint{};
    a.plateauapres = gobancourant;
    a.plateauapres[p55] = noir;
    a.cartemortsapres = cartezero;
    a.cartecoupe = cartezero;
    a.territoireavant.fill(vide);
    a.valeurvit = 1;
    a.comptemorts = 1;
    // White's territory around its stone; after the move the computer owns (3, 5) and (4, 4),
    // the first white's now, the second neutral.
    for (const TPoint& p : {TPoint{4, 5}, TPoint{3, 5}, TPoint{4, 6}})
      carteterritoire[indice(p.x, p.y)] = blanc;
    a.cartemortsapres[indice(4, 5)] = 1;
    a.territoireavant[indice(3, 5)] = noir;
    a.territoireavant[indice(4, 4)] = noir;
    pionsmortscritereordi[indice(6, 6)] = 1;
    a.marquespoint[indice(6, 6)] = 1;
    // The rescued stone's own record is cleared, as a later test writes into it and the record
    // tables are global.
    analysesparpointordi[indice(6, 6)] = TAnalysePoint{};
    fourchette = faitmort = cartenulleentiers;
  }
  TCarteEntiers fourchette, faitmort;
};

TEST_F(Attaque, KillsAndTerritoryRaiseTheKillValueAboveTheFork) {
  // i = 1 killed, j = 1 rescued, e = 2 + 1: score 40 + 30 = 70.
  EXPECT_EQ(scoreattaqueterritoire(5, 5), 70);
  fourchette[p55] = 20;
  faitmort[p55] = 7;
  attaqueterritoireordi(fourchette, faitmort);
  // The kill value gains the score less the fork: 7 + (70 - 20) = 57; the fork is left as it was.
  EXPECT_EQ(faitmort[p55], 57);
  EXPECT_EQ(fourchette[p55], 20);
}

TEST_F(Attaque, NothingWithoutTerritoryOrAboveTheFork) {
  TAnalysePoint& a = analysesparpointordi[p55];
  // A fork equal to the score, 70, leaves nothing to add.
  fourchette[p55] = 70;
  attaqueterritoireordi(fourchette, faitmort);
  EXPECT_EQ(faitmort[p55], 0);
  a.territoireavant.fill(vide);  // e = 0
  fourchette[p55] = 0;
  attaqueterritoireordi(fourchette, faitmort);
  EXPECT_EQ(faitmort[p55], 0);
  EXPECT_EQ(scoreattaqueterritoire(5, 5), 0);
}

TEST_F(Attaque, RescuedStonesCountOnlyWhenOneIsTiedToTheMove) {
  TAnalysePoint& a = analysesparpointordi[p55];
  // The rescued stone's own record carries the link flag: not tied unless the move's marks or
  // flags tie it.
  a.marquespoint[indice(6, 6)] = 0;
  // A 0x10 mark in the stone's own record does not tie it; the 0x100 flag in the move's flag map
  // does.
  analysesparpointordi[indice(6, 6)].marquespoint[indice(6, 6)] = 0x10;
  EXPECT_EQ(scoreattaqueterritoire(5, 5), 0);
  a.cartedrapeaux[indice(6, 6)] = 0x100;
  EXPECT_EQ(scoreattaqueterritoire(5, 5), 70);
  // A second rescued stone, untied, counts too once one is tied.
  gobancourant[indice(8, 8)] = noir;
  a.plateauapres[indice(8, 8)] = noir;
  pionsmortscritereordi[indice(8, 8)] = 1;
  analysesparpointordi[indice(8, 8)].marquespoint[indice(8, 8)] = 0x10;
  EXPECT_EQ(scoreattaqueterritoire(5, 5), (1 + 2) * 20 + 3 * 10);
  // Still dead in the move's final dead map: not rescued.
  a.cartecoupe[indice(8, 8)] = 1;
  EXPECT_EQ(scoreattaqueterritoire(5, 5), 70);
  // The records written here are cleared, as the record tables are global.
  analysesparpointordi[indice(6, 6)] = TAnalysePoint{};
  analysesparpointordi[indice(8, 8)] = TAnalysePoint{};
}

TEST(Moyo, TheMoyoCriterionChangesNothing) {
  positionforce(plateauvide(9));
  TCarteEntiers moyo = cartenulleentiers, bonus = cartenulleentiers;
  bonus[p55] = 12;
  TListeNoeud liste;
  liste.ajoute(3, 3);
  // Neither call changes the maps or the list it is given.
  criteremoyo(moyo, bonus, liste);
  gainmoyoparcoup();
  EXPECT_EQ(moyo, cartenulleentiers);
  EXPECT_EQ(bonus[p55], 12);
  EXPECT_EQ(liste.nombre(), 1);
}

TEST(Moyo, TheMoyoMapIsZeroAfterEveryRootEvaluation) {
  const THistoriqueCoups parties[] = {
      essai::liste({{noir, 3, 3}, {blanc, 7, 7}, {noir, 3, 7}, {blanc, 7, 3}, {noir, 5, 5}}),
      essai::liste({{noir, 5, 5},
                    {blanc, 4, 4},
                    {noir, 4, 6},
                    {blanc, 6, 4},
                    {noir, 6, 6},
                    {blanc, 3, 5},
                    {noir, 7, 5}}),
  };
  for (const THistoriqueCoups& h : parties)
    for (int niveau : {1, 4}) {
      // The map is filled with 7 before each request, so the zero map after it shows that the
      // evaluation for white at levels 1 and 4 clears it.
      contexterecherche.cartes.moyo.fill(7);
      essai::demandecoup(blanc, essai::reglages(9, niveau), h);
      EXPECT_EQ(contexterecherche.cartes.moyo, cartenulleentiers) << "level " << niveau;
    }
}

}  // namespace
}  // namespace moteur
