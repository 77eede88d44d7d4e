// Ko and superko marks: the ko marks of a trial stone, the superko test against the game's
// earlier positions, and the simple-ko mark of the opponent's last capture, which the move
// choice never answers.

#include <gtest/gtest.h>

#include "tests/engine/choice/outils.h"

namespace moteur::essai {
namespace {

int32_t mot(int x, int y) { return drapeauxko[static_cast<size_t>(indice(x, y))]; }

// Black's stone on (2, 3) has just taken the white stone on (2, 2): a ko shape.
constexpr std::string_view kKoPris = R"(
  .XO..
  X.XO.
  .XO..
  .....
  ....X
)";

TEST(Ko, ATrialStoneThatTakesAKoIsMarkedForItsSide) {
  struct TCas {
    const char* nom;
    uint8_t cote;
    int32_t prises;
    int32_t coup, point, resume;
  } cas[] = {
      {"computer's side", 1, 1, 0x4, 0x8, 0x10},
      {"player's side", 0, 1, 0x100, 0x200, 0x400},
      {"two stones taken", 1, 2, 0, 0, 0},
  };
  for (const TCas& c : cas) {
    const TPlateau goban = position(kKoPris);
    marqueko(goban, c.cote, c.prises, 2, 3);
    EXPECT_EQ(mot(2, 3), c.coup) << c.nom;
    EXPECT_EQ(mot(2, 2), c.point) << c.nom;
    EXPECT_EQ(mot(1, 1), c.resume) << c.nom;
  }
}

TEST(Ko, AStoneThatKeepsTwoLibertiesTakesNoKo) {
  const TPlateau goban = position(R"(
    .XO..
    X.X..
    .XO..
    .....
    .....
  )");
  marqueko(goban, 1, 1, 2, 3);
  for (int32_t v : drapeauxko) EXPECT_EQ(v, 0);
}

TEST(Ko, TheSuperkoTestForbidsAMoveThatRepeatsAnEarlierPosition) {
  const TPlateau goban = position(R"(
    .....
    .X...
    .....
    ...O.
    .....
  )");
  couleurordi = noir;
  couleurjoueur = blanc;
  int32_t courant = 0;
  hashpositionsimple(courant, goban);
  int32_t apres = courant;
  xorclepierre(apres, 3, 3, noir);
  TListeCaptures rien;
  rien.vide();
  struct TCas {
    int mode;
    int32_t ancien;  // the earlier position of the history
    bool interdit;
  } cas[] = {
      {0, apres, false},
      {1, apres, false},
      {2, apres, true},
      {3, apres, false},  // the side to move differs
      {3, apres ^ clezobristtrait, true},
      {2, apres ^ clezobristtrait, false},
  };
  for (const TCas& c : cas) {
    configpartie.modesuperko = c.mode;
    drapeauxko.fill(0);
    historiquehash[0] = 2;
    historiquehash[1] = c.ancien;
    historiquehash[2] = courant;
    testsuperko(3, 3, rien);
    EXPECT_EQ(pointkointerdit(3, 3), c.interdit) << "mode " << c.mode;
    EXPECT_EQ((mot(1, 1) & koresumeinterdit) != 0, c.interdit) << "mode " << c.mode;
  }
  // The stones a move takes leave the position it makes.
  configpartie.modesuperko = 2;
  drapeauxko.fill(0);
  TListeCaptures prise;
  prise.vide();
  prise.e[1] = TCapture{4, 4, 0};
  prise.e[0].x = 1;
  int32_t sanspierre = apres;
  xorclepierre(sanspierre, 4, 4, blanc);
  historiquehash[1] = sanspierre;
  testsuperko(3, 3, prise);
  EXPECT_TRUE(pointkointerdit(3, 3));
}

// The move list of kKoPris: white's (2, 2) was taken by black's (2, 3).
THistoriqueCoups koapresprise() {
  return liste({{noir, 1, 2},
                {blanc, 1, 3},
                {noir, 2, 1},
                {blanc, 2, 4},
                {noir, 3, 2},
                {blanc, 3, 3},
                {noir, 5, 5},
                {blanc, 2, 2},
                {noir, 2, 3}});
}

// The decision prepared up to the root, as the move request leaves it.
void preparejusqualaracine(uint8_t couleur, const TConfig& r, const THistoriqueCoups& h) {
  ASSERT_TRUE(preparecoupgo(couleur, r, h, 1, -1, 0));
  preparedecisiongo();
  preparedecision(couleurajouer, gobanpartie, derniercoup.x, derniercoup.y);
}

TEST(Ko, TheOpponentsKoCaptureForbidsTheRetake) {
  lancesurfiltravail([] { preparejusqualaracine(blanc, reglages(5, 4), koapresprise()); });
  ASSERT_EQ(gobanpartie, tessaro::test::boardFromDiagram(kKoPris)) << dessin(gobanpartie);
  EXPECT_TRUE(pointkointerdit(2, 2));
  EXPECT_NE(mot(1, 1) & koresumeinterdit, 0);
  EXPECT_EQ(contexterecherche.pointko, (TPoint{2, 2}));
  // The move choice never retakes at once, whatever the level.
  for (const int niveau : {1, 4, 7}) {
    const TCoupJoue r = demandecoup(blanc, reglages(5, niveau), koapresprise());
    EXPECT_FALSE(r.x == 2 && r.y == 2) << "level " << niveau;
  }
}

TEST(Ko, ACaptureOfTwoStonesMarksNothing) {
  // Black's (3, 3) takes the two white stones (2, 4) and (3, 4).
  const THistoriqueCoups h = liste({{noir, 1, 4},
                                    {blanc, 2, 4},
                                    {noir, 2, 5},
                                    {blanc, 3, 4},
                                    {noir, 3, 5},
                                    {blanc, 5, 5},
                                    {noir, 4, 4},
                                    {blanc, 1, 1},
                                    {noir, 2, 3},
                                    {blanc, 5, 1},
                                    {noir, 3, 3}});
  lancesurfiltravail([&] { preparejusqualaracine(blanc, reglages(5, 4), h); });
  ASSERT_EQ(prisesderniercoup, 2);
  for (int32_t v : drapeauxko) EXPECT_EQ(v & kointerdit, 0);
  EXPECT_EQ(contexterecherche.pointko, (TPoint{0, 0}));
}

// Black has just taken the ko at (3, 4); white's retake at (3, 3) would bring back the position
// after white's own (3, 3). Only superko refuses it from the move list alone (the simple-ko
// mark is the driver's), and only for the computer's colour.
TEST(Ko, UnderSuperkoARetakeThatRepeatsThePositionIsNoLegalAnswer) {
  const THistoriqueCoups coups = liste({{noir, 3, 2},
                                        {blanc, 2, 4},
                                        {noir, 2, 3},
                                        {blanc, 4, 4},
                                        {noir, 4, 3},
                                        {blanc, 3, 5},
                                        {noir, 9, 9},
                                        {blanc, 3, 3},
                                        {noir, 3, 4}});
  struct TCas {
    int superko;
    bool jouable;
  } cas[] = {{0, true}, {1, true}, {2, false}, {3, false}};
  for (const TCas& c : cas) {
    bool jouable = false, ailleurs = false;
    lancesurfiltravail([&] {
      ASSERT_TRUE(preparecoupgo(blanc, reglages(9, 1, 0, 0, c.superko), coups, 2, -1, 0));
      ASSERT_EQ(prisesderniercoup, 1);
      jouable = coupjouable(gobanpartie, 3, 3, blanc);
      ailleurs = coupjouable(gobanpartie, 7, 7, blanc);
    });
    EXPECT_EQ(jouable, c.jouable) << "superko mode " << c.superko;
    EXPECT_TRUE(ailleurs) << "superko mode " << c.superko;
  }
}

}  // namespace
}  // namespace moteur::essai
