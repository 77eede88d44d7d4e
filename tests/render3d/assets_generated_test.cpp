// The models the executable carries, read by the game's own loader: their frame counts and
// animation lists, and the generator's well-formed and damaged MD3 files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/resources.h"
#include "render3d/assets/glactor.h"

using namespace gl3d;

namespace {

// Loads the named resource of type RCDATA. When it is missing, the expectation records a failure
// and an empty string comes back, so the caller's load still runs and fails on no bytes.
std::string Resource(const char* name) {
  const auto bytes = tessaro::platform::LoadResource("RCDATA", name);
  EXPECT_TRUE(bytes) << name;
  return bytes.value_or("");
}

// Wraps the bytes in a memory stream and loads them into `mesh`. The file name goes along with the
// stream, and every caller here gives an .MD3 name.
void Load(TGLBaseMesh& mesh, const std::string& bytes, const std::string& fileName) {
  TMemoryStream stream(bytes);
  mesh.LoadFromStream(fileName, stream);
}

}  // namespace

TEST(GeneratedModels, LoadWithTheFramesTheGameAddresses) {
  struct TCase {
    const char* resource;
    const char* fileName;
    int frames;
  };
  // The two avatars carry 24 and 23 frames. The three board pieces are single-frame models.
  const TCase cases[] = {{"HUMAINMD3", "HUMAIN.MD3", 24},
                         {"AIMD3", "AI.MD3", 23},
                         {"PIONNOIRMD3", "PIONNOIR.MD3", 1},
                         {"PIONBLANCMD3", "PIONBLANC.MD3", 1},
                         {"LEVIERMD3", "LEVIER.MD3", 1}};
  for (const TCase& c : cases) {
    TGLActor actor(nullptr);
    Load(actor, Resource(c.resource), c.fileName);
    ASSERT_EQ(actor.MeshObjects().Count(), 1) << c.resource;
    EXPECT_EQ(actor.MeshObjects().MorphTargetCount(), c.frames) << c.resource;
    // EndFrame is the index of the last frame. For HUMAIN, 24 frames give an end frame of 23.
    EXPECT_EQ(actor.EndFrame(), c.frames - 1) << c.resource;
    TMeshObject* object = actor.MeshObjects().ItemAt(0);
    EXPECT_EQ(object->FaceGroups().Count(), 1) << c.resource;
    EXPECT_GT(object->TriangleCount(), 10) << c.resource;
    // IndicesFit confirms that the only face group names no vertex beyond the object's own vertex
    // list.
    EXPECT_TRUE(object->FaceGroups().ItemAt(0)->IndicesFit(*object)) << c.resource;
  }
}

TEST(GeneratedModels, TheAvatarsRunThroughTheirAnimationLists) {
  for (const char* name : {"HUMAIN", "AI"}) {
    TGLActor actor(nullptr);
    // Each avatar's mesh resource is its base name plus "MD3", and its file name is the base name
    // plus ".MD3".
    Load(actor, Resource((std::string(name) + "MD3").c_str()), std::string(name) + ".MD3");
    // The animation list is a separate resource, the base name plus "TXT", read after the mesh has
    // loaded.
    TMemoryStream list(Resource((std::string(name) + "TXT").c_str()));
    actor.Animations().LoadAnimationList(list);
    ASSERT_EQ(actor.Animations().Count(), 2) << name;
    EXPECT_EQ(actor.Animations().ItemAt(0)->Name(), "stand");
    EXPECT_EQ(actor.Animations().ItemAt(1)->Name(), "run");
    actor.SetAnimationMode(aamLoop);
    actor.Interval = 30;
    actor.SwitchToNamedAnimation("run");
    EXPECT_EQ(actor.StartFrame(), 1);
    EXPECT_EQ(actor.EndFrame(), 22);
    // Thirty steps of 0.1 on a looping animation must keep the frame within run's range of 1 to
    // 22. The frame never falls back to stand's frame 0.
    for (int step = 0; step < 30; ++step) actor.AdvanceTime({0.1, 0});
    EXPECT_GE(actor.CurrentFrame(), 1);
    EXPECT_LE(actor.CurrentFrame(), 22);
    actor.SwitchToNamedAnimation("stand");
    // Switching to stand puts the actor straight on stand's first frame, 0.
    EXPECT_EQ(actor.CurrentFrame(), 0);
  }
}

TEST(GeneratedModels, TheGeneratorsDamagedFilesRaiseAndLeaveTheMeshAsItWas) {
  // Each manifest line is "file|verdict|shows". The last field only labels failure messages.
  const std::filesystem::path folder = TESSARO_MD3_FIXTURES;
  std::ifstream manifest(folder / "MANIFEST");
  ASSERT_TRUE(manifest) << folder;
  TGLActor actor(nullptr);
  // The actor is loaded once from AI.MD3, which has 23 frames. Each damaged file is then loaded
  // over it and must leave it unchanged.
  Load(actor, Resource("AIMD3"), "AI.MD3");
  int good = 0, bad = 0;
  std::string line;
  while (std::getline(manifest, line)) {
    std::istringstream fields(line);
    std::string file, verdict, shows;
    std::getline(fields, file, '|');
    std::getline(fields, verdict, '|');
    std::getline(fields, shows);
    std::ifstream in(folder / file, std::ios::binary);
    // Reads the whole fixture into a string, byte for byte.
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (verdict == "good") {
      // Good files go into a fresh free form, so the actor keeps the model it was first loaded
      // with.
      TGLFreeForm freeForm(nullptr);
      EXPECT_NO_THROW(Load(freeForm, bytes, file)) << file << ": " << shows;
      ++good;
      continue;
    }
    EXPECT_THROW(Load(actor, bytes, file), EInvalidVectorFile) << file << ": " << shows;
    EXPECT_EQ(actor.MeshObjects().Count(), 1) << file;
    EXPECT_EQ(actor.FrameCount(), 23) << file;
    ++bad;
  }
  // These lower bounds stop an empty or truncated manifest from passing without testing anything.
  EXPECT_GE(good, 2);
  EXPECT_GE(bad, 10);
}
