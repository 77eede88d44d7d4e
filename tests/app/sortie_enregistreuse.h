#pragma once
// A sound output that plays nothing and records every call as a line of text, for the tests
// of the wave player and the sound controller; it can also play the part of a failing
// audio layer.

#include <string>
#include <vector>

#include "platform/sound.h"

namespace tessaro::test {

class SortieEnregistreuse : public platform::TSoundOutput {
 public:
  std::vector<std::string> appels;
  bool enPanne = false;  // every Play fails, as a broken audio layer would

  // "play <bytes of samples> loop|once [wait]".
  bool Play(const platform::TWaveImage& wave, bool loop, bool wait) override {
    appels.push_back("play " + std::to_string(wave.samples.size()) + (loop ? " loop" : " once") +
                     (wait ? " wait" : ""));
    return !enPanne;
  }
  void Stop() override { appels.push_back("stop"); }

  // The calls since the last look, and forget them.
  std::vector<std::string> Releve() {
    std::vector<std::string> r;
    r.swap(appels);
    return r;
  }
};

}  // namespace tessaro::test
