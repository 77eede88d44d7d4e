// Mesh objects, morph targets and their lists: geometry operations, archives and drawing.
// The face groups are in facegroups.cpp.
#include "render3d/assets/meshobjects.h"

#include <algorithm>
#include <limits>

#include "render3d/assets/meshutils.h"
#include "render3d/assets/skeleton.h"
#include "render3d/assets/vectorfile.h"
#include "render3d/opengl/glbinding.h"
#include "render3d/opengl/glcalls.h"
#include "render3d/opengl/glstate.h"
#include "render3d/opengl/xopengl.h"
#include "render3d/scene/glmaterial.h"

namespace gl3d {

namespace {

// Archives name these classes: they are registered whenever the mesh objects are linked in.
struct TRegisterClasses {
  // Runs during static initialisation, so the classes are registered before any archive is read.
  TRegisterClasses() { RegisterVectorFileObjectClasses(); }
} registerClasses;

// Raises for a version outside 0..highest. The version is returned so that callers can branch on
// older layouts.
int ReadVersion(TVirtualReader& reader, const TPersistentObject& object, int highest) {
  const int version = reader.ReadInteger();
  if (version < 0 || version > highest) object.RaiseArchiveVersionError(version);
  return version;
}

// Archives the "options size" of a byte set: the one byte that fits is kept, the rest skipped.
std::uint8_t ReadOptionsByte(TVirtualReader& reader, const char* className) {
  // The size is checked against what remains in the reader before the buffer is allocated. Size 4
  // reads four bytes and keeps the first; size 0 reads nothing and gives 0.
  const int size = reader.ReadInteger();
  if (size < 0)
    throw EFilerException(std::string(className) + " : negative options size in archive");
  reader.CheckAvailable(size);
  std::string bytes(size_t(size), '\0');
  if (size > 0) reader.Read(bytes.data(), bytes.size());
  return size > 0 ? std::uint8_t(bytes[0]) : 0;
}

}  // namespace

// --- TBaseMeshObject ---

void TBaseMeshObject::WriteToArchive(TVirtualWriter& writer) const {
  // Layout version 1. The visible flag was added after version 0, and ReadFromArchive must read
  // fields in this same order.
  TPersistentObject::WriteToArchive(writer);
  writer.WriteInteger(1);
  writer.WriteString(name_);
  vertices_.WriteToArchive(writer);
  normals_.WriteToArchive(writer);
  writer.WriteBoolean(visible_);
}

// All fields are read into locals first. A throw anywhere before the assignments leaves the name,
// lists and flag untouched.
void TBaseMeshObject::ReadFromArchive(TVirtualReader& reader) {
  TPersistentObject::ReadFromArchive(reader);
  const int version = ReadVersion(reader, *this, 1);
  std::string name = reader.ReadString();
  TAffineVectorList vertices, normals;
  vertices.ReadFromArchive(reader);
  normals.ReadFromArchive(reader);
  // Version 0 archives carry no visible flag, so they load as visible.
  const bool visible = version >= 1 ? reader.ReadBoolean() : true;
  name_ = std::move(name);
  vertices_.Assign(&vertices);
  normals_.Assign(&normals);
  visible_ = visible;
}

void TBaseMeshObject::ClearGeometry() {
  vertices_.Clear();
  normals_.Clear();
}

// Adds to running totals, so several objects can be summed before a caller divides.
void TBaseMeshObject::AccumulateVertexSum(TAffineVector& sum, int& count) const {
  AffineAddInPlace(sum, vertices_.Sum());
  count += vertices_.Count();
}

void TBaseMeshObject::TranslateVertices(const TAffineVector& delta) {
  vertices_.TranslateAll(delta);
}

// The base class ignores both output lists and returns only a copy of its vertices.
std::unique_ptr<TAffineVectorList> TBaseMeshObject::TriangleVertexList(TAffineVectorList*,
                                                                       TAffineVectorList*) {
  auto list = std::make_unique<TAffineVectorList>();
  list->Assign(&vertices_);
  return list;
}

// --- TMeshObject ---

TMeshObject::TMeshObject(TMeshObjectList* owner)
    : owner_(this, owner), faceGroups_(std::make_unique<TFaceGroups>(this)) {}

// Written as version 2. The options byte goes out as a size of 1 followed by one byte, the form
// ReadOptionsByte expects.
void TMeshObject::WriteToArchive(TVirtualWriter& writer) const {
  TBaseMeshObject::WriteToArchive(writer);
  writer.WriteInteger(2);
  texCoords_.WriteToArchive(writer);
  lightMapTexCoords_.WriteToArchive(writer);
  colors_.WriteToArchive(writer);
  faceGroups_->WriteToArchive(writer);
  writer.WriteInteger(mode_);
  writer.WriteInteger(1);
  writer.Write(&renderingOptions_, 1);
  writer.WriteInteger(int(extraTexCoords_.size()));
  for (const auto& list : extraTexCoords_) list->WriteToArchive(writer);
  writer.WriteInteger(texCoordsUnit2_);
  writer.WriteInteger(texCoordsUnit1_);
}

// Version 0 has no lightmap coordinates. Versions below 2 have no extra lists and keep units 2 and
// 1.
void TMeshObject::ReadFromArchive(TVirtualReader& reader) {
  TBaseMeshObject::ReadFromArchive(reader);
  const int version = ReadVersion(reader, *this, 2);
  TAffineVectorList texCoords;
  TTexPointList lightMapTexCoords;
  TVectorList colors;
  texCoords.ReadFromArchive(reader);
  if (version >= 1) lightMapTexCoords.ReadFromArchive(reader);
  colors.ReadFromArchive(reader);
  TFaceGroups faceGroups;
  faceGroups.ReadFromArchive(reader);
  const int mode = reader.ReadInteger();
  if (mode < momTriangles || mode > momFaceGroups)
    throw EFilerException("TMeshObject : unknown mode " + std::to_string(mode) + " in archive");
  const std::uint8_t options = ReadOptionsByte(reader, "TMeshObject");
  std::vector<std::unique_ptr<TVectorList>> extra;
  int unit2 = 2, unit1 = 1;
  if (version >= 2) {
    const int count = reader.ReadInteger();
    if (count < 0)
      throw EFilerException("TMeshObject : negative texture-coordinate list count in archive");
    // Bounds the count by the bytes left, so a corrupt count cannot trigger a huge loop of
    // allocations.
    reader.CheckAvailable(count);  // every list takes at least one byte
    for (int i = 0; i < count; ++i) {
      extra.push_back(std::make_unique<TVectorList>());
      extra.back()->ReadFromArchive(reader);
    }
    unit2 = reader.ReadInteger();
    unit1 = reader.ReadInteger();
  }
  // Everything was read: the fields change together.
  texCoords_.Assign(&texCoords);
  lightMapTexCoords_.Assign(&lightMapTexCoords);
  colors_.Assign(&colors);
  faceGroups_->TakeItemsOf(faceGroups);
  mode_ = TMeshObjectMode(mode);
  renderingOptions_ = options;
  extraTexCoords_ = std::move(extra);
  texCoordsUnit2_ = unit2;
  texCoordsUnit1_ = unit1;
  // Every face group is checked against the lists just assigned.
  for (int i = 0; i < faceGroups_->Count(); ++i)
    if (!faceGroups_->ItemAt(i)->IndicesFit(*this))
      throw EFilerException("TMeshObject : face group " + std::to_string(i) + " of " + Name() +
                            " indexes outside the mesh's lists");
}

// Grows on demand. Asking for index 2 on an empty vector appends three empty lists and returns the
// last.
TVectorList& TMeshObject::ExtraTexCoords(int index) {
  while (int(extraTexCoords_.size()) <= index)
    extraTexCoords_.push_back(std::make_unique<TVectorList>());
  return *extraTexCoords_[size_t(index)];
}

void TMeshObject::ClearGeometry() {
  TBaseMeshObject::ClearGeometry();
  faceGroups_->Clear();
  colors_.Clear();
  texCoords_.Clear();
  lightMapTexCoords_.Clear();
  for (auto& list : extraTexCoords_) list->Clear();
}

void TMeshObject::GetExtents(TAffineVector& min, TAffineVector& max) const {
  Vertices().GetExtents(min, max);
}

// Tests against the axis-aligned box, with points on the faces counting as inside.
bool TMeshObject::ContainsPoint(const TAffineVector& point) const {
  TAffineVector min, max;
  GetExtents(min, max);
  for (int k = 0; k < 3; ++k)
    if (point[k] < min[k] || point[k] > max[k]) return false;
  return true;
}

// Triangles use whole triples: 7 vertices give 2. A strip of n vertices gives n-2 triangles, so 5
// give 3, and fewer than 3 give 0.
int TMeshObject::TriangleCount() const {
  switch (mode_) {
    case momTriangles: return Vertices().Count() / 3;
    case momTriangleStrip: return std::max(Vertices().Count() - 2, 0);
    case momFaceGroups: {
      int count = 0;
      for (int i = 0; i < faceGroups_->Count(); ++i)
        count += faceGroups_->ItemAt(i)->TriangleCount();
      return count;
    }
  }
  return 0;
}

// In triangle mode a vertex count that is not a multiple of 3 leaves the list empty, yet texture
// coordinates and normals are still copied. Strips are expanded to separate triangles, and face
// groups append their own.
std::unique_ptr<TAffineVectorList> TMeshObject::TriangleVertexList(TAffineVectorList* texCoords,
                                                                   TAffineVectorList* normals) {
  auto list = std::make_unique<TAffineVectorList>();
  switch (mode_) {
    case momTriangles:
      if (Vertices().Count() % 3 == 0) list->Assign(&Vertices());
      if (texCoords) texCoords->Assign(&texCoords_);
      if (normals) normals->Assign(&Normals());
      return list;
    case momTriangleStrip:
      StripToTriangleList(Vertices(), *list);
      if (texCoords) StripToTriangleList(texCoords_, *texCoords);
      if (normals) StripToTriangleList(Normals(), *normals);
      return list;
    case momFaceGroups:
      faceGroups_->AddToTriangleLists(list.get(), texCoords, normals);
      return list;
  }
  return nullptr;
}

// Non-empty, with at least one item per vertex. For example, 10 vertices and 8 normals do not
// qualify, so the normal array stays disabled rather than being read past its end.
bool TMeshObject::Covers(const TBaseList& list) const {
  return list.Count() > 0 && list.Count() >= Vertices().Count();
}

// When the arrays are already declared, only the texture-coordinate pointer is redone, and only if
// the mapping units changed. A stride of one TAffineVector with 2 components reads s and t from
// each 3-float item.
void TMeshObject::DeclareArrays(TRenderContextInfo& rci, bool evenIfAlreadyDeclared) {
  if (!evenIfAlreadyDeclared && arraysDeclared_) {
    // Only the texture-coordinate array follows the units the mapping mode addresses.
    if (!rci.NoMaterials && rci.Pass != rpPicking && Covers(texCoords_) &&
        lastXOpenGLTexMapping_ != GetTexCoordMappingUnits()) {
      CrossEnableClientStateProc(GL_TEXTURE_COORD_ARRAY);
      CrossTexCoordPointerProc(2, GL_FLOAT, sizeof(TAffineVector), texCoords_.List());
      lastXOpenGLTexMapping_ = GetTexCoordMappingUnits();
    }
    return;
  }
  // Records each enabled array once, so ReleaseArrays disables exactly these arrays.
  auto enableArray = [this](GLenum array) {
    GL().glEnableClientState(array);
    if (std::find(enabledClientArrays_.begin(), enabledClientArrays_.end(), array) ==
        enabledClientArrays_.end())
      enabledClientArrays_.push_back(array);
  };
  if (Vertices().Count() > 0) {
    enableArray(GL_VERTEX_ARRAY);
    GL().glVertexPointer(3, GL_FLOAT, 0, Vertices().List());
  } else {
    GL().glDisableClientState(GL_VERTEX_ARRAY);
  }
  // Without materials, only positions are fed.
  if (rci.NoMaterials) {
    GL().glDisableClientState(GL_NORMAL_ARRAY);
    GL().glDisableClientState(GL_COLOR_ARRAY);
    CrossDisableClientStateProc(GL_TEXTURE_COORD_ARRAY);
  } else {
    if (Covers(Normals())) {
      enableArray(GL_NORMAL_ARRAY);
      GL().glNormalPointer(GL_FLOAT, 0, Normals().List());
    } else {
      GL().glDisableClientState(GL_NORMAL_ARRAY);
    }
    if (Covers(colors_)) {
      enableArray(GL_COLOR_ARRAY);
      GL().glColorPointer(4, GL_FLOAT, 0, colors_.List());
    } else {
      GL().glDisableClientState(GL_COLOR_ARRAY);
    }
    if (Covers(texCoords_)) {
      CrossEnableClientStateProc(GL_TEXTURE_COORD_ARRAY);
      CrossTexCoordPointerProc(2, GL_FLOAT, sizeof(TAffineVector), texCoords_.List());
    } else {
      CrossDisableClientStateProc(GL_TEXTURE_COORD_ARRAY);
    }
    // Lightmap coordinates go to unit 1 with 2 components, and extra list k goes to unit k with 4.
    // The client unit is then reset to 0 so later texture-coordinate calls target unit 0.
    if (GLCaps.ARB_multitexture && GL().glClientActiveTextureARB) {
      if (Covers(lightMapTexCoords_)) {
        GL().glClientActiveTextureARB(GL_TEXTURE1_ARB);
        GL().glTexCoordPointer(2, GL_FLOAT, sizeof(TTexPoint), lightMapTexCoords_.List());
        GL().glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        lightMapArrayEnabled_ = true;
      }
      for (size_t k = 0; k < extraTexCoords_.size(); ++k) {
        if (!Covers(*extraTexCoords_[k])) continue;
        extraArraysEnabled_.push_back(GLenum(GL_TEXTURE0_ARB + k));
        GL().glClientActiveTextureARB(GLenum(GL_TEXTURE0_ARB + k));
        GL().glTexCoordPointer(4, GL_FLOAT, sizeof(THomogVector), extraTexCoords_[k]->List());
        GL().glEnableClientState(GL_TEXTURE_COORD_ARRAY);
      }
      GL().glClientActiveTextureARB(GL_TEXTURE0_ARB);
    }
  }
  // Locking covers every vertex and is skipped when lightmap coordinates exist.
  if (GLCaps.EXT_compiled_vertex_array && GL().glLockArraysEXT && lightMapTexCoords_.Count() == 0) {
    GL().glLockArraysEXT(0, Vertices().Count());
    arraysLocked_ = true;
  }
  // No lightmap is current after a fresh declaration.
  lastLightmapIndex_ = -1;
  arraysDeclared_ = true;
  // Picking does not record the mapping, so the next normal pass compares against the last
  // rendering pass.
  if (rci.Pass != rpPicking) lastXOpenGLTexMapping_ = GetTexCoordMappingUnits();
}

// Unlocking is checked apart from arraysDeclared_, so a lock is released even if the declared flag
// was already cleared.
void TMeshObject::ReleaseArrays(TRenderContextInfo& rci) {
  DisableLightmapUnit(rci);
  if (arraysLocked_) {
    GL().glUnlockArraysEXT();
    arraysLocked_ = false;
  }
  if (!arraysDeclared_) return;
  for (GLenum array : enabledClientArrays_) GL().glDisableClientState(array);
  enabledClientArrays_.clear();
  // The texture-coordinate array was enabled through the cross-unit procedure and is not in
  // enabledClientArrays_, so it is disabled here separately.
  if (!rci.NoMaterials && Covers(texCoords_)) CrossDisableClientStateProc(GL_TEXTURE_COORD_ARRAY);
  if (GLCaps.ARB_multitexture && GL().glClientActiveTextureARB) {
    if (lightMapArrayEnabled_) {
      GL().glClientActiveTextureARB(GL_TEXTURE1_ARB);
      GL().glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    }
    for (GLenum unit : extraArraysEnabled_) {
      GL().glClientActiveTextureARB(unit);
      GL().glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    }
    extraArraysEnabled_.clear();
    GL().glClientActiveTextureARB(GL_TEXTURE0_ARB);
  }
  lightMapArrayEnabled_ = false;
  arraysDeclared_ = false;
}

// This is a no-op without multitexture support or materials, or when the unit is already enabled.
// The active unit is returned to 0 afterwards.
void TMeshObject::EnableLightmapUnit(TRenderContextInfo& rci) {
  if (!GLCaps.ARB_multitexture || rci.NoMaterials || lightmapUnitEnabled_ ||
      !GL().glActiveTextureARB)
    return;
  GL().glActiveTextureARB(GL_TEXTURE1_ARB);
  GL().glEnable(GL_TEXTURE_2D);
  GL().glActiveTextureARB(GL_TEXTURE0_ARB);
  lightmapUnitEnabled_ = true;
}

void TMeshObject::DisableLightmapUnit(TRenderContextInfo&) {
  if (!lightmapUnitEnabled_) return;
  GL().glActiveTextureARB(GL_TEXTURE1_ARB);
  GL().glDisable(GL_TEXTURE_2D);
  GL().glActiveTextureARB(GL_TEXTURE0_ARB);
  lightmapUnitEnabled_ = false;
}

// Only face-group meshes drawn with a material library prepare textures, one call per group that
// has a cached material.
void TMeshObject::PrepareDrawing(TRenderContextInfo& rci) {
  if (mode_ != momFaceGroups || !rci.MeshMaterialLibrary) return;
  for (int i = 0; i < faceGroups_->Count(); ++i)
    if (TGLLibMaterial* material = faceGroups_->ItemAt(i)->MaterialCache())
      material->PrepareTexture();
}

// Draws in immediate mode, one vertex at a time. Normals and colours are sent only when their
// counts equal the vertex count exactly.
void TMeshObject::DrawVertexStream(TRenderContextInfo& rci) {
  const int n = Vertices().Count();
  if (n == 0) return;
  DeclareArrays(rci, false);
  GL().glBegin(mode_ == momTriangleStrip ? GL_TRIANGLE_STRIP : GL_TRIANGLES);
  const bool withNormals = Normals().Count() == n, withColors = colors_.Count() == n;
  const bool multi = GLCaps.ARB_multitexture && GL().glMultiTexCoord4fvARB;
  for (int i = 0; i < n; ++i) {
    if (withNormals) GL().glNormal3fv(&Normals().List()[i].x);
    if (withColors) GL().glColor4fv(&colors_.List()[i].x);
    // With extra lists, list 0 supplies unit 0 when multitexturing is available, and texCoords_ is
    // used otherwise. Lists 1 and up go to their own units, each only while it holds an item for
    // vertex i.
    if (!extraTexCoords_.empty()) {
      const TVectorList& unit0 = *extraTexCoords_[0];
      if (unit0.Count() > i && multi)
        GL().glMultiTexCoord4fvARB(GL_TEXTURE0_ARB, &unit0.List()[i].x);
      else if (texCoords_.Count() > i)
        CrossTexCoord2fvProc(&texCoords_.List()[i].x);
      for (size_t k = 1; k < extraTexCoords_.size() && multi; ++k)
        if (extraTexCoords_[k]->Count() > i)
          GL().glMultiTexCoord4fvARB(GLenum(GL_TEXTURE0_ARB + k), &extraTexCoords_[k]->List()[i].x);
    } else if (texCoords_.Count() == n) {
      CrossTexCoord2fvProc(&texCoords_.List()[i].x);
    }
    GL().glVertex3fv(&Vertices().List()[i].x);
  }
  GL().glEnd();
}

// Face groups are drawn either in consecutive runs of one material or gathered by material across
// the whole list. Culling is restored from rci afterwards.
void TMeshObject::DrawFaceGroupsByMaterial(TRenderContextInfo& rci) {
  const int count = faceGroups_->Count();
  if (!(renderingOptions_ & moroGroupByMaterial)) {
    // Consecutive groups with the same material share one application.
    int i = 0;
    while (i < count) {
      TFaceGroup* group = faceGroups_->ItemAt(i);
      TGLLibMaterial* material = group->MaterialCache();
      if (!material) {
        group->Draw(rci);
        ++i;
        continue;
      }
      int end = i + 1;
      while (end < count && faceGroups_->ItemAt(end)->MaterialCache() == material) ++end;
      material->Apply(rci);
      // A true result from UnApply asks for another pass over the same groups, as the outline
      // shader does.
      do {
        for (int j = i; j < end; ++j) faceGroups_->ItemAt(j)->Draw(rci);
      } while (material->UnApply(rci));
      i = end;
    }
  } else {
    // Every group of a material is drawn under one application of it, in every pass the
    // material asks for.
    static std::uint32_t passStamp = 0;
    const std::uint32_t stamp = ++passStamp;
    std::vector<TFaceGroup*> run;
    for (int i = 0; i < count; ++i) {
      TFaceGroup* group = faceGroups_->ItemAt(i);
      if (group->RenderPassStamp == stamp) continue;
      TGLLibMaterial* material = group->MaterialCache();
      run.clear();
      for (int j = i; j < count; ++j) {
        TFaceGroup* other = faceGroups_->ItemAt(j);
        if (other->RenderPassStamp == stamp || other->MaterialCache() != material) continue;
        other->RenderPassStamp = stamp;
        run.push_back(other);
      }
      if (material) material->Apply(rci);
      do {
        for (TFaceGroup* member : run) member->Draw(rci);
      } while (material && material->UnApply(rci));
    }
  }
  // Materials may change culling, so it is reset from the context after all groups are drawn.
  if (rci.BufferFaceCulling)
    rci.States->EnableState(stCullFace);
  else
    rci.States->DisableState(stCullFace);
}

// Clearing the flag makes the first DeclareArrays of this draw set up every array afresh.
void TMeshObject::Draw(TRenderContextInfo& rci) {
  arraysDeclared_ = false;
  lastXOpenGLTexMapping_ = 0;
  // With one colour per vertex, colour material lets the per-vertex colours drive ambient and
  // diffuse. The attribute push undoes this afterwards.
  const bool perVertexColors = colors_.Count() > 0 && colors_.Count() == Vertices().Count();
  if (perVertexColors) {
    GL().glPushAttrib(GL_ENABLE_BIT);
    GL().glEnable(GL_COLOR_MATERIAL);
    GL().glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
    if (rci.States) rci.States->ResetMaterialColors();
  }
  // The destructor runs on normal exit and on a throw alike. It pops the pushed attributes and
  // releases the arrays.
  struct TRestore {
    TMeshObject& self;
    TRenderContextInfo& rci;
    bool pop;
    ~TRestore() {
      if (pop) GL().glPopAttrib();
      self.ReleaseArrays(rci);
    }
  } restore{*this, rci, perVertexColors};
  switch (mode_) {
    case momTriangles:
    case momTriangleStrip: DrawVertexStream(rci); break;
    case momFaceGroups:
      // Without a library or state cache, groups draw in list order and no material is applied.
      if (rci.MeshMaterialLibrary && rci.States) {
        DrawFaceGroupsByMaterial(rci);
      } else {
        for (int i = 0; i < faceGroups_->Count(); ++i) faceGroups_->ItemAt(i)->Draw(rci);
      }
      break;
  }
}

// --- morph targets ---

void TMeshMorphTarget::WriteToArchive(TVirtualWriter& writer) const {
  TBaseMeshObject::WriteToArchive(writer);
  writer.WriteInteger(0);
}

// Only version 0 exists, and anything else raises.
void TMeshMorphTarget::ReadFromArchive(TVirtualReader& reader) {
  TBaseMeshObject::ReadFromArchive(reader);
  ReadVersion(reader, *this, 0);
}

void TMeshMorphTargetList::TranslateAll(const TAffineVector& delta) {
  for (int i = 0; i < Count(); ++i) ItemAt(i)->TranslateVertices(delta);
}

TMorphableMeshObject::TMorphableMeshObject(TMeshObjectList* owner)
    : TMeshObject(owner), morphTargets_(std::make_unique<TMeshMorphTargetList>(this)) {}

TMorphableMeshObject::~TMorphableMeshObject() = default;

void TMorphableMeshObject::WriteToArchive(TVirtualWriter& writer) const {
  TMeshObject::WriteToArchive(writer);
  writer.WriteInteger(0);
  morphTargets_->WriteToArchive(writer);
}

void TMorphableMeshObject::ReadFromArchive(TVirtualReader& reader) {
  TMeshObject::ReadFromArchive(reader);
  ReadVersion(reader, *this, 0);
  morphTargets_->ReadFromArchive(reader);
}

void TMorphableMeshObject::ClearGeometry() {
  TMeshObject::ClearGeometry();
  morphTargets_->Clear();
}

void TMorphableMeshObject::TranslateVertices(const TAffineVector& delta) {
  TMeshObject::TranslateVertices(delta);
  morphTargets_->TranslateAll(delta);
}

// Index 0 on a mesh with no targets is a no-op. A target with empty vertex or normal lists leaves
// the current list in place.
void TMorphableMeshObject::MorphTo(int index) {
  if (index == 0 && morphTargets_->Count() == 0) return;
  TMeshMorphTarget* target = morphTargets_->ItemAt(index);
  if (target->Vertices().Count() > 0) Vertices().Assign(&target->Vertices());
  if (target->Normals().Count() > 0) Normals().Assign(&target->Normals());
}

// Factors 0 and 1 copy a target exactly. Values in between blend from target1 at 0 towards target2
// at 1.
void TMorphableMeshObject::LerpMorph(int index1, int index2, float lerpFactor) {
  if (lerpFactor == 0) return MorphTo(index1);
  if (lerpFactor == 1) return MorphTo(index2);
  TMeshMorphTarget* target1 = morphTargets_->ItemAt(index1);
  TMeshMorphTarget* target2 = morphTargets_->ItemAt(index2);
  // Interpolation reads the second list item for item with the first.
  if (target2->Vertices().Count() < target1->Vertices().Count() ||
      target2->Normals().Count() < target1->Normals().Count())
    throw EListError("Morph targets " + std::to_string(index1) + " and " + std::to_string(index2) +
                     " of " + Name() + " differ in size");
  if (target1->Vertices().Count() > 0)
    Vertices().Lerp(target1->Vertices(), target2->Vertices(), lerpFactor);
  if (target1->Normals().Count() > 0) {
    Normals().Lerp(target1->Normals(), target2->Normals(), lerpFactor);
    // Interpolation shortens unit normals. Halfway between (1,0,0) and (0,1,0) is (0.5,0.5,0),
    // with length about 0.707.
    Normals().NormalizeAll();
  }
}

// --- the mesh object list ---

void TMeshObjectList::ReadFromArchive(TVirtualReader& reader) {
  // Bind-pose meshes are rebuilt only after every item has been read.
  TOwningList::ReadFromArchive(reader);
  for (int i = 0; i < Count(); ++i)
    if (auto* skinned = dynamic_cast<TSkeletonMeshObject*>(ItemAt(i)))
      skinned->PrepareBindPoseMeshes();
}

// Material caches are dropped before the groups holding them are freed.
void TMeshObjectList::Clear() {
  DropMaterialCache();
  FreeOwnedItems();
}

TMeshObject* TMeshObjectList::FindMeshByName(const std::string& name) const {
  for (int i = 0; i < Count(); ++i)
    if (ItemAt(i)->Name() == name) return ItemAt(i);
  return nullptr;
}

// With no objects the result stays inverted, min 1e30 above max -1e30.
void TMeshObjectList::GetExtents(TAffineVector& min, TAffineVector& max) const {
  min = {1e30f, 1e30f, 1e30f};
  max = {-1e30f, -1e30f, -1e30f};
  for (int i = 0; i < Count(); ++i) {
    TAffineVector lo, hi;
    ItemAt(i)->GetExtents(lo, hi);
    for (int k = 0; k < 3; ++k) {
      if (lo[k] < min[k]) min[k] = lo[k];
      if (hi[k] > max[k]) max[k] = hi[k];
    }
  }
}

void TMeshObjectList::TranslateAll(const TAffineVector& delta) {
  for (int i = 0; i < Count(); ++i) ItemAt(i)->TranslateVertices(delta);
}

// Each object fills its own temporaries, which are appended in the same order as its triangles.
// Objects returning null add nothing.
std::unique_ptr<TAffineVectorList> TMeshObjectList::TriangleVertexList(TAffineVectorList* texCoords,
                                                                       TAffineVectorList* normals) {
  auto all = std::make_unique<TAffineVectorList>();
  for (int i = 0; i < Count(); ++i) {
    TAffineVectorList objectTexCoords, objectNormals;
    std::unique_ptr<TAffineVectorList> triangles = ItemAt(i)->TriangleVertexList(
        texCoords ? &objectTexCoords : nullptr, normals ? &objectNormals : nullptr);
    if (!triangles) continue;
    all->AddList(triangles.get());
    if (texCoords) texCoords->AddList(&objectTexCoords);
    if (normals) normals->AddList(&objectNormals);
  }
  return all;
}

void TMeshObjectList::MorphTo(int index) {
  for (int i = 0; i < Count(); ++i)
    if (auto* morphable = dynamic_cast<TMorphableMeshObject*>(ItemAt(i))) morphable->MorphTo(index);
}

void TMeshObjectList::LerpMorph(int index1, int index2, float lerpFactor) {
  for (int i = 0; i < Count(); ++i)
    if (auto* morphable = dynamic_cast<TMorphableMeshObject*>(ItemAt(i)))
      morphable->LerpMorph(index1, index2, lerpFactor);
}

// The smallest target count among morphable objects. For example, 10 and 8 give 8, and no
// morphable object gives 0.
int TMeshObjectList::MorphTargetCount() const {
  int result = std::numeric_limits<int>::max();
  for (int i = 0; i < Count(); ++i)
    if (auto* morphable = dynamic_cast<TMorphableMeshObject*>(ItemAt(i)))
      result = std::min(result, morphable->MorphTargets().Count());
  return result == std::numeric_limits<int>::max() ? 0 : result;
}

// Hidden objects are skipped here and in Draw.
void TMeshObjectList::PrepareDrawing(TRenderContextInfo& rci) {
  for (int i = 0; i < Count(); ++i)
    if (ItemAt(i)->Visible()) ItemAt(i)->PrepareDrawing(rci);
}

void TMeshObjectList::Draw(TRenderContextInfo& rci) {
  for (int i = 0; i < Count(); ++i)
    if (ItemAt(i)->Visible()) ItemAt(i)->Draw(rci);
}

// Each face group looks up its material in the library. DropMaterialCache clears these links
// again.
void TMeshObjectList::CacheMaterials(TGLMaterialLibrary* library) {
  for (int i = 0; i < Count(); ++i) {
    TFaceGroups& groups = ItemAt(i)->FaceGroups();
    for (int j = 0; j < groups.Count(); ++j) groups.ItemAt(j)->AttachMaterialCache(library);
  }
}

void TMeshObjectList::DropMaterialCache() {
  for (int i = 0; i < Count(); ++i) ItemAt(i)->FaceGroups().DropMaterialCache();
}

void TMeshObjectList::PrepareFaceGroups() {
  for (int i = 0; i < Count(); ++i) {
    TFaceGroups& groups = ItemAt(i)->FaceGroups();
    for (int j = 0; j < groups.Count(); ++j) groups.ItemAt(j)->Prepare();
  }
}

}  // namespace gl3d
