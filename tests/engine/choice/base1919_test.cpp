// The 19 x 19 pattern bases: the stone-count window and table names, the left-out candidates,
// the order of the two key families, what one and several hits do, missing and malformed
// tables, the moyo key under the board's symmetries, and the moyo maps the root measures.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tests/engine/choice/outils.h"

namespace moteur::essai {
namespace {

using tessaro::test::diagramWithStones;

struct TPierre {
  TPoint p;
  char c;
};

// The tables the engine reads, by name, and the names it asked for.
class Base1919 : public ::testing::Test {
 protected:
  std::map<std::string, std::string> tables;
  std::vector<std::string> demandes;
  TPoint choisi{};
  TCarte marques{};
  TCarteEntiers bonus{};
  TListeNoeud candidats{};

  void SetUp() override {
    fixelecteurbaseatarigo([this](const std::string& nom) -> std::optional<std::string> {
      demandes.push_back(nom);
      const auto t = tables.find(nom);
      if (t == tables.end()) return std::nullopt;
      return t->second;
    });
  }
  void TearDown() override {
    fixelecteurbaseatarigo({});
    liberebase1919();
    crochettrace = nullptr;
  }

  // The engine set up on a 19 x 19 position, the computer playing `ordi`.
  void place(const std::vector<TPierre>& pierres, uint8_t ordi = noir) {
    position(diagramWithStones(19, pierres));
    couleurordi = ordi;
    demandes.clear();
  }

  // A computer candidate and its record: the position after the stone, a neutral moyo map.
  void candidat(int32_t x, int32_t y, int32_t valeurtue = 0, int32_t valeurvit = 0) {
    const int32_t i = indice(x, y);
    pointscandidatsordi[i] = 1;
    TAnalysePoint& a = analysesparpointordi[i];
    a.plateauapres = gobancourant;
    a.plateauapres[i] = couleurordi;
    a.cartemoyoapres.fill(2);
    a.valeurtue = valeurtue;
    a.valeurvit = valeurvit;
  }
  int32_t cle(int32_t x, int32_t y) {
    int32_t k = 0;
    clepositionsymetrique(k, analysesparpointordi[indice(x, y)].plateauapres);
    return k;
  }
  int32_t clem(int32_t x, int32_t y) {
    const TAnalysePoint& a = analysesparpointordi[indice(x, y)];
    int32_t k = 0;
    clemoyo(k, couleurordi, a.plateauapres, a.cartemoyoapres);
    return k;
  }
  // Stores a well-formed table of these keys.
  void table(const std::string& nom, std::vector<int32_t> cles) {
    std::sort(cles.begin(), cles.end());
    cles.erase(std::unique(cles.begin(), cles.end()), cles.end());
    cles.insert(cles.begin(), 0);
    tables[nom] = ecritbaseatarigo(cles);
  }
  void consulte() { consultebase1919(choisi, marques, gobancourant, candidats, bonus); }
};

// Three stones: the computer's (black) at (4, 16) and (2, 4), the player's at (16, 4). After a
// black move: 3 black and 1 white stone, the tables "301...".
const std::vector<TPierre> troispierres = {{{4, 16}, 'X'}, {{2, 4}, 'X'}, {{16, 4}, 'O'}};
const std::string cle301 = "301BASE1919CLE";
const std::string moyo301 = "301BASE1919CLEMOYO";

TEST(FenetreBase1919, TheStoneCountsAfterTheMoveChooseTheTables) {
  struct TCas {
    int32_t noirs, blancs;
    bool dedans;
  } cas[] = {{1, 1, true},   {1, 0, false},  {0, 1, false},  {9, 6, true},   {9, 7, false},
             {10, 1, false}, {10, 2, true},  {11, 2, false}, {11, 3, true},  {12, 3, false},
             {12, 4, true},  {13, 4, false}, {13, 5, true},  {14, 5, false}, {14, 6, true},
             {15, 6, false}, {15, 7, false}, {1, 6, true}};
  for (const TCas& c : cas)
    EXPECT_EQ(fenetrebase1919(c.noirs, c.blancs), c.dedans) << c.noirs << " / " << c.blancs;
  EXPECT_EQ(nombase1919(5, 3, false), "503BASE1919CLE");
  EXPECT_EQ(nombase1919(10, 2, true), "1002BASE1919CLEMOYO");
}

TEST_F(Base1919, TenBlackAndOneWhiteConsultNothingTenAndTwoUseTheTables1002) {
  // The computer's move is counted: nine black stones and the black move make ten; ten black
  // stones and a white move make the same ten and two.
  struct TCas {
    int32_t noirs, blancs;
    uint8_t ordi;
    std::string table;  // empty: nothing consulted
  } cas[] = {{9, 1, noir, ""},      {9, 2, noir, "1002"}, {10, 1, blanc, "1002"},
             {10, 0, blanc, ""},    {0, 0, noir, ""},     {1, 0, blanc, "101"},
             {13, 6, noir, "1406"}, {14, 6, noir, ""},    {2, 6, blanc, ""}};
  for (const TCas& c : cas) {
    std::vector<TPierre> pierres;
    for (int32_t k = 0; k < c.noirs; ++k) pierres.push_back({{1 + k, 19}, 'X'});
    for (int32_t k = 0; k < c.blancs; ++k) pierres.push_back({{19, 1 + k}, 'O'});
    place(pierres, c.ordi);
    consulte();
    const std::vector<std::string> attendu =
        c.table.empty()
            ? std::vector<std::string>{}
            : std::vector<std::string>{c.table + "BASE1919CLE", c.table + "BASE1919CLEMOYO"};
    EXPECT_EQ(demandes, attendu) << c.noirs << " black, " << c.blancs << " white";
  }
}

TEST_F(Base1919, NothingIsConsultedOffThe19x19Board) {
  prepare(9);
  couleurordi = noir;
  consulte();
  EXPECT_TRUE(demandes.empty());
}

TEST_F(Base1919, EdgeMovesAwayFromOwnStonesThatNeitherKillNorSaveAreLeftOut) {
  place(troispierres);
  struct TCas {
    TPoint p;
    int32_t tue, vit;
    bool exclu;
  } cas[] = {
      {{1, 10}, 0, 0, true},    // first line, nothing around
      {{1, 11}, 5, 0, false},   // first line, kills
      {{19, 12}, 0, 3, false},  // first line, saves
      {{1, 5}, 0, 0, false},    // first line, own stone (2, 4) diagonally next to it
      {{1, 3}, 0, 0, false},    // first line, own stone (2, 4) beside it
      {{19, 5}, 0, 0, true},    // first line, only the player's stone (16, 4) near
      {{2, 10}, 0, 0, true},    // second line, nothing within two points
      {{2, 15}, 0, 0, false},   // second line, own stone (4, 16) two points away
      {{2, 7}, 0, 0, true},     // second line, own stone (2, 4) three points away
      {{3, 10}, 0, 0, false},   // third line: always looked up
      {{10, 10}, 0, 0, false},  // centre
  };
  for (const TCas& c : cas) {
    candidat(c.p.x, c.p.y, c.tue, c.vit);
    EXPECT_EQ(exclusbase1919(analysesparpointordi[indice(c.p.x, c.p.y)].plateauapres, c.p.x, c.p.y),
              c.exclu)
        << c.p;
  }
}

TEST_F(Base1919, ALeftOutCandidateIsLookedUpInNeitherFamily) {
  place(troispierres);
  candidat(1, 10);  // left out
  candidat(2, 10);  // left out
  candidat(1, 11, 5);
  // Both families know all three positions: only the kill is found, so it is played.
  table(cle301, {cle(1, 10), cle(2, 10), cle(1, 11)});
  table(moyo301, {clem(1, 10), clem(2, 10), clem(1, 11)});
  consulte();
  EXPECT_EQ(choisi, (TPoint{1, 11}));
  EXPECT_EQ(demandes, std::vector<std::string>{cle301});
  // Without it in the first family, the second one finds the kill alone again.
  table(cle301, {cle(1, 10), cle(2, 10)});
  choisi = {};
  demandes.clear();
  consulte();
  EXPECT_EQ(choisi, (TPoint{1, 11}));
  EXPECT_EQ(demandes, (std::vector<std::string>{cle301, moyo301}));
}

TEST_F(Base1919, TheMoyoFamilyIsConsultedOnlyWhenTheExactOneFindsNothing) {
  place(troispierres);
  candidat(10, 10);
  candidat(10, 4);
  table(cle301, {cle(10, 10)});
  table(moyo301, {clem(10, 4)});
  consulte();
  EXPECT_EQ(choisi, (TPoint{10, 10}));
  EXPECT_EQ(demandes, std::vector<std::string>{cle301});

  // An exact table without these positions: the moyo family decides.
  table(cle301, {cle(10, 10) ^ 0x5a5a5a5a});
  choisi = {};
  demandes.clear();
  consulte();
  EXPECT_EQ(choisi, (TPoint{10, 4}));
  EXPECT_EQ(demandes, (std::vector<std::string>{cle301, moyo301}));
}

TEST_F(Base1919, OneHitIsTheChosenMove) {
  place(troispierres);
  candidat(10, 10);
  candidat(10, 4);
  candidat(16, 16);
  bonus[indice(16, 16)] = 7;
  candidats.ajoute(10, 10);
  table(cle301, {cle(16, 16)});
  consulte();
  EXPECT_EQ(choisi, (TPoint{16, 16}));
  EXPECT_EQ(bonus[indice(16, 16)], 1008);
  EXPECT_EQ(bonus[indice(10, 10)], 0);
  EXPECT_EQ(points(candidats), (std::vector<TPoint>{{10, 10}, {16, 16}}));
  EXPECT_EQ(coupbasetrouve, 1);
  EXPECT_EQ(coupspecialtrouve, 1);
  EXPECT_EQ(std::count(marques.begin(), marques.end(), 1), 0);
}

TEST_F(Base1919, TwoHitsMarkEveryOtherPoint) {
  place(troispierres);
  candidat(10, 10);
  candidat(10, 4);
  candidat(16, 16);
  candidats.ajoute(10, 4);
  table(cle301, {cle(16, 16), cle(10, 4)});
  consulte();
  EXPECT_EQ(choisi, (TPoint{}));
  EXPECT_EQ(bonus[indice(16, 16)], 1001);
  EXPECT_EQ(bonus[indice(10, 4)], 1001);
  EXPECT_EQ(bonus[indice(10, 10)], 0);
  // The list keeps (10, 4) once.
  EXPECT_EQ(points(candidats), (std::vector<TPoint>{{10, 4}, {16, 16}}));
  for (int32_t x = 1; x <= 19; ++x)
    for (int32_t y = 1; y <= 19; ++y) {
      const bool touche = (x == 16 && y == 16) || (x == 10 && y == 4);
      EXPECT_EQ(marques[indice(x, y)], touche ? 0 : 1) << TPoint{x, y};
    }
  EXPECT_EQ(coupbasetrouve, 1);
}

TEST_F(Base1919, MissingEmptyAndMalformedTablesFindNothing) {
  std::vector<std::string> traces;
  static std::vector<std::string>* vues = nullptr;
  vues = &traces;
  crochettrace = [](std::string_view t) { vues->emplace_back(t); };

  // The exact key of (10, 10) and the moyo key of (10, 4), in tables that cannot be read.
  struct TCas {
    const char* nom;
    std::optional<std::string> exacte;  // nothing: no such table
    std::optional<std::string> moyo;
    TPoint choisi;
    std::vector<std::string> demandes;
    bool trace;
  };
  place(troispierres);
  candidat(10, 10);
  candidat(10, 4);
  const int32_t k = cle(10, 10), km = clem(10, 4);
  const auto octets = [](std::vector<int32_t> v) {
    v.insert(v.begin(), 0);
    return ecritbaseatarigo(v);
  };
  const std::string impair = octets({k}) + "x";
  const std::string desordre = octets({k + 1, k});
  const std::string double_ = octets({k, k});
  const std::vector<std::string> deux = {cle301, moyo301};
  const TCas cas[] = {
      {"no tables", std::nullopt, std::nullopt, {}, deux, false},
      {"an empty exact table ends the consultation", "", octets({km}), {}, {cle301}, false},
      {"a missing exact table", std::nullopt, octets({km}), {10, 4}, deux, false},
      {"an exact table of 5 bytes", impair, std::nullopt, {}, deux, true},
      {"an exact table out of order", desordre, std::nullopt, {}, deux, true},
      {"an exact table with a key twice", double_, std::nullopt, {}, deux, true},
      {"a refused exact table leaves the moyo one", desordre, octets({km}), {10, 4}, deux, true},
      {"an empty moyo table", std::nullopt, "", {}, deux, false},
      {"a moyo table of 6 bytes", std::nullopt, octets({km}) + "ab", {}, deux, true},
  };
  for (const TCas& c : cas) {
    tables.clear();
    if (c.exacte) tables[cle301] = *c.exacte;
    if (c.moyo) tables[moyo301] = *c.moyo;
    choisi = {};
    marques.fill(0);
    bonus.fill(0);
    coupbasetrouve = 0;
    coupspecialtrouve = 0;
    demandes.clear();
    traces.clear();
    consulte();
    EXPECT_EQ(choisi, c.choisi) << c.nom;
    EXPECT_EQ(demandes, c.demandes) << c.nom;
    EXPECT_EQ(coupbasetrouve, c.choisi.x != 0 ? 1 : 0) << c.nom;
    EXPECT_EQ(bonus[indice(10, 10)], 0) << c.nom;
    const bool tracee = std::any_of(traces.begin(), traces.end(), [](const std::string& t) {
      return t.find("BASE1919CLE") != std::string::npos && t.find("refus") != std::string::npos;
    });
    EXPECT_EQ(tracee, c.trace) << c.nom;
  }
}

// The moyo key worked by hand: the computer's stone (4, 3), the player's stone (5, 4) touching
// it outside the computer's framework, the player's stone (10, 10) far from it (no part), the
// empty key point (3, 10) inside the computer's framework, and the key point (3, 3) outside.
TEST(CleMoyo, TheKeyOfASmallCaseIsTheSmallestOfItsEightImages) {
  prepare(19);
  TPlateau g = plateauvide();
  g[indice(4, 3)] = noir;
  g[indice(5, 4)] = blanc;
  g[indice(10, 10)] = blanc;
  TCarte moyo;
  moyo.fill(2);
  moyo[indice(3, 10)] = noir;
  moyo[indice(4, 3)] = noir;
  // Images of (4, 3), (5, 4) and (3, 10) under the eight symmetries (N = 20): (x, y), (y, x),
  // (y, N - x), (N - x, y), (N - x, N - y), (N - y, N - x), (N - y, x), (x, N - y).
  const TPoint a[8] = {{4, 3}, {3, 4}, {3, 16}, {16, 3}, {16, 17}, {17, 16}, {17, 4}, {4, 17}};
  const TPoint b[8] = {{5, 4}, {4, 5}, {4, 15}, {15, 4}, {15, 16}, {16, 15}, {16, 5}, {5, 16}};
  const TPoint c[8] = {{3, 10}, {10, 3}, {10, 17}, {17, 10}, {17, 10}, {10, 17}, {10, 3}, {3, 10}};
  int32_t attendu = 0;
  for (int t = 0; t < 8; ++t) {
    const int32_t v = clezobristnoir[indice(a[t].x, a[t].y)] ^
                      clezobristblanc[indice(b[t].x, b[t].y)] ^
                      clezobristvide[indice(c[t].x, c[t].y)];
    if (t == 0 || v < attendu) attendu = v;
  }
  int32_t k = 0;
  clemoyo(k, noir, g, moyo);
  EXPECT_EQ(k, attendu);

  // Every image of the position and of its map gives the same key.
  for (int32_t t = 0; t < 8; ++t) {
    TPlateau gi = plateauvide();
    TCarte mi;
    mi.fill(2);
    for (int32_t x = 1; x <= 19; ++x)
      for (int32_t y = 1; y <= 19; ++y) {
        int32_t u = 0, v = 0;
        symetrieplateau(x, y, t, u, v);
        gi[indice(u, v)] = g[indice(x, y)];
        mi[indice(u, v)] = moyo[indice(x, y)];
      }
    int32_t ki = 0;
    clemoyo(ki, noir, gi, mi);
    EXPECT_EQ(ki, attendu) << "symmetry " << t;
  }

  // What takes no part: the far stone, the framework under the player's stone.
  struct TCas {
    const char* nom;
    TPoint vide_, pose;  // a white stone moved from vide_ to pose
    TPoint moyonoir;     // a point given to black in the map
    bool meme;
  } cas[] = {
      {"the far stone moves", {10, 10}, {12, 14}, {}, true},
      {"the far stone comes next to the black one", {10, 10}, {3, 2}, {}, false},
      {"the map gives the touching stone to black", {}, {}, {5, 4}, false},
      {"the map gives the far stone to black", {}, {}, {10, 10}, true},
      {"the map gives an empty point that is not a key point", {}, {}, {6, 6}, true},
      {"the map gives the key point (3, 3) to black", {}, {}, {3, 3}, false},
  };
  for (const TCas& e : cas) {
    TPlateau gi = g;
    TCarte mi = moyo;
    if (e.vide_.x != 0) {
      gi[indice(e.vide_.x, e.vide_.y)] = vide;
      gi[indice(e.pose.x, e.pose.y)] = blanc;
    }
    if (e.moyonoir.x != 0) mi[indice(e.moyonoir.x, e.moyonoir.y)] = noir;
    int32_t ki = 0;
    clemoyo(ki, noir, gi, mi);
    EXPECT_EQ(ki == attendu, e.meme) << e.nom;
  }

  // For white, the same position keys the white stones as its own.
  int32_t kb = 0;
  clemoyo(kb, blanc, g, moyo);
  EXPECT_NE(kb, attendu);
}

TEST(GainMoyo, TheCandidatesMoyoMapsAreMeasuredWhileTheBaseCanBeConsulted) {
  // A lone black stone in the middle of an empty board: its framework is the stone alone.
  const auto essaie = [](int32_t taille, int32_t coups, bool candidatmarque) {
    prepare(taille);
    nombredecoups = coups;
    const int32_t m = taille / 2 + 1;
    TAnalysePoint& a = analysesparpointordi[indice(m, m)];
    a.plateauapres = plateauvide();
    a.plateauapres[indice(m, m)] = noir;
    a.cartemoyoapres.fill(7);
    pointscandidatsordi[indice(m, m)] = candidatmarque ? 1 : 0;
    gainmoyoparcoup();
    return a.cartemoyoapres;
  };
  const TCarte mesure = essaie(19, 20, true);
  for (int32_t x = 1; x <= 19; ++x)
    for (int32_t y = 1; y <= 19; ++y)
      EXPECT_EQ(mesure[indice(x, y)], x == 10 && y == 10 ? 1 : 2) << TPoint{x, y};
  TCarte intacte;
  intacte.fill(7);
  EXPECT_EQ(essaie(19, 21, true), intacte);
  EXPECT_EQ(essaie(9, 0, true), intacte);
  EXPECT_EQ(essaie(19, 0, false), intacte);
}

}  // namespace
}  // namespace moteur::essai
