// Capturing races between groups found dead: liberty counts, and the codes written for a
// decided race, a race too close to call and a race already decided.

#include "engine/reading/course.h"

#include <gtest/gtest.h>

#include "engine/reading/etat.h"
#include "tests/engine/life/outils.h"

namespace moteur {
namespace {

using essai::flagchaine;
using essai::position;

// White (4,4),(4,5) with two liberties, (4,3) and (4,6), against black (5,4),(5,5),(5,6) with
// six; the living black stones (3,4),(3,5) touch the white group.
constexpr const char* sixcontredeux = R"(
  .........
  .........
  ...XX....
  ...OO....
  ...XXX...
  .........
  .........
  .........
  .........
)";

// Black (5,4),(5,5) down to three liberties by a living white stone on (6,4).
constexpr const char* troiscontredeux = R"(
  .........
  .........
  ...XX....
  ...OO....
  ...XX....
  ...O.....
  .........
  .........
  .........
)";

struct Course {
  TPlateau goban{};
  TCarte blancs{};  // white dead regions
  TCarte noirs{};   // black dead regions
};

// Both inner groups flagged dead by the analysis, their stones in the race maps.
Course prepare(const char* diagramme) {
  Course c;
  c.goban = position(diagramme);
  flagchaine(c.goban, 4, 4);
  flagchaine(c.goban, 5, 4);
  for (int32_t i = 0; i < 361; ++i) {
    if (pionsmorts[i] == 0) continue;
    (c.goban[i] == blanc ? c.blancs : c.noirs)[i] = 1;
  }
  statutchainesentiers = cartenulleentiers;
  statutchainesentiers2 = cartenulleentiers;
  return c;
}

TEST(Course, CountsTheLibertiesOfEachDeadGroup) {
  Course c = prepare(sixcontredeux);
  const TPlateau avant = c.goban;
  comptelibertesgroupemort(c.goban, blanc, noir, cartezero, c.blancs, 0, 0, 4, 4);
  comptelibertesgroupemort(c.goban, noir, blanc, cartezero, c.noirs, 0, 0, 5, 4);
  EXPECT_EQ(c.goban, avant);
  EXPECT_EQ(c.blancs[indice(4, 4)], 2);
  EXPECT_EQ(c.blancs[indice(4, 6)], 2);  // its liberties carry the count too
  EXPECT_EQ(c.noirs[indice(5, 6)], 6);
  EXPECT_EQ(c.noirs[indice(6, 5)], 6);
  EXPECT_EQ(c.noirs[indice(3, 4)], 0);
}

TEST(Course, DecidedRaceTouchingALivingStoneOfTheWinner) {
  Course c = prepare(sixcontredeux);
  etatstatutchaines = 1;
  etapecourses(c.goban, c.blancs, c.noirs, cartezero, 0, 0);
  etatstatutchaines = 0;
  for (const TPoint p : {TPoint{5, 4}, {5, 5}, {5, 6}}) {
    EXPECT_EQ(statutchainesentiers[indice(p.x, p.y)], -1) << p;
    EXPECT_EQ(statutchainesentiers2[indice(p.x, p.y)], 4) << p;
  }
  for (const TPoint p : {TPoint{4, 4}, {4, 5}}) {
    EXPECT_EQ(statutchainesentiers[indice(p.x, p.y)], -2) << p;
    EXPECT_EQ(statutchainesentiers2[indice(p.x, p.y)], -4) << p;
  }
  EXPECT_EQ(statutchainesentiers[indice(3, 4)], 0);  // the living stones keep no race code
}

TEST(Course, CloseCountsLeaveTheRaceOpen) {
  Course c = prepare(troiscontredeux);
  etatstatutchaines = 1;
  etapecourses(c.goban, c.blancs, c.noirs, cartezero, 0, 0);
  etatstatutchaines = 0;
  EXPECT_EQ(c.noirs[indice(5, 4)], 3);
  EXPECT_EQ(c.blancs[indice(4, 4)], 2);
  for (const TPoint p : {TPoint{5, 4}, {5, 5}, {4, 4}, {4, 5}}) {
    EXPECT_EQ(statutchainesentiers[indice(p.x, p.y)], -5) << p;
    EXPECT_EQ(statutchainesentiers2[indice(p.x, p.y)], 0) << p;
  }
  EXPECT_EQ(statutchainesentiers[indice(6, 4)], 0);
}

TEST(Course, RaceAlreadyDecidedAtTheContactIsNotJudgedAgain) {
  // Counts already on the stones only, so that the stones' contact is the only one.
  for (const bool decidee : {false, true}) {
    Course c = prepare(sixcontredeux);
    for (int32_t i = 0; i < 361; ++i) {
      if (c.blancs[i] != 0) c.blancs[i] = 2;
      if (c.noirs[i] != 0) c.noirs[i] = 6;
    }
    if (decidee) {
      for (const TPoint p : {TPoint{5, 4}, {5, 5}}) statutchainesentiers[indice(p.x, p.y)] = -3;
      for (const TPoint p : {TPoint{4, 4}, {4, 5}}) statutchainesentiers[indice(p.x, p.y)] = -4;
    }
    etatstatutchaines = 1;
    EXPECT_EQ(coursedejadecidee(5, 4, 4, 4, 0, 0), decidee);
    EXPECT_FALSE(coursedejadecidee(4, 4, 5, 4, 0, 0));
    etapecourses(c.goban, c.blancs, c.noirs, cartezero, 0, 0);
    etatstatutchaines = 0;
    EXPECT_EQ(statutchainesentiers[indice(5, 6)], decidee ? 0 : -1);
    EXPECT_EQ(statutchainesentiers[indice(4, 5)], decidee ? -4 : -2);
    EXPECT_FALSE(coursedejadecidee(5, 4, 4, 4, 0, 0));  // no map selected
  }
}

TEST(Course, RecordOfTheAnalysedPointReceivesTheCodes) {
  Course c = prepare(sixcontredeux);
  TAnalysePoint& record = analysesparpointjoueur[indice(8, 8)];
  record.statutsapres = cartenulleentiers;
  record.valeursstatutapres = cartenulleentiers;
  etatstatutchaines = 3;
  etapecourses(c.goban, c.blancs, c.noirs, cartezero, 8, 8);
  etatstatutchaines = 0;
  EXPECT_EQ(record.statutsapres[indice(5, 5)], -1);
  EXPECT_EQ(record.statutsapres[indice(4, 5)], -2);
  EXPECT_EQ(statutchainesentiers[indice(5, 5)], 0);
}

TEST(Course, DeepStageRunsOnlyDuringTheDeepEvaluation) {
  Course c = prepare(sixcontredeux);
  marqueschainesstatut1 = c.blancs;
  marqueschainesstatut2 = c.noirs;
  etatstatutchaines = 1;
  analyseespacesyeux(c.goban, cartezero, 0, 0);
  EXPECT_EQ(marqueschainesstatut1, c.blancs);  // nothing counted
  EXPECT_EQ(statutchainesentiers[indice(5, 5)], 0);

  // In the deep evaluation no code is written; a decided race revives the winner's chains
  // that the computer's criteria map holds dead too.
  evaluationprofonde = 1;
  pionsmortscritereordi = pionsmorts;
  analyseespacesyeux(c.goban, cartezero, 0, 0);
  evaluationprofonde = 0;
  etatstatutchaines = 0;
  pionsmortscritereordi = cartezero;
  EXPECT_EQ(statutchainesentiers[indice(5, 5)], 0);
  EXPECT_EQ(pionsmorts[indice(5, 5)], 0);
  EXPECT_EQ(pionsmorts[indice(4, 5)], 1);
}

}  // namespace
}  // namespace moteur
