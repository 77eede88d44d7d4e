// Scene objects that show loaded models: the mesh component (a mesh object list and a
// skeleton, loaded from a model file through the format registry and drawn in the scene
// graph) and the static free form, drawn through a display list that is compiled once.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "render3d/assets/meshobjects.h"
#include "render3d/assets/skeleton.h"
#include "render3d/assets/vectorfile.h"
#include "render3d/scene/glscene.h"

namespace gl3d {

class TGLBaseMeshConnectivity;

// The set AutoCentering, one bit per value.
enum TMeshAutoCentering : std::uint8_t {
  macCenterX = 1,
  macCenterY = 2,
  macCenterZ = 4,
  macUseBarycenter = 8
};

class TGLBaseMesh : public TGLSceneObject {
 public:
  explicit TGLBaseMesh(TComponent* owner);
  ~TGLBaseMesh() override;
  const char* ClassName() const override { return "TGLBaseMesh"; }

  TMeshObjectList& MeshObjects() { return *meshObjects_; }
  TSkeleton& Skeleton() { return *skeleton_; }
  TMeshNormalsOrientation NormalsOrientation() const { return normalsOrientation_; }
  void SetNormalsOrientation(TMeshNormalsOrientation value);
  TGLMaterialLibrary* MaterialLibrary() const { return materialLibrary_; }
  void SetMaterialLibrary(TGLMaterialLibrary* library);
  TGLMaterialLibrary* LightmapLibrary() const { return lightmapLibrary_; }
  void SetLightmapLibrary(TGLMaterialLibrary* library);
  bool UseMeshMaterials() const { return useMeshMaterials_; }
  void SetUseMeshMaterials(bool value);
  bool OverlaySkeleton() const { return overlaySkeleton_; }
  void SetOverlaySkeleton(bool value);
  bool IgnoreMissingTextures = false;
  std::uint8_t AutoCentering() const { return autoCentering_; }
  void SetAutoCentering(std::uint8_t value) { autoCentering_ = value; }
  TGLCoordinates& AutoScaling() { return *autoScaling_; }
  TGLBaseMeshConnectivity* Connectivity() const { return connectivity_.get(); }
  void SetConnectivity(std::unique_ptr<TGLBaseMeshConnectivity> connectivity);
  const std::string& LastLoadedFilename() const { return lastLoadedFilename_; }

  // Loading replaces the mesh objects and the skeleton only once the whole file has been
  // read: a file that fails to load (EInvalidVectorFile for an unknown extension or a damaged
  // model) leaves the mesh as it was.
  void LoadFromFile(const std::string& fileName);
  virtual void LoadFromStream(const std::string& fileName, TStream& stream);
  void SaveToFile(const std::string& fileName);
  void SaveToStream(const std::string& fileName, TStream& stream);
  // Like loading, without clearing first and without auto-scaling or auto-centering.
  void MergeFromFile(const std::string& fileName);
  void MergeFromStream(const std::string& fileName, TStream& stream);

  void GetExtents(TAffineVector& min, TAffineVector& max);
  TAffineVector Barycenter();
  THomogVector GetLocalHalfExtents() override;
  bool IntersectRay(const THomogVector& rayStart, const THomogVector& rayVector,
                    THomogVector* hitPoint = nullptr, THomogVector* hitNormal = nullptr) override;
  std::unique_ptr<TGLSilhouette> BuildSilhouette(
      const TGLSilhouetteParameters& parameters) override;
  void Assign(const TPersistent* source) override;

  void CacheMaterials();
  void DropMaterialCache();
  virtual void PrepareDrawing(TRenderContextInfo& rci);
  void DrawGeometry(TRenderContextInfo& rci) override;
  void RenderContent(TRenderContextInfo& rci, bool drawSelf, bool drawChildren) override;
  void ReleaseDisplayList() override;
  // The structure-change hook.
  void InvalidateDisplayList() override;

 protected:
  void Notification(TComponent* component, TOperation operation) override;
  virtual void PrepareVectorFile(TVectorFile& file) {
    file.SetNormalsOrientation(normalsOrientation_);
  }
  virtual void MeshLoaded() { InvalidateDisplayList(); }
  void ApplyAutoCentering();
  void ApplyAutoScaling();
  // Runs a reader of the file name's format over the stream, with the scene's change
  // notifications held.
  void ReadWithFormat(const std::string& fileName, TStream& stream);

 private:
  // Releases what was drawn with the old library and links the new one.
  void ReplaceLibrary(TGLMaterialLibrary*& field, TGLMaterialLibrary* library);

  TMeshNormalsOrientation normalsOrientation_ = mnoDefault;
  TGLMaterialLibrary* materialLibrary_ = nullptr;
  TGLMaterialLibrary* lightmapLibrary_ = nullptr;
  THomogVector axisAlignedDimensionsCache_{-1, -1, -1, -1};
  bool useMeshMaterials_ = true;
  bool overlaySkeleton_ = false;
  std::uint8_t autoCentering_ = 0;
  std::unique_ptr<TGLCoordinates> autoScaling_;
  bool materialLibraryCachesPrepared_ = false;
  std::unique_ptr<TGLBaseMeshConnectivity> connectivity_;
  std::string lastLoadedFilename_;
  std::unique_ptr<TMeshObjectList> meshObjects_;
  std::unique_ptr<TSkeleton> skeleton_;
};

class TGLFreeForm : public TGLBaseMesh {
 public:
  explicit TGLFreeForm(TComponent* owner);
  ~TGLFreeForm() override;
  const char* ClassName() const override { return "TGLFreeForm"; }
  TGLBaseSceneObject* NewInstance(TComponent* owner) const override {
    return new TGLFreeForm(owner);
  }
};

}  // namespace gl3d
