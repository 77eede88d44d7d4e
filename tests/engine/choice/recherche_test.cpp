// The move search: a big capture is found at every level, the root list's length by level,
// the depth bound of the first moves, and a node after two passes.

#include <gtest/gtest.h>

#include "tests/engine/choice/outils.h"

namespace moteur::essai {
namespace {

// The move list that sets up a drawn position: the stones in row order, black first, then the
// extra entries.
THistoriqueCoups listepour(std::string_view dessin, std::initializer_list<TCoupJoue> suite = {}) {
  int n = 0;
  const TPlateau p = tessaro::test::boardFromDiagram(dessin, &n);
  THistoriqueCoups h{};
  for (const uint8_t c : {noir, blanc})
    for (int x = 1; x <= n; ++x)
      for (int y = 1; y <= n; ++y)
        if (p[static_cast<size_t>(indice(x, y))] == c) ajoutecoupalaliste(x, y, c, h);
  for (const TCoupJoue& e : suite) ajoutecoupalaliste(e.x, e.y, e.couleur, h);
  return h;
}

// Six white stones in atari on row 5; their liberty (5, 2) leads nowhere.
constexpr std::string_view kSixPierres = R"(
  .........
  .........
  .........
  .XXXXXXX.
  ..OOOOOOX
  .XXXXXXX.
  .........
  .........
  .........
)";

// The same chain, whose liberty (5, 2) opens onto three empty points: extending there gives
// white three liberties, and only a net at (4, 2) still holds the chain.
constexpr std::string_view kSixPierresEnFuite = R"(
  .........
  .........
  .........
  ..XXXXXXX
  ..OOOOOOX
  ..XXXXXXX
  .........
  .........
  .........
)";

TEST(Recherche, ASixStoneChainInAtariThatWouldEscapeIsTaken) {
  const THistoriqueCoups h = listepour(kSixPierresEnFuite, {{blanc, 9, 9}});
  // From level 4 the root list holds every pass candidate; at level 1 it keeps the first four
  // by the per-side pass's margin, which a capture of stones already judged dead does not raise.
  for (const int niveau : {4, 7}) {
    const TCoupJoue r = demandecoup(noir, reglages(9, niveau), h);
    EXPECT_EQ((TPoint{r.x, r.y}), (TPoint{5, 2})) << "level " << niveau;
  }
}

// Two stones of each side, symmetric about the middle column.
constexpr std::string_view kQuatrePierres = R"(
  .........
  .........
  ..X...O..
  .........
  .........
  .........
  ..X...O..
  .........
  .........
)";

// Nothing but the ameliorator appends to the root list once the first pass has taken its copy
// of the list (with the killer moves), and every root stone evaluated leaves its own zone
// byte: a point with that byte outside the copy was a proposal that the second pass scored.
TEST(Recherche, TheSecondPassScoresTheAmelioratorsProposalsFromLevelFour) {
  const THistoriqueCoups h = listepour(kQuatrePierres);
  // The per-side pass's life playouts draw from the clock; on this position some draws leave
  // the ameliorator nothing to propose, so the clock is fixed.
  remplacehorloge([] { return 1u; });
  struct Horloge {
    ~Horloge() { remplacehorloge({}); }
  } horloge;
  // Below level 4 the ameliorator does not run.
  demandecoup(noir, reglages(9, 3), h);
  EXPECT_EQ(contexterecherche.secondepasse, 0);
  demandecoup(noir, reglages(9, 4), h);
  const TContexteRecherche& c = contexterecherche;
  EXPECT_EQ(c.secondepasse, 1);
  int secondseulement = 0;
  for (int x = 1; x <= 9; ++x)
    for (int y = 1; y <= 9; ++y) {
      const int32_t i = indice(x, y);
      if ((zonesparpoint[static_cast<size_t>(i)][i] & 0x1) != 0 &&
          positiondansliste(listecoupscandidats, x, y) == 0) {
        ++secondseulement;
        EXPECT_EQ(c.valeurspremierepasse[i], 0) << x << "-" << y;
      }
    }
  EXPECT_GT(secondseulement, 0);
}

// Five white stones in atari whose liberty (5, 3) opens onto three empty columns: white to move
// extends and gets out, so they are lost for black unless taken now. Black's corner at (9, 9)
// has just been invaded.
constexpr std::string_view kCinqPierresEnFuite = R"(
  .......XX
  ........X
  .........
  ...XXXXXX
  ...OOOOOX
  ...XXXXXX
  .........
  .........
  .........
)";

TEST(Recherche, AChainThatEscapesUnlessTakenIsTakenBeforeTheInvasionIsAnswered) {
  const THistoriqueCoups h = listepour(kCinqPierresEnFuite, {{blanc, 9, 9}});
  for (const int niveau : {4, 7}) {
    const TCoupJoue r = demandecoup(noir, reglages(9, niveau), h);
    EXPECT_EQ((TPoint{r.x, r.y}), (TPoint{5, 3})) << "level " << niveau;
    // Its capture counts as a kill of the five stones, and the invasion waits.
    EXPECT_EQ(contexterecherche.cartes.faitmortordi[indice(5, 3)], 110) << "level " << niveau;
    EXPECT_EQ(contexterecherche.resultatinvasion, 0) << "level " << niveau;
    EXPECT_EQ(contexterecherche.cartes.iajoueur, cartenulleentiers) << "level " << niveau;
  }
}

TEST(Recherche, ThePlayersInvasionIsAnsweredAtTheRoot) {
  // The white chain cannot get out of atari: nothing comes before the corner.
  const THistoriqueCoups h = listepour(kSixPierres, {{blanc, 9, 9}});
  demandecoup(noir, reglages(9, 4), h);
  const TContexteRecherche& c = contexterecherche;
  EXPECT_GT(c.resultatinvasion, 0);
  EXPECT_GT(tentativeinvasion, 0);
  // The answers lie around the invading stone, within the analysis's window.
  int32_t meilleur = 0;
  TPoint ou{};
  for (int x = 1; x <= 9; ++x)
    for (int y = 1; y <= 9; ++y)
      if (c.cartes.iajoueur[indice(x, y)] > meilleur) {
        meilleur = c.cartes.iajoueur[indice(x, y)];
        ou = (TPoint{x, y});
      }
  EXPECT_GT(meilleur, 0);
  EXPECT_GE(ou.x, 6);
  EXPECT_GE(ou.y, 6);
}

TEST(Recherche, TheEndPhaseStartsOnceAQuarterOfTheBoardIsPlayed) {
  // 22 moves on 9 x 9: more than 81 / 4.
  const THistoriqueCoups h = listepour(kSixPierres, {{blanc, 9, 9}});
  ASSERT_GT(h[0].x, 20);
  demandecoup(noir, reglages(9, 4), h);
  EXPECT_EQ(estfinpartie, 1);
  // In the opening it stays off.
  demandecoup(noir, reglages(9, 4),
              liste({{noir, 3, 3}, {blanc, 7, 7}, {noir, 3, 7}, {blanc, 7, 3}}));
  EXPECT_EQ(estdebutpartie, 1);
  EXPECT_EQ(estfinpartie, 0);
}

TEST(Recherche, TheRootListIsCutByLevelUnlessADatabaseMoveWasFound) {
  const int attendu[] = {4, 10, 15, 50, 50, 50, 60, 60, 60, 60};
  for (int niveau = 1; niveau <= 10; ++niveau) {
    EXPECT_EQ(candidatsracinemax(niveau), attendu[niveau - 1]);
    for (const uint8_t base : {uint8_t{0}, uint8_t{1}}) {
      prepare(19, nullptr, niveau);
      videcontexterecherche();
      TListeNoeud liste;
      liste.vide();
      for (int k = 0; k < 100; ++k) liste.ajoute(k / 19 + 1, k % 19 + 1);
      niveaureel = niveau;
      coupbasetrouve = base;
      sommesracine(contexterecherche, liste);
      EXPECT_EQ(liste.nombre(), base != 0 ? 100 : attendu[niveau - 1])
          << "level " << niveau << ", database move " << int(base);
    }
  }
  coupbasetrouve = 0;
}

// The decision prepared up to the root, as the move request leaves it.
void preparejusqualaracine(uint8_t couleur, const TConfig& r, const THistoriqueCoups& h) {
  ASSERT_TRUE(preparecoupgo(couleur, r, h, 1, -1, 0));
  preparedecisiongo();
  preparedecision(couleurajouer, gobanpartie, derniercoup.x, derniercoup.y);
}

TEST(Recherche, TheDepthBoundIsThreeInTheFirstFourMoves) {
  const THistoriqueCoups quatre = liste({{noir, 3, 3}, {blanc, 7, 7}, {noir, 3, 7}, {blanc, 7, 3}});
  const THistoriqueCoups cinq =
      liste({{noir, 3, 3}, {blanc, 7, 7}, {noir, 3, 7}, {blanc, 7, 3}, {noir, 5, 5}});
  for (int niveau = 1; niveau <= 10; ++niveau) {
    lancesurfiltravail([&] { preparejusqualaracine(noir, reglages(9, niveau), quatre); });
    EXPECT_EQ(contexterecherche.profondeurmaxrecherche, 3) << "level " << niveau;
    lancesurfiltravail([&] { preparejusqualaracine(blanc, reglages(9, niveau), cinq); });
    EXPECT_EQ(contexterecherche.profondeurmaxrecherche, profondeurlimite) << "level " << niveau;
    EXPECT_GE(profondeurlimite, 4);
  }
}

TEST(Recherche, AfterTwoPassesANodeDeeperThanTwoTriesOnlyThePass) {
  const THistoriqueCoups h = listepour(kSixPierres, {{blanc, 9, 9}});
  for (const int borne : {4, 5}) {
    lancesurfiltravail([&] {
      preparejusqualaracine(noir, reglages(9, 4), h);
      TContexteRecherche& c = contexterecherche;
      c.profondeurmaxrecherche = borne;
      c.cheminrecherche[1] = TPoint{};
      c.cheminrecherche[2] = TPoint{};
      c.coupsessayesparniveau[1] = c.coupsessayesparniveau[2] = 1;
      c.cheminrecherche[3] = c.meilleurscoupsparniveau[3] = TPoint{7, 7};  // overwritten when tried
      TPoint ko{};
      c.resultat = 0;
      // A node of depth 3: the last full level (bound 4), or a node above it (bound 5).
      recuprincipale(c.resultat, 0, 3, c.ordi, c.joueur, 9, 9, 9, 9, ko);
      EXPECT_EQ(c.coupsessayesparniveau[3], 1) << "bound " << borne;
      EXPECT_EQ(c.cheminrecherche[3], (TPoint{0, 0})) << "bound " << borne;
      EXPECT_EQ(c.meilleurscoupsparniveau[3], (TPoint{0, 0})) << "bound " << borne;
    });
  }
  // The deepest level after two passes.
  lancesurfiltravail([&] {
    preparejusqualaracine(noir, reglages(9, 4), h);
    TContexteRecherche& c = contexterecherche;
    c.cheminrecherche[1] = TPoint{5, 2};
    c.cheminrecherche[2] = TPoint{};
    c.cheminrecherche[3] = TPoint{};
    c.coupsessayesparniveau[3] = 1;
    c.cheminrecherche[4] = c.meilleurscoupsparniveau[4] = TPoint{7, 7};  // overwritten when tried
    TPoint ko{};
    c.resultat = 0;
    evaluationnoeudsprofonds(c.resultat, 0, 4, c.joueur, c.ordi, 9, 9, 9, 9, ko);
    EXPECT_EQ(c.cheminrecherche[4], (TPoint{0, 0}));
    EXPECT_EQ(c.meilleurscoupsparniveau[4], (TPoint{0, 0}));
  });
}

TEST(Recherche, KillerMovesAndTheAmelioratorStartAtLevelFour) {
  const THistoriqueCoups h = listepour(kSixPierres, {{blanc, 9, 9}});
  for (const int niveau : {1, 3, 4, 7}) {
    lancesurfiltravail([&] {
      preparejusqualaracine(noir, reglages(9, niveau), h);
      lanceracine(derniercoup.x, derniercoup.y, avantderniercoup.x, avantderniercoup.y);
    });
    EXPECT_EQ(contexterecherche.coupsmeurtriersordi.ajoutes, niveau >= 4 ? 1 : 0)
        << "level " << niveau;
    // From level 4 the ameliorator keeps the first pass's choice; only a second pass that it
    // asked for may choose another move.
    if (niveau >= 4 && contexterecherche.secondepasse == 0)
      EXPECT_EQ(contexterecherche.coupavantajusteur, contexterecherche.coupchoisi);
    else if (niveau >= 4)
      EXPECT_NE(contexterecherche.coupavantajusteur.x, 0) << "level " << niveau;
    else
      EXPECT_EQ(contexterecherche.coupavantajusteur, (TPoint{0, 0}));
  }
}

// A black stone shut in white's corner with one liberty that it cannot take: whatever it does,
// white's status reading kills it. Black's wall and its side are sound. The game is past its
// opening (23 moves on 9 x 9), so the root's weak-group criterion weighs every stone.
constexpr std::string_view kPierreEnfermee = R"(
  ..X..O...
  ..X..O.O.
  ..X..O...
  ..X..O...
  ..X..O...
  ..X..O...
  ..X..O.O.
  ..X...OXO
  ..X...O.O
)";

TEST(Recherche, TheRootCriteriaLeaveAStoneTheComputersPassFindsDeadOutOfTheWeakMap) {
  const THistoriqueCoups h = listepour(kPierreEnfermee);
  lancesurfiltravail([&] {
    preparejusqualaracine(noir, reglages(9, 7), h);
    TContexteRecherche& c = contexterecherche;
    ASSERT_NE(coinsoccupes, 0);
    ASSERT_EQ(estdebutpartie, 0);
    faiblesordi = cartezero;
    TListeNoeud liste;
    liste.vide();
    TPoint ko{};
    criteresracine(c, liste, derniercoup.x, derniercoup.y, avantderniercoup.x, avantderniercoup.y,
                   ko);
    // The computer's own pass judges the stone in atari dead: it is lost, not weak.
    EXPECT_NE(pionsmortscritereordi[indice(8, 8)], 0);
    EXPECT_EQ(faiblesordi[indice(8, 8)], 0);
    for (const TPoint p : {TPoint{1, 3}, TPoint{5, 3}, TPoint{9, 3}})
      EXPECT_EQ(faiblesordi[indice(p.x, p.y)], 0) << p.x << "-" << p.y;
  });
}

// Three white stones in atari on row 5; black takes them on (5, 6).
constexpr std::string_view kTroisPierres = R"(
  .........
  .........
  .........
  ..XXX....
  .XOOO....
  ..XXX....
  .........
  .........
  .........
)";

TEST(Recherche, ACaptureAtTheDeepestLevelIsWorthTenAStoneAndLeavesDeadStonesStanding) {
  const THistoriqueCoups h = listepour(kTroisPierres, {{blanc, 9, 9}});
  for (const bool mortes : {false, true}) {
    lancesurfiltravail([&] {
      preparejusqualaracine(noir, reglages(9, 4), h);
      TContexteRecherche& c = contexterecherche;
      pionsmorts = cartezero;
      if (mortes)
        for (const int y : {3, 4, 5}) pionsmorts[indice(5, y)] = 1;
      // A path whose root move is a pass and whose reply was the white stone on (5, 5).
      c.cheminrecherche[1] = TPoint{};
      c.cheminrecherche[2] = TPoint{5, 5};
      // The capture also changes the territory around (5, 6), which the value counts too.
      const int32_t avant = scorelignesterritoire(c.plateaurecherche, 5, 6, 3, 3, c.ordi);
      int32_t apres = 0, territoire = 0;
      {
        TListeCaptures prises;
        TCoupDessai essai(prises, c.plateaurecherche, 5, 6, c.ordi, c.joueur);
        ASSERT_EQ(prises.nombre(), 3);
        apres = scorelignesterritoire(c.plateaurecherche, 5, 6, 3, 3, c.ordi);
        // And the territory the capture secures for black (the territory term, tested on its
        // own), on the same position and path.
        c.cheminrecherche[3] = TPoint{5, 6};
        uint8_t mortracine = 0;
        bonusbordureterritoire(c.territoirecoup, coupnul, c.drapeauxboucle, 3, c.cheminrecherche,
                               c.plateaurecherche, territoire, c.ordi, c.ordi, 1, mortracine);
      }
      calculeinfochaines(c.plateaurecherche);
      TPoint ko{};
      c.resultat = 0;
      evaluationnoeudsprofonds(c.resultat, 0, 3, c.ordi, c.joueur, 5, 5, 0, 0, ko);
      if (mortes) {
        // Stones already dead count 10 each in the position score while they stand and 8 each
        // when taken: the deepest level leaves them.
        EXPECT_NE(c.meilleurscoupsparniveau[3], (TPoint{5, 6}));
        return;
      }
      // The stone on (5, 6) also earns its position terms: three empty points to the edge
      // beyond it (3), and it splits the emptied row from the rest of the board (2).
      const int32_t position = 3 + 2;
      // Three live stones taken (30); the dead-stone term counts them as killed, 3 each at
      // depth 3 (9), as it would count them left dead by a net; and the position score after
      // the capture (9): white's (9, 9) with two liberties (2), black's four chains with 8, 8,
      // 4 and 4 liberties (24 / 4 + 4) against white's one chain of two (2 / 1 + 1).
      EXPECT_EQ(c.resultat - (apres - avant) - position - territoire, 30 + 9 + (2 + 10 - 3));
      EXPECT_EQ(c.meilleurscoupsparniveau[3], (TPoint{5, 6}));
    });
  }
}

// The same three stones, with white stones on (4, 6) and (6, 6): extending on (5, 6) would join
// them, so no net holds the chain and black's only way to settle it is to take it.
TEST(Recherche, AtTheDeepestLevelTakingStonesAlreadyDeadIsWorthEightAStoneAndNoKill) {
  const THistoriqueCoups h = listepour(
      kTroisPierres, {{blanc, 4, 6}, {noir, 1, 1}, {blanc, 6, 6}, {noir, 1, 9}, {blanc, 9, 9}});
  int32_t valeurs[2] = {0, 0};
  for (const bool mortes : {false, true}) {
    lancesurfiltravail([&] {
      preparejusqualaracine(noir, reglages(9, 4), h);
      TContexteRecherche& c = contexterecherche;
      pionsmorts = cartezero;
      if (mortes)
        for (const int y : {3, 4, 5}) pionsmorts[indice(5, y)] = 1;
      c.cheminrecherche[1] = TPoint{};
      c.cheminrecherche[2] = TPoint{5, 5};
      calculeinfochaines(c.plateaurecherche);
      TPoint ko{};
      c.resultat = 0;
      evaluationnoeudsprofonds(c.resultat, 0, 3, c.ordi, c.joueur, 5, 5, 0, 0, ko);
      EXPECT_EQ(c.meilleurscoupsparniveau[3], (TPoint{5, 6})) << "already dead: " << mortes;
      valeurs[mortes ? 1 : 0] = c.resultat;
    });
  }
  // Live stones: 10 each and the kill, 3 each at depth 3; already dead: 8 each and no kill.
  EXPECT_EQ(valeurs[0] - valeurs[1], (3 * 10 + 3 * 3) - 3 * 8);
}

// Black's wall on column 4 and white's on column 5 touch along the whole board but for black's
// gap on (5, 4). White has just passed: the end-game procedure runs, and black must close the
// gap, or white's stone there breaks into black's 27 points.
constexpr std::string_view kMurOuvert = R"(
  ...XO....
  ...XO....
  ...XO....
  ...XO....
  ....O....
  ...XO....
  ...XO....
  ...XO....
  ...XO....
)";

TEST(Recherche, AfterThePlayersPassTheWallIsClosedWhereTheOpponentWouldBreakIn) {
  // White's last stone, beside the gap, then white's pass.
  THistoriqueCoups h = listepour(kMurOuvert);
  int derniere = 0;
  for (int k = 1; k <= h[0].x; ++k)
    if (h[static_cast<size_t>(k)].x == 5 && h[static_cast<size_t>(k)].y == 5) derniere = k;
  ASSERT_NE(derniere, 0);
  std::swap(h[static_cast<size_t>(derniere)], h[static_cast<size_t>(h[0].x)]);
  ajoutecoupalaliste(0, 0, blanc, h);
  for (const int niveau : {4, 7}) {
    const TCoupJoue r = demandecoup(noir, reglages(9, niveau), h);
    EXPECT_EQ((TPoint{r.x, r.y}), (TPoint{5, 4})) << "level " << niveau;
  }
}

// The decision does not depend on which colour the computer has: the same game with the colours
// exchanged gets the same point. The readings cached by the per-side pass key the side to move
// into every entry, and a search line must find the entries of its own positions whatever the
// colour of the side that tried the stone.
TEST(Recherche, TheColoursExchangedGiveTheSameMove) {
  const TCoupJoue partie[] = {
      {noir, 6, 5}, {blanc, 7, 4}, {noir, 6, 4}, {blanc, 7, 3}, {noir, 8, 2}};
  for (const int niveau : {4, 7}) {
    TPoint reponses[2];
    for (const bool echange : {false, true}) {
      THistoriqueCoups h{};
      for (const TCoupJoue& e : partie) {
        const uint8_t c = echange ? (e.couleur == noir ? blanc : noir) : e.couleur;
        ajoutecoupalaliste(e.x, e.y, c, h);
      }
      remplacehorloge([n = 1u]() mutable { return n++; });
      const TCoupJoue r = demandecoup(echange ? noir : blanc, reglages(9, niveau), h, 2);
      reponses[echange ? 1 : 0] = (TPoint{r.x, r.y});
    }
    remplacehorloge({});
    EXPECT_EQ(reponses[0], reponses[1]) << "level " << niveau;
  }
}

}  // namespace
}  // namespace moteur::essai
