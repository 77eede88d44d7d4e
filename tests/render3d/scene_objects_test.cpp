// Scene objects without a rendering context: orientation, orbiting, hierarchy, light slots,
// change notification, camera projection and ray tests.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "render3d/opengl/glcallrecorder.h"
#include "render3d/scene/globjects.h"
#include "render3d/scene/glscenebuffer.h"

using namespace gl3d;

namespace {
void ExpectOrthonormal(TGLBaseSceneObject& o) {
  const THomogVector d = o.Direction().AsVector(), u = o.Up().AsVector();
  EXPECT_NEAR(HomogLengthXYZ(d), 1, 1e-5);
  EXPECT_NEAR(HomogLengthXYZ(u), 1, 1e-5);
  EXPECT_NEAR(HomogDot(d, u), 0, 1e-5);
}

// The reference member is declared after the scene, so it is bound only once the scene has been
// constructed; swapping the two members would bind it to an unconstructed scene.
struct TSceneFixture {
  TGLScene scene;
  TGLSceneRootObject& root = scene.Objects();
};
}  // namespace

TEST(SceneObject, DirectionAndUpStayOrthonormal) {
  TSceneFixture f;
  auto* o = f.root.AddNewChild<TGLDummyCube>();
  o->SetDirection({1, 1, 0, 0});
  ExpectOrthonormal(*o);
  // The vector (1, 1, 0) normalised has x = 1/√2 = √0.5 ≈ 0.7071, so the setter is expected to
  // normalise what it is given.
  EXPECT_NEAR(o->Direction().X(), std::sqrt(0.5), 1e-6);

  // A null vector is ignored by the setter and replaced when written straight in.
  o->Direction().SetVectorXYZ(0, 0, 0);
  // The replacement is checked only through its Z component, which must be exactly 1.
  EXPECT_EQ(o->Direction().Z(), 1);
  ExpectOrthonormal(*o);

  // Parallel to Up: the fall-back right vectors keep the pair apart.
  o->Direction().SetVectorXYZ(o->Up().X(), o->Up().Y(), o->Up().Z());
  ExpectOrthonormal(*o);
  o->Up().SetVectorXYZ(0, 0, 0);
  ExpectOrthonormal(*o);

  // A fixed seed makes any failing random vector reproducible.
  std::mt19937 rng(12345);
  std::uniform_real_distribution<float> any(-1, 1);
  // Odd iterations set Direction and even ones set Up, 100 of each, so random near-null or
  // near-parallel inputs reach both setters.
  for (int i = 0; i < 200; ++i) {
    if (i % 2)
      o->SetDirection({any(rng), any(rng), any(rng), 0});
    else
      o->SetUp({any(rng), any(rng), any(rng), 0});
    ExpectOrthonormal(*o);
  }
}

TEST(SceneObject, AngleSetters) {
  TSceneFixture f;
  auto* o = f.root.AddNewChild<TGLDummyCube>();
  // 190 degrees is reported as 190 − 360 = −170.
  o->SetPitchAngle(190);
  EXPECT_FLOAT_EQ(o->PitchAngle(), -170);
  ExpectOrthonormal(*o);
  o->RollBy(30);
  ExpectOrthonormal(*o);
}

// The camera starts at (1, 2, 8) and the target at (1, 2, 3), 5 units apart; orbiting must keep
// that distance.
TEST(SceneObject, OrbitKeepsDistanceAndStopsShortOfThePole) {
  TSceneFixture f;
  auto* target = f.root.AddNewChild<TGLDummyCube>();
  target->SetPosition({1, 2, 3, 1});
  auto* camera = f.scene.Cameras().AddNewChild<TGLCamera>();
  camera->SetPosition({1, 2, 8, 1});
  camera->SetUp({0, 1, 0, 0});
  camera->SetDirection({0, 0, -1, 0});
  camera->SetTargetObject(target);
  camera->OrbitTarget(10, 30);
  const auto distance = [&] {
    return HomogLengthXYZ(HomogDifference(camera->GetWorldPosition(), target->GetWorldPosition()));
  };
  EXPECT_NEAR(distance(), 5, 1e-4);
  // Far over the pole: the angle from the up axis stops at 0.025 radians.
  camera->OrbitTarget(-400, 0);
  EXPECT_NEAR(distance(), 5, 1e-4);
  THomogVector offset = HomogDifference(camera->GetWorldPosition(), target->GetWorldPosition());
  HomogNormalizeInPlace(offset);
  EXPECT_NEAR(std::acos(HomogDot(offset, camera->GetWorldUp())), 0.025, 1e-4);
  // Even with a null object passed, the distance to the target is expected to stay 5.
  camera->OrbitAround(nullptr, 10, 10);
  EXPECT_NEAR(distance(), 5, 1e-4);
}

TEST(SceneObject, HierarchyOperations) {
  TSceneFixture f;
  auto* parent = f.root.AddNewChild<TGLDummyCube>();
  auto* a = parent->AddNewChild<TGLDummyCube>();
  auto* b = parent->AddNewChild<TGLDummyCube>();
  auto* c = parent->AddNewChild<TGLDummyCube>();
  // An index past the end puts the child last; with three children that is index 2, giving the
  // order b, c, a.
  a->SetIndex(99);
  EXPECT_EQ(parent->GetChild(2), a);
  EXPECT_EQ(a->GetIndex(), 2);
  auto* grand1 = b->AddNewChild<TGLDummyCube>();
  auto* grand2 = b->AddNewChild<TGLDummyCube>();
  // Detaching b with true hands its children to the parent, appended after the remaining c and a,
  // so the count becomes 2 + 2 = 4 with grand1 at 2 and grand2 at 3.
  parent->DetachChild(b, true);
  EXPECT_EQ(b->GetChildCount(), 0);
  ASSERT_EQ(parent->GetChildCount(), 4);
  EXPECT_EQ(parent->GetChild(2), grand1);
  EXPECT_EQ(parent->GetChild(3), grand2);
  // Asking a childless object for child 0 yields null rather than failing.
  EXPECT_EQ(c->GetChild(0), nullptr);
  // Once detached, b belongs to no parent, so the test frees it itself.
  delete b;

  // Pick names map back to their objects, and forget them when they go.
  const std::uint32_t name = c->PickName();
  EXPECT_EQ(TGLBaseSceneObject::FromPickName(name), c);
  delete c;
  EXPECT_EQ(TGLBaseSceneObject::FromPickName(name), nullptr);
}

namespace {
// Only x, y and z are compared; w is ignored.
void ExpectNear(const THomogVector& got, const THomogVector& want, double tolerance = 1e-4) {
  EXPECT_NEAR(got.x, want.x, tolerance);
  EXPECT_NEAR(got.y, want.y, tolerance);
  EXPECT_NEAR(got.z, want.z, tolerance);
}
}  // namespace

TEST(SceneObject, InverseWorldMatrixUndoesAParentThatDoesNotCommute) {
  TSceneFixture f;
  auto* parent = f.root.AddNewChild<TGLDummyCube>();
  parent->SetPosition({10, 0, 0, 1});
  auto* child = parent->AddNewChild<TGLCube>();
  child->SetUp({-1, 0, 0, 0});  // a quarter turn about z: local x points along world y
  // Local (1, 0, 0) turns to (0, 1, 0) under the quarter turn, then the parent's offset adds 10 on
  // x, giving (10, 1, 0).
  ExpectNear(child->LocalToWorld({1, 0, 0, 1}), {10, 1, 0, 1});
  ExpectNear(child->WorldToLocal({10, 1, 0, 1}), {1, 0, 0, 1});

  // Everything that goes through the inverse follows: containment, rays, world positions.
  EXPECT_TRUE(child->ContainsWorldPoint({10, 0.4f, 0, 1}));
  EXPECT_FALSE(child->ContainsWorldPoint({10, 1.4f, 0, 1}));
  THomogVector hit;
  // A ray falling from z = 5 meets the cube's top face at z = 0.5.
  ASSERT_TRUE(child->IntersectRay({10, 0, 5, 1}, {0, 0, -1, 0}, &hit));
  ExpectNear(hit, {10, 0, 0.5f, 1});
  auto* grandchild = child->AddNewChild<TGLDummyCube>();
  // Removing the parent's 10 on x leaves (2, 3, 1). Undoing the quarter turn makes local x = world
  // y = 3 and local y = −world x = −2, hence (3, −2, 1).
  grandchild->SetWorldPosition({12, 3, 1, 1});
  ExpectNear(grandchild->GetWorldPosition(), {12, 3, 1, 1});
  ExpectNear(grandchild->Position().AsVector(), {3, -2, 1, 1});
}

TEST(SceneObject, InverseWorldMatrixOfAThreeLevelChain) {
  TSceneFixture f;
  std::mt19937 rng(2024);
  std::uniform_real_distribution<float> any(-1, 1);
  for (int trial = 0; trial < 20; ++trial) {
    TGLBaseSceneObject* level = &f.root;
    std::vector<TGLBaseSceneObject*> chain;
    for (int depth = 0; depth < 3; ++depth) {
      level = level->AddNewChild<TGLDummyCube>();
      level->SetPosition({5 * any(rng), 5 * any(rng), 5 * any(rng), 1});
      // The +2 on z here and on x for Up keep each random vector away from zero and from being
      // parallel to the other.
      level->SetDirection({any(rng), any(rng), any(rng) + 2, 0});
      level->SetUp({any(rng) + 2, any(rng), any(rng), 0});
      chain.push_back(level);
    }
    // The middle level scaled on odd trials: the lowest object composes its inverse from a
    // parent inverted the general way.
    if (trial % 2) chain[1]->Scale().SetVectorXYZ(2, 0.5f, 3);
    TGLBaseSceneObject* leaf = chain.back();
    TMatrix4 product;
    // World times inverse world must be the identity within 1e-4 for every random chain.
    MatrixProduct(leaf->GetWorldMatrix(), leaf->GetInverseWorldMatrix(), product);
    for (int i = 0; i < 4; ++i)
      for (int j = 0; j < 4; ++j)
        EXPECT_NEAR(product[i][j], i == j ? 1 : 0, 1e-4) << "trial " << trial;
    const THomogVector p{any(rng), any(rng), any(rng), 1};
    ExpectNear(leaf->WorldToLocal(leaf->LocalToWorld(p)), p);
    // Clearing the root lets each trial build its chain from scratch.
    f.root.FreeAllChildren();
  }
}

TEST(SceneObject, FreeAllChildrenForgetsTheObjectsOwnLight) {
  TSceneFixture f;
  auto* light = f.root.AddNewChild<TGLLightSource>();
  auto* child = light->AddNewChild<TGLLightSource>();
  // Adding a light to the scene gives it a slot at once, as it does for a light added under
  // another light.
  ASSERT_TRUE(f.scene.HoldsLight(light));
  ASSERT_TRUE(f.scene.HoldsLight(child));
  // The expected result is that both the child's slot and the light's own slot are released,
  // leaving slots 0 and 1 empty.
  light->FreeAllChildren();
  EXPECT_FALSE(f.scene.HoldsLight(light));
  EXPECT_EQ(f.scene.LightSlot(0), nullptr);
  EXPECT_EQ(f.scene.LightSlot(1), nullptr);

  // A light assigned from another stays lit in its scene, its children copied and lit too.
  auto* lit = f.root.AddNewChild<TGLLightSource>();
  auto* source = f.root.AddNewChild<TGLLightSource>();
  source->AddNewChild<TGLLightSource>();
  // After the assignment, the copy of the source's child must also take a light slot.
  lit->Assign(source);
  EXPECT_TRUE(f.scene.HoldsLight(lit));
  ASSERT_EQ(lit->GetChildCount(), 1);
  EXPECT_TRUE(f.scene.HoldsLight(lit->GetChild(0)));
}

TEST(SceneObject, DetachChildGivesUpTheParentsOwnership) {
  TSceneFixture f;
  auto* parent = f.root.AddNewChild<TGLDummyCube>();
  // The parent is the owner here, and AppendChild also makes it the parent.
  auto* owned = new TGLDummyCube(parent);
  parent->AppendChild(owned);
  auto* other = parent->AddNewChild<TGLDummyCube>();  // owned by the parent's owner
  ASSERT_EQ(owned->Owner(), parent);
  // ComponentCount counts what the parent owns, so detaching an owned child must lower it by one.
  const int before = parent->ComponentCount();
  parent->DetachChild(owned, false);
  EXPECT_EQ(owned->Owner(), nullptr);
  EXPECT_EQ(parent->ComponentCount(), before - 1);
  // A child owned by someone else keeps that owner when detached.
  parent->DetachChild(other, false);
  EXPECT_EQ(other->Owner(), parent->Owner());
  // Freeing the former parent leaves both detached objects alive.
  delete parent;
  EXPECT_EQ(owned->Parent(), nullptr);
  delete owned;
  delete other;
}

TEST(SceneObject, LightSlotsHoldEight) {
  TSceneFixture f;
  std::vector<TGLLightSource*> lights;
  for (int i = 0; i < 9; ++i) lights.push_back(f.root.AddNewChild<TGLLightSource>());
  // The first eight lights take GL_LIGHT0 to GL_LIGHT7 in order; the ninth gets 0, meaning no
  // slot.
  for (int i = 0; i < 8; ++i) EXPECT_EQ(lights[size_t(i)]->LightID(), GLenum(GL_LIGHT0 + i));
  EXPECT_EQ(lights[8]->LightID(), 0u);
  // Deleting the fourth light frees GL_LIGHT3, which the next new light takes.
  delete lights[3];
  auto* late = f.root.AddNewChild<TGLLightSource>();
  EXPECT_EQ(late->LightID(), GLenum(GL_LIGHT3));
  // 120 lies outside OpenGL's accepted spot cutoffs of 0 to 90 or 180 and is stored as 180.
  lights[0]->SetSpotCutOff(120);
  EXPECT_EQ(lights[0]->SpotCutOff(), 180);
  lights[0]->SetSpotCutOff(45);
  EXPECT_EQ(lights[0]->SpotCutOff(), 45);
}

TEST(SceneObject, ChangesReachTheBufferOnce) {
  TSceneFixture f;
  auto* camera = f.scene.Cameras().AddNewChild<TGLCamera>();
  TGLSceneBuffer buffer(nullptr);
  buffer.SetCamera(camera);
  f.scene.AddBuffer(&buffer);
  int changes = 0;
  buffer.OnChange = [&](TObject*) { ++changes; };
  auto* o = f.root.AddNewChild<TGLDummyCube>();
  // The matrix is read before the counter is reset; the two writes that follow are expected to
  // reach the buffer as one change.
  o->GetLocalMatrix();
  changes = 0;
  o->Position().SetX(1);
  o->Position().SetX(2);
  EXPECT_EQ(changes, 1);
  // Between BeginChange and EndChange, changes are held back and then delivered as a single
  // notification.
  f.scene.BeginChange();
  o->SetVisible(false);
  o->SetShowAxes(true);
  EXPECT_EQ(changes, 1);
  f.scene.EndChange();
  EXPECT_EQ(changes, 2);
  // Inherited sorting on the scene itself resolves to osRenderBlendedLast.
  f.scene.SetObjectsSorting(osInherited);
  EXPECT_EQ(f.scene.ObjectsSorting(), osRenderBlendedLast);
  // The buffer is destroyed before the scene, which still holds its address from AddBuffer, so it
  // is removed first.
  f.scene.RemoveBuffer(&buffer);
}

TEST(Camera, NearPlaneAndProjectionAt800x600) {
  TSceneFixture f;
  auto* camera = f.scene.Cameras().AddNewChild<TGLCamera>();
  EXPECT_EQ(camera->Direction().Z(), -1);
  EXPECT_EQ(camera->FocalLength(), 50);
  TGLCallRecorder recorder;
  camera->ApplyPerspective({0, 0, 800, 600}, 800, 600, 96);
  // Near plane = focal × 2 × dpi / (25.4 × width) = 50 × 2 × 96 / (25.4 × 800) = 9600 / 20320 ≈
  // 0.47244.
  EXPECT_NEAR(camera->NearPlane(), 50.0 * 2 * 96 / (25.4 * 800), 1e-6);
  EXPECT_NEAR(camera->NearPlane(), 0.4724, 1e-4);
  ASSERT_EQ(recorder.Count("glFrustum"), 1);
  const std::vector<double>& a = recorder.Calls().back().args;
  // Horizontal extents are ±0.5, and vertical extents are ±0.5 × 600/800 = ±0.375.
  EXPECT_NEAR(a[0], -0.5, 1e-9);
  EXPECT_NEAR(a[1], 0.5, 1e-9);
  EXPECT_NEAR(a[2], -0.375, 1e-9);
  EXPECT_NEAR(a[3], 0.375, 1e-9);
  EXPECT_NEAR(a[4], 0.47244, 1e-5);
  // The far plane lies 100 beyond the near plane: 0.47244 + 100.
  EXPECT_NEAR(a[5], 100.47244, 1e-4);
  EXPECT_NEAR(camera->ViewportRadius(), std::sqrt(0.25 + 0.375 * 0.375) / camera->NearPlane(),
              1e-5);

  // Twice the focal length: the frustum keeps its extents and the near plane moves away.
  camera->SetFocalLength(100);
  camera->ApplyPerspective({0, 0, 800, 600}, 800, 600, 96);
  // Doubling the focal length doubles the near plane, to 0.94488.
  EXPECT_NEAR(recorder.Calls().back().args[4], 0.94488, 1e-4);
  camera->SetCameraStyle(csOrtho2D);
  camera->ApplyPerspective({0, 0, 800, 600}, 800, 600, 96);
  EXPECT_EQ(camera->NearPlane(), -1);
  camera->SetFocalLength(0);
  // A focal length of 0 is raised to 1.
  EXPECT_EQ(camera->FocalLength(), 1);
  camera->SetFieldOfView(60, 600);
  // Focal = 600 / (2 tan 30°) = 600 / 1.1547 ≈ 519.615.
  EXPECT_NEAR(camera->FocalLength(), 519.615, 1e-2);
}

TEST(PickList, NamesSortCaseBlindAsUpperCase) {
  TSceneFixture f;
  TGLPickList list(pkByName);
  // Upper-cased, '_' comes after the letters; lower-cased it would come before them.
  for (const char* name : {"b_", "_z", "B1", "a"}) {
    auto* o = f.root.AddNewChild<TGLDummyCube>();
    o->SetName(name);
    list.AddHit(o, {}, 0, 0);
  }
  list.AddHit(nullptr, {}, 0, 0);  // a hit under no object's name sorts as an empty name
  ASSERT_EQ(list.Count(), 5);
  EXPECT_EQ(list.GetHit(0), nullptr);
  std::vector<std::string> order;
  for (int i = 1; i < list.Count(); ++i) order.push_back(list.GetHit(i)->Name());
  // Upper-cased, the names are A, B1, B_ and _Z. '1' (0x31) and 'B' (0x42) both come before '_'
  // (0x5F), so _Z sorts last.
  EXPECT_EQ(order, (std::vector<std::string>{"a", "B1", "b_", "_z"}));
}

TEST(RayTests, CubeSphereAndPlane) {
  TSceneFixture f;
  auto* cube = f.root.AddNewChild<TGLCube>();
  THomogVector hit, normal;
  ASSERT_TRUE(cube->IntersectRay({0, 0, 5, 1}, {0, 0, -1, 0}, &hit, &normal));
  EXPECT_NEAR(hit.x, 0, 1e-6);
  EXPECT_NEAR(hit.z, 0.5, 1e-6);
  EXPECT_NEAR(normal.z, 1, 1e-6);
  // A ray that starts at the cube's centre is expected to report no hit.
  EXPECT_FALSE(cube->IntersectRay({0, 0, 0, 1}, {0, 0, -1, 0}));
  // A ray just past the x = 0.5 edge still counts as a hit, while x = 0.6 does not.
  EXPECT_TRUE(cube->IntersectRay({0.50005f, 0, 5, 1}, {0, 0, -1, 0}));
  EXPECT_FALSE(cube->IntersectRay({0.6f, 0, 5, 1}, {0, 0, -1, 0}));

  auto* sphere = f.root.AddNewChild<TGLSphere>();
  sphere->SetPosition({3, 0, 0, 1});
  ASSERT_TRUE(sphere->IntersectRay({3, 0, 4, 1}, {0, 0, -1, 0}, &hit));
  // The hit at z = 0.5 shows the sphere's radius is 0.5.
  EXPECT_NEAR(hit.z, 0.5, 1e-5);

  auto* plane = f.root.AddNewChild<TGLPlane>();
  plane->SetPosition({0, 0, -2, 1});
  // A 4 × 2 plane spans x ±2 and y ±1, so x = 2 lies on its edge and y = 1.5 misses it.
  plane->SetWidth(4);
  plane->SetHeight(2);
  EXPECT_TRUE(plane->IntersectRay({2, 0, 3, 1}, {0, 0, -1, 0}, &hit, &normal));
  EXPECT_NEAR(hit.z, -2, 1e-6);
  // A ray parallel to the plane never meets it.
  EXPECT_FALSE(plane->IntersectRay({0, 0, 3, 1}, {1, 0, 0, 0}));
  EXPECT_FALSE(plane->IntersectRay({0, 1.5f, 3, 1}, {0, 0, -1, 0}));

  // The nearest object along the ray answers the scene's ray cast.
  EXPECT_EQ(f.scene.RayCastIntersect({0, 0, 5, 1}, {0, 0, -1, 0}, &hit), cube);
  auto* proxy = f.root.AddNewChild<TGLProxyObject>();
  proxy->SetMasterObject(cube);
  proxy->SetPosition({0, 0, 3, 1});
  // The proxy draws the cube 3 units nearer, so its hit at 3 + 0.5 = 3.5 beats the master's hit.
  EXPECT_EQ(f.scene.RayCastIntersect({0, 0, 10, 1}, {0, 0, -1, 0}, &hit), proxy);
  EXPECT_NEAR(hit.z, 3.5, 1e-5);
  delete cube;
  // Deleting the master clears the proxy's reference to it, and the proxy then hits nothing.
  EXPECT_EQ(proxy->MasterObject(), nullptr);
  EXPECT_FALSE(proxy->IntersectRay({0, 0, 10, 1}, {0, 0, -1, 0}));
}

TEST(Objects, DrawingCounts) {
  TSceneFixture f;
  TGLStateCache states;
  TRenderContextInfo rci;
  rci.States = &states;
  TGLCallRecorder recorder;
  auto* cube = f.root.AddNewChild<TGLCube>();
  cube->DrawGeometry(rci);
  // Six faces of four vertices each give 24 vertices, with one normal per face.
  EXPECT_EQ(recorder.Count("glVertex3fv"), 24);
  EXPECT_EQ(recorder.Count("glNormal3f"), 6);
  recorder.Clear();
  auto* sphere = f.root.AddNewChild<TGLSphere>();
  sphere->DrawGeometry(rci);
  // The sphere is drawn as 16 strips of 34 vertices each, with no fans.
  EXPECT_EQ(recorder.Count("glBegin", {GL_TRIANGLE_STRIP}), 16);
  EXPECT_EQ(recorder.Count("glVertex3fv"), 16 * 34);
  EXPECT_EQ(recorder.Count("glBegin", {GL_TRIANGLE_FAN}), 0);
  recorder.Clear();
  auto* lines = f.root.AddNewChild<TGLLines>();
  lines->SetNodesAspect(lnaInvisible);
  lines->AddNodeXYZ(0, 0, 0);
  lines->AddNodeXYZ(1, 0, 0);
  lines->AddNodeXYZ(1, 1, 0);
  lines->SetSplineMode(lsmCubicSpline);
  lines->DrawGeometry(rci);
  // Three nodes under the cubic spline mode produce 21 vertices.
  EXPECT_EQ(recorder.Count("glVertex3f"), 21);
  lines->SetDivision(0);
  // A division of 0 is raised to 1.
  EXPECT_EQ(lines->Division(), 1);
}

namespace {
class TTestBehaviour : public TGLBehaviour {
 public:
  using TGLBehaviour::TGLBehaviour;
  static const char* StaticClassName() { return "TTestBehaviour"; }
  static const TXCollectionItemClass* ParentClass() { return XCollectionClassOf<TGLBehaviour>(); }
  const char* ClassName() const override { return StaticClassName(); }
  const TXCollectionItemClass* ItemClass() const override {
    return XCollectionClassOf<TTestBehaviour>();
  }
  std::string ItemKindName() const override { return "Test"; }
  // Accumulates every delta, so the test can compare the total against the time advanced.
  void DoProgress(const TProgressTimes& t) override { elapsed += t.deltaTime; }
  double elapsed = 0;
};
class TTestEffect : public TGLObjectEffect {
 public:
  using TGLObjectEffect::TGLObjectEffect;
  static const char* StaticClassName() { return "TTestEffect"; }
  static const TXCollectionItemClass* ParentClass() {
    return XCollectionClassOf<TGLObjectEffect>();
  }
  const char* ClassName() const override { return StaticClassName(); }
  const TXCollectionItemClass* ItemClass() const override {
    return XCollectionClassOf<TTestEffect>();
  }
  std::string ItemKindName() const override { return "Effect"; }
};
}  // namespace

TEST(SceneObject, BehavioursAdvanceAndArchive) {
  // Only the behaviour class is registered, which is why reading effects back fails further on.
  AddXCollectionItemClass(XCollectionClassOf<TTestBehaviour>());
  TSceneFixture f;
  auto* o = f.root.AddNewChild<TGLDummyCube>();
  // Each collection accepts only its own kind of item.
  EXPECT_TRUE(o->Behaviours().CanAdd(XCollectionClassOf<TTestBehaviour>()));
  EXPECT_FALSE(o->Behaviours().CanAdd(XCollectionClassOf<TTestEffect>()));
  EXPECT_TRUE(o->Effects().CanAdd(XCollectionClassOf<TTestEffect>()));
  EXPECT_FALSE(o->Effects().CanAdd(XCollectionClassOf<TTestBehaviour>()));
  // Constructing the item with the collection adds it there; AdvanceSceneTime then passes it a
  // delta of 0.25.
  auto* behaviour = new TTestBehaviour(&o->Behaviours());
  f.scene.AdvanceSceneTime(0.25, 0.25);
  EXPECT_EQ(behaviour->elapsed, 0.25);

  TMemoryStream stream;
  o->WriteBehavioursData(stream);
  auto* copy = f.root.AddNewChild<TGLDummyCube>();
  // The stream is rewound so the copy reads from the first byte written.
  stream.SetPosition(0);
  copy->ReadBehavioursData(stream);
  ASSERT_EQ(copy->Behaviours().Count(), 1);
  EXPECT_STREQ(copy->Behaviours().ItemAt(0)->ClassName(), "TTestBehaviour");

  // Effects were never registered: their class name is refused with a clear error.
  new TTestEffect(&o->Effects());
  TMemoryStream effects;
  o->WriteEffectsData(effects);
  effects.SetPosition(0);
  EXPECT_THROW(copy->ReadEffectsData(effects), EXCollectionError);
}
