#pragma once
// The one check of a RIFF/WAVE image before any of it reaches the audio layer: the game's
// running sound and the scene's sound objects both go through it. An image that fails it
// is refused with a clear reason; nothing of it is played.

#include <cstdint>
#include <string>
#include <string_view>

namespace tessaro::platform {

struct TWaveFormat {
  uint16_t formatTag = 0;  // 1 integer PCM, 3 floating-point PCM
  uint16_t channels = 0;
  uint32_t samplesPerSecond = 0;
  uint16_t blockAlign = 0;  // bytes of one sample frame, all channels
  uint16_t bitsPerSample = 0;
};

// A checked image: its format and its samples, whole sample frames only. `samples` points
// into the image that was checked.
struct TWaveImage {
  TWaveFormat format;
  std::string_view samples;
};

// Checks that `image` is a RIFF/WAVE image the audio layer can play: the RIFF header and
// every chunk inside the bytes present, one "fmt " chunk of PCM (8, 16 or 32-bit integers,
// or 32-bit floats; 1 to 8 channels; 1 Hz to 384 kHz; a block size that matches), one
// "data" chunk. Fills `wave` and returns true, or returns false with the reason in `error`
// and leaves `wave` as it was.
bool CheckWave(std::string_view image, TWaveImage& wave, std::string& error);

}  // namespace tessaro::platform
