// The RIFF/WAVE check and the wave player: any input is either refused with a reason, the
// player left as it was, or accepted with whole sample frames that lie inside the image.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/son.h"
#include "platform/sound.h"
#include "platform/wave.h"

using namespace tessaro;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  platform::TWaveImage wave;
  std::string error;
  if (platform::CheckWave(bytes, wave, error)) {
    const char* begin = bytes.data();
    if (wave.samples.data() < begin ||
        wave.samples.data() + wave.samples.size() > begin + bytes.size())
      std::abort();
    if (wave.format.blockAlign == 0 || wave.samples.size() % wave.format.blockAlign != 0)
      std::abort();
  } else if (error.empty()) {
    std::abort();
  }

  platform::TSilentSoundOutput output;
  TWavePlayer player(output);
  // First a well-formed image without samples (16-bit mono, 22,050 Hz), which a refused
  // input must leave in place.
  const unsigned char silent[44] = {'R', 'I', 'F',  'F',  36,  0,   0,    0,    'W', 'A', 'V',
                                    'E', 'f', 'm',  't',  ' ', 16,  0,    0,    0,   1,   0,
                                    1,   0,   0x22, 0x56, 0,   0,   0x44, 0xAC, 0,   0,   2,
                                    0,   16,  0,    'd',  'a', 't', 'a',  0,    0,   0,   0};
  if (!player.LoadFromMemory(std::string(reinterpret_cast<const char*>(silent), sizeof silent)))
    std::abort();
  const bool loaded = player.LoadFromMemory(bytes);
  if (loaded != platform::CheckWave(bytes, wave, error)) std::abort();
  if (!loaded && player.Sound().size() != 44) std::abort();
  player.SetLoop(true);
  player.Play();
  player.Stop();
  return 0;
}
