// The silhouette of a closed triangle mesh seen from a point: the edges where a face turned
// toward the point meets one turned away, and optionally the faces turned away (the caps of
// a shadow volume). The connectivity is built once per mesh and answers every request.
#pragma once

#include <cstdint>
#include <memory>

#include "render3d/maths/vectorlists.h"

namespace gl3d {

enum TGLSilhouetteStyle : std::uint8_t { ssOmni, ssParallel };

struct TGLSilhouetteParameters {
  TAffineVector SeenFrom;
  TAffineVector LightDirection;
  TGLSilhouetteStyle Style = ssOmni;
  bool CappingRequired = false;
};

class TGLSilhouette {
 public:
  TGLSilhouette() = default;
  virtual ~TGLSilhouette() = default;
  TVectorList& Vertices() { return vertices_; }
  TIntegerList& Indices() { return indices_; }        // pairs, one per edge
  TIntegerList& CapIndices() { return capIndices_; }  // triples, one per cap
  void Clear();                                       // keeps the storage

 private:
  TVectorList vertices_;
  TIntegerList indices_;
  TIntegerList capIndices_;
};

class TBaseConnectivity {
 public:
  explicit TBaseConnectivity(bool precomputeFaceNormals)
      : precomputeFaceNormals_(precomputeFaceNormals) {}
  virtual ~TBaseConnectivity() = default;
  virtual int EdgeCount() const { return 0; }
  virtual int FaceCount() const { return 0; }
  // A new silhouette when silhouette is empty; otherwise it is cleared unless add is set.
  virtual void CreateSilhouette(const TGLSilhouetteParameters& parameters,
                                std::unique_ptr<TGLSilhouette>& silhouette, bool add) {
    (void)parameters, (void)silhouette, (void)add;
  }
  bool PrecomputeFaceNormals() const { return precomputeFaceNormals_; }

 private:
  bool precomputeFaceNormals_;
};

class TConnectivity : public TBaseConnectivity {
 public:
  explicit TConnectivity(bool precomputeFaceNormals) : TBaseConnectivity(precomputeFaceNormals) {}
  ~TConnectivity() override { Clear(); }
  TConnectivity(const TConnectivity&) = delete;
  TConnectivity& operator=(const TConnectivity&) = delete;

  int EdgeCount() const override { return edgeVertices_.Count() / 2; }
  int FaceCount() const override { return faceVisible_.Count(); }
  void CreateSilhouette(const TGLSilhouetteParameters& parameters,
                        std::unique_ptr<TGLSilhouette>& silhouette, bool add) override;
  virtual void Clear();

  void AddTriangle(const TAffineVector& p1, const TAffineVector& p2, const TAffineVector& p3);
  int AddQuadrilateral(const TAffineVector& p1, const TAffineVector& p2, const TAffineVector& p3,
                       const TAffineVector& p4);
  int AddFace(int a, int b, int c);
  void RegisterEdge(int p, int q, int face);

  const TIntegerList& EdgeVertices() const { return edgeVertices_; }
  const TIntegerList& EdgeFaces() const { return edgeFaces_; }
  const TAffineVectorList& MeshVertices() const { return *vertexList_; }

 protected:
  // The faces index a vertex list: the connectivity's own, or one lent by a mesh that
  // outlives the connectivity (nullptr goes back to the own list). Clear never empties a
  // lent list.
  void UseVertexList(TAffineVectorList* list) { vertexList_ = list ? list : &vertices_; }
  bool UsesOwnVertexList() const { return vertexList_ == &vertices_; }

 private:
  int SilhouetteVertexIndex(int k, TGLSilhouette& silhouette);

  TIntegerList edgeVertices_;
  TIntegerList edgeFaces_;
  TByteList faceVisible_;
  TIntegerList faceVertexIndices_;
  TAffineVectorList faceNormals_;
  TIntegerList vertexMap_;
  TAffineVectorList vertices_;
  TAffineVectorList* vertexList_ = &vertices_;
};

}  // namespace gl3d
