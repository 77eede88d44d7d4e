// The move terms of a stone's position: distance to the edges, open space, shape, small enemy
// corners, the computer's weak stones and the marked chains in a window. Every call is checked
// to give the board, the chain table and the dead map back unchanged.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/engine/termes/outils.h"

namespace moteur::essai {
namespace {

// The score a term adds from 0, with the reference colour; the position comes back intact.
int32_t note(const TPlateau& goban, const std::function<void(TPlateau&, int32_t&)>& terme) {
  TPlateau copie = goban;
  const Instantane avant = Instantane::de(copie);
  int32_t score = 0;
  terme(copie, score);
  EXPECT_TRUE(Instantane::de(copie) == avant) << "the term changed the position";
  return score;
}

int32_t distance(int32_t n, std::initializer_list<TPierre> pierres, int32_t x, int32_t y,
                 uint8_t reference = noir) {
  const TPlateau goban = termes(dessin(n, pierres));
  return note(goban, [&](TPlateau& g, int32_t& s) { bonusdistancebord(g, s, reference, x, y); });
}

int32_t espace(int32_t n, std::initializer_list<TPierre> pierres, int32_t x, int32_t y,
               uint8_t reference = noir, uint8_t debut = 0) {
  const TPlateau goban = termes(dessin(n, pierres));
  estdebutpartie = debut;
  const int32_t v =
      note(goban, [&](TPlateau& g, int32_t& s) { bonusespaceouvert(g, s, reference, x, y); });
  estdebutpartie = 0;
  return v;
}

int32_t forme(int32_t n, std::initializer_list<TPierre> pierres, int32_t x, int32_t y,
              uint8_t reference = noir) {
  const TPlateau goban = termes(dessin(n, pierres));
  return note(goban, [&](TPlateau& g, int32_t& s) { bonusformepierre(g, s, reference, x, y); });
}

struct TCasPosition {
  const char* nom;
  std::function<int32_t()> calcul;
  int32_t attendu;
};

TEST(TermesPosition, Table) {
  const std::vector<TCasPosition> cas = {
      // First line: exactly one against the stone, whatever stands around it.
      {"first line own",
       [] {
         return distance(19, {{1, 10, 'X'}}, 1, 10);
       },
       -1},
      {"first line enemy",
       [] {
         return distance(19, {{1, 10, 'X'}}, 1, 10, blanc);
       },
       1},
      {"first line crowded",
       [] {
         return distance(19, {{1, 10, 'X'}, {2, 10, 'O'}, {1, 11, 'O'}}, 1, 10);
       },
       -1},
      // 4-4: three empty points to each of two edges, c = 6 kept.
      {"4-4 own",
       [] {
         return distance(19, {{4, 4, 'X'}}, 4, 4);
       },
       6},
      {"4-4 enemy",
       [] {
         return distance(19, {{4, 4, 'X'}}, 4, 4, blanc);
       },
       -6},
      // 3-3: c = 2 + 2 = 4 becomes 2.
      {"3-3 own",
       [] {
         return distance(19, {{3, 3, 'X'}}, 3, 3);
       },
       2},
      // A stone on the line to the edge: that edge does not count (4-4 keeps the other 3).
      {"4-4 blocked line",
       [] {
         return distance(19, {{4, 4, 'X'}, {2, 4, 'O'}}, 4, 4);
       },
       3},
      // An own stone behind, on the side away from the edge: that edge does not count either.
      {"4-4 own stone behind",
       [] {
         return distance(19, {{4, 4, 'X'}, {5, 4, 'X'}}, 4, 4);
       },
       3},
      // Beyond the fourth line from every edge: nothing.
      {"centre",
       [] {
         return distance(19, {{10, 10, 'X'}}, 10, 10);
       },
       0},
      // (6, 3): two points to the y edge (c = 2, one edge), 3 more with the own 4-4 stone.
      {"(6,3) alone",
       [] {
         return distance(19, {{6, 3, 'X'}}, 6, 3);
       },
       2},
      {"(6,3) with 4-4",
       [] {
         return distance(19, {{6, 3, 'X'}, {4, 4, 'X'}}, 6, 3);
       },
       5},
      {"(6,3) with an enemy 4-4",
       [] {
         return distance(19, {{6, 3, 'X'}, {4, 4, 'O'}}, 6, 3);
       },
       2},
      {"(6,3) third stone in the rectangle",
       [] {
         return distance(19, {{6, 3, 'X'}, {4, 4, 'X'}, {5, 3, 'O'}}, 6, 3);
       },
       2},
      {"(6,3) against another corner's 4-4",
       [] {
         return distance(19, {{6, 3, 'X'}, {16, 4, 'X'}}, 6, 3);
       },
       2},
      {"(3,6) with 4-4",
       [] {
         return distance(19, {{3, 6, 'X'}, {4, 4, 'X'}}, 3, 6);
       },
       5},
      {"(6,17) with (4,16)",
       [] {
         return distance(19, {{6, 17, 'X'}, {4, 16, 'X'}}, 6, 17);
       },
       5},
      {"(3,14) with (4,16)",
       [] {
         return distance(19, {{3, 14, 'X'}, {4, 16, 'X'}}, 3, 14);
       },
       5},
      {"(14,17) with (16,16)",
       [] {
         return distance(19, {{14, 17, 'X'}, {16, 16, 'X'}}, 14, 17);
       },
       5},
      {"(17,14) with (16,16)",
       [] {
         return distance(19, {{17, 14, 'X'}, {16, 16, 'X'}}, 17, 14);
       },
       5},
      {"(17,6) with (16,4)",
       [] {
         return distance(19, {{17, 6, 'X'}, {16, 4, 'X'}}, 17, 6);
       },
       5},
      {"(14,3) with (16,4)",
       [] {
         return distance(19, {{14, 3, 'X'}, {16, 4, 'X'}}, 14, 3);
       },
       5},
      {"(14,3) enemy with (16,4)",
       [] {
         return distance(19, {{14, 3, 'X'}, {16, 4, 'X'}}, 14, 3, blanc);
       },
       -5},

      // Open space. 19 x 19, third line: not on the fourth line, nothing.
      {"open third line 19",
       [] {
         return espace(19, {{3, 10, 'X'}}, 3, 10);
       },
       0},
      {"open occupied neighbour",
       [] {
         return espace(19, {{10, 10, 'X'}, {11, 11, 'O'}}, 10, 10);
       },
       0},
      // Centre: 3 with an empty 7 x 7 square, 2 with a stone in the 7 x 7 ring, 1 in the 5 x 5.
      {"open centre empty",
       [] {
         return espace(19, {{10, 10, 'X'}}, 10, 10);
       },
       3},
      {"open centre 7x7",
       [] {
         return espace(19, {{10, 10, 'X'}, {13, 10, 'O'}}, 10, 10);
       },
       2},
      {"open centre 5x5",
       [] {
         return espace(19, {{10, 10, 'X'}, {12, 10, 'O'}}, 10, 10);
       },
       1},
      // A corner of the 5 x 5 square is not looked at: the 7 x 7 ring holds it.
      {"open 5x5 corner",
       [] {
         return espace(19, {{10, 10, 'X'}, {12, 12, 'O'}}, 10, 10);
       },
       2},
      {"open centre enemy",
       [] {
         return espace(19, {{10, 10, 'X'}}, 10, 10, blanc);
       },
       -3},
      // Fourth line of 19 x 19: 3, and 5 x 3 x opening + 2 for the edge three lines away.
      {"open fourth line",
       [] {
         return espace(19, {{4, 10, 'X'}}, 4, 10);
       },
       3 + 2},
      {"open fourth line opening own",
       [] {
         return espace(19, {{4, 10, 'X'}}, 4, 10, noir, 1);
       },
       3 + 17 + 20},
      {"open fourth line opening enemy",
       [] {
         return espace(19, {{4, 10, 'X'}}, 4, 10, blanc, 1);
       },
       -(3 + 17)},
      // 9 x 9, third line, empty 5 x 5 square: v = 2; the edge two lines away adds 5 v
      // (opening) + 2; an own stone in the opening 20 more.
      {"open third line 9",
       [] {
         return espace(9, {{3, 5, 'X'}}, 3, 5);
       },
       2 + 2},
      {"open third line 9 opening own",
       [] {
         return espace(9, {{3, 5, 'X'}}, 3, 5, noir, 1);
       },
       2 + 12 + 20},
      {"open third line 9 opening enemy",
       [] {
         return espace(9, {{3, 5, 'X'}}, 3, 5, blanc, 1);
       },
       -(2 + 12)},
      // 9 x 9 corner third line: both edges two lines away.
      {"open 3-3 of 9",
       [] {
         return espace(9, {{3, 3, 'X'}}, 3, 3);
       },
       2 + 2 + 2},
      {"open second line 9",
       [] {
         return espace(9, {{2, 5, 'X'}}, 2, 5);
       },
       0},

      // Shape: an isolated stone whose area touches no own stone.
      {"isolated own",
       [] {
         return forme(19, {{10, 10, 'X'}, {3, 3, 'O'}}, 10, 10);
       },
       -5},
      {"isolated enemy",
       [] {
         return forme(19, {{10, 10, 'X'}, {3, 3, 'O'}}, 10, 10, blanc);
       },
       5},
      {"not isolated: own stone far away",
       [] {
         return forme(19, {{10, 10, 'X'}, {3, 3, 'X'}}, 10, 10);
       },
       0},
  };
  for (const TCasPosition& c : cas) EXPECT_EQ(c.calcul(), c.attendu) << c.nom;
}

// A full black row cut in the middle by the candidate: the stone separates two areas.
std::string rangee(int32_t trou) {
  std::string d;
  for (int32_t x = 1; x <= 19; ++x) {
    d += '\n';
    for (int32_t y = 1; y <= 19; ++y) d += x == 10 && y != trou ? 'X' : '.';
  }
  return d;
}

TEST(TermesPosition, AStoneThatSplitsTheAreaAroundIt) {
  std::string plein = rangee(0);
  const TPlateau goban = termes(plein);
  EXPECT_EQ(note(goban, [](TPlateau& g, int32_t& s) { bonusformepierre(g, s, noir, 10, 10); }), 2);
  EXPECT_EQ(note(goban, [](TPlateau& g, int32_t& s) { bonusformepierre(g, s, blanc, 10, 10); }),
            -2);
  // With a gap at (10, 1) the area goes round: nothing is split.
  const TPlateau troue = termes(rangee(1));
  EXPECT_EQ(note(troue, [](TPlateau& g, int32_t& s) { bonusformepierre(g, s, noir, 10, 10); }), 0);
  // On the first line: one own neighbour off the edge line, (2, 11), arms the test; with (1, 12)
  // own too, (1, 11) is shut off from the other open points (2, 10) and (1, 9).
  const TPlateau bord =
      termes(dessin(19, {{1, 10, 'X'}, {2, 11, 'X'}, {1, 12, 'X'}, {15, 15, 'O'}}));
  EXPECT_EQ(note(bord, [](TPlateau& g, int32_t& s) { bonusformepierre(g, s, noir, 1, 10); }), 2);
  EXPECT_EQ(note(bord, [](TPlateau& g, int32_t& s) { bonusformepierre(g, s, blanc, 1, 10); }), -2);
  // Without (1, 12) the region through (1, 11) reaches them round (1, 12): nothing.
  const TPlateau ouvert = termes(dessin(19, {{1, 10, 'X'}, {2, 11, 'X'}, {15, 15, 'O'}}));
  EXPECT_EQ(note(ouvert, [](TPlateau& g, int32_t& s) { bonusformepierre(g, s, noir, 1, 10); }), 0);
}

TEST(TermesPosition, SmallEnemyCorner) {
  // White's 3-3 stone inside a black wall round the corner: 16 points, below 30.
  const std::string coin = dessin(19, {{3, 3, 'O'},
                                       {1, 5, 'X'},
                                       {2, 5, 'X'},
                                       {3, 5, 'X'},
                                       {4, 5, 'X'},
                                       {5, 5, 'X'},
                                       {5, 1, 'X'},
                                       {5, 2, 'X'},
                                       {5, 3, 'X'},
                                       {5, 4, 'X'}});
  const TPlateau goban = termes(coin);
  EXPECT_EQ(note(goban, [](TPlateau& g, int32_t& s) { bonuscoinsterritoire(g, s, noir, noir); }),
            5);
  EXPECT_EQ(note(goban, [](TPlateau& g, int32_t& s) { bonuscoinsterritoire(g, s, blanc, noir); }),
            -5);
  // Open corner: white's region reaches past 30 points.
  const TPlateau ouvert = termes(dessin(19, {{3, 3, 'O'}, {5, 5, 'X'}}));
  EXPECT_EQ(note(ouvert, [](TPlateau& g, int32_t& s) { bonuscoinsterritoire(g, s, noir, noir); }),
            0);
  // An empty 3-3 point with white's 4-4 stone counts the same way.
  const TPlateau quatre = termes(dessin(19, {{4, 4, 'O'},
                                             {1, 6, 'X'},
                                             {2, 6, 'X'},
                                             {3, 6, 'X'},
                                             {4, 6, 'X'},
                                             {5, 6, 'X'},
                                             {6, 6, 'X'},
                                             {6, 1, 'X'},
                                             {6, 2, 'X'},
                                             {6, 3, 'X'},
                                             {6, 4, 'X'},
                                             {6, 5, 'X'}}));
  EXPECT_EQ(note(quatre, [](TPlateau& g, int32_t& s) { bonuscoinsterritoire(g, s, noir, noir); }),
            5);
}

TEST(TermesPosition, WeakStonesOfTheComputer) {
  const TPlateau goban = termes(dessin(19, {{10, 10, 'X'}, {10, 11, 'X'}, {5, 5, 'O'}}));
  faiblesordi[indice(10, 10)] = 1;
  faiblesordi[indice(10, 11)] = 1;
  faiblesordi[indice(5, 5)] = 2;  // not the computer's: counts against the player's turn
  EXPECT_EQ(note(goban, [](TPlateau& g, int32_t& s) { bonusregionmarquee(g, s, noir, noir); }), 10);
  EXPECT_EQ(note(goban, [](TPlateau& g, int32_t& s) { bonusregionmarquee(g, s, blanc, noir); }),
            -5);
  pionsmorts[indice(10, 11)] = 1;
  EXPECT_EQ(note(goban, [](TPlateau& g, int32_t& s) { bonusregionmarquee(g, s, noir, noir); }), 5);
  EXPECT_EQ(note(goban, [](TPlateau& g, int32_t& s) { bonusregionmarquee(g, s, blanc, noir); }),
            -10);
  for (int32_t* seuil : {&tentativeinvasion, &maxsurvie}) {
    *seuil = 3;
    EXPECT_EQ(note(goban, [](TPlateau& g, int32_t& s) { bonusregionmarquee(g, s, noir, noir); }),
              0);
    *seuil = 0;
  }
  pionsmorts = cartezero;
  faiblesordi = cartezero;
}

TEST(TermesPosition, LinkedWeakStonesAroundThePoint) {
  // Black's weak two-stone chain next to (10, 12), where black just played.
  const TPlateau goban =
      termes(dessin(19, {{10, 10, 'X'}, {10, 11, 'X'}, {10, 12, 'X'}, {3, 3, 'O'}}));
  faiblesordi[indice(10, 10)] = faiblesordi[indice(10, 11)] = faiblesordi[indice(10, 12)] = 1;
  const auto relies = [&](int32_t avant, uint8_t genre, int32_t a, int32_t b) {
    return note(goban, [&](TPlateau& g, int32_t& s) {
      bonuspierresrelieesautour(g, avant, s, noir, genre, a, b, 10, 12);
    });
  };
  // Three stones counted, less the stone played: 2 x 20.
  EXPECT_EQ(relies(0, 0, 0, 0), 40);
  EXPECT_EQ(relies(55, 0, 0, 0), 55);  // the earlier value is larger
  EXPECT_EQ(relies(0, 1, 0, 0), 20);   // kinds 1 and 3 take half
  EXPECT_EQ(relies(0, 3, 0, 0), 20);
  EXPECT_EQ(relies(0, 2, 0, 0), 40);
  EXPECT_EQ(relies(0, 0, 10, 5), 25);    // 40 - 15, against 0 - 15
  EXPECT_EQ(relies(100, 0, 10, 5), 85);  // 100 - 15 is larger
  EXPECT_EQ(relies(0, 0, 30, 20), 0);    // both negative
  faiblesordi = cartezero;
}

TEST(TermesPosition, MarkedChainsInAWindow) {
  // Two marked black chains: (10, 10)-(10, 11) marked 2, and (1, 5) on the first line marked 1.
  const TPlateau goban =
      termes(dessin(19, {{10, 10, 'X'}, {10, 11, 'X'}, {1, 5, 'X'}, {15, 15, 'O'}}));
  TCarte marques = cartezero;
  marques[indice(10, 10)] = 2;
  marques[indice(10, 11)] = 3;  // the chain counts once, with the mark met first
  marques[indice(1, 5)] = 1;
  const auto fenetre = [&](int32_t x, int32_t y, int32_t h) {
    return note(goban, [&](TPlateau& g, int32_t& s) {
      bonuschainesmarqueesfenetre(g, marques, s, noir, x, y, h);
    });
  };
  EXPECT_EQ(fenetre(10, 10, 9), 20 + 15);
  EXPECT_EQ(fenetre(10, 10, 1), 20);  // (1, 5) out of the window
  pionsmorts[indice(10, 10)] = 1;
  EXPECT_EQ(fenetre(10, 10, 1), 10);
  pionsmorts = cartezero;
}

TEST(TermesPosition, TitebiteLeavesItsMapZero) {
  const TPlateau goban = termes(dessin(19, {{10, 10, 'X'}}));
  TCarteEntiers carte{};
  carte.fill(7);
  const Instantane avant = Instantane::de(goban);
  criteretitebite(carte);
  EXPECT_EQ(carte, cartenulleentiers);
  EXPECT_TRUE(Instantane::de(goban) == avant);
}

}  // namespace
}  // namespace moteur::essai
