// The state of the group-strength readings: what the per-move set-up gives back empty.

#include <gtest/gtest.h>

#include "tests/engine/strength/outils.h"

namespace moteur {
namespace {

using essai::positionforce;

// A white stone peeping between black's, the forced-move owner's stone on (5, 4).
constexpr const char* kPosition = R"(
.........
.........
.........
..XX.....
...O.....
..XX.....
.........
.........
.........)";

TEST(EtatForce, TheReadingsContextsStartEachMoveWithoutABoard) {
  TPlateau goban = positionforce(kPosition);
  lecturelibertescoupe(blanc, noir, goban, profondeurcoupure, 5, 5);
  preparecoupforce(contextecoupforce, goban, cartezero, 4, 5, 4);
  bilancoupforce = TBilanCoupForce{3, 2};
  ASSERT_EQ(lecturecoupe.goban, &goban);
  ASSERT_EQ(contextecoupforce.goban, &goban);

  positionforce(kPosition);  // the next move's set-up
  EXPECT_EQ(lecturecoupe.goban, nullptr);
  EXPECT_EQ(lecturecoupe.pierres.nombre(), 0);
  EXPECT_EQ(contextecoupforce.goban, nullptr);
  EXPECT_EQ(contextecoupforce.morts, nullptr);
  EXPECT_EQ(contextecoupforce.pierres.nombre(), 0);
  EXPECT_EQ(bilancoupforce.noeuds, 0);
  EXPECT_EQ(bilancoupforce.profondeur, 0);
}

}  // namespace
}  // namespace moteur
