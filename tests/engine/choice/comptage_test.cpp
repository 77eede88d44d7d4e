// The final count: territory codes and both scores under territory and area scoring, dead
// stones inside the opponent's area, seki under territory scoring, and the pass points of
// rule 6.

#include <gtest/gtest.h>

#include "tests/engine/choice/outils.h"

namespace moteur::essai {
namespace {

struct TCompte {
  int32_t noir = 0, blanc = 0;
  TCarteEntiers carte{};
};

TCompte compte(std::string_view dessin, uint8_t regle, int32_t prisesblanc = 0,
               int32_t prisesnoir = 0, const THistoriqueCoups& coups = THistoriqueCoups{}) {
  int n = 0;
  const TPlateau p = tessaro::test::boardFromDiagram(dessin, &n);
  TCompte r;
  lancesurfiltravail([&] {
    comptepartiego(p, reglages(n, 7, regle), r.noir, r.blanc, r.carte, prisesblanc, prisesnoir, coups);
  });
  return r;
}

int32_t code(const TCompte& r, int x, int y) { return r.carte[static_cast<size_t>(indice(x, y))]; }

// Black's wall on line x = 4, white's on x = 5.
constexpr std::string_view kDeuxMurs = R"(
  .........
  .........
  .........
  XXXXXXXXX
  OOOOOOOOO
  .........
  .........
  .........
  .........
)";
// The same with a white stone inside black's area.
constexpr std::string_view kPierreMorte = R"(
  .........
  ....O....
  .........
  XXXXXXXXX
  OOOOOOOOO
  .........
  .........
  .........
  .........
)";

TEST(Comptage, TwoWallsUnderBothScorings) {
  struct TCas {
    std::string_view dessin;
    uint8_t regle;
    int32_t noir, blanc;
  } cas[] = {
      {kDeuxMurs, 0, 27, 36},
      {kDeuxMurs, 2, 36, 45},
      {kPierreMorte, 0, 28, 36},  // the dead stone is one more point for black
      {kPierreMorte, 2, 36, 45},
  };
  for (const TCas& c : cas) {
    const TCompte r = compte(c.dessin, c.regle);
    EXPECT_EQ(r.noir, c.noir) << "rule " << int(c.regle) << tessaro::test::diagramFromBoard(
                                     tessaro::test::boardFromDiagram(c.dessin), 9);
    EXPECT_EQ(r.blanc, c.blanc) << "rule " << int(c.regle);
    EXPECT_EQ(code(r, 1, 1), 2);  // black's territory
    EXPECT_EQ(code(r, 9, 9), 1);  // white's territory
    EXPECT_EQ(code(r, 4, 3), 6);  // live black stone
    EXPECT_EQ(code(r, 5, 3), 5);  // live white stone
  }
  EXPECT_EQ(code(compte(kPierreMorte, 0), 2, 5), 7);  // dead white stone
}

TEST(Comptage, PrisonersCountUnderTerritoryScoringOnly) {
  EXPECT_EQ(compte(kDeuxMurs, 0, 4, 3).noir, 27 + 3);
  EXPECT_EQ(compte(kDeuxMurs, 0, 4, 3).blanc, 36 + 4);
  EXPECT_EQ(compte(kDeuxMurs, 2, 4, 3).noir, 36);
  EXPECT_EQ(compte(kDeuxMurs, 2, 4, 3).blanc, 45);
}

TEST(Comptage, Rule6GivesAPointForEveryPassOfTheOpponent) {
  const THistoriqueCoups passes = liste({{blanc, 0, 0}, {noir, 0, 0}, {blanc, 0, 0},
                                         {noir, 0, 0}, {blanc, 0, 0}});
  const TCompte sans = compte(kDeuxMurs, 6);
  const TCompte avec = compte(kDeuxMurs, 6, 0, 0, passes);
  EXPECT_EQ(avec.noir - sans.noir, 3);
  EXPECT_EQ(avec.blanc - sans.blanc, 2);
  // Other rules count no passes.
  EXPECT_EQ(compte(kDeuxMurs, 2, 0, 0, passes).noir, 36);
}

}  // namespace
}  // namespace moteur::essai
