// The Go engine's entries: what the move request rebuilds from the move list (context moves,
// passes, prisoners, superko history), the first move's canonical eighth, the pass answer, the
// count request's level, and requests with values no game sends.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/engine/choice/outils.h"

namespace moteur::essai {
namespace {

TEST(Entree, AnEmptyListGivesNoMovesAndTheDefaultContext) {
  for (const int taille : {9, 13, 19}) {
    ASSERT_TRUE(preparecoupgo(noir, reglages(taille, 1), THistoriqueCoups{}, 1, -1, 0));
    EXPECT_EQ(nombredecoups, 0);
    EXPECT_EQ((TPoint{derniercoup.x, derniercoup.y}), (TPoint{1, 1}));
    EXPECT_EQ((TPoint{avantderniercoup.x, avantderniercoup.y}), (TPoint{taille, taille}));
    EXPECT_EQ(gobanavantderniercoup, plateauvide());
  }
}

TEST(Entree, TheFirstMoveLiesInTheCanonicalEighth) {
  for (const int taille : {9, 13, 19})
    for (const int niveau : {1, 4, 7}) {
      const TCoupJoue r = demandecoup(noir, reglages(taille, niveau), THistoriqueCoups{});
      ASSERT_NE(r.x, 0) << "size " << taille << " level " << niveau;
      const int m = taille / 2 + 1;
      EXPECT_LE(m, r.y) << "size " << taille << " level " << niveau;
      EXPECT_LE(r.y, r.x) << "size " << taille << " level " << niveau;
    }
}

// The context moves and the pass count, by context mode and list.
TEST(Entree, ContextMovesAndPassesFollowTheMode) {
  const THistoriqueCoups partie = liste(
      {{noir, 3, 3}, {blanc, 7, 7}, {noir, 3, 7}, {blanc, 7, 3}, {noir, 5, 5}, {blanc, 0, 0}});
  const THistoriqueCoups deuxpasses =
      liste({{noir, 3, 3}, {blanc, 7, 7}, {noir, 0, 0}, {blanc, 0, 0}});
  struct TCas {
    const char* nom;
    const THistoriqueCoups* coups;
    int mode;
    TPoint dernier, avantdernier;
    int passes;
  } cas[] = {
      {"mode 1 after a pass", &partie, 1, {5, 5}, {9, 9}, 1},
      {"mode 2 after a pass", &partie, 2, {5, 5}, {7, 3}, 1},
      {"mode 0 keeps the defaults", &partie, 0, {1, 1}, {9, 9}, 1},
      {"mode 0 after two passes", &deuxpasses, 0, {1, 1}, {9, 9}, 2},
      {"mode 1 after two passes counts one", &deuxpasses, 1, {7, 7}, {9, 9}, 1},
  };
  for (const TCas& c : cas) {
    ASSERT_TRUE(preparecoupgo(noir, reglages(9, 1), *c.coups, c.mode, -1, 0)) << c.nom;
    EXPECT_EQ((TPoint{derniercoup.x, derniercoup.y}), c.dernier) << c.nom;
    EXPECT_EQ((TPoint{avantderniercoup.x, avantderniercoup.y}), c.avantdernier) << c.nom;
    EXPECT_EQ(passesconsecutives, c.passes) << c.nom;
  }
}

TEST(Entree, TheReplayKeepsThePositionBeforeTheLastEntryAndItsCaptures) {
  // Black takes the white stone on (1, 1) with its last move.
  const THistoriqueCoups h = liste({{blanc, 1, 1}, {noir, 1, 2}, {blanc, 5, 5}, {noir, 2, 1}});
  ASSERT_TRUE(preparecoupgo(blanc, reglages(9, 1), h, 1, -1, 0));
  EXPECT_EQ(prisonniersnoir, 1);
  EXPECT_EQ(prisonniersblanc, 0);
  EXPECT_EQ(prisesderniercoup, 1);
  EXPECT_EQ(gobanpartie[indice(1, 1)], vide);
  EXPECT_EQ(gobanavantderniercoup[indice(1, 1)], blanc);
  EXPECT_EQ(gobanavantderniercoup[indice(2, 1)], vide);
}

// A random game of `n` moves on 9 x 9 (passes included).
THistoriqueCoups partiealeatoire(int n, unsigned graine) {
  TArbitre a(9);
  std::mt19937 g(graine);
  uint8_t c = noir;
  for (int k = 0; k < n; ++k) {
    const TPoint p = a.aleatoire(c, g);
    a.joue(p.x, p.y, c);
    c = c == noir ? blanc : noir;
  }
  return a.coups;
}

TEST(Entree, TheSuperkoHistoryHoldsTheLast21PositionsUnderModes2And3Only) {
  const THistoriqueCoups h = partiealeatoire(30, 5);
  for (const int mode : {-1, 0, 1, 2, 3}) {
    ASSERT_TRUE(preparecoupgo(noir, reglages(9, 1, 0, 0, mode), h, 1, -1, 0));
    EXPECT_EQ(historiquehash[0], mode > 1 ? 21 : 0) << "mode " << mode;
  }
  // The newest hash is the position itself (mode 2: stones only).
  ASSERT_TRUE(preparecoupgo(noir, reglages(9, 1, 0, 0, 2), h, 1, -1, 0));
  int32_t hash = 0;
  hashpositionsimple(hash, gobanpartie);
  EXPECT_EQ(historiquehash[21], hash);
}

TEST(Entree, HandicapStonesAreWhitePrisonersUnderAreaScoringOnly) {
  const THistoriqueCoups h = liste({{noir, 3, 3}, {noir, 7, 7}, {noir, 3, 7}});
  struct TCas {
    uint8_t regle;
    int attendu;
  } cas[] = {{0, 0}, {2, 3}, {1, 3}, {6, 3}};
  for (const TCas& c : cas) {
    ASSERT_TRUE(preparecoupgo(blanc, reglages(9, 1, c.regle, 3), h, 1, -1, 0));
    EXPECT_EQ(prisonniersblanc, c.attendu) << "move entry, rule " << int(c.regle);
    int32_t noirs = 0, blancs = 0;
    TCarteEntiers carte{};
    lancesurfiltravail([&] {
      comptepartiego(gobanpartie, reglages(9, 1, c.regle, 3), noirs, blancs, carte, 0, 0, h);
    });
    EXPECT_EQ(prisonniersblanc, c.attendu) << "count entry, rule " << int(c.regle);
  }
}

TEST(Entree, TheCountWorksAtLevelSevenWhateverTheSettings) {
  for (const int niveau : {1, 4, 7, 10}) {
    int32_t noirs = 0, blancs = 0;
    TCarteEntiers carte{};
    const TPlateau vide9 = plateauvide();
    lancesurfiltravail([&] {
      comptepartiego(vide9, reglages(9, niveau), noirs, blancs, carte, 0, 0, THistoriqueCoups{});
    });
    EXPECT_GE(niveaureel, 7) << "level " << niveau;
    EXPECT_GE(configpartie.niveau, 7) << "level " << niveau;
    EXPECT_EQ(modecomptage, 1);
  }
}

// 5 x 5: black owns every point but three one-point eyes; white has no legal move.
constexpr std::string_view kSansCoupBlanc = R"(
  .XXXX
  XX.XX
  XXXXX
  XXXX.
  XXXXX
)";

THistoriqueCoups listedepuis(std::string_view dessin) {
  int n = 0;
  const TPlateau p = tessaro::test::boardFromDiagram(dessin, &n);
  THistoriqueCoups h{};
  for (int x = 1; x <= n; ++x)
    for (int y = 1; y <= n; ++y)
      if (p[static_cast<size_t>(indice(x, y))] != vide)
        ajoutecoupalaliste(x, y, p[static_cast<size_t>(indice(x, y))], h);
  return h;
}

TEST(Entree, APassIsExactlyZeroZeroWithTheColourEchoed) {
  const THistoriqueCoups h = listedepuis(kSansCoupBlanc);
  for (const int niveau : {1, 4, 7}) {
    const TCoupJoue r = demandecoup(blanc, reglages(5, niveau), h);
    EXPECT_EQ(r.couleur, blanc);
    EXPECT_EQ(r.x, 0) << "level " << niveau;
    EXPECT_EQ(r.y, 0) << "level " << niveau;
  }
}

TEST(Entree, RequestsWithValuesNoGameSendsAreAnsweredSafely) {
  // A size off the grid: a pass, and the engine state is not touched.
  configpartie.taille = 9;
  for (const int taille : {0, -3, 20, 1000}) {
    const TCoupJoue r = demandecoup(noir, reglages(taille, 1), THistoriqueCoups{});
    EXPECT_EQ((TPoint{r.x, r.y}), (TPoint{0, 0})) << "size " << taille;
    EXPECT_EQ(configpartie.taille, 9) << "size " << taille;
    int32_t noirs = 1, blancs = 1;
    TCarteEntiers carte;
    carte.fill(5);
    comptepartiego(plateauvide(), reglages(taille, 1), noirs, blancs, carte, 3, 4,
                   THistoriqueCoups{});
    EXPECT_EQ(noirs, 0);
    EXPECT_EQ(blancs, 0);
    EXPECT_EQ(carte, cartenulleentiers);
  }
  // A count above 1000, entries off the board, colours that are no colour, a level off the
  // scale: the list is read up to 1000 entries, the odd entries put no stone.
  THistoriqueCoups h =
      liste({{noir, 3, 3}, {7, 4, 4}, {blanc, 12, 3}, {noir, -2, 5}, {blanc, 5, 30}});
  h[0].x = 5000;
  for (size_t k = 6; k <= maxcoupshistorique; ++k) h[k] = TCoupJoue{noir, 0, 0};
  const TCoupJoue r = demandecoup(5, reglages(9, 99), h);
  EXPECT_EQ(r.couleur, 5);
  EXPECT_EQ(nombredecoups, 1000);
  int pierres = 0;
  for (uint8_t v : gobanpartie) pierres += v != vide;
  EXPECT_EQ(pierres, 1);
  EXPECT_EQ(gobanpartie[indice(3, 3)], noir);
  TArbitre a(9);
  a.joue(3, 3, noir);
  EXPECT_TRUE(r.x == 0 || a.legal(r.x, r.y, noir));
  // A count request on a board holding values that are no stone: they are empty points.
  TPlateau bizarre = plateauvide();
  bizarre[indice(2, 2)] = 9;
  bizarre[indice(4, 4)] = noir;
  int32_t noirs = 0, blancs = 0;
  TCarteEntiers carte{};
  lancesurfiltravail([&] {
    comptepartiego(bizarre, reglages(9, 7), noirs, blancs, carte, 0, 0, THistoriqueCoups{});
  });
  EXPECT_EQ(gobanpartie[indice(2, 2)], vide);
}

// A 13 x 13 game with every corner taken: black's (10, 4) in a ko, white takes it with (10, 5),
// then both sides pass. Black's retake at (10, 4) is legal under the simple ko rule (the passes
// came between) but brings back the position after black's own (10, 4).
THistoriqueCoups koapresdeuxpasses(TArbitre& a) {
  const TCoupJoue coups[] = {{noir, 4, 4},  {blanc, 4, 10}, {noir, 10, 10}, {blanc, 9, 4},
                             {noir, 9, 5},  {blanc, 11, 4}, {noir, 11, 5},  {blanc, 10, 3},
                             {noir, 10, 6}, {blanc, 3, 10}, {noir, 10, 4},  {blanc, 10, 5},
                             {noir, 0, 0},  {blanc, 0, 0}};
  for (const TCoupJoue& c : coups) EXPECT_TRUE(a.joue(c.x, c.y, c.couleur)) << c.x << "," << c.y;
  return a.coups;
}

// Whatever step chose the move, the decision answers a point the rules refuse as a pass. The
// opening step plays a point of the whole-board book as it stands, so a book that names the
// retake puts it in front of the decision: under superko (modes 2 and 3) the answer is a pass,
// under the simple ko rule the retake is played.
TEST(Entree, ABookMoveThatRepeatsAPositionBecomesAPassUnderSuperko) {
  TArbitre a(13);
  const THistoriqueCoups h = koapresdeuxpasses(a);
  // As a Go player sees it: the retake is legal by the simple ko rule, takes white's (10, 5)
  // and leaves the board exactly as it stood after black's (10, 4).
  TArbitre apres11(13);
  for (int k = 1; k <= 11; ++k) apres11.joue(h[k].x, h[k].y, h[k].couleur);
  ASSERT_TRUE(a.legal(10, 4, noir));
  TArbitre reprise = a;
  reprise.joue(10, 4, noir);
  ASSERT_EQ(reprise.plateau(), apres11.plateau());

  for (const int mode : {0, 2, 3}) {
    int32_t x = -1, y = -1;
    lancesurfiltravail([&] {
      ASSERT_TRUE(preparecoupgo(noir, reglages(13, 1, 0, 0, mode), h, 1, -1, 0));
      cartefuseki = cartezero;
      cartefuseki[indice(10, 4)] = 1;
      nombrecoupsfuseki = 1;
      decidecoupgo(x, y);
    });
    const TPoint attendu = mode > 1 ? TPoint{0, 0} : TPoint{10, 4};
    EXPECT_EQ((TPoint{x, y}), attendu) << "superko mode " << mode;
  }
  cartefuseki = cartezero;
  nombrecoupsfuseki = 0;
}

std::vector<std::string> tracesdecision;
void notetrace(std::string_view texte) { tracesdecision.emplace_back(texte); }

// The decision ends its trace with the strategy and the phase, then the move and its time.
TEST(Entree, TheDecisionTracesItsStrategyPhaseMoveAndTime) {
  tracesdecision.clear();
  crochettrace = notetrace;
  const TCoupJoue r = demandecoup(noir, reglages(9, 1), liste({{noir, 5, 5}, {blanc, 3, 3}}));
  crochettrace = nullptr;
  ASSERT_FALSE(tracesdecision.empty());
  ASSERT_NE(r.x, 0);
  const std::string attendu =
      "mon coup : " + std::to_string(r.x) + "_" + std::to_string(r.y) + " temps : 0:00:0";
  EXPECT_EQ(tracesdecision.back().substr(0, attendu.size()), attendu) << tracesdecision.back();
  const auto vu = [](std::string_view t) {
    return std::find(tracesdecision.begin(), tracesdecision.end(), t) != tracesdecision.end();
  };
  EXPECT_TRUE(vu("strategie neutre : je ne sais pas qui va gagner"));
  EXPECT_TRUE(vu("debut de partie"));
  EXPECT_FALSE(vu("ordi passe"));
}

}  // namespace
}  // namespace moteur::essai
