// Skeletons: frame matrices, bone look-up, weighted skinning and the archive with colliders.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "render3d/assets/glmesh.h"
#include "render3d/assets/skeleton.h"

using namespace gl3d;

namespace {

// Two top-level bones (IDs 0 and 1) and two frames: the rest pose, and bone 0 moved by
// (1, 0, 0) with bone 1 moved by (0, 2, 0).
void BuildTwoBones(TSkeleton& skeleton) {
  // Each frame holds one position and one rotation per bone, in bone ID order: the first entry
  // belongs to bone 0 and the second to bone 1. Zero angles make each rotation the identity.
  auto* root0 = new TSkeletonBone(&skeleton.RootBones());
  root0->SetBoneID(0);
  root0->SetName("hip");
  auto* root1 = new TSkeletonBone(&skeleton.RootBones());
  root1->SetBoneID(1);
  root1->SetName("arm");
  auto* rest = new TSkeletonFrame(&skeleton.Frames());
  rest->Position().AddXYZ(0, 0, 0);
  rest->Position().AddXYZ(0, 0, 0);
  rest->Rotation().AddXYZ(0, 0, 0);
  rest->Rotation().AddXYZ(0, 0, 0);
  auto* moved = new TSkeletonFrame(&skeleton.Frames());
  moved->Position().AddXYZ(1, 0, 0);
  moved->Position().AddXYZ(0, 2, 0);
  moved->Rotation().AddXYZ(0, 0, 0);
  moved->Rotation().AddXYZ(0, 0, 0);
}

// Component-wise comparison within 1e-5, to absorb float rounding in the matrix products.
bool Near(const TAffineVector& a, const TAffineVector& b) {
  return std::fabs(a.x - b.x) < 1e-5 && std::fabs(a.y - b.y) < 1e-5 && std::fabs(a.z - b.z) < 1e-5;
}

}  // namespace

// The translation sits in row 3 and the upper three rows form the identity, so the matrix is
// row-major with the position last.
TEST(Skeleton, AFrameOfZeroAnglesIsTheIdentityWithItsPosition) {
  TSkeletonFrame frame;
  frame.Position().AddXYZ(3, 4, 5);
  frame.Rotation().AddXYZ(0, 0, 0);
  const TMatrix4& m = frame.LocalMatrices()[0];
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 4; ++c) EXPECT_EQ(m[r][c], r == c ? 1 : 0) << r << c;
  EXPECT_EQ(m[3].x, 3);
  EXPECT_EQ(m[3].y, 4);
  EXPECT_EQ(m[3].z, 5);
  EXPECT_EQ(m[3].w, 1);
}

// IDs are looked up within 0 to the largest ID (4 here): ID 2 lies in that range but belongs to no
// bone, so it gives null, while 5 and -1 fall outside it and raise. Names match case-sensitively.
// The child reaches the skeleton through its parent bone.
TEST(Skeleton, BonesAreFoundByIDAndNameAndAnIDBeyondTheLargestRaises) {
  TSkeleton skeleton;
  BuildTwoBones(skeleton);
  auto* child = new TSkeletonBone(skeleton.RootBones().ItemAt(0));
  child->SetBoneID(4);
  child->SetName("knee");
  EXPECT_EQ(child->Skeleton(), &skeleton);
  EXPECT_EQ(skeleton.BoneByID(4), child);
  EXPECT_EQ(skeleton.BoneByID(2), nullptr);  // no bone has it
  EXPECT_EQ(skeleton.BoneByName("knee"), child);
  EXPECT_EQ(skeleton.BoneByName("Knee"), nullptr);
  EXPECT_THROW(skeleton.BoneByID(5), EListError);
  EXPECT_THROW(skeleton.BoneByID(-1), EListError);
}

// Traced: vertex 0 at (1,1,1) is 0.25 times (2,1,1) plus 0.75 times (1,3,1), which is (1.25, 2.5,
// 1). Vertex 1 moves wholly with bone 0 to (3,2,2). Normals stay (0,0,1) because no frame rotates.
TEST(Skeleton, TwoWeightedBonesPlaceAVertexAtTheWeightedSum) {
  TGLFreeForm mesh(nullptr);
  BuildTwoBones(mesh.Skeleton());
  auto* skinned = new TSkeletonMeshObject(&mesh.MeshObjects());
  skinned->Vertices().AddXYZ(1, 1, 1);
  skinned->Vertices().AddXYZ(2, 2, 2);
  skinned->Normals().AddXYZ(0, 0, 1);
  skinned->Normals().AddXYZ(0, 0, 1);
  // Bones per vertex is set before the row count, so each of the two rows gets two columns.
  skinned->SetBonesPerVertex(2);
  skinned->SetVerticeBoneWeightCount(2);
  skinned->VerticeBoneWeight(0, 0) = {0, 0.25f};
  skinned->VerticeBoneWeight(0, 1) = {1, 0.75f};
  skinned->VerticeBoneWeight(1, 0) = {0, 1};
  skinned->VerticeBoneWeight(1, 1) = {1, 0};  // skipped
  // The bind pose is the rest frame.
  mesh.Skeleton().SetCurrentFrame(*mesh.Skeleton().Frames().ItemAt(0));
  // The rest frame's global matrices are computed before the bind pose is taken, and the bind pose
  // is taken before the current frame changes.
  mesh.Skeleton().RootBones().ComputeGlobalMatrices();
  skinned->PrepareBindPoseMeshes();

  mesh.Skeleton().SetCurrentFrame(*mesh.Skeleton().Frames().ItemAt(1));
  mesh.Skeleton().DeformMeshes(true);
  EXPECT_TRUE(Near(skinned->Vertices().GetItem(0), {1 + 0.25f, 1 + 1.5f, 1}))
      << skinned->Vertices().GetItem(0).y;
  EXPECT_TRUE(Near(skinned->Vertices().GetItem(1), {3, 2, 2}));
  EXPECT_TRUE(Near(skinned->Normals().GetItem(0), {0, 0, 1}));

  // Half way between the frames.
  mesh.Skeleton().LerpFrames(0, 1, 0.5f);
  // Half way, bone 0 is moved by (0.5,0,0), so vertex 1 goes from (2,2,2) to (2.5,2,2).
  mesh.Skeleton().DeformMeshes(true);
  EXPECT_TRUE(Near(skinned->Vertices().GetItem(1), {2.5f, 2, 2}));
}

// AddWeightedBone adds one row per call and returns its index, using one column. Widening to three
// columns keeps each row's first entry and fills the new columns with weight 0. A row or column
// past the end raises, and ClearGeometry resets both sizes to 0.
TEST(Skeleton, WeightTablesKeepTheirRowsWhenReshaped) {
  TSkeletonMeshObject skinned;
  EXPECT_EQ(skinned.AddWeightedBone(3, 0.5f), 0);
  EXPECT_EQ(skinned.AddWeightedBone(4, 0.25f), 1);
  EXPECT_EQ(skinned.BonesPerVertex(), 1);
  EXPECT_GE(skinned.VerticeBoneWeightCapacity(), 2);
  skinned.SetBonesPerVertex(3);
  EXPECT_EQ(skinned.VerticeBoneWeight(1, 0).BoneID, 4);
  EXPECT_EQ(skinned.VerticeBoneWeight(1, 2).Weight, 0);
  EXPECT_THROW(skinned.VerticeBoneWeight(2, 0), EListError);
  EXPECT_THROW(skinned.VerticeBoneWeight(0, 3), EListError);
  skinned.ClearGeometry();
  EXPECT_EQ(skinned.VerticeBoneWeightCount(), 0);
  EXPECT_EQ(skinned.BonesPerVertex(), 0);
}

TEST(Skeleton, ColliderArchivesReadBackBoundToTheSameBones) {
  TSkeleton skeleton;
  BuildTwoBones(skeleton);
  std::string withoutColliders;
  // The second byte is the archive version: 0 while there are no colliders.
  skeleton.SaveToString(withoutColliders);
  EXPECT_EQ(withoutColliders.substr(0, 2), std::string("\x02\x00", 2));  // version 0

  auto* collider = new TSkeletonCollider(&skeleton.Colliders());
  collider->SetBone(skeleton.BoneByID(1));
  TMatrix4 local = IdentityMatrix;
  local[3] = {7, 8, 9, 1};
  collider->SetLocalMatrix(local);
  new TSkeletonCollider(&skeleton.Colliders());  // bound to no bone
  std::string bytes;
  skeleton.SaveToString(bytes);
  EXPECT_EQ(bytes.substr(0, 2), std::string("\x02\x01", 2));  // version 1: colliders follow

  TSkeleton copy;
  copy.LoadFromString(bytes);
  ASSERT_EQ(copy.Colliders().Count(), 2);
  // A collider is bound again by bone ID, so after loading it points to the copy's own bone 1, not
  // to the bone it was saved with; a collider saved with no bone loads with none.
  EXPECT_EQ(copy.Colliders().ItemAt(0)->Bone(), copy.BoneByID(1));
  EXPECT_EQ(copy.Colliders().ItemAt(0)->Bone()->Name(), "arm");
  EXPECT_EQ(copy.Colliders().ItemAt(0)->LocalMatrix()[3].y, 8);
  EXPECT_EQ(copy.Colliders().ItemAt(1)->Bone(), nullptr);
  EXPECT_EQ(copy.Frames().Count(), 2);
  EXPECT_EQ(copy.RootBones().ItemAt(1)->Skeleton(), &copy);

  // A collider naming a bone that the archive does not hold: refused, nothing changes.
  TSkeleton broken;
  BuildTwoBones(broken);
  TSkeletonBone elsewhere;
  elsewhere.SetBoneID(9);
  (new TSkeletonCollider(&broken.Colliders()))->SetBone(&elsewhere);
  std::string orphanBytes;
  broken.SaveToString(orphanBytes);
  // Bone ID 9 is not in the archive, so loading raises and the copy keeps the colliders it loaded
  // before.
  EXPECT_THROW(copy.LoadFromString(orphanBytes), EFilerException);
  EXPECT_EQ(copy.Colliders().ItemAt(0)->Bone(), copy.BoneByID(1));
  // Every truncation, too.
  for (size_t cut = 0; cut < bytes.size(); cut += 5) {
    EXPECT_ANY_THROW(copy.LoadFromString(bytes.substr(0, cut))) << cut;
    EXPECT_EQ(copy.Colliders().Count(), 2);
    EXPECT_EQ(copy.RootBones().Count(), 2);
  }
}

// The order matters: set the frame, compute the global matrices, then align. The collider's global
// matrix then takes bone 0's translation in frame 1, which is x = 1.
TEST(Skeleton, CollidersFollowTheirBones) {
  TSkeleton skeleton;
  BuildTwoBones(skeleton);
  auto* collider = new TSkeletonCollider(&skeleton.Colliders());
  collider->SetBone(skeleton.BoneByID(0));
  skeleton.SetCurrentFrame(*skeleton.Frames().ItemAt(1));
  skeleton.RootBones().ComputeGlobalMatrices();
  skeleton.Colliders().AlignColliders();
  EXPECT_EQ(collider->GlobalMatrix()[3].x, 1);
}

// Several blend entries: the first entry's interpolation, scaled by its weight, then every
// further entry added whole (its weight unused), from its own two frames or from the lists it
// brings. In rotation mode the angles add; in quaternion mode the rotations compose.
TEST(Skeleton, BlendingSeveralEntriesAddsEachFurtherEntryWhole) {
  // Traced for position and angles: the first entry gives (1,0,0) and (0,0,0.2) half way, and the
  // weight 0.5 brings the position to (0.5,0,0) while the angle stays 0.2. The second entry adds
  // (0,1,0) and (0.05,0,0), and the outside entry adds (0,0,7) and (0,0.1,0).
  TSkeleton skeleton;
  auto* bone = new TSkeletonBone(&skeleton.RootBones());
  bone->SetBoneID(0);
  const float positions[3][3] = {{0, 0, 0}, {2, 0, 0}, {0, 4, 0}};
  const float angles[3][3] = {{0, 0, 0}, {0, 0, 0.4f}, {0.2f, 0, 0}};
  for (int f = 0; f < 3; ++f) {
    auto* frame = new TSkeletonFrame(&skeleton.Frames());
    frame->Position().AddXYZ(positions[f][0], positions[f][1], positions[f][2]);
    frame->Rotation().AddXYZ(angles[f][0], angles[f][1], angles[f][2]);
  }
  TAffineVectorList outsidePositions, outsideAngles;
  outsidePositions.AddXYZ(0, 0, 7);
  outsideAngles.AddXYZ(0, 0.1f, 0);
  TBlendedLerpInfo first{0, 1, 0.5f, 0.5f};  // half way to frame 1, at half weight
  TBlendedLerpInfo second{0, 2, 0.25f, 3};   // a quarter of the way to frame 2; weight unused
  TBlendedLerpInfo outside{0, 0, 0, 1};
  outside.externalPositions = &outsidePositions;
  outside.externalRotations = &outsideAngles;
  skeleton.BlendFrames({first, second, outside});
  TSkeletonFrame* current = skeleton.CurrentFrame();
  ASSERT_EQ(current->TransformMode(), sftRotation);
  EXPECT_TRUE(Near(current->Position().GetItem(0), {0.5f, 1, 7}))
      << current->Position().GetItem(0).x << " " << current->Position().GetItem(0).y << " "
      << current->Position().GetItem(0).z;
  EXPECT_TRUE(Near(current->Rotation().GetItem(0), {0.05f, 0.1f, 0.2f}));

  // One entry is the plain interpolation of its two frames, whatever its weight.
  skeleton.BlendFrames({TBlendedLerpInfo{1, 2, 0.5f, 0.25f}});
  // Half way between (2,0,0) and (0,4,0) is (1,2,0); the weight 0.25 does not change it.
  EXPECT_TRUE(Near(skeleton.CurrentFrame()->Position().GetItem(0), {1, 2, 0}));

  // Quaternion frames: a quarter turn about z reached half way, then an eighth turn more.
  TSkeleton turning;
  auto* axis = new TSkeletonBone(&turning.RootBones());
  axis->SetBoneID(0);
  // s and c are the sine and cosine of pi/4, so (0,0,s,c) is a quarter turn about z.
  const float s = std::sin(float(M_PI) / 4), c = std::cos(float(M_PI) / 4);
  const TQuaternion quarterTurns[2] = {{0, 0, 0, 1}, {0, 0, s, c}};
  for (const TQuaternion& q : quarterTurns) {
    auto* frame = new TSkeletonFrame(&turning.Frames());
    frame->SetTransformMode(sftQuaternion);
    frame->Position().AddXYZ(0, 0, 0);
    frame->Quaternion().Add(q);
  }
  TQuaternionList eighth;
  eighth.Add({0, 0, std::sin(float(M_PI) / 8), std::cos(float(M_PI) / 8)});
  TBlendedLerpInfo more{0, 0, 0, 1};
  more.externalQuaternions = &eighth;
  TAffineVectorList still;
  still.AddXYZ(0, 0, 0);
  more.externalPositions = &still;
  // Half way to a quarter turn is an eighth turn, and composing it with one more eighth gives a
  // quarter turn. The zero position list keeps the sum of positions at the origin.
  turning.BlendFrames({TBlendedLerpInfo{0, 1, 0.5f, 1}, more});
  const TQuaternion q = turning.CurrentFrame()->Quaternion().GetItem(0);
  // The absolute values are compared because q and -q stand for the same rotation.
  EXPECT_NEAR(std::fabs(q.z), s, 1e-5) << "a quarter turn in all";
  EXPECT_NEAR(std::fabs(q.w), c, 1e-5);
  EXPECT_NEAR(q.x, 0, 1e-6);
  EXPECT_NEAR(q.y, 0, 1e-6);
}
