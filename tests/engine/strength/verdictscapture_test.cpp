// The trial-capture caches are the root's verdict maps: 0 not read, 1 the side's stone there
// is not captured, 2 it is captured or refused. The survival criterion writes and reads these
// values, and a value that the per-side pass left for a dying stone it read again means the
// same to it.

#include <gtest/gtest.h>

#include <memory>

#include "tests/engine/strength/outils.h"

namespace moteur {
namespace {

using essai::carte;
using essai::positionforce;

constexpr uint8_t nonlu = 0, tient = 1, pris = 2;

// The computer's stage of the survival criterion around (1, 1): the player's stone there would
// kill the weak black corner stones.
struct EtapeOrdi {
  explicit EtapeOrdi(const char* diagramme) : goban(positionforce(diagramme, 7)) {
    essai::noeudsurvie();
    comptageterritoiresansmorts(goban);  // the eye-space maps the capture reading reads
    // Every point around is known as captured, so that only (1, 1) is read or looked up.
    essaiO.fill(pris);
    essaiJ.fill(pris);
    faiblesordi[indice(1, 2)] = 1;
    analysesparpointjoueur[indice(1, 1)].mortspremierelecture[indice(1, 2)] = 1;
    ttJ[indice(1, 1)] = 3;
    mJ[indice(1, 1)] = carte(R"(
.X...
X....)");
  }

  void lance() {
    coupdesurvie(essaiO, essaiJ, zero, ttJ, zero, zero, mO, mJ, mObis, mJbis, sO, sJ, goban, noir,
                 listesurvie, candidats);
  }

  TPlateau goban;
  TCarte essaiO{}, essaiJ{}, ttJ = cartezero, zero = cartezero;
  TCartesParPoint mO{}, mJ{}, mObis{}, mJbis{};
  TCarteEntiers sO = cartenulleentiers, sJ = cartenulleentiers;
  TListePlateau listesurvie, candidats;
};

// Black's (1, 1) joins the corner stones and escapes.
constexpr const char* kCoinLibre = R"(
.X...
X....
.....
.....
.....)";

// Black's (1, 1) would be refused: white all round.
constexpr const char* kCoinFerme = R"(
.XO..
XO...
O....
.....
.....)";

struct CasCache {
  const char* nom;
  const char* diagramme;
  uint8_t avant;  // the cache at (1, 1) before the criterion
  uint8_t apres;  // and after
  bool marque;    // the point scores for the computer
};

class CacheEssaiCapture : public ::testing::TestWithParam<CasCache> {};

TEST_P(CacheEssaiCapture, OneForAStoneThatStandsTwoForOneCapturedOrRefused) {
  const CasCache& c = GetParam();
  auto e = std::make_unique<EtapeOrdi>(c.diagramme);
  e->essaiO[indice(1, 1)] = c.avant;
  e->lance();
  EXPECT_EQ(e->essaiO[indice(1, 1)], c.apres);
  EXPECT_EQ(e->sO[indice(1, 1)] > 0, c.marque);
}

INSTANTIATE_TEST_SUITE_P(
    Cas, CacheEssaiCapture,
    ::testing::Values(CasCache{"ReadAndStands", kCoinLibre, nonlu, tient, true},
                      CasCache{"ReadAndRefused", kCoinFerme, nonlu, pris, false},
                      // What the per-side pass or an earlier criterion left is not read again:
                      // 1 lets even a stone that could not stand score, 2 stops one that could.
                      CasCache{"LeftStanding", kCoinFerme, tient, tient, true},
                      CasCache{"LeftCaptured", kCoinLibre, pris, pris, false}),
    [](const auto& i) { return std::string(i.param.nom); });

// The per-side pass reads again a stone that its analysis calls dead: it leaves in the verdict
// map the value the survival and fortification criteria read, 1 when the stone escapes (its
// linked stones come back to life) and 2 when it is captured.
TEST(VerdictParCamp, TheSameValuesAsTheSurvivalCriterion) {
  const struct {
    const char* nom;
    const char* diagramme;
    TPoint pierre;
    uint8_t verdict;
    int32_t ravives;
  } cas[] = {
      // Black's corner chain with its two eyes: the six stones come back to life.
      {"Escapes",
       R"(
.X.X.....
XXXX.....
.........
.........
.........
.........
.........
.........
.........)",
       {2, 3},
       tient,
       6},
      {"Captured",
       R"(
.........
.........
.........
....O....
...OX....
....O....
.........
.........
.........)",
       {5, 5},
       pris,
       0},
  };
  for (const auto& c : cas) {
    TPlateau goban = positionforce(c.diagramme, 7);
    comptageterritoiresansmorts(goban);
    const int32_t p = indice(c.pierre.x, c.pierre.y);
    pionsmorts[p] = 1;  // dead after the move, alive before it
    TCarte verdict = cartezero;
    TListeCoords<361> ravives;
    lecturecapturecoupjoue(goban, verdict, ravives, cartezero, 0, c.pierre.x, c.pierre.y, noir,
                           blanc);
    EXPECT_EQ(verdict[p], c.verdict) << c.nom;
    EXPECT_EQ(ravives.nombre(), c.ravives) << c.nom;
    pionsmorts = cartezero;
  }
}

}  // namespace
}  // namespace moteur
