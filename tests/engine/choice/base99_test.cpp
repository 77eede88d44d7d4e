// The 9 x 9 position base: loading its tables (and refusing broken ones), the consultation's
// losers, winners and random threshold, the preference for winners without a winning reply,
// and its call by the opening dispatcher.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "tests/engine/choice/outils.h"

namespace moteur::essai {
namespace {

std::vector<std::string> lignes;
void garde(std::string_view texte) { lignes.emplace_back(texte); }

bool tracecontient(std::string_view morceau) {
  return std::any_of(lignes.begin(), lignes.end(),
                     [&](const std::string& l) { return l.find(morceau) != std::string::npos; });
}

std::string octetsde(const std::vector<int32_t>& valeurs) {
  std::string o;
  for (const int32_t v : valeurs) {
    const auto u = static_cast<uint32_t>(v);
    for (int k = 0; k < 4; ++k) o.push_back(static_cast<char>((u >> (8 * k)) & 0xff));
  }
  return o;
}

// A clock value after which the generator's first draw in 1..n is `voulu`.
uint32_t horlogepour(int32_t n, int32_t voulu) {
  for (uint32_t s = 1;; ++s) {
    fixegraine(s);
    if (tirage(n) == voulu) return s;
  }
}

// The opening position of the tests: black to play, the computer black.
constexpr std::string_view diagramme = R"(
  .........
  .........
  ..X......
  .........
  .........
  .........
  ......O..
  .........
  .........
)";

// Four points of different positions: the test position is symmetric only about its diagonal.
constexpr TPoint a{3, 7}, b{6, 2}, c{5, 5}, d{4, 4};

class Base99 : public ::testing::Test {
 protected:
  std::map<std::string, std::string> tables;
  std::vector<std::string> demandes;
  TPlateau plateau{};
  TListeCoords<361> candidats;
  TCarteEntiers flou{}, bonus{};
  TCarte marques{};

  void SetUp() override {
    plateau = position(diagramme);
    couleurordi = noir;
    couleurjoueur = blanc;
    nombredecoups = 6;
    pointscandidatsordi = cartezero;
    candidats.vide();
    flou.fill(5);
    bonus.fill(0);
    marques = cartezero;
    coupbasetrouve = 0;
    coupspecialtrouve = 0;
    lignes.clear();
    crochettrace = garde;
    fixelecteurbaseatarigo([this](const std::string& nom) -> std::optional<std::string> {
      demandes.push_back(nom);
      const auto it = tables.find(nom);
      if (it == tables.end()) return std::nullopt;
      return it->second;
    });
  }
  void TearDown() override {
    crochettrace = nullptr;
    fixelecteurbaseatarigo({});
    remplacehorloge({});
    liberebase99();
  }

  // The symmetric key of the test position with more stones.
  int32_t cle(std::initializer_list<std::pair<TPoint, uint8_t>> pierres) const {
    TPlateau g = plateau;
    for (const auto& [p, couleur] : pierres) g[indice(p.x, p.y)] = couleur;
    int32_t k = 0;
    clepositionsymetrique(k, g);
    return k;
  }

  // The computer's candidate p, with the record of its stone there.
  void candidat(TPoint p) {
    const int32_t i = indice(p.x, p.y);
    pointscandidatsordi[i] = 1;
    TAnalysePoint& r = analysesparpointordi[static_cast<size_t>(i)];
    r.plateauapres = plateau;
    r.plateauapres[i] = couleurordi;
    calculeinfochaines(r.plateauapres);
    r.infochainesapres = infochaines;
    calculeinfochaines(plateau);
  }

  // The two tables of one colour ("NOIR" or "BLANC") from (key, result) pairs in any order.
  void table(const std::string& couleur, std::vector<std::pair<int32_t, int32_t>> entrees) {
    std::sort(entrees.begin(), entrees.end());
    std::vector<int32_t> cles, resultats;
    for (const auto& [k, r] : entrees) {
      cles.push_back(k);
      resultats.push_back(r);
    }
    tables["BASE99" + couleur + "CLE"] = octetsde(cles);
    tables["BASE99" + couleur + "RESULT"] = octetsde(resultats);
  }

  void consulte(int32_t limite = 20) {
    consultebase99(marques, plateau, candidats, flou, bonus, limite);
  }
  int32_t v(TCarteEntiers& carte, TPoint p) { return carte[indice(p.x, p.y)]; }
  int32_t marque(TPoint p) { return marques[indice(p.x, p.y)]; }
};

TEST_F(Base99, NothingHappensFromMoveTwenty) {
  candidat(a);
  candidat(b);
  table("NOIR", {{cle({{a, noir}}), -1}, {cle({{b, noir}}), 10}});
  nombredecoups = 20;
  consulte();
  EXPECT_TRUE(demandes.empty());
  EXPECT_EQ(v(flou, a), 5);
  EXPECT_EQ(v(bonus, a), 0);
  EXPECT_EQ(v(bonus, b), 0);
  EXPECT_EQ(candidats.nombre(), 0);
  EXPECT_EQ(marques, cartezero);
  EXPECT_EQ(coupbasetrouve, 0);
  EXPECT_EQ(coupspecialtrouve, 0);

  nombredecoups = 19;  // the last move the base is read at
  consulte();
  EXPECT_EQ(v(bonus, a), -10);
  EXPECT_EQ(coupbasetrouve, 1);
}

TEST_F(Base99, LosingMovesArePushedDown) {
  for (const int32_t r : {-1, -6}) {
    SetUp();
    candidat(a);
    candidat(b);
    table("NOIR", {{cle({{a, noir}}), r}, {cle({{c, noir}}), 10}});
    consulte();
    EXPECT_EQ(v(bonus, a), 10 * r) << r;
    EXPECT_EQ(v(flou, a), 0) << r;
    EXPECT_EQ(v(flou, b), 5) << r;  // not in the base
    EXPECT_EQ(v(bonus, b), 0) << r;
    EXPECT_EQ(candidats.nombre(), 0) << r;
    EXPECT_EQ(marques, cartezero) << r;
    EXPECT_EQ(coupbasetrouve, 0) << r;
    EXPECT_EQ(coupspecialtrouve, 0) << r;
  }
}

// Winners of 10, 7 and 6 at a, b and c, an unknown candidate d; the player has a winning reply
// (white at d, then black's winner stays) to each winner, so the plain threshold decides.
TEST_F(Base99, TheRandomThresholdKeepsTheBetterWinners) {
  struct Cas {
    int32_t coups, tirages, tire;  // moves played; the draw g = tire - 1 out of 0..tirages - 1
    std::vector<TPoint> gardes, marques;
  };
  const std::vector<Cas> cas = {
      {6, 4, 4, {a, b}, {c, d}},  // g = 3: threshold 10 - 3 = 7
      {2, 6, 6, {a, b, c}, {d}},  // g = 5: threshold 10 - 5 = 5
      {5, 4, 1, {a}, {b, c, d}},  // g = 0: threshold 10
      {4, 6, 1, {a}, {b, c, d}},  // move 4 still draws out of 6; g = 0
  };
  for (const Cas& k : cas) {
    SetUp();
    for (const TPoint p : {a, b, c, d}) candidat(p);
    table("NOIR", {{cle({{a, noir}}), 10}, {cle({{b, noir}}), 7}, {cle({{c, noir}}), 6}});
    table("BLANC", {{cle({{a, noir}, {d, blanc}}), 10},
                    {cle({{b, noir}, {d, blanc}}), 10},
                    {cle({{c, noir}, {d, blanc}}), 3}});
    nombredecoups = k.coups;
    const uint32_t s = horlogepour(k.tirages, k.tire);
    remplacehorloge([s] { return s; });
    consulte();
    const auto valeur = [](TPoint p) { return p == a ? 10 : p == b ? 7 : p == c ? 6 : 0; };
    for (const TPoint p : k.gardes) {
      EXPECT_GE(v(bonus, p), valeur(p) + 1000) << k.coups << " " << p;
      EXPECT_LE(v(bonus, p), valeur(p) + 1499) << k.coups << " " << p;
      EXPECT_EQ(marque(p), 0) << k.coups << " " << p;
    }
    for (const TPoint p : k.marques) {
      EXPECT_EQ(v(bonus, p), valeur(p)) << k.coups << " " << p;
      EXPECT_EQ(marque(p), 1) << k.coups << " " << p;
    }
    // The winners join the candidates in scan order (x outer); d, unknown, does not.
    EXPECT_EQ(points(candidats), (std::vector<TPoint>{a, c, b})) << k.coups;
    EXPECT_EQ(coupbasetrouve, 1);
    EXPECT_EQ(coupspecialtrouve, 1);
    EXPECT_FALSE(tracecontient("COUPBASE99SANsREPONSEPOURJOUEUR"));
  }
}

// a (10) lets white answer with a winning reply, b (7) does not: b alone keeps its value.
TEST_F(Base99, AWinnerWithoutWinningReplyIsPreferred) {
  candidat(a);
  candidat(b);
  table("NOIR", {{cle({{a, noir}}), 10}, {cle({{b, noir}}), 7}});
  // White's replies: a winner to a; to b only a loss and an unknown result.
  table("BLANC", {{cle({{a, noir}, {d, blanc}}), 10},
                  {cle({{b, noir}, {d, blanc}}), -1},
                  {cle({{b, noir}, {c, blanc}}), 0}});
  const uint32_t s = horlogepour(4, 1);  // g = 0: threshold = the maximum, 7
  remplacehorloge([s] { return s; });
  consulte();
  EXPECT_TRUE(tracecontient("COUPBASE99SANsREPONSEPOURJOUEUR"));
  EXPECT_EQ(v(bonus, a), 0);
  EXPECT_EQ(marque(a), 1);
  EXPECT_GE(v(bonus, b), 1007);
  EXPECT_LE(v(bonus, b), 1506);
  EXPECT_EQ(marque(b), 0);
  EXPECT_EQ(coupspecialtrouve, 1);

  // At move 19 the replies are not looked at: a keeps the lead.
  SetUp();
  candidat(a);
  candidat(b);
  table("NOIR", {{cle({{a, noir}}), 10}, {cle({{b, noir}}), 7}});
  table("BLANC", {{cle({{a, noir}, {d, blanc}}), 10}});
  nombredecoups = 19;
  remplacehorloge([s] { return s; });
  consulte();
  EXPECT_FALSE(tracecontient("COUPBASE99SANsREPONSEPOURJOUEUR"));
  EXPECT_GE(v(bonus, a), 1010);
  EXPECT_EQ(marque(b), 1);
}

TEST_F(Base99, TheWinningReplyIsALegalReplyToAPositiveEntry) {
  candidat(a);
  const TAnalysePoint& r = analysesparpointordi[static_cast<size_t>(indice(a.x, a.y))];
  int32_t nn = 0, nb = 0;
  for (const int32_t resultat : {10, 1, 0, -1}) {
    table("NOIR", {{cle({{a, noir}}), 10}});
    table("BLANC", {{cle({{a, noir}, {d, blanc}}), resultat}});
    chargebase99(nn, nb);
    EXPECT_EQ(reponsegagnantebase99(r.plateauapres, r.infochainesapres, nn, nb, blanc, noir),
              resultat > 0)
        << resultat;
  }
  // A position the player cannot reach by one stone (two white stones more) does not count.
  table("BLANC", {{cle({{a, noir}, {d, blanc}, {c, blanc}}), 10}});
  chargebase99(nn, nb);
  EXPECT_FALSE(reponsegagnantebase99(r.plateauapres, r.infochainesapres, nn, nb, blanc, noir));
  // The chain table of the position is the same afterwards.
  calculeinfochaines(plateau);
  const TInfoChaines avant = infochaines;
  table("BLANC", {{cle({{a, noir}, {d, blanc}}), 10}});
  chargebase99(nn, nb);
  EXPECT_TRUE(reponsegagnantebase99(r.plateauapres, r.infochainesapres, nn, nb, blanc, noir));
  EXPECT_EQ(infochaines, avant);
}

// Broken resources: each table is loaded by its own size; a refused key table finds nothing and
// says so; results missing at the end count 0.
TEST_F(Base99, BrokenTablesAreRefusedOrReadSafely) {
  const int32_t k1 = cle({{a, noir}}), k2 = cle({{b, noir}}), k3 = cle({{c, noir}});
  std::vector<int32_t> noires = {k1, k2, k3};
  std::sort(noires.begin(), noires.end());
  const std::string blanches = octetsde({-5, 8}), resultatsblancs = octetsde({3, -1});
  struct Cas {
    std::string nom;
    std::optional<std::string> cles, resultats;
    int32_t nombrenoir;
    std::vector<int32_t> resultatsnoirs;  // entries 1..n expected
    std::string trace;                    // a piece of the expected trace line, or empty
  };
  const std::string bonnes = octetsde(noires);
  const std::vector<Cas> cas = {
      {"sound", bonnes, octetsde({10, 7, -1}), 3, {10, 7, -1}, ""},
      {"keys not whole", bonnes + "xy", octetsde({10, 7, -1}), 0, {}, "BASE99NOIRCLE"},
      {"keys out of order",
       octetsde({noires[1], noires[0], noires[2]}),
       octetsde({1, 2, 3}),
       0,
       {},
       "BASE99NOIRCLE"},
      {"key twice",
       octetsde({noires[0], noires[0], noires[2]}),
       octetsde({1, 2, 3}),
       0,
       {},
       "BASE99NOIRCLE"},
      {"results short", bonnes, octetsde({10, 7}), 3, {10, 7, 0}, "BASE99NOIRRESULT"},
      {"results not whole", bonnes, octetsde({10, 7, -1}) + "z", 3, {0, 0, 0}, "BASE99NOIRRESULT"},
      {"results missing", bonnes, std::nullopt, 3, {0, 0, 0}, "BASE99NOIRRESULT"},
      {"results longer", bonnes, octetsde({10, 7, -1, 99}), 3, {10, 7, -1}, ""},
      {"results at the limits",
       bonnes,
       octetsde({limiteresultatbase99, 7, -limiteresultatbase99}),
       3,
       {limiteresultatbase99, 7, -limiteresultatbase99},
       ""},
      // A loser beyond the limit would be scaled, and a winner raised, past 32 bits.
      {"result too low", bonnes, octetsde({10, -limiteresultatbase99 - 1, -1}), 3, {0, 0, 0},
       "BASE99NOIRRESULT"},
      {"result too high", bonnes, octetsde({10, 7, INT32_MAX}), 3, {0, 0, 0}, "BASE99NOIRRESULT"},
      {"black keys empty", std::string(), octetsde({10}), 0, {}, ""},
      {"black keys missing", std::nullopt, std::nullopt, 0, {}, ""},
  };
  for (const Cas& k : cas) {
    tables.clear();
    lignes.clear();
    if (k.cles) tables["BASE99NOIRCLE"] = *k.cles;
    if (k.resultats) tables["BASE99NOIRRESULT"] = *k.resultats;
    tables["BASE99BLANCCLE"] = blanches;
    tables["BASE99BLANCRESULT"] = resultatsblancs;
    int32_t nn = -1, nb = -1;
    chargebase99(nn, nb);
    EXPECT_EQ(nn, k.nombrenoir) << k.nom;
    ASSERT_EQ(resultatsbase99noir.size(), static_cast<size_t>(k.nombrenoir) + 1) << k.nom;
    for (size_t i = 0; i < k.resultatsnoirs.size(); ++i)
      EXPECT_EQ(resultatsbase99noir[i + 1], k.resultatsnoirs[i]) << k.nom << " " << i + 1;
    // White is loaded whatever black holds.
    EXPECT_EQ(nb, 2) << k.nom;
    EXPECT_EQ(clesbase99blanc, (std::vector<int32_t>{0, -5, 8})) << k.nom;
    EXPECT_EQ(resultatsbase99blanc, (std::vector<int32_t>{0, 3, -1})) << k.nom;
    if (k.trace.empty())
      EXPECT_TRUE(lignes.empty()) << k.nom << ": " << (lignes.empty() ? "" : lignes[0]);
    else
      EXPECT_TRUE(tracecontient(k.trace)) << k.nom;
  }
}

TEST_F(Base99, ARefusedTableFindsNothingAndAShortOneOnlyItsResults) {
  const int32_t k1 = cle({{a, noir}}), k2 = cle({{b, noir}});
  // Out of order: no lookup, the winner is not seen.
  candidat(a);
  candidat(b);
  tables["BASE99NOIRCLE"] = octetsde({std::max(k1, k2), std::min(k1, k2)});
  tables["BASE99NOIRRESULT"] = octetsde({10, 10});
  consulte();
  EXPECT_EQ(candidats.nombre(), 0);
  EXPECT_EQ(coupbasetrouve, 0);
  EXPECT_TRUE(tracecontient("BASE99NOIRCLE"));

  // One result for two keys: the key with a result wins, the other counts 0.
  SetUp();
  candidat(a);
  candidat(b);
  tables["BASE99NOIRCLE"] = octetsde({std::min(k1, k2), std::max(k1, k2)});
  tables["BASE99NOIRRESULT"] = octetsde({10});
  const TPoint avec = k1 < k2 ? a : b, sans = k1 < k2 ? b : a;
  consulte();
  EXPECT_EQ(points(candidats), std::vector<TPoint>{avec});
  EXPECT_GE(v(bonus, avec), 1010);
  EXPECT_EQ(v(bonus, sans), 0);
  EXPECT_EQ(marque(sans), 1);

  // A result past the limits refuses its table: neither the loser nor the winner is seen, and
  // the maps stay as they were.
  for (const int32_t horsborne : {INT32_MIN, INT32_MAX}) {
    SetUp();
    candidat(a);
    candidat(b);
    tables["BASE99NOIRCLE"] = octetsde({std::min(k1, k2), std::max(k1, k2)});
    tables["BASE99NOIRRESULT"] = octetsde({horsborne, 10});
    consulte();
    EXPECT_EQ(candidats.nombre(), 0) << horsborne;
    EXPECT_EQ(coupbasetrouve, 0) << horsborne;
    for (const TPoint p : {a, b}) {
      EXPECT_EQ(v(flou, p), 5) << horsborne;
      EXPECT_EQ(v(bonus, p), 0) << horsborne;
      EXPECT_EQ(marque(p), 0) << horsborne;
    }
    EXPECT_TRUE(tracecontient("BASE99NOIRRESULT")) << horsborne;
  }
}

// The base's tables have no key limit: a table longer than the Atari Go tables' limit is read
// whole and its keys are found.
TEST_F(Base99, ATableBeyondTheAtariGoLimitIsReadWhole) {
  const int32_t k1 = cle({{a, noir}});
  candidat(a);
  std::vector<std::pair<int32_t, int32_t>> entrees = {{k1, 10}};
  for (int32_t i = 0; static_cast<int32_t>(entrees.size()) <= maxclesbaseatarigo; ++i)
    if (const int32_t k = -(1 << 30) + 3 * i; k != k1) entrees.emplace_back(k, 0);
  table("NOIR", entrees);
  int32_t nn = 0, nb = 0;
  chargebase99(nn, nb);
  EXPECT_EQ(nn, maxclesbaseatarigo + 1);
  consulte();
  EXPECT_EQ(points(candidats), std::vector<TPoint>{a});
  EXPECT_GE(v(bonus, a), 1010);
  EXPECT_EQ(coupbasetrouve, 1);
}

// The computer white, black's key table empty: white's table still works.
TEST_F(Base99, AnEmptyBlackTableLeavesWhitesTableWorking) {
  couleurordi = blanc;
  couleurjoueur = noir;
  candidat(a);
  tables["BASE99NOIRCLE"] = "";
  tables["BASE99NOIRRESULT"] = "";
  table("BLANC", {{cle({{a, blanc}}), 10}});
  consulte();
  EXPECT_EQ(points(candidats), std::vector<TPoint>{a});
  EXPECT_GE(v(bonus, a), 1010);
  EXPECT_EQ(coupbasetrouve, 1);
}

// The count entry releases the tables a consultation left.
TEST_F(Base99, TheCountReleasesTheTables) {
  table("NOIR", {{cle({{a, noir}}), 10}});
  int32_t nn = 0, nb = 0;
  chargebase99(nn, nb);
  ASSERT_EQ(nn, 1);
  int32_t sn = 0, sb = 0;
  TCarteEntiers territoire{};
  lancesurfiltravail(
      [&] { comptepartiego(plateau, reglages(9, 1), sn, sb, territoire, 0, 0, liste({})); });
  EXPECT_TRUE(clesbase99noir.empty());
  EXPECT_TRUE(resultatsbase99noir.empty());
}

// The opening dispatcher consults the base on 9 x 9 only, and the tables are gone afterwards.
// With one known winner of black's first move, the computer plays it.
TEST_F(Base99, TheDispatcherConsultsTheBaseOnNineByNine) {
  fixelecteurbaseatarigo({});
  crochettrace = nullptr;
  TPlateau vide9 = plateauvide();
  const TPoint gagnant{3, 4};
  vide9[indice(gagnant.x, gagnant.y)] = noir;
  configpartie.taille = 9;
  int32_t k = 0;
  clepositionsymetrique(k, vide9);
  std::vector<std::string> vus;
  fixelecteurbaseatarigo([&](const std::string& nom) -> std::optional<std::string> {
    vus.push_back(nom);
    if (nom == "BASE99NOIRCLE") return octetsde({k});
    if (nom == "BASE99NOIRRESULT") return octetsde({10});
    return std::nullopt;
  });
  remplacehorloge([] { return 17u; });
  const TCoupJoue r = demandecoup(noir, reglages(9, 1), liste({}), 0);
  EXPECT_NE(std::find(vus.begin(), vus.end(), "BASE99NOIRCLE"), vus.end());
  EXPECT_TRUE(clesbase99noir.empty());
  EXPECT_TRUE(resultatsbase99noir.empty());
  // The first move is brought into the canonical eighth: compare up to symmetry.
  TPlateau joue = plateauvide();
  ASSERT_NE(r.x, 0);
  joue[indice(r.x, r.y)] = noir;
  configpartie.taille = 9;
  int32_t kj = 0;
  clepositionsymetrique(kj, joue);
  EXPECT_EQ(kj, k) << r.x << "," << r.y;

  vus.clear();
  demandecoup(noir, reglages(13, 1), liste({}), 0);
  EXPECT_EQ(std::find(vus.begin(), vus.end(), "BASE99NOIRCLE"), vus.end());
}

}  // namespace
}  // namespace moteur::essai
