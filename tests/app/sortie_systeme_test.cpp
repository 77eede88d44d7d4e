// The system's sound output inside a Qt application, as the game runs it: with an audio
// device it plays, without one (CI, a server) it is silent; either way no error reaches the
// game and the running sound starts and stops.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "app/son.h"

using namespace tessaro;

TEST(SystemSoundOutput, TheRunningSoundStartsAndStopsWithOrWithoutADevice) {
  int argc = 1;
  char name[] = "app_sound_output_tests";
  char* argv[] = {name, nullptr};
  QCoreApplication application(argc, argv);
  const auto output = platform::CreateSoundOutput();
  ASSERT_NE(output, nullptr);
  TControleurSon controleur(*output);
  controleur.AddSound("COURSWAV", "Son_Run", true, true, 1);
  const int avatar = 0;
  controleur.RequestSound("Son_Run", &avatar, true);
  EXPECT_EQ(controleur.KeyPlaying(), "Son_Run");
  QCoreApplication::processEvents();
  controleur.RequestSound("Son_Run", &avatar, false);
  EXPECT_FALSE(controleur.Player().Active());
}
