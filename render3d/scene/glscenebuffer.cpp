/*
 * Keeps a 3D scene (an object tree, a camera tree and up to eight light slots) and draws it
 * through one or more OpenGL buffers with fixed-function calls. A TGLSceneBuffer owns one
 * rendering context and a camera. Each Render call registers the buffer with the camera's scene,
 * sets GL state and matrices, sets up lights and fog, then calls TGLScene::RenderScene. Picking
 * re-runs the same scene walk in GL_SELECT mode and decodes the hit records into a TGLPickList.
 * Scene changes fan out to every registered buffer through PropagateChange, and buffers report to
 * their viewer through OnChange and OnStructuralChange.
 */
#include "render3d/scene/glscenebuffer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "render3d/opengl/glbinding.h"
#include "render3d/opengl/glcalls.h"
#include "render3d/opengl/glcontextegl.h"
#include "render3d/opengl/glcontextqt.h"
#include "render3d/opengl/xopengl.h"

namespace gl3d {

namespace {
// Drops the w component and keeps x, y and z as they are; nothing is divided by w.
TAffineVector Affine(const THomogVector& v) { return {v.x, v.y, v.z}; }

// Depth-first pre-order walk that includes the object itself, so a light and its light children
// are all collected.
void CollectLights(TGLBaseSceneObject* object, std::vector<TGLLightSource*>& out) {
  if (auto* light = dynamic_cast<TGLLightSource*>(object)) out.push_back(light);
  for (int i = 0; i < object->GetChildCount(); ++i) CollectLights(object->GetChild(i), out);
}

// The counter frequency is read once per process and cached in a function-local static.
std::int64_t PerformanceFrequency() {
  static const std::int64_t frequency = [] {
    // Starts at 1, so a read that leaves it unchanged still gives a non-zero divisor for the frame
    // timing.
    std::int64_t f = 1;
    ReadPerformanceFrequency(f);
    return f;
  }();
  return frequency;
}
}  // namespace

// --- scene ---

TGLScene::TGLScene(TComponent* owner) : TGLUpdateAbleComponent(owner) {
  objects_ = new TGLSceneRootObject(this);
  objects_->SetName("ObjectRoot");
  cameras_ = new TGLSceneRootObject(this);
  cameras_->SetName("CameraRoot");
}

TGLScene::~TGLScene() {
  // Raised before the trees are deleted so code that sees it can tell teardown from ordinary
  // removal.
  destroying_ = true;
  objects_->ReleaseSubtreeDisplayLists();
  delete cameras_;
  delete objects_;
  // Walks a copy because SetCamera(nullptr) calls RemoveBuffer, which erases from buffers_ during
  // the loop.
  for (TGLSceneBuffer* buffer : std::vector<TGLSceneBuffer*>(buffers_))
    if (buffer->camera_ && buffer->camera_->Scene() == this) buffer->SetCamera(nullptr);
}

void TGLScene::SetObjectsSorting(TGLObjectsSorting value) {
  // The scene is where inherited values resolve, so osInherited is stored as osRenderBlendedLast;
  // a later call with either value is then a no-op.
  if (value == osInherited) value = osRenderBlendedLast;
  if (value == objectsSorting_) return;
  objectsSorting_ = value;
  PropagateChange(this);
}

void TGLScene::SetVisibilityCulling(TGLVisibilityCulling value) {
  // Same resolution as sorting: vcInherited is stored as vcNone.
  if (value == vcInherited) value = vcNone;
  if (value == visibilityCulling_) return;
  visibilityCulling_ = value;
  PropagateChange(this);
}

TGLLightSource* TGLScene::FirstLight() const {
  // Slots freed by UnregisterLights hold nullptr, so the first non-null slot is returned rather
  // than slot 0.
  for (TGLLightSource* light : lights_)
    if (light) return light;
  return nullptr;
}

// Puts each new light of the subtree into the first free slot and derives its GL light id from the
// slot index. For example, with slots [A, null, B], a new light takes slot 1 and gets GL_LIGHT0 +
// 1.
void TGLScene::RegisterLights(TGLBaseSceneObject* object) {
  std::vector<TGLLightSource*> found;
  CollectLights(object, found);
  for (TGLLightSource* light : found) {
    // A light already holding a slot keeps it and its id.
    if (std::find(lights_.begin(), lights_.end(), light) != lights_.end()) continue;
    auto slot = std::find(lights_.begin(), lights_.end(), nullptr);
    // When no slot is free the light is skipped without an error and gets no id.
    if (slot == lights_.end()) continue;
    *slot = light;
    light->SetLightID(GLenum(GL_LIGHT0 + (slot - lights_.begin())));
  }
}

bool TGLScene::HoldsLight(const TGLBaseSceneObject* object) const {
  return object && std::find(lights_.begin(), lights_.end(), object) != lights_.end();
}

void TGLScene::UnregisterLights(TGLBaseSceneObject* object) {
  std::vector<TGLLightSource*> found;
  CollectLights(object, found);
  // Slots are nulled, not erased, so the remaining lights keep their indices and GL light ids.
  for (TGLLightSource* light : found)
    std::replace(lights_.begin(), lights_.end(), light, static_cast<TGLLightSource*>(nullptr));
}

void TGLScene::AddBuffer(TGLSceneBuffer* buffer) {
  // Adding a buffer twice is ignored; Render calls this on every frame.
  if (std::find(buffers_.begin(), buffers_.end(), buffer) != buffers_.end()) return;
  buffers_.push_back(buffer);
  // The first buffer that has a context supplies the base context that later contexts share with.
  if (!baseContext_) baseContext_ = buffer->RenderingContext();
  // Only a second or later buffer whose context differs from the base joins its share group.
  if (buffers_.size() > 1 && baseContext_ && buffer->RenderingContext() &&
      baseContext_ != buffer->RenderingContext())
    baseContext_->JoinShareGroup(buffer->RenderingContext());
}

void TGLScene::RemoveBuffer(TGLSceneBuffer* buffer) {
  auto it = std::find(buffers_.begin(), buffers_.end(), buffer);
  if (it == buffers_.end()) return;
  buffers_.erase(it);
  // The base context moves to the new first buffer's context, which may be null.
  baseContext_ = buffers_.empty() ? nullptr : buffers_.front()->RenderingContext();
}

void TGLScene::EndChange() {
  // A stray EndChange at count 0 does nothing; only the call that brings the count to zero
  // notifies.
  if (updateCount_ > 0 && --updateCount_ == 0) PropagateChange(this);
}

void TGLScene::PropagateChange(TObject*) {
  // Changes made between begin and end are not forwarded; EndChange sends one notification
  // afterwards.
  if (IsUpdating()) return;
  for (size_t i = 0; i < buffers_.size(); ++i) buffers_[i]->PropagateChange(this);
}

void TGLScene::AdvanceSceneTime(double deltaTime, double newTime) {
  const TProgressTimes t{deltaTime, newTime};
  objects_->AdvanceTime(t);
  cameras_->AdvanceTime(t);
}

namespace {
// Tests every visible descendant against the ray and keeps the one whose hit point is nearest to
// the start by squared distance. An invisible child is skipped with its whole subtree.
void RayCastWalk(TGLBaseSceneObject* object, const THomogVector& start, const THomogVector& vector,
                 float& best, TGLBaseSceneObject*& found, THomogVector* hitPoint,
                 THomogVector* hitNormal) {
  for (int i = 0; i < object->GetChildCount(); ++i) {
    TGLBaseSceneObject* child = object->GetChild(i);
    if (!child->Visible()) continue;
    THomogVector point, normal;
    if (child->IntersectRay(start, vector, &point, &normal)) {
      const float d = float(HomogDistanceSquaredXYZ(start, point));
      // The comparison is strict, so on equal distances the object met first in tree order wins.
      // hitPoint and hitNormal are written only on improvement, so they match the object that is
      // returned.
      if (d < best) {
        best = d;
        found = child;
        if (hitPoint) *hitPoint = point;
        if (hitNormal) *hitNormal = normal;
      }
    }
    RayCastWalk(child, start, vector, best, found, hitPoint, hitNormal);
  }
}
}  // namespace

TGLBaseSceneObject* TGLScene::RayCastIntersect(const THomogVector& rayStart,
                                               const THomogVector& rayVector,
                                               THomogVector* hitPoint, THomogVector* hitNormal) {
  // Squared-distance start value: a hit at squared distance 1e20 or more is never recorded.
  float best = 1e20f;
  TGLBaseSceneObject* found = nullptr;
  RayCastWalk(objects_, rayStart, rayVector, best, found, hitPoint, hitNormal);
  return found;
}

void TGLScene::SetupLights(int maxLights) {
  // At most 8 slots are configured; GL lights from 8 up to the driver maximum are disabled at the
  // end.
  const int n = std::min(8, maxLights);
  // The entry matrix is saved here, and each light below pops and re-pushes it so that its
  // transform starts from that matrix rather than from the previous light's.
  GL().glPushMatrix();
  for (int i = 0; i < n; ++i) {
    TGLLightSource* light = lights_[size_t(i)];
    if (!light) {
      // An empty slot disables the GL light of the same index.
      GL().glDisable(GLenum(GL_LIGHT0 + i));
      continue;
    }
    if (!light->Shining()) {
      GL().glDisable(light->LightID());
      continue;
    }
    const GLenum id = light->LightID();
    GL().glEnable(id);
    GL().glPopMatrix();
    GL().glPushMatrix();
    light->GetLocalMatrix();
    // A parallel light gets a direction (w = 0) taken through the light's world matrix.
    if (light->LightStyle() == lsParallel) {
      GL().glMultMatrixf(light->GetWorldMatrix().data());
      THomogVector d = light->SpotDirection().AsVector();
      d.w = 0;
      GL().glLightfv(id, GL_POSITION, &d.x);
    } else {
      // Other lights get a point (w = 1) whose position is relative to the parent, so only the
      // parent's world matrix is applied; a light with no parent is placed in the entry frame.
      if (light->Parent()) GL().glMultMatrixf(light->Parent()->GetWorldMatrix().data());
      THomogVector p = light->Position().AsVector();
      p.w = 1;
      GL().glLightfv(id, GL_POSITION, &p.x);
    }
    GL().glLightfv(id, GL_AMBIENT, light->Ambient().ColorVectorAddress());
    GL().glLightfv(id, GL_DIFFUSE, light->Diffuse().ColorVectorAddress());
    GL().glLightfv(id, GL_SPECULAR, light->Specular().ColorVectorAddress());
    if (light->LightStyle() != lsSpot) {
      // A cutoff of 180 makes the light shine in every direction, so non-spot lights ignore any
      // spot direction left in GL state.
      GL().glLightf(id, GL_SPOT_CUTOFF, 180);
    } else {
      // A spot with cutoff 180 behaves as a point light, so its direction and exponent are not
      // sent.
      if (light->SpotCutOff() != 180) {
        GL().glLightfv(id, GL_SPOT_DIRECTION, light->SpotDirection().VectorAddress());
        GL().glLightf(id, GL_SPOT_EXPONENT, light->SpotExponent());
      }
      GL().glLightf(id, GL_SPOT_CUTOFF, light->SpotCutOff());
    }
    GL().glLightf(id, GL_CONSTANT_ATTENUATION, light->ConstAttenuation());
    GL().glLightf(id, GL_LINEAR_ATTENUATION, light->LinearAttenuation());
    GL().glLightf(id, GL_QUADRATIC_ATTENUATION, light->QuadraticAttenuation());
  }
  GL().glPopMatrix();
  for (int i = n; i < maxLights; ++i) GL().glDisable(GLenum(GL_LIGHT0 + i));
}

// Builds the per-pass context that objects render with, then renders baseObject or the whole
// object tree. The frustum planes come from matrices read back from GL, so
// PrepareRenderingMatrices must already have run for this buffer.
void TGLScene::RenderScene(TGLSceneBuffer* buffer, int width, int height, TGLRenderPass pass,
                           TGLBaseSceneObject* baseObject) {
  // renderedObject_ is cleared and currentBuffer_ is set at the start of every pass.
  renderedObject_ = nullptr;
  currentBuffer_ = buffer;
  TRenderContextInfo rci;
  rci.Scene = this;
  rci.Buffer = buffer;
  rci.Sorting = objectsSorting_;
  rci.Culling = visibilityCulling_;
  rci.BufferFaceCulling = buffer->FaceCulling();
  rci.Pass = pass;
  rci.AmbientColor = buffer->AmbientColor().Color();
  rci.EyePosition = buffer->CameraAbsolutePosition();
  TGLCamera* camera = buffer->Camera();
  if (camera) {
    rci.ViewDirection = camera->LastDirection();
    HomogNormalizeInPlace(rci.ViewDirection);
    const TAffineVector d = Affine(rci.ViewDirection);
    // Crossing twice gives the camera up vector made perpendicular to the view direction. For
    // example, d = (0,0,-1) and up = (0,1,1) give (0,1,0) after normalizing.
    TAffineVector up = AffineCross(AffineCross(d, Affine(camera->Up().AsVector())), d);
    AffineNormalizeInPlace(up);
    rci.ViewUp = {up.x, up.y, up.z, 0};
    rci.Clip.ViewportRadius = camera->ViewportRadius();
    // Objects farther than near plane plus depth of view are beyond the far clip.
    rci.Clip.FarDistance = camera->NearPlane() + camera->DepthOfView();
  }
  rci.Clip.Origin = rci.EyePosition;
  rci.Clip.ViewDirection = rci.ViewDirection;
  TMatrix4 modelView, projection, combined;
  GL().glGetFloatv(GL_MODELVIEW_MATRIX, modelView.data());
  GL().glGetFloatv(GL_PROJECTION_MATRIX, projection.data());
  // The product of the stored modelview and projection matrices gives the planes in the space that
  // modelview maps from.
  MatrixProduct(modelView, projection, combined);
  rci.Clip.Frustum = ExtractFrustumPlanes(combined);
  rci.ViewportSize[0] = width;
  rci.ViewportSize[1] = height;
  rci.Dpi = buffer->RenderDPI();
  rci.ModelViewMatrix = &buffer->modelViewMatrix_;
  rci.States = &buffer->GLStates();
  rci.States->ResetEverything();
  rci.InProxy = false;
  // Picking and buffers without a color buffer draw with no materials, and writes to the color
  // buffer are masked off for the pass.
  rci.NoMaterials = (buffer->ContextOptions() & roNoColorBuffer) || pass == rpPicking;
  const GLboolean mask = rci.NoMaterials ? GL_FALSE : GL_TRUE;
  GL().glColorMask(mask, mask, mask, mask);
  if (buffer->InitiateRendering) buffer->InitiateRendering(buffer, rci);
  (baseObject ? baseObject : objects_)->Render(rci);
  // The mask is restored before WrapUpRendering, so that hook can write color again.
  GL().glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  if (buffer->WrapUpRendering) buffer->WrapUpRendering(buffer, rci);
  // Every pass, drawing or picking, leaves the state the next one starts from.
  rci.States->DisableState(stBlend);
  rci.States->DisableState(stTexture2D);
  rci.States->DisableState(stTextureRect);
  rci.States->EnableState(stAlphaTest);
  GL().glAlphaFunc(GL_GREATER, 0);
}

// --- fog ---

TGLFogEnvironment::TGLFogEnvironment(TGLSceneBuffer* buffer)
    : TGLUpdateAbleObject(buffer), buffer_(buffer), fogColor_(this, ColorBlack) {}

// Copies all five fog fields and then notifies once; any other source type goes to the base
// Assign.
void TGLFogEnvironment::Assign(const TPersistent* source) {
  if (auto* f = dynamic_cast<const TGLFogEnvironment*>(source)) {
    fogColor_.DirectColor() = f->fogColor_.Color();
    fogStart_ = f->fogStart_;
    fogEnd_ = f->fogEnd_;
    fogMode_ = f->fogMode_;
    fogDistance_ = f->fogDistance_;
    PropagateChange(this);
    return;
  }
  TGLUpdateAbleObject::Assign(source);
}

// Each generated setter ignores an unchanged value and otherwise notifies the buffer.
#define GL3D_FOG_SETTER(Name, field)                     \
  void TGLFogEnvironment::Set##Name(decltype(field) v) { \
    if (v == field) return;                              \
    field = v;                                           \
    PropagateChange(this);                               \
  }
GL3D_FOG_SETTER(FogStart, fogStart_)
GL3D_FOG_SETTER(FogEnd, fogEnd_)
GL3D_FOG_SETTER(FogMode, fogMode_)
GL3D_FOG_SETTER(FogDistance, fogDistance_)
#undef GL3D_FOG_SETTER

void TGLFogEnvironment::ApplyFog() {
  // With no context there is nothing to set; fog is applied again on the next Render.
  TGLContext* context = buffer_->RenderingContext();
  if (!context) return;
  // A context that is already current is left current; one activated here is deactivated at the
  // end.
  const bool activated = !context->IsActive();
  if (activated) context->Activate();
  static const GLint modes[] = {GL_LINEAR, GL_EXP, GL_EXP2};
  GL().glFogi(GL_FOG_MODE, modes[fogMode_]);
  // In the exponential modes the density comes from the fog color's alpha.
  if (fogMode_ != fmLinear) GL().glFogf(GL_FOG_DENSITY, fogColor_.Alpha());
  GL().glFogfv(GL_FOG_COLOR, fogColor_.ColorVectorAddress());
  GL().glFogf(GL_FOG_START, fogStart_);
  GL().glFogf(GL_FOG_END, fogEnd_);
  if (GLCaps.NV_fog_distance) {
    // The driver's distance mode is read once, from the first context that gets here, and is
    // reused as the value for any mode other than radial or eye-plane.
    static GLint defaultMode = -1;
    if (defaultMode < 0) GL().glGetIntegerv(GL_FOG_DISTANCE_MODE_NV, &defaultMode);
    const GLint mode = fogDistance_ == fdEyeRadial  ? GL_EYE_RADIAL_NV
                       : fogDistance_ == fdEyePlane ? GL_EYE_PLANE_ABSOLUTE_NV
                                                    : defaultMode;
    GL().glFogi(GL_FOG_DISTANCE_MODE_NV, mode);
  }
  if (activated) context->Deactivate();
}

// --- pick list ---

void TGLPickList::AddHit(TGLBaseSceneObject* object, std::vector<std::uint32_t> subNames,
                         float nearDepth, float farDepth) {
  // Each hit is appended and, unless the order is pkAsFound, the whole list is re-sorted.
  records_.push_back({object, std::move(subNames), nearDepth, farDepth});
  if (order_ == pkAsFound) return;
  auto less = [this](const TPickRecord& a, const TPickRecord& b) {
    switch (order_) {
      case pkByName: {
        // A record with no object sorts as an empty name, ahead of every named object.
        std::string x = a.Picked ? a.Picked->Name() : "", y = b.Picked ? b.Picked->Name() : "";
        // Case-blind as upper case: '_' and the other signs between the cases sort after letters.
        for (char& c : x) c = char(std::toupper(static_cast<unsigned char>(c)));
        for (char& c : y) c = char(std::toupper(static_cast<unsigned char>(c)));
        return x < y;
      }
      case pkByMinDepth: return a.NearDepth < b.NearDepth;
      // Any order other than by name or by minimum depth sorts by far depth.
      default: return a.FarDepth < b.FarDepth;
    }
  };
  // The stable sort keeps hits with equal keys in the order they were found.
  std::stable_sort(records_.begin(), records_.end(), less);
}

// --- buffer ---

TGLSceneBuffer::TGLSceneBuffer(TPersistent* owner)
    : TGLUpdateAbleObject(owner), ambientColor_(this, ColorGray20), fogEnvironment_(this) {}

// Releases the context first, which takes the buffer out of the scene, then drops the camera and
// its free notification.
TGLSceneBuffer::~TGLSceneBuffer() {
  // A buffer that goes away announces no change to its viewer.
  OnChange = nullptr;
  OnStructuralChange = nullptr;
  DestroyRC();
  SetCamera(nullptr);
}

void TGLSceneBuffer::PropagateChange(TObject*) {
  // Notifications raised while the buffer is rendering or creating its context are dropped.
  if (!rendering_ && OnChange) OnChange(this);
}

// Called when an object this buffer is notified about is freed; only its own camera matters. The
// buffer leaves that camera's scene before the pointer is cleared.
void TGLSceneBuffer::ObjectFreed(TGLBaseSceneObject* object) {
  if (object != camera_) return;
  if (camera_->Scene()) camera_->Scene()->RemoveBuffer(this);
  camera_ = nullptr;
  PropagateChange(this);
}

void TGLSceneBuffer::CreateRC(TGLOutputDevice device, bool memoryContext) {
  // Any existing context is destroyed first, so this also rebuilds the context after a structural
  // change.
  DestroyRC();
  // The guard clears rendering_ on every exit path, exceptions included, and change notifications
  // stay muted until then.
  rendering_ = true;
  struct TClear {
    bool& flag;
    ~TClear() { flag = false; }
  } clear{rendering_};
  std::unique_ptr<TGLContext> context =
      ContextManagerInstance() ? ContextManagerInstance()->NewContext() : nullptr;
  if (!context) throw Exception("Failed to create RenderingContext.");
  std::uint8_t options = 0;
  if (contextOptions_ & roDoubleBuffer) options |= rcoDoubleBuffered;
  if (contextOptions_ & roStereo) options |= rcoStereo;
  context->SetOptions(options);
  static const int colorBits[] = {24, 8, 16, 24, 64, 128};
  // colorDepth_ indexes this table, for example index 0 gives 24 bits; roNoColorBuffer asks for 0
  // color bits.
  context->SetColorBits((contextOptions_ & roNoColorBuffer) ? 0 : colorBits[colorDepth_]);
  static const int depthBits[] = {24, 16, 24, 32};
  context->SetDepthBits(depthBits[depthPrecision_]);
  context->SetStencilBits((contextOptions_ & roStencilBuffer) ? 8 : 0);
  context->SetAlphaBits((contextOptions_ & roDestinationAlpha) ? 8 : 0);
  context->SetAccumBits(accumBufferBits_);
  context->SetAuxBuffers(0);
  context->SetAntiAliasing(antiAliasing_);
  if (OnPrepareContext) OnPrepareContext(this);
  // Buffers of one scene share display lists and textures with the scene's first context; the
  // platforms share only between contexts created as partners.
  if (TGLContext* base = camera_ && camera_->Scene() ? camera_->Scene()->BaseContext() : nullptr) {
    if (auto* egl = dynamic_cast<TGLEGLContext*>(context.get()))
      egl->SetNativeShareContext(dynamic_cast<TGLEGLContext*>(base));
    if (auto* qt = dynamic_cast<TGLQtContext*>(context.get()))
      qt->SetNativeShareContext(dynamic_cast<TGLQtContext*>(base));
  }
  // An offscreen context takes its size from the current viewport, so SetViewPort must run before
  // creation.
  if (memoryContext)
    context->CreateOffscreen(device, viewPort_.Width, viewPort_.Height);
  else
    context->CreateForDevice(device);
  renderingContext_ = std::move(context);
  renderingContext_->Activate();
  try {
    if (!GLCaps.GLVersion1_1) throw EOpenGLError("Need at least OpenGL version 1.1");
    GL().glViewport(0, 0, viewPort_.Width, viewPort_.Height);
    SetupRenderingContext();
    const TColorVector c = WinColorToVector(backgroundColor_, 1);
    GL().glClearColor(c.x, c.y, c.z, 1);
  } catch (...) {
    // On failure the context is deactivated and the error is passed on, while renderingContext_
    // stays set.
    renderingContext_->Deactivate();
    throw;
  }
  renderingContext_->Deactivate();
}

void TGLSceneBuffer::DestroyRC() {
  if (!renderingContext_) return;
  renderingContext_.reset();
  // Without a context the buffer cannot render, so it leaves the scene's buffer list and may
  // change the scene's base context.
  if (camera_ && camera_->Scene()) camera_->Scene()->RemoveBuffer(this);
}

void TGLSceneBuffer::Resize(int width, int height) {
  // Both sides are clamped to at least 1; unlike SetViewPort this sends no change notification.
  viewPort_.Width = std::max(width, 1);
  viewPort_.Height = std::max(height, 1);
  if (renderingContext_) {
    renderingContext_->Activate();
    GL().glViewport(0, 0, viewPort_.Width, viewPort_.Height);
    renderingContext_->Deactivate();
  }
}

void TGLSceneBuffer::SetViewPort(int x, int y, int width, int height) {
  viewPort_ = {x, y, width, height};
  PropagateChange(this);
}

void TGLSceneBuffer::SetCamera(TGLCamera* camera) {
  if (camera == camera_) return;
  if (camera_) {
    // The old camera's scene drops this buffer; Render adds it to the new scene again.
    if (camera_->Scene()) camera_->Scene()->RemoveBuffer(this);
    camera_->RemoveFreeNotification(this);
    camera_ = nullptr;
  }
  // A camera that belongs to no scene is refused, so after this call camera_ is null.
  if (camera && camera->Scene()) {
    camera_ = camera;
    // Registers for the free notification, so ObjectFreed clears camera_ if the camera is deleted.
    camera_->AddFreeNotification(this);
    camera_->InvalidateTransformation();
  }
  PropagateChange(this);
}

void TGLSceneBuffer::SetupRenderingContext() {
  GL().glLightModelfv(GL_LIGHT_MODEL_AMBIENT, ambientColor_.ColorVectorAddress());
  GL().glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, (contextOptions_ & roTwoSideLighting) ? 1 : 0);
  // Each state is changed both in the cached glStates_ and in GL, so later cached enables and
  // disables stay in step with the real state.
  auto set = [this](TGLState state, GLenum cap, bool on) {
    if (on) {
      glStates_.EnableState(state);
      GL().glEnable(cap);
    } else {
      glStates_.DisableState(state);
      GL().glDisable(cap);
    }
  };
  set(stNormalize, GL_NORMALIZE, true);
  set(stDepthTest, GL_DEPTH_TEST, depthTest_);
  set(stCullFace, GL_CULL_FACE, faceCulling_);
  set(stLighting, GL_LIGHTING, lighting_);
  set(stFog, GL_FOG, fogEnable_);
  // Dithering is enabled only when the blue channel has fewer than 8 bits, for example 5 in a
  // 5-6-5 format.
  GLint blueBits = 8;
  GL().glGetIntegerv(GL_BLUE_BITS, &blueBits);
  set(stDither, GL_DITHER, blueBits < 8);
  GL().glDepthFunc(GL_LEQUAL);
  GL().glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
  GL().glShadeModel(shadeModel_ == smFlat ? GL_FLAT : GL_SMOOTH);
}

void TGLSceneBuffer::ClearBuffers() {
  // Depth is always cleared; color is cleared unless there is no color buffer or its clear is
  // turned off, and stencil only when a stencil buffer was asked for.
  GLbitfield mask = GL_DEPTH_BUFFER_BIT;
  if (!(contextOptions_ & (roNoColorBuffer | roNoColorBufferClear))) mask |= GL_COLOR_BUFFER_BIT;
  if (contextOptions_ & roStencilBuffer) mask |= GL_STENCIL_BUFFER_BIT;
  GL().glClear(mask);
}

void TGLSceneBuffer::PrepareRenderingMatrices(const TGLViewportRect& viewport, int dpi,
                                              const TGLRect* pickRect) {
  GL().glMatrixMode(GL_PROJECTION);
  GL().glLoadIdentity();
  // The pick matrix goes on first so the camera projection multiplies onto it. Y is flipped
  // because GL counts rows from the bottom: with height 480, a rect from y 99 to 101 is centered
  // at row 380.
  if (pickRect) {
    GLint vp[4] = {viewPort_.Left, viewPort_.Top, viewPort_.Width, viewPort_.Height};
    GL().gluPickMatrix((pickRect->left + pickRect->right) / 2,
                       viewPort_.Height - (pickRect->top + pickRect->bottom) / 2,
                       std::abs(pickRect->right - pickRect->left),
                       std::abs(pickRect->bottom - pickRect->top), vp);
  }
  // baseProjectionMatrix_ holds the projection before the camera is applied, which is identity or
  // the pick matrix.
  GL().glGetFloatv(GL_PROJECTION_MATRIX, baseProjectionMatrix_.data());
  if (camera_) {
    camera_->ApplyPerspective(viewport, viewPort_.Width, viewPort_.Height, dpi);
    GL().glGetFloatv(GL_PROJECTION_MATRIX, projectionMatrix_.data());
  }
  GL().glMatrixMode(GL_MODELVIEW);
  GL().glLoadIdentity();
  if (camera_) {
    // Marks this camera as the scene's current one for the pass that follows.
    if (camera_->Scene()) camera_->Scene()->currentCamera_ = camera_;
    camera_->ApplyView();
    cameraAbsolutePosition_ = camera_->GetWorldPosition();
  }
  // The modelview is read back after the camera view, so it is the world-to-eye matrix that
  // RenderScene and the screen mapping use.
  GL().glGetFloatv(GL_MODELVIEW_MATRIX, modelViewMatrix_.data());
}

void TGLSceneBuffer::Render(TGLBaseSceneObject* baseObject) {
  // Re-entrant calls from callbacks and buffers without a context return at once.
  if (rendering_ || !renderingContext_) return;
  const TColorVector clear = WinColorToVector(backgroundColor_, BackgroundAlpha);
  std::int64_t t0 = 0;
  ReadPerformanceCounter(t0);
  TGLScene* scene = camera_ ? camera_->Scene() : nullptr;
  if (scene) {
    camera_->GetWorldMatrix();
    // Re-registered on every frame; AddBuffer ignores duplicates.
    scene->AddBuffer(this);
  }
  rendering_ = true;
  struct TClear {
    bool& flag;
    ~TClear() { flag = false; }
  } clearFlag{rendering_};
  renderingContext_->Activate();
  try {
    // Frame 0 sets the start of the frames-per-second window; ResetFrameCounter starts a new
    // window.
    if (frameCount_ == 0) ReadPerformanceCounter(firstPerfCounter_);
    renderDPI_ = 96;
    DrainGLErrors();
    SetupRenderingContext();
    GL().glClearColor(clear.x, clear.y, clear.z, clear.w);
    ClearBuffers();
    // The clear is checked for GL errors after DrainGLErrors has discarded older ones, so only
    // errors from this frame are raised.
    RaiseIfGLError();
    PrepareRenderingMatrices(viewPort_, renderDPI_, nullptr);
    SetTexCoordMappingNull();
    SetTexCoordMappingMain();
    if (OnRenderStart) OnRenderStart(this);
    if (BeforeRender) BeforeRender(this);
    if (scene) {
      GLint maxLights = 8;
      GL().glGetIntegerv(GL_MAX_LIGHTS, &maxLights);
      // Lights are set before the objects render, with the modelview already holding the camera
      // view.
      scene->SetupLights(maxLights);
      if (fogEnable_) {
        GL().glEnable(GL_FOG);
        fogEnvironment_.ApplyFog();
      } else {
        GL().glDisable(GL_FOG);
      }
      scene->RenderScene(this, viewPort_.Width, viewPort_.Height, rpDrawing, baseObject);
    }
    if (PostRender) PostRender(this);
    RaiseIfGLError();
    // roNoSwapBuffers leaves the frame in the back buffer.
    if (!(contextOptions_ & roNoSwapBuffers)) renderingContext_->PresentBuffers();
    ++frameCount_;
    std::int64_t t1 = 0;
    ReadPerformanceCounter(t1);
    // The frame time covers setup, rendering and presenting. Frames per second averages over the
    // window: for example, 120 frames at a frequency of 1,000,000 over 2,000,000 ticks gives 60.
    lastFrameTime_ = float(double(t1 - t0) / double(PerformanceFrequency()));
    if (t1 - firstPerfCounter_ > 0)
      framesPerSecond_ = float(double(frameCount_) * double(PerformanceFrequency()) /
                               double(t1 - firstPerfCounter_));
    RaiseIfGLError();
  } catch (...) {
    renderingContext_->Deactivate();
    throw;
  }
  renderingContext_->Deactivate();
  // AfterRender runs after the context is deactivated and only when rendering did not throw.
  if (AfterRender) AfterRender(this);
}

TGLBaseSceneObject* TGLSceneBuffer::PickObjectAt(int x, int y) {
  // A 2x2 rect centered on the point; the hit with the least near depth comes first because the
  // list is sorted by minimum depth.
  std::unique_ptr<TGLPickList> list =
      PickObjectsInRect(MakeIntRect(x - 1, y - 1, x + 1, y + 1), 64);
  return list->Count() > 0 ? list->GetHit(0) : nullptr;
}

std::unique_ptr<TGLPickList> TGLSceneBuffer::PickObjectsInRect(const TGLRect& rect,
                                                               int objectCountGuess) {
  auto list = std::make_unique<TGLPickList>(pkByMinDepth);
  FillPickList(rect, *list, objectCountGuess);
  return list;
}

void TGLSceneBuffer::FillPickList(const TGLRect& rect, TGLPickList& pickList,
                                  int objectCountGuess) {
  // Without a camera or a context the given list is left untouched, not even cleared.
  if (!camera_ || !renderingContext_) return;
  renderingContext_->Activate();
  rendering_ = true;
  const TMatrix4 savedProjection = projectionMatrix_;
  struct TRestore {
    TGLSceneBuffer& b;
    TMatrix4 projection;
    // The guard puts back the projection matrix (the pick matrix replaced it), clears rendering_
    // and deactivates the context, on every exit path.
    ~TRestore() {
      b.projectionMatrix_ = projection;
      b.rendering_ = false;
      b.renderingContext_->Deactivate();
    }
  } restore{*this, savedProjection};
  SetTexCoordMappingNull();
  PrepareRenderingMatrices(viewPort_, renderDPI_, &rect);
  // Each attempt doubles n; the buffer holds 4 entries per expected hit. A guess of 64 gives 128
  // and then 512 entries on the first pass.
  int n = std::max(objectCountGuess, 8);
  GLint hits = -1;
  // The buffer doubles until every hit fits, but never beyond the cap: a scene whose hits
  // still overflow it reports the complete records that were written.
  while (hits < 0) {
    if (4 * std::int64_t(n) >= MaxSelectionBufferEntries) {
      if (!selectionBuffer_.empty() && selectionEntries_ >= MaxSelectionBufferEntries) break;
      n = MaxSelectionBufferEntries / 4;
    } else {
      n *= 2;
    }
    selectionEntries_ = std::min(4 * n, int(MaxSelectionBufferEntries));
    // 32 zeroed entries beyond the size given to GL pad the buffer.
    selectionBuffer_.assign(size_t(selectionEntries_) + 32, 0);
    GL().glSelectBuffer(selectionEntries_, selectionBuffer_.data());
    GL().glRenderMode(GL_SELECT);
    GL().glInitNames();
    GL().glPushName(0);
    renderDPI_ = 96;
    if (camera_->Scene())
      camera_->Scene()->RenderScene(this, viewPort_.Width, viewPort_.Height, rpPicking, nullptr);
    GL().glFlush();
    // Leaving select mode returns the hit count, or a negative value when the buffer overflowed.
    hits = GL().glRenderMode(GL_RENDER);
  }
  pickList.Clear();
  const bool overflowed = hits < 0;
  // After an overflow the records are read until the buffer runs out or a zero name count appears.
  const int recordCount = overflowed ? INT32_MAX : hits;
  if (!overflowed) pickList.SetCapacity(hits);
  size_t pos = 0;
  const size_t limit = size_t(selectionEntries_);
  for (int i = 0; i < recordCount; ++i) {
    // Each record is its name count, min depth and max depth, followed by that many names; a
    // record that does not fit within the entries given to GL ends the parse.
    if (pos + 3 > limit) break;
    const GLuint count = selectionBuffer_[pos];
    if (pos + 3 + count > limit) break;
    // An overflowed buffer says not how many records it holds: its unused tail reads as zeros.
    if (overflowed && count == 0) break;
    const GLuint minDepth = selectionBuffer_[pos + 1], maxDepth = selectionBuffer_[pos + 2];
    // Every hit gets its record; one drawn under no object's name (or under none at all)
    // names no object.
    TGLBaseSceneObject* object =
        count > 0 ? TGLBaseSceneObject::FromPickName(selectionBuffer_[pos + 3]) : nullptr;
    std::vector<std::uint32_t> subNames;
    if (count > 1)
      subNames.assign(selectionBuffer_.begin() + std::ptrdiff_t(pos + 4),
                      selectionBuffer_.begin() + std::ptrdiff_t(pos + 3 + count));
    // Depths are unsigned 32-bit values; shifting out the low bit and dividing by 2^31 - 1 maps
    // them to 0..1, for example 0xFFFFFFFF gives 1.0.
    pickList.AddHit(object, std::move(subNames), float((minDepth >> 1) / 2147483647.0),
                    float((maxDepth >> 1) / 2147483647.0));
    pos += 3 + count;
  }
}

// Uses the matrices stored by the last PrepareRenderingMatrices, converted to double for
// gluUnProject. w passes through unchanged, and without a camera the point is returned as given.
THomogVector TGLSceneBuffer::ScreenToWorld(const THomogVector& point) const {
  if (!camera_) return point;
  GLdouble mv[16], pr[16], x, y, z;
  for (int i = 0; i < 16; ++i) {
    mv[i] = modelViewMatrix_.data()[i];
    pr[i] = projectionMatrix_.data()[i];
  }
  const GLint vp[4] = {viewPort_.Left, viewPort_.Top, viewPort_.Width, viewPort_.Height};
  GL().gluUnProject(point.x, point.y, point.z, mv, pr, vp, &x, &y, &z);
  return {float(x), float(y), float(z), point.w};
}

THomogVector TGLSceneBuffer::ScreenToCameraRay(const THomogVector& point) const {
  THomogVector world = ScreenToWorld(point);
  // The result keeps the input's w; x, y and z point from the camera position to the unprojected
  // point and are not normalized.
  THomogVector ray = point;
  ray.x = world.x - cameraAbsolutePosition_.x;
  ray.y = world.y - cameraAbsolutePosition_.y;
  ray.z = world.z - cameraAbsolutePosition_.z;
  return ray;
}

// Overwrites the points in place with window coordinates and w = 1; without a camera they are left
// unchanged.
void TGLSceneBuffer::WorldToScreenPoints(THomogVector* points, int count) const {
  if (!camera_) return;
  GLdouble mv[16], pr[16];
  for (int i = 0; i < 16; ++i) {
    mv[i] = modelViewMatrix_.data()[i];
    pr[i] = projectionMatrix_.data()[i];
  }
  const GLint vp[4] = {viewPort_.Left, viewPort_.Top, viewPort_.Width, viewPort_.Height};
  for (int i = 0; i < count; ++i) {
    GLdouble x, y, z;
    GL().gluProject(points[i].x, points[i].y, points[i].z, mv, pr, vp, &x, &y, &z);
    points[i] = {float(x), float(y), float(z), 1};
  }
}

void TGLSceneBuffer::PushModelViewMatrix(const TMatrix4& m) {
  modelViewStack_.push_back(modelViewMatrix_);
  modelViewMatrix_ = m;
}

void TGLSceneBuffer::PopModelViewMatrix() {
  // A pop with an empty stack leaves the current matrix as it is.
  if (modelViewStack_.empty()) return;
  modelViewMatrix_ = modelViewStack_.back();
  modelViewStack_.pop_back();
}

void TGLSceneBuffer::ResetFrameCounter() {
  frameCount_ = 0;
  framesPerSecond_ = 0;
  // With frameCount_ at 0 the next Render reads a new start counter.
  firstPerfCounter_ = 0;
}

std::vector<std::uint8_t> TGLSceneBuffer::ReadPixels() {
  // Four bytes per pixel for the whole viewport; without a context the buffer stays all zeros.
  std::vector<std::uint8_t> pixels(size_t(viewPort_.Width) * size_t(viewPort_.Height) * 4);
  if (!renderingContext_) return pixels;
  renderingContext_->Activate();
  // Alignment 1 packs rows with no padding, so row n starts at byte n * width * 4. Rows come
  // bottom first, as GL reads them.
  GL().glPixelStorei(GL_PACK_ALIGNMENT, 1);
  GL().glReadPixels(0, 0, viewPort_.Width, viewPort_.Height, GL_RGBA, GL_UNSIGNED_BYTE,
                    pixels.data());
  renderingContext_->Deactivate();
  return pixels;
}

void TGLSceneBuffer::CopyToTexture(TGLTexture& texture, int xSrc, int ySrc, int width, int height,
                                   int xDest, int yDest, GLenum target, bool forceFullCopy) {
  if (!renderingContext_) return;
  renderingContext_->Activate();
  struct TDeactivate {
    TGLContext& c;
    ~TDeactivate() { c.Deactivate(); }
  } deactivate{*renderingContext_};
  // A target of 0 means the texture image's own target.
  if (target == 0) target = texture.Image()->TextureTarget();
  GLenum bindTarget = target;
  // Targets in this range are bound through the cube-map target while the copy itself still goes
  // to the given target.
  if (target >= 0x8515 && target <= 0x851A) bindTarget = GL_TEXTURE_CUBE_MAP_ARB;
  const bool hadImage = texture.HasHandle();
  glStates_.BindTextureCached(0, bindTarget, texture.EnsureHandle());
  // A texture without storage yet, or a forced copy, gets a full upload through client memory;
  // otherwise the frame is copied into the existing storage on the GPU.
  if (forceFullCopy || !hadImage) {
    std::vector<std::uint8_t> pixels(size_t(width) * size_t(height) * 4);
    GL().glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // Min filters other than nearest and linear sample mipmaps, so those levels are built: by
    // driver generation for 2D textures when supported, otherwise by GLU.
    const bool mipmaps = texture.MinFilter() != miNearest && texture.MinFilter() != miLinear;
    if (!mipmaps) {
      GL().glTexImage2D(target, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                        pixels.data());
    } else if (GLCaps.SGIS_generate_mipmap && target == GL_TEXTURE_2D) {
      GL().glTexParameteri(target, GL_GENERATE_MIPMAP_SGIS, 1);
      GL().glTexImage2D(target, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                        pixels.data());
    } else {
      GL().gluBuild2DMipmaps(target, GL_RGBA8, width, height, GL_RGBA, GL_UNSIGNED_BYTE,
                             pixels.data());
    }
  } else {
    GL().glCopyTexSubImage2D(target, 0, xDest, yDest, xSrc, ySrc, width, height);
  }
  // GL errors raised by the copy are discarded, not thrown.
  DrainGLErrors();
}

void TGLSceneBuffer::StructuralChange() {
  if (OnStructuralChange) OnStructuralChange(this);
}

void TGLSceneBuffer::SetBackgroundColor(TColor v) {
  if (v == backgroundColor_) return;
  backgroundColor_ = v;
  PropagateChange(this);
}

// Each setter ignores an unchanged value. The drawing settings notify a change, while the
// context-format settings report a structural change, because they only take effect when CreateRC
// runs again.
#define GL3D_BUFFER_SETTER(Name, field, notify)       \
  void TGLSceneBuffer::Set##Name(decltype(field) v) { \
    if (v == field) return;                           \
    field = v;                                        \
    notify;                                           \
  }
GL3D_BUFFER_SETTER(DepthTest, depthTest_, PropagateChange(this))
GL3D_BUFFER_SETTER(FaceCulling, faceCulling_, PropagateChange(this))
GL3D_BUFFER_SETTER(Lighting, lighting_, PropagateChange(this))
GL3D_BUFFER_SETTER(FogEnable, fogEnable_, PropagateChange(this))
GL3D_BUFFER_SETTER(ShadeModel, shadeModel_, PropagateChange(this))
GL3D_BUFFER_SETTER(ContextOptions, contextOptions_, StructuralChange())
GL3D_BUFFER_SETTER(AntiAliasing, antiAliasing_, StructuralChange())
GL3D_BUFFER_SETTER(DepthPrecision, depthPrecision_, StructuralChange())
GL3D_BUFFER_SETTER(ColorDepth, colorDepth_, StructuralChange())
GL3D_BUFFER_SETTER(AccumBufferBits, accumBufferBits_, StructuralChange())
#undef GL3D_BUFFER_SETTER

// --- viewers without window ---

TGLNonVisualViewer::TGLNonVisualViewer(TComponent* owner)
    : TComponent(owner), buffer_(std::make_unique<TGLSceneBuffer>(this)) {
  // Buffer changes are forwarded to the viewer's handlers; the lambdas capture this, and the
  // buffer is owned by the viewer.
  buffer_->OnChange = [this](TObject*) { BufferChanged(); };
  buffer_->OnStructuralChange = [this](TObject*) { BufferStructureChanged(); };
  buffer_->OnPrepareContext = [](TObject*) {};
}

// Sizes are clamped to at least 1, the same floor Resize uses.
void TGLNonVisualViewer::SetWidth(int w) { width_ = std::max(w, 1); }
void TGLNonVisualViewer::SetHeight(int h) { height_ = std::max(h, 1); }

void TGLMemoryViewer::Render(TGLBaseSceneObject* baseObject) {
  // The offscreen context is created once, on the first render, at the viewer's size at that
  // moment.
  if (!Buffer().RenderingContextExists()) {
    Buffer().SetViewPort(0, 0, Width(), Height());
    Buffer().CreateRC(nullptr, true);
  }
  Buffer().Render(baseObject);
}

}  // namespace gl3d
