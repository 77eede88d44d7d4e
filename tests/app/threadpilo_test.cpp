// The computer player's worker without a window: each request runs on its own thread with a
// large stack, answers exactly once through its poster, and its answer is a move the rules
// accept (played here through TPartie with the recording host).

#include "app/threadpilo.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "app/regles.h"
#include "platform/resources.h"
#include "tests/app/hote_enregistreur.h"
#include "tests/common/diagram.h"

namespace tessaro {
namespace {

// Collects what the worker posts, from its thread.
struct Boite {
  std::mutex verrou;
  std::condition_variable signal;
  std::vector<TReponseMoteur> reponses;
  std::vector<std::thread::id> threads;

  TThreadPilo::TPoste Poste() {
    return [this](TReponseMoteur r) {
      std::lock_guard<std::mutex> l(verrou);
      reponses.push_back(std::move(r));
      threads.push_back(std::this_thread::get_id());
      signal.notify_all();
    };
  }
  bool Attend(size_t n) {
    std::unique_lock<std::mutex> l(verrou);
    return signal.wait_for(l, std::chrono::seconds(120), [&] { return reponses.size() >= n; });
  }
};

class Travailleur : public ::testing::Test {
 protected:
  void SetUp() override {
    // The engine's clock goes on by a fixed step, so that its draws are the same on every run.
    moteur::remplacehorloge([t = uint32_t(0)]() mutable { return t += 7; });
    moteur::fixelecteurbaseatarigo(
        [](const std::string& nom) { return platform::LoadResource("RCDATA", nom); });
  }
  void TearDown() override {
    moteur::remplacehorloge({});
    moteur::fixelecteurbaseatarigo({});
  }

  // Runs the request on its own thread and returns its one answer.
  TReponseMoteur Demande(const TRequeteMoteur& requete) {
    Boite boite;
    {
      TThreadPilo pilo(requete, boite.Poste());
      std::string erreur;
      EXPECT_TRUE(pilo.Lance(erreur)) << erreur;
      EXPECT_TRUE(boite.Attend(1));
    }  // joined here
    EXPECT_EQ(boite.reponses.size(), 1u);
    EXPECT_NE(boite.threads.at(0), std::this_thread::get_id());
    return boite.reponses.at(0);
  }

  test::HoteEnregistreur hote;
  TPartie partie{hote};
};

TConfig2 Reglages(int32_t game, int32_t size, bool begin) {
  TConfig2 c;
  c.Game = game;
  c.Size = size;
  c.Begin = begin;
  c.Crosscut = false;
  c.Level = 1;
  return c;
}

TEST_F(Travailleur, AnAtariGoRequestAnswersOnceWithAMoveTheRulesAccept) {
  // The computer begins (black) on 5x5: the rules ask for its move at once.
  ASSERT_TRUE(partie.StartGame(Reglages(jeuAtariGo, 5, false)));
  ASSERT_EQ(hote.appels.back(), "think opponent 1");
  for (int coup = 0; coup < 3 && partie.TraitPartie == partie.CouleurAdversaire; ++coup) {
    const TReponseMoteur r = Demande(RequeteDePartie(partie, modeCoup));
    EXPECT_EQ(r.message, MsgCoupAdversaire);
    EXPECT_FALSE(r.echec);
    TListePrises prises;
    ASSERT_EQ(partie.PlayMove(r.x, r.y, partie.CouleurAdversaire, prises, true), coupJoue)
        << r.x << " " << r.y;
    // The human answers at the first empty point that is legal.
    bool joue = false;
    for (int32_t x = 1; x <= 5 && !joue && partie.TraitPartie == partie.CouleurHumain; ++x)
      for (int32_t y = 1; y <= 5 && !joue; ++y)
        joue = partie.PlayMove(x, y, partie.CouleurHumain, prises, false) == coupJoue;
  }
}

TEST_F(Travailleur, AGoRequestAnswersOnceWithAMoveOrAPass) {
  ASSERT_TRUE(partie.StartGame(Reglages(jeuGo, 9, false)));
  const TReponseMoteur r = Demande(RequeteDePartie(partie, modeCoup));
  EXPECT_EQ(r.message, MsgCoupAdversaire);
  EXPECT_FALSE(r.echec) << r.erreur;
  TListePrises prises;
  EXPECT_EQ(partie.PlayMove(r.x, r.y, partie.CouleurAdversaire, prises, true), coupJoue)
      << r.x << " " << r.y;
}

TEST_F(Travailleur, ACountAnswersWithTheScoresAndTheMapOfTheFinishedGame) {
  // Black holds the three lines of the left, white the three of the right; line 5 is neutral.
  TRequeteMoteur r;
  r.genre = jeuGo;
  r.mode = modeDecompte;
  r.config.taille = 9;
  r.config.niveau = 1;
  r.config.komi = 6.5;
  r.plateau = test::boardFromDiagram(R"(
      ...X.O...
      ...X.O...
      ...X.O...
      ...X.O...
      ...X.O...
      ...X.O...
      ...X.O...
      ...X.O...
      ...X.O...)");
  const TReponseMoteur reponse = Demande(r);
  EXPECT_EQ(reponse.message, MsgDecompteFini);
  EXPECT_EQ(reponse.x, 0);
  EXPECT_EQ(reponse.y, 0);
  EXPECT_EQ(reponse.scoreNoir, 27);
  EXPECT_EQ(reponse.scoreBlanc, 27);
  for (int32_t x = 1; x <= 9; ++x) {
    EXPECT_EQ(reponse.territoire[size_t((x - 1) * 19 + 0)], 2) << x;  // black's territory
    EXPECT_EQ(reponse.territoire[size_t((x - 1) * 19 + 8)], 1) << x;  // white's
    EXPECT_EQ(reponse.territoire[size_t((x - 1) * 19 + 4)], 0) << x;  // neither's
  }
}

TEST_F(Travailleur, NothingIsAnsweredForAGameOrAModeItDoesNotKnow) {
  TReponseMoteur reponse;
  TRequeteMoteur r;
  r.genre = 5;
  EXPECT_FALSE(ExecuteRequete(r, reponse));
  r.genre = jeuGo;
  r.mode = 2;
  EXPECT_FALSE(ExecuteRequete(r, reponse));
}

TEST(CopyBoardForAtariGo, A7x7BoardFillsOnlyTheTopLeftOfTheNineByNine) {
  moteur::TPlateau plateau = test::boardFromDiagram(R"(
      X.....O
      .......
      ..X....
      .......
      .......
      .......
      O.....X)");
  // Outside the 7x7 area the 19x19 board holds stones that must not be copied.
  plateau[size_t(7 * 19 + 0)] = moteur::noir;
  plateau[size_t(0 * 19 + 7)] = moteur::blanc;
  moteur::TConfig config;
  config.taille = 7;
  config.niveau = 4;
  uint8_t couleur = 9;
  moteur::TConfigAtariGo reglages;
  moteur::TPlateauAtariGo neuf;
  neuf.fill(7);  // what the thread's record held before
  CopyBoardForAtariGo(moteur::blanc, config, plateau, couleur, reglages, neuf);
  EXPECT_EQ(couleur, moteur::blanc);
  EXPECT_EQ(reglages.taille, 7);
  EXPECT_EQ(reglages.niveau, 4);
  for (int32_t x = 1; x <= 9; ++x)
    for (int32_t y = 1; y <= 9; ++y) {
      const uint8_t v = neuf[size_t((x - 1) * 9 + (y - 1))];
      if (x <= 7 && y <= 7)
        EXPECT_EQ(v, plateau[size_t((x - 1) * 19 + (y - 1))]) << x << " " << y;
      else
        EXPECT_EQ(v, 7) << x << " " << y;
    }
  // A colour that is no colour leaves the out colour.
  CopyBoardForAtariGo(3, config, plateau, couleur, reglages, neuf);
  EXPECT_EQ(couleur, moteur::blanc);
}

}  // namespace
}  // namespace tessaro
