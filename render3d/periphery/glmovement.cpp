/*
 * Path nodes, paths, and the movement behaviour that carries a scene object along them. A node
 * change goes through its collection's Update to the path's NodesChanged, which rebuilds the shown
 * line. Starting a travel builds cubic splines over the nodes' positions, rotations and scales. On
 * each cadencer step, DoProgress has CalculateState turn the time into a spline parameter, then
 * copies the resulting current node onto the object. When a travel stops, the path's OnTravelStop
 * reaches the movement, which restarts a looped path, starts the next one or reports the end.
 * Every record is written as version 0, then a flag saying whether values follow, then the values.
 */
#include "render3d/periphery/glmovement.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "render3d/persistence/persistentclasses.h"
#include "render3d/scene/glscenebuffer.h"

namespace gl3d {

// --- nodes ---

void TGLPathNode::Assign(const TPersistent* source) {
  auto* n = dynamic_cast<const TGLPathNode*>(source);
  if (!n) return TCollectionItem::Assign(source);
  // Fields are copied without Changed; AddNode and the path's Assign call NodesChanged themselves
  // afterwards.
  position_ = n->position_, rotation_ = n->rotation_, scale_ = n->scale_;
  Speed = n->Speed;
}

// Changed lets the owning TGLPathNodes run Update, which refreshes the path's line; SetVector
// below does the same for a whole vector.
void TGLPathNode::SetVectorComponent(THomogVector& v, int index, float value) {
  v[index] = value;
  Changed();
}

void TGLPathNode::SetVector(THomogVector& target, const THomogVector& v) {
  target = v;
  Changed();
}

namespace {
// These are the member initialisers' values: a node that still holds them writes only the flag,
// and reads back the same values.
bool IsCreationNode(const THomogVector& position, const THomogVector& rotation,
                    const THomogVector& scale, float speed) {
  return HomogEqual(position, {0, 0, 0, 1}) && HomogEqual(rotation, {0, 0, 0, 1}) &&
         HomogEqual(scale, {1, 1, 1, 1}) && speed == 0;
}
}  // namespace

void TGLPathNode::WriteToFiler(TVirtualWriter& writer) const {
  writer.WriteInteger(0);
  const bool values = !IsCreationNode(position_, rotation_, scale_, Speed);
  writer.WriteBoolean(values);
  if (!values) return;
  writer.Write(&position_, 16);
  writer.Write(&rotation_, 16);
  writer.Write(&scale_, 16);
  writer.WriteFloat(Speed);
}

void TGLPathNode::ReadFromFiler(TVirtualReader& reader) {
  const int version = reader.ReadInteger();
  if (version != 0) RaiseArchiveVersionError(ClassName(), version);
  // Values are read into locals that start at the creation values, so a false flag resets the
  // node, and the fields change only after every read has returned.
  THomogVector position{0, 0, 0, 1}, rotation{0, 0, 0, 1}, scale{1, 1, 1, 1};
  float speed = 0;
  if (reader.ReadBoolean()) {
    reader.Read(&position, 16);
    reader.Read(&rotation, 16);
    reader.Read(&scale, 16);
    speed = float(reader.ReadFloat());
  }
  position_ = position, rotation_ = rotation, scale_ = scale, Speed = speed;
}

TGLPathNodes::TGLPathNodes(TGLMovementPath* owner)
    : TCollection(owner, [](TCollection* c) -> std::unique_ptr<TCollectionItem> {
        return std::make_unique<TGLPathNode>(c);
      }) {}

void TGLPathNodes::Update(TCollectionItem*) {
  // GetOwner is the path given at construction, so any node change refreshes that path's line.
  if (auto* path = dynamic_cast<TGLMovementPath*>(GetOwner())) path->NodesChanged();
}

// --- paths ---

TGLMovementPath::TGLMovementPath(TCollection* collection)
    : TCollectionItem(collection), nodes_(std::make_unique<TGLPathNodes>(this)) {}

TGLMovementPath::~TGLMovementPath() { FreeLine(); }

TGLMovement* TGLMovementPath::Movement() const {
  // The movement owning this path's collection; nullptr for a path whose collection has no owner,
  // such as the scratch paths of TGLMovement::ReadItemData.
  return Collection() ? dynamic_cast<TGLMovement*>(Collection()->GetOwner()) : nullptr;
}

void TGLMovementPath::Assign(const TPersistent* source) {
  auto* p = dynamic_cast<const TGLMovementPath*>(source);
  if (!p) return TCollectionItem::Assign(source);
  // The node copies are batched between BeginUpdate and EndUpdate, and the line is rebuilt once by
  // NodesChanged at the end. Name, spline mode, ShowPath and the stored node index are not copied.
  nodes_->BeginUpdate();
  nodes_->Clear();
  for (int i = 0; i < p->nodes_->Count(); ++i) nodes_->Add()->Assign(p->nodes_->Items(i));
  nodes_->EndUpdate();
  StartTime = p->StartTime;
  Looped = p->Looped;
  NodesChanged();
}

TGLPathNode* TGLMovementPath::AddNode() {
  auto* node = static_cast<TGLPathNode*>(nodes_->Add());
  // After Add the new node sits at Count - 1, so Count - 2 is the previous last node, whose values
  // it takes; the first node keeps the creation values.
  if (nodes_->Count() > 1) node->Assign(nodes_->Node(nodes_->Count() - 2));
  NodesChanged();
  return node;
}

void TGLMovementPath::ClearNodes() {
  // The travel is stopped first, which drops the splines and fires OnTravelStop while the nodes
  // still exist; a stop keeps the current node, so it is freed here.
  TravelPath(false);
  nodes_->Clear();
  currentNode_.reset();
  storedNodeIndex_ = -1;
  NodesChanged();
}

void TGLMovementPath::SetPathSplineMode(TLineSplineMode mode) {
  if (mode == splineMode_) return;
  splineMode_ = mode;
  if (pathLine_) pathLine_->SetSplineMode(mode);
}

void TGLMovementPath::SetShowPath(bool on) {
  if (on == ShowPath()) return;
  if (!on) {
    FreeLine();
    showPath_ = false;
    return;
  }
  TGLMovement* movement = Movement();
  TGLBaseSceneObject* object = movement ? movement->OwnerBaseSceneObject() : nullptr;
  if (!object || !object->Scene()) {
    showPath_ = true;  // no scene to show it in
    return;
  }
  // The line is a child of the scene's root objects. The free notification lets ObjectFreed clear
  // pathLine_ if the scene deletes it, and NodesChanged fills it with the node positions.
  pathLine_ = object->Scene()->Objects().AddNewChild<TGLLines>();
  pathLine_->AddFreeNotification(this);
  pathLine_->SetSplineMode(splineMode_);
  NodesChanged();
}

void TGLMovementPath::FreeLine() {
  if (!pathLine_) return;
  // pathLine_ is cleared and the notification removed before the delete, so nothing reaches the
  // deleted line through this path.
  TGLLines* line = pathLine_;
  pathLine_ = nullptr;
  line->RemoveFreeNotification(this);
  delete line;
}

void TGLMovementPath::ObjectFreed(TGLBaseSceneObject* object) {
  // Only the pointer is forgotten: the scene frees the line itself.
  if (object == pathLine_) pathLine_ = nullptr;
}

void TGLMovementPath::NodesChanged() {
  if (!pathLine_) return;
  // The line's nodes are rebuilt from scratch, from the node positions alone.
  pathLine_->Nodes().Clear();
  for (int i = 0; i < nodes_->Count(); ++i) pathLine_->AddNodeVector(nodes_->Node(i)->Position());
}

bool TGLMovementPath::CanTravel() const {
  // Travel needs at least two nodes, each with a speed of size 0.01 or more. This keeps the
  // divisions by speed in TravelPath and SegmentTime from dividing by zero, since the sum of two
  // such sizes is at least 0.02.
  if (nodes_->Count() < 2) return false;
  for (int i = 0; i < nodes_->Count(); ++i)
    if (std::fabs(nodes_->Node(i)->Speed) < 0.01f) return false;
  return true;
}

void TGLMovementPath::StartTravel(bool travel, double startTime) {
  // A call matching the current state does nothing, so a running travel keeps its StartTime. A
  // startTime of 0 makes the next CalculateState start the travel at that step.
  if (travel == inTravel_) return;
  StartTime = startTime;
  TravelPath(travel);
}

namespace {
double NodeDistance(const TGLPathNode& a, const TGLPathNode& b) {
  return std::sqrt(HomogDistanceSquaredXYZ(a.Position(), b.Position()));
}

// A spline through one of the node's vectors.
std::unique_ptr<TCubicSpline> NodeSpline(const TGLPathNodes& nodes,
                                         const THomogVector& (TGLPathNode::*vector)() const) {
  // One knot per node, in node order; CalculateState evaluates the splines with a parameter
  // running from 0 at the first node to n - 1 at the last.
  const int n = nodes.Count();
  const auto size = static_cast<std::size_t>(n);
  std::vector<float> x(size), y(size), z(size);
  for (int i = 0; i < n; ++i) {
    const THomogVector& v = (nodes.Node(i)->*vector)();
    x[std::size_t(i)] = v.x, y[std::size_t(i)] = v.y, z[std::size_t(i)] = v.z;
  }
  return std::make_unique<TCubicSpline>(x.data(), y.data(), z.data(), nullptr, n);
}
}  // namespace

void TGLMovementPath::TravelPath(bool start) {
  // Nothing happens when the state already matches, when there are no nodes, or when a start is
  // asked of a path that CanTravel rejects.
  if (start == inTravel_ || nodes_->Count() == 0 || (start && !CanTravel())) return;
  // inTravel_ changes before either event fires, so a stop handler that restarts the travel, as
  // TGLMovement does for a looped path, passes the guard above.
  inTravel_ = start;
  if (start) {
    positionSpline_ = NodeSpline(*nodes_, &TGLPathNode::Position);
    rotationSpline_ = NodeSpline(*nodes_, &TGLPathNode::Rotation);
    scaleSpline_ = NodeSpline(*nodes_, &TGLPathNode::Scale);
    // The current node belongs to no collection and starts as a copy of the first node.
    currentNode_ = std::make_unique<TGLPathNode>(nullptr);
    currentNode_->Assign(nodes_->Node(0));
    storedNodeIndex_ = -1;
    // The time each segment would take at the speed of its first node.
    estimateTime_ = 0;
    // Nodes 10 apart with speeds 2 and 8 add 10 / 2 = 5 seconds here, while SegmentTime gives that
    // segment 2 * 10 / (2 + 8) = 2 seconds.
    for (int i = 1; i < nodes_->Count(); ++i)
      estimateTime_ += NodeDistance(*nodes_->Node(i - 1), *nodes_->Node(i)) /
                       std::fabs(nodes_->Node(i - 1)->Speed);
    if (OnTravelStart) OnTravelStart(this);
  } else {
    // A stop frees the splines but keeps the current node, which holds the last state reached.
    positionSpline_.reset();
    rotationSpline_.reset();
    scaleSpline_.reset();
    if (OnTravelStop) OnTravelStop(this);
  }
}

// Speeds count by their size: a node's speed says how fast it is passed, and a negative one
// (or two of opposite signs, summing to 0) would otherwise give a segment that never ends.
double TGLMovementPath::SegmentTime(double distance, float speed0, float speed1) {
  if (distance <= 0) return 0;
  // The speed changes linearly, so the mean speed is (v0 + v1) / 2: a segment of 10 with speeds 2
  // and 8 takes 2 * 10 / 10 = 2 seconds.
  return 2 * distance / (std::fabs(double(speed0)) + std::fabs(double(speed1)));
}

// A segment of no length is passed at once: its parameter is its end.
double TGLMovementPath::SegmentParameter(int i, double distance, float speed0, float speed1,
                                         double elapsed) {
  if (distance <= 0) return i;
  const double v0 = std::fabs(double(speed0)), v1 = std::fabs(double(speed1));
  const double time = SegmentTime(distance, speed0, speed1);
  // Constant acceleration from v0 to v1 over the segment's time. With distance 10 and speeds 2 and
  // 8, the time is 2 and the acceleration 3; after 1 second 2 + 1.5 = 3.5 is travelled, so segment
  // i = 1 gives 0.35. The clamp keeps the parameter inside the segment for elapsed times outside
  // [0, time].
  const double acceleration = (v1 - v0) / time;
  const double travelled = v0 * elapsed + acceleration * elapsed * elapsed / 2;
  return (i - 1) + std::clamp(travelled / distance, 0.0, 1.0);
}

void TGLMovementPath::CalculateState(double currentTime) {
  const int n = nodes_->Count();
  if (n == 0 || !positionSpline_) return;
  // A StartTime of 0, or one still in the future, becomes the current time, so the travel begins
  // at this step.
  if (StartTime == 0 || StartTime > currentTime) StartTime = currentTime;
  // elapsed is the cadencer time at which the segment under test begins; u defaults to the last
  // node for a time past every segment.
  double elapsed = StartTime;
  double u = n - 1;
  bool reached = false;
  // The first segment ending at or after currentTime holds the state. Starting at 10 with two
  // segments of 2 seconds, time 13 passes the first, which ends at 12, and lands 1 second into the
  // second, giving u between 1 and 2.
  for (int i = 1; i < n && !reached; ++i) {
    const TGLPathNode& a = *nodes_->Node(i - 1);
    const TGLPathNode& b = *nodes_->Node(i);
    const double d = NodeDistance(a, b);
    const double time = SegmentTime(d, a.Speed, b.Speed);
    if (elapsed + time >= currentTime) {
      u = SegmentParameter(i, d, a.Speed, b.Speed, currentTime - elapsed);
      reached = true;
    } else {
      elapsed += time;
    }
  }
  auto at = [&](const TCubicSpline& spline) {
    // Rotation is interpolated component by component in degrees, like position and scale; w is
    // set to 1.
    const TAffineVector v = spline.EvaluateAffine(float(u));
    return THomogVector{v.x, v.y, v.z, 1};
  };
  // Directly, without telling anyone: the current node belongs to no collection.
  currentNode_->SetPosition(at(*positionSpline_));
  currentNode_->SetRotation(at(*rotationSpline_));
  currentNode_->SetScale(at(*scaleSpline_));
  // Past the last node the object has been placed there; stopping then fires OnTravelStop, through
  // which the movement may loop or go on.
  if (!reached) TravelPath(false);
}

void TGLMovementPath::WriteToFiler(TVirtualWriter& writer) const {
  writer.WriteInteger(0);
  // The flag is false only while everything listed still has its default. Name and StartTime are
  // not written, and the spline mode takes one byte.
  const bool values = nodes_->Count() > 0 || Looped || ShowPath() || storedNodeIndex_ != -1 ||
                      splineMode_ != lsmCubicSpline;
  writer.WriteBoolean(values);
  if (!values) return;
  writer.WriteBoolean(Looped);
  writer.WriteInteger(storedNodeIndex_);
  writer.WriteBoolean(ShowPath());
  const std::uint8_t mode = splineMode_;
  writer.Write(&mode, 1);
  writer.WriteInteger(nodes_->Count());
  for (int i = 0; i < nodes_->Count(); ++i) nodes_->Node(i)->WriteToFiler(writer);
}

void TGLMovementPath::ReadFromFiler(TVirtualReader& reader) {
  const int version = reader.ReadInteger();
  if (version != 0) RaiseArchiveVersionError(ClassName(), version);
  bool looped = false, showPath = false;
  int index = -1;
  std::uint8_t mode = lsmCubicSpline;
  // Everything is read into locals and unowned nodes first, so a throw, such as the spline-mode
  // check below, leaves the path unchanged.
  std::vector<std::unique_ptr<TGLPathNode>> nodes;
  if (reader.ReadBoolean()) {
    looped = reader.ReadBoolean();
    index = reader.ReadInteger();
    showPath = reader.ReadBoolean();
    reader.Read(&mode, 1);
    if (mode > lsmSegments) throw EFilerException("Invalid path spline mode");
    const int count = reader.ReadInteger();
    for (int i = 0; i < count; ++i) {
      nodes.push_back(std::make_unique<TGLPathNode>(nullptr));
      nodes.back()->ReadFromFiler(reader);
    }
  }
  // ClearNodes stops any travel before the nodes read are copied in, in one batch.
  ClearNodes();
  nodes_->BeginUpdate();
  for (const auto& node : nodes) nodes_->Add()->Assign(node.get());
  nodes_->EndUpdate();
  Looped = looped;
  storedNodeIndex_ = index;
  SetPathSplineMode(TLineSplineMode(mode));
  // SetShowPath makes the line only when the path's movement is in a scene; otherwise it records
  // the wish in showPath_.
  SetShowPath(showPath);
  NodesChanged();
}

TGLMovementPaths::TGLMovementPaths(TGLMovement* owner)
    : TCollection(owner, [](TCollection* c) -> std::unique_ptr<TCollectionItem> {
        return std::make_unique<TGLMovementPath>(c);
      }) {}

// --- movement ---

TGLMovement::TGLMovement(TXCollection* owner)
    : TGLBehaviour(owner), paths_(std::make_unique<TGLMovementPaths>(this)) {}

TGLMovement::~TGLMovement() = default;

void TGLMovement::Assign(const TPersistent* source) {
  if (auto* m = dynamic_cast<const TGLMovement*>(source)) {
    // The paths are rebuilt through AddPath so each copy gets this movement's travel handlers;
    // TGLBehaviour::Assign runs for any source.
    ClearPaths();
    for (int i = 0; i < m->paths_->Count(); ++i) AddPath()->Assign(m->paths_->Path(i));
    AutoStartNextPath = m->AutoStartNextPath;
  }
  TGLBehaviour::Assign(source);
}

TGLMovementPath* TGLMovement::AddPath() {
  auto* path = static_cast<TGLMovementPath*>(paths_->Add());
  // Paths must be added here for the movement to hear of their travel, since
  // TGLMovementPath::Assign does not copy these handlers.
  path->OnTravelStart = [this](TGLMovementPath* p) { PathTravelStarted(p); };
  path->OnTravelStop = [this](TGLMovementPath* p) { PathTravelStopped(p); };
  return path;
}

void TGLMovement::ClearPaths() {
  // Clearing deletes the paths, whose destructors free their lines, and selects none.
  paths_->Clear();
  activePathIndex_ = -1;
}

void TGLMovement::SetActivePathIndex(int index) {
  if (index == activePathIndex_) return;
  if (TGLMovementPath* active = ActivePath(); active && active->InTravel()) return;
  if (index < 0)
    index = -1;
  else if (index >= paths_->Count())
    return;
  activePathIndex_ = index;
}

TGLMovementPath* TGLMovement::ActivePath() const {
  return activePathIndex_ >= 0 && activePathIndex_ < paths_->Count()
             ? paths_->Path(activePathIndex_)
             : nullptr;
}

void TGLMovement::SetActivePath(TGLMovementPath* path) {
  // The selection is cleared first, so a path not among these leaves none selected. While the
  // active path travels, both calls are refused and nothing changes.
  SetActivePathIndex(-1);
  for (int i = 0; i < paths_->Count(); ++i)
    if (paths_->Path(i) == path) return SetActivePathIndex(i);
}

void TGLMovement::StartPathTravel() {
  // StartTime 0 makes the travel begin at the next DoProgress step.
  if (TGLMovementPath* path = ActivePath()) path->StartTravel(true, 0);
}

void TGLMovement::PathTravelStarted(TGLMovementPath* path) {
  if (OnPathTravelStart) OnPathTravelStart(this, path);
}

void TGLMovement::PathTravelStopped(TGLMovementPath* path) {
  // The handler's change to looped is stored back into the path. A looped path restarts itself.
  // Otherwise the last path fires OnAllPathTravelledOver, and any other hands over to the next
  // when AutoStartNextPath is set. With three paths, path 1 stopping starts path 2; path 2
  // stopping fires the event, since 2 + 1 equals the count.
  bool looped = path->Looped;
  if (OnPathTravelStop) OnPathTravelStop(this, path, looped);
  path->Looped = looped;
  if (!looped) {
    if (activePathIndex_ + 1 == paths_->Count()) {
      if (OnAllPathTravelledOver) OnAllPathTravelledOver(this);
      return;
    }
    if (!AutoStartNextPath) return;
    // The switch is accepted because the stopped path is no longer in travel.
    SetActivePathIndex(activePathIndex_ + 1);
  }
  StartPathTravel();
}

void TGLMovement::DoProgress(const TProgressTimes& progressTimes) {
  TGLMovementPath* path = ActivePath();
  if (!path || !path->InTravel()) return;
  // CalculateState may stop this travel and, through PathTravelStopped, start another. `path`
  // still names the stopped one, whose current node holds its last node's state, so the object
  // lands there.
  path->CalculateState(progressTimes.newTime);
  TGLPathNode* node = path->CurrentNode();
  TGLBaseSceneObject* object = OwnerBaseSceneObject();
  if (!node || !object) return;
  object->Position().SetFromVector(node->Position());
  object->Scale().SetFromVector(node->Scale());
  // The rotation's x, y and z go to pitch, turn and roll.
  object->SetPitchAngle(node->PitchAngle());
  object->SetTurnAngle(node->TurnAngle());
  object->SetRollAngle(node->RollAngle());
}

void TGLMovement::WriteItemData(TVirtualWriter& writer) const {
  writer.WriteInteger(0);
  // Only the flag is written while there are no paths, AutoStartNextPath is on and none is
  // selected.
  const bool values = paths_->Count() > 0 || !AutoStartNextPath || activePathIndex_ != -1;
  writer.WriteBoolean(values);
  if (!values) return;
  writer.WriteBoolean(AutoStartNextPath);
  writer.WriteInteger(activePathIndex_);
  writer.WriteInteger(paths_->Count());
  for (int i = 0; i < paths_->Count(); ++i) paths_->Path(i)->WriteToFiler(writer);
}

void TGLMovement::ReadItemData(TVirtualReader& reader) {
  const int version = reader.ReadInteger();
  if (version != 0) RaiseArchiveVersionError(ClassName(), version);
  bool autoStart = true;
  int active = -1;
  // Into scratch paths: a failed read leaves the movement as it was.
  TGLMovementPaths scratch(nullptr);
  if (reader.ReadBoolean()) {
    autoStart = reader.ReadBoolean();
    active = reader.ReadInteger();
    const int count = reader.ReadInteger();
    for (int i = 0; i < count; ++i)
      static_cast<TGLMovementPath*>(scratch.Add())->ReadFromFiler(reader);
  }
  // The existing paths are cleared only after the whole read has succeeded.
  ClearPaths();
  for (int i = 0; i < scratch.Count(); ++i) {
    TGLMovementPath* path = AddPath();
    // Assign copies only nodes, StartTime and Looped, so the name, stored node index, spline mode
    // and show flag follow separately; SetShowPath on this owned path can now make the line in the
    // object's scene.
    path->Assign(scratch.Path(i));
    path->Name = scratch.Path(i)->Name;
    path->storedNodeIndex_ = scratch.Path(i)->storedNodeIndex_;
    path->SetPathSplineMode(scratch.Path(i)->PathSplineMode());
    path->SetShowPath(scratch.Path(i)->ShowPath());
  }
  AutoStartNextPath = autoStart;
  // An index that names none of the paths read selects none.
  activePathIndex_ = active >= 0 && active < paths_->Count() ? active : -1;
}

namespace {
struct TRegisterMovement {
  // A static object registers the behaviour's class at start-up, so it can be created by its kind.
  TRegisterMovement() { AddXCollectionItemClass(XCollectionClassOf<TGLMovement>()); }
} registerMovement;
}  // namespace

}  // namespace gl3d
