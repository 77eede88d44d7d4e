/*
 * Builds the immediate-mode OpenGL geometry for a set of basic scene objects: a dummy cube, a
 * plane, a sprite, point clouds, noded lines, a box, a sphere and a polygon base. Property setters
 * store a value and then either invalidate the object's display list or propagate a change, so the
 * next render emits the geometry again. Each DrawGeometry sends vertices, normals and texture
 * coordinates between begin/end pairs and undoes any GL state it changed. The ray tests first map
 * the world ray into local space, and each Assign copies its own fields before chaining to its
 * base class. Shared helpers draw the wireframe cube and the solids that the dummy cube and line
 * nodes use as markers.
 */
#include "render3d/scene/globjects.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "render3d/maths/spline.h"
#include "render3d/opengl/glbinding.h"
#include "render3d/opengl/glcalls.h"
#include "render3d/opengl/glstate.h"
#include "render3d/opengl/xopengl.h"
#include "render3d/scene/glscenebuffer.h"
#include "render3d/scene/glsetter.h"

namespace gl3d {

// --- shared drawing routines ---

void DrawCubeWireframe(TRenderContextInfo& rci, bool stippled, float size,
                       const TColorVector& color) {
  // Saves enable flags, current color, lighting, line and color-buffer state, so the pop at the
  // end undoes every change made below for the wireframe.
  GL().glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_LIGHTING_BIT | GL_LINE_BIT |
                    GL_COLOR_BUFFER_BIT);
  GL().glDisable(GL_LIGHTING);
  GL().glEnable(GL_LINE_SMOOTH);
  // Stippled edges are also blended with source alpha, so a translucent color fades the dashes
  // too.
  if (stippled) {
    GL().glEnable(GL_LINE_STIPPLE);
    GL().glEnable(GL_BLEND);
    GL().glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    GL().glLineStipple(1, 0xCCCC);
  }
  GL().glLineWidth(1);
  // Material colors are reset through the state cache and the current color then drives emission,
  // so the edges take the given color whatever material was set before.
  rci.States->ResetMaterialColors();
  GL().glColorMaterial(GL_FRONT, GL_EMISSION);
  GL().glEnable(GL_COLOR_MATERIAL);
  GL().glColor4fv(&color.x);
  // h is half the edge length: a size of 2 puts the corners at ±1.
  const float h = size * 0.5f;
  // The ten-vertex strip traces nine of the cube's twelve edges in one pass; the six vertices
  // below add the other three as separate segments.
  GL().glBegin(GL_LINE_STRIP);
  const float strip[10][3] = {{h, -h, -h},  {h, h, -h},  {h, h, h},  {h, -h, h},  {h, -h, -h},
                              {-h, -h, -h}, {-h, -h, h}, {-h, h, h}, {-h, h, -h}, {h, h, -h}};
  for (const auto& p : strip) GL().glVertex3f(p[0], p[1], p[2]);
  GL().glEnd();
  GL().glBegin(GL_LINES);
  const float lines[6][3] = {{h, h, h},   {-h, h, h}, {-h, -h, -h},
                             {-h, h, -h}, {h, -h, h}, {-h, -h, h}};
  for (const auto& p : lines) GL().glVertex3f(p[0], p[1], p[2]);
  GL().glEnd();
  GL().glPopAttrib();
}

// Draws twelve five-vertex fans, one per face, at a fixed size around the origin; callers scale it
// with the modelview matrix.
void DrawDodecahedron() {
  const float a = 0.48541018f, b = 0.18541020f, c = 0.3f;
  const TAffineVector v[20] = {{-a, 0, b},  {-a, 0, -b}, {a, 0, -b},  {a, 0, b},    {b, -a, 0},
                               {-b, -a, 0}, {-b, a, 0},  {b, a, 0},   {0, b, -a},   {0, -b, -a},
                               {0, -b, a},  {0, b, a},   {-c, -c, c}, {-c, -c, -c}, {c, -c, -c},
                               {c, -c, c},  {-c, c, c},  {-c, c, -c}, {c, c, -c},   {c, c, c}};
  const int faces[12][5] = {{0, 12, 10, 11, 16}, {1, 17, 8, 9, 13},  {2, 14, 9, 8, 18},
                            {3, 19, 11, 10, 15}, {4, 14, 2, 3, 15},  {5, 12, 0, 1, 13},
                            {6, 17, 1, 0, 16},   {7, 19, 3, 2, 18},  {8, 17, 6, 7, 18},
                            {9, 14, 4, 5, 13},   {10, 12, 5, 4, 15}, {11, 19, 7, 6, 16}};
  for (const auto& f : faces) {
    // One normal per face, taken from its first three vertices, so each face is flat shaded.
    const TAffineVector n = TriangleNormal(v[f[0]], v[f[1]], v[f[2]]);
    GL().glNormal3fv(&n.x);
    GL().glBegin(GL_TRIANGLE_FAN);
    for (int k : f) GL().glVertex3fv(&v[k].x);
    GL().glEnd();
  }
}

// Draws twenty triangles, each in its own begin/end pair, with one normal per triangle taken from
// its three vertices.
void DrawIcosahedron() {
  const float p = 0.309017f, q = 0.5f;
  const TAffineVector v[12] = {{0, -p, -q}, {0, -p, q}, {0, p, -q}, {0, p, q},
                               {-q, 0, -p}, {-q, 0, p}, {q, 0, -p}, {q, 0, p},
                               {-p, -q, 0}, {-p, q, 0}, {p, -q, 0}, {p, q, 0}};
  const int faces[20][3] = {{2, 9, 11}, {3, 11, 9}, {3, 5, 1},  {3, 1, 7},  {2, 6, 0},
                            {2, 0, 4},  {1, 8, 10}, {0, 10, 8}, {9, 4, 5},  {8, 5, 4},
                            {11, 7, 6}, {10, 6, 7}, {3, 9, 5},  {3, 7, 11}, {2, 4, 9},
                            {2, 11, 6}, {0, 8, 4},  {0, 6, 10}, {1, 5, 8},  {1, 10, 7}};
  for (const auto& f : faces) {
    const TAffineVector n = TriangleNormal(v[f[0]], v[f[1]], v[f[2]]);
    GL().glNormal3fv(&n.x);
    GL().glBegin(GL_TRIANGLES);
    for (int k : f) GL().glVertex3fv(&v[k].x);
    GL().glEnd();
  }
}

// --- dummy cube ---

TGLDummyCube::TGLDummyCube(TComponent* owner)
    : TGLCameraInvariantObject(owner), edgeColor_(this, ColorWhite) {
  // The dummy cube draws in immediate mode and starts with no camera invariance.
  SetObjectStyle(ObjectStyle() | sfImmediate);
  SetCamInvarianceMode(cimNone);
}

THomogVector TGLDummyCube::GetLocalHalfExtents() {
  // fabs keeps the extents positive when the size is negative: a size of -3 gives 1.5 on every
  // axis.
  const float h = std::fabs(cubeSize_) / 2;
  return {h, h, h, 0};
}

void TGLDummyCube::SetCubeSize(float v) {
  // An unchanged value returns early, so the display list is not invalidated for nothing.
  if (v == cubeSize_) return;
  cubeSize_ = v;
  InvalidateDisplayList();
}

void TGLDummyCube::SetEdgeColor(const TGLColor& c) {
  // Passing the cube's own edge-color object is a no-op, so it is never assigned to itself.
  if (&c == &edgeColor_) return;
  edgeColor_.Assign(&c);
  InvalidateDisplayList();
}

void TGLDummyCube::SetVisibleAtRunTime(bool v) {
  if (v == visibleAtRunTime_) return;
  visibleAtRunTime_ = v;
  InvalidateDisplayList();
}

// Enabling marks the object as resetting states. Disabling releases any compiled group list, so a
// stale list can no longer be called. Either way the base-class invalidation runs afterwards.
void TGLDummyCube::SetAmalgamate(bool v) {
  if (v == amalgamate_) return;
  amalgamate_ = v;
  if (v) {
    SetObjectStyle(ObjectStyle() | sfResetsStates);
  } else {
    if (groupList_.Handle() != 0) groupList_.ReleaseHandle();
    SetObjectStyle(ObjectStyle() & std::uint8_t(~sfResetsStates));
  }
  TGLBaseSceneObject::InvalidateDisplayList();
}

void TGLDummyCube::DrawGeometry(TRenderContextInfo& rci) {
  // The wireframe is drawn only when visibleAtRunTime_ is set, and always stippled.
  if (visibleAtRunTime_) DrawCubeWireframe(rci, true, cubeSize_, edgeColor_.Color());
}

void TGLDummyCube::RenderContent(TRenderContextInfo& rci, bool drawSelf, bool drawChildren) {
  // A visibility callback that returns false skips the cube and all of its children.
  if (OnVisibilityDetermination && !OnVisibilityDetermination(this, rci)) return;
  // When the cube is not amalgamated, or an outer group is already compiling, it renders normally.
  // Nested amalgamated cubes therefore add their geometry to the outer list instead of opening a
  // second one, which GL does not allow during compilation.
  if (!amalgamate_ || rci.CompilingGroup)
    return TGLCameraInvariantObject::RenderContent(rci, drawSelf, drawChildren);
  // The group list is compiled once, while its handle is 0. Later frames only call it, until
  // InvalidateDisplayList or SetAmalgamate(false) releases the handle.
  if (groupList_.Handle() == 0) {
    groupList_.AcquireHandle();
    GL().glNewList(groupList_.Handle(), GL_COMPILE);
    rci.CompilingGroup = true;
    try {
      TGLCameraInvariantObject::RenderContent(rci, drawSelf, drawChildren);
    } catch (...) {
      rci.CompilingGroup = false;
      GL().glEndList();
      throw;
    }
    rci.CompilingGroup = false;
    GL().glEndList();
  }
  GL().glCallList(groupList_.Handle());
}

THomogVector TGLDummyCube::GetWorldCenter() {
  // With no children the base centre is used; otherwise the result is the mean of the children's
  // centres. For two children at (0,0,0,1) and (2,0,0,1) the sum is (2,0,0,2), and scaling by 1/2
  // gives (1,0,0,1).
  if (GetChildCount() == 0) return TGLCameraInvariantObject::GetWorldCenter();
  THomogVector sum{0, 0, 0, 0};
  for (int i = 0; i < GetChildCount(); ++i) sum = HomogSum(sum, GetChild(i)->GetWorldCenter());
  HomogScaleInPlace(sum, 1.0f / float(GetChildCount()));
  return sum;
}

void TGLDummyCube::InvalidateDisplayList() {
  // Releasing the group list forces RenderContent to compile it again on the next frame.
  if (amalgamate_ && groupList_.Handle() != 0) groupList_.ReleaseHandle();
  TGLCameraInvariantObject::InvalidateDisplayList();
}

void TGLDummyCube::Assign(const TPersistent* source) {
  // Only a dummy-cube source supplies size, edge color and visibility; the base Assign then runs
  // for every source.
  if (auto* d = dynamic_cast<const TGLDummyCube*>(source)) {
    cubeSize_ = d->cubeSize_;
    edgeColor_.SetColorVector(d->edgeColor_.Color());
    visibleAtRunTime_ = d->visibleAtRunTime_;
    PropagateChange(this);
  }
  TGLCameraInvariantObject::Assign(source);
}

// --- plane ---

TGLPlane::TGLPlane(TComponent* owner) : TGLSceneObject(owner) {
  SetObjectStyle(ObjectStyle() | sfImmediate);
}

// Generates a setter through GL3D_SETTER, with InvalidateDisplayList() as the action for a change.
#define GL3D_OBJECT_SETTER(Class, Name, field) \
  GL3D_SETTER(Class, Name, field, InvalidateDisplayList())
GL3D_OBJECT_SETTER(TGLPlane, Width, width_)
GL3D_OBJECT_SETTER(TGLPlane, Height, height_)
GL3D_OBJECT_SETTER(TGLPlane, XOffset, xOffset_)
GL3D_OBJECT_SETTER(TGLPlane, YOffset, yOffset_)
GL3D_OBJECT_SETTER(TGLPlane, XTiles, xTiles_)
GL3D_OBJECT_SETTER(TGLPlane, YTiles, yTiles_)
GL3D_OBJECT_SETTER(TGLPlane, Style, style_)

void TGLPlane::SetXScope(float v) {
  if (v == xScope_) return;
  // The scope is capped at 1 but has no lower bound: 1.5 is stored as 1, while 0.3 is kept.
  xScope_ = std::min(v, 1.0f);
  InvalidateDisplayList();
}

void TGLPlane::SetYScope(float v) {
  if (v == yScope_) return;
  yScope_ = std::min(v, 1.0f);
  InvalidateDisplayList();
}

void TGLPlane::DrawGeometry(TRenderContextInfo&) {
  // The plane lies in local z = 0 and faces +z; w and h are its half extents.
  const float w = width_ / 2, h = height_ / 2;
  GL().glNormal3f(0, 0, 1);
  float s0, s1, t0, t1;
  // When tiling, s runs from xOffset to xTiles·xScope + xOffset; for example xTiles 3, xScope 1
  // and xOffset 0.25 give 0.25 to 3.25. Without tiling, s and t run from 0 to the scope.
  if (style_ & psTileTexture) {
    s0 = xOffset_;
    s1 = float(xTiles_) * xScope_ + xOffset_;
    t0 = yOffset_;
    t1 = float(yTiles_) * yScope_ + yOffset_;
  } else {
    s0 = 0, s1 = xScope_, t0 = 0, t1 = yScope_;
  }
  // Depth writes are turned off for the plane only and turned back on at the end.
  if (NoZWrite) GL().glDepthMask(GL_FALSE);
  if (style_ & psSingleQuad) {
    GL().glBegin(GL_QUADS);
    CrossTexCoord2fProc(s1, t1);
    GL().glVertex2f(w, h);
    CrossTexCoord2fProc(s0, t1);
    GL().glVertex2f(-w, h);
    CrossTexCoord2fProc(s0, t0);
    GL().glVertex2f(-w, -h);
    CrossTexCoord2fProc(s1, t0);
    GL().glVertex2f(w, -h);
    GL().glEnd();
  } else {
    // Draws yTiles rows from bottom to top, each a triangle strip of xTiles + 1 column pairs,
    // upper vertex first. y0 and tb carry one row's top edge into the next row's bottom, so rows
    // share their edges. With yTiles 0 no row is drawn.
    float y0 = -h, tb = 0;
    for (unsigned r = 1; r <= yTiles_; ++r) {
      // For height 2 and yTiles 4, row r = 1 has its top edge at 1·2/4 − 1 = −0.5.
      const float y1 = float(r) * height_ / float(yTiles_) - h;
      const float tt = float(r) * (t1 - t0) / float(yTiles_);
      GL().glBegin(GL_TRIANGLE_STRIP);
      for (unsigned k = 0; k <= xTiles_; ++k) {
        const float s = s0 + float(k) * (s1 - s0) / float(xTiles_);
        const float x = float(k) * width_ / float(xTiles_) - w;
        CrossTexCoord2fProc(s, tt);
        GL().glVertex2f(x, y1);
        CrossTexCoord2fProc(s, tb);
        GL().glVertex2f(x, y0);
      }
      GL().glEnd();
      y0 = y1;
      tb = tt;
    }
  }
  if (NoZWrite) GL().glDepthMask(GL_TRUE);
}

bool TGLPlane::IntersectRay(const THomogVector& rayStart, const THomogVector& rayVector,
                            THomogVector* hitPoint, THomogVector* hitNormal) {
  // The ray is mapped into local space; w is set to 0 first so the direction is not translated.
  const THomogVector s = WorldToLocal(rayStart);
  THomogVector v = rayVector;
  v.w = 0;
  v = WorldToLocal(v);
  // front means the start is on the +z side or on the plane. The ray must head toward the plane,
  // so a parallel ray (v.z = 0) fails both tests and misses.
  const bool front = s.z >= 0;
  if (front ? !(v.z < 0) : !(v.z > 0)) return false;
  // Subtracting t·v steps from the start back to z = 0. For s = (0,0,2) and v = (1,0,−1), t = −2,
  // which gives x = 2 and y = 0: a hit if the width is at least 4.
  const float t = s.z / v.z;
  const float x = s.x - t * v.x, y = s.y - t * v.y;
  if (std::fabs(x) > width_ / 2 || std::fabs(y) > height_ / 2) return false;
  // The normal is the world direction, negated for a hit from the back, so it faces the side the
  // ray came from.
  if (hitNormal) {
    *hitNormal = GetWorldDirection();
    if (!front) HomogNegateInPlace(*hitNormal);
  }
  if (hitPoint) *hitPoint = LocalToWorld({x, y, 0, 1});
  return true;
}

std::unique_ptr<TGLSilhouette> TGLPlane::BuildSilhouette(
    const TGLSilhouetteParameters& parameters) {
  // The silhouette is the four corners joined in a loop; capping closes it with two triangles over
  // the same corners.
  const float w = width_ / 2, h = height_ / 2;
  auto s = std::make_unique<TGLSilhouette>();
  s->Vertices().Add(THomogVector{w, h, 0, 1});
  s->Vertices().Add(THomogVector{w, -h, 0, 1});
  s->Vertices().Add(THomogVector{-w, -h, 0, 1});
  s->Vertices().Add(THomogVector{-w, h, 0, 1});
  s->Indices().AddPair(0, 1);
  s->Indices().AddPair(1, 2);
  s->Indices().AddPair(2, 3);
  s->Indices().AddPair(3, 0);
  if (parameters.CappingRequired) {
    s->CapIndices().AddTriple(0, 1, 2);
    s->CapIndices().AddTriple(2, 3, 0);
  }
  return s;
}

TGLRect TGLPlane::GetProjectedScreenRect() {
  // Without a scene or a current buffer there is nothing to project to, so an empty rectangle is
  // returned.
  TGLSceneBuffer* buffer = Scene() ? Scene()->CurrentBuffer() : nullptr;
  if (!buffer) return {};
  const float w = width_ / 2, h = height_ / 2;
  THomogVector p[4] = {LocalToWorld({-w, -h, 0, 1}), LocalToWorld({w, -h, 0, 1}),
                       LocalToWorld({w, h, 0, 1}), LocalToWorld({-w, h, 0, 1})};
  // Projects all four world-space corners, then takes their screen bounding box, rounded to whole
  // pixels.
  buffer->WorldToScreenPoints(p, 4);
  float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
  for (const auto& q : p) {
    minX = std::min(minX, q.x), maxX = std::max(maxX, q.x);
    minY = std::min(minY, q.y), maxY = std::max(maxY, q.y);
  }
  return {RoundToInteger(minX), RoundToInteger(minY), RoundToInteger(maxX), RoundToInteger(maxY)};
}

float TGLPlane::PointDistance(const THomogVector& p) {
  // A signed distance along the world direction: points on the side the direction points to give
  // positive values.
  return float(HomogDot(HomogDifference(p, GetWorldPosition()), GetWorldDirection()));
}

void TGLPlane::Assign(const TPersistent* source) {
  if (auto* p = dynamic_cast<const TGLPlane*>(source)) {
    width_ = p->width_;
    height_ = p->height_;
  }
  TGLSceneObject::Assign(source);
}

// --- sprite ---

TGLSprite::TGLSprite(TComponent* owner) : TGLSceneObject(owner) {
  // Sprites are never culled and are drawn in immediate mode.
  SetObjectStyle(ObjectStyle() | sfImmediate | sfNoCulling);
}

GL3D_SETTER(TGLSprite, Width, width_, PropagateChange(this))
GL3D_SETTER(TGLSprite, Height, height_, PropagateChange(this))
GL3D_SETTER(TGLSprite, Rotation, rotation_, PropagateChange(this))

void TGLSprite::SetAlphaChannel(float v) {
  if (v == alpha_) return;
  // Values are clamped after the comparison: −0.2 is stored as 0 and 1.5 as 1.
  alpha_ = std::clamp(v, 0.0f, 1.0f);
  PropagateChange(this);
}

void TGLSprite::DrawGeometry(TRenderContextInfo& rci) {
  // A material alpha is set only for translucent sprites.
  if (alpha_ != 1) rci.States->SetMaterialAlpha(GL_FRONT, alpha_);
  if (noZWrite_) GL().glDepthMask(GL_FALSE);
  float m[16];
  // The first two rows of the modelview matrix hold the camera's right and up axes in object
  // space. They are normalized to drop any scaling, then sized to half the sprite's width and
  // height, so the quad lies in the view plane at its set size.
  GL().glGetFloatv(GL_MODELVIEW_MATRIX, m);
  TAffineVector vx{m[0], m[4], m[8]}, vy{m[1], m[5], m[9]};
  AffineNormalizeInPlace(vx);
  AffineNormalizeInPlace(vy);
  AffineScaleInPlace(vx, width_ / 2);
  AffineScaleInPlace(vy, height_ / 2);
  // Rotation turns the quad about the third row, the view axis in object space; the matrix is
  // pushed and popped only when the rotation is nonzero.
  if (rotation_ != 0) {
    GL().glPushMatrix();
    GL().glRotatef(rotation_, m[2], m[6], m[10]);
  }
  // Mirroring swaps the texture coordinates: corner a gets (1,1) normally and (0,1) when U is
  // mirrored.
  const float r = mirrorU_ ? 0.0f : 1.0f, t = mirrorV_ ? 0.0f : 1.0f;
  GL().glBegin(GL_QUADS);
  // a = right + up, b = up − right, c = −a, d = right − up, which runs counterclockwise from the
  // upper-right corner.
  const TAffineVector a = AffineSum(vx, vy), b = AffineDifference(vy, vx), c = AffineNegate(a),
                      d = AffineDifference(vx, vy);
  CrossTexCoord2fProc(r, t);
  GL().glVertex3fv(&a.x);
  CrossTexCoord2fProc(1 - r, t);
  GL().glVertex3fv(&b.x);
  CrossTexCoord2fProc(1 - r, 1 - t);
  GL().glVertex3fv(&c.x);
  CrossTexCoord2fProc(r, 1 - t);
  GL().glVertex3fv(&d.x);
  GL().glEnd();
  if (rotation_ != 0) GL().glPopMatrix();
  if (noZWrite_) GL().glDepthMask(GL_TRUE);
}

void TGLSprite::Assign(const TPersistent* source) {
  if (auto* s = dynamic_cast<const TGLSprite*>(source)) {
    width_ = s->width_, height_ = s->height_, rotation_ = s->rotation_, alpha_ = s->alpha_;
    noZWrite_ = s->noZWrite_;
  }
  TGLSceneObject::Assign(source);
}

// --- points ---

TGLPointParameters::TGLPointParameters(TPersistent* owner)
    : TGLUpdateAbleObject(owner),
      attenuation_(std::make_unique<TGLCoordinates>(this, THomogVector{1, 0, 0, 0}, csVector)) {}

void TGLPointParameters::Assign(const TPersistent* source) {
  // Only another point-parameters source is copied; any other source leaves this object unchanged.
  if (auto* p = dynamic_cast<const TGLPointParameters*>(source)) {
    minSize_ = p->minSize_, maxSize_ = p->maxSize_, fade_ = p->fade_;
    attenuation_->Assign(p->attenuation_.get());
  }
}

void TGLPointParameters::SetEnabled(bool v) {
  if (v == enabled_) return;
  enabled_ = v;
  PropagateChange(this);
}

// Each generated setter clamps negatives to 0 after the comparison, so −4 is stored as 0.
#define GL3D_POINT_SIZE_SETTER(Name, field)     \
  void TGLPointParameters::Set##Name(float v) { \
    if (v == field) return;                     \
    field = std::max(v, 0.0f);                  \
    PropagateChange(this);                      \
  }
GL3D_POINT_SIZE_SETTER(MinSize, minSize_)
GL3D_POINT_SIZE_SETTER(MaxSize, maxSize_)
GL3D_POINT_SIZE_SETTER(FadeTresholdSize, fade_)
#undef GL3D_POINT_SIZE_SETTER

void TGLPointParameters::Apply() {
  // Apply does nothing when disabled, when the extension is not reported or when its entry point
  // is missing. UnApply checks the same conditions, so the two calls always match.
  if (!enabled_ || !GLCaps.ARB_point_parameters || !GL().glPointParameterfARB) return;
  GL().glPointParameterfARB(GL_POINT_SIZE_MIN_ARB, minSize_);
  GL().glPointParameterfARB(GL_POINT_SIZE_MAX_ARB, maxSize_);
  GL().glPointParameterfARB(GL_POINT_FADE_THRESHOLD_SIZE_ARB, fade_);
  // The attenuation coordinates are passed as the three distance-attenuation coefficients; the
  // default (1,0,0) keeps point size independent of distance.
  GL().glPointParameterfvARB(GL_POINT_DISTANCE_ATTENUATION_ARB, attenuation_->VectorAddress());
}

void TGLPointParameters::UnApply() {
  if (!enabled_ || !GLCaps.ARB_point_parameters || !GL().glPointParameterfARB) return;
  // UnApply writes fixed values rather than values read back from GL, so any earlier
  // point-parameter state is overwritten.
  GL().glPointParameterfARB(GL_POINT_SIZE_MIN_ARB, 0);
  GL().glPointParameterfARB(GL_POINT_SIZE_MAX_ARB, 128);
  GL().glPointParameterfARB(GL_POINT_FADE_THRESHOLD_SIZE_ARB, 1);
  const float defaults[3] = {1, 0, 0};
  GL().glPointParameterfvARB(GL_POINT_DISTANCE_ATTENUATION_ARB, defaults);
}

TGLPoints::TGLPoints(TComponent* owner) : TGLImmaterialSceneObject(owner), pointParameters_(this) {
  SetObjectStyle(ObjectStyle() | sfImmediate | sfNoCulling);
}

GL3D_OBJECT_SETTER(TGLPoints, Size, size_)
GL3D_OBJECT_SETTER(TGLPoints, Style, style_)
GL3D_OBJECT_SETTER(TGLPoints, NoZWrite, noZWrite_)

void TGLPoints::SetStatic(bool v) {
  if (v == static_) return;
  static_ = v;
  // Static points drop sfImmediate and dynamic ones set it; either way the display list is
  // invalidated.
  if (v)
    SetObjectStyle(ObjectStyle() & std::uint8_t(~sfImmediate));
  else
    SetObjectStyle(ObjectStyle() | sfImmediate);
  InvalidateDisplayList();
}

void TGLPoints::DrawGeometry(TRenderContextInfo&) {
  int n = positions_.Count();
  const int colors = colors_.Count();
  // Zero colors draw opaque white and one color applies to every point. More colors become a
  // per-vertex array, and the draw count is cut to the shorter list: 10 positions and 6 colors
  // draw 6 points.
  if (colors == 0) {
    GL().glColor4f(1, 1, 1, 1);
  } else if (colors == 1) {
    const THomogVector c = colors_.GetItem(0);
    GL().glColor4fv(&c.x);
  } else {
    GL().glColorPointer(4, GL_FLOAT, 0, colors_.List());
    GL().glEnableClientState(GL_COLOR_ARRAY);
    n = std::min(n, colors);
  }
  // Only the enable flags are saved; lighting is turned off so points show their raw color.
  GL().glPushAttrib(GL_ENABLE_BIT);
  GL().glDisable(GL_LIGHTING);
  static const float origin[3] = {0, 0, 0};
  // With no positions, a single point is still drawn at the local origin from a static array.
  if (n == 0) {
    GL().glVertexPointer(3, GL_FLOAT, 0, origin);
    n = 1;
  } else {
    GL().glVertexPointer(3, GL_FLOAT, 0, positions_.List());
  }
  GL().glEnableClientState(GL_VERTEX_ARRAY);
  if (noZWrite_) GL().glDepthMask(GL_FALSE);
  GL().glPointSize(size_);
  pointParameters_.Apply();
  // Arrays are locked only above 64 points and when the extension and its entry point exist; they
  // are unlocked right after the draw.
  const bool locked = GLCaps.EXT_compiled_vertex_array && GL().glLockArraysEXT && n > 64;
  if (locked) GL().glLockArraysEXT(0, n);
  switch (style_) {
    case psSquare: GL().glDisable(GL_BLEND); break;
    // Round points use point smoothing with an alpha test above 0.5, giving hard edges without
    // blending.
    case psRound:
      GL().glEnable(GL_POINT_SMOOTH);
      GL().glEnable(GL_ALPHA_TEST);
      GL().glAlphaFunc(GL_GREATER, 0.5f);
      GL().glDisable(GL_BLEND);
      break;
    // Smooth styles blend the smoothed edge; the additive variant adds the source to the
    // framebuffer instead of mixing it.
    case psSmooth:
    case psSmoothAdditive:
      GL().glEnable(GL_POINT_SMOOTH);
      GL().glEnable(GL_ALPHA_TEST);
      GL().glAlphaFunc(GL_NOTEQUAL, 0);
      GL().glEnable(GL_BLEND);
      GL().glBlendFunc(GL_SRC_ALPHA, style_ == psSmooth ? GL_ONE_MINUS_SRC_ALPHA : GL_ONE);
      break;
    case psSquareAdditive:
      GL().glEnable(GL_BLEND);
      GL().glBlendFunc(GL_SRC_ALPHA, GL_ONE);
      break;
  }
  GL().glDrawArrays(GL_POINTS, 0, n);
  if (locked) GL().glUnlockArraysEXT();
  // Depth mask and client arrays are not covered by GL_ENABLE_BIT, so they are restored by hand
  // before the pop.
  pointParameters_.UnApply();
  if (noZWrite_) GL().glDepthMask(GL_TRUE);
  GL().glDisableClientState(GL_VERTEX_ARRAY);
  if (colors > 1) GL().glDisableClientState(GL_COLOR_ARRAY);
  GL().glPopAttrib();
  // The alpha function is not part of the enable bits either, so it is reset explicitly after the
  // pop.
  GL().glAlphaFunc(GL_GREATER, 0);
}

void TGLPoints::Assign(const TPersistent* source) {
  // Copies size, style and both arrays from another point cloud and invalidates, then runs the
  // base Assign for any source.
  if (auto* p = dynamic_cast<const TGLPoints*>(source)) {
    size_ = p->size_;
    style_ = p->style_;
    positions_.Assign(&p->positions_);
    colors_.Assign(&p->colors_);
    InvalidateDisplayList();
  }
  TGLImmaterialSceneObject::Assign(source);
}

// --- lines ---

TGLLineBase::TGLLineBase(TComponent* owner)
    : TGLImmaterialSceneObject(owner), lineColor_(this, ColorWhite) {}

void TGLLineBase::SetLineColor(const TColorVector& c) {
  // Always invalidates, even when the color is unchanged.
  lineColor_.SetColorVector(c);
  InvalidateDisplayList();
}

GL3D_OBJECT_SETTER(TGLLineBase, LinePattern, linePattern_)
GL3D_OBJECT_SETTER(TGLLineBase, LineWidth, lineWidth_)
GL3D_OBJECT_SETTER(TGLLineBase, AntiAliased, antiAliased_)

void TGLLineBase::SetupLineStyle() {
  // Pushes the state it changes; callers must call RestoreLineStyle after drawing to pop it.
  GL().glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_LINE_BIT | GL_COLOR_BUFFER_BIT);
  GL().glDisable(GL_LIGHTING);
  // 0xFFFF has every bit set, so stippling is enabled only for other patterns, with blending
  // turned on.
  if (linePattern_ != 0xFFFF) {
    GL().glEnable(GL_LINE_STIPPLE);
    GL().glEnable(GL_BLEND);
    GL().glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    GL().glLineStipple(1, linePattern_);
  }
  if (antiAliased_) {
    GL().glEnable(GL_LINE_SMOOTH);
    GL().glEnable(GL_BLEND);
    GL().glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  } else {
    GL().glDisable(GL_LINE_SMOOTH);
  }
  GL().glLineWidth(lineWidth_);
  // A translucent color needs blending even without anti-aliasing. Opaque colors go through
  // glColor3fv, which sets alpha to 1.
  if (lineColor_.Alpha() != 1) {
    if (!antiAliased_) {
      GL().glEnable(GL_BLEND);
      GL().glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }
    GL().glColor4fv(lineColor_.ColorVectorAddress());
  } else {
    GL().glColor3fv(lineColor_.ColorVectorAddress());
  }
}

void TGLLineBase::RestoreLineStyle() { GL().glPopAttrib(); }

void TGLLineBase::Assign(const TPersistent* source) {
  // Line sources are copied through the setters, and each of those invalidates the display list.
  if (auto* l = dynamic_cast<const TGLLineBase*>(source)) {
    SetLineColor(l->lineColor_.Color());
    SetLinePattern(l->linePattern_);
    SetLineWidth(l->lineWidth_);
    SetAntiAliased(l->antiAliased_);
    return;
  }
  TGLImmaterialSceneObject::Assign(source);
}

namespace {
// Finds the noded-lines object that owns the collection. It throws EConvertError for a null
// collection or any other owner, so line nodes can be created only inside such an object.
TGLNodedLines& LinesOwner(TCollection* collection) {
  auto* lines = collection ? dynamic_cast<TGLNodedLines*>(collection->GetOwner()) : nullptr;
  if (!lines) throw EConvertError("Invalid class typecast");
  return *lines;
}
}  // namespace

TGLLinesNode::TGLLinesNode(TCollection* collection)
    : TGLNode(collection), color_(this, LinesOwner(collection).NodeColor().Color()) {
  // A change to a node's color is reported to its collection, which invalidates the owning
  // object's display list.
  color_.OnNotifyChange = [this](TObject*) {
    if (auto* nodes = dynamic_cast<TGLNodes*>(Collection())) nodes->SignalChange();
  };
}

void TGLLinesNode::Assign(const TPersistent* source) {
  if (auto* n = dynamic_cast<const TGLLinesNode*>(source)) color_.Assign(&n->color_);
  TGLNode::Assign(source);
}

TGLLinesNodes::TGLLinesNodes(TPersistent* owner)
    : TGLNodes(owner, [](TCollection* c) -> std::unique_ptr<TCollectionItem> {
        // The factory makes AppendNode produce line nodes, each carrying its own color.
        return std::make_unique<TGLLinesNode>(c);
      }) {}

void TGLLinesNodes::SignalChange() {
  // Does nothing when the owner is not a scene object.
  if (auto* object = dynamic_cast<TGLBaseSceneObject*>(GetOwner())) object->InvalidateDisplayList();
}

TGLNodedLines::TGLNodedLines(TComponent* owner)
    : TGLLineBase(owner),
      nodes_(std::make_unique<TGLLinesNodes>(this)),
      nodeColor_(this, ColorBlue) {
  // Each change to the shared node color is handed on to the nodes through NodeColorChanged.
  nodeColor_.OnNotifyChange = [this](TObject*) { NodeColorChanged(); };
}

void TGLNodedLines::NodeColorChanged() {
  // Nodes whose color still equals the previous shared color follow the new one, while custom
  // colors are kept. With old blue, node A blue and node B red, a new green turns A green and
  // leaves B red.
  for (int i = 0; i < nodes_->Count(); ++i) {
    TGLColor& c = nodes_->Node(i)->Color();
    if (HomogEqual(c.Color(), oldNodeColor_)) c.Assign(&nodeColor_);
  }
  oldNodeColor_ = nodeColor_.Color();
}

GL3D_OBJECT_SETTER(TGLNodedLines, NodesAspect, nodesAspect_)

void TGLNodedLines::SetNodeColor(const TColorVector& c) {
  nodeColor_.SetColorVector(c);
  InvalidateDisplayList();
}

void TGLNodedLines::SetNodeSize(float v) {
  // Non-positive sizes become 1: −3 is stored as 1.
  nodeSize_ = v > 0 ? v : 1;
  InvalidateDisplayList();
}

void TGLNodedLines::AddNodeXYZ(float x, float y, float z) {
  // Nodes are stored as points, with w = 1.
  nodes_->AppendNode()->SetFromVector4({x, y, z, 1});
  InvalidateDisplayList();
}

void TGLNodedLines::AddNodeVector(const THomogVector& v) {
  nodes_->AppendNode()->SetFromVector4(v);
  InvalidateDisplayList();
}

THomogVector TGLNodedLines::GetLocalHalfExtents() {
  // The extents are the per-component maximum of absolute node coordinates: nodes (1,−3,0) and
  // (−2,1,0) give 2, 3 and 0.
  THomogVector r{0, 0, 0, 0};
  for (int i = 0; i < nodes_->Count(); ++i) {
    TGLNode* n = nodes_->NodeAt(i);
    const THomogVector a{std::fabs(n->X()), std::fabs(n->Y()), std::fabs(n->Z()),
                         std::fabs(n->W())};
    HomogMaxComponentsInPlace(r, a);
  }
  return r;
}

void TGLNodedLines::DrawNode(TRenderContextInfo& rci, TGLLinesNode& node) {
  // Markers are drawn at the node's position, and the push/pop keeps the translation from reaching
  // later nodes.
  GL().glPushMatrix();
  GL().glTranslatef(node.X(), node.Y(), node.Z());
  switch (nodesAspect_) {
    case lnaAxes: DrawAxes(rci, nodeSize_ * 0.5f); break;
    case lnaCube: DrawCubeWireframe(rci, false, nodeSize_, node.Color().Color()); break;
    case lnaDodecahedron:
      // The dodecahedron has a fixed size, so it is scaled by nodeSize_ only when that differs
      // from 1. The node's color is passed as the third material color.
      if (nodeSize_ != 1) {
        GL().glPushMatrix();
        GL().glScalef(nodeSize_, nodeSize_, nodeSize_);
      }
      rci.States->SetMaterialColors(GL_FRONT, ColorBlack, ColorGray20, node.Color().Color(),
                                    ColorBlack, 0);
      DrawDodecahedron();
      if (nodeSize_ != 1) GL().glPopMatrix();
      break;
    default: break;
  }
  GL().glPopMatrix();
}

void TGLNodedLines::Assign(const TPersistent* source) {
  if (auto* l = dynamic_cast<const TGLNodedLines*>(source)) {
    // The copy is batched between BeginUpdate and EndUpdate, and each node is copied into a
    // freshly appended node.
    nodes_->BeginUpdate();
    nodes_->Clear();
    for (int i = 0; i < l->nodes_->Count(); ++i) nodes_->AppendNode()->Assign(l->nodes_->NodeAt(i));
    nodes_->EndUpdate();
    InvalidateDisplayList();
    nodesAspect_ = l->nodesAspect_;
    nodeColor_.SetColorVector(l->nodeColor_.Color());
    nodeSize_ = l->nodeSize_;
  }
  TGLLineBase::Assign(source);
}

void TGLLines::SetDivision(int v) {
  if (v == division_) return;
  // Values below 1 are stored as 1 after the comparison.
  division_ = std::max(v, 1);
  InvalidateDisplayList();
}

GL3D_OBJECT_SETTER(TGLLines, SplineMode, splineMode_)

void TGLLines::SetOptions(std::uint8_t v) {
  // Always invalidates, even when the options are unchanged.
  options_ = v;
  InvalidateDisplayList();
}

void TGLLines::DrawGeometry(TRenderContextInfo& rci) {
  TGLLinesNodes& nodes = Nodes();
  const int count = nodes.Count();
  // Fewer than two nodes draw nothing, and no line style is set up.
  if (count < 2) return;
  SetupLineStyle();
  std::vector<float> points, colors;
  // Flat coordinate and color arrays are built only for the Bezier and NURBS modes.
  if (splineMode_ == lsmBezierSpline || splineMode_ == lsmNURBSCurve) {
    for (int i = 0; i < count; ++i) {
      TGLLinesNode* n = nodes.Node(i);
      points.insert(points.end(), {n->X(), n->Y(), n->Z()});
      const TColorVector c = n->Color().Color();
      colors.insert(colors.end(), {c.x, c.y, c.z, c.w});
    }
  }
  // Evaluators are not in the call table; Bezier splines are evaluated here with de Casteljau.
  auto bezier = [&](const std::vector<float>& ctrl, int dim, float t, float* out) {
    // All count nodes form a single Bezier curve of degree count − 1. Each level replaces point i
    // with a blend of points i and i+1 at t. For control values 0, 2 and 4 at t = 0.5, the first
    // level gives 1 and 3 and the second gives 2.
    std::vector<float> work(ctrl);
    for (int level = count - 1; level > 0; --level)
      for (int i = 0; i < level; ++i)
        for (int k = 0; k < dim; ++k)
          work[size_t(i * dim + k)] =
              (1 - t) * work[size_t(i * dim + k)] + t * work[size_t((i + 1) * dim + k)];
    // After the last level, the first dim entries hold the point on the curve.
    for (int k = 0; k < dim; ++k) out[k] = work[size_t(k)];
  };
  const bool useNodeColor = options_ & loUseNodeColorForLines;
  // Every mode except NURBS with a division of at least 2 is drawn in this begin/end block.
  if (!(splineMode_ == lsmNURBSCurve && division_ >= 2)) {
    // Segment mode pairs nodes 0–1, 2–3 and so on; with an odd count, GL drops the last node.
    GL().glBegin(splineMode_ == lsmSegments ? GL_LINES : GL_LINE_STRIP);
    if (division_ > 1 && splineMode_ == lsmCubicSpline) {
      std::unique_ptr<TCubicSpline> spline = nodes.BuildSpline();
      // The curve gets (count − 1)·division + 1 vertices, at spline parameter i/division: 4 nodes
      // at division 5 give 16 vertices over the range 0 to 3.
      for (int i = 0; i <= (count - 1) * division_; ++i) {
        if (useNodeColor) {
          // The color lerps between nodes k and k+1. At division 4 and i = 6, k = 1 and the
          // fraction is 2/4, halfway to node 2. The final vertex takes the last node's color.
          const int k = i / division_;
          TColorVector c = k >= count - 1 ? nodes.Node(count - 1)->Color().Color()
                                          : HomogLerp(nodes.Node(k)->Color().Color(),
                                                      nodes.Node(k + 1)->Color().Color(),
                                                      float(i % division_) / float(division_));
          GL().glColor4fv(&c.x);
        }
        float x, y, z;
        spline->EvaluateXYZ(float(i) / float(division_), x, y, z);
        GL().glVertex3f(x, y, z);
      }
    } else if (division_ > 1 && splineMode_ == lsmBezierSpline) {
      // Draws division + 1 points of the single Bezier curve, for t from 0 to 1.
      for (int i = 0; i <= division_; ++i) {
        const float t = float(i) / float(division_);
        float p[3], c[4];
        // Colors run through the same curve and are sent whether or not the node-color option is
        // set.
        bezier(colors, 4, t, c);
        bezier(points, 3, t, p);
        GL().glColor4fv(c);
        GL().glVertex3fv(p);
      }
    } else {
      // Without subdivision the nodes are joined directly, with node colors only when the option
      // asks for them.
      for (int i = 0; i < count; ++i) {
        TGLLinesNode* n = nodes.Node(i);
        if (useNodeColor) GL().glColor4fv(n->Color().ColorVectorAddress());
        GL().glVertex3f(n->X(), n->Y(), n->Z());
      }
    }
    GL().glEnd();
  } else if (NURBSOrder > 0 && knots_.Count() > 0) {
    // NURBS curves need the GLU NURBS curve calls, which no object of this system sets up:
    // the order and knots have no published property and stay empty.
  }
  // The line style is popped before the markers are drawn, so markers are not stippled or drawn at
  // the line width.
  RestoreLineStyle();
  if (NodesAspect() != lnaInvisible) {
    GL().glPushAttrib(GL_ENABLE_BIT);
    // Blending is set up for the markers only when the context allows blend changes.
    if (!rci.NoBlendChanges) {
      GL().glEnable(GL_BLEND);
      GL().glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }
    // Texturing is turned off, so markers are untextured; the enclosing pop turns it back on.
    GL().glDisable(GL_TEXTURE_2D);
    if (GLCaps.ARB_texture_cube_map) GL().glDisable(GL_TEXTURE_CUBE_MAP_ARB);
    for (int i = 0; i < count; ++i) DrawNode(rci, *nodes.Node(i));
    GL().glPopAttrib();
  }
}

void TGLLines::Assign(const TPersistent* source) {
  // Copies subdivision, spline mode and options, then lets the noded-lines Assign copy the nodes
  // and line style.
  if (auto* l = dynamic_cast<const TGLLines*>(source)) {
    division_ = l->division_;
    splineMode_ = l->splineMode_;
    options_ = l->options_;
  }
  TGLNodedLines::Assign(source);
}

// --- cube ---

TGLCube::TGLCube(TComponent* owner) : TGLSceneObject(owner) {
  SetObjectStyle(ObjectStyle() | sfImmediate);
}

GL3D_OBJECT_SETTER(TGLCube, CubeWidth, width_)
GL3D_OBJECT_SETTER(TGLCube, CubeHeight, height_)
GL3D_OBJECT_SETTER(TGLCube, CubeDepth, depth_)
GL3D_OBJECT_SETTER(TGLCube, Parts, parts_)
GL3D_OBJECT_SETTER(TGLCube, NormalDirection, normalDirection_)

void TGLCube::DrawGeometry(TRenderContextInfo&) {
  // Half extents centre the box on the origin; n flips every normal when the normals face inward.
  const float hw = width_ / 2, hh = height_ / 2, hd = depth_ / 2;
  const float n = normalDirection_ == ndOutside ? 1.0f : -1.0f;
  struct TFace {
    TCubePart part;
    float normal[3];
    float tex[4][2];
    float pos[4][3];
  };
  // Each face holds its part flag, its normal, and four texture coordinates and positions in
  // drawing order.
  const TFace faces[6] = {
      {cpFront,
       {0, 0, n},
       {{1, 1}, {0, 1}, {0, 0}, {1, 0}},
       {{hw, hh, hd}, {-hw, hh, hd}, {-hw, -hh, hd}, {hw, -hh, hd}}},
      {cpBack,
       {0, 0, -n},
       {{0, 1}, {0, 0}, {1, 0}, {1, 1}},
       {{hw, hh, -hd}, {hw, -hh, -hd}, {-hw, -hh, -hd}, {-hw, hh, -hd}}},
      {cpLeft,
       {-n, 0, 0},
       {{1, 1}, {0, 1}, {0, 0}, {1, 0}},
       {{-hw, hh, hd}, {-hw, hh, -hd}, {-hw, -hh, -hd}, {-hw, -hh, hd}}},
      {cpRight,
       {n, 0, 0},
       {{0, 1}, {0, 0}, {1, 0}, {1, 1}},
       {{hw, hh, hd}, {hw, -hh, hd}, {hw, -hh, -hd}, {hw, hh, -hd}}},
      {cpTop,
       {0, n, 0},
       {{0, 1}, {0, 0}, {1, 0}, {1, 1}},
       {{-hw, hh, -hd}, {-hw, hh, hd}, {hw, hh, hd}, {hw, hh, -hd}}},
      {cpBottom,
       {0, -n, 0},
       {{0, 0}, {1, 0}, {1, 1}, {0, 1}},
       {{-hw, -hh, -hd}, {hw, -hh, -hd}, {hw, -hh, hd}, {-hw, -hh, hd}}},
  };
  GL().glBegin(GL_QUADS);
  for (const TFace& f : faces) {
    // Faces whose bit is clear in parts_ are skipped, which leaves that side open.
    if (!(parts_ & f.part)) continue;
    GL().glNormal3f(f.normal[0], f.normal[1], f.normal[2]);
    for (int k = 0; k < 4; ++k) {
      CrossTexCoord2fvProc(f.tex[k]);
      GL().glVertex3fv(f.pos[k]);
    }
  }
  GL().glEnd();
}

bool TGLCube::IntersectRay(const THomogVector& rayStart, const THomogVector& rayVector,
                           THomogVector* hitPoint, THomogVector* hitNormal) {
  // The ray is mapped into local space, and the direction is normalized after w is cleared.
  const THomogVector s = WorldToLocal(rayStart);
  THomogVector v = rayVector;
  v.w = 0;
  THomogVector d = WorldToLocal(v);
  HomogNormalizeInPlace(d);
  const float size[3] = {width_, height_, depth_};
  // The bounds are slightly larger than half of each size, so a point on a face passes despite
  // rounding.
  const float bounds[3] = {0.5001f * width_, 0.5001f * height_, 0.5001f * depth_};
  for (int k = 0; k < 6; ++k) {
    const int axis = k % 3;
    const float sign = k < 3 ? 1.0f : -1.0f;
    THomogVector m{0, 0, 0, 0};
    m[axis] = sign;
    const double md = HomogDot(m, d);
    // For each axis, only the face the ray enters is tested: a ray moving along +m can enter only
    // through the face at −size/2 on that axis.
    if (!(md > 0)) continue;
    // t brings that axis to −size/2. For a start x of −5, d = (1,0,0) and a width of 2, t = −(−5 +
    // 1)/1 = 4, which lands at x = −1.
    const double t = -(HomogDot(m, s) + size[axis] / 2) / md;
    const THomogVector p{float(s.x + t * d.x), float(s.y + t * d.y), float(s.z + t * d.z), 1};
    if (std::fabs(p.x) > bounds[0] || std::fabs(p.y) > bounds[1] || std::fabs(p.z) > bounds[2])
      continue;
    // Hits behind the start are rejected, so the ray counts only forward.
    if (!(HomogDot(HomogDifference(p, s), d) > 0)) continue;
    if (hitPoint) *hitPoint = LocalToWorld(p);
    // −m points out of the face the ray entered.
    if (hitNormal) *hitNormal = LocalToWorld(HomogNegate(m));
    return true;
  }
  return false;
}

std::unique_ptr<TGLSilhouette> TGLCube::BuildSilhouette(const TGLSilhouetteParameters& parameters) {
  const float hw = width_ / 2, hh = height_ / 2, hd = depth_ / 2;
  TConnectivity connectivity(true);
  auto quad = [&](TCubePart part, TAffineVector a, TAffineVector b, TAffineVector c,
                  TAffineVector d) {
    // Only enabled faces join the connectivity, so open sides also leave gaps in the silhouette.
    if (parts_ & part) connectivity.AddQuadrilateral(a, b, c, d);
  };
  quad(cpFront, {hw, hh, hd}, {-hw, hh, hd}, {-hw, -hh, hd}, {hw, -hh, hd});
  quad(cpBack, {hw, hh, -hd}, {hw, -hh, -hd}, {-hw, -hh, -hd}, {-hw, hh, -hd});
  quad(cpLeft, {-hw, hh, hd}, {-hw, hh, -hd}, {-hw, -hh, -hd}, {-hw, -hh, hd});
  quad(cpRight, {hw, hh, hd}, {hw, -hh, hd}, {hw, -hh, -hd}, {hw, hh, -hd});
  quad(cpTop, {-hw, hh, -hd}, {-hw, hh, hd}, {hw, hh, hd}, {hw, hh, -hd});
  quad(cpBottom, {-hw, -hh, -hd}, {hw, -hh, -hd}, {hw, -hh, hd}, {-hw, -hh, hd});
  std::unique_ptr<TGLSilhouette> silhouette;
  connectivity.CreateSilhouette(parameters, silhouette, false);
  return silhouette;
}

void TGLCube::Assign(const TPersistent* source) {
  if (auto* c = dynamic_cast<const TGLCube*>(source)) {
    width_ = c->width_, height_ = c->height_, depth_ = c->depth_;
    parts_ = c->parts_;
    normalDirection_ = c->normalDirection_;
  }
  TGLSceneObject::Assign(source);
}

// --- quadrics and sphere ---

GL3D_OBJECT_SETTER(TGLQuadricObject, Normals, normals_)
GL3D_OBJECT_SETTER(TGLQuadricObject, NormalDirection, normalDirection_)

void TGLQuadricObject::SetupQuadricParams(GLUquadric* quadric) {
  GL().gluQuadricDrawStyle(quadric, GLU_FILL);
  static const GLenum normals[] = {GLU_FLAT, GLU_SMOOTH, GLU_NONE};
  // normals_ indexes the table: 0 is flat, 1 smooth, 2 none.
  GL().gluQuadricNormals(quadric, normals[normals_]);
  SetNormalQuadricOrientation(quadric);
  GL().gluQuadricTexture(quadric, GL_TRUE);
}

void TGLQuadricObject::SetNormalQuadricOrientation(GLUquadric* quadric) {
  GL().gluQuadricOrientation(quadric, normalDirection_ == ndOutside ? GLU_OUTSIDE : GLU_INSIDE);
}

void TGLQuadricObject::SetInvertedQuadricOrientation(GLUquadric* quadric) {
  // Sets the opposite orientation to SetNormalQuadricOrientation.
  GL().gluQuadricOrientation(quadric, normalDirection_ == ndOutside ? GLU_INSIDE : GLU_OUTSIDE);
}

void TGLQuadricObject::Assign(const TPersistent* source) {
  if (auto* q = dynamic_cast<const TGLQuadricObject*>(source)) {
    normals_ = q->normals_;
    normalDirection_ = q->normalDirection_;
  }
  TGLSceneObject::Assign(source);
}

TGLSphere::TGLSphere(TComponent* owner) : TGLQuadricObject(owner) {}

GL3D_OBJECT_SETTER(TGLSphere, Radius, radius_)
GL3D_OBJECT_SETTER(TGLSphere, TopCap, topCap_)
GL3D_OBJECT_SETTER(TGLSphere, BottomCap, bottomCap_)

#define GL3D_BOUNDED_SETTER(Name, field, low, high) \
  void TGLSphere::Set##Name(int v) {                \
    v = std::clamp(v, low, high);                   \
    if (v == field) return;                         \
    field = v;                                      \
    InvalidateDisplayList();                        \
  }
GL3D_BOUNDED_SETTER(Slices, slices_, 1, INT32_MAX)
GL3D_BOUNDED_SETTER(Stacks, stacks_, 1, INT32_MAX)
GL3D_BOUNDED_SETTER(Top, top_, -90, 90)
GL3D_BOUNDED_SETTER(Bottom, bottom_, -90, 90)
GL3D_BOUNDED_SETTER(Start, start_, 0, 360)
GL3D_BOUNDED_SETTER(Stop, stop_, 0, 360)
#undef GL3D_BOUNDED_SETTER

void TGLSphere::DrawGeometry(TRenderContextInfo& rci) {
  GL().glPushAttrib(GL_POLYGON_BIT);
  // For inward normals the front face is inverted here and inverted back after drawing;
  // GL_POLYGON_BIT is pushed around the whole draw.
  const bool inside = NormalDirection() == ndInside;
  if (inside) rci.States->InvertFrontFace();
  const double top = DegreesToRadiansExt(top_), bottom = DegreesToRadiansExt(bottom_);
  const double start = DegreesToRadiansExt(start_), stop = DegreesToRadiansExt(stop_);
  // Angles are in radians. A full sphere with 16 slices and 8 stacks steps 2π/16 in longitude and
  // π/8 in latitude.
  const double stepH = (stop - start) / slices_, stepV = (top - bottom) / stacks_;
  GL().glPushMatrix();
  GL().glScalef(radius_, radius_, radius_);
  // phi is latitude and theta longitude; the point is on the unit sphere, and the matrix scale
  // applies the radius.
  auto P = [](double phi, double theta) {
    return TAffineVector{float(std::cos(phi) * std::sin(theta)), float(std::sin(phi)),
                         float(std::cos(phi) * std::cos(theta))};
  };
  const float flip = inside ? -1.0f : 1.0f;
  auto cap = [&](TCapType type, double latitude, float centreNormalY, bool reverse) {
    GL().glBegin(GL_TRIANGLE_FAN);
    CrossTexCoord2fProc(0.5f, 0.5f);
    const TAffineVector centreNormal{0, centreNormalY * flip, 0};
    GL().glNormal3fv(&centreNormal.x);
    // A centre cap fans from the sphere's centre, while a flat cap fans from the centre of the
    // cap's own circle.
    if (type == ctCenter)
      GL().glVertex3f(0, 0, 0);
    else
      GL().glVertex3f(0, float(std::sin(latitude)), 0);
    for (int j = 0; j <= slices_; ++j) {
      // The bottom cap walks longitude backwards, so its fan winds the other way and faces outward
      // too.
      const double theta = reverse ? stop - j * stepH : start + j * stepH;
      const TAffineVector v = P(latitude, theta);
      // Texture coordinates map the cap's rim onto a circle centred at (0.5, 0.5).
      CrossTexCoord2fProc(float(std::sin(theta) / 2 + 0.5), float(std::cos(theta) / 2 + 0.5));
      if (type == ctFlat) {
        GL().glNormal3fv(&centreNormal.x);
      } else {
        TAffineVector n = AffinePerpendicularPart({0, centreNormalY, 0}, v);
        if (inside) AffineNegateInPlace(n);
        GL().glNormal3fv(&n.x);
      }
      GL().glVertex3fv(&v.x);
    }
    GL().glEnd();
  };
  // A top cap is drawn only when the top stops short of the pole.
  if (top_ < 90 && (topCap_ == ctCenter || topCap_ == ctFlat)) cap(topCap_, top, 1, false);
  for (int i = 0; i < stacks_; ++i) {
    // Stacks run downward from top; texture t falls from 1 at the top to 0 at the bottom, and u
    // runs 0 to 1 across the slices.
    const double phi1 = top - i * stepV, phi2 = phi1 - stepV;
    const float tA = 1 - float(i) / float(stacks_), tB = 1 - float(i + 1) / float(stacks_);
    GL().glBegin(GL_TRIANGLE_STRIP);
    for (int j = 0; j <= slices_; ++j) {
      const double theta = start + j * stepH;
      const float u = float(j) / float(slices_);
      TAffineVector a = P(phi1, theta), b = P(phi2, theta);
      CrossTexCoord2fProc(u, tA);
      GL().glNormal3f(a.x * flip, a.y * flip, a.z * flip);
      GL().glVertex3fv(&a.x);
      CrossTexCoord2fProc(u, tB);
      GL().glNormal3f(b.x * flip, b.y * flip, b.z * flip);
      GL().glVertex3fv(&b.x);
    }
    GL().glEnd();
  }
  if (bottom_ > -90 && (bottomCap_ == ctCenter || bottomCap_ == ctFlat))
    cap(bottomCap_, bottom, -1, true);
  if (inside) rci.States->InvertFrontFace();
  GL().glPopMatrix();
  GL().glPopAttrib();
}

bool TGLSphere::IntersectRay(const THomogVector& rayStart, const THomogVector& rayVector,
                             THomogVector* hitPoint, THomogVector* hitNormal) {
  const THomogVector s = WorldToLocal(rayStart);
  THomogVector v = rayVector;
  v.w = 0;
  THomogVector d = WorldToLocal(v);
  HomogNormalizeInPlace(d);
  THomogVector i1, i2;
  // Fewer than one intersection is a miss; i1 is used as the hit.
  if (RaySphereIntersections(s, d, NullHmgPoint, radius_, i1, i2) < 1) return false;
  if (hitPoint) *hitPoint = LocalToWorld(i1);
  if (hitNormal) {
    // On a sphere centred at the origin, the hit point with w cleared is the outward normal.
    THomogVector n = i1;
    n.w = 0;
    *hitNormal = LocalToWorld(n);
  }
  return true;
}

std::unique_ptr<TGLSilhouette> TGLSphere::BuildSilhouette(
    const TGLSilhouetteParameters& parameters) {
  // The silhouette is a circle of max(stacks, slices) points in the plane perpendicular to
  // SeenFrom.
  const int k = std::max(stacks_, slices_);
  TAffineVector a = AffineCross(parameters.SeenFrom, XVector);
  // When SeenFrom is nearly parallel to X, the cross product is too short, so Y is used instead.
  if (AffineLength(a) < 0.001) a = AffineCross(parameters.SeenFrom, YVector);
  TAffineVector b = AffineCross(parameters.SeenFrom, a);
  AffineNormalizeInPlace(a);
  AffineNormalizeInPlace(b);
  auto s = std::make_unique<TGLSilhouette>();
  for (int i = 0; i < k; ++i) {
    const double alpha = i * 2 * M_PI / k;
    const TAffineVector p = AffineLinearCombination(float(radius_ * std::cos(alpha)), a,
                                                    float(radius_ * std::sin(alpha)), b);
    s->Vertices().Add(HomogPointFromAffine(p));
    // Edges wrap around: with k = 8, point 7 joins point 0.
    s->Indices().AddPair(i, (i + 1) % k);
    if (parameters.CappingRequired) s->CapIndices().AddTriple(k, i, (i + 1) % k);
  }
  // The cap triangles use index k, which is this centre vertex appended after the circle.
  if (parameters.CappingRequired) s->Vertices().Add(NullHmgPoint);
  return s;
}

void TGLSphere::Assign(const TPersistent* source) {
  if (auto* s = dynamic_cast<const TGLSphere*>(source)) {
    radius_ = s->radius_, slices_ = s->slices_, stacks_ = s->stacks_;
    bottom_ = s->bottom_, top_ = s->top_, start_ = s->start_, stop_ = s->stop_;
  }
  TGLQuadricObject::Assign(source);
}

// --- polygon base ---

TGLPolygonBase::TGLPolygonBase(TComponent* owner) : TGLSceneObject(owner) { CreateNodes(); }

void TGLPolygonBase::SetNodes(const TGLNodes& nodes) {
  // Copies the nodes one at a time between BeginUpdate and EndUpdate, then invalidates once.
  nodes_->BeginUpdate();
  nodes_->Clear();
  for (int i = 0; i < nodes.Count(); ++i) nodes_->AppendNode()->Assign(nodes.NodeAt(i));
  nodes_->EndUpdate();
  InvalidateDisplayList();
}

void TGLPolygonBase::SetDivision(int v) {
  // The clamp runs before the comparison, so 0 or a negative value equals the stored 1 and does
  // nothing.
  v = std::max(v, 1);
  if (v == division_) return;
  division_ = v;
  InvalidateDisplayList();
}

GL3D_OBJECT_SETTER(TGLPolygonBase, SplineMode, splineMode_)
#undef GL3D_OBJECT_SETTER

void TGLPolygonBase::PropagateChange(TObject* sender) {
  // A change coming from this object's own node collection invalidates the display list before the
  // base class propagates it.
  if (sender && sender == nodes_.get()) InvalidateDisplayList();
  TGLSceneObject::PropagateChange(sender);
}

void TGLPolygonBase::Assign(const TPersistent* source) {
  if (auto* p = dynamic_cast<const TGLPolygonBase*>(source)) {
    // The nodes are copied through SetNodes, which also invalidates the display list.
    SetNodes(*p->nodes_);
    division_ = p->division_;
    splineMode_ = p->splineMode_;
  }
  TGLSceneObject::Assign(source);
}

}  // namespace gl3d
