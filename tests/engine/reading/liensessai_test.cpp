// Link tests under trial moves: the join test by capture, and the position handed back by
// every routine.

#include <gtest/gtest.h>

#include "engine/board/chaines.h"
#include "engine/reading/liensessai.h"
#include "engine/reading/tactique.h"
#include "tests/common/diagram.h"
#include "tests/engine/board/preparation.h"

namespace moteur {
namespace {

using essai::preparediagramme;
using tessaro::test::diagramFromBoard;

// Black (5, 5) has three liberties; white (5, 6) is in atari between it and the black stones
// (5, 7) and (4, 6), which form the set.
constexpr const char* jonction = R"(
  .........
  .........
  .........
  .....X...
  ....XOX..
  .........
  .........
  .........
  .........
)";

struct Etat {
  TPlateau plateau;
  TInfoChaines info;
  TCarte morts;
  uint8_t table;
  Etat() : plateau(gobancourant), info(infochaines), morts(pionsmorts), table(tablelectureactive) {}
  void verifie() const {
    EXPECT_EQ(diagramFromBoard(gobancourant, configpartie.taille),
              diagramFromBoard(plateau, configpartie.taille));
    EXPECT_TRUE(infochaines == info);
    EXPECT_TRUE(pionsmorts == morts);
    EXPECT_EQ(tablelectureactive, table);
  }
};

TEST(PeutSeLierAEnsemble, JoinsByCapturingTheSeparatingChain) {
  preparediagramme(jonction);
  TCarte ensemble = cartezero, masque = cartezero;
  ensemble[indice(5, 7)] = ensemble[indice(4, 6)] = 1;
  const Etat avant;
  // An own move on (4, 5) links to (4, 6): the white chain in atari that touches the set is
  // the way to join.
  EXPECT_EQ(peutselieraensemble(gobancourant, ensemble, masque, 5, 5), 1);
  avant.verifie();
}

TEST(PeutSeLierAEnsemble, WithoutLinkingExtensionOnlyTheMaskDecides) {
  preparediagramme(jonction);
  TCarte ensemble = cartezero, masque = cartezero;
  ensemble[indice(5, 7)] = 1;  // no liberty of (5, 5) touches the set
  const Etat avant;
  EXPECT_EQ(peutselieraensemble(gobancourant, ensemble, masque, 5, 5), 0);
  masque[indice(5, 6)] = 1;
  EXPECT_EQ(peutselieraensemble(gobancourant, ensemble, masque, 5, 5), 1);
  masque[indice(5, 5)] = 1;  // the chain itself judged capturable: no join
  EXPECT_EQ(peutselieraensemble(gobancourant, ensemble, masque, 5, 5), 0);
  avant.verifie();
}

// The mask is read stone by stone before the enemy chain is marked as examined: a chain
// whose first stone met is not flagged but whose second is still joins the chain to the set.
TEST(PeutSeLierAEnsemble, MaskOnAnyStoneOfTheEnemyChainCounts) {
  // Black (10, 10) has two liberties; the white chain (11, 10) (11, 11) (10, 11) is in atari
  // (liberty (12, 11)) and touches the set stone (11, 12). Only (10, 11) is flagged.
  TPlateau goban;
  goban.fill(vide);
  for (const TPoint& p : {TPoint{10, 10}, TPoint{12, 10}, TPoint{11, 9}, TPoint{11, 12},
                          TPoint{10, 12}, TPoint{9, 11}})
    goban[indice(p.x, p.y)] = noir;
  for (const TPoint& p : {TPoint{11, 10}, TPoint{11, 11}, TPoint{10, 11}})
    goban[indice(p.x, p.y)] = blanc;
  essai::prepare(19, &goban);
  ASSERT_EQ(infochaines[indice(10, 10)].libertes, 2);
  ASSERT_EQ(infochaines[indice(11, 10)].libertes, 1);
  TCarte ensemble = cartezero, masque = cartezero;
  ensemble[indice(11, 12)] = 1;
  masque[indice(10, 11)] = 1;
  const Etat avant;
  EXPECT_EQ(peutselieraensemble(gobancourant, ensemble, masque, 10, 10), 1);
  avant.verifie();
  // Flagged on the first stone met instead, the same.
  masque = cartezero;
  masque[indice(11, 10)] = 1;
  EXPECT_EQ(peutselieraensemble(gobancourant, ensemble, masque, 10, 10), 1);
  avant.verifie();
}

TEST(PeutSeLierAEnsemble, TwoLibertyEnemyDecidedByTheReading) {
  // White (5, 6) has two liberties and separates black (5, 5) from the set stone (5, 7);
  // black (4, 5) would link to the set stone (4, 4). The mask settles it; without the mask the
  // capture/escape reading decides, and the position comes back unchanged.
  preparediagramme(R"(
  .........
  .........
  .........
  ...X.....
  ....XOX..
  .........
  .........
  .........
  .........
)");
  TCarte ensemble = cartezero, masque = cartezero;
  ensemble[indice(5, 7)] = ensemble[indice(4, 4)] = 1;
  const Etat avant;
  const uint8_t lu = peutselieraensemble(gobancourant, ensemble, masque, 5, 5);
  avant.verifie();
  TPlateau essai = gobancourant;
  const bool capturee =
      lecturetactique(essai, 5, 6, profondeurlecture, largeurlecture, blanc, coupnul);
  EXPECT_EQ(lu, capturee ? 1 : 0);
  masque[indice(5, 6)] = 1;
  EXPECT_EQ(peutselieraensemble(gobancourant, ensemble, masque, 5, 5), 1);
  avant.verifie();
}

TEST(PeutSeLierAEnsemble, ChainInAtariGivesUp) {
  preparediagramme(R"(
  .........
  .........
  .........
  ....O....
  ...OXO...
  .........
  .........
  .........
  .........
)");
  TCarte ensemble = cartezero, masque = cartezero;
  ensemble[indice(7, 5)] = 1;
  EXPECT_EQ(peutselieraensemble(gobancourant, ensemble, masque, 5, 5), 0);
}

TEST(LiensSousEssai, PositionGivenBack) {
  preparediagramme(jonction);
  TCarte ensemble = cartezero;
  ensemble[indice(5, 7)] = ensemble[indice(4, 6)] = 1;
  pionsmorts[indice(5, 6)] = 1;
  const Etat avant;
  pionlieendeuxcoups(gobancourant, ensemble, 5, 5);
  liaisonparextensions(gobancourant, ensemble, 5, 5, 2, 2, 1);
  TCarte marques = cartezero, blocages = cartezero;
  blocages[indice(4, 5)] = blocages[indice(6, 5)] = 1;
  metlachainelieeapresblocage(gobancourant, marques, blocages, 5, 5);
  testcoupsur(gobancourant, 3, 3, noir, blanc);
  coupliesijoue(gobancourant, blanc, noir, 6, 6);
  miaideliaison(gobancourant, 5, 5, noir, blanc);
  avant.verifie();
}

TEST(LiensSousEssai, BlockingThatCapturesMarksTheSolidChainOnly) {
  preparediagramme(jonction);
  TCarte marques = cartezero, blocages = cartezero;
  // White fills every liberty of (5, 5): the stone is captured by the blocks.
  blocages[indice(4, 5)] = blocages[indice(6, 5)] = blocages[indice(5, 4)] = 1;
  const Etat avant;
  metlachainelieeapresblocage(gobancourant, marques, blocages, 5, 5);
  avant.verifie();
  int32_t marquees = 0;
  for (uint8_t m : marques) marquees += m != 0;
  EXPECT_EQ(marquees, 1);
  EXPECT_EQ(marques[indice(5, 5)], 1);
}

TEST(LiensSousEssai, ExtensionsNeedEnoughEmptyNeighbours) {
  // A stone with one empty neighbour cannot have two linked extensions.
  preparediagramme(R"(
  .........
  .........
  .........
  ....O....
  ...OX....
  ....O....
  .........
  .........
  .........
)");
  TCarte ensemble = cartezero;
  ensemble[indice(5, 7)] = 1;
  gobancourant[indice(5, 7)] = noir;
  calculeinfochaines(gobancourant);
  EXPECT_EQ(liaisonparextensions(gobancourant, ensemble, 5, 5, 0, 2, 1), 0);
}

TEST(LiensSousEssai, MoveJoiningADeadChainIsNotSafe) {
  preparediagramme(R"(
  .........
  .........
  .........
  .........
  ....X....
  .........
  .........
  .........
  .........
)");
  pionsmorts[indice(5, 5)] = 1;
  EXPECT_EQ(testcoupsur(gobancourant, 5, 6, noir, blanc), 0);
  pionsmorts[indice(5, 5)] = 0;
  EXPECT_EQ(testcoupsur(gobancourant, 5, 6, noir, blanc), 1);
  // Next to an own stone judged dead: 1; next to a live one only: 0.
  pionsmorts[indice(5, 5)] = 1;
  EXPECT_EQ(coupliesijoue(gobancourant, noir, blanc, 5, 6), 1);
  pionsmorts[indice(5, 5)] = 0;
  EXPECT_EQ(coupliesijoue(gobancourant, noir, blanc, 5, 6), 0);
}

}  // namespace
}  // namespace moteur
