#pragma once
// Sound output: plays one checked WAV image at a time, once or round and round, through Qt
// Multimedia. Without an audio device (a server, CI) the output is silent and raises no
// error, so the game goes on the same way.

#include <memory>

#include "platform/wave.h"

namespace tessaro::platform {

class TSoundOutput {
 public:
  virtual ~TSoundOutput() = default;
  // Stops what plays and starts `wave` (the output keeps its own copy of the samples).
  // With `wait` it returns once the sound has played out; a looping sound cannot be waited
  // for and is refused. True when the sound started (or, waiting, finished).
  virtual bool Play(const TWaveImage& wave, bool loop, bool wait) = 0;
  virtual void Stop() = 0;
};

// Plays nothing, and says every sound started.
class TSilentSoundOutput : public TSoundOutput {
 public:
  bool Play(const TWaveImage&, bool loop, bool wait) override { return !(loop && wait); }
  void Stop() override {}
};

// The system's default audio output, or a silent output when there is none (or no Qt
// application yet to ask).
std::unique_ptr<TSoundOutput> CreateSoundOutput();

}  // namespace tessaro::platform
