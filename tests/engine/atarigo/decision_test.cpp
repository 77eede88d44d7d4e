// The Atari Go move decision: forced replies, the double atari, passes, legality of every
// answer, the level classes, and exhaustive games on the boards the engine solves.

#include <gtest/gtest.h>

#include "tests/engine/atarigo/outils.h"

namespace moteur::essai {
namespace {

TCoupAtariGo demande(const TPlateau& g, int32_t n, uint8_t couleur, int32_t niveau) {
  return demandeatarigo(g, n, couleur, niveau);
}

TEST(DecisionAtariGo, PlaysTheDoubleAtari) {
  int32_t n = 0;
  const TPlateau g = diagramme(R"(
    .X...
    XO...
    .....
    XO...
    .X...)",
                               &n);
  fixegraine(1);
  const TCoupAtariGo r = demande(g, n, noir, 1);
  EXPECT_EQ(r.couleur, noir);
  EXPECT_EQ(r.x, 3);
  EXPECT_EQ(r.y, 2);
}

// Forced replies at every level: capture first, even with an own chain in atari; otherwise
// the liberty of the own chain in atari.
TEST(DecisionAtariGo, ForcedReplies) {
  struct Cas {
    const char* nom;
    const char* position;
    uint8_t couleur;
    TPoint attendu;
  };
  const Cas cas[] = {
      {"capture beats escape",
       R"(
        XO...
        .....
        .....
        ...XO
        ....X)",
       noir,
       {3, 5}},
      {"white captures",
       R"(
        .....
        .XO..
        .OX..
        ..O..
        .....)",
       blanc,
       {3, 4}},
      {"the last own chain in atari",
       R"(
        XO...
        ....O
        ...OX
        .....
        .....)",
       noir,
       {4, 5}},
      {"a capture point shared with an own chain in atari, before a later own atari",
       R"(
        X.OX.
        O.X..
        .....
        ....O
        ....X)",
       noir,
       {1, 2}},
      {"escape along the edge",
       R"(
        XO...
        .....
        .....
        .....
        .....)",
       noir,
       {2, 1}},
  };
  for (const Cas& c : cas) {
    int32_t n = 0;
    const TPlateau g = diagramme(c.position, &n);
    for (const int32_t niveau : {1, 4, 7}) {
      fixegraine(7);
      const TCoupAtariGo r = demande(g, n, c.couleur, niveau);
      EXPECT_EQ((TPoint{r.x, r.y}), c.attendu) << c.nom << " level " << niveau;
    }
  }
}

// Random positions reached without a capture: whenever the opponent has a chain in atari the
// answer captures, and whenever the computer's only chain in atari can escape (its liberty
// leaves it at least two liberties) and nothing can be captured, the answer saves it.
TEST(DecisionAtariGo, NeverMissesACaptureAndAnswersAtari) {
  fixegraine(11);
  int32_t captures = 0, fuites = 0;
  for (int32_t essai = 0; essai < 400 && (captures < 12 || fuites < 12); ++essai) {
    const int32_t n = 5 + essai % 3;
    const Arbitre a(n);
    TPlateau g;
    g.fill(vide);
    uint8_t trait = noir;
    const int32_t coups = 4 + tirage(n * n / 2);
    bool fini = false;
    for (int32_t k = 0; k < coups && !fini; ++k) {
      TPlateau h = g;
      const int32_t x = tirage(n), y = tirage(n);
      const int32_t r = a.joue(h, x, y, trait);
      if (r == 0) continue;
      if (r == 2) {
        fini = true;
        break;
      }
      g = h;
      trait = static_cast<uint8_t>(1 - trait);
    }
    if (fini) continue;
    const uint8_t autre = static_cast<uint8_t>(1 - trait);
    const bool prise = a.enatari(g, autre);
    // The computer's chains in atari and whether extending saves the only one.
    TPoint liberte{};
    for (int32_t x = 1; x <= n; ++x)
      for (int32_t y = 1; y <= n; ++y) {
        if (g[indice(x, y)] != trait || a.libertes(g, x, y) != 1) continue;
        for (int32_t u = 1; u <= n; ++u)
          for (int32_t v = 1; v <= n; ++v) {
            if (g[indice(u, v)] != vide || std::abs(u - x) + std::abs(v - y) != 1) continue;
            liberte = TPoint{u, v};
          }
      }
    if (!prise) {
      TPlateau h = g;
      if (liberte.x == 0 || a.joue(h, liberte.x, liberte.y, trait) != 1) continue;
      bool sauve = true;
      for (int32_t x = 1; x <= n; ++x)
        for (int32_t y = 1; y <= n; ++y)
          if (h[indice(x, y)] == trait && a.libertes(h, x, y) < 2) sauve = false;
      if (!sauve) continue;
    }
    const TCoupAtariGo r = demande(g, n, trait, 1);
    TPlateau h = g;
    const int32_t resultat = a.joue(h, r.x, r.y, trait);
    if (prise) {
      EXPECT_EQ(resultat, 2) << dessin(g, n) << "answer " << r.x << "," << r.y;
      ++captures;
    } else {
      ASSERT_NE(resultat, 0) << dessin(g, n);
      for (int32_t x = 1; x <= n; ++x)
        for (int32_t y = 1; y <= n; ++y)
          if (h[indice(x, y)] == trait && resultat != 2) {
            EXPECT_GE(a.libertes(h, x, y), 2) << dessin(g, n) << "answer " << r.x << "," << r.y;
          }
      ++fuites;
    }
  }
  EXPECT_GE(captures, 12);
  EXPECT_GE(fuites, 12);
}

TEST(DecisionAtariGo, PassesWithoutALegalPoint) {
  int32_t n = 0;
  const TPlateau g = diagramme(R"(
    .O.
    O.O
    .O.)",
                               &n);
  ordipasse = 0;
  const TCoupAtariGo r = demande(g, n, noir, 7);
  EXPECT_EQ(r.x, 0);
  EXPECT_EQ(r.y, 0);
  EXPECT_EQ(ordipasse, 1);
}

TEST(DecisionAtariGo, RefusesABoardSizeOutsideThreeToNine) {
  TPlateau g;
  g.fill(vide);
  configpartie.taille = 9;
  for (const int32_t taille : {0, 2, 10, -1}) {
    TCoupAtariGo r;
    choisitcoupatarigo(noir, TConfigAtariGo{taille, 0, 7}, versatarigo(g, 9), r);
    EXPECT_EQ(r.x, 0);
    EXPECT_EQ(configpartie.taille, 9) << "state left alone";
  }
}

TEST(DecisionAtariGo, LevelClasses) {
  const std::pair<int32_t, int32_t> cas[] = {{1, 1}, {2, 1}, {3, 1}, {4, 4}, {5, 4},
                                             {6, 4}, {7, 7}, {8, 7}, {10, 7}};
  int32_t n = 0;
  const TPlateau g = diagramme(R"(
    XO.
    ...
    ...)",
                               &n);
  for (const auto& [niveau, classe] : cas) {
    EXPECT_EQ(classeniveauatarigo(niveau), classe);
    demande(g, n, noir, niveau);
    EXPECT_EQ(configpartie.niveau, classe) << "level " << niveau;
  }
}

// At level 4 the full search finds no forced capture for white here; its least-bad move is
// the connection (2, 3) of its stones (1, 3) and (3, 3), whatever the seed.
TEST(DecisionAtariGo, LeastBadMoveAtLevelFour) {
  int32_t n = 0;
  const TPlateau g = diagramme(R"(
    O.O..
    .....
    ..O.X
    ..XX.
    ..X..)",
                               &n);
  for (const uint32_t graine : {1u, 2u, 3u}) {
    fixegraine(graine);
    const TCoupAtariGo r = demande(g, n, blanc, 4);
    EXPECT_EQ(r.couleur, blanc);
    EXPECT_EQ((TPoint{r.x, r.y}), (TPoint{2, 3})) << graine;
  }
}

// On random positions of every size the answer is a legal point, or a pass only when there is
// none; the game board and its chain table are as they were.
TEST(DecisionAtariGo, AnswersAreLegal) {
  fixegraine(3);
  for (int32_t essai = 0; essai < 14; ++essai) {
    const int32_t n = 3 + essai % 7;
    const Arbitre a(n);
    TPlateau g;
    g.fill(vide);
    uint8_t trait = noir;
    for (int32_t k = 0; k < n * n; ++k) {
      TPlateau h = g;
      if (a.joue(h, tirage(n), tirage(n), trait) != 1) continue;
      if (a.enatari(h, trait) || a.enatari(h, static_cast<uint8_t>(1 - trait))) continue;
      g = h;
      trait = static_cast<uint8_t>(1 - trait);
    }
    prepareatarigo(g, n, 1, trait);
    const TPlateau avant = gobanpartie;
    const TInfoChaines infos = infochaines;
    TPoint coup{};
    rechercheatarigo(couleurordi, couleurjoueur, gobanpartie, coup);
    EXPECT_EQ(gobanpartie, avant);
    EXPECT_EQ(infochaines, infos);
    TPlateau h = g;
    if (coup.x == 0)
      EXPECT_FALSE(a.aunlegal(g, trait)) << dessin(g, n);
    else
      EXPECT_NE(a.joue(h, coup.x, coup.y, trait), 0) << dessin(g, n);
  }
}

TEST(DecisionAtariGo, WinsEveryGameAsBlackOnThreeByThree) {
  fixegraine(5);
  TPlateau g;
  g.fill(vide);
  Exploration e(3, noir);
  EXPECT_EQ(e.explore(g, noir), "");
  EXPECT_GT(e.gagnees(), 0);
}

}  // namespace
}  // namespace moteur::essai
