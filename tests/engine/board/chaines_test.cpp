#include <gtest/gtest.h>

#include <queue>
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

// An independent check of the chain table: a plain breadth-first fill finds every chain,
// its stones and its liberties; the table must carry the liberties on every stone and the
// size (255 at most) on exactly one stone per chain, and (0, 0) everywhere else.
std::string ecartstable(const TPlateau& goban, int32_t n) {
  std::vector<int> chaine(361, -1);
  int chaines = 0;
  for (int x = 1; x <= n; ++x)
    for (int y = 1; y <= n; ++y) {
      const int depart = indice(x, y);
      if (goban[depart] == vide || chaine[depart] >= 0) continue;
      std::vector<int> pierres;
      std::vector<bool> liberte(361, false);
      int libertes = 0;
      std::queue<std::pair<int, int>> file;
      file.push({x, y});
      chaine[depart] = chaines;
      while (!file.empty()) {
        const auto [px, py] = file.front();
        file.pop();
        pierres.push_back(indice(px, py));
        const int dx[] = {1, -1, 0, 0}, dy[] = {0, 0, 1, -1};
        for (int k = 0; k < 4; ++k) {
          const int qx = px + dx[k], qy = py + dy[k];
          if (qx < 1 || qy < 1 || qx > n || qy > n) continue;
          const int q = indice(qx, qy);
          if (goban[q] == vide) {
            if (!liberte[q]) ++libertes;
            liberte[q] = true;
          } else if (goban[q] == goban[depart] && chaine[q] < 0) {
            chaine[q] = chaines;
            file.push({qx, qy});
          }
        }
      }
      int tetes = 0;
      for (int p : pierres) {
        if (infochaines[p].libertes != libertes)
          return "liberties " + std::to_string(infochaines[p].libertes) + " instead of " +
                 std::to_string(libertes) + " at " + std::to_string(p / 19 + 1) + "," +
                 std::to_string(p % 19 + 1);
        if (infochaines[p].pierres != 0) {
          ++tetes;
          const int attendu = std::min<int>(static_cast<int>(pierres.size()), 255);
          if (infochaines[p].pierres != attendu)
            return "count " + std::to_string(infochaines[p].pierres) + " instead of " +
                   std::to_string(attendu);
        }
      }
      if (tetes != 1) return std::to_string(tetes) + " heads on one chain";
      ++chaines;
    }
  for (int i = 0; i < 361; ++i)
    if ((goban[i] == vide || i / 19 >= n || i % 19 >= n) && !(infochaines[i] == TInfoChaine{}))
      return "non-empty entry on an empty point " + std::to_string(i);
  return "";
}

struct CasJeu {
  int32_t taille;
  int parties;
  int coups;
};

class TableDesChaines : public ::testing::TestWithParam<CasJeu> {};

// Random games: after every move of the play primitive, and after every trial move with its
// repair, the table matches the independent fill; the trial protocol gives board, table and
// dead flags back byte for byte.
TEST_P(TableDesChaines, InvariantOverRandomGames) {
  const CasJeu cas = GetParam();
  const int32_t n = cas.taille;
  std::mt19937 hasard(1234u + static_cast<unsigned>(n));
  prepare(n);
  static TListeCoords<361> captures;
  static TListeCaptures capturesessai;
  int essais = 0, capturesvues = 0, refus = 0;
  for (int partie = 0; partie < cas.parties; ++partie) {
    TPlateau goban = gobanvide;
    calculeinfochaines(goban);
    pionsmorts = cartezero;
    uint8_t trait = noir;
    for (int coup = 0; coup < cas.coups; ++coup) {
      std::vector<TPoint> vides;
      for (int x = 1; x <= n; ++x)
        for (int y = 1; y <= n; ++y)
          if (goban[indice(x, y)] == vide) vides.push_back({x, y});
      if (vides.empty()) break;
      std::shuffle(vides.begin(), vides.end(), hasard);

      // A few stones judged dead, so that the trials have flags to give back.
      pionsmorts = cartezero;
      for (int i = 0; i < 361; ++i)
        if (goban[i] != vide && hasard() % 5 == 0) pionsmorts[i] = 1;

      // Trials on several points, for both colours.
      for (size_t k = 0; k < std::min<size_t>(6, vides.size()); ++k) {
        const TPoint p = vides[k];
        const uint8_t c = (k % 2 == 0) ? trait : static_cast<uint8_t>(1 - trait);
        const TPlateau avant = goban;
        const TInfoChaines sauvegarde = infochaines;
        const TCarte mortsavant = pionsmorts;
        jouecoupdessai(capturesessai, goban, p.x, p.y, c, static_cast<uint8_t>(1 - c));
        if (goban[indice(p.x, p.y)] == c) {
          ++essais;
          majinfochainesautourdupoint(goban, capturesessai.nombre(), p.x, p.y);
          ASSERT_EQ(ecartstable(goban, n), "") << "after a trial at " << p.x << "," << p.y << "\n"
                                               << diagramFromBoard(goban, n);
          // The trial takes the same stones as the play primitive.
          TPlateau copie = avant;
          const TInfoChaines table = infochaines;
          infochaines = sauvegarde;
          jouecoupmajlibertes(captures, copie, p.x, p.y, c, static_cast<uint8_t>(1 - c));
          ASSERT_EQ(copie, goban);
          ASSERT_EQ(captures.nombre(), capturesessai.nombre());
          infochaines = table;
          infochaines = sauvegarde;
          annulecoupdessai(capturesessai, goban, p.x, p.y, static_cast<uint8_t>(1 - c));
        } else {
          ++refus;
          ASSERT_EQ(capturesessai.nombre(), 0);
        }
        ASSERT_EQ(goban, avant);
        ASSERT_EQ(infochaines, sauvegarde);
        ASSERT_EQ(pionsmorts, mortsavant);
      }

      // The move itself, on the first point the primitive accepts.
      bool joue = false;
      for (const TPoint& p : vides) {
        jouecoupmajlibertes(captures, goban, p.x, p.y, trait, static_cast<uint8_t>(1 - trait));
        if (goban[indice(p.x, p.y)] == trait) {
          joue = true;
          capturesvues += captures.nombre();
          break;
        }
        ASSERT_EQ(captures.nombre(), 0);
      }
      if (!joue) break;
      ASSERT_EQ(ecartstable(goban, n), "") << diagramFromBoard(goban, n);
      trait = static_cast<uint8_t>(1 - trait);
    }
  }
  // The games must have exercised captures and trials, not only quiet moves.
  EXPECT_GT(capturesvues, 0);
  EXPECT_GT(essais, 100);
  EXPECT_GT(refus, 0);
}

INSTANTIATE_TEST_SUITE_P(Tailles, TableDesChaines,
                         ::testing::Values(CasJeu{9, 60, 150}, CasJeu{13, 20, 250},
                                           CasJeu{19, 10, 450}),
                         [](const auto& info) { return std::to_string(info.param.taille); });

TEST(JoueCoup, OccupiedPointAndSuicideChangeNothing) {
  preparediagramme(R"(
      .XO..
      X.O..
      .....
      .....
      .....)");
  TPlateau goban = gobancourant;
  const TInfoChaines table = infochaines;
  TListeCoords<361> captures;
  captures.ajoute(9, 9);                                    // the primitive clears the list first
  jouecoupmajlibertes(captures, goban, 1, 2, blanc, noir);  // occupied
  EXPECT_EQ(captures.nombre(), 0);
  jouecoupmajlibertes(captures, goban, 1, 1, blanc, noir);  // suicide: no liberty, no capture
  EXPECT_EQ(captures.nombre(), 0);
  EXPECT_EQ(goban, gobancourant);
  EXPECT_EQ(infochaines, table);
}

TEST(JoueCoup, JoinOneSingleStoneAndMergeSeveral) {
  preparediagramme(R"(
      .X...
      X....
      .....
      ...X.
      ..X.X)");
  TPlateau goban = gobancourant;
  TListeCoords<361> captures;
  // (5, 4) merges three single stones: the merged chain is recounted from the new stone.
  jouecoupmajlibertes(captures, goban, 5, 4, noir, blanc);
  EXPECT_EQ(captures.nombre(), 0);
  EXPECT_EQ(infochaines[indice(5, 4)].pierres, 4);
  EXPECT_EQ(infochaines[indice(5, 3)].pierres, 0);
  EXPECT_EQ(ecartstable(goban, 5), "");
  // (3, 1) joins the single stone (2, 1): same liberties on both, the count on the new one.
  jouecoupmajlibertes(captures, goban, 3, 1, noir, blanc);
  EXPECT_EQ(infochaines[indice(3, 1)], (TInfoChaine{4, 2}));
  EXPECT_EQ(infochaines[indice(2, 1)], (TInfoChaine{4, 0}));
  EXPECT_EQ(ecartstable(goban, 5), "");
}

TEST(JoueCoup, StoneWithoutEmptyNeighbour) {
  TListeCoords<361> captures;
  // Next only to enemy stones that are not in atari: a suicide, refused.
  preparediagramme(R"(
      .O.
      O..
      ...)");
  TPlateau goban = gobancourant;
  jouecoupmajlibertes(captures, goban, 1, 1, noir, blanc);
  EXPECT_EQ(goban, gobancourant);

  // Next to one single enemy stone in atari: takes it and stays with one liberty.
  preparediagramme(R"(
      .OX.
      OXX.
      .X..
      ....)");
  goban = gobancourant;
  jouecoupmajlibertes(captures, goban, 1, 1, noir, blanc);
  ASSERT_EQ(goban[indice(1, 1)], noir);
  ASSERT_EQ(captures.nombre(), 1);
  EXPECT_EQ(captures[1], (TPoint{1, 2}));
  EXPECT_EQ(infochaines[indice(1, 1)], (TInfoChaine{1, 1}));
  EXPECT_EQ(ecartstable(goban, 4), "");

  // Two single stones in atari at once go through the general path.
  preparediagramme(R"(
      .OX.
      OXX.
      X...
      ....)");
  goban = gobancourant;
  jouecoupmajlibertes(captures, goban, 1, 1, noir, blanc);
  EXPECT_EQ(captures.nombre(), 2);
  EXPECT_EQ(ecartstable(goban, 4), "");
}

TEST(JoueCoup, CaptureBeyondTheListCapacityIsRefused) {
  preparediagramme(R"(
      OOOOO....
      XXXXXX...
      .........
      .........
      .........
      .........
      .........
      .........
      .........)");
  // Black on (1, 6) takes the five white stones; a list of four cannot hold them.
  TPlateau goban = gobancourant;
  [[maybe_unused]] const TInfoChaines table2 = infochaines;
  [[maybe_unused]] const TPlateau avant = goban;
  TListeCoords<4> petite;
  EXPECT_DEBUG_DEATH(jouecoupmajlibertes(petite, goban, 1, 6, noir, blanc), "full");
#ifdef NDEBUG
  EXPECT_EQ(goban, avant);
  EXPECT_EQ(infochaines, table2);
  EXPECT_EQ(petite.nombre(), 0);
#endif
  TListeCoords<361> grande;
  jouecoupmajlibertes(grande, goban, 1, 6, noir, blanc);
  EXPECT_EQ(grande.nombre(), 5);
  EXPECT_EQ(ecartstable(goban, 9), "");
}

TEST(JoueCoup, ChainsAboveTwoHundredFiftyFiveStonesKeepASoundCount) {
  // Black fills 19 x 19 but for one column of liberties and a white wall: 323 black stones.
  TPlateau goban;
  goban.fill(vide);
  for (int x = 1; x <= 19; ++x)
    for (int y = 1; y <= 17; ++y) goban[indice(x, y)] = noir;
  prepare(19, &goban);
  int32_t tete = -1;
  for (int i = 0; i < 361; ++i)
    if (infochaines[i].pierres != 0) tete = i;
  ASSERT_GE(tete, 0);
  EXPECT_EQ(infochaines[tete].pierres, 255);  // held, not wrapped to 323 - 256
  EXPECT_EQ(infotaillechaine(gobancourant, tete / 19 + 1, tete % 19 + 1), 323);
  EXPECT_EQ(infochaines[indice(5, 5)].libertes, 19);

  // Grown stone by stone through the play primitive, the count never wraps either.
  prepare(19);
  TPlateau g = gobanvide;
  TListeCoords<361> captures;
  for (int x = 1; x <= 19; ++x)
    for (int y = 1; y <= 15; ++y) jouecoupmajlibertes(captures, g, x, y, noir, blanc);
  EXPECT_EQ(ecartstable(g, 19), "");
  EXPECT_EQ(infotaillechaine(g, 19, 15), 285);
}

TEST(JoueCoup, InfotaillechaineOnHeadAndOtherStones) {
  preparediagramme(R"(
      XXXXX
      .....
      .....
      .....
      .....)");
  EXPECT_EQ(infotaillechaine(gobancourant, 1, 1), 5);  // the head after a full build
  EXPECT_EQ(infotaillechaine(gobancourant, 1, 3), 1);
  EXPECT_EQ(infotaillechaine(gobancourant, 3, 3), 0);
}

TEST(CoupDessai, RefusesTheEyeOfOneChainKeepsTheJoinOfTwo) {
  preparediagramme(R"(
      .X...
      X.X..
      .X...
      .....
      .....)");
  TPlateau goban = gobancourant;
  TListeCaptures captures;
  // Four black single stones around (2, 2): two or more chains, the stone stays.
  jouecoupdessai(captures, goban, 2, 2, noir, blanc);
  EXPECT_EQ(goban[indice(2, 2)], noir);

  preparediagramme(R"(
      XXX..
      X.X..
      XXX..
      .....
      .....)");
  goban = gobancourant;
  jouecoupdessai(captures, goban, 2, 2, noir, blanc);
  EXPECT_EQ(goban[indice(2, 2)], vide);  // its own eye
  EXPECT_EQ(goban, gobancourant);
}

TEST(CoupDessai, RepairRecountsTheEnemyChainThatLostALiberty) {
  // Black (3, 3) takes the white stone (3, 4); the white stone (3, 2) loses (3, 3) as well
  // and must be recounted although it does not touch the captured stone.
  preparediagramme(R"(
      .....
      ...X.
      .O.OX
      ...X.
      .....)");
  TPlateau goban = gobancourant;
  TListeCaptures captures;
  jouecoupdessai(captures, goban, 3, 3, noir, blanc);
  ASSERT_EQ(goban[indice(3, 3)], noir);
  ASSERT_EQ(captures.nombre(), 1);
  majinfochainesautourdupoint(goban, captures.nombre(), 3, 3);
  EXPECT_EQ(infochaines[indice(3, 2)].libertes, 3);
  EXPECT_EQ(ecartstable(goban, 5), "") << diagramFromBoard(goban, 5);
}

// Taking a chain off gives each capturer chain one liberty per removed point it touches:
// the table then matches a full rebuild. The plain removal only clears the chain's entries.
TEST(EnleveChaine, RemovalKeepsTheTableRightOrOnlyClearsTheChain) {
  std::mt19937 hasard(31);
  prepare(9);
  for (int essai = 0; essai < 40; ++essai) {
    TPlateau goban;
    goban.fill(vide);
    for (int k = 0; k < 60; ++k)
      goban[indice(1 + static_cast<int>(hasard() % 9), 1 + static_cast<int>(hasard() % 9))] =
          static_cast<uint8_t>(hasard() % 2);
    calculeinfochaines(goban);
    int x = 0, y = 0;
    do {
      x = 1 + static_cast<int>(hasard() % 9);
      y = 1 + static_cast<int>(hasard() % 9);
    } while (goban[indice(x, y)] == vide);
    const uint8_t c = goban[indice(x, y)];
    TCarte chaine = cartezero;
    marquelachaine(goban, chaine, x, y, 0);

    TPlateau g1 = goban;
    enlevechaineetrendlibertes(g1, c, static_cast<uint8_t>(1 - c), x, y);
    ASSERT_EQ(ecartstable(g1, 9), "") << diagramFromBoard(goban, 9);

    calculeinfochaines(goban);
    const TInfoChaines avant = infochaines;
    TPlateau g2 = goban;
    enlevechaine(g2, x, y);
    for (int i = 0; i < 361; ++i) {
      if (chaine[i] != 0) {
        ASSERT_EQ(g2[i], vide);
        ASSERT_EQ(infochaines[i], TInfoChaine{});
      } else {
        ASSERT_EQ(g2[i], goban[i]);
        ASSERT_EQ(infochaines[i], avant[i]);
      }
    }
  }
}

TEST(Numerotation, EmptyPointsAndHeadsSeparately) {
  preparediagramme(R"(
      XX.
      O.O
      ..X)");
  numerotepointsetchaines();
  EXPECT_EQ(numerospoints[indice(1, 1)], 0);   // black head
  EXPECT_EQ(numerospoints[indice(1, 2)], -1);  // other stone
  EXPECT_EQ(numerospoints[indice(1, 3)], 0);   // first empty point
  EXPECT_EQ(numerospoints[indice(2, 1)], 0);   // first white head
  EXPECT_EQ(numerospoints[indice(2, 2)], 1);
  EXPECT_EQ(numerospoints[indice(2, 3)], 1);  // second white head
  EXPECT_EQ(numerospoints[indice(3, 3)], 1);  // second black head
}

}  // namespace
}  // namespace moteur
