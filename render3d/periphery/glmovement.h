// Movement along paths: a behaviour that moves its scene object along spline paths through
// nodes carrying a position, a rotation (degrees), a scale and a speed. Each path is
// travelled from its first node to its last, the speed changing linearly from node to node;
// paths follow one another, or one path loops. A path can show itself as a line in the scene.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "render3d/maths/spline.h"
#include "render3d/scene/globjects.h"

namespace gl3d {

class TGLMovement;
class TGLMovementPath;

class TGLPathNode : public TCollectionItem {
 public:
  explicit TGLPathNode(TCollection* collection) : TCollectionItem(collection) {}
  const char* ClassName() const override { return "TGLPathNode"; }
  std::string GetDisplayName() const override { return "PathNode"; }
  void Assign(const TPersistent* source) override;

  // Changing a position, rotation or scale component refreshes the path's line.
  float X() const { return position_.x; }
  void SetX(float v) { SetVectorComponent(position_, 0, v); }
  float Y() const { return position_.y; }
  void SetY(float v) { SetVectorComponent(position_, 1, v); }
  float Z() const { return position_.z; }
  void SetZ(float v) { SetVectorComponent(position_, 2, v); }
  float PitchAngle() const { return rotation_.x; }
  void SetPitchAngle(float v) { SetVectorComponent(rotation_, 0, v); }
  float TurnAngle() const { return rotation_.y; }
  void SetTurnAngle(float v) { SetVectorComponent(rotation_, 1, v); }
  float RollAngle() const { return rotation_.z; }
  void SetRollAngle(float v) { SetVectorComponent(rotation_, 2, v); }
  float ScaleX() const { return scale_.x; }
  void SetScaleX(float v) { SetVectorComponent(scale_, 0, v); }
  float ScaleY() const { return scale_.y; }
  void SetScaleY(float v) { SetVectorComponent(scale_, 1, v); }
  float ScaleZ() const { return scale_.z; }
  void SetScaleZ(float v) { SetVectorComponent(scale_, 2, v); }
  float Speed = 0;  // units per second

  const THomogVector& Position() const { return position_; }
  void SetPosition(const THomogVector& v) { SetVector(position_, v); }
  const THomogVector& Rotation() const { return rotation_; }
  void SetRotation(const THomogVector& v) { SetVector(rotation_, v); }
  const THomogVector& Scale() const { return scale_; }
  void SetScale(const THomogVector& v) { SetVector(scale_, v); }

  // Version 0, then whether values follow (not for a node at its creation values), then the
  // position, rotation and scale as 16 raw bytes each and the speed.
  void WriteToFiler(TVirtualWriter& writer) const;
  void ReadFromFiler(TVirtualReader& reader);

 private:
  void SetVectorComponent(THomogVector& v, int index, float value);
  void SetVector(THomogVector& target, const THomogVector& v);
  THomogVector position_{0, 0, 0, 1}, scale_{1, 1, 1, 1}, rotation_{0, 0, 0, 1};
};

class TGLPathNodes : public TCollection {
 public:
  explicit TGLPathNodes(TGLMovementPath* owner);
  const char* ClassName() const override { return "TGLPathNodes"; }
  TGLPathNode* Node(int i) const { return static_cast<TGLPathNode*>(Items(i)); }

 protected:
  void Update(TCollectionItem* item) override;
};

using TPathTravelEvent = std::function<void(TGLMovementPath* path)>;

class TGLMovementPath : public TCollectionItem, public TGLFreeNotifiable {
 public:
  explicit TGLMovementPath(TCollection* collection);
  ~TGLMovementPath() override;
  const char* ClassName() const override { return "TGLMovementPath"; }
  // From another path: its nodes, StartTime and Looped.
  void Assign(const TPersistent* source) override;

  std::string Name;
  bool Looped = false;
  TGLPathNodes& Nodes() { return *nodes_; }
  // Appends a node holding the values of the last one (or the creation values).
  TGLPathNode* AddNode();
  // Stops the travel and frees the nodes and the current node.
  void ClearNodes();
  TLineSplineMode PathSplineMode() const { return splineMode_; }
  void SetPathSplineMode(TLineSplineMode mode);
  bool ShowPath() const { return pathLine_ != nullptr || showPath_; }
  // Shows the path as a line, a child of the root of the scene its movement's object is in.
  void SetShowPath(bool on);
  TGLLines* PathLine() const { return pathLine_; }

  double StartTime = 0;  // cadencer seconds; 0: the next step
  double EstimateTime() const { return estimateTime_; }
  bool InTravel() const { return inTravel_; }
  // The interpolated state while travelling (nullptr before the first travel).
  TGLPathNode* CurrentNode() const { return currentNode_.get(); }
  bool CanTravel() const;
  void StartTravel(bool travel, double startTime);
  void TravelPath(bool start);
  // The state at the cadencer's time: speeds change linearly along each segment. Past the
  // last node the travel stops there.
  void CalculateState(double currentTime);
  // The spline parameter reached `elapsed` seconds into the segment from node i - 1 to node
  // i, and the segment's time. Speeds count by their size; a segment of no length takes no
  // time.
  static double SegmentTime(double distance, float speed0, float speed1);
  static double SegmentParameter(int i, double distance, float speed0, float speed1,
                                 double elapsed);

  TPathTravelEvent OnTravelStart, OnTravelStop;

  void WriteToFiler(TVirtualWriter& writer) const;
  void ReadFromFiler(TVirtualReader& reader);
  void ObjectFreed(TGLBaseSceneObject* object) override;
  // Called by the nodes: the line follows.
  void NodesChanged();

 private:
  friend class TGLMovement;
  TGLMovement* Movement() const;
  void FreeLine();

  TGLLines* pathLine_ = nullptr;
  bool showPath_ = false;  // asked for, without a scene to show it in
  TLineSplineMode splineMode_ = lsmCubicSpline;
  std::unique_ptr<TGLPathNodes> nodes_;
  double estimateTime_ = 0;
  std::unique_ptr<TGLPathNode> currentNode_;
  bool inTravel_ = false;
  std::unique_ptr<TCubicSpline> positionSpline_, rotationSpline_, scaleSpline_;
  int storedNodeIndex_ = -1;
};

class TGLMovementPaths : public TCollection {
 public:
  explicit TGLMovementPaths(TGLMovement* owner);
  const char* ClassName() const override { return "TGLMovementPaths"; }
  TGLMovementPath* Path(int i) const { return static_cast<TGLMovementPath*>(Items(i)); }
};

class TGLMovement : public TGLBehaviour {
 public:
  explicit TGLMovement(TXCollection* owner);
  ~TGLMovement() override;
  const char* ClassName() const override { return "TGLMovement"; }
  static const char* StaticClassName() { return "TGLMovement"; }
  static const TXCollectionItemClass* ParentClass() { return XCollectionClassOf<TGLBehaviour>(); }
  static bool IsUniqueItemKind() { return true; }
  const TXCollectionItemClass* ItemClass() const override {
    return XCollectionClassOf<TGLMovement>();
  }
  std::string ItemKindName() const override { return "Movement controls"; }
  static std::string ItemKindDescription() { return "Object movement path controls"; }
  // From another movement: its paths and AutoStartNextPath.
  void Assign(const TPersistent* source) override;

  TGLMovementPaths& Paths() { return *paths_; }
  TGLMovementPath* AddPath();
  void ClearPaths();
  bool AutoStartNextPath = true;
  int ActivePathIndex() const { return activePathIndex_; }
  // Nothing while the active path travels; below 0 gives -1; past the paths is ignored.
  void SetActivePathIndex(int index);
  TGLMovementPath* ActivePath() const;
  void SetActivePath(TGLMovementPath* path);
  void StartPathTravel();

  std::function<void(TGLMovement* sender)> OnAllPathTravelledOver;
  std::function<void(TGLMovement* sender, TGLMovementPath* path)> OnPathTravelStart;
  // The handler may change `looped`, the path's Looped flag.
  std::function<void(TGLMovement* sender, TGLMovementPath* path, bool& looped)> OnPathTravelStop;

  // On each cadencer step the active path's state places the object.
  void DoProgress(const TProgressTimes& progressTimes) override;
  void WriteItemData(TVirtualWriter& writer) const override;
  void ReadItemData(TVirtualReader& reader) override;

 private:
  friend class TGLMovementPath;
  void PathTravelStarted(TGLMovementPath* path);
  void PathTravelStopped(TGLMovementPath* path);
  std::unique_ptr<TGLMovementPaths> paths_;
  int activePathIndex_ = -1;
};

}  // namespace gl3d
