// Ko analysis of dead chains: the ko threats, the status-change values and their helpers.

#include <gtest/gtest.h>

#include <memory>

#include "tests/engine/territory/outils.h"

namespace moteur {
namespace {

using essai::Instantane;
using essai::positionterritoire;

// Black (the computer) on (3, 3), (3, 4); white on (6, 6), (6, 7), and on (2, 9) and (8, 9)
// beside the two edge points where black's threat stones stand in atari.
constexpr const char* kPosition = R"(
.........
........O
..XX.....
.........
.........
.....OO..
.........
........O
.........)";

const int32_t interditko = indice(5, 2);

struct KoAnalyse : ::testing::Test {
  void SetUp() override {
    goban = positionterritoire(kPosition);
    cartes = std::make_unique<Cartes>();
    // The candidate (5, 2) may not be played (ko); the computer's move there would kill white's
    // pair (6, 6), (6, 7): 40 at stake.
    pointscandidatsordi[interditko] = 1;
    drapeauxko[interditko] = 0x1;
    TAnalysePoint& a = analysesparpointordi[interditko];
    a.cartemortsapres[indice(6, 6)] = a.cartemortsapres[indice(6, 7)] = 1;
  }
  // A threat candidate on (x, y): the computer's stone there, alone in the position after it.
  void menace(int32_t x, int32_t y) {
    const int32_t p = indice(x, y);
    pointscandidatsordi[p] = 1;
    TAnalysePoint& a = analysesparpointordi[p];
    a.cartedrapeaux[p] = 0x40;
    a.plateauapres = goban;
    a.plateauapres[p] = noir;
    const TInfoChaines sauvees = infochaines;
    calculeinfochaines(a.plateauapres);
    a.infochainesapres = infochaines;
    infochaines = sauvees;
  }
  void lance() {
    const Instantane avant = Instantane::de(goban);
    mortanalyseko(goban, cartes->surviejoueur, cartes->fortificationordi, cartes->survieordi,
                  cartes->valeurs, liste);
    EXPECT_TRUE(Instantane::de(goban) == avant);
    EXPECT_EQ(couleurprivilegiee, 2);
    for (int32_t q = 0; q < 361; ++q) EXPECT_EQ(drapeauxko[q] & 0x2000, 0);
  }
  struct Cartes {
    TCarteEntiers surviejoueur = cartenulleentiers, fortificationordi = cartenulleentiers;
    TCarteEntiers survieordi = cartenulleentiers, valeurs = cartenulleentiers;
  };
  TPlateau goban;
  std::unique_ptr<Cartes> cartes;
  TListeCoords<361> liste;
};

TEST_F(KoAnalyse, WithoutAForbiddenPointNoThreatIsValued) {
  menace(5, 8);
  lance();
  EXPECT_EQ(cartes->valeurs, cartenulleentiers);
  EXPECT_EQ(liste.nombre(), 0);
}

TEST_F(KoAnalyse, AThreatGetsTheStonesAtStakeAndTheForbiddenPointNothing) {
  menace(5, 8);
  drapeauxko[indice(1, 1)] |= 0x2;
  lance();
  EXPECT_EQ(cartes->valeurs[indice(5, 8)], 40);
  EXPECT_EQ(cartes->valeurs[interditko], 0);
  ASSERT_EQ(liste.nombre(), 1);
  EXPECT_EQ(liste[1], (TPoint{5, 8}));
}

TEST_F(KoAnalyse, TheSurvivalAndFortificationValuesAreTakenOffDownToZero) {
  menace(5, 8);
  drapeauxko[indice(1, 1)] |= 0x2;
  cartes->survieordi[indice(5, 8)] = 10;
  cartes->fortificationordi[indice(5, 8)] = 5;
  lance();
  EXPECT_EQ(cartes->valeurs[indice(5, 8)], 25);
  cartes->surviejoueur[indice(5, 8)] = 50;
  liste.vide();
  lance();
  EXPECT_EQ(cartes->valeurs[indice(5, 8)], 0);
  EXPECT_EQ(liste.nombre(), 1);  // listed all the same
}

TEST_F(KoAnalyse, AThreatStoneInAtariLosesTheStakeChainsThatSurviveItsCapture) {
  // Black's stone on (9, 9) is in atari; white takes it on (9, 8) and the white pair at stake
  // still escapes: 40 - 20 x 2 = 0, nothing written. The second threat (1, 9), also in atari,
  // comes first in board order: it consumes the stake, and (9, 9) keeps the whole 40.
  menace(9, 9);
  drapeauxko[indice(1, 1)] |= 0x2;
  lance();
  EXPECT_EQ(cartes->valeurs[indice(9, 9)], 0);
  EXPECT_EQ(liste.nombre(), 0);
  menace(1, 9);
  lance();
  EXPECT_EQ(cartes->valeurs[indice(1, 9)], 0);
  EXPECT_EQ(cartes->valeurs[indice(9, 9)], 40);
}

// ---------------------------------------------------------------------------
// Helpers.

TEST(PierresEnJeuKo, BothSidesRecordsCountOncePerStone) {
  positionterritoire(kPosition);
  const int32_t p = indice(5, 5);
  pointscandidatsjoueur[p] = 1;
  // The player's move kills black's (3, 3); the computer's kills white's (6, 6) and, by its final
  // map, (6, 7); black's (3, 4) is dead for the computer's criteria and its move keeps it alive.
  analysesparpointjoueur[p].cartemortsapres[indice(3, 3)] = 1;
  analysesparpointordi[p].cartemortsapres[indice(6, 6)] = 1;
  analysesparpointordi[p].cartecoupe[indice(6, 7)] = 1;
  analysesparpointordi[p].cartecoupe[indice(6, 6)] = 1;
  pionsmortscritereordi[indice(3, 4)] = 1;
  TCarte enjeu = cartezero;
  EXPECT_EQ(pierresenjeuko(enjeu, 5, 5), 80);
  for (const int32_t q : {indice(3, 3), indice(3, 4), indice(6, 6), indice(6, 7)})
    EXPECT_EQ(enjeu[q], 1);
  // The player's record is read only for a candidate of the player.
  pointscandidatsjoueur[p] = 0;
  EXPECT_EQ(pierresenjeuko(enjeu, 5, 5), 60);
}

TEST(ValeurChangementsStatut, CountsTheChangesTheStartMapDidNotSee) {
  positionterritoire(kPosition);
  TCarte avant = cartezero;
  avant[indice(3, 3)] = avant[indice(3, 4)] = 1;  // black's pair dead before, alive after
  TCarte marques = cartezero;
  EXPECT_EQ(valeurchangementsstatut(5, 5, avant, cartezero, marques, cartezero, cartezero), 40);
  EXPECT_EQ(marques[indice(3, 3)], 1);
  EXPECT_EQ(marques[indice(3, 4)], 1);
  // An excluded stone is neither marked nor counted.
  TCarte exclus = cartezero;
  exclus[indice(3, 3)] = 1;
  marques = cartezero;
  EXPECT_EQ(valeurchangementsstatut(5, 5, avant, cartezero, marques, exclus, cartezero), 20);
  EXPECT_EQ(marques[indice(3, 3)], 0);
  // The start map already had them dead and the record alive: nothing new.
  pionsmortssiordijoue = avant;
  EXPECT_EQ(valeurchangementsstatut(5, 5, avant, cartezero, marques, cartezero, cartezero), 0);
}

TEST(ValeurChangementsStatut, NothingWhenNoChangeIsTheMovesOwn) {
  positionterritoire(kPosition);
  TCarte avant = cartezero;
  avant[indice(3, 3)] = 1;
  // The move's final map keeps black's stone dead: the revival is not the move's.
  analysesparpointordi[indice(5, 5)].cartecoupe[indice(3, 3)] = 1;
  TCarte marques = cartezero;
  EXPECT_EQ(valeurchangementsstatut(5, 5, avant, cartezero, marques, cartezero, cartezero), 0);
  // A white stone killed that the criteria map had alive is the move's own.
  TCarte apres = cartezero;
  apres[indice(6, 6)] = 1;
  EXPECT_EQ(valeurchangementsstatut(5, 5, avant, apres, marques, cartezero, cartezero), 40);
}

TEST(ChainePerdueApresCoup, GoneAfterTheMoveOrNotACandidate) {
  positionterritoire(kPosition);
  const int32_t p = indice(5, 5);
  analysesparpointordi[p].plateauapres[indice(6, 6)] = vide;
  EXPECT_FALSE(chaineperdueaprescoup(6, 6, 5, 5));
  pointscandidatsordi[p] = 1;
  EXPECT_TRUE(chaineperdueaprescoup(6, 6, 5, 5));
  // White's pair in the open is not captured with white moving first.
  EXPECT_FALSE(chaineperdueaprescoup(6, 7, 5, 5));
}

}  // namespace
}  // namespace moteur
