// The avatars' job queue without a window: a recording host stands for the main window and
// runs the posted messages the way the window's handlers do, on real actors and a real
// cadencer (manual mode, no clock).

#include "app/listeanimation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <string>
#include <vector>

#include "app/messages.h"
#include "platform/resources.h"
#include "render3d/persistence/classes.h"
#include "render3d/scene/glscenebuffer.h"

namespace tessaro {
namespace {

using gl3d::TGLActor;

// Records what the queue asks and keeps the posted messages until the test runs them.
class HoteAnimation : public THoteAnimation {
 public:
  struct Message {
    int32_t message, wparam, lparam;
  };
  std::vector<std::string> appels;
  std::deque<Message> messages;
  const TGLActor* humain = nullptr;
  uint8_t couleurHumain = 1;

  void PostMessage(int32_t message, int32_t wparam, int32_t lparam) override {
    messages.push_back({message, wparam, lparam});
    appels.push_back("post " + std::to_string(message) + " " + std::to_string(wparam) + " " +
                     std::to_string(lparam));
  }
  bool EstAvatarHumain(const TGLActor* avatar) const override { return avatar == humain; }
  uint8_t CouleurHumain() const override { return couleurHumain; }
  void RemoveStone(int32_t x, int32_t y) override {
    appels.push_back("remove " + std::to_string(x) + " " + std::to_string(y));
  }
  void StartWorker(uint8_t mode) override { appels.push_back("worker " + std::to_string(mode)); }
  void RequestRunSound(const TGLActor*, bool add) override {
    appels.push_back(add ? "sound on" : "sound off");
  }
  void UpdateActions() override { ++misesAJour; }
  void SetCursorForColourToMove() override {}
  void ShowQueueError(const std::u16string& text) override {
    appels.push_back("error " + std::string(text.begin(), text.end()));
  }
  int misesAJour = 0;
};

class ListeAnimation : public ::testing::Test {
 protected:
  void SetUp() override {
    humain = scene.Objects().AddNewChild<TGLActor>();
    ordi = scene.Objects().AddNewChild<TGLActor>();
    // The avatars' real model and animations: "run" and "stand" exist.
    for (TGLActor* a : {humain, ordi}) {
      const auto modele = platform::LoadResource("RCDATA", "HUMAINMD3");
      const auto liste = platform::LoadResource("RCDATA", "HUMAINTXT");
      ASSERT_TRUE(modele && liste);
      gl3d::TMemoryStream m(*modele), l(*liste);
      a->LoadFromStream("HUMAIN.MD3", m);
      a->Animations().LoadAnimationList(l);
    }
    hote.humain = humain;
    liste.AddActor(humain, false);
    liste.AddActor(ordi, false);
  }

  // The next posted message, as the window handles it: turns are made, puts and texts end
  // their job, a removal's message dispatches again.
  HoteAnimation::Message Traite() {
    EXPECT_FALSE(hote.messages.empty());
    if (hote.messages.empty()) return {0, 0, 0};
    const HoteAnimation::Message m = hote.messages.front();
    hote.messages.pop_front();
    TGLActor* avatar = (m.message == MsgHumainTourne || m.message == MsgHumainPoseNoir ||
                        m.message == MsgHumainPoseBlanc)
                           ? humain
                           : ordi;
    switch (m.message) {
      case MsgHumainTourne:
      case MsgOrdiTourne:
        TurnActorToward(*avatar, float(m.wparam), float(m.lparam));
        liste.EndTurn(avatar, m.wparam, m.lparam);
        break;
      case MsgPierreRetiree: liste.Dispatch(); break;
      default: liste.EndJob(avatar); break;
    }
    return m;
  }

  // Steps of 50 ms until the walk ends; the number of steps taken.
  int Marche(TGLActor* avatar) {
    int pas = 0;
    while (liste.FindActor(avatar)->courant &&
           liste.FindActor(avatar)->courant->genre == boulotMarche && pas < 1000) {
      liste.Walk(avatar, 0.05, 5.0);
      ++pas;
    }
    return pas;
  }

  gl3d::TGLScene scene;
  gl3d::TGLCadencer cadencer;
  HoteAnimation hote;
  TListeAnimation liste{cadencer, hote};
  TGLActor* humain = nullptr;
  TGLActor* ordi = nullptr;
};

TEST_F(ListeAnimation, AMoveThatCapturesThreeTurnsWalksTurnsRemovesEachThenPuts) {
  humain->SetPosition({-5, -5, 0, 1});
  // The jobs HumanMove queues for a move at (1, 2) that takes three stones.
  liste.AddTurn(1, 2, 0, humain);
  liste.AddWalk(-5, -5, 1, 2, humain);
  liste.AddTurn(5, 5, 0, humain);
  for (int i = 0; i < 3; ++i) liste.AddRemoveStone(2 + i, 2, 0, humain);
  liste.AddPutStone(1, 2, 0, humain, 1);
  ASSERT_EQ(hote.appels, (std::vector<std::string>{"post 1224 1 2"}));
  EXPECT_TRUE(cadencer.Enabled());

  Traite();  // the turn: the walk starts
  EXPECT_EQ(hote.appels.back(), "sound on");
  EXPECT_EQ(humain->CurrentAnimation(), "run");
  const int pas = Marche(humain);
  EXPECT_GT(pas, 20);  // about 9.2 points at 5 a second, in steps of 0.05 s
  EXPECT_EQ(humain->Position().X(), 1);
  EXPECT_EQ(humain->Position().Y(), 2);
  EXPECT_EQ(humain->CurrentAnimation(), "stand");

  hote.appels.clear();
  Traite();  // the second turn: the first removal runs at once and waits for its message
  EXPECT_EQ(hote.appels, (std::vector<std::string>{"remove 2 2", "post 1228 0 0"}));
  for (int i = 1; i < 3; ++i) {
    hote.appels.clear();
    Traite();
    EXPECT_EQ(hote.appels, (std::vector<std::string>{"remove " + std::to_string(2 + i) + " 2",
                                                     "post 1228 0 0"}));
  }
  hote.appels.clear();
  Traite();  // after the third removal's message: the put, black for the human's avatar
  EXPECT_EQ(hote.appels, (std::vector<std::string>{"post 1230 1 2"}));
  Traite();
  EXPECT_TRUE(liste.Vide());
  EXPECT_FALSE(cadencer.Enabled());
}

TEST_F(ListeAnimation, TheCadencerStopsWhileTheThinkJobIsFirst) {
  liste.AddThink(modeCoup, ordi, 0);
  EXPECT_EQ(hote.appels, (std::vector<std::string>{"worker 1"}));
  EXPECT_EQ(cadencer.SleepLength, 100);
  EXPECT_FALSE(cadencer.Enabled());
  // The answer's jobs wait behind the think job, and the avatars stand still.
  liste.AddTurn(3, 3, 0, ordi);
  liste.AddWalk(4, 4, 3, 3, ordi);
  EXPECT_FALSE(cadencer.Enabled());
  EXPECT_EQ(hote.messages.size(), 0u);
  // The answer's handler ends the think job: the opponent's turn starts and the cadencer runs.
  cadencer.SleepLength = -1;
  liste.EndJob(ordi);
  EXPECT_TRUE(cadencer.Enabled());
  ASSERT_EQ(hote.messages.size(), 1u);
  EXPECT_EQ(hote.messages.front().message, MsgOrdiTourne);
}

TEST_F(ListeAnimation, EachAvatarRunsItsOwnJobsInParallel) {
  liste.AddTurn(1, 1, 0, humain);
  liste.AddTurn(2, 2, 0, ordi);
  liste.AddTurn(3, 3, 0, humain);
  EXPECT_EQ(hote.appels, (std::vector<std::string>{"post 1224 1 1", "post 1227 2 2"}));
  hote.couleurHumain = 0;
  liste.AddPutStone(2, 2, 0, ordi, 1);
  Traite();
  Traite();  // the opponent's put, black when the human plays white
  EXPECT_EQ(hote.appels.back(), "post 1232 2 2");
}

TEST_F(ListeAnimation, AWalkWhoseDestinationLiesBehindEndsAtOnceOnIt) {
  // Recorded from (0, 0) toward (3, 0), but the avatar already stands past it at (5, 0).
  ordi->SetPosition({5, 0, 0, 1});
  liste.AddWalk(0, 0, 3, 0, ordi);
  EXPECT_EQ(Marche(ordi), 1);
  EXPECT_EQ(ordi->Position().X(), 3);
  EXPECT_EQ(ordi->Position().Y(), 0);
  EXPECT_TRUE(liste.Vide());
}

TEST_F(ListeAnimation, AWalkGoesAlongTheHeadingTheTurnGave) {
  humain->SetPosition({0, 0, 0, 1});
  liste.AddTurn(-4, 3, 0, humain);
  liste.AddWalk(0, 0, -4, 3, humain);
  Traite();
  liste.Walk(humain, 0.1, 5.0);
  // Half a point along the heading toward (-4, 3): (-0.4, 0.3).
  EXPECT_NEAR(humain->Position().X(), -0.4, 1e-4);
  EXPECT_NEAR(humain->Position().Y(), 0.3, 1e-4);
}

TEST_F(ListeAnimation, AJobThatDoesNotMatchWhatEndedIsReported) {
  liste.AddTurn(1, 1, 0, humain);
  liste.EndTurn(humain, 2, 2);
  EXPECT_EQ(hote.appels.back(), "error Erreur : Informe");
  liste.EndWalk(humain, 1, 1);  // its current job is a turn, not a walk
  EXPECT_EQ(hote.appels.back(), "error Erreur : Informe");
  TGLActor inconnu(nullptr);
  liste.EndJob(&inconnu);
  EXPECT_EQ(hote.appels.back(), "error Erreur : acteur=nil");
}

TEST(TurnActorToward, TurnsTheAvatarToFaceThePointAndKeepsItsHeadingOnItsOwnPoint) {
  gl3d::TGLScene scene;
  auto* a = scene.Objects().AddNewChild<TGLActor>();
  struct Case {
    float x, y;
  };
  for (const Case c : {Case{3, 0}, Case{0, -2}, Case{-1, 1}, Case{-2, -7}, Case{0, 5}}) {
    TurnActorToward(*a, c.x, c.y);
    const double n = std::hypot(c.x, c.y);
    EXPECT_NEAR(-a->Up().X(), c.x / n, 1e-5) << c.x << " " << c.y;
    EXPECT_NEAR(-a->Up().Y(), c.y / n, 1e-5) << c.x << " " << c.y;
  }
  // Facing (0, 5) already: the cosine, rounded past 1, still gives no turn and no NaN.
  TurnActorToward(*a, 0, 5.0000001f);
  EXPECT_FALSE(std::isnan(a->Up().X()));
  const auto avant = a->Up().AsVector();
  a->SetPosition({2, 2, 0, 1});
  TurnActorToward(*a, 2.001f, 2.001f);
  EXPECT_EQ(a->Up().AsVector().x, avant.x);
  EXPECT_EQ(a->Up().AsVector().y, avant.y);
}

}  // namespace
}  // namespace tessaro
