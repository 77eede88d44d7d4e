// The mesh component: loading through the format registry, auto-scaling and centring,
// bounds and rays, material caches and rendering; and the free form.
#include "render3d/assets/glmesh.h"

#include <cmath>
#include <limits>

#include "render3d/assets/glbasemeshsilhouette.h"
#include "render3d/opengl/glstate.h"
#include "render3d/opengl/xopengl.h"
#include "render3d/scene/glscenebuffer.h"

namespace gl3d {

TGLBaseMesh::TGLBaseMesh(TComponent* owner)
    : TGLSceneObject(owner),
      autoScaling_(std::make_unique<TGLCoordinates>(this, THomogVector{1, 1, 1, 1}, csPoint)),
      meshObjects_(std::make_unique<TMeshObjectList>(this)),
      skeleton_(std::make_unique<TSkeleton>(this)) {
  // Drawing a model changes texture units and arrays: the state cache is reset after it.
  SetObjectStyle(ObjectStyle() | sfResetsStates);
}

// Connectivity goes first. The material cache is dropped while the mesh objects still exist, since
// DropMaterialCache reaches them through meshObjects_.
TGLBaseMesh::~TGLBaseMesh() {
  connectivity_.reset();
  DropMaterialCache();
  skeleton_.reset();
  meshObjects_.reset();
  autoScaling_.reset();
}

void TGLBaseMesh::SetNormalsOrientation(TMeshNormalsOrientation value) {
  if (value == normalsOrientation_) return;
  normalsOrientation_ = value;
  InvalidateDisplayList();
}

// ReleaseDisplayList runs while the field still names the old library, so the override releases
// that library's materials. The free notification then moves to the new library, so destroying it
// reaches Notification.
void TGLBaseMesh::ReplaceLibrary(TGLMaterialLibrary*& field, TGLMaterialLibrary* library) {
  if (field) {
    ReleaseDisplayList();
    TComponent::RemoveFreeNotification(field);
  }
  field = library;
  if (field) FreeNotification(field);
  InvalidateDisplayList();
}

void TGLBaseMesh::SetMaterialLibrary(TGLMaterialLibrary* library) {
  if (library == materialLibrary_) return;
  // The cache was built from the old library, so it is dropped before the switch.
  DropMaterialCache();
  ReplaceLibrary(materialLibrary_, library);
}

void TGLBaseMesh::SetLightmapLibrary(TGLMaterialLibrary* library) {
  if (library != lightmapLibrary_) ReplaceLibrary(lightmapLibrary_, library);
}

void TGLBaseMesh::Notification(TComponent* component, TOperation operation) {
  if (operation == opRemove && (component == materialLibrary_ || component == lightmapLibrary_)) {
    // The library is being destroyed: its materials are gone already, so nothing of it is
    // released here; only the references to it are dropped.
    if (component == materialLibrary_) {
      DropMaterialCache();
      materialLibrary_ = nullptr;
    }
    if (component == lightmapLibrary_) lightmapLibrary_ = nullptr;
    // The qualified call skips this class's override, which would call ReleaseMaterials on the
    // library being destroyed.
    TGLSceneObject::ReleaseDisplayList();
    InvalidateDisplayList();
  }
  TGLSceneObject::Notification(component, operation);
}

void TGLBaseMesh::SetUseMeshMaterials(bool value) {
  if (value == useMeshMaterials_) return;
  useMeshMaterials_ = value;
  // Turning mesh materials off drops the cache, which RenderContent then neither uses nor
  // rebuilds.
  if (!value) DropMaterialCache();
  InvalidateDisplayList();
}

void TGLBaseMesh::SetOverlaySkeleton(bool value) {
  if (value == overlaySkeleton_) return;
  overlaySkeleton_ = value;
  PropagateChange(this);
}

void TGLBaseMesh::SetConnectivity(std::unique_ptr<TGLBaseMeshConnectivity> connectivity) {
  connectivity_ = std::move(connectivity);
}

// --- loading and saving ---

void TGLBaseMesh::ReadWithFormat(const std::string& fileName, TStream& stream) {
  // The reader class is chosen from the file name alone. The reader gets the mesh as its owner and
  // the mesh's normals orientation before it reads.
  const TVectorFileClass& readerClass = GetVectorFileFormats().FindFromFileName(fileName);
  std::unique_ptr<TVectorFile> reader = readerClass.create(this);
  reader->SetResourceName(fileName);
  PrepareVectorFile(*reader);
  TGLScene* scene = Scene();
  // EndChange is reached on both paths, so an exception from the reader never leaves the scene's
  // changes held.
  if (scene) scene->BeginChange();
  try {
    reader->LoadFromStream(stream);
  } catch (...) {
    if (scene) scene->EndChange();
    throw;
  }
  if (scene) scene->EndChange();
}

void TGLBaseMesh::LoadFromFile(const std::string& fileName) {
  // The name is cleared first so that only a load that returns normally sets it. An empty name
  // returns here with the mesh unchanged.
  lastLoadedFilename_.clear();
  if (fileName.empty()) return;
  std::unique_ptr<TStream> stream = CreateFileStream(fileName, fmOpenRead | fmShareDenyWrite);
  LoadFromStream(fileName, *stream);
  lastLoadedFilename_ = fileName;
}

void TGLBaseMesh::LoadFromStream(const std::string& fileName, TStream& stream) {
  lastLoadedFilename_.clear();
  if (fileName.empty()) return;
  // The reader fills empty lists; the mesh's own are put back if it fails.
  DropMaterialCache();
  // Fresh empty lists are swapped in for the reader. The old ones wait in previousMeshes and
  // previousSkeleton and are swapped back on any exception; after a successful read they are
  // destroyed at scope end.
  auto previousMeshes = std::make_unique<TMeshObjectList>(this);
  auto previousSkeleton = std::make_unique<TSkeleton>(this);
  std::swap(meshObjects_, previousMeshes);
  std::swap(skeleton_, previousSkeleton);
  try {
    ReadWithFormat(fileName, stream);
  } catch (...) {
    std::swap(meshObjects_, previousMeshes);
    std::swap(skeleton_, previousSkeleton);
    throw;
  }
  lastLoadedFilename_ = fileName;
  // Scaling runs before centring, so the centring offset is measured on the scaled vertices.
  ApplyAutoScaling();
  ApplyAutoCentering();
  MeshLoaded();
}

void TGLBaseMesh::MergeFromFile(const std::string& fileName) {
  if (fileName.empty()) return;
  std::unique_ptr<TStream> stream = CreateFileStream(fileName, fmOpenRead | fmShareDenyWrite);
  MergeFromStream(fileName, *stream);
}

void TGLBaseMesh::MergeFromStream(const std::string& fileName, TStream& stream) {
  if (fileName.empty()) return;
  DropMaterialCache();
  // Trace: the mesh holds A, and an empty list takes its place while the reader fills it with B. A
  // then gets B's items appended and goes back into place. The skeleton is left as it was.
  auto present = std::make_unique<TMeshObjectList>(this);
  std::swap(meshObjects_, present);
  try {
    ReadWithFormat(fileName, stream);
  } catch (...) {
    std::swap(meshObjects_, present);
    throw;
  }
  present->AppendItemsOf(*meshObjects_);
  std::swap(meshObjects_, present);
  MeshLoaded();
}

void TGLBaseMesh::SaveToFile(const std::string& fileName) {
  if (fileName.empty()) return;
  std::unique_ptr<TStream> stream = CreateFileStream(fileName, fmCreate);
  SaveToStream(fileName, *stream);
}

void TGLBaseMesh::SaveToStream(const std::string& fileName, TStream& stream) {
  if (fileName.empty()) return;
  const TVectorFileClass& readerClass = GetVectorFileFormats().FindFromFileName(fileName);
  // The writer comes from the same registry and extension lookup as the readers.
  std::unique_ptr<TVectorFile> writer = readerClass.create(this);
  writer->SetResourceName(fileName);
  PrepareVectorFile(*writer);
  writer->SaveToStream(stream);
}

void TGLBaseMesh::ApplyAutoScaling() {
  const THomogVector s = autoScaling_->AsVector();
  // An all-ones factor changes nothing, so the walk is skipped; (2, 1, 1) doubles every x
  // coordinate.
  if (s.x == 1 && s.y == 1 && s.z == 1) return;
  for (int i = 0; i < meshObjects_->Count(); ++i)
    meshObjects_->ItemAt(i)->Vertices().ScaleComponents({s.x, s.y, s.z});
}

void TGLBaseMesh::ApplyAutoCentering() {
  TAffineVector delta{};
  // The barycenter takes precedence over the axis flags. With no flag set, delta stays zero and
  // the translation moves nothing.
  if (autoCentering_ & macUseBarycenter) {
    delta = AffineNegate(Barycenter());
  } else if (autoCentering_ & (macCenterX | macCenterY | macCenterZ)) {
    TAffineVector min, max;
    GetExtents(min, max);
    // A mesh without vertices has no centre to move.
    if (min.x > max.x) return;
    const std::uint8_t flags[3] = {macCenterX, macCenterY, macCenterZ};
    for (int k = 0; k < 3; ++k)
      if (autoCentering_ & flags[k]) delta[k] = -(min[k] + max[k]) / 2;
  }
  meshObjects_->TranslateAll(delta);
}

// --- bounds and rays ---

void TGLBaseMesh::GetExtents(TAffineVector& min, TAffineVector& max) {
  // Starting at plus and minus infinity means a mesh without vertices returns min greater than
  // max, which callers use to detect an empty mesh.
  const float inf = std::numeric_limits<float>::infinity();
  min = {inf, inf, inf};
  max = {-inf, -inf, -inf};
  for (int i = 0; i < meshObjects_->Count(); ++i) {
    TAffineVector lo, hi;
    meshObjects_->ItemAt(i)->GetExtents(lo, hi);
    for (int k = 0; k < 3; ++k) {
      if (lo[k] < min[k]) min[k] = lo[k];
      if (hi[k] > max[k]) max[k] = hi[k];
    }
  }
}

TAffineVector TGLBaseMesh::Barycenter() {
  TAffineVector sum{};
  int count = 0;
  for (int i = 0; i < meshObjects_->Count(); ++i)
    meshObjects_->ItemAt(i)->AccumulateVertexSum(sum, count);
  // With no vertices the result is the origin, which avoids dividing by zero.
  if (count == 0) return {};
  return AffineScaled(sum, 1.0f / float(count));
}

THomogVector TGLBaseMesh::GetLocalHalfExtents() {
  // A negative x marks the cache stale; InvalidateDisplayList sets it.
  if (axisAlignedDimensionsCache_.x < 0) {
    TAffineVector min, max;
    GetExtents(min, max);
    THomogVector half{};
    if (min.x <= max.x)
      for (int k = 0; k < 3; ++k) half[k] = std::max(std::fabs(min[k]), std::fabs(max[k]));
    axisAlignedDimensionsCache_ = half;
  }
  return axisAlignedDimensionsCache_;
}

bool TGLBaseMesh::IntersectRay(const THomogVector& rayStart, const THomogVector& rayVector,
                               THomogVector* hitPoint, THomogVector* hitNormal) {
  // The start is converted as a point (w = 1) and the direction as a vector (w = 0), so
  // translation moves only the start.
  const THomogVector localStart = WorldToLocal({rayStart.x, rayStart.y, rayStart.z, 1});
  const THomogVector localVector = WorldToLocal({rayVector.x, rayVector.y, rayVector.z, 0});
  std::unique_ptr<TAffineVectorList> triangles = meshObjects_->TriangleVertexList(nullptr, nullptr);
  bool found = false;
  double bestDistance = 0;
  THomogVector bestPoint, bestNormal;
  // Each three consecutive entries form one triangle; a trailing incomplete triangle is skipped.
  for (int i = 0; i + 2 < triangles->Count(); i += 3) {
    THomogVector point, normal;
    if (!RayIntersectsTriangle(localStart, localVector, triangles->GetItem(i),
                               triangles->GetItem(i + 1), triangles->GetItem(i + 2), &point,
                               &normal))
      continue;
    const double distance = HomogDistanceSquaredXYZ(localStart, point);
    // The hit nearest the local start wins. Comparing squared distances keeps the same order
    // without a square root.
    if (!found || distance < bestDistance) {
      found = true;
      bestDistance = distance;
      bestPoint = point;
      bestNormal = normal;
    }
  }
  // On a miss, the output pointers are left untouched.
  if (!found) return false;
  if (hitPoint) *hitPoint = LocalToWorld({bestPoint.x, bestPoint.y, bestPoint.z, 1});
  if (hitNormal) {
    *hitNormal = LocalToWorld({bestNormal.x, bestNormal.y, bestNormal.z, 0});
    // Inverted meshes report the normal flipped, matching the inverted winding they are drawn
    // with.
    if (normalsOrientation_ == mnoInvert) HomogNegateInPlace(*hitNormal);
  }
  return true;
}

std::unique_ptr<TGLSilhouette> TGLBaseMesh::BuildSilhouette(
    const TGLSilhouetteParameters& parameters) {
  std::unique_ptr<TGLSilhouette> silhouette;
  // Without a stored connectivity, a temporary one is built from this mesh on every call and
  // discarded afterwards.
  if (connectivity_) {
    connectivity_->CreateSilhouette(parameters, silhouette, false);
  } else {
    TGLBaseMeshConnectivity connectivity(*this);
    connectivity.CreateSilhouette(parameters, silhouette, false);
  }
  return silhouette;
}

void TGLBaseMesh::Assign(const TPersistent* source) {
  // A source that is not a mesh goes straight to the base Assign.
  if (auto* mesh = dynamic_cast<const TGLBaseMesh*>(source)) {
    skeleton_->ClearContents();
    normalsOrientation_ = mesh->normalsOrientation_;
    // The libraries go through their setters, so the old ones are released and the free
    // notifications moved.
    SetMaterialLibrary(mesh->materialLibrary_);
    SetLightmapLibrary(mesh->lightmapLibrary_);
    axisAlignedDimensionsCache_ = mesh->axisAlignedDimensionsCache_;
    useMeshMaterials_ = mesh->useMeshMaterials_;
    overlaySkeleton_ = mesh->overlaySkeleton_;
    IgnoreMissingTextures = mesh->IgnoreMissingTextures;
    autoCentering_ = mesh->autoCentering_;
    autoScaling_->Assign(mesh->autoScaling_.get());
    skeleton_->Assign(mesh->skeleton_.get());
    // Global bone matrices are recomputed after the copy, so the skeleton can be used before any
    // animation step.
    skeleton_->RootBones().ComputeGlobalMatrices();
    meshObjects_->Assign(mesh->meshObjects_.get());
  }
  TGLSceneObject::Assign(source);
}

// --- drawing ---

void TGLBaseMesh::CacheMaterials() {
  // Dropping first keeps a second cache from being stacked on the first.
  DropMaterialCache();
  meshObjects_->CacheMaterials(materialLibrary_);
  materialLibraryCachesPrepared_ = true;
}

void TGLBaseMesh::DropMaterialCache() {
  // The flag avoids walking the objects when no cache exists.
  if (!materialLibraryCachesPrepared_) return;
  meshObjects_->DropMaterialCache();
  materialLibraryCachesPrepared_ = false;
}

void TGLBaseMesh::PrepareDrawing(TRenderContextInfo& rci) {
  meshObjects_->PrepareDrawing(rci);
  if (lightmapLibrary_) lightmapLibrary_->Materials().PrepareTextures();
}

void TGLBaseMesh::DrawGeometry(TRenderContextInfo& rci) { meshObjects_->Draw(rci); }

void TGLBaseMesh::RenderContent(TRenderContextInfo& rci, bool drawSelf, bool drawChildren) {
  // The second texture unit belongs to the lightmaps while this mesh draws.
  struct TLightmapUnit {
    // Each guard struct undoes its change when its scope ends, also when drawing throws. This one
    // lasts until the function returns, so the second unit stays forbidden while the children
    // render too.
    bool forbidden;
    ~TLightmapUnit() {
      if (forbidden) AllowSecondTextureUnit();
    }
  } lightmapUnit{lightmapLibrary_ != nullptr};
  if (lightmapUnit.forbidden) ForbidSecondTextureUnit();

  if (drawSelf) {
    if (Scene()) Scene()->SetRenderedObject(this);
    struct TWinding {
      TRenderContextInfo& rci;
      bool inverted;
      ~TWinding() {
        if (inverted) rci.States->InvertFrontFace();
      }
    } winding{rci, normalsOrientation_ == mnoInvert && rci.States};
    if (winding.inverted) rci.States->InvertFrontFace();
    // NoMaterials draws the geometry bare: no material, no libraries and no preparation.
    if (rci.NoMaterials) {
      DrawSelf(rci);
    } else {
      struct TLibraries {
        TRenderContextInfo& rci;
        ~TLibraries() {
          rci.MeshMaterialLibrary = nullptr;
          rci.LightmapLibrary = nullptr;
        }
      } libraries{rci};
      if (useMeshMaterials_ && materialLibrary_) {
        rci.MeshMaterialLibrary = materialLibrary_;
        if (!materialLibraryCachesPrepared_) CacheMaterials();
      } else {
        rci.MeshMaterialLibrary = nullptr;
      }
      rci.LightmapLibrary = lightmapLibrary_;
      // Preparation runs when compiling a group, or when no valid display list exists and the
      // object is not drawn immediately.
      if (rci.CompilingGroup || (!HasValidDisplayList() && !(ObjectStyle() & sfImmediate)))
        PrepareDrawing(rci);
      Material().ApplyToRenderState(rci);
      // The material may need several passes: RevertRenderState returns true to ask for another
      // DrawSelf.
      do {
        DrawSelf(rci);
      } while (Material().RevertRenderState(rci));
    }
  }
  if (drawChildren && GetChildCount() > 0) RenderChildRange(0, GetChildCount() - 1, rci);
}

void TGLBaseMesh::ReleaseDisplayList() {
  // Both libraries release their materials before the base releases the display list.
  if (materialLibrary_) materialLibrary_->ReleaseMaterials();
  if (lightmapLibrary_) lightmapLibrary_->ReleaseMaterials();
  TGLSceneObject::ReleaseDisplayList();
}

void TGLBaseMesh::InvalidateDisplayList() {
  // Marks the half-extents stale for GetLocalHalfExtents and drops the material cache before the
  // face groups are prepared again.
  axisAlignedDimensionsCache_.x = -1;
  DropMaterialCache();
  meshObjects_->PrepareFaceGroups();
  TGLSceneObject::InvalidateDisplayList();
}

// --- the free form ---

TGLFreeForm::TGLFreeForm(TComponent* owner) : TGLBaseMesh(owner) { SetUseMeshMaterials(true); }

TGLFreeForm::~TGLFreeForm() = default;

}  // namespace gl3d
