// The capture/escape reading of one chain: verdicts on small positions, the shortcuts that
// decide without search, the liberty thresholds per depth, the node budget, and the position
// handed back unchanged.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <string>
#include <vector>

#include "engine/board/chaines.h"
#include "engine/reading/tactique.h"
#include "engine/reading/tactiqueinterne.h"
#include "tests/common/diagram.h"
#include "tests/engine/board/preparation.h"

namespace moteur {
namespace {

using essai::preparediagramme;
using tessaro::test::diagramFromBoard;

// Reads the chain on (x, y) and checks that the board, the chain table and the widening switch
// come back as they were; returns the verdict and the moves tried.
struct Lecture {
  bool capture = false;
  int32_t noeuds = 0;
};
Lecture lit(int32_t x, int32_t y, int32_t profondeur, int32_t largeur, uint8_t couleur,
            TPoint interdit = {}) {
  const TPlateau avant = gobancourant;
  const TInfoChaines infoavant = infochaines;
  const uint8_t tableavant = tablelectureactive;
  const int32_t noeudsavant = noeudslecturelocale;
  const int32_t decisionavant = noeudsdecision;
  Lecture l;
  l.capture = lecturetactique(gobancourant, x, y, profondeur, largeur, couleur, interdit);
  l.noeuds = noeudslecturelocale - noeudsavant;
  EXPECT_EQ(noeudsdecision - decisionavant, l.noeuds);
  EXPECT_EQ(diagramFromBoard(gobancourant, configpartie.taille),
            diagramFromBoard(avant, configpartie.taille));
  EXPECT_TRUE(infochaines == infoavant);
  EXPECT_EQ(tablelectureactive, tableavant);
  return l;
}

TEST(LargeursParNiveau, ThresholdsPerDepth) {
  std::array<int32_t, 30> t{};
  largeursparniveau(t, 7, 5);
  EXPECT_EQ(std::vector<int32_t>(t.begin() + 1, t.begin() + 12),
            (std::vector<int32_t>{5, 5, 5, 5, 4, 3, 2, 2, 2, 2, 2}));
  t.fill(0);
  largeursparniveau(t, 12, 7);
  EXPECT_EQ(std::vector<int32_t>(t.begin() + 1, t.begin() + 17),
            (std::vector<int32_t>{7, 7, 7, 5, 4, 3, 3, 3, 2, 2, 2, 2, 2, 2, 2, 2}));
  t.fill(0);
  largeursparniveau(t, 3, 8);
  EXPECT_EQ(std::vector<int32_t>(t.begin() + 1, t.begin() + 8),
            (std::vector<int32_t>{4, 3, 2, 2, 2, 2, 2}));
}

TEST(LectureTactique, AtariWithAttackerToMoveNeedsNoSearch) {
  preparediagramme(R"(
  .........
  .........
  .........
  ....X....
  ...XO....
  ....X....
  .........
  .........
  .........
)");
  const Lecture sansko = lit(5, 5, 7, 5, blanc);
  EXPECT_TRUE(sansko.capture);
  EXPECT_EQ(sansko.noeuds, 0);
  // With a ko point elsewhere the reading runs, and still captures.
  const Lecture avecko = lit(5, 5, 7, 5, blanc, TPoint{1, 1});
  EXPECT_TRUE(avecko.capture);
  EXPECT_GT(avecko.noeuds, 0);
  // When the capturing point itself is forbidden the attacker has no move: escaped.
  EXPECT_FALSE(lit(5, 5, 7, 5, blanc, TPoint{5, 6}).capture);
}

TEST(LectureTactique, LadderShortcutAndBreaker) {
  // White (5, 5) in atari with black to have moved last: white extends into a ladder.
  preparediagramme(R"(
  .........
  .........
  .........
  ....X....
  ...XO....
  ....XX...
  .........
  .........
  .........
)");
  const Lecture echelle = lit(5, 5, 7, 5, noir);
  EXPECT_TRUE(echelle.capture);
  EXPECT_EQ(echelle.noeuds, 0);  // decided by the ladder reader before any move
  gobancourant[indice(3, 8)] = blanc;
  calculeinfochaines(gobancourant);
  EXPECT_FALSE(lit(5, 5, 7, 5, noir).capture);
}

TEST(LectureTactique, ReachableLibertiesAboveTheWidthEscape) {
  struct Cas {
    const char* diagramme;
    int32_t largeur;
    bool capture;
  };
  // A lone white stone on an open board reaches 6 liberties by extending; one on the edge 4.
  const Cas cas[] = {
      {R"(
  .........
  .........
  .........
  .........
  ....O....
  .........
  .........
  .........
  .........
)",
       5, false},
      {R"(
  .........
  .........
  .........
  .........
  ....O....
  .........
  .........
  .........
  .........
)",
       4, false},
      // Next to one black stone: every extension reaches 5 liberties, above width 4.
      {R"(
  .........
  .........
  .........
  .........
  ...XO....
  .........
  .........
  .........
  .........
)",
       4, false},
      // Surrounded on three sides with the fourth a dead end: captured.
      {R"(
  .........
  .........
  .........
  ...XX....
  ..XOOX...
  ...X.X...
  ....X....
  .........
  .........
)",
       5, true},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.diagramme);
    preparediagramme(c.diagramme);
    EXPECT_EQ(lit(5, 5, 7, c.largeur, noir).capture, c.capture);
  }
}

TEST(LectureTactique, NetAroundTwoLiberties) {
  // White (5, 5)-(5, 6) with two liberties after black's net: the attacker to move captures.
  preparediagramme(R"(
  .........
  .........
  .........
  ....XX...
  ...XOO...
  ....X..X.
  .........
  .........
  .........
)");
  EXPECT_TRUE(lit(5, 5, 7, 5, blanc).capture);
  // With the owner to move it runs out.
  EXPECT_FALSE(lit(5, 5, 7, 5, noir).capture);
}

TEST(LectureTactique, PerPointCacheIsFilledAndSharedByTheChain) {
  preparediagramme(R"(
  .........
  .........
  .........
  ....XX...
  ...XOO...
  ....X..X.
  .........
  .........
  .........
)");
  cachelectureactif = 1;
  hashzonelecture = 0;
  lit(5, 5, 7, 5, noir);
  cachelectureactif = 0;
  const size_t blancs = 1;  // white target chains use the second half
  const auto& zone = tablelecturetactique[blancs][indice(5, 5)];
  EXPECT_EQ(zone[indice(5, 5)], 1);
  int32_t coups = 0;
  for (uint8_t v : zone) coups += v;
  EXPECT_GT(coups, 1);  // the moves of the reading, beside the point itself
  const TCacheLecture& fiche = cachelectureparpoint[blancs][indice(5, 5)];
  EXPECT_GT(fiche[0].valeur, 0);
  for (int32_t k = 2; k <= fiche[0].valeur; ++k) EXPECT_LT(fiche[k - 1].cle, fiche[k].cle);
  // The other stone of the chain received the same record and zone.
  EXPECT_TRUE(tablelecturetactique[blancs][indice(5, 6)] == zone);
  EXPECT_TRUE(cachelectureparpoint[blancs][indice(5, 6)] == fiche);
}

TEST(LectureTactique, NodeBudgetFlagOnlyWhenExceeded) {
  // A white stone with two liberties on a small board: the reading tries a handful of moves.
  preparediagramme(R"(
  .......
  .......
  ..X....
  ..XO...
  ...X...
  .......
  .......
)");
  tablelectureactive = 1;
  lecturebudgetdepasse = 0;
  const Lecture libre = lit(4, 4, 7, 5, blanc);
  ASSERT_EQ(budgetlecturetactique, budgetlecturetactiquejeu);
  EXPECT_EQ(lecturebudgetdepasse, 0);
  const int32_t n = libre.noeuds;
  ASSERT_GE(n, 2) << "the position must need a search";
  // A budget of exactly the moves tried is not exceeded: same verdict, same moves, no flag.
  budgetlecturetactique = n;
  const Lecture juste = lit(4, 4, 7, 5, blanc);
  EXPECT_EQ(lecturebudgetdepasse, 0);
  EXPECT_EQ(juste.capture, libre.capture);
  EXPECT_EQ(juste.noeuds, n);
  // One move fewer, and nothing at all: the flag goes up, and each reading went past its
  // budget.
  for (const int32_t budget : {n - 1, 0}) {
    lecturebudgetdepasse = 0;
    budgetlecturetactique = budget;
    const Lecture l = lit(4, 4, 7, 5, blanc);
    EXPECT_EQ(lecturebudgetdepasse, 1) << budget;
    EXPECT_GT(l.noeuds, budget);
  }
  // The flag stays set until someone clears it, even after a reading within its budget.
  budgetlecturetactique = n;
  lit(4, 4, 7, 5, blanc);
  EXPECT_EQ(lecturebudgetdepasse, 1);
  // The per-move set-up gives the game's budget back.
  preparediagramme(".\n");
  EXPECT_EQ(budgetlecturetactique, budgetlecturetactiquejeu);
}

// Runs one generator on the chain at (x, y) of the prepared position at depth d (threshold
// `seuil` from depth 1, depth limit 7), gives the board back when the owner's generator filled
// outer liberties, and checks the position comes back as it was. Returns the code and the list.
struct Generation {
  int32_t code = 0;
  std::vector<TPoint> coups;
};
Generation genere(bool proprietaire, int32_t x, int32_t y, TPoint interdit = {},
                  TPoint precedent = {}, int32_t d = 1, int32_t seuil = 4) {
  const TPlateau avant = gobancourant;
  const TInfoChaines infoavant = infochaines;
  lecture::TLectureTactique& etat = lecture::etat;
  etat.plateau = &gobancourant;
  etat.xcible = x;
  etat.ycible = y;
  etat.couleurchaine = gobancourant[indice(x, y)];
  etat.couleurattaquant = etat.couleurchaine == noir ? blanc : noir;
  etat.profondeurmax = 7;
  etat.profondeurbonus = 0;
  etat.motiftrouve = 0;
  etat.coupsjoues.fill(TPoint{});
  etat.refutations.fill(TPoint{});
  etat.zonelocale.vide();
  largeursparniveau(etat.seuilslibertes, 7, seuil);
  static lecture::TListeCandidats liste;
  static TPlateau copieplateau;
  static TInfoChaines copieinfochaines;
  lecture::TGeneration sortie;
  sortie.copieplateau = &copieplateau;
  sortie.copieinfochaines = &copieinfochaines;
  if (proprietaire)
    lecture::generecoupsdefense(TListe(liste), interdit, precedent, d, sortie);
  else
    lecture::generecoupsattaque(TListe(liste), interdit, precedent, d, sortie);
  if (sortie.plateaumodifie) {
    gobancourant = copieplateau;
    infochaines = copieinfochaines;
  }
  EXPECT_EQ(diagramFromBoard(gobancourant, taille()), diagramFromBoard(avant, taille()));
  EXPECT_TRUE(infochaines == infoavant);
  return {sortie.code, essai::points(TListe(liste))};
}

// The owner's generator at a shallow depth: a chain with more liberties than the threshold
// escapes before any move is listed, even when an outer liberty is filled first.
TEST(GenereCoupsDefense, MoreLibertiesThanTheThresholdEscapeAtOnce) {
  // The white pair (5, 4)-(5, 5) has 5 liberties; (5, 3) sits among strong black stones and
  // is filled by the generator, which leaves 4, and no extension gains more than it gives.
  // The threshold is 4. Its liberties (4, 4)-(4, 5) and (6, 4)-(6, 5) touch each other, so
  // the enclosure test has no verdict and the pair is free to run.
  preparediagramme(R"(
  .........
  .........
  .........
  .XX..XX..
  .X.OOX...
  .XX..XX..
  .........
  .........
  .........
)");
  niveaureel = 10;
  ASSERT_EQ(infochaines[indice(5, 5)].libertes, 5);
  const Generation g = genere(true, 5, 5);
  EXPECT_EQ(g.code, 1);
  EXPECT_EQ(g.coups.size(), 5u);  // the liberties only
}

// The enclosure test of the owner's generator (a chain of three or more liberties, no weak
// neighbour, no forbidden point): captured only when every liberty is a dead end.
TEST(GenereCoupsDefense, EnclosureTest) {
  niveaureel = 10;
  struct Cas {
    const char* nom;
    const char* diagramme;
    TPoint chaine;
    int32_t code;
  };
  const Cas cas[] = {
      // A straight-three eye and no outside liberty: the middle point makes two eyes, so the
      // chain is not captured with its owner to move (the middle liberty has two empty
      // neighbours: no verdict).
      {"big eye",
       R"(
  XXXXXXX..
  XOOOOOX..
  XO...OX..
  XOOOOOX..
  XXXXXXX..
  .........
  .........
  .........
  .........
)",
       {2, 2},
       0},
      // Every liberty is a dead end against one strong black chain; the only further point
      // (4, 5) does not help: white is captured whatever it plays.
      {"real enclosure",
       R"(
  XXXXXXXXX
  XX.OOOO.X
  XXXX.XXXX
  .........
  .........
  .........
  .........
  .........
  .........
)",
       {2, 4},
       3},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    preparediagramme(c.diagramme);
    EXPECT_EQ(genere(true, c.chaine.x, c.chaine.y).code, c.code);
  }
}

// The attacker's generator lists the liberties of the owner's stones in atari, and the
// liberty of the owner's last move, but never the forbidden point: after a ko capture the
// only liberty of the capturing stone is the retake the attacker may not play yet.
TEST(GenereCoupsAttaque, KoRetakeIsNotListedAfterAKoCapture) {
  // White (4, 3) has just taken a black stone on (4, 4): black may not retake at once. The
  // target is the white stone (7, 7), three liberties.
  preparediagramme(R"(
  .........
  .........
  ..XO.....
  .XO.O....
  ..XO.....
  ......X..
  ......O..
  .........
  .........
)");
  niveaureel = 10;
  const TPoint ko{4, 4}, prise{4, 3};
  ASSERT_EQ(infochaines[indice(prise.x, prise.y)].libertes, 1);
  const Generation g = genere(false, 7, 7, ko, prise, 2);
  EXPECT_EQ(g.code, 0);
  for (const TPoint& p : {TPoint{8, 7}, TPoint{7, 8}, TPoint{7, 6}})
    EXPECT_NE(std::find(g.coups.begin(), g.coups.end(), p), g.coups.end()) << p;
  EXPECT_EQ(std::find(g.coups.begin(), g.coups.end(), ko), g.coups.end());
  // With the ko lifted, the retake is a move like any other.
  const Generation libre = genere(false, 7, 7, {}, prise, 2);
  EXPECT_NE(std::find(libre.coups.begin(), libre.coups.end(), ko), libre.coups.end());
}

// Every chain of a few scattered positions, read with either side first: the position always
// comes back unchanged (checked inside lit).
TEST(LectureTactique, PositionGivenBackOnRandomPositions) {
  std::mt19937 hasard(2024);
  for (int32_t partie = 0; partie < 25; ++partie) {
    TPlateau goban;
    goban.fill(vide);
    for (int32_t k = 0; k < 110; ++k)
      goban[indice(static_cast<int32_t>(hasard() % 19) + 1,
                   static_cast<int32_t>(hasard() % 19) + 1)] = static_cast<uint8_t>(hasard() % 2);
    essai::prepare(19, &goban, 10);
    for (int32_t x = 1; x <= 19; ++x)
      for (int32_t y = 1; y <= 19; ++y) {
        const int32_t p = indice(x, y);
        if (gobancourant[p] == vide || infochaines[p].pierres == 0 || infochaines[p].libertes > 5)
          continue;
        lit(x, y, 7, 5, blanc);
        lit(x, y, 7, 5, noir, TPoint{partie % 19 + 1, 1});
        if (HasFailure()) return;
      }
  }
}

// Candidate lists longer than fifty moves are ordered whole: the best move, listed last, comes
// first.
TEST(TriCoups, LongListsAreOrderedWhole) {
  essai::prepare(19);
  // Black (10, 10) in atari among white stones; its liberty (10, 11).
  gobancourant[indice(9, 10)] = gobancourant[indice(11, 10)] = gobancourant[indice(10, 9)] = blanc;
  gobancourant[indice(10, 10)] = noir;
  calculeinfochaines(gobancourant);
  TListeChaine liste;
  for (int32_t x = 2; x <= 16 && liste.nombre() < 59; ++x)
    for (int32_t y = 2; y <= 5 && liste.nombre() < 59; ++y) liste.ajoute(x, y);
  liste.ajoute(10, 11);
  TCarte carte = cartezero;

  // The owner (white) scores the capture of the black stone above plain extensions.
  uint8_t mode = 1;
  lecture::triecoupsdefense(mode, 0, gobancourant, carte, blanc, liste);
  EXPECT_EQ(liste[1], (TPoint{10, 11}));
  EXPECT_EQ(liste.nombre(), 60);
  EXPECT_EQ(mode, 0);

  // The attacker (white, against the black stone marked as the target) scores contacts.
  TListeChaine attaque;
  for (int32_t k = 1; k <= 59; ++k) attaque.ajoute(liste[k + 1].x, liste[k + 1].y);
  attaque.ajoute(10, 11);
  carte[indice(10, 10)] = 1;
  lecture::triecoupsattaque(gobancourant, carte, noir, attaque);
  EXPECT_EQ(attaque[1], (TPoint{10, 11}));
}

}  // namespace
}  // namespace moteur
