// A lone low stone that its owner could link with one more move: the owner marks on the low
// lines around it that make it not alone, and the other side's that press it, are those of the
// points around it; the stone's own point, which the territory estimate gives to the stone or,
// when it is lost, to the other side, says neither.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/engine/board/preparation.h"

namespace moteur {
namespace {

// A white stone alone on the third line of a 19 x 19 board, (3, 10).
TPlateau pierreseule() {
  std::string lignes;
  for (int32_t x = 1; x <= 19; ++x)
    lignes += x == 3 ? ".........O.........\n" : std::string(19, '.') + "\n";
  TPlateau goban = essai::position(lignes);
  groupesconnexes.fill(TAppartenanceGroupe{});
  pionsmortscritereordi = cartezero;
  carteinfluence.fill(vide);
  return goban;
}

struct Marque {
  TPoint point;
  uint8_t proprietaire;
};

struct CasPierre {
  const char* nom;
  std::vector<Marque> marques;  // owner marks of the territory map
  bool liable;
};

class PierreIsoleeLiable : public ::testing::TestWithParam<CasPierre> {};

TEST_P(PierreIsoleeLiable, TheStonesOwnPointIsNotLookedAt) {
  const CasPierre& c = GetParam();
  TPlateau goban = pierreseule();
  TCarte proprietaires{};
  proprietaires.fill(vide);
  for (const Marque& m : c.marques) proprietaires[indice(m.point.x, m.point.y)] = m.proprietaire;
  // Where a white stone would stand after white's move there: nowhere dead.
  static TMortsParCoup morts;
  for (TCarte& m : morts) m = cartezero;
  const TPlateau avant = goban;
  EXPECT_EQ(
      pierreisoleeliable(goban, proprietaires, pionsmortscritereordi, morts, blanc, noir, 3, 10),
      c.liable);
  EXPECT_EQ(goban, avant);
}

// Black's mark on (2, 12), on the second line two points away, presses the stone; white's
// move on the fourth or fifth line, two points from it, links it.
INSTANTIATE_TEST_SUITE_P(
    Cas, PierreIsoleeLiable,
    ::testing::Values(
        CasPierre{"OwnPointOwnedByTheStone", {{{3, 10}, blanc}, {{2, 12}, noir}}, true},
        CasPierre{"OwnPointOwnedByTheOtherSideOnly", {{{3, 10}, noir}}, false},
        CasPierre{"AnotherOwnMarkOnTheLowLines",
                  {{{3, 10}, blanc}, {{2, 9}, blanc}, {{2, 12}, noir}},
                  false},
        CasPierre{"PressedWithoutAnyOwnMark", {{{2, 12}, noir}}, true}),
    [](const auto& i) { return std::string(i.param.nom); });

// The influence map is read the same way: the stone's own influence does not make it less
// alone.
TEST(PierreIsoleeLiable, TheStonesOwnInfluenceIsNotLookedAt) {
  TPlateau goban = pierreseule();
  TCarte proprietaires{};
  proprietaires.fill(vide);
  proprietaires[indice(2, 12)] = noir;
  carteinfluence[indice(3, 10)] = blanc;
  static TMortsParCoup morts;
  for (TCarte& m : morts) m = cartezero;
  EXPECT_TRUE(
      pierreisoleeliable(goban, proprietaires, pionsmortscritereordi, morts, blanc, noir, 3, 10));
  carteinfluence[indice(3, 11)] = blanc;
  EXPECT_FALSE(
      pierreisoleeliable(goban, proprietaires, pionsmortscritereordi, morts, blanc, noir, 3, 10));
  carteinfluence.fill(vide);
}

}  // namespace
}  // namespace moteur
