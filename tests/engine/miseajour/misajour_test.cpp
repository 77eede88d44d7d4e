// The dead-stone updates after a move and the twin's reading layer.

#include "engine/reading/misajourmorts.h"

#include <gtest/gtest.h>

#include <array>
#include <utility>
#include <vector>

#include "tests/engine/miseajour/outils.h"

namespace moteur {
namespace {

using essai::cartechaines;
using essai::joue;
using essai::position;
using essai::TEtatRendu;

// One general update after black or white played on (x, y); returns the result flag.
struct TAppel {
  int32_t resultat = 0;  // in: 64 inverts
  int32_t x2 = 0, y2 = 0, x3 = 0, y3 = 0;
  int32_t largeur = 0;  // 0: largeurlecture + 2
  int32_t modeb = 0, modea = 0;
};
int32_t miseajour(TPlateau& goban, const TInfoChaines& avant, int32_t x, int32_t y, TAppel a) {
  const int32_t largeur = a.largeur != 0 ? a.largeur : largeurlecture + 2;
  misajourmortsaprescoup(avant, goban, a.resultat, profondeurlecture - 1, profondeurlecture - 1, x,
                         y, a.x2, a.y2, a.x3, a.y3, largeur, a.modeb, a.modea);
  return a.resultat;
}

TEST(MiseAJour, AnOwnLoneStoneInAtariIsDeadAndReadWithItsLastLibertyFirst) {
  TPlateau goban = position(R"(
      .O.......
      ..O......
      O........
      .........
      .........
      .........
      .........
      .........
      .........
     )");
  const TInfoChaines avant = joue(goban, 2, 1, noir);
  const TEtatRendu rendu(goban);
  int32_t noeuds = noeudslecturelocale;
  EXPECT_EQ(miseajour(goban, avant, 2, 1, {.modeb = 1}), 1);
  EXPECT_EQ(pionsmorts, cartechaines(goban, {{2, 1}}));
  EXPECT_GT(noeudslecturelocale, noeuds) << "with mode B 1 the stone is read";
  rendu.verifie(goban);
  // Mode B 0: flagged by the atari sweep alone.
  pionsmorts = cartezero;
  noeuds = noeudslecturelocale;
  EXPECT_EQ(miseajour(goban, avant, 2, 1, {}), 1);
  EXPECT_EQ(pionsmorts, cartechaines(goban, {{2, 1}}));
}

// White (2,2) in atari runs out when white moves; black plays (7,7) far away.
constexpr const char* blancenatari = R"(
      .X.......
      XO.......
      .X.......
      .........
      .........
      .........
      .........
      .........
      .........
     )";

TEST(MiseAJour, ResultFlag64WorksForTheOtherColour) {
  struct Cas {
    int32_t entree;
    int32_t sortie;
    uint8_t blancmort;
  };
  // 64 makes white the side that moved: its chain in atari is lost. Other values are
  // overwritten and white, to move, runs out.
  for (const Cas& c : {Cas{64, 1, 1}, Cas{0, 0, 0}, Cas{5, 0, 0}, Cas{65, 0, 0}}) {
    TPlateau goban = position(blancenatari);
    const TInfoChaines avant = joue(goban, 7, 7, noir);
    EXPECT_EQ(miseajour(goban, avant, 7, 7, {.resultat = c.entree}), c.sortie) << c.entree;
    EXPECT_EQ(pionsmorts[indice(2, 2)], c.blancmort) << c.entree;
  }
}

TEST(MiseAJour, AStrongMovedChainIsRevivedWithoutAReading) {
  TPlateau goban = position(R"(
      .........
      .........
      .........
      .........
      ....X....
      .........
      .........
      .........
      .........
     )");
  pionsmorts[indice(5, 5)] = 1;
  const TInfoChaines avant = joue(goban, 5, 6, noir);
  const int32_t noeuds = noeudslecturelocale;
  EXPECT_EQ(miseajour(goban, avant, 5, 6, {.largeur = 3}), 1);
  EXPECT_EQ(pionsmorts, cartezero);
  EXPECT_EQ(noeudslecturelocale, noeuds);
}

// Black (5,5), flagged dead, alone in the open with four liberties, lives. Black's move on
// (4,4) brings it into the update: within the width it is read again and revived; past it, it
// is never read and keeps its flag.
TEST(MiseAJour, AnotherChainPastTheWidthIsNeverRead) {
  struct Cas {
    int32_t largeur;
    uint8_t mort;
    int32_t resultat;
  };
  for (const Cas& c : {Cas{3, 1, 0}, Cas{5, 0, 1}}) {
    TPlateau goban = position(R"(
        .........
        .........
        .........
        .........
        ....X....
        .........
        .........
        .........
        .........
       )");
    pionsmorts[indice(5, 5)] = 1;
    const TInfoChaines avant = joue(goban, 4, 4, noir);
    const int32_t noeuds = noeudslecturelocale;
    EXPECT_EQ(miseajour(goban, avant, 4, 4, {.largeur = c.largeur}), c.resultat) << c.largeur;
    EXPECT_EQ(pionsmorts[indice(5, 5)], c.mort) << c.largeur;
    if (c.largeur == 3) {
      EXPECT_EQ(noeudslecturelocale, noeuds) << "nothing is read";
    }
  }
}

// White (1,1) in the corner is caught whoever moves; white (5,5) lives in the open; black
// (2,8) lives far from black's move on (8,8).
constexpr const char* pointsdeux = R"(
      OX.......
      .X.....X.
      .X.......
      X........
      ....O....
      .........
      .........
      .........
      .........
     )";

TEST(MiseAJour, TheSecondPointOnlyGainsFlags) {
  TPlateau goban = position(pointsdeux);
  pionsmorts[indice(5, 5)] = 1;
  const TInfoChaines avant = joue(goban, 8, 8, noir);
  miseajour(goban, avant, 8, 8, {.x2 = 5, .y2 = 5});
  EXPECT_EQ(pionsmorts[indice(5, 5)], 1) << "a living second point keeps its flag";
  miseajour(goban, avant, 8, 8, {.x2 = 1, .y2 = 1});
  EXPECT_EQ(pionsmorts[indice(1, 1)], 1);
}

// Without a move the computer's colour (black) stands for the moved stone's: a second point
// must be of the other colour to be read. Black (1,1) and white (9,9), each with two
// liberties, are caught whoever moves; with mode A 1 the sweep spares black's live chains.
TEST(MiseAJour, WithoutAMoveTheSecondPointMustBeThePlayers) {
  struct Cas {
    TPoint deuxieme;
    uint8_t mort;
  };
  for (const Cas& c : {Cas{{1, 1}, 0}, Cas{{9, 9}, 1}}) {
    TPlateau goban = position(R"(
        X.O......
        .O.......
        O........
        .........
        .........
        .........
        ........X
        .......X.
        ......X.O
       )");
    ASSERT_EQ(couleurordi, noir);
    const TInfoChaines avant = infochaines;
    miseajour(goban, avant, 0, 0, {.x2 = c.deuxieme.x, .y2 = c.deuxieme.y, .modea = 1});
    EXPECT_EQ(pionsmorts[indice(c.deuxieme.x, c.deuxieme.y)], c.mort) << c.deuxieme;
    EXPECT_EQ(pionsmorts[indice(1, 1)], 0);
  }
}

TEST(MiseAJour, TheThirdPointCanLoseItsFlags) {
  TPlateau goban = position(pointsdeux);
  niveaureel = 9;
  pionsmorts[indice(2, 8)] = 1;
  const TInfoChaines avant = joue(goban, 8, 2, noir);
  miseajour(goban, avant, 8, 2, {});
  EXPECT_EQ(pionsmorts[indice(2, 8)], 1) << "out of the move's reach";
  miseajour(goban, avant, 8, 2, {.x3 = 2, .y3 = 8});
  EXPECT_EQ(pionsmorts[indice(2, 8)], 0);
}

TEST(MiseAJour, ModeAFromLevelSixReadsTheChainsOfTheEyeMapAndPutsItBack) {
  struct Cas {
    int32_t niveau;
    int32_t modea;
    uint8_t mort;
  };
  for (const Cas& c : {Cas{7, 3, 1}, Cas{7, 0, 0}, Cas{5, 3, 0}}) {
    TPlateau goban = position(pointsdeux);
    niveaureel = c.niveau;
    carteyeux = cartezero;
    carteyeux[indice(1, 1)] = 1;
    const TInfoChaines avant = joue(goban, 8, 8, noir);
    const TEtatRendu rendu(goban);
    miseajour(goban, avant, 8, 8, {.modea = c.modea});
    EXPECT_EQ(pionsmorts[indice(1, 1)], c.mort) << c.niveau << " " << c.modea;
    rendu.verifie(goban);
  }
}

// Black (5,5), alive, was found dead by the enclosed-region pass at the start of the turn; black
// then plays (3,5) into atari. It is read again only when the move kills a white stone that
// black's start-of-turn map had alive: white (1,1) in the corner does, when present.
TEST(MiseAJour, TheChainsSetAsideAreReadOnlyAfterANewKill) {
  struct Cas {
    const char* diagramme;
    int32_t marque;  // bit of the enclosed-region pass on (5,5)
    uint8_t mort;
  };
  const char* sansprise = R"(
      .........
      ....O....
      ...O.O...
      .........
      ....X....
      .........
      .........
      .........
      .........
     )";
  const char* avecprise = R"(
      OX.......
      .X..O....
      .X.O.O...
      X........
      ....X....
      .........
      .........
      .........
      .........
     )";
  for (const Cas& c : {Cas{sansprise, 0x80, 1}, Cas{sansprise, 0, 0}, Cas{avecprise, 0x80, 0}}) {
    TPlateau goban = position(c.diagramme);
    ASSERT_EQ(couleurordi, noir);
    pionsmorts[indice(5, 5)] = 1;
    pionsmortssiordijoue = pionsmorts;
    analysesparpointordi[indice(5, 5)].cartedrapeaux[indice(5, 5)] = c.marque;
    const TInfoChaines avant = joue(goban, 3, 5, noir);
    EXPECT_EQ(miseajour(goban, avant, 3, 5, {}), 1);
    EXPECT_EQ(pionsmorts[indice(3, 5)], 1);
    EXPECT_EQ(pionsmorts[indice(5, 5)], c.mort) << c.diagramme << c.marque;
  }
}

// ---------------------------------------------------------------------------
// The twin's reading layer.

std::array<TPoint, 8> chemin{};
std::array<TListeCaptures, 8> captures{};

void videcaches() {
  for (auto& parcouleur : cachelectureparpoint)
    for (TCacheLecture& c : parcouleur) c[0].valeur = 0;
  chemin.fill(TPoint{});
  for (TListeCaptures& c : captures) c.vide();
}

TEST(LectureAvecChemin, WithEmptyCachesItIsThePlainReading) {
  const char* diagramme = R"(
      XXO......
      O........
      .........
      ....O....
      ...OXO...
      .........
      ..O......
      ........X
      ........O
     )";
  const TPoint chaines[] = {{1, 1}, {5, 5}, {7, 3}, {9, 9}, {4, 5}};
  for (const TPoint& p : chaines)
    for (uint8_t couleur : {blanc, noir}) {
      TPlateau goban = position(diagramme);
      videcaches();
      const bool attendu = lecturetactique(goban, p.x, p.y, profondeurlecture - 1,
                                           largeurlecture + 2, couleur, coupnul);
      hashzonelecture = 77;
      EXPECT_EQ(
          lecturetactiqueavecchemin(chemin, captures, goban, 3, p.x, p.y, profondeurlecture - 1,
                                    largeurlecture + 2, couleur, coupnul),
          attendu)
          << p.x << "," << p.y << " " << int{couleur};
      EXPECT_EQ(hashzonelecture, 0);
    }
}

// A black stone alone in the open of a 19 x 19 board escapes; the player's move of depth 2
// inside its reading zone took 150 stones. A cache entry under the key of that move and all
// its captures answers "captured"; a key that misses the last 50 captures is not found.
TEST(LectureAvecChemin, ARecordOfOneHundredFiftyCapturesIsReadWhole) {
  for (int32_t comptees : {150, 100}) {
    essai::prepare(19);
    TPlateau goban = gobancourant;
    goban[indice(10, 10)] = noir;
    calculeinfochaines(goban);
    videcaches();
    ASSERT_EQ(couleurjoueur, blanc);
    const int32_t p = indice(10, 10);
    chemin[2] = {3, 3};
    tablelecturetactique[0][p] = cartezero;
    tablelecturetactique[0][p][indice(3, 3)] = 1;
    pointscandidatsordi[p] = 1;
    for (int32_t k = 0; k < 150; ++k) {
      captures[2].e[static_cast<size_t>(k + 1)] = TCapture{1 + k / 19, 1 + k % 19, 0};
    }
    captures[2].e[0].x = 150;
    int32_t cle = 0;
    xorclepierre(cle, 3, 3, blanc);
    for (int32_t k = 1; k <= comptees; ++k)
      xorclepierre(cle, captures[2][k].x, captures[2][k].y, noir);
    TCacheLecture& cache = cachelectureparpoint[0][p];
    cache[0].valeur = 1;
    cache[1] = TPaire{1, cle};
    hashzonelecture = 77;
    EXPECT_EQ(lecturetactiqueavecchemin(chemin, captures, goban, 2, 10, 10, profondeurlecture - 1,
                                        largeurlecture + 2, blanc, coupnul),
              comptees == 150);
    EXPECT_EQ(hashzonelecture, 0);
  }
}

// With the reading cache on, a plain reading reached through the line caches the positions it
// sees under the key of the line's moves in the chain's zone (and the side key when black
// moved), as a reading started from that key does; not under the keys of the bare position.
// Black (5,5) is the computer's chain; its cache holds one entry that no line here matches.
TEST(LectureAvecChemin, APlainReadingOnTheLineCachesUnderTheLinesKey) {
  struct Coup {
    int32_t j;
    TPoint point;
    bool danszone;
  };
  struct Cas {
    const char* etape;
    std::vector<Coup> ligne;  // depth 1, 3, ...: black (computer); 2, 4, ...: white
    int32_t d;
    uint8_t candidat;
    uint8_t couleur;
    std::vector<Coup> cle;  // the moves whose stones make the expected key
    bool traitcle;          // the side key too
  };
  const Coup blanc45{2, {4, 5}, true};
  const Coup noir44{1, {4, 4}, true};
  const Coup noir66{3, {6, 6}, true};
  const Coup noir56{3, {5, 6}, false};  // joins the chain outside its zone
  const std::vector<Cas> cas = {
      {"enemy move, black to have moved", {blanc45}, 2, 1, noir, {blanc45}, true},
      {"enemy move, white to have moved", {blanc45}, 2, 1, blanc, {blanc45}, false},
      {"two own moves", {noir44, noir66}, 3, 1, noir, {noir44, noir66}, false},
      {"an own move next to the chain", {noir44, noir56}, 3, 0, noir, {noir44}, false},
  };
  const int32_t p = indice(5, 5);
  for (const Cas& c : cas) {
    TPlateau goban = position(R"(
        .........
        .........
        .........
        .........
        ...OX....
        .........
        .........
        .........
        .........
       )");
    ASSERT_EQ(couleurordi, noir);
    videcaches();
    cachelectureactif = 1;
    TCarte zone = cartezero;
    for (const Coup& m : c.ligne) {
      joue(goban, m.point.x, m.point.y, m.j % 2 == 1 ? noir : blanc);
      chemin[static_cast<size_t>(m.j)] = m.point;
      if (m.danszone) zone[indice(m.point.x, m.point.y)] = 1;
    }
    pointscandidatsordi[p] = c.candidat;
    TCacheLecture entree{};
    entree[0].valeur = 1;
    entree[1] = TPaire{1, 0x1234567};
    int32_t cle = 0;
    for (const Coup& m : c.cle)
      xorclepierre(cle, m.point.x, m.point.y, m.j % 2 == 1 ? noir : blanc);
    if (c.traitcle) cle ^= clezobristtrait;

    // The reading from a given key, from the same cache and zone.
    auto lit = [&](int32_t base) {
      cachelectureparpoint[0][p] = entree;
      tablelecturetactique[0][p] = zone;
      hashzonelecture = base;
      const bool prise = lecturetactique(goban, 5, 5, profondeurlecture - 1, largeurlecture + 2,
                                         c.couleur, coupnul);
      return std::pair{prise, cachelectureparpoint[0][p]};
    };
    const auto [prise, attendu] = lit(cle);
    ASSERT_GT(attendu[0].valeur, 1) << c.etape << ": the reading caches what it sees";
    ASSERT_NE(lit(0).second, attendu) << c.etape;

    cachelectureparpoint[0][p] = entree;
    tablelecturetactique[0][p] = zone;
    hashzonelecture = 0;
    const TEtatRendu rendu(goban);
    EXPECT_EQ(lecturetactiqueavecchemin(chemin, captures, goban, c.d, 5, 5, profondeurlecture - 1,
                                        largeurlecture + 2, c.couleur, coupnul),
              prise)
        << c.etape;
    EXPECT_EQ(cachelectureparpoint[0][p], attendu) << c.etape;
    EXPECT_EQ(hashzonelecture, 0) << c.etape;
    rendu.verifie(goban);
  }
  cachelectureactif = 0;
}

TEST(MiseAJourJumeau, ItReadsThroughTheLineAndKeepsTheReadingCacheFlag) {
  TPlateau goban = position(blancenatari);
  videcaches();
  cachelectureactif = 1;
  const TInfoChaines avant = joue(goban, 7, 7, noir);
  chemin[1] = {7, 7};
  int32_t resultat = 64;
  const TEtatRendu rendu(goban);
  misajourmortsaprescoup2(chemin, captures, avant, goban, resultat, 1, 8, profondeurlecture - 1, 7,
                          7, 0, 0, 0, 0, largeurlecture + 2, 3, coupnul);
  rendu.verifie(goban);
  EXPECT_EQ(resultat, 1);
  EXPECT_EQ(pionsmorts[indice(2, 2)], 1);
  EXPECT_EQ(cachelectureactif, 1);
}

}  // namespace
}  // namespace moteur
