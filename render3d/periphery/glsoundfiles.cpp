/*
 * Holds sound files whole in memory and works out their sampling, length and sample count. A WAV
 * load walks the RIFF chunks for the format record and the start of the samples, then keeps the
 * whole RIFF image. Playing runs that image through the platform's wave check and one sound output
 * shared by the process. An MP3 load keeps the rest of the stream as it is. A static registrar
 * fills a table of formats by lower-case extension, which lookups search in registration order.
 */
#include "render3d/periphery/glsoundfiles.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <mutex>

#include "platform/sound.h"
#include "platform/wave.h"

namespace gl3d {

// --- sampling ---

void TGLSoundSampling::Assign(const TPersistent* source) {
  auto* s = dynamic_cast<const TGLSoundSampling*>(source);
  // Any source that is not a sampling goes to the base class's Assign.
  if (!s) return TPersistent::Assign(source);
  Frequency = s->Frequency, NbChannels = s->NbChannels, BitsPerSample = s->BitsPerSample;
}

std::int64_t TGLSoundSampling::BytesPerSec() const {
  // The product is widened to 64 bits before the shift, so large values do not overflow int; for
  // example 44100 Hz × 16 bits × 2 channels >> 3 gives 176400.
  return (std::int64_t(Frequency) * BitsPerSample * NbChannels) >> 3;
}

// --- sound file ---

TGLSoundFile::TGLSoundFile(TPersistent* owner) : TDataFile(owner), sampling_(this) {}

std::int64_t TGLSoundFile::SampleCount() const {
  // One frame holds one sample of every channel; at 16 bits stereo it is 2 × 2 = 4 bytes, so
  // 176400 data bytes make 44100 samples. Fewer than 8 bits give 0 bytes per sample, and the count
  // is then 0.
  const std::int64_t frame = std::int64_t(sampling_.BytesPerSample()) * sampling_.NbChannels;
  return frame > 0 ? std::int64_t(SampleDataSize()) / frame : 0;
}

float TGLSoundFile::LengthInSec() const {
  const std::int64_t perSecond = sampling_.BytesPerSec();
  // With 176400 bytes per second, 176400 data bytes come to 1.0 second.
  return perSecond > 0 ? float(double(SampleDataSize()) / double(perSecond)) : 0.0f;
}

std::unique_ptr<TGLSoundFile> TGLSoundFile::CreateCopy(TPersistent* owner) const {
  std::unique_ptr<TDataFile> like = CreateLike(owner);
  // CreateLike builds an object of this object's own class, which is why the cast to a sound file
  // holds. Assign then copies the data and the sampling into it.
  std::unique_ptr<TGLSoundFile> copy(static_cast<TGLSoundFile*>(like.release()));
  copy->Assign(this);
  return copy;
}

// --- WAV files ---

namespace {

// RIFF fields are little-endian, so the bytes are put together one by one, whatever the host's
// byte order.
std::uint32_t LittleEndian32(const std::uint8_t* p) {
  return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
         std::uint32_t(p[3]) << 24;
}
std::uint16_t LittleEndian16(const std::uint8_t* p) { return std::uint16_t(p[0] | p[1] << 8); }

// The fields sit at their fixed offsets in the 18-byte record: tag, channels, rate, byte rate,
// block align, bits and extra size.
TWaveFormatRecord DecodeFormatRecord(const std::uint8_t (&raw)[18]) {
  TWaveFormatRecord f;
  f.formatTag = LittleEndian16(raw);
  f.channels = LittleEndian16(raw + 2);
  f.samplesPerSec = LittleEndian32(raw + 4);
  f.avgBytesPerSec = LittleEndian32(raw + 8);
  f.blockAlign = LittleEndian16(raw + 12);
  f.bitsPerSample = LittleEndian16(raw + 14);
  f.extraSize = LittleEndian16(raw + 16);
  return f;
}

// The output the scene's sound files play through, made at the first sound.
tessaro::platform::TSoundOutput& SceneSoundOutput() {
  // A function-local static is built on the first call, and C++ makes that first build
  // thread-safe.
  static std::unique_ptr<tessaro::platform::TSoundOutput> output =
      tessaro::platform::CreateSoundOutput();
  return *output;
}

}  // namespace

void TGLWAVFile::Assign(const TPersistent* source) {
  auto* w = dynamic_cast<const TGLWAVFile*>(source);
  if (!w) return TGLSoundFile::Assign(source);
  format_ = w->format_;
  dataOffset_ = w->dataOffset_;
  image_ = w->image_;
  SetSampling(w->Sampling());
}

void TGLWAVFile::LoadFromStream(TStream& stream) {
  // Chunk offsets and the image are measured from where the RIFF header starts, not from the
  // stream's origin.
  const std::int64_t start = stream.Position();
  const std::int64_t end = stream.Size();
  std::uint8_t riff[12];
  stream.ReadBuffer(riff, sizeof riff);
  // The RIFF size field leaves out its own 8 header bytes, so they are added back for the size of
  // the whole image.
  const std::int64_t total = std::int64_t(LittleEndian32(riff + 4)) + 8;

  // The chunk walk: the format record and where the samples start. It stops at the data
  // chunk, at the stream's end, or when a skip lands exactly on byte 2048.
  TWaveFormatRecord format;
  std::int64_t dataOffset = 0;
  for (;;) {
    if (end - stream.Position() < 8) break;
    std::uint8_t header[8];
    stream.ReadBuffer(header, sizeof header);
    const std::int64_t size = LittleEndian32(header + 4);
    // Only the first "fmt " chunk with a nonzero tag is decoded; any later one falls through to
    // the skipping branch.
    if (std::memcmp(header, "fmt ", 4) == 0 && format.formatTag == 0) {
      // The buffer is zeroed first, so a record shorter than 18 bytes leaves its missing fields at
      // 0.
      std::uint8_t raw[18] = {};
      const std::size_t take =
          std::size_t(std::min<std::int64_t>({size, 18, end - stream.Position()}));
      stream.ReadBuffer(raw, take);
      format = DecodeFormatRecord(raw);
      // Whatever follows the 18 decoded bytes in the chunk is skipped, so the walk lands on the
      // next chunk header.
      stream.Seek(size - std::int64_t(take), TSeekOrigin::soCurrent);
    } else if (std::memcmp(header, "data", 4) == 0) {
      // The samples start right after the data chunk's 8-byte header. If no data chunk is found
      // the offset stays 0, and the sample data is then the whole image.
      dataOffset = stream.Position() - start;
      break;
    } else {
      stream.Seek(size, TSeekOrigin::soCurrent);
      if (stream.Position() == 2048) break;
    }
    if (stream.Position() >= end) break;
  }

  // The image, all of it there before any of it is kept.
  std::string image;
  if (total > 0) {
    // The image must lie wholly inside the stream before anything is read, and the file's fields
    // stay as they were when this throws.
    if (total > end - start) throw EStreamError("Stream read error");
    image.resize(std::size_t(total));
    // The walk has moved the stream on, so it goes back to the RIFF header to read the whole
    // image.
    stream.SetPosition(start);
    stream.ReadBuffer(image.data(), image.size());
  }
  if (dataOffset > std::int64_t(image.size()))
    throw ESoundFileError("WAV data chunk starts past the end of the RIFF image");

  // Nothing is changed until every check has passed, so a refused file keeps its old image, format
  // and sampling.
  format_ = format;
  dataOffset_ = std::size_t(dataOffset);
  image_ = std::move(image);
  // The sampling follows the decoded format record, so the length and sample count match the
  // loaded file.
  Sampling().Frequency = int(format_.samplesPerSec);
  Sampling().NbChannels = format_.channels;
  Sampling().BitsPerSample = format_.bitsPerSample;
}

void TGLWAVFile::SaveToStream(TStream& stream) { stream.WriteBuffer(image_.data(), image_.size()); }

bool TGLWAVFile::PlaySound() {
  tessaro::platform::TWaveImage wave;
  std::string error;
  // An empty image, or one the check refuses, plays nothing and reports false.
  if (image_.empty() || !tessaro::platform::CheckWave(image_, wave, error)) return false;
  return SceneSoundOutput().Play(wave, false, false);
}

// --- MP3 files ---

void TGLMP3File::Assign(const TPersistent* source) {
  auto* m = dynamic_cast<const TGLMP3File*>(source);
  if (!m) return TGLSoundFile::Assign(source);
  image_ = m->image_;
  SetSampling(m->Sampling());
}

void TGLMP3File::LoadFromStream(TStream& stream) {
  // The length is clamped at 0, so a position past the end reads nothing.
  std::string image(std::size_t(std::max<std::int64_t>(stream.Size() - stream.Position(), 0)),
                    '\0');
  stream.ReadBuffer(image.data(), image.size());
  // The sampling is not touched, so it keeps its defaults or what it was last assigned.
  image_ = std::move(image);
}

void TGLMP3File::SaveToStream(TStream& stream) { stream.WriteBuffer(image_.data(), image_.size()); }

// --- formats ---

namespace {

std::vector<TSoundFileFormat>& FormatList() {
  // Construct-on-first-use: registrars in other translation units find the table already built,
  // whatever the order of static initialisation.
  static std::vector<TSoundFileFormat> formats;
  return formats;
}

std::string Lower(std::string s) {
  for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

template <typename T>
std::unique_ptr<TGLSoundFile> MakeFile(TPersistent* owner) {
  return std::make_unique<T>(owner);
}

// Its single static instance registers both formats and both class factories while the program
// starts.
struct TRegisterSoundFiles {
  TRegisterSoundFiles() {
    RegisterSoundFileFormat("wav", "Windows WAV files", "TGLWAVFile", &MakeFile<TGLWAVFile>);
    RegisterSoundFileFormat("mp3", "MPEG Layer3 files", "TGLMP3File", &MakeFile<TGLMP3File>);
    RegisterClass("TGLWAVFile", [] { return static_cast<TPersistent*>(new TGLWAVFile(nullptr)); });
    RegisterClass("TGLMP3File", [] { return static_cast<TPersistent*>(new TGLMP3File(nullptr)); });
  }
} registerSoundFiles;

}  // namespace

void RegisterSoundFileFormat(const std::string& extension, const std::string& description,
                             const std::string& className, TSoundFileFactory create) {
  // The arguments come as description then class name, but the record stores the class name first.
  FormatList().push_back({Lower(extension), className, description, create});
}

const std::vector<TSoundFileFormat>& SoundFileFormats() { return FormatList(); }

const TSoundFileFormat* FindSoundFileFormat(std::string extension) {
  // Only one leading dot is removed, and the rest is lower-cased, so ".WAV" is looked up as "wav".
  if (!extension.empty() && extension[0] == '.') extension.erase(0, 1);
  extension = Lower(extension);
  // When two formats share an extension, the first one registered is found. The pointer returned
  // stays valid only until the next registration, because push_back may reallocate the vector.
  for (const TSoundFileFormat& f : FormatList())
    if (f.extension == extension) return &f;
  return nullptr;
}

}  // namespace gl3d
