// Silhouettes of mesh components: the edge-and-face connectivity of each mesh object, built
// over the mesh object's own vertex list (so an actor's silhouette follows its pose), and the
// set of them for a whole mesh component.
#pragma once

#include <memory>
#include <vector>

#include "render3d/assets/meshobjects.h"
#include "render3d/scene/glsilhouette.h"

namespace gl3d {

class TGLBaseMesh;

class TFaceGroupConnectivity : public TConnectivity {
 public:
  explicit TFaceGroupConnectivity(bool precomputeFaceNormals)
      : TConnectivity(precomputeFaceNormals) {}
  // Built from the mesh object's face groups; the mesh object must outlive it.
  TFaceGroupConnectivity(TMeshObject& meshObject, bool precomputeFaceNormals);
  void SetMeshObject(TMeshObject& meshObject);
  TMeshObject* MeshObject() const { return meshObject_; }
  bool OwnsVertices() const { return UsesOwnVertexList(); }
  // The faces go; a vertex list lent by the mesh object is never emptied.
  void Clear() override;
  // Faces of every face group: strips and fans unrolled with their winding, triangles as they
  // stand, quads none.
  void RebuildEdgeList();

 private:
  TMeshObject* meshObject_ = nullptr;
};

class TGLBaseMeshConnectivity : public TBaseConnectivity {
 public:
  explicit TGLBaseMeshConnectivity(bool precomputeFaceNormals)
      : TBaseConnectivity(precomputeFaceNormals) {}
  // Face normals are precomputed unless the mesh is an actor, whose vertices move.
  explicit TGLBaseMeshConnectivity(TGLBaseMesh& mesh);
  ~TGLBaseMeshConnectivity() override { Clear(false); }

  void RebuildFromMesh(TGLBaseMesh& mesh);
  // keepFaceGroups: each face-group connectivity is cleared and kept; otherwise all are freed.
  void Clear(bool keepFaceGroups);
  int EdgeCount() const override;
  int FaceCount() const override;
  // The silhouette edges of every mesh object; an existing silhouette is emptied first.
  void CreateSilhouette(const TGLSilhouetteParameters& parameters,
                        std::unique_ptr<TGLSilhouette>& silhouette, bool add) override;
  int FaceGroupConnectivityCount() const { return int(faceGroups_.size()); }
  TGLBaseMesh* Mesh() const { return mesh_; }

 private:
  std::vector<std::unique_ptr<TFaceGroupConnectivity>> faceGroups_;
  TGLBaseMesh* mesh_ = nullptr;
  bool precompute_ = true;
};

}  // namespace gl3d
