// Ready-made scene objects: the invisible grouping cube, the flat rectangle, the camera-facing
// quad, point clouds, polylines through editable nodes, the box, the sphere and the bases of
// the quadric and polygon objects. Each draws with normals and texture coordinates so that
// materials apply to it directly.
#pragma once

#include <GL/glu.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>

#include "render3d/maths/vectorlists.h"
#include "render3d/scene/glscene.h"

namespace gl3d {

// Stippled selects a dashed outline; the cube's edge length and colour are taken as given.
void DrawCubeWireframe(TRenderContextInfo& rci, bool stippled, float size,
                       const TColorVector& color);
void DrawDodecahedron();
void DrawIcosahedron();

using TGLVisibilityDeterminationEvent =
    std::function<bool(TObject* sender, TRenderContextInfo& rci)>;

// IntersectRay is overridden to return false unconditionally, so ray picking never hits this
// object, whatever its size.
class TGLDummyCube : public TGLCameraInvariantObject {
 public:
  explicit TGLDummyCube(TComponent* owner);
  const char* ClassName() const override { return "TGLDummyCube"; }
  TGLBaseSceneObject* NewInstance(TComponent* owner) const override {
    return new TGLDummyCube(owner);
  }

  float CubeSize() const { return cubeSize_; }
  void SetCubeSize(float v);
  TGLColor& EdgeColor() { return edgeColor_; }
  void SetEdgeColor(const TGLColor& c);
  bool VisibleAtRunTime() const { return visibleAtRunTime_; }
  void SetVisibleAtRunTime(bool v);
  bool Amalgamate() const { return amalgamate_; }
  void SetAmalgamate(bool v);
  // Caller-supplied test that receives the sender and the render context and returns a bool. An
  // empty std::function can be checked before it is called.
  TGLVisibilityDeterminationEvent OnVisibilityDetermination;

  THomogVector GetLocalHalfExtents() override;
  bool IntersectRay(const THomogVector&, const THomogVector&, THomogVector* = nullptr,
                    THomogVector* = nullptr) override {
    return false;
  }
  void DrawGeometry(TRenderContextInfo& rci) override;
  void RenderContent(TRenderContextInfo& rci, bool drawSelf, bool drawChildren) override;
  THomogVector GetWorldCenter() override;
  void InvalidateDisplayList() override;
  void Assign(const TPersistent* source) override;

 private:
  // Edge length of the drawn cube; it defaults to 1.
  float cubeSize_ = 1;
  TGLColor edgeColor_;
  // Both flags start off.
  bool visibleAtRunTime_ = false;
  bool amalgamate_ = false;
  // A display-list handle kept apart from the listHandle_ that the base class uses for
  // DrawGeometry.
  TGLListHandle groupList_;
};

// Bit flags, not a plain choice. They are combined with | and stored in a std::uint8_t, so
// psSingleQuad | psTileTexture gives 3, which is not an enumerator.
enum TPlaneStyle : std::uint8_t { psSingleQuad = 1, psTileTexture = 2 };

class TGLPlane : public TGLSceneObject {
 public:
  explicit TGLPlane(TComponent* owner);
  const char* ClassName() const override { return "TGLPlane"; }
  TGLBaseSceneObject* NewInstance(TComponent* owner) const override { return new TGLPlane(owner); }

  float Width() const { return width_; }
  void SetWidth(float v);
  float Height() const { return height_; }
  void SetHeight(float v);
  float XOffset() const { return xOffset_; }
  void SetXOffset(float v);
  float YOffset() const { return yOffset_; }
  void SetYOffset(float v);
  float XScope() const { return xScope_; }
  void SetXScope(float v);
  float YScope() const { return yScope_; }
  void SetYScope(float v);
  unsigned XTiles() const { return xTiles_; }
  void SetXTiles(unsigned v);
  unsigned YTiles() const { return yTiles_; }
  void SetYTiles(unsigned v);
  std::uint8_t Style() const { return style_; }
  void SetStyle(std::uint8_t v);
  // Plain public field, so writing it raises no change notification.
  bool NoZWrite = false;

  // fabs keeps the extents positive when a size is negative: width -4 and height 2 give {2, 1, 0,
  // 0}. The zero z extent makes the bounds flat in local z.
  THomogVector GetLocalHalfExtents() override {
    return {std::fabs(width_) / 2, std::fabs(height_) / 2, 0, 0};
  }
  void DrawGeometry(TRenderContextInfo& rci) override;
  bool IntersectRay(const THomogVector& rayStart, const THomogVector& rayVector,
                    THomogVector* hitPoint = nullptr, THomogVector* hitNormal = nullptr) override;
  std::unique_ptr<TGLSilhouette> BuildSilhouette(
      const TGLSilhouetteParameters& parameters) override;
  TGLRect GetProjectedScreenRect();
  float PointDistance(const THomogVector& p);
  void Assign(const TPersistent* source) override;

 private:
  // Offsets start at 0, scopes at 1, and the quad is 1 by 1.
  float xOffset_ = 0, yOffset_ = 0, xScope_ = 1, yScope_ = 1, width_ = 1, height_ = 1;
  // Tile counts start at one tile in each direction.
  unsigned xTiles_ = 1, yTiles_ = 1;
  // Both style flags are on by default: 1 | 2 = 3.
  std::uint8_t style_ = psSingleQuad | psTileTexture;
};

class TGLSprite : public TGLSceneObject {
 public:
  explicit TGLSprite(TComponent* owner);
  const char* ClassName() const override { return "TGLSprite"; }
  TGLBaseSceneObject* NewInstance(TComponent* owner) const override { return new TGLSprite(owner); }
  float Width() const { return width_; }
  void SetWidth(float v);
  float Height() const { return height_; }
  void SetHeight(float v);
  float Rotation() const { return rotation_; }
  void SetRotation(float v);
  float AlphaChannel() const { return alpha_; }
  void SetAlphaChannel(float v);
  // These three setters store the value and then call PropagateChange without comparing it to the
  // old one. Each call notifies the scene, even when the value is unchanged.
  void SetNoZWrite(bool v) { noZWrite_ = v, PropagateChange(this); }
  void SetMirrorU(bool v) { mirrorU_ = v, PropagateChange(this); }
  void SetMirrorV(bool v) { mirrorV_ = v, PropagateChange(this); }
  // Unlike the plane, the z half extent reuses the width, so the bounds have depth. Width 2 and
  // height 4 give {1, 2, 1, 0}.
  THomogVector GetLocalHalfExtents() override {
    return {std::fabs(width_) / 2, std::fabs(height_) / 2, std::fabs(width_) / 2, 0};
  }
  void DrawGeometry(TRenderContextInfo& rci) override;
  void Assign(const TPersistent* source) override;

 private:
  // A 1 by 1 quad, unrotated, with full alpha.
  float width_ = 1, height_ = 1, rotation_ = 0, alpha_ = 1;
  bool noZWrite_ = false, mirrorU_ = false, mirrorV_ = false;
};

// Plain sequential values 0 to 4, not flags, unlike TPlaneStyle.
enum TGLPointStyle : std::uint8_t {
  psSquare,
  psRound,
  psSmooth,
  psSmoothAdditive,
  psSquareAdditive
};

class TGLPointParameters : public TGLUpdateAbleObject {
 public:
  explicit TGLPointParameters(TPersistent* owner);
  const char* ClassName() const override { return "TGLPointParameters"; }
  void Assign(const TPersistent* source) override;
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool v);
  float MinSize() const { return minSize_; }
  void SetMinSize(float v);
  float MaxSize() const { return maxSize_; }
  void SetMaxSize(float v);
  float FadeTresholdSize() const { return fade_; }
  void SetFadeTresholdSize(float v);
  // Returns a reference through attenuation_, so the pointer must already hold an object when this
  // is called.
  TGLCoordinates& DistanceAttenuation() { return *attenuation_; }
  void Apply();
  void UnApply();

 private:
  bool enabled_ = false;
  // Sizes default to the range 0 to 128, with a fade threshold of 1.
  float minSize_ = 0, maxSize_ = 128, fade_ = 1;
  // Owned by this object and freed with it.
  std::unique_ptr<TGLCoordinates> attenuation_;
};

class TGLPoints : public TGLImmaterialSceneObject {
 public:
  explicit TGLPoints(TComponent* owner);
  const char* ClassName() const override { return "TGLPoints"; }
  TGLBaseSceneObject* NewInstance(TComponent* owner) const override { return new TGLPoints(owner); }
  // Both lists are returned as mutable references, so callers edit positions and colours in place
  // rather than through setters.
  TAffineVectorList& Positions() { return positions_; }
  TVectorList& Colors() { return colors_; }
  float Size() const { return size_; }
  void SetSize(float v);
  TGLPointStyle Style() const { return style_; }
  void SetStyle(TGLPointStyle v);
  bool NoZWrite() const { return noZWrite_; }
  void SetNoZWrite(bool v);
  bool Static() const { return static_; }
  void SetStatic(bool v);
  TGLPointParameters& PointParameters() { return pointParameters_; }
  void DrawGeometry(TRenderContextInfo& rci) override;
  void Assign(const TPersistent* source) override;

 private:
  TAffineVectorList positions_;
  TVectorList colors_;
  float size_ = 1;
  TGLPointStyle style_ = psSquare;
  // Held by value, so its lifetime matches the points object.
  TGLPointParameters pointParameters_;
  bool noZWrite_ = false, static_ = false;
};

class TGLLineBase : public TGLImmaterialSceneObject {
 public:
  explicit TGLLineBase(TComponent* owner);
  const char* ClassName() const override { return "TGLLineBase"; }
  TGLColor& LineColor() { return lineColor_; }
  void SetLineColor(const TColorVector& c);
  std::uint16_t LinePattern() const { return linePattern_; }
  void SetLinePattern(std::uint16_t v);
  float LineWidth() const { return lineWidth_; }
  void SetLineWidth(float v);
  bool AntiAliased() const { return antiAliased_; }
  void SetAntiAliased(bool v);
  void SetupLineStyle();
  void RestoreLineStyle();
  void Assign(const TPersistent* source) override;

 private:
  TGLColor lineColor_;
  // All 16 pattern bits are set, so the pattern marks no gaps.
  std::uint16_t linePattern_ = 0xFFFF;
  float lineWidth_ = 1;
  bool antiAliased_ = false;
};

// Plain choices, unlike TLinesOption below, which is a bit flag kept in an std::uint8_t.
enum TLineNodesAspect : std::uint8_t { lnaInvisible, lnaAxes, lnaCube, lnaDodecahedron };
enum TLineSplineMode : std::uint8_t {
  lsmLines,
  lsmCubicSpline,
  lsmBezierSpline,
  lsmNURBSCurve,
  lsmSegments
};
enum TLinesOption : std::uint8_t { loUseNodeColorForLines = 1 };

class TGLLinesNode : public TGLNode {
 public:
  explicit TGLLinesNode(TCollection* collection);
  const char* ClassName() const override { return "TGLLinesNode"; }
  void Assign(const TPersistent* source) override;
  TGLColor& Color() { return color_; }

 private:
  TGLColor color_;
};

class TGLLinesNodes : public TGLNodes {
 public:
  explicit TGLLinesNodes(TPersistent* owner);
  const char* ClassName() const override { return "TGLLinesNodes"; }
  void SignalChange() override;
  // Static cast with no check: every item in this collection must be a TGLLinesNode, and i must be
  // a valid index for Items.
  TGLLinesNode* Node(int i) const { return static_cast<TGLLinesNode*>(Items(i)); }
};

class TGLNodedLines : public TGLLineBase {
 public:
  explicit TGLNodedLines(TComponent* owner);
  const char* ClassName() const override { return "TGLNodedLines"; }
  // Dereferences nodes_, so the collection must exist before this is called.
  TGLLinesNodes& Nodes() { return *nodes_; }
  TLineNodesAspect NodesAspect() const { return nodesAspect_; }
  void SetNodesAspect(TLineNodesAspect v);
  TGLColor& NodeColor() { return nodeColor_; }
  void SetNodeColor(const TColorVector& c);
  float NodeSize() const { return nodeSize_; }
  void SetNodeSize(float v);
  void AddNodeXYZ(float x, float y, float z);
  void AddNodeVector(const THomogVector& v);
  THomogVector GetLocalHalfExtents() override;
  void DrawNode(TRenderContextInfo& rci, TGLLinesNode& node);
  void Assign(const TPersistent* source) override;

 private:
  void NodeColorChanged();
  std::unique_ptr<TGLLinesNodes> nodes_;
  TLineNodesAspect nodesAspect_ = lnaAxes;
  TGLColor nodeColor_;
  float nodeSize_ = 1;
  // Starts as ColorBlue, separate from nodeColor_.
  TColorVector oldNodeColor_ = ColorBlue;
};

class TGLLines : public TGLNodedLines {
 public:
  // Only forwards to the base; every default comes from the member initialisers.
  explicit TGLLines(TComponent* owner) : TGLNodedLines(owner) {}
  const char* ClassName() const override { return "TGLLines"; }
  TGLBaseSceneObject* NewInstance(TComponent* owner) const override { return new TGLLines(owner); }
  int Division() const { return division_; }
  void SetDivision(int v);
  TLineSplineMode SplineMode() const { return splineMode_; }
  void SetSplineMode(TLineSplineMode v);
  std::uint8_t Options() const { return options_; }
  void SetOptions(std::uint8_t v);
  TSingleList& NURBSKnots() { return knots_; }
  // Public fields with no setter, so changing them raises no change notification.
  int NURBSOrder = 0;
  float NURBSTolerance = 50;
  void DrawGeometry(TRenderContextInfo& rci) override;
  void Assign(const TPersistent* source) override;

 private:
  // Division defaults to 10, with straight lines and no options.
  int division_ = 10;
  TLineSplineMode splineMode_ = lsmLines;
  std::uint8_t options_ = 0;
  TSingleList knots_;
};

// Bit flags for the six faces, combined in parts_.
enum TCubePart : std::uint8_t {
  cpTop = 1,
  cpBottom = 2,
  cpFront = 4,
  cpBack = 8,
  cpLeft = 16,
  cpRight = 32
};

class TGLCube : public TGLSceneObject {
 public:
  explicit TGLCube(TComponent* owner);
  const char* ClassName() const override { return "TGLCube"; }
  TGLBaseSceneObject* NewInstance(TComponent* owner) const override { return new TGLCube(owner); }
  float CubeWidth() const { return width_; }
  void SetCubeWidth(float v);
  float CubeHeight() const { return height_; }
  void SetCubeHeight(float v);
  float CubeDepth() const { return depth_; }
  void SetCubeDepth(float v);
  std::uint8_t Parts() const { return parts_; }
  void SetParts(std::uint8_t v);
  TNormalDirection NormalDirection() const { return normalDirection_; }
  void SetNormalDirection(TNormalDirection v);
  // Half of each edge: width 2, height 4 and depth 6 give {1, 2, 3, 0}.
  THomogVector GetLocalHalfExtents() override { return {width_ / 2, height_ / 2, depth_ / 2, 0}; }
  void DrawGeometry(TRenderContextInfo& rci) override;
  bool IntersectRay(const THomogVector& rayStart, const THomogVector& rayVector,
                    THomogVector* hitPoint = nullptr, THomogVector* hitNormal = nullptr) override;
  std::unique_ptr<TGLSilhouette> BuildSilhouette(
      const TGLSilhouetteParameters& parameters) override;
  void Assign(const TPersistent* source) override;

 private:
  float width_ = 1, height_ = 1, depth_ = 1;
  // 63 is 1 + 2 + 4 + 8 + 16 + 32, so every face is on by default.
  std::uint8_t parts_ = 63;
  TNormalDirection normalDirection_ = ndOutside;
};

enum TNormalSmoothing : std::uint8_t { nsFlat, nsSmooth, nsNone };
enum TCapType : std::uint8_t { ctNone, ctCenter, ctFlat };

class TGLQuadricObject : public TGLSceneObject {
 public:
  using TGLSceneObject::TGLSceneObject;
  const char* ClassName() const override { return "TGLQuadricObject"; }
  TNormalSmoothing Normals() const { return normals_; }
  void SetNormals(TNormalSmoothing v);
  TNormalDirection NormalDirection() const { return normalDirection_; }
  void SetNormalDirection(TNormalDirection v);
  // These take a raw GLU quadric object, which the caller creates and frees.
  void SetupQuadricParams(GLUquadric* quadric);
  void SetNormalQuadricOrientation(GLUquadric* quadric);
  void SetInvertedQuadricOrientation(GLUquadric* quadric);
  void Assign(const TPersistent* source) override;

 private:
  // Smooth normals facing outward are the defaults.
  TNormalSmoothing normals_ = nsSmooth;
  TNormalDirection normalDirection_ = ndOutside;
};

class TGLSphere : public TGLQuadricObject {
 public:
  explicit TGLSphere(TComponent* owner);
  const char* ClassName() const override { return "TGLSphere"; }
  TGLBaseSceneObject* NewInstance(TComponent* owner) const override { return new TGLSphere(owner); }
  float Radius() const { return radius_; }
  void SetRadius(float v);
  int Slices() const { return slices_; }
  void SetSlices(int v);
  int Stacks() const { return stacks_; }
  void SetStacks(int v);
  int Top() const { return top_; }
  void SetTop(int v);  // -90..90
  int Bottom() const { return bottom_; }
  void SetBottom(int v);  // -90..90
  int Start() const { return start_; }
  void SetStart(int v);  // 0..360
  int Stop() const { return stop_; }
  void SetStop(int v);  // 0..360
  TCapType TopCap() const { return topCap_; }
  void SetTopCap(TCapType v);
  TCapType BottomCap() const { return bottomCap_; }
  void SetBottomCap(TCapType v);
  // Uses the radius's absolute value on all three axes: radius -2 gives {2, 2, 2, 0}.
  THomogVector GetLocalHalfExtents() override {
    const float r = std::fabs(radius_);
    return {r, r, r, 0};
  }
  void DrawGeometry(TRenderContextInfo& rci) override;
  bool IntersectRay(const THomogVector& rayStart, const THomogVector& rayVector,
                    THomogVector* hitPoint = nullptr, THomogVector* hitNormal = nullptr) override;
  std::unique_ptr<TGLSilhouette> BuildSilhouette(
      const TGLSilhouetteParameters& parameters) override;
  void Assign(const TPersistent* source) override;

 private:
  // The defaults give a full sphere: top 90 to bottom -90, start 0 to stop 360, 16 slices and 16
  // stacks, with no caps.
  float radius_ = 0.5f;
  int slices_ = 16, stacks_ = 16, top_ = 90, bottom_ = -90, start_ = 0, stop_ = 360;
  TCapType topCap_ = ctNone, bottomCap_ = ctNone;
};

class TGLPolygonBase : public TGLSceneObject {
 public:
  explicit TGLPolygonBase(TComponent* owner);
  const char* ClassName() const override { return "TGLPolygonBase"; }
  // Dereferences nodes_, so CreateNodes must have filled it first.
  TGLNodes& Nodes() { return *nodes_; }
  void SetNodes(const TGLNodes& nodes);
  int Division() const { return division_; }
  void SetDivision(int v);
  TLineSplineMode SplineMode() const { return splineMode_; }
  void SetSplineMode(TLineSplineMode v);
  void PropagateChange(TObject* sender) override;
  void Assign(const TPersistent* source) override;

 protected:
  // Protected and virtual so a subclass can supply its own node collection. This version makes a
  // plain TGLNodes owned by this object.
  virtual void CreateNodes() { nodes_ = std::make_unique<TGLNodes>(this); }
  std::unique_ptr<TGLNodes> nodes_;

 private:
  // Division defaults to 10, with straight lines.
  int division_ = 10;
  TLineSplineMode splineMode_ = lsmLines;
};

}  // namespace gl3d
