/*
 * Builds parametric scene primitives: disk, cone, cylinder, annulus, arrow line, torus, frustum
 * and polygon. Each class keeps its shape parameters, and its setters call InvalidateDisplayList
 * so the next drawing rebuilds from the new values. DrawGeometry either uses a GLU quadric that
 * lives only for that call (TQuadric) or emits immediate-mode vertices. IntersectRay, where a
 * class has one, moves the world ray into local space, solves against the shape there and returns
 * the hit in world space through ReportHit. Assign copies a class's own fields and then calls its
 * base class, and a static registrar makes each class creatable by name.
 */
#include "render3d/periphery/glgeomobjects.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "render3d/opengl/glcalls.h"
#include "render3d/opengl/xopengl.h"
#include "render3d/periphery/polynomials.h"
#include "render3d/scene/glsetter.h"

namespace gl3d {

// Each setter made with this macro hands InvalidateDisplayList() to GL3D_SETTER as its change
// action, so the cached geometry is rebuilt after any change it makes.
#define GL3D_GEOM_SETTER(Class, Name, field) \
  GL3D_SETTER(Class, Name, field, InvalidateDisplayList())

namespace {

// A GLU quadric that lives for one drawing, set up as the object asks.
class TQuadric {
 public:
  // If gluNewQuadric fails, the handle stays null, no parameters are applied, and the bool
  // conversion lets DrawGeometry return before drawing anything.
  explicit TQuadric(TGLQuadricObject& object) : quadric_(GL().gluNewQuadric()) {
    if (quadric_) object.SetupQuadricParams(quadric_);
  }
  ~TQuadric() {
    if (quadric_) GL().gluDeleteQuadric(quadric_);
  }
  // Copying is deleted so that exactly one owner calls gluDeleteQuadric on the handle.
  TQuadric(const TQuadric&) = delete;
  TQuadric& operator=(const TQuadric&) = delete;
  explicit operator bool() const { return quadric_ != nullptr; }
  GLUquadric* get() const { return quadric_; }

 private:
  GLUquadric* quadric_;
};

// The ray in the object's local space.
struct TLocalRay {
  // s is the ray's start point (w 1) and d its direction (w 0), both in the object's local frame.
  THomogVector s, d;
};
TLocalRay LocalRay(TGLBaseSceneObject& object, const THomogVector& rayStart,
                   const THomogVector& rayVector) {
  // Setting w to 0 makes WorldToLocal treat the direction as a vector, so the object's translation
  // does not move it.
  THomogVector v = rayVector;
  v.w = 0;
  return {object.WorldToLocal(rayStart), object.WorldToLocal(v)};
}

// The sum is computed in double and each coordinate is stored as float, with w 1 so the result is
// a position.
THomogVector PointOnRay(const TLocalRay& ray, double t) {
  return {float(ray.s.x + t * ray.d.x), float(ray.s.y + t * ray.d.y), float(ray.s.z + t * ray.d.z),
          1};
}

// The roots of the side of a straight tube of the given radius around the local Y axis.
TDoubleArray TubeRoots(const TLocalRay& ray, float radius) {
  // Setting |(sx,sz) + t·(dx,dz)|² = r² gives constant, linear and t² coefficients, passed lowest
  // order first, so the roots are ray parameters t; the Y part is left out because the tube has no
  // ends.
  const double sx = ray.s.x, sz = ray.s.z, dx = ray.d.x, dz = ray.d.z;
  return SolveQuadratic(sx * sx + sz * sz - double(radius) * radius, 2 * (sx * dx + sz * dz),
                        dx * dx + dz * dz);
}

// Compares squared lengths, so the check needs no square root; a point exactly on the rim counts
// as inside.
bool WithinRadius(const THomogVector& p, double radius) {
  return double(p.x) * p.x + double(p.z) * p.z <= radius * radius;
}

// A hit found in local space, handed back in world space.
bool ReportHit(TGLBaseSceneObject& object, THomogVector point, THomogVector normal,
               THomogVector* hitPoint, THomogVector* hitNormal) {
  // With w 1 the point takes the full local-to-world transform, and with w 0 the normal takes only
  // its rotation and scale.
  point.w = 1;
  normal.w = 0;
  if (hitPoint) *hitPoint = object.LocalToWorld(point);
  if (hitNormal) *hitNormal = object.LocalToWorld(normal);
  return true;
}

}  // namespace

// --- disk ---

TGLDisk::TGLDisk(TComponent* owner) : TGLQuadricObject(owner) {}

GL3D_GEOM_SETTER(TGLDisk, StartAngle, startAngle_)
GL3D_GEOM_SETTER(TGLDisk, SweepAngle, sweepAngle_)
GL3D_GEOM_SETTER(TGLDisk, OuterRadius, outerRadius_)
GL3D_GEOM_SETTER(TGLDisk, InnerRadius, innerRadius_)
GL3D_GEOM_SETTER(TGLDisk, Slices, slices_)
GL3D_GEOM_SETTER(TGLDisk, Loops, loops_)

THomogVector TGLDisk::GetLocalHalfExtents() {
  // The disk lies flat in the plane GLU draws it in, so its third extent is 0; fabs keeps a
  // negative radius from producing a negative extent.
  const float r = std::fabs(outerRadius_);
  return {r, r, 0, 0};
}

bool TGLDisk::IntersectRay(const THomogVector& rayStart, const THomogVector& rayVector,
                           THomogVector* hitPoint, THomogVector* hitNormal) {
  // The plane passes through the world position and uses the object's world direction as its
  // normal, so the returned point is already in world space and needs no conversion.
  const THomogVector normal = GetWorldDirection();
  THomogVector point;
  if (!RayIntersectsPlane(rayStart, rayVector, GetWorldPosition(), normal, &point)) return false;
  // The whole ring answers: the start and sweep angles only shape the drawing.
  const THomogVector local = WorldToLocal(point);
  // Squared distance from the local origin; because the hit lies in the disk's plane, the
  // component off the plane is close to zero.
  const double k =
      double(local.x) * local.x + double(local.y) * local.y + double(local.z) * local.z;
  if (k < double(innerRadius_) * innerRadius_ || k > double(outerRadius_) * outerRadius_)
    return false;
  if (hitPoint) *hitPoint = point;
  if (hitNormal) *hitNormal = normal;
  return true;
}

void TGLDisk::DrawGeometry(TRenderContextInfo&) {
  // The quadric is freed when this scope ends, including on the early return.
  TQuadric quadric(*this);
  if (!quadric) return;
  GL().gluPartialDisk(quadric.get(), innerRadius_, outerRadius_, slices_, loops_, startAngle_,
                      sweepAngle_);
}

void TGLDisk::Assign(const TPersistent* source) {
  // Only a TGLDisk source supplies these fields; for any other source, just the base class's
  // fields are copied.
  if (auto* d = dynamic_cast<const TGLDisk*>(source)) {
    startAngle_ = d->startAngle_, sweepAngle_ = d->sweepAngle_;
    outerRadius_ = d->outerRadius_, innerRadius_ = d->innerRadius_;
    slices_ = d->slices_, loops_ = d->loops_;
  }
  TGLQuadricObject::Assign(source);
}

// --- cylinder base ---

TGLCylinderBase::TGLCylinderBase(TComponent* owner) : TGLQuadricObject(owner) {}

GL3D_GEOM_SETTER(TGLCylinderBase, BottomRadius, bottomRadius_)
GL3D_GEOM_SETTER(TGLCylinderBase, Height, height_)
GL3D_GEOM_SETTER(TGLCylinderBase, Slices, slices_)
GL3D_GEOM_SETTER(TGLCylinderBase, Stacks, stacks_)

void TGLCylinderBase::SetLoops(int v) {
  // Zero and negative loop counts are ignored, as is the current value, so an unchanged count does
  // not cause a rebuild.
  if (v <= 0 || v == loops_) return;
  loops_ = v;
  InvalidateDisplayList();
}

std::unique_ptr<TGLSilhouette> TGLCylinderBase::BuildSilhouette(
    const TGLSilhouetteParameters& parameters) {
  // The silhouette follows the drawn shape sector for sector; with fewer than three slices
  // GLU draws no closed solid and the silhouette has no edges. Asking for a silhouette never
  // changes the object.
  TConnectivity connectivity(true);
  // Each sector contributes four triangles: two for the side quad between the bottom ring and top
  // ring, one for the bottom cap fan and one for the top cap fan. For example, with 4 slices the
  // step is π/2 and the result is 16 triangles.
  const int n = slices_ >= 3 ? slices_ : 0;
  // Clamping the divisor to 1 keeps the step finite when n is 0; in that case the loop runs zero
  // times.
  const float step = float(2 * M_PI / std::max(n, 1));
  const float h = height_ / 2, R = bottomRadius_, T = GetTopRadius();
  const TAffineVector bottomCentre{0, -h, 0}, topCentre{0, h, 0};
  float a0 = 0;
  for (int k = 0; k < n; ++k) {
    const float a1 = a0 + step;
    // b0 and b1 are swapped relative to a0 and a1 so that the winding of each side triangle
    // matches that of its neighbours.
    const TAffineVector b0{R * std::sin(a1), -h, R * std::cos(a1)},
        b1{R * std::sin(a0), -h, R * std::cos(a0)};
    const TAffineVector t0{T * std::sin(a0), h, T * std::cos(a0)},
        t1{T * std::sin(a1), h, T * std::cos(a1)};
    connectivity.AddTriangle(t0, b1, b0);
    connectivity.AddTriangle(t1, t0, b0);
    connectivity.AddTriangle(bottomCentre, b0, b1);
    connectivity.AddTriangle(t0, t1, topCentre);
    a0 += step;
  }
  std::unique_ptr<TGLSilhouette> silhouette = std::make_unique<TGLSilhouette>();
  connectivity.CreateSilhouette(parameters, silhouette, false);
  return silhouette;
}

void TGLCylinderBase::Assign(const TPersistent* source) {
  // Shared base fields are copied here, so subclasses copy only the fields they add before calling
  // this.
  if (auto* c = dynamic_cast<const TGLCylinderBase*>(source)) {
    bottomRadius_ = c->bottomRadius_, height_ = c->height_;
    slices_ = c->slices_, stacks_ = c->stacks_, loops_ = c->loops_;
  }
  TGLQuadricObject::Assign(source);
}

// --- cone ---

TGLCone::TGLCone(TComponent* owner) : TGLCylinderBase(owner) {}

GL3D_GEOM_SETTER(TGLCone, Parts, parts_)

THomogVector TGLCone::GetLocalHalfExtents() {
  // The top of a cone is a point, so the bottom radius alone sets both horizontal extents.
  const float r = std::fabs(BottomRadius());
  return {r, Height() / 2, r, 0};
}

void TGLCone::DrawGeometry(TRenderContextInfo&) {
  TQuadric quadric(*this);
  if (!quadric) return;
  TGLFunctions& gl = GL();
  gl.glPushMatrix();
  // The translation below is applied after this rotation, so it moves the shape along the rotated
  // axis.
  gl.glRotatef(-90, 1, 0, 0);  // GLU's +Z becomes the object's +Y
  // Shifts the cone down by half its height, so it spans -h/2 to +h/2 with the origin at its
  // middle.
  gl.glTranslatef(0, 0, -Height() / 2);
  if (parts_ & coSides)
    gl.gluCylinder(quadric.get(), BottomRadius(), 0, Height(), Slices(), Stacks());
  if (parts_ & coBottom) {
    // Flips the disk's face so it points away from the cone's inside, which is down after the
    // rotation. The orientation stays on this quadric, which is discarded at the end of the
    // drawing.
    SetInvertedQuadricOrientation(quadric.get());
    gl.gluDisk(quadric.get(), 0, BottomRadius(), Slices(), Loops());
  }
  gl.glPopMatrix();
}

void TGLCone::Assign(const TPersistent* source) {
  if (auto* c = dynamic_cast<const TGLCone*>(source)) parts_ = c->parts_;
  TGLCylinderBase::Assign(source);
}

// --- cylinder ---

TGLCylinder::TGLCylinder(TComponent* owner) : TGLCylinderBase(owner) {}

GL3D_GEOM_SETTER(TGLCylinder, Parts, parts_)
GL3D_GEOM_SETTER(TGLCylinder, TopRadius, topRadius_)
GL3D_GEOM_SETTER(TGLCylinder, Alignment, alignment_)

THomogVector TGLCylinder::GetLocalHalfExtents() {
  // The larger of the two radii bounds both horizontal axes, and fabs allows for negative radii.
  const float m = std::max(std::fabs(topRadius_), std::fabs(BottomRadius()));
  return {m, Height() / 2, m, 0};
}

bool TGLCylinder::IntersectRay(const THomogVector& rayStart, const THomogVector& rayVector,
                               THomogVector* hitPoint, THomogVector* hitNormal) {
  const TLocalRay ray = LocalRay(*this, rayStart, rayVector);
  const double h = Height();
  // Alignment chooses where the local origin sits: caCenter gives -h/2 to h/2, caTop puts the top
  // at 0 (for h 2, from -2 to 0), and any other value puts the bottom at 0. This matches the
  // translations in DrawGeometry.
  const double yBottom = alignment_ == caCenter ? -h / 2 : alignment_ == caTop ? -h : 0;
  const double yTop = yBottom + h;
  bool capHit = false;
  double tCap = 0;
  THomogVector point, normal;
  double tMin, tMax;
  // The two cap planes mark out the slab tMin..tMax that a side hit must fall within. A cap hit
  // counts only when it is ahead of the start (t > 0), the part is enabled and the point lies
  // within the radius.
  if (ray.d.y != 0) {
    const double tTop = (yTop - ray.s.y) / ray.d.y;
    if (tTop > 0 && (parts_ & cyTop)) {
      const THomogVector q = PointOnRay(ray, tTop);
      if (WithinRadius(q, topRadius_)) {
        capHit = true, tCap = tTop;
        point = {q.x, float(yTop), q.z, 1}, normal = {0, 1, 0, 0};
      }
    }
    const double tBottom = (yBottom - ray.s.y) / ray.d.y;
    // The bottom cap replaces a top-cap candidate only when it is reached first, or when the top
    // is not drawn. Otherwise tTop from above stays as the nearer plane.
    if (tBottom > 0 && (parts_ & cyBottom) && (tBottom < tTop || !(parts_ & cyTop))) {
      const THomogVector q = PointOnRay(ray, tBottom);
      if (WithinRadius(q, topRadius_)) {
        capHit = true, tCap = tBottom;
        point = {q.x, float(yBottom), q.z, 1}, normal = {0, -1, 0, 0};
      }
    }
    tMin = std::min(tTop, tBottom), tMax = std::max(tTop, tBottom);
  } else {
    // A ray parallel to the caps can hit only if it runs inside the slab, in which case the slab
    // places no limit on t.
    if (ray.s.y > yTop || ray.s.y < yBottom) return false;
    tMin = -std::numeric_limits<double>::infinity(), tMax = std::numeric_limits<double>::infinity();
  }
  if (parts_ & cySides) {
    double t;
    // A side hit must fall inside the slab and come before any cap hit. When both exist, the
    // nearer of the two is reported.
    if (MinNonNegativeRoot(TubeRoots(ray, topRadius_), t) && tMin <= t && t < tMax &&
        (!capHit || t < tCap)) {
      // The side normal is the radial direction (x, 0, z), which is not normalised.
      point = PointOnRay(ray, t), normal = {point.x, 0, point.z, 0};
      return ReportHit(*this, point, normal, hitPoint, hitNormal);
    }
  }
  // Reached when the sides were missed or are not drawn; the cap hit stored above, if there is
  // one, is reported.
  return capHit && ReportHit(*this, point, normal, hitPoint, hitNormal);
}

void TGLCylinder::DrawGeometry(TRenderContextInfo&) {
  TQuadric quadric(*this);
  if (!quadric) return;
  TGLFunctions& gl = GL();
  gl.glPushMatrix();
  gl.glRotatef(-90, 1, 0, 0);
  // The same three alignment offsets as in IntersectRay, applied along GLU's Z before the rotation
  // maps Z to Y.
  if (alignment_ == caCenter)
    gl.glTranslatef(0, 0, -Height() / 2);
  else if (alignment_ == caTop)
    gl.glTranslatef(0, 0, -Height());
  if (parts_ & cySides)
    gl.gluCylinder(quadric.get(), BottomRadius(), topRadius_, Height(), Slices(), Stacks());
  if (parts_ & cyTop) {
    // The nested push keeps the lift to the top plane from affecting the bottom disk drawn next.
    gl.glPushMatrix();
    gl.glTranslatef(0, 0, Height());
    gl.gluDisk(quadric.get(), 0, topRadius_, Slices(), Loops());
    gl.glPopMatrix();
  }
  if (parts_ & cyBottom) {
    // Set after the sides and the top, so only the bottom disk faces outward-down.
    SetInvertedQuadricOrientation(quadric.get());
    gl.gluDisk(quadric.get(), 0, BottomRadius(), Slices(), Loops());
  }
  gl.glPopMatrix();
}

void TGLCylinder::Assign(const TPersistent* source) {
  if (auto* c = dynamic_cast<const TGLCylinder*>(source)) {
    parts_ = c->parts_, topRadius_ = c->topRadius_, alignment_ = c->alignment_;
  }
  TGLCylinderBase::Assign(source);
}

// --- annulus ---

TGLAnnulus::TGLAnnulus(TComponent* owner) : TGLCylinderBase(owner) {}

GL3D_GEOM_SETTER(TGLAnnulus, Parts, parts_)
GL3D_GEOM_SETTER(TGLAnnulus, BottomInnerRadius, bottomInnerRadius_)
GL3D_GEOM_SETTER(TGLAnnulus, TopInnerRadius, topInnerRadius_)
GL3D_GEOM_SETTER(TGLAnnulus, TopRadius, topRadius_)

THomogVector TGLAnnulus::GetLocalHalfExtents() {
  const float m = std::max(std::fabs(topRadius_), std::fabs(BottomRadius()));
  return {m, Height() / 2, m, 0};
}

bool TGLAnnulus::IntersectRay(const THomogVector& rayStart, const THomogVector& rayVector,
                              THomogVector* hitPoint, THomogVector* hitNormal) {
  const TLocalRay ray = LocalRay(*this, rayStart, rayVector);
  const double h = Height() / 2;
  // A point is in the ring when its squared distance from the axis lies between the inner and
  // outer radius squared, rims included.
  auto inRing = [&](const THomogVector& q) {
    const double k = double(q.x) * q.x + double(q.z) * q.z;
    return double(topInnerRadius_) * topInnerRadius_ <= k && k <= double(topRadius_) * topRadius_;
  };
  bool entryHit = false, exitHit = false;
  THomogVector point, normal;
  double tMin, tMax;
  if (ray.d.y != 0) {
    // Entering through the bottom when going up, through the top when going down.
    const bool upwards = ray.d.y > 0;
    // For example, with height 2 and a rising ray, entry is y -1 (the bottom cap) and exit is y 1
    // (the top cap).
    const double entry = upwards ? -h : h, exit = -entry;
    const std::uint8_t entryPart = upwards ? anBottom : anTop,
                       exitPart = upwards ? anTop : anBottom;
    const double t1 = (entry - ray.s.y) / ray.d.y, t2 = (exit - ray.s.y) / ray.d.y;
    auto capNormal = [](double y) { return THomogVector{0, y > 0 ? 1.0f : -1.0f, 0, 0}; };
    if (t1 > 0 && (parts_ & entryPart)) {
      const THomogVector q = PointOnRay(ray, t1);
      if (inRing(q))
        entryHit = true, point = {q.x, float(entry), q.z, 1}, normal = capNormal(entry);
    }
    // The exit cap is used only when it comes before the entry plane or when the entry cap missed.
    // A stored entry hit is then overwritten by the nearer exit hit.
    if (t2 > 0 && (parts_ & exitPart) && (t2 < t1 || !entryHit)) {
      const THomogVector q = PointOnRay(ray, t2);
      if (inRing(q)) exitHit = true, point = {q.x, float(exit), q.z, 1}, normal = capNormal(exit);
    }
    tMin = std::min(t1, t2), tMax = std::max(t1, t2);
  } else {
    if (ray.s.y > h || ray.s.y < -h) return false;
    tMin = -std::numeric_limits<double>::infinity(), tMax = std::numeric_limits<double>::infinity();
  }
  // When the ray enters through a cap, that cap is the first surface it meets, so the walls are
  // not checked.
  if (!entryHit) {
    // Four candidates: the outer tube's two roots, then the inner tube's.
    double candidates[4] = {-1, -1, -1, -1};
    auto fill = [&](float radius, int first) {
      const TDoubleArray roots = TubeRoots(ray, radius);
      // Only roots strictly inside the cap slab are kept, so a wall hit beyond either cap plane is
      // dropped.
      for (std::size_t i = 0; i < roots.size() && i < 2; ++i)
        if (tMin < roots[i] && roots[i] < tMax) candidates[first + int(i)] = roots[i];
    };
    if (parts_ & anOuterSides) fill(topRadius_, 0);
    if (parts_ & anInnerSides) fill(topInnerRadius_, 2);
    int best = -1;
    for (int i = 0; i < 4; ++i)
      if (candidates[i] >= 0 && (best < 0 || candidates[i] < candidates[best])) best = i;
    if (best >= 0 && tMin <= candidates[best] && candidates[best] < tMax) {
      point = PointOnRay(ray, candidates[best]);
      // The inner wall is drawn facing the axis, and its reported normal faces the axis too,
      // so that a hit normal always points out of the solid towards the ray's side.
      const float sign = best >= 2 ? -1.0f : 1.0f;
      normal = {sign * point.x, 0, sign * point.z, 0};
      return ReportHit(*this, point, normal, hitPoint, hitNormal);
    }
  }
  // Reports the cap hit when no wall hit was found before it.
  return (entryHit || exitHit) && ReportHit(*this, point, normal, hitPoint, hitNormal);
}

void TGLAnnulus::DrawGeometry(TRenderContextInfo&) {
  TQuadric quadric(*this);
  if (!quadric) return;
  TGLFunctions& gl = GL();
  gl.glPushMatrix();
  gl.glRotatef(-90, 1, 0, 0);
  gl.glTranslatef(0, 0, -Height() / 2);
  // The outer wall narrows from the bottom radius to topRadius_ across the full height.
  if (parts_ & anOuterSides)
    gl.gluCylinder(quadric.get(), BottomRadius(), topRadius_, Height(), Slices(), Stacks());
  if (parts_ & anTop) {
    gl.glPushMatrix();
    gl.glTranslatef(0, 0, Height());
    gl.gluDisk(quadric.get(), topInnerRadius_, topRadius_, Slices(), Loops());
    gl.glPopMatrix();
  }
  // The bottom disk and the inner wall both need the inverted orientation, so it is set once for
  // both, after the top disk has been drawn.
  if (parts_ & (anBottom | anInnerSides)) {
    SetInvertedQuadricOrientation(quadric.get());
    if (parts_ & anBottom)
      gl.gluDisk(quadric.get(), bottomInnerRadius_, BottomRadius(), Slices(), Loops());
    if (parts_ & anInnerSides)
      gl.gluCylinder(quadric.get(), bottomInnerRadius_, topInnerRadius_, Height(), Slices(),
                     Stacks());
  }
  gl.glPopMatrix();
}

void TGLAnnulus::Assign(const TPersistent* source) {
  if (auto* a = dynamic_cast<const TGLAnnulus*>(source)) {
    parts_ = a->parts_, bottomInnerRadius_ = a->bottomInnerRadius_;
    topInnerRadius_ = a->topInnerRadius_, topRadius_ = a->topRadius_;
  }
  TGLCylinderBase::Assign(source);
}

// --- arrow line ---

TGLArrowLine::TGLArrowLine(TComponent* owner) : TGLCylinderBase(owner) { SetBottomRadius(0.1f); }

GL3D_GEOM_SETTER(TGLArrowLine, Parts, parts_)
GL3D_GEOM_SETTER(TGLArrowLine, TopRadius, topRadius_)
GL3D_GEOM_SETTER(TGLArrowLine, TopArrowHeadHeight, topArrowHeadHeight_)
GL3D_GEOM_SETTER(TGLArrowLine, TopArrowHeadRadius, topArrowHeadRadius_)
GL3D_GEOM_SETTER(TGLArrowLine, BottomArrowHeadHeight, bottomArrowHeadHeight_)
GL3D_GEOM_SETTER(TGLArrowLine, BottomArrowHeadRadius, bottomArrowHeadRadius_)
GL3D_GEOM_SETTER(TGLArrowLine, HeadStackingStyle, headStackingStyle_)

void TGLArrowLine::DrawGeometry(TRenderContextInfo&) {
  // The arrow is drawn along local Z, centred on the origin, with no rotation, so the line runs
  // from -h/2 to h/2.
  TQuadric quadric(*this);
  if (!quadric) return;
  TGLFunctions& gl = GL();
  GLUquadric* q = quadric.get();
  // How far each head reaches back over the line: not at all, half its height, all of it.
  const float f = headStackingStyle_ == ahssStacked    ? 0
                  : headStackingStyle_ == ahssCentered ? 0.5f
                                                       : 1;
  const float h = Height();
  // start and length describe the line left over after the heads take their share of the height.
  float length = h, start = -h / 2;
  const bool line = parts_ & alLine;
  if (parts_ & alTopArrow) {
    // For example, with h 2, a head height of 0.4 and centred stacking (f 0.5), the head base
    // moves from z 1 to 0.8, its tip reaches 1.2, and the line loses 0.2. With stacked style the
    // line keeps its full length and the head sits beyond it.
    length -= topArrowHeadHeight_ * f;
    gl.glPushMatrix();
    gl.glTranslatef(0, 0, h / 2 - topArrowHeadHeight_ * f);
    gl.gluCylinder(q, topArrowHeadRadius_, 0, topArrowHeadHeight_, Slices(), Stacks());
    SetInvertedQuadricOrientation(q);
    // The inverted disk closes the back of the head. Its inner radius is the line's radius when a
    // line is drawn, which leaves an opening where the line meets the head.
    gl.gluDisk(q, line ? topRadius_ : 0, topArrowHeadRadius_, Slices(), Loops());
    gl.glPopMatrix();
  }
  if (parts_ & alBottomArrow) {
    length -= bottomArrowHeadHeight_ * f;
    start += bottomArrowHeadHeight_ * f;
    gl.glPushMatrix();
    // Rotating 180° about X flips Z, so the same placement code puts the bottom head at the -Z
    // end.
    gl.glRotatef(180, 1, 0, 0);
    gl.glTranslatef(0, 0, h / 2 - bottomArrowHeadHeight_ * f);
    // Reset because the top head may have left the quadric inverted.
    SetNormalQuadricOrientation(q);
    gl.gluCylinder(q, bottomArrowHeadRadius_, 0, bottomArrowHeadHeight_, Slices(), Stacks());
    SetInvertedQuadricOrientation(q);
    gl.gluDisk(q, line ? BottomRadius() : 0, bottomArrowHeadRadius_, Slices(), Loops());
    gl.glPopMatrix();
  }
  // No line is drawn when the heads use up the whole height.
  if (line && length > 0) {
    gl.glPushMatrix();
    gl.glTranslatef(0, 0, start);
    SetNormalQuadricOrientation(q);
    gl.gluCylinder(q, BottomRadius(), topRadius_, length, Slices(), Stacks());
    // Each end of the line gets its own cap only when no head covers that end.
    if (!(parts_ & alTopArrow)) {
      gl.glPushMatrix();
      gl.glTranslatef(0, 0, length);
      gl.gluDisk(q, 0, topRadius_, Slices(), Loops());
      gl.glPopMatrix();
    }
    if (!(parts_ & alBottomArrow)) {
      // Inverted so the bottom cap faces -Z; this is the last quadric call in the drawing.
      SetInvertedQuadricOrientation(q);
      gl.gluDisk(q, 0, BottomRadius(), Slices(), Loops());
    }
    gl.glPopMatrix();
  }
}

void TGLArrowLine::Assign(const TPersistent* source) {
  if (auto* a = dynamic_cast<const TGLArrowLine*>(source)) {
    parts_ = a->parts_, topRadius_ = a->topRadius_;
    topArrowHeadHeight_ = a->topArrowHeadHeight_, topArrowHeadRadius_ = a->topArrowHeadRadius_;
    bottomArrowHeadHeight_ = a->bottomArrowHeadHeight_,
    bottomArrowHeadRadius_ = a->bottomArrowHeadRadius_;
    headStackingStyle_ = a->headStackingStyle_;
  }
  TGLCylinderBase::Assign(source);
}

// --- torus ---

TGLTorus::TGLTorus(TComponent* owner) : TGLSceneObject(owner) {}

// The request, not the stored minimum, is compared with the current value.
void TGLTorus::SetRings(unsigned v) {
  // For example, with rings_ 2, SetRings(1) passes this test, stores max(1, 2) = 2 and still
  // invalidates the display list.
  if (v == rings_) return;
  // The ring count never goes below 2 and the side count never below 3.
  rings_ = std::max(v, 2u);
  InvalidateDisplayList();
}

void TGLTorus::SetSides(unsigned v) {
  if (v == sides_) return;
  sides_ = std::max(v, 3u);
  InvalidateDisplayList();
}

GL3D_GEOM_SETTER(TGLTorus, MinorRadius, minorRadius_)
GL3D_GEOM_SETTER(TGLTorus, MajorRadius, majorRadius_)

THomogVector TGLTorus::GetLocalHalfExtents() {
  const float R = std::fabs(majorRadius_), r = std::fabs(minorRadius_);
  // The centre circle lies in the XY plane with Z as the axis of the torus, so X and Y reach R + r
  // and Z reaches only r.
  return {R + r, R + r, r, 0};
}

bool TGLTorus::IntersectRay(const THomogVector& rayStart, const THomogVector& rayVector,
                            THomogVector* hitPoint, THomogVector* hitNormal) {
  TLocalRay ray = LocalRay(*this, rayStart, rayVector);
  // Normalising the direction makes the t⁴ coefficient exactly 1, as the last argument assumes,
  // and measures the roots in local units.
  HomogNormalizeInPlace(ray.d);
  const double R = majorRadius_, r = minorRadius_;
  const double sx = ray.s.x, sy = ray.s.y, sz = ray.s.z, dz = ray.d.z;
  const double b = sx * ray.d.x + sy * ray.d.y + sz * dz;
  const double e = sx * sx + sy * sy + sz * sz - (R * R + r * r);
  const double R2 = R * R;
  // The torus equation around Z, expanded along the ray, with coefficients passed lowest order
  // first.
  const TDoubleArray roots =
      SolveQuartic(e * e - 4 * R2 * (r * r - sz * sz), 4 * b * e + 8 * R2 * sz * dz,
                   4 * b * b + 2 * e + 4 * R2 * dz * dz, 4 * b, 1);
  double t = 0;
  bool found = false;
  for (double root : roots)
    if (root > 0 && root < 1e20 && (!found || root < t)) t = root, found = true;
  if (!found) return false;
  const THomogVector p = PointOnRay(ray, t);
  // The nearest point of the tube's centre circle.
  const double scale = R / (Length2D(p.x, p.y) + 1e-6);
  const THomogVector n{float(p.x - p.x * scale), float(p.y - p.y * scale), p.z, 0};
  return ReportHit(*this, p, n, hitPoint, hitNormal);
}

void TGLTorus::DrawGeometry(TRenderContextInfo&) {
  TGLFunctions& gl = GL();
  const float twoPi = float(2 * M_PI);
  const float ringStep = twoPi / float(rings_), sideStep = twoPi / float(sides_);
  const float invRings = 1.0f / float(rings_), invSides = 1.0f / float(sides_);
  float theta = 0, cosPrev = 1, sinPrev = 0;
  // Each ring is one quad strip between the angle of the previous ring (cosPrev, sinPrev) and the
  // next one (theta1). The negative sine makes the rings run clockwise around Z.
  for (int i = int(rings_) - 1; i >= 0; --i) {
    const float theta1 = theta + ringStep;
    const float cosT = std::cos(theta1), sinT = std::sin(theta1);
    gl.glBegin(GL_QUAD_STRIP);
    float phi = 0;
    // The loop runs sides_ + 1 times, so phi ends a whole turn past its first value and closes the
    // tube. The texture coordinate v runs down from 1 to 0.
    for (int j = int(sides_); j >= 0; --j) {
      phi += sideStep;
      const float cosP = std::cos(phi), sinP = std::sin(phi);
      // d is the vertex's distance from the Z axis: the major radius plus the tube's offset at
      // angle phi.
      const float d = minorRadius_ * cosP + majorRadius_;
      CrossTexCoord2fProc(float(i) * invRings, float(j) * invSides);
      gl.glNormal3f(cosT * cosP, -sinT * cosP, sinP);
      gl.glVertex3f(cosT * d, -sinT * d, minorRadius_ * sinP);
      CrossTexCoord2fProc(float(i + 1) * invRings, float(j) * invSides);
      gl.glNormal3f(cosPrev * cosP, -sinPrev * cosP, sinP);
      gl.glVertex3f(cosPrev * d, -sinPrev * d, minorRadius_ * sinP);
    }
    gl.glEnd();
    theta = theta1, cosPrev = cosT, sinPrev = sinT;
  }
}

void TGLTorus::Assign(const TPersistent* source) {
  if (auto* t = dynamic_cast<const TGLTorus*>(source)) {
    rings_ = t->rings_, sides_ = t->sides_;
    minorRadius_ = t->minorRadius_, majorRadius_ = t->majorRadius_;
  }
  TGLSceneObject::Assign(source);
}

// --- frustum ---

TGLFrustrum::TGLFrustrum(TComponent* owner) : TGLSceneObject(owner) {}

void TGLFrustrum::SetApexHeight(float v) {
  if (v < 0 || v == apexHeight_) return;
  apexHeight_ = v;
  // Height is kept no greater than the apex height. Lowering the apex pulls the height down, and
  // SetHeight below raises the apex instead.
  if (apexHeight_ < height_) height_ = apexHeight_;
  InvalidateDisplayList();
}

void TGLFrustrum::SetHeight(float v) {
  if (v < 0 || v == height_) return;
  height_ = v;
  if (height_ > apexHeight_) apexHeight_ = height_;
  InvalidateDisplayList();
}

void TGLFrustrum::SetBaseDepth(float v) {
  if (v < 0 || v == baseDepth_) return;
  baseDepth_ = v;
  InvalidateDisplayList();
}

void TGLFrustrum::SetBaseWidth(float v) {
  if (v < 0 || v == baseWidth_) return;
  baseWidth_ = v;
  InvalidateDisplayList();
}

GL3D_GEOM_SETTER(TGLFrustrum, Parts, parts_)
GL3D_GEOM_SETTER(TGLFrustrum, NormalDirection, normalDirection_)

bool TGLFrustrum::FrustrumSizeStored() const {
  // Reports whether any of the four sizes differs from 1, 1, 1 and 0.5.
  return apexHeight_ != 1 || baseDepth_ != 1 || baseWidth_ != 1 || height_ != 0.5f;
}

std::array<std::uint8_t, 16> TGLFrustrum::FrustrumSizeBytes() const {
  // Sets the byte order of the 16 bytes: apex height, base depth, base width, height, one float
  // each. SetFrustrumSizeBytes reads them back in the same order.
  const float values[4] = {apexHeight_, baseDepth_, baseWidth_, height_};
  std::array<std::uint8_t, 16> bytes;
  std::memcpy(bytes.data(), values, sizeof values);  // little-endian machines only, like the rest
  return bytes;
}

void TGLFrustrum::SetFrustrumSizeBytes(const std::uint8_t* bytes, std::size_t size) {
  // Any other length is rejected before any field is changed.
  if (size != 16) throw EStreamError("FrustrumSize must be 16 bytes");
  float values[4];
  std::memcpy(values, bytes, sizeof values);
  // The fields are set directly, not through the setters, so the height-versus-apex rule and the
  // non-negative checks are not applied here.
  apexHeight_ = values[0], baseDepth_ = values[1], baseWidth_ = values[2], height_ = values[3];
  InvalidateDisplayList();
}

THomogVector TGLFrustrum::GetLocalHalfExtents() {
  return {baseWidth_ / 2, height_ / 2, baseDepth_ / 2, 0};
}

void TGLFrustrum::DrawGeometry(TRenderContextInfo&) {
  TGLFunctions& gl = GL();
  // ndInside flips every normal, so the faces light from the inside.
  const float nd = normalDirection_ == ndOutside ? 1.0f : -1.0f;
  const float hw = baseWidth_ / 2, hd = baseDepth_ / 2, H = height_, apex = apexHeight_;
  // The cut face's half sizes. An apex height of 0 (which forces the height to 0 too) leaves
  // a flat shape with no slope to follow: the cut face is then the base itself.
  const float tw = apex > 0 ? (apex - H) * hw / apex : hw;
  const float td = apex > 0 ? (apex - H) * hd / apex : hd;
  // The slopes of the faces; atan2 keeps a zero-sized base defined.
  const float alpha = float(std::atan2(double(apex), double(hd)));
  const float beta = float(std::atan2(double(apex), double(hw)));
  struct TCorner {
    float x, y, z, s, t;
  };
  // Skips faces whose part bit is clear; otherwise it emits one flat normal followed by four
  // textured corners inside the enclosing GL_QUADS block.
  auto face = [&](std::uint8_t part, float nx, float ny, float nz, const TCorner(&corners)[4]) {
    if (!(parts_ & part)) return;
    gl.glNormal3f(nx, ny, nz);
    for (const TCorner& c : corners) {
      const float st[2] = {c.s, c.t};
      CrossTexCoord2fvProc(st);
      gl.glVertex3f(c.x, c.y, c.z);
    }
  };
  gl.glBegin(GL_QUADS);
  face(fpFront, 0, nd * std::cos(alpha), nd * std::sin(alpha),
       {{tw, H, td, 1, 1}, {-tw, H, td, 0, 1}, {-hw, 0, hd, 0, 0}, {hw, 0, hd, 1, 0}});
  face(fpBack, 0, nd * std::cos(alpha), -nd * std::sin(alpha),
       {{tw, H, -td, 0, 1}, {hw, 0, -hd, 0, 0}, {-hw, 0, -hd, 1, 0}, {-tw, H, -td, 1, 1}});
  face(fpLeft, -nd * std::sin(beta), nd * std::cos(beta), 0,
       {{-tw, H, td, 1, 1}, {-tw, H, -td, 0, 1}, {-hw, 0, -hd, 0, 0}, {-hw, 0, hd, 1, 0}});
  face(fpRight, nd * std::sin(beta), nd * std::cos(beta), 0,
       {{tw, H, td, 0, 1}, {hw, 0, hd, 0, 0}, {hw, 0, -hd, 1, 0}, {tw, H, -td, 1, 1}});
  // When the height reaches the apex, the cut face shrinks to a point, so no top quad is drawn.
  if (H < apex)
    face(fpTop, 0, nd, 0,
         {{-tw, H, -td, 0, 1}, {-tw, H, td, 0, 0}, {tw, H, td, 1, 0}, {tw, H, -td, 1, 1}});
  face(fpBottom, 0, -nd, 0,
       {{-hw, 0, -hd, 0, 0}, {hw, 0, -hd, 1, 0}, {hw, 0, hd, 1, 1}, {-hw, 0, hd, 0, 1}});
  gl.glEnd();
}

void TGLFrustrum::Assign(const TPersistent* source) {
  if (auto* f = dynamic_cast<const TGLFrustrum*>(source)) {
    apexHeight_ = f->apexHeight_, baseDepth_ = f->baseDepth_, baseWidth_ = f->baseWidth_,
    height_ = f->height_;
    parts_ = f->parts_, normalDirection_ = f->normalDirection_;
  }
  TGLSceneObject::Assign(source);
}

// --- polygon ---

TGLPolygon::TGLPolygon(TComponent* owner) : TGLPolygonBase(owner) {}

GL3D_GEOM_SETTER(TGLPolygon, Parts, parts_)

void TGLPolygon::DrawGeometry(TRenderContextInfo&) {
  // With fewer than two nodes there is nothing to fill.
  if (Nodes().Count() < 2) return;
  TAffineVector n = Nodes().FirstTriangleNormal();
  // A null first-triangle normal (collinear first nodes) is passed as nullptr, not as a zero
  // vector.
  const bool hasNormal = !AffineIsNull(n);
  // Spline modes subdivide each segment by Division(), while straight lines use 1.
  const int divisions = SplineMode() != lsmLines ? Division() : 1;
  if (parts_ & ppTop) Nodes().TessellatePolygon(true, hasNormal ? &n : nullptr, divisions, false);
  if (parts_ & ppBottom) {
    // The bottom face uses the opposite normal, and is tessellated with the final flag set.
    AffineNegateInPlace(n);
    Nodes().TessellatePolygon(true, hasNormal ? &n : nullptr, divisions, true);
  }
}

void TGLPolygon::Assign(const TPersistent* source) {
  if (auto* p = dynamic_cast<const TGLPolygon*>(source)) parts_ = p->parts_;
  TGLPolygonBase::Assign(source);
}

#undef GL3D_GEOM_SETTER

// Layouts may name every one of these classes.
namespace {
template <typename T>
TPersistent* MakeObject() {
  // Objects built here have no owner.
  return new T(nullptr);
}
struct TRegisterGeomObjects {
  // The registrar runs during static initialisation, so these names can be resolved before any
  // code in this file is called.
  TRegisterGeomObjects() {
    RegisterClass("TGLCylinder", &MakeObject<TGLCylinder>);
    RegisterClass("TGLCone", &MakeObject<TGLCone>);
    RegisterClass("TGLTorus", &MakeObject<TGLTorus>);
    RegisterClass("TGLDisk", &MakeObject<TGLDisk>);
    RegisterClass("TGLArrowLine", &MakeObject<TGLArrowLine>);
    RegisterClass("TGLAnnulus", &MakeObject<TGLAnnulus>);
    RegisterClass("TGLFrustrum", &MakeObject<TGLFrustrum>);
    RegisterClass("TGLPolygon", &MakeObject<TGLPolygon>);
  }
} registerGeomObjects;
}  // namespace

}  // namespace gl3d
