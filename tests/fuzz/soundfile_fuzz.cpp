// The scene's WAV reader: any input is either refused (a stream or sound file error) with
// the file left as it was, or read with its samples inside the image; a stored sample of
// the same bytes reads back or is refused the same way.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "render3d/periphery/glsound.h"
#include "render3d/periphery/glsoundfiles.h"

using namespace gl3d;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  TGLWAVFile wav(nullptr);
  const std::string silent(
      "RIFF\x24\0\0\0WAVEfmt "
      "\x10\0\0\0\x01\0\x01\0\x22\x56\0\0\x44\xAC\0\0\x02\0\x10\0data\0\0\0\0",
      44);
  TMemoryStream first(silent);
  wav.LoadFromStream(first);
  TMemoryStream stream(bytes);
  try {
    wav.LoadFromStream(stream);
  } catch (const Exception&) {
    if (wav.WavImageSize() != 44 || wav.DataOffset() != 44) std::abort();
    return 0;
  }
  if (wav.DataOffset() > wav.WavImageSize() || wav.WavImageSize() > size) std::abort();
  (void)wav.LengthInSec();
  (void)wav.SampleCount();
  wav.PlaySound();

  TGLSoundSamples samples(nullptr);
  TGLSoundSample* sample = samples.AddSample();
  TMemoryStream stored(bytes);
  try {
    sample->ReadBinData(stored);
  } catch (const Exception&) {
    if (sample->Data()) std::abort();
  }
  (void)sample->GetDisplayName();
  return 0;
}
