/*
 * Tests the engine's move containers: coordinate lists that skip duplicate points and refuse
 * appends once full, a stable highest-score-first sort that carries each score with its point, a
 * move history capped at 1000 entries, and a move list whose copy appends independent duplicates.
 */
#include "engine/moteur.h"

#include <gtest/gtest.h>

#include <vector>

namespace moteur {
namespace {

// ajoutecoup returns true both when it appends and when the point is already present; lists are
// indexed from 1.
TEST(ListeCoords, AjoutecoupAddsOnlyNewPoints) {
  TListeCoords<300> liste;
  EXPECT_TRUE(ajoutecoup(3, 5, liste));
  EXPECT_EQ(liste.nombre(), 1);
  EXPECT_EQ(liste[1], (TPoint{3, 5}));
  EXPECT_TRUE(ajoutecoup(3, 5, liste));  // already there: unchanged
  EXPECT_EQ(liste.nombre(), 1);
  EXPECT_TRUE(ajoutecoup(5, 3, liste));  // (y, x) is another point
  EXPECT_EQ(liste.nombre(), 2);
  EXPECT_EQ(liste[2], (TPoint{5, 3}));
}

TEST(ListeCoords, FullListRefusesTheAppend) {
  // Room for four points plus a guard entry just behind the list, which must stay intact.
  struct {
    TListeCoords<4> liste;
    TPoint garde{77, 77};
  } zone;
  for (int i = 1; i <= 4; ++i) ASSERT_TRUE(ajoutecoup(i, i, zone.liste));
  [[maybe_unused]] bool accepte = true;
  // A debug build aborts with a message containing "full"; a release build returns false, as
  // checked below.
  EXPECT_DEBUG_DEATH(accepte = ajoutecoup(9, 9, zone.liste), "full");
#ifdef NDEBUG
  EXPECT_FALSE(accepte);
#endif
  EXPECT_EQ(zone.liste.nombre(), 4);
  EXPECT_EQ(zone.garde, (TPoint{77, 77}));
  EXPECT_TRUE(ajoutecoup(2, 2, zone.liste));  // present points are still found
}

// Sorts `scores` (points numbered by their position) and returns the points' order.
std::vector<int> ordreApresTri(const std::vector<int32_t>& scores) {
  TListeCoords<361> liste;
  // Scores are 1-based like the list, so s[0] stays unused; each point is (i, 1), so x records its
  // original position.
  std::vector<int32_t> s(scores.size() + 1);
  for (size_t i = 0; i < scores.size(); ++i) {
    liste.ajoute(static_cast<int32_t>(i + 1), 1);
    s[i + 1] = scores[i];
  }
  trielistecoups(liste, s);
  std::vector<int> ordre;
  for (int i = 1; i <= liste.nombre(); ++i) {
    ordre.push_back(liste[i].x);
    EXPECT_EQ(s[i], scores[liste[i].x - 1]) << "score moves with its point";
  }
  return ordre;
}

TEST(ListeCoords, TrielistecoupsIsStableHighestFirst) {
  struct Cas {
    std::vector<int32_t> scores;
    std::vector<int> ordre;
  };
  // Example: {5, 9, 9, 1} gives points 2 and 3 first in their original order (tie at 9), then 1
  // (5), then 4 (1).
  const Cas cas[] = {
      {{}, {}},
      {{4}, {1}},
      {{1, 2}, {2, 1}},
      {{2, 2}, {1, 2}},
      {{1, 2, 3}, {3, 2, 1}},
      {{3, 3, 3}, {1, 2, 3}},
      {{5, 9, 9, 1}, {2, 3, 1, 4}},
      {{0, 7, 0, 7, 0, 7, -1}, {2, 4, 6, 1, 3, 5, 7}},
  };
  for (const Cas& c : cas) EXPECT_EQ(ordreApresTri(c.scores), c.ordre);
}

TEST(HistoriqueCoups, AppendsUpToAThousandMovesThenRefuses) {
  static THistoriqueCoups h{};
  h = THistoriqueCoups{};
  EXPECT_TRUE(ajoutecoupalaliste(0, 0, noir, h));  // a pass is stored like any move
  // Entry 0's x holds the number of stored moves; moves start at index 1.
  EXPECT_EQ(h[0].x, 1);
  EXPECT_EQ(h[1], (TCoupJoue{noir, 0, 0}));
  for (int i = 2; i <= 1000; ++i) ASSERT_TRUE(ajoutecoupalaliste(i % 19 + 1, 4, blanc, h));
  EXPECT_EQ(h[0].x, 1000);
  const THistoriqueCoups avant = h;
  EXPECT_FALSE(ajoutecoupalaliste(5, 5, noir, h));
  EXPECT_EQ(h, avant);
}

TEST(CoupsListe, CopieDansAppendsDeepCopies) {
  TCoupsListe a, b;
  a.CopieDans(b);
  EXPECT_EQ(b.Count(), 0);
  b.AjouteCoup(1, 1, 0);
  a.AjouteCoup(3, 4, 1);
  EXPECT_EQ(a.Ajoute(std::make_unique<TCoups>(0, 5, 6)), 1);
  // CopieDans appends after b's existing entry rather than replacing it, so a's moves land at
  // indices 1 and 2.
  a.CopieDans(b);
  ASSERT_EQ(b.Count(), 3);
  EXPECT_EQ(b.Coup(0)->X, 1);
  EXPECT_EQ(b.Coup(1)->Couleur, 1);
  EXPECT_EQ(b.Coup(2)->Y, 6);
  // The copies are distinct objects: editing a afterwards leaves b unchanged.
  EXPECT_NE(b.Coup(1), a.Coup(0));
  a.Coup(0)->X = 9;
  EXPECT_EQ(b.Coup(1)->X, 3);
}

}  // namespace
}  // namespace moteur
