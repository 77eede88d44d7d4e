// The territory term: the mover's enclosed points and the live stones bordering them, five
// times the points in the end phase, the influence-region score in the opening.

#include <gtest/gtest.h>

#include <array>

#include "tests/engine/termes/outils.h"

namespace moteur::essai {
namespace {

// A diagonal wall of five stones of `c` closes the corner's 10 points (4 + 3 + 2 + 1); each wall
// stone touches one of them. Two stones of the other colour `e` stand outside.
std::string coin(char c, char e) {
  return dessin(9, {{1, 5, c}, {2, 4, c}, {3, 3, c}, {4, 2, c}, {5, 1, c}, {8, 8, e}, {7, 8, e}});
}

int32_t territoire(const std::string& d, uint8_t joueur, int32_t niveau = 1,
                   TCarte* compte = nullptr, int32_t fin = 0, uint8_t debut = 0) {
  const TPlateau goban = termes(d, niveau);
  niveaureel = niveau;
  estfinpartie = fin;
  estdebutpartie = debut;
  const Instantane avant = Instantane::de(goban);
  std::array<TPoint, 16> chemin{};
  std::array<uint8_t, 8> drapeaux{};
  TCarte carte;
  uint8_t mortracine = 0;
  int32_t score = 0;
  bonusbordureterritoire(carte, coupnul, drapeaux, 1, chemin, goban, score, noir, joueur, 1,
                         mortracine);
  EXPECT_TRUE(Instantane::de(goban) == avant);
  EXPECT_EQ(mortracine, 0);
  if (compte != nullptr) *compte = carte;
  estfinpartie = 0;
  estdebutpartie = 0;
  return score;
}

TEST(TermesTerritoire, EnclosedPointsAndTheirBorderStones) {
  TCarte compte;
  // Level 1: no influence, only the enclosed points: 10 points and 5 border stones.
  EXPECT_EQ(territoire(coin('X', 'O'), noir, 1, &compte), 10 + 5);
  int32_t points = 0;
  for (const uint8_t v : compte) points += v;
  EXPECT_EQ(points, 10);
  EXPECT_EQ(compte[indice(1, 1)], 1);
  EXPECT_EQ(compte[indice(4, 1)], 1);
  EXPECT_EQ(compte[indice(5, 5)], 0);
  // The same for the player: subtracted.
  EXPECT_EQ(territoire(coin('O', 'X'), blanc), -(10 + 5));
  // In the end phase: 5 per point and 2 per border stone.
  EXPECT_EQ(territoire(coin('X', 'O'), noir, 1, nullptr, 1), 5 * 10 + 2 * 5);
}

TEST(TermesTerritoire, TheOpeningAddsTheInfluenceRegionScore) {
  const std::string d = coin('X', 'O');
  const TPlateau goban = termes(d, 4);
  const int32_t attendu = scoreinfluencezones(goban, noir);
  EXPECT_EQ(territoire(d, noir, 4, nullptr, 0, 1), attendu);
}

}  // namespace
}  // namespace moteur::essai
