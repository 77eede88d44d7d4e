// How the parts of a scene tell their owners that they changed, the four-float coordinates
// every scene object carries, editable node collections (with splines and filled polygons),
// and the registry of manager components that effects look up by name.
//
// Notifications run synchronously up the owner chain; each level reports itself as sender.
// Nothing reaches OpenGL at change time.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "render3d/maths/spline.h"
#include "render3d/maths/vectorgeometry.h"
#include "render3d/persistence/classes.h"

namespace gl3d {

class TVirtualReader;
class TVirtualWriter;

using TNotifyEvent = std::function<void(TObject* sender)>;

// A value with an owner and a change event.
class TGLUpdateAbleObject : public TPersistent {
 public:
  explicit TGLUpdateAbleObject(TPersistent* owner) : owner_(owner) {}
  const char* ClassName() const override { return "TGLUpdateAbleObject"; }
  TPersistent* GetOwner() const override { return owner_; }
  TPersistent* Owner() const { return owner_; }

  // Nothing while an update is open or when there is no owner; otherwise the owner hears of
  // it (an updatable object or component), then the change event fires.
  virtual void PropagateChange(TObject* sender);
  void BeginUpdate() { ++updating_; }
  void EndUpdate() { --updating_; }
  int UpdateCounter() const { return updating_; }

  TNotifyEvent OnNotifyChange;

 private:
  TPersistent* owner_;
  int updating_ = 0;
};

struct TProgressTimes {
  double deltaTime = 0;
  double newTime = 0;
};

// A component the cadencer advances in time.
class TGLCadenceAbleComponent : public TComponent {
 public:
  using TComponent::TComponent;
  const char* ClassName() const override { return "TGLCadenceAbleComponent"; }
  virtual void AdvanceTime(const TProgressTimes& progressTimes) { (void)progressTimes; }
};

// A component that passes changes on to its owning component.
class TGLUpdateAbleComponent : public TGLCadenceAbleComponent {
 public:
  using TGLCadenceAbleComponent::TGLCadenceAbleComponent;
  const char* ClassName() const override { return "TGLUpdateAbleComponent"; }
  virtual void PropagateChange(TObject* sender);
};

class TGLCoordinates;

// A component that owns coordinates and handles their changes itself.
class TGLCoordinatesUpdateAbleComponent : public TGLUpdateAbleComponent {
 public:
  using TGLUpdateAbleComponent::TGLUpdateAbleComponent;
  const char* ClassName() const override { return "TGLCoordinatesUpdateAbleComponent"; }
  virtual void HandleCoordinatesChange(TGLCoordinates* coordinates) = 0;
};

enum TGLCoordinatesStyle : std::uint8_t { csPoint, csVector, csUnknown };

// x, y, z, w with a style. Operations marked "notifies" end with PropagateChange(this).
class TGLCoordinates : public TGLUpdateAbleObject {
 public:
  explicit TGLCoordinates(TPersistent* owner) : TGLUpdateAbleObject(owner) {}
  TGLCoordinates(TPersistent* owner, const THomogVector& initial,
                 TGLCoordinatesStyle style);  // CreateInitialized
  const char* ClassName() const override { return "TGLCoordinates"; }

  void Assign(const TPersistent* source) override;
  // To a coordinates-handling component only its handler; otherwise the inherited behaviour.
  void PropagateChange(TObject* sender) override;

  float X() const { return coords_.x; }
  float Y() const { return coords_.y; }
  float Z() const { return coords_.z; }
  float W() const { return coords_.w; }
  void SetX(float v) { SetComponent(0, v); }
  void SetY(float v) { SetComponent(1, v); }
  void SetZ(float v) { SetComponent(2, v); }
  TGLCoordinatesStyle Style() const { return style_; }
  void SetStyle(TGLCoordinatesStyle style) { style_ = style; }
  const THomogVector& AsVector() const { return coords_; }

  void SetInitialVector(const THomogVector& v) { coords_ = v; }
  void StoreVector(const THomogVector& v) { coords_ = v; }
  void SetFromVector(const THomogVector& v);                      // w from the style; notifies
  void SetPointXYZ(float x, float y, float z);                    // notifies
  void SetVectorXYZ(float x, float y, float z);                   // notifies
  void SetXYZW(float x, float y, float z, float w);               // notifies
  void SetComponent(int index, float value);                      // notifies
  void AddScaledVector(const THomogVector& v, float f);           // notifies
  void RotateAroundAxis(const TAffineVector& axis, float angle);  // radians; notifies
  void Normalize();                                               // notifies
  void ScaleXYZ(float f);                                         // notifies
  float GetLength() const;
  bool EqualsVector(const THomogVector& v) const { return HomogEqual(coords_, v); }
  float* VectorAddress() { return &coords_.x; }
  void CopyXYZ(TAffineVector& v) const { v = {coords_.x, coords_.y, coords_.z}; }

  // For the component-stream writers of behaviours: integer 0, true, then the 16 bytes.
  void WriteData(TVirtualWriter& writer) const;
  void ReadData(TVirtualReader& reader);  // no notification
  // The binary property "Coordinates" of layout streams: x, y, z, w as little-endian singles.
  static constexpr const char* BinaryPropertyName = "Coordinates";
  std::array<std::uint8_t, 16> CoordinatesBytes() const;
  void SetCoordinatesBytes(const std::uint8_t* bytes,
                           std::size_t size);  // EStreamError unless 16 bytes

 private:
  THomogVector coords_;
  TGLCoordinatesStyle style_ = csUnknown;
};

// The same with W published.
class TGLCoordinates4 : public TGLCoordinates {
 public:
  using TGLCoordinates::TGLCoordinates;
  const char* ClassName() const override { return "TGLCoordinates4"; }
  void SetW(float v) { SetComponent(3, v); }
};

class TGLNodes;

class TGLNode : public TCollectionItem {
 public:
  explicit TGLNode(TCollection* collection) : TCollectionItem(collection) {}
  const char* ClassName() const override { return "TGLNode"; }
  void Assign(const TPersistent* source) override;  // from a node: no notification
  std::string GetDisplayName() const override;      // "%.4f; %.4f; %.4f" of X, Y, Z

  float X() const { return coords_.x; }
  float Y() const { return coords_.y; }
  float Z() const { return coords_.z; }
  float W() const { return coords_.w; }
  void SetComponent(int index, float value);
  void SetX(float v) { SetComponent(0, v); }
  void SetY(float v) { SetComponent(1, v); }
  void SetZ(float v) { SetComponent(2, v); }
  bool IsComponentStored(int index) const { return coords_[index] != 0; }
  void SetFromVector4(const THomogVector& v);
  void CopyXYZ(TAffineVector& v) const { v = {coords_.x, coords_.y, coords_.z}; }
  float* CoordinatesAddress() { return &coords_.x; }

 private:
  void Signal();
  THomogVector coords_;
};

class TGLNodes : public TCollection {
 public:
  explicit TGLNodes(TPersistent* owner, TItemFactory itemClass = nullptr);
  const char* ClassName() const override { return "TGLNodes"; }

  TGLNode* AppendNode() { return static_cast<TGLNode*>(Add()); }
  TGLNode* NodeAt(int i) const { return static_cast<TGLNode*>(Items(i)); }
  // Tells an updatable owning component, unless an update bracket is open.
  virtual void SignalChange();
  TAffineVector FirstTriangleNormal() const;
  std::unique_ptr<TCubicSpline> BuildSpline() const;
  // Draws the nodes as a filled polygon through the GLU tessellator, through a spline of the
  // given divisions when there are more than one; nothing with fewer than three nodes.
  void TessellatePolygon(bool textured, const TAffineVector* normal = nullptr,
                         int splineDivisions = 1, bool reverse = false) const;

 protected:
  void Update(TCollectionItem* item) override;
};

// Managers that effects find by class and name.
void RegisterManagerComponent(TComponent* manager);
void UnregisterManagerComponent(TComponent* manager);
const std::vector<TComponent*>& RegisteredManagerComponents();
template <typename ManagerClass>
ManagerClass* FindManagerComponent(const std::string& name) {
  for (TComponent* c : RegisteredManagerComponents())
    if (auto* m = dynamic_cast<ManagerClass*>(c); m && c->Name() == name) return m;
  return nullptr;
}

}  // namespace gl3d
