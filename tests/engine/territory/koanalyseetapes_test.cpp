// The ko analysis of dead chains on corner positions worked out by hand: the status change a
// candidate makes with the computer privileged, less what the first reading or the records
// already hold, and the penalty of a candidate whose claim to save a stone the reading refutes.

#include <gtest/gtest.h>

#include <memory>

#include "tests/engine/territory/outils.h"

namespace moteur {
namespace {

using essai::positionterritoire;

int32_t i(int32_t x, int32_t y) { return indice(x, y); }

// The computer's record of a candidate (x, y): the position after its stone, the dead stones it
// claims, and the shape bit that makes it a status candidate.
TAnalysePoint& candidat(const TPlateau& goban, int32_t x, int32_t y) {
  pointscandidatsordi[i(x, y)] = 1;
  TAnalysePoint& a = essai::recordparcoup(true, goban, x, y);
  a.masqueforme = 0x1;
  return a;
}

struct Analyse {
  TPlateau goban;
  std::unique_ptr<TCarteEntiers> valeurs = std::make_unique<TCarteEntiers>(cartenulleentiers);
  TListeCoords<361> liste;

  explicit Analyse(const char* diagramme) : goban(positionterritoire(diagramme)) { liste.vide(); }

  void lance() {
    const TCarteEntiers zero = cartenulleentiers;
    const TPlateau avant = goban;
    mortanalyseko(goban, zero, zero, zero, *valeurs, liste);
    EXPECT_EQ(goban, avant);
    EXPECT_EQ(couleurprivilegiee, 2);
  }
  int32_t valeur(int32_t x, int32_t y) const { return (*valeurs)[i(x, y)]; }
};

// White's (1, 1) has two liberties; white to move connects it at (1, 2) to its strong group, so
// neither start reading kills it. Black's candidate (1, 2) takes that point: with the computer
// privileged the update after it reads (1, 1) captured, a stone the move's record did not see
// die: 20.
constexpr const char* kCoupure = R"(
O.OO.....
.XOO.....
XX.......
.........
.........
.........
.........
.........
.........)";

TEST(MortAnalyseKo, AKillTheRecordDidNotSeeIsWorthTwentyAStone) {
  struct C {
    const char* nom;
    bool marqueforme;   // the shape bit that makes (1, 2) a status candidate
    bool recordlavu;    // the record of (1, 2) already has white's (1, 1) dead
    bool tueparjoueur;  // the player's record of (1, 1) flags it killed
    int32_t valeur;
  } cas[] = {
      {"a new kill", true, false, false, 20},
      {"the record saw it", true, true, false, 0},
      {"killed already in the player's records", true, false, true, 0},
      {"not a status candidate", false, false, false, 0},
  };
  for (const C& c : cas) {
    Analyse a(kCoupure);
    TAnalysePoint& r = candidat(a.goban, 1, 2);
    if (!c.marqueforme) r.masqueforme = 0;
    if (c.recordlavu) r.cartemortsapres[i(1, 1)] = 1;
    if (c.tueparjoueur) analysesparpointjoueur[i(1, 1)].marquespoint[i(1, 1)] = 0x2;
    a.lance();
    EXPECT_EQ(a.valeur(1, 2), c.valeur) << c.nom;
    EXPECT_EQ(a.liste.nombre(), c.valeur > 0 ? 1 : 0) << c.nom;
  }
}

// Black's (1, 1) and white's (1, 2) are both in atari; the start of the turn has black's stone
// dead. Black's (2, 2) takes white's stone and saves it (the first reading with the opponent
// privileged sees the revival). Black's (5, 5) claims to save it too and kills something, but
// with white first the stone is still taken after it: -20.
constexpr const char* kRefute = R"(
XOX......
..X......
.........
.........
.........
.........
.........
.........
.........)";

TEST(MortAnalyseKo, AClaimedRescueTheReadingRefutesCostsTwentyAStone) {
  struct C {
    const char* nom;
    bool sauveur;         // (2, 2) is a candidate
    bool revendique;      // the record of (5, 5) has black's (1, 1) alive
    int32_t comptemorts;  // of (5, 5)
    int32_t valeur;
  } cas[] = {
      {"a refuted claim", true, true, 1, -20},
      {"no other move saw the revival", false, true, 1, 0},
      {"no claim", true, false, 1, 0},
      {"a move that kills and revives nothing", true, true, 0, 0},
  };
  for (const C& c : cas) {
    Analyse a(kRefute);
    pionsmortssiordijoue[i(1, 1)] = 1;
    if (c.sauveur) candidat(a.goban, 2, 2);
    TAnalysePoint& r = candidat(a.goban, 5, 5);
    r.comptemorts = c.comptemorts;
    if (!c.revendique) r.cartemortsapres[i(1, 1)] = 1;
    a.lance();
    EXPECT_EQ(a.valeur(5, 5), c.valeur) << c.nom;
    EXPECT_EQ(a.valeur(2, 2), 0) << c.nom;
    pionsmortssiordijoue = cartezero;
  }
}

}  // namespace
}  // namespace moteur
