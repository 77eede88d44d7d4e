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

TEST(TermesTerritoire, TheOpponentsInfluenceRegionScoreCountsAgainstTheComputer) {
  // White's corner wall with white to move: white's region score (the board has no dead stone
  // nor chain in atari, so it is its own prepared board) is taken off the computer's value.
  const std::string d = coin('O', 'X');
  const TPlateau goban = termes(d, 4);
  const int32_t blancs = scoreinfluencezones(goban, blanc);
  ASSERT_NE(blancs, 0);
  EXPECT_EQ(territoire(d, blanc, 4, nullptr, 0, 1), -blancs);
}

}  // namespace
}  // namespace moteur::essai

namespace moteur::essai {
namespace {

// Black's weak pair (5, 4)-(5, 5), class 2, inside a white ring; black's candidate (5, 4) is
// linked to both stones.
const std::string kAnneau = R"(
  .........
  .........
  ..OOOOO..
  ..O...O..
  ..OXX.O..
  ..O...O..
  ..OOOOO..
  .........
  .........
)";

struct TFaibles {
  int32_t coups = 10, fortification = 1, invasion = 0;
};

int32_t difference(const TFaibles& f, int32_t sansreajustement) {
  TPlateau goban = termes(kAnneau, 4);
  const Instantane avant = Instantane::de(goban);
  static std::array<TCarte, 361> mortsaprescoup{};
  nombredecoups = f.coups;
  maxfortification = f.fortification;
  tentativeinvasion = f.invasion;
  coinsoccupes = 1;
  modejoseki = 0;
  maxempechecoupure = 0;
  maxcritereordi3 = 0;
  maxinvasionjoueur = maxinvasionordi = 0;
  faiblesordi[indice(5, 4)] = faiblesordi[indice(5, 5)] = 2;
  TAnalysePoint& r = analysesparpointordi[indice(5, 4)];
  r.marquespoint = cartezero;
  r.marquespoint[indice(5, 4)] = r.marquespoint[indice(5, 5)] = 1;
  r.cartemortsapres = cartezero;
  int32_t score = 0;
  differenceterritoirefaibles(mortsaprescoup, infochaines, score, goban, noir, blanc, 0, 5, 4, 0, 0,
                              sansreajustement);
  EXPECT_TRUE(Instantane::de(goban) == avant);
  faiblesordi = cartezero;
  r.marquespoint = cartezero;
  maxfortification = 0;
  coinsoccupes = 0;
  return score;
}

TEST(TermesTerritoire, WeakGroupsKeptAlive) {
  // The ring's inside is white's with the pair dead and not with it alive: 5 per point.
  const int32_t simple = difference(TFaibles{}, 1);
  EXPECT_GT(simple, 0);
  EXPECT_EQ(simple % 5, 0);
  // The re-adjustment rewards the same points again, 15 each.
  EXPECT_EQ(difference(TFaibles{}, 0), simple + 3 * simple);
  // The gate: before the fifth move, without fortification, during an invasion attempt.
  EXPECT_EQ(difference(TFaibles{4, 1, 0}, 0), 0);
  EXPECT_EQ(difference(TFaibles{10, 0, 0}, 0), 0);
  EXPECT_EQ(difference(TFaibles{10, 1, 3}, 0), 0);
}

}  // namespace
}  // namespace moteur::essai
