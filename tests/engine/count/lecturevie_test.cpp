// The life/capture count readings and the zone count reading: budgets by level, the limit,
// the hand-over to the zone reading, the twin reading at low levels, the weak-neighbour reading,
// and the state they give back.

#include <gtest/gtest.h>

#include <vector>

#include "engine/reading/lecturevie.h"
#include "engine/reading/lecturevie2.h"
#include "engine/reading/lecturezone.h"
#include "tests/engine/count/outils.h"

namespace moteur {
namespace {

// A black stone on (11, 8) invading white's lower side, and a few stones further up.
constexpr const char* invasion = R"(
.............
.............
...X.....X...
.............
.............
.............
.............
..O..O..O....
.............
.............
....O..X..O..
.............
.............)";

// White's territory on rows 8 to 13 and its influence on rows 6 and 7, as the territory
// estimate of the move decision would leave them.
void zonesblanches() {
  carteterritoire.fill(vide);
  carteinfluence.fill(vide);
  for (int32_t x = 8; x <= 13; ++x)
    for (int32_t y = 1; y <= 13; ++y) carteterritoire[indice(x, y)] = blanc;
  for (int32_t x = 6; x <= 7; ++x)
    for (int32_t y = 1; y <= 13; ++y) carteinfluence[indice(x, y)] = blanc;
}

TPlateau prepareinvasion(int32_t niveau, int32_t profondeur) {
  const TPlateau goban = essai::positioncompte(invasion, 7);
  zonesblanches();
  niveaureel = niveau;
  profondeurrecherche = profondeur;
  noeudsdecision = 0;
  lectureincomplete = 0;
  return goban;
}

// Runs a reading on a copy of the position and checks that it gives the board and the chain
// table back as they were.
template <typename Lecture>
int32_t litsansrienchanger(TPlateau& goban, Lecture lecture) {
  const TPlateau avant = goban;
  const TInfoChaines infoavant = infochaines;
  const int32_t r = lecture(goban);
  EXPECT_EQ(goban, avant) << essai::dessin(goban);
  EXPECT_TRUE(infochaines == infoavant) << "the chain table changed";
  return r;
}

TEST(LecturevieoucaptureTest, BudgetByLevel) {
  struct Cas {
    int32_t niveau;
    int32_t budget;
  };
  for (const Cas c : {Cas{-1, 65536}, Cas{0, 8192}, Cas{1, 8192}, Cas{3, 8192}, Cas{4, 16384},
                      Cas{6, 16384}, Cas{7, 32768}, Cas{9, 32768}, Cas{10, 65536}})
    EXPECT_EQ(budgetlecturecompte(c.niveau), c.budget) << "level " << c.niveau;

  // The lone invader with a look-ahead of 20 needs well over 8192 nodes and under 65536: the
  // unset level reads it whole (L = 13), the low levels reach their budget, which shortens
  // the rest of the search and lowers the limit by one.
  TPlateau goban = prepareinvasion(-1, 20);
  int32_t r = litsansrienchanger(
      goban, [](TPlateau& g) { return lecturevieoucapture(0, noir, blanc, g, 11, 8, 0, 0); });
  EXPECT_EQ(r, 13);
  EXPECT_EQ(lectureincomplete, 0);
  EXPECT_GT(noeudsdecision, 8192);
  for (int32_t niveau = 0; niveau <= 3; ++niveau) {
    goban = prepareinvasion(niveau, 20);
    r = litsansrienchanger(
        goban, [](TPlateau& g) { return lecturevieoucapture(0, noir, blanc, g, 11, 8, 0, 0); });
    EXPECT_EQ(lectureincomplete, 1) << "level " << niveau;
    EXPECT_EQ(r, 12) << "level " << niveau;
  }
}

TEST(LecturevieoucaptureTest, LimitCapsTheCount) {
  struct Cas {
    int32_t limite;
    int32_t attendu;
  };
  // Look-ahead 12: L = 12 / 2 + 3 = 9, which the lone invader reaches.
  for (const Cas c : {Cas{0, 9}, Cas{-3, 9}, Cas{9, 9}, Cas{20, 9}, Cas{2, 2}, Cas{5, 5}}) {
    TPlateau goban = prepareinvasion(4, 12);
    const int32_t limite = c.limite;
    const int32_t r = litsansrienchanger(goban, [limite](TPlateau& g) {
      return lecturevieoucapture(0, noir, blanc, g, 11, 8, 0, limite);
    });
    EXPECT_EQ(r, c.attendu) << "limit " << c.limite;
  }
}

TEST(LecturevieoucaptureTest, NoWayIntoTheAreaReadsZero) {
  TPlateau goban = prepareinvasion(4, 10);
  carteterritoire.fill(vide);
  carteinfluence.fill(vide);
  const int32_t r = litsansrienchanger(
      goban, [](TPlateau& g) { return lecturevieoucapture(0, noir, blanc, g, 11, 8, 0, 0); });
  EXPECT_EQ(r, 0);
}

TEST(LecturevieoucaptureTest, PointWithoutTheDefendersStoneIsTheZoneReading) {
  for (const TPoint p : {TPoint{12, 8}, TPoint{11, 5}}) {  // an empty point, a white stone
    TPlateau goban = prepareinvasion(7, 10);
    const int32_t zone = litsansrienchanger(
        goban, [p](TPlateau& g) { return lecturezonecouleur(0, noir, blanc, g, p.x, p.y); });
    noeudsdecision = 123;
    lectureincomplete = 0;
    const int32_t r = litsansrienchanger(
        goban, [p](TPlateau& g) { return lecturevieoucapture(0, noir, blanc, g, p.x, p.y, 0, 0); });
    EXPECT_EQ(r, zone) << p.x << "," << p.y;
    EXPECT_EQ(noeudsdecision, 123) << "the zone reading counts no nodes";
    EXPECT_EQ(lectureincomplete, 0);
  }
  // The empty point inside white's territory is worth something to black.
  TPlateau goban = prepareinvasion(7, 10);
  EXPECT_GT(lecturezonecouleur(0, noir, blanc, goban, 12, 8), 0);
}

TEST(LecturevieoucaptureTest, DefenderFirstAndTheAttackersGoal) {
  // a != 0: the attacker passes at the root, so black plays first and gets at least as much.
  TPlateau goban = prepareinvasion(4, 8);
  const int32_t normal = lecturevieoucapture(0, noir, blanc, goban, 11, 8, 0, 0);
  const int32_t passe = litsansrienchanger(
      goban, [](TPlateau& g) { return lecturevieoucapture(1, noir, blanc, g, 11, 8, 0, 0); });
  EXPECT_GE(passe, normal);
  // With a goal as high as the limit the attacker takes its first reply: never more than the
  // full search.
  const int32_t but = lecturevieoucapture(0, noir, blanc, goban, 11, 8, 7, 0);
  EXPECT_LE(but, 7);
}

TEST(LecturevieoucaptureTest, DefenderFirstLeavesTheAttackerOnlyThePass) {
  // The invader on (11, 8) is in atari among white stones of three liberties. With a != 0
  // white's first move is the pass, so black extends to (11, 9) first and takes some of
  // white's area at every look-ahead; white never gets to fill (11, 9) or another liberty
  // of its own stones first.
  constexpr const char* enatari = R"(
.............
.............
...X.....X...
.............
.............
.............
.............
..O..O..O....
.............
.......O.....
....O.OX...O.
.......O.....
.............)";
  for (int32_t profondeur : {6, 8, 10}) {
    TPlateau goban = essai::positioncompte(enatari, 7);
    zonesblanches();
    niveaureel = 7;
    profondeurrecherche = profondeur;
    ASSERT_EQ(infochaines[indice(11, 8)].libertes, 1);
    ASSERT_EQ(infochaines[indice(10, 8)].libertes, 3);
    EXPECT_EQ(lecturevieoucapture(0, noir, blanc, goban, 11, 8, 0, 0), 0) << profondeur;
    const int32_t passe = litsansrienchanger(
        goban, [](TPlateau& g) { return lecturevieoucapture(1, noir, blanc, g, 11, 8, 0, 0); });
    EXPECT_GE(passe, profondeur / 2) << profondeur;
  }
}

// Positions for the twin reading: the invasion and a fight with chains short of liberties.
constexpr const char* combat = R"(
.............
.............
...X.....X...
.............
.............
.............
.............
..O..O..O....
......OX.....
.....OXO.....
....O.XO..O..
......O......
.............)";

TEST(Lecturevieoucapture2Test, EqualsThePlainReadingUpToLevel4) {
  struct Cas {
    const char* diagramme;
    TPoint cible;
  };
  const std::vector<Cas> cas = {
      {invasion, {11, 8}}, {combat, {9, 8}}, {combat, {10, 7}}, {combat, {11, 7}}};
  for (const Cas& c : cas) {
    for (int32_t niveau : {-1, 0, 1, 2, 3, 4}) {
      for (int32_t profondeur : {6, 10}) {
        TPlateau goban = essai::positioncompte(c.diagramme, 7);
        zonesblanches();
        niveaureel = niveau;
        profondeurrecherche = profondeur;
        const int32_t simple =
            lecturevieoucapture(0, noir, blanc, goban, c.cible.x, c.cible.y, 0, 0);
        const int32_t jumelle = litsansrienchanger(goban, [&c](TPlateau& g) {
          return lecturevieoucapture2(0, noir, blanc, g, c.cible.x, c.cible.y, 0, 0);
        });
        EXPECT_EQ(jumelle, simple) << "level " << niveau << " depth " << profondeur << " at "
                                   << c.cible.x << "," << c.cible.y;
      }
    }
  }
}

TEST(Lecturevieoucapture2Test, HighLevelsGiveStateBack) {
  // Above level 4 the wider search runs, with virtual captures at levels 7 and above.
  for (int32_t niveau : {5, 7, 9}) {
    TPlateau goban = essai::positioncompte(combat, 7);
    zonesblanches();
    niveaureel = niveau;
    profondeurrecherche = 8;
    const int32_t r = litsansrienchanger(
        goban, [](TPlateau& g) { return lecturevieoucapture2(0, noir, blanc, g, 9, 8, 0, 0); });
    EXPECT_GE(r, 0);
    EXPECT_LE(r, 8 / 2 + 3);
  }
}

TEST(LecturevoisinsfaiblesTest, NothingToReadWithoutAWeakNeighbour) {
  TPlateau goban = prepareinvasion(7, 8);
  noeudsdecision = 55;
  const int32_t r = litsansrienchanger(
      goban, [](TPlateau& g) { return lecturevoisinsfaibles(noir, blanc, g, 11, 8, 0, 0); });
  EXPECT_EQ(r, 0);
  EXPECT_EQ(noeudsdecision, 55);
}

TEST(LecturevoisinsfaiblesTest, WeakListHoldsFourChainsOfTwoLiberties) {
  // The black stone on (10, 10) has a white chain of two liberties on each side, eight
  // liberties in all: with the point itself the weak list takes nine entries. (The stone has
  // no liberty left; the reading must still not lose or overrun anything.)
  constexpr const char* quatre = R"(
...................
...................
...................
...................
...................
...................
...................
........XO.........
........XOXX.......
.......OOXOO.......
.......XXOX........
.........OX........
...................
...................
...................
...................
...................
...................
...................)";
  TPlateau goban = essai::positioncompte(quatre, 7);
  zonesblanches();
  niveaureel = 7;
  profondeurrecherche = 6;
  for (const TPoint p : {TPoint{9, 10}, TPoint{11, 10}, TPoint{10, 9}, TPoint{10, 11}})
    ASSERT_EQ(infochaines[indice(p.x, p.y)].libertes, 2) << p.x << "," << p.y;
  noeudsdecision = 0;
  const int32_t r = litsansrienchanger(
      goban, [](TPlateau& g) { return lecturevoisinsfaibles(noir, blanc, g, 10, 10, 0, 0); });
  EXPECT_GE(r, 0);
  EXPECT_GT(noeudsdecision, 0) << "the weak neighbours were read";
}

TEST(AucunpiondecouleurTest, EmptyListAndColours) {
  essai::prepare(9);
  TPlateau goban = gobanvide;
  goban[indice(3, 3)] = noir;
  TListeCoords<9> liste;
  EXPECT_TRUE(aucunpiondecouleur(goban, liste, noir));
  liste.ajoute(4, 4);
  EXPECT_TRUE(aucunpiondecouleur(goban, liste, noir));
  liste.ajoute(3, 3);
  EXPECT_FALSE(aucunpiondecouleur(goban, liste, noir));
  EXPECT_TRUE(aucunpiondecouleur(goban, liste, blanc));
}

}  // namespace
}  // namespace moteur
