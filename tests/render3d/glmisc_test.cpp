/*
 * These tests cover coordinate vectors, node lists and the manager-component registry from glmisc.
 * Changes climb the owner chain, with each level reporting itself as the sender; a coordinates
 * owner gets a direct handler call instead, and an ownerless object reports nothing.
 * Begin/EndUpdate hold back reports in between. Node tests check naming, stored components, the
 * first-triangle normal, spline evaluation, and tessellation as counted by TGLCallRecorder. The
 * registry is looked up by class and name.
 */
#include "render3d/opengl/glmisc.h"

#include <gtest/gtest.h>

#include "render3d/opengl/glcallrecorder.h"
#include "render3d/opengl/xopengl.h"

using namespace gl3d;

namespace {

// A component that records who reported a change to it.
class TRecordingComponent : public TGLUpdateAbleComponent {
 public:
  using TGLUpdateAbleComponent::TGLUpdateAbleComponent;
  // Records the sender, then forwards to the base so the change keeps climbing to this component's
  // own owner.
  void PropagateChange(TObject* sender) override {
    senders.push_back(sender);
    TGLUpdateAbleComponent::PropagateChange(sender);
  }
  std::vector<TObject*> senders;
};

// A scene-object-like owner of coordinates.
class TPositioned : public TGLCoordinatesUpdateAbleComponent {
 public:
  using TGLCoordinatesUpdateAbleComponent::TGLCoordinatesUpdateAbleComponent;
  void HandleCoordinatesChange(TGLCoordinates*) override { ++handled; }
  int handled = 0;
};

// Two unrelated classes, so the lookup can show that it filters by class.
class TManagerA : public TComponent {
 public:
  using TComponent::TComponent;
};
class TManagerB : public TComponent {
 public:
  using TComponent::TComponent;
};

}  // namespace

// csPoint forces w to 1 and csVector forces it to 0 on every set. csUnknown keeps the w it is
// given.
TEST(Coordinates, StylesDecideW) {
  TGLCoordinates point(nullptr, {0, 0, 0, 5}, csPoint), vector(nullptr, {0, 0, 0, 5}, csVector),
      free(nullptr, {0, 0, 0, 5}, csUnknown);
  EXPECT_EQ(point.W(), 5);  // the initial w is kept whatever the style
  point.SetFromVector({1, 2, 3, 7});
  vector.SetFromVector({1, 2, 3, 7});
  free.SetFromVector({1, 2, 3, 7});
  EXPECT_EQ(point.W(), 1);
  EXPECT_EQ(vector.W(), 0);
  EXPECT_EQ(free.W(), 7);

  TGLCoordinates c(nullptr, {3, 0, 4, 1}, csPoint);
  // (3,0,4) has length 5, so it becomes (0.6,0,0.8), and w is expected to be 0.
  c.Normalize();
  EXPECT_FLOAT_EQ(c.X(), 0.6f);
  EXPECT_FLOAT_EQ(c.Z(), 0.8f);
  EXPECT_EQ(c.W(), 0);
  EXPECT_TRUE(c.EqualsVector({0.6f, 0, 0.8f, 0}));
  c.ScaleXYZ(5);
  EXPECT_FLOAT_EQ(c.GetLength(), 5);

  TGLCoordinates copy(nullptr);
  // The 16 bytes are four floats. Any other length, such as 12, throws EStreamError.
  copy.SetCoordinatesBytes(c.CoordinatesBytes().data(), 16);
  EXPECT_TRUE(copy.EqualsVector(c.AsVector()));
  EXPECT_THROW(copy.SetCoordinatesBytes(c.CoordinatesBytes().data(), 12), EStreamError);
}

// Because the owner is a coordinates component, it gets HandleCoordinatesChange and OnNotifyChange
// is not fired.
TEST(Coordinates, ObjectPositionGoesToTheHandlerOnly) {
  TPositioned object;
  TGLCoordinates position(&object, {0, 0, 0, 1}, csPoint);
  int events = 0;
  position.OnNotifyChange = [&](TObject*) { ++events; };
  position.SetX(2);
  EXPECT_EQ(object.handled, 1);
  EXPECT_EQ(events, 0);

  TGLCoordinates orphan(nullptr);
  orphan.OnNotifyChange = [&](TObject*) { ++events; };
  orphan.SetX(1);
  EXPECT_EQ(events, 0);  // no owner: not even the event
}

// The chain runs coords, then colour, then component, then top. Each owner is told by the level
// just below it, and colour's event fires before coords' own.
TEST(Coordinates, ChangesClimbTheOwnerChainEachLevelReportingItself) {
  TRecordingComponent top;
  TRecordingComponent component(&top);
  TGLUpdateAbleObject colour(&component);
  TGLCoordinates coords(&colour);
  std::vector<TObject*> events;
  colour.OnNotifyChange = [&](TObject* s) { events.push_back(s); };
  coords.OnNotifyChange = [&](TObject* s) { events.push_back(s); };
  coords.SetVectorXYZ(1, 2, 3);
  EXPECT_EQ(component.senders, std::vector<TObject*>{&colour});
  EXPECT_EQ(top.senders, std::vector<TObject*>{&component});
  EXPECT_EQ(events, (std::vector<TObject*>{&colour, &coords}));
  // While colour is bracketed, the change from coords reaches component neither inside the bracket
  // nor after EndUpdate.
  colour.BeginUpdate();
  coords.SetX(5);
  colour.EndUpdate();
  EXPECT_EQ(component.senders.size(), 1u);
}

// The two sets made inside the bracket produce one report at EndUpdate, sent by nodes. A set
// outside the bracket reports at once.
TEST(Nodes, BracketedChangesNotifyOnce) {
  TRecordingComponent owner;
  TGLNodes nodes(&owner);
  TGLNode* n = nodes.AppendNode();
  owner.senders.clear();
  nodes.BeginUpdate();
  n->SetX(1);
  n->SetY(2);
  EXPECT_TRUE(owner.senders.empty());
  nodes.EndUpdate();
  EXPECT_EQ(owner.senders, std::vector<TObject*>{&nodes});
  n->SetZ(3);
  EXPECT_EQ(owner.senders.size(), 2u);
}

TEST(Nodes, DisplayNameStorageNormalAndSpline) {
  TGLNodes nodes(nullptr);
  TGLNode* n = nodes.AppendNode();
  n->SetX(1);
  n->SetY(2.5f);
  n->SetZ(-3);
  // Each coordinate is shown with four decimals, separated by "; ".
  EXPECT_EQ(n->GetDisplayName(), "1.0000; 2.5000; -3.0000");
  n->SetZ(0);
  // A component that is zero is not stored. Index 2 is z.
  EXPECT_FALSE(n->IsComponentStored(2));
  EXPECT_TRUE(n->IsComponentStored(1));
  nodes.AppendNode()->SetFromVector4({1, 0, 0, 1});
  // With two nodes there is no triangle, so the normal is null. Nodes (0,0,0), (1,0,0) and (0,1,0)
  // give the normal (0,0,1).
  EXPECT_TRUE(AffineIsNull(nodes.FirstTriangleNormal()));
  nodes.AppendNode()->SetFromVector4({0, 1, 0, 1});
  nodes.NodeAt(0)->SetFromVector4({0, 0, 0, 1});
  EXPECT_FLOAT_EQ(nodes.FirstTriangleNormal().z, 1);
  // At parameter i the spline passes through node i: node 1 has x=1 and node 2 has y=1.
  const auto spline = nodes.BuildSpline();
  EXPECT_NEAR(spline->EvaluateAffine(1).x, 1, 1e-5f);
  EXPECT_NEAR(spline->EvaluateAffine(2).y, 1, 1e-5f);
}

TEST(Nodes, TessellatedPolygons) {
  TGLCallRecorder gl;
  TGLNodes nodes(nullptr);
  nodes.AppendNode()->SetFromVector4({0, 0, 0, 1});
  nodes.AppendNode()->SetFromVector4({1, 0, 0, 1});
  nodes.TessellatePolygon(false);
  EXPECT_EQ(gl.Count("glBegin"), 0);  // two nodes draw nothing

  nodes.AppendNode()->SetFromVector4({1, 1, 0, 1});
  nodes.AppendNode()->SetFromVector4({0, 1, 0, 1});
  // With the main mapping on, each vertex gets one texture coordinate. The null mapping afterwards
  // keeps later draws from sending them.
  SetTexCoordMappingMain();
  const TAffineVector up{0, 0, 1};
  // A given normal is sent once for the whole polygon.
  nodes.TessellatePolygon(true, &up);
  EXPECT_EQ(gl.Count("glNormal3fv"), 1);
  EXPECT_GE(gl.Count("glBegin"), 1);
  EXPECT_EQ(gl.Count("glBegin"), gl.Count("glEnd"));
  EXPECT_GE(gl.Count("glVertex3fv"), 4);
  EXPECT_EQ(gl.Count("glTexCoord2fv"), gl.Count("glVertex3fv"));
  SetTexCoordMappingNull();

  // A self-crossing outline through a spline makes the tessellator combine vertices.
  gl.Clear();
  TGLNodes bow(nullptr);
  for (const THomogVector p : {THomogVector{0, 0, 0, 1}, THomogVector{2, 2, 0, 1},
                               THomogVector{2, 0, 0, 1}, THomogVector{0, 2, 0, 1}})
    bow.AppendNode()->SetFromVector4(p);
  bow.TessellatePolygon(false, nullptr, 8, true);
  EXPECT_GE(gl.Count("glVertex3fv"), 3);
}

// Registering the same component twice keeps one entry. Lookup must match both class and name, and
// the base class TComponent matches either manager.
TEST(Managers, FoundByClassAndName) {
  TManagerA a;
  a.SetName("Lightning");
  TManagerB b;
  b.SetName("Other");
  RegisterManagerComponent(&a);
  RegisterManagerComponent(&a);
  RegisterManagerComponent(&b);
  EXPECT_EQ(RegisteredManagerComponents().size(), 2u);
  EXPECT_EQ(FindManagerComponent<TManagerA>("Lightning"), &a);
  EXPECT_EQ(FindManagerComponent<TManagerA>("Other"), nullptr);
  EXPECT_EQ(FindManagerComponent<TComponent>("Other"), &b);
  UnregisterManagerComponent(&a);
  UnregisterManagerComponent(&b);
  EXPECT_EQ(FindManagerComponent<TManagerA>("Lightning"), nullptr);
}
