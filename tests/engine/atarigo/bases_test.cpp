// The Atari Go databases: crosscut recognition, position classes, table names and windows,
// the decoding of tables, and lookups through an installed reader.

#include <gtest/gtest.h>

#include <map>

#include "tests/engine/atarigo/outils.h"

namespace moteur::essai {
namespace {

// A crosscut of the given type on (a..a+1, a..a+1), imaged through symmetry t of an n board.
TPlateau crosscut(int32_t n, int32_t type, int32_t t) {
  const int32_t a = n == 7 ? 3 : 4;
  const uint8_t diagonale = type == 1 ? blanc : noir;
  const uint8_t autre = static_cast<uint8_t>(1 - diagonale);
  const TPoint centre = n == 7 ? TPoint{4, 4} : TPoint{5, 5};
  // The diagonal through the centre, then the other one.
  const TPoint pts[4] = {{a, a}, {a + 1, a + 1}, {a, a + 1}, {a + 1, a}};
  (void)centre;
  TPlateau g;
  g.fill(vide);
  const int32_t sauve = configpartie.taille;
  configpartie.taille = n;
  for (int32_t i = 0; i < 4; ++i) {
    int32_t x = 0, y = 0;
    symetrieplateau(pts[i].x, pts[i].y, t, x, y);
    g[indice(x, y)] = i < 2 ? diagonale : autre;
  }
  configpartie.taille = sauve;
  return g;
}

TEST(BasesAtariGo, RecognisesBothCrosscutsUnderEverySymmetry) {
  for (const int32_t n : {7, 9})
    for (const int32_t type : {1, 2})
      for (int32_t t = 0; t < 8; ++t) {
        const TPlateau g = crosscut(n, type, t);
        configpartie.taille = 5;
        uint8_t trouve = 0;
        EXPECT_TRUE(crosscutreconnu(g, trouve, n)) << n << " type " << type << " symmetry " << t;
        EXPECT_EQ(trouve, type) << n << " symmetry " << t;
        EXPECT_EQ(configpartie.taille, 5) << "size restored";
      }
}

TEST(BasesAtariGo, RecognisesNothingElse) {
  struct Cas {
    const char* nom;
    const char* position;
  };
  const Cas cas[] = {
      {"empty", ".......\n.......\n.......\n.......\n.......\n.......\n......."},
      {"off centre", "OX.....\nXO.....\n.......\n.......\n.......\n.......\n......."},
      {"solid block", ".......\n.......\n..XX...\n..XX...\n.......\n.......\n......."},
      {"three stones", ".......\n.......\n..OX...\n..X....\n.......\n.......\n......."},
      {"one colour diagonal missing",
       ".......\n.......\n..OX...\n..X....\n.......\n.......\n......."},
      {"same colours on a side", ".......\n.......\n..OO...\n..XX...\n.......\n.......\n......."},
  };
  for (const Cas& c : cas) {
    int32_t n = 0;
    const TPlateau g = diagramme(c.position, &n);
    uint8_t type = 9;
    EXPECT_FALSE(crosscutreconnu(g, type, n)) << c.nom;
  }
  // A central crosscut on sizes without crosscut tables.
  for (const int32_t n : {5, 6}) {
    TPlateau g;
    g.fill(vide);
    g[indice(3, 3)] = g[indice(4, 4)] = blanc;
    g[indice(3, 4)] = g[indice(4, 3)] = noir;
    uint8_t type = 0;
    EXPECT_FALSE(crosscutreconnu(g, type, n)) << n;
  }
  // The 7 x 7 crosscut stands off the centre of a 9 x 9 board.
  uint8_t type = 0;
  EXPECT_FALSE(crosscutreconnu(crosscut(7, 1, 0), type, 9));
}

TEST(BasesAtariGo, EightByEightCrosscut) {
  uint8_t type = 0;
  EXPECT_TRUE(crosscutreconnu(crosscut(8, 1, 0), type, 8));
  EXPECT_EQ(type, 1);
  EXPECT_TRUE(crosscutreconnu(crosscut(8, 2, 0), type, 8));
  EXPECT_EQ(type, 2);
}

TEST(BasesAtariGo, PositionClasses) {
  TPlateau vide9;
  vide9.fill(vide);
  TPlateau bord = vide9;
  bord[indice(1, 4)] = noir;
  TPlateau interieur = vide9;
  interieur[indice(2, 2)] = noir;
  const struct {
    int32_t taille;
    TPlateau position;
    int32_t classe;
  } cas[] = {
      {3, vide9, 0},
      {4, vide9, 0},
      {5, vide9, 1},
      {6, bord, 1},
      {7, vide9, 2},
      {7, crosscut(7, 2, 3), 1},
      {8, vide9, 4},
      {8, interieur, 4},
      {8, bord, 0},
      {8, crosscut(8, 1, 0), 2},
      {9, vide9, 4},
      {9, bord, 0},
      {9, crosscut(9, 1, 5), 2},
  };
  for (const auto& c : cas) {
    configpartie.taille = c.taille;
    EXPECT_EQ(classepositionatarigo(c.position), c.classe) << c.taille;
  }
}

// The windows give exactly the 107 names the executable carries.
TEST(BasesAtariGo, NamesAndWindows) {
  std::set<std::string> noms;
  for (int32_t n = 3; n <= 9; ++n)
    for (int32_t type = 0; type <= 2; ++type)
      for (const uint8_t c : {noir, blanc})
        for (int32_t k = 0; k <= 20; ++k)
          if (fenetrebaseatarigo(n, type, c, k)) noms.insert(nombaseatarigo(type, n, c, k));
  EXPECT_EQ(noms.size(), 107u);
  for (const char* nom : {"5NOIR0", "5BLANC6", "6NOIR7", "7NOIR0", "7BLANC2", "8NOIR2", "8BLANC9",
                          "PTITCROSSCUT7NOIR9", "GRANDCROSSCUT7BLANC3", "PTITCROSSCUT9BLANC5",
                          "GRANDCROSSCUT9BLANC3", "GRANDCROSSCUT9NOIR7"})
    EXPECT_EQ(noms.count(nom), 1u) << nom;
  for (const char* nom : {"7BLANC1", "8NOIR1", "PTITCROSSCUT9BLANC4", "5NOIR7", "9NOIR2"})
    EXPECT_EQ(noms.count(nom), 0u) << nom;
}

TEST(BasesAtariGo, DecodesTablesAndRefusesMalformedOnes) {
  std::vector<int32_t> cles;
  std::string erreur;
  const std::vector<int32_t> bonnes = {0, -5, 3, 0x7fffffff};
  ASSERT_TRUE(decodebaseatarigo(ecritbaseatarigo(bonnes), cles, erreur)) << erreur;
  EXPECT_EQ(cles, bonnes);
  ASSERT_TRUE(decodebaseatarigo("", cles, erreur));
  EXPECT_EQ(cles.size(), 1u);

  const std::vector<int32_t> avant = {0, 1, 2};
  const std::string desordre = ecritbaseatarigo({0, 4, 3});
  const std::string double_ = ecritbaseatarigo({0, 4, 4});
  const std::string trop(static_cast<size_t>(maxclesbaseatarigo + 1) * 4, '\0');
  const struct {
    const char* nom;
    std::string octets;
  } cas[] = {{"not a whole key", std::string(5, '\1')},
             {"three bytes", "abc"},
             {"out of order", desordre},
             {"duplicate", double_},
             {"too many keys", trop}};
  for (const auto& c : cas) {
    cles = avant;
    erreur.clear();
    EXPECT_FALSE(decodebaseatarigo(c.octets, cles, erreur)) << c.nom;
    EXPECT_FALSE(erreur.empty()) << c.nom;
    EXPECT_EQ(cles, avant) << c.nom;
  }
}

TEST(BasesAtariGo, BuilderKeepsKeysSortedAndUnique) {
  std::vector<int32_t> cles;
  for (const int32_t k : {5, -3, 5, 9, -3, 0}) EXPECT_TRUE(ajoutecleabase(cles, k));
  EXPECT_EQ(cles, (std::vector<int32_t>{0, -3, 0, 5, 9}));
}

// A reader that serves given tables and records every name asked for.
struct Lecteur {
  std::map<std::string, std::string> tables;
  std::vector<std::string> demandes;
  void installe() {
    fixelecteurbaseatarigo([this](const std::string& nom) -> std::optional<std::string> {
      demandes.push_back(nom);
      const auto it = tables.find(nom);
      if (it == tables.end()) return std::nullopt;
      return it->second;
    });
  }
  ~Lecteur() { fixelecteurbaseatarigo({}); }
};

// The key of the position after a stone of c on (x, y) of an n board.
int32_t cleapres(TPlateau g, int32_t n, int32_t x, int32_t y, uint8_t c) {
  const int32_t sauve = configpartie.taille;
  configpartie.taille = n;
  g[indice(x, y)] = c;
  int32_t cle = 0;
  clepositionsymetrique(cle, g);
  configpartie.taille = sauve;
  return cle;
}

TEST(BasesAtariGo, AHitIsPlayedAtLevelSeven) {
  TPlateau g;
  g.fill(vide);
  Lecteur l;
  // A corner opening, which no search would choose: only the table can give it.
  l.tables["5NOIR0"] = ecritbaseatarigo({0, cleapres(g, 5, 1, 1, noir)});
  l.installe();
  remplacehorloge([] { return 1234u; });
  const TCoupAtariGo r = demandeatarigo(g, 5, noir, 7);
  remplacehorloge({});
  EXPECT_TRUE((r.x == 1 || r.x == 5) && (r.y == 1 || r.y == 5)) << r.x << "," << r.y;
  EXPECT_EQ(l.demandes, std::vector<std::string>{"5NOIR0"});

  // Level 1 never reads a table; level 4 only with at most 8 stones on the board.
  l.demandes.clear();
  demandeatarigo(g, 5, noir, 1);
  EXPECT_TRUE(l.demandes.empty());
  int32_t n = 0;
  const TPlateau charge = diagramme(R"(
    X.O.X
    .....
    O.X.O
    .....
    X.O.X)",
                                    &n);
  demandeatarigo(charge, n, noir, 4);
  EXPECT_TRUE(l.demandes.empty()) << "9 stones";
}

TEST(BasesAtariGo, LookupsByAreaAndWindow) {
  TPlateau vide9;
  vide9.fill(vide);
  prepareatarigo(vide9, 9);
  Lecteur l;
  l.installe();
  TPoint coup{};
  const TCarte tous = carteuns;
  // A 9 x 9 board with inner stones only: its inner 7 x 7, shifted answers.
  TPlateau g;
  g.fill(vide);
  g[indice(3, 3)] = g[indice(5, 5)] = noir;
  g[indice(4, 4)] = blanc;
  TPlateau zone;
  zone.fill(vide);
  for (int32_t x = 1; x <= 7; ++x)
    for (int32_t y = 1; y <= 7; ++y) zone[indice(x, y)] = g[indice(x + 1, y + 1)];
  l.tables["7NOIR2"] = ecritbaseatarigo({0, cleapres(zone, 7, 6, 6, noir)});
  configpartie.taille = 9;
  consultebaseatarigo(1, tous, g, noir, coup);
  EXPECT_EQ(coup, TPoint{}) << "class 4 is served by the second call only";
  consultebaseatarigo(2, tous, g, noir, coup);
  EXPECT_EQ(l.demandes.back(), "7NOIR2");
  // The hit (6, 6) of the area, or one of its symmetric images, is 7,7-shifted on the board.
  EXPECT_TRUE(coup.x >= 2 && coup.x <= 8 && coup.y >= 2 && coup.y <= 8) << coup.x << "," << coup.y;
  {
    TPlateau h = g;
    h[indice(coup.x, coup.y)] = noir;
    TPlateau zh;
    zh.fill(vide);
    for (int32_t x = 1; x <= 7; ++x)
      for (int32_t y = 1; y <= 7; ++y) zh[indice(x, y)] = h[indice(x + 1, y + 1)];
    configpartie.taille = 7;
    int32_t cle = 0;
    clepositionsymetrique(cle, zh);
    EXPECT_EQ(cle, cleapres(zone, 7, 6, 6, noir));
    configpartie.taille = 9;
  }
  // Not an allowed point: no hit.
  TCarte aucun = cartezero;
  consultebaseatarigo(2, aucun, g, noir, coup);
  EXPECT_EQ(coup, TPoint{});

  // A stone on the edge of a 9 x 9 board without a crosscut: no table at all.
  l.demandes.clear();
  TPlateau bord = g;
  bord[indice(9, 5)] = blanc;
  consultebaseatarigo(2, tous, bord, noir, coup);
  EXPECT_TRUE(l.demandes.empty());

  // A white computer with 2 stones on a type 1 crosscut of 9 x 9: below its window.
  const TPlateau cc = crosscut(9, 1, 0);
  consultebaseatarigo(1, tous, cc, blanc, coup);
  EXPECT_TRUE(l.demandes.empty());
  consultebaseatarigo(1, tous, cc, noir, coup);
  EXPECT_EQ(l.demandes, std::vector<std::string>{"PTITCROSSCUT9NOIR2"});

  // Sizes 3 and 4 never consult a table.
  l.demandes.clear();
  for (const int32_t n : {3, 4}) {
    configpartie.taille = n;
    TPlateau v;
    v.fill(vide);
    consultebaseatarigo(1, tous, v, noir, coup);
    consultebaseatarigo(2, tous, v, noir, coup);
  }
  EXPECT_TRUE(l.demandes.empty());
}

// A malformed table served by the reader gives no hit and no failure.
TEST(BasesAtariGo, MalformedTableGivesNoHit) {
  Lecteur l;
  l.tables["5NOIR0"] = "garbage";
  l.installe();
  TPlateau g;
  g.fill(vide);
  configpartie.taille = 5;
  TPoint coup{1, 1};
  consultebaseatarigo(1, carteuns, g, noir, coup);
  EXPECT_EQ(coup, TPoint{});
}

}  // namespace
}  // namespace moteur::essai
