// The candidate-list builders on positions worked out by hand: which liberties, which points
// around a chain or the moves of the search line, and which best points by a criteria score
// each builder appends, with the colour or flag that decides turned round.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "tests/engine/choice/outils.h"

namespace moteur::essai {
namespace {

int32_t i(int32_t x, int32_t y) { return indice(x, y); }

// The points of a list, sorted, for the builders whose order the tests do not fix.
std::vector<TPoint> ensemble(TListe liste) {
  std::vector<TPoint> v = points(liste);
  std::sort(v.begin(), v.end(),
            [](const TPoint& a, const TPoint& b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
  return v;
}

using Points = std::vector<TPoint>;

// Black's last move (5, 5) and white's move before it (3, 3). Black's (3, 4) beside (3, 3) has
// two liberties, black's (4, 3) three; white's (5, 6) and (6, 5) beside (5, 5) have two each.
constexpr std::string_view kDeuxLibertes = R"(
  .........
  ...O.....
  ..OX.....
  ..X..X...
  ....XO...
  ...XO....
  .........
  .........
  .........
)";

TEST(AjouteLibertesDeuxLibertes, TheTwoLibertyChainsNextToTheLastTwoMoves) {
  struct C {
    const char* nom;
    uint8_t drapeau;
    bool morte65;  // white's (6, 5) dead
    bool listee44;
    Points attendu;
  } cas[] = {
      {"black's beside white's move, white's beside black's",
       0,
       true,
       false,
       {{3, 5}, {4, 4}, {5, 7}, {6, 6}}},
      {"the flag keeps only the first", 1, true, false, {{3, 5}, {4, 4}}},
      {"a living (6, 5) gives its liberties too",
       0,
       false,
       false,
       {{3, 5}, {4, 4}, {5, 7}, {6, 6}, {7, 5}}},
      {"a listed point is not appended", 0, true, true, {{3, 5}, {5, 7}, {6, 6}}},
  };
  for (const C& c : cas) {
    const TPlateau goban = position(kDeuxLibertes);
    pionsmorts[i(6, 5)] = c.morte65 ? 1 : 0;
    TCarte listes = cartezero;
    if (c.listee44) listes[i(4, 4)] = 1;
    TListeNoeud liste;
    liste.vide();
    ajoutelibertesdeuxlibertes(c.drapeau, listes, goban, liste, 5, 5, 3, 3);
    EXPECT_EQ(ensemble(liste), c.attendu) << c.nom;
    for (const TPoint& p : c.attendu) EXPECT_EQ(listes[i(p.x, p.y)], 1) << c.nom << p;
    pionsmorts = cartezero;
  }
  // When the move before is black's own, only the white chains beside (5, 5) count.
  TPlateau goban = position(kDeuxLibertes);
  goban[i(3, 3)] = noir;
  calculeinfochaines(goban);
  TCarte listes = cartezero;
  TListeNoeud liste;
  liste.vide();
  ajoutelibertesdeuxlibertes(0, listes, goban, liste, 5, 5, 3, 3);
  EXPECT_EQ(ensemble(liste), (Points{{5, 7}, {6, 6}, {7, 5}}));
}

TEST(AjouteCandidatsVoisinsFaibles, TheComputersEmptyCandidatesNextToAChainOfTwoLibertiesOrLess) {
  const TPlateau goban = position(kDeuxLibertes);
  pointscandidatsordi = cartezero;
  for (const TPoint p :
       {TPoint{2, 2}, TPoint{3, 4}, TPoint{4, 4}, TPoint{4, 5}, TPoint{6, 6}, TPoint{8, 8}})
    pointscandidatsordi[i(p.x, p.y)] = 1;
  TListeNoeud liste;
  liste.vide();
  ajoutecandidatsvoisinsfaibles(goban, liste);
  // (4, 4) beside black's (3, 4), (4, 5) beside black's (5, 5), (6, 6) beside white's (5, 6).
  EXPECT_EQ(points(liste), (Points{{4, 4}, {4, 5}, {6, 6}}));
  pointscandidatsordi = cartezero;
}

// Black's (3, 3), (3, 7), white's (7, 3), (7, 7) stood at the root; black's (5, 5) was played
// since. The dead flags now against those of the start of the turn.
TEST(AjouteLibertesStatutChange, TheMoversChainsNowDeadAndTheOthersNowAlive) {
  const TPlateau racine = position(R"(
    .........
    .........
    ..X...X..
    .........
    .........
    .........
    ..O...O..
    .........
    .........
  )");
  TPlateau goban = racine;
  goban[i(5, 5)] = noir;
  calculeinfochaines(goban);
  pionsmortssiordijoue = cartezero;
  pionsmortssiordijoue[i(3, 7)] = pionsmortssiordijoue[i(7, 7)] = 1;
  pionsmorts = cartezero;
  pionsmorts[i(3, 3)] = pionsmorts[i(7, 3)] = pionsmorts[i(5, 5)] = 1;
  struct C {
    uint8_t couleur;
    Points attendu;
  } cas[] = {
      {noir, {{2, 3}, {3, 2}, {3, 4}, {4, 3}, {6, 7}, {7, 6}, {7, 8}, {8, 7}}},
      {blanc, {{2, 7}, {3, 6}, {3, 8}, {4, 7}, {6, 3}, {7, 2}, {7, 4}, {8, 3}}},
  };
  for (const C& c : cas) {
    TCarte listes = cartezero;
    TListeNoeud liste;
    liste.vide();
    ajoutelibertesstatutchange(goban, racine, listes, liste, c.couleur);
    EXPECT_EQ(ensemble(liste), c.attendu) << int(c.couleur);
  }
  pionsmorts = pionsmortssiordijoue = cartezero;
}

// Black's (5, 5) has two liberties between white's (4, 5) and (5, 4), three liberties each.
constexpr std::string_view kChaine = R"(
  .........
  .........
  .........
  ....O....
  ...OX....
  .........
  .........
  .........
  .........
)";

TEST(CandidatsAutourDeLaChaine, TheAttackersRingOrTheDefendersOwnLiberties) {
  struct C {
    const char* nom;
    uint8_t tue, vit, atari;
    Points attendu;
  } cas[] = {
      // Its own two liberties, then in the first ring the white chains and their liberties:
      // seven points, more than four, so the ring is the last.
      {"kill mark", 1, 0, 0, {{3, 5}, {4, 4}, {4, 6}, {5, 3}, {5, 6}, {6, 4}, {6, 5}}},
      {"atari flag", 0, 0, 1, {{3, 5}, {4, 4}, {4, 6}, {5, 3}, {5, 6}, {6, 4}, {6, 5}}},
      // White's chains have three liberties, above the limit: only the own liberties, ring
      // after ring until the window spans the board.
      {"live mark", 0, 1, 0, {{5, 6}, {6, 5}}},
      {"no mark", 0, 0, 0, {}},
  };
  for (const C& c : cas) {
    const TPlateau goban = position(kChaine);
    TListeNoeud liste;
    liste.vide();
    candidatsautourdelachaine(goban, 2, 5, 5, c.tue, c.vit, liste, c.atari);
    EXPECT_EQ(ensemble(liste), c.attendu) << c.nom;
  }
  // A listed point is not appended again.
  const TPlateau goban = position(kChaine);
  TListeNoeud liste;
  liste.vide();
  liste.ajoute(4, 4);
  candidatsautourdelachaine(goban, 2, 5, 5, 1, 0, liste, 0);
  EXPECT_EQ(liste.nombre(), 7);
  EXPECT_EQ(liste[1], (TPoint{4, 4}));
}

TEST(AjouteCandidatsInvasion, TheComputersCandidatesWithAnInvasionValueOfEitherSide) {
  const TPlateau goban = position(kChaine);
  pointscandidatsordi = cartezero;
  for (const TPoint p : {TPoint{2, 2}, TPoint{3, 3}, TPoint{6, 6}, TPoint{8, 8}})
    pointscandidatsordi[i(p.x, p.y)] = 1;
  TCarteEntiers joueur = cartenulleentiers, ordi = cartenulleentiers;
  joueur[i(2, 2)] = 10;
  ordi[i(8, 8)] = 5;
  joueur[i(3, 3)] = 10;
  joueur[i(7, 7)] = 10;  // not a candidate
  ordi[i(6, 6)] = -5;
  TListeNoeud liste;
  liste.vide();
  liste.ajoute(3, 3);
  ajoutecandidatsinvasion(joueur, ordi, noir, blanc, liste, goban);
  EXPECT_EQ(points(liste), (Points{{3, 3}, {2, 2}, {8, 8}}));
  pointscandidatsordi = cartezero;
}

// The search line: black (5, 5) at depth 1 beside white's (3, 6)-(4, 6), (8, 2) at depth 2,
// (2, 2) at depth 3.
TEST(MarqueVoisinageCoupsJoues, TheSquaresAroundTheLineAndTheLibertiesOfTheChainsBeside) {
  const TPlateau goban = position(R"(
    .........
    .........
    .....O...
    .....O...
    ....X....
    .........
    .........
    .........
    .........
  )");
  std::array<TPoint, profondeursrecherche> chemin{};
  chemin[1] = TPoint{5, 5};
  chemin[2] = TPoint{8, 2};
  chemin[3] = TPoint{2, 2};
  for (const int32_t profondeur : {3, 2}) {
    marquevoisinagecoupsjoues(goban, chemin, profondeur, 1);
    TCarte attendu = cartezero;
    for (int32_t x = 4; x <= 6; ++x)
      for (int32_t y = 4; y <= 6; ++y) attendu[i(x, y)] = 1;
    for (const TPoint p : {TPoint{2, 6}, TPoint{3, 5}, TPoint{3, 7}, TPoint{4, 7}})
      attendu[i(p.x, p.y)] = 1;
    if (profondeur == 3)
      for (int32_t x = 7; x <= 9; ++x)
        for (int32_t y = 1; y <= 3; ++y) attendu[i(x, y)] = 1;
    EXPECT_EQ(zonecoupsjoues, attendu) << "depth " << profondeur;
  }
  zonecoupsjoues = cartezero;
}

// Black's (5, 5) on the line: its empty neighbour (5, 6) is closed by black but for (5, 7);
// (4, 5) touches white's (4, 4), (6, 5) and (5, 4) have two empty neighbours.
constexpr std::string_view kOeil = R"(
  .........
  .........
  ....X....
  ...O.X...
  ....X....
  .....X...
  .........
  .........
  .........
)";

TEST(AjouteCoupsVoisinsDuChemin, TheLastEmptyPointAroundAnEmptyNeighbourOfALineStone) {
  const TPlateau goban = position(kOeil);
  std::array<TPoint, profondeursrecherche> chemin{};
  chemin[1] = TPoint{5, 5};
  chemin[2] = TPoint{2, 2};  // no stone there any more
  TListeNoeud liste;
  liste.vide();
  ajoutecoupsvoisinsduchemin(goban, chemin, TPoint{}, liste, noir, blanc, blanc, 3);
  EXPECT_EQ(points(liste), (Points{{5, 7}}));
  // The ko point is never appended; a listed point not twice.
  liste.vide();
  ajoutecoupsvoisinsduchemin(goban, chemin, TPoint{5, 7}, liste, noir, blanc, blanc, 3);
  EXPECT_EQ(liste.nombre(), 0);
  liste.ajoute(5, 7);
  ajoutecoupsvoisinsduchemin(goban, chemin, TPoint{}, liste, noir, blanc, blanc, 3);
  EXPECT_EQ(liste.nombre(), 1);
  // Depth 1 has no line yet.
  liste.vide();
  ajoutecoupsvoisinsduchemin(goban, chemin, TPoint{}, liste, noir, blanc, blanc, 1);
  EXPECT_EQ(liste.nombre(), 0);
}

// (3, 3) scores 2 x 3 - 1 = 5 by its weakness, (6, 6) 2 - 1 = 1 by its blur; every other point
// scores -1. The strategy's 50 goes to (6, 6) when its influence owner is the mover under the
// defender strategy or the opponent under the attacker strategy, and puts it first.
TEST(CompleteCandidats, TheStrategyBonusReordersTheBestPoints) {
  struct C {
    const char* nom;
    uint8_t strategie, influence66;
    bool bonus;
  } cas[] = {
      {"defender, (6, 6) the mover's", 1, noir, true},
      {"defender, (6, 6) the opponent's", 1, blanc, false},
      {"attacker, (6, 6) the opponent's", 0, blanc, true},
      {"attacker, (6, 6) the mover's", 0, noir, false},
      {"neutral", 2, noir, false},
  };
  for (const C& c : cas) {
    TPlateau goban = position(kChaine);
    estdebutpartie = 0;
    strategiecourante = c.strategie;
    carteinfluence.fill(vide);
    carteinfluence[i(6, 6)] = c.influence66;
    TCarteEntiers flou = cartenulleentiers;
    flou[i(6, 6)] = 2;
    TCarte faiblesse = cartezero, zero = cartezero;
    faiblesse[i(3, 3)] = 3;
    TListeNoeud liste;
    liste.vide();
    completecandidats(zero, 5, noir, blanc, goban, liste, cartenulleentiers, flou, zero, zero,
                      faiblesse);
    EXPECT_EQ(points(liste), c.bonus ? (Points{{6, 6}, {3, 3}}) : (Points{{3, 3}, {6, 6}}))
        << c.nom;
  }
  carteinfluence.fill(vide);
  strategiecourante = 2;
}

// The player's best empty points: two by weakness and blur, then three by invasion defence and
// separation that are not listed yet.
TEST(AjouteMeilleursVides, TwoByTheFirstScoreThenThreeNewOnesByTheSecond) {
  const TPlateau goban = position(kChaine);
  TCarteEntiers flou = cartenulleentiers, separation = cartenulleentiers;
  TCarte faiblesse = cartezero, defense = cartezero;
  faiblesse[i(2, 2)] = 2;  // 3
  flou[i(3, 3)] = 3;       // 2
  flou[i(7, 1)] = 2;       // 1: third, not taken
  separation[i(2, 2)] = 50;
  defense[i(7, 7)] = 30;
  separation[i(8, 8)] = 20;
  defense[i(6, 6)] = 10;
  separation[i(9, 1)] = 5;  // fourth, not taken
  TListeCoords<300> liste;
  liste.vide();
  ajoutemeilleursvides(2, 3, goban, liste, separation, flou, defense, faiblesse);
  EXPECT_EQ(points(liste), (Points{{2, 2}, {3, 3}, {7, 7}, {8, 8}, {6, 6}}));
}

}  // namespace
}  // namespace moteur::essai
