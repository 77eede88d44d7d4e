// The engine's debug check: what a failed check prints (both boards, the side to move, the
// level and the last moves) and that it stops the program.

#include "engine/board/verification.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/moteur.h"
#include "tests/engine/board/preparation.h"

namespace moteur {
namespace {

using essai::preparediagramme;

// The game after black (2, 2), white (2, 3), black pass, white (4, 1); black to play.
void preparepartie() {
  preparediagramme(R"(
  .....
  .XO..
  .....
  O....
  .....
)");
  couleurajouer = noir;
  niveaureel = 4;
  coupsdelapartie = THistoriqueCoups{};
  for (const TCoupJoue& c : {TCoupJoue{noir, 2, 2}, TCoupJoue{blanc, 2, 3}, TCoupJoue{noir, 0, 0},
                             TCoupJoue{blanc, 4, 1}})
    ajoutecoupalaliste(c.x, c.y, c.couleur, coupsdelapartie);
}

TEST(Verification, StatePrintsThePositionTheSideAndTheLastMoves) {
  preparepartie();
  EXPECT_EQ(etatpourdiagnostic(),
            "board size 5, black to play, level 4\n"
            "game position:\n"
            ".....\n"
            ".XO..\n"
            ".....\n"
            "O....\n"
            ".....\n"
            "last moves (4 in the game): 1.X2,2 2.O2,3 3.Xpass 4.O4,1\n");
  // A reading that stopped half-way leaves its trial stones on the working board: shown too.
  gobancourant[indice(3, 5)] = noir;
  EXPECT_EQ(etatpourdiagnostic(2),
            "board size 5, black to play, level 4\n"
            "game position:\n"
            ".....\n"
            ".XO..\n"
            ".....\n"
            "O....\n"
            ".....\n"
            "working board:\n"
            ".....\n"
            ".XO..\n"
            "....X\n"
            "O....\n"
            ".....\n"
            "last moves (4 in the game): 3.Xpass 4.O4,1\n");
}

TEST(VerificationDeathTest, AFailedCheckPrintsTheStateAndStops) {
  preparepartie();
  EXPECT_DEBUG_DEATH(VERIFIEMOTEUR(1 + 1 == 3, "arithmetic broken"),
                     "engine check failed: arithmetic broken \\(1 \\+ 1 == 3\\)");
  EXPECT_DEBUG_DEATH(VERIFIEMOTEUR(false, "stop"), "black to play, level 4");
  EXPECT_DEBUG_DEATH(VERIFIEMOTEUR(false, "stop"), "4\\.O4,1");
  // A check that holds does nothing.
  VERIFIEMOTEUR(1 + 1 == 2, "arithmetic broken");
}

// The coordinate lists refuse an append when full; in a debug build the refusal stops with the
// position that led to it.
TEST(VerificationDeathTest, AFullListShowsThePosition) {
  preparepartie();
  TListeCoords<2> liste;
  liste.vide();
  liste.ajoute(1, 1);
  liste.ajoute(1, 2);
  EXPECT_DEBUG_DEATH(liste.ajoute(1, 3), "coordinate list full.*game position:");
}

}  // namespace
}  // namespace moteur
