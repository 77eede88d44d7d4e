// Critical link points: the local zone and the pairs close enough to the point, links that no
// other point makes, links another point makes (found in the table or by the extended search),
// the levels at which nothing is done, and an alternative list longer than a hundred points.

#include <gtest/gtest.h>

#include <vector>

#include "tests/engine/capture/outils.h"
#include "tests/engine/connection/analyses.h"
#include "tests/engine/connection/outils.h"
#include "tests/engine/strength/outils.h"

namespace moteur {
namespace {

using essai::comptegroupes;
using essai::joueessai;
using essai::positioncoupures;

// Black's second-line jump cut by white's (1, 2) and (3, 4): only (2, 4) keeps the pair together
// once white threatens it (see separations_test.cpp).
constexpr const char* deuxgroupes = R"(
.O.......
..X.X....
...O.....
.........
.........
.........
.........
.........
.........)";
// An open jump: (4, 4) and (6, 4) link it as well as (5, 4).
constexpr const char* sautouvert = R"(
.........
.........
.........
.........
..X.X....
.........
.........
.........
.........)";

uint8_t drapeaux(int32_t x, int32_t y) { return analysesparpointordi[indice(x, y)].drapeauxpoint; }
uint8_t entree(TPoint p, TPoint a, TPoint b) {
  return liaison(indice(p.x, p.y), indice(a.x, a.y), indice(b.x, b.y));
}

// The per-side records of the given points for both sides (every empty point when the list is
// empty), the groups counted, the table filled; then the critical links at the level.
TPlateau preparecritiques(const char* diagramme, std::initializer_list<TPoint> points,
                          int32_t niveau = 7) {
  const TPlateau goban = positioncoupures(diagramme, niveau);
  if (points.size() == 0) essai::essaietout(goban);
  for (const TPoint& p : points)
    for (bool ordi : {true, false}) {
      joueessai(goban, ordi, p.x, p.y);
      comptegroupes(goban, ordi, p.x, p.y);
    }
  cartelectureliaisonsgroupes();
  return goban;
}

TEST(MarqueZoneLocale, OneOnTheWindowAndItsChainsTwoOnTheRing) {
  // Around (4, 4): black's (5, 3) stands in the window, (2, 2)-(2, 3) and (3, 6) in the ring,
  // white's (4, 5) and black's (4, 8) count for nothing.
  const TPlateau goban = essai::positionconnexion(R"(
.........
.XX......
.....X...
....O..X.
..X......
.........
.........
.........
.........)");
  TCarte zone;
  marquezonelocale(goban, zone, noir, 4, 4);
  EXPECT_EQ(zone, essai::carte(R"(
.........
.22222...
.21112...
.211.2...
.21112...
.22222...
.........
.........
.........)"))
      << essai::dessincarte(zone);
}

TEST(PaireDansZone, BothInTheWindowOrOneInTheRingOfAnotherGroup) {
  positioncoupures(sautouvert);
  const TPoint a{5, 3}, b{5, 5};
  ASSERT_NE(groupesconnexes[indice(5, 3)].numero, groupesconnexes[indice(5, 5)].numero);
  const struct {
    uint8_t za, zb;
    bool memegroupe;
    uint8_t attendu;
  } cas[] = {
      {1, 1, false, 1}, {1, 1, true, 1},  {1, 2, false, 1}, {2, 1, false, 1},
      {1, 2, true, 0},  {2, 2, false, 0}, {0, 1, false, 0}, {1, 0, false, 0},
  };
  for (const auto& c : cas) {
    positioncoupures(sautouvert);
    if (c.memegroupe) groupesconnexes[indice(5, 5)] = groupesconnexes[indice(5, 3)];
    TCarte zone = cartezero;
    zone[indice(a.x, a.y)] = c.za;
    zone[indice(b.x, b.y)] = c.zb;
    EXPECT_EQ(pairedanszone(a, b, zone), c.attendu)
        << int(c.za) << int(c.zb) << " same group " << c.memegroupe;
  }
}

TEST(CarteCoupuresLiaisons, ALinkNoOtherPointMakesIsCritical) {
  // Only (2, 4) tried: no other point links the pair. Then every point tried: (1, 4) and (3, 3)
  // link it too, but not once white has taken (2, 4).
  for (bool tous : {false, true}) {
    TPlateau goban =
        tous ? preparecritiques(deuxgroupes, {}) : preparecritiques(deuxgroupes, {{2, 4}});
    ASSERT_EQ(entree({2, 4}, {2, 3}, {2, 5}), liaisonordi) << tous;
    const essai::Instantane avant = essai::Instantane::de(goban);
    cartecoupuresliaisons();
    EXPECT_EQ(goban, avant.goban);
    EXPECT_EQ(pionsmorts, avant.morts);
    EXPECT_EQ(entree({2, 4}, {2, 3}, {2, 5}), liaisonordi | critiqueordi) << tous;
    EXPECT_EQ(entree({2, 4}, {2, 5}, {2, 3}), liaisonordi | critiqueordi) << tous;
    EXPECT_EQ(drapeaux(2, 4), lienspaires | liencritique) << tous;
    if (tous) {
      for (const TPoint p : {TPoint{1, 4}, TPoint{3, 3}}) {
        EXPECT_EQ(entree(p, {2, 3}, {2, 5}), liaisonordi) << p;
        EXPECT_EQ(drapeaux(p.x, p.y), lienspaires) << p;
      }
    }
  }
}

TEST(CarteCoupuresLiaisons, NothingChangesAtTheLevelsOneToThree) {
  for (int32_t niveau : {1, 2, 3}) {
    preparecritiques(deuxgroupes, {}, niveau);
    // The table as the level would have it from the stronger reading.
    ajouteliaison(indice(2, 4), indice(2, 3), indice(2, 5), liaisonordi);
    ajouteliaison(indice(2, 4), indice(2, 5), indice(2, 3), liaisonordi);
    ajouteliaison(indice(2, 4), indice(2, 3), indice(2, 3), gainordi);
    ajouteliaison(indice(2, 4), indice(2, 5), indice(2, 5), gainordi);
    analysesparpointordi[indice(2, 4)].drapeauxpoint = lienspaires;
    std::vector<uint8_t> table;
    for (int32_t e = 0; e < tableliaisonsgroupes.points(); ++e)
      for (int32_t a = 0; a < tableliaisonsgroupes.chaines(); ++a)
        for (int32_t b = 0; b < tableliaisonsgroupes.chaines(); ++b)
          table.push_back(tableliaisonsgroupes.lit(e, a, b));
    std::vector<uint8_t> liens;
    for (const auto* analyses : {&analysesparpointordi, &analysesparpointjoueur})
      for (const TAnalysePoint& a : *analyses) liens.push_back(a.drapeauxpoint);
    cartecoupuresliaisons();
    size_t k = 0;
    for (int32_t e = 0; e < tableliaisonsgroupes.points(); ++e)
      for (int32_t a = 0; a < tableliaisonsgroupes.chaines(); ++a)
        for (int32_t b = 0; b < tableliaisonsgroupes.chaines(); ++b)
          EXPECT_EQ(tableliaisonsgroupes.lit(e, a, b), table[k++]) << niveau;
    k = 0;
    for (const auto* analyses : {&analysesparpointordi, &analysesparpointjoueur})
      for (const TAnalysePoint& a : *analyses) EXPECT_EQ(a.drapeauxpoint, liens[k++]) << niveau;
  }
}

TEST(CarteCoupuresLiaisons, APairAStoneElsewhereRejoinsIsNotCritical) {
  // White's wedge on (5, 4) is answered by black's (4, 4), which survives and leaves the wedge
  // in atari: the pair still connects.
  preparecritiques(sautouvert, {});
  ASSERT_EQ(entree({4, 4}, {5, 3}, {5, 5}), liaisonordi);
  cartecoupuresliaisons();
  for (const TPoint p : {TPoint{4, 4}, TPoint{5, 4}, TPoint{6, 4}}) {
    EXPECT_EQ(entree(p, {5, 3}, {5, 5}) & critiqueordi, 0) << p;
    EXPECT_EQ(drapeaux(p.x, p.y) & liencritique, 0) << p;
  }
}

TEST(CarteCoupuresLiaisons, TheExtendedSearchFindsALinkPointTheTableMissed) {
  // Only (5, 4) has its groups counted; (4, 4) and (6, 4) are candidates that reach nothing in
  // their records, so the table knows no other link. The extended search finds them, enters
  // them, and the pair is not critical.
  const TPlateau goban = positioncoupures(sautouvert);
  for (const TPoint p : {TPoint{4, 4}, TPoint{5, 4}, TPoint{6, 4}})
    for (bool ordi : {true, false}) joueessai(goban, ordi, p.x, p.y);
  comptegroupes(goban, true, 5, 4);
  cartelectureliaisonsgroupes();
  ASSERT_EQ(entree({4, 4}, {5, 3}, {5, 5}), 0);
  cartecoupuresliaisons();
  EXPECT_EQ(entree({5, 4}, {5, 3}, {5, 5}), liaisonordi);
  EXPECT_EQ(drapeaux(5, 4), lienspaires);
  for (const TPoint p : {TPoint{4, 4}, TPoint{6, 4}}) {
    EXPECT_EQ(entree(p, {5, 3}, {5, 5}), liaisonordi) << p;
    EXPECT_EQ(entree(p, {5, 3}, {5, 3}), gainordi) << p;
    EXPECT_EQ(drapeaux(p.x, p.y), lienspaires) << p;
  }
  EXPECT_TRUE(infochaines == infochainespartie);
}

TEST(CarteCoupuresLiaisons, EachSideRunsItsOwnExtendedSearch) {
  // Black's jump on row 5 and white's on row 9: the pairs carry the same chain numbers, since
  // each colour numbers its chains from 0. Only the middle points have their groups counted, so
  // each pair needs the extended search to find its other link points; black's search must not
  // stand for white's.
  const TPlateau goban = positioncoupures(R"(
.............
.............
.............
.............
...X.X.......
.............
.............
.............
...O.O.......
.............
.............
.............
.............)");
  ASSERT_EQ(numerospoints[indice(5, 4)], numerospoints[indice(9, 4)]);
  ASSERT_EQ(numerospoints[indice(5, 6)], numerospoints[indice(9, 6)]);
  for (const TPoint p :
       {TPoint{4, 5}, TPoint{5, 5}, TPoint{6, 5}, TPoint{8, 5}, TPoint{9, 5}, TPoint{10, 5}})
    for (bool ordi : {true, false}) joueessai(goban, ordi, p.x, p.y);
  comptegroupes(goban, true, 5, 5);
  comptegroupes(goban, false, 9, 5);
  cartelectureliaisonsgroupes();
  ASSERT_EQ(entree({5, 5}, {5, 4}, {5, 6}), liaisonordi);
  ASSERT_EQ(entree({9, 5}, {9, 4}, {9, 6}), liaisonjoueur);
  ASSERT_EQ(entree({8, 5}, {9, 4}, {9, 6}), 0);
  cartecoupuresliaisons();
  EXPECT_EQ(entree({5, 5}, {5, 4}, {5, 6}), liaisonordi);
  EXPECT_EQ(entree({9, 5}, {9, 4}, {9, 6}), liaisonjoueur);
  EXPECT_EQ(analysesparpointjoueur[indice(9, 5)].drapeauxpoint & liencritique, 0);
  for (const TPoint p : {TPoint{8, 5}, TPoint{10, 5}}) {
    EXPECT_EQ(entree(p, {9, 4}, {9, 6}), liaisonjoueur) << p;
    EXPECT_EQ(entree(p, {9, 4}, {9, 4}), gainjoueur) << p;
    EXPECT_EQ(analysesparpointjoueur[indice(p.x, p.y)].drapeauxpoint, lienspaires) << p;
  }
}

// The table entered by hand for a pair whose stones lie at the given points around (5, 5), on
// an otherwise empty board: nothing else links them.
void paireparlamain(TPoint a, TPoint b) {
  TPlateau goban;
  goban.fill(vide);
  goban[indice(a.x, a.y)] = noir;
  goban[indice(b.x, b.y)] = noir;
  positioncoupures(goban, 9);
  const int32_t p = indice(5, 5), ia = indice(a.x, a.y), ib = indice(b.x, b.y);
  for (bool ordi : {true, false}) joueessai(gobancourant, ordi, 5, 5);
  TAnalysePoint& r = analysesparpointordi[p];
  r.cartedrapeaux[ia] |= 0x20;
  r.cartedrapeaux[ib] |= 0x20;
  r.compteconnexion = 2;
  r.drapeauxpoint = lienspaires;
  dimensionnetableliaisons();
  ajouteliaison(p, ia, ib, liaisonordi);
  ajouteliaison(p, ib, ia, liaisonordi);
  ajouteliaison(p, ia, ia, gainordi);
  ajouteliaison(p, ib, ib, gainordi);
}

TEST(CarteCoupuresLiaisons, OnlyPairsCloseToThePointAreExamined) {
  const struct {
    TPoint a, b;
    bool critique;
  } cas[] = {
      {{4, 5}, {6, 5}, true},   // both in the 3 x 3 window
      {{4, 5}, {7, 5}, true},   // one in the window, one in the ring, two groups
      {{3, 5}, {7, 5}, false},  // both in the ring only
  };
  for (const auto& c : cas) {
    paireparlamain(c.a, c.b);
    cartecoupuresliaisons();
    EXPECT_EQ((entree({5, 5}, c.a, c.b) & critiqueordi) != 0, c.critique) << c.a << c.b;
    EXPECT_EQ((drapeaux(5, 5) & liencritique) != 0, c.critique) << c.a << c.b;
  }
  // One in the window, one in the ring, one connected group.
  paireparlamain({4, 5}, {7, 5});
  groupesconnexes[indice(7, 5)] = groupesconnexes[indice(4, 5)];
  cartecoupuresliaisons();
  EXPECT_EQ(entree({5, 5}, {4, 5}, {7, 5}) & critiqueordi, 0);
}

TEST(LiaisonRemplacable, TriesAlternativesBeyondTheHundredth) {
  // Black's open jump (17, 3) - (17, 5) on a 19 x 19 board, white's wedge on (17, 4). 133
  // computer's candidates of rows 2 to 8 are entered as links of the pair, but white holds them
  // all in the position after its wedge (the record here), so each is refused; the link that
  // works, (16, 4), comes after them in scan order.
  TPlateau goban;
  goban.fill(vide);
  goban[indice(17, 3)] = noir;
  goban[indice(17, 5)] = noir;
  positioncoupures(goban, 19);
  dimensionnetableliaisons();
  const int32_t a = indice(17, 3), b = indice(17, 5);
  TAnalysePoint& prise = joueessai(gobancourant, false, 17, 4);
  int32_t alternatives = 0;
  const auto alternative = [&](int32_t x, int32_t y) {
    joueessai(gobancourant, true, x, y).drapeauxpoint = lienspaires;
    ajouteliaison(indice(x, y), a, b, liaisonordi);
    ++alternatives;
  };
  for (int32_t x = 2; x <= 8; ++x)
    for (int32_t y = 1; y <= 19; ++y) {
      alternative(x, y);
      prise.plateauapres[indice(x, y)] = blanc;
    }
  alternative(16, 4);
  const TInfoChaines chaines = infochaines;
  calculeinfochaines(prise.plateauapres);
  prise.infochainesapres = infochaines;
  infochaines = chaines;
  ASSERT_GT(alternatives, 100);

  const essai::Instantane avant = essai::Instantane::de(gobancourant);
  uint8_t ab = 1, ba = 1;  // the extended search has run
  EXPECT_EQ(liaisonremplacable(gobancourant, ab, ba, 17, 4, {17, 3}, {17, 5}, 1), 1);
  EXPECT_TRUE(essai::Instantane::de(gobancourant) == avant);
  // Without the working link, no alternative holds.
  pointscandidatsordi[indice(16, 4)] = 0;
  EXPECT_EQ(liaisonremplacable(gobancourant, ab, ba, 17, 4, {17, 3}, {17, 5}, 1), 0);
}

}  // namespace
}  // namespace moteur
