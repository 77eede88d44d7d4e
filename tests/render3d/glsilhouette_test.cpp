#include "render3d/scene/glsilhouette.h"

#include <gtest/gtest.h>

#include <set>

using namespace gl3d;

namespace {
// The cube [-1, 1]^3 from six outward-facing quadrilaterals.
void AddCube(TConnectivity& c) {
  const TAffineVector p[8] = {{-1, -1, -1}, {1, -1, -1}, {1, 1, -1}, {-1, 1, -1},
                              {-1, -1, 1},  {1, -1, 1},  {1, 1, 1},  {-1, 1, 1}};
  c.AddQuadrilateral(p[4], p[5], p[6], p[7]);  // +z
  c.AddQuadrilateral(p[3], p[2], p[1], p[0]);  // -z
  c.AddQuadrilateral(p[0], p[1], p[5], p[4]);  // -y
  c.AddQuadrilateral(p[2], p[3], p[7], p[6]);  // +y
  c.AddQuadrilateral(p[1], p[2], p[6], p[5]);  // +x
  c.AddQuadrilateral(p[3], p[0], p[4], p[7]);  // -x
}
}  // namespace

TEST(Silhouette, CubeSeenFromAboveOneFaceGivesThatFacesFourEdges) {
  TConnectivity c(true);
  AddCube(c);
  EXPECT_EQ(c.FaceCount(), 12);
  EXPECT_EQ(c.EdgeCount(), 18);
  TGLSilhouetteParameters params;
  params.SeenFrom = {0, 0, 5};
  std::unique_ptr<TGLSilhouette> s;
  c.CreateSilhouette(params, s, false);
  ASSERT_TRUE(s);
  ASSERT_EQ(s->Indices().Count(), 8);
  for (int i = 0; i < 8; ++i) EXPECT_FLOAT_EQ(s->Vertices().GetItem(s->Indices().GetItem(i)).z, 1);
  EXPECT_EQ(s->CapIndices().Count(), 0);
  EXPECT_EQ(s->Vertices().Count(), 4);

  params.CappingRequired = true;
  c.CreateSilhouette(params, s, false);
  EXPECT_EQ(s->CapIndices().Count(), 3 * 10);  // every face but the two on top looks away
  EXPECT_EQ(s->Indices().Count(), 8);

  // With add set the lists double and no vertex is reused.
  const int vertices = s->Vertices().Count();
  c.CreateSilhouette(params, s, true);
  EXPECT_EQ(s->Indices().Count(), 16);
  EXPECT_EQ(s->CapIndices().Count(), 60);
  EXPECT_EQ(s->Vertices().Count(), 2 * vertices);
}

TEST(Silhouette, EdgeOnFacesAndOpenBorders) {
  TConnectivity c(false);
  c.AddTriangle({0, 0, 0}, {1, 0, 0}, {0, 1, 0});  // normal +z
  TGLSilhouetteParameters params;
  params.SeenFrom = {5, 5, 0};  // in the triangle's plane: edge-on counts as visible
  std::unique_ptr<TGLSilhouette> s;
  c.CreateSilhouette(params, s, false);
  EXPECT_EQ(s->Indices().Count(), 0);  // border edges of a visible face are no silhouette
  params.SeenFrom = {0, 0, -5};        // looking at its back
  c.CreateSilhouette(params, s, false);
  EXPECT_EQ(s->Indices().Count(), 6);  // all three border edges
}

TEST(Silhouette, SameTriangleTwiceRegistersSecondFaces) {
  TConnectivity c(false);
  c.AddTriangle({0, 0, 0}, {1, 0, 0}, {0, 1, 0});
  c.AddTriangle({0, 0, 0}, {1, 0, 0}, {0, 1, 0});
  EXPECT_EQ(c.EdgeCount(), 3);
  for (int e = 0; e < 3; ++e) EXPECT_EQ(c.EdgeFaces().GetItem(2 * e + 1), 1);
}
