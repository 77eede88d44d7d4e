// Two readings of the invasion analysis. A zone that an answer leaves out of the invader's reach
// is written off at once: nothing graded with that answer stands, the zones after it included,
// and the answers are tried again. The interior pass values only the answers the computer can
// play, and one that takes the invading chain at once counts as capturing it.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/engine/invasion/outils.h"

namespace moteur {
namespace {

using essai::positionforce;

// The working data of one analysis with its answer map, result and candidate list.
struct Travail {
  Travail() {
    t = std::make_unique<TTravailInvasion>();
    reponses = cartenulleentiers;
    liste.vide();
    t->ordi = noir;
    t->joueur = blanc;
    t->reponses = &reponses;
    t->resultat = &resultat;
    t->candidats = &liste[0];
    t->capacite = liste.capacite;
    t->cartes.analyseordi = morts.get();
  }
  std::unique_ptr<TTravailInvasion> t;
  TCarteEntiers reponses{};
  int32_t resultat = 0;
  TListeNoeud liste;
  std::unique_ptr<std::array<TCarte, 361>> morts = std::make_unique<std::array<TCarte, 361>>();
};

// ---------------------------------------------------------------------------
// The grading of the zones after the playouts of answer 1, on (3, 3).

struct Comptes {
  int32_t a, pa;   // runs with the player first after the answer
  int32_t bc, pb;  // runs where the player takes the answer's point first
};

struct CasZones {
  const char* nom;
  Comptes zone1, zone2;
  bool recommence;
  int32_t reponse;    // the answer map at (3, 3)
  int32_t candidats;  // the candidates appended
  int32_t tentative;  // `tentativeinvasion`
  int32_t enjeu;
};

class NoteZones : public ::testing::TestWithParam<CasZones> {};

TEST_P(NoteZones, AZoneWrittenOffDropsEverythingGradedWithItsAnswer) {
  const CasZones& c = GetParam();
  Travail w;
  TTravailInvasion& t = *w.t;
  nombredecoups = 20;
  tentativeinvasion = 0;
  t.reponsespossibles.ajoute(3, 3);
  t.nombrezones = 2;
  t.sz[1] = 5;
  t.sz[2] = 7;
  t.enjeu = t.enjeuinitial = 12;
  t.grade = 2;
  // Without an answer the invader reached both zones in 100 of 200 runs, covering 40 points.
  TComptesZones reference, ca, cb;
  reference.a[1] = reference.a[2] = 100;
  reference.pa[1] = reference.pa[2] = 40;
  for (int32_t z : {1, 2}) {
    const Comptes& k = z == 1 ? c.zone1 : c.zone2;
    ca.a[z] = k.a;
    ca.pa[z] = k.pa;
    cb.a[z] = k.bc;
    cb.pa[z] = k.pb;
  }
  // 200 runs, the percentages and divisor of an invasion near the edge.
  EXPECT_EQ(notezonesinvasion(t, 1, ca, cb, reference, {200, 20, 40, 4}), c.recommence);
  EXPECT_EQ(w.reponses[indice(3, 3)], c.reponse);
  EXPECT_EQ(w.liste.nombre(), c.candidats);
  EXPECT_EQ(tentativeinvasion, c.tentative);
  EXPECT_EQ(t.enjeu, c.enjeu);
  EXPECT_EQ(t.grade, c.recommence ? 0 : 2);
}

// Out of reach: the invader reaches the zone in no run. Kept short: far fewer points covered
// after the answer than when the player takes its point (5 against 30, with 60 runs reaching
// the zone).
constexpr Comptes horsdatteinte{0, 0, 0, 0};
constexpr Comptes ecourte{20, 5, 60, 30};

INSTANTIATE_TEST_SUITE_P(Cas, NoteZones,
                         ::testing::Values(CasZones{"WrittenOffBeforeAZoneItKeepsShort",
                                                    horsdatteinte, ecourte, true, 0, 0, 0, 7},
                                           CasZones{"WrittenOffAfterAZoneItKeepsShort", ecourte,
                                                    horsdatteinte, true, 0, 1, 0, 5},
                                           CasZones{"BothZonesKeptShort", ecourte, ecourte, false,
                                                    5 * 5 + 5 * 7, 1, 12, 12}),
                         [](const auto& i) { return std::string(i.param.nom); });

// ---------------------------------------------------------------------------
// The interior pass: white's (5, 5) has two liberties, each a point that black's stones shut
// in; whoever moves first, black takes it. Black cannot play (1, 1), white's eye. With black on
// (5, 6) as well white's stone is in atari, and black's (6, 5) takes it.

constexpr const char* kInvasion = R"(
.O.......
O........
.........
....XX...
...XO.X..
...X.X...
....X....
.........
.........)";

struct CasInterieur {
  const char* nom;
  bool atari;
  TPoint reponse;
  int32_t attendu;  // the answer value after the pass, from 100
};

class PasseInterieure : public ::testing::TestWithParam<CasInterieur> {};

TEST_P(PasseInterieure, OnlyTheAnswersTheComputerCanPlayCount) {
  const CasInterieur& c = GetParam();
  TPlateau goban = positionforce(kInvasion);
  if (c.atari) {
    TListeCoords<300> captures;
    jouecoupmajlibertes(captures, goban, 5, 6, noir, blanc);
  }
  ASSERT_EQ(goban[indice(5, 5)], blanc);
  pointscandidatsordi = pointscandidatsjoueur = cartezero;
  Travail w;
  TTravailInvasion& t = *w.t;
  t.x = 5;
  t.y = 5;
  t.goban = &goban;
  t.lu = true;  // the reading area and values were read by the playouts
  const int32_t p = indice(c.reponse.x, c.reponse.y);
  w.reponses[p] = 100;
  const essai::Etat avant = essai::Etat::de(goban);
  passeinterieure(t);
  EXPECT_TRUE(essai::Etat::de(goban) == avant);
  EXPECT_EQ(w.reponses[p], c.attendu);
}

// One white stone at stake: 20 when black's answer leaves it captured with white to move.
INSTANTIATE_TEST_SUITE_P(
    Cas, PasseInterieure,
    ::testing::Values(CasInterieur{"AnAnswerThatStands", false, {8, 8}, 120},
                      CasInterieur{"AnAnswerTheComputerCannotPlay", false, {1, 1}, 100},
                      CasInterieur{"AnAnswerThatTakesTheInvader", true, {6, 5}, 120},
                      CasInterieur{"AnotherAnswerAgainstTheStoneInAtari", true, {8, 8}, 120}),
    [](const auto& i) { return std::string(i.param.nom); });

}  // namespace
}  // namespace moteur
