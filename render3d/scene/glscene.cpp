// Scene objects: hierarchy, lazy matrices, orientation, change propagation and the render
// traversal shared by drawing and picking.
#include "render3d/scene/glscene.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "render3d/opengl/glcalls.h"
#include "render3d/opengl/glstate.h"
#include "render3d/scene/glscenebuffer.h"

namespace gl3d {

namespace {
// Picking names: 32-bit OpenGL names mapped back to objects through this table.
std::unordered_map<std::uint32_t, TGLBaseSceneObject*>& PickTable() {
  // A function-local static, so it is built on first use and shared by every scene object. The
  // constructor adds entries and the destructor erases them.
  static std::unordered_map<std::uint32_t, TGLBaseSceneObject*> table;
  return table;
}
// The counter keeps advancing, skipping 0 and any name still held by a living object. So after it
// wraps past 0xFFFFFFFF to 0, it moves on to the first free value instead of reusing a name in
// use.
std::uint32_t NewPickName() {
  static std::uint32_t next = 0;
  do {
    ++next;
  } while (next == 0 || PickTable().count(next));
  return next;
}

// Affine drops w. Dir makes a direction with w 0, so a later transform ignores translation for it.
TAffineVector Affine(const THomogVector& v) { return {v.x, v.y, v.z}; }
THomogVector Dir(const TAffineVector& v) { return {v.x, v.y, v.z, 0}; }
}  // namespace

// --- behaviours and effects ---

TGLBaseSceneObject* TGLBaseBehaviour::OwnerBaseSceneObject() const {
  // Owner() is the behaviours collection, and its owner should be the scene object. A missing
  // owner, or an owner that is not a scene object, yields nullptr.
  return Owner() ? dynamic_cast<TGLBaseSceneObject*>(Owner()->GetOwner()) : nullptr;
}

namespace {
bool IsEffectClass(const TXCollectionItemClass* c) {
  return c->InheritsFrom(XCollectionClassOf<TGLObjectEffect>());
}
}  // namespace

// This and TGLObjectEffects::CanAdd split item classes between them: behaviours refuse effect
// classes and effects accept only those. Both still defer to the generic collection check.
bool TGLBehaviours::CanAdd(const TXCollectionItemClass* itemClass) const {
  return !IsEffectClass(itemClass) && TXCollection::CanAdd(itemClass);
}

// A named owner gives paths such as "Ship.Behaviours". An unnamed or missing owner falls back to
// the class name.
std::string TGLBehaviours::GetNamePath() const {
  auto* owner = dynamic_cast<TComponent*>(GetOwner());
  return owner && !owner->Name().empty() ? owner->Name() + ".Behaviours" : ClassName();
}

void TGLBehaviours::DoProgress(const TProgressTimes& t) {
  for (int i = 0; i < Count(); ++i) static_cast<TGLBaseBehaviour*>(ItemAt(i))->DoProgress(t);
}

bool TGLObjectEffects::CanAdd(const TXCollectionItemClass* itemClass) const {
  return IsEffectClass(itemClass) && TXCollection::CanAdd(itemClass);
}

std::string TGLObjectEffects::GetNamePath() const {
  auto* owner = dynamic_cast<TComponent*>(GetOwner());
  return owner && !owner->Name().empty() ? owner->Name() + ".Effects" : ClassName();
}

// Effects are advanced through the same TGLBaseBehaviour interface via static_cast, so every
// effect item must derive from it.
void TGLObjectEffects::DoProgress(const TProgressTimes& t) {
  for (int i = 0; i < Count(); ++i) static_cast<TGLBaseBehaviour*>(ItemAt(i))->DoProgress(t);
}

// Only items that are post effects are drawn here; the dynamic_cast skips all other effects.
void TGLObjectEffects::RenderPostEffects(TGLSceneBuffer* buffer, TRenderContextInfo& rci) {
  for (int i = 0; i < Count(); ++i)
    if (auto* e = dynamic_cast<TGLObjectPostEffect*>(ItemAt(i))) e->Render(buffer, rci);
}

// --- construction and destruction ---

TGLBaseSceneObject::TGLBaseSceneObject(TComponent* owner)
    : TGLCoordinatesUpdateAbleComponent(owner),
      pickName_(NewPickName()),
      position_(std::make_unique<TGLCoordinates>(this, THomogVector{0, 0, 0, 1}, csPoint)),
      direction_(std::make_unique<TGLCoordinates>(this, THomogVector{0, 0, 1, 0}, csVector)),
      up_(std::make_unique<TGLCoordinates>(this, THomogVector{0, 1, 0, 0}, csVector)),
      scale_(std::make_unique<TGLCoordinates>(this, THomogVector{1, 1, 1, 0}, csVector)),
      rotation_(std::make_unique<TGLCoordinates>(this, THomogVector{0, 0, 0, 0}, csVector)) {
  // Registers in the pick table so FromPickName can find this object. The default frame is a point
  // at the origin facing +z with +y up, unit scale and zero angles.
  PickTable()[pickName_] = this;
}

TGLBaseSceneObject::~TGLBaseSceneObject() {
  // Listeners are told first, while the object is still whole. Cameras in the subtree are then
  // freed before anything else is torn down.
  NotifyFreeListeners();
  FreeSubtreeCameras();
  effects_.reset();
  behaviours_.reset();
  listHandle_.reset();
  // The object leaves its parent without moving grandchildren. The pick name is erased last, so
  // FromPickName stops returning this pointer.
  if (parent_) parent_->DetachChild(this, false);
  if (children_) {
    FreeAllChildren();
    children_.reset();
  }
  PickTable().erase(pickName_);
}

// Unknown names, including names of deleted objects, give nullptr.
TGLBaseSceneObject* TGLBaseSceneObject::FromPickName(std::uint32_t name) {
  auto it = PickTable().find(name);
  return it == PickTable().end() ? nullptr : it->second;
}

void TGLBaseSceneObject::AddFreeNotification(TGLFreeNotifiable* listener) {
  // Duplicate registrations are ignored, so each listener is notified once.
  if (std::find(freeListeners_.begin(), freeListeners_.end(), listener) == freeListeners_.end())
    freeListeners_.push_back(listener);
}

void TGLBaseSceneObject::RemoveFreeNotification(TGLFreeNotifiable* listener) {
  freeListeners_.erase(std::remove(freeListeners_.begin(), freeListeners_.end(), listener),
                       freeListeners_.end());
}

// Each listener is popped before it is called, so a listener that removes itself during the
// callback finds nothing left to remove. The loop runs until the list is empty, which also reaches
// listeners added during callbacks.
void TGLBaseSceneObject::NotifyFreeListeners() {
  while (!freeListeners_.empty()) {
    TGLFreeNotifiable* listener = freeListeners_.back();
    freeListeners_.pop_back();
    listener->ObjectFreed(this);
  }
}

// --- hierarchy ---

TGLBaseSceneObject* TGLBaseSceneObject::CreateChild(const TGLBaseSceneObject& prototypeOfClass) {
  // The new object is of the prototype's class and is owned by this object's Owner(), not by this
  // object.
  return AppendNew(prototypeOfClass.NewInstance(Owner()));
}

// Unlike InsertChildAt, this does not detach the child from a previous parent, so the caller must
// do that first, as Reparent does. Lights are registered against this object's scene before the
// child's scene is set.
void TGLBaseSceneObject::AppendChild(TGLBaseSceneObject* child) {
  if (scene_) scene_->RegisterLights(child);
  if (!children_) children_ = std::make_unique<std::vector<TGLBaseSceneObject*>>();
  children_->push_back(child);
  child->parent_ = this;
  child->SetSceneRecursive(scene_);
  InvalidateTransformation();
  child->InvalidateTransformation();
}

// Index is clamped: with 3 children, 10 becomes 3, which appends, and -2 becomes 0.
void TGLBaseSceneObject::InsertChildAt(int index, TGLBaseSceneObject* child) {
  if (!children_) children_ = std::make_unique<std::vector<TGLBaseSceneObject*>>();
  if (child->parent_) child->parent_->DetachChild(child, false);
  index = std::clamp(index, 0, int(children_->size()));
  children_->insert(children_->begin() + index, child);
  child->parent_ = this;
  // The child's display lists are dropped whenever its scene differs from this one, including when
  // it had no scene.
  if (child->scene_ != scene_) child->ReleaseSubtreeDisplayLists();
  child->SetSceneRecursive(scene_);
  if (scene_) scene_->RegisterLights(child);
  child->InvalidateTransformation();
}

void TGLBaseSceneObject::DetachChild(TGLBaseSceneObject* child, bool moveGrandchildrenUp) {
  // Does nothing if the child is not one of this object's children.
  if (!children_ || child->parent_ != this) return;
  if (scene_) scene_->UnregisterLights(child);
  // A child this object owns leaves with its ownership: whoever detaches it now decides its end.
  if (child->Owner() == this) RemoveComponent(child);
  children_->erase(std::remove(children_->begin(), children_->end(), child), children_->end());
  child->parent_ = nullptr;
  // Grandchildren move up one at a time from index 0, so they keep their order at the end of this
  // list. BeginChange and EndChange turn the moves into a single propagation.
  if (moveGrandchildrenUp) {
    BeginChange();
    while (child->GetChildCount() > 0) child->GetChild(0)->Reparent(this);
    EndChange();
  } else {
    PropagateChange(this);
  }
}

void TGLBaseSceneObject::Reparent(TGLBaseSceneObject* newParent) {
  if (parent_) parent_->DetachChild(this, false);
  parent_ = nullptr;
  if (newParent)
    newParent->AppendChild(this);
  else
    SetSceneRecursive(nullptr);
}

// Cameras go first, then children are deleted from last to first.
void TGLBaseSceneObject::FreeAllChildren() {
  FreeSubtreeCameras();
  // The object's own light goes with its subtree's: the scene forgets them all.
  if (scene_) scene_->UnregisterLights(this);
  if (!children_) return;
  while (!children_->empty()) {
    TGLBaseSceneObject* child = children_->back();
    children_->pop_back();
    // parent_ is cleared before the delete so the child's destructor does not call DetachChild on
    // the list being emptied here.
    child->parent_ = nullptr;
    delete child;
  }
}

// Walks backwards, rechecking the count because each recursive call and camera removal can change
// it. DetachChild moves a camera's children up, appended past index i; the recursive call has
// already cleared cameras from them, so they need no visit.
void TGLBaseSceneObject::FreeSubtreeCameras() {
  if (!children_) return;
  for (int i = GetChildCount() - 1; i >= 0; --i) {
    if (i >= GetChildCount()) continue;
    TGLBaseSceneObject* child = GetChild(i);
    child->FreeSubtreeCameras();
    if (auto* camera = dynamic_cast<TGLCamera*>(child)) {
      DetachChild(camera, true);
      delete camera;
    }
  }
}

// Returns -1 without a parent; otherwise a linear search of the parent's list.
int TGLBaseSceneObject::GetIndex() const {
  if (!parent_) return -1;
  auto& list = *parent_->children_;
  return int(std::find(list.begin(), list.end(), this) - list.begin());
}

// Index is clamped to the existing range, and an unchanged index returns early. The detach and
// insert run inside scene BeginChange and EndChange, so the scene sees one change.
void TGLBaseSceneObject::SetIndex(int index) {
  if (!parent_) return;
  index = std::clamp(index, 0, parent_->GetChildCount() - 1);
  if (index == GetIndex()) return;
  TGLBaseSceneObject* parent = parent_;
  if (scene_) scene_->BeginChange();
  parent->DetachChild(this, false);
  parent->InsertChildAt(index, this);
  if (scene_) scene_->EndChange();
}

// Stops at an object already in the target scene, so the whole subtree is taken to share its
// root's scene. Leaving a scene releases the display lists.
void TGLBaseSceneObject::SetSceneRecursive(TGLScene* scene) {
  if (scene_ == scene) return;
  if (scene_) ReleaseSubtreeDisplayLists();
  scene_ = scene;
  if (children_)
    for (TGLBaseSceneObject* child : *children_) child->SetSceneRecursive(scene);
}

// --- matrices ---

void TGLBaseSceneObject::RebuildLocalMatrix() {
  // Row-vector layout: rows 0 to 2 are right, up and direction, each scaled by its scale
  // component, and row 3 is the position with w forced to 1. Right is up × direction. With
  // direction (0,0,1), up (0,1,0) and scale (2,1,1), row 0 is (2,0,0,0).
  if (!(changes_ & chLocalMatrix)) return;
  const TAffineVector d = Affine(direction_->AsVector()), u = Affine(up_->AsVector());
  const TAffineVector r = AffineCross(u, d);
  const THomogVector s = scale_->AsVector();
  localMatrix_[0] = {r.x * s.x, r.y * s.x, r.z * s.x, 0};
  localMatrix_[1] = {u.x * s.y, u.y * s.y, u.z * s.y, 0};
  localMatrix_[2] = {d.x * s.z, d.y * s.z, d.z * s.z, 0};
  localMatrix_[3] = position_->AsVector();
  localMatrix_[3].w = 1;
  // The local matrix is now clean, but anything built from the old one is not, so the world and
  // inverse flags are set.
  changes_ = std::uint8_t((changes_ & ~chLocalMatrix) | chWorldMatrix | chInverseMatrix);
}

const TMatrix4& TGLBaseSceneObject::GetLocalMatrix() {
  RebuildLocalMatrix();
  return localMatrix_;
}

// World is local × parent world for row vectors. A parent that is missing or is the scene root
// contributes nothing. The parent's matrix is fetched recursively, rebuilding up the chain. The
// array holds the world matrix in slot 0 and its inverse in slot 1, and is allocated on first
// need.
const TMatrix4& TGLBaseSceneObject::GetWorldMatrix() {
  if (changes_ & chWorldMatrix) {
    RebuildLocalMatrix();
    if (!worldMatrix_) worldMatrix_.reset(new TMatrix4[2]);
    if (!parent_ || dynamic_cast<TGLSceneRootObject*>(parent_))
      worldMatrix_[0] = localMatrix_;
    else
      MatrixProduct(localMatrix_, parent_->GetWorldMatrix(), worldMatrix_[0]);
    changes_ = std::uint8_t((changes_ & ~chWorldMatrix) | chInverseMatrix);
  }
  return worldMatrix_[0];
}

const TMatrix4& TGLBaseSceneObject::GetInverseWorldMatrix() {
  if (changes_ & chInverseMatrix) {
    const THomogVector unit{1, 1, 1, 0};
    // With unit scale the frame is rigid, so the cheap rigid inverse serves and is chained with
    // the parent's inverse. Any other scale falls back to a general inversion of the world matrix.
    if (HomogEqual(scale_->AsVector(), unit)) {
      if (!worldMatrix_) {
        worldMatrix_.reset(new TMatrix4[2]);
        // A freshly allocated array has no world matrix in slot 0 yet, so it is flagged for
        // GetWorldMatrix to fill.
        changes_ |= chWorldMatrix;
      }
      RebuildLocalMatrix();
      TMatrix4 localInverse;
      InvertRigidMatrix(localMatrix_, localInverse);
      if (parent_ && !dynamic_cast<TGLSceneRootObject*>(parent_))
        // Row vectors: a world point leaves the parent's frame first, then the local one.
        MatrixProduct(parent_->GetInverseWorldMatrix(), localInverse, worldMatrix_[1]);
      else
        worldMatrix_[1] = localInverse;
    } else {
      TMatrix4 m = GetWorldMatrix();
      MatrixInvertInPlace(m);
      worldMatrix_[1] = m;
    }
    changes_ &= std::uint8_t(~chInverseMatrix);
  }
  return worldMatrix_[1];
}

// Splits m back into parts: rows 2 and 1 are normalised into direction and up, the lengths of rows
// 0 to 2 become scale, and row 3 becomes position. A row 0 of (3,0,0,0) gives scale x 3.
void TGLBaseSceneObject::SetLocalMatrix(const TMatrix4& m) {
  localMatrix_ = m;
  THomogVector d = m[2], u = m[1];
  HomogNormalizeInPlace(d);
  HomogNormalizeInPlace(u);
  direction_->StoreVector(d);
  up_->StoreVector(u);
  scale_->SetVectorXYZ(float(HomogLengthXYZ(m[0])), float(HomogLengthXYZ(m[1])),
                       float(HomogLengthXYZ(m[2])));
  position_->StoreVector(m[3]);
  InvalidateTransformation();
}

THomogVector TGLBaseSceneObject::GetWorldPosition() { return GetWorldMatrix()[3]; }

// The world point is converted through the parent's inverse world matrix, because position_ is
// held in the parent's frame.
void TGLBaseSceneObject::SetWorldPosition(const THomogVector& v) {
  position_->SetFromVector(parent_ ? parent_->WorldToLocal(v) : v);
}

// Rows of the world matrix carry scale, so they are normalised before use as a direction.
THomogVector TGLBaseSceneObject::GetWorldDirection() {
  THomogVector v = GetWorldMatrix()[2];
  HomogNormalizeInPlace(v);
  return v;
}

THomogVector TGLBaseSceneObject::GetWorldUp() {
  THomogVector v = GetWorldMatrix()[1];
  HomogNormalizeInPlace(v);
  return v;
}

// This is direction × up, the reverse of RebuildLocalMatrix's order. With direction (0,0,1) and up
// (0,1,0) it gives (-1,0,0), while row 0 of the matrix is (1,0,0).
THomogVector TGLBaseSceneObject::GetRightVector() const {
  return Dir(AffineCross(Affine(direction_->AsVector()), Affine(up_->AsVector())));
}

// The input's w decides whether translation applies: 1 for points, 0 for directions.
THomogVector TGLBaseSceneObject::WorldToLocal(const THomogVector& v) {
  THomogVector out;
  HomogTransform(v, GetInverseWorldMatrix(), out);
  return out;
}

THomogVector TGLBaseSceneObject::LocalToWorld(const THomogVector& v) {
  THomogVector out;
  HomogTransform(v, GetWorldMatrix(), out);
  return out;
}

void TGLBaseSceneObject::SetPosition(const THomogVector& v) {
  position_->SetPointXYZ(v.x, v.y, v.z);
}

// A zero vector is ignored, so direction and up never become null through these setters.
void TGLBaseSceneObject::SetDirection(const THomogVector& v) {
  if (!HomogIsNullXYZ(v)) direction_->SetVectorXYZ(v.x, v.y, v.z);
}

void TGLBaseSceneObject::SetUp(const THomogVector& v) {
  if (!HomogIsNullXYZ(v)) up_->SetVectorXYZ(v.x, v.y, v.z);
}

void TGLBaseSceneObject::SetScale(const THomogVector& v) {
  scale_->StoreVector(v);
  InvalidateTransformation();
}

// --- orientation ---

namespace {
// Direction x Up, with the fall-backs for a degenerate pair.
TAffineVector RightOf(const TAffineVector& d, const TAffineVector& u) {
  TAffineVector right = AffineCross(d, u);
  if (AffineLength(right) < 1e-5) {
    right = AffineCross(ZVector, u);
    if (AffineLength(right) < 1e-5) right = AffineCross(XVector, u);
  }
  return right;
}
}  // namespace

void TGLBaseSceneObject::HandleCoordinatesChange(TGLCoordinates* sender) {
  // The flag stops the StoreVector writes below from re-entering this handler. TClear resets it on
  // every exit, including exceptions.
  if (isCalculating_) return;
  isCalculating_ = true;
  struct TClear {
    bool& flag;
    ~TClear() { flag = false; }
  } clear{isCalculating_};
  // A direction change keeps the new direction and rebuilds up perpendicular to it as right × d.
  // With direction (1,0,1) and up (0,1,0), d becomes (0.707,0,0.707), right becomes
  // (-0.707,0,0.707), and up stays (0,1,0).
  if (sender == direction_.get()) {
    if (HomogIsNullXYZ(direction_->AsVector())) direction_->StoreVector({0, 0, 1, 0});
    THomogVector d = direction_->AsVector();
    HomogNormalizeInPlace(d);
    direction_->StoreVector(d);
    const TAffineVector right = RightOf(Affine(d), Affine(up_->AsVector()));
    THomogVector u = Dir(AffineCross(right, Affine(d)));
    HomogNormalizeInPlace(u);
    up_->StoreVector(u);
  } else if (sender == up_.get()) {
    if (HomogIsNullXYZ(up_->AsVector())) up_->StoreVector({0, 1, 0, 0});
    THomogVector u = up_->AsVector();
    HomogNormalizeInPlace(u);
    up_->StoreVector(u);
    const TAffineVector right = RightOf(Affine(direction_->AsVector()), Affine(u));
    THomogVector d = Dir(AffineCross(Affine(u), right));
    HomogNormalizeInPlace(d);
    direction_->StoreVector(d);
  }
  InvalidateTransformation();
}

namespace {
// Renormalises after rotating so repeated rotations do not drift the vector's length.
void RotateInPlace(TGLCoordinates& c, const TMatrix4& m) {
  THomogVector out;
  HomogTransform(c.AsVector(), m, out);
  HomogNormalizeInPlace(out);
  c.StoreVector(out);
}
}  // namespace

// Rotates up and direction about the axis by old − value degrees; a turn from 0 to 30 rotates by
// -30 about up. While loading, only the angle is stored and the frame is left alone.
// isCalculating_ keeps HandleCoordinatesChange from re-deriving the vectors during the rotation.
#define GL3D_ANGLE_SETTER(Name, component, axisExpr)                                   \
  void TGLBaseSceneObject::Set##Name(float value) {                                    \
    const float old = rotation_->AsVector()[component];                                \
    if (value == old) return;                                                          \
    if (!loading_) {                                                                   \
      isCalculating_ = true;                                                           \
      struct TClear {                                                                  \
        bool& flag;                                                                    \
        ~TClear() { flag = false; }                                                    \
      } clear{isCalculating_};                                                         \
      const TAffineVector axis = axisExpr;                                             \
      const TMatrix4 m = RotationMatrixAboutAxis(axis, DegreesToRadians(old - value)); \
      RotateInPlace(*up_, m);                                                          \
      RotateInPlace(*direction_, m);                                                   \
      InvalidateTransformation();                                                      \
    }                                                                                  \
    THomogVector r = rotation_->AsVector();                                            \
    r[component] = float(NormalizeDegreeAngle(value));                                 \
    rotation_->StoreVector(r);                                                         \
  }
// Components 0, 1 and 2 of rotation_ hold pitch, turn and roll. Their axes are the right vector,
// up and direction, each read before rotating.
GL3D_ANGLE_SETTER(PitchAngle, 0, Affine(GetRightVector()))
GL3D_ANGLE_SETTER(TurnAngle, 1, Affine(up_->AsVector()))
GL3D_ANGLE_SETTER(RollAngle, 2, Affine(direction_->AsVector()))
#undef GL3D_ANGLE_SETTER

namespace {
// The angle of v's elevation, corrected by the side of x.
float ElevationDegrees(const TAffineVector& v) {
  float p = -RadiansToDegrees(
      float(std::atan2(double(v.y), std::sqrt(double(v.x) * v.x + double(v.z) * v.z))));
  if (v.x < 0) p = v.y < 0 ? 180 - p : -180 - p;
  return p;
}
}  // namespace

// Rotates by -angle about the right vector. The stored pitch is then recomputed from the new
// direction rather than incremented. The inner scope clears the guard flag before invalidating.
void TGLBaseSceneObject::PitchBy(float angle) {
  {
    isCalculating_ = true;
    struct TClear {
      bool& flag;
      ~TClear() { flag = false; }
    } clear{isCalculating_};
    const float a = -DegreesToRadians(angle);
    const TAffineVector right = Affine(GetRightVector());
    const TMatrix4 m = RotationMatrixAboutAxis(right, a);
    RotateInPlace(*up_, m);
    RotateInPlace(*direction_, m);
    THomogVector r = rotation_->AsVector();
    r.x = ElevationDegrees(Affine(direction_->AsVector()));
    rotation_->StoreVector(r);
  }
  InvalidateTransformation();
}

// Rotates by +angle about direction, the opposite sign from PitchBy. The stored roll is taken from
// the right vector's elevation afterwards.
void TGLBaseSceneObject::RollBy(float angle) {
  {
    isCalculating_ = true;
    struct TClear {
      bool& flag;
      ~TClear() { flag = false; }
    } clear{isCalculating_};
    const float a = DegreesToRadians(angle);
    const TMatrix4 m = RotationMatrixAboutAxis(Affine(direction_->AsVector()), a);
    RotateInPlace(*up_, m);
    RotateInPlace(*direction_, m);
    THomogVector r = rotation_->AsVector();
    r.z = ElevationDegrees(Affine(GetRightVector()));
    rotation_->StoreVector(r);
  }
  InvalidateTransformation();
}

void TGLBaseSceneObject::MoveAlongUp(float distance) {
  // Moves along the stored up vector, which lies in the parent's frame, not along world up.
  position_->StoreVector(HomogAddScaled(position_->AsVector(), distance, up_->AsVector()));
  InvalidateTransformation();
}

// A null target is ignored. Only the position changes, so direction and up are left as they were.
void TGLBaseSceneObject::OrbitAround(TGLBaseSceneObject* target, float pitchDelta,
                                     float turnDelta) {
  if (!target) return;
  const THomogVector position = GetWorldPosition();
  const THomogVector offset = HomogDifference(position, target->GetWorldPosition());
  const double d = HomogLengthXYZ(offset);
  TAffineVector n = AffineScaled(Affine(offset), float(1 / d));
  const TAffineVector up = Affine(GetWorldUp());
  TAffineVector right = AffineCross(up, n);
  // Falls back to the X axis when world up and the offset are nearly parallel, where their cross
  // product is too short to normalise.
  if (AffineLength(right) < 0.001)
    right = XVector;
  else
    AffineNormalizeInPlace(right);
  // The new angle from the up axis stays short of both poles.
  float a = ArcCosine(float(AffineDot(up, n))) + DegreesToRadians(pitchDelta);
  a = ClampSingle(a, 0.025f, 3.1165926f);
  // The new offset is up rotated by -a about right, then by -turnDelta about up, and scaled back
  // to the old distance d.
  THomogVector np = Dir(up);
  HomogRotateAroundAxis(np, right, -a);
  HomogRotateAroundAxis(np, up, -DegreesToRadians(turnDelta));
  HomogScaleInPlace(np, float(d));
  // position + (np − offset) equals the target's position + np, so the object stays d away from
  // the target.
  THomogVector world = HomogSum(position, HomogDifference(np, offset));
  world.w = 1;
  SetWorldPosition(world);
}

// --- bounds and rays ---

THomogVector TGLBaseSceneObject::GetScaledHalfExtents() {
  THomogVector h = GetLocalHalfExtents();
  HomogScaleComponentsInPlace(h, scale_->AsVector());
  return h;
}

// Built in this object's own axes: its extents united with each child's box. Each child's box
// includes its children, and is moved into this frame by the child's local matrix. This object's
// scale is applied at the end, but not its rotation or position.
void TGLBaseSceneObject::GetHierarchyBox(TAxisAlignedBox& box) {
  AABBFromHalfExtents(box, Affine(GetLocalHalfExtents()));
  for (int i = 0; i < GetChildCount(); ++i) {
    TGLBaseSceneObject* child = GetChild(i);
    TAxisAlignedBox childBox;
    AABBFromHalfExtents(childBox, Affine(child->GetLocalHalfExtents()));
    for (int k = 0; k < child->GetChildCount(); ++k) {
      TAxisAlignedBox sub;
      child->GetChild(k)->GetHierarchyBox(sub);
      AABBTransform(sub, child->GetChild(k)->GetLocalMatrix());
      AABBUnion(childBox, sub);
    }
    AABBTransform(childBox, child->GetLocalMatrix());
    AABBUnion(box, childBox);
  }
  AABBScale(box, Affine(scale_->AsVector()));
}

bool TGLBaseSceneObject::ContainsWorldPoint(const THomogVector& p) {
  THomogVector q;
  // The point is taken into local space before being compared with the scaled half extents.
  HomogTransform(p, GetInverseWorldMatrix(), q);
  const THomogVector h = GetScaledHalfExtents();
  const THomogVector s = scale_->AsVector();
  return std::fabs(q.x * s.x) <= h.x && std::fabs(q.y * s.y) <= h.y && std::fabs(q.z * s.z) <= h.z;
}

// The base test uses the bounding sphere at the world position with the scaled radius. It reports
// the first intersection and a normal pointing away from the centre.
bool TGLBaseSceneObject::IntersectRay(const THomogVector& rayStart, const THomogVector& rayVector,
                                      THomogVector* hitPoint, THomogVector* hitNormal) {
  const THomogVector centre = GetWorldPosition();
  THomogVector i1, i2;
  if (RaySphereIntersections(rayStart, rayVector, centre, GetScaledBoundingRadius(), i1, i2) < 1)
    return false;
  if (hitPoint) *hitPoint = i1;
  if (hitNormal) {
    *hitNormal = HomogDifference(i1, centre);
    HomogNormalizeInPlace(*hitNormal);
  }
  return true;
}

std::unique_ptr<TGLSilhouette> TGLBaseSceneObject::BuildSilhouette(
    const TGLSilhouetteParameters& parameters) {
  const float r = GetBoundingRadius();
  const float d = float(AffineLength(parameters.SeenFrom));
  // ssOmni uses the sphere's apparent radius from distance |SeenFrom|; other styles use r
  // directly. Either way the circle is shrunk by 2%.
  float radius = parameters.Style == ssOmni ? SphereApparentRadius(d, r) : r;
  radius *= 0.98f;
  TAffineVector right = AffineCross(parameters.SeenFrom, XVector);
  // Falls back to Y when SeenFrom is parallel to X, where the cross product with X vanishes.
  if (AffineLength(right) < 0.001) right = AffineCross(parameters.SeenFrom, YVector);
  TAffineVector up = AffineCross(parameters.SeenFrom, right);
  AffineNormalizeInPlace(right);
  AffineNormalizeInPlace(up);
  auto s = std::make_unique<TGLSilhouette>();
  const float theta = 0.2991993f;
  // Places 21 vertices on the circle. Index pairs use modulo 21 so the last edge closes the loop.
  // Cap triangles fan from vertex 21, the centre, which is added only when capping is requested.
  for (int i = 0; i <= 20; ++i) {
    const float si = std::sin(i * theta), co = std::cos(i * theta);
    s->Vertices().Add(
        HomogPointFromAffine(AffineLinearCombination(radius * si, right, radius * co, up)));
    s->Indices().AddPair(i, (i + 1) % 21);
    if (parameters.CappingRequired) s->CapIndices().AddTriple(21, i, (i + 1) % 21);
  }
  if (parameters.CappingRequired) s->Vertices().Add(NullHmgPoint);
  return s;
}

// --- change notification ---

void TGLBaseSceneObject::PropagateChange(TObject*) {
  // Reaches the scene only when attached and outside BeginChange and EndChange. The sender is
  // ignored and this object is always reported.
  if (scene_ && !IsUpdating()) scene_->PropagateChange(this);
}

void TGLBaseSceneObject::EndChange() {
  // Extra calls at zero are ignored. Begin, Begin, End, End propagates once, on the second End.
  if (updateCount_ > 0 && --updateCount_ == 0) PropagateChange(this);
}

void TGLBaseSceneObject::InvalidateTransformation() {
  // Returns early if the local matrix is already dirty, so repeated changes propagate once until
  // the matrix is rebuilt. Propagation is also held back while loading.
  if (changes_ & chLocalMatrix) return;
  changes_ |= chLocalMatrix;
  InvalidateWorldMatrices();
  if (!loading_) PropagateChange(this);
}

void TGLBaseSceneObject::InvalidateWorldMatrices() {
  // Stops at an object whose world and inverse flags are both already set, and does not descend
  // below it.
  if ((changes_ & chWorldMatrix) && (changes_ & chInverseMatrix)) return;
  changes_ |= chWorldMatrix | chInverseMatrix;
  if (children_)
    for (TGLBaseSceneObject* child : *children_) child->InvalidateWorldMatrices();
}

void TGLBaseSceneObject::InvalidateDisplayList() {
  // The first call marks the structure dirty and notifies. Later calls notify only for
  // immediate-mode objects, which redraw their geometry each frame.
  if (!(changes_ & chStructure)) {
    changes_ |= chStructure;
    PropagateChange(this);
  } else if (objectStyle_ & sfImmediate) {
    PropagateChange(this);
  }
}

void TGLBaseSceneObject::ReleaseDisplayList() {
  if (listHandle_ && listHandle_->Handle() != 0) listHandle_->ReleaseHandle();
  // Marks the structure dirty so the next GetDisplayList recompiles.
  changes_ |= chStructure;
}

void TGLBaseSceneObject::ReleaseSubtreeDisplayLists() {
  if (children_)
    for (TGLBaseSceneObject* child : *children_) child->ReleaseSubtreeDisplayLists();
  ReleaseDisplayList();
}

bool TGLBaseSceneObject::HasValidDisplayList() const {
  return listHandle_ && listHandle_->Handle() != 0 && !(changes_ & chStructure);
}

// --- drawing ---

void TGLBaseSceneObject::SetVisible(bool value) {
  if (value == visible_) return;
  visible_ = value;
  PropagateChange(this);
}

void TGLBaseSceneObject::SetShowAxes(bool value) {
  if (value == showAxes_) return;
  showAxes_ = value;
  PropagateChange(this);
}

void TGLBaseSceneObject::SetObjectsSorting(TGLObjectsSorting value) {
  if (value == objectsSorting_) return;
  objectsSorting_ = value;
  PropagateChange(this);
}

void TGLBaseSceneObject::SetVisibilityCulling(TGLVisibilityCulling value) {
  if (value == visibilityCulling_) return;
  visibilityCulling_ = value;
  PropagateChange(this);
}

GLuint TGLBaseSceneObject::GetDisplayList(TRenderContextInfo& rci) {
  if (HasValidDisplayList()) return listHandle_->Handle();
  // The flag is cleared before compiling, so a change raised during DrawGeometry marks the list
  // stale again for the next frame. An existing handle is reused.
  changes_ &= std::uint8_t(~chStructure);
  if (!listHandle_) listHandle_ = std::make_unique<TGLListHandle>();
  if (listHandle_->Handle() == 0) listHandle_->AcquireHandle();
  GL().glNewList(listHandle_->Handle(), GL_COMPILE);
  try {
    DrawGeometry(rci);
  } catch (...) {
    // The list is closed before rethrowing so OpenGL is not left compiling a list.
    GL().glEndList();
    throw;
  }
  GL().glEndList();
  return listHandle_->Handle();
}

void TGLBaseSceneObject::Render(TRenderContextInfo& rci) {
  bool drawSelf, drawChildren;
  // Object-based culling tests the bounding sphere and always considers the children, which cull
  // themselves. Hierarchical culling tests the whole hierarchy box and skips the children when
  // that box is outside. Any other mode draws everything.
  switch (rci.Culling) {
    case vcObjectBased:
      drawSelf = (objectStyle_ & sfNoCulling) ||
                 !SphereOutsideFrustum(Affine(GetWorldPosition()), rci.Clip.Frustum,
                                       GetScaledBoundingRadius());
      drawChildren = children_ != nullptr;
      break;
    case vcHierarchical: {
      TAxisAlignedBox box;
      GetHierarchyBox(box);
      drawSelf = (objectStyle_ & sfNoCulling) ||
                 !SegmentOutsideFrustum(box.min, box.max, rci.Clip.Frustum);
      drawChildren = drawSelf && children_ != nullptr;
      break;
    }
    default: drawSelf = true; drawChildren = children_ != nullptr;
  }
  if (!drawSelf && !drawChildren) return;
  GL().glPushMatrix();
  RebuildLocalMatrix();
  // Multiplies onto the current GL matrix, so the stack accumulates every ancestor's local matrix.
  GL().glMultMatrixf(localMatrix_.data());
  if (rci.Pass == rpPicking) {
    // Inside a proxy the name is pushed, keeping the outer name on the stack. Otherwise it
    // replaces the top name, and only the pushed case is popped later.
    if (rci.InProxy)
      GL().glPushName(pickName_);
    else
      GL().glLoadName(pickName_);
  }
  if (drawSelf) {
    if (showAxes_)
      DrawAxes(rci, rci.Buffer && rci.Buffer->Camera() ? rci.Buffer->Camera()->DepthOfView() : 100);
    auto drawStep = [&] {
      if (objectStyle_ & sfNoDepthTest) {
        rci.States->DisableState(stDepthTest);
        RenderContent(rci, true, drawChildren);
        rci.States->EnableState(stDepthTest);
      } else {
        RenderContent(rci, true, drawChildren);
      }
      if (objectStyle_ & sfResetsStates) rci.States->ResetEverything();
    };
    // Effects draw after the content, inside an extra push and pop, so they see this object's
    // transform.
    if (HasEffects()) {
      GL().glPushMatrix();
      drawStep();
      effects_->RenderPostEffects(rci.Buffer, rci);
      GL().glPopMatrix();
    } else {
      drawStep();
    }
  } else if ((objectStyle_ & sfNoDepthTest) && rci.Buffer && rci.Buffer->DepthTest()) {
    rci.States->DisableState(stDepthTest);
    RenderContent(rci, false, drawChildren);
    rci.States->EnableState(stDepthTest);
  } else {
    RenderContent(rci, false, drawChildren);
  }
  if (rci.Pass == rpPicking && rci.InProxy) GL().glPopName();
  GL().glPopMatrix();
}

void TGLBaseSceneObject::RenderContent(TRenderContextInfo& rci, bool drawSelf, bool drawChildren) {
  if (drawSelf) {
    // Immediate-mode objects, and any drawing while a group list is being compiled, draw directly,
    // because OpenGL cannot start compiling a list inside another.
    if ((objectStyle_ & sfImmediate) || rci.CompilingGroup)
      DrawGeometry(rci);
    else
      GL().glCallList(GetDisplayList(rci));
  }
  if (drawChildren) RenderChildRange(0, GetChildCount() - 1, rci);
}

void TGLBaseSceneObject::RenderChildRange(int first, int last, TRenderContextInfo& rci) {
  if (!children_) return;
  // Culling and sorting set on this object override the inherited values for its children only,
  // and are restored afterwards. The range is inclusive, and first > last draws nothing.
  const TGLVisibilityCulling savedCulling = rci.Culling;
  if (visibilityCulling_ != vcInherited) rci.Culling = visibilityCulling_;
  if (first == last) {
    TGLBaseSceneObject* child = (*children_)[size_t(first)];
    if (child->visible_) child->Render(rci);
  } else if (first < last) {
    const TGLObjectsSorting savedSorting = rci.Sorting;
    if (objectsSorting_ != osInherited) rci.Sorting = objectsSorting_;
    switch (rci.Sorting) {
      case osNone:
        for (int i = first; i <= last; ++i)
          if ((*children_)[size_t(i)]->visible_) (*children_)[size_t(i)]->Render(rci);
        break;
      case osRenderFarthestFirst:
      case osRenderBlendedLast:
      case osRenderNearestFirst: {
        std::vector<std::pair<float, TGLBaseSceneObject*>> keyed;
        keyed.reserve(size_t(last - first + 1));
        for (int i = first; i <= last; ++i) {
          TGLBaseSceneObject* child = (*children_)[size_t(i)];
          if (!child->visible_) continue;
          // Keys are sorted ascending and drawn from the largest down. Farthest-first uses d2 + 1:
          // distances 4 and 9 give 5 and 10, so 9 is drawn first. Nearest-first uses -1 - d2,
          // giving -5 and -10, so 4 is drawn first. Blended-last draws opaque children at once, in
          // child order, and sorts only the blended ones farthest first.
          const float d2 = child->SquaredDistanceTo(rci.EyePosition);
          if (rci.Sorting == osRenderFarthestFirst)
            keyed.emplace_back(d2 + 1, child);
          else if (rci.Sorting == osRenderNearestFirst)
            keyed.emplace_back(-1 - d2, child);
          else if (!child->IsBlended())
            child->Render(rci);
          else
            keyed.emplace_back(d2 + 1, child);
        }
        std::stable_sort(keyed.begin(), keyed.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        // Stable sort followed by reverse iteration means children with equal keys render in the
        // reverse of their child order.
        for (auto it = keyed.rbegin(); it != keyed.rend(); ++it) it->second->Render(rci);
        break;
      }
      default: break;
    }
    rci.Sorting = savedSorting;
  }
  rci.Culling = savedCulling;
}

void TGLBaseSceneObject::DrawAxes(TRenderContextInfo& rci, float length) {
  // Pushing these attributes lets the stipple, lighting, blend and width changes be undone by the
  // pop at the end.
  GL().glPushAttrib(GL_ENABLE_BIT | GL_LIGHTING_BIT | GL_LINE_BIT);
  GL().glDisable(GL_LIGHTING);
  GL().glEnable(GL_LINE_STIPPLE);
  if (!rci.NoBlendChanges) {
    GL().glEnable(GL_BLEND);
    GL().glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  }
  GL().glLineWidth(1);
  GL().glLineStipple(1, 0xCCCC);
  const float L = length;
  GL().glBegin(GL_LINES);
  // Each axis is a pair of lines from the origin: the negative half at half intensity, the
  // positive half at full intensity, in red, green and blue for x, y and z.
  const float axes[6][6] = {{-L, 0, 0, 0.5f, 0, 0}, {L, 0, 0, 1, 0, 0},     {0, -L, 0, 0, 0.5f, 0},
                            {0, L, 0, 0, 1, 0},     {0, 0, -L, 0, 0, 0.5f}, {0, 0, L, 0, 0, 1}};
  for (const auto& a : axes) {
    GL().glColor3f(a[3], a[4], a[5]);
    GL().glVertex3f(0, 0, 0);
    GL().glVertex3f(a[0], a[1], a[2]);
  }
  GL().glEnd();
  GL().glPopAttrib();
}

// --- time, collections, persistence ---

void TGLBaseSceneObject::AdvanceTime(const TProgressTimes& t) {
  // Children advance first, from last to first, then the behaviours, then the effects, and finally
  // the OnProgress callback.
  for (int i = GetChildCount() - 1; i >= 0; --i) GetChild(i)->AdvanceTime(t);
  if (behaviours_) behaviours_->DoProgress(t);
  if (effects_) effects_->DoProgress(t);
  if (OnProgress) OnProgress(this, t.deltaTime, t.newTime);
}

TGLBehaviours& TGLBaseSceneObject::Behaviours() {
  // Created on first access, so Behaviours and Effects never return a missing collection.
  if (!behaviours_) behaviours_ = std::make_unique<TGLBehaviours>(this);
  return *behaviours_;
}

TGLObjectEffects& TGLBaseSceneObject::Effects() {
  if (!effects_) effects_ = std::make_unique<TGLObjectEffects>(this);
  return *effects_;
}

void TGLBaseSceneObject::WriteBehavioursData(TStream& stream) const {
  // Writes nothing when HasBehaviours is false.
  if (!HasBehaviours()) return;
  TBinaryWriter writer(stream);
  behaviours_->WriteItems(writer);
}

void TGLBaseSceneObject::ReadBehavioursData(TStream& stream) {
  TBinaryReader reader(stream);
  Behaviours().ReadItems(reader);
}

void TGLBaseSceneObject::WriteEffectsData(TStream& stream) const {
  if (!HasEffects()) return;
  TBinaryWriter writer(stream);
  effects_->WriteItems(writer);
}

void TGLBaseSceneObject::ReadEffectsData(TStream& stream) {
  TBinaryReader reader(stream);
  Effects().ReadItems(reader);
}

void TGLBaseSceneObject::Loaded() {
  // Forces w to 1 so the loaded position is a point. Clearing loading_ lets later changes
  // propagate and lets the angle setters rotate the frame.
  THomogVector p = position_->AsVector();
  p.w = 1;
  position_->StoreVector(p);
  loading_ = false;
  if (behaviours_) behaviours_->NotifyOwnerLoaded();
  if (effects_) effects_->NotifyOwnerLoaded();
}

void TGLBaseSceneObject::Assign(const TPersistent* source) {
  auto* s = dynamic_cast<const TGLBaseSceneObject*>(source);
  if (!s) return TGLCoordinatesUpdateAbleComponent::Assign(source);
  // The cast drops const because GetLocalMatrix and the other getters rebuild matrices lazily.
  auto* src = const_cast<TGLBaseSceneObject*>(s);
  ReleaseSubtreeDisplayLists();
  visible_ = src->visible_;
  SetLocalMatrix(src->GetLocalMatrix());
  showAxes_ = src->showAxes_;
  objectsSorting_ = src->objectsSorting_;
  visibilityCulling_ = src->visibilityCulling_;
  rotation_->Assign(src->rotation_.get());
  // Captured before FreeAllChildren, which unregisters this object's own light.
  const bool wasLit = scene_ && scene_->HoldsLight(this);
  FreeAllChildren();
  SetSceneRecursive(src->scene_);
  if (scene_) scene_->BeginChange();
  // Each source child is recreated as a fresh instance of its class and then assigned, which
  // copies its subtree recursively. The loop runs inside the scene's BeginChange and EndChange.
  for (int i = 0; i < src->GetChildCount(); ++i)
    CreateChild(*src->GetChild(i))->Assign(src->GetChild(i));
  // Freeing the children forgot this object's own light too; a light that was lighting its
  // scene keeps doing so.
  if (wasLit) scene_->RegisterLights(this);
  if (scene_) scene_->EndChange();
  OnProgress = src->OnProgress;
  // Behaviours and effects end up matching the source: copied when it has them, dropped when it
  // does not.
  if (src->behaviours_)
    Behaviours().Assign(src->behaviours_.get());
  else
    behaviours_.reset();
  if (src->effects_)
    Effects().Assign(src->effects_.get());
  else
    effects_.reset();
  Tag = src->Tag;
  TagFloat = src->TagFloat;
}

// --- custom, immaterial and root objects ---

TGLCustomSceneObject::TGLCustomSceneObject(TComponent* owner)
    : TGLBaseSceneObject(owner), material_(std::make_unique<TGLMaterial>(this)) {}

TGLCustomSceneObject::~TGLCustomSceneObject() = default;

void TGLCustomSceneObject::SetMaterial(const TGLMaterial& material) {
  material_->Assign(&material);
  PropagateChange(this);
}

// Also frees the material's texture handle along with the display list.
void TGLCustomSceneObject::ReleaseDisplayList() {
  TGLBaseSceneObject::ReleaseDisplayList();
  material_->ReleaseTextureHandle();
}

void TGLCustomSceneObject::DrawSelf(TRenderContextInfo& rci) {
  if ((ObjectStyle() & sfImmediate) || rci.CompilingGroup)
    DrawGeometry(rci);
  else
    GL().glCallList(GetDisplayList(rci));
}

void TGLCustomSceneObject::RenderContent(TRenderContextInfo& rci, bool drawSelf,
                                         bool drawChildren) {
  if (drawSelf) {
    if (Scene()) Scene()->SetRenderedObject(this);
    if (rci.NoMaterials) {
      DrawSelf(rci);
    } else {
      // The material is applied, then the object is drawn again each time RevertRenderState
      // returns true. With NoMaterials the object is drawn once with no material.
      material_->ApplyToRenderState(rci);
      do {
        DrawSelf(rci);
      } while (material_->RevertRenderState(rci));
    }
  }
  if (drawChildren) RenderChildRange(0, GetChildCount() - 1, rci);
}

void TGLCustomSceneObject::Assign(const TPersistent* source) {
  if (auto* c = dynamic_cast<const TGLCustomSceneObject*>(source)) {
    // Material and hint are copied before the base Assign, which then copies the frame, the
    // children and the behaviours.
    material_->Assign(c->material_.get());
    Hint = c->Hint;
  }
  TGLBaseSceneObject::Assign(source);
}

void TGLCustomSceneObject::Loaded() {
  TGLBaseSceneObject::Loaded();
  material_->UpdateExtraTextureMatrices();
}

void TGLImmaterialSceneObject::RenderContent(TRenderContextInfo& rci, bool drawSelf,
                                             bool drawChildren) {
  // Calls the base class directly, so these objects bypass the material path in
  // TGLCustomSceneObject.
  TGLBaseSceneObject::RenderContent(rci, drawSelf, drawChildren);
}

TGLSceneRootObject::TGLSceneRootObject(TComponent* owner) : TGLBaseSceneObject(owner) {
  // The root is always immediate, so it never compiles a display list. Its scene is the owner if
  // that is a TGLScene, and null otherwise.
  SetObjectStyle(ObjectStyle() | sfImmediate);
  SetSceneRecursive(dynamic_cast<TGLScene*>(owner));
}

}  // namespace gl3d
