// The in-memory model of a loaded 3D model: mesh objects (vertices, normals, texture
// coordinates and colours), the face groups that index them and draw them, and morph targets
// (one complete set of positions and normals per animation frame).
//
// Items of an owning list keep a reference to it (owninglist.h). Every class archives itself
// (persistentclasses.h); the archive of a mesh object list is also the native model file.
// Reading goes through temporaries, so a damaged archive leaves the object as it was.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "render3d/assets/owninglist.h"
#include "render3d/maths/vectorlists.h"
#include "render3d/persistence/persistentclasses.h"
#include "render3d/scene/glscene.h"

namespace gl3d {

class TGLBaseMesh;
class TMeshObjectList;
class TMeshObject;
class TFaceGroups;
class TMeshMorphTargetList;

// A model file that no registered format reads, or whose content is not a valid model.
class EInvalidVectorFile : public Exception {
 public:
  using Exception::Exception;
};

class TBaseMeshObject : public TPersistentObject {
 public:
  TBaseMeshObject() = default;
  const char* ClassName() const override { return "TBaseMeshObject"; }
  TPersistentObject* NewInstance() const override { return new TBaseMeshObject; }
  void WriteToArchive(TVirtualWriter& writer) const override;
  void ReadFromArchive(TVirtualReader& reader) override;

  const std::string& Name() const { return name_; }
  void SetName(const std::string& name) { name_ = name; }
  TAffineVectorList& Vertices() { return vertices_; }
  const TAffineVectorList& Vertices() const { return vertices_; }
  TAffineVectorList& Normals() { return normals_; }
  const TAffineVectorList& Normals() const { return normals_; }
  bool Visible() const { return visible_; }
  void SetVisible(bool value) { visible_ = value; }

  virtual void ClearGeometry();
  void AccumulateVertexSum(TAffineVector& sum, int& count) const;
  virtual void TranslateVertices(const TAffineVector& delta);
  void AssignVertices(const TAffineVectorList& list) { vertices_.Assign(&list); }
  void AssignNormals(const TAffineVectorList& list) { normals_.Assign(&list); }
  // Three vertices per triangle; the optional lists receive the matching texture coordinates
  // and normals. Here: a copy of the vertices.
  virtual std::unique_ptr<TAffineVectorList> TriangleVertexList(TAffineVectorList* texCoords,
                                                                TAffineVectorList* normals);

 private:
  std::string name_;
  TAffineVectorList vertices_;
  TAffineVectorList normals_;
  bool visible_ = true;
};

enum TMeshObjectMode : std::uint8_t { momTriangles, momTriangleStrip, momFaceGroups };
enum TMeshObjectRenderingOption : std::uint8_t { moroGroupByMaterial = 1 };

class TMeshObject : public TBaseMeshObject {
 public:
  // Appended to owner when given; the owner frees it.
  explicit TMeshObject(TMeshObjectList* owner = nullptr);
  TMeshObject(const TMeshObject&) = delete;
  TMeshObject& operator=(const TMeshObject&) = delete;
  const char* ClassName() const override { return "TMeshObject"; }
  TPersistentObject* NewInstance() const override { return new TMeshObject; }
  void WriteToArchive(TVirtualWriter& writer) const override;
  void ReadFromArchive(TVirtualReader& reader) override;

  TMeshObjectList* Owner() const { return owner_.list; }
  TAffineVectorList& TexCoords() { return texCoords_; }
  const TAffineVectorList& TexCoords() const { return texCoords_; }
  TTexPointList& LightMapTexCoords() { return lightMapTexCoords_; }
  TVectorList& Colors() { return colors_; }
  const TVectorList& Colors() const { return colors_; }
  TFaceGroups& FaceGroups() { return *faceGroups_; }
  const TFaceGroups& FaceGroups() const { return *faceGroups_; }
  TMeshObjectMode Mode() const { return mode_; }
  void SetMode(TMeshObjectMode mode) { mode_ = mode; }
  std::uint8_t RenderingOptions() const { return renderingOptions_; }
  void SetRenderingOptions(std::uint8_t options) { renderingOptions_ = options; }
  // The extra texture-coordinate list of that unit, empty lists appended until it exists.
  TVectorList& ExtraTexCoords(int index);
  int ExtraTexCoordsCount() const { return int(extraTexCoords_.size()); }

  void ClearGeometry() override;
  void GetExtents(TAffineVector& min, TAffineVector& max) const;
  bool ContainsPoint(const TAffineVector& point) const;
  int TriangleCount() const;
  std::unique_ptr<TAffineVectorList> TriangleVertexList(TAffineVectorList* texCoords,
                                                        TAffineVectorList* normals) override;

  // Drawing (the caller has placed the object's matrix).
  virtual void PrepareDrawing(TRenderContextInfo& rci);
  virtual void Draw(TRenderContextInfo& rci);
  void DeclareArrays(TRenderContextInfo& rci, bool evenIfAlreadyDeclared);
  void ReleaseArrays(TRenderContextInfo& rci);
  void EnableLightmapUnit(TRenderContextInfo& rci);
  void DisableLightmapUnit(TRenderContextInfo& rci);
  int LastLightmapIndex() const { return lastLightmapIndex_; }
  void SetLastLightmapIndex(int index) { lastLightmapIndex_ = index; }

 private:
  template <typename, typename>
  friend class TOwningList;
  // An array OpenGL may read at every vertex index: one that holds an item per vertex.
  bool Covers(const TBaseList& list) const;
  void DrawVertexStream(TRenderContextInfo& rci);
  void DrawFaceGroupsByMaterial(TRenderContextInfo& rci);

  TListLink<TMeshObjectList> owner_;
  TAffineVectorList texCoords_;
  TTexPointList lightMapTexCoords_;
  TVectorList colors_;
  std::unique_ptr<TFaceGroups> faceGroups_;
  TMeshObjectMode mode_ = momTriangles;
  std::uint8_t renderingOptions_ = 0;
  bool arraysDeclared_ = false, lightMapArrayEnabled_ = false, lightmapUnitEnabled_ = false;
  int lastLightmapIndex_ = -1;
  std::vector<std::unique_ptr<TVectorList>> extraTexCoords_;
  std::int32_t texCoordsUnit2_ = 2, texCoordsUnit1_ = 1;  // only archived
  unsigned lastXOpenGLTexMapping_ = 0;
  bool arraysLocked_ = false;
  std::vector<GLenum> enabledClientArrays_;
  std::vector<GLenum> extraArraysEnabled_;
};

// One complete set of positions and normals of its mesh object, index for index.
class TMeshMorphTarget : public TBaseMeshObject {
 public:
  explicit TMeshMorphTarget(TMeshMorphTargetList* owner = nullptr) : owner_(this, owner) {}
  const char* ClassName() const override { return "TMeshMorphTarget"; }
  TPersistentObject* NewInstance() const override { return new TMeshMorphTarget; }
  void WriteToArchive(TVirtualWriter& writer) const override;
  void ReadFromArchive(TVirtualReader& reader) override;
  TMeshMorphTargetList* Owner() const { return owner_.list; }

 private:
  template <typename, typename>
  friend class TOwningList;
  TListLink<TMeshMorphTargetList> owner_;
};

class TMeshMorphTargetList : public TOwningList<TMeshMorphTargetList, TMeshMorphTarget> {
 public:
  explicit TMeshMorphTargetList(TPersistent* owner = nullptr) : owner_(owner) {}
  const char* ClassName() const override { return "TMeshMorphTargetList"; }
  TPersistentObject* NewInstance() const override { return new TMeshMorphTargetList; }

  TPersistent* Owner() const { return owner_; }
  void TranslateAll(const TAffineVector& delta);

 private:
  TPersistent* owner_;
};

class TMorphableMeshObject : public TMeshObject {
 public:
  explicit TMorphableMeshObject(TMeshObjectList* owner = nullptr);
  ~TMorphableMeshObject() override;
  const char* ClassName() const override { return "TMorphableMeshObject"; }
  TPersistentObject* NewInstance() const override { return new TMorphableMeshObject; }
  void WriteToArchive(TVirtualWriter& writer) const override;
  void ReadFromArchive(TVirtualReader& reader) override;

  TMeshMorphTargetList& MorphTargets() { return *morphTargets_; }
  const TMeshMorphTargetList& MorphTargets() const { return *morphTargets_; }
  void ClearGeometry() override;
  void TranslateVertices(const TAffineVector& delta) override;
  // EListError for a target that does not exist (index 0 of a mesh without targets aside,
  // which does nothing).
  void MorphTo(int index);
  // Normals normalised; both targets must hold as many items as the first.
  void LerpMorph(int index1, int index2, float lerpFactor);

 private:
  std::unique_ptr<TMeshMorphTargetList> morphTargets_;
};

class TMeshObjectList : public TOwningList<TMeshObjectList, TMeshObject> {
 public:
  explicit TMeshObjectList(TGLBaseMesh* owner = nullptr) : owner_(owner) {}
  ~TMeshObjectList() override { Clear(); }
  const char* ClassName() const override { return "TMeshObjectList"; }
  TPersistentObject* NewInstance() const override { return new TMeshObjectList; }
  // Also rebuilds the bind-pose meshes of every skinned mesh object read.
  void ReadFromArchive(TVirtualReader& reader) override;
  // Drops the material caches, then frees every mesh object.
  void Clear() override;

  TGLBaseMesh* Owner() const { return owner_; }
  TMeshObject* FindMeshByName(const std::string& name) const;

  void GetExtents(TAffineVector& min, TAffineVector& max) const;
  void TranslateAll(const TAffineVector& delta);
  std::unique_ptr<TAffineVectorList> TriangleVertexList(TAffineVectorList* texCoords,
                                                        TAffineVectorList* normals);
  void MorphTo(int index);
  void LerpMorph(int index1, int index2, float lerpFactor);
  int MorphTargetCount() const;
  void PrepareDrawing(TRenderContextInfo& rci);
  void Draw(TRenderContextInfo& rci);
  void CacheMaterials(TGLMaterialLibrary* library);
  void DropMaterialCache();
  void PrepareFaceGroups();

 private:
  TGLBaseMesh* owner_;
};

class TFaceGroup : public TPersistentObject {
 public:
  explicit TFaceGroup(TFaceGroups* owner = nullptr) : owner_(this, owner) {}
  const char* ClassName() const override { return "TFaceGroup"; }
  TPersistentObject* NewInstance() const override { return new TFaceGroup; }
  void WriteToArchive(TVirtualWriter& writer) const override;
  void ReadFromArchive(TVirtualReader& reader) override;

  TFaceGroups* Owner() const { return owner_.list; }
  TMeshObject* MeshObject() const;
  const std::string& MaterialName() const { return materialName_; }
  void SetMaterialName(const std::string& name) { materialName_ = name; }
  TGLLibMaterial* MaterialCache() const { return materialCache_; }
  int LightMapIndex() const { return lightMapIndex_; }
  void SetLightMapIndex(int index) { lightMapIndex_ = index; }
  std::uint32_t RenderPassStamp = 0;  // drawing state of the group-by-material walk

  // The base group draws nothing: only its descendants hold faces.
  virtual void Draw(TRenderContextInfo& rci) { (void)rci; }
  virtual int TriangleCount() const { return 0; }
  virtual void AddToTriangleLists(TAffineVectorList* vertices, TAffineVectorList* texCoords,
                                  TAffineVectorList* normals) {
    (void)vertices, (void)texCoords, (void)normals;
  }
  virtual void Prepare() {}
  virtual void ReverseWinding() {}
  // Whether every index of the group lies inside the lists of its mesh object that it
  // reads; a group that does not fit is never drawn, and an archive holding one is refused.
  virtual bool IndicesFit(const TMeshObject& mesh) const {
    (void)mesh;
    return true;
  }
  void AttachMaterialCache(TGLMaterialLibrary* library);
  void DropMaterialCache() { materialCache_ = nullptr; }
  void SelectLightmap(TRenderContextInfo& rci);

 private:
  template <typename, typename>
  friend class TOwningList;
  void BindLightmap(TRenderContextInfo& rci);

  TListLink<TFaceGroups> owner_;
  std::string materialName_;
  TGLLibMaterial* materialCache_ = nullptr;
  int lightMapIndex_ = -1;
};

enum TFaceGroupMeshMode : std::uint8_t {
  fgmmTriangles,
  fgmmTriangleStrip,
  fgmmFlatTriangles,
  fgmmTriangleFan,
  fgmmQuads
};

class TFGVertexIndexList : public TFaceGroup {
 public:
  explicit TFGVertexIndexList(TFaceGroups* owner = nullptr) : TFaceGroup(owner) {}
  const char* ClassName() const override { return "TFGVertexIndexList"; }
  TPersistentObject* NewInstance() const override { return new TFGVertexIndexList; }
  void WriteToArchive(TVirtualWriter& writer) const override;
  void ReadFromArchive(TVirtualReader& reader) override;

  TIntegerList& VertexIndices() { return vertexIndices_; }
  const TIntegerList& VertexIndices() const { return vertexIndices_; }
  TFaceGroupMeshMode Mode() const { return mode_; }
  void SetMode(TFaceGroupMeshMode mode) { mode_ = mode; }
  void AddIndex(int index) { vertexIndices_.Add(index); }

  void Draw(TRenderContextInfo& rci) override;
  int TriangleCount() const override;
  void AddToTriangleLists(TAffineVectorList* vertices, TAffineVectorList* texCoords,
                          TAffineVectorList* normals) override;
  void ReverseWinding() override { vertexIndices_.Reverse(); }
  bool IndicesFit(const TMeshObject& mesh) const override;
  // Appends the triangles of the index list's faces, each item taken from source through an
  // index; an empty source gives zero vectors. Indices outside source raise EListError.
  void AppendTriangles(const TAffineVectorList& source, TAffineVectorList* destination,
                       const TIntegerList& indices) const;

 private:
  TIntegerList vertexIndices_;
  TFaceGroupMeshMode mode_ = fgmmTriangles;
};

class TFGVertexNormalTexIndexList : public TFGVertexIndexList {
 public:
  explicit TFGVertexNormalTexIndexList(TFaceGroups* owner = nullptr) : TFGVertexIndexList(owner) {}
  const char* ClassName() const override { return "TFGVertexNormalTexIndexList"; }
  TPersistentObject* NewInstance() const override { return new TFGVertexNormalTexIndexList; }
  void WriteToArchive(TVirtualWriter& writer) const override;
  void ReadFromArchive(TVirtualReader& reader) override;

  // Parallel to the vertex indices; an empty list means the vertex index serves.
  TIntegerList& NormalIndices() { return normalIndices_; }
  TIntegerList& TexCoordIndices() { return texCoordIndices_; }
  void AddCorner(int vertexIndex, int normalIndex, int texCoordIndex);

  bool IndicesFit(const TMeshObject& mesh) const override;
  void Draw(TRenderContextInfo& rci) override;
  void AddToTriangleLists(TAffineVectorList* vertices, TAffineVectorList* texCoords,
                          TAffineVectorList* normals) override;

 private:
  TIntegerList normalIndices_;
  TIntegerList texCoordIndices_;
};

// One texture coordinate per triangle corner, (s, t, 0), beside the vertex indices.
class TFGIndexTexCoordList : public TFGVertexIndexList {
 public:
  explicit TFGIndexTexCoordList(TFaceGroups* owner = nullptr) : TFGVertexIndexList(owner) {}
  const char* ClassName() const override { return "TFGIndexTexCoordList"; }
  TPersistentObject* NewInstance() const override { return new TFGIndexTexCoordList; }
  void WriteToArchive(TVirtualWriter& writer) const override;
  void ReadFromArchive(TVirtualReader& reader) override;

  TAffineVectorList& TexCoords() { return texCoords_; }
  const TAffineVectorList& TexCoords() const { return texCoords_; }
  void AddCorner(int vertexIndex, float s, float t);

  bool IndicesFit(const TMeshObject& mesh) const override;
  void Draw(TRenderContextInfo& rci) override;
  void AddToTriangleLists(TAffineVectorList* vertices, TAffineVectorList* texCoords,
                          TAffineVectorList* normals) override;

 private:
  TAffineVectorList texCoords_;
};

class TFaceGroups : public TOwningList<TFaceGroups, TFaceGroup> {
 public:
  explicit TFaceGroups(TMeshObject* owner = nullptr) : owner_(owner) {}
  const char* ClassName() const override { return "TFaceGroups"; }
  TPersistentObject* NewInstance() const override { return new TFaceGroups; }

  TMeshObject* Owner() const { return owner_; }
  void AddToTriangleLists(TAffineVectorList* vertices, TAffineVectorList* texCoords,
                          TAffineVectorList* normals);
  void DropMaterialCache();

 private:
  TMeshObject* owner_;
};

}  // namespace gl3d
