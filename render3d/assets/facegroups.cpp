// Face groups: index lists over their mesh object's vertices, drawn with vertex arrays
// (TFGVertexIndexList) or in immediate mode (the two descendants), and turned into plain
// triangle lists for ray tests.
#include <algorithm>

#include "render3d/assets/meshobjects.h"
#include "render3d/assets/meshutils.h"
#include "render3d/opengl/glbinding.h"
#include "render3d/opengl/glcalls.h"
#include "render3d/opengl/glstate.h"
#include "render3d/opengl/xopengl.h"
#include "render3d/scene/glmaterial.h"

namespace gl3d {

namespace {

// Indexed by the face mode, so its order must follow the mode enumeration; ReadFaceMode keeps
// archived modes inside it.
constexpr GLenum kPrimitives[] = {GL_TRIANGLES, GL_TRIANGLE_STRIP, GL_TRIANGLES, GL_TRIANGLE_FAN,
                                  GL_QUADS};

// True when every index lies in 0 .. bound - 1.
bool IndicesWithin(const TIntegerList& indices, int bound) {
  const std::int32_t* p = indices.List();
  // An empty list passes; a bound of 0 fails any non-empty list, which is how a mesh with no
  // normals rejects vertex indices used for them.
  return std::all_of(p, p + indices.Count(),
                     [bound](std::int32_t i) { return i >= 0 && i < bound; });
}

// A parallel index list: empty (the vertex index serves) or one index per corner, each inside
// its target list.
bool ParallelIndicesFit(const TIntegerList& indices, int corners, int bound) {
  // A list longer than the corners is accepted and its extra entries are never read; for example,
  // 4 corners with 6 normal indices, all below the bound, fit.
  return indices.Count() == 0 || (indices.Count() >= corners && IndicesWithin(indices, bound));
}

int ReadFaceMode(TVirtualReader& reader, const char* className) {
  const int mode = reader.ReadInteger();
  // Rejected here, before the value can index kPrimitives when drawn.
  if (mode < fgmmTriangles || mode > fgmmQuads)
    throw EFilerException(std::string(className) + " : unknown face mode " + std::to_string(mode) +
                          " in archive");
  return mode;
}

void ReadVersionZero(TVirtualReader& reader, const TPersistentObject& object) {
  const int version = reader.ReadInteger();
  // Every descendant section so far is version 0; any other number aborts the read.
  if (version != 0) object.RaiseArchiveVersionError(version);
}

}  // namespace

// --- TFaceGroup ---

TMeshObject* TFaceGroup::MeshObject() const { return owner_.list ? owner_.list->Owner() : nullptr; }

void TFaceGroup::WriteToArchive(TVirtualWriter& writer) const {
  TPersistentObject::WriteToArchive(writer);
  // Version 0 carries only the material name; version 1 appends the lightmap index.
  // ReadFromArchive maps version 0 back to -1, so a group without a lightmap round-trips.
  if (lightMapIndex_ < 0) {
    writer.WriteInteger(0);
    writer.WriteString(materialName_);
  } else {
    writer.WriteInteger(1);
    writer.WriteString(materialName_);
    writer.WriteInteger(lightMapIndex_);
  }
}

void TFaceGroup::ReadFromArchive(TVirtualReader& reader) {
  TPersistentObject::ReadFromArchive(reader);
  const int version = reader.ReadInteger();
  if (version != 0 && version != 1) RaiseArchiveVersionError(version);
  // Read into locals so the fields change only after every read and the version check succeed.
  std::string name = reader.ReadString();
  const int lightMapIndex = version == 1 ? reader.ReadInteger() : -1;
  materialName_ = std::move(name);
  lightMapIndex_ = lightMapIndex;
}

void TFaceGroup::AttachMaterialCache(TGLMaterialLibrary* library) {
  // Null when there is no library or no material name; a name the library lacks gives whatever
  // LibMaterialByName returns.
  materialCache_ =
      library && !materialName_.empty() ? library->LibMaterialByName(materialName_) : nullptr;
}

void TFaceGroup::SelectLightmap(TRenderContextInfo& rci) {
  TMeshObject* mesh = MeshObject();
  if (!mesh || !GLCaps.ARB_multitexture || rci.NoMaterials || !rci.LightmapLibrary) return;
  // The mesh remembers the last lightmap applied across all its face groups, so consecutive groups
  // sharing an index bind nothing again.
  if (mesh->LastLightmapIndex() == lightMapIndex_) return;
  mesh->SetLastLightmapIndex(lightMapIndex_);
  // A negative index means no lightmap, so the second texture unit is switched off for this group.
  if (lightMapIndex_ < 0) {
    mesh->DisableLightmapUnit(rci);
    return;
  }
  BindLightmap(rci);
  mesh->EnableLightmapUnit(rci);
}

void TFaceGroup::BindLightmap(TRenderContextInfo& rci) {
  TGLLibMaterials& materials = rci.LightmapLibrary->Materials();
  // A lightmap index that the library does not hold binds nothing.
  if (lightMapIndex_ >= materials.Count() || !GL().glActiveTextureARB) return;
  TGLTexture& texture = materials.ItemAt(lightMapIndex_)->Material().Texture();
  // The lightmap lives on unit 1, modulating unit 0; the active unit is set back to 0 so later
  // texture calls reach the base texture.
  GL().glActiveTextureARB(GL_TEXTURE1_ARB);
  rci.States->BindTextureCached(1, GL_TEXTURE_2D, texture.EnsureHandle());
  GL().glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  GL().glActiveTextureARB(GL_TEXTURE0_ARB);
}

// --- TFGVertexIndexList ---

void TFGVertexIndexList::WriteToArchive(TVirtualWriter& writer) const {
  TFaceGroup::WriteToArchive(writer);
  // This section's own version number, written after the base section and checked by
  // ReadVersionZero on load.
  writer.WriteInteger(0);
  vertexIndices_.WriteToArchive(writer);
  writer.WriteInteger(mode_);
}

void TFGVertexIndexList::ReadFromArchive(TVirtualReader& reader) {
  TFaceGroup::ReadFromArchive(reader);
  ReadVersionZero(reader, *this);
  TIntegerList indices;
  indices.ReadFromArchive(reader);
  // The mode is validated before either field is assigned, so a bad archive leaves the index list
  // and mode as they were.
  const int mode = ReadFaceMode(reader, ClassName());
  vertexIndices_.Assign(&indices);
  mode_ = TFaceGroupMeshMode(mode);
}

bool TFGVertexIndexList::IndicesFit(const TMeshObject& mesh) const {
  return IndicesWithin(vertexIndices_, mesh.Vertices().Count());
}

// Examples: triangles with n = 7 give 2 (one index left over); a strip or fan with n = 5 gives 3,
// and with n < 2 gives 0; quads with n = 8 give 4.
int TFGVertexIndexList::TriangleCount() const {
  const int n = vertexIndices_.Count();
  switch (mode_) {
    case fgmmTriangles:
    case fgmmFlatTriangles: return n / 3;
    case fgmmTriangleStrip:
    case fgmmTriangleFan: return std::max(n - 2, 0);
    case fgmmQuads: return n / 2;
  }
  return 0;
}

void TFGVertexIndexList::Draw(TRenderContextInfo& rci) {
  TMeshObject* mesh = MeshObject();
  // Nothing is drawn when the list is empty, the group has no mesh, or an index falls outside the
  // vertex list, so glDrawElements never reads beyond the declared arrays.
  if (vertexIndices_.Count() == 0 || !mesh || !IndicesFit(*mesh)) return;
  // The arrays must be declared before the draw call; the lightmap is chosen next so it applies to
  // this draw.
  mesh->DeclareArrays(rci, false);
  SelectLightmap(rci);
  // The int32 list is passed as GL_UNSIGNED_INT; this relies on IndicesFit having proved every
  // index non-negative.
  GL().glDrawElements(kPrimitives[mode_], vertexIndices_.Count(), GL_UNSIGNED_INT,
                      vertexIndices_.List());
}

void TFGVertexIndexList::AppendTriangles(const TAffineVectorList& source,
                                         TAffineVectorList* destination,
                                         const TIntegerList& indices) const {
  // Fewer than 3 indices make no triangle, and a null destination means the caller does not want
  // this list.
  if (!destination || indices.Count() < 3) return;
  auto item = [&](int corner) -> TAffineVector {
    // An empty source list yields zero vectors, so the output list still gets one entry per
    // triangle corner and stays parallel to the vertex list.
    if (source.Count() == 0) return {};
    const int index = indices.GetItem(corner);
    // A bad index raises EListError rather than reading outside the list.
    if (index < 0 || index >= source.Count())
      throw EListError("Face index " + std::to_string(index) + " outside a list of " +
                       std::to_string(source.Count()));
    return source.GetItem(index);
  };
  const int count = indices.Count();
  switch (mode_) {
    case fgmmTriangles:
    case fgmmFlatTriangles:
      // Only whole triangles are taken: with count 7, the bound is 6 and i takes 0 and 3, giving
      // two triangles.
      for (int i = 0; i + 2 < (count / 3) * 3; i += 3)
        destination->AddThree(item(i), item(i + 1), item(i + 2));
      break;
    case fgmmTriangleStrip:
      if (source.Count() == 0)
        destination->AddZeroedItems(3 * (count - 2));
      else
        IndexedStripToTriangleList(source, indices, *destination);
      break;
    case fgmmTriangleFan:
      // As many triangles as the group's own vertex indices make.
      for (int i = 2; i < std::min(vertexIndices_.Count(), count); ++i)
        destination->AddThree(item(0), item(i - 1), item(i));
      break;
    case fgmmQuads:
      // Each quad (i, i+1, i+2, i+3) is split along its i to i+2 diagonal; a trailing partial quad
      // is dropped, so count 10 gives 2 quads and 4 triangles.
      for (int i = 0; i + 3 < count; i += 4) {
        destination->AddThree(item(i), item(i + 1), item(i + 2));
        destination->AddThree(item(i), item(i + 2), item(i + 3));
      }
      break;
  }
}

void TFGVertexIndexList::AddToTriangleLists(TAffineVectorList* vertices,
                                            TAffineVectorList* texCoords,
                                            TAffineVectorList* normals) {
  TMeshObject* mesh = MeshObject();
  if (!mesh) return;
  // All three lists use the same vertex indices, so the n-th entries of vertices, texture
  // coordinates and normals belong to the same triangle corner.
  AppendTriangles(mesh->Vertices(), vertices, vertexIndices_);
  AppendTriangles(mesh->TexCoords(), texCoords, vertexIndices_);
  AppendTriangles(mesh->Normals(), normals, vertexIndices_);
}

// --- TFGVertexNormalTexIndexList ---

void TFGVertexNormalTexIndexList::WriteToArchive(TVirtualWriter& writer) const {
  TFGVertexIndexList::WriteToArchive(writer);
  writer.WriteInteger(0);
  normalIndices_.WriteToArchive(writer);
  texCoordIndices_.WriteToArchive(writer);
}

void TFGVertexNormalTexIndexList::ReadFromArchive(TVirtualReader& reader) {
  TFGVertexIndexList::ReadFromArchive(reader);
  ReadVersionZero(reader, *this);
  TIntegerList normals, texCoords;
  normals.ReadFromArchive(reader);
  texCoords.ReadFromArchive(reader);
  normalIndices_.Assign(&normals);
  texCoordIndices_.Assign(&texCoords);
}

void TFGVertexNormalTexIndexList::AddCorner(int vertexIndex, int normalIndex, int texCoordIndex) {
  // Each corner adds one entry to all three lists, which keeps the parallel index lists the same
  // length as the vertex indices.
  VertexIndices().Add(vertexIndex);
  normalIndices_.Add(normalIndex);
  texCoordIndices_.Add(texCoordIndex);
}

bool TFGVertexNormalTexIndexList::IndicesFit(const TMeshObject& mesh) const {
  // Normals and texture coordinates are drawn only when the mesh has them.
  const int corners = VertexIndices().Count();
  // Each parallel list is checked only against an attribute list the mesh actually has.
  return TFGVertexIndexList::IndicesFit(mesh) &&
         (mesh.Normals().Count() == 0 ||
          ParallelIndicesFit(normalIndices_, corners, mesh.Normals().Count())) &&
         (mesh.TexCoords().Count() == 0 ||
          ParallelIndicesFit(texCoordIndices_, corners, mesh.TexCoords().Count()));
}

void TFGVertexNormalTexIndexList::Draw(TRenderContextInfo&) {
  TMeshObject* mesh = MeshObject();
  const TIntegerList& vertexIndices = VertexIndices();
  if (vertexIndices.Count() == 0 || !mesh || !IndicesFit(*mesh)) return;
  const TAffineVector* vertices = mesh->Vertices().List();
  const TAffineVector* normals = mesh->Normals().List();
  const TAffineVector* texCoords = mesh->TexCoords().List();
  // A mesh without normals (or with too few for the corners' vertices) is drawn without.
  const bool withNormals = normalIndices_.Count() > 0
                               ? mesh->Normals().Count() > 0
                               : IndicesWithin(vertexIndices, mesh->Normals().Count());
  const bool withTexCoords = texCoordIndices_.Count() > 0
                                 ? mesh->TexCoords().Count() > 0
                                 : IndicesWithin(vertexIndices, mesh->TexCoords().Count());
  GL().glBegin(kPrimitives[Mode()]);
  for (int j = 0; j < vertexIndices.Count(); ++j) {
    const int v = vertexIndices.GetItem(j);
    if (withNormals)
      GL().glNormal3fv(&normals[normalIndices_.Count() > 0 ? normalIndices_.GetItem(j) : v].x);
    if (withTexCoords)
      CrossTexCoord2fvProc(
          &texCoords[texCoordIndices_.Count() > 0 ? texCoordIndices_.GetItem(j) : v].x);
    // The vertex call comes last for each corner, because glVertex takes the normal and texture
    // coordinate set before it.
    GL().glVertex3fv(&vertices[v].x);
  }
  GL().glEnd();
}

void TFGVertexNormalTexIndexList::AddToTriangleLists(TAffineVectorList* vertices,
                                                     TAffineVectorList* texCoords,
                                                     TAffineVectorList* normals) {
  TMeshObject* mesh = MeshObject();
  if (!mesh) return;
  AppendTriangles(mesh->Vertices(), vertices, VertexIndices());
  AppendTriangles(mesh->TexCoords(), texCoords,
                  texCoordIndices_.Count() > 0 ? texCoordIndices_ : VertexIndices());
  AppendTriangles(mesh->Normals(), normals,
                  normalIndices_.Count() > 0 ? normalIndices_ : VertexIndices());
}

// --- TFGIndexTexCoordList ---

void TFGIndexTexCoordList::WriteToArchive(TVirtualWriter& writer) const {
  TFGVertexIndexList::WriteToArchive(writer);
  writer.WriteInteger(0);
  texCoords_.WriteToArchive(writer);
}

void TFGIndexTexCoordList::ReadFromArchive(TVirtualReader& reader) {
  TFGVertexIndexList::ReadFromArchive(reader);
  ReadVersionZero(reader, *this);
  TAffineVectorList texCoords;
  texCoords.ReadFromArchive(reader);
  texCoords_.Assign(&texCoords);
}

void TFGIndexTexCoordList::AddCorner(int vertexIndex, float s, float t) {
  // Texture coordinates are kept per corner rather than per vertex, with the third component 0.
  texCoords_.AddXYZ(s, t, 0);
  VertexIndices().Add(vertexIndex);
}

bool TFGIndexTexCoordList::IndicesFit(const TMeshObject& mesh) const {
  // Draw reads one texture coordinate per corner, so there must be at least as many as vertex
  // indices.
  return TFGVertexIndexList::IndicesFit(mesh) && texCoords_.Count() >= VertexIndices().Count();
}

void TFGIndexTexCoordList::Draw(TRenderContextInfo&) {
  TMeshObject* mesh = MeshObject();
  const TIntegerList& indices = VertexIndices();
  if (indices.Count() == 0 || !mesh || !IndicesFit(*mesh)) return;
  const int vertexCount = mesh->Vertices().Count();
  const TAffineVector* vertices = mesh->Vertices().List();
  const TAffineVector* normals = mesh->Normals().List();
  const THomogVector* colors = mesh->Colors().List();
  // Normals and colours are used only when the mesh has exactly one per vertex.
  const bool withNormals = mesh->Normals().Count() == vertexCount;
  const bool withColors = mesh->Colors().Count() == vertexCount;
  GL().glBegin(kPrimitives[Mode()]);
  for (int j = 0; j < indices.Count(); ++j) {
    const int v = indices.GetItem(j);
    // Indexed by corner j, not by vertex index, since the coordinates belong to corners.
    CrossTexCoord2fvProc(&texCoords_.List()[j].x);
    if (withColors) GL().glColor4fv(&colors[v].x);
    if (withNormals) GL().glNormal3fv(&normals[v].x);
    GL().glVertex3fv(&vertices[v].x);
  }
  GL().glEnd();
}

void TFGIndexTexCoordList::AddToTriangleLists(TAffineVectorList* vertices,
                                              TAffineVectorList* texCoords,
                                              TAffineVectorList* normals) {
  TMeshObject* mesh = MeshObject();
  if (!mesh) return;
  AppendTriangles(mesh->Vertices(), vertices, VertexIndices());
  // Vertices and normals are appended before the texture-coordinate check, so a null texCoords
  // still fills the other two lists.
  AppendTriangles(mesh->Normals(), normals, VertexIndices());
  if (!texCoords) return;
  // Bounds the loops by whichever list is shorter, because the coordinates are read directly by
  // corner.
  const int count = std::min(VertexIndices().Count(), texCoords_.Count());
  switch (Mode()) {
    // Per-corner coordinates already follow strip order, so the unindexed strip conversion
    // applies.
    case fgmmTriangleStrip: StripToTriangleList(texCoords_, *texCoords); break;
    case fgmmTriangleFan:
      for (int i = 2; i < count; ++i)
        texCoords->AddThree(texCoords_.GetItem(0), texCoords_.GetItem(i - 1),
                            texCoords_.GetItem(i));
      break;
    case fgmmQuads: break;
    default:
      // Same whole-triangle rule as AppendTriangles: count 7 gives corners 0–5.
      for (int i = 0; i + 2 < (count / 3) * 3; i += 3)
        texCoords->AddThree(texCoords_.GetItem(i), texCoords_.GetItem(i + 1),
                            texCoords_.GetItem(i + 2));
  }
}

// --- TFaceGroups ---

void TFaceGroups::AddToTriangleLists(TAffineVectorList* vertices, TAffineVectorList* texCoords,
                                     TAffineVectorList* normals) {
  // Each group appends in collection order, so triangles from every group end up in one set of
  // parallel lists.
  for (int i = 0; i < Count(); ++i) ItemAt(i)->AddToTriangleLists(vertices, texCoords, normals);
}

void TFaceGroups::DropMaterialCache() {
  for (int i = 0; i < Count(); ++i) ItemAt(i)->DropMaterialCache();
}

}  // namespace gl3d
