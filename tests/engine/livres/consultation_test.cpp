// The engine entry asks the corner book for the joseki flags of the game position: without a
// book object every flag is clear; with one, the book is brought to the game's size first.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/moteur.h"

namespace moteur::essai {
namespace {

class Consultation : public ::testing::Test {
 protected:
  void SetUp() override {
    // The empty corner plays the 3-4 point (16, 17); a lone black 4-4 stone is approached at
    // (17, 14).
    auto livre = std::make_unique<TJoseki>(19, 10);
    TPlateau cadre;
    cadre.fill(vide);
    cadre[indice(16, 16)] = noir;
    int32_t k = 0;
    std::string cle;
    livre->CodeDeCoin(cadre, k, cle);
    const std::string texte = separateurlivre + codepoint(16, 17, noir) + "\r\n" + cle +
                              separateurlivre + codepoint(17, 14, blanc) + "\r\n";
    ASSERT_TRUE(livre->ChargeDepuisFlux(texte));
    LivreJoseki = std::move(livre);
  }
  void TearDown() override { LivreJoseki.reset(); }
};

TEST_F(Consultation, WithoutABookEveryFlagIsClear) {
  LivreJoseki.reset();
  TCarte carte;
  carte.fill(7);
  TPlateau goban;
  goban.fill(vide);
  consultejoseki(noir, TConfig{}, goban, carte);
  EXPECT_EQ(carte, cartezero);
}

TEST_F(Consultation, TheBookIsBroughtToTheGameSize) {
  TConfig reglages;
  reglages.taille = 13;
  TPlateau goban;
  goban.fill(vide);
  goban[indice(10, 10)] = noir;  // the 4-4 point of corner 3 on 13 x 13
  TCarte carte;
  consultejoseki(blanc, reglages, goban, carte);
  EXPECT_EQ(LivreJoseki->Taille, 13);
  EXPECT_EQ(LivreJoseki->TailleCoin, 7);
  EXPECT_EQ(carte[indice(11, 8)], 0x21);  // the approach, White's own book move
  EXPECT_EQ(carte[indice(8, 11)], 0x21);
  EXPECT_EQ(carte[indice(10, 10)], 0x20);
  EXPECT_EQ(carte[indice(4, 3)], 0x83);  // corner 1 is empty: its first moves
}

// The move request's preparation fills `cartejoseki` of the replayed position.
TEST_F(Consultation, TheMoveRequestMarksTheBookMovesOfThePosition) {
  THistoriqueCoups coups{};
  ajoutecoupalaliste(16, 16, noir, coups);
  TConfig reglages;
  reglages.niveau = 1;
  ASSERT_TRUE(preparecoupgo(blanc, reglages, coups, 1, -1, 0));
  EXPECT_EQ(cartejoseki[indice(17, 14)], 0x21);
  EXPECT_EQ(cartejoseki[indice(14, 17)], 0x21);
  EXPECT_EQ(cartejoseki[indice(16, 16)], 0x20);
}

}  // namespace
}  // namespace moteur::essai
