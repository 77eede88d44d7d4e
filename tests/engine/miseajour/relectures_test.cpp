// The chain re-readings after a move and the whole-board enclosed-region pass.

#include "engine/reading/relectures.h"

#include <gtest/gtest.h>

#include <array>

#include "tests/engine/miseajour/outils.h"
#include "tests/engine/regions/outils.h"

namespace moteur {
namespace {

using essai::cartechaines;
using essai::position;
using essai::TEtatRendu;

// Black (1,1)-(1,2) and (5,5) in atari, white (9,9) in atari; white (7,3) in the open.
constexpr const char* atarisdispersees = R"(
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

TEST(RelitChaine, FlagsEveryChainOfTheColourInAtariAndNeverClears) {
  TPlateau goban = position(atarisdispersees);
  pionsmorts[indice(7, 3)] = 1;  // a living white stone flagged before
  const TEtatRendu rendu(goban);
  int32_t resultat = 5;
  relitchaine(noir, goban, resultat, profondeurlecture - 1, 7, 3, largeurlecture + 2);
  rendu.verifie(goban);
  EXPECT_EQ(resultat, 1);
  const TCarte attendues = cartechaines(goban, {{1, 1}, {5, 5}, {7, 3}});
  EXPECT_EQ(pionsmorts, attendues) << "white (9,9) in atari is not black's";
}

TEST(RelitChaine, ReadsTheGivenChainWithItsAttackerToMove) {
  TPlateau goban = position(atarisdispersees);
  int32_t resultat = 0;
  // White (9,9) in atari, read with white as the colour: black moves first and takes it.
  relitchaine(blanc, goban, resultat, profondeurlecture - 1, 7, 3, largeurlecture + 2);
  EXPECT_EQ(pionsmorts[indice(9, 9)], 1);
  EXPECT_EQ(pionsmorts[indice(7, 3)], 0) << "a white stone in the open escapes";
  pionsmorts = cartezero;
  relitchaine(blanc, goban, resultat, profondeurlecture - 1, 0, 0, largeurlecture + 2);
  EXPECT_EQ(resultat, 1);
}

TEST(PrisApresPrises, NothingToTakeGivesZeroWhateverTheChainsStatus) {
  // The black stone in the corner is caught, but no white chain next to it is in atari.
  TPlateau goban = position(R"(
      XO.......
      O........
      .........
      .........
      .........
      .........
      .........
      .........
      .........
     )");
  const TEtatRendu rendu(goban);
  EXPECT_EQ(prisapresprises(goban, 1, 1, profondeurlecture - 1, largeurlecture + 2, noir, blanc),
            0);
  pionsmorts[indice(1, 1)] = 1;
  EXPECT_EQ(prisapresprises(goban, 1, 1, profondeurlecture - 1, largeurlecture + 2, noir, blanc),
            0);
  rendu.verifie(goban);
}

TEST(PrisApresPrises, TheChainIsReadAfterTakingEveryNeighbourInAtari) {
  struct Cas {
    const char* nom;
    const char* diagramme;
    TPoint chaine;
    uint8_t prise;
  };
  const Cas cas[] = {
      // Black (2,2) in atari takes white (2,3) and white (1,2), both in atari, and runs out.
      {"saved",
       R"(
      .OX......
      .XO......
      .OX......
      .........
      .........
      .........
      .........
      .........
      .........
     )",
       {2, 2},
       0},
      // Black (1,2)-(1,3) in atari takes white (1,1) from (2,1); white fills (2,3) and black,
      // shut in by white's wall, has no way out.
      {"still caught",
       R"(
      OXXO.....
      .O.O.....
      OOOO.....
      .........
      .........
      .........
      .........
      .........
      .........
     )",
       {1, 2},
       1},
  };
  for (const Cas& c : cas) {
    TPlateau goban = position(c.diagramme);
    const TEtatRendu rendu(goban);
    EXPECT_EQ(prisapresprises(goban, c.chaine.x, c.chaine.y, profondeurlecture - 1,
                              largeurlecture + 2, noir, blanc),
              c.prise)
        << c.nom;
    rendu.verifie(goban);
  }
}

// The computer (black) chains (5,4) and (4,5), each in atari after white's answer on (5,5),
// each free to run alone.
constexpr const char* doubleatari = R"(
      .........
      .........
      ....O....
      ...OX....
      ...XO....
      ...O.....
      .........
      .........
      .........
     )";

// The zone of the player's answer (x2, y2): bit 4 on every point of the board.
void zonejoueur(int32_t x2, int32_t y2) {
  for (int32_t p = 0; p < 361; ++p) analysesparpointjoueur[indice(x2, y2)].cartedrapeaux[p] |= 4;
}

TEST(RelitChainesDuGroupe, TwoChainsThreatenedTogetherDie) {
  TPlateau goban = position(doubleatari);
  ASSERT_EQ(couleurordi, noir);
  zonejoueur(5, 5);
  const TEtatRendu rendu(goban);
  int32_t resultat = 0;
  relitchainesdugroupe(goban, couleurjoueur, profondeurlecture - 1, largeurlecture + 2, 0, 0, 5, 5,
                       0, 2, resultat, coupnul);
  rendu.verifie(goban);
  EXPECT_EQ(resultat, 1);
  EXPECT_EQ(pionsmorts, cartechaines(goban, {{4, 5}, {5, 4}}));
}

TEST(RelitChainesDuGroupe, OneThreatenedChainAloneEscapes) {
  // The same answer without the second black chain: (5,4) runs out.
  TPlateau goban = position(R"(
      .........
      .........
      ....O....
      ...O.....
      ...XO....
      ...O.....
      .........
      .........
      .........
     )");
  zonejoueur(5, 5);
  int32_t resultat = 0;
  relitchainesdugroupe(goban, couleurjoueur, profondeurlecture - 1, largeurlecture + 2, 0, 0, 5, 5,
                       0, 2, resultat, coupnul);
  EXPECT_EQ(resultat, 0);
  EXPECT_EQ(pionsmorts, cartezero);
}

TEST(RelitChainesDuGroupe, WithoutTheZoneBitNothingIsRead) {
  TPlateau goban = position(doubleatari);
  int32_t resultat = 0;
  const int32_t noeuds = noeudslecturelocale;
  relitchainesdugroupe(goban, couleurjoueur, profondeurlecture - 1, largeurlecture + 2, 0, 0, 5, 5,
                       0, 2, resultat, coupnul);
  EXPECT_EQ(resultat, 0);
  EXPECT_EQ(noeudslecturelocale, noeuds);
}

// A black stone flagged dead in the open: the white stone that fills its first liberty stands
// alone, so the flag is doubtful.
constexpr const char* pierredouteuse = R"(
      .........
      .........
      .........
      .........
      ....X....
      .....O...
      .........
      .........
      .........
     )";

TEST(ReverifieChaineMorte, AFillingStoneThatStandsAloneMarksTheFlagDoubtful) {
  TPlateau goban = position(pierredouteuse);
  pionsmorts[indice(5, 5)] = 1;
  analysesdelacouleur(noir)[indice(5, 5)].masqueforme = 0;
  const TEtatRendu rendu(goban);
  reverifiechainemorte(pionsmorts, goban, profondeurlecture - 1, 5, 5, largeurlecture + 2);
  rendu.verifie(goban);
  EXPECT_NE(analysesdelacouleur(noir)[indice(5, 5)].masqueforme & 0x40, 0);
}

// Black's two eyes in the corner: white cannot fill the first liberty (a suicide), so there is
// no filled position to verify anything on.
TEST(ReverifieChaineMorte, AFillThePlayPrimitiveRefusesChangesNothing) {
  TPlateau goban = position(R"(
      .X.XO....
      XXXXO....
      OOOOO....
      .........
      .........
      .........
      .........
      .........
      .........
     )");
  essai::flagchaine(goban, 2, 2);
  analysesdelacouleur(noir)[indice(2, 2)].masqueforme = 0;
  const TCarte morts = pionsmorts;
  const TEtatRendu rendu(goban);
  const int32_t noeuds = noeudslecturelocale;
  reverifiechainemorte(morts, goban, profondeurlecture - 1, 2, 2, largeurlecture + 2);
  rendu.verifie(goban);
  EXPECT_EQ(analysesdelacouleur(noir)[indice(2, 2)].masqueforme, 0);
  EXPECT_EQ(pionsmorts, morts);
  EXPECT_EQ(noeudslecturelocale, noeuds);
}

TEST(ReverifieChaineMorte, AnEnemyNeighbourDeadOnlyInThisLineStopsIt) {
  TPlateau goban = position(R"(
      .........
      .........
      .........
      .........
      ....XO...
      .........
      .........
      .........
      .........
     )");
  pionsmorts[indice(5, 5)] = 1;
  pionsmorts[indice(5, 6)] = 1;
  analysesdelacouleur(noir)[indice(5, 5)].masqueforme = 0;
  TCarte reference = cartezero;
  reference[indice(5, 5)] = 1;  // the white neighbour is alive there
  const TCarte morts = pionsmorts;
  reverifiechainemorte(reference, goban, profondeurlecture - 1, 5, 5, largeurlecture + 2);
  EXPECT_EQ(analysesdelacouleur(noir)[indice(5, 5)].masqueforme & 0x40, 0);
  EXPECT_EQ(pionsmorts, morts);
}

// passevieregionfermee on the corner straight three (black chain, white walls), with white
// as the computer.
class PasseVieRegion : public ::testing::Test {
 protected:
  void SetUp() override {
    goban = position(essai::cointroisenligne);
    couleurordi = blanc;
    couleurjoueur = noir;
    noire = cartechaines(goban, {{2, 2}});
  }
  TPlateau goban{};
  TCarte noire{};
};

TEST_F(PasseVieRegion, BothColoursTheOwnerMovesFirstAndLives) {
  const TEtatRendu rendu(goban);
  passevieregionfermee(goban, cartezero, 2);
  rendu.verifie(goban);
  EXPECT_EQ(pionsmorts, cartezero);
  for (int32_t p = 0; p < 361; ++p) {
    EXPECT_EQ(analysesparpointordi[p].cartedrapeaux[p], 0);
    EXPECT_EQ(analysesparpointjoueur[p].cartedrapeaux[p], 0);
  }
}

TEST_F(PasseVieRegion, BothColoursNeverExamineADeadChain) {
  pionsmorts = noire;
  const int32_t noeuds = noeudslecturelocale;
  passevieregionfermee(goban, cartezero, 2);
  EXPECT_EQ(pionsmorts, noire);
  EXPECT_EQ(noeudslecturelocale, noeuds);
}

// A chain is taken at the stone that carries its count: its dead flag there decides whether
// colour 2 examines it. Black's count is moved to (2,2); (1,4) comes first in the scan.
TEST_F(PasseVieRegion, BothColoursTakeTheDeadFlagAtTheStoneThatCarriesTheCount) {
  struct Cas {
    TPoint marquee;
    bool examinee;
  };
  for (const Cas& c : {Cas{{2, 2}, false}, Cas{{1, 4}, true}}) {
    SetUp();
    ASSERT_NE(infochaines[indice(1, 4)].pierres, 0);
    infochaines[indice(2, 2)].pierres = infochaines[indice(1, 4)].pierres;
    infochaines[indice(1, 4)].pierres = 0;
    pionsmorts[indice(c.marquee.x, c.marquee.y)] = 1;
    const TCarte morts = pionsmorts;
    const int32_t noeuds = noeudslecturelocale;
    passevieregionfermee(goban, cartezero, 2);
    EXPECT_EQ(noeudslecturelocale > noeuds, c.examinee) << c.marquee;
    EXPECT_EQ(pionsmorts, morts) << c.marquee << ": black lives with black to move";
  }
}

TEST_F(PasseVieRegion, WhiteMovingFirstKillsAndMarksItsRecords) {
  const TEtatRendu rendu(goban);
  passevieregionfermee(goban, cartezero, blanc);
  rendu.verifie(goban);
  EXPECT_EQ(pionsmorts, noire);
  for (int32_t p = 0; p < 361; ++p) {
    EXPECT_EQ((analysesparpointordi[p].cartedrapeaux[p] & 0x80) != 0, noire[p] != 0) << p;
    EXPECT_EQ(analysesparpointjoueur[p].cartedrapeaux[p], 0);
  }
}

TEST_F(PasseVieRegion, BlackMovingFirstLivesAndIsMarkedExaminedOnly) {
  passevieregionfermee(goban, cartezero, noir);
  EXPECT_EQ(pionsmorts, cartezero);
  for (int32_t p = 0; p < 361; ++p) {
    EXPECT_EQ((analysesparpointjoueur[p].cartedrapeaux[p] & 0x80) != 0, noire[p] != 0) << p;
    EXPECT_EQ(analysesparpointordi[p].cartedrapeaux[p], 0);
  }
}

// lecturechainesvoisines and its map form on a white stone in atari next to black (5,5).
constexpr const char* voisineenatari = R"(
      .........
      .........
      .........
      ....X....
      ...XOX...
      .........
      .........
      .........
      .........
     )";

TEST(LectureChainesVoisines, ACapturableNeighbourIsFlaggedAndTheOtherBitsKept) {
  TPlateau goban = position(voisineenatari);
  carteyeux[indice(5, 5)] = 1;  // the eye map is put aside for the call
  const TEtatRendu rendu(goban);
  int32_t resultat = 0x10;
  lecturechainesvoisines(goban, cartezero, resultat, profondeurlecture - 1, 4, 5,
                         largeurlecture + 2, 1);
  rendu.verifie(goban);
  EXPECT_EQ(resultat, 0x11);
  EXPECT_EQ(pionsmorts[indice(5, 5)], 1);
  // Already dead in the reference: flagged, but the bit stays clear.
  pionsmorts = cartezero;
  TCarte reference = cartezero;
  reference[indice(5, 5)] = 1;
  resultat = 0;
  lecturechainesvoisines(goban, reference, resultat, profondeurlecture - 1, 4, 5,
                         largeurlecture + 2, 1);
  EXPECT_EQ(resultat, 0);
  EXPECT_EQ(pionsmorts[indice(5, 5)], 1);
}

TEST(LectureChainesVoisinesCarte, MarksTheCopyAndLeavesTheDeadMapAlone) {
  TPlateau goban = position(voisineenatari);
  lecturevoisinesfaite = 0;
  const TEtatRendu rendu(goban);
  TCarte sortie{};
  lecturechainesvoisinescarte(cartezero, sortie, goban, blanc, blanc, profondeurlecture, 4, 5, 0, 0,
                              largeurlecture + 2);
  rendu.verifie(goban);
  EXPECT_EQ(pionsmorts, cartezero);
  EXPECT_EQ(sortie[indice(5, 5)], 1);
  EXPECT_EQ(lecturevoisinesfaite, 1);
}

TEST(LectureChainesVoisinesCarte, TheSecondChainSkipsWhatTheCallerHandled) {
  TPlateau goban = position(voisineenatari);
  cartenullelecture = cartezero;
  marquesvoisinsfaibles = cartezero;
  marquesvoisinsfaibles[indice(5, 5)] = 1;  // white stones worth a reading
  TCarte traitees = cartezero;
  TCarte sortie{};
  lecturechainesvoisinescarte(traitees, sortie, goban, blanc, blanc, profondeurlecture, 0, 0, 4, 5,
                              largeurlecture + 2);
  EXPECT_EQ(sortie[indice(5, 5)], 1);
  traitees[indice(5, 5)] = 1;
  lecturevoisinesfaite = 0;
  lecturechainesvoisinescarte(traitees, sortie, goban, blanc, blanc, profondeurlecture, 0, 0, 4, 5,
                              largeurlecture + 2);
  EXPECT_EQ(sortie[indice(5, 5)], 0);
  EXPECT_EQ(lecturevoisinesfaite, 0);
}

// White (1,5) on the edge, with two liberties, is caught by black to move. Black's wall is the
// first chain and the second: the first chain's side finds the white stone capturable; the
// second chain's side reads it again all the same, since it is alive in the dead map.
TEST(LectureChainesVoisinesCarte, TheSecondChainReadsWhatTheFirstFoundCapturable) {
  const char* diagramme = R"(
      ....O....
      ...XXX...
      .........
      .........
      .........
      .........
      .........
      .........
      .........
     )";
  std::array<int32_t, 2> noeuds{};
  for (int32_t x2 : {0, 2}) {
    TPlateau goban = position(diagramme);
    cartenullelecture = cartezero;
    marquesvoisinsfaibles = cartezero;
    marquesvoisinsfaibles[indice(1, 5)] = 1;
    TCarte sortie{};
    const int32_t avant = noeudslecturelocale;
    lecturechainesvoisinescarte(cartezero, sortie, goban, blanc, blanc, profondeurlecture, 2, 5, x2,
                                5, largeurlecture + 2);
    noeuds[x2 == 0 ? 0 : 1] = noeudslecturelocale - avant;
    EXPECT_EQ(sortie[indice(1, 5)], 1) << x2;
  }
  EXPECT_GT(noeuds[0], 0);
  EXPECT_GT(noeuds[1], noeuds[0]) << "the second chain reads (1,5) once more";
}

// The second chain's side: black (4,5) takes white (5,5); black (5,6), flagged dead next to
// it, lives when read again, unless the caller has handled that very stone.
TEST(LectureChainesVoisinesCarte, TheSecondChainRereadsOnlyTheDeadNeighboursNotHandled) {
  const char* diagramme = R"(
      .........
      .........
      .........
      ....X....
      ...XOX...
      .........
      .........
      .........
      .........
     )";
  for (const uint8_t traitee : {0, 1}) {
    TPlateau goban = position(diagramme);
    cartenullelecture = cartezero;
    marquesvoisinsfaibles = cartezero;
    marquesvoisinsfaibles[indice(5, 5)] = 1;
    pionsmorts[indice(5, 6)] = 1;
    TCarte traitees = cartezero;
    traitees[indice(5, 6)] = traitee;
    TCarte sortie{};
    lecturechainesvoisinescarte(traitees, sortie, goban, blanc, blanc, profondeurlecture, 0, 0, 4,
                                5, largeurlecture + 2);
    EXPECT_EQ(sortie[indice(5, 5)], 1);
    EXPECT_EQ(sortie[indice(5, 6)], traitee) << "handled: " << int{traitee};
    EXPECT_EQ(pionsmorts[indice(5, 6)], 1);
  }
}

}  // namespace
}  // namespace moteur
