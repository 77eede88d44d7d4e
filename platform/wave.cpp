/*
 * Checks a RIFF/WAVE image and takes out the format fields and samples the sound output needs.
 * CheckWave walks the chunks inside the declared RIFF size, keeps the format and data chunks,
 * refuses a second of either and skips all others. It admits only integer PCM of 8, 16 or 32 bits
 * or 32-bit float, 1 to 8 channels, rates up to 384000 and a block size matching channels and
 * sample width. A refusal sets `error` and leaves `wave` untouched.
 */
#include "platform/wave.h"

#include <optional>

namespace tessaro::platform {

namespace {

// Little-endian reads; the callers have checked that the bytes lie inside the image.
uint32_t U32(std::string_view b, size_t at) {
  return uint32_t(uint8_t(b[at])) | uint32_t(uint8_t(b[at + 1])) << 8 |
         uint32_t(uint8_t(b[at + 2])) << 16 | uint32_t(uint8_t(b[at + 3])) << 24;
}
uint16_t U16(std::string_view b, size_t at) {
  return uint16_t(uint8_t(b[at]) | uint8_t(b[at + 1]) << 8);
}

bool Fail(std::string& error, const std::string& reason) {
  error = "WAV image refused: " + reason;
  return false;
}

}  // namespace

bool CheckWave(std::string_view image, TWaveImage& wave, std::string& error) {
  if (image.size() < 12) return Fail(error, "shorter than a RIFF header");
  if (image.substr(0, 4) != "RIFF" || image.substr(8, 4) != "WAVE")
    return Fail(error, "not a RIFF/WAVE image");
  // The RIFF size counts from byte 8; bytes past it are not part of the image.
  const uint64_t riffEnd = uint64_t(U32(image, 4)) + 8;
  if (riffEnd > image.size()) return Fail(error, "the RIFF size runs past the end");
  const std::string_view body = image.substr(0, size_t(riffEnd));

  std::optional<TWaveFormat> format;
  std::optional<std::string_view> data;
  for (size_t at = 12; at < body.size();) {
    if (body.size() - at < 8) return Fail(error, "a chunk header is cut off");
    const std::string_view id = body.substr(at, 4);
    // The size is held in 64 bits and checked against what is left after the header, so an
    // oversized chunk cannot wrap the next offset.
    const uint64_t size = U32(body, at + 4);
    const size_t start = at + 8;
    if (size > body.size() - start)
      return Fail(error, "the chunk \"" + std::string(id) + "\" runs past the end");
    if (id == "fmt ") {
      if (format) return Fail(error, "two format chunks");
      if (size < 16) return Fail(error, "the format chunk is too short");
      TWaveFormat f;
      // Read at offsets 0, 2, 4, 12 and 14 of the format chunk; the byte rate at 8 is not used.
      f.formatTag = U16(body, start);
      f.channels = U16(body, start + 2);
      f.samplesPerSecond = U32(body, start + 4);
      f.blockAlign = U16(body, start + 12);
      f.bitsPerSample = U16(body, start + 14);
      format = f;
    } else if (id == "data") {
      if (data) return Fail(error, "two data chunks");
      data = body.substr(start, size_t(size));
    }
    // Chunks are padded to an even size; the pad of the last chunk may be missing.
    at = start + size_t(size) + (size & 1);
  }
  if (!format) return Fail(error, "no format chunk");
  if (!data) return Fail(error, "no data chunk");
  const TWaveFormat& f = *format;
  const bool integer =
      f.formatTag == 1 && (f.bitsPerSample == 8 || f.bitsPerSample == 16 || f.bitsPerSample == 32);
  const bool floating = f.formatTag == 3 && f.bitsPerSample == 32;
  if (!integer && !floating) return Fail(error, "not a PCM format the audio layer plays");
  if (f.channels < 1 || f.channels > 8) return Fail(error, "unsupported channel count");
  if (f.samplesPerSecond < 1 || f.samplesPerSecond > 384000)
    return Fail(error, "unsupported sample rate");
  if (f.blockAlign != f.channels * (f.bitsPerSample / 8))
    return Fail(error, "the block size does not match the format");
  wave.format = f;
  // A trailing partial frame is dropped: 1003 bytes in 4-byte blocks keep 1000. The block size
  // cannot be 0 here, since channels and sample width passed the checks above.
  wave.samples = data->substr(0, data->size() - data->size() % f.blockAlign);
  return true;
}

}  // namespace tessaro::platform
