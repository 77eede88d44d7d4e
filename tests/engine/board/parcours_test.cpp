#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "engine/moteur.h"
#include "tests/engine/board/preparation.h"

namespace moteur {
namespace {

using essai::prepare;
using essai::preparediagramme;

std::vector<TPoint> points(const TListe liste) {
  std::vector<TPoint> v;
  for (int32_t k = 1; k <= liste.nombre(); ++k) v.push_back(liste[k]);
  return v;
}

int marques(const TCarte& carte) {
  int n = 0;
  for (uint8_t v : carte) n += v != 0;
  return n;
}

TEST(Parcours, MarkAndUnmark) {
  preparediagramme(R"(
      XX...
      .X.O.
      ..OO.
      .....
      X....)");
  TCarte carte = cartezero;
  marquelachaine(gobancourant, carte, 1, 1, 0);
  EXPECT_EQ(marques(carte), 3);
  demarquelachaine(gobancourant, carte, 1, 1, 0);
  EXPECT_EQ(carte, cartezero);

  // From an empty point: the whole empty region connected to it.
  marquelachaine(gobancourant, carte, 5, 5, 0);
  EXPECT_EQ(marques(carte), 25 - 7);
  EXPECT_EQ(carte[indice(2, 1)], 1);

  int32_t nombre = 0;
  carte = cartezero;
  comptepierreschaine(nombre, gobancourant, carte, 3, 3, 0);
  EXPECT_EQ(nombre, 3);
  EXPECT_EQ(nombrepierresdelachaine(gobancourant, 2, 4), 3);
  nombre = 0;
  compteetdemarquelachaine(nombre, gobancourant, carte, 3, 4, 0);
  EXPECT_EQ(nombre, 3);
  EXPECT_EQ(carte, cartezero);

  carte = cartezero;
  marquechaineetcontour(gobancourant, carte, 5, 1, 0);
  EXPECT_EQ(carte[indice(5, 1)], 1);
  EXPECT_EQ(carte[indice(4, 1)], 2);
  EXPECT_EQ(carte[indice(5, 2)], 2);
  EXPECT_EQ(marques(carte), 3);

  carte = cartezero;
  marquelachainevaleur(gobancourant, carte, 7, 2, 2, 0);
  EXPECT_EQ(carte[indice(1, 2)], 7);
  marquelachainebit(gobancourant, carte, 8, 2, 2, 0);
  EXPECT_EQ(carte[indice(1, 1)], 15);
}

TEST(Parcours, LibertyListsAndCounts) {
  preparediagramme(R"(
      X....
      .....
      ..XX.
      ..XO.
      .....)");
  TListeCoords<300> liste;
  TCarte vus = cartezero;
  listelibertesdelachaine(gobancourant, liste, vus, 1, 1, 0);
  EXPECT_EQ(points(liste), (std::vector<TPoint>{{2, 1}, {1, 2}}));

  // Each liberty once, enemy stones apart.
  TListeCoords<300> libertes, ennemis;
  vus = cartezero;
  libertesetvoisinsadverses(gobancourant, libertes, ennemis, vus, 3, 3, 0);
  EXPECT_EQ(libertes.nombre(), 6);
  EXPECT_EQ(points(ennemis), (std::vector<TPoint>{{4, 4}}));

  // The atari test only clears the flag.
  uint8_t drapeau = 1;
  liste.vide();
  vus = cartezero;
  libertesettestvoisinatari(drapeau, gobancourant, liste, vus, 3, 3, 0);
  EXPECT_EQ(drapeau, 1);  // white (4, 4) has two liberties
  drapeau = 1;
  liste.vide();
  vus = cartezero;
  libertesettestvoisinfaible(drapeau, gobancourant, liste, vus, 3, 3, 0);
  EXPECT_EQ(drapeau, 0);
  drapeau = 7;
  liste.vide();
  vus = cartezero;
  libertesettestvoisinatari(drapeau, gobancourant, liste, vus, 1, 1, 0);
  EXPECT_EQ(drapeau, 7);
}

// In atari means a liberty byte of exactly 1: an enemy stone played on a board without the
// chain table (byte 0, not counted yet) is not in atari, though it is weak.
TEST(Parcours, AtariTestsWantALibertyByteOfOne) {
  preparediagramme(R"(
.....
.X...
.....
.....
.....
)");
  TPlateau goban = gobancourant;
  goban[indice(2, 3)] = blanc;  // not in the chain table: byte 0
  ASSERT_EQ(infochaines[indice(2, 3)].libertes, 0);
  uint8_t drapeau = 1;
  TListeCoords<300> liste;
  TCarte vus = cartezero;
  libertesettestvoisinatari(drapeau, goban, liste, vus, 2, 2, 0);
  EXPECT_EQ(drapeau, 1);
  EXPECT_TRUE(chainesansvoisinatari(goban, 2, 2));
  drapeau = 1;
  liste.vide();
  vus = cartezero;
  libertesettestvoisinfaible(drapeau, goban, liste, vus, 2, 2, 0);
  EXPECT_EQ(drapeau, 0);
  EXPECT_FALSE(chainesansvoisinfaible(goban, 2, 2));
}

TEST(Parcours, FastAndPlainLibertyCountsAgree) {
  std::mt19937 hasard(5);
  for (int32_t n : {5, 9, 19}) {
    TPlateau goban;
    goban.fill(vide);
    for (int k = 0; k < n * n / 2; ++k)
      goban[indice(1 + static_cast<int>(hasard() % n), 1 + static_cast<int>(hasard() % n))] =
          static_cast<uint8_t>(hasard() % 2);
    prepare(n, &goban);
    for (int x = 1; x <= n; ++x)
      for (int y = 1; y <= n; ++y) {
        if (goban[indice(x, y)] == vide) continue;
        int32_t nombre = 0;
        TCarte vus = cartezero;
        comptelibertesdelachaine(goban, nombre, vus, x, y, 0);
        ASSERT_EQ(comptelibertesrapide(goban, x, y), nombre);
        ASSERT_EQ(infochaines[indice(x, y)].libertes, nombre);
      }
  }
}

TEST(Parcours, FullListRefusesFurtherLiberties) {
  prepare(9);
  TPlateau goban = gobanvide;
  goban[indice(5, 5)] = noir;
  struct {
    TListeCoords<2> liste;
    TPoint garde{55, 55};
  } zone;
  TCarte vus = cartezero;
  EXPECT_DEBUG_DEATH(listelibertesdelachaine(goban, zone.liste, vus, 5, 5, 0), "full");
#ifdef NDEBUG
  EXPECT_EQ(zone.liste.nombre(), 2);
#endif
  EXPECT_EQ(zone.garde, (TPoint{55, 55}));
}

TEST(Parcours, RemoveChainAndRegionWalks) {
  preparediagramme(R"(
      OO...
      O.X..
      .....
      .....
      .....)");
  TPlateau goban = gobancourant;
  TListeCoords<300> liste;
  TCarte vus = cartezero;
  enlevechaineetlistelibertes(goban, liste, vus, 1, 1, 0);
  EXPECT_EQ(goban[indice(1, 2)], vide);
  EXPECT_EQ(goban[indice(2, 1)], vide);
  EXPECT_EQ(liste.nombre(), 3);  // (2, 2), (3, 1), (1, 3)

  TCarte region = cartezero, carte = cartezero;
  region[indice(3, 3)] = region[indice(3, 4)] = 1;
  liste.vide();
  listebordduneregion(gobancourant, liste, carte, region, 3, 3, 0);
  EXPECT_EQ(liste.nombre(), 6);

  carte = cartezero;
  marquezonenoncouleur(noir, gobancourant, carte, 5, 5, 0);
  EXPECT_EQ(marques(carte), 24);
  carte = cartezero;
  marquezonenoncouleurvaleur(gobancourant, carte, blanc, 3, 5, 5, 0);
  EXPECT_EQ(carte[indice(2, 3)], 3);
  EXPECT_EQ(carte[indice(1, 1)], 0);

  TCarte cible = cartezero;
  transfereregionmarquee(gobancourant, region, cible, 4, 3, 3, 0);
  EXPECT_EQ(region, cartezero);
  EXPECT_EQ(cible[indice(3, 4)], 4);

  carte = cartezero;
  marquevoisinageadistance(carte, 0, 0, 3, 3, 0);
  EXPECT_EQ(marques(carte), 1);
  carte = cartezero;
  marquevoisinageadistance(carte, 0, 1, 3, 3, 0);
  EXPECT_EQ(marques(carte), 5);

  // The colour's area: live stones, dead enemy stones, empty points it owns.
  pionsmorts[indice(1, 1)] = pionsmorts[indice(1, 2)] = pionsmorts[indice(2, 1)] = 1;
  carteterritoire[indice(2, 2)] = noir;
  carte = cartezero;
  marquezonedecouleur(gobancourant, carte, noir, 2, 3, 0);
  EXPECT_EQ(marques(carte), 5);
}

TEST(Remplissages, SingleStoneWithFourLiberties) {
  prepare(9);
  TPlateau goban = gobanvide;
  goban[indice(5, 5)] = noir;
  TPoint liberte;
  TCarte vus = cartezero;
  chaineseuleliberte(goban, liberte, vus, 5, 5, 0);
  EXPECT_EQ(liberte.x, 1000);
  EXPECT_EQ(vus[indice(6, 5)], 1);  // x + 1, then x - 1
  EXPECT_EQ(vus[indice(4, 5)], 1);
  EXPECT_EQ(vus[indice(5, 6)], 0);

  liberte = TPoint{};
  vus = cartezero;
  chainepremiereliberte(goban, liberte, vus, 5, 5, 0);
  EXPECT_EQ(liberte, (TPoint{6, 5}));

  TListeCoords<300> liste;
  int32_t libertes = 0;
  vus = cartezero;
  chaineetlibertes(goban, liste, vus, 5, 5, 0, libertes);
  EXPECT_EQ(libertes, 4);
  EXPECT_EQ(liste.nombre(), 1);
  EXPECT_TRUE(chaineplusduneliberte(goban, 5, 5));
}

TEST(Remplissages, LibertySharedByTwoStonesAndEnemiesInAtari) {
  // Black (1, 1)-(1, 2)-(2, 2) has one liberty, (2, 1), beside two of its stones; the white
  // chain (1, 3)-(2, 3) is in atari, the white chain (3, 1)-(3, 2) is not.
  preparediagramme(R"(
      XXO
      .XO
      OO.)");
  TPoint liberte;
  int32_t pierres = 0;
  TCarte vus = cartezero;
  chaineseulelibertetaille(pierres, gobancourant, liberte, vus, 1, 1, 0);
  EXPECT_EQ(liberte, (TPoint{2, 1}));
  EXPECT_EQ(pierres, 3);
  TListeCoords<300> liste;
  int32_t libertes = 0;
  vus = cartezero;
  chaineetlibertes(gobancourant, liste, vus, 1, 1, 0, libertes);
  EXPECT_EQ(libertes, 1);
  EXPECT_EQ(points(liste), (std::vector<TPoint>{{1, 1}, {1, 2}, {2, 2}}));
  EXPECT_FALSE(chaineplusduneliberte(gobancourant, 1, 1));
  int32_t ox = 0, oy = 0;
  premierelibertedelachaine(gobancourant, ox, oy, 2, 2);
  EXPECT_EQ(ox, 2);
  EXPECT_EQ(oy, 1);

  EXPECT_FALSE(chainesansvoisinatari(gobancourant, 1, 1));
  EXPECT_FALSE(chainesansvoisinfaible(gobancourant, 1, 1));
  EXPECT_FALSE(chainesansvoisinatari(gobancourant, 3, 1));  // the black chain is in atari too
  liste.vide();
  vus = cartezero;
  chaineennemisadjacents(gobancourant, liste, vus, 1, 1, 0);
  EXPECT_EQ(points(liste), (std::vector<TPoint>{{3, 2}, {2, 3}, {1, 3}}));
  liste.vide();
  vus = cartezero;
  chaineennemisenatari(gobancourant, liste, vus, 1, 1, 0);
  EXPECT_EQ(points(liste), (std::vector<TPoint>{{2, 3}, {1, 3}}));
  int32_t atari = 0;
  liste.vide();
  vus = cartezero;
  chainepierresetvoisinatari(gobancourant, atari, liste, vus, 1, 1, 0);
  EXPECT_EQ(atari, 1);
  EXPECT_EQ(liste.nombre(), 3);
}

TEST(Remplissages, LiveStoneCountKeepsTheFirstLiberty) {
  prepare(9);
  TPlateau goban = gobanvide;
  goban[indice(5, 5)] = goban[indice(5, 6)] = noir;
  goban[indice(4, 5)] = goban[indice(6, 5)] = goban[indice(4, 6)] = goban[indice(6, 6)] = blanc;
  calculeinfochaines(goban);
  TPoint liberte;
  int32_t compte = 0;
  uint8_t atari = 0;
  TCarte vus = cartezero;
  chaineseulelibertevivantes(goban, liberte, compte, vus, 5, 5, 0, atari);
  EXPECT_GE(compte, 1000);
  EXPECT_EQ(liberte, (TPoint{5, 7}));  // depth first: (5, 6) is entered before y - 1
  EXPECT_EQ(atari, 0);
}

TEST(Remplissages, MarksTouched) {
  preparediagramme(R"(
      XX...
      .....
      .....
      .....
      .....)");
  TCarte marquesmap = cartezero, vus = cartezero;
  marquesmap[indice(2, 1)] = 1;
  marquesmap[indice(1, 3)] = 1;
  EXPECT_EQ(chainetouchemarque(gobancourant, vus, marquesmap, 1, 1), 1);
  EXPECT_EQ(vus[indice(1, 2)], 1);  // kept walking after the hit
  vus = cartezero;
  EXPECT_TRUE(chainetouchemarque2(gobancourant, vus, marquesmap, 1, 1));
  EXPECT_EQ(vus[indice(1, 2)], 0);  // stopped at the first hit, (2, 1)

  // A marked stone of the chain itself counts for the second walk.
  marquesmap = cartezero;
  marquesmap[indice(1, 2)] = 1;
  vus = cartezero;
  EXPECT_TRUE(chainetouchemarque2(gobancourant, vus, marquesmap, 1, 1));
  vus = cartezero;
  EXPECT_EQ(chainetouchemarque(gobancourant, vus, marquesmap, 1, 1), 0);

  // Started on an empty point, the stone-and-liberty marker walks on through the stones.
  TCarte m = cartezero;
  chainemarquepierreslibertes(noir, gobancourant, m, 3, 2, 1, 0);
  EXPECT_EQ(m[indice(2, 1)], 3);
  EXPECT_EQ(m[indice(1, 1)], 3);
  EXPECT_EQ(m[indice(1, 3)], 3);
  EXPECT_EQ(marques(m), 6);
}

TEST(Remplissages, PointWithTwoLiberties) {
  preparediagramme(R"(
      .X...
      X.X..
      .OX..
      .....
      .....)");
  // (2, 2) for black has no empty neighbour, but the chains it joins have (1, 1) and (1, 3).
  EXPECT_TRUE(pointplusduneliberte(gobancourant, noir, 2, 2));
  // For white: a stone on (1, 1) would have no liberty at all.
  EXPECT_FALSE(pointplusduneliberte(gobancourant, blanc, 1, 1));

  preparediagramme(R"(
      .X.
      OOX
      .X.)");
  // (1, 1) for white: no empty neighbour, and the chain it joins has one other liberty only.
  EXPECT_FALSE(pointplusduneliberte(gobancourant, blanc, 1, 1));
  preparediagramme(R"(
      ...
      OOX
      .X.)");
  // (1, 1) for white: the empty neighbour (1, 2) and the chain's other liberty (3, 1).
  EXPECT_TRUE(pointplusduneliberte(gobancourant, blanc, 1, 1));
}

TEST(Remplissages, ChainInAtariWithoutWayOut) {
  // White (2, 2) in atari at (2, 3); from there only (1, 3) is free: no way out.
  preparediagramme(R"(
      XX...
      XO.X.
      .XX..
      .....
      .....)");
  TPoint liberte, second;
  TCarte vus = cartezero;
  EXPECT_TRUE(chaineatarisansissue(gobancourant, vus, liberte, second, 2, 2));
  EXPECT_EQ(liberte, (TPoint{2, 3}));
  EXPECT_EQ(second, (TPoint{1, 3}));

  // Its only liberty touches another stone of the same chain: the test fails.
  preparediagramme(R"(
      XXX..
      XOOX.
      XO.X.
      XXXX.
      .....)");
  vus = cartezero;
  EXPECT_FALSE(chaineatarisansissue(gobancourant, vus, liberte, second, 2, 2));
  EXPECT_EQ(liberte.x, 0);
  EXPECT_EQ(second.x, 0);
}

TEST(Remplissages, EmptyRegionAndBorder) {
  preparediagramme(R"(
      .X...
      X.X..
      .X...
      .....
      .....)");
  TCarte vus = cartezero;
  zonevideetbordure(gobancourant, vus, 2, 2, 0);
  EXPECT_EQ(marques(vus), 5);  // the point and its four bordering stones
  TListeCoords<300> liste;
  TCarte carte = cartezero, region = cartezero;
  region[indice(2, 2)] = 1;
  region[indice(1, 2)] = 1;
  EXPECT_TRUE(chainesortdelacarte(gobancourant, liste, carte, region, 1, 2, 0));
  carte = cartezero;
  region.fill(1);
  liste.vide();
  EXPECT_FALSE(chainesortdelacarte(gobancourant, liste, carte, region, 1, 2, 0));
}

}  // namespace
}  // namespace moteur
