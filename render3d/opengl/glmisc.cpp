// Change propagation, coordinates, nodes and the manager registry.
#include "render3d/opengl/glmisc.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <deque>

#include "render3d/opengl/glcalls.h"
#include "render3d/opengl/xopengl.h"
#include "render3d/persistence/persistentclasses.h"

namespace gl3d {

// --- change propagation ---

void TGLUpdateAbleObject::PropagateChange(TObject*) {
  // An open update bracket drops the change entirely, owner call and event alike; EndUpdate only
  // decrements, so nothing is replayed later.
  if (updating_ != 0 || !owner_) return;
  if (auto* o = dynamic_cast<TGLUpdateAbleObject*>(owner_))
    o->PropagateChange(this);
  else if (auto* c = dynamic_cast<TGLUpdateAbleComponent*>(owner_))
    c->PropagateChange(this);
  if (OnNotifyChange) OnNotifyChange(this);
}

void TGLUpdateAbleComponent::PropagateChange(TObject*) {
  // Stops at the first owner that is not an updatable component.
  if (auto* o = dynamic_cast<TGLUpdateAbleComponent*>(Owner())) o->PropagateChange(this);
}

// --- coordinates ---

TGLCoordinates::TGLCoordinates(TPersistent* owner, const THomogVector& initial,
                               TGLCoordinatesStyle style)
    : TGLUpdateAbleObject(owner), coords_(initial), style_(style) {}

void TGLCoordinates::Assign(const TPersistent* source) {
  // Copies the four values only, not the style, and does not notify.
  if (auto* c = dynamic_cast<const TGLCoordinates*>(source)) {
    coords_ = c->coords_;
    return;
  }
  TGLUpdateAbleObject::Assign(source);
}

void TGLCoordinates::PropagateChange(TObject* sender) {
  // Under a coordinates-handling owner the handler is the only listener: the owner chain and
  // OnNotifyChange are skipped, and an open update bracket drops the change.
  if (auto* handler = dynamic_cast<TGLCoordinatesUpdateAbleComponent*>(Owner())) {
    if (UpdateCounter() == 0) handler->HandleCoordinatesChange(this);
    return;
  }
  TGLUpdateAbleObject::PropagateChange(sender);
}

void TGLCoordinates::SetFromVector(const THomogVector& v) {
  coords_ = v;
  // e.g. (1, 2, 3, 5) becomes (1, 2, 3, 1) as a point and (1, 2, 3, 0) as a vector, and stays as
  // is with csUnknown.
  if (style_ == csPoint)
    coords_.w = 1;
  else if (style_ == csVector)
    coords_.w = 0;
  PropagateChange(this);
}

void TGLCoordinates::SetPointXYZ(float x, float y, float z) { SetXYZW(x, y, z, 1); }
void TGLCoordinates::SetVectorXYZ(float x, float y, float z) { SetXYZW(x, y, z, 0); }

void TGLCoordinates::SetXYZW(float x, float y, float z, float w) {
  coords_ = {x, y, z, w};
  PropagateChange(this);
}

void TGLCoordinates::SetComponent(int index, float value) {
  coords_[index] = value;
  PropagateChange(this);
}

void TGLCoordinates::AddScaledVector(const THomogVector& v, float f) {
  HomogAddScaledInPlace(coords_, f, v);
  PropagateChange(this);
}

void TGLCoordinates::RotateAroundAxis(const TAffineVector& axis, float angle) {
  HomogRotateAroundAxis(coords_, axis, angle);
  PropagateChange(this);
}

void TGLCoordinates::Normalize() {
  HomogNormalizeInPlace(coords_);
  PropagateChange(this);
}

void TGLCoordinates::ScaleXYZ(float f) {
  coords_.x *= f;
  coords_.y *= f;
  coords_.z *= f;
  PropagateChange(this);
}

float TGLCoordinates::GetLength() const { return float(HomogLengthXYZ(coords_)); }

std::array<std::uint8_t, 16> TGLCoordinates::CoordinatesBytes() const {
  std::array<std::uint8_t, 16> bytes;
  std::memcpy(bytes.data(), &coords_, 16);  // x86-64 is little-endian, as the stream format
  return bytes;
}

void TGLCoordinates::SetCoordinatesBytes(const std::uint8_t* bytes, std::size_t size) {
  // Checked before copying, so a throw leaves the coordinates unchanged; success does not notify.
  if (size != 16)
    throw EStreamError("Coordinates property holds " + std::to_string(size) + " bytes, not 16");
  std::memcpy(&coords_, bytes, 16);
}

void TGLCoordinates::WriteData(TVirtualWriter& writer) const {
  // ReadData reads these back in this order, discarding the integer and taking the bytes only
  // after true.
  writer.WriteInteger(0);
  writer.WriteBoolean(true);
  writer.Write(&coords_, 16);
}

void TGLCoordinates::ReadData(TVirtualReader& reader) {
  reader.ReadInteger();
  if (reader.ReadBoolean()) {
    THomogVector v;
    reader.Read(&v, 16);
    coords_ = v;
  }
}

// --- nodes ---

void TGLNode::Assign(const TPersistent* source) {
  // From another node the values are copied without Signal, so the collection is not told.
  if (auto* n = dynamic_cast<const TGLNode*>(source)) {
    coords_ = n->coords_;
    return;
  }
  TCollectionItem::Assign(source);
}

// e.g. 1.0000; -2.5000; 0.0000; w is not shown.
std::string TGLNode::GetDisplayName() const {
  char text[128];
  std::snprintf(text, sizeof text, "%.4f; %.4f; %.4f", double(coords_.x), double(coords_.y),
                double(coords_.z));
  return text;
}

void TGLNode::Signal() {
  // A node outside a TGLNodes collection changes silently.
  if (auto* nodes = dynamic_cast<TGLNodes*>(Collection())) nodes->SignalChange();
}

void TGLNode::SetComponent(int index, float value) {
  coords_[index] = value;
  Signal();
}

void TGLNode::SetFromVector4(const THomogVector& v) {
  coords_ = v;
  Signal();
}

namespace {
std::unique_ptr<TCollectionItem> MakeNode(TCollection* owner) {
  return std::make_unique<TGLNode>(owner);
}
}  // namespace

TGLNodes::TGLNodes(TPersistent* owner, TItemFactory itemClass)
    : TCollection(owner, itemClass ? itemClass : &MakeNode) {}

void TGLNodes::SignalChange() {
  // Only an owner that is an updatable component hears, with the collection as sender.
  if (UpdateCount() != 0) return;
  if (auto* c = dynamic_cast<TGLUpdateAbleComponent*>(GetOwner())) c->PropagateChange(this);
}

// The collection reports a change of an item, or of the whole collection when the last
// update bracket closes: either way the owner hears once.
void TGLNodes::Update(TCollectionItem* item) {
  TCollection::Update(item);
  SignalChange();
}

TAffineVector TGLNodes::FirstTriangleNormal() const {
  // Fewer than three nodes give the zero vector; otherwise only the first three nodes, with w
  // dropped, decide the normal.
  if (Count() < 3) return {0, 0, 0};
  auto point = [&](int i) {
    TAffineVector v;
    NodeAt(i)->CopyXYZ(v);
    return HomogPointFromAffine(v);
  };
  return TriangleNormalHomog(point(0), point(1), point(2));
}

std::unique_ptr<TCubicSpline> TGLNodes::BuildSpline() const {
  const int n = Count();
  const size_t count = static_cast<size_t>(n);
  std::vector<float> x(count), y(count), z(count);
  for (int i = 0; i < n; ++i) {
    x[size_t(i)] = NodeAt(i)->X();
    y[size_t(i)] = NodeAt(i)->Y();
    z[size_t(i)] = NodeAt(i)->Z();
  }
  // Every node becomes a knot in collection order, passed as separate x, y and z arrays.
  return std::make_unique<TCubicSpline>(x.data(), y.data(), z.data(), nullptr, n);
}

namespace {

// Vertices the tessellator keeps pointers to: the spline points and the vertices it combines
// at self-intersections. A deque never moves what it holds, so it grows without limit.
using TTessScratch = std::deque<TAffineVector>;

void GLAPIENTRY TessBegin(GLenum mode) { GL().glBegin(mode); }
void GLAPIENTRY TessEnd() { GL().glEnd(); }
// data is the float pointer given to gluTessVertex or returned by the combine callback.
void GLAPIENTRY TessVertex(void* data) { GL().glVertex3fv(static_cast<const GLfloat*>(data)); }
void GLAPIENTRY TessTexturedVertex(void* data) {
  const auto* v = static_cast<const GLfloat*>(data);
  CrossTexCoord2fvProc(v);
  GL().glVertex3fv(v);
}
void GLAPIENTRY TessErrorIgnore(GLenum) {}
void GLAPIENTRY TessCombineVertex(GLdouble coords[3], void* [4], GLfloat[4], void** outData,
                                  void* polygonData) {
  // polygonData is the scratch passed to gluTessBeginPolygon, so combined vertices share its
  // lifetime with the spline points.
  auto& scratch = *static_cast<TTessScratch*>(polygonData);
  scratch.push_back({float(coords[0]), float(coords[1]), float(coords[2])});
  *outData = &scratch.back();
}

// GLU takes every callback as one generic pointer type and calls it with the signature its enum
// implies.
template <typename F>
_GLUfuncptr Callback(F f) {
  return reinterpret_cast<_GLUfuncptr>(f);
}

}  // namespace

void TGLNodes::TessellatePolygon(bool textured, const TAffineVector* normal, int splineDivisions,
                                 bool reverse) const {
  const int n = Count();
  if (n < 3) return;
  TGLFunctions& gl = GL();
  GLUtesselator* tess = gl.gluNewTess();
  if (!tess) return;
  gl.gluTessCallback(tess, GLU_TESS_BEGIN, Callback(&TessBegin));
  gl.gluTessCallback(tess, GLU_TESS_VERTEX, Callback(textured ? &TessTexturedVertex : &TessVertex));
  gl.gluTessCallback(tess, GLU_TESS_END, Callback(&TessEnd));
  gl.gluTessCallback(tess, GLU_TESS_ERROR, Callback(&TessErrorIgnore));
  gl.gluTessCallback(tess, GLU_TESS_COMBINE_DATA, Callback(&TessCombineVertex));
  // The same normal lights every vertex and fixes the tessellator's projection plane; without one,
  // GLU derives the plane itself.
  if (normal) {
    gl.glNormal3fv(&normal->x);
    gl.gluTessNormal(tess, normal->x, normal->y, normal->z);
  }
  // Must outlive gluTessEndPolygon, where the callbacks run and read the stored pointers.
  TTessScratch scratch;
  gl.gluTessBeginPolygon(tess, &scratch);
  gl.gluTessBeginContour(tess);
  if (splineDivisions > 1) {
    const std::unique_ptr<TCubicSpline> spline = BuildSpline();
    const float step = float(1.0 / splineDivisions);
    // Parameters run from 0 to n-1 in steps of 1/divisions: 4 nodes with 3 divisions give last = 9
    // and ten vertices at 0, 1/3, ..., 3.
    const int last = splineDivisions * (n - 1);
    for (int k = 0; k <= last; ++k) {
      // Reverse walks the same parameters from the end, flipping the contour's winding.
      const int i = reverse ? last - k : k;
      scratch.push_back(spline->EvaluateAffine(float(i) * step));
      TAffineVector& v = scratch.back();
      // GLU copies xyz at this call; only the data pointer must stay valid.
      GLdouble xyz[3] = {v.x, v.y, v.z};
      gl.gluTessVertex(tess, xyz, &v);
    }
  } else {
    for (int k = 0; k < n; ++k) {
      TGLNode* node = NodeAt(reverse ? n - 1 - k : k);
      GLdouble xyz[3] = {node->X(), node->Y(), node->Z()};
      // Each node's own storage is the vertex data the callbacks draw from.
      gl.gluTessVertex(tess, xyz, node->CoordinatesAddress());
    }
  }
  gl.gluTessEndContour(tess);
  gl.gluTessEndPolygon(tess);
  gl.gluDeleteTess(tess);
}

// --- manager registry ---

namespace {
std::vector<TComponent*>& Managers() {
  // Constructed on first use, so registration from static constructors finds it ready.
  static std::vector<TComponent*> managers;
  return managers;
}
}  // namespace

void RegisterManagerComponent(TComponent* manager) {
  auto& m = Managers();
  // A second registration of the same pointer is ignored; entries keep registration order.
  if (std::find(m.begin(), m.end(), manager) == m.end()) m.push_back(manager);
}

void UnregisterManagerComponent(TComponent* manager) {
  auto& m = Managers();
  // Removes every occurrence; an unregistered pointer is a no-op.
  m.erase(std::remove(m.begin(), m.end(), manager), m.end());
}

// FindManagerComponent scans this in order, so the earliest registered match wins.
const std::vector<TComponent*>& RegisteredManagerComponents() { return Managers(); }

}  // namespace gl3d
