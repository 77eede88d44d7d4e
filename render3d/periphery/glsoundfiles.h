// Sound files held whole in memory: WAV images (the only ones that can sound, through the
// platform's RIFF/WAVE check and sound output) and MP3 images (kept, never played), each with
// the sampling of its samples. Formats register themselves by file extension.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "render3d/persistence/applicationfileio.h"

namespace gl3d {

class TGLSoundFile;

// A sound file the reader does not take.
class ESoundFileError : public Exception {
 public:
  using Exception::Exception;
};

class TGLSoundSampling : public TPersistent {
 public:
  explicit TGLSoundSampling(TPersistent* owner) : owner_(owner) {}
  const char* ClassName() const override { return "TGLSoundSampling"; }
  TPersistent* GetOwner() const override { return owner_; }
  void Assign(const TPersistent* source) override;

  int Frequency = 22050;
  int NbChannels = 1;
  int BitsPerSample = 8;
  // Frequency x BitsPerSample x NbChannels / 8, and BitsPerSample / 8.
  std::int64_t BytesPerSec() const;
  int BytesPerSample() const { return BitsPerSample >> 3; }

 private:
  TPersistent* owner_;
};

class TGLSoundFile : public TDataFile {
 public:
  explicit TGLSoundFile(TPersistent* owner);
  const char* ClassName() const override { return "TGLSoundFile"; }

  TGLSoundSampling& Sampling() { return sampling_; }
  const TGLSoundSampling& Sampling() const { return sampling_; }
  void SetSampling(const TGLSoundSampling& sampling) { sampling_.Assign(&sampling); }

  // A complete WAV file image and its size (nullptr and 0 for none), and the raw samples.
  virtual const void* WavImage() const = 0;
  virtual std::size_t WavImageSize() const = 0;
  virtual const void* SampleData() const = 0;
  virtual std::size_t SampleDataSize() const = 0;
  // Plays the file once without waiting; true when it started.
  virtual bool PlaySound() { return false; }

  // Samples per channel; 0 when a sample has no bytes.
  std::int64_t SampleCount() const;
  // Seconds of sound; 0 when the sampling gives no bytes per second (the length of a sound
  // that never advances is no number).
  float LengthInSec() const;
  // A copy of this file (its class, its sampling and its data).
  std::unique_ptr<TGLSoundFile> CreateCopy(TPersistent* owner) const;

 private:
  TGLSoundSampling sampling_;
};

// The format record of a WAV file's "fmt " chunk, its first 18 bytes.
struct TWaveFormatRecord {
  std::uint16_t formatTag = 0, channels = 0;
  std::uint32_t samplesPerSec = 0, avgBytesPerSec = 0;
  std::uint16_t blockAlign = 0, bitsPerSample = 0, extraSize = 0;
};

class TGLWAVFile : public TGLSoundFile {
 public:
  explicit TGLWAVFile(TPersistent* owner) : TGLSoundFile(owner) {}
  const char* ClassName() const override { return "TGLWAVFile"; }
  unsigned AccessCapabilities() const override { return dfcRead | dfcWrite; }
  std::unique_ptr<TDataFile> CreateLike(TPersistent* owner) const override {
    return std::make_unique<TGLWAVFile>(owner);
  }
  void Assign(const TPersistent* source) override;

  // Walks the RIFF chunks for the format record and the start of the samples, then keeps the
  // whole image. A chunk walk that reaches the end of the stream stops there; a file whose
  // image the stream does not hold, or whose samples would start past the image, is refused
  // (EStreamError, ESoundFileError) and the file keeps what it held.
  void LoadFromStream(TStream& stream) override;
  void SaveToStream(TStream& stream) override;

  const void* WavImage() const override { return image_.empty() ? nullptr : image_.data(); }
  std::size_t WavImageSize() const override { return image_.size(); }
  const void* SampleData() const override {
    return image_.empty() ? nullptr : image_.data() + dataOffset_;
  }
  std::size_t SampleDataSize() const override { return image_.size() - dataOffset_; }
  // The image goes through the platform's RIFF/WAVE check first: one it refuses plays nothing.
  bool PlaySound() override;

  const TWaveFormatRecord& Format() const { return format_; }
  std::size_t DataOffset() const { return dataOffset_; }

 private:
  TWaveFormatRecord format_;
  std::size_t dataOffset_ = 0;
  std::string image_;
};

class TGLMP3File : public TGLSoundFile {
 public:
  explicit TGLMP3File(TPersistent* owner) : TGLSoundFile(owner) {}
  const char* ClassName() const override { return "TGLMP3File"; }
  unsigned AccessCapabilities() const override { return dfcRead | dfcWrite; }
  std::unique_ptr<TDataFile> CreateLike(TPersistent* owner) const override {
    return std::make_unique<TGLMP3File>(owner);
  }
  void Assign(const TPersistent* source) override;
  // The whole rest of the stream.
  void LoadFromStream(TStream& stream) override;
  void SaveToStream(TStream& stream) override;

  const void* WavImage() const override { return image_.empty() ? nullptr : image_.data(); }
  std::size_t WavImageSize() const override { return image_.size(); }
  const void* SampleData() const override { return nullptr; }
  std::size_t SampleDataSize() const override { return 0; }

 private:
  std::string image_;
};

// The registered sound file formats, by lower-case extension ("wav", "mp3").
using TSoundFileFactory = std::unique_ptr<TGLSoundFile> (*)(TPersistent* owner);
struct TSoundFileFormat {
  std::string extension;
  std::string className;
  std::string description;
  TSoundFileFactory create;
};
void RegisterSoundFileFormat(const std::string& extension, const std::string& description,
                             const std::string& className, TSoundFileFactory create);
const std::vector<TSoundFileFormat>& SoundFileFormats();
// The format of the extension (with or without its dot, any case), or nullptr.
const TSoundFileFormat* FindSoundFileFormat(std::string extension);

}  // namespace gl3d
