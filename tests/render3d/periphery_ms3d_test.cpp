// MS3D model files: mesh objects, face groups by material, texture coordinates, skeletons
// whose frames move the skinned vertices of an actor, and a table of malformed files that are
// refused with the mesh and its material library left as they were.
#include <gtest/gtest.h>

#include <cstdio>
#include <limits>
#include <memory>
#include <string>

#include "render3d/assets/glactor.h"
#include "render3d/assets/glmesh.h"
#include "render3d/periphery/filems3d.h"
#include "render3d/periphery/glfilems3d.h"
#include "render3d/scene/glmaterial.h"
#include "render3d/scene/glscenebuffer.h"
#include "tests/render3d/ms3dwriter.h"

using namespace gl3d;
using tessaro::test::TMS3DFixture;

namespace {

// The reader registers its format when its unit is linked in.
const TVectorFileClass ms3dReader = VectorFileClassOf<TGLMS3DVectorFile>();

// root is bound to the scene's object tree; scene is declared first, so it exists before the
// reference is taken.
struct TSceneFixture {
  TGLScene scene;
  TGLSceneRootObject& root = scene.Objects();
};

// Wraps the bytes in a memory stream and loads them under the name model.ms3d, so each test varies
// only the bytes; any exception from the reader passes straight through to the test.
void Load(TGLBaseMesh& mesh, const std::string& bytes) {
  TMemoryStream stream(bytes);
  mesh.LoadFromStream("model.ms3d", stream);
}

// A quad of two triangles in two groups.
TMS3DFixture Quad() {
  TMS3DFixture m;
  m.vertices = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
  TMS3DFixture::Triangle a{{0, 1, 2}};
  // Only triangle a gets texture coordinates, s and t for each of its three corners; the second
  // triangle keeps the fixture's defaults.
  a.s = {0.25f, 1, 1};
  a.t = {0.75f, 0, 1};
  m.triangles = {a, {{0, 2, 3}}};
  // Each group holds one triangle and names no material.
  m.groups = {{"first", {0}}, {"second", {1}}};
  return m;
}

// An arm: joint "root" at the origin and joint "elbow" one unit up the y axis, turning a
// quarter turn about z in its one key frame; vertex 1 hangs on the elbow.
TMS3DFixture Arm() {
  TMS3DFixture m;
  // The fourth value is the joint a vertex hangs on: vertex 0 on joint 0, the root, and vertices 1
  // and 2 on joint 1, the elbow.
  m.vertices = {{0, 0, 0, 0}, {1, 1, 0, 1}, {0, 1, 0, 1}};
  m.triangles = {{{0, 1, 2}}};
  m.groups = {{"arm", {0}}};
  TMS3DFixture::Joint root{"root", "", {0, 0, 0}, {0, 0, 0}, {}, {}};
  // The parent is written ROOT while the joint is named root, yet the skeleton test expects the
  // elbow's owner to be the root, so parent names match without regard to case. The third field is
  // the rest rotation and the fourth the rest position, as the keyless-joint test shows.
  TMS3DFixture::Joint elbow{"elbow", "ROOT", {0, 0, 0}, {0, 1, 0}, {}, {}};
  // One rotation key at time 0 of pi/2 about z, paired with a zero translation key.
  elbow.rotationKeys = {{0, {0, 0, float(M_PI / 2)}}};
  elbow.translationKeys = {{0, {0, 0, 0}}};
  m.joints = {root, elbow};
  return m;
}

}  // namespace

TEST(MS3DFile, MeshWithoutFaces) {
  TSceneFixture f;
  auto* mesh = f.root.AddNewChild<TGLFreeForm>();
  TMS3DFixture m;
  m.vertices = {{1, 2, 3}, {4, 5, 6}};
  Load(*mesh, m.Bytes());
  // Vertices alone are enough for one mesh object.
  ASSERT_EQ(mesh->MeshObjects().Count(), 1);
  TMeshObject* object = mesh->MeshObjects().ItemAt(0);
  EXPECT_EQ(object->Vertices().Count(), 2);
  EXPECT_EQ(object->Vertices().GetItem(1).y, 5);
  EXPECT_EQ(object->FaceGroups().Count(), 0);
  // With no triangles the object still takes face-group mode, with an empty list of groups.
  EXPECT_EQ(object->Mode(), momFaceGroups);
}

TEST(MS3DFile, CornersAndGroups) {
  TSceneFixture f;
  auto* mesh = f.root.AddNewChild<TGLFreeForm>();
  Load(*mesh, Quad().Bytes());
  TMeshObject* object = mesh->MeshObjects().ItemAt(0);
  ASSERT_EQ(object->FaceGroups().Count(), 1) << "groups without material share one face group";
  auto* group = dynamic_cast<TFGVertexNormalTexIndexList*>(object->FaceGroups().ItemAt(0));
  ASSERT_NE(group, nullptr);
  // Two triangles of three corners give six indices; index 4 is the second corner of triangle {0,
  // 2, 3}, which is vertex 2.
  EXPECT_EQ(group->VertexIndices().Count(), 6);
  EXPECT_EQ(group->VertexIndices().GetItem(4), 2);
  const TAffineVector st = object->TexCoords().GetItem(group->TexCoordIndices().GetItem(0));
  EXPECT_EQ(st.x, 0.25f);
  // The first corner's t, 0.75 in the file, comes back as -0.75: the reader flips the sign of t
  // and keeps s.
  EXPECT_EQ(st.y, -0.75f);
  EXPECT_EQ(object->Normals().Count(), 6) << "a normal per corner";

  // With a library, groups of one material end in one face group, in group order. The
  // material names no texture: a mesh that ignores missing textures makes it a plain one.
  TGLMaterialLibrary library;
  // The library is attached before the reload, so the group's material is created in it.
  mesh->SetMaterialLibrary(&library);
  mesh->IgnoreMissingTextures = true;
  TMS3DFixture m = Quad();
  m.materials = {{"wood", ""}};
  m.materials[0].shininess = 12.5f;
  m.materials[0].transparency = 0.5f;
  // Both groups name material 0, so they end up in one face group named after it.
  m.groups[0].material = 0;
  m.groups[1].material = 0;
  Load(*mesh, m.Bytes());
  object = mesh->MeshObjects().ItemAt(0);
  ASSERT_EQ(object->FaceGroups().Count(), 1);
  EXPECT_EQ(object->FaceGroups().ItemAt(0)->MaterialName(), "wood");
  TGLLibMaterial* wood = library.LibMaterialByName("wood");
  ASSERT_NE(wood, nullptr);
  EXPECT_EQ(wood->Material().FrontProperties().Shininess(), 12)
      << "a half goes to the even neighbour";
  EXPECT_EQ(wood->Material().BlendingMode(), bmTransparency);
  EXPECT_FLOAT_EQ(wood->Material().FrontProperties().Diffuse().Red(), 0.8f);
  // Detaches the library before it goes out of scope: library is destroyed before f, which owns
  // the mesh.
  mesh->SetMaterialLibrary(nullptr);
}

TEST(MS3DFile, SkeletonMovesTheSkinnedVertices) {
  TSceneFixture f;
  auto* actor = f.root.AddNewChild<TGLActor>();
  // The child joint comes first in the file: it is placed once its parent exists.
  TMS3DFixture m = Arm();
  // Swapping makes the elbow joint 0 and the root joint 1, so the elbow names a parent that is
  // read after it.
  std::swap(m.joints[0], m.joints[1]);
  // Remaps each vertex's joint index to follow the swap, so every vertex stays on the same joint
  // as before.
  for (auto& v : m.vertices) v.bone = v.bone == 0 ? 1 : 0;
  // Joint index 255 names no joint; this vertex at (5, 5, 5) checks that unbound vertices stay
  // put.
  m.vertices.push_back({5, 5, 5, 255});
  Load(*actor, m.Bytes());
  ASSERT_EQ(actor->MeshObjects().Count(), 1);
  auto* skinned = dynamic_cast<TSkeletonMeshObject*>(actor->MeshObjects().ItemAt(0));
  ASSERT_NE(skinned, nullptr);
  TSkeleton& skeleton = actor->Skeleton();
  ASSERT_EQ(skeleton.Frames().Count(), 2) << "the rest pose and one key frame";
  TSkeletonBone* elbow = skeleton.BoneByName("elbow");
  ASSERT_NE(elbow, nullptr);
  // Bone IDs follow the order of joints in the file, so the elbow, read first, is 0.
  EXPECT_EQ(elbow->BoneID(), 0);
  EXPECT_EQ(elbow->Owner(), skeleton.BoneByName("root"));

  // Frame 0 is the rest pose; frame 1 holds the key at time 0.
  skeleton.SetCurrentFrame(*skeleton.Frames().ItemAt(1));
  skeleton.DeformMeshes(false);
  // Vertex 1 sat one unit right of the elbow; a quarter turn about z puts it above.
  const TAffineVector moved = skinned->Vertices().GetItem(1);
  EXPECT_NEAR(moved.x, 0, 1e-5);
  // Worked through: vertex 1 at (1, 1, 0) lies (1, 0, 0) from the elbow at (0, 1, 0); a quarter
  // turn about z makes that offset (0, 1, 0), and adding the elbow gives (0, 2, 0).
  EXPECT_NEAR(moved.y, 2, 1e-5);
  EXPECT_NEAR(skinned->Vertices().GetItem(0).x, 0, 1e-5) << "the root did not move";
  const TAffineVector unbound = skinned->Vertices().GetItem(3);
  EXPECT_NEAR(unbound.x, 5, 1e-5) << "a vertex bound to no joint keeps its place";
  EXPECT_NEAR(unbound.y, 5, 1e-5);
}

TEST(MS3DFile, FreeFormsHaveNoSkeleton) {
  TSceneFixture f;
  auto* mesh = f.root.AddNewChild<TGLFreeForm>();
  // The same skinned file loaded into a free form gives a plain mesh object and an empty skeleton.
  Load(*mesh, Arm().Bytes());
  EXPECT_EQ(dynamic_cast<TSkeletonMeshObject*>(mesh->MeshObjects().ItemAt(0)), nullptr);
  EXPECT_EQ(mesh->Skeleton().Frames().Count(), 0);
  EXPECT_EQ(mesh->Skeleton().RootBones().Count(), 0);
}

TEST(MS3DFile, JointsWithoutKeysHoldTheirRestPose) {
  TSceneFixture f;
  auto* actor = f.root.AddNewChild<TGLActor>();
  TMS3DFixture m = Arm();
  // A third joint, child of root, with rest rotation (0.5, 0, 0) and rest position (2, 0, 0).
  TMS3DFixture::Joint still{"still", "root", {0.5f, 0, 0}, {2, 0, 0}, {}, {}};
  still.rotationKeys = {{0, {1, 1, 1}}};  // no translation keys: not animated
  m.joints.push_back(still);
  // A second key on the elbow at time 1 gives three frames: the rest pose and the key frames at
  // times 0 and 1.
  m.joints[1].rotationKeys.push_back({1, {0, 0, 0}});
  m.joints[1].translationKeys.push_back({1, {0, 0, 0}});
  Load(*actor, m.Bytes());
  TSkeleton& skeleton = actor->Skeleton();
  ASSERT_EQ(skeleton.Frames().Count(), 3);
  for (int k = 0; k < 3; ++k) {
    TSkeletonFrame* frame = skeleton.Frames().ItemAt(k);
    ASSERT_EQ(frame->Position().Count(), 3) << "every frame holds every bone";
    // Bone 2 is the still joint: its rest position and rotation appear in every frame, and its
    // lone rotation key (1, 1, 1) never does.
    EXPECT_EQ(frame->Position().GetItem(2).x, 2) << k;
    EXPECT_EQ(frame->Rotation().GetItem(2).x, 0.5f) << k;
  }
}

TEST(MS3DFile, NamesWithoutTheirZeroAreCutAtTheirField) {
  TSceneFixture f;
  auto* actor = f.root.AddNewChild<TGLActor>();
  TMS3DFixture m = Arm();
  // Forty characters, eight more than the 32 the joint name field holds.
  const std::string longName(40, 'j');
  m.joints[0].name = longName;
  // The parent name is cut the same way, so the elbow still finds the root under the shortened
  // name.
  m.joints[1].parent = longName;
  Load(*actor, m.Bytes());
  TSkeletonBone* root = actor->Skeleton().BoneByID(0);
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->Name(), std::string(32, 'j'));
  EXPECT_EQ(actor->Skeleton().BoneByName("elbow")->Owner(), root);
}

TEST(MS3DFile, MalformedFilesChangeNothing) {
  struct TCase {
    const char* what;
    std::string bytes;
    std::string text;  // start of the error's text, when it is ours
  };
  // Builds the arm, applies one change to the fixture and returns its bytes, so each case differs
  // from a good file in one place.
  auto with = [](auto change) {
    TMS3DFixture m = Arm();
    change(m);
    return m.Bytes();
  };
  // The cut points below are taken from this good file's bytes; bytes 14 and 15, replaced in one
  // case, hold the vertex count that follows the header.
  const std::string arm = Arm().Bytes();
  const TCase cases[] = {
      {"empty", "", ""},
      {"cut in the header", arm.substr(0, 10), ""},
      {"cut in the vertices", arm.substr(0, 30), "MS3D file too short for its vertices"},
      {"cut in the joints", arm.substr(0, arm.size() - 20), ""},
      {"vertex count past the data", arm.substr(0, 14) + TMS3DFixture::U16(60000) + arm.substr(16),
       "MS3D file too short for its vertices"},
      {"triangle names a missing vertex", with([](TMS3DFixture& m) { m.triangles[0].v[2] = 9; }),
       "MS3D triangle names vertex 9 of 3"},
      {"group names a missing triangle", with([](TMS3DFixture& m) {
         // Triangle 0 exists; 4 is past the single triangle.
         m.groups[0].triangles = {0, 4};
       }),
       "MS3D group names triangle 4 of 1"},
      {"group names a missing material", with([](TMS3DFixture& m) { m.groups[0].material = 3; }),
       "MS3D group names material 3 of 0"},
      {"vertex names a missing joint", with([](TMS3DFixture& m) { m.vertices[0].bone = 7; }),
       "MS3D vertex names joint 7 of 2"},
      {"joints are their own parents", with([](TMS3DFixture& m) { m.joints[0].parent = "elbow"; }),
       "MS3D joints are their own ancestors"},
      {"texture file missing", with([](TMS3DFixture& m) {
         // A material whose texture file does not exist, given to the only group.
         m.materials = {{"skin", "/nonexistent/skin.bmp"}};
         m.groups[0].material = 0;
       }),
       "Texture file not found: /nonexistent/skin.bmp"},
      {"material without a texture", with([](TMS3DFixture& m) {
         // An empty texture name fails too: this actor does not ignore missing textures, and the
         // message ends at the empty name.
         m.materials = {{"skin", ""}};
         m.groups[0].material = 0;
       }),
       "Texture file not found: "},
      // A NaN shininess has no whole value for the material; no other number may be one either.
      {"shininess not a number", with([](TMS3DFixture& m) {
         m.materials = {{"skin", ""}};
         // The NaN is refused when the materials are read, before it could become a whole
         // shininess.
         m.materials[0].shininess = std::numeric_limits<float>::quiet_NaN();
         m.groups[0].material = 0;
       }),
       "MS3D file holds a number that is not finite in its materials"},
      {"vertex at infinity",
       with([](TMS3DFixture& m) { m.vertices[1].y = std::numeric_limits<float>::infinity(); }),
       "MS3D file holds a number that is not finite in its vertices"},
      {"key frame not a number", with([](TMS3DFixture& m) {
         // The NaN sits in the y of the elbow's only rotation key, paired with a translation key
         // as in the good arm.
         m.joints[1].rotationKeys = {{0, {0, std::numeric_limits<float>::quiet_NaN(), 0}}};
         m.joints[1].translationKeys = {{0, {0, 0, 0}}};
       }),
       "MS3D file holds a number that is not finite in its key frames"},
  };
  TSceneFixture f;
  auto* actor = f.root.AddNewChild<TGLActor>();
  TGLMaterialLibrary library;
  actor->SetMaterialLibrary(&library);
  TMS3DFixture good = Quad();
  good.vertices.push_back({7, 7, 7});
  // A good model is loaded first: the quad with a fifth vertex and no joints, so after every
  // refused file the checks below expect 5 vertices, no frames and this material count.
  Load(*actor, good.Bytes());
  const int materials = library.Materials().Count();
  for (const TCase& c : cases) {
    try {
      Load(*actor, c.bytes);
      ADD_FAILURE() << c.what << " was accepted";
    } catch (const std::exception& e) {
      // Cases with empty text only need to fail; their message is not checked.
      if (!c.text.empty()) {
        EXPECT_EQ(std::string(e.what()), c.text) << c.what;
      }
    }
    // After each refusal the previously loaded mesh, its skeleton and the library are unchanged.
    ASSERT_EQ(actor->MeshObjects().Count(), 1) << c.what;
    EXPECT_EQ(actor->MeshObjects().ItemAt(0)->Vertices().Count(), 5) << c.what;
    EXPECT_EQ(actor->Skeleton().Frames().Count(), 0) << c.what;
    EXPECT_EQ(library.Materials().Count(), materials) << c.what;
  }
  // Detached before the library, declared after the actor's scene, is destroyed.
  actor->SetMaterialLibrary(nullptr);
}

TEST(MS3DFile, RegisteredFormat) {
  // Looked up by the extension in capitals; the class name shows which reader answers.
  const TVectorFileClass* reader = GetVectorFileFormats().FindExtension("MS3D");
  ASSERT_NE(reader, nullptr);
  EXPECT_EQ(reader->className, "TGLMS3DVectorFile");
}
