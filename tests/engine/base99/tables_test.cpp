// The 9 x 9 position base the executable carries: its four tables load through the engine's
// own reader, whole and in ascending order, and hold the labels of the committed journal: a
// position whose games the side that moved won (or lost) so often that a coin would not is a
// win (a loss); one whose games part ways, the centre point's included, is not in the base; and
// no first move on the first two lines is a win, in any orientation.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/moteur.h"
#include "platform/resources.h"
#include "tests/engine/choice/outils.h"

namespace moteur::essai {
namespace {

class TablesBase99 : public ::testing::Test {
 protected:
  void SetUp() override {
    configpartie = TConfig{};
    configpartie.taille = 9;
    initialisationavantcoup();
    fixelecteurbaseatarigo(
        [](const std::string& nom) { return tessaro::platform::LoadResource("RCDATA", nom); });
  }
  void TearDown() override {
    liberebase99();
    fixelecteurbaseatarigo({});
  }
};

// The result of the position after the moves (black first) for the side that made the last
// one, 0 when the base does not know it.
int32_t resultat(const std::vector<TPoint>& coups, int32_t nombrenoir, int32_t nombreblanc) {
  TPlateau p = plateauvide();
  uint8_t couleur = noir;
  for (const TPoint& c : coups) {
    p[indice(c.x, c.y)] = couleur;
    couleur = autrecouleur(couleur);
  }
  const bool noirajoue = coups.size() % 2 == 1;
  int32_t cle = 0;
  clepositionsymetrique(cle, p);
  uint8_t trouve = 0;
  int32_t index = 0;
  const auto& cles = noirajoue ? clesbase99noir : clesbase99blanc;
  const auto& resultats = noirajoue ? resultatsbase99noir : resultatsbase99blanc;
  cherchecledanstable(trouve, index, cle, noirajoue ? nombrenoir : nombreblanc, cles);
  return trouve != 0 && index != 0 ? resultats[static_cast<size_t>(index)] : 0;
}

TEST_F(TablesBase99, TheShippedTablesLoadWholeAndInOrder) {
  int32_t nombrenoir = 0, nombreblanc = 0;
  chargebase99(nombrenoir, nombreblanc);
  for (const auto& [nom, nombre] : {std::pair{"BASE99NOIRCLE", nombrenoir},
                                    std::pair{"BASE99BLANCCLE", nombreblanc}}) {
    const auto octets = tessaro::platform::LoadResource("RCDATA", nom);
    ASSERT_TRUE(octets.has_value()) << nom;
    // The loader refuses a table out of order (it then holds no key): every key is loaded.
    EXPECT_EQ(static_cast<size_t>(nombre), octets->size() / 4) << nom;
    EXPECT_GT(nombre, 0) << nom;
  }
  for (const auto& cles : {clesbase99noir, clesbase99blanc})
    for (size_t i = 2; i < cles.size(); ++i) ASSERT_LT(cles[i - 1], cles[i]);
  for (const auto& resultats : {resultatsbase99noir, resultatsbase99blanc})
    for (size_t i = 1; i < resultats.size(); ++i)
      ASSERT_TRUE(resultats[i] == 10 || resultats[i] == -1) << resultats[i];
}

TEST_F(TablesBase99, OpeningPositionsAreLabelledByTheirGames) {
  int32_t nombrenoir = 0, nombreblanc = 0;
  chargebase99(nombrenoir, nombreblanc);
  ASSERT_GT(nombrenoir, 0);
  struct Cas {
    const char* nom;
    std::vector<TPoint> coups;
    int32_t attendu;
  };
  const Cas cas[] = {
      // The centre point: 5 wins of 12 different games, and our engine played worse from it
      // than from its own opening: not in the base.
      {"centre point", {{5, 5}}, 0},
      // Black's first stone on the first line, on the 1-4 point, loses: GNU Go's six different
      // games from it all lost, by 8.2 points on average; in whatever corner or orientation.
      {"1-4 point", {{1, 4}}, -1},
      {"1-4 point, mirrored", {{1, 6}}, -1},
      {"1-4 point, turned", {{4, 9}}, -1},
      {"1-4 point, half turned", {{9, 6}}, -1},
      // The 3-3 and 4-5 points: 7 and 4 wins of 12 different games, which a coin's tosses
      // give as often: not in the base, either way.
      {"3-3 point", {{3, 3}}, 0},
      {"4-5 point", {{4, 5}}, 0},
      {"4-5 point, mirrored", {{5, 6}}, 0},
      // White's answers, in white's table: to black's 4-5 point, white's 3-4 point in the far
      // corner wins (six different games of six, by 11.8 on average); to black's 3-4 point,
      // white's 3-3 point in the far corner loses (six of six, by 8.7).
      {"white's far 3-4 against the 4-5 point", {{4, 5}, {6, 7}}, 10},
      {"the same, mirrored", {{6, 5}, {4, 7}}, 10},
      {"white's far 3-3 against the 3-4 point", {{3, 4}, {7, 7}}, -1},
      // Black's 4-3 point after the 3-4 point and white's 5-4 point wins (six of six).
      {"black's 4-3 after the 3-4 point and white's 5-4 point", {{3, 4}, {5, 4}, {4, 3}}, 10},
  };
  for (const Cas& c : cas) EXPECT_EQ(resultat(c.coups, nombrenoir, nombreblanc), c.attendu) << c.nom;
}

// GNU Go wins against itself from black's 2-3 point, the engine does not: no first move on the
// first or second line may be a win for black, nor any answer there to the centre point a win
// for white.
TEST_F(TablesBase99, NoOpeningMoveOnTheFirstTwoLinesIsAWin) {
  int32_t nombrenoir = 0, nombreblanc = 0;
  chargebase99(nombrenoir, nombreblanc);
  const auto ligne = [](int32_t c) { return std::min(c, 10 - c); };
  int32_t vus = 0;
  for (int32_t x = 1; x <= 9; ++x)
    for (int32_t y = 1; y <= 9; ++y) {
      if (std::min(ligne(x), ligne(y)) > 2) continue;
      ++vus;
      EXPECT_LE(resultat({{x, y}}, nombrenoir, nombreblanc), 0) << "black " << x << "," << y;
      EXPECT_LE(resultat({{5, 5}, {x, y}}, nombrenoir, nombreblanc), 0)
          << "white " << x << "," << y << " after the centre point";
    }
  EXPECT_EQ(vus, 56);
}

}  // namespace
}  // namespace moteur::essai
