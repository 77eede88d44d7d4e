/*
 * Checks the position keys: fixed per-point tables for white, black and empty, the side-to-move
 * key, the whole-board hash, incremental XOR updates, and the symmetric key shared by all eight
 * images of a position. It also checks sorted-table searches against std::lower_bound, and the
 * mappings of points and offsets under the eight board symmetries. A search reports a found key as
 * a negative number, minus the value stored with it, and a missing key as the positive position
 * where it would go, with positions counted from 1.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <vector>

#include "engine/moteur.h"
#include "tests/engine/board/preparation.h"

namespace moteur {
namespace {

using essai::prepare;

// The tables are fixed, so these keys come out the same on every run; each table holds 361
// distinct values, none of them 0.
TEST(Hachage, FixedKeysAndDistinctTables) {
  const std::array<int32_t, 5> blancs{-1034560838, 2070473981, -126689627, -117596359, 173488001};
  const std::array<int32_t, 5> noirs{-965776485, 2061181605, 861437727, -928367860, -283583641};
  const std::array<int32_t, 5> vides{870406126, -1941881353, 1549797330, -229595293, 295708857};
  for (int y = 1; y <= 5; ++y) {
    EXPECT_EQ(clezobristblanc[indice(1, y)], blancs[y - 1]);
    EXPECT_EQ(clezobristnoir[indice(1, y)], noirs[y - 1]);
    EXPECT_EQ(clezobristvide[indice(1, y)], vides[y - 1]);
  }
  EXPECT_EQ(clezobristtrait, -1441351763);
  for (const auto* table : {&clezobristblanc, &clezobristnoir, &clezobristvide}) {
    EXPECT_EQ(std::set<int32_t>(table->begin(), table->end()).size(), 361u);
    EXPECT_EQ(std::count(table->begin(), table->end(), 0), 0);
  }
}

TEST(Hachage, EmptyBoardAndOneStone) {
  prepare(19);
  int32_t h = 123, s = 456;
  // h and s start nonzero to show that both routines overwrite them; the empty board hashes to 0,
  // so empty points add nothing to either hash.
  hashpositionsimple(h, gobanvide);
  clepositionsymetrique(s, gobanvide);
  EXPECT_EQ(h, 0);
  EXPECT_EQ(s, 0);

  TPlateau goban = gobanvide;
  goban[indice(1, 1)] = noir;
  hashpositionsimple(h, goban);
  // A single black stone at (1,1) gives exactly its black key: the hash is the XOR of the keys of
  // the stones.
  EXPECT_EQ(h, -965776485);
  clepositionsymetrique(s, goban);
  // On 19 x 19 the four corners are the images of (1,1), and the symmetric key is the smallest of
  // their keys.
  EXPECT_EQ(s, std::min({clezobristnoir[indice(1, 1)], clezobristnoir[indice(1, 19)],
                         clezobristnoir[indice(19, 1)], clezobristnoir[indice(19, 19)]}));
}

TEST(Hachage, IncrementalKeysMatchTheWholeHash) {
  prepare(13);
  std::mt19937 hasard(7);
  TPlateau goban = gobanvide;
  int32_t h = 0;
  for (int k = 0; k < 60; ++k) {
    const int x = 1 + static_cast<int>(hasard() % 13), y = 1 + static_cast<int>(hasard() % 13);
    const uint8_t c = static_cast<uint8_t>(hasard() % 2);
    if (goban[indice(x, y)] != vide) {
      // XOR is its own inverse, so applying the stone's key again takes the stone out of the hash.
      xorclepierre(h, x, y, goban[indice(x, y)]);  // take it off
      goban[indice(x, y)] = vide;
    } else {
      xorclepierre(h, x, y, c);
      goban[indice(x, y)] = c;
    }
    int32_t tout = 0;
    hashpositionsimple(tout, goban);
    // After every placement or removal the incrementally kept key must equal a full recomputation.
    ASSERT_EQ(h, tout);
  }
  const int32_t avant = h;
  // Two XORs with the same point key return the key to its previous value.
  xorclepoint(h, 4, 4);
  EXPECT_NE(h, avant);
  xorclepoint(h, 4, 4);
  EXPECT_EQ(h, avant);
}

// Every image of a position has the same symmetric hash, and it is the signed minimum of the
// plain hashes of the eight images.
TEST(Hachage, SymmetricHashOfTheEightImages) {
  for (int32_t n : {9, 19}) {
    prepare(n);
    std::mt19937 hasard(static_cast<unsigned>(n));
    for (int essai = 0; essai < 20; ++essai) {
      TPlateau goban = gobanvide;
      for (int k = 0; k < 25; ++k)
        goban[indice(1 + static_cast<int>(hasard() % n), 1 + static_cast<int>(hasard() % n))] =
            static_cast<uint8_t>(hasard() % 2);
      std::vector<int32_t> simples;
      std::set<int32_t> symetriques;
      for (int t = 0; t < 8; ++t) {
        TPlateau image = gobanvide;
        for (int x = 1; x <= n; ++x)
          for (int y = 1; y <= n; ++y) {
            int32_t ix = 0, iy = 0;
            symetrieplateau(x, y, t, ix, iy);
            image[indice(ix, iy)] = goban[indice(x, y)];
          }
        int32_t h = 0, s = 0;
        hashpositionsimple(h, image);
        clepositionsymetrique(s, image);
        simples.push_back(h);
        symetriques.insert(s);
      }
      // All eight images must give one symmetric key, the smallest plain hash compared as signed
      // int32_t.
      ASSERT_EQ(symetriques.size(), 1u);
      EXPECT_EQ(*symetriques.begin(), *std::min_element(simples.begin(), simples.end()));
    }
  }
}

TEST(RechercheTriee, CherchepairetrieeEdgeCases) {
  static TTablesParProfondeur tables;
  // Each entry is {value, key} and slot 0 is unused; keys 10, 20, 30 sit at positions 1 to 3.
  TTablePaires& t = tables[2];  // depth 5
  EXPECT_EQ(cherchepairetriee(42, 5, 0, tables), 1);
  t[1] = {1, 10};
  t[2] = {7, 20};
  t[3] = {4, 30};
  EXPECT_EQ(cherchepairetriee(25, 5, 3, tables), 3);
  // 20 is found at position 2, and the result is minus its stored value 7, not minus the position.
  EXPECT_EQ(cherchepairetriee(20, 5, 3, tables), -7);
  EXPECT_EQ(cherchepairetriee(5, 5, 3, tables), 1);
  EXPECT_EQ(cherchepairetriee(35, 5, 3, tables), 4);
  t[2].valeur = 0;
  // A found entry with value 0 gives 0, the same as minus zero.
  EXPECT_EQ(cherchepairetriee(20, 5, 3, tables), 0);  // found with value 0
  EXPECT_EQ(cherchepairetriee(20, 3, 0, tables), 1);  // depth 3 has its own count
}

// All three searches against std::lower_bound on sorted keys of every length 0 to 60, both
// below and above the switch to binary search, signed keys included.
TEST(RechercheTriee, AgreeWithLowerBound) {
  // Static, since the tables are large.
  static TTablesParProfondeur tables;
  static TCachesParPoint caches;
  std::mt19937 hasard(99);
  for (int32_t n = 0; n <= 60; ++n) {
    std::set<int32_t> ensemble;
    while (static_cast<int32_t>(ensemble.size()) < n)
      ensemble.insert(static_cast<int32_t>(hasard() % 2001) - 1000);
    const std::vector<int32_t> cles(ensemble.begin(), ensemble.end());
    // Index 0 holds a dummy so keys start at 1, as in the other tables.
    std::vector<int32_t> tableau(1, 0);
    TTablePaires& t = tables[17];
    // The count of this point's cache is held in its slot 0; the call below with 2, 4, 5 reads
    // this cache.
    TCacheLecture& cache = caches[1][indice(4, 5)];
    cache[0].valeur = n;
    for (int32_t i = 0; i < n; ++i) {
      t[static_cast<size_t>(i + 1)] = {i + 1, cles[static_cast<size_t>(i)]};
      cache[static_cast<size_t>(i + 1)] = {i + 1, cles[static_cast<size_t>(i)]};
      tableau.push_back(cles[static_cast<size_t>(i)]);
    }
    // A step of 7 over -1002 to 1002 probes below, between, on and above the keys.
    for (int32_t cle = -1002; cle <= 1002; cle += 7) {
      const auto it = std::lower_bound(cles.begin(), cles.end(), cle);
      const int32_t position = static_cast<int32_t>(it - cles.begin()) + 1;
      const bool present = it != cles.end() && *it == cle;
      // Each stored value equals its position here, so a found key gives minus its position.
      const int32_t attendu = present ? -position : position;
      ASSERT_EQ(cherchepairetriee(cle, 20, n, tables), attendu) << n << " " << cle;
      ASSERT_EQ(cherchepairetrieecase(cle, caches, 2, 4, 5), attendu) << n << " " << cle;
      uint8_t trouve = 9;
      int32_t index = -1;
      // Unlike the other two searches, this one sets a found flag and always gives the position,
      // found or not.
      cherchecledanstable(trouve, index, cle, n, tableau);
      ASSERT_EQ(trouve, present ? 1 : 0);
      ASSERT_EQ(index, position);
    }
  }
}

TEST(RechercheTriee, CherchecledanstableEdges) {
  std::vector<int32_t> cles{0};
  // Keys -500, -400, ..., 600 at positions 1 to 12.
  for (int i = 1; i <= 12; ++i) cles.push_back(i * 100 - 600);
  uint8_t trouve = 0;
  int32_t index = 0;
  cherchecledanstable(trouve, index, -500, 12, cles);
  EXPECT_EQ(trouve, 1);
  EXPECT_EQ(index, 1);
  cherchecledanstable(trouve, index, 600, 12, cles);
  EXPECT_EQ(trouve, 1);
  EXPECT_EQ(index, 12);
  cherchecledanstable(trouve, index, 601, 12, cles);
  EXPECT_EQ(trouve, 0);
  EXPECT_EQ(index, 13);
  // A count of 0 or below gives position 1.
  cherchecledanstable(trouve, index, 5, 0, cles);
  EXPECT_EQ(trouve, 0);
  EXPECT_EQ(index, 1);
  cherchecledanstable(trouve, index, 5, -3, cles);
  EXPECT_EQ(index, 1);
  // A count larger than the array is held to the array.
  cherchecledanstable(trouve, index, 601, 500, cles);
  EXPECT_EQ(index, 13);
}

TEST(Symetries, ImagesOfOneTwoOnNineteen) {
  prepare(19);
  const TPoint attendus[8] = {{1, 2},   {2, 1},   {2, 19}, {19, 2},
                              {19, 18}, {18, 19}, {18, 1}, {1, 18}};
  for (int t = 0; t < 8; ++t) {
    TPoint p;
    symetrieplateau(1, 2, t, p.x, p.y);
    EXPECT_EQ(p, attendus[t]) << "t = " << t;
  }
  TPoint p{-5, -6};
  // A transformation outside 0 to 7 leaves both outputs untouched.
  symetrieplateau(1, 2, 8, p.x, p.y);
  EXPECT_EQ(p, (TPoint{-5, -6}));
  symetrieplateau(1, 2, -1, p.x, p.y);
  EXPECT_EQ(p, (TPoint{-5, -6}));
}

TEST(Symetries, ShapeOffsets) {
  prepare(19);
  struct Cas {
    int x, y, dx, dy, t;
    TPoint attendu;
  };
  // Each case is point, offset, transformation and expected point; (0, 0) means the image falls
  // off the board, as for (18,10)+(2,0), or the transformation is out of range.
  const Cas cas[] = {
      {1, 1, 2, 1, 0, {3, 2}},     {1, 1, 2, 1, 1, {0, 0}},     {1, 1, 2, 1, 4, {2, 3}},
      {10, 10, 2, 1, 7, {9, 8}},   {17, 10, 2, 0, 0, {19, 10}}, {18, 10, 2, 0, 0, {0, 0}},
      {10, 17, 0, 2, 0, {10, 19}}, {10, 10, 1, 1, 8, {0, 0}},
  };
  for (const Cas& c : cas) {
    // Starts at (7,7) so a written (0, 0) can be told apart from an untouched output.
    TPoint p{7, 7};
    symetrie(c.x, c.y, c.dx, c.dy, c.t, p.x, p.y);
    EXPECT_EQ(p, c.attendu) << c.x << "," << c.y << " t " << c.t;
  }
}

}  // namespace
}  // namespace moteur
