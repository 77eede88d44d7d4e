// A scene object that draws one OpenGL primitive from a growable list of interleaved vertex
// records through vertex arrays. The list can move its records into driver-allocated vertex
// memory (the vertex-array-range extension) for objects drawn directly every frame; drivers
// without the extension (Mesa among them) leave it on the heap.
#pragma once

#include <GL/gl.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "render3d/opengl/glmisc.h"
#include "render3d/scene/glscene.h"

namespace gl3d {

// 48 bytes, exactly the GL_T2F_C4F_N3F_V3F interleaved layout.
struct TMeshVertex {
  float s, t;
  float r, g, b, a;
  float nx, ny, nz;
  float x, y, z;
};
static_assert(sizeof(TMeshVertex) == 48);

class TVertexList : public TGLUpdateAbleObject {
 public:
  explicit TVertexList(TPersistent* owner);
  ~TVertexList() override;
  TVertexList(const TVertexList&) = delete;
  TVertexList& operator=(const TVertexList&) = delete;
  const char* ClassName() const override { return "TVertexList"; }

  int Count() const { return count_; }
  int Capacity() const { return capacity_; }
  int GrowthStep() const { return growthStep_; }
  const TMeshVertex& Vertex(int i) const { return records_[i]; }

  // Appends one record and notifies. A locked list is sized to its count at lock time and
  // cannot grow: appending to it refuses (false) and changes nothing.
  bool Append(const TAffineVector& position, const TAffineVector& normal, const TColorVector& color,
              const float texCoord[2]);
  // Grows the storage by the growth step, contents kept.
  void Enlarge();

  const void* RecordArrayStart() const { return records_; }
  const void* ColorArrayStart() const { return records_ ? &records_->r : nullptr; }
  const void* NormalArrayStart() const { return records_ ? &records_->nx : nullptr; }
  const void* PositionArrayStart() const { return records_ ? &records_->x : nullptr; }

  bool IsRangeLocked() const { return locked_; }
  // Moves the records into driver vertex memory or back to the heap. Nothing without the
  // extension, without a current context, or when the driver gives no memory. Unlocking
  // brings back the heap records as they were when locked.
  void SetRangeLocked(bool value);
  void BeginRangeDraw();
  void EndRangeDraw();

  // From another vertex list: its records, capacity cut to their count; no notification.
  // A locked list is refused with EListError (unlock it first).
  void Assign(const TPersistent* source) override;

 private:
  void Reallocate(int capacity);
  std::vector<TMeshVertex> heap_;   // capacity records
  TMeshVertex* records_ = nullptr;  // heap_.data(), or driver memory while locked
  int count_ = 0;
  int capacity_ = 0;
  int growthStep_ = 256;
  bool locked_ = false;
};

// The driver's allocator of vertex memory (the window system's glXAllocateMemoryNV and
// glXFreeMemoryNV, resolved by name through the current context). A test may put its own in
// place; nullptr goes back to the driver's.
struct TVertexMemoryFunctions {
  void* (*allocate)(GLsizei size, GLfloat readFrequency, GLfloat writeFrequency,
                    GLfloat priority) = nullptr;
  void (*release)(void* memory) = nullptr;
};
void SetVertexMemoryFunctions(const TVertexMemoryFunctions* functions);

enum TMeshMode : std::uint8_t {
  mmTriangleStrip,
  mmTriangleFan,
  mmTriangles,
  mmQuadStrip,
  mmQuads,
  mmPolygon
};
enum TVertexMode : std::uint8_t { vmV, vmVN, vmVNC, vmVNCT, vmVNT, vmVT };

class TGLMesh : public TGLSceneObject {
 public:
  explicit TGLMesh(TComponent* owner);
  ~TGLMesh() override;
  const char* ClassName() const override { return "TGLMesh"; }
  TGLBaseSceneObject* NewInstance(TComponent* owner) const override { return new TGLMesh(owner); }

  TVertexList& Vertices() { return *vertices_; }
  TMeshMode Mode() const { return mode_; }
  void SetMode(TMeshMode v);
  TVertexMode VertexMode() const { return vertexMode_; }
  void SetVertexMode(TVertexMode v);
  // The vertex list's change event.
  void VerticesChanged(TObject* sender);

  // From another mesh: its vertices, Mode and VertexMode only (not the position, material
  // or children).
  void Assign(const TPersistent* source) override;
  void DrawGeometry(TRenderContextInfo& rci) override;

 private:
  std::unique_ptr<TVertexList> vertices_;
  TMeshMode mode_ = mmTriangleStrip;
  TVertexMode vertexMode_ = vmVNCT;
};

}  // namespace gl3d
