// The exhaustive solver and its quick forced-capture search, checked against an independent
// brute-force referee on small boards.

#include <gtest/gtest.h>

#include <map>

#include "tests/engine/atarigo/outils.h"

namespace moteur::essai {
namespace {

// Plain minimax over the referee: whether the side to move forces the first capture. A side
// without a legal point passes (the other side then always has one).
class ForceBrute {
 public:
  explicit ForceBrute(int32_t n) : a_(n), n_(n) {}
  bool gagne(const TPlateau& g, uint8_t trait) {
    const std::string cle = dessin(g, n_) + static_cast<char>('0' + trait);
    if (const auto it = memo_.find(cle); it != memo_.end()) return it->second;
    bool joue = false, resultat = false;
    for (int32_t x = 1; x <= n_ && !resultat; ++x)
      for (int32_t y = 1; y <= n_ && !resultat; ++y) {
        TPlateau h = g;
        const int32_t r = a_.joue(h, x, y, trait);
        if (r == 0) continue;
        joue = true;
        resultat = r == 2 || !gagne(h, static_cast<uint8_t>(1 - trait));
      }
    if (!joue) resultat = !gagne(g, static_cast<uint8_t>(1 - trait));
    memo_[cle] = resultat;
    return resultat;
  }

 private:
  Arbitre a_;
  int32_t n_;
  std::map<std::string, bool> memo_;
};

struct Verdict {
  int32_t genre = calculrien;
  TPoint coup{};
};

// calcultout from the game position; the board and chain table must come back unchanged.
Verdict resous(const TPlateau& g, int32_t n, uint8_t trait, bool complet = false,
               int32_t limite = 0, const TCarte* autorises = nullptr, bool filtre = true) {
  prepareatarigo(g, n, 7, trait);
  TPlateau goban = gobanpartie;
  const TInfoChaines infos = infochaines;
  Verdict v;
  calcultout(autorises ? *autorises : carteuns, v.genre, limite, complet, false, filtre, trait,
             static_cast<uint8_t>(1 - trait), goban, v.coup);
  EXPECT_EQ(goban, gobanpartie);
  EXPECT_EQ(infochaines, infos);
  return v;
}

TPlateau positionaleatoire(int32_t n, int32_t coups, uint8_t& trait) {
  const Arbitre a(n);
  TPlateau g;
  g.fill(vide);
  trait = noir;
  for (int32_t k = 0; k < coups * 4 && coups > 0; ++k) {
    TPlateau h = g;
    if (a.joue(h, tirage(n), tirage(n), trait) != 1) continue;
    if (a.enatari(h, noir) || a.enatari(h, blanc)) continue;
    g = h;
    trait = static_cast<uint8_t>(1 - trait);
    --coups;
  }
  return g;
}

TEST(SolveurAtariGo, EmptySmallBoards) {
  TPlateau vide9;
  vide9.fill(vide);
  const Verdict trois = resous(vide9, 3, noir);
  EXPECT_EQ(trois.genre, calculgagne);
  EXPECT_EQ(trois.coup, (TPoint{2, 2}));
  EXPECT_NE(resous(vide9, 4, noir).genre, calculgagne) << "4 x 4 is a second-player win";
  // Every first black move (up to symmetry) loses to white.
  for (const TPoint p : {TPoint{1, 1}, TPoint{1, 2}, TPoint{2, 2}}) {
    TPlateau g = vide9;
    g[indice(p.x, p.y)] = noir;
    const Verdict v = resous(g, 4, blanc);
    EXPECT_EQ(v.genre, calculgagne) << p.x << "," << p.y;
    EXPECT_NE(Arbitre(4).joue(g, v.coup.x, v.coup.y, blanc), 0);
  }
  EXPECT_EQ(resous(vide9, 5, noir).genre, calculgagne);
}

// Without its full mode the solver never claims a win that is not one, and its winning move
// wins; on the small positions tested it also finds every win.
TEST(SolveurAtariGo, AgreesWithBruteForce) {
  fixegraine(21);
  int32_t gagnes = 0, perdus = 0;
  for (int32_t essai = 0; essai < 120; ++essai) {
    const int32_t n = 3 + essai % 2;
    uint8_t trait = noir;
    const TPlateau g = positionaleatoire(n, n == 3 ? tirage(4) : 3 + tirage(6), trait);
    ForceBrute brute(n);
    const bool attendu = brute.gagne(g, trait);
    const Verdict v = resous(g, n, trait);
    ASSERT_EQ(v.genre == calculgagne, attendu) << dessin(g, n) << "to move " << int(trait);
    if (attendu) {
      ++gagnes;
      TPlateau h = g;
      const int32_t r = Arbitre(n).joue(h, v.coup.x, v.coup.y, trait);
      ASSERT_NE(r, 0) << dessin(g, n);
      EXPECT_TRUE(r == 2 || !brute.gagne(h, static_cast<uint8_t>(1 - trait))) << dessin(g, n);
    } else {
      ++perdus;
    }
  }
  EXPECT_GT(gagnes, 10);
  EXPECT_GT(perdus, 10);
}

// A depth-limited search (the winning-line test) only reports real wins.
TEST(SolveurAtariGo, LimitedDepthWinsAreWins) {
  fixegraine(22);
  for (int32_t essai = 0; essai < 60; ++essai) {
    uint8_t trait = noir;
    const TPlateau g = positionaleatoire(4, 2 + tirage(6), trait);
    ForceBrute brute(4);
    for (const int32_t limite : {3, 5, 7}) {
      const Verdict v = resous(g, 4, trait, false, limite, nullptr, false);
      if (v.genre == calculgagne) {
        EXPECT_TRUE(brute.gagne(g, trait)) << dessin(g, 4) << limite;
      }
    }
  }
}

TEST(SolveurAtariGo, CapturesAtOnce) {
  int32_t n = 0;
  const TPlateau g = diagramme(R"(
    .....
    .XO..
    .OX..
    ..O..
    .....)",
                               &n);
  for (const int32_t limite : {0, 3}) {
    const Verdict v = resous(g, n, blanc, false, limite);
    EXPECT_EQ(v.genre, calculgagne);
    EXPECT_EQ(v.coup, (TPoint{3, 4}));
  }
}

TEST(SolveurAtariGo, SingleAllowedMoveIsReturnedWithoutSearch) {
  TPlateau g;
  g.fill(vide);
  TCarte permis = cartezero;
  permis[indice(1, 1)] = 1;
  noeudsatarigo = 0;
  const Verdict v = resous(g, 6, noir, true, 0, &permis);
  EXPECT_EQ(v.genre, calculmoinsmauvais);
  EXPECT_EQ(v.coup, (TPoint{1, 1}));
  EXPECT_EQ(noeudsatarigo, 0u);
}

// A lost position: the answer is an allowed legal move (the one refuted latest) or nothing.
TEST(SolveurAtariGo, LostPositionGivesALeastBadMove) {
  TPlateau g;
  g.fill(vide);
  const Verdict v = resous(g, 4, noir);
  EXPECT_NE(v.genre, calculgagne);
  if (v.genre == calculmoinsmauvais) {
    TPlateau h = g;
    EXPECT_NE(Arbitre(4).joue(h, v.coup.x, v.coup.y, noir), 0);
  }
}

// The least-bad move of a lost position: a root move replaces the kept one only when its
// refutations run longer than the longest met so far in the whole call, not only longer
// than those of the moves before it since the last clearing.
TEST(SolveurAtariGo, LeastBadMoveWeighsTheLongestRefutationOfTheWholeCall) {
  int32_t n = 0;
  const TPlateau g = diagramme(R"(
    O....
    .....
    .....
    ....X
    ...X.)",
                               &n);
  prepareatarigo(g, n, 4, blanc);
  TPlateau goban = gobanpartie;
  Verdict v;
  calcultout(carteuns, v.genre, 0, true, false, true, blanc, noir, goban, v.coup);
  EXPECT_EQ(goban, gobanpartie);
  EXPECT_EQ(v.genre, calculmoinsmauvais);
  EXPECT_EQ(v.coup, (TPoint{2, 2}));
}

// Lines with passes: black cannot play anywhere, white must fill its own eyes.
TEST(SolveurAtariGo, PassesAddPlies) {
  int32_t n = 0;
  const TPlateau g = diagramme(R"(
    .O.O
    OOOO
    .O.O
    OOOO)",
                               &n);
  ForceBrute brute(n);
  for (const uint8_t trait : {noir, blanc}) {
    const Verdict v = resous(g, n, trait);
    EXPECT_EQ(v.genre == calculgagne, brute.gagne(g, trait)) << int(trait);
  }
}

// Black can play nowhere on a 9 x 9 checkerboard of white stones, so lines alternate white
// stones and black passes: 41 empty points allow lines of up to 83 plies, more than the board
// has points (within this budget the search goes 80 plies deep). The per-depth state must
// hold them.
TEST(SolveurAtariGo, LinesLongerThanTheBoard) {
  TPlateau g;
  g.fill(vide);
  for (int32_t x = 1; x <= 9; ++x)
    for (int32_t y = 1; y <= 9; ++y)
      if ((x + y) % 2 == 1) g[indice(x, y)] = blanc;
  ASSERT_FALSE(Arbitre(9).aunlegal(g, noir));
  for (const uint8_t trait : {noir, blanc}) {
    limitenoeudsatarigo = 300000;
    noeudsatarigo = 0;
    const Verdict v = resous(g, 9, trait);
    abandonrecherche = 0;
    limitenoeudsatarigo = 0;
    if (trait == noir) {
      EXPECT_NE(v.genre, calculgagne);
    }
    if (v.coup.x != 0) {
      TPlateau h = g;
      EXPECT_NE(Arbitre(9).joue(h, v.coup.x, v.coup.y, trait), 0);
    }
  }
}

TEST(CaptureRapide, EdgeCases) {
  int32_t n = 0;
  // No white chain in atari or with two liberties: nothing to attack within 2 plies.
  const TPlateau calme = diagramme(R"(
    .......
    .......
    ..O....
    .......
    ....X..
    .......
    .......)",
                                   &n);
  prepareatarigo(calme, n, 7, noir);
  TListeCoords<1> aucun;
  TPoint m{3, 3};
  noeudsatarigo = 0;
  EXPECT_FALSE(capturerapide(aucun, false, noir, blanc, gobanpartie, 0, 2, 0, m));
  EXPECT_EQ(noeudsatarigo, 0u);
  EXPECT_EQ(m, (TPoint{}));

  const TPlateau atari = diagramme(R"(
    .......
    ..X....
    .XO....
    ..X....
    .......
    .......
    .......)",
                                   &n);
  prepareatarigo(atari, n, 7, noir);
  const TPlateau avant = gobanpartie;
  const TInfoChaines infos = infochaines;
  EXPECT_TRUE(capturerapide(aucun, false, noir, blanc, gobanpartie, 0, 2, 0, m));
  EXPECT_EQ(m, (TPoint{}));
  EXPECT_EQ(gobanpartie, avant);
  EXPECT_EQ(infochaines, infos);
}

// A ladder: the white stone can only run along a line of two liberties and is caught at the
// edge, far beyond a budget of two plies, whichever way black chases it; white stones in both
// paths break it.
TEST(CaptureRapide, FollowsALadder) {
  int32_t n = 0;
  const TPlateau g = diagramme(R"(
    ......
    ..X...
    .XO...
    ...X..
    ......
    ......)",
                               &n);
  prepareatarigo(g, n, 7, noir);
  const TPlateau avant = gobanpartie;
  const TInfoChaines infos = infochaines;
  TListeCoords<1> aucun;
  TPoint m{};
  EXPECT_TRUE(capturerapide(aucun, false, noir, blanc, gobanpartie, 0, 2, 0, m));
  EXPECT_NE(m.x, 0);
  EXPECT_EQ(gobanpartie, avant);
  EXPECT_EQ(infochaines, infos);
  TPlateau casse = g;
  casse[indice(5, 2)] = blanc;  // on the way to the left edge
  casse[indice(2, 5)] = blanc;  // on the way to the top edge
  prepareatarigo(casse, n, 7, noir);
  EXPECT_FALSE(capturerapide(aucun, false, noir, blanc, gobanpartie, 0, 2, 0, m));
}

TEST(CaptureRapide, LeavesTheBoardAsItWas) {
  fixegraine(23);
  for (int32_t essai = 0; essai < 30; ++essai) {
    const int32_t n = 5 + essai % 5;
    uint8_t trait = noir;
    const TPlateau g = positionaleatoire(n, 6 + tirage(n * 2), trait);
    prepareatarigo(g, n, 7, trait);
    const TInfoChaines infos = infochaines;
    TListeCoords<1> aucun;
    TPoint m{};
    for (const int32_t budget : {2, 4, 6, 8}) {
      const bool prend = capturerapide(aucun, false, trait, static_cast<uint8_t>(1 - trait),
                                       gobanpartie, 0, budget, 0, m);
      EXPECT_EQ(gobanpartie, g);
      EXPECT_EQ(infochaines, infos);
      if (prend && m.x != 0) {
        TPlateau h = g;
        EXPECT_NE(Arbitre(n).joue(h, m.x, m.y, trait), 0);
      }
    }
  }
}

}  // namespace
}  // namespace moteur::essai
