// The 9 x 9 winning search: when it runs at all, the komi of its leaf count, the predicate that
// keeps marked candidates with urgent criteria, a capture won within five plies, a first move
// forbidden by superko, and the depth-3 table that must find negative scores.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/engine/choice/outils.h"

namespace moteur::essai {
namespace {

// Two chains in atari share their last liberty (5, 9): white's eight stones on row 5 and black's
// nine on row 6. Whoever plays there takes the other chain. Black then owns rows 1 to 6 (54
// points against 27), white owns rows 5 to 9 otherwise (45 against 36).
constexpr std::string_view kCourse = R"(
  .........
  XXXXXXXXX
  .........
  XXXXXXXXX
  OOOOOOOO.
  XXXXXXXXX
  OOOOOOOOO
  .........
  OOOOOOOOO
)";
constexpr TPoint kPrise{5, 9};

// Black on rows 1 to 5 up to column 5 (41 points), white on the rest (40 points).
constexpr std::string_view kQuaranteEtUn = R"(
  .........
  .........
  .........
  XXXXXXXXX
  XXXXXOOOO
  OOOOOOOOO
  .........
  .........
  .........
)";

// The diagram with the colours swapped.
std::string inverse(std::string_view d) {
  std::string s(d);
  for (char& ch : s) ch = ch == 'X' ? 'O' : ch == 'O' ? 'X' : ch;
  return s;
}

// Sets the engine up on a drawn position with `ordi` to move.
TPlateau prepareavec(std::string_view dessin, uint8_t ordi, int32_t niveau = 7,
                     int32_t taillejeu = 0) {
  int n = 0;
  const TPlateau p = tessaro::test::boardFromDiagram(dessin, &n);
  prepare(taillejeu != 0 ? taillejeu : n, &p, niveau);
  couleurajouer = ordi;
  initialisationavantcoup();
  calculeinfochaines(gobancourant);
  coupbasetrouve = 0;
  return gobancourant;
}

// Every empty point of the 9 x 9 block in row order, after a pass.
TListeNoeud videsavecpasse(const TPlateau& p) {
  TListeNoeud l;
  l.vide();
  l.ajoute(0, 0);
  for (int x = 1; x <= 9; ++x)
    for (int y = 1; y <= 9; ++y)
      if (p[static_cast<size_t>(indice(x, y))] == vide) l.ajoute(x, y);
  return l;
}

bool gagnantetrace = false;
void guettetrace(std::string_view t) {
  if (t == "YA SOLUTION GAGNANTE 99!!!!!") gagnantetrace = true;
}

// Runs the search on the worker thread (large stack) with the trace watched.
void lancerecherche(TCarte& marques, TPlateau& p, TListeNoeud& l) {
  gagnantetrace = false;
  crochettrace = guettetrace;
  lancesurfiltravail([&] { recherchegagnante99(marques, p, l); });
  crochettrace = nullptr;
}

TEST(Gagnante99, TheCaptureThatWinsTheRaceIsKeptAndEveryOtherPointMarked) {
  for (const uint8_t ordi : {noir, blanc}) {
    const std::string dessin = ordi == noir ? std::string(kCourse) : inverse(kCourse);
    TPlateau p = prepareavec(dessin, ordi);
    configpartie.komi = 5.5;
    const TPlateau avant = p;
    const TInfoChaines chainesavant = infochaines;
    pionsmorts[static_cast<size_t>(indice(1, 1))] = 1;  // must come back as it was
    carteyeux[static_cast<size_t>(indice(2, 2))] = 1;
    const TCarte morts = pionsmorts, yeux = carteyeux;
    TListeNoeud l = videsavecpasse(p);
    const int32_t nombre = l.nombre();
    TCarte marques{};
    lancerecherche(marques, p, l);

    EXPECT_TRUE(gagnantetrace) << int(ordi);
    for (int x = 1; x <= 9; ++x)
      for (int y = 1; y <= 9; ++y)
        EXPECT_EQ(marques[static_cast<size_t>(indice(x, y))], (TPoint{x, y}) == kPrise ? 0 : 1)
            << "colour " << int(ordi) << " at " << x << "-" << y;
    // The winner was already a candidate: the list is as it was.
    EXPECT_EQ(l.nombre(), nombre);
    EXPECT_EQ(p, avant) << dessin;
    EXPECT_EQ(infochaines, chainesavant);
    EXPECT_EQ(pionsmorts, morts);
    EXPECT_EQ(carteyeux, yeux);
  }
}

TEST(Gagnante99, TheMoveChoiceTakesTheWinningCaptureAndMarksEveryOtherPoint) {
  // The stones in row order, black first: black is to move.
  int n = 0;
  const TPlateau p = tessaro::test::boardFromDiagram(kCourse, &n);
  THistoriqueCoups h{};
  for (const uint8_t c : {noir, blanc})
    for (int x = 1; x <= n; ++x)
      for (int y = 1; y <= n; ++y)
        if (p[static_cast<size_t>(indice(x, y))] == c) ajoutecoupalaliste(x, y, c, h);
  const TCoupJoue r = demandecoup(noir, reglages(9, 7), h);
  EXPECT_EQ((TPoint{r.x, r.y}), kPrise);
  int32_t marquees = 0;
  for (int x = 1; x <= 9; ++x)
    for (int y = 1; y <= 9; ++y)
      marquees += contexterecherche.cartemarquesbase[static_cast<size_t>(indice(x, y))];
  EXPECT_EQ(marquees, 80);
  EXPECT_EQ(contexterecherche.cartemarquesbase[static_cast<size_t>(indice(kPrise.x, kPrise.y))], 0);
}

TEST(Gagnante99, NothingHappensOffNineByNineBelowLevelFiveOrAfterABaseMove) {
  struct TCas {
    const char* nom;
    int32_t taille, niveau;
    uint8_t base;
    bool cherche;
  } cas[] = {
      {"9 x 9, level 5", 9, 5, 0, true},
      {"9 x 9, level 4", 9, 4, 0, false},
      {"9 x 9, base move found", 9, 7, 1, false},
      {"13 x 13, level 7", 13, 7, 0, false},
  };
  for (const TCas& c : cas) {
    TPlateau p = prepareavec(kCourse, noir, c.niveau, c.taille);
    configpartie.komi = 5.5;
    coupbasetrouve = c.base;
    TListeNoeud l = videsavecpasse(p);
    const TListeNoeud avant = l;
    TCarte marques{};
    lancerecherche(marques, p, l);
    int32_t marquees = 0;
    for (const uint8_t m : marques) marquees += m;
    EXPECT_EQ(marquees, c.cherche ? 80 : 0) << c.nom;
    EXPECT_EQ(gagnantetrace, c.cherche) << c.nom;
    EXPECT_EQ(l.e, avant.e) << c.nom;
  }
  coupbasetrouve = 0;
}

TEST(Gagnante99, AFirstMoveForbiddenBySuperkoIsNeverTried) {
  for (const bool interdit : {false, true}) {
    TPlateau p = prepareavec(kCourse, noir);
    configpartie.komi = 5.5;
    if (interdit) drapeauxko[static_cast<size_t>(indice(kPrise.x, kPrise.y))] |= 0x1;
    TListeNoeud l;
    l.vide();
    l.ajoute(kPrise.x, kPrise.y);
    l.ajoute(1, 1);
    static TRecherche99 run;
    TCarteEntiers valeurs;
    valeurs.fill(nonevalue99);
    TCarte gagnants{};
    bool trouve = false;
    int32_t cible = 5, profondeur = profondeurgagnante99;
    lancesurfiltravail([&] {
      lancerecherche99(run, valeurs, 0, trouve, gagnants, l, noir, blanc, p, coupnul, cible,
                       profondeur);
    });
    const size_t k = static_cast<size_t>(indice(kPrise.x, kPrise.y));
    EXPECT_EQ(trouve, !interdit);
    EXPECT_EQ(gagnants[k], interdit ? 0 : 1);
    if (interdit)
      EXPECT_EQ(valeurs[k], nonevalue99);
    else
      EXPECT_GE(valeurs[k], 5);
    // (1, 1) leaves white the capture of black's nine stones.
    EXPECT_LT(valeurs[static_cast<size_t>(indice(1, 1))], 5);
    EXPECT_EQ(gagnants[static_cast<size_t>(indice(1, 1))], 0);
  }
}

TEST(Gagnante99, ALeafCountsItsPointsWithTheKomiOfTheComputersColour) {
  // 41 points for the computer and 40 against it, komi 5.5: 5 + 1 for white, -6 + 1 for black.
  struct TCas {
    uint8_t ordi;
    int32_t decalage, score;
  } cas[] = {{blanc, 5, 6}, {noir, -6, -5}};
  for (const TCas& c : cas) {
    const std::string dessin = c.ordi == noir ? std::string(kQuaranteEtUn) : inverse(kQuaranteEtUn);
    TPlateau p = prepareavec(dessin, c.ordi);
    configpartie.komi = 5.5;
    EXPECT_EQ(decalagekomi99(c.ordi), c.decalage);
    // The path: the computer on its own wall, the player on its own; neither side lost a
    // stone, so neither the success nor the failure test answers.
    TChemin99 chemin{};
    chemin[1] = {4, 2};
    chemin[2] = {6, 2};
    chemin[3] = {4, 3};
    chemin[4] = {6, 3};
    chemin[5] = {4, 1};
    int32_t score = 0;
    lancesurfiltravail([&] {
      score = evaluationfeuille99(chemin, c.ordi, c.ordi, autrecouleur(c.ordi), p, 4, 1,
                                  decalagekomi99(c.ordi), 5);
    });
    EXPECT_EQ(score, c.score) << "computer " << int(c.ordi);
  }
}

TEST(Gagnante99, AMarkedCandidateWithUrgentCriteriaIsKeptAtALowerScore) {
  struct TCas {
    const char* nom;
    int32_t semai, fortordi, survieordi, surviejoueur, coupure, force, fortjoueur, fourchette;
    int32_t retire;
    bool elimine;
  } cas[] = {
      {"survival 40 + 30", 0, 0, 40, 30, 0, 0, 0, 0, 14, false},
      {"nothing", 0, 0, 0, 0, 0, 0, 0, 0, 0, true},
      {"survival exactly 60, nothing else", 0, 0, 30, 30, 0, 0, 0, 0, 0, true},
      {"survival 61 outweighs the rest", 500, 0, 61, 0, 0, 0, 0, 0, 12, false},
      {"the other six sum to 101", 20, 20, 0, 0, 20, 20, 20, 1, 80, false},
      {"the other six sum to exactly 100", 20, 20, 30, 30, 20, 20, 20, 0, 0, true},
  };
  for (const TCas& c : cas) {
    int32_t score = 50;
    const bool r = candidatelimine99(score, 3, 3, c.semai, c.fortordi, c.survieordi, c.surviejoueur,
                                     c.coupure, c.force, c.fortjoueur, c.fourchette);
    EXPECT_EQ(r, c.elimine) << c.nom;
    EXPECT_EQ(score, 50 - c.retire) << c.nom;
  }
}

TEST(Gagnante99, TheDepthThreeTableFindsNegativeScores) {
  std::array<TPaire, 6> table{};  // room for five entries
  int32_t n = 0;
  const TPaire entrees[] = {{-7, 40}, {12, 10}, {0, 25}, {-1, 90}, {3, -5}};
  for (const TPaire& e : entrees) {
    int32_t valeur = 99, index = 0;
    ASSERT_FALSE(cherchepairetrieetable(e.cle, n, table, valeur, index)) << e.cle;
    EXPECT_TRUE(inserepairetrieetable(e.valeur, e.cle, index, n, table));
  }
  EXPECT_EQ(n, 5);
  const int32_t cles[] = {-5, 10, 25, 40, 90};
  for (int32_t i = 1; i <= 5; ++i) EXPECT_EQ(table[static_cast<size_t>(i)].cle, cles[i - 1]);
  for (const TPaire& e : entrees) {
    int32_t valeur = 99, index = 0;
    EXPECT_TRUE(cherchepairetrieetable(e.cle, n, table, valeur, index)) << e.cle;
    EXPECT_EQ(valeur, e.valeur) << e.cle;
  }
  // An absent key gives its place; a full table takes nothing more.
  int32_t valeur = 0, index = 0;
  EXPECT_FALSE(cherchepairetrieetable(30, n, table, valeur, index));
  EXPECT_EQ(index, 4);
  EXPECT_FALSE(inserepairetrieetable(1, 30, index, n, table));
  EXPECT_EQ(n, 5);
}

// A lone stone and a chain with two liberties start at +-1, a strong chain at +-50; each step
// every positive point gives 1 to its on-board neighbours and every negative one takes 1.
TEST(Gagnante99, TheInfluenceStartsFromTheStonesAndSpreadsOnePointAStep) {
  const TPlateau p = prepareavec(R"(
    O........
    .........
    .........
    .........
    ....XX...
    .........
    .........
    .........
    ......XOO
  )",
                                 noir);
  struct TCas {
    int32_t etapes, x, y, valeur;
  } cas[] = {
      {0, 1, 1, -1}, {0, 5, 5, 50}, {0, 5, 6, 50}, {0, 9, 7, 1},  {0, 9, 8, -1}, {0, 9, 9, -1},
      {0, 4, 5, 0},  {1, 1, 1, -1}, {1, 2, 1, -1}, {1, 5, 5, 51}, {1, 4, 5, 1},  {1, 5, 7, 1},
      {1, 9, 7, 0},  {1, 9, 8, -1}, {1, 9, 9, -2}, {1, 8, 7, 1},  {1, 8, 9, -1}, {2, 1, 1, -3},
      {2, 2, 2, -2}, {2, 4, 5, 3},  {2, 9, 7, 1},  {2, 8, 8, -2}, {2, 9, 9, -4},
  };
  for (const TCas& c : cas) {
    TCarteEntiers carte;
    carte.fill(77);
    diffusioninfluence99(p, carte, c.etapes);
    EXPECT_EQ(carte[static_cast<size_t>(indice(c.x, c.y))], c.valeur)
        << c.etapes << " steps at " << c.x << "-" << c.y;
  }
}

TEST(Gagnante99, AnInfluenceIsFirmWhenThePointAndItsBoardNeighboursLeanToTheComputer) {
  prepareavec(
      ".........\n.........\n.........\n.........\n.........\n.........\n.........\n"
      ".........\n.........\n",
      noir);
  TCarteEntiers carte{};
  for (int x = 1; x <= 9; ++x)
    for (int y = 1; y <= 9; ++y) carte[static_cast<size_t>(indice(x, y))] = 5;
  carte[static_cast<size_t>(indice(5, 5))] = 0;
  carte[static_cast<size_t>(indice(9, 8))] = -2;
  struct TCas {
    int32_t x, y;
    bool noirpasacquis;
  } cas[] = {
      {1, 1, false},  // corners: only their two board neighbours count
      {1, 9, false}, {3, 5, false}, {5, 5, true}, {4, 5, true},  {5, 6, true},
      {9, 9, true},  {9, 8, true},  {8, 8, true}, {7, 8, false},
  };
  for (const TCas& c : cas) {
    EXPECT_EQ(influenceacquise99(carte, noir, c.x, c.y), c.noirpasacquis) << c.x << "-" << c.y;
    // For white every point of this map leans the wrong way.
    EXPECT_TRUE(influenceacquise99(carte, blanc, c.x, c.y)) << c.x << "-" << c.y;
  }
  TCarteEntiers blanche{};
  for (int x = 1; x <= 9; ++x)
    for (int y = 1; y <= 9; ++y) blanche[static_cast<size_t>(indice(x, y))] = -3;
  EXPECT_FALSE(influenceacquise99(blanche, blanc, 1, 1));
  EXPECT_FALSE(influenceacquise99(blanche, blanc, 5, 5));
}

// The zone of a move: its 3 x 3 square and every liberty of each chain with a stone in it.
TEST(Gagnante99, TheZoneOfAMoveIsItsSquareAndTheLibertiesOfTheChainsInIt) {
  const TPlateau p = prepareavec(R"(
    .........
    .........
    ..XXXX...
    .O.......
    .O.......
    .........
    .........
    .......X.
    .........
  )",
                                 noir);
  TCarte zone;
  zone.fill(9);
  zonedecoup99(p, zone, 3, 1, 1, 3);
  TCarte attendu{};
  for (int x = 2; x <= 4; ++x)
    for (int y = 2; y <= 4; ++y) attendu[static_cast<size_t>(indice(x, y))] = 1;
  // The black chain's liberties outside the square, then the white chain's.
  for (const TPoint q : {TPoint{2, 5}, TPoint{2, 6}, TPoint{4, 5}, TPoint{4, 6}, TPoint{3, 7},
                         TPoint{4, 1}, TPoint{5, 1}, TPoint{6, 2}, TPoint{5, 3}})
    attendu[static_cast<size_t>(indice(q.x, q.y))] = 1;
  for (int x = 1; x <= 9; ++x)
    for (int y = 1; y <= 9; ++y)
      EXPECT_EQ(zone[static_cast<size_t>(indice(x, y))], attendu[static_cast<size_t>(indice(x, y))])
          << x << "-" << y;
}

// Below the first move: at depth 2 the chain's liberties, then its zone, then the centre and
// the rest of the board; at depth 4 only the zones of the moves played, in row order.
TEST(Gagnante99, RepliesComeFromTheChainsThenTheZonesAndAtDepthTwoTheWholeBoard) {
  TPlateau p = prepareavec(R"(
    .........
    .........
    ..X......
    .........
    .........
    .........
    .........
    .........
    .........
  )",
                           noir);
  static TRecherche99 r;
  r.plateau = &p;
  r.chemin = TChemin99{};
  r.chemin[1] = {3, 3};
  zonedecoup99(p, r.zones[1], 3, 1, 1, 3);
  const auto tire = [&](int32_t d) {
    TCarte carte{};
    carte[static_cast<size_t>(indice(9, 9))] = 1;  // the last move or ko point
    TListe81 l;
    r.generecoups99(carte, l, d);
    return points(l);
  };

  const std::vector<TPoint> d2 = tire(2);
  ASSERT_EQ(d2.size(), 79u);
  std::vector<TPoint> libertes(d2.begin(), d2.begin() + 4);
  std::sort(libertes.begin(), libertes.end(),
            [](TPoint a, TPoint b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
  EXPECT_EQ(libertes, (std::vector<TPoint>{{2, 3}, {3, 2}, {3, 4}, {4, 3}}));
  std::vector<TPoint> attendu = {{2, 2}, {2, 4}, {4, 2}, {4, 4}};
  TCarte pris{};
  for (const TPoint q : libertes) pris[static_cast<size_t>(indice(q.x, q.y))] = 1;
  for (const TPoint q : attendu) pris[static_cast<size_t>(indice(q.x, q.y))] = 1;
  pris[static_cast<size_t>(indice(3, 3))] = 1;
  pris[static_cast<size_t>(indice(9, 9))] = 1;
  for (const bool centre : {true, false})
    for (int x = 1; x <= 9; ++x)
      for (int y = 1; y <= 9; ++y) {
        const bool c = std::min({x - 1, 9 - x, y - 1, 9 - y}) > 2;
        if (c != centre || pris[static_cast<size_t>(indice(x, y))] != 0) continue;
        attendu.push_back({x, y});
      }
  EXPECT_EQ(std::vector<TPoint>(d2.begin() + 4, d2.end()), attendu);

  r.chemin[2] = {7, 7};
  r.chemin[3] = {8, 2};
  r.zones[2] = TCarte{};
  r.zones[3] = TCarte{};
  r.zones[3][static_cast<size_t>(indice(9, 9))] = 1;  // never generated: the last move
  r.zones[3][static_cast<size_t>(indice(1, 9))] = 1;
  EXPECT_EQ(tire(4), (std::vector<TPoint>{
                         {1, 9}, {2, 2}, {2, 3}, {2, 4}, {3, 2}, {3, 4}, {4, 2}, {4, 3}, {4, 4}}));
}

// A computer stone next to the reply that is flagged dead is harmless only when the first move
// expected its loss: marked in that move's dead map, already there at the root and not weak.
TEST(Gagnante99, AReplyIsHarmlessUnlessItKillsAComputerStoneTheFirstMoveDidNotExpect) {
  const TPlateau p = prepareavec(R"(
    .........
    .........
    .........
    .....X...
    ....O.O..
    .........
    .........
    .........
    .........
  )",
                                 noir);
  const size_t voisin = static_cast<size_t>(indice(4, 6));
  const size_t blanche = static_cast<size_t>(indice(5, 7));
  struct TCas {
    const char* nom;
    uint8_t mort, faible, attendu, avant;
    uint8_t blanchemorte;
    bool inoffensive;
  } cas[] = {
      {"the black neighbour lives", 0, 0, 0, noir, 0, true},
      {"dead as the first move expected", 1, 0, 1, noir, 0, true},
      {"dead but weak at the root", 1, 1, 1, noir, 0, false},
      {"dead and not expected", 1, 0, 0, noir, 0, false},
      {"dead and new since the root", 1, 0, 1, vide, 0, false},
      {"only a white neighbour dead", 0, 0, 0, noir, 1, true},
  };
  for (const TCas& c : cas) {
    pionsmorts.fill(0);
    faiblesordi.fill(0);
    gobancourant = p;
    TCarte r{};
    pionsmorts[voisin] = c.mort;
    pionsmorts[blanche] = c.blanchemorte;
    faiblesordi[voisin] = c.faible;
    r[voisin] = c.attendu;
    gobancourant[voisin] = c.avant;
    EXPECT_EQ(reponseinoffensive99(r, p, 5, 6), c.inoffensive) << c.nom;
  }
}

// Before the fifth move: a count that already reaches the target answers at once; otherwise
// only the moves where the computer's influence is not yet firm stay, the others leave the
// move map. White (the computer) owns the three rows above its wall, black the rows below.
TEST(Gagnante99, BeforeTheLastMoveTheCountMayAnswerOrKeepOnlyTheUnsettledPoints) {
  for (const int32_t cible : {5, 7}) {
    TPlateau p = prepareavec(inverse(kQuaranteEtUn), blanc);
    configpartie.komi = 5.5;
    TChemin99 chemin{};
    chemin[1] = {4, 2};
    chemin[2] = {6, 2};
    chemin[3] = {4, 3};
    chemin[4] = {6, 3};
    analysesparpointordi[static_cast<size_t>(indice(4, 2))].cartecoupe.fill(0);
    const TPoint coups[] = {{1, 1}, {8, 5}, {2, 5}, {9, 9}};
    TListe81 l;
    l.vide();
    TCarte carte{};
    for (const TPoint q : coups) {
      l.ajoute(q.x, q.y);
      carte[static_cast<size_t>(indice(q.x, q.y))] = 1;
    }
    int32_t r = 0;
    lancesurfiltravail([&] {
      r = prefiltrefeuille99(carte, l, chemin, blanc, noir, p, cible, decalagekomi99(blanc));
    });
    // 41 points against 40 and komi 5: 6.
    if (cible == 5) {
      EXPECT_EQ(r, -2);
      EXPECT_EQ(l.nombre(), 0);
      continue;
    }
    EXPECT_EQ(r, 2);
    EXPECT_EQ(points(l), (std::vector<TPoint>{{8, 5}, {9, 9}}));
    for (const TPoint q : coups)
      EXPECT_EQ(carte[static_cast<size_t>(indice(q.x, q.y))], q.x > 6 ? 1 : 0) << q;
  }
}

}  // namespace
}  // namespace moteur::essai
