/*
 * Generates a jagged bolt and draws it as a post effect on scene objects. On each AdvanceTime the
 * manager rebuilds one shared point array by midpoint displacement along z, turns it onto the
 * Target direction and asks every attached object to redraw. Each TGLBLightningFX only reads those
 * points in Render, as a core line strip and a glow fan per point. AddEffect and RemoveEffect set
 * the effect's back-pointer, and the manager's destructor clears all of them; a loaded effect
 * binds to its manager by name in AfterOwnerLoaded.
 */
#include "render3d/periphery/gllightningfx.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "render3d/assets/glcadencer.h"
#include "render3d/opengl/glcalls.h"
#include "render3d/persistence/persistentclasses.h"

namespace gl3d {

// --- manager ---

TGLLightningFXManager::TGLLightningFXManager(TComponent* owner)
    : TGLCadenceAbleComponent(owner),
      target_(this, {0, 1, 0, 0}, csVector),
      innerColor_(this, ColorWhite),
      outerColor_(this, {0, 0, 1, 0}),
      coreColor_(this, ColorWhite) {
  RegisterManagerComponent(this);
  points_.resize(std::size_t(maxpoints_));
}

TGLLightningFXManager::~TGLLightningFXManager() {
  // Clearing the back-pointers makes each effect's Render return early instead of using a
  // destroyed manager.
  for (TGLBLightningFX* effect : effects_) effect->manager_ = nullptr;
  SetCadencer(nullptr);
  UnregisterManagerComponent(this);
}

void TGLLightningFXManager::SetTarget(const TGLCoordinates& target) { target_.Assign(&target); }

void TGLLightningFXManager::SetMaxpoints(int value) {
  maxpoints_ = value;
  // A negative count leaves no points and CalculateBolt then empties the bolt; pointCount_ is
  // clamped so Render stays inside the array.
  points_.assign(std::size_t(std::max(value, 0)), TLightningPoint{});
  pointCount_ = std::min(pointCount_, int(points_.size()));
}

void TGLLightningFXManager::SetInnerColor(const TGLColor& color) {
  if (&color != &innerColor_) innerColor_.Assign(&color);
}
void TGLLightningFXManager::SetOuterColor(const TGLColor& color) {
  if (&color != &outerColor_) outerColor_.Assign(&color);
}
void TGLLightningFXManager::SetCoreColor(const TGLColor& color) {
  if (&color != &coreColor_) coreColor_.Assign(&color);
}

void TGLLightningFXManager::SetCadencer(TGLCadencer* cadencer) {
  if (cadencer == cadencer_) return;
  if (cadencer_) cadencer_->Unsubscribe(this);
  cadencer_ = cadencer;
  if (cadencer_) cadencer_->Subscribe(this);
}

void TGLLightningFXManager::Notification(TComponent* component, TOperation operation) {
  if (operation == opRemove && component == cadencer_) cadencer_ = nullptr;
  TGLCadenceAbleComponent::Notification(component, operation);
}

void TGLLightningFXManager::AddEffect(TGLBLightningFX* effect) {
  if (!effect || std::find(effects_.begin(), effects_.end(), effect) != effects_.end()) return;
  effects_.push_back(effect);
  effect->manager_ = this;
}

void TGLLightningFXManager::RemoveEffect(TGLBLightningFX* effect) {
  if (effect) effect->manager_ = nullptr;
  effects_.erase(std::remove(effects_.begin(), effects_.end(), effect), effects_.end());
}

double TGLLightningFXManager::Random() {
  if (random_) return random_();
  return std::uniform_real_distribution<double>(0, 1)(generator_);
}

// Midpoint displacement on x (component 0) or y between indices left and right. The offset range
// shrinks with the span: with 32 points and Wildness 1, the first call over 0..31 moves the middle
// by up to ±0.48, a span of 8 by up to ±0.125.
void TGLLightningFXManager::Subdivide(int left, int right, float leftValue, float rightValue,
                                      int component) {
  const int middle = (left + right) / 2;
  const float scale = float(right - left) / float(maxpoints_) * Wildness;
  const float h = leftValue / 2 + rightValue / 2 + float(Random()) * scale - scale / 2;
  auto value = [&](int i) -> float& {
    TLightningPoint& p = points_[std::size_t(i)];
    return component == 0 ? p.x : p.y;
  };
  // Vibrate jitters only the stored point; the recursion continues from h, so the jitter does not
  // spread to neighbours.
  value(middle) = float(Random()) * Vibrate - Vibrate / 2 + h;
  if ((left + right) % 2 == 1) value(right - 1) = value(right);
  // A call whose ends are two or more apart writes only strictly between them, so with three or
  // more points the first and last stay at the zero set by CalculateBolt and the bolt starts and
  // ends on its axis.
  if (middle - left > 1) Subdivide(left, middle, leftValue, h, component);
  if (right - middle > 1) Subdivide(middle, right, h, rightValue, component);
}

void TGLLightningFXManager::CalculateBolt() {
  const int n = maxpoints_;
  if (n < 1) {
    pointCount_ = 0;
    return;
  }
  for (TLightningPoint& p : points_) p.x = p.y = p.z = p.w = 0;
  Subdivide(0, n - 1, 0, 0, 0);
  Subdivide(0, n - 1, 0, 0, 1);
  THomogVector v = target_.AsVector();
  v.w = 0;
  const float length = float(HomogLengthXYZ(v));
  // A zero-length target is left unnormalised, and every point then gets z 0.
  if (length > 0) HomogNormalizeInPlace(v);
  // The bolt is computed along z, then turned onto the target: a is the target's angle from
  // the z axis, b its azimuth. The axis rotations turn clockwise seen down their axis: about
  // x by a the bolt leans towards +y (azimuth 90 degrees), and about z by 90 degrees - b it
  // reaches azimuth b. Turned about z by b itself, it would point at azimuth 90 - b: away
  // from every target off the two diagonals (a target along y would get a bolt along x).
  const float a = ArcCosine(v.z), b = ArcTangent2(v.y, v.x);
  const float azimuthTurn = float(M_PI / 2) - b;
  for (int i = 0; i < n; ++i) {
    TLightningPoint& p = points_[std::size_t(i)];
    // Points are spaced length/n apart, so the last sits at (n-1)/n of the length: 4 points and a
    // target of length 2 give z 0, 0.5, 1 and 1.5. OnCalcPoint may change the point before it is
    // turned.
    float x = p.x, y = p.y, z = float(i) / float(n) * length;
    if (OnCalcPoint) OnCalcPoint(this, i, x, y, z);
    THomogVector q{x, y, z, p.w};
    HomogRotateAroundAxis(q, {1, 0, 0}, a);
    HomogRotateAroundAxis(q, {0, 0, 1}, azimuthTurn);
    p.x = q.x, p.y = q.y, p.z = q.z, p.w = q.w;
  }
  pointCount_ = n;
}

void TGLLightningFXManager::AdvanceTime(const TProgressTimes&) {
  // When disabled the old bolt stays, but the objects are still told to redraw.
  if (!Disabled) CalculateBolt();
  // Iterates over a copy, so an effect attaching or detaching during PropagateChange cannot
  // disturb the loop.
  for (TGLBLightningFX* effect : std::vector<TGLBLightningFX*>(effects_))
    if (TGLBaseSceneObject* object = effect->OwnerBaseSceneObject())
      object->PropagateChange(effect);
}

// --- effect ---

TGLBLightningFX::TGLBLightningFX(TXCollection* owner)
    : TGLObjectPostEffect(owner), target_(this, {0, 1, 0, 0}, csVector) {}

TGLBLightningFX::~TGLBLightningFX() { SetManager(nullptr); }

void TGLBLightningFX::Assign(const TPersistent* source) {
  if (auto* e = dynamic_cast<const TGLBLightningFX*>(source)) SetManager(e->manager_);
  TGLObjectPostEffect::Assign(source);
}

void TGLBLightningFX::SetManager(TGLLightningFXManager* manager) {
  // manager_ itself is set by AddEffect and RemoveEffect; the old manager is left before the new
  // one is joined.
  if (manager == manager_) return;
  if (manager_) manager_->RemoveEffect(this);
  if (manager) manager->AddEffect(this);
}

void TGLBLightningFX::WriteItemData(TVirtualWriter& writer) const {
  writer.WriteInteger(0);
  writer.WriteString(manager_ ? manager_->Name() : std::string());
}

void TGLBLightningFX::ReadItemData(TVirtualReader& reader) {
  const int version = reader.ReadInteger();
  if (version != 0) RaiseArchiveVersionError(ClassName(), version);
  std::string name = reader.ReadString();
  // The manager is looked up only in AfterOwnerLoaded; until then the effect has none.
  pendingManagerName_ = std::move(name);
  SetManager(nullptr);
}

void TGLBLightningFX::AfterOwnerLoaded() {
  // An empty name, or one naming no manager found, leaves the effect without one; the name is
  // cleared either way.
  if (pendingManagerName_.empty()) return;
  if (auto* manager = FindManagerComponent<TGLLightningFXManager>(pendingManagerName_))
    SetManager(manager);
  pendingManagerName_.clear();
}

void TGLBLightningFX::Render(TGLSceneBuffer*, TRenderContextInfo& rci) {
  if (!manager_) return;
  TGLFunctions& gl = GL();
  gl.glPushAttrib(0xFFFFF);
  gl.glPushMatrix();
  gl.glDisable(GL_CULL_FACE);
  gl.glDisable(GL_TEXTURE_2D);
  gl.glDisable(GL_LIGHTING);
  gl.glBlendFunc(GL_SRC_ALPHA, GL_ONE);
  gl.glEnable(GL_BLEND);
  const int n = manager_->PointCount();
  const std::vector<TLightningPoint>& points = manager_->Points();
  if (n > 1) {
    // Far points first: the fans are drawn from the last of this order to the first.
    std::vector<float> depth(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
      const TLightningPoint& p = points[std::size_t(i)];
      depth[std::size_t(i)] =
          rci.ViewDirection.x * p.x + rci.ViewDirection.y * p.y + rci.ViewDirection.z * p.z;
    }
    std::vector<int> order(static_cast<std::size_t>(n));
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(),
              [&](int a, int b) { return depth[std::size_t(a)] < depth[std::size_t(b)]; });
    float m[16];
    gl.glGetFloatv(GL_MODELVIEW_MATRIX, m);
    const float g = manager_->GlowSize;
    // The first two rows of the model-view matrix are the camera's right and up in the object's
    // space, so the glow stars face the camera at GlowSize.
    const TAffineVector right{g * m[0], g * m[4], g * m[8]}, up{g * m[1], g * m[5], g * m[9]};

    gl.glPushMatrix();
    gl.glPushAttrib(0x6045);
    gl.glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    gl.glEnable(GL_BLEND);
    gl.glEnable(GL_LINE_SMOOTH);
    gl.glDisable(GL_LIGHTING);
    gl.glDepthFunc(GL_LEQUAL);
    gl.glLineWidth(3);
    // The core is an opaque line through the points in order, three pixels wide.
    if (manager_->Core) {
      gl.glDisable(GL_BLEND);
      gl.glColor4fv(manager_->CoreColor().ColorVectorAddress());
      gl.glBegin(GL_LINE_STRIP);
      for (int i = 0; i < n; ++i)
        gl.glVertex3f(points[std::size_t(i)].x, points[std::size_t(i)].y, points[std::size_t(i)].z);
      gl.glEnd();
    }
    if (manager_->Glow) {
      // With GlowSize 0.2 the axis rim points lie 0.28 away and the diagonal ones about 0.283, so
      // each star is nearly round.
      gl.glEnable(GL_BLEND);
      // The star around each point: eight rim points, the first repeated to close it.
      const TAffineVector rim[9] = {
          AffineSum(right, up),
          AffineScaled(right, 1.4f),
          AffineDifference(right, up),
          AffineScaled(up, -1.4f),
          AffineNegate(AffineSum(right, up)),
          AffineScaled(right, -1.4f),
          AffineDifference(up, right),
          AffineScaled(up, 1.4f),
          AffineSum(right, up),
      };
      for (auto it = order.rbegin(); it != order.rend(); ++it) {
        const TLightningPoint& p = points[std::size_t(*it)];
        gl.glBegin(GL_TRIANGLE_FAN);
        // Each fan fades from InnerColor at the point to OuterColor at the rim.
        gl.glColor4fv(manager_->InnerColor().ColorVectorAddress());
        gl.glVertex3f(p.x, p.y, p.z);
        gl.glColor4fv(manager_->OuterColor().ColorVectorAddress());
        for (const TAffineVector& r : rim) gl.glVertex3f(p.x + r.x, p.y + r.y, p.z + r.z);
        gl.glEnd();
      }
    }
    gl.glPopAttrib();
    gl.glPopMatrix();
  }
  gl.glPopMatrix();
  gl.glPopAttrib();
}

namespace {
struct TRegisterLightning {
  TRegisterLightning() { AddXCollectionItemClass(XCollectionClassOf<TGLBLightningFX>()); }
} registerLightning;
}  // namespace

}  // namespace gl3d
