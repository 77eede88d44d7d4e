// Small models built in code for the tests of mesh objects, actors and silhouettes.
#pragma once

#include <array>
#include <cmath>
#include <initializer_list>
#include <vector>

#include "render3d/assets/meshobjects.h"

namespace tessaro::test {

// The triangles of a list whose vertex i lies at (i, 0, 0), as index triples.
inline std::vector<std::array<int, 3>> Triangles(const gl3d::TAffineVectorList& list) {
  std::vector<std::array<int, 3>> triangles;
  for (int i = 0; i + 2 < list.Count(); i += 3)
    triangles.push_back(
        {int(list.GetItem(i).x), int(list.GetItem(i + 1).x), int(list.GetItem(i + 2).x)});
  return triangles;
}

inline gl3d::TFGVertexIndexList* AddFaceGroup(gl3d::TMeshObject& mesh,
                                              gl3d::TFaceGroupMeshMode mode,
                                              std::initializer_list<int> indices) {
  auto* group = new gl3d::TFGVertexIndexList(&mesh.FaceGroups());
  group->SetMode(mode);
  for (int i : indices) group->AddIndex(i);
  return group;
}

// A closed tetrahedron, faces wound counter-clockwise seen from outside.
inline gl3d::TMeshObject* AddTetrahedron(gl3d::TMeshObjectList& list) {
  auto* mesh = new gl3d::TMeshObject(&list);
  mesh->SetMode(gl3d::momFaceGroups);
  for (auto p : {gl3d::TAffineVector{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}})
    mesh->Vertices().Add(p);
  AddFaceGroup(*mesh, gl3d::fgmmTriangles, {0, 2, 1, 0, 1, 3, 0, 3, 2, 1, 2, 3});
  return mesh;
}

// A morphable square (two triangles of per-corner texture coordinates) with `frames` morph
// targets: target f is the square lifted by f along z.
inline gl3d::TMorphableMeshObject* AddMorphingSquare(gl3d::TMeshObjectList& list, int frames) {
  auto* mesh = new gl3d::TMorphableMeshObject(&list);
  mesh->SetName("square");
  mesh->SetMode(gl3d::momFaceGroups);
  auto* group = new gl3d::TFGIndexTexCoordList(&mesh->FaceGroups());
  const float st[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  for (int corner : {0, 1, 2, 0, 2, 3}) group->AddCorner(corner, st[corner][0], st[corner][1]);
  for (int f = 0; f < frames; ++f) {
    auto* target = new gl3d::TMeshMorphTarget(&mesh->MorphTargets());
    for (int i = 0; i < 4; ++i) {
      target->Vertices().AddXYZ(st[i][0], st[i][1], float(f));
      target->Normals().AddXYZ(0, 0, 1);
    }
  }
  if (frames > 0) mesh->MorphTo(0);
  return mesh;
}

// One of every kind of archived mesh part: a morphable mesh object with two targets,
// colours, texture coordinates and the three face-group classes, and a plain mesh object.
inline void BuildArchiveSample(gl3d::TMeshObjectList& list) {
  gl3d::TMorphableMeshObject* morphable = AddMorphingSquare(list, 2);
  for (int i = 0; i < 4; ++i) {
    morphable->Colors().Add({0.5f, 0.25f, float(i), 1});
    morphable->TexCoords().AddXYZ(float(i), 1, 0);
  }
  morphable->ExtraTexCoords(1).Add({1, 2, 3, 4});
  AddFaceGroup(*morphable, gl3d::fgmmTriangleStrip, {0, 1, 2, 3})->SetMaterialName("strip");
  auto* indexed = new gl3d::TFGVertexNormalTexIndexList(&morphable->FaceGroups());
  indexed->AddCorner(0, 0, 0);
  indexed->AddCorner(1, 1, 1);
  indexed->AddCorner(2, 2, 2);
  indexed->SetLightMapIndex(3);
  auto* plain = new gl3d::TMeshObject(&list);
  plain->SetName("plain");
  plain->SetVisible(false);
  plain->Vertices().AddXYZ(1, 2, 3);
}

}  // namespace tessaro::test
