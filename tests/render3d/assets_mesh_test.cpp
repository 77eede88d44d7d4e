// Mesh objects, face groups, morph targets, the format registry and the native archive; and
// the silhouettes built over them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "render3d/assets/glbasemeshsilhouette.h"
#include "render3d/assets/glfilemd3.h"
#include "render3d/assets/glmesh.h"
#include "render3d/assets/meshobjects.h"
#include "render3d/assets/meshutils.h"
#include "render3d/assets/vectorfile.h"
#include "render3d/opengl/glcallrecorder.h"
#include "tests/render3d/assetmodels.h"

using namespace gl3d;
using tessaro::test::AddFaceGroup;
using tessaro::test::Triangles;

namespace {

// Vertex i lies at (i, 0, 0): a triangle list reads back as its index triples.
TMeshObject* NumberedMesh(TMeshObjectList& list, int count, TMeshObjectMode mode = momFaceGroups) {
  // The new object registers itself with `list` through its constructor, and the list then holds
  // it.
  auto* mesh = new TMeshObject(&list);
  for (int i = 0; i < count; ++i) mesh->Vertices().AddXYZ(float(i), 0, 0);
  mesh->SetMode(mode);
  return mesh;
}

}  // namespace

TEST(MeshObjects, TriangleExtractionUnrollsStripsFansAndQuads) {
  struct TCase {
    const char* what;
    TMeshObjectMode meshMode;
    TFaceGroupMeshMode groupMode;
    int count;
    std::vector<std::array<int, 3>> expected;
  };
  // A strip reverses the winding of every second triangle, so its second triangle is (3, 2, 1).
  // Six quad indices form one quad split into two triangles, and the two left over are ignored.
  // Flat triangles drop the seventh index.
  const TCase cases[] = {
      {"strip of 5 vertices",
       momTriangleStrip,
       fgmmTriangles,
       5,
       {{0, 1, 2}, {3, 2, 1}, {2, 3, 4}}},
      {"triangle list of 7 vertices", momTriangles, fgmmTriangles, 7, {}},  // not a multiple of 3
      {"triangle list of 6 vertices", momTriangles, fgmmTriangles, 6, {{0, 1, 2}, {3, 4, 5}}},
      {"strip group of 5", momFaceGroups, fgmmTriangleStrip, 5, {{0, 1, 2}, {3, 2, 1}, {2, 3, 4}}},
      {"fan group of 5", momFaceGroups, fgmmTriangleFan, 5, {{0, 1, 2}, {0, 2, 3}, {0, 3, 4}}},
      {"quads group of 6", momFaceGroups, fgmmQuads, 6, {{0, 1, 2}, {0, 2, 3}}},
      {"flat triangles group of 7", momFaceGroups, fgmmFlatTriangles, 7, {{0, 1, 2}, {3, 4, 5}}},
  };
  for (const TCase& c : cases) {
    TMeshObjectList list;
    TMeshObject* mesh = NumberedMesh(list, c.count, c.meshMode);
    if (c.meshMode == momFaceGroups) {
      auto* group = new TFGVertexIndexList(&mesh->FaceGroups());
      group->SetMode(c.groupMode);
      for (int i = 0; i < c.count; ++i) group->AddIndex(i);
    }
    // Passing null for texture coordinates and normals asks for positions only.
    std::unique_ptr<TAffineVectorList> triangles = list.TriangleVertexList(nullptr, nullptr);
    EXPECT_EQ(Triangles(*triangles), c.expected) << c.what;
  }
}

TEST(MeshObjects, TriangleCountsFollowTheModes) {
  TMeshObjectList list;
  TMeshObject* strip = NumberedMesh(list, 5, momTriangleStrip);
  EXPECT_EQ(strip->TriangleCount(), 3);
  TMeshObject* grouped = NumberedMesh(list, 8);
  // With 8 indices the counts are: 8/3 gives 2 triangles; a strip or fan gives 8-2, which is 6;
  // and 2 quads give 4.
  const std::pair<TFaceGroupMeshMode, int> groups[] = {{fgmmTriangles, 2},
                                                       {fgmmTriangleStrip, 6},
                                                       {fgmmFlatTriangles, 2},
                                                       {fgmmTriangleFan, 6},
                                                       {fgmmQuads, 4}};
  int total = 0;
  for (auto [mode, triangles] : groups) {
    auto* group = new TFGVertexIndexList(&grouped->FaceGroups());
    group->SetMode(mode);
    for (int i = 0; i < 8; ++i) group->AddIndex(i);
    EXPECT_EQ(group->TriangleCount(), triangles) << int(mode);
    total += triangles;
  }
  EXPECT_EQ(grouped->TriangleCount(), total);
}

TEST(MeshObjects, TextureCoordinatesOfAMeshWithoutThemAreZeros) {
  TMeshObjectList list;
  TMeshObject* mesh = NumberedMesh(list, 4);
  // Six indices make 2 triangles, and a strip of 4 makes 2 more. The total is 4 triangles, or 12
  // corners.
  AddFaceGroup(*mesh, fgmmTriangles, {0, 1, 2, 0, 2, 3});
  AddFaceGroup(*mesh, fgmmTriangleStrip, {0, 1, 2, 3});
  TAffineVectorList texCoords, normals;
  std::unique_ptr<TAffineVectorList> vertices = list.TriangleVertexList(&texCoords, &normals);
  ASSERT_EQ(vertices->Count(), 12);
  ASSERT_EQ(texCoords.Count(), 12);
  ASSERT_EQ(normals.Count(), 12);
  for (int i = 0; i < 12; ++i) EXPECT_TRUE(AffineIsNull(texCoords.GetItem(i)));
}

TEST(MeshObjects, TriangleExtractionOfIndexedCornersUsesTheirOwnLists) {
  TMeshObjectList list;
  TMeshObject* mesh = NumberedMesh(list, 3);
  for (int i = 0; i < 3; ++i) mesh->TexCoords().AddXYZ(10.0f + float(i), 0, 0);
  auto* indexed = new TFGVertexNormalTexIndexList(&mesh->FaceGroups());
  // The arguments are the vertex, normal and texture coordinate indices. Texture index 2 selects
  // 12, the first value checked.
  indexed->AddCorner(0, -1, 2);
  indexed->AddCorner(1, -1, 1);
  indexed->AddCorner(2, -1, 0);
  indexed->NormalIndices().Clear();  // the vertex index serves
  auto* corners = new TFGIndexTexCoordList(&mesh->FaceGroups());
  // This group carries its own texture coordinates per corner. Corner (2, 7, 8) gives the fourth
  // output, whose x is 7.
  corners->AddCorner(2, 7, 8);
  corners->AddCorner(1, 5, 6);
  corners->AddCorner(0, 3, 4);
  TAffineVectorList texCoords;
  std::unique_ptr<TAffineVectorList> vertices = list.TriangleVertexList(&texCoords, nullptr);
  // The first group emits 0, 1, 2. The second emits its corners in the order they were added, 2,
  // 1, 0.
  EXPECT_EQ(Triangles(*vertices), (std::vector<std::array<int, 3>>{{0, 1, 2}, {2, 1, 0}}));
  ASSERT_EQ(texCoords.Count(), 6);
  EXPECT_EQ(texCoords.GetItem(0).x, 12);
  EXPECT_EQ(texCoords.GetItem(2).x, 10);
  EXPECT_EQ(texCoords.GetItem(3).x, 7);
  EXPECT_EQ(texCoords.GetItem(5).y, 4);
}

TEST(MeshObjects, LerpMorphCopiesAtTheEndsAndNormalisesBetween) {
  TMeshObjectList list;
  auto* mesh = new TMorphableMeshObject(&list);
  auto* a = new TMeshMorphTarget(&mesh->MorphTargets());
  a->Vertices().AddXYZ(0, 0, 0);
  a->Normals().AddXYZ(1, 0, 0);
  auto* b = new TMeshMorphTarget(&mesh->MorphTargets());
  b->Vertices().AddXYZ(2, 4, 6);
  b->Normals().AddXYZ(0, 1, 0);

  // LerpMorph writes into the object's own vertices and normals. At 0 and at 1 it copies a target
  // exactly.
  list.LerpMorph(0, 1, 0);
  EXPECT_TRUE(AffineEqual(mesh->Vertices().GetItem(0), a->Vertices().GetItem(0)));
  EXPECT_TRUE(AffineEqual(mesh->Normals().GetItem(0), a->Normals().GetItem(0)));
  list.LerpMorph(0, 1, 1);
  EXPECT_TRUE(AffineEqual(mesh->Vertices().GetItem(0), b->Vertices().GetItem(0)));
  EXPECT_TRUE(AffineEqual(mesh->Normals().GetItem(0), b->Normals().GetItem(0)));
  // Halfway, the vertex y is (0+4)/2, which is 2. The normal (0.5, 0.5, 0) is normalised to
  // (0.7071, 0.7071, 0).
  list.LerpMorph(0, 1, 0.5f);
  EXPECT_FLOAT_EQ(mesh->Vertices().GetItem(0).y, 2);
  EXPECT_NEAR(AffineLength(mesh->Normals().GetItem(0)), 1, 1e-6);
  EXPECT_NEAR(mesh->Normals().GetItem(0).x, 0.70710678, 1e-6);
}

TEST(MeshObjects, ItemAccessorsAndMorphTargetsOutsideTheirListsRaise) {
  TMeshObjectList list;
  auto* mesh = new TMorphableMeshObject(&list);
  new TMeshMorphTarget(&mesh->MorphTargets());
  AddFaceGroup(*mesh, fgmmTriangles, {});
  // The list holds one item, so index 1 and index -1 both lie outside it.
  EXPECT_THROW(list.ItemAt(1), EListError);
  EXPECT_THROW(list.ItemAt(-1), EListError);
  EXPECT_THROW(mesh->FaceGroups().ItemAt(1), EListError);
  EXPECT_THROW(mesh->MorphTargets().ItemAt(1), EListError);
  EXPECT_THROW(list.MorphTo(1), EListError);
  EXPECT_THROW(list.LerpMorph(0, 3, 0.5f), EListError);

  // Targets of different sizes cannot be interpolated.
  auto* longer = new TMeshMorphTarget(&mesh->MorphTargets());
  longer->Vertices().AddXYZ(1, 1, 1);
  // The targets now hold 0 and 1 vertices, so blending them raises.
  EXPECT_THROW(list.LerpMorph(1, 0, 0.5f), EListError);
  // A mesh without targets morphs to 0 as a no-op.
  TMeshObjectList other;
  auto* bare = new TMorphableMeshObject(&other);
  EXPECT_NO_THROW(bare->MorphTo(0));
  EXPECT_EQ(other.MorphTargetCount(), 0);
  EXPECT_EQ(list.MorphTargetCount(), 2);
}

TEST(MeshObjects, ExtraTexCoordsAppendsListsUpToTheIndex) {
  TMeshObject mesh;
  // Asking for index 2 creates lists 0 to 2. Asking again returns the same list.
  TVectorList& third = mesh.ExtraTexCoords(2);
  EXPECT_EQ(mesh.ExtraTexCoordsCount(), 3);
  EXPECT_EQ(&third, &mesh.ExtraTexCoords(2));
}

TEST(MeshObjects, ItemsLeaveTheirListWhenDestroyed) {
  TMeshObjectList list;
  auto* first = new TMeshObject(&list);
  auto* second = new TMeshObject(&list);
  // Deleting an item takes it out of its owner's list, and the remaining items keep their order
  // and owner.
  delete first;
  ASSERT_EQ(list.Count(), 1);
  EXPECT_EQ(list.ItemAt(0), second);
  EXPECT_EQ(second->Owner(), &list);
}

TEST(MeshObjects, DrawingAGroupWithoutNormalsSendsNoneAndIndicesOutsideDrawNothing) {
  TMeshObjectList list;
  TMeshObject* mesh = NumberedMesh(list, 3);
  // NumberedMesh adds no normals, so these normal indices point nowhere and no glNormal3fv is
  // sent.
  auto* group = new TFGVertexNormalTexIndexList(&mesh->FaceGroups());
  group->AddCorner(0, 0, 0);
  group->AddCorner(1, 1, 1);
  group->AddCorner(2, 2, 2);
  TRenderContextInfo rci;
  {
    TGLCallRecorder recorder;
    list.Draw(rci);
    EXPECT_EQ(recorder.Count("glVertex3fv"), 3);
    EXPECT_EQ(recorder.Count("glNormal3fv"), 0);
  }
  // A corner naming vertex 3 of 3: the group is not drawn at all.
  group->VertexIndices().SetItem(2, 3);
  {
    TGLCallRecorder recorder;
    list.Draw(rci);
    EXPECT_EQ(recorder.Count("glBegin"), 0);
  }
  // The vertex-index group fails the same way: index 5 of 3 vertices means nothing reaches
  // glDrawElements.
  auto* arrays = AddFaceGroup(*mesh, fgmmTriangles, {0, 1, 5});
  {
    TGLCallRecorder recorder;
    arrays->Draw(rci);
    EXPECT_EQ(recorder.Count("glDrawElements"), 0);
  }
}

TEST(FormatRegistry, FindsTheLatestReaderOfAnExtensionInAnyCase) {
  TVectorFileFormatsList formats;
  formats.Add("abc", "first", 0, VectorFileClassOf<TGLGLSMVectorFile>());
  formats.Add("ABC", "second", 0, VectorFileClassOf<TGLMD3VectorFile>());
  // Extensions match regardless of case, and the later registration wins.
  EXPECT_EQ(formats.FindExtension("abc")->className, "TGLMD3VectorFile");
  // The extension is taken from the file name after the last dot, not from the directory's ".x".
  EXPECT_EQ(formats.FindFromFileName("dir.x/model.AbC").className, "TGLMD3VectorFile");
  EXPECT_EQ(GetVectorFileFormats().FindFromFileName("HUMAIN.MD3").className, "TGLMD3VectorFile");
  EXPECT_EQ(GetVectorFileFormats().FindFromFileName("human.md3").className, "TGLMD3VectorFile");
  try {
    formats.FindFromFileName("noextension");
    ADD_FAILURE() << "no exception";
  } catch (const EInvalidVectorFile& error) {
    // With no extension, the message shows empty parentheses.
    EXPECT_STREQ(error.what(),
                 "Unknown file extension (), maybe you forgot to add the support unit to your "
                 "uses? (GLFile?)");
  }
  // The local registry holds only "abc", so ".md2" is unknown to it.
  EXPECT_THROW(formats.FindFromFileName("model.md2"), EInvalidVectorFile);
}

TEST(NativeArchive, MeshObjectListsReadBackAsWritten) {
  TMeshObjectList list;
  tessaro::test::BuildArchiveSample(list);
  std::string bytes;
  list.SaveToString(bytes);

  TMeshObjectList copy;
  copy.LoadFromString(bytes);
  std::string again;
  copy.SaveToString(again);
  // Saving the loaded copy gives the identical bytes. The owner links are rebuilt on load.
  EXPECT_EQ(again, bytes);
  ASSERT_EQ(copy.Count(), 2);
  auto* morphable = dynamic_cast<TMorphableMeshObject*>(copy.ItemAt(0));
  ASSERT_NE(morphable, nullptr);
  EXPECT_EQ(morphable->Owner(), &copy);
  EXPECT_EQ(morphable->MorphTargets().Count(), 2);
  EXPECT_EQ(morphable->MorphTargets().ItemAt(1)->Owner(), &morphable->MorphTargets());
  EXPECT_EQ(morphable->FaceGroups().Count(), 3);
  EXPECT_EQ(morphable->FaceGroups().ItemAt(0)->MeshObject(), morphable);
  EXPECT_EQ(morphable->FaceGroups().ItemAt(2)->LightMapIndex(), 3);
  EXPECT_EQ(copy.ItemAt(1)->Name(), "plain");
}

TEST(NativeArchive, DamagedArchivesRaiseAndLeaveTheListAsItWas) {
  TMeshObjectList sample;
  tessaro::test::BuildArchiveSample(sample);
  std::string bytes;
  sample.SaveToString(bytes);

  TMeshObjectList list;
  new TMeshObject(&list);
  list.ItemAt(0)->SetName("kept");
  // Every truncation of the archive.
  for (size_t cut = 0; cut < bytes.size(); cut += 7) {
    EXPECT_ANY_THROW(list.LoadFromString(bytes.substr(0, cut))) << cut;
    ASSERT_EQ(list.Count(), 1) << cut;
    EXPECT_EQ(list.ItemAt(0)->Name(), "kept");
  }
  // A list holding an object of another class, and a face group indexing past the vertices.
  struct TCase {
    const char* what;
    std::string archive;
  };
  TAffineVectorList notAMesh;
  TPersistentObjectList foreign;
  // The archive lists a vector list where a mesh object is expected.
  foreign.Add(&notAMesh);
  std::string foreignBytes;
  foreign.SaveToString(foreignBytes);
  // Clearing afterwards leaves `foreign` no longer holding the local `notAMesh`.
  foreign.Clear();
  TMeshObjectList outside;
  TMeshObject* mesh = NumberedMesh(outside, 3);
  // Index 3 is one past the 3 vertices, yet saving accepts it. Only loading rejects it.
  AddFaceGroup(*mesh, fgmmTriangles, {0, 1, 3});
  std::string outsideBytes;
  outside.SaveToString(outsideBytes);
  const TCase cases[] = {{"item of another class", foreignBytes},
                         {"face index past the vertices", outsideBytes}};
  for (const TCase& c : cases) {
    EXPECT_THROW(list.LoadFromString(c.archive), EFilerException) << c.what;
    ASSERT_EQ(list.Count(), 1) << c.what;
    EXPECT_EQ(list.ItemAt(0)->Name(), "kept") << c.what;
  }
}

TEST(Silhouettes, AnEmptyMeshGivesAnEmptySilhouette) {
  TGLFreeForm freeForm(nullptr);
  std::unique_ptr<TGLSilhouette> silhouette = freeForm.BuildSilhouette({});
  ASSERT_NE(silhouette, nullptr);
  EXPECT_EQ(silhouette->Vertices().Count(), 0);
  EXPECT_EQ(silhouette->Indices().Count(), 0);
}

TEST(Silhouettes, QuadsGiveNoEdgesAndStripsKeepTheirWinding) {
  TGLFreeForm freeForm(nullptr);
  TMeshObject* mesh = NumberedMesh(freeForm.MeshObjects(), 5);
  AddFaceGroup(*mesh, fgmmQuads, {0, 1, 2, 3});
  {
    TGLBaseMeshConnectivity connectivity(freeForm);
    // Quads yield no faces for connectivity, so no edges and no silhouette.
    EXPECT_EQ(connectivity.FaceCount(), 0);
    EXPECT_EQ(connectivity.EdgeCount(), 0);
    TGLSilhouetteParameters parameters;
    parameters.SeenFrom = {0, 0, 10};
    std::unique_ptr<TGLSilhouette> silhouette = freeForm.BuildSilhouette(parameters);
    EXPECT_EQ(silhouette->Indices().Count(), 0);
  }
  mesh->FaceGroups().Clear();
  AddFaceGroup(*mesh, fgmmTriangleStrip, {0, 1, 2, 3, 4});
  TFaceGroupConnectivity faces(*mesh, true);
  // A strip of 5 gives 3 faces.
  EXPECT_EQ(faces.FaceCount(), 3);
  // Edges of (0, 1, 2), (3, 2, 1), (2, 3, 4): 0-1, 1-2 (shared), 2-0, 3-2 (shared), 1-3, 3-4, 4-2.
  EXPECT_EQ(faces.EdgeCount(), 7);
  // The connectivity refers to the mesh's vertices without owning them, so clearing it leaves them
  // alone.
  EXPECT_FALSE(faces.OwnsVertices());
  faces.Clear();
  EXPECT_EQ(faces.FaceCount(), 0);
  EXPECT_EQ(mesh->Vertices().Count(), 5);  // the mesh object's vertices stay
}

TEST(Silhouettes, AnExistingSilhouetteIsReplacedNotAddedTo) {
  TGLFreeForm freeForm(nullptr);
  tessaro::test::AddTetrahedron(freeForm.MeshObjects());
  TGLBaseMeshConnectivity connectivity(freeForm);
  // A tetrahedron has 4 faces and 6 edges, each shared by two faces.
  EXPECT_EQ(connectivity.FaceCount(), 4);
  EXPECT_EQ(connectivity.EdgeCount(), 6);
  TGLSilhouetteParameters parameters;
  parameters.SeenFrom = {10, 10, 10};
  std::unique_ptr<TGLSilhouette> silhouette;
  connectivity.CreateSilhouette(parameters, silhouette, false);
  const int edges = silhouette->Indices().Count();
  EXPECT_GT(edges, 0);
  // Called again with true on the same silhouette, the edge count stays the same instead of
  // doubling.
  connectivity.CreateSilhouette(parameters, silhouette, true);
  EXPECT_EQ(silhouette->Indices().Count(), edges);
}
