/*
 * Builds silhouettes of a triangle mesh from an edge table. TConnectivity stores each triangle's
 * vertex indices and optional normal, plus, for each distinct edge, its two end vertices and up to
 * two faces, with -1 when an edge has one face. CreateSilhouette marks each face visible or not
 * from SeenFrom and can add hidden faces as caps. It then emits each edge whose two faces
 * disagree, or whose only face is hidden. Mesh vertices are copied into the silhouette on first
 * use through vertexMap_, which is reset for every request.
 */
#include "render3d/scene/glsilhouette.h"

namespace gl3d {

void TGLSilhouette::Clear() {
  vertices_.ResetCount();
  indices_.ResetCount();
  capIndices_.ResetCount();
}

void TConnectivity::Clear() {
  edgeVertices_.Clear();
  edgeFaces_.Clear();
  faceVisible_.Clear();
  faceVertexIndices_.Clear();
  faceNormals_.Clear();
  vertexMap_.Clear();
  vertices_.Clear();
}

void TConnectivity::AddTriangle(const TAffineVector& p1, const TAffineVector& p2,
                                const TAffineVector& p3) {
  // FindOrAdd merges equal positions, so shared corners get one index and their edges are found as
  // shared.
  const int a = vertexList_->FindOrAdd(p1), b = vertexList_->FindOrAdd(p2),
            c = vertexList_->FindOrAdd(p3);
  AddFace(a, b, c);
}

int TConnectivity::AddQuadrilateral(const TAffineVector& p1, const TAffineVector& p2,
                                    const TAffineVector& p3, const TAffineVector& p4) {
  const int i1 = vertexList_->FindOrAdd(p1), i2 = vertexList_->FindOrAdd(p2),
            i3 = vertexList_->FindOrAdd(p3), i4 = vertexList_->FindOrAdd(p4);
  // The quad is split along p1-p3 into p1,p2,p3 and p3,p4,p1, keeping the winding. The first
  // face's index is returned.
  const int first = AddFace(i1, i2, i3);
  AddFace(i3, i4, i1);
  return first;
}

int TConnectivity::AddFace(int a, int b, int c) {
  faceVertexIndices_.AddTriple(a, b, c);
  if (PrecomputeFaceNormals())
    faceNormals_.Add(
        TriangleNormal(vertexList_->GetItem(a), vertexList_->GetItem(b), vertexList_->GetItem(c)));
  // faceVisible_ gets one slot per face, and its count is FaceCount.
  const int f = faceVisible_.Add(0);
  RegisterEdge(a, b, f);
  RegisterEdge(b, c, f);
  RegisterEdge(c, a, f);
  return f;
}

void TConnectivity::RegisterEdge(int p, int q, int face) {
  const std::int32_t* ev = edgeVertices_.List();
  // A linear search over all edges in both directions, so building grows quadratically with the
  // edge count. A match takes this face as its second face; a new edge starts with -1 in that
  // slot.
  for (int e = 0; e < EdgeCount(); ++e) {
    if ((ev[2 * e] == p && ev[2 * e + 1] == q) || (ev[2 * e] == q && ev[2 * e + 1] == p)) {
      edgeFaces_.SetItem(2 * e + 1, face);
      return;
    }
  }
  edgeVertices_.AddPair(p, q);
  edgeFaces_.AddPair(face, -1);
}

int TConnectivity::SilhouetteVertexIndex(int k, TGLSilhouette& silhouette) {
  // The map grows on demand, with -1 meaning not yet copied. Asking for k = 5 with 3 entries adds
  // entries 3, 4 and 5 as -1.
  if (k >= vertexMap_.Count()) {
    const int old = vertexMap_.Count();
    vertexMap_.SetCount(k + 1);
    for (int i = old; i <= k; ++i) vertexMap_.SetItem(i, -1);
  }
  int index = vertexMap_.GetItem(k);
  if (index == -1) {
    index = silhouette.Vertices().AddPoint(vertexList_->GetItem(k));
    vertexMap_.SetItem(k, index);
  }
  return index;
}

void TConnectivity::CreateSilhouette(const TGLSilhouetteParameters& parameters,
                                     std::unique_ptr<TGLSilhouette>& silhouette, bool add) {
  if (!silhouette)
    silhouette = std::make_unique<TGLSilhouette>();
  else if (!add)
    silhouette->Clear();
  TGLSilhouette& s = *silhouette;
  vertexMap_.ResetCount();

  const std::int32_t* fv = faceVertexIndices_.List();
  for (int f = 0; f < FaceCount(); ++f) {
    const int i0 = fv[3 * f], i1 = fv[3 * f + 1], i2 = fv[3 * f + 2];
    const TAffineVector v0 = vertexList_->GetItem(i0);
    const TAffineVector n = PrecomputeFaceNormals() ? faceNormals_.GetItem(f)
                                                    : TriangleNormal(v0, vertexList_->GetItem(i1),
                                                                     vertexList_->GetItem(i2));
    // A face counts as visible when AffineDifferenceDot of SeenFrom, its first vertex and its
    // normal is zero or more, so edge-on faces are visible.
    const bool visible = AffineDifferenceDot(parameters.SeenFrom, v0, n) >= 0;
    faceVisible_.SetItem(f, visible ? 1 : 0);
    // Hidden faces become caps that keep their mesh winding.
    if (!visible && parameters.CappingRequired) {
      const int c2 = SilhouetteVertexIndex(i2, s), c1 = SilhouetteVertexIndex(i1, s),
                c0 = SilhouetteVertexIndex(i0, s);
      s.CapIndices().AddTriple(c0, c1, c2);
    }
  }

  for (int e = 0; e < EdgeCount(); ++e) {
    const int p = edgeVertices_.GetItem(2 * e), q = edgeVertices_.GetItem(2 * e + 1);
    const int f0 = edgeFaces_.GetItem(2 * e), f1 = edgeFaces_.GetItem(2 * e + 1);
    const bool visible0 = faceVisible_.GetItem(f0) != 0;
    // An edge between two faces of the same visibility is not on the silhouette.
    if (f1 != -1 && visible0 == (faceVisible_.GetItem(f1) != 0)) continue;
    // A hidden first face emits p,q; a visible first face with a hidden second face emits q,p.
    // Either way the pair follows the hidden face's winding. A border edge is emitted only when
    // its single face is hidden.
    if (!visible0) {
      const int ip = SilhouetteVertexIndex(p, s), iq = SilhouetteVertexIndex(q, s);
      s.Indices().AddPair(ip, iq);
    } else if (f1 != -1) {
      const int ip = SilhouetteVertexIndex(p, s), iq = SilhouetteVertexIndex(q, s);
      s.Indices().AddPair(iq, ip);
    }
  }
}

}  // namespace gl3d
