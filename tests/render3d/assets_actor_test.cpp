// Actors: animation lists, frame stepping in every mode, switching animations, loading,
// synchronising, assigning, merging, auto-centring and rays.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "render3d/assets/glactor.h"
#include "render3d/opengl/glcallrecorder.h"
#include "tests/render3d/assetmodels.h"

using namespace gl3d;

namespace {

// An actor on a model of 24 morph frames, its animations read from a list.
struct TActorFixture {
  // Built with no owner, so the fixture alone decides how long the actor lives.
  TGLActor actor{nullptr};
  // The default list has the header line "AAF", a count of 2, then stand over frames 0 to 0 and
  // run over frames 1 to 22.
  explicit TActorFixture(int frames = 24,
                         const std::string& list = "AAF\r\n2\r\nstand,0,0\r\nrun,1,22\r\n") {
    tessaro::test::AddMorphingSquare(actor.MeshObjects(), frames);
    // The end frame is the last morph target's index, so the default 24 frames span 0 to 23.
    actor.SetEndFrame(frames - 1);
    // An empty text skips loading and leaves the actor with no animations, so a test can load
    // exactly the one line it checks.
    if (!list.empty()) LoadList(list);
    // The tests treat the interval as milliseconds per frame: 0.1 s at 30 gives 100 / 30 = 3 whole
    // frames and a third left over.
    actor.Interval = 30;
  }
  void LoadList(const std::string& text) {
    TMemoryStream stream(text);
    actor.Animations().LoadAnimationList(stream);
  }
  // Visits frames one step at a time.
  std::vector<int> Walk(int steps) {
    // The result starts with the frame before any step, so it holds steps + 1 entries.
    std::vector<int> frames{actor.CurrentFrame()};
    for (int i = 0; i < steps; ++i) {
      actor.AdvanceFrames(1);
      frames.push_back(actor.CurrentFrame());
    }
    return frames;
  }
  // Only the first field of the progress times is set; 0.1 here is three frames at the fixture's
  // interval.
  void Advance(double seconds) { actor.AdvanceTime({seconds, 0}); }
};

// A plain copy of one animation's fields, so whole lists can be compared by value.
struct TAnimationText {
  std::string name;
  int start, end;
  TActorAnimationReference reference;
};

// Reads the animations in list order, the order in which the tests expect them.
std::vector<TAnimationText> Read(TActorAnimations& animations) {
  std::vector<TAnimationText> read;
  for (int i = 0; i < animations.Count(); ++i) {
    const TActorAnimation* a = animations.ItemAt(i);
    read.push_back({a->Name(), a->StartFrame(), a->EndFrame(), a->Reference()});
  }
  return read;
}

// EXPECT_EQ on vectors of these needs this; it is found by argument lookup because it shares the
// anonymous namespace with the type.
bool operator==(const TAnimationText& a, const TAnimationText& b) {
  return a.name == b.name && a.start == b.start && a.end == b.end && a.reference == b.reference;
}

}  // namespace

TEST(AnimationLists, TheApplicationsListGivesStandAndRun) {
  TActorFixture f;
  EXPECT_EQ(Read(f.actor.Animations()),
            (std::vector<TAnimationText>{{"stand", 0, 0, aarMorph}, {"run", 1, 22, aarMorph}}));
  // The display name is "index - name [start - end]", here for index 1.
  EXPECT_EQ(f.actor.Animations().ItemAt(1)->GetDisplayName(), "1 - run [1 - 22]");
}

TEST(AnimationLists, FieldsReadAsCommaText) {
  struct TCase {
    const char* line;
    TAnimationText expected;
  };
  // Fields are trimmed, and a quoted field may hold commas and doubled quotes. A fourth field of
  // "skeleton", in any case, gives a skeleton reference; any other word, or a fifth field, gives
  // morph. Frames are kept as written, even past the 24-frame model.
  const TCase cases[] = {
      {"run,1,22", {"run", 1, 22, aarMorph}},
      {"run, 1, 22", {"run", 1, 22, aarMorph}},
      {"  run ,1 ,22  ", {"run", 1, 22, aarMorph}},
      {"walk,2,5,SkeLeton", {"walk", 2, 5, aarSkeleton}},
      {"walk,2,5,MORPH", {"walk", 2, 5, aarMorph}},
      {"walk,2,5,other", {"walk", 2, 5, aarMorph}},
      {"walk,2,5,skeleton,extra", {"walk", 2, 5, aarMorph}},
      {"\"big, slow\",3,40", {"big, slow", 3, 40, aarMorph}},
      {"\"say \"\"hi\"\"\",0,1", {"say \"hi\"", 0, 1, aarMorph}},
      {"late,30,99", {"late", 30, 99, aarMorph}},  // stored as written, without clamping
  };
  for (const TCase& c : cases) {
    // A fresh actor with no animations for each case, so the list read holds only that line.
    TActorFixture f(24, "");
    f.LoadList(std::string("anything\r\n1\r\n") +
               c.line);  // any header; the last line needs no CR LF
    EXPECT_EQ(Read(f.actor.Animations()), std::vector<TAnimationText>{c.expected}) << c.line;
  }
}

TEST(AnimationLists, MalformedListsRaiseAndLeaveTheAnimationsAsTheyWere) {
  const char* cases[] = {
      "",                                         // nothing at all
      "AAF\r\n",                                  // no count line
      "AAF\r\ntwo\r\nstand,0,0\r\n",              // count not an integer
      "AAF\r\n2x\r\nstand,0,0\r\n",               // count with trailing garbage
      "AAF\r\n3\r\nstand,0,0\r\nrun,1,22\r\n",    // one line short
      "AAF\r\n2\r\nstand,0,0\r\nrun,1\r\n",       // fewer than three fields
      "AAF\r\n2\r\nstand,0,0\r\nrun,one,22\r\n",  // frame not an integer
      "AAF\r\n1\r\nrun,1,99999999999\r\n",        // frame beyond 32 bits
  };
  // Each case starts from the default stand and run, so a failed load must put back exactly those
  // two.
  for (const char* text : cases) {
    TActorFixture f;
    EXPECT_THROW(f.LoadList(text), EConvertError) << text;
    EXPECT_EQ(Read(f.actor.Animations()),
              (std::vector<TAnimationText>{{"stand", 0, 0, aarMorph}, {"run", 1, 22, aarMorph}}))
        << text;
  }
  TActorFixture f;
  // A count of 0 ignores the line after it, and the old stand and run are gone: a load replaces
  // the list rather than adding to it.
  f.LoadList("AAF\r\n0\r\nstand,0,0\r\n");  // a count of 0 reads none
  EXPECT_EQ(f.actor.Animations().Count(), 0);
}

// From run's start frame 1: 100 ms / 30 ms = 3.33, so three steps reach frame 4 and 10 ms, a third
// of a frame, stays as the delta.
TEST(Actors, AHundredMillisecondsAtThirtyPerFrameAdvanceThreeFramesAndKeepAThird) {
  TActorFixture f;
  f.actor.SetAnimationMode(aamLoop);
  f.actor.SwitchToNamedAnimation("run");
  EXPECT_EQ(f.actor.CurrentFrame(), 1);
  f.Advance(0.1);
  EXPECT_EQ(f.actor.CurrentFrame(), 4);
  EXPECT_NEAR(f.actor.CurrentFrameDelta(), 1.0 / 3, 1e-5);
}

// Three steps of 10 ms add up to exactly one 30 ms interval, which does not step. The fourth
// brings 40 ms, more than one interval, and steps once.
TEST(Actors, TheFirstFrameStepWaitsForMoreThanAWholeFrame) {
  TActorFixture f;
  f.actor.SetAnimationMode(aamLoop);
  f.actor.SwitchToNamedAnimation("run");
  for (int i = 0; i < 3; ++i) f.Advance(0.010);
  EXPECT_EQ(f.actor.CurrentFrame(), 1);  // exactly one frame's worth: not more than 1
  f.Advance(0.010);
  EXPECT_EQ(f.actor.CurrentFrame(), 2);
}

TEST(Actors, FrameStepsInEveryMode) {
  struct TCase {
    const char* what;
    TActorAnimationMode mode;
    int start, end, from, steps;
    std::vector<int> frames;
    TActorAnimationMode finalMode;
  };
  // Bounce from 2 over 2 to 5 for seven steps goes 2, 3, 4, 5, 4, 3, 2, 3. Play once holds at the
  // end and leaves the mode none. External never steps.
  const TCase cases[] = {
      {"loop wraps from the end to the start", aamLoop, 1, 22, 21, 3, {21, 22, 1, 2}, aamLoop},
      {"bounce turns at both ends",
       aamBounceForward,
       2,
       5,
       2,
       7,
       {2, 3, 4, 5, 4, 3, 2, 3},
       aamBounceForward},
      {"loop backward wraps from the start to the end",
       aamLoopBackward,
       2,
       5,
       3,
       3,
       {3, 2, 5, 4},
       aamLoopBackward},
      {"play once stops at the end", aamPlayOnce, 0, 3, 0, 5, {0, 1, 2, 3, 3, 3}, aamNone},
      {"external stays", aamExternal, 0, 10, 4, 2, {4, 4, 4}, aamExternal},
  };
  // A fresh fixture per case; start, end and current frame are set before the mode.
  for (const TCase& c : cases) {
    TActorFixture f;
    f.actor.SetStartFrame(c.start);
    f.actor.SetEndFrame(c.end);
    f.actor.SetCurrentFrame(c.from);
    f.actor.SetAnimationMode(c.mode);
    EXPECT_EQ(f.Walk(c.steps), c.frames) << c.what;
    EXPECT_EQ(f.actor.AnimationMode(), c.finalMode) << c.what;
  }
}

// From 0 to 3 in play-once mode, five steps reach 3 at the third step and stay there for the
// fourth and fifth.
TEST(Actors, EndFrameEventsFireAfterEveryStepThatEndsThere) {
  TActorFixture f;
  f.actor.SetStartFrame(0);
  f.actor.SetEndFrame(3);
  f.actor.SetAnimationMode(aamPlayOnce);
  int endReached = 0, startReached = 0;
  f.actor.OnEndFrameReached = [&](TObject*) { ++endReached; };
  f.actor.OnStartFrameReached = [&](TObject*) { ++startReached; };
  f.actor.AdvanceFrames(5);
  EXPECT_EQ(f.actor.CurrentFrame(), 3);
  EXPECT_EQ(endReached, 3);  // the step reaching 3 and the two after it
  EXPECT_EQ(startReached, 0);
  // Later steps of the time leave it there: play-once has become none.
  f.actor.Interval = 10;
  f.Advance(1);
  EXPECT_EQ(f.actor.CurrentFrame(), 3);
}

// 100 is clamped to the last frame, 23, which is one change. Setting 23 again is no change and
// raises no event.
TEST(Actors, CurrentFrameIsClampedAndAnUnchangedFrameIsNoEvent) {
  TActorFixture f;
  int changes = 0;
  f.actor.OnFrameChanged = [&](TObject*) { ++changes; };
  f.actor.SetCurrentFrame(100);
  EXPECT_EQ(f.actor.CurrentFrame(), 23);
  EXPECT_EQ(changes, 1);
  f.actor.SetCurrentFrame(23);
  EXPECT_EQ(changes, 1);
  f.actor.SetCurrentFrame(-4);
  EXPECT_EQ(f.actor.CurrentFrame(), 0);
}

// Stand starts and ends at frame 0, so five seconds of time neither move the frame nor leave a
// delta.
TEST(Actors, StandingNeverSteps) {
  TActorFixture f;
  f.actor.SetAnimationMode(aamLoop);
  f.actor.SwitchToNamedAnimation("stand");
  f.Advance(5);
  EXPECT_EQ(f.actor.CurrentFrame(), 0);
  EXPECT_EQ(f.actor.CurrentFrameDelta(), 0);
}

TEST(Actors, SwitchingAnimations) {
  TActorFixture f;
  f.actor.SetAnimationMode(aamLoop);
  f.actor.SwitchToNamedAnimation("RUN");  // names compare without regard to case
  EXPECT_EQ(f.actor.StartFrame(), 1);
  EXPECT_EQ(f.actor.EndFrame(), 22);
  EXPECT_EQ(f.actor.CurrentAnimation(), "run");
  f.actor.SwitchToNamedAnimation("jump");  // unknown: nothing changes
  EXPECT_EQ(f.actor.StartFrame(), 1);
  // The unknown name left run in place, so 0.1 s still steps from 1 to 4.
  f.Advance(0.1);
  EXPECT_EQ(f.actor.CurrentFrame(), 4);

  // A smooth switch blends towards the new start, then takes over at the next whole step.
  f.actor.SwitchToNamedAnimation("stand", true);
  // The next frame becomes stand's start, 0, and the delta starts again from zero, so the blend
  // runs from frame 4 towards 0.
  EXPECT_EQ(f.actor.NextFrameIndex(), 0);
  EXPECT_EQ(f.actor.CurrentFrameDelta(), 0);
  // 20 ms is less than the 30 ms interval, so frame 4 stays current.
  f.Advance(0.02);
  EXPECT_EQ(f.actor.CurrentFrame(), 4);
  // 40 ms in all is more than one interval: stand takes over, its end frame 0 applies and the
  // pending switch is cleared.
  f.Advance(0.02);
  EXPECT_EQ(f.actor.CurrentFrame(), 0);
  EXPECT_EQ(f.actor.EndFrame(), 0);
  EXPECT_EQ(f.actor.PendingSmoothAnimation(), nullptr);
  f.Advance(1);
  EXPECT_EQ(f.actor.CurrentFrame(), 0);
}

TEST(Actors, DeletingThePendingAnimationClearsIt) {
  TActorFixture f;
  f.actor.SwitchToNamedAnimation("run", true);
  f.actor.Animations().Clear();
  // Clearing the list drops the pending pointer with it, so the actor holds no pointer to a
  // deleted animation.
  EXPECT_EQ(f.actor.PendingSmoothAnimation(), nullptr);
}

TEST(Actors, DrawingPosesTheMeshBetweenTheFrames) {
  TActorFixture f;
  f.actor.SetAnimationMode(aamLoop);
  f.actor.SwitchToNamedAnimation("run");
  // 45 ms / 30 ms = 1.5 frames past frame 1, so the pose lies half way between frame 2 and frame
  // 3.
  f.Advance(0.045);  // half way from frame 2 to 3
  TRenderContextInfo rci;
  TGLCallRecorder recorder;
  f.actor.DrawGeometry(rci);
  // Morph target f lies at z = f, so blending frames 2 and 3 half way puts the vertices at z =
  // 2.5.
  EXPECT_NEAR(f.actor.MeshObjects().ItemAt(0)->Vertices().GetItem(0).z, 2.5, 1e-5);
  // Two triangles of three corners each make six vertex calls, all counted by the recorder that
  // exists during the draw.
  EXPECT_EQ(recorder.Count("glVertex3fv"), 6);
}

// Unlike a loaded list line, these setters clamp to the 24-frame model: 40 becomes 23, -2 becomes
// 0 and 30 becomes 23.
TEST(Actors, AnimationFrameSettersClampToTheModel) {
  TActorFixture f;
  TActorAnimation* run = f.actor.Animations().ItemAt(1);
  run->SetEndFrame(40);
  EXPECT_EQ(run->EndFrame(), 23);
  run->SetStartFrame(-2);
  EXPECT_EQ(run->StartFrame(), 0);
  run->SetStartFrame(30);
  EXPECT_EQ(run->StartFrame(), 23);
}

TEST(Meshes, AutoCentringMovesOnlyTheChosenAxes) {
  TGLFreeForm source(nullptr);
  TMorphableMeshObject* square = tessaro::test::AddMorphingSquare(source.MeshObjects(), 3);
  // Moving the targets as well keeps the morphed pose at the moved place.
  square->Vertices().TranslateAll({4, 6, 8});
  square->MorphTargets().TranslateAll({4, 6, 8});
  TMemoryStream stream;
  source.SaveToStream("model.glsm", stream);
  // Rewound so the load reads the archive from its first byte.
  stream.SetPosition(0);

  TGLFreeForm freeForm(nullptr);
  // Only X and Z are centred, so Y keeps its loaded range of 6 to 7.
  freeForm.SetAutoCentering(macCenterX | macCenterZ);
  freeForm.LoadFromStream("model.glsm", stream);
  TAffineVector min, max;
  freeForm.GetExtents(min, max);
  EXPECT_FLOAT_EQ(min.x + max.x, 0);
  EXPECT_FLOAT_EQ(min.z + max.z, 0);
  EXPECT_FLOAT_EQ(min.y, 6);
  EXPECT_FLOAT_EQ(max.y, 7);
  // The morph targets moved with their object.
  auto* loaded = dynamic_cast<TMorphableMeshObject*>(freeForm.MeshObjects().ItemAt(0));
  ASSERT_NE(loaded, nullptr);
  // Target 2 lay at z = 2 + 8 = 10 and moves by the same 8 as the object's own vertices, to 2.
  EXPECT_FLOAT_EQ(loaded->MorphTargets().ItemAt(2)->Vertices().GetItem(0).z, 10 - 8 - 0.0f);
}

TEST(Meshes, AFailedLoadLeavesTheMeshAsItWas) {
  TActorFixture f;
  f.actor.SetAnimationMode(aamLoop);
  f.actor.SwitchToNamedAnimation("run");
  TMemoryStream garbage(std::string("\x01\x02\x03 not an archive"));
  for (const char* name : {"model.glsm", "model.xyz", "model.md3"}) {
    // Each attempt reads the same bytes from the start.
    garbage.SetPosition(0);
    EXPECT_ANY_THROW(f.actor.LoadFromStream(name, garbage)) << name;
    EXPECT_EQ(f.actor.MeshObjects().Count(), 1) << name;
    EXPECT_EQ(f.actor.MeshObjects().MorphTargetCount(), 24) << name;
    EXPECT_EQ(f.actor.Animations().Count(), 2) << name;
    // Even the current animation's frame range survives each failed load.
    EXPECT_EQ(f.actor.StartFrame(), 1) << name;
  }
}

TEST(Meshes, RaysHitTheNearestTriangleOrLeaveTheOutputsAlone) {
  TGLFreeForm freeForm(nullptr);
  tessaro::test::AddMorphingSquare(freeForm.MeshObjects(), 1);  // the unit square at z = 0
  // The outputs are preset to 9 so the test can tell whether a miss wrote to them.
  THomogVector point{9, 9, 9, 9}, normal{9, 9, 9, 9};
  // A ray at (5, 5) passes beside the unit square, returns false and leaves both outputs as they
  // were.
  EXPECT_FALSE(freeForm.IntersectRay({5, 5, 1, 1}, {0, 0, -1, 0}, &point, &normal));
  EXPECT_EQ(point.x, 9);
  EXPECT_EQ(normal.x, 9);
  EXPECT_TRUE(freeForm.IntersectRay({0.25f, 0.5f, 1, 1}, {0, 0, -1, 0}, &point, &normal));
  EXPECT_NEAR(point.x, 0.25, 1e-6);
  EXPECT_NEAR(point.z, 0, 1e-6);
  // Only the normal's size along z is checked, not which way it points.
  EXPECT_NEAR(std::fabs(normal.z), 1, 1e-6);
}

TEST(Meshes, HalfExtentsAreCachedUntilTheStructureChanges) {
  TGLFreeForm freeForm(nullptr);
  TMorphableMeshObject* square = tessaro::test::AddMorphingSquare(freeForm.MeshObjects(), 1);
  // The x half extent is the largest absolute x: for 0 to 1 that is 1, and after the move to -3 to
  // -2 it is 3.
  EXPECT_EQ(freeForm.GetLocalHalfExtents().x, 1);
  square->Vertices().TranslateAll({-3, 0, 0});
  // Moving the vertices alone does not refresh the cached value.
  EXPECT_EQ(freeForm.GetLocalHalfExtents().x, 1);  // cached
  freeForm.InvalidateDisplayList();
  // Invalidating the display list drops the cache, so the moved vertices now count.
  EXPECT_EQ(freeForm.GetLocalHalfExtents().x, 3);
}

TEST(Controllers, ABlendEntryFollowsTheRatioOfItsAnimation) {
  TActorFixture f;
  TGLAnimationControler controler;
  controler.SetActor(&f.actor);
  // Setting the actor registers the controller with that actor.
  EXPECT_EQ(f.actor.ControlerCount(), 1);
  controler.SetAnimationName("run");
  TBlendedLerpInfo entry;
  EXPECT_TRUE(controler.FillBlendEntry(entry));
  // At the default ratio of 0 the entry takes run's first frame, 1.
  EXPECT_EQ(entry.frameIndex1, 1);
  controler.SetRatio(2);
  // A ratio of 2 is clamped to 1, which takes run's last frame, 22.
  EXPECT_EQ(controler.Ratio(), 1);
  EXPECT_TRUE(controler.FillBlendEntry(entry));
  EXPECT_EQ(entry.frameIndex1, 22);
  controler.SetRatio(0.5f);
  EXPECT_TRUE(controler.FillBlendEntry(entry));
  // At 0.5: 1 + 0.5 × (22 - 1) = 11.5, so frames 11 and 12 are blended half and half.
  EXPECT_EQ(entry.frameIndex1, 11);
  EXPECT_EQ(entry.frameIndex2, 12);
  EXPECT_NEAR(entry.lerpFactor, 0.5, 1e-6);
  controler.SetEnabled(false);
  // A disabled controller fills no entry.
  EXPECT_FALSE(controler.FillBlendEntry(entry));
  controler.SetActor(nullptr);
  // Clearing the actor also removes the controller from the actor's list.
  EXPECT_EQ(f.actor.ControlerCount(), 0);
}

TEST(Controllers, ActorAndControllerForgetEachOtherWhenOneGoes) {
  auto controler = std::make_unique<TGLAnimationControler>();
  {
    TActorFixture f;
    controler->SetActor(&f.actor);
  }
  // The actor was destroyed at the end of the block and the controller dropped its pointer to it.
  EXPECT_EQ(controler->Actor(), nullptr);
  TActorFixture f;
  controler->SetActor(&f.actor);
  controler.reset();
  // Destroying the controller removed it from the live actor's list.
  EXPECT_EQ(f.actor.ControlerCount(), 0);
}

namespace {

// The native model of a morphing square of `frames` frames, lifted by `lift` along z.
std::string SquareModel(int frames, float lift = 0) {
  TGLFreeForm source(nullptr);
  TMorphableMeshObject* square = tessaro::test::AddMorphingSquare(source.MeshObjects(), frames);
  // The lift goes on the vertices and on every target, so each frame is raised by the same amount.
  square->Vertices().TranslateAll({0, 0, lift});
  square->MorphTargets().TranslateAll({0, 0, lift});
  TMemoryStream stream;
  // The ".glsm" extension chooses the native archive format.
  source.SaveToStream("model.glsm", stream);
  return stream.Bytes();
}

}  // namespace

// A load that succeeds takes the animations of the model before it away (they would name
// frames of another model); one that fails keeps model and animations both (above).
TEST(Actors, ALoadThatSucceedsClearsTheAnimationsAndRestartsTheFrames) {
  TActorFixture f;
  f.actor.SetAnimationMode(aamLoop);
  // A smooth switch is left pending before the load, so the test can see the load drop it.
  f.actor.SwitchToNamedAnimation("run", true);
  TMemoryStream model(SquareModel(5));
  f.actor.LoadFromStream("model.glsm", model);
  EXPECT_EQ(f.actor.Animations().Count(), 0);
  EXPECT_EQ(f.actor.PendingSmoothAnimation(), nullptr);
  // The new model's five frames reset the range to 0 to 4 and the current frame to its start.
  EXPECT_EQ(f.actor.FrameCount(), 5);
  EXPECT_EQ(f.actor.StartFrame(), 0);
  EXPECT_EQ(f.actor.EndFrame(), 4);
  EXPECT_EQ(f.actor.CurrentFrame(), 0);
  // The name passed with the stream is recorded even though no file was read.
  EXPECT_EQ(f.actor.LastLoadedFilename(), "model.glsm");
}

// Synchronising takes each of the reference's frames only where this actor's model has it,
// and the pending animation by its name among this actor's own animations.
TEST(Actors, SynchronizingTakesTheFramesThisModelHasAndThePendingAnimationByName) {
  TActorFixture reference;
  reference.actor.SetAnimationMode(aamBounceForward);
  reference.actor.SetFrameInterpolation(afpNone);
  reference.actor.SwitchToNamedAnimation("run");  // frames 1 to 22
  reference.actor.SetCurrentFrame(7);
  reference.actor.SwitchToNamedAnimation("stand", true);
  // The smooth switch to stand is pending, so run's 1 to 22 is still the range being taken.
  reference.actor.SetCurrentFrameDelta(0.375f);

  // A model of ten frames: the start and the current frame fit, the end frame does not.
  TActorFixture follower(10, "AAF\r\n2\r\nrun,2,9\r\nstand,0,0\r\n");
  follower.actor.SetEndFrame(9);
  follower.actor.SynchronizeWith(&reference.actor);
  // The reference's start 1 and current frame 7 fit a model of frames 0 to 9; its end frame 22
  // does not, so the end stays 9.
  EXPECT_EQ(follower.actor.StartFrame(), 1);
  EXPECT_EQ(follower.actor.EndFrame(), 9);
  EXPECT_EQ(follower.actor.CurrentFrame(), 7);
  EXPECT_FLOAT_EQ(follower.actor.CurrentFrameDelta(), 0.375f);
  EXPECT_EQ(follower.actor.AnimationMode(), aamBounceForward);
  EXPECT_EQ(follower.actor.FrameInterpolation(), afpNone);
  ASSERT_NE(follower.actor.PendingSmoothAnimation(), nullptr);
  // The follower's list is run then stand, so its own stand is item 1, found by name.
  EXPECT_EQ(follower.actor.PendingSmoothAnimation(), follower.actor.Animations().ItemAt(1))
      << "this actor's own animation of that name";

  // A current frame past this model stays as it was; no pending animation clears it.
  TActorFixture other;
  other.actor.SwitchToNamedAnimation("run");
  // Frame 15 lies past the follower's last frame, 9, and this reference has no pending switch.
  other.actor.SetCurrentFrame(15);
  follower.actor.SetCurrentFrame(3);
  follower.actor.SynchronizeWith(&other.actor);
  EXPECT_EQ(follower.actor.CurrentFrame(), 3);
  EXPECT_EQ(follower.actor.PendingSmoothAnimation(), nullptr);
  // Synchronising with no reference changes nothing.
  follower.actor.SynchronizeWith(nullptr);
  EXPECT_EQ(follower.actor.CurrentFrame(), 3);
}

// Assigning an actor copies its model (a copy, not the same objects), its libraries and
// settings, its animations and its mode, then its pose.
TEST(Actors, AssigningAnActorCopiesItsModelAnimationsAndPose) {
  TGLMaterialLibrary materials, lightmaps;
  TActorFixture source;
  source.actor.SetMaterialLibrary(&materials);
  source.actor.SetLightmapLibrary(&lightmaps);
  source.actor.SetUseMeshMaterials(false);
  source.actor.SetAutoCentering(macCenterY);
  source.actor.AutoScaling().SetFromVector({2, 3, 4, 0});
  source.actor.SetAnimationMode(aamLoopBackward);
  source.actor.SwitchToNamedAnimation("run");
  source.actor.SetCurrentFrame(12);

  // The copy starts with 3 frames and a jump animation, all of which the assignment replaces.
  TActorFixture copy(3, "AAF\r\n1\r\njump,0,2\r\n");
  copy.actor.Assign(&source.actor);
  ASSERT_EQ(copy.actor.MeshObjects().Count(), 1);
  // The copy gets its own mesh object rather than a pointer to the source's one.
  EXPECT_NE(copy.actor.MeshObjects().ItemAt(0), source.actor.MeshObjects().ItemAt(0));
  EXPECT_EQ(copy.actor.MeshObjects().MorphTargetCount(), 24);
  EXPECT_EQ(copy.actor.MaterialLibrary(), &materials);
  EXPECT_EQ(copy.actor.LightmapLibrary(), &lightmaps);
  EXPECT_FALSE(copy.actor.UseMeshMaterials());
  EXPECT_EQ(copy.actor.AutoCentering(), macCenterY);
  EXPECT_EQ(copy.actor.AutoScaling().Z(), 4);
  EXPECT_EQ(Read(copy.actor.Animations()),
            (std::vector<TAnimationText>{{"stand", 0, 0, aarMorph}, {"run", 1, 22, aarMorph}}));
  EXPECT_EQ(copy.actor.AnimationMode(), aamLoopBackward);
  EXPECT_EQ(copy.actor.StartFrame(), 1);
  EXPECT_EQ(copy.actor.EndFrame(), 22);
  EXPECT_EQ(copy.actor.CurrentFrame(), 12);
  // The copy's model is its own.
  source.actor.MeshObjects().Clear();
  EXPECT_EQ(copy.actor.MeshObjects().Count(), 1);
  copy.actor.SetMaterialLibrary(nullptr);
  copy.actor.SetLightmapLibrary(nullptr);
  source.actor.SetMaterialLibrary(nullptr);
  source.actor.SetLightmapLibrary(nullptr);
}

// Merging adds the file's mesh objects to those already there, as read: without scaling or
// centring; a file that fails to merge leaves the mesh as it was.
TEST(Meshes, MergingAddsTheFilesObjectsAsReadAndAFailureChangesNothing) {
  const std::string lifted = SquareModel(1, 5);
  // The process id in the name keeps runs at the same time from sharing one file.
  const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                     ("tessaro_merge_" + std::to_string(::getpid()) + ".glsm");
  {
    // The stream closes at the end of this block, so the bytes are on disk before the merge reads
    // them.
    std::ofstream out(file, std::ios::binary);
    out << lifted;
  }
  TGLFreeForm freeForm(nullptr);
  // Scaling by 2 and centring on Z apply to the load below; the merges must skip both.
  freeForm.AutoScaling().SetFromVector({2, 2, 2, 0});
  freeForm.SetAutoCentering(macCenterZ);
  TMemoryStream first(SquareModel(1));
  freeForm.LoadFromStream("model.glsm", first);
  ASSERT_EQ(freeForm.MeshObjects().Count(), 1);
  // Vertex 2 is the corner (1, 1), so the load's scaling makes x = 1 × 2 = 2.
  EXPECT_EQ(freeForm.MeshObjects().ItemAt(0)->Vertices().GetItem(2).x, 2) << "a load scales";

  TMemoryStream second(lifted);
  freeForm.MergeFromStream("model.glsm", second);
  // One merge from a stream and one from the file give the first object plus two more.
  freeForm.MergeFromFile(file.string());
  ASSERT_EQ(freeForm.MeshObjects().Count(), 3);
  EXPECT_EQ(freeForm.MeshObjects().ItemAt(0)->Vertices().GetItem(2).x, 2) << "left alone";
  for (int i : {1, 2}) {
    const TAffineVector v = freeForm.MeshObjects().ItemAt(i)->Vertices().GetItem(2);
    EXPECT_EQ(v.x, 1) << "merged as read, unscaled: object " << i;
    // Both merged squares keep x = 1 and the lift of 5, so neither was scaled nor centred.
    EXPECT_EQ(v.z, 5) << "and not centred: object " << i;
  }
  TMemoryStream garbage(std::string("\x01\x02 no model"));
  EXPECT_ANY_THROW(freeForm.MergeFromStream("model.glsm", garbage));
  EXPECT_EQ(freeForm.MeshObjects().Count(), 3);
  // An empty file name neither throws nor adds an object.
  freeForm.MergeFromFile("");
  EXPECT_EQ(freeForm.MeshObjects().Count(), 3);
  std::filesystem::remove(file);
}
