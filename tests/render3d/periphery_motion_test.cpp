// Motion without a rendering context: movement paths and their timing, damping, inertia and
// acceleration, their stored forms, the lightning bolt and its manager, and the multi-proxy's
// choice of masters by distance.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "render3d/assets/glcadencer.h"
#include "render3d/opengl/glcallrecorder.h"
#include "render3d/periphery/glbehaviours.h"
#include "render3d/periphery/gllightningfx.h"
#include "render3d/periphery/glmovement.h"
#include "render3d/periphery/glmultiproxy.h"
#include "render3d/persistence/persistentclasses.h"
#include "render3d/scene/glscenebuffer.h"

using namespace gl3d;

namespace {

// `root` is bound after `scene` is constructed, because members are set up in declaration order.
struct TSceneFixture {
  TGLScene scene;
  TGLSceneRootObject& root = scene.Objects();
};

template <typename T>
T* AddBehaviour(TGLBaseSceneObject* object) {
  // The behaviour is made by T's registered collection class inside the object's behaviour
  // collection; the static_cast relies on that class making a T.
  return static_cast<T*>(XCollectionClassOf<T>()->create(&object->Behaviours()));
}

// Steps the object's behaviours from `from` to `to` in steps of `step` seconds.
void Step(TGLBaseSceneObject* object, double from, double to, double step) {
  // Each call passes the step length and the absolute time reached. The 1e-9 slack keeps the last
  // step when repeated additions land just above `to`; for example, Step(object, 0, 1.5, 0.25)
  // makes six calls, at 0.25 through 1.5.
  for (double t = from + step; t <= to + 1e-9; t += step)
    object->Behaviours().DoProgress({step, t});
}

// The path has two nodes, the first at the origin and the second at x = 10, with the given node
// speeds.
TGLMovementPath* TwoNodePath(TGLMovement* movement, float speed0, float speed1) {
  TGLMovementPath* path = movement->AddPath();
  TGLPathNode* a = path->AddNode();
  a->Speed = speed0;
  TGLPathNode* b = path->AddNode();
  b->SetX(10);
  b->Speed = speed1;
  return path;
}

}  // namespace

TEST(Movement, SpeedsChangeLinearlyAlongASegment) {
  TSceneFixture f;
  auto* object = f.root.AddNewChild<TGLDummyCube>();
  auto* movement = AddBehaviour<TGLMovement>(object);
  TGLMovementPath* path = TwoNodePath(movement, 1, 3);
  movement->SetActivePathIndex(0);
  movement->StartPathTravel();
  ASSERT_TRUE(path->InTravel());
  EXPECT_DOUBLE_EQ(path->EstimateTime(), 10);
  // SegmentTime divides the length by the mean speed: 10 / ((1 + 3) / 2) = 5 s.
  EXPECT_DOUBLE_EQ(TGLMovementPath::SegmentTime(10, 1, 3), 5);
  // Speed grows linearly in time, by (3 - 1) / 5 = 0.4 per second. After 2.5 s the distance is 1 x
  // 2.5 + 0.2 x 2.5^2 = 3.75, a parameter of 3.75 / 10 = 0.375.
  EXPECT_DOUBLE_EQ(TGLMovementPath::SegmentParameter(1, 10, 1, 3, 2.5), 0.375);
  // The first step starts the clock; 2.5 s later the object is at parameter 0.375 of the
  // straight segment.
  object->Behaviours().DoProgress({0.1, 100});
  // After the first step, at time 100, the object still stands on the first node.
  EXPECT_NEAR(object->Position().X(), 0, 1e-5);
  object->Behaviours().DoProgress({2.5, 102.5});
  // 2.5 s after the start, the position matches that 0.375 of the 10-unit segment.
  EXPECT_NEAR(object->Position().X(), 3.75, 1e-4);
  object->Behaviours().DoProgress({2.5, 105.5});
  // At 105.5 the 5 s segment is over, so the object is placed on the last node and travel stops.
  EXPECT_NEAR(object->Position().X(), 10, 1e-4) << "past the end: the last node";
  EXPECT_FALSE(path->InTravel());
}

TEST(Movement, DegenerateSegmentsHaveSoundTimes) {
  // No length: no time, passed at once.
  EXPECT_EQ(TGLMovementPath::SegmentTime(0, 1, 3), 0);
  // With zero length, the first argument comes back unchanged: 2 here.
  EXPECT_EQ(TGLMovementPath::SegmentParameter(2, 0, 1, 3, 0), 2);
  // Opposite speeds count by their size instead of summing to 0.
  EXPECT_DOUBLE_EQ(TGLMovementPath::SegmentTime(10, 1, -1), 10);
  // Speeds of 1 and -1 give a mean size of 1, so 10 units take 10 s, and half that time gives a
  // parameter of 0.5.
  EXPECT_DOUBLE_EQ(TGLMovementPath::SegmentParameter(1, 10, 1, -1, 5), 0.5);
  for (double t : {0.0, 3.0, 9.99}) {
    // Speeds of -2 and 0.5 must still give a finite parameter between 0 and 1 at any time inside
    // the segment.
    const double u = TGLMovementPath::SegmentParameter(1, 10, -2, 0.5, t);
    EXPECT_TRUE(std::isfinite(u));
    EXPECT_GE(u, 0);
    EXPECT_LE(u, 1);
  }
}

TEST(Movement, PathsThatCannotTravel) {
  TSceneFixture f;
  auto* object = f.root.AddNewChild<TGLDummyCube>();
  auto* movement = AddBehaviour<TGLMovement>(object);
  movement->AutoStartNextPath = false;  // a stopped path would start the next one again
  TGLMovementPath* path = TwoNodePath(movement, 1, 3);
  // Travel is started and stopped at once, and the estimate of 10 s remains.
  path->TravelPath(true);
  path->TravelPath(false);
  EXPECT_DOUBLE_EQ(path->EstimateTime(), 10);
  path->Nodes().Node(1)->Speed = 0.005f;
  // With a second node speed of 0.005, the path does not start travelling, and the earlier
  // estimate is kept.
  path->TravelPath(true);
  EXPECT_FALSE(path->InTravel());
  EXPECT_DOUBLE_EQ(path->EstimateTime(), 10) << "kept from the last travel";
  TGLMovementPath* single = movement->AddPath();
  single->AddNode()->Speed = 1;
  // With a single node there is nothing to travel between.
  single->TravelPath(true);
  EXPECT_FALSE(single->InTravel());
  // A new node copies the one before it.
  TGLPathNode* copy = path->AddNode();
  EXPECT_EQ(copy->X(), 10);
}

TEST(Movement, LoopsAndSequences) {
  TSceneFixture f;
  auto* object = f.root.AddNewChild<TGLDummyCube>();
  auto* movement = AddBehaviour<TGLMovement>(object);
  // Both paths cover 10 units at speed 10, so each takes 1 s once started.
  TGLMovementPath* first = TwoNodePath(movement, 10, 10);
  TGLMovementPath* second = TwoNodePath(movement, 10, 10);
  int allDone = 0, starts = 0;
  movement->OnAllPathTravelledOver = [&](TGLMovement*) { ++allDone; };
  movement->OnPathTravelStart = [&](TGLMovement*, TGLMovementPath*) { ++starts; };
  movement->SetActivePathIndex(0);
  movement->StartPathTravel();
  // The first path ends near t = 1, and the second starts without a further call.
  Step(object, 0, 1.5, 0.25);
  EXPECT_EQ(movement->ActivePath(), second) << "the next path starts by itself";
  Step(object, 1.5, 4, 0.25);
  // By t = 4 both paths are done, giving two start notices and one end-of-all notice.
  EXPECT_EQ(allDone, 1);
  EXPECT_EQ(starts, 2);
  Step(object, 4, 5, 0.25);
  EXPECT_EQ(allDone, 1) << "once";
  // After the last path ends, the active index stays on it.
  EXPECT_EQ(movement->ActivePathIndex(), 1);

  // A looped path starts again from its first node.
  movement->SetActivePathIndex(0);
  first->Looped = true;
  movement->StartPathTravel();
  // Stepping from the restart at t = 10 to 11.25 passes the 1 s travel time, leaving the object on
  // the last node; the next step begins the loop again.
  Step(object, 10, 11.25, 0.25);
  EXPECT_NEAR(object->Position().X(), 10, 1e-4) << "at the last node";
  Step(object, 11.25, 11.5, 0.25);
  EXPECT_EQ(movement->ActivePath(), first);
  EXPECT_TRUE(first->InTravel());
  EXPECT_NEAR(object->Position().X(), 0, 1e-4) << "back at the first node";
  // The stop handler may end the loop.
  movement->OnPathTravelStop = [](TGLMovement*, TGLMovementPath*, bool& looped) { looped = false; };
  // The handler's `looped` value is written back into the path, so Looped becomes false and the
  // movement goes on to the second path.
  Step(object, 11.5, 13, 0.25);
  EXPECT_EQ(movement->ActivePath(), second);
  EXPECT_FALSE(first->Looped);
}

TEST(Movement, StoredForms) {
  TGLPathNodes nodes(nullptr);
  auto* node = static_cast<TGLPathNode*>(nodes.Add());
  TMemoryStream plain;
  {
    TBinaryWriter writer(plain);
    // The writer lives in its own scope, so it is finished with the stream before the bytes are
    // compared.
    node->WriteToFiler(writer);
  }
  EXPECT_EQ(plain.Bytes(), std::string("\x02\x00\x08", 3)) << "version 0 and a false flag";
  node->SetX(1);
  node->Speed = 2;
  TMemoryStream moved;
  {
    TBinaryWriter writer(moved);
    node->WriteToFiler(writer);
  }
  // Once the node is moved off its starting values, its stored form grows by this much.
  EXPECT_EQ(moved.Bytes().size(), 3u + 48 + 11) << "the three vectors and the speed";

  TSceneFixture f;
  auto* object = f.root.AddNewChild<TGLDummyCube>();
  auto* movement = AddBehaviour<TGLMovement>(object);
  TGLMovementPath* path = TwoNodePath(movement, 1, 3);
  path->Looped = true;
  // The loop flag, spline mode, auto-start and active index are set here, so the round trip below
  // shows each of them is stored.
  path->SetPathSplineMode(lsmLines);
  movement->AutoStartNextPath = false;
  movement->SetActivePathIndex(0);
  TMemoryStream stream;
  {
    TBinaryWriter writer(stream);
    movement->WriteItemData(writer);
  }
  auto* other = f.root.AddNewChild<TGLDummyCube>();
  auto* copy = AddBehaviour<TGLMovement>(other);
  // The read starts from the beginning of the stream that was just written.
  stream.SetPosition(0);
  TBinaryReader reader(stream);
  copy->ReadItemData(reader);
  ASSERT_EQ(copy->Paths().Count(), 1);
  EXPECT_FALSE(copy->AutoStartNextPath);
  EXPECT_EQ(copy->ActivePathIndex(), 0);
  TGLMovementPath* read = copy->Paths().Path(0);
  EXPECT_TRUE(read->Looped);
  EXPECT_EQ(read->PathSplineMode(), lsmLines);
  ASSERT_EQ(read->Nodes().Count(), 2);
  EXPECT_EQ(read->Nodes().Node(1)->X(), 10);
  EXPECT_EQ(read->Nodes().Node(1)->Speed, 3);
  // A form cut short changes nothing.
  const std::string bytes = stream.Bytes();
  // The stream loses its last five bytes. The read throws, and the copy keeps its one path of two
  // nodes.
  TMemoryStream cut(bytes.substr(0, bytes.size() - 5));
  TBinaryReader cutReader(cut);
  EXPECT_ANY_THROW(copy->ReadItemData(cutReader));
  EXPECT_EQ(copy->Paths().Count(), 1);
  EXPECT_EQ(copy->Paths().Path(0)->Nodes().Count(), 2);
}

TEST(Movement, ShownPathIsALineInTheScene) {
  TSceneFixture f;
  auto* object = f.root.AddNewChild<TGLDummyCube>();
  auto* movement = AddBehaviour<TGLMovement>(object);
  TGLMovementPath* path = TwoNodePath(movement, 1, 3);
  const int children = f.root.GetChildCount();
  // Showing the path adds a line object to the scene root, with one node for each path node.
  path->SetShowPath(true);
  ASSERT_NE(path->PathLine(), nullptr);
  EXPECT_EQ(f.root.GetChildCount(), children + 1);
  EXPECT_EQ(path->PathLine()->Nodes().Count(), 2);
  // Editing a path node updates the shown line's node too.
  path->Nodes().Node(1)->SetY(4);
  EXPECT_EQ(path->PathLine()->Nodes().NodeAt(1)->Y(), 4);
  EXPECT_EQ(path->PathLine()->SplineMode(), lsmCubicSpline);
  // Hiding the path removes the line from the scene again.
  path->SetShowPath(false);
  EXPECT_EQ(path->PathLine(), nullptr);
  EXPECT_EQ(f.root.GetChildCount(), children);
}

TEST(Behaviours, DampingSlowsInStepsOfAHundredth) {
  TGLDamping damping(nullptr);
  damping.Constant = 1;
  // With only the constant term, the speed falls by Constant per second: 2 - 1 = 1 after 1 s and 2
  // - 3 = -1 after 3 s, so Calculate on its own goes past zero.
  EXPECT_NEAR(damping.Calculate(2, 1), 1, 1e-6);
  EXPECT_NEAR(damping.Calculate(2, 3), -1, 1e-6);
  // A time step of zero returns the speed unchanged.
  EXPECT_EQ(damping.Calculate(2, 0), 2);
  damping.Constant = 0;
  damping.Linear = 1;
  // Euler steps of 0.01 s: 2 x 0.99^100.
  EXPECT_NEAR(damping.Calculate(2, 1), 2 * std::pow(0.99, 100), 1e-6);
}

TEST(Behaviours, InertiaStopsInsteadOfReversing) {
  TSceneFixture f;
  auto* object = f.root.AddNewChild<TGLDummyCube>();
  auto* inertia = AddBehaviour<TGLBInertia>(object);
  inertia->TranslationSpeed().SetVectorXYZ(2, 0, 0);
  inertia->TranslationDamping().Constant = 1;
  Step(object, 0, 1, 0.5);
  // Two half-second steps take the speed from 2 to 1 under a constant damping of 1.
  EXPECT_NEAR(inertia->TranslationSpeed().X(), 1, 1e-4);
  Step(object, 1, 3, 0.5);
  // Calculate alone would carry the speed to -1 over these two seconds; the behaviour stops it at
  // 0 instead.
  EXPECT_EQ(inertia->TranslationSpeed().X(), 0);
  const float resting = object->Position().X();
  EXPECT_GT(resting, 1);
  Step(object, 3, 4, 0.5);
  // Once at rest, the object does not move further.
  EXPECT_EQ(object->Position().X(), resting);

  inertia->TurnSpeed = -30;
  inertia->RotationDamping().Constant = 40;
  Step(object, 4, 5, 0.1);
  // A turn speed of -30 against a constant of 40 reaches zero within one second and stays there,
  // without turning the other way.
  EXPECT_EQ(inertia->TurnSpeed, 0);
  Step(object, 5, 6, 0.1);
  EXPECT_EQ(inertia->TurnSpeed, 0);

  // Without damping the object keeps going.
  inertia->DampingEnabled = false;
  inertia->TranslationSpeed().SetVectorXYZ(0, 1, 0);
  Step(object, 6, 8, 0.5);
  // With damping off, a speed of 1 for 2 s moves the object 2 units along y.
  EXPECT_NEAR(object->Position().Y(), 2, 1e-5);
  // The inertia already on the object is returned, not a second one.
  EXPECT_EQ(GetOrCreateInertia(object), inertia);
}

TEST(Behaviours, AccelerationFeedsTheInertia) {
  TSceneFixture f;
  auto* object = f.root.AddNewChild<TGLDummyCube>();
  auto* acceleration = AddBehaviour<TGLBAcceleration>(object);
  acceleration->Acceleration().SetVectorXYZ(0, 0, 2);
  Step(object, 0, 1, 0.5);
  TGLBInertia* inertia = GetOrCreateInertia(object);
  // The speed of 2 along z, from an acceleration of 2 over 1 s, shows the inertia already existed
  // during the steps. The lookup above found it rather than making it.
  EXPECT_NEAR(inertia->TranslationSpeed().Z(), 2, 1e-5);
  EXPECT_EQ(object->Behaviours().Count(), 2);

  inertia->Mass = 3;
  inertia->PitchSpeed = 12;
  inertia->RotationDamping().Quadratic = 0.5f;
  TMemoryStream stream;
  {
    TBinaryWriter writer(stream);
    inertia->WriteItemData(writer);
  }
  auto* other = f.root.AddNewChild<TGLDummyCube>();
  // The copy is made by the same lookup on a second object; the read then overwrites its mass,
  // pitch speed, rotation damping and translation speed.
  TGLBInertia* copy = GetOrCreateInertia(other);
  stream.SetPosition(0);
  TBinaryReader reader(stream);
  copy->ReadItemData(reader);
  EXPECT_EQ(copy->Mass, 3);
  EXPECT_EQ(copy->PitchSpeed, 12);
  EXPECT_EQ(copy->RotationDamping().Quadratic, 0.5f);
  EXPECT_NEAR(copy->TranslationSpeed().Z(), 2, 1e-5);
}

TEST(Lightning, BoltPointsAlongTheTarget) {
  TGLLightningFXManager manager;
  std::vector<float> zs;
  bool straight = true;
  manager.Wildness = 0;
  // The callback sees each point in the bolt's own frame, where it climbs along z by 1/64 per
  // point with x and y at 0.
  manager.OnCalcPoint = [&](TObject*, int, float& x, float& y, float& z) {
    zs.push_back(z);
    straight = straight && x == 0 && y == 0;
  };
  manager.CalculateBolt();
  // 64 points are made unless SetMaxpoints says otherwise.
  ASSERT_EQ(manager.PointCount(), 64);
  ASSERT_EQ(zs.size(), 64u);
  for (int i = 0; i < 64; ++i) EXPECT_FLOAT_EQ(zs[std::size_t(i)], float(i) / 64) << i;
  EXPECT_TRUE(straight) << "Wildness 0 and Vibrate 0 give a straight bolt";
  // The bolt leaves the origin along the target's direction and stops short of its end.
  const TLightningPoint& last = manager.Points()[63];
  // The last point, index 63, lies 63/64 of the unit target's length from the origin.
  EXPECT_NEAR(std::sqrt(last.x * last.x + last.y * last.y + last.z * last.z), 63.0 / 64, 1e-5);
  EXPECT_NEAR(last.y, 63.0 / 64, 1e-5);
  EXPECT_NEAR(last.x, 0, 1e-5);
  EXPECT_NEAR(last.z, 0, 1e-5);

  // Any target: the straight bolt runs along it, 63/64 of its length.
  manager.OnCalcPoint = nullptr;
  for (const THomogVector& target :
       {THomogVector{1, 0, 0, 0}, THomogVector{0, 0, 2, 0}, THomogVector{-1, 2, 2, 0}}) {
    manager.Target().SetVectorXYZ(target.x, target.y, target.z);
    manager.CalculateBolt();
    const TLightningPoint& end = manager.Points()[63];
    // For each target the end point is 63/64 of the target vector, longer targets included; for
    // (-1, 2, 2) it lands at (-63/64, 126/64, 126/64).
    EXPECT_NEAR(end.x, target.x * 63 / 64, 1e-5) << target.x << " " << target.y << " " << target.z;
    EXPECT_NEAR(end.y, target.y * 63 / 64, 1e-5);
    EXPECT_NEAR(end.z, target.z * 63 / 64, 1e-5);
  }
  // The target is put back on +y before the wildness check.
  manager.Target().SetVectorXYZ(0, 1, 0);

  // With wildness the bolt wanders, and differs from step to step.
  manager.OnCalcPoint = nullptr;
  manager.Wildness = 1;
  manager.CalculateBolt();
  const std::vector<TLightningPoint> one = manager.Points();
  manager.CalculateBolt();
  bool differs = false;
  for (int i = 0; i < 64; ++i)
    differs = differs || one[std::size_t(i)].x != manager.Points()[std::size_t(i)].x;
  EXPECT_TRUE(differs);
  // Degenerate sizes: no point at all, one point, no target.
  for (int n : {0, -3, 1, 2}) {
    manager.SetMaxpoints(n);
    manager.CalculateBolt();
    // A negative count gives no points and no error, while 1 and 2 give exactly that many.
    EXPECT_EQ(manager.PointCount(), std::max(n, 0)) << n;
  }
  manager.Target().SetVectorXYZ(0, 0, 0);
  manager.SetMaxpoints(8);
  // A zero target still gives finite coordinates for all eight points.
  manager.CalculateBolt();
  for (const TLightningPoint& p : manager.Points())
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.z));
}

namespace {
// The cube counts the change notices it receives while still passing them on, and it counts
// drawing calls without drawing anything.
class TCountingCube : public TGLDummyCube {
 public:
  using TGLDummyCube::TGLDummyCube;
  void PropagateChange(TObject* sender) override {
    ++changes;
    TGLDummyCube::PropagateChange(sender);
  }
  void RenderContent(TRenderContextInfo&, bool, bool) override { ++drawn; }
  int changes = 0, drawn = 0;
};
}  // namespace

TEST(Lightning, ManagerStepsOnTheCadencerAndTellsTheEffectsObjects) {
  TSceneFixture f;
  auto* object = f.root.AddNewChild<TCountingCube>();
  // The manager is held by unique_ptr so the test can destroy it at the end and watch the effects
  // forget it.
  auto manager = std::make_unique<TGLLightningFXManager>();
  // The effect stores this name and uses it to find the manager again after loading.
  manager->SetName("GLLightningFXManager1");
  auto* effect = static_cast<TGLBLightningFX*>(
      XCollectionClassOf<TGLBLightningFX>()->create(&object->Effects()));
  // Linking the effect registers it with the manager.
  effect->SetManager(manager.get());
  EXPECT_EQ(manager->EffectCount(), 1);
  TGLCadencer cadencer;
  manager->SetCadencer(&cadencer);
  EXPECT_EQ(cadencer.SubscriberCount(), 1);
  object->changes = 0;
  // One time step recomputes the bolt and sends one change notice to the effect's object.
  manager->AdvanceTime({0.1, 1});
  EXPECT_EQ(object->changes, 1);
  const std::vector<TLightningPoint> kept = manager->Points();
  // A disabled manager does not recompute the bolt, but it still notifies the object.
  manager->Disabled = true;
  manager->AdvanceTime({0.1, 1.1});
  EXPECT_EQ(object->changes, 2) << "a disabled manager still tells the objects";
  EXPECT_EQ(manager->Points()[10].x, kept[10].x) << "and keeps its last bolt";

  // The effect stores the manager's name and finds it again after loading.
  TMemoryStream stream;
  {
    TBinaryWriter writer(stream);
    effect->WriteItemData(writer);
  }
  auto* other = f.root.AddNewChild<TGLDummyCube>();
  auto* copy = static_cast<TGLBLightningFX*>(
      XCollectionClassOf<TGLBLightningFX>()->create(&other->Effects()));
  stream.SetPosition(0);
  TBinaryReader reader(stream);
  copy->ReadItemData(reader);
  // Right after reading, only the name is known; AfterOwnerLoaded looks the manager up by it.
  EXPECT_EQ(copy->Manager(), nullptr);
  copy->AfterOwnerLoaded();
  EXPECT_EQ(copy->Manager(), manager.get());
  // Destroying the manager clears it from both effects.
  manager.reset();
  EXPECT_EQ(effect->Manager(), nullptr);
  EXPECT_EQ(copy->Manager(), nullptr);
}

TEST(MultiProxy, MastersChosenByDistance) {
  TSceneFixture f;
  auto* near = f.root.AddNewChild<TCountingCube>();
  auto* far = f.root.AddNewChild<TCountingCube>();
  auto* proxy = f.root.AddNewChild<TGLMultiProxy>();
  // A master's object is drawn when the eye's distance lies in [min; max[, with min included and
  // max excluded.
  TGLMultiProxyMaster* m = proxy->MasterObjects().AddMaster();
  m->SetMasterObject(near);
  m->SetDistanceMin(10);
  m->SetDistanceMax(20);
  TGLMultiProxyMaster* m2 = proxy->MasterObjects().AddMaster();
  m2->SetDistanceMin(20);
  m2->SetDistanceMax(1000);
  m2->SetVisible(false);
  EXPECT_EQ(m2->GetDisplayName(), "??? [20.00; 1000.00[ (hidden)");
  m2->SetMasterObject(far);
  m2->SetVisible(true);
  near->SetName("Near");
  EXPECT_EQ(m->GetDisplayName(), "Near [10.00; 20.00[");

  TGLCallRecorder recorder;
  TRenderContextInfo rci;
  // The eye sits on the z axis, so its distance from the proxy at the origin is `distance`; the
  // draw counts are reset first.
  auto drawAt = [&](float distance) {
    near->drawn = far->drawn = 0;
    rci.EyePosition = {0, 0, distance, 1};
    proxy->RenderContent(rci, true, true);
  };
  drawAt(10);
  // At 10, the lower bound of near's range, only near is drawn.
  EXPECT_EQ(near->drawn, 1);
  EXPECT_EQ(far->drawn, 0);
  drawAt(20);
  // At 20 near's range has ended and far's has begun.
  EXPECT_EQ(near->drawn, 0);
  EXPECT_EQ(far->drawn, 1);
  // InProxy is false again once the proxy has drawn a master.
  EXPECT_FALSE(rci.InProxy);
  // The two draws record two matrix products between them.
  EXPECT_EQ(recorder.Count("glMultMatrixf"), 2);

  // The geometry queries answer for the first master; a freed master is forgotten.
  EXPECT_EQ(proxy->GetLocalHalfExtents().x, near->GetLocalHalfExtents().x);
  // A third master refers to near as well.
  TGLMultiProxyMaster* m3 = proxy->MasterObjects().AddMaster();
  m3->SetMasterObject(near);
  // Freeing near clears it from every master that named it, and far stays in place.
  delete near;
  EXPECT_EQ(m->MasterObject(), nullptr);
  EXPECT_EQ(m3->MasterObject(), nullptr);
  EXPECT_EQ(m2->MasterObject(), far);
  // The first master now has no object, so the proxy's ray test finds nothing.
  EXPECT_FALSE(proxy->IntersectRay({0, 0, 5, 1}, {0, 0, -1, 0}));
}

TEST(MultiProxy, RayTestsTheFirstMasterWhereTheProxyStands) {
  TSceneFixture f;
  auto* sphere = f.root.AddNewChild<TGLSphere>();
  // The sphere stands at x = 3 and the proxy at z = 3.
  sphere->SetPosition({3, 0, 0, 1});
  auto* proxy = f.root.AddNewChild<TGLMultiProxy>();
  proxy->SetPosition({0, 0, 3, 1});
  proxy->MasterObjects().AddMaster()->SetMasterObject(sphere);
  THomogVector hit, normal;
  // The ray down the z axis hits at z = 3.5: the master's shape is tested at the proxy's position,
  // with the radius of 0.5 that the hit shows.
  ASSERT_TRUE(proxy->IntersectRay({0, 0, 10, 1}, {0, 0, -1, 0}, &hit, &normal));
  EXPECT_NEAR(hit.x, 0, 1e-5);
  EXPECT_NEAR(hit.z, 3.5, 1e-5);
  // The sphere's normal, as long as its radius, turned towards the ray.
  EXPECT_NEAR(normal.x, 0, 1e-5);
  EXPECT_GT(normal.z, 0);
  EXPECT_FALSE(proxy->IntersectRay({3, 0, 10, 1}, {0, 0, -1, 0}))
      << "the master's own place is not the proxy's";
}
