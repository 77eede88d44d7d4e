// The rules of play: handicap, ko, suicide, captures, Atari Go endings, passes, undo, the
// network lines and the counted result.

#include "app/regles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

#include "hote_enregistreur.h"
#include "tests/common/diagram.h"

namespace tessaro {
namespace {

using moteur::blanc;
using moteur::noir;
using test::HoteEnregistreur;

TConfig2 go(int size) {
  TConfig2 c;
  c.Game = jeuGo;
  c.Size = size;
  c.Begin = true;  // the human plays black
  c.Opponent = adversaireOrdinateur;
  c.Handicap = 0;
  c.Komi = "6.5";
  return c;
}

std::vector<std::pair<int, int>> points(const moteur::TListeCoords<9>& l) {
  std::vector<std::pair<int, int>> out;
  for (int i = 1; i <= l.nombre(); ++i) out.emplace_back(l[i].x, l[i].y);
  return out;
}

// A snapshot of everything a refused move must leave alone.
struct Etat {
  moteur::TPlateau plateau;
  uint8_t trait;
  int32_t coups;
  std::array<int32_t, 2> dernier;
  TEtatKo ko;
  int32_t prisesNoir, prisesBlanc;
  const TArbre* noeud;
  bool operator==(const Etat&) const = default;
};
Etat etat(const TPartie& p) {
  return {p.PlateauJeu,      p.TraitPartie, p.HistoriqueCoupsPartie[0].x,
          p.EtatDernierCoup, p.EtatKo,      p.PrisesNoir,
          p.PrisesBlanc,     p.NoeudCourant};
}

class Regles : public ::testing::Test {
 protected:
  HoteEnregistreur hote;
  TPartie partie{hote};
  TListePrises prises;

  int32_t joue(int x, int y, uint8_t c) { return partie.PlayMove(x, y, c, prises, true); }
  void pose(std::string_view diagramme) {
    int size = 0;
    partie.PlateauJeu = test::boardFromDiagram(diagramme, &size);
    ASSERT_EQ(size, partie.Taille());
  }
};

TEST_F(Regles, HandicapPoints) {
  using P = std::vector<std::pair<int, int>>;
  EXPECT_EQ(points(HandicapPoints(19, 2)), (P{{4, 4}, {16, 16}}));
  EXPECT_EQ(points(HandicapPoints(9, 5)), (P{{3, 3}, {7, 7}, {3, 7}, {7, 3}, {5, 5}}));
  EXPECT_EQ(points(HandicapPoints(13, 8)),
            (P{{4, 4}, {10, 10}, {4, 10}, {10, 4}, {4, 7}, {10, 7}, {7, 4}, {7, 10}}));
  EXPECT_EQ(HandicapPoints(19, 0).nombre(), 0);
  EXPECT_EQ(HandicapPoints(19, 10).nombre(), 0);

  TConfig2 c = go(19);
  c.Handicap = 2;
  ASSERT_TRUE(partie.StartGame(c));
  EXPECT_EQ(partie.TraitPartie, blanc);
  EXPECT_EQ(test::diagramFromBoard(partie.PlateauJeu, 19).substr(3 * 20, 20),
            "...X...............\n");
  EXPECT_EQ(partie.PlateauJeu[moteur::indice(16, 16)], noir);
  EXPECT_EQ(partie.HistoriqueCoupsPartie[0].x, 2);
  EXPECT_EQ(partie.HistoriqueCoupsPartie[2], (moteur::TCoupJoue{noir, 16, 16}));
  EXPECT_EQ(partie.NoeudCourant->Donnees.Genre, genrePose);
  EXPECT_EQ(partie.NoeudCourant->Donnees.PierresPosees.Count(), 2);
  // White (the computer, since the human plays black) moves first.
  EXPECT_EQ(hote.appels.back(), "think opponent 1");
}

TEST_F(Regles, ComputerPlayingBlackMovesAtOnce) {
  TConfig2 c = go(9);
  c.Begin = false;
  ASSERT_TRUE(partie.StartGame(c));
  EXPECT_EQ(hote.appels, std::vector<std::string>{"think opponent 1"});
  c.Begin = true;
  hote.appels.clear();
  ASSERT_TRUE(partie.StartGame(c));
  EXPECT_EQ(hote.appels, std::vector<std::string>{"cursor 1"});
}

TEST_F(Regles, KoIsRefusedTwiceThenDisarmedByAMoveElsewhere) {
  ASSERT_TRUE(partie.StartGame(go(9)));
  pose(R"(
    .XO......
    XO.O.....
    .XO......
    .........
    .........
    .........
    .........
    .........
    .........)");
  ASSERT_EQ(joue(2, 3, noir), coupJoue);  // takes the white stone at (2, 2)
  EXPECT_EQ(prises.nombre(), 1);
  EXPECT_EQ(partie.EtatKo, (TEtatKo{blanc, 2, 2}));

  const Etat avant = etat(partie);
  EXPECT_EQ(joue(2, 2, blanc), coupKo);
  EXPECT_EQ(joue(2, 2, blanc), coupKo);
  EXPECT_EQ(etat(partie), avant);

  ASSERT_EQ(joue(9, 9, blanc), coupJoue);
  EXPECT_EQ(partie.EtatKo.couleur, personne);
  ASSERT_EQ(joue(9, 8, noir), coupJoue);
  EXPECT_EQ(joue(2, 2, blanc), coupJoue);  // now the retake is allowed, and arms the ko
  EXPECT_EQ(partie.EtatKo, (TEtatKo{noir, 2, 3}));
}

TEST_F(Regles, CaptureByAStoneJoiningAChainArmsNoKo) {
  ASSERT_TRUE(partie.StartGame(go(9)));
  // Black (1, 3) takes the white stone at (1, 2) and joins the black stone at (2, 3).
  pose(R"(
    XO.......
    OXX......
    .........
    .........
    .........
    .........
    .........
    .........
    .........)");
  ASSERT_EQ(joue(1, 3, noir), coupJoue);
  EXPECT_EQ(prises.nombre(), 1);
  EXPECT_EQ(partie.EtatKo.couleur, personne);
}

TEST_F(Regles, CapturingTwoStonesIntoAPointWithoutLibertyNeverArmsTheKo) {
  ASSERT_TRUE(partie.StartGame(go(9)));
  pose(R"(
    .OX......
    OX.......
    X........
    .........
    .........
    .........
    .........
    .........
    .........)");
  ASSERT_EQ(joue(1, 1, noir), coupJoue);  // no liberty of its own, but it captures
  EXPECT_EQ(prises.nombre(), 2);
  EXPECT_EQ(partie.PrisesNoir, 2);
  EXPECT_EQ(partie.EtatKo.couleur, personne);
}

TEST_F(Regles, SuicideIsRefusedEvenForAChain) {
  ASSERT_TRUE(partie.StartGame(go(9)));
  pose(R"(
    X.O......
    OO.......
    .........
    .........
    .........
    .........
    .........
    .........
    .........)");
  const Etat avant = etat(partie);
  EXPECT_EQ(joue(1, 2, noir), coupSuicide);  // (1, 1) and (1, 2) would have no liberty
  EXPECT_EQ(etat(partie), avant);
  EXPECT_EQ(prises.nombre(), 0);
}

TEST_F(Regles, RefusalsChangeNothing) {
  ASSERT_TRUE(partie.StartGame(go(9)));
  ASSERT_EQ(joue(5, 5, noir), coupJoue);
  const Etat avant = etat(partie);
  const size_t appels = hote.appels.size();
  EXPECT_EQ(joue(5, 6, noir), coupPasTonTour);
  EXPECT_EQ(joue(5, 5, blanc), coupOccupe);
  for (auto [x, y] : std::vector<std::pair<int, int>>{
           {10, 1}, {1, 10}, {-1, 3}, {3, 0}, {0, -1}, {0, 10}, {20, 20}}) {
    EXPECT_EQ(joue(x, y, blanc), coupHorsPlateau) << x << "," << y;
  }
  EXPECT_EQ(etat(partie), avant);
  EXPECT_EQ(hote.appels.size(), appels);
}

TEST_F(Regles, TheMoveListNeverOverflows) {
  ASSERT_TRUE(partie.StartGame(go(9)));
  partie.HistoriqueCoupsPartie[0].x = moteur::maxcoupshistorique;
  const Etat avant = etat(partie);
  EXPECT_EQ(joue(5, 5, noir), coupListePleine);
  EXPECT_EQ(joue(0, 0, noir), coupListePleine);
  EXPECT_EQ(etat(partie), avant);
  partie.HistoriqueCoupsPartie[0].x = moteur::maxcoupshistorique - 1;
  EXPECT_EQ(joue(5, 5, noir), coupJoue);
  EXPECT_EQ(partie.HistoriqueCoupsPartie[0].x, moteur::maxcoupshistorique);
}

TEST_F(Regles, AtariGoEndsAtTheFirstCaptureWithTheMoverAsWinner) {
  TConfig2 c = go(5);
  c.Game = jeuAtariGo;
  c.Crosscut = false;
  ASSERT_TRUE(partie.StartGame(c));
  ASSERT_EQ(joue(1, 2, noir), coupJoue);
  ASSERT_EQ(joue(1, 1, blanc), coupJoue);
  hote.appels.clear();
  ASSERT_EQ(joue(2, 1, noir), coupJoue);
  EXPECT_EQ(partie.TraitPartie, personne);
  EXPECT_EQ(hote.appels, (std::vector<std::string>{"message text78", "cursor 2"}));
  EXPECT_EQ(joue(3, 3, blanc), coupPartieFinie);
}

TEST_F(Regles, TwoPassesEndTheGame) {
  TConfig2 c = go(5);
  c.Game = jeuAtariGo;
  c.Crosscut = true;  // 5x5 has no crosscut: the board stays empty
  ASSERT_TRUE(partie.StartGame(c));
  ASSERT_EQ(joue(0, 0, noir), coupJoue);
  EXPECT_EQ(partie.EtatDernierCoup[1], 1);
  hote.appels.clear();
  ASSERT_EQ(joue(0, 0, blanc), coupJoue);
  EXPECT_EQ(partie.TraitPartie, personne);
  EXPECT_EQ(partie.ActeurResultat, TAvatar::Adversaire);
  EXPECT_EQ(hote.appels,
            (std::vector<std::string>{"message text81", "message text80", "cursor 2"}));

  // In Go the second pass starts the final count on the human's avatar.
  ASSERT_TRUE(partie.StartGame(go(9)));
  ASSERT_EQ(joue(0, 0, noir), coupJoue);
  hote.appels.clear();
  ASSERT_EQ(partie.PlayMove(0, 0, blanc, prises, false), coupJoue);
  EXPECT_EQ(hote.appels, std::vector<std::string>{"thread human 3"});
}

TEST_F(Regles, CrosscutStart) {
  TConfig2 c = go(7);
  c.Game = jeuAtariGo;
  c.Crosscut = true;
  c.CrosscutType = 1;
  ASSERT_TRUE(partie.StartGame(c));
  EXPECT_EQ(test::diagramFromBoard(partie.PlateauJeu, 7),
            ".......\n.......\n..XO...\n..OX...\n.......\n.......\n.......\n");
  EXPECT_EQ(partie.TraitPartie, noir);
  EXPECT_EQ(partie.HistoriqueCoupsPartie[0].x, 4);
  EXPECT_EQ(partie.HistoriqueCoupsPartie[1], (moteur::TCoupJoue{noir, 3, 3}));
  c.Size = 9;
  c.CrosscutType = 0;
  ASSERT_TRUE(partie.StartGame(c));
  EXPECT_EQ(partie.PlateauJeu[moteur::indice(4, 5)], noir);
  EXPECT_EQ(partie.PlateauJeu[moteur::indice(4, 4)], blanc);
}

TEST_F(Regles, NetworkGameSendsTheLocalMovesOnly) {
  TConfig2 c = go(9);
  c.Opponent = adversaireReseau;
  ASSERT_TRUE(partie.StartGame(c));
  hote.appels.clear();
  ASSERT_EQ(joue(3, 4, noir), coupJoue);
  ASSERT_EQ(joue(0, 0, blanc), coupJoue);  // the peer's pass, announced
  ASSERT_EQ(joue(0, 0, noir), coupJoue);
  EXPECT_EQ(hote.appels, (std::vector<std::string>{"send #!play 3 4", "message text82",
                                                   "send #!play 0 0", "thread human 3"}));
}

TEST_F(Regles, UndoBringsBackPositionKoAndPasses) {
  ASSERT_TRUE(partie.StartGame(go(9)));
  pose(R"(
    .XO......
    X.XO.....
    .XO......
    .........
    .........
    .........
    .........
    .........
    .........)");
  ASSERT_EQ(joue(9, 9, noir), coupJoue);
  ASSERT_EQ(joue(2, 2, blanc), coupJoue);  // the computer takes a ko: armed against black
  ASSERT_EQ(partie.EtatKo, (TEtatKo{noir, 2, 3}));
  const Etat apresKo = etat(partie);

  ASSERT_EQ(joue(8, 8, noir), coupJoue);
  EXPECT_FALSE(partie.CanUndo());  // the computer is to move
  ASSERT_EQ(joue(7, 7, blanc), coupJoue);
  ASSERT_TRUE(partie.CanUndo());
  hote.appels.clear();
  partie.UndoLastTwoMoves();
  EXPECT_EQ(etat(partie), apresKo);
  // Each avatar walks back to the point of its side's previous move and faces the move
  // that follows it (scene point = board point - 5 on 9x9).
  EXPECT_EQ(hote.appels,
            (std::vector<std::string>{"remove 7 7", "turn opponent -3 -3",
                                      "walk opponent 0 0 -3 -3", "turn opponent 3 3", "remove 8 8",
                                      "turn human 4 4", "walk human 0 0 4 4", "turn human -3 -3"}));

  // A pass before the two undone moves comes back as one pass in a row.
  ASSERT_EQ(joue(0, 0, noir), coupJoue);
  ASSERT_EQ(joue(6, 6, blanc), coupJoue);
  ASSERT_EQ(joue(5, 5, noir), coupJoue);
  ASSERT_EQ(joue(0, 0, blanc), coupJoue);
  ASSERT_EQ(joue(4, 4, noir), coupJoue);
  ASSERT_EQ(joue(4, 5, blanc), coupJoue);
  partie.UndoLastTwoMoves();
  EXPECT_EQ(partie.EtatDernierCoup[1], 1);
  EXPECT_EQ(partie.TraitPartie, noir);
  EXPECT_EQ(partie.PlateauJeu[moteur::indice(4, 4)], moteur::vide);
}

TEST_F(Regles, UndoTakesBackCapturesToo) {
  ASSERT_TRUE(partie.StartGame(go(9)));
  pose(R"(
    .OX......
    .X.......
    .........
    .........
    .........
    .........
    .........
    .........
    .........)");
  ASSERT_EQ(joue(5, 5, noir), coupJoue);
  ASSERT_EQ(joue(9, 9, blanc), coupJoue);
  const Etat avant = etat(partie);
  ASSERT_EQ(joue(1, 1, noir), coupJoue);
  ASSERT_EQ(prises.nombre(), 1);
  EXPECT_EQ(partie.PrisesNoir, 1);
  ASSERT_EQ(joue(8, 8, blanc), coupJoue);
  hote.appels.clear();
  partie.UndoLastTwoMoves();
  EXPECT_EQ(partie.PrisesNoir, 0);
  EXPECT_EQ(etat(partie), avant);
  EXPECT_NE(std::find(hote.appels.begin(), hote.appels.end(), "place 1 2 0"), hote.appels.end());
}

TEST_F(Regles, UndoIsRefusedAfterSetupInANetworkGameAndOnTheComputersTurn) {
  TConfig2 c = go(9);
  c.Begin = false;  // human white: with a handicap white moves first
  c.Handicap = 2;
  ASSERT_TRUE(partie.StartGame(c));
  EXPECT_FALSE(partie.CanUndo());
  ASSERT_EQ(joue(5, 5, blanc), coupJoue);
  EXPECT_FALSE(partie.CanUndo());  // the computer is to move
  ASSERT_EQ(joue(5, 6, noir), coupJoue);
  ASSERT_TRUE(partie.CanUndo());
  partie.UndoLastTwoMoves();
  EXPECT_EQ(partie.NoeudCourant->Donnees.Genre, genrePose);
  EXPECT_EQ(partie.HistoriqueCoupsPartie[0].x, 2);
  EXPECT_FALSE(partie.CanUndo());  // right after the setup node

  c = go(9);
  c.Opponent = adversaireReseau;
  ASSERT_TRUE(partie.StartGame(c));
  ASSERT_EQ(joue(5, 5, noir), coupJoue);
  ASSERT_EQ(joue(5, 6, blanc), coupJoue);
  EXPECT_FALSE(partie.CanUndo());
}

TEST(ResultatCompte, MarginWithKomi) {
  EXPECT_EQ(CountedResultText(60, 52, 6.5, u"Black wins by ", u"White wins by ", u'.'),
            u"Black wins by 1.5");
  EXPECT_EQ(CountedResultText(57, 52, 5.5, u"Black wins by ", u"White wins by ", u'.'),
            u"White wins by 0.5");
  EXPECT_EQ(CountedResultText(60, 52, 6.5, u"B+", u"W+", u','), u"B+1,5");
}

TEST(StartGame, BeforeTheFirstGameEveryMoveIsRefused) {
  // A move can arrive before any game was started (a network line, a stray click): it must
  // be refused like a move after the end of a game, not written into a record that does
  // not exist yet. A failed StartGame leaves that state too.
  HoteEnregistreur hote;
  TPartie partie(hote);
  TListePrises prises;
  TConfig2 c = go(9);
  c.Size = 25;
  EXPECT_FALSE(partie.StartGame(c));
  for (auto [x, y, colour] : std::vector<std::tuple<int, int, uint8_t>>{
           {3, 3, noir}, {3, 3, blanc}, {0, 0, noir}, {0, 0, blanc}}) {
    EXPECT_EQ(partie.PlayMove(x, y, colour, prises, true), coupPartieFinie)
        << x << "," << y << "," << int(colour);
  }
  EXPECT_FALSE(partie.CanUndo());
  EXPECT_EQ(partie.HistoriqueCoupsPartie[0].x, 0);
  EXPECT_TRUE(hote.appels.empty());
  // The first game then starts as usual.
  ASSERT_TRUE(partie.StartGame(go(9)));
  EXPECT_EQ(partie.PlayMove(3, 3, noir, prises, true), coupJoue);
}

TEST(StartGame, RefusesSettingsNoBoardHolds) {
  HoteEnregistreur hote;
  TPartie partie(hote);
  TConfig2 c = go(9);
  ASSERT_TRUE(partie.StartGame(c));
  c.Size = 25;
  EXPECT_FALSE(partie.StartGame(c));
  c.Size = 9;
  c.Game = 4;
  EXPECT_FALSE(partie.StartGame(c));
  EXPECT_EQ(partie.Taille(), 9);

  // A Go handicap on 3x3 would put its stones on lines 4 and 0, off the board: refused with
  // the current game untouched. Every other size keeps its stones on the board.
  const moteur::TPlateau plateau = partie.PlateauJeu;
  c = go(3);
  c.Handicap = 2;
  EXPECT_FALSE(partie.StartGame(c));
  EXPECT_EQ(partie.Taille(), 9);
  EXPECT_EQ(partie.PlateauJeu, plateau);
  EXPECT_EQ(partie.HistoriqueCoupsPartie[0].x, 0);
  c.Handicap = 0;
  EXPECT_TRUE(partie.StartGame(c));
  for (int size = 4; size <= 19; ++size) {
    for (int handicap = 1; handicap <= 9; ++handicap) {
      c = go(size);
      c.Handicap = handicap;
      ASSERT_TRUE(partie.StartGame(c)) << size << " " << handicap;
      EXPECT_EQ(partie.TraitPartie, blanc) << size << " " << handicap;
    }
  }
}

}  // namespace
}  // namespace tessaro
