// The plan test: its gates, the points it retains and the four that become candidates, points
// already in the plan map, the mover's jumps, the leaf score, a capture of more than three
// hundred stones, and the jump-gap fill.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/common/diagram.h"
#include "tests/engine/connection/outils.h"

namespace moteur {
namespace {

using essai::positionconnexion;

using TCartesEssai = std::array<TCarte, 361>;

// An empty 19 x 19 board but for the given stones.
std::string diagramme19(const std::vector<std::pair<TPoint, char>>& pierres) {
  return tessaro::test::diagramWithStones(19, pierres);
}

// The gates open: the computer (black) well ahead in a calm middle game.
void ouvrelestests() {
  testprojetactif = 1;
  yadudanger = 0;
  strategiecourante = 0;
  maxsurvie = 0;
  procedurefinpartie = 0;
  tentativeinvasion = 0;
  coinsoccupes = 1;
  modejoseki = 0;
  maxinvasionjoueur = 0;
  testprojetretenu = 0;
}

// A node of the plan test: every point a possible jump target (class 2), black's territory
// everywhere unless a test says otherwise, the lead value v on (1, 1).
struct Projet {
  explicit Projet(const std::string& dessin, int32_t v = 1) : goban(positionconnexion(dessin, 7)) {
    ouvrelestests();
    carteterritoire.fill(noir);
    carteinfluence.fill(vide);
    classes.fill(2);
    classes[indice(1, 1)] = v;
    plan = cartenulleentiers;
    morts = std::make_unique<TCartesEssai>();
    morts->fill(cartezero);
    pionsmorts = cartezero;
  }
  void lance() {
    const essai::Instantane avant = essai::Instantane::de(goban);
    testprojet(candidats, *morts, plan, classes, goban, 4, noir, blanc);
    EXPECT_TRUE(essai::Instantane::de(goban) == avant);
  }
  TPlateau goban;
  TCarteEntiers classes{}, plan{};
  std::unique_ptr<TCartesEssai> morts;
  TListeNoeud candidats;
};

TEST(TestProjet, AClosedGateClearsBothMapsAndTestsNothing) {
  struct Cas {
    const char* nom;
    void (*ferme)();
    int32_t v;
  };
  const Cas cas[] = {
      {"no lead value", [] {}, 0},
      {"plan tests off", [] { testprojetactif = 0; }, 3},
      {"danger", [] { yadudanger = 1; }, 3},
      {"defender's strategy", [] { strategiecourante = 1; }, 3},
      {"survival", [] { maxsurvie = 3; }, 3},
      {"end of game", [] { procedurefinpartie = 1; }, 3},
      {"invasion attempts", [] { tentativeinvasion = 3; }, 3},
      {"corners not all taken", [] { coinsoccupes = 0; }, 3},
      {"joseki", [] { modejoseki = 1; }, 3},
      {"player's invasion", [] { maxinvasionjoueur = 4; }, 3},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    Projet p(diagramme19({}), c.v);
    c.ferme();
    p.classes[indice(10, 10)] = 1;
    p.plan[indice(5, 5)] = 30;
    const int32_t noeuds = noeudslecturelocale;
    p.lance();
    EXPECT_EQ(p.plan, cartenulleentiers);
    EXPECT_EQ(p.classes, cartenulleentiers);
    EXPECT_EQ(p.candidats.nombre(), 0);
    EXPECT_EQ(testprojetretenu, 0);
    EXPECT_EQ(noeudslecturelocale, noeuds);
  }
}

TEST(TestProjet, EveryWorkingPointIsScoredButOnlyTheFourFarthestBecomeCandidates) {
  // Black's stone (3, 3) in its own territory is the origin of the distances; the six tested
  // points lie 8 to 26 steps from it.
  Projet p(diagramme19({{{3, 3}, 'X'}}), 2);
  const std::vector<TPoint> testes = {{6, 8}, {16, 16}, {10, 10}, {8, 14}, {14, 6}, {12, 16}};
  for (const TPoint& t : testes) p.classes[indice(t.x, t.y)] = 11;
  p.lance();
  for (const TPoint& t : testes) EXPECT_EQ(p.plan[indice(t.x, t.y)], 20) << t;
  EXPECT_EQ(testprojetretenu, 1);
  // Distances from (3, 3): (16, 16) 26, (12, 16) 22, (8, 14) 16, (10, 10) 14, (14, 6) 14,
  // (6, 8) 8; the tie keeps scan order.
  ASSERT_EQ(p.candidats.nombre(), 4);
  EXPECT_EQ(p.candidats[1], (TPoint{16, 16}));
  EXPECT_EQ(p.candidats[2], (TPoint{12, 16}));
  EXPECT_EQ(p.candidats[3], (TPoint{8, 14}));
  EXPECT_EQ(p.candidats[4], (TPoint{10, 10}));
  // The class map ends with the marks of the plan map at entry: none.
  EXPECT_EQ(p.classes, cartenulleentiers);
}

TEST(TestProjet, APointAlreadyInThePlanMapIsKeptWithoutATest) {
  Projet p(diagramme19({}), 2);
  const int32_t i = indice(10, 10);
  p.plan[i] = 7;
  p.classes[i] = 1;
  const int32_t noeuds = noeudslecturelocale;
  p.lance();
  EXPECT_EQ(noeudslecturelocale, noeuds);
  EXPECT_EQ(testprojetretenu, 1);
  EXPECT_EQ(p.plan[i], 7);
  TCarteEntiers marques = cartenulleentiers;
  marques[i] = 1;
  EXPECT_EQ(p.classes, marques);
  EXPECT_EQ(p.candidats.nombre(), 0);
}

TEST(TestProjet, APlanAfterACaptureOfMoreThanThreeHundredStones) {
  // White everywhere but (10, 10): black's stone there takes 360 stones and plans on the empty
  // board.
  std::string dessin;
  for (int32_t x = 1; x <= 19; ++x) {
    dessin += '\n';
    for (int32_t y = 1; y <= 19; ++y) dessin += x == 10 && y == 10 ? '.' : 'O';
  }
  Projet p(dessin, 1);
  p.classes[indice(10, 10)] = 1;
  p.lance();
  EXPECT_EQ(p.plan[indice(10, 10)], 10);
  ASSERT_EQ(p.candidats.nombre(), 1);
}

TEST(SautsProjet, OnTheSecondLineTheInnerFlankOfTheGapIsExcused) {
  struct Cas {
    const char* nom;
    TPoint pierre, defenseur;
    std::vector<TPoint> sauts;
  };
  const std::vector<Cas> cas = {
      // (2, 5): the gap (2, 6) of the jump to (2, 7) has (3, 6) on its inner side.
      {"inner flank on the second line", {2, 5}, {3, 6}, {{2, 7}, {2, 3}}},
      {"edge flank on the second line", {2, 5}, {1, 6}, {{4, 5}, {2, 3}}},
      {"the same flank off the second line", {5, 5}, {6, 6}, {{3, 5}, {5, 3}}},
      // (5, 2): the gap (6, 2) of the jump to (7, 2) has (6, 3) on its inner side; (6, 3) is
      // also beside the gap (5, 3) of the jump to (5, 4), off the second line in that direction.
      {"inner flank along x", {5, 2}, {6, 3}, {{7, 2}, {3, 2}}},
      // A defender beside the target blocks the jump.
      {"target flank", {5, 5}, {7, 6}, {{3, 5}, {5, 7}, {5, 3}}},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    const TPlateau goban = positionconnexion(diagramme19({{c.pierre, 'X'}, {c.defenseur, 'O'}}), 7);
    TCarteEntiers classes;
    classes.fill(1);
    TListeCoords<4> sauts;
    sautsprojet(sauts, classes, goban, c.pierre.x, c.pierre.y, blanc);
    EXPECT_EQ(essai::points(sauts), c.sauts);
  }
}

TEST(SautsProjet, NoJumpFromAShortChainOrToAPointOutsideTheClasses) {
  TPlateau goban = positionconnexion(diagramme19({{{5, 5}, 'X'}, {{5, 6}, 'O'}, {{4, 5}, 'O'}}), 7);
  TCarteEntiers classes;
  classes.fill(1);
  TListeCoords<4> sauts;
  sautsprojet(sauts, classes, goban, 5, 5, blanc);  // two liberties left
  EXPECT_EQ(sauts.nombre(), 0);
  goban = positionconnexion(diagramme19({{{5, 5}, 'X'}}), 7);
  classes.fill(0);
  classes[indice(5, 3)] = 1;
  sautsprojet(sauts, classes, goban, 5, 5, blanc);
  EXPECT_EQ(essai::points(sauts), (std::vector<TPoint>{{5, 3}}));
}

TEST(EvaluationProjet, AFollowUpStoneOutsideTheAreaAndUnlinkedFailsWhateverTheScore) {
  // Black's plan (10, 10), white's answer (11, 10), black's jump (10, 12).
  TPlateau goban =
      positionconnexion(diagramme19({{{10, 10}, 'X'}, {{11, 10}, 'O'}, {{10, 12}, 'X'}}), 7);
  pionsmorts = cartezero;
  std::array<TPoint, 21> ligne{};
  ligne[0] = {10, 10};
  ligne[1] = {11, 10};
  ligne[2] = {10, 12};
  carteterritoire.fill(vide);
  carteinfluence.fill(vide);
  const essai::Instantane avant = essai::Instantane::de(goban);
  EXPECT_FALSE(evaluationprojet(ligne, 2, 0, goban, noir, blanc));
  // In black's territory the jump counts, and the stones' own worth reaches a small lead.
  carteterritoire[indice(10, 12)] = noir;
  EXPECT_TRUE(evaluationprojet(ligne, 2, 1, goban, noir, blanc));
  EXPECT_TRUE(essai::Instantane::de(goban) == avant);
}

TEST(DistanceZonePropre, StepsFromTheColoursStonesInItsTerritory) {
  TPlateau goban = positionconnexion(R"(
X....
.....
..O..
.....
....X)",
                                     7);
  carteterritoire.fill(vide);
  carteterritoire[indice(1, 1)] = noir;  // (5, 5) lies outside black's territory
  TCarteEntiers carte;
  distancezonepropre(goban, carte, noir);
  EXPECT_EQ(carte[indice(1, 1)], 1);
  EXPECT_EQ(carte[indice(1, 2)], 1);
  EXPECT_EQ(carte[indice(2, 2)], 2);
  EXPECT_EQ(carte[indice(3, 2)], 3);
  EXPECT_EQ(carte[indice(4, 3)], 5);  // round white's stone
  EXPECT_EQ(carte[indice(3, 3)], 0);  // a stone
  EXPECT_EQ(carte[indice(5, 5)], 0);
  EXPECT_EQ(carte[indice(4, 5)], 7);
}

TEST(RemplitSautsDunPion, FillsTheGapsOfAStonesJumps) {
  struct Cas {
    const char* nom;
    TPoint pierre;
    std::vector<std::pair<TPoint, char>> autres;
    std::vector<TPoint> remplis;
  };
  const std::vector<Cas> cas = {
      {"no partner off the second line", {10, 10}, {}, {}},
      {"partner two points away", {10, 10}, {{{10, 12}, 'X'}}, {{10, 11}}},
      {"partner with an enemy beside the gap", {10, 10}, {{{10, 12}, 'X'}, {{9, 11}, 'O'}}, {}},
      {"partner in atari",
       {10, 10},
       {{{10, 12}, 'X'}, {{9, 12}, 'O'}, {{11, 12}, 'O'}, {{10, 13}, 'O'}},
       {}},
      {"second line, edge point below", {2, 10}, {}, {{1, 10}}},
      {"second line, both sides closed", {2, 10}, {{{1, 11}, 'O'}, {{1, 9}, 'O'}}, {}},
      {"second line, one side open", {2, 10}, {{{1, 11}, 'O'}}, {{1, 10}}},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    std::vector<std::pair<TPoint, char>> pierres = c.autres;
    pierres.push_back({c.pierre, 'X'});
    TPlateau goban = positionconnexion(diagramme19(pierres), 7);
    TPlateau attendu = goban;
    for (const TPoint& r : c.remplis) attendu[indice(r.x, r.y)] = noir;
    const TInfoChaines chaines = infochaines;
    remplitsautsdunpion(goban, c.pierre.x, c.pierre.y, noir, blanc);
    EXPECT_EQ(goban, attendu) << essai::dessin(goban);
    EXPECT_TRUE(infochaines == chaines);
  }
}

TEST(LectureProjet, ThePlanContextStartsEachMoveWithoutABoard) {
  TPlateau goban = positionconnexion(diagramme19({{{10, 10}, 'X'}}));
  const TCarteEntiers classes = cartenulleentiers;
  lectureprojet(classes, goban, 10, 10, 5, 4, noir, blanc);
  ASSERT_EQ(contexteprojet.goban, &goban);
  ASSERT_EQ(contexteprojet.ligne[0], (TPoint{10, 10}));

  positionconnexion(diagramme19({}));  // the next move's set-up
  EXPECT_EQ(contexteprojet.goban, nullptr);
  EXPECT_EQ(contexteprojet.classes, nullptr);
  EXPECT_EQ(contexteprojet.ligne[0], TPoint{});
}

}  // namespace
}  // namespace moteur
