// Cameras, lights, proxies, direct-OpenGL hooks, camera-invariant objects and render points.
#include <cmath>

#include "render3d/opengl/glcalls.h"
#include "render3d/opengl/xopengl.h"
#include "render3d/scene/glscene.h"
#include "render3d/scene/glscenebuffer.h"
#include "render3d/scene/glsetter.h"

namespace gl3d {

// --- camera ---

TGLCamera::TGLCamera(TComponent* owner) : TGLBaseSceneObject(owner) {
  Direction().SetInitialVector({0, 0, -1, 0});
}

// Clearing the target also removes the camera's free notification from it, so a target that
// outlives the camera never calls back into a destroyed object.
TGLCamera::~TGLCamera() { SetTargetObject(nullptr); }

void TGLCamera::SetFocalLength(float value) {
  // A zero or negative focal length becomes 1, which keeps the orthogonal projection's division by
  // the focal length finite.
  if (value <= 0) value = 1;
  if (value == focalLength_) return;
  focalLength_ = value;
  // While loading, the value is only stored and the transformation is not invalidated.
  if (!loading_) InvalidateTransformation();
}

void TGLCamera::SetDepthOfView(float value) {
  if (value == depthOfView_) return;
  depthOfView_ = value;
  if (!loading_) InvalidateTransformation();
}

void TGLCamera::SetNearPlaneBias(float value) {
  // A non-positive bias becomes 1. The bias scales both the near plane and the frustum extents in
  // ApplyPerspective.
  if (value <= 0) value = 1;
  if (value == nearPlaneBias_) return;
  nearPlaneBias_ = value;
  PropagateChange(this);
}

void TGLCamera::SetSceneScale(float value) {
  // Only exactly zero is replaced, so a negative scale is kept. The scale divides the frustum
  // extents.
  if (value == 0) value = 1;
  if (value == sceneScale_) return;
  sceneScale_ = value;
  PropagateChange(this);
}

void TGLCamera::SetCameraStyle(TGLCameraStyle value) {
  if (value == cameraStyle_) return;
  cameraStyle_ = value;
  PropagateChange(this);
}

void TGLCamera::SetTargetObject(TGLBaseSceneObject* target) {
  if (target == targetObject_) return;
  // The old target is deregistered before the switch, so it stops notifying this camera.
  if (targetObject_) targetObject_->RemoveFreeNotification(this);
  targetObject_ = target;
  if (targetObject_) targetObject_->AddFreeNotification(this);
  if (!loading_) InvalidateTransformation();
}

void TGLCamera::ObjectFreed(TGLBaseSceneObject* object) {
  // Losing the target makes ApplyView fall back to the camera's own direction and up vectors.
  if (object == targetObject_) {
    targetObject_ = nullptr;
    InvalidateTransformation();
  }
}

void TGLCamera::ApplyView() {
  const THomogVector p = GetWorldPosition();
  // With a target, the camera aims at the target's world position, and lastDirection_ keeps the
  // unit vector from the eye to it.
  if (targetObject_) {
    const THomogVector t = targetObject_->GetWorldPosition();
    lastDirection_ = HomogDifference(t, p);
    HomogNormalizeInPlace(lastDirection_);
    const THomogVector u = Up().AsVector();
    GL().gluLookAt(p.x, p.y, p.z, t.x, t.y, t.z, u.x, u.y, u.z);
  } else {
    // Without a target, direction and up are local to the parent, so both go through the parent's
    // world matrix (identity for a root camera). The position is already in world space.
    const TMatrix4& m = Parent() ? Parent()->GetWorldMatrix() : IdentityMatrix;
    THomogVector d, u;
    HomogTransform(Direction().AsVector(), m, d);
    HomogTransform(Up().AsVector(), m, u);
    // w is forced to 0 so lastDirection_ stays a pure direction whatever the transform left there.
    // The look-at point is one direction length in front of the eye.
    d.w = 0;
    lastDirection_ = d;
    GL().gluLookAt(p.x, p.y, p.z, double(p.x) + d.x, double(p.y) + d.y, double(p.z) + d.z, u.x, u.y,
                   u.z);
  }
  ValidateDisplayList();
}

void TGLCamera::ApplyPerspective(const TGLViewportRect& viewport, int width, int height, int dpi) {
  // A zero-sized window yields no projection and leaves nearPlane_ and viewportRadius_ unchanged.
  if (width < 1 || height < 1) return;
  const double W = width, H = height;
  if (cameraStyle_ == csOrtho2D) {
    // Pixel-space 2D projection. For an 800x600 window the units are pixels and viewportRadius_ is
    // the half diagonal, 500.
    GL().gluOrtho2D(0, W, 0, H);
    nearPlane_ = -1;
    viewportRadius_ = float(std::sqrt(W * W + H * H) / 2);
    return;
  }
  if (cameraStyle_ == csCustom) {
    viewportRadius_ = float(std::sqrt(W * W + H * H) / 2);
    // The custom style leaves the whole projection to the handler, which receives the half
    // diagonal as its radius argument.
    if (OnCustomPerspective) OnCustomPerspective(viewport, width, height, dpi, viewportRadius_);
    return;
  }
  const double L = viewport.Left, T = viewport.Top, VW = viewport.Width, VH = viewport.Height;
  const double FL = focalLength_, NPB = nearPlaneBias_, SS = sceneScale_;
  const double maxDim = H > W ? H : W;
  const bool ortho = cameraStyle_ == csOrthogonal;
  // Extents are computed at the near plane. Perspective divides the bias by the size and the scene
  // scale; orthogonal also divides by the focal length and multiplies by 100.
  const double fx = ortho ? 100 * NPB / (W * FL * SS) : NPB / (W * SS);
  // Example: an 800x600 window, a viewport of the same size at 0,0, focal length 50, bias 1, scale
  // 1. maxDim is 800 and fx is 1/800, so right is 0.5 and left -0.5; likewise top is 0.375 and
  // bottom -0.375. An offset viewport shifts this window off-centre.
  const double right = W * (2 * L + 2 * VW - W) * fx / (2 * maxDim);
  const double left = -W * (W - 2 * L) * fx / (2 * maxDim);
  const double fy = ortho ? 100 * NPB / (H * FL * SS) : NPB / (H * SS);
  const double top = H * (2 * T + 2 * VH - H) * fy / (2 * maxDim);
  const double bottom = -H * (H - 2 * T) * fy / (2 * maxDim);
  // Focal length against screen size in inches (25.4 per inch) at dpi. With the numbers above and
  // 96 dpi, 50*2*96/(25.4*800) gives about 0.472.
  nearPlane_ = float(FL * 2 * dpi / (25.4 * maxDim) * NPB);
  // depthOfView_ is the distance from the near plane to the far plane, not the far distance
  // itself.
  const double farPlane = double(nearPlane_) + depthOfView_;
  if (cameraStyle_ == csPerspective) {
    GL().glFrustum(left, right, bottom, top, nearPlane_, farPlane);
  } else if (ortho) {
    GL().glOrtho(left, right, bottom, top, nearPlane_, farPlane);
  } else {
    // The remaining style uses glFrustum's matrix with the far plane taken to infinity. e[10] and
    // e[14] are the limits -1 and -2*near, moved by eps so that depth stays just inside the clip
    // range.
    const float eps = 0.0001f;
    TMatrix4 m = IdentityMatrix;
    float* e = m.data();
    e[0] = float(2 * nearPlane_ / (right - left));
    e[5] = float(2 * nearPlane_ / (top - bottom));
    e[8] = float((right + left) / (right - left));
    e[9] = float((top + bottom) / (top - bottom));
    e[10] = eps - 1;
    e[11] = -1;
    e[14] = (eps - 2) * nearPlane_;
    e[15] = 0;
    GL().glMultMatrixf(e);
  }
  // The near window's half diagonal over the near distance, which is the tangent of the
  // half-diagonal angle. In the example this is 0.625/0.472, about 1.32.
  viewportRadius_ = float(std::sqrt(right * right + top * top) / nearPlane_);
}

float TGLCamera::GetFieldOfView(float viewportDimension) const {
  if (focalLength_ == 0) return 0;
  // The full angle subtended by viewportDimension at distance focalLength_. Dimension 100 and
  // focal length 50 give 2*atan(1), 90 degrees.
  return RadiansToDegrees(float(2 * std::atan2(viewportDimension / 2.0, double(focalLength_))));
}

void TGLCamera::SetFieldOfView(float fieldOfView, float viewportDimension) {
  // Inverse of GetFieldOfView: 90 degrees over 100 gives 100/(2*tan 45) = 50. The result still
  // passes SetFocalLength's non-positive check.
  SetFocalLength(float(viewportDimension / (2 * std::tan(DegreesToRadiansExt(fieldOfView / 2.0)))));
}

void TGLCamera::RenderContent(TRenderContextInfo& rci, bool, bool drawChildren) {
  // A camera draws nothing itself; only its children are rendered.
  if (drawChildren && GetChildCount() > 0) RenderChildRange(0, GetChildCount() - 1, rci);
}

// --- light ---

TGLLightSource::TGLLightSource(TComponent* owner)
    : TGLBaseSceneObject(owner),
      spotDirection_(std::make_unique<TGLCoordinates>(this, THomogVector{0, 0, -1, 0}, csVector)),
      ambient_(this, ColorBlack),
      diffuse_(this, ColorWhite),
      specular_(this, ColorBlack) {}

// The base destructor no longer sees a light: the slot is given back here.
TGLLightSource::~TGLLightSource() {
  if (Scene()) Scene()->UnregisterLights(this);
}

// Each generated setter ignores an equal value and otherwise calls PropagateChange. The macro is
// undefined right after its uses.
#define GL3D_LIGHT_SETTER(Name, field) \
  GL3D_SETTER(TGLLightSource, Name, field, PropagateChange(this))
GL3D_LIGHT_SETTER(SpotExponent, spotExponent_)
GL3D_LIGHT_SETTER(ConstAttenuation, constAttenuation_)
GL3D_LIGHT_SETTER(LinearAttenuation, linearAttenuation_)
GL3D_LIGHT_SETTER(QuadraticAttenuation, quadraticAttenuation_)
GL3D_LIGHT_SETTER(Shining, shining_)
GL3D_LIGHT_SETTER(LightStyle, lightStyle_)
#undef GL3D_LIGHT_SETTER

void TGLLightSource::SetSpotCutOff(float v) {
  // Values outside 0..90 other than 180 are silently ignored. This matches the range OpenGL
  // accepts for a spot cutoff, where 180 means no spot.
  if (!((v >= 0 && v <= 90) || v == 180)) return;
  if (v == spotCutOff_) return;
  spotCutOff_ = v;
  PropagateChange(this);
}

void TGLLightSource::SetSpotDirection(const THomogVector& v) {
  // Only x, y and z are taken from v; the coordinates object keeps its own w.
  spotDirection_->SetVectorXYZ(v.x, v.y, v.z);
  PropagateChange(this);
}

void TGLLightSource::HandleCoordinatesChange(TGLCoordinates* coordinates) {
  TGLBaseSceneObject::HandleCoordinatesChange(coordinates);
  // Besides the base handling, a change to the spot direction invalidates the light's
  // transformation.
  if (coordinates == spotDirection_.get()) InvalidateTransformation();
}

void TGLLightSource::RenderContent(TRenderContextInfo& rci, bool, bool drawChildren) {
  if (drawChildren && GetChildCount() > 0) RenderChildRange(0, GetChildCount() - 1, rci);
}

// --- proxy ---

TGLProxyObject::TGLProxyObject(TComponent* owner) : TGLBaseSceneObject(owner) {
  SetObjectStyle(ObjectStyle() | sfResetsStates);
}

// Clearing the master removes this proxy's free notification from it.
TGLProxyObject::~TGLProxyObject() { SetMasterObject(nullptr); }

void TGLProxyObject::SetMasterObject(TGLBaseSceneObject* master) {
  if (master == master_) return;
  if (master_) master_->RemoveFreeNotification(this);
  master_ = master;
  if (master_) master_->AddFreeNotification(this);
  // The proxy's display list draws the master, so any master change invalidates it.
  InvalidateDisplayList();
}

void TGLProxyObject::SetProxyOptions(std::uint8_t options) {
  if (options == options_) return;
  options_ = options;
  InvalidateDisplayList();
}

void TGLProxyObject::Assign(const TPersistent* source) {
  // The master is copied first, and the base Assign then runs for any source.
  if (auto* p = dynamic_cast<const TGLProxyObject*>(source)) SetMasterObject(p->master_);
  TGLBaseSceneObject::Assign(source);
}

void TGLProxyObject::ObjectFreed(TGLBaseSceneObject* object) {
  if (object == master_) {
    master_ = nullptr;
    InvalidateDisplayList();
  }
}

THomogVector TGLProxyObject::GetLocalHalfExtents() {
  // The extents are the master's, as the master reports them in its own local frame.
  return master_ ? master_->GetLocalHalfExtents() : TGLBaseSceneObject::GetLocalHalfExtents();
}

bool IntersectRayThroughProxy(TGLBaseSceneObject& proxy, TGLBaseSceneObject& master,
                              const THomogVector& rayStart, const THomogVector& rayVector,
                              THomogVector* hitPoint, THomogVector* hitNormal) {
  // The ray goes into the proxy's local frame, is read as if it were in the master's local frame,
  // and is then taken to world space. This tests the master as if it stood where the proxy is.
  const THomogVector start = master.LocalToWorld(proxy.WorldToLocal(rayStart));
  THomogVector vector = master.LocalToWorld(proxy.WorldToLocal(rayVector));
  // Renormalized because the two frames may scale differently.
  HomogNormalizeInPlace(vector);
  if (!master.IntersectRay(start, vector, hitPoint, hitNormal)) return false;
  // The hit point and normal are mapped back the opposite way, from the master's placement to the
  // proxy's.
  if (hitPoint) *hitPoint = proxy.LocalToWorld(master.WorldToLocal(*hitPoint));
  if (hitNormal) *hitNormal = proxy.LocalToWorld(master.WorldToLocal(*hitNormal));
  return true;
}

bool TGLProxyObject::IntersectRay(const THomogVector& rayStart, const THomogVector& rayVector,
                                  THomogVector* hitPoint, THomogVector* hitNormal) {
  // Without a master nothing can be hit.
  return master_ &&
         IntersectRayThroughProxy(*this, *master_, rayStart, rayVector, hitPoint, hitNormal);
}

std::unique_ptr<TGLSilhouette> TGLProxyObject::BuildSilhouette(
    const TGLSilhouetteParameters& parameters) {
  return master_ ? master_->BuildSilhouette(parameters) : nullptr;
}

void TGLProxyObject::RenderContent(TRenderContextInfo& rci, bool drawSelf, bool drawChildren) {
  // Recursion guard: a proxy that reaches itself through its master returns here instead of
  // looping. TClear resets the flag on every exit, throws included.
  if (rendering_) return;
  rendering_ = true;
  struct TClear {
    bool& flag;
    ~TClear() { flag = false; }
  } clear{rendering_};
  const bool withEffects = master_ && (options_ & pooEffects) && master_->Effects().Count() > 0;
  // pooObjects draws the master's content with InProxy set. pooTransformation also applies the
  // master's local matrix on top of the proxy's own.
  if (master_ && (options_ & pooObjects)) {
    const bool savedInProxy = rci.InProxy;
    rci.InProxy = true;
    if (options_ & pooTransformation) GL().glMultMatrixf(master_->GetLocalMatrix().data());
    try {
      // The master's children are drawn whenever it has any. drawChildren governs only the proxy's
      // own children.
      master_->RenderContent(rci, drawSelf, master_->GetChildCount() > 0);
    } catch (...) {
      // InProxy is restored on the error path as well as the normal one.
      rci.InProxy = savedInProxy;
      throw;
    }
    rci.InProxy = savedInProxy;
  }
  if (drawChildren && GetChildCount() > 0) RenderChildRange(0, GetChildCount() - 1, rci);
  // Post effects run after the proxy's children, on the scene's current buffer when a scene is
  // known.
  if (withEffects)
    master_->Effects().RenderPostEffects(rci.Scene ? rci.Scene->CurrentBuffer() : nullptr, rci);
  ValidateDisplayList();
}

// --- direct OpenGL ---

TGLDirectOpenGL::TGLDirectOpenGL(TComponent* owner) : TGLImmaterialSceneObject(owner) {
  // Immediate by default, so the handler runs on every render. SetUseBuildList(true) drops
  // sfImmediate so the handler's output is compiled into a display list.
  SetObjectStyle(ObjectStyle() | sfImmediate | sfResetsStates);
}

void TGLDirectOpenGL::SetUseBuildList(bool value) {
  // true clears sfImmediate, false sets it; the other style bits are kept.
  if (value)
    SetObjectStyle(ObjectStyle() & std::uint8_t(~sfImmediate));
  else
    SetObjectStyle(ObjectStyle() | sfImmediate);
}

void TGLDirectOpenGL::SetBlend(bool value) {
  if (value == blend_) return;
  blend_ = value;
  InvalidateDisplayList();
}

void TGLDirectOpenGL::DrawGeometry(TRenderContextInfo& rci) {
  // With no handler nothing is drawn; otherwise the main texture coordinate mapping is set before
  // the call.
  if (!OnRender) return;
  SetTexCoordMappingMain();
  OnRender(this, rci);
}

// --- camera-invariant objects ---

void TGLCameraInvariantObject::SetCamInvarianceMode(TGLCameraInvarianceMode mode) {
  if (mode == camInvarianceMode_) return;
  camInvarianceMode_ = mode;
  PropagateChange(this);
}

void TGLCameraInvariantObject::Assign(const TPersistent* source) {
  // The mode is copied directly, without PropagateChange.
  if (auto* c = dynamic_cast<const TGLCameraInvariantObject*>(source))
    camInvarianceMode_ = c->camInvarianceMode_;
  TGLImmaterialSceneObject::Assign(source);
}

void TGLCameraInvariantObject::RenderContent(TRenderContextInfo& rci, bool drawSelf,
                                             bool drawChildren) {
  // With cimNone, or without a scene buffer, the object renders like any other.
  if (camInvarianceMode_ == cimNone || !rci.Buffer)
    return TGLImmaterialSceneObject::RenderContent(rci, drawSelf, drawChildren);
  GL().glPushMatrix();
  // cimPosition starts from the buffer's model view and translates by the eye position. The
  // object's origin sits at the eye: it keeps the view's rotation but never moves relative to the
  // camera.
  if (camInvarianceMode_ == cimPosition) {
    GL().glLoadMatrixf(rci.Buffer->ModelViewMatrix().data());
    GL().glTranslatef(rci.EyePosition.x, rci.EyePosition.y, rci.EyePosition.z);
  } else {
    // Otherwise the object is placed from an identity model view with Y and Z flipped, independent
    // of both camera position and orientation.
    GL().glLoadIdentity();
    GL().glScalef(1, -1, -1);
  }
  GL().glMultMatrixf(GetLocalMatrix().data());
  TMatrix4 m;
  // The resulting matrix is read back and pushed on the buffer, so code asking the buffer for the
  // model view inside this subtree sees the same placement.
  GL().glGetFloatv(GL_MODELVIEW_MATRIX, m.data());
  rci.Buffer->PushModelViewMatrix(m);
  try {
    if (drawSelf) {
      // Immediate objects, and any object while a group is compiling, draw directly; others replay
      // their display list.
      if ((ObjectStyle() & sfImmediate) || rci.CompilingGroup)
        DrawGeometry(rci);
      else
        GL().glCallList(GetDisplayList(rci));
    }
    if (drawChildren) RenderChildRange(0, GetChildCount() - 1, rci);
  } catch (...) {
    // Both matrix stacks are popped on the error path too, in the same order as the normal path.
    rci.Buffer->PopModelViewMatrix();
    GL().glPopMatrix();
    throw;
  }
  rci.Buffer->PopModelViewMatrix();
  GL().glPopMatrix();
}

// --- render points ---

TGLRenderPoint::TGLRenderPoint(TComponent* owner) : TGLImmaterialSceneObject(owner) {
  SetObjectStyle(ObjectStyle() | sfImmediate | sfResetsStates);
}

TGLRenderPoint::~TGLRenderPoint() {
  while (!callbacks_.empty()) {
    // Free callbacks run in reverse registration order. freeCallbacks_ runs parallel to
    // callbacks_, and empty entries are skipped.
    if (freeCallbacks_.size() >= callbacks_.size() && freeCallbacks_[callbacks_.size() - 1])
      freeCallbacks_[callbacks_.size() - 1](this);
    callbacks_.pop_back();
  }
}

void TGLRenderPoint::RegisterCallBack(TDirectRenderEvent render,
                                      std::function<void(TObject*)> onFree) {
  // Both vectors grow together, so index i of each belongs to the same registration.
  callbacks_.push_back(std::move(render));
  freeCallbacks_.push_back(std::move(onFree));
}

void TGLRenderPoint::DrawGeometry(TRenderContextInfo& rci) {
  // Render callbacks run in registration order; empty ones are skipped.
  for (auto& callback : callbacks_)
    if (callback) callback(this, rci);
}

}  // namespace gl3d
