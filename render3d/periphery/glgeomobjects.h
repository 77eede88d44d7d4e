// Parametric scene objects: disk, cone, cylinder, annulus and arrow line (GLU quadrics, the
// last four on one cylinder base that also gives their silhouette), torus and frustum (plain
// OpenGL primitives) and a filled polygon through the tessellator. Each compiles into its
// object's display list, carries a material and answers the scene's ray cast; the cylinder,
// the annulus and the torus with exact ray tests, the others with the base sphere test.
//
// The Parts properties are one-byte sets, bit k for the k-th member.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "render3d/scene/globjects.h"

namespace gl3d {

class TGLDisk : public TGLQuadricObject {
 public:
  explicit TGLDisk(TComponent* owner);
  const char* ClassName() const override { return "TGLDisk"; }
  TGLBaseSceneObject* NewInstance(TComponent* owner) const override { return new TGLDisk(owner); }

  float StartAngle() const { return startAngle_; }
  void SetStartAngle(float v);
  float SweepAngle() const { return sweepAngle_; }
  void SetSweepAngle(float v);
  float OuterRadius() const { return outerRadius_; }
  void SetOuterRadius(float v);
  float InnerRadius() const { return innerRadius_; }
  void SetInnerRadius(float v);
  int Slices() const { return slices_; }
  void SetSlices(int v);
  int Loops() const { return loops_; }
  void SetLoops(int v);

  THomogVector GetLocalHalfExtents() override;
  bool IntersectRay(const THomogVector& rayStart, const THomogVector& rayVector,
                    THomogVector* hitPoint = nullptr, THomogVector* hitNormal = nullptr) override;
  void DrawGeometry(TRenderContextInfo& rci) override;
  void Assign(const TPersistent* source) override;

 private:
  float startAngle_ = 0, sweepAngle_ = 360, outerRadius_ = 0.5f, innerRadius_ = 0;
  int slices_ = 16, loops_ = 2;
};

// The common base of the objects built on GLU cylinders, standing along the object's Y axis.
class TGLCylinderBase : public TGLQuadricObject {
 public:
  explicit TGLCylinderBase(TComponent* owner);
  const char* ClassName() const override { return "TGLCylinderBase"; }

  float BottomRadius() const { return bottomRadius_; }
  void SetBottomRadius(float v);
  float Height() const { return height_; }
  void SetHeight(float v);
  int Slices() const { return slices_; }
  void SetSlices(int v);
  int Stacks() const { return stacks_; }
  void SetStacks(int v);
  int Loops() const { return loops_; }
  void SetLoops(int v);  // 0 or less is ignored
  // The radius of the top end, for the silhouette.
  virtual float GetTopRadius() const { return bottomRadius_; }

  // A closed shape of Slices sectors centred on the origin along Y, from BottomRadius at
  // -Height/2 to GetTopRadius at +Height/2, whatever the alignment, inner radii or arrow heads.
  std::unique_ptr<TGLSilhouette> BuildSilhouette(
      const TGLSilhouetteParameters& parameters) override;
  void Assign(const TPersistent* source) override;

 private:
  float bottomRadius_ = 0.5f;
  int slices_ = 16, stacks_ = 4, loops_ = 1;
  float height_ = 1;
};

enum TConePart : std::uint8_t { coSides = 1, coBottom = 2 };

class TGLCone : public TGLCylinderBase {
 public:
  explicit TGLCone(TComponent* owner);
  const char* ClassName() const override { return "TGLCone"; }
  TGLBaseSceneObject* NewInstance(TComponent* owner) const override { return new TGLCone(owner); }
  std::uint8_t Parts() const { return parts_; }
  void SetParts(std::uint8_t v);
  float GetTopRadius() const override { return 0; }
  THomogVector GetLocalHalfExtents() override;
  void DrawGeometry(TRenderContextInfo& rci) override;
  void Assign(const TPersistent* source) override;

 private:
  std::uint8_t parts_ = coSides | coBottom;
};

enum TCylinderPart : std::uint8_t { cySides = 1, cyBottom = 2, cyTop = 4 };
enum TCylinderAlignment : std::uint8_t { caCenter, caTop, caBottom };

class TGLCylinder : public TGLCylinderBase {
 public:
  explicit TGLCylinder(TComponent* owner);
  const char* ClassName() const override { return "TGLCylinder"; }
  TGLBaseSceneObject* NewInstance(TComponent* owner) const override {
    return new TGLCylinder(owner);
  }
  std::uint8_t Parts() const { return parts_; }
  void SetParts(std::uint8_t v);
  float TopRadius() const { return topRadius_; }
  void SetTopRadius(float v);
  TCylinderAlignment Alignment() const { return alignment_; }
  void SetAlignment(TCylinderAlignment v);
  float GetTopRadius() const override { return topRadius_; }

  THomogVector GetLocalHalfExtents() override;
  // A straight cylinder of radius TopRadius between the cap planes of the alignment.
  bool IntersectRay(const THomogVector& rayStart, const THomogVector& rayVector,
                    THomogVector* hitPoint = nullptr, THomogVector* hitNormal = nullptr) override;
  void DrawGeometry(TRenderContextInfo& rci) override;
  void Assign(const TPersistent* source) override;

 private:
  std::uint8_t parts_ = cySides | cyBottom | cyTop;
  float topRadius_ = 0.5f;
  TCylinderAlignment alignment_ = caCenter;
};

enum TAnnulusPart : std::uint8_t { anInnerSides = 1, anOuterSides = 2, anBottom = 4, anTop = 8 };

class TGLAnnulus : public TGLCylinderBase {
 public:
  explicit TGLAnnulus(TComponent* owner);
  const char* ClassName() const override { return "TGLAnnulus"; }
  TGLBaseSceneObject* NewInstance(TComponent* owner) const override {
    return new TGLAnnulus(owner);
  }
  std::uint8_t Parts() const { return parts_; }
  void SetParts(std::uint8_t v);
  float BottomInnerRadius() const { return bottomInnerRadius_; }
  void SetBottomInnerRadius(float v);
  float TopInnerRadius() const { return topInnerRadius_; }
  void SetTopInnerRadius(float v);
  float TopRadius() const { return topRadius_; }
  void SetTopRadius(float v);

  THomogVector GetLocalHalfExtents() override;
  // Straight tubes of radii TopRadius and TopInnerRadius between y = -Height/2 and +Height/2.
  bool IntersectRay(const THomogVector& rayStart, const THomogVector& rayVector,
                    THomogVector* hitPoint = nullptr, THomogVector* hitNormal = nullptr) override;
  void DrawGeometry(TRenderContextInfo& rci) override;
  void Assign(const TPersistent* source) override;

 private:
  std::uint8_t parts_ = anInnerSides | anOuterSides | anBottom | anTop;
  float bottomInnerRadius_ = 0.3f, topInnerRadius_ = 0.3f, topRadius_ = 0.5f;
};

enum TArrowLinePart : std::uint8_t { alLine = 1, alTopArrow = 2, alBottomArrow = 4 };
enum TArrowHeadStackingStyle : std::uint8_t { ahssStacked, ahssCentered, ahssIncluded };

// An arrow along the object's Z axis, centred on the origin.
class TGLArrowLine : public TGLCylinderBase {
 public:
  explicit TGLArrowLine(TComponent* owner);
  const char* ClassName() const override { return "TGLArrowLine"; }
  TGLBaseSceneObject* NewInstance(TComponent* owner) const override {
    return new TGLArrowLine(owner);
  }
  std::uint8_t Parts() const { return parts_; }
  void SetParts(std::uint8_t v);
  float TopRadius() const { return topRadius_; }
  void SetTopRadius(float v);
  float TopArrowHeadHeight() const { return topArrowHeadHeight_; }
  void SetTopArrowHeadHeight(float v);
  float TopArrowHeadRadius() const { return topArrowHeadRadius_; }
  void SetTopArrowHeadRadius(float v);
  float BottomArrowHeadHeight() const { return bottomArrowHeadHeight_; }
  void SetBottomArrowHeadHeight(float v);
  float BottomArrowHeadRadius() const { return bottomArrowHeadRadius_; }
  void SetBottomArrowHeadRadius(float v);
  TArrowHeadStackingStyle HeadStackingStyle() const { return headStackingStyle_; }
  void SetHeadStackingStyle(TArrowHeadStackingStyle v);

  void DrawGeometry(TRenderContextInfo& rci) override;
  void Assign(const TPersistent* source) override;

 private:
  std::uint8_t parts_ = alLine | alTopArrow;
  float topRadius_ = 0.1f, topArrowHeadHeight_ = 0.5f, topArrowHeadRadius_ = 0.2f;
  float bottomArrowHeadHeight_ = 0.5f, bottomArrowHeadRadius_ = 0.2f;
  TArrowHeadStackingStyle headStackingStyle_ = ahssStacked;
};

// A ring in the object's XY plane around its Z axis.
class TGLTorus : public TGLSceneObject {
 public:
  explicit TGLTorus(TComponent* owner);
  const char* ClassName() const override { return "TGLTorus"; }
  TGLBaseSceneObject* NewInstance(TComponent* owner) const override { return new TGLTorus(owner); }
  unsigned Rings() const { return rings_; }
  void SetRings(unsigned v);  // below 2 stored as 2
  unsigned Sides() const { return sides_; }
  void SetSides(unsigned v);  // below 3 stored as 3
  float MinorRadius() const { return minorRadius_; }
  void SetMinorRadius(float v);
  float MajorRadius() const { return majorRadius_; }
  void SetMajorRadius(float v);

  THomogVector GetLocalHalfExtents() override;
  bool IntersectRay(const THomogVector& rayStart, const THomogVector& rayVector,
                    THomogVector* hitPoint = nullptr, THomogVector* hitNormal = nullptr) override;
  void DrawGeometry(TRenderContextInfo& rci) override;
  void Assign(const TPersistent* source) override;

 private:
  unsigned rings_ = 25, sides_ = 15;
  float minorRadius_ = 0.1f, majorRadius_ = 0.4f;
};

enum TFrustrumPart : std::uint8_t {
  fpTop = 1,
  fpBottom = 2,
  fpFront = 4,
  fpBack = 8,
  fpLeft = 16,
  fpRight = 32
};

// A pyramid of rectangular base (in the plane y = 0) whose apex at y = ApexHeight is cut off
// at y = Height.
class TGLFrustrum : public TGLSceneObject {
 public:
  explicit TGLFrustrum(TComponent* owner);
  const char* ClassName() const override { return "TGLFrustrum"; }
  TGLBaseSceneObject* NewInstance(TComponent* owner) const override {
    return new TGLFrustrum(owner);
  }
  // Negative sizes are ignored; ApexHeight below Height lowers Height, Height above
  // ApexHeight raises ApexHeight.
  float ApexHeight() const { return apexHeight_; }
  void SetApexHeight(float v);
  float BaseDepth() const { return baseDepth_; }
  void SetBaseDepth(float v);
  float BaseWidth() const { return baseWidth_; }
  void SetBaseWidth(float v);
  float Height() const { return height_; }
  void SetHeight(float v);
  std::uint8_t Parts() const { return parts_; }
  void SetParts(std::uint8_t v);
  TNormalDirection NormalDirection() const { return normalDirection_; }
  void SetNormalDirection(TNormalDirection v);

  // The binary property "FrustrumSize": ApexHeight, BaseDepth, BaseWidth, Height as
  // little-endian singles, stored only when one of them differs from its default.
  static constexpr const char* BinaryPropertyName = "FrustrumSize";
  bool FrustrumSizeStored() const;
  std::array<std::uint8_t, 16> FrustrumSizeBytes() const;
  void SetFrustrumSizeBytes(const std::uint8_t* bytes,
                            std::size_t size);  // EStreamError unless 16 bytes

  THomogVector GetLocalHalfExtents() override;
  void DrawGeometry(TRenderContextInfo& rci) override;
  void Assign(const TPersistent* source) override;

 private:
  float apexHeight_ = 1, baseDepth_ = 1, baseWidth_ = 1, height_ = 0.5f;
  std::uint8_t parts_ = 63;
  TNormalDirection normalDirection_ = ndOutside;
};

enum TPolygonPart : std::uint8_t { ppTop = 1, ppBottom = 2 };

// The nodes' outline filled on both faces (each face a part).
class TGLPolygon : public TGLPolygonBase {
 public:
  explicit TGLPolygon(TComponent* owner);
  const char* ClassName() const override { return "TGLPolygon"; }
  TGLBaseSceneObject* NewInstance(TComponent* owner) const override {
    return new TGLPolygon(owner);
  }
  std::uint8_t Parts() const { return parts_; }
  void SetParts(std::uint8_t v);
  void DrawGeometry(TRenderContextInfo& rci) override;
  void Assign(const TPersistent* source) override;

 private:
  std::uint8_t parts_ = ppTop | ppBottom;
};

}  // namespace gl3d
