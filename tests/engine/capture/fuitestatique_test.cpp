#include <gtest/gtest.h>

#include "tests/engine/capture/outils.h"

namespace moteur {
namespace {

using essai::dessin;
using essai::Instantane;
using essai::position;

// A black group with two one-point edge eyes whose diagonals are all its own stones.
const char* const deuxyeux = R"(
  .XX.XO...
  XXXXXO...
  OOOOOO...
  .........
  .........
  .........
  .........
  .........
  .........)";

// The same group with white on (2, 3): the eye (1, 4) has a white diagonal and the group is
// two chains.
const char* const unoeilfaux = R"(
  .XX.XO...
  XXOXXO...
  OOOOOO...
  .........
  .........
  .........
  .........
  .........
  .........)";

struct Verdict {
  bool sauf;
  int32_t score;
  int32_t categorie;
};

Verdict teste(TPlateau& goban, int32_t x, int32_t y, TPoint coup = {},
              const TCarte& regions = cartezero) {
  Verdict v{};
  int32_t mx = coup.x, my = coup.y;
  v.sauf = generecoupscapture(goban, x, y, mx, my, v.score, v.categorie, regions);
  return v;
}

TEST(FuiteStatique, ChainInAtariIsNeverSafe) {
  TPlateau goban = position(R"(
    .XO......
    XO.......
    O........
    .........
    .........
    .........
    .........
    .........
    .........)");
  const Verdict v = teste(goban, 1, 2);
  EXPECT_FALSE(v.sauf);
  EXPECT_EQ(v.categorie, categorieaucune);
  EXPECT_EQ(v.score, 0);
}

TEST(FuiteStatique, TwoProvenEyes) {
  for (const uint8_t survie : {uint8_t{0}, uint8_t{1}}) {
    TPlateau goban = position(deuxyeux);
    autorisesurvie = survie;
    const Instantane avant = Instantane::de(goban);
    const Verdict v = teste(goban, 2, 1);
    EXPECT_TRUE(v.sauf) << "survival option " << int{survie};
    EXPECT_EQ(v.score, 100);  // the first eye scored, the second answered at once
    EXPECT_EQ(Instantane::de(goban), avant);
    int32_t x = 2, y = 1;
    EXPECT_EQ(deuxyeuxstatiques(goban, x, y), 1);
    EXPECT_EQ(deuxyeuxstatiquesinactif(goban, x, y), 0);
    EXPECT_EQ(Instantane::de(goban), avant);
  }
}

TEST(FuiteStatique, OneFalseEyeIsNotEnough) {
  TPlateau goban = position(unoeilfaux);
  const Instantane avant = Instantane::de(goban);
  EXPECT_FALSE(teste(goban, 2, 1).sauf) << dessin(goban);
  EXPECT_FALSE(teste(goban, 2, 4).sauf);
  int32_t x = 2, y = 1;
  EXPECT_EQ(deuxyeuxstatiques(goban, x, y), 0);
  EXPECT_EQ(Instantane::de(goban), avant);
}

TEST(FuiteStatique, EdgeEyeWithAPlayableDiagonal) {
  // The eye (1, 4) has the empty diagonal (2, 3), where white keeps two liberties: the group has
  // one eye, (1, 1), and a point white can spoil.
  TPlateau goban = position(R"(
    .XX.XO...
    XXX.XO...
    OO...O...
    OOOOOO...
    .........
    .........
    .........
    .........
    .........)");
  EXPECT_FALSE(teste(goban, 2, 1).sauf) << dessin(goban);
  TPointsCles cles{};
  const TCarte groupe = essai::chaine(goban, 2, 1);
  EXPECT_EQ(oeilcomplet(groupe, goban, cles, 2, 1, 4, noir), 0);
}

TEST(FuiteStatique, MoveOutsideTheGroupOrNotConnecting) {
  TPlateau goban = position(R"(
    .X.X.O...
    XXXXXO...
    OOOOOO...
    .........
    .........
    .........
    .......X.
    .........
    .........)");
  // Three one-point eyes: safe whatever the move, since an eye rule answers first.
  EXPECT_TRUE(teste(goban, 2, 1, TPoint{7, 8}).sauf);

  TPlateau ouvert = position(R"(
    .........
    .........
    ..XX.....
    ..X......
    .........
    .........
    .......X.
    .........
    .........)");
  // A move that is not part of the group: false, category unchanged.
  autorisesurvie = 1;
  const Verdict dehors = teste(ouvert, 3, 3, TPoint{7, 8});
  EXPECT_FALSE(dehors.sauf);
  EXPECT_EQ(dehors.categorie, categorieaucune);
  // Without the survival option the connection test comes first: a lone stone off the group
  // does not connect.
  autorisesurvie = 0;
  const Verdict nonreliant = teste(ouvert, 3, 3, TPoint{7, 8});
  EXPECT_FALSE(nonreliant.sauf);
  EXPECT_EQ(nonreliant.categorie, categorienonreliant);
}

TEST(FuiteStatique, LostAttackerChainsAreTakenOffAndPutBack) {
  // The white stone (1, 3) inside black's corner is in atari with no way out: black captures it
  // in the test and the corner becomes an eye; the board comes back as it was.
  TPlateau goban = position(R"(
    .XOX.XO..
    XXXXXXO..
    OOOOOOO..
    .........
    .........
    .........
    .........
    .........
    .........)");
  const Instantane avant = Instantane::de(goban);
  const Verdict v = teste(goban, 2, 1);
  EXPECT_TRUE(v.sauf) << dessin(goban);
  EXPECT_EQ(Instantane::de(goban), avant);
}

TEST(FuiteStatique, ControlledRegionWithTheSurvivalOption) {
  // A black wall of 9 stones with open space on both sides, where white has a stone; the
  // region map marks the space above the wall.
  TPlateau goban = position(R"(
    ....O....
    .........
    .........
    .........
    XXXXXXXXX
    .........
    .........
    .........
    ....O....)");
  TCarte regions = cartezero;
  for (int32_t x = 1; x <= 4; ++x)
    for (int32_t y = 1; y <= 9; ++y) regions[indice(x, y)] = 1;
  autorisesurvie = 1;
  EXPECT_TRUE(teste(goban, 5, 1, {}, regions).sauf);
  // Without the map the same wall has neither eyes nor a region of its own.
  EXPECT_FALSE(teste(goban, 5, 1).sauf);
  autorisesurvie = 0;
  EXPECT_FALSE(teste(goban, 5, 1, {}, regions).sauf);
}

}  // namespace
}  // namespace moteur
