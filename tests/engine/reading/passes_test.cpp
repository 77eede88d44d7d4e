// Whole-board passes over the chains: the capturable-chain pass (capture/escape reading), the
// escape-detection pass, the dead flags around a trial move, and the chain collectors.

#include <gtest/gtest.h>

#include <string>

#include "engine/board/chaines.h"
#include "engine/reading/etat.h"
#include "engine/reading/prenables.h"
#include "tests/common/diagram.h"
#include "tests/engine/board/preparation.h"

namespace moteur {
namespace {

using essai::preparediagramme;
using tessaro::test::diagramFromBoard;

// White (5, 5) is in atari and runs into a ladder; the white pair on (8, 7)-(8, 8) is safe.
constexpr const char* deuxchaines = R"(
  .........
  .........
  .........
  ....X....
  ...XO....
  ....XX...
  .........
  ......OO.
  .........
)";

// The points flagged in pionsmorts, as a diagram-like string of their coordinates.
std::string morts() {
  std::string s;
  for (int32_t x = 1; x <= configpartie.taille; ++x)
    for (int32_t y = 1; y <= configpartie.taille; ++y)
      if (pionsmorts[indice(x, y)] != 0)
        s += "(" + std::to_string(x) + "," + std::to_string(y) + ")";
  return s;
}

TEST(MarqueChainesPrenables, FlagsTheCapturableChainOnly) {
  preparediagramme(deuxchaines);
  pionsmorts[indice(1, 1)] = 1;  // stale flags are cleared by the pass
  const TPlateau avant = gobancourant;
  const TInfoChaines infoavant = infochaines;
  marquechainesprenables(gobancourant, 7, 5, noir);
  EXPECT_EQ(morts(), "(5,5)");
  EXPECT_EQ(diagramFromBoard(gobancourant, 9), diagramFromBoard(avant, 9));
  EXPECT_TRUE(infochaines == infoavant);

  // A chain of the stones that escape the capture reading is spared when no colour is
  // privileged.
  carteyeux[indice(5, 5)] = 1;
  marquechainesprenables(gobancourant, 7, 5, noir);
  EXPECT_EQ(morts(), "");
}

TEST(MarqueChainesPrenables, EmptyBoardGivesNothing) {
  essai::prepare(9);
  pionsmorts.fill(1);
  marquechainesprenables(gobancourant, 7, 5, noir);
  EXPECT_EQ(morts(), "");
}

TEST(LibertesReelles, SharedLibertyOfTwoStrongChainsIsNotCounted) {
  // (2, 5) is shared by one strong black and one strong white chain and has no empty
  // neighbour: it does not count for either. (1, 3) has empty neighbours: never filled.
  preparediagramme(R"(
  ...XOO...
  ...X.O...
  ...XXO...
  .........
  .........
  .........
  .........
  .........
  .........
)");
  const TInfoChaines avant = infochaines;
  libertesreelles(gobancourant);
  EXPECT_TRUE(infochaines == avant);
  EXPECT_EQ(infochaines[indice(1, 4)].libertes, 6);
  EXPECT_EQ(infochainessauvees[indice(1, 4)].libertes, 5);
  EXPECT_EQ(infochaines[indice(1, 5)].libertes, 5);
  EXPECT_EQ(infochainessauvees[indice(1, 5)].libertes, 4);
  EXPECT_EQ(infochainessauvees[indice(1, 3)].libertes, 0);
}

TEST(DetectFuiteChaines, FlagsTheCapturableChainOnly) {
  // White (5, 5) in atari extends on (5, 6) into a single liberty; the white pair is safe.
  preparediagramme(R"(
  .........
  .........
  .........
  ....XX...
  ...XO....
  ....XX...
  .........
  ......OO.
  .........
)");
  const TPlateau avant = gobancourant;
  const TInfoChaines infoavant = infochaines;
  detectfuitechaines(gobancourant, 3, 5, noir);
  EXPECT_EQ(morts(), "(5,5)");
  EXPECT_EQ(diagramFromBoard(gobancourant, 9), diagramFromBoard(avant, 9));
  EXPECT_TRUE(infochaines == infoavant);
  // Without the two black stones around the extension point it runs out.
  gobancourant[indice(4, 6)] = gobancourant[indice(6, 6)] = vide;
  calculeinfochaines(gobancourant);
  detectfuitechaines(gobancourant, 3, 5, noir);
  EXPECT_EQ(morts(), "");
}

TEST(DetectFuiteChaines, WideChainsAreNotRead) {
  // With width 5: a chain with 6 liberties is not read; one with 5 is read and, with the
  // opponent to move first, escapes at once.
  preparediagramme(deuxchaines);
  detectfuitechaines(gobancourant, 3, 5, blanc);
  EXPECT_EQ(pionsmorts[indice(8, 7)], 0);
}

TEST(DetectFuiteChaines, LastMoverInAtariIsDeadAtOnce) {
  // The black stone (5, 4) is in atari; black moved last: dead before any reading, although
  // it could capture nothing and white can take it.
  preparediagramme(R"(
  .........
  .........
  .........
  ...O.....
  ..OX.....
  ...O.....
  .........
  .........
  .........
)");
  detectfuitechaines(gobancourant, 3, 5, noir);
  EXPECT_EQ(morts(), "(5,4)");
  // Marked in carteyeux it is still flagged by that first step.
  carteyeux[indice(5, 4)] = 1;
  detectfuitechaines(gobancourant, 3, 5, noir);
  EXPECT_EQ(morts(), "(5,4)");
}

TEST(AnalyseChaine, MovedChainLeftInAtariEndsDead) {
  // Black has just played (5, 4) into atari.
  preparediagramme(R"(
  .........
  .........
  .........
  ...O.....
  ..OX.....
  ...O.....
  .........
  .........
  .........
)");
  const TPlateau avant = gobancourant;
  const TInfoChaines infoavant = infochaines;
  int32_t change = 0;
  analysechaine(gobancourant, change, 3, 0, 4, 7, 0, 0, 4, 5);
  EXPECT_EQ(change, 1);
  EXPECT_EQ(pionsmorts[indice(5, 4)], 1);
  EXPECT_EQ(diagramFromBoard(gobancourant, 9), diagramFromBoard(avant, 9));
  EXPECT_TRUE(infochaines == infoavant);
}

TEST(AnalyseChaine, AtariOnAnEnemyRevivesTheFriendsTouchingIt) {
  // Black (5, 6) puts white (5, 5) in atari; the black stone (4, 5), flagged dead, touches it.
  preparediagramme(R"(
  .........
  .........
  .........
  ....X....
  ...XOX...
  ....X....
  .........
  .........
  .........
)");
  gobancourant[indice(5, 6)] = vide;
  gobancourant[indice(5, 6)] = noir;
  calculeinfochaines(gobancourant);
  pionsmorts = cartezero;
  pionsmorts[indice(4, 5)] = 1;
  int32_t change = 0;
  analysechaine(gobancourant, change, 3, 0, 4, 7, 0, 0, 6, 5);
  EXPECT_EQ(change, 1);
  EXPECT_EQ(pionsmorts[indice(4, 5)], 0);
}

TEST(AnalyseChaine, ChainsAboveMaxlibsKeepTheirFlags) {
  // White has just played (3, 3); the black pair (5, 4)-(5, 5), flagged dead, has 6 liberties.
  preparediagramme(R"(
  .........
  .........
  ..O......
  .........
  ...XX....
  .........
  .........
  .........
  .........
)");
  int32_t change = 0;
  pionsmorts = cartezero;
  pionsmorts[indice(5, 4)] = pionsmorts[indice(5, 5)] = 1;
  analysechaine(gobancourant, change, 3, 0, 4, 3, 0, 0, 3, 3);
  EXPECT_EQ(pionsmorts[indice(5, 4)], 1);
  EXPECT_EQ(pionsmorts[indice(5, 5)], 1);
  EXPECT_EQ(change, 0);
  // Judged (maxlibs 7), the pair escapes and loses its flags.
  analysechaine(gobancourant, change, 3, 0, 4, 7, 0, 0, 3, 3);
  EXPECT_EQ(pionsmorts[indice(5, 4)], 0);
  EXPECT_EQ(pionsmorts[indice(5, 5)], 0);
  EXPECT_EQ(change, 1);
}

TEST(AnalyseChaine, ChainOnTheEyeMapIsAlwaysCleared) {
  // The white pair (5, 5)-(5, 6) is in atari and flagged dead, but its stone (5, 6) is marked
  // among the stones that escape the capture reading: judged from (5, 5), it is cleared.
  preparediagramme(R"(
  .........
  .........
  .........
  ....XX...
  ...XOO...
  ....XX...
  .........
  .........
  .........
)");
  pionsmorts = cartezero;
  pionsmorts[indice(5, 5)] = pionsmorts[indice(5, 6)] = 1;
  carteyeux[indice(5, 6)] = 1;
  int32_t change = 0;
  analysechaine(gobancourant, change, 3, 0, 4, 7, 0, 0, 5, 6);
  EXPECT_EQ(pionsmorts[indice(5, 5)], 0);
  EXPECT_EQ(pionsmorts[indice(5, 6)], 0);
  EXPECT_EQ(change, 1);
}

TEST(ChainesFaiblesConnexes, ListsEachWeakChainOnce) {
  // From white (5, 5) in atari: the black pair (3, 5)-(4, 5) in atari and the black stone
  // (5, 4) with two liberties are reached; the stronger chains around are not entered.
  preparediagramme(R"(
  .........
  .........
  ...OXO...
  ...OXO...
  ...XO....
  ....X....
  .........
  .........
  .........
)");
  TListeChaine liste;
  TCarte vus = cartezero;
  chainesfaiblesconnexes(gobancourant, liste, 0, vus, 5, 5, 0, 2);
  ASSERT_EQ(liste.nombre(), 3);
  EXPECT_EQ(liste[1], (TPoint{5, 5}));
  EXPECT_EQ(liste[2], (TPoint{3, 5}));
  EXPECT_EQ(liste[3], (TPoint{5, 4}));
}

TEST(ChainesZoneFenetre, CollectsDeadFriendsAndLiveEnemies) {
  preparediagramme(R"(
  .........
  .........
  .........
  .........
  ...XO....
  .........
  ......X..
  .........
  .........
)");
  pionsmorts = cartezero;
  pionsmorts[indice(7, 7)] = 1;
  TCarte sortie = cartezero;
  TListeChaine liste;
  chaineszonefenetre(sortie, liste, 0, gobancourant, 0, 2, 4, 5, 4);
  // The white stone next door is collected (mode 0), the dead black stone (7, 7) lies outside
  // the window of half-size 2 around (5, 4).
  ASSERT_EQ(liste.nombre(), 1);
  EXPECT_EQ(liste[1], (TPoint{5, 5}));
  EXPECT_EQ(sortie[indice(5, 5)], 1);
  sortie = cartezero;
  liste.vide();
  chaineszonefenetre(sortie, liste, 0, gobancourant, 0, 3, 4, 5, 4);
  EXPECT_EQ(liste.nombre(), 2);
  // Chains with more liberties than the limit are not entered, so not collected.
  sortie = cartezero;
  liste.vide();
  chaineszonefenetre(sortie, liste, 0, gobancourant, 0, 3, 2, 5, 4);
  EXPECT_EQ(liste.nombre(), 0);
}

}  // namespace
}  // namespace moteur
