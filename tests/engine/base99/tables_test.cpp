// The 9 x 9 position base the executable carries: its four tables load through the engine's
// own reader, whole and in ascending order, and hold the labels of the committed journal: a
// position whose two labelling games the side that moved won both is a win, lost both a loss,
// and one whose games part ways is not in the base.

#include <gtest/gtest.h>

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
      // Black's first stone on the edge loses (GNU Go's two games: black behind by 12.5 and by
      // 18.5 points), in whatever corner or orientation.
      {"edge", {{1, 3}}, -1},
      {"edge, mirrored", {{3, 9}}, -1},
      {"edge, turned", {{9, 7}}, -1},
      // White's answer on the 3-7 point to black's corner point wins (by 17.5 and 13.5).
      {"answer to the corner point", {{1, 1}, {7, 3}}, 10},
      {"answer to the corner point, turned", {{9, 9}, {3, 7}}, 10},
      // The centre point's two games part ways (black ahead by 5.5, then behind by 6.5): the
      // base does not know it.
      {"centre point", {{5, 5}}, 0},
  };
  for (const Cas& c : cas) EXPECT_EQ(resultat(c.coups, nombrenoir, nombreblanc), c.attendu) << c.nom;
}

}  // namespace
}  // namespace moteur::essai
