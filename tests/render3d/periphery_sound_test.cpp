// Sound objects: sampling, WAV images and their chunk walk (with a table of malformed
// files), MP3 images, samples and their stored form, the device-independent manager's
// clamps, activation and time steps, sources and the emitter behaviour.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "render3d/assets/glcadencer.h"
#include "render3d/periphery/glsound.h"
#include "render3d/periphery/glsoundfiles.h"
#include "render3d/persistence/persistentclasses.h"
#include "render3d/scene/globjects.h"
#include "render3d/scene/glscenebuffer.h"

using namespace gl3d;

namespace {

// A little-endian 32-bit field, low byte first: U32(0x01020304) gives the bytes 04 03 02 01.
std::string U32(std::uint32_t v) { return {char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; }
// A little-endian 16-bit field, low byte first.
std::string U16(std::uint16_t v) { return {char(v), char(v >> 8)}; }
// A RIFF chunk: four-character id, body size, body; no pad byte follows an odd-sized body.
std::string Chunk(const std::string& id, const std::string& body) {
  return id + U32(std::uint32_t(body.size())) + body;
}
// A PCM format body (tag 1): channels, rate, byte rate, block align, bits, then any extra bytes,
// 16 bytes without extra. Block align is channels times bytes per sample: 2 channels at 16 bits
// give 4, and at 44100 Hz that is 176400 bytes per second.
std::string FormatBody(int channels, int rate, int bits, const std::string& extra = "") {
  const int align = channels * bits / 8;
  return U16(1) + U16(std::uint16_t(channels)) + U32(std::uint32_t(rate)) +
         U32(std::uint32_t(rate * align)) + U16(std::uint16_t(align)) + U16(std::uint16_t(bits)) +
         extra;
}
// A RIFF image of the given chunks; `sizeAdjust` falsifies the RIFF size.
std::string Riff(const std::string& chunks, int sizeAdjust = 0) {
  // The RIFF size counts the WAVE tag and the chunks but not the first eight bytes; sizeAdjust is
  // added to it.
  return "RIFF" + U32(std::uint32_t(int(4 + chunks.size()) + sizeAdjust)) + "WAVE" + chunks;
}
// A whole PCM image: the 12-byte RIFF header, a 24-byte format chunk and an 8-byte data header put
// the samples, all 0x10, at offset 44.
std::string Wave(int channels, int rate, int bits, std::size_t dataBytes) {
  return Riff(Chunk("fmt ", FormatBody(channels, rate, bits)) +
              Chunk("data", std::string(dataBytes, '\x10')));
}

// Loads bytes through a memory stream; any exception from the reader reaches the test.
void Load(TGLSoundFile& file, const std::string& bytes) {
  TMemoryStream stream(bytes);
  file.LoadFromStream(stream);
}

}  // namespace

TEST(SoundFiles, SamplingAndLength) {
  TGLSoundSampling sampling(nullptr);
  // A fresh sampling is 22050 Hz, 8 bits, mono, so it moves 22050 bytes per second.
  EXPECT_EQ(sampling.Frequency, 22050);
  EXPECT_EQ(sampling.BitsPerSample, 8);
  EXPECT_EQ(sampling.NbChannels, 1);
  EXPECT_EQ(sampling.BytesPerSec(), 22050);

  TGLWAVFile wav(nullptr);
  // 176400 data bytes at 4 bytes per sample frame and 44100 frames per second: 44100 samples, one
  // second.
  Load(wav, Wave(2, 44100, 16, 44100 * 4));
  EXPECT_EQ(wav.Sampling().Frequency, 44100);
  EXPECT_EQ(wav.Sampling().BitsPerSample, 16);
  EXPECT_EQ(wav.Sampling().NbChannels, 2);
  EXPECT_FLOAT_EQ(wav.LengthInSec(), 1.0f);
  EXPECT_EQ(wav.SampleCount(), 44100);
  EXPECT_EQ(wav.DataOffset(), 44u);
  EXPECT_EQ(wav.SampleDataSize(), 44100u * 4);
  EXPECT_EQ(wav.WavImageSize(), 44u + 44100 * 4);

  TGLSoundSamples samples(nullptr);
  TGLSoundSample* sample = samples.AddSample();
  sample->Name = "name";
  // Without data the display name says empty instead of a sampling.
  EXPECT_EQ(sample->GetDisplayName(), "name (empty)");
  sample->SetData(&wav);
  EXPECT_EQ(sample->GetDisplayName(), "name (44100 Hz, 16 bits, 2 channels, 1.00 sec)");
  TGLWAVFile mono(nullptr);
  Load(mono, Wave(1, 8000, 8, 4000));
  sample->SetData(&mono);
  // 4000 bytes at 8000 one-byte samples per second last half a second, and a single channel is
  // named in the singular.
  EXPECT_EQ(sample->GetDisplayName(), "name (8000 Hz, 8 bits, 1 channel, 0.50 sec)");
  EXPECT_EQ(samples.GetByName("name"), sample);

  // A sampling that never advances has no length rather than an infinite one.
  TGLWAVFile silent(nullptr);
  // A data chunk with no format chunk leaves bits per sample at 0.
  Load(silent, Riff(Chunk("data", "abcd")));
  EXPECT_EQ(silent.Sampling().BitsPerSample, 0);
  EXPECT_EQ(silent.LengthInSec(), 0);
  EXPECT_EQ(silent.SampleCount(), 0);
}

TEST(SoundFiles, ChunkWalk) {
  TGLWAVFile wav(nullptr);
  // A format chunk longer than 18 bytes: its first 18 are kept and the rest skipped; a second
  // format chunk is ignored.
  Load(wav, Riff(Chunk("fmt ", FormatBody(1, 11025, 16, U16(0) + "XXXX")) + Chunk("LIST", "abc") +
                 Chunk("fmt ", FormatBody(2, 48000, 8)) + Chunk("data", "abcd")));
  EXPECT_EQ(wav.Format().samplesPerSec, 11025u);
  EXPECT_EQ(wav.Format().extraSize, 0);
  EXPECT_EQ(wav.Sampling().NbChannels, 1);
  // The data chunk is still found after the odd LIST chunk and the second format chunk.
  EXPECT_EQ(std::string(static_cast<const char*>(wav.SampleData()), wav.SampleDataSize()), "abcd");
  // Without a data chunk the samples are the whole image.
  Load(wav, Riff(Chunk("fmt ", FormatBody(1, 8000, 8))));
  EXPECT_EQ(wav.DataOffset(), 0u);
  EXPECT_EQ(wav.SampleDataSize(), wav.WavImageSize());
  // A chunk whose size runs past the stream ends the walk there instead of looping.
  Load(wav, Riff(Chunk("fmt ", FormatBody(1, 8000, 8)) + "JUNK" + U32(0xFFFFFF00u)));
  EXPECT_EQ(wav.DataOffset(), 0u);
  // Two bytes after the format chunk are too few for a chunk header; the walk stops and keeps the
  // format already read.
  Load(wav, Riff(Chunk("fmt ", FormatBody(1, 8000, 8)) + "JU"));
  EXPECT_EQ(wav.Format().samplesPerSec, 8000u);
}

TEST(SoundFiles, MalformedWavFilesLeaveTheFileAsItWas) {
  struct TCase {
    const char* what;
    std::string bytes;
  };
  const TCase cases[] = {
      {"empty", ""},
      {"header cut short", "RIFF\x10\x00"},
      {"image larger than the stream", Riff(Chunk("data", "abcd"), 100)},
      {"samples past the image",
       Riff(Chunk("fmt ", FormatBody(1, 8000, 8)) + Chunk("data", "abcd"), -30)},
  };
  for (const TCase& c : cases) {
    TGLWAVFile wav(nullptr);
    const std::string good = Wave(1, 8000, 8, 10);
    // Each case starts from a good 54-byte file: 44 bytes of headers and 10 of samples.
    Load(wav, good);
    // Either a stream error or a sound file error counts as refusal; any other exception fails the
    // test.
    try {
      Load(wav, c.bytes);
      ADD_FAILURE() << c.what << " was accepted";
    } catch (const EStreamError&) {
    } catch (const ESoundFileError&) {
    }
    // The good file's size, data offset and sampling survive the refusal.
    EXPECT_EQ(wav.WavImageSize(), good.size()) << c.what;
    EXPECT_EQ(wav.DataOffset(), 44u) << c.what;
    EXPECT_EQ(wav.Sampling().Frequency, 8000) << c.what;
  }
}

TEST(SoundFiles, PlayingGoesThroughTheWaveCheck) {
  TGLWAVFile wav(nullptr);
  EXPECT_FALSE(wav.PlaySound()) << "nothing loaded";
  Load(wav, Riff(Chunk("data", "abcd")));
  EXPECT_FALSE(wav.PlaySound()) << "no format chunk: refused by the check";
  Load(wav, Wave(1, 8000, 8, 100));
  EXPECT_TRUE(wav.PlaySound());
  TGLMP3File mp3(nullptr);
  Load(mp3, "ID3 not really an mp3");
  EXPECT_FALSE(mp3.PlaySound());
  // The MP3 keeps its raw 21 bytes as its image but offers no sample data.
  EXPECT_EQ(mp3.WavImageSize(), 21u);
  EXPECT_EQ(mp3.SampleData(), nullptr);
  EXPECT_EQ(mp3.SampleDataSize(), 0u);
}

TEST(SoundFiles, FormatsAndStoredSamples) {
  // Formats are found by extension with or without the dot and regardless of case.
  ASSERT_NE(FindSoundFileFormat(".WAV"), nullptr);
  EXPECT_EQ(FindSoundFileFormat("wav")->description, "Windows WAV files");
  EXPECT_EQ(FindSoundFileFormat("mp3")->description, "MPEG Layer3 files");
  EXPECT_EQ(FindSoundFileFormat("ogg"), nullptr);

  TGLSoundSamples samples(nullptr);
  TGLSoundSample* sample = samples.AddSample();
  TGLWAVFile wav(nullptr);
  const std::string image = Wave(1, 8000, 8, 10);
  Load(wav, image);
  sample->SetData(&wav);
  ASSERT_TRUE(sample->BinDataStored());
  TMemoryStream stored;
  sample->WriteBinData(stored);
  // The stored form is the class name's length, the name TGLWAVFile (10 bytes), then the whole WAV
  // image.
  EXPECT_EQ(stored.Bytes(), U32(10) + "TGLWAVFile" + image);

  TGLSoundSample* copy = samples.AddSample();
  // Rewound so the copy reads the form from its start.
  stored.SetPosition(0);
  copy->ReadBinData(stored);
  ASSERT_NE(copy->Data(), nullptr);
  EXPECT_STREQ(copy->Data()->ClassName(), "TGLWAVFile");
  EXPECT_EQ(copy->Data()->WavImageSize(), image.size());

  // Stored data the reader cannot take leaves the sample as it was.
  struct TCase {
    const char* what;
    std::string bytes;
  };
  const TCase cases[] = {
      {"unknown class", U32(7) + "TNoSuch" + image},
      {"no sound file", U32(10) + "TSingleList" + image},
      {"name longer than the data", U32(1000) + "TGLWAVFile"},
      {"length cut short", "\x0A\x00"},
      {"file cut short", U32(10) + "TGLWAVFile" + image.substr(0, 20)},
  };
  // Each bad form must throw and leave the copy holding the image it read above.
  for (const TCase& c : cases) {
    TMemoryStream stream(c.bytes);
    EXPECT_ANY_THROW(copy->ReadBinData(stream)) << c.what;
    ASSERT_NE(copy->Data(), nullptr) << c.what;
    EXPECT_EQ(copy->Data()->WavImageSize(), image.size()) << c.what;
  }
}

TEST(SoundManager, ClampsAndStoredDoppler) {
  TGLSoundManager manager;
  // 8000 is raised to 11025.
  manager.SetOutputFrequency(8000);
  EXPECT_EQ(manager.OutputFrequency(), 11025);
  // Zero channels become one.
  manager.SetMaxChannels(0);
  EXPECT_EQ(manager.MaxChannels(), 1);
  // Doppler counts as stored only once set; 12 is lowered to 10.
  EXPECT_FALSE(manager.DopplerStored());
  manager.SetDopplerFactor(12);
  EXPECT_EQ(manager.DopplerFactor(), 10);
  EXPECT_TRUE(manager.DopplerStored());
  // 100 is lowered to 60.
  manager.SetUpdateFrequency(100);
  EXPECT_EQ(manager.UpdateFrequency(), 60);
  manager.SetMasterVolume(-1);
  EXPECT_EQ(manager.MasterVolume(), 0);
  // A distance factor of 0 becomes 1, as does a negative roll-off factor below.
  manager.SetDistanceFactor(0);
  EXPECT_EQ(manager.DistanceFactor(), 1);
  manager.SetRollOffFactor(-2);
  EXPECT_EQ(manager.RollOffFactor(), 1);

  TGLSoundSource* source = manager.Sources().AddSource();
  // Source volume is capped at 1, the cone angle at 360, and the minimum distance is kept at 0 or
  // above.
  source->SetVolume(3);
  EXPECT_EQ(source->Volume(), 1);
  source->SetInsideConeAngle(400);
  EXPECT_EQ(source->InsideConeAngle(), 360);
  source->SetMinDistance(-5);
  EXPECT_EQ(source->MinDistance(), 0);
}

namespace {
// A manager that records what it is asked to do with its sources.
class TRecordingManager : public TGLSoundManager {
 public:
  using TGLSoundManager::TGLSoundManager;
  // Records the source instead of calling the base.
  void KillSource(TGLBaseSoundSource* source) override { killed.push_back(source); }
  // Counts each update, then lets the base do its update.
  void UpdateSource(TGLBaseSoundSource* source) override {
    ++updates;
    TGLSoundManager::UpdateSource(source);
  }
  // Records only the mute flag.
  void MuteSource(TGLBaseSoundSource*, bool muted) override { mutes.push_back(muted); }
  std::vector<TGLBaseSoundSource*> killed;
  std::vector<bool> mutes;
  int updates = 0;
};
}  // namespace

TEST(SoundManager, ActivationAndTimeSteps) {
  TRecordingManager first, second;
  first.SetActive(true);
  EXPECT_EQ(ActiveSoundManager(), &first);
  TGLSoundSource* source = first.Sources().AddSource();
  // A new source starts with all three change flags set.
  EXPECT_EQ(source->Changes(), sscOrigin | sscSample | sscParameters);
  second.SetActive(true);
  EXPECT_FALSE(first.Active()) << "a second manager deactivates the first";
  EXPECT_EQ(ActiveSoundManager(), &second);
  EXPECT_EQ(first.Sources().Count(), 0) << "deactivation kills the sources";
  EXPECT_EQ(first.killed.size(), 1u);

  second.Sources().AddSource();
  second.Sources().AddSource()->SetMute(true);
  // The first step after activation updates; then only steps more than 0.1 s apart.
  second.AdvanceTime({0.01, 5.0});
  EXPECT_EQ(second.updates, 2);
  EXPECT_EQ(second.Sources().Source(0)->Changes(), 0);
  // At 5.05 and 5.1 the time since the update at 5.0 is not more than 0.1, so nothing updates.
  second.AdvanceTime({0.05, 5.05});
  second.AdvanceTime({0.05, 5.1});
  EXPECT_EQ(second.updates, 2);
  // At 5.15 the gap is 0.15, so both sources update, and the last delta is that gap, not this
  // step's 0.05.
  second.AdvanceTime({0.05, 5.15});
  EXPECT_EQ(second.updates, 4);
  EXPECT_NEAR(second.LastDeltaTime(), 0.15f, 1e-5);
  // Muting passes over the muted source.
  second.mutes.clear();
  // Of the two sources one is already muted, so a single mute call is made.
  second.SetMute(true);
  EXPECT_EQ(second.mutes, std::vector<bool>{true});
  second.SetActive(false);
  EXPECT_EQ(ActiveSoundManager(), nullptr);
  second.AdvanceTime({1, 10});
  EXPECT_EQ(second.updates, 4) << "an inactive manager does nothing";

  // Stored as active while loading: activation waits for the end of loading.
  TGLSoundManager loaded;
  // While loading, SetActive only records the wish; Loaded performs the activation.
  loaded.BeginLoading();
  loaded.SetActive(true);
  EXPECT_EQ(ActiveSoundManager(), nullptr);
  loaded.Loaded();
  EXPECT_EQ(ActiveSoundManager(), &loaded);
}

TEST(SoundManager, CadencerAndListenerAreForgottenWhenFreed) {
  TGLScene scene;
  TGLSoundManager manager;
  auto cadencer = std::make_unique<TGLCadencer>();
  // Setting the cadencer subscribes the manager to it.
  manager.SetCadencer(cadencer.get());
  EXPECT_EQ(cadencer->SubscriberCount(), 1);
  auto* listener = scene.Objects().AddNewChild<TGLDummyCube>();
  manager.SetListener(listener);
  // Freeing the cadencer, and below the listener, clears the manager's pointer to it.
  cadencer.reset();
  EXPECT_EQ(manager.Cadencer(), nullptr);
  delete listener;
  EXPECT_EQ(manager.Listener(), nullptr);
}

TEST(SoundEmitter, PlaysThroughTheActiveManager) {
  std::vector<std::string> messages;
  // The message hook is a plain function pointer; it is saved here and restored at the end.
  void (*previous)(const std::string&) = ShowSoundMessage;
  // A captureless lambda cannot reach a local, so it reaches the messages through this static
  // pointer.
  static std::vector<std::string>* shown;
  shown = &messages;
  ShowSoundMessage = [](const std::string& text) { shown->push_back(text); };

  TGLScene scene;
  auto* object = scene.Objects().AddNewChild<TGLDummyCube>();
  auto* emitter = static_cast<TGLBSoundEmitter*>(
      XCollectionClassOf<TGLBSoundEmitter>()->create(&object->Behaviours()));
  emitter->Source().SetSoundName("step");
  // With no active manager, the request shows the message and the emitter stays silent.
  emitter->SetPlaying(true);
  EXPECT_FALSE(emitter->Playing());
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], "No Active Sound Manager.\r\nMake sure manager is created before emitter");

  auto manager = std::make_unique<TGLSoundManager>();
  manager->SetActive(true);
  emitter->SetPlaying(true);
  ASSERT_TRUE(emitter->Playing());
  ASSERT_EQ(manager->Sources().Count(), 1);
  // The manager's one source carries the emitter's sound name and the emitter's object as origin.
  TGLSoundSource* played = manager->Sources().Source(0);
  EXPECT_EQ(played->SoundName(), "step");
  EXPECT_EQ(played->Origin(), object);
  emitter->SetPlaying(false);
  EXPECT_EQ(manager->Sources().Count(), 0);

  // Deactivating the manager kills the played source, and the emitter knows it.
  emitter->SetPlaying(true);
  // Deactivating kills the source, and the emitter then reports not playing.
  manager->SetActive(false);
  EXPECT_FALSE(emitter->Playing());
  manager->SetActive(true);
  emitter->SetPlaying(true);
  // Freeing the object frees the emitter, which stops its sound.
  delete object;
  EXPECT_EQ(manager->Sources().Count(), 0);
  EXPECT_EQ(messages.size(), 1u);
  // The manager goes before the hook is restored.
  manager.reset();
  ShowSoundMessage = previous;
}

// Without an active manager the emitter can neither start nor stop a sound, and says so
// whatever it is asked: to play, to stop, or to take up again what it stored.
TEST(SoundEmitter, WithoutAManagerEveryRequestIsAnsweredByTheMessage) {
  std::vector<std::string> messages;
  void (*previous)(const std::string&) = ShowSoundMessage;
  static std::vector<std::string>* shown;
  shown = &messages;
  ShowSoundMessage = [](const std::string& text) { shown->push_back(text); };
  const std::string message =
      "No Active Sound Manager.\r\nMake sure manager is created before emitter";

  TGLScene scene;
  auto* object = scene.Objects().AddNewChild<TGLDummyCube>();
  auto* emitter = static_cast<TGLBSoundEmitter*>(
      XCollectionClassOf<TGLBSoundEmitter>()->create(&object->Behaviours()));
  // Even a stop request without a manager shows the message.
  emitter->SetPlaying(false);
  EXPECT_EQ(messages, std::vector<std::string>{message}) << "stopping";
  emitter->SetPlaying(true);
  EXPECT_EQ(messages.size(), 2u) << "playing";

  // An emitter stored silent, read back and restored once its owner is loaded.
  TMemoryStream stream;
  {
    TBinaryWriter writer(stream);
    // The emitter is written while silent; the writer's scope ends before the stream is rewound.
    emitter->WriteItemData(writer);
  }
  stream.SetPosition(0);
  TBinaryReader reader(stream);
  emitter->ReadItemData(reader);
  // Restoring after the owner's load tries again to reach a manager, and the message appears a
  // third time.
  emitter->AfterOwnerLoaded();
  EXPECT_EQ(messages.size(), 3u) << "restored";
  EXPECT_EQ(messages.back(), message);
  EXPECT_FALSE(emitter->Playing());

  // With a manager, the same requests play and stop without a word.
  auto manager = std::make_unique<TGLSoundManager>();
  manager->SetActive(true);
  // Play, stop and restore with a manager add no message.
  emitter->SetPlaying(true);
  emitter->SetPlaying(false);
  emitter->AfterOwnerLoaded();
  EXPECT_EQ(messages.size(), 3u);
  manager.reset();
  ShowSoundMessage = previous;
}

TEST(SoundEmitter, StoredFormRoundTrip) {
  TGLScene scene;
  auto* object = scene.Objects().AddNewChild<TGLDummyCube>();
  auto* emitter = static_cast<TGLBSoundEmitter*>(
      XCollectionClassOf<TGLBSoundEmitter>()->create(&object->Behaviours()));
  TGLSoundLibrary library;
  library.SetName("Sounds");
  // The source refers to the library named Sounds.
  emitter->Source().SetSoundLibrary(&library);
  emitter->Source().SetSoundName("walk");
  emitter->Source().SetVolume(0.5f);
  emitter->Source().SetNbLoops(3);
  emitter->Source().SetFrequency(1234);
  TMemoryStream stream;
  {
    TBinaryWriter writer(stream);
    emitter->WriteItemData(writer);
  }
  auto* copy = static_cast<TGLBSoundEmitter*>(
      XCollectionClassOf<TGLBSoundEmitter>()->create(&object->Behaviours()));
  stream.SetPosition(0);
  TBinaryReader reader(stream);
  // Read into a second emitter on the same object.
  copy->ReadItemData(reader);
  EXPECT_EQ(copy->Source().SoundName(), "walk");
  EXPECT_EQ(copy->Source().Volume(), 0.5f);
  EXPECT_EQ(copy->Source().NbLoops(), 3);
  EXPECT_EQ(copy->Source().Frequency(), -1) << "not part of the stored form";
  // The library is found again by its name, which matches only with the same case.
  EXPECT_EQ(copy->Source().SoundLibrary(), &library) << "found again by name";
  EXPECT_EQ(GetSoundLibraryByName("Sounds"), &library);
  EXPECT_EQ(GetSoundLibraryByName("sounds"), nullptr);
  // A cut-short form fails and changes nothing.
  const std::string bytes = stream.Bytes();
  // The form without its last four bytes.
  TMemoryStream cut(bytes.substr(0, bytes.size() - 4));
  TBinaryReader cutReader(cut);
  // A name that must survive the failed read.
  copy->Source().SetSoundName("other");
  EXPECT_ANY_THROW(copy->ReadItemData(cutReader));
  EXPECT_EQ(copy->Source().SoundName(), "other");
}
