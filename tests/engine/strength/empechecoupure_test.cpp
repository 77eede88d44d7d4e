// The cut-prevention criterion: the liberty reading of a cutting stone, the defence test of a
// candidate, the shapes that are cuts and those that are not, the values written and the state
// the criterion gives back.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/engine/strength/outils.h"

namespace moteur {
namespace {

using essai::positionforce;

using TCartesEssai = std::array<TCarte, 361>;

// White's (5, 4) peeps between black's (4, 4) and (6, 4): the cut is on (5, 5). Around it the
// board is open: white's stone there runs out three times whatever black blocks.
constexpr const char* kOuvert = R"(
.........
.........
.........
..XX.....
...O.....
..XX.....
.........
.........
.........)";
// The same peep into a closed space: from (5, 5) white can reach (4, 5) with (3, 5) and (4, 6)
// behind it, or (6, 5) with (7, 5) and (6, 6) behind it, and black keeps it to two stones.
// White's (5, 4) breathes through (5, 3) on the left.
constexpr const char* kFerme = R"(
XXXXXXXXX
XXXXXXXXX
XXXX.XXXX
XXXX..XXX
...O.XXXX
XXXX..XXX
XXXX.XXXX
XXXXXXXXX
XXXXXXXXX)";
// The peep of kOuvert on the first line: white's (5, 1) between black's (4, 1) and (6, 1).
constexpr const char* kBord = R"(
.........
.........
.........
X........
O........
X........
.........
.........
.........)";

const int32_t i55 = indice(5, 5);
const TPoint p55{5, 5};

TEST(LectureLibertesCoupe, OpenSpaceGivesThreeExtensionsAClosedOneTwo) {
  struct Cas {
    const char* nom;
    const char* diagramme;
    int32_t attendu;
  };
  for (const Cas& c : {Cas{"open", kOuvert, 3}, Cas{"closed", kFerme, 2}}) {
    SCOPED_TRACE(c.nom);
    TPlateau goban = positionforce(c.diagramme, 7);
    const essai::Instantane avant = essai::Instantane::de(goban);
    EXPECT_EQ(lecturelibertescoupe(blanc, noir, goban, profondeurcoupure, 5, 5), c.attendu);
    EXPECT_TRUE(essai::Instantane::de(goban) == avant);
    // Starting from a stone already on the point reads the same.
    TListeChaine captures;
    jouecoupmajlibertes(captures, goban, 5, 5, blanc, noir);
    EXPECT_EQ(lecturelibertescoupe(blanc, noir, goban, profondeurcoupure, 5, 5), c.attendu);
  }
}

TEST(LectureLibertesCoupe, ARefusedOrForeignPointReadsZero) {
  TPlateau goban = positionforce(R"(
.X.......
X........
.........
..XX.....
...O.....
..XX.....
.........
.........
.........)",
                                 7);
  const essai::Instantane avant = essai::Instantane::de(goban);
  EXPECT_EQ(lecturelibertescoupe(blanc, noir, goban, profondeurcoupure, 1, 1), 0);  // suicide
  EXPECT_EQ(lecturelibertescoupe(blanc, noir, goban, profondeurcoupure, 4, 4), 0);  // black
  EXPECT_EQ(lecturelibertescoupe(blanc, noir, goban, 0, 5, 5), 0);  // no ply to read
  EXPECT_TRUE(essai::Instantane::de(goban) == avant);
}

TEST(TestParadeCoupure, TheCuttingPointItselfAlwaysDefends) {
  for (const char* diagramme : {kOuvert, kFerme}) {
    TPlateau goban = positionforce(diagramme, 7);
    const essai::Instantane avant = essai::Instantane::de(goban);
    EXPECT_EQ(testparadecoupure(blanc, noir, goban, profondeurcoupure, 5, 5, 5, 5), 0);
    // An occupied point is no defence; a point far away leaves the cut its three extensions.
    EXPECT_EQ(testparadecoupure(blanc, noir, goban, profondeurcoupure, 5, 4, 5, 5), 100);
    EXPECT_TRUE(essai::Instantane::de(goban) == avant);
  }
  TPlateau goban = positionforce(kOuvert, 7);
  EXPECT_EQ(testparadecoupure(blanc, noir, goban, profondeurcoupure, 9, 9, 5, 5), 3);
  // Black's stone on (5, 6) leaves white's cut two open sides to run into.
  EXPECT_EQ(testparadecoupure(blanc, noir, goban, profondeurcoupure, 5, 6, 5, 5), 3);
}

// The criterion on a position at a level, black the computer: the two black stones of the
// peep in large groups 1 and 2, the territory map giving black (5, 5) and its neighbours, the
// computer's only candidate (5, 5) unless a test says otherwise.
struct Coupure {
  explicit Coupure(const char* diagramme, int32_t niveau = 7)
      : goban(positionforce(diagramme, niveau)) {
    carteterritoire.fill(vide);
    carteinfluence.fill(vide);
    carteterritoire[i55] = noir;
    voisinstable(5, 5, [](int32_t, int32_t, int32_t i) {
      carteterritoire[i] = noir;
      return false;
    });
    faiblesordi = cartezero;
    pointscandidatsordi = cartezero;
    pointscandidatsordi[i55] = 1;
    for (TAppartenanceGroupe& g : grandsgroupes) g = TAppartenanceGroupe{};
    for (int32_t x = 1; x <= taille(); ++x)
      for (int32_t y = 1; y <= taille(); ++y) {
        const int32_t p = indice(x, y);
        if (goban[p] == noir)
          grandsgroupes[p] = TAppartenanceGroupe{y <= 4 && x <= 4 ? 1 : 2, 1, noir};
      }
    survie = fortification = invasion = cartenulleentiers;
    morts = std::make_unique<TCartesEssai>();
    mortsbis = std::make_unique<TCartesEssai>();
    morts->fill(cartezero);
    mortsbis->fill(cartezero);
    maxempechecoupure = 0;
  }
  // Runs the criterion on a map full of 9s; expects everything it plays on back.
  void lance() {
    const essai::Instantane avant = essai::Instantane::de(goban);
    const TCarte territoire = carteterritoire, influence = carteinfluence;
    carte.fill(9);
    // The player's arrays are not read: every point of them marks every stone.
    static const std::unique_ptr<TCartesEssai> joueur = [] {
      auto c = std::make_unique<TCartesEssai>();
      TCarte tout;
      tout.fill(1);
      c->fill(tout);
      return c;
    }();
    empechecoupure(goban, carte, survie, fortification, invasion, noir, blanc, *morts, *joueur,
                   *mortsbis, *joueur, candidats);
    EXPECT_TRUE(essai::Instantane::de(goban) == avant);
    EXPECT_EQ(carteterritoire, territoire);
    EXPECT_EQ(carteinfluence, influence);
  }
  // The map with `valeur` on (5, 5) alone.
  static TCarteEntiers seule(int32_t valeur) {
    TCarteEntiers c = cartenulleentiers;
    c[i55] = valeur;
    return c;
  }

  TPlateau goban;
  TCarteEntiers carte{}, survie{}, fortification{}, invasion{};
  std::unique_ptr<TCartesEssai> morts, mortsbis;
  TListeNoeud candidats;
};

TEST(EmpecheCoupure, AViableCutGivesItsValueToTheCuttingPoint) {
  // Cutting, white stands on (5, 5) and its three empty neighbours, all in black's territory:
  // 4 x 20. Closing the point links no weak black stone.
  Coupure c(kOuvert);
  c.lance();
  EXPECT_EQ(c.carte, Coupure::seule(80));
  ASSERT_EQ(c.candidats.nombre(), 1);
  EXPECT_EQ(c.candidats[1], p55);
  EXPECT_EQ(maxempechecoupure, 4);
}

TEST(EmpecheCoupure, PeepsThatAreNoCuts) {
  struct Cas {
    const char* nom;
    const char* diagramme;
    int32_t niveau;
    bool marquemort;  // white's stone flagged dead for the computer's criteria
    bool memegroupe;  // black's two stones in one large group
  };
  for (const Cas& cas : {Cas{"below level 3", kOuvert, 2, false, false},
                         Cas{"stone on the edge", kBord, 7, false, false},
                         Cas{"stone flagged dead", kOuvert, 7, true, false},
                         Cas{"one large group", kOuvert, 7, false, true},
                         Cas{"two extensions only", kFerme, 7, false, false}}) {
    SCOPED_TRACE(cas.nom);
    Coupure c(cas.diagramme, cas.niveau);
    if (cas.marquemort) pionsmortscritereordi[indice(5, 4)] = 1;
    if (cas.memegroupe) grandsgroupes[indice(6, 4)].numero = grandsgroupes[indice(4, 4)].numero;
    c.lance();
    pionsmortscritereordi = cartezero;
    EXPECT_EQ(c.carte, cartenulleentiers);
    EXPECT_EQ(c.candidats.nombre(), 0);
    EXPECT_EQ(maxempechecoupure, 0);
  }
}

TEST(EmpecheCoupure, AnInvasionValueMakesTheCutWithoutReading) {
  // In the closed space white cuts with (5, 5), (4, 5) and (6, 5): 3 x 20.
  Coupure c(kFerme);
  c.invasion[i55] = 5;
  c.lance();
  EXPECT_EQ(c.carte, Coupure::seule(60));
  EXPECT_EQ(maxempechecoupure, 3);
}

TEST(EmpecheCoupure, TheCuttersStonesReadTheComputersAreaInBoardOrder) {
  // White cuts kOuvert's straddle on (5, 5) and fills its neighbours: in board order his stones
  // are (4, 5), (5, 5), (5, 6), (6, 5). Black's area is (7, 5), (6, 6) and (7, 6) alone. (4, 5)
  // and (5, 5) touch none of it; (5, 6) touches (6, 6), reads with the whole area and gives
  // (6, 6) back to neutral; (6, 5) still touches (7, 5) and reads again. Walked from (5, 5)
  // through its neighbour table, (6, 5) would read first with the whole area and give back both
  // its points, leaving (5, 6) nothing to read.
  const TPoint s75{7, 5}, s66{6, 6}, s76{7, 6};
  const auto zone = [&](std::initializer_list<TPoint> points) {
    carteterritoire.fill(vide);
    carteinfluence.fill(vide);
    for (const TPoint& q : points) carteterritoire[indice(q.x, q.y)] = noir;
  };
  TPlateau apres = positionforce(R"(
.........
.........
.........
..XXO....
...OOO...
..XXO....
.........
.........
.........)",
                                 7);
  zone({s75, s66, s76});
  const int32_t r56 = lecturevieoucapture(0, blanc, noir, apres, 5, 6, 0, 0);
  const int32_t r65seul = lecturevieoucapture(0, blanc, noir, apres, 6, 5, 0, 0);
  zone({s75, s76});
  const int32_t r65 = lecturevieoucapture(0, blanc, noir, apres, 6, 5, 0, 0);
  ASSERT_GT(r56, 0);
  ASSERT_GT(r65, 0);
  ASSERT_NE(r56 + r65, r65seul);  // the two orders part

  Coupure c(kOuvert);
  zone({s75, s66, s76});
  c.lance();
  EXPECT_EQ(c.carte, Coupure::seule(20 * (r56 + r65)));
  EXPECT_EQ(maxempechecoupure, r56 + r65);
}

TEST(EmpecheCoupure, TheComputersStoneOnTheCutterLinksWithItsOwnLiberties) {
  // White's (5, 5) peeps at the knight's move of black's (6, 5) and (4, 6), two large groups; the
  // cut on (5, 6) is made by the player's invasion value there. Closing it, black stands on
  // (5, 6), (6, 6), (5, 7) and on white's (5, 5): a chain of six stones with many liberties,
  // which jumps over the empty (5, 4) to its weak stone (5, 3). The table of the player's
  // stone there, surrounded by the fill, would have given (5, 5) two liberties, too few to
  // jump. No area anywhere: the value is 20 for the weak stone, given to (5, 6).
  Coupure c(R"(
.........
.........
.........
.....X...
..X.O....
....X....
.........
.........
.........)");
  const int32_t i56 = indice(5, 6);
  carteterritoire.fill(vide);
  carteinfluence.fill(vide);
  grandsgroupes[indice(4, 6)].numero = 1;
  grandsgroupes[indice(6, 5)].numero = 2;
  grandsgroupes[indice(5, 3)].numero = 3;
  faiblesordi[indice(5, 3)] = 1;
  pointscandidatsordi = cartezero;
  pointscandidatsordi[i56] = 1;
  c.invasion[i56] = 5;
  c.lance();
  TCarteEntiers attendu = cartenulleentiers;
  attendu[i56] = 20;
  EXPECT_EQ(c.carte, attendu);
  EXPECT_EQ(maxempechecoupure, 1);
  faiblesordi = cartezero;
}

TEST(EmpecheCoupure, TheValueLessWhatTheCuttingPointAlreadyScores) {
  struct Cas {
    int32_t fortification, survie, attendu;
  };
  for (const Cas& cas :
       {Cas{0, 0, 80}, Cas{20, 10, 50}, Cas{0, 79, 1}, Cas{40, 40, 0}, Cas{100, 0, 0}}) {
    SCOPED_TRACE(testing::Message() << cas.fortification << " + " << cas.survie);
    Coupure c(kOuvert);
    c.fortification[i55] = cas.fortification;
    c.survie[i55] = cas.survie;
    c.lance();
    EXPECT_EQ(c.carte, Coupure::seule(cas.attendu));
    EXPECT_EQ(c.candidats.nombre(), cas.attendu > 0 ? 1 : 0);
  }
}

TEST(EmpecheCoupure, DefencesAmongTheComputersCandidates) {
  const int32_t i54 = indice(5, 4);
  struct Cas {
    const char* nom;
    TPoint q;
    bool mortsq;      // Q's map marks Q: the computer's stone there is dead
    bool mortsqc;     // Q's map marks the cutting stone
    bool mortsbisqc;  // Q's map after the update marks the cutting stone
    bool defense;
  };
  for (const Cas& cas : {
           Cas{"far point", {9, 9}, false, false, false, false},
           Cas{"far point taking the cutter at once", {9, 9}, false, false, true, true},
           Cas{"near point taking the cutter", {6, 5}, false, true, false, true},
           Cas{"far point taking the cutter later", {9, 9}, false, true, false, false},
           Cas{"dead defence", {5, 5}, true, false, false, false},
       }) {
    SCOPED_TRACE(cas.nom);
    Coupure c(kOuvert);
    const int32_t q = indice(cas.q.x, cas.q.y);
    ASSERT_EQ(c.goban[q], vide);
    pointscandidatsordi = cartezero;
    pointscandidatsordi[q] = 1;
    if (cas.mortsq) (*c.morts)[static_cast<size_t>(q)][q] = 1;
    if (cas.mortsqc) (*c.morts)[static_cast<size_t>(q)][i54] = 1;
    if (cas.mortsbisqc) (*c.mortsbis)[static_cast<size_t>(q)][i54] = 1;
    c.lance();
    TCarteEntiers attendu = cartenulleentiers;
    if (cas.defense) attendu[q] = 80;
    EXPECT_EQ(c.carte, attendu);
  }
}

TEST(EmpecheCoupure, MoreThanThreeHundredDefencesAreAllScored) {
  // On 19 x 19, every empty point is a candidate whose trial takes the cutting stone.
  std::string dessin;
  for (int32_t x = 1; x <= 19; ++x) {
    dessin += '\n';
    for (int32_t y = 1; y <= 19; ++y)
      dessin += ((x == 4 || x == 6) && (y == 3 || y == 4)) ? 'X' : (x == 5 && y == 4) ? 'O' : '.';
  }
  Coupure c(dessin.c_str());
  int32_t vides = 0;
  for (int32_t x = 1; x <= 19; ++x)
    for (int32_t y = 1; y <= 19; ++y) {
      const int32_t q = indice(x, y);
      if (c.goban[q] != vide) continue;
      ++vides;
      pointscandidatsordi[q] = 1;
      (*c.mortsbis)[static_cast<size_t>(q)][indice(5, 4)] = 1;
    }
  ASSERT_GT(vides, 300);
  c.lance();
  int32_t notes = 0;
  for (int32_t v : c.carte) notes += v == 80 ? 1 : 0;
  EXPECT_EQ(notes, vides);
  EXPECT_EQ(c.candidats.nombre(), vides);
}

}  // namespace
}  // namespace moteur
