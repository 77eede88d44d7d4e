// Scoring of the lines of the count readings: defender gains, half points on the influence
// area, empty points next to the gains, attacker moves, the bounded estimate and the group form.

#include <gtest/gtest.h>

#include <vector>

#include "engine/moteur.h"
#include "engine/reading/sequences.h"
#include "tests/engine/board/preparation.h"

namespace moteur {
namespace {

// A line of the defender (black) from its chain on (10, 10) along the row x = 10: the defender
// moves at depths 2, 4, ... stand on (10, 11), (10, 12), ...; the attacker passes.
struct Ligne {
  TPlateau goban{};
  TCarte masque{};
  TSequenceCoups sequence{};
  int32_t profondeur = 1;
};

Ligne ligne(int32_t coupsdefenseur, uint8_t zone) {
  essai::prepare(19);
  Ligne l;
  l.goban.fill(vide);
  l.goban[indice(10, 10)] = noir;
  for (int32_t k = 1; k <= coupsdefenseur; ++k) {
    l.goban[indice(10, 10 + k)] = noir;
    l.masque[indice(10, 10 + k)] = zone;
    l.sequence[static_cast<size_t>(2 * k)] = TPoint{10, 10 + k};
  }
  l.profondeur = 2 * coupsdefenseur;
  calculeinfochaines(l.goban);
  return l;
}

int32_t score(const Ligne& l, uint8_t comptevides) {
  int32_t compteur = 0;
  comptegainsequence(l.masque, l.goban, l.sequence, compteur, l.profondeur, 10, 10, noir,
                     comptevides);
  return compteur;
}

TEST(ComptegainsequenceTest, DefenderMovesOnTerritoryAndInfluence) {
  struct Cas {
    int32_t coups;
    uint8_t zone;
    int32_t attendu;
  };
  const std::vector<Cas> cas = {
      {1, zoneterritoire, 1}, {3, zoneterritoire, 3},  // one point per move on territory
      {1, zoneinfluence, 0},  {2, zoneinfluence, 1},   // two moves on influence make a point
      {3, zoneinfluence, 1},  {4, zoneinfluence, 2},  {2, 0, 0},  // outside the area: nothing
  };
  for (const Cas& c : cas) {
    const Ligne l = ligne(c.coups, c.zone);
    EXPECT_EQ(score(l, 1), c.attendu) << c.coups << " moves on area value " << int(c.zone);
  }
}

TEST(ComptegainsequenceTest, EmptyTerritoryNextToTheGains) {
  // Four defender moves on territory; the nine empty points around them: the first `vides` of
  // them are territory too.
  const std::vector<TPoint> autour = {{9, 11},  {11, 11}, {9, 12},  {11, 12}, {9, 13},
                                      {11, 13}, {9, 14},  {11, 14}, {10, 15}};
  struct Cas {
    int32_t vides;
    int32_t attendu;  // 4 for the moves, then 1 for 1 to 5 points, 2 for 6 and 7, 3 from 8 on
  };
  for (const Cas c :
       {Cas{0, 4}, Cas{1, 5}, Cas{5, 5}, Cas{6, 6}, Cas{7, 6}, Cas{8, 7}, Cas{9, 7}}) {
    Ligne l = ligne(4, zoneterritoire);
    for (int32_t k = 0; k < c.vides; ++k)
      l.masque[indice(autour[k].x, autour[k].y)] = zoneterritoire;
    EXPECT_EQ(score(l, 1), c.attendu) << c.vides << " empty territory points";
    EXPECT_EQ(score(l, 0), 4) << "empty points are not counted without the flag";
  }
}

TEST(ComptegainsequenceTest, ShortLinesAndCapturedTarget) {
  Ligne l = ligne(2, zoneterritoire);
  l.profondeur = 1;
  EXPECT_EQ(score(l, 1), 0) << "a line of depth 1 scores nothing";

  // The target chain was taken: nothing is marked, every defender move is disconnected.
  l = ligne(2, zoneterritoire);
  for (int32_t y = 10; y <= 12; ++y) l.goban[indice(10, y)] = vide;
  calculeinfochaines(l.goban);
  l.sequence[3] = TPoint{10, 12};
  EXPECT_EQ(score(l, 1), 0);
}

TEST(ComptegainsequenceTest, AttackerMoves) {
  // Connected defender: an attacker move filling its own territory costs it a point, one on
  // its influence area costs nothing.
  Ligne l = ligne(2, zoneinfluence);
  l.masque[indice(5, 5)] = zoneterritoire;
  l.masque[indice(6, 6)] = zoneinfluence;
  l.goban[indice(5, 5)] = blanc;
  l.goban[indice(6, 6)] = blanc;
  l.sequence[3] = TPoint{5, 5};
  l.sequence[5] = TPoint{6, 6};
  l.profondeur = 5;
  calculeinfochaines(l.goban);
  EXPECT_EQ(score(l, 0), 1 + 1);

  // A defender move away from the chain cuts the line: then only attacker moves on points the
  // defender had reached count, wherever the attacker's territory is.
  Ligne d = ligne(1, zoneterritoire);         // (10, 11) connected
  d.masque[indice(11, 11)] = zoneterritoire;  // reached from (10, 11)
  d.masque[indice(5, 5)] = zoneterritoire;
  d.goban[indice(3, 3)] = noir;  // a defender move apart from the chain
  d.sequence[4] = TPoint{3, 3};
  d.goban[indice(11, 11)] = blanc;
  d.sequence[3] = TPoint{11, 11};
  d.goban[indice(5, 5)] = blanc;
  d.sequence[5] = TPoint{5, 5};
  d.profondeur = 5;
  calculeinfochaines(d.goban);
  EXPECT_EQ(score(d, 0), 1 + 1) << "(10, 11) scores, (11, 11) was reached, (5, 5) was not";
}

TEST(ComptegainsequenceborneTest, EstimateBeforeTheHorizon) {
  Ligne l = ligne(2, zoneterritoire);
  l.masque[indice(9, 11)] = zoneterritoire;
  l.masque[indice(11, 11)] = zoneterritoire;
  l.masque[indice(9, 12)] = zoneterritoire;
  auto borne = [&](int32_t h) {
    int32_t compteur = 10;
    comptegainsequenceborne(l.masque, l.goban, l.sequence, compteur, h, l.profondeur, 10, 10, noir,
                            0);
    return compteur - 10;
  };
  // Two gains (g = 4); three empty territory points, of which the defender can fill
  // r = (h - g) / 2 before the horizon, plus the one it plays next.
  EXPECT_EQ(borne(10), 2 + 3);  // r = 3: all three
  EXPECT_EQ(borne(8), 2 + 3);   // r = 2: r + 1
  EXPECT_EQ(borne(6), 2 + 2);   // r = 1
  EXPECT_EQ(borne(4), 2 + 1);   // r = 0
  EXPECT_EQ(borne(2), 2 + 0);   // r = -1: the horizon is behind the line

  // The target in atari: no estimate, the counter stays as it was.
  Ligne a = ligne(1, zoneterritoire);
  for (const TPoint p :
       {TPoint{9, 10}, TPoint{11, 10}, TPoint{10, 9}, TPoint{9, 11}, TPoint{11, 11}})
    a.goban[indice(p.x, p.y)] = blanc;
  calculeinfochaines(a.goban);
  ASSERT_EQ(infochaines[indice(10, 10)].libertes, 1);
  int32_t compteur = 7;
  comptegainsequenceborne(a.masque, a.goban, a.sequence, compteur, 10, 2, 10, 10, noir, 0);
  EXPECT_EQ(compteur, 7);
}

TEST(ComptegaingroupesTest, OnlyGroupsLinkedToAStrongGroup) {
  essai::prepare(19);
  couleurordi = noir;
  couleurjoueur = blanc;
  Ligne l = ligne(2, zoneinfluence);  // any non-zero value scores in the group form
  TListeCoords<9> points;
  points.ajoute(10, 10);
  auto score = [&] {
    int32_t compteur = 0;
    comptegaingroupes(l.masque, l.goban, l.sequence, points, compteur, l.profondeur, noir, 1);
    return compteur;
  };
  liesaunfortordi.fill(0);
  EXPECT_EQ(score(), 0) << "no stone of the group is linked to a strong group";
  liesaunfortordi[indice(10, 12)] = 1;
  EXPECT_EQ(score(), 2);
  // The same group seen from the player's side map: not linked.
  couleurordi = blanc;
  EXPECT_EQ(score(), 0);
  couleurordi = noir;

  // No defender stone on the point list: nothing.
  TListeCoords<9> vides;
  vides.ajoute(3, 3);
  int32_t compteur = 0;
  comptegaingroupes(l.masque, l.goban, l.sequence, vides, compteur, l.profondeur, noir, 1);
  EXPECT_EQ(compteur, 0);
}

TEST(AjoutegroupelieaunfortTest, DiagonalLinks) {
  essai::prepare(19);
  couleurordi = noir;
  couleurjoueur = blanc;
  TPlateau goban;
  goban.fill(vide);
  goban[indice(5, 5)] = noir;
  goban[indice(6, 6)] = noir;
  calculeinfochaines(goban);
  liesaunfortordi.fill(0);
  liesaunfortordi[indice(6, 6)] = 1;

  TListePlateau liste;
  TCarte vus = cartezero;
  ajoutegroupelieaunfort(goban, vus, liste, noir, 5, 5);
  EXPECT_EQ(liste.nombre(), 2) << "both points between empty: the diagonal is one group";

  // Both points between occupied by the opponent: cut.
  goban[indice(6, 5)] = blanc;
  goban[indice(5, 6)] = blanc;
  calculeinfochaines(goban);
  liste.vide();
  vus = cartezero;
  ajoutegroupelieaunfort(goban, vus, liste, noir, 5, 5);
  EXPECT_EQ(liste.nombre(), 0) << "(5, 5) alone is not linked to the strong stone";
  EXPECT_EQ(vus[indice(5, 5)], 1) << "the group stays marked either way";
  EXPECT_EQ(vus[indice(6, 6)], 0);
}

}  // namespace
}  // namespace moteur
