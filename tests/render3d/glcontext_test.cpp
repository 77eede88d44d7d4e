// Contexts and handles with a context that only counts, and a call table that records.
#include "render3d/opengl/glcontext.h"

#include <gtest/gtest.h>

#include <QString>
#include <QtGlobal>

#include <memory>
#include <string>
#include <vector>

#include "render3d/opengl/glbinding.h"
#include "render3d/opengl/glcallrecorder.h"

using namespace gl3d;

namespace {

// Stands in for a window-system context. created follows CreateCore and DestroyCore.
// failMakeCurrent makes activation throw EGLContext("cannot") before anything is counted.
class TFakeContext : public TGLContext {
 public:
  // Teardown is called here while this class's overrides can still be reached by virtual calls.
  ~TFakeContext() override { DestroyBeforeDestruction(); }
  bool IsCreated() const override { return created; }
  void PresentBuffers() override {}
  TGLOutputDevice OutputDevice() const override { return nullptr; }
  void* GetProcAddressCore(const char*) const override { return nullptr; }
  bool created = false;
  bool failMakeCurrent = false;
  int makeCurrentCalls = 0, releaseCalls = 0;

 protected:
  void MakeCurrentCore() override {
    // The throw comes before the counter, so makeCurrentCalls counts only successful activations.
    if (failMakeCurrent) throw EGLContext("cannot");
    ++makeCurrentCalls;
  }
  void ReleaseCurrentCore() override { ++releaseCalls; }
  void CreateCore(TGLOutputDevice) override { created = true; }
  void CreateOffscreenCore(TGLOutputDevice, int, int) override { created = true; }
  void ShareCore(TGLContext*) override {}
  void DestroyCore() override { created = false; }
};

// Texture names come from a counter, as a driver would hand them out.
GLuint nextTexture = 100;
// Names start at 100, so an acquired texture name is never 0.
void GenTextures(GLsizei n, GLuint* names) {
  for (GLsizei i = 0; i < n; ++i) names[i] = nextTexture++;
}
// Every name counts as a live texture.
GLboolean IsTexture(GLuint) { return GL_TRUE; }

}  // namespace

// Activations nest. Only the step from 0 to 1 calls MakeCurrentCore, and only the step back to 0
// calls ReleaseCurrentCore.
TEST(GLContext, NestedActivation) {
  TFakeContext c;
  // Activating before creation throws and leaves the count at 0. Creating twice throws as well.
  EXPECT_THROW(c.Activate(), EGLContext);  // not created
  EXPECT_EQ(c.ActivationCount(), 0);
  c.CreateForDevice(nullptr);
  EXPECT_THROW(c.CreateForDevice(nullptr), EGLContext);
  c.Activate();
  c.Activate();
  c.Deactivate();
  EXPECT_TRUE(c.IsActive());
  EXPECT_EQ(c.ActivationCount(), 1);
  EXPECT_EQ(GetCurrentGLContext(), &c);
  EXPECT_EQ(c.makeCurrentCalls, 1);
  c.Deactivate();
  EXPECT_EQ(GetCurrentGLContext(), nullptr);
  EXPECT_EQ(c.releaseCalls, 1);
  try {
    c.Deactivate();
    FAIL();
  } catch (const EGLContext& e) {
    EXPECT_STREQ(e.what(), "Unbalanced context activations");
  }
  // The extra Deactivate throws but still leaves the counter one below zero.
  EXPECT_EQ(c.ActivationCount(), -1);
}

// A failed make-current leaves no activation and no current context behind.
TEST(GLContext, FailedMakeCurrentChangesNothing) {
  TFakeContext c;
  c.CreateForDevice(nullptr);
  c.failMakeCurrent = true;
  EXPECT_THROW(c.Activate(), EGLContext);
  EXPECT_EQ(c.ActivationCount(), 0);
  EXPECT_EQ(GetCurrentGLContext(), nullptr);
}

// The hint is expected only for the HQ modes, and only when both extension flags are set. It is
// sent once, at the outermost activation.
TEST(GLContext, HighQualityMultisamplingAsksForTheBestFilter) {
  TGLCallRecorder gl;
  // GLCaps is global, so the two flags are saved here and restored after the loop.
  const bool multisample = GLCaps.ARB_multisample, filterHint = GLCaps.NV_multisample_filter_hint;
  struct TCase {
    TGLAntiAliasing mode;
    bool extensions;
    int hints;
  };
  for (const TCase& c : {TCase{aa4xHQ, true, 1}, TCase{aa2xHQ, true, 1}, TCase{aa4x, true, 0},
                         TCase{aaDefault, true, 0}, TCase{aa4xHQ, false, 0}}) {
    GLCaps.ARB_multisample = GLCaps.NV_multisample_filter_hint = c.extensions;
    TFakeContext context;
    context.SetAntiAliasing(c.mode);
    context.CreateForDevice(nullptr);
    // Cleared after creation, so only the calls made by activation are counted.
    gl.Clear();
    context.Activate();
    context.Activate();  // only the outermost activation makes it current
    EXPECT_EQ(gl.Count("glHint", {0x8534, GL_NICEST}), c.hints)
        << int(c.mode) << " " << c.extensions;
    // Ends both nested activations at once before the context goes out of scope.
    context.ForceActiveState(false);
  }
  GLCaps.ARB_multisample = multisample;
  GLCaps.NV_multisample_filter_hint = filterHint;
}

// Setting an attribute while the context is active throws EGLContext and keeps the old value.
// After Deactivate the change is allowed.
TEST(GLContext, AttributesOfAnActiveContextCannotChange) {
  TFakeContext c;
  c.SetColorBits(24);
  c.CreateForDevice(nullptr);
  c.Activate();
  try {
    c.SetColorBits(16);
    FAIL();
  } catch (const EGLContext& e) {
    EXPECT_STREQ(e.what(), "Cannot alter an active context");
  }
  EXPECT_EQ(c.ColorBits(), 24);
  c.Deactivate();
  c.SetColorBits(16);
  EXPECT_EQ(c.ColorBits(), 16);
}

TEST(GLContext, HandlesMoveToASharingContextWhenOneIsDestroyed) {
  TGLCallRecorder gl;
  gl.Table().glGenTextures = &GenTextures;
  gl.Table().glIsTexture = &IsTexture;
  // The queued answer fixes the list name at 5, so it can be checked after the move.
  gl.QueueResults("glGenLists", {5});
  TFakeContext a, b;
  a.CreateForDevice(nullptr);
  b.CreateForDevice(nullptr);
  // After joining, a and b form one group of two, and each can find the other as a partner.
  b.JoinShareGroup(&a);
  EXPECT_EQ(a.ShareGroup().size(), 2u);
  EXPECT_EQ(a.FindSharingPartner(), &b);

  // Handles are acquired in the context that is current, so a owns both of them.
  TGLListHandle list;
  TGLTextureHandle texture;
  a.Activate();
  list.AcquireHandle();
  texture.AcquireHandle();
  a.Deactivate();
  ASSERT_EQ(list.Handle(), 5u);
  const GLuint textureName = texture.Handle();
  ASSERT_NE(textureName, 0u);
  EXPECT_EQ(a.OwnedHandles().size(), 2u);

  // Because a has a partner, its handles move to b instead of being deleted, and b is left alone
  // in its group.
  a.DestroyRenderingContext();
  EXPECT_FALSE(a.IsCreated());
  EXPECT_EQ(gl.Count("glDeleteLists"), 0);  // moved, not deleted
  EXPECT_EQ(list.RenderingContext(), &b);
  EXPECT_EQ(texture.RenderingContext(), &b);
  EXPECT_EQ(list.Handle(), 5u);
  EXPECT_EQ(b.OwnedHandles().size(), 2u);
  EXPECT_EQ(b.ShareGroup(), std::vector<TGLContext*>{&b});
  EXPECT_EQ(GetCurrentGLContext(), nullptr);

  // A later release deletes in that context, activated for the purpose.
  const int bActivations = b.makeCurrentCalls;
  // The delete needs the owner current, so b is activated for it and deactivated again.
  // makeCurrentCalls rises by one, and the activation count ends at 0.
  list.ReleaseHandle();
  EXPECT_EQ(gl.Count("glDeleteLists", {5, 1}), 1);
  EXPECT_EQ(b.makeCurrentCalls, bActivations + 1);
  EXPECT_EQ(b.ActivationCount(), 0);
  EXPECT_EQ(list.Handle(), 0u);
  EXPECT_EQ(b.OwnedHandles().size(), 1u);

  // Destroying the only context of its group deletes what it owns while it is current.
  b.DestroyRenderingContext();
  // With no partner left, b's remaining texture is deleted, and the handle ends with name 0 and no
  // context.
  EXPECT_EQ(gl.Count("glDeleteTextures"), 1);
  EXPECT_EQ(texture.Handle(), 0u);
  EXPECT_EQ(texture.RenderingContext(), nullptr);
}

// Releasing a handle while another context is current makes the owner current for the delete, then
// makes other current again.
TEST(GLContext, ReleasingElsewhereRestoresTheCurrentContext) {
  TGLCallRecorder gl;
  gl.QueueResults("glGenLists", {9});
  TFakeContext owner, other;
  owner.CreateForDevice(nullptr);
  other.CreateForDevice(nullptr);
  TGLListHandle list;
  owner.Activate();
  list.AcquireHandle();
  owner.Deactivate();
  other.Activate();
  list.ReleaseHandle();
  EXPECT_EQ(gl.Count("glDeleteLists", {9, 1}), 1);
  EXPECT_EQ(GetCurrentGLContext(), &other);
  EXPECT_EQ(other.ActivationCount(), 1);
  // Two calls: the test's own Activate, and the one that restores other after the delete.
  EXPECT_EQ(other.makeCurrentCalls, 2);
  EXPECT_EQ(owner.ActivationCount(), 0);
  other.Deactivate();
}

// Here other is active twice. Its count stays at 2, yet it is made current again through
// MakeCurrentCore.
TEST(GLContext, ReleasingElsewhereRestoresANestedCurrentContext) {
  TGLCallRecorder gl;
  gl.QueueResults("glGenLists", {9});
  TFakeContext owner, other;
  owner.CreateForDevice(nullptr);
  other.CreateForDevice(nullptr);
  TGLListHandle list;
  owner.Activate();
  list.AcquireHandle();
  owner.Deactivate();
  other.Activate();
  other.Activate();
  list.ReleaseHandle();
  EXPECT_EQ(gl.Count("glDeleteLists", {9, 1}), 1);
  // Current again for the window system too, not only by its counter.
  EXPECT_EQ(GetCurrentGLContext(), &other);
  EXPECT_EQ(other.ActivationCount(), 2);
  EXPECT_EQ(other.makeCurrentCalls, 2);
  other.ForceActiveState(false);
}

namespace {
// Collects what the code logs, for the duration of a test.
std::vector<std::string> logged;
// Keeps every Qt message, whatever its type, in logged.
void CollectMessage(QtMsgType, const QMessageLogContext&, const QString& text) {
  logged.push_back(text.toStdString());
}
// Clears logged and installs the collector. The destructor puts back the handler that was there
// before.
struct TLogCapture {
  TLogCapture() {
    logged.clear();
    previous = qInstallMessageHandler(CollectMessage);
  }
  ~TLogCapture() { qInstallMessageHandler(previous); }
  QtMessageHandler previous;
};
}  // namespace

TEST(GLContext, AHandleDestructorNeverEndsTheProgram) {
  TGLCallRecorder gl;
  // Two names are queued: 9 for unreachable and 10 for failing.
  gl.QueueResults("glGenLists", {9, 10});
  TFakeContext owner, other;
  owner.CreateForDevice(nullptr);
  other.CreateForDevice(nullptr);
  auto unreachable = std::make_unique<TGLListHandle>();
  auto failing = std::make_unique<TGLListHandle>();
  owner.Activate();
  unreachable->AcquireHandle();
  failing->AcquireHandle();
  owner.Deactivate();
  // Capture starts after acquisition, so only messages from the releases are collected.
  TLogCapture log;

  // The owner cannot be made current: nothing is deleted, the failure is logged, and the
  // context that was current (twice over) is current again.
  other.Activate();
  other.Activate();
  owner.failMakeCurrent = true;
  unreachable.reset();
  EXPECT_EQ(gl.Count("glDeleteLists"), 0);
  EXPECT_EQ(GetCurrentGLContext(), &other);
  EXPECT_EQ(other.ActivationCount(), 2);
  EXPECT_EQ(owner.ActivationCount(), 0);
  // The destroyed handle has left owner's list even though nothing was deleted. Only failing
  // remains.
  EXPECT_EQ(owner.OwnedHandles().size(), 1u);
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_EQ(logged[0], "TGLListHandle 9 not released: cannot");

  // A GL error raised by the deletion: the list is deleted and the error logged.
  owner.failMakeCurrent = false;
  // With these two glGetError answers, the deletion is still issued, the handle leaves the owner,
  // and the message names list 10.
  gl.QueueResults("glGetError", {GL_NO_ERROR, GL_INVALID_VALUE});
  failing.reset();
  EXPECT_EQ(gl.Count("glDeleteLists", {10, 1}), 1);
  EXPECT_EQ(GetCurrentGLContext(), &other);
  EXPECT_EQ(other.ActivationCount(), 2);
  EXPECT_EQ(owner.ActivationCount(), 0);
  EXPECT_TRUE(owner.OwnedHandles().empty());
  ASSERT_EQ(logged.size(), 2u);
  EXPECT_NE(logged[1].find("TGLListHandle 10 not released"), std::string::npos);
  other.ForceActiveState(false);
}

// Without a current context, AcquireHandle throws. A virtual handle gets its name from OnAllocate
// and hands it to OnDestroy.
TEST(GLContext, HandleNeedsACurrentContextAndVirtualHandlesUseTheirEvents) {
  TGLCallRecorder gl;
  TGLListHandle list;
  EXPECT_THROW(list.AcquireHandle(), EGLContext);
  TFakeContext c;
  c.CreateForDevice(nullptr);
  c.Activate();
  TGLVirtualHandle program;
  GLuint released = 0;
  program.OnAllocate = [](TGLVirtualHandle*, GLuint& name) { name = 77; };
  program.OnDestroy = [&](TGLVirtualHandle*, GLuint& name) { released = name; };
  program.AcquireHandle();
  EXPECT_EQ(program.Handle(), 77u);
  program.ReleaseHandle();
  EXPECT_EQ(released, 77u);
  // A name of 0 is not registered with the context.
  list.AcquireHandle();  // glGenLists answers 0: nothing is owned
  EXPECT_TRUE(c.OwnedHandles().empty());
  c.Deactivate();
}

TEST(GLContext, GLErrorsAreDrainedAndTheFirstReported) {
  TGLCallRecorder gl;
  // When there is no error, exactly one glGetError read is made.
  RaiseIfGLError();
  EXPECT_EQ(gl.Count("glGetError"), 1);
  gl.Clear();
  gl.QueueResults("glGetError",
                  {GL_INVALID_ENUM, GL_INVALID_VALUE, GL_INVALID_VALUE, GL_INVALID_VALUE,
                   GL_INVALID_VALUE, GL_INVALID_VALUE, GL_INVALID_VALUE, GL_INVALID_VALUE});
  try {
    RaiseIfGLError();
    FAIL();
  } catch (const EOpenGLError& e) {
    EXPECT_STREQ(e.what(), reinterpret_cast<const char*>(gluErrorString(GL_INVALID_ENUM)));
  }
  // There are eight reads: the first gives the reported error, and seven more drain the rest.
  EXPECT_EQ(gl.Count("glGetError"), 8);
  gl.Clear();
  gl.QueueResults("glGetError", {GL_OUT_OF_MEMORY, GL_OUT_OF_MEMORY, GL_OUT_OF_MEMORY,
                                 GL_OUT_OF_MEMORY, GL_OUT_OF_MEMORY, GL_OUT_OF_MEMORY,
                                 GL_OUT_OF_MEMORY, GL_OUT_OF_MEMORY, GL_OUT_OF_MEMORY});
  DrainGLErrors();
  // Nine errors are queued, but DrainGLErrors stops after seven reads.
  EXPECT_EQ(gl.Count("glGetError"), 7);
}

// A constructed context registers itself with the singleton manager, and its destructor
// unregisters it. Adding it a second time throws.
TEST(GLContextManager, RegistryAndFactory) {
  TGLContextManager* manager = ContextManagerInstance();
  ASSERT_NE(manager, nullptr);
  const int before = manager->RegisteredCount();
  {
    TFakeContext c;
    EXPECT_EQ(manager->RegisteredCount(), before + 1);
    EXPECT_EQ(c.Manager(), manager);
    try {
      manager->AddContext(&c);
      FAIL();
    } catch (const EGLContext& e) {
      EXPECT_STREQ(e.what(), "Invalid context registration");
    }
  }
  EXPECT_EQ(manager->RegisteredCount(), before);

  // With no context classes, NewContext returns null. AddContextClass supplies the factory it
  // uses.
  ClearContextClasses();
  EXPECT_EQ(manager->NewContext(), nullptr);
  AddContextClass([]() -> std::unique_ptr<TGLContext> { return std::make_unique<TFakeContext>(); });
  std::unique_ptr<TGLContext> made = manager->NewContext();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->Manager(), manager);
  const int created = manager->CreatedCount();
  bool notified = false;
  // The notification is expected only if no other context was created before, that is when the
  // created count passes through zero.
  manager->AddNotification(nullptr, [&](TObject*) { notified = true; });
  made->CreateForDevice(nullptr);
  EXPECT_EQ(manager->CreatedCount(), created + 1);
  made->DestroyRenderingContext();
  EXPECT_EQ(manager->CreatedCount(), created);
  EXPECT_EQ(notified, created == 0);
  // Cleared again so later tests find no factory.
  ClearContextClasses();
}
