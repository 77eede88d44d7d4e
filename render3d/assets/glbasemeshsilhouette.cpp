/*
 * Builds silhouette connectivity for mesh components. TGLBaseMeshConnectivity holds one
 * TFaceGroupConnectivity per mesh object and sums their edge and face counts. Each
 * TFaceGroupConnectivity turns the mesh object's face groups into triangles over the object's own
 * vertex list. CreateSilhouette clears or creates the silhouette, then lets every face-group
 * connectivity add its edges to it.
 */
#include "render3d/assets/glbasemeshsilhouette.h"

#include "render3d/assets/glactor.h"

namespace gl3d {

TFaceGroupConnectivity::TFaceGroupConnectivity(TMeshObject& meshObject, bool precomputeFaceNormals)
    : TConnectivity(precomputeFaceNormals) {
  SetMeshObject(meshObject);
}

void TFaceGroupConnectivity::SetMeshObject(TMeshObject& meshObject) {
  // Clearing first keeps faces of a previous mesh object from mixing with the new one's.
  Clear();
  meshObject_ = &meshObject;
  // Edges index the lent vertex list directly, so RebuildEdgeList can pass the group's indices
  // unchanged.
  UseVertexList(&meshObject.Vertices());
  RebuildEdgeList();
}

void TFaceGroupConnectivity::Clear() { TConnectivity::Clear(); }

void TFaceGroupConnectivity::RebuildEdgeList() {
  Clear();
  if (!meshObject_) return;
  TFaceGroups& groups = meshObject_->FaceGroups();
  for (int g = 0; g < groups.Count(); ++g) {
    // Only vertex-index groups add faces; groups of other classes fail the cast and are skipped.
    auto* group = dynamic_cast<TFGVertexIndexList*>(groups.ItemAt(g));
    // A group that indexes outside the vertices adds no faces.
    if (!group || !group->IndicesFit(*meshObject_)) continue;
    const TIntegerList& idx = group->VertexIndices();
    const int count = idx.Count();
    switch (group->Mode()) {
      case fgmmTriangleStrip:
        // Every odd triangle of a strip is reversed to keep one winding: indices 0,1,2,3 give
        // (0,1,2) then (3,2,1).
        for (int j = 0; j + 2 < count; ++j) {
          if (j % 2 == 0)
            AddFace(idx.GetItem(j), idx.GetItem(j + 1), idx.GetItem(j + 2));
          else
            AddFace(idx.GetItem(j + 2), idx.GetItem(j + 1), idx.GetItem(j));
        }
        break;
      case fgmmTriangleFan:
        // A fan pivots on its first index: 0,1,2,3 give (0,1,2) and (0,2,3).
        for (int j = 2; j < count; ++j) AddFace(idx.GetItem(0), idx.GetItem(j - 1), idx.GetItem(j));
        break;
      case fgmmTriangles:
      case fgmmFlatTriangles:
        for (int k = 0; k < group->TriangleCount(); ++k)
          AddFace(idx.GetItem(3 * k), idx.GetItem(3 * k + 1), idx.GetItem(3 * k + 2));
        break;
      case fgmmQuads: break;
    }
  }
}

TGLBaseMeshConnectivity::TGLBaseMeshConnectivity(TGLBaseMesh& mesh)
    : TBaseConnectivity(dynamic_cast<TGLActor*>(&mesh) == nullptr) {
  RebuildFromMesh(mesh);
}

void TGLBaseMeshConnectivity::RebuildFromMesh(TGLBaseMesh& mesh) {
  // Freeing the old face-group connectivities keeps a rebuild from stacking objects.
  Clear(false);
  mesh_ = &mesh;
  precompute_ = dynamic_cast<TGLActor*>(&mesh) == nullptr;
  TMeshObjectList& objects = mesh.MeshObjects();
  for (int i = 0; i < objects.Count(); ++i)
    faceGroups_.push_back(
        std::make_unique<TFaceGroupConnectivity>(*objects.ItemAt(i), precompute_));
}

void TGLBaseMeshConnectivity::Clear(bool keepFaceGroups) {
  if (keepFaceGroups) {
    for (auto& group : faceGroups_) group->Clear();
  } else {
    faceGroups_.clear();
  }
}

int TGLBaseMeshConnectivity::EdgeCount() const {
  int count = 0;
  for (const auto& group : faceGroups_) count += group->EdgeCount();
  return count;
}

int TGLBaseMeshConnectivity::FaceCount() const {
  int count = 0;
  for (const auto& group : faceGroups_) count += group->FaceCount();
  return count;
}

void TGLBaseMeshConnectivity::CreateSilhouette(const TGLSilhouetteParameters& parameters,
                                               std::unique_ptr<TGLSilhouette>& silhouette, bool) {
  if (silhouette)
    silhouette->Clear();
  else
    silhouette = std::make_unique<TGLSilhouette>();
  // The add argument is ignored; each group is called with add true, so all mesh objects collect
  // into the one silhouette.
  for (auto& group : faceGroups_) group->CreateSilhouette(parameters, silhouette, true);
}

}  // namespace gl3d
