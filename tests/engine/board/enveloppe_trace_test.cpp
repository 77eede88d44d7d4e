/*
 * Checks the convex hull fill of a point set on a board map and its geometric helpers, then the
 * trace and debug-display routines. A hull map holds 2 on the outline, 1 strictly inside and 0
 * elsewhere; the tests check this by counting values over all 361 cells. The trace tests catch
 * output by pointing the shared hook crochettrace at garde, which appends each line to lignes, and
 * each test sets the hook back to nullptr so no later test writes into lignes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/moteur.h"
#include "tests/engine/board/preparation.h"

namespace moteur {
namespace {

using essai::prepare;

// Value-initialised, so an empty list gives an all-zero map.
TCarte ensemble(std::initializer_list<TPoint> points) {
  TCarte s{};
  for (const TPoint& p : points) s[indice(p.x, p.y)] = 1;
  return s;
}

// Scans all 361 cells, including those beyond the board size, so a count also shows that nothing
// was written off the board.
int compte(const TCarte& h, uint8_t valeur) {
  int n = 0;
  for (uint8_t v : h) n += v == valeur;
  return n;
}

TEST(Enveloppe, SmallSets) {
  TCarte h;
  // Filled with 9 so the empty-set case shows that the hull overwrites every cell.
  h.fill(9);
  remplitenveloppeconvexe(ensemble({}), h, 19);
  EXPECT_EQ(compte(h, 0), 361);

  remplitenveloppeconvexe(ensemble({{4, 5}}), h, 19);
  EXPECT_EQ(h[indice(4, 5)], 2);
  EXPECT_EQ(compte(h, 2), 1);

  // Two points: the grid line between them, nothing inside.
  remplitenveloppeconvexe(ensemble({{2, 2}, {2, 8}}), h, 19);
  // (2,2) to (2,8) on one column is 7 points, all on the outline.
  EXPECT_EQ(compte(h, 2), 7);
  EXPECT_EQ(compte(h, 1), 0);
  for (int y = 2; y <= 8; ++y) EXPECT_EQ(h[indice(2, y)], 2);

  // Three in a row: the line between the outer two.
  remplitenveloppeconvexe(ensemble({{3, 3}, {5, 5}, {7, 7}}), h, 19);
  // The diagonal (3,3) to (7,7) passes through 5 points; the middle point adds nothing.
  EXPECT_EQ(compte(h, 2), 5);
  EXPECT_EQ(compte(h, 1), 0);
}

TEST(Enveloppe, SquareOutlineAndInside) {
  TCarte h;
  remplitenveloppeconvexe(ensemble({{3, 3}, {3, 7}, {7, 3}, {7, 7}}), h, 19);
  for (int x = 3; x <= 7; ++x)
    for (int y = 3; y <= 7; ++y) {
      const bool bord = x == 3 || x == 7 || y == 3 || y == 7;
      EXPECT_EQ(h[indice(x, y)], bord ? 2 : 1) << x << "," << y;
    }
  // A 5 x 5 square: 16 points on the outline, 3 x 3 = 9 inside.
  EXPECT_EQ(compte(h, 2), 16);
  EXPECT_EQ(compte(h, 1), 9);

  // Inner points of the set do not change the hull.
  TCarte h2;
  remplitenveloppeconvexe(ensemble({{3, 3}, {3, 7}, {7, 3}, {7, 7}, {5, 5}, {4, 6}}), h2, 19);
  EXPECT_EQ(h2, h);
}

TEST(Enveloppe, TriangleOnTheEdgeStaysOnTheBoard) {
  TCarte h;
  // The last argument is the board size: on 9 x 9 the hypotenuse from (1,9) to (9,1) passes
  // through (5,5), and (8,8) lies outside it.
  remplitenveloppeconvexe(ensemble({{1, 1}, {1, 9}, {9, 1}}), h, 9);
  EXPECT_EQ(h[indice(1, 1)], 2);
  EXPECT_EQ(h[indice(5, 5)], 2);  // on the hypotenuse
  EXPECT_EQ(h[indice(3, 3)], 1);
  EXPECT_EQ(h[indice(8, 8)], 0);
  for (int x = 1; x <= 19; ++x)
    for (int y = 1; y <= 19; ++y) {
      if (x > 9 || y > 9) {
        EXPECT_EQ(h[indice(x, y)], 0);
      }
    }
}

TEST(Enveloppe, Helpers) {
  EXPECT_EQ(signe(-4), -1);
  EXPECT_EQ(signe(0), 0);
  EXPECT_EQ(signe(9), 1);
  // Distances are rounded to the nearest integer: (1,1) to (4,5) is 5 exactly, 1.41 gives 1, 2.83
  // gives 3.
  EXPECT_EQ(distanceentiere(TCoups(1, 1, 1), TCoups(1, 4, 5)), 5);
  EXPECT_EQ(distanceentiere(TCoups(1, 1, 1), TCoups(1, 2, 2)), 1);  // 1.41
  EXPECT_EQ(distanceentiere(TCoups(1, 1, 1), TCoups(1, 3, 3)), 3);  // 2.83
  TCoupsListe points;
  // An empty list gives 0; the list is indexed from 1, and of the two points with x = 3 the first,
  // at index 2, is returned.
  EXPECT_EQ(indicepluspetitx(points), 0);
  points.AjouteCoup(5, 2, 1);
  points.AjouteCoup(3, 9, 1);
  points.AjouteCoup(3, 4, 1);
  EXPECT_EQ(indicepluspetitx(points), 2);
  int32_t a = -1, b = -1, c = -1, d = -1;
  // Outputs are smallest x, smallest y, largest x, largest y: 3, 2, 5, 9 for the three points.
  boiteenglobante(points, a, b, c, d);
  EXPECT_EQ(a, 3);
  EXPECT_EQ(b, 2);
  EXPECT_EQ(c, 5);
  EXPECT_EQ(d, 9);
  TCoupsListe vide_;
  boiteenglobante(vide_, a, b, c, d);
  EXPECT_EQ(a, 3);  // nothing written
  TCarte h{};
  // Both ends are marked: (1,1) to (4,2) gives 4 points of value 2.
  traceligne(1, 1, 4, 2, h);
  EXPECT_EQ(compte(h, 2), 4);
  EXPECT_EQ(h[indice(1, 1)], 2);
  EXPECT_EQ(h[indice(4, 2)], 2);
}

std::vector<std::string> lignes;
void garde(std::string_view ligne) { lignes.emplace_back(ligne); }

TEST(Trace, ListLines) {
  lignes.clear();
  crochettrace = garde;
  TListeCoords<10> liste;
  // An empty list traces no line at all.
  tracelistecoups(liste, "vide");
  liste.ajoute(3, 4);
  liste.ajoute(12, 1);
  tracelistecoups(liste, "coups:");
  tracedebug("SEKI en :");
  crochettrace = nullptr;
  // Each point is written as "x-y;" after the label, with no separator after the label.
  EXPECT_EQ(lignes, (std::vector<std::string>{"coups:3-4;12-1;", "SEKI en :"}));
}

TEST(Trace, MapDumpsResetTheDisplayState) {
  prepare(9);
  TCarteEntiers valeurs = cartenulleentiers;
  valeurs[indice(2, 2)] = 5;
  // A filtered name returns at once and leaves the display state alone.
  affichagedebugactif = 1;
  cartedebugaffichage[3] = 8;
  affichecarteentiersdebug(valeurs, noir, gobancourant, "moyo");
  EXPECT_EQ(affichagedebugactif, 1);
  EXPECT_EQ(cartedebugaffichage[3], 8);
  // Any other name displays and clears.
  for (const char* nom : {"clé", "autre"}) {
    affichagedebugactif = 1;
    cartedebugaffichage[3] = 8;
    affichecarteentiersdebug(valeurs, noir, gobancourant, nom);
    EXPECT_EQ(affichagedebugactif, 0);
    EXPECT_EQ(cartedebugaffichage, cartenulleentiers);
  }
  TCarte octets = cartezero;
  affichagedebugactif = 1;
  // "test tue" is filtered for byte maps, while "moyo" is filtered for integer maps but not for
  // the colour display below, so each routine has its own filter.
  affichecarteoctetsdebug(octets, blanc, gobancourant, "test tue");
  EXPECT_EQ(affichagedebugactif, 1);
  affichecarteoctetsdebug(octets, blanc, gobancourant, "faiblesses");
  EXPECT_EQ(affichagedebugactif, 0);
  affichagedebugactif = 1;
  affichecartecouleurdebug(valeurs, blanc, gobancourant, "moyo");
  EXPECT_EQ(affichagedebugactif, 0);

  // The eye display borrows the owner maps and gives them back.
  carteterritoire[indice(1, 1)] = noir;
  const TCarte territoire = carteterritoire, influence = carteinfluence;
  octets[indice(4, 4)] = 1;
  afficheyeuxdebug(octets, gobancourant, "yeux");
  EXPECT_EQ(carteterritoire, territoire);
  EXPECT_EQ(carteinfluence, influence);
}

TEST(Trace, TestHooks) {
  prepare(19);
  // Fills a fixed test sequence and leaves its end counter at 0.
  initsequencetestdebug();
  EXPECT_EQ(sequencetestdebug.coups[0], (TPoint{-1, 12}));
  EXPECT_EQ(sequencetestdebug.coups[5], (TPoint{5, 7}));
  EXPECT_EQ(sequencetestdebug.fin, 0);
  TListeCoords<361> liste;
  // With 0 nothing is added; two calls with -1 leave a single entry, (10, 13).
  ajoutepointtestdebug(gobancourant, liste, 0);
  EXPECT_EQ(liste.nombre(), 0);
  ajoutepointtestdebug(gobancourant, liste, -1);
  ajoutepointtestdebug(gobancourant, liste, -1);
  EXPECT_EQ(liste.nombre(), 1);
  EXPECT_EQ(liste[1], (TPoint{10, 13}));
  // Called only to show they run without failing on the prepared board.
  pointarretdebug(1, 2, gobancourant);
  statistiquesdebug();
}

}  // namespace
}  // namespace moteur
