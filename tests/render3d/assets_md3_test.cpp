// The MD3 reader: records turned into morphable mesh objects, and a table of damaged files
// that must each raise and leave the mesh as it was.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "render3d/assets/filemd3.h"
#include "render3d/assets/glactor.h"
#include "render3d/assets/glfilemd3.h"
#include "tests/render3d/md3writer.h"

using namespace gl3d;
using namespace tessaro::test;

namespace {

// The default ".MD3" name lets the format registry pick the MD3 reader.
void Load(TGLBaseMesh& mesh, const std::string& bytes, const std::string& name = "MODEL.MD3") {
  TMemoryStream stream(bytes);
  mesh.LoadFromStream(name, stream);
}

// Returns the mesh's first object viewed as a morphable object. The expectations report the case
// where there is not exactly one such object.
TMorphableMeshObject& OnlyObject(TGLBaseMesh& mesh) {
  EXPECT_EQ(mesh.MeshObjects().Count(), 1);
  auto* object = dynamic_cast<TMorphableMeshObject*>(mesh.MeshObjects().ItemAt(0));
  EXPECT_NE(object, nullptr);
  return *object;
}

// A file of `surfaces` surfaces without triangles, each declaring `vertices` vertices in one
// frame whose texture coordinates and vertices all lie in one shared block at the end: one
// surface is well formed, more surfaces claim that block again and again.
std::string SurfacesSharingOneBlock(int surfaces, std::int32_t vertices) {
  TMD3TestModel model;
  model.surfaces.assign(std::size_t(surfaces), TMD3TestSurface{});
  std::size_t first = 0;
  std::string bytes = WriteTestMD3(model, &first);
  // Every surface is a copy of one default surface, so the bytes after `first` divide evenly among
  // them.
  const std::size_t surfaceSize = (bytes.size() - first) / std::size_t(surfaces);
  // The shared block begins at the file's old end.
  const std::size_t block = bytes.size();
  // The block holds 16 bytes per vertex, 8 for texture coordinates and 8 for the single frame's
  // vertex record. For example, 256 vertices take 4096 bytes, with the vertices starting 2048
  // bytes in.
  bytes.append(std::size_t(16 * vertices), '\0');
  for (int s = 0; s < surfaces; ++s) {
    const std::size_t at = first + std::size_t(s) * surfaceSize;
    SetInt32(bytes, at + kSurfaceVertices, vertices);
    // Offsets are relative to the surface's start. A surface at byte 200 with the block at 1000
    // stores 800.
    SetInt32(bytes, at + kSurfaceTexCoordsAt, std::int32_t(block - at));
    SetInt32(bytes, at + kSurfaceVerticesAt, std::int32_t(block - at + 8 * std::size_t(vertices)));
  }
  return bytes;
}

// A model of `frames` frames and `surfaces` surfaces without vertices: each surface still
// becomes one morph target per frame.
TMD3TestModel EmptySurfaces(int frames, int surfaces) {
  TMD3TestModel model;
  model.frames = frames;
  TMD3TestSurface empty;
  // Each surface's frame count must match the model's. A surface with fewer frames is rejected
  // further down.
  empty.frames = frames;
  model.surfaces.assign(std::size_t(surfaces), empty);
  return model;
}

}  // namespace

TEST(MD3, AModelWithoutSurfacesAddsNoMeshObject) {
  TMD3TestModel model;
  model.frames = 2;
  TGLFreeForm freeForm(nullptr);
  Load(freeForm, WriteTestMD3(model));
  // A file with frames but no surfaces loads without error and adds nothing.
  EXPECT_EQ(freeForm.MeshObjects().Count(), 0);
}

TEST(MD3, OneFrameGivesOneNamedTargetShownAfterLoading) {
  TGLFreeForm freeForm(nullptr);
  Load(freeForm, WriteTestMD3(OneTriangle(1, "1")), "model.md3");
  TMorphableMeshObject& object = OnlyObject(freeForm);
  // The surface name "1" names the object. It is also used in the target name "1[0]" and the face
  // group's material.
  EXPECT_EQ(object.Name(), "1");
  EXPECT_EQ(object.Mode(), momFaceGroups);
  ASSERT_EQ(object.MorphTargets().Count(), 1);
  EXPECT_EQ(object.MorphTargets().ItemAt(0)->Name(), "1[0]");
  ASSERT_EQ(object.Vertices().Count(), 3);
  // Vertex (64, -128, 32) in units of 1/64.
  const TAffineVector v = object.Vertices().GetItem(0);
  // Each coordinate is divided by 64, so 64 becomes 1, -128 becomes -2 and 32 becomes 0.5.
  EXPECT_EQ(v.x, 1);
  EXPECT_EQ(v.y, -2);
  EXPECT_EQ(v.z, 0.5f);
  auto* group = dynamic_cast<TFGIndexTexCoordList*>(object.FaceGroups().ItemAt(0));
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->MaterialName(), "1");
}

TEST(MD3, TrianglesAreTurnedAndTextureCoordinatesFlipped) {
  TGLFreeForm freeForm(nullptr);
  Load(freeForm, WriteTestMD3(OneTriangle()));
  auto* group = dynamic_cast<TFGIndexTexCoordList*>(OnlyObject(freeForm).FaceGroups().ItemAt(0));
  ASSERT_NE(group, nullptr);
  ASSERT_EQ(group->VertexIndices().Count(), 3);
  // The expected values are those after the reader reverses each triangle's winding and flips the
  // texture coordinates.
  const int corners[3] = {0, 2, 1};
  const float st[3][2] = {{0, 1}, {0, 0}, {1, 1}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(group->VertexIndices().GetItem(i), corners[i]) << i;
    EXPECT_EQ(group->TexCoords().GetItem(i).x, st[i][0]) << i;
    EXPECT_EQ(group->TexCoords().GetItem(i).y, st[i][1]) << i;
  }
}

TEST(MD3, NormalsDecodeFromTheirTwoBytes) {
  // Both angle bytes at 0 decode to straight up, (0, 0, 1).
  const TAffineVector up = DecodeMD3Normal(0, 0);
  EXPECT_FLOAT_EQ(up.x, 0);
  EXPECT_FLOAT_EQ(up.y, 0);
  EXPECT_FLOAT_EQ(up.z, 1);
  const TAffineVector side = DecodeMD3Normal(64, 0);  // just over a quarter turn
  EXPECT_NEAR(side.x, 1, 1e-3);
  EXPECT_NEAR(side.y, 0, 1e-6);
  EXPECT_LT(side.z, 0);
  // The angle is 2π·64/255, about 1.577 radians. That is just past π/2, so z is about -0.006 and x
  // is close to 1.
  EXPECT_NEAR(side.z, std::cos(2 * M_PI * 64 / 255), 1e-6);
  TGLFreeForm freeForm(nullptr);
  Load(freeForm, WriteTestMD3(OneTriangle()));
  const TAffineVector loaded = OnlyObject(freeForm).Normals().GetItem(1);  // bytes (64, 0)
  EXPECT_NEAR(loaded.x, side.x, 1e-6);
}

TEST(MD3, SurfaceNamesStopAtTheirZeroAndLoseTheirBlanks) {
  struct TCase {
    std::string raw, expected;
  };
  // The cases cover these rules: blanks and control characters are trimmed from both ends, reading
  // stops at the first zero byte, and a name filling all 64 bytes with no zero is kept whole.
  const TCase cases[] = {
      {"  torso  ", "torso"},
      {std::string("legs\0garbage", 12), "legs"},
      {"\t head\x01", "head"},
      {std::string(64, 'n'), std::string(64, 'n')},
  };
  for (const TCase& c : cases) {
    TGLFreeForm freeForm(nullptr);
    // Each raw name is written into a two-frame single-triangle model. Only the object and target
    // names are checked.
    Load(freeForm, WriteTestMD3(OneTriangle(2, c.raw)));
    TMorphableMeshObject& object = OnlyObject(freeForm);
    EXPECT_EQ(object.Name(), c.expected);
    // Each target is named after its surface, followed by its frame index in brackets.
    EXPECT_EQ(object.MorphTargets().ItemAt(1)->Name(), c.expected + "[1]");
  }
}

TEST(MD3, EveryFrameBecomesAMorphTargetAndTagsAreKept) {
  TMD3TestModel model = OneTriangle(3);
  model.tags = 2;
  const std::string bytes = WriteTestMD3(model);
  TFileMD3 file;
  TMemoryStream stream(bytes);
  file.LoadFromStream(stream);
  // With 3 frames, there are 2 tags per frame, so 6 tags in all. Three vertices per frame also
  // give 9 stored vertex records.
  EXPECT_EQ(file.Frames.size(), 3u);
  EXPECT_EQ(file.Tags.size(), 6u);
  ASSERT_EQ(file.MeshData.size(), 1u);
  EXPECT_EQ(file.MeshData[0].vertices.size(), 9u);

  TGLActor actor(nullptr);
  Load(actor, bytes);
  EXPECT_EQ(actor.FrameCount(), 3);
  EXPECT_EQ(actor.EndFrame(), 2);
  const TMeshMorphTarget* last = OnlyObject(actor).MorphTargets().ItemAt(2);
  // The last target holds frame 2's own positions, not a copy of frame 0's.
  EXPECT_EQ(last->Vertices().GetItem(0).z, 2.5f);
}

TEST(MD3, SeveralSurfacesEachBecomeAMeshObject) {
  TMD3TestModel model = OneTriangle(2, "head");
  model.tags = 1;
  // The middle surface has no vertices, yet still gets one empty target for each of the model's 2
  // frames.
  model.surfaces.push_back(EmptySurfaces(2, 1).surfaces[0]);
  model.surfaces.back().rawName = "nothing";
  model.surfaces.push_back(OneTriangle(2, "legs").surfaces[0]);
  // Only the third surface gets a second triangle, so its face group counts 2.
  model.surfaces.back().triangles.push_back({2, 1, 0});
  TGLActor actor(nullptr);
  Load(actor, WriteTestMD3(model));
  ASSERT_EQ(actor.MeshObjects().Count(), 3);
  EXPECT_EQ(actor.FrameCount(), 2);
  const char* names[] = {"head", "nothing", "legs"};
  const int vertices[] = {3, 0, 3};
  for (int i = 0; i < 3; ++i) {
    auto* object = dynamic_cast<TMorphableMeshObject*>(actor.MeshObjects().ItemAt(i));
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->Name(), names[i]);
    ASSERT_EQ(object->MorphTargets().Count(), 2) << names[i];
    EXPECT_EQ(object->MorphTargets().ItemAt(1)->Vertices().Count(), vertices[i]) << names[i];
  }
  EXPECT_EQ(actor.MeshObjects().ItemAt(2)->FaceGroups().ItemAt(0)->TriangleCount(), 2);

  // The shapes of the damaged files below, kept small enough to be well formed.
  TFileMD3 file;
  TMemoryStream oneSharer(SurfacesSharingOneBlock(1, 256));
  file.LoadFromStream(oneSharer);
  ASSERT_EQ(file.MeshData.size(), 1u);
  EXPECT_EQ(file.MeshData[0].vertices.size(), 256u);
  // Two empty surfaces in 64 frames load cleanly. The damaged table's 64-by-64 case is the one
  // that must fail.
  TMemoryStream fewEmpty(WriteTestMD3(EmptySurfaces(64, 2)));
  file.LoadFromStream(fewEmpty);
  EXPECT_EQ(file.MeshData.size(), 2u);
}

TEST(MD3, AMaterialLibraryGetsAMaterialPerSurfaceName) {
  TGLMaterialLibrary library;
  TGLFreeForm freeForm(nullptr);
  freeForm.SetMaterialLibrary(&library);
  Load(freeForm, WriteTestMD3(OneTriangle(1, "skin")));
  // Loading the same surface name a second time reuses the library's material instead of adding
  // another.
  Load(freeForm, WriteTestMD3(OneTriangle(1, "skin")));
  ASSERT_EQ(library.Materials().Count(), 1);
  EXPECT_EQ(library.Materials().ItemAt(0)->Name(), "skin");
  EXPECT_TRUE(library.Materials().ItemAt(0)->Material().Texture().Enabled());
}

TEST(MD3, DamagedFilesRaiseAndLeaveTheMeshAsItWas) {
  std::size_t surface = 0;
  // `surface` receives the byte offset of the first surface.
  const std::string good = WriteTestMD3(OneTriangle(2), &surface);
  // Each damaged case copies the good file and overwrites one 32-bit field.
  auto changed = [&](std::size_t at, std::int32_t value) {
    std::string bytes = good;
    SetInt32(bytes, at, value);
    return bytes;
  };
  struct TCase {
    const char* what;
    std::string bytes;
  };
  // This is the first triangle's record. Its three corner indices are 32-bit values, so +4 reaches
  // the second corner.
  const std::size_t triangleAt = surface + 108 + 68;
  // Every case must raise EInvalidVectorFile both from the raw file reader and from a mesh load.
  const TCase cases[] = {
      {"no bytes", ""},
      {"the header cut short", good.substr(0, 60)},
      {"the frames cut short", good.substr(0, kMD3HeaderSize + 20)},
      {"the vertices cut short", good.substr(0, good.size() - 3)},
      {"a negative frame count", changed(kMD3FrameCount, -1)},
      {"a frame count of 2^31 - 1", changed(kMD3FrameCount, 0x7FFFFFFF)},
      {"a tag count of 2^30", changed(kMD3TagCount, 1 << 30)},
      {"a negative surface count", changed(kMD3SurfaceCount, -3)},
      {"a surface count of 1000 with one present", changed(kMD3SurfaceCount, 1000)},
      {"a vertex count past the file", changed(surface + kSurfaceVertices, 0x10000000)},
      {"a vertex count of 2^31 - 1", changed(surface + kSurfaceVertices, 0x7FFFFFFF)},
      {"a negative triangle count", changed(surface + kSurfaceTriangles, -5)},
      {"a shader count past the file", changed(surface + kSurfaceShaders, 1 << 24)},
      {"a surface frame count of 2^31 - 1", changed(surface + kSurfaceFrames, 0x7FFFFFFF)},
      {"a triangle offset past the end", changed(surface + kSurfaceTrianglesAt, 1 << 20)},
      {"a texture coordinate offset before the file",
       changed(surface + kSurfaceTexCoordsAt, -100000)},
      {"a vertex offset before the file", changed(surface + kSurfaceVerticesAt, -4096)},
      {"a surface end of 0 with two surfaces",
       [&] {
         // The end offset is set to 0 while the header claims two surfaces, so the second surface
         // is placed where the first one starts.
         std::string bytes = changed(surface + kSurfaceEnd, 0);
         SetInt32(bytes, kMD3SurfaceCount, 2);
         return bytes;
       }()},
      {"a surface end past the file", changed(surface + kSurfaceEnd, 1 << 20)},
      {"a surface with fewer frames than the model", changed(surface + kSurfaceFrames, 1)},
      {"a triangle naming vertex 3 of 3", changed(triangleAt + 4, 3)},
      {"a triangle naming vertex -1", changed(triangleAt, -1)},
      // Each block alone lies inside the file; together they ask for far more than it holds.
      {"two surfaces sharing one block of records", SurfacesSharingOneBlock(2, 256)},
      {"40 surfaces sharing one block of records", SurfacesSharingOneBlock(40, 256)},
      {"a surface whose vertices overlay its texture coordinates",
       [] {
         std::string bytes = SurfacesSharingOneBlock(1, 256);
         const std::size_t at = kMD3HeaderSize + 56,
                           block = bytes.size() - 16 * 256;  // after one frame
         // The vertex offset is pointed at the block's start, so the vertices sit on top of the
         // 256 texture coordinates.
         SetInt32(bytes, at + kSurfaceVerticesAt, std::int32_t(block - at));
         // The file is cut 2048 bytes into the block. The texture coordinates are complete, and
         // the vertex records can only be read from inside them.
         return bytes.substr(0, block + 8 * 256);
       }()},
      {"64 surfaces without vertices in 64 frames", WriteTestMD3(EmptySurfaces(64, 64))},
  };
  TGLActor actor(nullptr);
  // The actor holds a 4-frame model named "kept", standing on frame 2. Every rejected load must
  // leave its name, frame count and current frame as they were.
  Load(actor, WriteTestMD3(OneTriangle(4, "kept")));
  actor.SetCurrentFrame(2);
  for (const TCase& c : cases) {
    TMemoryStream stream(c.bytes);
    TFileMD3 file;
    EXPECT_THROW(file.LoadFromStream(stream), EInvalidVectorFile) << c.what;
    EXPECT_THROW(Load(actor, c.bytes), EInvalidVectorFile) << c.what;
    ASSERT_EQ(actor.MeshObjects().Count(), 1) << c.what;
    EXPECT_EQ(actor.MeshObjects().ItemAt(0)->Name(), "kept") << c.what;
    EXPECT_EQ(actor.FrameCount(), 4) << c.what;
    EXPECT_EQ(actor.CurrentFrame(), 2) << c.what;
  }
  // The well-formed file itself loads.
  Load(actor, good);
  // A well-formed load does replace the model, and the frame count drops from 4 to 2.
  EXPECT_EQ(actor.FrameCount(), 2);
}

TEST(MD3, TheReaderCannotWrite) {
  TGLFreeForm freeForm(nullptr);
  Load(freeForm, WriteTestMD3(OneTriangle()));
  TMemoryStream out;
  // Saving with the MD3 format writes no bytes, since its capabilities are read-only.
  freeForm.SaveToStream("copy.md3", out);
  EXPECT_EQ(out.Bytes().size(), 0u);
  EXPECT_EQ(TGLMD3VectorFile(nullptr).AccessCapabilities(), unsigned(dfcRead));
}
