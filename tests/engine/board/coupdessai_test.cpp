#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "engine/moteur.h"
#include "tests/common/diagram.h"
#include "tests/engine/board/preparation.h"

namespace moteur {
namespace {

using essai::prepare;
using essai::preparediagramme;
using tessaro::test::diagramFromBoard;

// What a trial may change: the board it plays on, the chain table and the dead marks.
struct TEtatEssai {
  TPlateau goban;
  TInfoChaines chaines;
  TCarte morts;
  bool operator==(const TEtatEssai&) const = default;
};

TEtatEssai etat(const TPlateau& goban) { return {goban, infochaines, pionsmorts}; }

// The state the hand-written protocol reaches on a trial move of each kind, for comparison.
TEtatEssai apreslamain(bool essaipropre, TPlateau goban, int32_t x, int32_t y, uint8_t c) {
  const TEtatEssai avant = etat(goban);
  static TListeCaptures captures;
  static TListeChaine prises;
  if (essaipropre) {
    jouecoupdessai(captures, goban, x, y, c, static_cast<uint8_t>(1 - c));
    if (goban[indice(x, y)] == c) majinfochainesautourdupoint(goban, captures.nombre(), x, y);
  } else {
    jouecoupmajlibertes(prises, goban, x, y, c, static_cast<uint8_t>(1 - c));
  }
  const TEtatEssai apres = etat(goban);
  infochaines = avant.chaines;
  pionsmorts = avant.morts;
  return apres;
}

// Random games with dead marks: for both ways of playing, with the guard's own copy of the
// table and with the caller's, the guard leaves inside its scope exactly what the hand-written
// protocol leaves, and after it exactly what was there before, byte for byte.
TEST(GardeCoupDessai, GivesBoardTableAndDeadMarksBackOnRandomGames) {
  std::mt19937 hasard(77);
  prepare(9);
  static TListeCaptures captures;
  static TListeChaine prises;
  int poses = 0, avecprises = 0, refus = 0;
  for (int partie = 0; partie < 30; ++partie) {
    TPlateau goban = gobanvide;
    calculeinfochaines(goban);
    uint8_t trait = noir;
    for (int coup = 0; coup < 120; ++coup) {
      std::vector<TPoint> vides;
      for (int x = 1; x <= 9; ++x)
        for (int y = 1; y <= 9; ++y)
          if (goban[indice(x, y)] == vide) vides.push_back({x, y});
      if (vides.empty()) break;
      std::shuffle(vides.begin(), vides.end(), hasard);
      pionsmorts = cartezero;
      // Marks on stones, and a few left over on empty points, which must survive a trial.
      for (int i = 0; i < 361; ++i)
        if (hasard() % (goban[i] != vide ? 5 : 9) == 0) pionsmorts[i] = 1;

      for (size_t k = 0; k < std::min<size_t>(4, vides.size()); ++k) {
        const TPoint p = vides[k];
        const uint8_t c = k % 2 == 0 ? trait : static_cast<uint8_t>(1 - trait);
        const uint8_t e = static_cast<uint8_t>(1 - c);
        for (const bool essaipropre : {true, false})
          for (const bool pretee : {false, true}) {
            const TEtatEssai avant = etat(goban);
            // A refused move changes nothing (the hand protocol would clear a left-over mark).
            TEtatEssai attendu = apreslamain(essaipropre, goban, p.x, p.y, c);
            if (attendu.goban[indice(p.x, p.y)] != c) attendu = avant;
            ASSERT_EQ(etat(goban), avant);
            const TInfoChaines copie = infochaines;
            const TInfoChaines* avanttable = pretee ? &copie : nullptr;
            {
              TCoupDessai essai = essaipropre
                                      ? TCoupDessai(captures, goban, p.x, p.y, c, e, avanttable)
                                      : TCoupDessai(prises, goban, p.x, p.y, c, e, avanttable);
              ASSERT_EQ(essai.pose(), goban[indice(p.x, p.y)] == c);
              ASSERT_TRUE(etat(goban) == attendu) << "trial at " << p.x << "," << p.y << "\n"
                                                  << diagramFromBoard(goban, 9);
              if (essai.pose()) {
                ++poses;
                avecprises += (essaipropre ? captures.nombre() : prises.nombre()) > 0;
              } else {
                ++refus;
              }
            }
            ASSERT_TRUE(etat(goban) == avant) << "after the trial at " << p.x << "," << p.y << "\n"
                                              << diagramFromBoard(goban, 9);
          }
      }

      static TListeChaine joues;
      bool joue = false;
      for (const TPoint& p : vides) {
        jouecoupmajlibertes(joues, goban, p.x, p.y, trait, static_cast<uint8_t>(1 - trait));
        if ((joue = goban[indice(p.x, p.y)] == trait)) break;
      }
      if (!joue) break;
      trait = static_cast<uint8_t>(1 - trait);
    }
  }
  // The games must have tried captures and refusals, not only quiet moves.
  EXPECT_GT(poses, 1000);
  EXPECT_GT(avecprises, 20);
  EXPECT_GT(refus, 10);
}

// Black plays (2, 4) and takes the white stone (2, 3).
constexpr const char* prise = R"(
    ..X..
    .XO.X
    ..X..
    .....
    .....)";

TEST(GardeCoupDessai, EarlyTakeBackRestoresOnceAndTheScopeEndDoesNothingMore) {
  preparediagramme(prise);
  TPlateau goban = gobancourant;
  pionsmorts[indice(2, 3)] = 1;
  const TEtatEssai avant = etat(goban);
  TListeCaptures captures;
  {
    TCoupDessai essai(captures, goban, 2, 4, noir, blanc);
    ASSERT_TRUE(essai.pose());
    ASSERT_EQ(captures.nombre(), 1);
    EXPECT_EQ(goban[indice(2, 3)], vide);
    EXPECT_EQ(pionsmorts[indice(2, 3)], 0);  // a taken stone loses its mark
    essai.reprend();
    EXPECT_FALSE(essai.pose());
    EXPECT_TRUE(etat(goban) == avant);
    // What the routine does after its take-back is its own: the scope end must not undo it.
    goban[indice(5, 5)] = noir;
  }
  EXPECT_EQ(goban[indice(5, 5)], noir);
  goban[indice(5, 5)] = vide;
  EXPECT_TRUE(etat(goban) == avant);
}

// A pass and every refused move change nothing, the point's own dead mark included, and
// leave an empty capture list.
TEST(GardeCoupDessai, PassAndRefusedMovesChangeNothing) {
  struct Cas {
    const char* nom;
    const char* diagramme;
    TPoint coup;
    bool essaipropre;
  };
  const Cas cas[] = {
      {"pass", prise, {0, 0}, true},
      {"occupied point", prise, {1, 3}, true},
      {"occupied point, reading move", prise, {1, 3}, false},
      {"suicide", ".O...\nO....\n.....\n.....\n.....", {1, 1}, false},
      {"suicide, trial move", ".O...\nO....\n.....\n.....\n.....", {1, 1}, true},
      {"own eye", "XXX..\nX.X..\nXXX..\n.....\n.....", {2, 2}, true},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    preparediagramme(c.diagramme);
    TPlateau goban = gobancourant;
    if (c.coup.x != 0) pionsmorts[indice(c.coup.x, c.coup.y)] = 1;  // a stale mark stays
    const TEtatEssai avant = etat(goban);
    TListeCaptures captures;
    TListeChaine prises;
    captures[0].x = 3;
    prises[0].x = 3;
    {
      TCoupDessai essai = c.essaipropre
                              ? TCoupDessai(captures, goban, c.coup.x, c.coup.y, noir, blanc)
                              : TCoupDessai(prises, goban, c.coup.x, c.coup.y, noir, blanc);
      EXPECT_FALSE(essai.pose());
      EXPECT_TRUE(etat(goban) == avant) << diagramFromBoard(goban, 5);
      EXPECT_EQ(c.essaipropre ? captures.nombre() : prises.nombre(), 0);
    }
    EXPECT_TRUE(etat(goban) == avant);
  }
}

// With the caller's copy of the table the guard puts that copy back, not one of its own: a
// node that lends its copy gets its table back even where a child changed it and did not
// restore it.
TEST(GardeCoupDessai, TableComesBackFromTheCallersCopy) {
  preparediagramme(prise);
  TPlateau goban = gobancourant;
  const TInfoChaines copie = infochaines;
  TListeChaine prises;
  {
    TCoupDessai essai(prises, goban, 2, 4, noir, blanc, &copie);
    ASSERT_TRUE(essai.pose());
    ASSERT_EQ(prises.nombre(), 1);
    infochaines[indice(1, 1)].libertes = 9;  // a child's leftover
  }
  EXPECT_EQ(infochaines, copie);
  EXPECT_EQ(goban, gobancourant);
}

}  // namespace
}  // namespace moteur
