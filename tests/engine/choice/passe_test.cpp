// What the move choice plays instead of a pass: the rescue of a chain in atari, a safe
// capture, and under area scoring a neutral fill; and the pass after the opponent's pass.

#include <gtest/gtest.h>

#include "tests/engine/choice/outils.h"

namespace moteur::essai {
namespace {

// The engine set up on the diagram with the computer playing black, nothing flagged dead.
TPlateau prepareordinoir(std::string_view dessin, uint8_t regle = 0) {
  const TPlateau goban = position(dessin);
  configpartie.regle = regle;
  couleurordi = noir;
  couleurjoueur = blanc;
  pionsmortscritereordi = cartezero;
  procedurefinpartie = 0;
  return goban;
}

TPoint rattrapage(const TPlateau& goban) {
  TPoint coup{};
  rattrapagepasse(noir, blanc, goban, coup);
  return coup;
}

// Black chains of 3 and 5 stones in atari.
constexpr std::string_view kDeuxAtaris = R"(
  XXXO.....
  OO.......
  .........
  .........
  .........
  .........
  .........
  OOOO.....
  XXXXXO...
)";

TEST(RattrapagePasse, TheLargestChainInAtariIsSavedFirst) {
  EXPECT_EQ(rattrapage(prepareordinoir(kDeuxAtaris)), (TPoint{8, 5}));
}

TEST(RattrapagePasse, ALibertyTheRulesRefuseIsPassedOverForTheNext) {
  // Forbidden by ko.
  const TPlateau goban = prepareordinoir(kDeuxAtaris);
  interditpointko(8, 5);
  EXPECT_EQ(rattrapage(goban), (TPoint{2, 3}));
  // A suicide: the 5-stone chain's liberty takes its last liberty.
  EXPECT_EQ(rattrapage(prepareordinoir(R"(
    XXXXX.O..
    OOOOOOO..
    .........
    .........
    .........
    .........
    .........
    OO.......
    XXXO.....
  )")),
            (TPoint{8, 3}));
}

TEST(RattrapagePasse, AChainInAtariThatCannotBeSavedLeavesAPass) {
  // The black chain's only liberty is a ko point; the lone white stone could be taken safely,
  // but a lost chain is not traded for a capture elsewhere.
  const TPlateau goban = prepareordinoir(R"(
    XXXO.....
    OO.......
    .........
    ....X....
    ...XOX...
    .........
    .........
    .........
    .........
  )");
  EXPECT_EQ(rattrapage(goban), (TPoint{2, 3}));
  interditpointko(2, 3);
  EXPECT_EQ(rattrapage(goban), (TPoint{0, 0}));
  // Without the chain in atari the capture is taken.
  const TPlateau sansatari = prepareordinoir(R"(
    .........
    .........
    .........
    ....X....
    ...XOX...
    .........
    .........
    .........
    .........
  )");
  EXPECT_EQ(rattrapage(sansatari), (TPoint{6, 5}));
}

TEST(RattrapagePasse, NothingChangesDuringTheEndGameProcedure) {
  const TPlateau goban = prepareordinoir(kDeuxAtaris);
  procedurefinpartie = 10;
  TPoint coup{};
  rattrapagepasse(noir, blanc, goban, coup);
  EXPECT_EQ(coup, (TPoint{0, 0}));
  coup = TPoint{5, 5};
  rattrapagepasse(noir, blanc, goban, coup);
  EXPECT_EQ(coup, (TPoint{5, 5}));
}

TEST(RattrapagePasse, ACaptureMustLeaveASafeStone) {
  struct TCas {
    const char* nom;
    std::string_view dessin;
    TPoint mort;  // a black stone flagged dead by the computer's criteria
    TPoint attendu;
  } cas[] = {
      // The capturing stone joins (1, 3): two stones with one liberty.
      {"two stones left in atari",
       R"(
        O.XO.....
        XOO......
        X........
        .........
        .........
        .........
        .........
        .........
        .........
      )",
       {1, 3},
       {0, 0}},
      // The capturing stone stands alone, with one liberty.
      {"a lone stone in atari",
       R"(
        O.O......
        XOO......
        X........
        .........
        .........
        .........
        .........
        .........
        .........
      )",
       {0, 0},
       {1, 2}},
  };
  for (const TCas& c : cas) {
    const TPlateau goban = prepareordinoir(c.dessin);
    if (c.mort.x != 0) pionsmortscritereordi[indice(c.mort.x, c.mort.y)] = 1;
    EXPECT_EQ(rattrapage(goban), c.attendu) << c.nom;
  }
  // A forbidden ko point is never the capture.
  const TPlateau goban = prepareordinoir(cas[1].dessin);
  interditpointko(1, 2);
  EXPECT_EQ(rattrapage(goban), (TPoint{0, 0}));
}

// Black stones on rows 3 and 7; only those rows are left neutral.
constexpr std::string_view kDeuxRangees = R"(
  .........
  .........
  ....X....
  .........
  .........
  .........
  ....X....
  .........
  .........
)";

TPoint remplissage(uint8_t regle, int32_t& passe, TPoint coup = {}) {
  const TPlateau goban = prepareordinoir(kDeuxRangees, regle);
  for (int x = 1; x <= 9; ++x)
    for (int y = 1; y <= 9; ++y) {
      const bool neutre = x == 3 || x == 7;
      carteterritoire[indice(x, y)] = neutre ? vide : noir;
      carteinfluence[indice(x, y)] = neutre ? vide : noir;
    }
  videcontexterecherche();
  passe = 1;
  rattrapagepassechinoise(passe, noir, goban, coup, contexterecherche.pionsmortsaprescoupordi,
                          contexterecherche.pionsmortsaprescoupjoueur);
  return coup;
}

TEST(RattrapagePasseChinoise, APassBecomesTheNeutralFillOfTheLastRow) {
  int32_t passe = 1;
  EXPECT_EQ(remplissage(2, passe), (TPoint{7, 4}));
  EXPECT_EQ(passe, 0);
  EXPECT_EQ(remplissage(1, passe), (TPoint{7, 4}));
  EXPECT_EQ(remplissage(6, passe), (TPoint{7, 4}));
}

TEST(RattrapagePasseChinoise, TerritoryScoringOrAMoveChangesNothing) {
  int32_t passe = 1;
  EXPECT_EQ(remplissage(0, passe), (TPoint{0, 0}));
  EXPECT_EQ(passe, 1);
  EXPECT_EQ(remplissage(2, passe, TPoint{5, 5}), (TPoint{5, 5}));
}

TEST(RattrapagePasseChinoise, NoFillOnAForbiddenOrDeadPoint) {
  const TPlateau goban = prepareordinoir(kDeuxRangees, 2);
  for (int x = 1; x <= 9; ++x)
    for (int y = 1; y <= 9; ++y)
      carteterritoire[indice(x, y)] = carteinfluence[indice(x, y)] = x == 7 ? vide : noir;
  videcontexterecherche();
  interditpointko(7, 4);
  contexterecherche.pionsmortsaprescoupordi[indice(7, 6)][indice(7, 6)] = 1;
  int32_t passe = 1;
  TPoint coup{};
  rattrapagepassechinoise(passe, noir, goban, coup, contexterecherche.pionsmortsaprescoupordi,
                          contexterecherche.pionsmortsaprescoupjoueur);
  EXPECT_EQ(coup, (TPoint{0, 0}));
  EXPECT_EQ(passe, 1);
}

// The driver's pass rules once the root chose a point.
TEST(ReglesDePasse, AfterThePlayersPassAMoveInOwnTerritoryBecomesAPass) {
  struct TCas {
    const char* nom;
    uint8_t strategie;
    int32_t flou;
    uint8_t proprietaire;
    int32_t passes;
    bool passe;
  } cas[] = {
      {"defender, own territory", 1, 5, noir, 1, true},
      {"nothing to gain, own territory", 2, 0, noir, 1, true},
      {"fuzzy territory still to gain", 2, 5, noir, 1, false},
      {"not own territory", 1, 0, vide, 1, false},
      {"no pass before", 1, 0, noir, 0, false},
  };
  for (const TCas& c : cas) {
    const TPlateau goban = prepareordinoir(kDeuxRangees);
    videcontexterecherche();
    TContexteRecherche& ctx = contexterecherche;
    ctx.plateaurecherche = goban;
    ctx.ordi = noir;
    ctx.joueur = blanc;
    ctx.coupchoisi = TPoint{2, 2};
    ctx.cartes.flou[indice(2, 2)] = c.flou;
    carteterritoire[indice(2, 2)] = c.proprietaire;
    passesconsecutives = c.passes;
    etatfinpartie = 0;
    strategiecourante = c.strategie;
    ordipasse = 0;
    TPoint coup{};
    conclutdecision(coup);
    EXPECT_EQ(coup, c.passe ? (TPoint{0, 0}) : (TPoint{2, 2})) << c.nom;
    EXPECT_EQ(ordipasse, c.passe ? 1 : 0) << c.nom;
  }
}

// The driver's pass rules when the root chose to pass: a chain in atari is rescued first;
// under area scoring a pass becomes the neutral fill; under territory scoring it stays.
TEST(ReglesDePasse, ARootPassBecomesTheRescueOrTheNeutralFill) {
  struct TCas {
    const char* nom;
    std::string_view dessin;
    uint8_t regle;
    TPoint coup;
  } cas[] = {
      {"the 5-stone chain in atari", kDeuxAtaris, 0, {8, 5}},
      {"the 5-stone chain under area scoring", kDeuxAtaris, 2, {8, 5}},
      {"the neutral row under area scoring", kDeuxRangees, 2, {7, 4}},
      {"territory scoring: the pass stays", kDeuxRangees, 0, {0, 0}},
  };
  for (const TCas& c : cas) {
    const TPlateau goban = prepareordinoir(c.dessin, c.regle);
    for (int x = 1; x <= 9; ++x)
      for (int y = 1; y <= 9; ++y) {
        const bool neutre = x == 3 || x == 7;
        carteterritoire[indice(x, y)] = neutre ? vide : noir;
        carteinfluence[indice(x, y)] = neutre ? vide : noir;
      }
    videcontexterecherche();
    TContexteRecherche& ctx = contexterecherche;
    ctx.plateaurecherche = goban;
    ctx.ordi = noir;
    ctx.joueur = blanc;
    ctx.coupchoisi = TPoint{};
    passesconsecutives = 0;
    ordipasse = 1;
    TPoint coup{5, 5};
    conclutdecision(coup);
    EXPECT_EQ(coup, c.coup) << c.nom;
    EXPECT_EQ(ordipasse, c.coup.x == 0 ? 1 : 0) << c.nom;
  }
}

// An aborted search ends like any decision: after the computer's own pass the stand-in move
// goes through the pass rules, and the dead map is the one of the computer's move.
TEST(ReglesDePasse, AnAbortedSearchStillEndsThroughThePassRules) {
  const TPlateau goban = prepareordinoir(R"(
    .........
    .........
    .........
    .........
    .........
    .........
    .........
    .........
    .........
  )");
  ordipasse = 1;
  abandonrecherche = 1;
  TPoint coup{};
  choixducoupordi(coup, noir, goban, 0, 0, 0, 0);
  abandonrecherche = 0;
  EXPECT_EQ(coup, (TPoint{0, 0}));
  EXPECT_EQ(ordipasse, 1);
  EXPECT_EQ(pionsmorts, pionsmortssiordijoue);
}

}  // namespace
}  // namespace moteur::essai
