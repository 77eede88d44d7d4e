#include <gtest/gtest.h>

#include <array>
#include <random>

#include "tests/engine/primitives/outils.h"

namespace moteur {
namespace {

using essai::points;
using essai::position;
using essai::tableconforme;
using tessaro::test::diagramFromBoard;

const char* const oeilunechaine = R"(
    .X...
    XX...
    .....
    .....
    .....)";

TEST(Jeu, OwnEyeRefusedExceptWhenReplayingTheRecord) {
  TPlateau goban = position(oeilunechaine);
  const TPlateau avant = goban;
  TListeChaine captures;
  jouecoupsansinfochaines(captures, goban, 1, 1, noir, blanc);
  EXPECT_EQ(goban, avant);
  EXPECT_EQ(captures.nombre(), 0);
  rejouecoupdelapartie(captures, goban, 1, 1, noir, blanc);
  EXPECT_EQ(goban[indice(1, 1)], noir);
}

// (1,1) touches the chains {(2,1),(3,1),(3,2)} and {(1,2),(1,3),(2,3)}, which also enclose
// the diagonal point (2,2): filling one of two shared eyes is refused.
TEST(Jeu, OneOfTwoEyesSharedByTwoChains) {
  TPlateau goban = position(R"(
      .XX..
      X.X..
      XX...
      .....
      .....)");
  TListeChaine captures;
  jouecoupsansinfochaines(captures, goban, 1, 1, noir, blanc);
  EXPECT_EQ(goban[indice(1, 1)], vide);
  // Without the second chain's stone (2,3) the diagonal is open: the stone stays.
  goban = position(R"(
      .XX..
      X....
      XX...
      .....
      .....)");
  jouecoupsansinfochaines(captures, goban, 1, 1, noir, blanc);
  EXPECT_EQ(goban[indice(1, 1)], noir);
}

TEST(Jeu, ReplayCapturesTheChainInAtariOnly) {
  // White (1,1)-(1,2) has one liberty, (1,3); white (1,4) keeps one after the move.
  TPlateau goban = position(R"(
      OO.O.
      XX.X.
      .....
      .....
      .....)");
  TListeChaine captures;
  rejouecoupdelapartie(captures, goban, 1, 3, noir, blanc);
  EXPECT_EQ(goban[indice(1, 3)], noir);
  EXPECT_EQ(goban[indice(1, 1)], vide);
  EXPECT_EQ(goban[indice(1, 2)], vide);
  EXPECT_EQ(goban[indice(1, 4)], blanc);
  EXPECT_EQ(captures.nombre(), 2);
  const auto liste = points(captures);
  EXPECT_TRUE(std::find(liste.begin(), liste.end(), TPoint{1, 1}) != liste.end());
  EXPECT_TRUE(std::find(liste.begin(), liste.end(), TPoint{1, 2}) != liste.end());
}

// The record stores a pass as (0, 0), and a damaged record may hold a point beyond the board
// size: the replay puts nothing, takes nothing, and touches no byte around the board.
TEST(Jeu, ReplayOfAPassOrAPointOffTheBoardChangesNothing) {
  struct Entoure {
    std::array<uint8_t, 20> avant;
    TPlateau goban;
    std::array<uint8_t, 20> apres;
  };
  const TPoint cas[] = {{0, 0}, {0, 3}, {3, 0}, {6, 1}, {1, 6}, {6, 6}, {19, 19}};
  for (const TPoint p : cas) {
    static Entoure e;
    e.avant.fill(vide);
    e.apres.fill(vide);
    e.goban = position(R"(
        .X...
        X....
        .....
        .....
        .....)");
    const Entoure copie = e;
    TListeChaine captures;
    captures.ajoute(4, 4);  // a count left from an earlier move is reset
    rejouecoupdelapartie(captures, e.goban, p.x, p.y, noir, blanc);
    EXPECT_EQ(e.goban, copie.goban) << p;
    EXPECT_EQ(e.avant, copie.avant) << p;
    EXPECT_EQ(e.apres, copie.apres) << p;
    EXPECT_EQ(captures.nombre(), 0) << p;
  }
}

TEST(Jeu, SuicideRefusedByEveryVariant) {
  // White on (1,1) has no liberty and captures nothing; it would leave black (2,1) with the
  // single liberty (2,2), which the atari list must not keep.
  const char* d = R"(
      .X...
      X....
      O....
      .....
      .....)";
  TListeChaine captures, ataris;
  TPlateau goban = position(d);
  const TPlateau avant = goban;
  jouecoupsansinfochaines(captures, goban, 1, 1, blanc, noir);
  EXPECT_EQ(goban, avant);
  rejouecoupdelapartie(captures, goban, 1, 1, blanc, noir);
  EXPECT_EQ(goban, avant);
  ataris.ajoute(4, 4);
  jouecoupetlisteatari(captures, ataris, 0, goban, 1, 1, blanc, noir);
  EXPECT_EQ(goban, avant);
  EXPECT_EQ(ataris.nombre(), 1);
  // Occupied point: nothing happens.
  rejouecoupdelapartie(captures, goban, 1, 2, blanc, noir);
  EXPECT_EQ(goban, avant);
}

// A capture that does not fit in the caller's list is refused like a suicide: the stones
// taken so far go back and the point stays empty.
TEST(Jeu, CaptureBeyondTheListCapacityIsRefused) {
  TPlateau goban = position(R"(
      OOO.X
      XXXXX
      .....
      .....
      .....)");
  const TPlateau avant = goban;
  TListeCoords<2> petite;
  rejouecoupdelapartie(petite, goban, 1, 4, noir, blanc);
  EXPECT_EQ(goban, avant) << diagramFromBoard(goban, 5);
  EXPECT_EQ(petite.nombre(), 0);
  TListeCoords<3> juste;
  rejouecoupdelapartie(juste, goban, 1, 4, noir, blanc);
  EXPECT_EQ(juste.nombre(), 3);
  EXPECT_EQ(goban[indice(1, 1)], vide);
}

TEST(Jeu, AtariListOfThePossibleEyeTest) {
  // Black (1,3) captures white (1,1)-(1,2) and puts white (1,4) in atari on (1,5).
  TPlateau goban = position(R"(
      OO.O.
      XX.X.
      .....
      .....
      .....)");
  TListeChaine captures, ataris;
  jouecoupetlisteatari(captures, ataris, 0, goban, 1, 3, noir, blanc);
  EXPECT_EQ(goban[indice(1, 3)], noir);
  EXPECT_EQ(captures.nombre(), 2);
  ASSERT_EQ(ataris.nombre(), 1);
  EXPECT_EQ(ataris[1], (TPoint{1, 5}));
}

TEST(Jeu, AtariGoPlayReportsTheCaptureAndRemovesNothing) {
  TPlateau goban = position(R"(
      XO...
      .X...
      .....
      .....
      .....)");
  uint8_t prise = 9;
  jouecoupatarigo(prise, goban, 1, 3, noir, blanc);
  EXPECT_EQ(prise, 1);
  EXPECT_EQ(goban[indice(1, 3)], noir);
  EXPECT_EQ(goban[indice(1, 2)], blanc);
  EXPECT_EQ(infochaines[indice(1, 2)].libertes, 0);
  EXPECT_EQ(tableconforme(goban), "");

  goban = position(R"(
      XO...
      .X...
      .....
      .....
      .....)");
  const TInfoChaines table = infochaines;
  jouecoupatarigosansprise(prise, goban, 1, 3, noir, blanc);
  EXPECT_EQ(prise, 1);
  EXPECT_EQ(goban[indice(1, 3)], vide);
  EXPECT_EQ(infochaines, table);
}

// The Atari Go play keeps the chain table as a rebuild would have it: merges with a lone
// stone, with bigger chains, enemy liberties taken, and a stone without liberties refused.
TEST(Jeu, AtariGoPlayKeepsTheTableCurrent) {
  struct Cas {
    int32_t x, y;
    uint8_t couleur;
    bool pose;
    uint8_t prise;
  } const cas[] = {
      {3, 3, noir, true, 0},    // no own neighbour, takes a white liberty
      {2, 3, noir, true, 0},    // joins the lone stone (3,3) and the big chain
      {4, 4, noir, true, 0},    // no own neighbour
      {1, 1, blanc, false, 0},  // no liberty: refused
      {5, 5, blanc, true, 0},   // alone in the corner
      {5, 4, blanc, true, 0},   // joins the lone stone (5,5) only
      {4, 5, noir, true, 0},    // white (5,4)-(5,5) left with one liberty
      {5, 3, noir, true, 1},    // and that one taken: reported, nothing removed
  };
  TPlateau goban = position(R"(
      .X...
      XX.O.
      ...O.
      .....
      .....)");
  for (const Cas& c : cas) {
    uint8_t prise = 9;
    jouecoupatarigo(prise, goban, c.x, c.y, c.couleur, static_cast<uint8_t>(1 - c.couleur));
    EXPECT_EQ(goban[indice(c.x, c.y)] == c.couleur, c.pose) << c.x << "," << c.y;
    EXPECT_EQ(prise, c.prise);
    EXPECT_EQ(tableconforme(goban), "") << c.x << "," << c.y << "\n" << diagramFromBoard(goban, 5);
  }
}

struct CasClasse {
  const char* nom;
  const char* diagramme;
  int32_t x, y;
  int32_t attendu;
  uint8_t pose;  // board value at (x, y) afterwards
};

const CasClasse casclasses[] = {
    {"captures", R"(
        O....
        X....
        .....
        .....
        .....)",
     1, 2, 1, noir},
    {"atari, last liberty away from the move", R"(
        O....
        .....
        .....
        .....
        .....)",
     1, 2, 2, noir},
    {"atari, last liberty next to the move", R"(
        .....
        OOX..
        XX...
        .....
        .....)",
     1, 2, 0, noir},
    {"own eye", R"(
        .X...
        XX...
        .....
        .....
        .....)",
     1, 1, -1, vide},
    {"suicide", R"(
        .O...
        O....
        .....
        .....
        .....)",
     1, 1, 0, vide},
    {"plain move", R"(
        .....
        .....
        .....
        .....
        .....)",
     3, 3, 0, noir},
};

TEST(Jeu, MoveClasses) {
  for (const CasClasse& c : casclasses) {
    TPlateau goban = position(c.diagramme);
    int32_t resultat = 99;
    testecoupatari(resultat, goban, c.x, c.y, noir, blanc);
    EXPECT_EQ(resultat, c.attendu) << c.nom;
    EXPECT_EQ(goban[indice(c.x, c.y)], c.pose) << c.nom;
  }
}

TEST(Jeu, MoveClassWithAMapOfAllowedLiberties) {
  TPlateau goban = position(casclasses[2].diagramme);
  TCarte carte = cartezero;
  int32_t resultat = 99;
  testecoupataricarte(resultat, carte, goban, 1, 2, noir, blanc);
  EXPECT_EQ(resultat, 2);  // (1,1) not in the map
  goban = position(casclasses[2].diagramme);
  carte[indice(1, 1)] = 1;
  testecoupataricarte(resultat, carte, goban, 1, 2, noir, blanc);
  EXPECT_EQ(resultat, 0);
}

}  // namespace
}  // namespace moteur

namespace moteur {
namespace {

// Random games: the replay of the record takes the same stones as the play primitive that
// keeps the chain table, and refuses the same moves.
TEST(Jeu, ReplayAgreesWithThePlayPrimitive) {
  std::mt19937 hasard(77);
  essai::prepare(9);
  static TListeChaine a, b;
  int captures = 0;
  for (int partie = 0; partie < 20; ++partie) {
    TPlateau goban = gobanvide;
    calculeinfochaines(goban);
    uint8_t trait = noir;
    for (int coup = 0; coup < 120; ++coup) {
      const int32_t x = 1 + static_cast<int32_t>(hasard() % 9);
      const int32_t y = 1 + static_cast<int32_t>(hasard() % 9);
      const uint8_t ennemi = static_cast<uint8_t>(1 - trait);
      TPlateau copie = goban;
      rejouecoupdelapartie(a, copie, x, y, trait, ennemi);
      jouecoupmajlibertes(b, goban, x, y, trait, ennemi);
      ASSERT_EQ(copie, goban) << "game " << partie << " move " << coup;
      ASSERT_EQ(a.nombre(), b.nombre());
      captures += a.nombre();
      trait = ennemi;
    }
  }
  EXPECT_GT(captures, 0);
}

// Random Atari Go games: after every play the chain table is what a rebuild gives; a game ends
// at the first capture reported.
TEST(Jeu, AtariGoGamesKeepTheTableCurrent) {
  std::mt19937 hasard(5);
  essai::prepare(7);
  int fins = 0;
  for (int partie = 0; partie < 40; ++partie) {
    TPlateau goban = gobanvide;
    calculeinfochaines(goban);
    uint8_t trait = noir;
    for (int coup = 0; coup < 60; ++coup) {
      const int32_t x = 1 + static_cast<int32_t>(hasard() % 7);
      const int32_t y = 1 + static_cast<int32_t>(hasard() % 7);
      uint8_t prise = 0;
      jouecoupatarigo(prise, goban, x, y, trait, static_cast<uint8_t>(1 - trait));
      ASSERT_EQ(essai::tableconforme(goban), "") << "game " << partie << " move " << coup;
      if (prise != 0 && goban[indice(x, y)] == trait) {
        ++fins;
        break;
      }
      trait = static_cast<uint8_t>(1 - trait);
    }
  }
  EXPECT_GT(fins, 0);
}

}  // namespace
}  // namespace moteur
