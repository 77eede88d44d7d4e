// The 9 x 9 position base the executable carries: its four tables load through the engine's
// own reader, whole and in ascending order, and hold the labels of the committed journal: the
// first moves of black whose labelling games GNU Go won both for black are wins, those it lost
// both are losses.

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>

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

// The result of the position after black's first move at (x, y), 0 when the base does not
// know it.
int32_t resultatpremiercoup(int32_t x, int32_t y, int32_t nombrenoir) {
  TPlateau p = plateauvide();
  p[indice(x, y)] = noir;
  int32_t cle = 0;
  clepositionsymetrique(cle, p);
  uint8_t trouve = 0;
  int32_t index = 0;
  cherchecledanstable(trouve, index, cle, nombrenoir, clesbase99noir);
  return trouve != 0 && index != 0 ? resultatsbase99noir[static_cast<size_t>(index)] : 0;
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
    EXPECT_GT(nombre, 50) << nom;
  }
  for (const auto& cles : {clesbase99noir, clesbase99blanc})
    for (size_t i = 2; i < cles.size(); ++i) ASSERT_LT(cles[i - 1], cles[i]);
  for (const auto& resultats : {resultatsbase99noir, resultatsbase99blanc})
    for (size_t i = 1; i < resultats.size(); ++i)
      ASSERT_TRUE(resultats[i] == 10 || resultats[i] == -1) << resultats[i];
}

TEST_F(TablesBase99, BlacksFirstMovesAreLabelledByTheirGames) {
  int32_t nombrenoir = 0, nombreblanc = 0;
  chargebase99(nombrenoir, nombreblanc);
  ASSERT_GT(nombrenoir, 0);
  // The centre point wins, the corner point and the edge lose, whatever the orientation.
  EXPECT_EQ(resultatpremiercoup(5, 5, nombrenoir), 10);
  EXPECT_EQ(resultatpremiercoup(1, 1, nombrenoir), -1);
  EXPECT_EQ(resultatpremiercoup(9, 9, nombrenoir), -1);
}

}  // namespace
}  // namespace moteur::essai
