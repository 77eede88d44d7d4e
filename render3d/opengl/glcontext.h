// Rendering contexts: one OpenGL context each, made current in a nested, counted way, sharing
// display lists and textures with the other members of its share group, and owning the GL
// objects (handles) allocated while it was current, so that destroying it hands them to a
// sharing partner or deletes them in the right context.
//
// The platform work is left to the Core operations of the concrete classes: TGLQtContext
// (over QOpenGLContext, glcontextqt.h) and TGLEGLContext (headless, glcontextegl.h). Contexts
// and handles are used on one thread; only the manager's registry is locked.
#pragma once

#include <GL/gl.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "render3d/persistence/classes.h"

class QSurface;

namespace gl3d {

class EGLContext : public Exception {
 public:
  using Exception::Exception;
};
class EOpenGLError : public Exception {
 public:
  using Exception::Exception;
};

enum TGLAntiAliasing : std::uint8_t { aaDefault, aaNone, aa2x, aa2xHQ, aa4x, aa4xHQ };
enum TGLRCOption : std::uint8_t { rcoDoubleBuffered = 1, rcoStereo = 2 };

class TGLContextHandle;
class TGLContextManager;

// The surface a context renders to: a QWindow or QOffscreenSurface for the Qt context, none
// for the headless one.
using TGLOutputDevice = QSurface*;

class TGLContext : public TObject {
 public:
  TGLContext();  // registers with the manager instance
  ~TGLContext() override;
  TGLContext(const TGLContext&) = delete;
  TGLContext& operator=(const TGLContext&) = delete;
  const char* ClassName() const override { return "TGLContext"; }

  // Attributes; they take effect at the next creation. Setting one while the context is
  // active raises EGLContext "Cannot alter an active context".
  int ColorBits() const { return colorBits_; }
  int AlphaBits() const { return alphaBits_; }
  int DepthBits() const { return depthBits_; }
  int StencilBits() const { return stencilBits_; }
  int AccumBits() const { return accumBits_; }
  int AuxBuffers() const { return auxBuffers_; }
  std::uint8_t Options() const { return options_; }
  TGLAntiAliasing AntiAliasing() const { return antiAliasing_; }
  void SetColorBits(int v);
  void SetAlphaBits(int v);
  void SetDepthBits(int v);
  void SetStencilBits(int v);
  void SetAccumBits(int v);
  void SetAuxBuffers(int v);
  void SetOptions(std::uint8_t v);
  void SetAntiAliasing(TGLAntiAliasing v);

  TGLContextManager* Manager() const { return manager_; }
  int ActivationCount() const { return activationCount_; }
  std::uint8_t Acceleration() const { return acceleration_; }
  const std::vector<TGLContext*>& ShareGroup() const { return shareGroup_; }
  const std::vector<TGLContextHandle*>& OwnedHandles() const { return ownedHandles_; }

  bool IsActive() const { return activationCount_ > 0; }
  void Activate();
  void Deactivate();
  bool ForceActiveState(bool active);

  void CreateForDevice(TGLOutputDevice outputDevice);
  void CreateOffscreen(TGLOutputDevice outputDevice, int width, int height);
  void JoinShareGroup(TGLContext* other);
  void SpreadShareGroup();
  TGLContext* FindSharingPartner() const;
  void DestroyRenderingContext();

  virtual bool IsCreated() const = 0;
  virtual void PresentBuffers() = 0;
  virtual TGLOutputDevice OutputDevice() const = 0;
  // Entry points and window-system extensions of this context (used while it is current).
  virtual void* GetProcAddressCore(const char* name) const = 0;
  virtual std::string WindowSystemExtensions() const { return {}; }
  // Names the pixel format the context was created with (empty when not created): contexts
  // of one format share the same entry points and flags.
  virtual std::string PixelFormatKey() const { return {}; }
  // The window system's swap interval of the current context (the vertical sync): false when
  // the window system offers no swap control, and setting it then does nothing.
  virtual bool GetSwapInterval(int& interval) const {
    interval = 0;
    return false;
  }
  virtual void SetSwapInterval(int) {}

 protected:
  virtual void MakeCurrentCore() = 0;
  virtual void ReleaseCurrentCore() = 0;
  virtual void CreateCore(TGLOutputDevice outputDevice) = 0;
  virtual void CreateOffscreenCore(TGLOutputDevice outputDevice, int width, int height) = 0;
  virtual void ShareCore(TGLContext* other) = 0;
  virtual void DestroyCore() = 0;
  void SetAcceleration(std::uint8_t a) { acceleration_ = a; }
  // Concrete classes call this from their destructor, while their Core operations still work.
  void DestroyBeforeDestruction();

 private:
  friend class TGLContextHandle;
  friend class TGLContextManager;
  void CheckInactive() const;

  int colorBits_ = 32, alphaBits_ = 0, depthBits_ = 0, stencilBits_ = 0, accumBits_ = 0,
      auxBuffers_ = 0;
  TGLAntiAliasing antiAliasing_ = aaDefault;
  std::uint8_t options_ = 0;
  TGLContextManager* manager_ = nullptr;
  int activationCount_ = 0;
  std::vector<TGLContext*> shareGroup_;
  std::vector<TGLContextHandle*> ownedHandles_;
  std::uint8_t acceleration_ = 0;
};

// A GL object (display list, texture, program) and the context it was allocated in.
// Concrete handle classes release their object in their own destructor.
class TGLContextHandle : public TObject {
 public:
  TGLContextHandle() = default;
  ~TGLContextHandle() override;
  TGLContextHandle(const TGLContextHandle&) = delete;
  TGLContextHandle& operator=(const TGLContextHandle&) = delete;
  const char* ClassName() const override { return "TGLContextHandle"; }

  TGLContext* RenderingContext() const { return owner_; }
  GLuint Handle() const { return handle_; }

  virtual bool IsTransferable() const { return true; }
  // Allocates the object in the current context (EGLContext when none is current).
  void AcquireHandle();
  // Deletes the object in its owner's context (or one sharing with it), activating the owner
  // when needed and restoring the current context afterwards.
  void ReleaseHandle();
  // Deletes the object in whatever context is current, without touching the owner's list.
  void ReleaseHandleInContext();
  // ReleaseHandle for destructors, which must not raise: a failure (an owner that cannot be
  // made current, a pending GL error) is logged; the handle still ends empty and the
  // previously current context is current again.
  void ReleaseHandleInDestructor() noexcept;

 protected:
  virtual GLuint GenerateGLObject() = 0;
  virtual void DeleteGLObject() = 0;

 private:
  friend class TGLContext;
  TGLContext* owner_ = nullptr;
  GLuint handle_ = 0;
};

class TGLListHandle final : public TGLContextHandle {
 public:
  ~TGLListHandle() override { ReleaseHandleInDestructor(); }
  const char* ClassName() const override { return "TGLListHandle"; }

 protected:
  GLuint GenerateGLObject() override;
  void DeleteGLObject() override;
};

class TGLTextureHandle final : public TGLContextHandle {
 public:
  ~TGLTextureHandle() override { ReleaseHandleInDestructor(); }
  const char* ClassName() const override { return "TGLTextureHandle"; }

 protected:
  GLuint GenerateGLObject() override;
  void DeleteGLObject() override;
};

// A GL object that no standard handle covers: its events allocate and release it.
class TGLVirtualHandle final : public TGLContextHandle {
 public:
  using TNameEvent = std::function<void(TGLVirtualHandle* sender, GLuint& name)>;
  ~TGLVirtualHandle() override { ReleaseHandleInDestructor(); }
  const char* ClassName() const override { return "TGLVirtualHandle"; }
  TNameEvent OnAllocate;
  TNameEvent OnDestroy;

 protected:
  GLuint GenerateGLObject() override;
  void DeleteGLObject() override;
};

// The registry of live contexts (the only lock of the 3D code) and the context factory.
class TGLContextManager : public TObject {
 public:
  using TNotifyEvent = std::function<void(TObject*)>;
  const char* ClassName() const override { return "TGLContextManager"; }

  // A new context of the first registered class, or nullptr when none is registered.
  std::unique_ptr<TGLContext> NewContext();
  std::vector<TGLContext*>& LockRegistry();
  void UnlockRegistry();
  int RegisteredCount();
  void AddContext(TGLContext* context);
  void RemoveContext(TGLContext* context);
  void NoteContextCreated();
  void NoteContextDestroyed();
  void AddNotification(TObject* object, TNotifyEvent event);
  int CreatedCount();
  void Shutdown();

 private:
  std::mutex lock_;
  std::vector<TGLContext*> registry_;
  bool terminated_ = false;
  std::vector<std::pair<TObject*, TNotifyEvent>> notifications_;
  int createdCount_ = 0;
};

// The process-wide manager (nullptr once shut down).
TGLContextManager* ContextManagerInstance();

using TGLContextFactory = std::unique_ptr<TGLContext> (*)();
void AddContextClass(TGLContextFactory factory);
void ClearContextClasses();

// The context made current by the outermost activation (one per process, not per thread).
TGLContext* GetCurrentGLContext();

// Raises EOpenGLError with the text of the first pending GL error, after draining up to seven more.
void RaiseIfGLError();
// Reads GL errors until none is left, at most seven reads in all.
void DrainGLErrors();

}  // namespace gl3d
