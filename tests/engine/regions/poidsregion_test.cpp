// The weights of the region search of an undecided chain: an undecided enemy chain whose capture
// would not let the chain live leaves the enemy list and weighs like a settled chain, by its
// whole stone count, on the stone where the region walk met it, whichever stone the chain
// table keeps that count on.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/reading/statutgroupes.h"
#include "tests/engine/regions/outils.h"

namespace moteur {
namespace {

using essai::position;
using essai::statutsde;

struct CasPoids {
  const char* nom;
  const char* diagramme;
  TPoint cible;   // a stone of black's undecided group, where the walk starts
  bool decisive;  // taking white's two stones lets black live
};

class PoidsRegion : public ::testing::TestWithParam<CasPoids> {};

TEST_P(PoidsRegion, AChainWhoseCaptureDecidesNothingWeighsItsStones) {
  const CasPoids& c = GetParam();
  TPlateau goban = position(c.diagramme);
  niveaureel = 7;
  pionsmorts = cartezero;
  // Black's group and white's (1, 2)-(1, 3) inside it are undecided; the walls are settled.
  const TCarteEntiers statuts = statutsde(goban, {c.cible, {1, 2}});
  const TPlateau avant = goban;
  const TInfoChaines chaines = infochaines;
  static TChainesRegion r;
  r = TChainesRegion{};
  ASSERT_TRUE(chainesregion(statuts, goban, c.cible.x, c.cible.y, r));
  EXPECT_EQ(goban, avant);
  EXPECT_TRUE(infochaines == chaines);
  // The walk reaches white's chain from (1, 4), at (1, 3); the chain table keeps the count on
  // (1, 2), the first stone in board order.
  const int32_t rencontre = indice(1, 3), tete = indice(1, 2);
  ASSERT_EQ(infochaines[tete].pierres, 2);
  ASSERT_EQ(infochaines[rencontre].pierres, 0);
  EXPECT_EQ(r.listeA.nombre(), 0) << c.nom;
  if (c.decisive) {
    ASSERT_EQ(r.listeB.nombre(), 1) << c.nom;
    EXPECT_EQ(r.listeB[1], (TPoint{1, 3})) << c.nom;
    EXPECT_TRUE(r.poids == cartezero) << c.nom;
    EXPECT_FALSE(r.drapeaupoids) << c.nom;
  } else {
    EXPECT_EQ(r.listeB.nombre(), 0) << c.nom;
    EXPECT_EQ(r.poids[rencontre], 2) << c.nom;
    EXPECT_EQ(r.poids[tete], 0) << c.nom;
    EXPECT_TRUE(r.drapeaupoids) << c.nom;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cas, PoidsRegion,
    ::testing::Values(
        // Black's corner space is four points with white's two stones in it: once black fills
        // their liberties and takes them, black is left with one eye of two points.
        CasPoids{"ACaptureThatLeavesOneEye",
                 R"(
.OO.XO...
XXXXXO...
OOOOOO...
.........
.........
.........
.........
.........
.........)",
                 {1, 5},
                 false},
        // Here black's filling stone on (1, 4) leaves a second eye space behind it.
        CasPoids{"ACaptureThatGivesASecondEye",
                 R"(
.OO....XO
XXXXXXXXO
OOOOOOOOO
.........
.........
.........
.........
.........
.........)",
                 {1, 8},
                 true}),
    [](const auto& i) { return std::string(i.param.nom); });

}  // namespace
}  // namespace moteur
