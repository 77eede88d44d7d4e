// The ordering of candidate lists by trial plays: the root's look-ahead re-ranking, the one-move
// ordering of the deeper lists and the answers the look-ahead tries.

#include <gtest/gtest.h>

#include <vector>

#include "tests/engine/termes/outils.h"

namespace moteur::essai {
namespace {

// Black to play. (1, 1) and (9, 9) are suicides for black; white's (3, 3), just played, stands
// in atari and black takes it on (3, 4).
const std::string kPosition = dessin(9, {{1, 2, 'O'},
                                         {2, 1, 'O'},
                                         {9, 8, 'O'},
                                         {8, 9, 'O'},
                                         {3, 3, 'O'},
                                         {2, 3, 'X'},
                                         {4, 3, 'X'},
                                         {3, 2, 'X'},
                                         {7, 3, 'X'}});

std::vector<TPoint> points(const TListeNoeud& l) {
  return std::vector<TPoint>(l.points().begin(), l.points().end());
}

TListeNoeud listede(std::initializer_list<TPoint> pts) {
  TListeNoeud l;
  l.vide();
  for (const TPoint& p : pts) l.ajoute(p.x, p.y);
  return l;
}

// The root re-ranking of `liste` after white's (3, 3); the position comes back intact.
std::vector<TPoint> reclasse(TListeNoeud liste, const TCarte& candidats = cartezero) {
  TPlateau goban = termes(kPosition);
  const Instantane avant = Instantane::de(goban);
  TCarteEntiers somme{};
  TListeCoords<361> vieoumort;
  vieoumort.vide();
  reclassementparanticipation(somme, candidats, 1, 3, 3, noir, blanc, liste, vieoumort, goban);
  EXPECT_TRUE(Instantane::de(goban) == avant) << "the re-ranking changed the position";
  return points(liste);
}

TEST(Anticipation, AListOfOneIsUnchanged) {
  EXPECT_EQ(reclasse(listede({{1, 1}})), (std::vector<TPoint>{{1, 1}}));
  EXPECT_EQ(reclasse(listede({{5, 5}})), (std::vector<TPoint>{{5, 5}}));
}

TEST(Anticipation, TakingTheStoneJustPlayedComesFirstAndASuicideLast) {
  // The capture scores -1000, the suicide 1000, the quiet move in between.
  EXPECT_EQ(reclasse(listede({{1, 1}, {6, 6}, {3, 4}})),
            (std::vector<TPoint>{{3, 4}, {6, 6}, {1, 1}}));
}

TEST(Anticipation, EqualValuesKeepTheOrderOfTheExchangeProcedure) {
  // Two suicides (1000 each) before the capture (-1000): the exchange of entries 1 and 3 puts
  // the first suicide last.
  EXPECT_EQ(reclasse(listede({{1, 1}, {9, 9}, {3, 4}})),
            (std::vector<TPoint>{{3, 4}, {9, 9}, {1, 1}}));
  // In the other order nothing is exchanged between them.
  EXPECT_EQ(reclasse(listede({{3, 4}, {1, 1}, {9, 9}})),
            (std::vector<TPoint>{{3, 4}, {1, 1}, {9, 9}}));
}

TEST(Anticipation, AStoneTheOpponentTakesAtOnceSinksBehindAQuietMove) {
  // Black's (5, 5) between white's (5, 4), (4, 5) and (6, 5) captures nothing and stands in
  // atari: white's answer on (5, 6) takes it, the line ends at 1000 and the move sinks behind a
  // quiet one, even listed first.
  TPlateau goban = termes(dessin(9, {{3, 3, 'O'}, {5, 4, 'O'}, {4, 5, 'O'}, {6, 5, 'O'}}));
  const Instantane avant = Instantane::de(goban);
  TCarteEntiers somme{};
  TListeCoords<361> vieoumort;
  vieoumort.vide();
  TListeNoeud liste = listede({{5, 5}, {8, 2}});
  reclassementparanticipation(somme, cartezero, 1, 3, 3, noir, blanc, liste, vieoumort, goban);
  EXPECT_TRUE(Instantane::de(goban) == avant);
  EXPECT_EQ(points(liste), (std::vector<TPoint>{{8, 2}, {5, 5}}));
}

TEST(Anticipation, TheOneMoveOrderPutsASuicideLast) {
  TPlateau goban = termes(kPosition);
  const Instantane avant = Instantane::de(goban);
  TListeNoeud liste = listede({{1, 1}, {3, 4}, {9, 9}});
  classecoupsparessai(cartenulleentiers, noir, blanc, liste, goban, 3);
  EXPECT_TRUE(Instantane::de(goban) == avant);
  // The capture (+10) first; both suicides score -1000 and keep their order: the procedure
  // only exchanges the capture with the first of them.
  EXPECT_EQ(points(liste), (std::vector<TPoint>{{3, 4}, {1, 1}, {9, 9}}));
  TListeNoeud un = listede({{1, 1}});
  classecoupsparessai(cartenulleentiers, noir, blanc, un, goban, 3);
  EXPECT_EQ(points(un), (std::vector<TPoint>{{1, 1}}));
}

TEST(Anticipation, TheAnswersStayWithinTheListsCapacity) {
  const TPlateau goban = termes(kPosition);
  const Instantane avant = Instantane::de(goban);
  TListeCoords<6> liste;
  liste.vide();
  for (const int32_t y : {5, 6, 7}) liste.ajoute(9, y);
  TCarte sortie;
  candidatsanticipation(sortie, goban, liste, 6, noir, 3, 3, 7, 3, 0);
  EXPECT_EQ(liste.nombre(), 6);
  EXPECT_TRUE(Instantane::de(goban) == avant);
  // With room, white's stone in atari offers its liberty (3, 4) once.
  TListeCoords<361> large;
  large.vide();
  candidatsanticipation(sortie, goban, large, 361, noir, 3, 3, 7, 3, 0);
  int32_t fois = 0;
  for (const TPoint& p : large.points()) fois += p == TPoint{3, 4} ? 1 : 0;
  EXPECT_EQ(fois, 1);
}

}  // namespace
}  // namespace moteur::essai
