// What the per-side criteria pass leaves in a move's record for the strength criteria, and the
// reasons that read it: the life value of a move that revives its own stones (the capture-race
// value of the fortification and rescue reasons), and the race and seki balance of the move's
// status analysis (the semeai-or-seki value and the semeai-degree flag).

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine/strength/fortificationinterne.h"
#include "tests/engine/strength/fortificationcommun.h"

namespace moteur {
namespace {

using essai::carte;
using essai::Fortif;

int32_t declenchementpasse = 0;

// One side's run of the per-side pass on the node's maps of `f`, with the stones of `morts`
// dead from the start of the turn whichever side is privileged.
void passe(Fortif& f, uint8_t cote, const char* morts) {
  pionsmortssiordijoue = pionsmortssijoueurjoue = carte(morts);
  pionsmorts = pionsmortssiordijoue;
  estdebutpartie = 0;
  static TCarteEntiers consolidation, gain, flou, liaison, faitmort, fourchette, separation;
  static TCarte faiblesse, eviter, invasion, tue, vit, verdict;
  TCartesPartagees p{consolidation, gain, declenchementpasse, flou, faiblesse, eviter};
  const bool ordi = cote == 1;
  TCartesCamp m{*f.mO,
                *f.mObis,
                liaison,
                faitmort,
                fourchette,
                separation,
                invasion,
                ordi ? f.testtue : tue,
                ordi ? f.tv : vit,
                ordi ? f.essai : verdict};
  TListeNoeud liste;
  TListe300 meilleurs;
  liste.vide();
  meilleurs.vide();
  criteresparcamp(p, m, cote, ordi ? 10 : 6, ordi ? 1 : 2, largeurlecture + 2, ordi ? noir : blanc,
                  ordi ? blanc : noir, 0, 0, f.goban, liste, meilleurs);
  // The criteria after the pass see the node as the search leaves it.
  pionsmorts = pionsmortssiordijoue;
  nombredecoups = 10;
  coinsoccupes = 1;
  passesconsecutives = 0;
  strategiecourante = 0;
}
// ---------------------------------------------------------------------------
// The life value.

// Black's (5, 5) in atari, dead from the start of the turn: black's (5, 6) saves it.
constexpr const char* kNoirEnAtari = R"(
.........
.........
.........
....O....
...OX....
....O....
.........
.........
.........)";
constexpr const char* kPierreNoire = R"(
.........
.........
.........
.........
....X....)";
constexpr const char* kRien = R"(
.........)";
// Black's (5, 5) alone on the board: no move kills or revives anything.
constexpr const char* kNoirSeul = R"(
.........
.........
.........
.........
....X....
.........
.........
.........
.........)";
// The same for white, saved by white's (5, 6).
constexpr const char* kBlancEnAtari = R"(
.........
.........
.........
....X....
...XO....
....X....
.........
.........
.........)";
const int32_t i55 = indice(5, 5), i56 = indice(5, 6), i88 = indice(8, 8);

TEST(EntreesParCamp, AMoveThatSavesItsStonesCarriesTheirLifeValue) {
  const struct {
    const char* nom;
    const char* diagramme;
    uint8_t cote;
  } cas[] = {{"computer", kNoirEnAtari, 1}, {"player", kBlancEnAtari, 0}};
  for (const auto& c : cas) {
    auto f = std::make_unique<Fortif>(c.diagramme);
    passe(*f, c.cote, kPierreNoire);
    const auto& records = c.cote == 1 ? analysesparpointordi : analysesparpointjoueur;
    EXPECT_EQ(records[i56].valeurvit, 1) << c.nom;
    EXPECT_EQ(records[i56].compteinvasion, 1) << c.nom;
    EXPECT_EQ(records[i88].valeurvit, 0) << c.nom;  // saves nothing
    EXPECT_EQ(records[i88].compteinvasion, 0) << c.nom;
  }
}

// A move that kills or revives clears the pass's option flag; the record keeps its counts.
TEST(EntreesParCamp, TheOptionFlagNotesAMoveThatRevivesTheRecordKeepsItsCounts) {
  const struct {
    const char* nom;
    const char* diagramme;
    const char* morts;
    uint8_t option;
  } cas[] = {{"DeadFromTheStart", kNoirEnAtari, kPierreNoire, 0},
             {"NothingToKillOrRevive", kNoirSeul, kRien, 1}};
  for (const auto& c : cas) {
    auto f = std::make_unique<Fortif>(c.diagramme);
    optioncriteresparcamp = 1;
    passe(*f, 1, c.morts);
    EXPECT_EQ(optioncriteresparcamp, c.option) << c.nom;
    EXPECT_EQ(analysesparpointordi[i56].compteinvasion, 1 - c.option) << c.nom;
  }
  optioncriteresparcamp = 1;
}

// The revival reason takes the life value of the pass: (5, 6) serves the savable stone.
TEST(EntreesParCamp, TheRevivalReasonFiresOnTheMoveThatSaves) {
  auto f = std::make_unique<Fortif>(kNoirEnAtari);
  passe(*f, 1, kPierreNoire);
  ASSERT_NE(pionsmortscritereordi[i55], 0);  // dead for the computer's criteria
  f->faibles({{5, 5}}, 3);
  auto t = f->travail();
  ASSERT_TRUE(fortif::entree(*t));
  fortif::preparation(*t);
  fortif::raisonrevit(*t);
  EXPECT_EQ(f->coups[i56], 13);
  EXPECT_EQ(f->fortification[i56], 20);
  for (int32_t i = 0; i < 361; ++i) {
    if (i != i56) {
      EXPECT_EQ(f->coups[i], 0) << i;
    }
  }
}

// Black's chain (1, 4), (2, 1)-(2, 4) walled in by white and dead from the start of the turn;
// its eye space is (1, 1)-(1, 3), whose middle point gives it two eyes.
constexpr const char* kNoirEnferme = R"(
...XO....
XXXXO....
OOOOO....
.........
.........
.........
.........
.........
.........)";
constexpr const char* kChaineNoire = R"(
...X.
XXXX.)";

TEST(EntreesParCamp, TheRescueOfAnEnclosedChainFiresOnTheMoveThatGivesItEyes) {
  auto f = std::make_unique<Fortif>(kNoirEnferme);
  passe(*f, 1, kChaineNoire);
  const int32_t i12 = indice(1, 2);
  EXPECT_EQ(analysesparpointordi[i12].valeurvit, 5);
  // The enclosed-region passes marked the chain as examined; nothing served it yet.
  for (int32_t p = 0; p < 361; ++p)
    if (pionsmortssiordijoue[p] != 0) analysesparpointordi[p].cartedrapeaux[p] |= 0x80;
  TCarte essai = cartezero;
  TCarteEntiers survie = cartenulleentiers, fortification = cartenulleentiers;
  TListePlateau candidats;
  survieordi(essai, survie, fortification, f->goban, candidats);
  EXPECT_GT(survie[i12], 0);
  for (int32_t i = 0; i < 361; ++i) {
    if (i != i12) {
      EXPECT_EQ(survie[i], 0) << i;
    }
  }
}

// The edge propagation raises its value to the move's life value: (2, 5) crawls along the edge
// from the weak (2, 4).
TEST(EntreesParCamp, TheEdgePropagationIsRaisedToTheLifeValue) {
  for (const int32_t vie : {0, 3}) {
    auto f = std::make_unique<Fortif>(R"(
.........
...X.....
.........
.........
.........
.........
.........
.........
.........)");
    f->faibles({{2, 4}}, 1);
    f->candidats({{2, 5}});
    const int32_t p = indice(2, 5);
    analysesparpointordi[p].valeurvit = vie;
    auto t = f->travail();
    ASSERT_TRUE(fortif::entree(*t));
    fortif::preparation(*t);
    fortif::raisonpropagationbord(*t);
    EXPECT_EQ(f->coups[p], 15) << vie;
    EXPECT_EQ(f->fortification[p], 20 * std::max(1, vie)) << vie;  // one weak stone served
  }
}

// The player's escape reason takes the life value of the player's record: white's (5, 6)
// runs out with its weak stone (5, 5), held by black on three sides.
TEST(EntreesParCamp, ThePlayersEscapeReasonReadsHisLifeValue) {
  for (const int32_t vie : {1, 0}) {
    TPlateau goban = essai::positionforce(R"(
.........
.........
.........
....X....
...XO....
....X....
.........
.........
.........)");
    essai::noeudfortification(goban);
    // Every empty point is a candidate of both sides; only (5, 6) saves anything.
    faiblesjoueur[i55] = 2;
    analysesparpointjoueur[i56].valeurvit = vie;
    static TCartesParPoint mO, mJ;
    for (TCarte& m : mO) m = cartezero;
    for (TCarte& m : mJ) m = cartezero;
    TCarte coups = cartezero;
    TCarteEntiers valeurs = cartenulleentiers, survie = cartenulleentiers;
    TListeCoords<361> liste;
    TListeCoords<300> listesurvie;
    fortificationjoueur(coups, mO, mJ, valeurs, survie, goban, noir, liste, listesurvie);
    EXPECT_EQ(coups[i56], vie > 0 ? 5 : 0) << vie;
    EXPECT_EQ(valeurs[i56], vie > 0 ? 20 : 0) << vie;
  }
}

// ---------------------------------------------------------------------------
// The race and seki balance of a move: black plays (5, 6); (5, 5) is a black stone the
// computer's criteria hold dead.

struct CasBilan {
  const char* nom;
  bool mort;            // (5, 5) dead after the move
  int32_t avant;        // its status in the whole-board analysis
  int32_t avant2;       // and its second value
  int32_t apres;        // its status after the move
  int32_t apres2;       // and its second value
  int32_t changements;  // `changementsstatut`: a race turned or a seki made
  uint8_t degre;        // `drapeaustatut`: the degree of a race rose
};

class BilanMortsApres : public ::testing::TestWithParam<CasBilan> {};

TEST_P(BilanMortsApres, TheRaceAndSekiMarksOfTheMove) {
  const CasBilan& c = GetParam();
  TPlateau goban = essai::positionforce(R"(
.........
.........
.........
.........
....XX...
.........
.........
.........
.........)");
  pionsmortscritereordi = pionsmortscriterejoueur = cartezero;
  pionsmortscritereordi[i55] = 1;
  statutchainesentiers = statutchainesentiers2 = cartenulleentiers;
  statutchainesentiers[i55] = c.avant;
  statutchainesentiers2[i55] = c.avant2;
  TAnalysePoint& r = analysesparpointordi[i56];
  r.statutsapres = r.valeursstatutapres = cartenulleentiers;
  r.statutsapres[i55] = c.apres;
  r.valeursstatutapres[i55] = c.apres2;
  r.changementsstatut = 0;
  r.drapeaustatut = 0;
  pionsmorts = cartezero;
  pionsmorts[i55] = c.mort ? 1 : 0;
  int32_t noirs = 0, blancs = 0;
  bilanmortsapres(goban, noirs, blancs, 1, 5, 6);
  EXPECT_EQ(r.changementsstatut, c.changements);
  EXPECT_EQ(r.drapeaustatut, c.degre);
  EXPECT_EQ(noirs, c.mort ? 1 : 0);
  pionsmortscritereordi = cartezero;
  pionsmorts = cartezero;
  statutchainesentiers = statutchainesentiers2 = cartenulleentiers;
}

INSTANTIATE_TEST_SUITE_P(Cas, BilanMortsApres,
                         ::testing::Values(CasBilan{"LostRaceMadeUndecided", true, -2, -3, -5, -3,
                                                    1, 0},
                                           CasBilan{"LostRaceMadeWon", true, -2, -3, -1, 2, 1, 1},
                                           CasBilan{"SekiMade", false, 0, 0, -6, 0, 1, 0},
                                           CasBilan{"DegreeRisen", true, -2, -3, -2, -1, 0, 1},
                                           CasBilan{"NothingChanged", true, -2, -3, -2, -3, 0, 0}),
                         [](const auto& i) { return std::string(i.param.nom); });

// The semeai-or-seki reason takes a move whose balance turned a race or made a seki; the
// semeai-degree reason one that only raised a race's degree.
struct CasSemai {
  const char* nom;
  int32_t changements;
  uint8_t degre;
  uint8_t code;  // 17 semeai or seki, 18 semeai degree, 0 none
};

class RaisonsSemai : public ::testing::TestWithParam<CasSemai> {};

TEST_P(RaisonsSemai, ReadTheBalanceOfTheMove) {
  const CasSemai& c = GetParam();
  auto f = std::make_unique<Fortif>(R"(
.........
.........
..X......
.........
.........
.........
.........
.........
.........)");
  const int32_t q = indice(3, 3), p = indice(5, 5);
  f->faibles({{3, 3}}, 2);
  // A race the whole-board analysis left undecided; the move keeps it so and raises its
  // second value.
  statutchainesentiers[q] = -5;
  statutchainesentiers2[q] = 1;
  f->candidats({{5, 5}});
  TAnalysePoint& a = analysesparpointordi[p];
  a.statutsapres[q] = -5;
  a.valeursstatutapres[q] = 3;
  a.changementsstatut = c.changements;
  a.drapeaustatut = c.degre;
  auto t = f->travail();
  ASSERT_TRUE(fortif::entree(*t));
  fortif::preparation(*t);
  fortif::raisonsemaiseki(*t);
  fortif::raisondegresemai(*t);
  EXPECT_EQ(f->coups[p], c.code);
  EXPECT_EQ(f->fortification[p], c.code == 0 ? 0 : 20);
  statutchainesentiers = statutchainesentiers2 = cartenulleentiers;
}

INSTANTIATE_TEST_SUITE_P(Cas, RaisonsSemai,
                         ::testing::Values(CasSemai{"RaceTurned", 1, 0, 17},
                                           CasSemai{"RaceTurnedAndDegreeRisen", 1, 1, 17},
                                           CasSemai{"DegreeRisenOnly", 0, 1, 18},
                                           CasSemai{"Neither", 0, 0, 0}),
                         [](const auto& i) { return std::string(i.param.nom); });

}  // namespace
}  // namespace moteur
