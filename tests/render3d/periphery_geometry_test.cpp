// Geometric objects without a rendering context: polynomial roots, the ray tests of the disk,
// cylinder, annulus and torus, the setters' limits, the frustum's stored size, the cylinder
// family's silhouette, and the vertex-list mesh's records and drawing calls.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "render3d/opengl/glbinding.h"
#include "render3d/opengl/glcallrecorder.h"
#include "render3d/opengl/glstate.h"
#include "render3d/periphery/glgeomobjects.h"
#include "render3d/periphery/glpolyhedron.h"
#include "render3d/periphery/polynomials.h"
#include "render3d/periphery/vertexmesh.h"
#include "render3d/scene/glscenebuffer.h"

using namespace gl3d;

namespace {

// `root` is declared after `scene`, and members are set up in declaration order, so the scene
// exists when `Objects()` is called to bind the reference.
struct TSceneFixture {
  TGLScene scene;
  TGLSceneRootObject& root = scene.Objects();
};

// In the given order, or in any order when `anyOrder`; the three-root branch of the cubic
// goes through a single-precision reciprocal square root, hence the tolerance.
void ExpectRoots(TDoubleArray actual, TDoubleArray expected, const std::string& what,
                 bool anyOrder) {
  // The counts must match before any element is compared; ASSERT leaves the helper at once, so the
  // loop never reads past the shorter array.
  ASSERT_EQ(actual.size(), expected.size()) << what;
  if (anyOrder) {
    // Both sides are sorted ascending, so a quartic's roots compare with {-2, -1, 1, 2} whatever
    // order the solver returned them in.
    std::sort(actual.begin(), actual.end());
    std::sort(expected.begin(), expected.end());
  }
  for (std::size_t i = 0; i < expected.size(); ++i)
    EXPECT_NEAR(actual[i], expected[i], 1e-3) << what << " root " << i;
}

// Whether the object's display list must be compiled again.
bool ListInvalid(const TGLBaseSceneObject& object) { return object.Changes() & chStructure; }

// Only x, y and z are compared; the fourth, homogeneous component of hits and normals is not
// checked. The torus checks widen the default 1e-5 tolerance to 1e-4.
void ExpectVector(const THomogVector& v, float x, float y, float z, const std::string& what,
                  float tolerance = 1e-5f) {
  EXPECT_NEAR(v.x, x, tolerance) << what;
  EXPECT_NEAR(v.y, y, tolerance) << what;
  EXPECT_NEAR(v.z, z, tolerance) << what;
}

}  // namespace

// Coefficients are passed from the constant term up. SolveQuadratic(1, -2, 1) is 1 - 2x + x^2, and
// SolveCubic(-6, 11, -6, 1) is -6 + 11x - 6x^2 + x^3. Except in the anyOrder case, the lists give
// the order the solvers return, from the largest root down, and a repeated root is listed once.
TEST(Polynomials, RootsInTheirOrder) {
  struct TCase {
    const char* what;
    std::function<TDoubleArray()> solve;
    TDoubleArray roots;
    // Only the biquadratic case sets this; every other case is compared element by element in the
    // listed order.
    bool anyOrder = false;
  };
  const TCase cases[] = {
      {"double root (x-1)^2", [] { return SolveQuadratic(1, -2, 1); }, {1}},
      {"x^2+2 has none", [] { return SolveQuadratic(2, 0, 1); }, {}},
      {"x^2-1", [] { return SolveQuadratic(-1, 0, 1); }, {1, -1}},
      // A vanishing leading coefficient hands the equation down to the linear one.
      {"linear 2-4x", [] { return SolveQuadratic(2, -4, 0); }, {0.5}},
      {"constant", [] { return SolveQuadratic(1, 0, 0); }, {}},
      {"zero everywhere", [] { return SolveQuadratic(0, 0, 0); }, {}},
      {"(x-1)(x-2)(x-3)", [] { return SolveCubic(-6, 11, -6, 1); }, {3, 2, 1}},
      {"cubic with c3 = 0", [] { return SolveCubic(-1, 0, 1, 0); }, {1, -1}},
      {"x^3", [] { return SolveCubic(0, 0, 0, 1); }, {0}},
      {"x^3-1", [] { return SolveCubic(-1, 0, 0, 1); }, {1}},
      {"x^4-x", [] { return SolveQuartic(0, -1, 0, 0, 1); }, {1, 0}},
      {"x(x+1)(x^2+3x+3)", [] { return SolveQuartic(0, 3, 6, 4, 1); }, {0, -1}},
      {"(x^2-1)(x^2-4)", [] { return SolveQuartic(4, 0, -5, 0, 1); }, {1, -1, 2, -2}, true},
      {"x^4+1 has none", [] { return SolveQuartic(1, 0, 0, 0, 1); }, {}},
      {"quartic with c4 = 0", [] { return SolveQuartic(-6, 11, -6, 1, 0); }, {3, 2, 1}},
  };
  // Each case's lambda runs only here, so any failure message carries that case's name.
  for (const TCase& c : cases) ExpectRoots(c.solve(), c.roots, c.what, c.anyOrder);
}

// (x - 0.25)^2 (x + 7) lowered by 1e-7: two roots a hair apart near 0.25, one at -7. The
// single-precision reciprocal square root carries the arc cosine's argument just past -1
// here, where it has no value; the roots stay finite and where they belong.
TEST(Polynomials, ACubicWithNearlyADoubleRootKeepsItsRootsFinite) {
  // Expanding (x - 0.25)^2 (x + 7) gives x^3 + 6.5x^2 - 3.4375x + 0.4375. Taking 1e-7 off the
  // constant term gives c0, and the arguments again run from the constant term up.
  const double c0 = 0.4374999, c1 = -3.4375, c2 = 6.5, c3 = 1;
  const TDoubleArray roots = SolveCubic(c0, c1, c2, c3);
  // Three roots are required, so the near-double pair must neither merge into one nor vanish. The
  // expected list puts that pair first, in the order the solver returns.
  ASSERT_EQ(roots.size(), 3u);
  const double expected[3] = {0.25, 0.25, -7};
  for (std::size_t i = 0; i < 3; ++i) {
    ASSERT_TRUE(std::isfinite(roots[i])) << "root " << i;
    EXPECT_NEAR(roots[i], expected[i], 1e-3) << "root " << i;
    const double x = roots[i];
    // Each root is also put back into the cubic by Horner's rule, and the residual must stay
    // within 1e-6.
    EXPECT_NEAR(((c3 * x + c2) * x + c1) * x + c0, 0, 1e-6) << "root " << i;
  }
}

TEST(Polynomials, CubeRootAndSmallestNonNegativeRoot) {
  // A negative argument keeps its sign: -8 gives -2.
  EXPECT_NEAR(CubeRoot(-8), -2, 1e-12);
  EXPECT_NEAR(CubeRoot(27), 3, 1e-12);
  EXPECT_EQ(CubeRoot(0), 0);
  // `root` starts at 7 so the test can see that a failed search leaves it untouched, both for an
  // all-negative list and for an empty one.
  double root = 7;
  EXPECT_FALSE(MinNonNegativeRoot({-1, -1, -1, -1}, root));
  EXPECT_FALSE(MinNonNegativeRoot({}, root));
  EXPECT_EQ(root, 7);
  // Zero counts as non-negative, so from {2, 0, 1} the smallest accepted root is 0, not 1.
  ASSERT_TRUE(MinNonNegativeRoot({2, 0, 1}, root));
  EXPECT_EQ(root, 0);
  // The near-zero limit lies between 1e-41 and 1e-39.
  EXPECT_TRUE(IsNearZero(1e-41));
  EXPECT_FALSE(IsNearZero(1e-39));
}

// As these hits show, the default cylinder has radius 0.5 and spans y from -0.5 to 0.5 around its
// origin.
TEST(GeomObjects, CylinderRays) {
  TSceneFixture f;
  auto* cylinder = f.root.AddNewChild<TGLCylinder>();
  THomogVector hit, normal;
  // Straight down the axis: the top cap, facing up.
  ASSERT_TRUE(cylinder->IntersectRay({0, 5, 0, 1}, {0, -1, 0, 0}, &hit, &normal));
  ExpectVector(hit, 0, 0.5f, 0, "top cap");
  ExpectVector(normal, 0, 1, 0, "top cap normal");
  // Entering through the top and leaving through the side: the top is reported.
  ASSERT_TRUE(cylinder->IntersectRay({0.3f, 2, 0, 1}, {-0.4f, -1, 0, 0}, &hit, &normal));
  // From (0.3, 2) along (-0.4, -1), the ray reaches y = 0.5 at t = 1.5, where x = 0.3 - 0.6 =
  // -0.3. That is inside the cap's radius of 0.5, so this first crossing is reported rather than
  // the later exit through the side.
  ExpectVector(hit, -0.3f, 0.5f, 0, "slanted entry");
  ExpectVector(normal, 0, 1, 0, "slanted entry normal");
  // From the side: the wall, its normal pointing away from the axis.
  ASSERT_TRUE(cylinder->IntersectRay({-5, 0.2f, 0, 1}, {1, 0, 0, 0}, &hit, &normal));
  ExpectVector(hit, -0.5f, 0.2f, 0, "side");
  // Only the sign of x is checked here, not the normal's length.
  EXPECT_LT(normal.x, 0);
  EXPECT_NEAR(normal.y, 0, 1e-6);
  // A horizontal ray above the cylinder never reaches it.
  EXPECT_FALSE(cylinder->IntersectRay({-5, 0.7f, 0, 1}, {1, 0, 0, 0}));
  // Without its top, the ray down the axis meets the bottom cap from inside.
  cylinder->SetParts(cySides | cyBottom);
  // The ray now goes through the open top and meets the bottom cap's plane at y = -0.5 from above.
  // The normal reported still points down, out of the solid.
  ASSERT_TRUE(cylinder->IntersectRay({0, 5, 0, 1}, {0, -1, 0, 0}, &hit, &normal));
  ExpectVector(hit, 0, -0.5f, 0, "bottom cap from inside");
  ExpectVector(normal, 0, -1, 0, "bottom cap normal");
  // Aligned on its top, the cylinder hangs below its origin, yet its extents do not move.
  cylinder->SetParts(cySides | cyBottom | cyTop);
  cylinder->SetAlignment(caTop);
  // With caTop the top cap sits at the origin, so the ray down the axis stops at y = 0. The half
  // extents still read 0.5 on every axis.
  ASSERT_TRUE(cylinder->IntersectRay({0, 5, 0, 1}, {0, -1, 0, 0}, &hit));
  ExpectVector(hit, 0, 0, 0, "top cap of caTop");
  ExpectVector(cylinder->GetLocalHalfExtents(), 0.5f, 0.5f, 0.5f, "caTop extents");
  // The object's transformation applies.
  cylinder->SetAlignment(caCenter);
  // Rays are given in world coordinates and hits come back in them too: the cap at local y = 0.5
  // is reported at x = 10.
  cylinder->SetPosition({10, 0, 0, 1});
  ASSERT_TRUE(cylinder->IntersectRay({10, 5, 0, 1}, {0, -1, 0, 0}, &hit));
  ExpectVector(hit, 10, 0.5f, 0, "moved cylinder");
}

TEST(GeomObjects, AnnulusRays) {
  TSceneFixture f;
  auto* annulus = f.root.AddNewChild<TGLAnnulus>();
  THomogVector hit, normal;
  ASSERT_TRUE(annulus->IntersectRay({0.4f, -5, 0, 1}, {0, 1, 0, 0}, &hit, &normal));
  // At x = 0.4 the ray meets the bottom face between the inner and outer radii, whereas a ray on
  // the axis goes through the hole and misses.
  ExpectVector(hit, 0.4f, -0.5f, 0, "bottom ring");
  ExpectVector(normal, 0, -1, 0, "bottom ring normal");
  EXPECT_FALSE(annulus->IntersectRay({0, -5, 0, 1}, {0, 1, 0, 0})) << "through the hole";
  // Through the top opening, onto the inner wall between the cap planes; its normal faces
  // the axis, out of the solid towards the hole the ray came through.
  ASSERT_TRUE(annulus->IntersectRay({0, 1, 0, 1}, {1, -4, 0, 0}, &hit, &normal));
  // Traced: from (0, 1) along (1, -4), the ray crosses the top plane y = 0.5 at x = 0.125, still
  // inside the opening. It reaches x = 0.3 at t = 0.3, where y = 1 - 1.2 = -0.2, between the cap
  // planes.
  ExpectVector(hit, 0.3f, -0.2f, 0, "inner wall");
  EXPECT_LT(normal.x, 0);
  // From outside, level with the tube: the outer wall.
  ASSERT_TRUE(annulus->IntersectRay({5, 0, 0, 1}, {-1, 0, 0, 0}, &hit, &normal));
  // At height 0 from x = 5, the ray stops at the outer radius 0.5, and the normal points away from
  // the axis.
  ExpectVector(hit, 0.5f, 0, 0, "outer wall");
  EXPECT_GT(normal.x, 0);
}

TEST(GeomObjects, DiskAndTorusRays) {
  TSceneFixture f;
  auto* disk = f.root.AddNewChild<TGLDisk>();
  disk->SetSweepAngle(90);
  disk->SetInnerRadius(0.2f);
  THomogVector hit, normal;
  // The whole ring answers whatever the sweep.
  ASSERT_TRUE(disk->IntersectRay({-0.3f, -0.3f, 5, 1}, {0, 0, -1, 0}, &hit, &normal));
  // The hit at (-0.3, -0.3) lies at a radius of about 0.42, between the inner 0.2 and the outer
  // 0.5, and it is accepted although the sweep was set to 90 degrees.
  ExpectVector(hit, -0.3f, -0.3f, 0, "disk");
  ExpectVector(normal, 0, 0, 1, "disk normal");
  EXPECT_FALSE(disk->IntersectRay({0.1f, 0, 5, 1}, {0, 0, -1, 0})) << "inside the inner radius";
  EXPECT_FALSE(disk->IntersectRay({0.6f, 0, 5, 1}, {0, 0, -1, 0})) << "beyond the outer radius";

  auto* torus = f.root.AddNewChild<TGLTorus>();
  torus->SetPosition({5, 0, 0, 1});
  // At the torus's centre, the ray runs down the axis through the hole.
  EXPECT_FALSE(torus->IntersectRay({5, 0, 5, 1}, {0, 0, -1, 0})) << "through the hole";
  ASSERT_TRUE(torus->IntersectRay({5.4f, 0, 5, 1}, {0, 0, -3, 0}, &hit, &normal));
  // The hit at x = 5.4, z = 0.1 fits a tube of radius 0.1 whose centre circle lies 0.4 from the
  // axis. That same size puts the outer side at 5 - 0.5 = 4.5 and the z extent at 0.1.
  ExpectVector(hit, 5.4f, 0, 0.1f, "top of the tube", 1e-4f);
  // The normal comes back as (0, 0, 0.1): its length is the tube radius, not 1.
  ExpectVector(normal, 0, 0, 0.1f, "tube normal", 1e-4f);
  // From the world origin along +x, the first surface met is the side of the tube nearest the
  // origin.
  ASSERT_TRUE(torus->IntersectRay({0, 0, 0, 1}, {1, 0, 0, 0}, &hit));
  ExpectVector(hit, 4.5f, 0, 0, "outer side", 1e-4f);
  ExpectVector(torus->GetLocalHalfExtents(), 0.5f, 0.5f, 0.1f, "torus extents");
}

TEST(GeomObjects, SetterLimits) {
  TSceneFixture f;
  auto* torus = f.root.AddNewChild<TGLTorus>();
  // Values below the limits are raised, not rejected: rings become at least 2 and sides at least
  // 3.
  torus->SetRings(1);
  torus->SetSides(0);
  EXPECT_EQ(torus->Rings(), 2u);
  EXPECT_EQ(torus->Sides(), 3u);

  auto* cylinder = f.root.AddNewChild<TGLCylinder>();
  // The list is marked valid first, so ListInvalid afterwards shows only what the later setters
  // changed.
  cylinder->ValidateDisplayList();
  cylinder->SetLoops(0);
  EXPECT_EQ(cylinder->Loops(), 1);
  EXPECT_FALSE(ListInvalid(*cylinder));
  // 0.5 equals the current top radius, so the setter sees no change.
  cylinder->SetTopRadius(0.5f);
  EXPECT_FALSE(ListInvalid(*cylinder)) << "an unchanged value costs no redraw";
  cylinder->SetTopRadius(0.7f);
  EXPECT_TRUE(ListInvalid(*cylinder));
  // The half extents take the wider of the two radii, 0.7, across x and z, while y stays half the
  // height.
  ExpectVector(cylinder->GetLocalHalfExtents(), 0.7f, 0.5f, 0.7f, "widest radius");

  auto* frustum = f.root.AddNewChild<TGLFrustrum>();
  // A fresh frustum has nothing to store; once the setters below change its sizes, it does.
  EXPECT_FALSE(frustum->FrustrumSizeStored());
  frustum->SetHeight(2);
  // The height never exceeds the apex height, so moving one past the other drags the other along
  // with it.
  EXPECT_EQ(frustum->ApexHeight(), 2) << "a height above the apex raises it";
  frustum->SetApexHeight(1.5f);
  EXPECT_EQ(frustum->Height(), 1.5f) << "an apex below the height lowers it";
  // The width keeps its default of 1.
  frustum->SetBaseWidth(-1);
  EXPECT_EQ(frustum->BaseWidth(), 1) << "negative sizes are ignored";
  EXPECT_TRUE(frustum->FrustrumSizeStored());
  auto* copy = f.root.AddNewChild<TGLFrustrum>();
  // The stored form is one byte block, and reading it back restores both heights together.
  const auto bytes = frustum->FrustrumSizeBytes();
  copy->SetFrustrumSizeBytes(bytes.data(), bytes.size());
  EXPECT_EQ(copy->ApexHeight(), 1.5f);
  EXPECT_EQ(copy->Height(), 1.5f);
  // A block one byte shorter than the stored form is refused with EStreamError.
  EXPECT_THROW(copy->SetFrustrumSizeBytes(bytes.data(), 15), EStreamError);

  auto* arrow = f.root.AddNewChild<TGLArrowLine>();
  // A new arrow has a bottom radius of 0.1 and shows the line with its top head only.
  EXPECT_EQ(arrow->BottomRadius(), 0.1f);
  EXPECT_EQ(arrow->Parts(), alLine | alTopArrow);
}

TEST(GeomObjects, AssignCopiesTheOwnFieldsThenTheParents) {
  TSceneFixture f;
  auto* a = f.root.AddNewChild<TGLAnnulus>();
  a->SetTopInnerRadius(0.1f);
  a->SetHeight(3);
  a->SetNormals(nsFlat);
  auto* b = f.root.AddNewChild<TGLAnnulus>();
  // Assign brings over the annulus's top inner radius along with its height and normal style.
  b->Assign(a);
  EXPECT_EQ(b->TopInnerRadius(), 0.1f);
  EXPECT_EQ(b->Height(), 3);
  EXPECT_EQ(b->Normals(), nsFlat);
}

namespace {
// Counts the calls of one drawing.
struct TDrawing {
  // The state cache outlives every drawing, and the constructor points the context info at it
  // before any DrawGeometry call.
  TGLStateCache states;
  TRenderContextInfo rci;
  TGLCallRecorder recorder;
  TDrawing() { rci.States = &states; }
  // Clearing first makes each count cover a single DrawGeometry call. The same recorder is
  // returned, so a later `recorder.Count` reads the same drawing.
  const TGLCallRecorder& Draw(TGLBaseSceneObject& object) {
    recorder.Clear();
    object.DrawGeometry(rci);
    return recorder;
  }
};
}  // namespace

TEST(GeomObjects, DrawingCalls) {
  TSceneFixture f;
  TDrawing d;
  auto* frustum = f.root.AddNewChild<TGLFrustrum>();
  // A full frustum records 24 glVertex3f calls. Once its height reaches the apex, the top face
  // goes and 4 fewer remain.
  EXPECT_EQ(d.Draw(*frustum).Count("glVertex3f"), 24);
  frustum->SetHeight(1);  // as high as the apex: a pyramid without a top face
  EXPECT_EQ(d.Draw(*frustum).Count("glVertex3f"), 20);
  // An apex height of 0 flattens the frustum onto its base: every coordinate stays a number.
  frustum->SetApexHeight(0);
  EXPECT_EQ(frustum->Height(), 0);
  // Every argument of every recorded call, vertices and normals alike, is checked for infinities
  // and NaNs.
  for (const TGLCall& call : d.Draw(*frustum).Calls())
    for (double a : call.args) EXPECT_TRUE(std::isfinite(a)) << call.name;

  auto* torus = f.root.AddNewChild<TGLTorus>();
  torus->SetRings(4);
  torus->SetSides(3);
  // Four rings give four quad strips; with three sides, the 32 vertices come to 8 per strip.
  EXPECT_EQ(d.Draw(*torus).Count("glBegin", {GL_QUAD_STRIP}), 4);
  EXPECT_EQ(d.recorder.Count("glVertex3f"), 4 * 4 * 2);

  auto* cone = f.root.AddNewChild<TGLCone>();
  // The cone records one quadric cylinder and one disk, and its quadric is deleted once.
  EXPECT_EQ(d.Draw(*cone).Count("gluCylinder"), 1);
  EXPECT_EQ(d.recorder.Count("gluDisk"), 1);
  EXPECT_EQ(d.recorder.Count("gluDeleteQuadric"), 1);

  auto* arrow = f.root.AddNewChild<TGLArrowLine>();
  arrow->SetParts(alLine | alTopArrow | alBottomArrow);
  EXPECT_EQ(d.Draw(*arrow).Count("gluCylinder"), 3) << "two heads and the line";
  EXPECT_EQ(d.recorder.Count("gluDisk"), 2) << "the heads' backs only";

  auto* polygon = f.root.AddNewChild<TGLPolygon>();
  polygon->Nodes().AppendNode()->SetX(1);
  // A single node gives no area to fill, so nothing at all is recorded.
  EXPECT_TRUE(d.Draw(*polygon).Calls().empty()) << "one node draws nothing";
  polygon->Nodes().AppendNode()->SetY(1);
  polygon->Nodes().AppendNode();
  // With three nodes the outline is tessellated twice, and each tessellation gets a normal of its
  // own.
  EXPECT_EQ(d.Draw(*polygon).Count("gluTessBeginPolygon"), 2) << "top and bottom";
  EXPECT_EQ(d.recorder.Count("glNormal3fv"), 2);

  auto* dodecahedron = f.root.AddNewChild<TGLDodecahedron>();
  // There is one glBegin for each of the twelve faces.
  EXPECT_EQ(d.Draw(*dodecahedron).Count("glBegin"), 12);
  auto* icosahedron = f.root.AddNewChild<TGLIcosahedron>();
  // For the icosahedron, the test only requires that some vertex output is recorded.
  EXPECT_GT(d.Draw(*icosahedron).Count("glVertex3fv"), 0);
}

TEST(GeomObjects, CylinderFamilySilhouette) {
  TSceneFixture f;
  TGLSilhouetteParameters parameters;
  // The outline is built as seen from 10 units along +z, in the omnidirectional style.
  parameters.SeenFrom = {0, 0, 10};
  parameters.Style = ssOmni;
  auto* cylinder = f.root.AddNewChild<TGLCylinder>();
  cylinder->SetSlices(8);
  std::unique_ptr<TGLSilhouette> s = cylinder->BuildSilhouette(parameters);
  ASSERT_TRUE(s);
  ASSERT_GT(s->Indices().Count(), 0);
  // A closed outline: every vertex starts one edge and ends another.
  std::map<int, int> uses;
  // Each index stands for one end of an edge, so in a closed outline every vertex must appear an
  // even number of times.
  for (int i = 0; i < s->Indices().Count(); ++i) ++uses[s->Indices().GetItem(i)];
  for (const auto& [vertex, count] : uses) EXPECT_EQ(count % 2, 0) << vertex;
  // Too few slices for a solid: no edges, and the object is left as it was.
  cylinder->SetSlices(2);
  s = cylinder->BuildSilhouette(parameters);
  ASSERT_TRUE(s);
  EXPECT_EQ(s->Indices().Count(), 0);
  EXPECT_EQ(cylinder->Slices(), 2);
  auto* cone = f.root.AddNewChild<TGLCone>();
  // A cone has a top radius of 0.
  EXPECT_EQ(cone->GetTopRadius(), 0);
}

TEST(GeomObjects, RegisteredByClassName) {
  for (const char* name :
       {"TGLCylinder", "TGLCone", "TGLTorus", "TGLDisk", "TGLArrowLine", "TGLAnnulus",
        "TGLFrustrum", "TGLPolygon", "TGLMesh", "TGLDodecahedron", "TGLIcosahedron"}) {
    // Every listed name must be registered. The object the factory makes is owned here, and its
    // class name must match the name it was looked up by.
    TClassFactory factory = GetClass(name);
    ASSERT_NE(factory, nullptr) << name;
    std::unique_ptr<TPersistent> object(factory());
    EXPECT_STREQ(object->ClassName(), name);
  }
}

// --- vertex-list meshes ---

TEST(VertexMesh, NewMeshDrawsOneStripOnTheAxes) {
  TSceneFixture f;
  auto* mesh = f.root.AddNewChild<TGLMesh>();
  const TVertexList& list = mesh->Vertices();
  // A new mesh already holds three records: unit points on x, y and z, each with a +z normal and
  // all colour channels at zero.
  ASSERT_EQ(list.Count(), 3);
  const float axes[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  for (int i = 0; i < 3; ++i) {
    const TMeshVertex& v = list.Vertex(i);
    EXPECT_EQ(v.x, axes[i][0]);
    EXPECT_EQ(v.y, axes[i][1]);
    EXPECT_EQ(v.z, axes[i][2]);
    EXPECT_EQ(v.nz, 1);
    EXPECT_EQ(v.r + v.g + v.b + v.a, 0);
  }
  // With its starting modes, the mesh goes out as one full-format interleaved array with stride 0,
  // drawn as a single three-vertex triangle strip with colour material on.
  TDrawing d;
  d.Draw(*mesh);
  EXPECT_EQ(d.recorder.Count("glInterleavedArrays", {GL_T2F_C4F_N3F_V3F, 0}), 1);
  EXPECT_EQ(d.recorder.Count("glDrawArrays", {GL_TRIANGLE_STRIP, 0, 3}), 1);
  EXPECT_EQ(d.recorder.Count("glEnable", {GL_COLOR_MATERIAL}), 1);
}

TEST(VertexMesh, VertexModesPickTheirArrays) {
  TSceneFixture f;
  auto* mesh = f.root.AddNewChild<TGLMesh>();
  // The record array's address is taken as a number, so the pointer passed to glInterleavedArrays
  // can be compared with the array start plus an offset.
  const auto base = double(reinterpret_cast<std::uintptr_t>(mesh->Vertices().RecordArrayStart()));
  struct TCase {
    TVertexMode mode;
    GLenum format;
    double stride, offset;
    bool colorMaterial;
  };
  // Each record holds 2 texture, 4 colour, 3 normal and 3 position floats, 48 bytes in the
  // GL_T2F_C4F_N3F_V3F layout. A shorter format therefore starts at its first field: colours at 8,
  // normals at 24, positions at 36. Only the full format is passed with stride 0 from the start.
  for (const TCase& c :
       {TCase{vmV, GL_V3F, 48, 36, false}, TCase{vmVN, GL_N3F_V3F, 48, 24, false},
        TCase{vmVNC, GL_C4F_N3F_V3F, 48, 8, true}, TCase{vmVNT, GL_T2F_C4F_N3F_V3F, 0, 0, false},
        TCase{vmVT, GL_V3F, 48, 36, false}}) {
    mesh->SetVertexMode(c.mode);
    TDrawing d;
    d.Draw(*mesh);
    EXPECT_EQ(
        d.recorder.Count("glInterleavedArrays", {double(c.format), c.stride, base + c.offset}), 1)
        << c.mode;
    // Colour material is turned on only in the mode that feeds colours.
    EXPECT_EQ(d.recorder.Count("glEnable", {GL_COLOR_MATERIAL}), c.colorMaterial ? 1 : 0) << c.mode;
  }
  // Texture coordinates and positions are fed apart, each with the record's stride.
  TDrawing d;
  // The loop ended on vmVT, so this drawing feeds positions as GL_V3F and texture coordinates from
  // the record start, both with stride 48.
  d.Draw(*mesh);
  EXPECT_EQ(d.recorder.Count("glTexCoordPointer", {2, GL_FLOAT, 48, base}), 1);
  EXPECT_EQ(d.recorder.Count("glEnableClientState", {GL_TEXTURE_COORD_ARRAY}), 1);
}

TEST(VertexMesh, ListGrowsInSteps) {
  TVertexList list(nullptr);
  // An empty list reserves nothing. The first append reserves 256 records, and the 257th append
  // raises the capacity to 512.
  EXPECT_EQ(list.Capacity(), 0);
  const float st[2] = {0, 0};
  int notified = 0;
  list.OnNotifyChange = [&](TObject*) { ++notified; };
  list.Append({0, 0, 0}, {0, 0, 1}, ColorWhite, st);
  EXPECT_EQ(list.Capacity(), 256);
  for (int i = 1; i < 256; ++i) list.Append({float(i), 0, 0}, {0, 0, 1}, ColorWhite, st);
  EXPECT_EQ(list.Capacity(), 256);
  list.Append({256, 0, 0}, {0, 0, 1}, ColorWhite, st);
  EXPECT_EQ(list.Capacity(), 512);
  EXPECT_EQ(list.Count(), 257);
  EXPECT_EQ(list.Vertex(200).x, 200) << "contents kept";
  EXPECT_EQ(notified, 0) << "an ownerless list tells no one";

  TVertexList copy(nullptr);
  // Assign reserves exactly the copied count, 257, not a multiple of 256.
  copy.Assign(&list);
  EXPECT_EQ(copy.Count(), 257);
  EXPECT_EQ(copy.Capacity(), 257);
  EXPECT_EQ(copy.Vertex(256).x, 256);
}

TEST(VertexMesh, ChangesAndAssignment) {
  TSceneFixture f;
  auto* mesh = f.root.AddNewChild<TGLMesh>();
  mesh->ValidateDisplayList();
  // Both values match what a new mesh already has, so neither setter marks the list for
  // recompiling.
  mesh->SetMode(mmTriangleStrip);
  mesh->SetVertexMode(vmVNCT);
  EXPECT_FALSE(ListInvalid(*mesh));
  // An actual change of mode does mark it.
  mesh->SetMode(mmTriangles);
  EXPECT_TRUE(ListInvalid(*mesh));
  mesh->ValidateDisplayList();
  const float st[2] = {0, 0};
  // Appending through the vertex list reaches the mesh that owns it.
  mesh->Vertices().Append({2, 2, 2}, {0, 0, 1}, ColorWhite, st);
  EXPECT_TRUE(ListInvalid(*mesh)) << "a new record recompiles the list";

  auto* other = f.root.AddNewChild<TGLMesh>();
  other->SetPosition({5, 5, 5, 1});
  // The diffuse colour is set to blue, and its third component of 1 survives the Assign below.
  other->Material().FrontProperties().Diffuse().SetColorVector(ColorBlue);
  other->ValidateDisplayList();
  other->Assign(mesh);
  // The copy takes the four records and the triangle mode, but keeps its own position and
  // material.
  EXPECT_EQ(other->Vertices().Count(), 4);
  EXPECT_EQ(other->Mode(), mmTriangles);
  EXPECT_EQ(other->Position().X(), 5) << "the position is not copied";
  EXPECT_EQ(other->Material().FrontProperties().Diffuse().Color().z, 1) << "nor the material";
  EXPECT_TRUE(ListInvalid(*other)) << "the new vertices must be compiled";
}

TEST(VertexMesh, LockingWithoutTheExtensionOrAContextLeavesTheListUnlocked) {
  TVertexList list(nullptr);
  // GLCaps is global, so the flag is saved here and put back at the end.
  const bool extension = GLCaps.NV_vertex_array_range;
  GLCaps.NV_vertex_array_range = false;
  list.SetRangeLocked(true);
  // With the extension flag off, the lock request is ignored.
  EXPECT_FALSE(list.IsRangeLocked());
  GLCaps.NV_vertex_array_range = true;
  list.SetRangeLocked(true);  // no current context
  EXPECT_FALSE(list.IsRangeLocked());
  GLCaps.NV_vertex_array_range = extension;
}
