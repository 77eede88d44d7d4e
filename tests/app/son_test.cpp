// The sound controller and the wave player over a recording output, and the RIFF/WAVE check
// that keeps malformed images away from the audio layer.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "app/son.h"
#include "platform/resources.h"
#include "platform/wave.h"
#include "tests/app/sortie_enregistreuse.h"

using namespace tessaro;
using test::SortieEnregistreuse;
using Calls = std::vector<std::string>;

namespace {

// A RIFF/WAVE image built field by field, so that a test can spoil any one of them.
struct WaveBuilder {
  // The defaults describe 16-bit mono PCM, with block align equal to channels times bits / 8 (1 ×
  // 16 / 8 = 2); tests that change one of these must keep the others matching unless the mismatch
  // is what they test.
  uint16_t tag = 1, channels = 1, blockAlign = 2, bits = 16;
  uint32_t rate = 22050;
  uint32_t fmtSize = 16;
  std::string samples = std::string(16, '\x10');  // 8 samples of 16 bits
  std::string before, after;                      // chunks around the data chunk
  // Clearing either flag leaves that chunk out of the body entirely.
  bool withFmt = true, withData = true;

  // Little-endian: char(v) keeps the low byte, so 0x01020304 becomes the bytes 04 03 02 01.
  static std::string U32(uint32_t v) {
    return {char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
  }
  static std::string U16(uint16_t v) { return {char(v), char(v >> 8)}; }
  // The size field counts the body without its pad. An odd body gets one zero byte, so "abc" takes
  // 4 + 4 + 3 + 1 = 12 bytes.
  static std::string Chunk(const std::string& id, const std::string& body) {
    return id + U32(uint32_t(body.size())) + body + (body.size() % 2 ? std::string(1, '\0') : "");
  }
  // Builds the format chunk by hand rather than through Chunk, so an odd fmtSize gets no pad. The
  // byte rate is rate × blockAlign (22050 × 2 = 44100). resize then cuts the 16 standard bytes
  // (fmtSize 14 loses the bits field) or pads them with zeros (18 adds the extension size field).
  std::string Fmt() const {
    std::string body =
        U16(tag) + U16(channels) + U32(rate) + U32(rate * blockAlign) + U16(blockAlign) + U16(bits);
    body.resize(fmtSize, '\0');
    return "fmt " + U32(fmtSize) + body;
  }
  // The chunk order is WAVE, fmt, before, data, after, so extra chunks can sit on either side of
  // the data.
  std::string Body() const {
    return "WAVE" + (withFmt ? Fmt() : "") + before + (withData ? Chunk("data", samples) : "") +
           after;
  }
  // The RIFF size counts everything after its own field. For the defaults that is 4 + 24 + 24 =
  // 52, in a 60-byte image whose samples start at offset 44.
  std::string Build() const { return "RIFF" + U32(uint32_t(Body().size())) + Body(); }
};

// The image is taken by value, so the caller's good image stays intact for the next case.
std::string WithU32(std::string image, size_t at, uint32_t v) {
  image.replace(at, 4, WaveBuilder::U32(v));
  return image;
}

// ---- the check --------------------------------------------------------------------------------

struct Malformed {
  // Names the case in the failure messages.
  const char* what;
  std::string image;
};

// Every case starts from the same 60-byte default image. "RIFF size past the end" claims 53 bytes
// where 52 follow, and "data chunk one byte past the end" claims 17 sample bytes where 16 are
// present.
std::vector<Malformed> MalformedImages() {
  const std::string good = WaveBuilder{}.Build();
  // Applies a single change to a fresh default builder, so each case spoils exactly one field.
  auto with = [](auto change) {
    WaveBuilder b;
    change(b);
    return b.Build();
  };
  // Offsets in the plain image: RIFF size 4, fmt size 16, format fields from 20, data size 40.
  return {
      {"empty", ""},
      {"only the RIFF tag", "RIFF"},
      {"header cut", good.substr(0, 11)},
      {"another container", "RIFX" + good.substr(4)},
      {"another form", good.substr(0, 8) + "AVI " + good.substr(12)},
      {"RIFF size past the end", WithU32(good, 4, uint32_t(good.size() - 8 + 1))},
      {"RIFF size huge", WithU32(good, 4, 0xFFFFFFFFu)},
      {"image cut inside the samples", good.substr(0, good.size() - 3)},
      {"format chunk past the end", WithU32(good, 16, 0x7FFFFFF0u)},
      {"data chunk past the end", WithU32(good, 40, 0xFFFFFFFFu)},
      {"data chunk one byte past the end", WithU32(good, 40, 17)},
      {"format chunk too short", with([](WaveBuilder& b) { b.fmtSize = 14; })},
      {"no format chunk", with([](WaveBuilder& b) { b.withFmt = false; })},
      {"no data chunk", with([](WaveBuilder& b) { b.withData = false; })},
      {"two format chunks", with([](WaveBuilder& b) { b.before = b.Fmt(); })},
      {"two data chunks", with([](WaveBuilder& b) { b.after = WaveBuilder::Chunk("data", "ab"); })},
      {"compressed format", with([](WaveBuilder& b) { b.tag = 2; })},
      {"12-bit samples", with([](WaveBuilder& b) { b.bits = 12; })},
      {"16-bit floats", with([](WaveBuilder& b) { b.tag = 3; })},
      {"no channel", with([](WaveBuilder& b) { b.channels = 0; })},
      {"nine channels", with([](WaveBuilder& b) {
         b.channels = 9;
         // The block align is kept at 9 × 2 so that only the channel count is out of range.
         b.blockAlign = 18;
       })},
      {"rate 0", with([](WaveBuilder& b) { b.rate = 0; })},
      {"block size not the frame size", with([](WaveBuilder& b) { b.blockAlign = 3; })},
      {"chunk header cut at the end", with([](WaveBuilder& b) { b.after = "LIST\x04"; })},
  };
}

TEST(WaveCheck, RefusesEachMalformedImageWithAReason) {
  for (const Malformed& m : MalformedImages()) {
    platform::TWaveImage wave;
    wave.format.channels = 77;  // must stay as it was
    std::string error;
    EXPECT_FALSE(platform::CheckWave(m.image, wave, error)) << m.what;
    // rfind with start position 0 can only match at 0, so this is a starts-with test on the error
    // prefix.
    EXPECT_EQ(error.rfind("WAV image refused: ", 0), 0u) << m.what << ": " << error;
    // The sentinel shows that the check writes its output only when it accepts the image.
    EXPECT_EQ(wave.format.channels, 77) << m.what;
  }
}

TEST(WaveCheck, AcceptsWellFormedVariants) {
  struct Good {
    const char* what;
    WaveBuilder b;
    size_t sampleBytes;
  };
  std::vector<Good> goods;
  goods.push_back({"16-bit mono", WaveBuilder{}, 16});
  {
    WaveBuilder b;
    // 2 channels × 1 byte gives a block align of 2, so the 16 sample bytes are 8 stereo frames.
    b.channels = 2, b.bits = 8, b.blockAlign = 2;
    goods.push_back({"8-bit stereo", b, 16});
  }
  {
    WaveBuilder b;
    // Format tag 3 needs 32-bit samples here. The 16-bit float case above is refused.
    b.tag = 3, b.bits = 32, b.blockAlign = 4;
    goods.push_back({"float mono", b, 16});
  }
  {
    WaveBuilder b;
    b.before = WaveBuilder::Chunk("LIST", "abc");  // odd size, padded
    b.fmtSize = 18;                                // the extension size field
    goods.push_back({"extra chunks", b, 16});
  }
  {
    WaveBuilder b;
    // With a block align of 2, 17 bytes hold 8 whole frames, so 16 bytes are expected; Chunk also
    // pads the 17 bytes to 18.
    b.samples = std::string(17, '\x01');  // half a sample at the end is dropped
    goods.push_back({"partial last frame", b, 16});
  }
  for (const Good& g : goods) {
    platform::TWaveImage wave;
    std::string error;
    const std::string image = g.b.Build();
    // ASSERT stops the loop at the first refused variant, because the fields checked below would
    // be meaningless.
    ASSERT_TRUE(platform::CheckWave(image, wave, error)) << g.what << ": " << error;
    EXPECT_EQ(wave.samples.size(), g.sampleBytes) << g.what;
    EXPECT_EQ(wave.format.channels, g.b.channels) << g.what;
    // The samples must lie inside the image's own bytes, so they refer to the image rather than to
    // a copy of it.
    EXPECT_GE(wave.samples.data(), image.data()) << g.what;
    EXPECT_LE(wave.samples.data() + wave.samples.size(), image.data() + image.size()) << g.what;
  }
  // Bytes after the RIFF chunk are not part of the image, and a missing pad at the very end
  // is no fault.
  WaveBuilder odd;
  // 8-bit mono with 3 samples gives an odd data chunk, which Chunk pads with one zero byte.
  odd.tag = 1, odd.bits = 8, odd.blockAlign = 1, odd.samples = "abc";
  std::string image = odd.Build();
  // Build gives 48 bytes. Dropping the last byte removes the pad, leaving 47, and the new RIFF
  // size of 48 − 9 = 39 equals the 47 − 8 bytes after the size field; "trailing" then lies outside
  // the RIFF chunk.
  image = WithU32(image.substr(0, image.size() - 1), 4, uint32_t(image.size() - 9)) + "trailing";
  platform::TWaveImage wave;
  std::string error;
  EXPECT_TRUE(platform::CheckWave(image, wave, error)) << error;
  EXPECT_EQ(wave.samples, "abc");
}

// ---- the player -------------------------------------------------------------------------------

TEST(WavePlayer, AMalformedImageIsRefusedAndThePlayerGoesOnAsItWas) {
  SortieEnregistreuse sortie;
  TWavePlayer player(sortie);
  const std::string good = WaveBuilder{}.Build();
  // A looping, active player is the state each refused load must leave unchanged.
  ASSERT_TRUE(player.LoadFromMemory(good));
  player.SetLoop(true);
  player.Play();
  ASSERT_TRUE(player.Active());
  // Releve empties the record, so each check below sees only what the refused load caused.
  sortie.Releve();
  for (const Malformed& m : MalformedImages()) {
    EXPECT_FALSE(player.LoadFromMemory(m.image)) << m.what;
    EXPECT_FALSE(player.LastError().empty()) << m.what;
    EXPECT_EQ(player.Sound(), good) << m.what;
    EXPECT_TRUE(player.Active()) << m.what;
    EXPECT_TRUE(player.Loop()) << m.what;
    // A refused load does not even stop the current sound.
    EXPECT_EQ(sortie.Releve(), Calls{}) << m.what << ": nothing reaches the audio layer";
  }
  // And it still plays what it had.
  player.Play();
  // Each Play stops first and then plays the 16 sample bytes of the good image.
  EXPECT_EQ(sortie.Releve(), (Calls{"stop", "play 16 loop"}));
}

// With nothing loaded, Play and SetActive(true) reach the output only as a stop, and the player
// stays inactive.
TEST(WavePlayer, AnEmptyImageOnlyStops) {
  SortieEnregistreuse sortie;
  TWavePlayer player(sortie);
  EXPECT_EQ(player.ResourceType(), "WAVE");
  player.Play();
  EXPECT_EQ(sortie.Releve(), Calls{"stop"});
  player.SetActive(true);
  EXPECT_FALSE(player.Active());
  EXPECT_EQ(sortie.Releve(), Calls{"stop"});
  EXPECT_FALSE(player.HasDataProperty());
}

TEST(WavePlayer, PlaysOnceOrLoopingAndClears) {
  SortieEnregistreuse sortie;
  TWavePlayer player(sortie);
  // The lower-case name is found just as "COURSWAV" is below.
  ASSERT_TRUE(player.LoadFromWaveResource("courswav"));
  EXPECT_TRUE(player.HasDataProperty());
  // Assumes the resource has the plain 44-byte header of a 16-byte format chunk followed directly
  // by the data chunk.
  const size_t samples = player.Sound().size() - 44;
  player.Play();
  EXPECT_FALSE(player.Active()) << "a sound played once is not active";
  player.SetLoop(true);
  player.SetActive(true);
  EXPECT_TRUE(player.Active());
  player.SetActive(true);  // no change, no call
  EXPECT_EQ(sortie.Releve(), (Calls{"stop", "play " + std::to_string(samples) + " once", "stop",
                                    "play " + std::to_string(samples) + " loop"}));
  // The wait flag shows up as " wait" in the recorded play call.
  player.SetWaitToStop(true);
  player.SetLoop(false);
  player.Play();
  EXPECT_EQ(sortie.Releve(), (Calls{"stop", "play " + std::to_string(samples) + " once wait"}));
  // Clear stops the output and drops the image. On an empty player it does neither.
  player.Clear();
  EXPECT_TRUE(player.Sound().empty());
  EXPECT_EQ(sortie.Releve(), Calls{"stop"});
  player.Clear();  // empty: nothing to do
  EXPECT_EQ(sortie.Releve(), Calls{});
  EXPECT_FALSE(player.LoadFromWaveResource("NO-SUCH-SOUND"));
  EXPECT_FALSE(player.LoadFromFile("/nonexistent/run.wav"));
  EXPECT_FALSE(player.LastError().empty());
}

TEST(WavePlayer, AFailingAudioLayerLeavesItInactiveWithoutError) {
  SortieEnregistreuse sortie;
  // The recording output still logs calls but reports every Play as failed.
  sortie.enPanne = true;
  TWavePlayer player(sortie);
  ASSERT_TRUE(player.LoadFromMemory(WaveBuilder{}.Build()));
  player.SetLoop(true);
  player.Play();
  // Even a looping sound stays inactive when the output refuses to play.
  EXPECT_FALSE(player.Active());
}

TEST(SoundOutput, WithoutAnAudioDeviceItIsSilentAndSaysSoundsStarted) {
  // No Qt application in this process: nothing to ask for a device, so the silent output.
  auto output = platform::CreateSoundOutput();
  TWavePlayer player(*output);
  ASSERT_TRUE(player.LoadFromWaveResource("COURSWAV"));
  player.SetLoop(true);
  player.Play();
  // The silent output reports Play as succeeded, so a looping sound counts as active.
  EXPECT_TRUE(player.Active());
  player.Stop();
  EXPECT_FALSE(player.Active());
}

// ---- the controller ---------------------------------------------------------------------------

// The game's one sound: the running steps, from the resources, looping, priority 1.
struct ControleurDuJeu : ::testing::Test {
  SortieEnregistreuse sortie;
  TControleurSon controleur{sortie};
  // Only the addresses matter: each one identifies a separate requester of the same sound.
  int avatar1 = 0, avatar2 = 0;
  std::string joue;

  void SetUp() override {
    // The fourth argument sets looping; with file paths further down, the third is false.
    controleur.AddSound("COURSWAV", "Son_Run", true, true, 1);
    // The expected play call for the running sound: the resource's size minus its 44 header bytes,
    // looping.
    joue =
        "play " + std::to_string(platform::LoadResource("WAVE", "COURSWAV")->size() - 44) + " loop";
  }
};

TEST_F(ControleurDuJeu, TwoAvatarsRunningShareTheSoundUntilTheLastStops) {
  // "SonRien" is the key reported while nothing plays.
  EXPECT_EQ(controleur.KeyPlaying(), "SonRien");
  controleur.RequestSound("Son_Run", &avatar1, true);
  EXPECT_EQ(sortie.Releve(), (Calls{"stop", joue}));
  EXPECT_EQ(controleur.KeyPlaying(), "Son_Run");
  // A second requester of the sound already playing still restarts it with stop and play.
  controleur.RequestSound("Son_Run", &avatar2, true);
  EXPECT_EQ(sortie.Releve(), (Calls{"stop", joue}));
  // The first avatar arrives: the sound goes on, restarted once.
  controleur.RequestSound("Son_Run", &avatar1, false);
  EXPECT_EQ(sortie.Releve(), (Calls{"stop", joue}));
  EXPECT_TRUE(controleur.Player().Active());
  // The second arrives: silence.
  controleur.RequestSound("Son_Run", &avatar2, false);
  // Once the last request is withdrawn, the choice finds nothing and only stops.
  EXPECT_EQ(sortie.Releve(), Calls{"stop"});
  EXPECT_FALSE(controleur.Player().Active());
  EXPECT_EQ(controleur.RequestCount(), 0u);
}

TEST_F(ControleurDuJeu, WithdrawingARequestThatIsNotThereRerunsTheChoice) {
  controleur.RequestSound("Son_Run", &avatar1, true);
  sortie.Releve();
  // The withdrawal finds nothing to remove, yet the choice runs again and restarts the sound
  // avatar 1 still asks for.
  controleur.RequestSound("Son_Run", &avatar2, false);  // avatar 2 never asked
  EXPECT_EQ(sortie.Releve(), (Calls{"stop", joue}));
  EXPECT_EQ(controleur.RequestCount(), 1u);
  controleur.RequestSound("Son_Run", &avatar1, false);
  sortie.Releve();
  controleur.RequestSound("Son_Run", &avatar1, false);  // nothing requested: stays silent
  EXPECT_EQ(sortie.Releve(), Calls{"stop"});
}

TEST_F(ControleurDuJeu, ARequestForAnUnknownSoundIsPassedOver) {
  // The unknown sound is not played, and only a stop reaches the output.
  controleur.RequestSound("Son_Inconnu", &avatar1, true);
  EXPECT_EQ(sortie.Releve(), Calls{"stop"});
  EXPECT_EQ(controleur.KeyPlaying(), "SonRien");
  controleur.RequestSound("Son_Run", &avatar2, true);
  EXPECT_EQ(sortie.Releve(), (Calls{"stop", joue}));
  controleur.RequestSound("Son_Run", &avatar2, false);
  EXPECT_EQ(sortie.Releve(), Calls{"stop"}) << "the unknown request alone plays nothing";
}

TEST_F(ControleurDuJeu, ASoundThatCannotBeLoadedGivesSilenceAndIsTriedAgain) {
  // Priority 5 outranks the running sound's 1, so this request wins the choice even though its
  // resource cannot be loaded.
  controleur.AddSound("NO-SUCH-SOUND", "Son_Absent", true, true, 5);
  controleur.RequestSound("Son_Absent", &avatar1, true);
  EXPECT_EQ(sortie.Releve(), Calls{"stop"});
  EXPECT_EQ(controleur.KeyPlaying(), "SonRien");
  // A sound of lower priority is not played in its place while it is requested...
  controleur.RequestSound("Son_Run", &avatar2, true);
  EXPECT_EQ(sortie.Releve(), Calls{"stop"});
  // ... and plays once the missing one is withdrawn.
  controleur.RequestSound("Son_Absent", &avatar1, false);
  EXPECT_EQ(sortie.Releve(), (Calls{"stop", joue}));
}

// Sounds from files, told apart by their length: ties go to the earlier request, a strictly
// higher priority wins wherever it stands.
TEST(ControleurSon, EqualPrioritiesGoToTheEarlierRequest) {
  // The process id keeps concurrent test runs from sharing the folder.
  const auto folder =
      std::filesystem::temp_directory_path() / ("tessaro_son_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  // The sample lengths of 100, 200 and 300 bytes identify each sound in the recorded play calls.
  auto file = [&](const char* name, size_t sampleBytes) {
    WaveBuilder b;
    b.samples = std::string(sampleBytes, '\x20');
    std::ofstream(folder / name, std::ios::binary) << b.Build();
    return (folder / name).string();
  };
  SortieEnregistreuse sortie;
  TControleurSon controleur(sortie);
  controleur.AddSound(file("a.wav", 100), "A", false, false, 5);
  controleur.AddSound(file("b.wav", 200), "B", false, false, 5);
  controleur.AddSound(file("c.wav", 300), "C", false, true, 9);
  // The file is written only after registration, and the error below is a refusal rather than a
  // missing file, so loading happens when the sound is requested.
  controleur.AddSound((folder / "bad.wav").string(), "Bad", false, false, 1);
  // 12 bytes with a RIFF size field holding letters and no chunks.
  std::ofstream(folder / "bad.wav", std::ios::binary) << "RIFF....WAVE";
  const int x = 0, y = 0;
  controleur.RequestSound("B", &x, true);
  // Both have priority 5, so B keeps its place, but the new request reruns the choice and restarts
  // B.
  controleur.RequestSound("A", &y, true);
  EXPECT_EQ(sortie.Releve(), (Calls{"stop", "play 200 once", "stop", "play 200 once"}));
  // Loading another sound stops the one before it, then it plays from its beginning.
  controleur.RequestSound("C", &x, true);
  // The first stop comes from the choice and the second from loading C over B; C then loops
  // because it was registered with looping.
  EXPECT_EQ(sortie.Releve(), (Calls{"stop", "stop", "play 300 loop"}));
  controleur.RequestSound("C", &x, false);
  // Back to B, the earlier of the two equal requests.
  EXPECT_EQ(sortie.Releve(), (Calls{"stop", "stop", "play 200 once"}));
  EXPECT_EQ(controleur.FindSound("C")->priority, 9);
  EXPECT_EQ(controleur.FindSound("D"), nullptr);
  // A malformed file: silence, and the error says why.
  controleur.RequestSound("B", &x, false);
  controleur.RequestSound("A", &y, false);
  sortie.Releve();
  controleur.RequestSound("Bad", &x, true);
  EXPECT_EQ(sortie.Releve(), Calls{"stop"});
  EXPECT_NE(controleur.Player().LastError().find("WAV image refused"), std::string::npos);
  std::filesystem::remove_all(folder);
}

}  // namespace
