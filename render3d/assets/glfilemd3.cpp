/*
 * Converts a parsed MD3 file into morphable mesh objects. Each surface becomes one object with a
 * single face group of triangles and one morph target per model frame. The frame vertices come
 * from the file's fixed-point coordinates and packed normals. Objects are built in a separate list
 * and appended to the owning mesh only after every surface is done, so an exception from parsing
 * leaves the mesh untouched. When the mesh has a library lacking a material of the surface's name,
 * one is added with texturing on.
 */
#include "render3d/assets/glfilemd3.h"

#include <cmath>
#include <cstring>
#include <numbers>

#include "render3d/assets/filemd3.h"
#include "render3d/assets/glmesh.h"
#include "render3d/scene/glmaterial.h"

namespace gl3d {

namespace {

// The surface name up to its first zero byte, without the blanks and control characters
// around it.
std::string SurfaceName(const char (&raw)[64]) {
  // strnlen stops at 64 bytes, so a name that fills the field without a zero byte is still
  // bounded.
  std::string name(raw, strnlen(raw, sizeof raw));
  // The unsigned cast counts only bytes 0 to 32 as blanks; bytes above 127 stay part of the name.
  const auto blank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
  size_t first = 0, last = name.size();
  while (first < last && blank(name[first])) ++first;
  while (last > first && blank(name[last - 1])) --last;
  return name.substr(first, last - first);
}

}  // namespace

TAffineVector DecodeMD3Normal(std::uint8_t b0, std::uint8_t b1) {
  // The sines and cosines of the 256 angles, once: a model holds a normal per vertex and frame.
  struct TAngleTable {
    long double sine[256], cosine[256];
    TAngleTable() {
      const long double step = 2 * std::numbers::pi_v<long double> / 255;
      for (int i = 0; i < 256; ++i) {
        sine[i] = std::sin(i * step);
        cosine[i] = std::cos(i * step);
      }
    }
  };
  // Built once, on the first call. b0 = 0 gives (0, 0, 1) whatever b1 is, since its sine is 0 and
  // its cosine 1.
  static const TAngleTable table;
  // lat from byte 7, lng from byte 6.
  return {float(table.cosine[b1] * table.sine[b0]), float(table.sine[b1] * table.sine[b0]),
          float(table.cosine[b0])};
}

std::unique_ptr<TDataFile> TGLMD3VectorFile::CreateLike(TPersistent* owner) const {
  return std::make_unique<TGLMD3VectorFile>(dynamic_cast<TGLBaseMesh*>(owner));
}

void TGLMD3VectorFile::LoadFromStream(TStream& stream) {
  TFileMD3 file;
  file.LoadFromStream(stream);
  TGLBaseMesh* mesh = OwnerMesh();
  TMeshObjectList built(mesh);
  const int frameCount = file.ModelHeader.numFrames;
  for (const TMD3MeshData& surface : file.MeshData) {
    const TMD3SurfaceHeader& h = surface.meshHeader;
    auto* object = new TMorphableMeshObject(&built);
    object->SetName(SurfaceName(h.strName));
    object->SetMode(momFaceGroups);
    auto* group = new TFGIndexTexCoordList(&object->FaceGroups());
    if (mesh && mesh->MaterialLibrary() &&
        !mesh->MaterialLibrary()->LibMaterialByName(object->Name())) {
      TGLLibMaterial* material = mesh->MaterialLibrary()->Materials().AddMaterial();
      material->SetName(object->Name());
      material->Material().Texture().SetEnabled(true);
    }
    group->SetMaterialName(object->Name());
    group->VertexIndices().EnsureCapacity(3 * h.numTriangles);
    group->TexCoords().EnsureCapacity(3 * h.numTriangles);
    // Corners a, c, b: the file winds the other way; t is measured from the other edge.
    for (const TMD3Triangle& triangle : surface.triangles)
      for (int corner : {0, 2, 1}) {
        // Texture coordinates are indexed by vertex, not by corner, so every corner using one
        // vertex gets the same (s, 1 - t) pair.
        const int v = triangle.vertexIndices[corner];
        const TMD3TexCoord& st = surface.texCoords[size_t(v)];
        group->AddCorner(v, st.s, 1 - st.t);
      }
    const int vertexCount = h.numVertices;
    for (int f = 0; f < frameCount; ++f) {
      auto* target = new TMeshMorphTarget(&object->MorphTargets());
      target->SetName(object->Name() + "[" + std::to_string(f) + "]");
      target->Vertices().EnsureCapacity(vertexCount);
      target->Normals().EnsureCapacity(vertexCount);
      for (int k = 0; k < vertexCount; ++k) {
        // Frames are stored one after another, each holding the surface's full vertex set: frame
        // 2, vertex 5 of a 100-vertex surface is entry 205. Coordinates are divided by 64, so 128
        // becomes 2.0.
        const TMD3Vertex& v = surface.vertices[size_t(f) * size_t(vertexCount) + size_t(k)];
        target->Vertices().AddXYZ(v.x / 64.0f, v.y / 64.0f, v.z / 64.0f);
        target->Normals().Add(DecodeMD3Normal(v.normal[0], v.normal[1]));
      }
    }
    // Frame 0 is shown so the object has a pose before any animation step; a model with no frames
    // gets none.
    if (object->MorphTargets().Count() > 0) object->MorphTo(0);
  }
  if (mesh) mesh->MeshObjects().AppendItemsOf(built);
}

}  // namespace gl3d
