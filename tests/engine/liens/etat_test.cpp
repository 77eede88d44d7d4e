// Every link routine only reads the engine state: run over every point of positions full of
// chains in atari (where a self-atari test meets captures) and of plain positions, each must
// give the board, `infochaines`, `pionsmorts` and the other maps it reads back byte for byte.
// The same sweep checks that the floods and walks agree with each other.

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "tests/engine/liens/outils.h"

namespace moteur {
namespace {

using essai::Instantane;
using essai::Points;
using essai::pointsliste;
using essai::pointsmarques;

// Plays `coups` random legal moves, colours alternating, from the empty board of size n.
void positionaleatoire(std::mt19937& hasard, int32_t n, int32_t coups) {
  // The board runs from 1 to n on each axis, and every coordinate drawn below is picked in that
  // range.
  essai::prepare(n);
  std::uniform_int_distribution<int32_t> coord(1, n);
  uint8_t couleur = noir;
  for (int32_t i = 0; i < coups; ++i) {
    const int32_t x = coord(hasard), y = coord(hasard);
    // A draw that lands on an occupied point is skipped without changing colour, but it still
    // counts toward `coups`. So fewer moves than `coups` may be played, and a dense board skips
    // often.
    if (gobancourant[indice(x, y)] != vide) continue;
    TListeChaine captures;
    // The code takes `1 - couleur` as the opponent colour. The captured chains come back in
    // `captures`, which is then dropped.
    jouecoupmajlibertes(captures, gobancourant, x, y, couleur, 1 - couleur);
    couleur = 1 - couleur;
  }
  // The chain table is rebuilt once, after the last move, so `infochaines` matches the final board
  // that the routines read and that `Instantane` compares.
  calculeinfochaines(gobancourant);
}

// Dead flags, territory owners and eye marks scattered over the board, so that the predicates
// that read them take both ways.
void cartesaleatoires(std::mt19937& hasard, int32_t n) {
  // The die gives 0..5. A stone is marked dead on a 0 (one chance in six), the territory owner is
  // `de % 3`, where each of 0, 1 and 2 takes two faces, and an eye mark is set on a 0.
  std::uniform_int_distribution<int32_t> de(0, 5);
  for (int32_t x = 1; x <= n; ++x)
    for (int32_t y = 1; y <= n; ++y) {
      const int32_t i = indice(x, y);
      pionsmorts[i] = (gobancourant[i] != vide && de(hasard) == 0) ? 1 : 0;
      carteterritoire[i] = static_cast<uint8_t>(de(hasard) % 3);
      carteyeux[i] = de(hasard) == 0 ? 1 : 0;
    }
}

// One routine under test, bound to the current board and called once for each point of the sweep.
struct Routine {
  const char* nom;
  // When true, the sweep skips empty points.
  bool surlespierres;  // only called on stones
  std::function<void(int32_t, int32_t)> appel;
};

// The adapters below wrap a routine pointer in a call that starts from fresh zero maps and lists.
// This way marks left by one point never reach the next point, and the routine's output is thrown
// away.
std::vector<Routine> routines() {
  const TPlateau& g = gobancourant;
  // Flood routines mark the chain into a map, which starts at zero for each call.
  auto flood = [&g](void (*f)(const TPlateau&, TCarte&, int32_t, int32_t)) {
    return [&g, f](int32_t x, int32_t y) {
      TCarte m = cartezero;
      f(g, m, x, y);
    };
  };
  // Walk routines fill a list and a visited map, and both start empty for each call.
  auto marche = [&g](void (*f)(const TPlateau&, TListe, TCarte&, int32_t, int32_t)) {
    return [&g, f](int32_t x, int32_t y) {
      TListeChaine l;
      TCarte v = cartezero;
      f(g, l, v, x, y);
    };
  };
  // On an empty point the routine is given black as its colour and white as the other. On a stone
  // it is given the stone's colour and the opposite one.
  auto predicat = [&g](uint8_t (*f)(const TPlateau&, int32_t, int32_t, uint8_t, uint8_t)) {
    return [&g, f](int32_t x, int32_t y) {
      const uint8_t c = g[indice(x, y)] == vide ? noir : g[indice(x, y)];
      f(g, x, y, c, c == noir ? blanc : noir);
    };
  };
  // Six fixed marked points for the routines that test a link to a mark. The same points serve
  // every position, so on one board they are stones and on another they are empty.
  const TCarte ensemble = essai::ensemble({{3, 3}, {3, 5}, {4, 4}, {1, 4}, {2, 6}, {5, 5}});
  return {
      {"pionlieaunemarque", true,
       [&g, ensemble](int32_t x, int32_t y) { pionlieaunemarque(g, ensemble, x, y); }},
      {"pionlieaunemarque2", true,
       [&g, ensemble](int32_t x, int32_t y) { pionlieaunemarque2(g, ensemble, x, y); }},
      {"liensautflancslibres", true,
       [&g, ensemble](int32_t x, int32_t y) { liensautflancslibres(g, ensemble, x, y); }},
      {"lienbordaunemarque", true,
       [&g, ensemble](int32_t x, int32_t y) { lienbordaunemarque(g, ensemble, x, y); }},
      {"chercheliendebord", true,
       [&g](int32_t x, int32_t y) {
         TPoint p;
         chercheliendebord(g, cartezero, x, y, p);
       }},
      {"voisinliedecouleurnonmarque", false,
       [&g](int32_t x, int32_t y) { voisinliedecouleurnonmarque(g, cartezero, x, y, noir); }},
      {"voisinprochedecouleurnonmarque", false,
       [&g](int32_t x, int32_t y) { voisinprochedecouleurnonmarque(g, cartezero, x, y, blanc); }},
      {"metlachainelieen2coupatest1", false, flood(metlachainelieen2coupatest1)},
      {"metlachaineliee", true, flood(metlachaineliee)},
      {"metlachainelieediagonale", true, flood(metlachainelieediagonale)},
      {"marquechaineetvoisinsfaibles", true, flood(marquechaineetvoisinsfaibles)},
      {"metlachainelieeparlesmorts", true,
       [&g](int32_t x, int32_t y) {
         // The stone's colour and, as `1 - c`, the colour of the opponent.
         TCarte m = cartezero;
         const uint8_t c = g[indice(x, y)];
         metlachainelieeparlesmorts(g, m, x, y, c, 1 - c);
       }},
      {"comptepionsdelachaineliee", true,
       [&g](int32_t x, int32_t y) {
         int32_t nombre = 0;
         TCarte v = cartezero;
         comptepionsdelachaineliee(nombre, g, v, x, y);
       }},
      {"chercheliensautflancslibres", true,
       [&g](int32_t x, int32_t y) {
         TPoint p;
         chercheliensautflancslibres(g, carteuns, x, y, p);
       }},
      {"libertesdelachaineliee", true, marche(libertesdelachaineliee)},
      {"coupsfuitechaineliee", true, marche(coupsfuitechaineliee)},
      {"coupsfuitechaineliee2", true, marche(coupsfuitechaineliee2)},
      {"coupsdefensechaineliee", true, marche(coupsdefensechaineliee)},
      {"coupsdefensechaineliee2", true,
       [&g](int32_t x, int32_t y) {
         TListeChaine l;
         TCarte v = cartezero;
         coupsdefensechaineliee2(g, l, v, x, y, 1, 2);
       }},
      {"libertesetatarisvoisins", true,
       [&g](int32_t x, int32_t y) {
         TListeChaine l, a;
         TCarte v = cartezero;
         libertesetatarisvoisins(g, l, a, v, x, y);
       }},
      {"comptelibertesjusqua", true,
       [&g](int32_t x, int32_t y) {
         // The 0 is the start of the counter and the 4 is the limit that the count stops at, as
         // the bounded test below shows with 3.
         int32_t compteur = 0;
         TCarte v = cartezero;
         comptelibertesjusqua(g, v, compteur, 0, 4, x, y);
       }},
      {"voisinvivantenzone", true, [&g](int32_t x, int32_t y) { voisinvivantenzone(g, x, y); }},
      {"voisinnonmortmemecouleur", true,
       [&g](int32_t x, int32_t y) { voisinnonmortmemecouleur(g, x, y); }},
      {"voisinmarquedecouleur", false,
       [&g](int32_t x, int32_t y) { voisinmarquedecouleur(g, noir, x, y); }},
      {"liendiagonalverszone", true, predicat(liendiagonalverszone)},
      {"liendiagonalversvivants", true, predicat(liendiagonalversvivants)},
      {"liensautverszone", true, predicat(liensautverszone)},
      {"testliensaut", true, predicat(testliensaut)},
      {"lienbordverszone", true, predicat(lienbordverszone)},
      {"lieapionsvivants", true, predicat(lieapionsvivants)},
      {"pionlie", true, predicat(pionlie)},
      {"pionliesimple", true, predicat(pionliesimple)},
      {"pionlieousaut", true, predicat(pionlieousaut)},
      {"chercheliensaut", true,
       [&g](int32_t x, int32_t y) {
         TPoint p;
         const uint8_t c = g[indice(x, y)];
         chercheliensaut(g, x, y, c, 1 - c, p);
       }},
      {"pionlieousautsauvegarde", true,
       [&g](int32_t x, int32_t y) {
         const uint8_t c = g[indice(x, y)];
         pionlieousautsauvegarde(carteuns, g, x, y, c, 1 - c);
       }},
      {"pionlieapionvivant", true, [&g](int32_t x, int32_t y) { pionlieapionvivant(g, x, y); }},
      {"pointdecoupurediagonale", false,
       [&g](int32_t x, int32_t y) {
         // This routine runs on empty points as well, with white to play against black.
         TPoint p;
         pointdecoupurediagonale(g, p, x, y, blanc, noir);
       }},
  };
}

// One snapshot is taken before the sweep. After every single call the full state is compared with
// it. The first change reports the routine and the point and then returns, so the later routines
// are not run on that position.
void verifieetat(const std::string& position) {
  SCOPED_TRACE(position);
  const int32_t n = configpartie.taille;
  const Instantane avant = Instantane::prend();
  // The routine list is built again for each position, and its lambdas read `gobancourant` at the
  // time of the call.
  for (const Routine& r : routines()) {
    for (int32_t x = 1; x <= n; ++x)
      for (int32_t y = 1; y <= n; ++y) {
        if (r.surlespierres && gobancourant[indice(x, y)] == vide) continue;
        r.appel(x, y);
        // The defaulted `==` compares all five parts: the board, the chain table and the dead,
        // territory and eye maps.
        if (!(Instantane::prend() == avant)) {
          ADD_FAILURE() << r.nom << " changed the state at " << x << "," << y;
          return;
        }
      }
  }
}

// Positions where chains in atari stand next to the cutting points and gaps of link shapes.
const char* const positionsfaites[] = {
    R"(
    .XOX.OX..
    XO.OXX.O.
    .XOX..XO.
    OX.XO.OX.
    X.O.XO.XO
    .OXO.X.O.
    OX.XO.X.O
    .OXO.XO.X
    XO..X.OX.)",
    R"(
    ..XOX....
    .XO.OX...
    ..XOX.O..
    ...X.XO..
    ....OX.X.
    .O.X.O...
    X.O.X..O.
    .X...X.O.
    X.X..O.X.)",
};

// A fixed seed makes the random maps and positions the same on every run.
TEST(LiensEtat, EveryRoutineGivesTheStateBack) {
  std::mt19937 hasard(20240611);
  int numero = 0;
  for (const char* p : positionsfaites) {
    essai::preparediagramme(p);
    // Each stone in the drawn diagrams must have at least one liberty in the chain table before
    // the sweep relies on that table.
    for (int32_t i = 0; i < 361; ++i) {
      if (gobancourant[i] != vide) {
        ASSERT_GT(infochaines[i].libertes, 0) << "at index " << i;
      }
    }
    // The sweep first runs on the state the diagram leaves, then again with random maps, so that
    // the predicates take both branches.
    verifieetat("drawn position " + std::to_string(numero));
    cartesaleatoires(hasard, configpartie.taille);
    verifieetat("drawn position with maps " + std::to_string(numero++));
  }
  const int32_t tailles[] = {5, 9, 13, 19};
  for (int32_t n : tailles) {
    for (int32_t k = 0; k < 3; ++k) {
      // The number of draws grows with k. For n = 9 it is 40, 81 and 121, so the last one draws
      // more times than there are points.
      positionaleatoire(hasard, n, n * n * (k + 1) / 2);
      cartesaleatoires(hasard, n);
      verifieetat("random position " + std::to_string(n) + "/" + std::to_string(k));
    }
  }
}

// The empty neighbours of the solid-and-diagonal linked chain.
Points libertesattendues(const TCarte& chaine) {
  // For each marked point, its four orthogonal neighbours on the board that are empty. The set
  // holds a liberty shared by two stones only once.
  Points points;
  const int32_t n = configpartie.taille;
  for (const auto& [x, y] : pointsmarques(chaine)) {
    const int32_t d[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (const auto& s : d) {
      const int32_t vx = x + s[0], vy = y + s[1];
      if (vx >= 1 && vy >= 1 && vx <= n && vy <= n && gobancourant[indice(vx, vy)] == vide)
        points.insert({vx, vy});
    }
  }
  return points;
}

// True when every point of `a` is in `b`, and so true when `a` is empty.
bool inclus(const Points& a, const Points& b) {
  for (const auto& p : a)
    if (!b.count(p)) return false;
  return true;
}

TEST(LiensEtat, FloodsAndWalksAgree) {
  std::mt19937 hasard(77);
  for (int32_t n : {7, 9, 13, 19}) {
    for (int32_t k = 0; k < 3; ++k) {
      // For n = 7 this gives 16, 32 and 49 draws.
      positionaleatoire(hasard, n, n * n * (k + 1) / 3);
      SCOPED_TRACE(tessaro::test::diagramFromBoard(gobancourant, n));
      for (int32_t x = 1; x <= n; ++x)
        for (int32_t y = 1; y <= n; ++y) {
          if (gobancourant[indice(x, y)] == vide) continue;
          SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
          TCarte diagonale = cartezero, principale = cartezero, legere = cartezero,
                 morts = cartezero;
          metlachainelieediagonale(gobancourant, diagonale, x, y);
          metlachainelieen2coupatest1(gobancourant, principale, x, y);
          metlachaineliee(gobancourant, legere, x, y);
          const uint8_t c = gobancourant[indice(x, y)];
          metlachainelieeparlesmorts(gobancourant, morts, x, y, c, 1 - c);
          // The diagonal flood is the reference chain. Every other flood must contain it, the pion
          // count must equal its size, and its empty neighbours are the expected liberties.
          const Points pd = pointsmarques(diagonale);
          // Every flood follows at least the solid and diagonal links.
          ASSERT_TRUE(inclus(pd, pointsmarques(principale)));
          ASSERT_TRUE(inclus(pd, pointsmarques(legere)));
          ASSERT_TRUE(inclus(pd, pointsmarques(morts)));
          // Only stones of the start colour are marked (no dead stones here).
          for (const auto& [mx, my] : pointsmarques(principale))
            ASSERT_EQ(gobancourant[indice(mx, my)], c);
          for (const auto& [mx, my] : pointsmarques(legere))
            ASSERT_EQ(gobancourant[indice(mx, my)], c);

          int32_t nombre = 0;
          TCarte vus = cartezero;
          comptepionsdelachaineliee(nombre, gobancourant, vus, x, y);
          // The count must match the diagonal flood exactly, so both follow the same links.
          ASSERT_EQ(nombre, static_cast<int32_t>(pd.size()));

          // The liberty walk lists each empty neighbour of that chain once.
          TListeChaine libertes;
          // `vus` is cleared before each walk, because the previous call left its marks in it.
          vus = cartezero;
          libertesdelachaineliee(gobancourant, libertes, vus, x, y);
          bool doublon = false;
          const Points pl = pointsliste(libertes, &doublon);
          ASSERT_FALSE(doublon);
          // The walk must give exactly the orthogonal empty neighbours of the diagonal-linked
          // chain, no more and no fewer.
          ASSERT_EQ(pl, libertesattendues(diagonale));

          // The escape and defence lists add to the liberties, each point once.
          for (auto f : {coupsfuitechaineliee, coupsfuitechaineliee2, coupsdefensechaineliee}) {
            TListeChaine l;
            vus = cartezero;
            f(gobancourant, l, vus, x, y);
            const Points pf = pointsliste(l, &doublon);
            ASSERT_FALSE(doublon);
            // Each list must contain every liberty and may add more points, but only empty ones.
            ASSERT_TRUE(inclus(pl, pf));
            for (const auto& [lx, ly] : pf) ASSERT_EQ(gobancourant[indice(lx, ly)], vide);
          }

          // The bounded count never passes its limit, and without a limit counts the chain's
          // own liberties at least.
          int32_t compteur = 0;
          vus = cartezero;
          // With a limit of 3, the counter may stop at 3 but must not go past it.
          comptelibertesjusqua(gobancourant, vus, compteur, 0, 3, x, y);
          ASSERT_LE(compteur, 3);
          compteur = 0;
          vus = cartezero;
          comptelibertesjusqua(gobancourant, vus, compteur, 0, 1000, x, y);
          // With a limit of 1000, the count reaches at least the liberties that the chain table
          // holds for this stone's own chain.
          ASSERT_GE(compteur, infochaines[indice(x, y)].libertes);
        }
    }
  }
}

}  // namespace
}  // namespace moteur
