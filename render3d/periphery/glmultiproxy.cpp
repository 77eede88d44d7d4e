/*
 * A scene object that draws other scene objects, its masters, in its own place, each only while
 * the eye's distance to the proxy lies in that master's half-open [min, max) range. Masters are
 * collection items holding an object, the distances and their squares, and a visible flag. The
 * proxy registers for the free notification of each master object, and clears every item naming an
 * object once it is freed. Extents, ray hits and silhouettes come from the first master. A change
 * to the masters reaches the proxy through Update, once per outermost update batch.
 */
#include "render3d/periphery/glmultiproxy.h"

#include <cstdio>

#include "render3d/opengl/glcalls.h"

namespace gl3d {

// --- masters ---

TGLMultiProxyMaster::~TGLMultiProxyMaster() {
  TGLMultiProxy* proxy = Proxy();
  // Another item of the same proxy may name the same object, so the notification is removed only
  // when none does.
  if (masterObject_ && proxy && !proxy->Names(masterObject_, this))
    masterObject_->RemoveFreeNotification(proxy);
}

TGLMultiProxy* TGLMultiProxyMaster::Proxy() const {
  return Collection() ? dynamic_cast<TGLMultiProxy*>(Collection()->GetOwner()) : nullptr;
}

void TGLMultiProxyMaster::Assign(const TPersistent* source) {
  auto* m = dynamic_cast<const TGLMultiProxyMaster*>(source);
  if (!m) return TCollectionItem::Assign(source);
  SetMasterObject(m->masterObject_);
  distanceMin_ = m->distanceMin_, distanceMin2_ = m->distanceMin2_;
  distanceMax_ = m->distanceMax_, distanceMax2_ = m->distanceMax2_;
  visible_ = m->visible_;
  Changed();
}

std::string TGLMultiProxyMaster::GetDisplayName() const {
  char range[96];
  // The closing [ shows the maximum as excluded, as in RenderContent's test.
  std::snprintf(range, sizeof range, " [%.2f; %.2f[", double(distanceMin_), double(distanceMax_));
  std::string name = masterObject_ ? masterObject_->Name() : "???";
  return name + range + (visible_ ? "" : " (hidden)");
}

void TGLMultiProxyMaster::SetMasterObject(TGLBaseSceneObject* object) {
  if (object == masterObject_) return;
  TGLMultiProxy* proxy = Proxy();
  // The same rule as the destructor; a master outside a proxy's collection registers nothing.
  if (proxy && masterObject_ && !proxy->Names(masterObject_, this))
    masterObject_->RemoveFreeNotification(proxy);
  masterObject_ = object;
  if (proxy && masterObject_) masterObject_->AddFreeNotification(proxy);
  Changed();
}

void TGLMultiProxyMaster::SetDistanceMin(float v) {
  distanceMin_ = v;
  // The square is kept so RenderContent can compare squared distances: a minimum of 10 is tested
  // as 100.
  distanceMin2_ = v * v;
  Changed();
}

void TGLMultiProxyMaster::SetDistanceMax(float v) {
  distanceMax_ = v;
  distanceMax2_ = v * v;
  Changed();
}

void TGLMultiProxyMaster::SetVisible(bool v) {
  visible_ = v;
  Changed();
}

TGLMultiProxyMasters::TGLMultiProxyMasters(TGLMultiProxy* owner)
    : TCollection(owner, [](TCollection* c) -> std::unique_ptr<TCollectionItem> {
        return std::make_unique<TGLMultiProxyMaster>(c);
      }) {}

void TGLMultiProxyMasters::Assign(const TPersistent* source) {
  if (auto* other = dynamic_cast<const TGLMultiProxyMasters*>(source)) return AssignItems(*other);
  TCollection::Assign(source);
}

void TGLMultiProxyMasters::Update(TCollectionItem*) {
  // Changes made between BeginUpdate and EndUpdate are not passed on; EndUpdate sends one Update
  // when the outermost batch ends.
  if (UpdateCount() > 0) return;
  if (auto* proxy = dynamic_cast<TGLMultiProxy*>(GetOwner())) proxy->PropagateChange(this);
}

void TGLMultiProxyMasters::EndUpdate() {
  TCollection::EndUpdate();
  if (UpdateCount() == 0) Update(nullptr);
}

// --- proxy ---

TGLMultiProxy::TGLMultiProxy(TComponent* owner)
    : TGLSceneObject(owner), masters_(std::make_unique<TGLMultiProxyMasters>(this)) {
  SetObjectStyle(ObjectStyle() | sfImmediate | sfResetsStates);
}

TGLMultiProxy::~TGLMultiProxy() {
  // The objects forget the proxy before the masters go.
  for (int i = 0; i < masters_->Count(); ++i) {
    TGLMultiProxyMaster* m = masters_->Master(i);
    if (m->masterObject_) m->masterObject_->RemoveFreeNotification(this);
    m->masterObject_ = nullptr;
  }
}

void TGLMultiProxy::SetMasterObjects(const TGLMultiProxyMasters& masters) {
  masters_->Assign(&masters);
  InvalidateDisplayList();
}

void TGLMultiProxy::Assign(const TPersistent* source) {
  if (auto* p = dynamic_cast<const TGLMultiProxy*>(source)) SetMasterObjects(*p->masters_);
  TGLSceneObject::Assign(source);
}

bool TGLMultiProxy::Names(const TGLBaseSceneObject* object,
                          const TGLMultiProxyMaster* except) const {
  for (int i = 0; i < masters_->Count(); ++i) {
    // An item being removed may leave an empty slot for a moment.
    const TGLMultiProxyMaster* m = masters_->Master(i);
    if (m && m != except && m->masterObject_ == object) return true;
  }
  return false;
}

void TGLMultiProxy::ObjectFreed(TGLBaseSceneObject* object) {
  for (int i = 0; i < masters_->Count(); ++i)
    if (masters_->Master(i)->masterObject_ == object) masters_->Master(i)->masterObject_ = nullptr;
  TGLSceneObject::ObjectFreed(object);
}

TGLBaseSceneObject* TGLMultiProxy::FirstMasterObject() const {
  return masters_->Count() > 0 ? masters_->Master(0)->masterObject_ : nullptr;
}

THomogVector TGLMultiProxy::GetLocalHalfExtents() {
  TGLBaseSceneObject* master = FirstMasterObject();
  return master ? master->GetLocalHalfExtents() : TGLSceneObject::GetLocalHalfExtents();
}

bool TGLMultiProxy::IntersectRay(const THomogVector& rayStart, const THomogVector& rayVector,
                                 THomogVector* hitPoint, THomogVector* hitNormal) {
  TGLBaseSceneObject* master = FirstMasterObject();
  return master &&
         IntersectRayThroughProxy(*this, *master, rayStart, rayVector, hitPoint, hitNormal);
}

std::unique_ptr<TGLSilhouette> TGLMultiProxy::BuildSilhouette(
    const TGLSilhouetteParameters& parameters) {
  TGLBaseSceneObject* master = FirstMasterObject();
  return master ? master->BuildSilhouette(parameters) : std::make_unique<TGLSilhouette>();
}

void TGLMultiProxy::RenderContent(TRenderContextInfo& rci, bool drawSelf, bool drawChildren) {
  // rendering_ stops re-entry into this proxy while its masters are drawing; TClear resets the
  // flag on every exit, a throw included.
  if (rendering_) return;
  rendering_ = true;
  struct TClear {
    bool& flag;
    ~TClear() { flag = false; }
  } clear{rendering_};
  // With range [10, 50) the squares are 100 and 2500: an eye 30 away (900) draws the master, while
  // one exactly 50 away (2500) does not.
  const float d2 = float(HomogDistanceSquaredXYZ(rci.EyePosition, GetWorldPosition()));
  for (int i = 0; i < masters_->Count(); ++i) {
    const TGLMultiProxyMaster* m = masters_->Master(i);
    TGLBaseSceneObject* object = m->masterObject_;
    if (!m->visible_ || !object || d2 < m->distanceMin2_ || d2 >= m->distanceMax2_) continue;
    const bool wasInProxy = rci.InProxy;
    // InProxy is set while the master draws and restored afterwards, so an outer value survives
    // nesting.
    rci.InProxy = true;
    GL().glMultMatrixf(object->GetLocalMatrix().data());
    object->RenderContent(rci, drawSelf, object->GetChildCount() > 0);
    rci.InProxy = wasInProxy;
  }
  // The proxy's own children are drawn after the masters.
  if (drawChildren && GetChildCount() > 0) RenderChildRange(0, GetChildCount() - 1, rci);
}

namespace {
struct TRegisterMultiProxy {
  TRegisterMultiProxy() {
    // The class is registered by name so it can be created from that name.
    RegisterClass("TGLMultiProxy",
                  [] { return static_cast<TPersistent*>(new TGLMultiProxy(nullptr)); });
  }
} registerMultiProxy;
}  // namespace

}  // namespace gl3d
