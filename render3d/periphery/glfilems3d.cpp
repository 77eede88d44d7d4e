/*
 * Loads an MS3D model into a mesh. The file is first parsed into a TMS3DModel, and every check
 * that can refuse it (bone indices, joint cycles, missing textures) runs before anything is added
 * to the mesh or the library. Vertices are then copied in file order; ungrouped triangles go into
 * one face group, and each library material gets its own face group. For an actor with joints,
 * vertex weights are also added, and a skeleton is built with a rest frame followed by one frame
 * per animation key.
 */
#include "render3d/periphery/glfilems3d.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "render3d/assets/glactor.h"
#include "render3d/assets/glmesh.h"
#include "render3d/assets/skeleton.h"
#include "render3d/periphery/filems3d.h"
#include "render3d/persistence/applicationfileio.h"
#include "render3d/scene/glmaterial.h"

namespace gl3d {

namespace {

bool SameNameIgnoringCase(const std::string& a, const std::string& b) {
  // Compares byte by byte; the casts to unsigned char keep tolower defined for bytes above 127.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

TAffineVector Affine(const std::array<float, 3>& a) { return {a[0], a[1], a[2]}; }

// Rotation about x, then about y, then about z.
TMatrix4 RotationXYZ(const std::array<float, 3>& angles) {
  // Angles go straight into sin and cos, so they are in radians. The matrix is composed as X, then
  // times Y, then times Z.
  TMatrix4 m = RotationMatrixX(std::sin(angles[0]), std::cos(angles[0]));
  m = MatrixProductOverlapSafe(m, RotationMatrixY(std::sin(angles[1]), std::cos(angles[1])));
  return MatrixProductOverlapSafe(m, RotationMatrixZ(std::sin(angles[2]), std::cos(angles[2])));
}

// The index of each joint's parent (-1 for a root), and an order in which every parent
// comes before its children. A cycle of parents refuses the file.
std::vector<int> JointParents(const TMS3DModel& model, std::vector<int>& order) {
  const int n = int(model.joints.size());
  std::vector<int> parents(std::size_t(n), -1);
  // The first joint whose name matches the parent name wins. A joint whose parent name matches no
  // joint, including an empty name, stays a root with -1.
  for (int k = 0; k < n; ++k)
    for (int p = 0; p < n; ++p)
      if (SameNameIgnoringCase(model.joints[std::size_t(k)].parentName,
                               model.joints[std::size_t(p)].name)) {
        parents[std::size_t(k)] = p;
        break;
      }
  std::vector<bool> placed(std::size_t(n), false);
  order.clear();
  // Each pass places every joint whose parent is already placed. For A (root), B (parent C), C
  // (parent A), pass one places A then C and pass two places B.
  while (int(order.size()) < n) {
    const std::size_t before = order.size();
    for (int k = 0; k < n; ++k) {
      const int p = parents[std::size_t(k)];
      if (!placed[std::size_t(k)] && (p < 0 || placed[std::size_t(p)])) {
        placed[std::size_t(k)] = true;
        order.push_back(k);
      }
    }
    // A pass that places nothing means every remaining joint waits on an unplaced one, which only
    // a cycle of parents can cause.
    if (order.size() == before) throw EMS3DError("MS3D joints are their own ancestors");
  }
  return parents;
}

void AddTriangle(TMeshObject& mesh, TFGVertexNormalTexIndexList& group,
                 const TMS3DTriangle& triangle) {
  for (int a = 0; a < 3; ++a) {
    // Each corner gets its own normal and texture coordinate entries, so nothing is shared between
    // triangles. The t coordinate is negated, and the vertex index is used as stored because
    // vertices were added in file order.
    const int normal = mesh.Normals().Add(Affine(triangle.vertexNormals[std::size_t(a)]));
    const int texCoord = mesh.TexCoords().Add(
        TAffineVector{triangle.s[std::size_t(a)], -triangle.t[std::size_t(a)], 0});
    group.AddCorner(triangle.vertexIndices[std::size_t(a)], normal, texCoord);
  }
}

void BuildSkeleton(const TMS3DModel& model, TSkeleton& skeleton, bool staticBone) {
  const int n = int(model.joints.size());
  std::vector<int> order;
  const std::vector<int> parents = JointParents(model, order);
  std::vector<TSkeletonBone*> bones(std::size_t(n), nullptr);
  // Bones are created in parent-first order, so bones[p] already exists when a child needs it.
  for (int k : order) {
    const int p = parents[std::size_t(k)];
    auto* bone = new TSkeletonBone(p < 0 ? static_cast<TSkeletonBoneList*>(&skeleton.RootBones())
                                         : bones[std::size_t(p)]);
    // The bone ID is the joint index, the same index the vertex weights use.
    bone->SetBoneID(k);
    bone->SetName(model.joints[std::size_t(k)].name);
    bones[std::size_t(k)] = bone;
  }
  // Vertices bound to no joint follow a bone that never moves, so they keep their place.
  if (staticBone) {
    auto* bone = new TSkeletonBone(&skeleton.RootBones());
    // ID n is the joint count, matching the index that LoadFromStream gives to unbound vertices.
    bone->SetBoneID(n);
  }

  // Frame 0 is the rest pose; every key frame starts from it, so a joint without keys for a
  // frame (or without keys at all) holds its rest pose there.
  auto restFrame = [&] {
    auto* frame = new TSkeletonFrame(&skeleton.Frames());
    frame->SetTransformMode(sftRotation);
    for (const TMS3DJoint& j : model.joints) {
      frame->Position().Add(Affine(j.position));
      frame->Rotation().Add(Affine(j.rotation));
    }
    if (staticBone) {
      frame->Position().Add(TAffineVector{0, 0, 0});
      frame->Rotation().Add(TAffineVector{0, 0, 0});
    }
    return frame;
  };
  restFrame();
  std::size_t keyFrames = 0;
  // The number of key frames is the largest key count among joints whose rotation and translation
  // key counts are equal and nonzero. With joints of 10/10 and 5/5 keys there are 10 key frames
  // after the rest frame, and the 5-key joint keeps its rest pose in frames 6 to 10.
  for (const TMS3DJoint& j : model.joints)
    if (!j.rotationKeys.empty() && j.rotationKeys.size() == j.translationKeys.size())
      keyFrames = std::max(keyFrames, j.rotationKeys.size());
  for (std::size_t f = 0; f < keyFrames; ++f) {
    TSkeletonFrame* frame = restFrame();
    for (int k = 0; k < n; ++k) {
      const TMS3DJoint& j = model.joints[std::size_t(k)];
      // Joints with no parent name, or with mismatched key counts, keep the rest pose copied by
      // restFrame().
      if (j.parentName.empty() || j.rotationKeys.size() != j.translationKeys.size() ||
          f >= j.rotationKeys.size())
        continue;
      // Key translations are offsets added to the rest position.
      const TAffineVector position =
          AffineSum(Affine(j.translationKeys[f].value), Affine(j.position));
      TMatrix4 product;
      // The key rotation is applied on top of the rest rotation, and the product is split back
      // into angles. If decomposition fails, the joint gets no rotation for that frame.
      MatrixProduct(RotationXYZ(j.rotationKeys[f].value), RotationXYZ(j.rotation), product);
      TTransformations parts{};
      const TAffineVector rotation =
          DecomposeMatrixTransforms(product, parts)
              ? TAffineVector{parts[ttRotateX], parts[ttRotateY], parts[ttRotateZ]}
              : TAffineVector{0, 0, 0};
      frame->Position().SetItem(k, position);
      frame->Rotation().SetItem(k, rotation);
    }
  }
  // Cached bone data is dropped first, so the global matrices are computed from the new frames.
  skeleton.FlushBoneCache();
  skeleton.RootBones().ComputeGlobalMatrices();
}

}  // namespace

std::unique_ptr<TDataFile> TGLMS3DVectorFile::CreateLike(TPersistent* owner) const {
  // An owner that is not a mesh gives a file with no owner mesh, which LoadFromStream then
  // refuses.
  return std::make_unique<TGLMS3DVectorFile>(dynamic_cast<TGLBaseMesh*>(owner));
}

void TGLMS3DVectorFile::LoadFromStream(TStream& stream) {
  TMS3DModel model;
  model.LoadFromStream(stream);
  TGLBaseMesh* owner = OwnerMesh();
  if (!owner) throw EInvalidVectorFile("MS3D files load into a mesh");
  auto* actor = dynamic_cast<TGLActor*>(owner);
  // Bones are bound only for an actor that has joints; a plain mesh ignores the joints entirely.
  const bool skinned = actor && !model.joints.empty();
  if (skinned) model.CheckBoneIndices();
  std::vector<int> order;
  // Called only so a cycle of parents throws before the mesh is touched; the order is discarded
  // here.
  if (skinned) JointParents(model, order);

  // Every material must name a texture that is there before anything is added to the
  // library; a material without one is a missing texture too.
  TGLMaterialLibrary* library = owner->MaterialLibrary();
  if (library && !owner->IgnoreMissingTextures)
    for (const TMS3DMaterial& m : model.materials)
      if (m.texture.empty() || !FileStreamExists(m.texture))
        throw EInvalidVectorFile("Texture file not found: " + m.texture);

  // An actor gets a skeleton mesh object even without joints, so weights can still be added below.
  TMeshObject* mesh = actor ? new TSkeletonMeshObject(&owner->MeshObjects())
                            : new TMeshObject(&owner->MeshObjects());
  mesh->SetMode(momFaceGroups);
  bool unbound = false;
  for (const TMS3DVertex& v : model.vertices) {
    mesh->Vertices().Add(Affine(v.position));
    if (!actor) continue;
    // For an actor without joints every vertex is weighted to bone index joints.size(), which is
    // 0. unbound is set only when skinned, so the extra static bone exists only then.
    const bool none = v.boneIndex == TMS3DModel::NoBone || !skinned;
    unbound = unbound || (none && skinned);
    static_cast<TSkeletonMeshObject*>(mesh)->AddWeightedBone(
        none ? int(model.joints.size()) : v.boneIndex, 1);
  }

  TFGVertexNormalTexIndexList* plain = nullptr;
  for (const TMS3DGroup& g : model.groups) {
    // All triangles of groups with no material share one face group, created on first use.
    if (g.materialIndex != -1) continue;
    if (!plain) plain = new TFGVertexNormalTexIndexList(&mesh->FaceGroups());
    for (std::uint16_t t : g.triangleIndices) AddTriangle(*mesh, *plain, model.triangles[t]);
  }

  // Without a library, triangles of groups that have a material are not added to the mesh.
  if (library) {
    for (std::size_t i = 0; i < model.materials.size(); ++i) {
      const TMS3DMaterial& m = model.materials[i];
      // A material whose texture is missing (or not named) while the mesh ignores missing
      // textures becomes a plain material.
      TGLLibMaterial* libMaterial = !m.texture.empty() && FileStreamExists(m.texture)
                                        ? library->AddTextureMaterial(m.name, m.texture)
                                        : library->Materials().AddMaterial();
      libMaterial->SetName(m.name);
      TGLFaceProperties& front = libMaterial->Material().FrontProperties();
      front.Emission().SetColorVector({m.emissive[0], m.emissive[1], m.emissive[2], m.emissive[3]});
      front.Ambient().SetColorVector({m.ambient[0], m.ambient[1], m.ambient[2], m.ambient[3]});
      front.Diffuse().SetColorVector({m.diffuse[0], m.diffuse[1], m.diffuse[2], m.diffuse[3]});
      front.Specular().SetColorVector({m.specular[0], m.specular[1], m.specular[2], m.specular[3]});
      // Shininess is rounded and clamped to 0..128: 31.6 becomes 32 and 200.4 becomes 128.
      front.SetShininess(int(std::clamp(std::nearbyint(double(m.shininess)), 0.0, 128.0)));
      if (m.transparency < 1) libMaterial->Material().SetBlendingMode(bmTransparency);
      // One face group is made per material, even for a material that no group uses, and it is
      // filled from every group that names this material's index.
      auto* group = new TFGVertexNormalTexIndexList(&mesh->FaceGroups());
      group->SetMaterialName(libMaterial->Name());
      for (const TMS3DGroup& g : model.groups)
        if (g.materialIndex == int(i))
          for (std::uint16_t t : g.triangleIndices) AddTriangle(*mesh, *group, model.triangles[t]);
    }
  }

  if (skinned) {
    BuildSkeleton(model, owner->Skeleton(), unbound);
    // Runs after the skeleton exists, since the bind pose depends on the bones built above.
    static_cast<TSkeletonMeshObject*>(mesh)->PrepareBindPoseMeshes();
  }
}

namespace {
struct TRegisterMS3D {
  TRegisterMS3D() {
    // Its static instance registers the "ms3d" extension at program start.
    RegisterVectorFileFormat("ms3d", "MS3D model files", VectorFileClassOf<TGLMS3DVectorFile>());
  }
} registerMS3D;
}  // namespace

}  // namespace gl3d
