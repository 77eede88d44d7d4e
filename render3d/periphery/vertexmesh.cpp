/*
 * Draws a scene mesh from a list of 48-byte interleaved vertex records, which can live on the heap
 * or, while range-locked, in driver vertex memory. TVertexList owns the heap copy and a records
 * pointer that points either at it or at the driver block. Locking copies the records out, and
 * unlocking points back at the untouched heap copy. TGLMesh feeds that pointer, offset per vertex
 * mode, to glInterleavedArrays. When the mesh is drawn immediately, it brackets the draw with the
 * range calls.
 */
#include "render3d/periphery/vertexmesh.h"

#include <cstring>

#include "render3d/opengl/glbinding.h"
#include "render3d/opengl/glcalls.h"
#include "render3d/opengl/glcontext.h"
#include "render3d/opengl/glstate.h"
#include "render3d/scene/glsetter.h"

namespace gl3d {

namespace {

// When set, its functions are used in place of the driver's. The pointer itself is kept, so the
// structure it points to must stay alive while it is in place.
const TVertexMemoryFunctions* replacedMemoryFunctions = nullptr;

// The driver's functions are looked up by name on every call, and either one comes back null when
// the driver lacks it.
TVertexMemoryFunctions VertexMemoryFunctions() {
  if (replacedMemoryFunctions) return *replacedMemoryFunctions;
  TVertexMemoryFunctions driver;
  driver.allocate =
      reinterpret_cast<decltype(driver.allocate)>(GetGLProcAddress("glXAllocateMemoryNV"));
  driver.release = reinterpret_cast<decltype(driver.release)>(GetGLProcAddress("glXFreeMemoryNV"));
  return driver;
}

}  // namespace

void SetVertexMemoryFunctions(const TVertexMemoryFunctions* functions) {
  replacedMemoryFunctions = functions;
}

TVertexList::TVertexList(TPersistent* owner) : TGLUpdateAbleObject(owner) {}

TVertexList::~TVertexList() { SetRangeLocked(false); }

// capacity_ always equals the heap's size, and resize keeps the leading records. Zero capacity
// gives a null records_, so every array-start getter returns nullptr.
void TVertexList::Reallocate(int capacity) {
  heap_.resize(std::size_t(capacity));
  capacity_ = capacity;
  records_ = heap_.empty() ? nullptr : heap_.data();
}

// A locked list keeps its driver block sized to the count, so it never grows. A list of capacity 0
// becomes 256 on its first append.
void TVertexList::Enlarge() {
  if (locked_) return;
  Reallocate(capacity_ + growthStep_);
}

bool TVertexList::Append(const TAffineVector& position, const TAffineVector& normal,
                         const TColorVector& color, const float texCoord[2]) {
  if (locked_) return false;
  // A locked list was refused above, so Enlarge always grows the storage here.
  if (count_ == capacity_) Enlarge();
  // The braced values follow the field order of TMeshVertex: texture coordinate, colour, normal,
  // position.
  records_[count_] = {texCoord[0], texCoord[1], color.x,  color.y,    color.z,    color.w,
                      normal.x,    normal.y,    normal.z, position.x, position.y, position.z};
  ++count_;
  PropagateChange(this);
  return true;
}

void TVertexList::SetRangeLocked(bool value) {
  if (value == locked_ || !GLCaps.NV_vertex_array_range || !GetCurrentGLContext()) return;
  if (value) {
    const TVertexMemoryFunctions memoryFunctions = VertexMemoryFunctions();
    // Both functions are required, so a block taken now can be freed on unlock. The size is the
    // count times 48, so 3 records ask for 144 bytes; the read and write frequencies passed are 0
    // and the priority is 0.5.
    void* memory = memoryFunctions.allocate && memoryFunctions.release
                       ? memoryFunctions.allocate(
                             GLsizei(std::size_t(count_) * sizeof(TMeshVertex)), 0, 0, 0.5f)
                       : nullptr;
    if (!memory) return;
    // heap_ is left untouched while locked, and unlocking returns to exactly these records.
    if (count_ > 0) std::memcpy(memory, heap_.data(), std::size_t(count_) * sizeof(TMeshVertex));
    records_ = static_cast<TMeshVertex*>(memory);
    locked_ = true;
  } else {
    if (auto release = VertexMemoryFunctions().release) release(records_);
    // The heap records come back as they were when locked.
    records_ = heap_.empty() ? nullptr : heap_.data();
    locked_ = false;
  }
}

void TVertexList::BeginRangeDraw() {
  if (!locked_ || !GL().glVertexArrayRangeNV) return;
  // The range covers count × 48 bytes from records_, which is the driver block while locked.
  GL().glVertexArrayRangeNV(GLsizei(std::size_t(count_) * sizeof(TMeshVertex)), records_);
  GL().glEnableClientState(GL_VERTEX_ARRAY_RANGE_NV);
}

void TVertexList::EndRangeDraw() {
  if (!locked_ || !GL().glFlushVertexArrayRangeNV) return;
  GL().glDisableClientState(GL_VERTEX_ARRAY_RANGE_NV);
  GL().glFlushVertexArrayRangeNV();
}

void TVertexList::Assign(const TPersistent* source) {
  auto* other = dynamic_cast<const TVertexList*>(source);
  if (!other) return TGLUpdateAbleObject::Assign(source);
  if (other == this) return;
  // Reallocate would point records_ back at the heap and lose the driver block, so a locked list
  // is refused.
  if (locked_) throw EListError("Vertex list is locked");
  // Capacity is cut to the source's count: 3 records give capacity 3, and the next append grows it
  // to 259.
  Reallocate(other->count_);
  if (other->count_ > 0)
    std::memcpy(records_, other->records_, std::size_t(other->count_) * sizeof(TMeshVertex));
  count_ = other->count_;
}

// --- mesh ---

TGLMesh::TGLMesh(TComponent* owner)
    : TGLSceneObject(owner), vertices_(std::make_unique<TVertexList>(this)) {
  // Three records form one triangle in the default strip mode. The change handler is attached only
  // after these appends.
  const float noTexCoord[2] = {0, 0};
  const TAffineVector normal{0, 0, 1};
  const TColorVector none{0, 0, 0, 0};
  vertices_->Append({1, 0, 0}, normal, none, noTexCoord);
  vertices_->Append({0, 1, 0}, normal, none, noTexCoord);
  vertices_->Append({0, 0, 1}, normal, none, noTexCoord);
  vertices_->OnNotifyChange = [this](TObject* sender) { VerticesChanged(sender); };
}

TGLMesh::~TGLMesh() = default;

GL3D_SETTER(TGLMesh, Mode, mode_, InvalidateDisplayList())
GL3D_SETTER(TGLMesh, VertexMode, vertexMode_, InvalidateDisplayList())

void TGLMesh::VerticesChanged(TObject*) { InvalidateDisplayList(); }

void TGLMesh::Assign(const TPersistent* source) {
  auto* other = dynamic_cast<const TGLMesh*>(source);
  if (!other) return TGLCustomSceneObject::Assign(source);
  vertices_->Assign(other->vertices_.get());
  mode_ = other->mode_;
  vertexMode_ = other->vertexMode_;
  // The records changed behind the list's notification: the compiled list is stale.
  InvalidateDisplayList();
}

void TGLMesh::DrawGeometry(TRenderContextInfo& rci) {
  TGLFunctions& gl = GL();
  // Only objects drawn immediately use the vertex range; compiled display lists skip the bracket.
  const bool immediate = ObjectStyle() & sfImmediate;
  if (immediate) vertices_->BeginRangeDraw();
  // The pushed enable bits restore GL_COLOR_MATERIAL when glPopAttrib runs.
  gl.glPushAttrib(GL_ENABLE_BIT | GL_POLYGON_BIT | GL_CURRENT_BIT);
  constexpr GLsizei stride = sizeof(TMeshVertex);
  switch (vertexMode_) {
    // Within a 48-byte record the colour starts at byte 8, the normal at byte 24 and the position
    // at byte 36.
    case vmV: gl.glInterleavedArrays(GL_V3F, stride, vertices_->PositionArrayStart()); break;
    case vmVN: gl.glInterleavedArrays(GL_N3F_V3F, stride, vertices_->NormalArrayStart()); break;
    case vmVNC: gl.glInterleavedArrays(GL_C4F_N3F_V3F, stride, vertices_->ColorArrayStart()); break;
    case vmVNCT:
    // A stride of 0 means tightly packed, which for this layout is the same 48 bytes.
    case vmVNT: gl.glInterleavedArrays(GL_T2F_C4F_N3F_V3F, 0, vertices_->RecordArrayStart()); break;
    case vmVT:
      // No interleaved format takes the texture coordinate and the position with the colour
      // and normal between them: the positions go through the interleaved call (which turns
      // the other arrays off) and the texture coordinates through their own pointer.
      gl.glInterleavedArrays(GL_V3F, stride, vertices_->PositionArrayStart());
      gl.glTexCoordPointer(2, GL_FLOAT, stride, vertices_->RecordArrayStart());
      gl.glEnableClientState(GL_TEXTURE_COORD_ARRAY);
      break;
  }
  // Only these two modes take vertex colours as the ambient and diffuse material.
  if (vertexMode_ == vmVNC || vertexMode_ == vmVNCT) {
    gl.glEnable(GL_COLOR_MATERIAL);
    gl.glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
    rci.States->ResetMaterialColors();
  }
  // The order matches the TMeshMode enumerators, so mode_ indexes this table directly, for example
  // mmQuads (4) gives GL_QUADS.
  static const GLenum primitives[] = {GL_TRIANGLE_STRIP, GL_TRIANGLE_FAN, GL_TRIANGLES,
                                      GL_QUAD_STRIP,     GL_QUADS,        GL_POLYGON};
  gl.glDrawArrays(primitives[mode_], 0, vertices_->Count());
  gl.glPopAttrib();
  if (immediate) vertices_->EndRangeDraw();
}

namespace {
// This static object registers the class while the program starts, and the factory creates a mesh
// with no owner.
struct TRegisterMesh {
  TRegisterMesh() {
    RegisterClass("TGLMesh", [] { return static_cast<TPersistent*>(new TGLMesh(nullptr)); });
  }
} registerMesh;
}  // namespace

}  // namespace gl3d
