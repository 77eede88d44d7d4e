// Context activation, share groups, handle ownership and the context manager.
#include "render3d/opengl/glcontext.h"

#include <QtGlobal>

#include <algorithm>
#include <exception>

#include "render3d/opengl/glbinding.h"
#include "render3d/opengl/glcalls.h"

namespace gl3d {

namespace {
constexpr GLenum kMultisampleFilterHintNV = 0x8534;
// Set only by the outermost Activate, and cleared by the last Deactivate or by the context's own
// destructor; one value for the whole process, not per thread.
TGLContext* currentGLContext = nullptr;
// Created during static initialization; set to nullptr and deleted either by Shutdown or, after a
// shutdown, by RemoveContext of the last registered context.
TGLContextManager* managerInstance = new TGLContextManager;

// A function-local static is built at first use, so AddContextClass works even when called from
// another file's static initialization.
std::vector<TGLContextFactory>& ContextClassList() {
  static std::vector<TGLContextFactory> list;
  return list;
}

template <typename T>
void Erase(std::vector<T*>& v, T* item) {
  // Erase-remove removes every occurrence of item and does nothing when it is absent.
  v.erase(std::remove(v.begin(), v.end(), item), v.end());
}

template <typename T>
bool Contains(const std::vector<T*>& v, const T* item) {
  return std::find(v.begin(), v.end(), item) != v.end();
}

// Puts the current context aside for work in another one, and makes it current again with all
// its nested activations: deactivating it only once would leave it formally active while the
// window system has no context current at all.
class TSuspendedContext {
 public:
  explicit TSuspendedContext(TGLContext* context) : context_(context) {
    if (!context_) return;
    // Counts the nested activations it undoes, e.g. an activation count of 3 gives three
    // Deactivate calls and depth_ 3, and only the third call releases the window-system context.
    for (; context_->IsActive(); ++depth_) context_->Deactivate();
  }
  void Restore() {
    // Repeats Activate depth_ times, so the first call makes the context current again and the
    // rest rebuild the nesting; depth_ ends at 0, so a second Restore does nothing.
    for (; depth_ > 0; --depth_) context_->Activate();
  }

 private:
  TGLContext* context_;
  int depth_ = 0;
};

// Program end: the manager goes when no context is left registered.
struct TShutdownAtExit {
  ~TShutdownAtExit() {
    // If contexts are still registered, Shutdown only marks the manager terminated and
    // RemoveContext of the last one deletes it.
    if (managerInstance) managerInstance->Shutdown();
  }
} shutdownAtExit;
}  // namespace

TGLContext* GetCurrentGLContext() { return currentGLContext; }
TGLContextManager* ContextManagerInstance() { return managerInstance; }

void AddContextClass(TGLContextFactory factory) { ContextClassList().push_back(factory); }
void ClearContextClasses() { ContextClassList().clear(); }

// --- errors ---

void RaiseIfGLError() {
  TGLFunctions& gl = GL();
  const GLenum first = gl.glGetError();
  if (first == GL_NO_ERROR) return;
  try {
    // The first error is already read, so this loop makes at most seven more reads and stops at
    // the first GL_NO_ERROR.
    for (int i = 0; i < 7 && gl.glGetError() != GL_NO_ERROR; ++i) {
    }
  } catch (...) {
    // A failure while draining ends the loop; the first error is what gets reported.
  }
  // gluErrorString can give nullptr for a code it does not know, and the message then carries the
  // numeric code instead.
  const GLubyte* text = gl.gluErrorString(first);
  throw EOpenGLError(text ? reinterpret_cast<const char*>(text)
                          : "Unknown OpenGL error " + std::to_string(first));
}

void DrainGLErrors() {
  TGLFunctions& gl = GL();
  // Called before a delete, so that the RaiseIfGLError after it reports only an error raised by
  // that delete.
  for (int i = 0; i < 7 && gl.glGetError() != GL_NO_ERROR; ++i) {
  }
}

// --- contexts ---

TGLContext::TGLContext() {
  // The manager it registers with is also the one told about creation and destruction.
  manager_ = managerInstance;
  // AddContext raises EGLContext if this pointer is already registered.
  if (manager_) manager_->AddContext(this);
}

TGLContext::~TGLContext() {
  // The concrete destructor has already run DestroyBeforeDestruction, so only bookkeeping is left
  // here and no Core operation is called.
  if (currentGLContext == this) currentGLContext = nullptr;
  // Handles still listed here are emptied, so their own ReleaseHandle returns at once instead of
  // reaching a context that no longer exists.
  for (TGLContextHandle* h : ownedHandles_) h->owner_ = nullptr, h->handle_ = 0;
  // Removes this context from every other member's group, so no member keeps a pointer to it.
  for (TGLContext* other : shareGroup_)
    if (other != this) Erase(other->shareGroup_, this);
  // RemoveContext may delete the manager, so manager_ is not used after this line.
  if (manager_) manager_->RemoveContext(this);
}

void TGLContext::DestroyBeforeDestruction() {
  // Does nothing for a context never created or already destroyed.
  if (!IsCreated()) return;
  try {
    DestroyRenderingContext();
  } catch (...) {
    // A destructor cannot report: the GL objects are lost with the context, which goes anyway.
    try {
      // The fallback drops every activation and destroys the native context directly, and each
      // step ignores its own failure.
      ForceActiveState(false);
    } catch (...) {
    }
    try {
      DestroyCore();
    } catch (...) {
    }
  }
}

void TGLContext::CheckInactive() const {
  if (IsActive()) throw EGLContext("Cannot alter an active context");
}

// The comma operator runs CheckInactive first, so a throw leaves the attribute unchanged; the same
// holds for the setters below.
void TGLContext::SetColorBits(int v) { CheckInactive(), colorBits_ = v; }
void TGLContext::SetAlphaBits(int v) { CheckInactive(), alphaBits_ = v; }
void TGLContext::SetDepthBits(int v) { CheckInactive(), depthBits_ = v; }
void TGLContext::SetStencilBits(int v) { CheckInactive(), stencilBits_ = v; }
void TGLContext::SetAccumBits(int v) { CheckInactive(), accumBits_ = v; }
void TGLContext::SetAuxBuffers(int v) { CheckInactive(), auxBuffers_ = v; }
void TGLContext::SetOptions(std::uint8_t v) { CheckInactive(), options_ = v; }
void TGLContext::SetAntiAliasing(TGLAntiAliasing v) { CheckInactive(), antiAliasing_ = v; }

void TGLContext::Activate() {
  if (activationCount_ == 0) {
    if (!IsCreated()) throw EGLContext("Context not created");
    MakeCurrentCore();  // a failure leaves the counter and the current context as they were
    // Recorded only after MakeCurrentCore succeeded.
    currentGLContext = this;
    // The high-quality multisampling modes ask the driver for its best filter, where it has one.
    if ((antiAliasing_ == aa2xHQ || antiAliasing_ == aa4xHQ) && GLCaps.ARB_multisample &&
        GLCaps.NV_multisample_filter_hint)
      GL().glHint(kMultisampleFilterHintNV, GL_NICEST);
  }
  // Incremented last, so a failed first activation leaves the count at 0.
  ++activationCount_;
}

void TGLContext::Deactivate() {
  --activationCount_;
  // Only the step from 1 to 0 releases the window-system context; a Deactivate with no matching
  // Activate raises "Unbalanced context activations".
  if (activationCount_ == 0) {
    if (!IsCreated()) throw EGLContext("Context not created");
    ReleaseCurrentCore();
    currentGLContext = nullptr;
  } else if (activationCount_ < 0) {
    throw EGLContext("Unbalanced context activations");
  }
}

bool TGLContext::ForceActiveState(bool active) {
  // Loops to any depth, e.g. a count of 3 with active false makes three Deactivate calls, and a
  // count of 0 with true makes one Activate.
  while (IsActive() != active) {
    if (active)
      Activate();
    else
      Deactivate();
  }
  return active;
}

void TGLContext::CreateForDevice(TGLOutputDevice outputDevice) {
  if (IsCreated()) throw EGLContext("Context already created");
  // Reset before creation; the Core operation may set it through SetAcceleration.
  acceleration_ = 0;
  CreateCore(outputDevice);
  // After creation the share group always lists the context itself.
  shareGroup_.push_back(this);
  // The manager's created count goes down again in DestroyRenderingContext.
  if (manager_) manager_->NoteContextCreated();
}

void TGLContext::CreateOffscreen(TGLOutputDevice outputDevice, int width, int height) {
  if (IsCreated()) throw EGLContext("Context already created");
  acceleration_ = 0;
  CreateOffscreenCore(outputDevice, width, height);
  shareGroup_.push_back(this);
  if (manager_) manager_->NoteContextCreated();
}

void TGLContext::JoinShareGroup(TGLContext* other) {
  if (!IsCreated()) throw EGLContext("Context not created");
  // Joining a context already in the group does nothing.
  if (Contains(shareGroup_, other)) return;
  // ShareCore may raise before any list changes.
  ShareCore(other);
  shareGroup_.push_back(other);
  // Copies this list to every other member, e.g. B with {B} joining A gives B the list {B, A}, and
  // A then receives {B, A} too.
  SpreadShareGroup();
}

void TGLContext::SpreadShareGroup() {
  for (TGLContext* member : shareGroup_)
    if (member != this) member->shareGroup_ = shareGroup_;
}

TGLContext* TGLContext::FindSharingPartner() const {
  for (TGLContext* member : shareGroup_)
    if (member != this) return member;
  // The first member other than this one, or nullptr when the context is alone in its group.
  return nullptr;
}

void TGLContext::DestroyRenderingContext() {
  // Suspends the previously current context unless it is this one, e.g. X active twice is
  // deactivated twice here and activated twice again at the end, on success or failure.
  TSuspendedContext previous(currentGLContext == this ? nullptr : currentGLContext);
  try {
    Activate();
    if (TGLContext* partner = FindSharingPartner()) {
      // Walks the handles from newest to oldest. A transferable handle moves to the partner's list
      // with its name unchanged, because the object lives on in the shared namespace; any other
      // handle is deleted while this context is current.
      for (auto it = ownedHandles_.rbegin(); it != ownedHandles_.rend(); ++it) {
        TGLContextHandle* h = *it;
        if (h->IsTransferable()) {
          partner->ownedHandles_.push_back(h);
          h->owner_ = partner;
        } else {
          h->ReleaseHandleInContext();
        }
      }
    } else {
      for (auto it = ownedHandles_.rbegin(); it != ownedHandles_.rend(); ++it)
        (*it)->ReleaseHandleInContext();
    }
    // Cleared after the loop, because ReleaseHandleInContext does not touch the owner's list.
    ownedHandles_.clear();
    // When the created count reaches zero, the manager runs and clears its queued notifications.
    if (manager_) manager_->NoteContextDestroyed();

    // E.g. destroying A in {A, B, C} gives B and C the list {B, C}, and A ends with an empty list.
    Erase(shareGroup_, this);
    SpreadShareGroup();
    shareGroup_.clear();

    // Drops the activation made above and any that the caller still held, so that DestroyCore runs
    // with the context not current.
    ForceActiveState(false);
    DestroyCore();
  } catch (...) {
    // On failure the acceleration is still reset and the previous context restored before the
    // exception goes on.
    acceleration_ = 0;
    previous.Restore();
    throw;
  }
  acceleration_ = 0;
  previous.Restore();
}

// --- handles ---

TGLContextHandle::~TGLContextHandle() {
  // A concrete handle has released its object by now; never leave a dangling entry behind.
  if (owner_) Erase(owner_->ownedHandles_, this);
}

void TGLContextHandle::AcquireHandle() {
  TGLContext* current = currentGLContext;
  if (!current) throw EGLContext("No current rendering context");
  handle_ = GenerateGLObject();
  // A zero name, meaning allocation failed, records no owner, so the handle stays empty.
  if (handle_ != 0) {
    owner_ = current;
    owner_->ownedHandles_.push_back(this);
  }
}

void TGLContextHandle::ReleaseHandle() {
  if (handle_ == 0) return;
  // Read before TEmpty, whose destructor runs on every return and on exceptions and clears owner_.
  TGLContext* owner = owner_;
  // Whatever happens below, the handle ends empty and out of its owner's list.
  struct TEmpty {
    TGLContextHandle* h;
    ~TEmpty() {
      h->handle_ = 0;
      h->owner_ = nullptr;
    }
  } empty{this};
  // A handle with a name but no owner is only emptied, with no GL call.
  if (!owner) return;
  Erase(owner->ownedHandles_, this);

  TGLContext* current = currentGLContext;
  // The current context can delete the object when it is the owner or shares names with it.
  if (owner == current || (current && Contains(current->shareGroup_, owner))) {
    DeleteGLObject();
    return;
  }
  // Otherwise the current context is suspended, the owner is activated for the delete and
  // deactivated even when the delete raises, and the previous context is restored on every path.
  TSuspendedContext previous(current);
  try {
    owner->Activate();
    try {
      DeleteGLObject();
    } catch (...) {
      owner->Deactivate();
      throw;
    }
    owner->Deactivate();
  } catch (...) {
    previous.Restore();
    throw;
  }
  previous.Restore();
}

void TGLContextHandle::ReleaseHandleInDestructor() noexcept {
  // Saved before ReleaseHandle zeroes handle_, so that the warning can name the object.
  const GLuint name = handle_;
  try {
    ReleaseHandle();
  } catch (const std::exception& e) {
    qWarning("%s %u not released: %s", ClassName(), name, e.what());
  } catch (...) {
    qWarning("%s %u not released", ClassName(), name);
  }
}

void TGLContextHandle::ReleaseHandleInContext() {
  if (handle_ == 0) return;
  DeleteGLObject();
  handle_ = 0;
  owner_ = nullptr;
}

// glGenLists returns 0 on failure, which AcquireHandle treats as no object.
GLuint TGLListHandle::GenerateGLObject() { return GL().glGenLists(1); }

void TGLListHandle::DeleteGLObject() {
  DrainGLErrors();
  GL().glDeleteLists(Handle(), 1);
  RaiseIfGLError();
}

GLuint TGLTextureHandle::GenerateGLObject() {
  GLuint name = 0;
  GL().glGenTextures(1, &name);
  return name;
}

void TGLTextureHandle::DeleteGLObject() {
  TGLFunctions& gl = GL();
  // Reads one pending error so it is not blamed on the delete; DrainGLErrors would read up to
  // seven.
  gl.glGetError();
  const GLuint name = Handle();
  // Deletes only when the name still denotes a texture in the current context.
  if (gl.glIsTexture(name)) gl.glDeleteTextures(1, &name);
  RaiseIfGLError();
}

GLuint TGLVirtualHandle::GenerateGLObject() {
  GLuint name = 0;
  // Without OnAllocate the name stays 0, and AcquireHandle then records no owner.
  if (OnAllocate) OnAllocate(this, name);
  return name;
}

void TGLVirtualHandle::DeleteGLObject() {
  DrainGLErrors();
  if (OnDestroy) {
    // OnDestroy gets a copy, so any change it makes to the name leaves handle_ unchanged.
    GLuint name = Handle();
    OnDestroy(this, name);
  }
  RaiseIfGLError();
}

// --- manager ---

std::unique_ptr<TGLContext> TGLContextManager::NewContext() {
  // Only the first registered factory is ever used.
  if (ContextClassList().empty()) return nullptr;
  std::unique_ptr<TGLContext> context = ContextClassList().front()();
  if (context) context->manager_ = this;
  return context;
}

std::vector<TGLContext*>& TGLContextManager::LockRegistry() {
  // Returns with the mutex held; the caller must call UnlockRegistry, and every other locking
  // method of the manager blocks until then.
  lock_.lock();
  return registry_;
}

void TGLContextManager::UnlockRegistry() { lock_.unlock(); }

int TGLContextManager::RegisteredCount() {
  std::lock_guard guard(lock_);
  return int(registry_.size());
}

void TGLContextManager::AddContext(TGLContext* context) {
  std::lock_guard guard(lock_);
  if (Contains(registry_, context)) throw EGLContext("Invalid context registration");
  registry_.push_back(context);
}

void TGLContextManager::RemoveContext(TGLContext* context) {
  bool shutDown = false;
  {
    std::lock_guard guard(lock_);
    if (!Contains(registry_, context)) throw EGLContext("Invalid context registration");
    Erase(registry_, context);
    // Decided under the lock, but the deletion happens after it is released, because the mutex is
    // a member of the object being deleted.
    shutDown = terminated_ && registry_.empty();
  }
  // A manager shut down while contexts were alive goes with the last of them.
  if (shutDown && managerInstance == this) {
    managerInstance = nullptr;
    delete this;
  }
}

void TGLContextManager::NoteContextCreated() {
  std::lock_guard guard(lock_);
  ++createdCount_;
}

void TGLContextManager::NoteContextDestroyed() {
  std::lock_guard guard(lock_);
  // When the last created context goes, the queued events run newest first, each one once, and the
  // queue ends empty.
  if (--createdCount_ == 0) {
    while (!notifications_.empty()) {
      // Each entry is moved out and popped before its event runs.
      auto [object, event] = std::move(notifications_.back());
      notifications_.pop_back();
      event(object);
    }
  }
}

void TGLContextManager::AddNotification(TObject* object, TNotifyEvent event) {
  std::lock_guard guard(lock_);
  notifications_.emplace_back(object, std::move(event));
}

int TGLContextManager::CreatedCount() {
  std::lock_guard guard(lock_);
  return createdCount_;
}

void TGLContextManager::Shutdown() {
  bool empty;
  {
    std::lock_guard guard(lock_);
    terminated_ = true;
    empty = registry_.empty();
  }
  // If contexts are still registered, deletion waits until RemoveContext removes the last one.
  if (empty && managerInstance == this) {
    managerInstance = nullptr;
    delete this;
  }
}

}  // namespace gl3d
