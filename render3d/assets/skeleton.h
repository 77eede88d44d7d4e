// Skeletons: bones in a hierarchy, frames holding one pose of every bone, optional colliders
// that follow bones, and the skinned mesh object whose vertices follow the bones through
// per-vertex weights. Every mesh component owns one skeleton; an actor walking skeleton
// frames poses it and deforms its skinned mesh objects.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "render3d/assets/meshobjects.h"

namespace gl3d {

class TSkeleton;
class TSkeletonBone;
class TSkeletonFrameList;
class TSkeletonColliderList;

enum TSkeletonFrameTransform : std::uint8_t { sftRotation, sftQuaternion };

// One pose of every bone, indexed by bone ID.
class TSkeletonFrame : public TPersistentObject {
 public:
  explicit TSkeletonFrame(TSkeletonFrameList* owner = nullptr) : owner_(this, owner) {}
  const char* ClassName() const override { return "TSkeletonFrame"; }
  TPersistentObject* NewInstance() const override { return new TSkeletonFrame; }
  void WriteToArchive(TVirtualWriter& writer) const override;
  void ReadFromArchive(TVirtualReader& reader) override;

  TSkeletonFrameList* Owner() const { return owner_.list; }
  const std::string& Name() const { return name_; }
  void SetName(const std::string& name) { name_ = name; }
  TAffineVectorList& Position() { return position_; }
  const TAffineVectorList& Position() const { return position_; }
  // Euler angles in radians about x, y and z.
  TAffineVectorList& Rotation() { return rotation_; }
  const TAffineVectorList& Rotation() const { return rotation_; }
  TQuaternionList& Quaternion() { return quaternion_; }
  const TQuaternionList& Quaternion() const { return quaternion_; }
  TSkeletonFrameTransform TransformMode() const { return transformMode_; }
  void SetTransformMode(TSkeletonFrameTransform mode) { transformMode_ = mode; }
  // One matrix per bone ID, built on first use and kept until flushed: whoever changes the
  // positions or rotations in place flushes them.
  const std::vector<TMatrix4>& LocalMatrices();
  void FlushLocalMatrices() { localMatrices_.reset(); }

 private:
  template <typename, typename>
  friend class TOwningList;
  TListLink<TSkeletonFrameList> owner_;
  std::string name_;
  TAffineVectorList position_;
  TAffineVectorList rotation_;
  TQuaternionList quaternion_;
  std::unique_ptr<std::vector<TMatrix4>> localMatrices_;
  TSkeletonFrameTransform transformMode_ = sftRotation;
};

class TSkeletonFrameList : public TOwningList<TSkeletonFrameList, TSkeletonFrame> {
 public:
  explicit TSkeletonFrameList(TPersistent* owner = nullptr) : owner_(owner) {}
  const char* ClassName() const override { return "TSkeletonFrameList"; }
  TPersistentObject* NewInstance() const override { return new TSkeletonFrameList; }
  TPersistent* Owner() const { return owner_; }

 private:
  TPersistent* owner_;
};

// A list of bones; a bone is itself the list of its children.
class TSkeletonBoneList : public TOwningList<TSkeletonBoneList, TSkeletonBone> {
 public:
  explicit TSkeletonBoneList(TSkeleton* skeleton = nullptr) : skeleton_(skeleton) {}
  const char* ClassName() const override { return "TSkeletonBoneList"; }
  TPersistentObject* NewInstance() const override { return new TSkeletonBoneList; }
  void WriteToArchive(TVirtualWriter& writer) const override;
  void ReadFromArchive(TVirtualReader& reader) override;

  TSkeleton* Skeleton() const { return skeleton_; }
  const TMatrix4& GlobalMatrix() const { return globalMatrix_; }
  // Depth first (a bone matches itself first); nullptr when nothing matches. Names compare
  // exactly.
  virtual TSkeletonBone* FindBoneByID(int id);
  virtual TSkeletonBone* FindBoneByName(const std::string& name);
  virtual void DrawBones(TRenderContextInfo& rci) { (void)rci; }
  virtual void ComputeGlobalMatrices();

 protected:
  friend class TSkeletonBone;
  TSkeleton* skeleton_;
  TMatrix4 globalMatrix_ = IdentityMatrix;
};

class TSkeletonRootBoneList : public TSkeletonBoneList {
 public:
  using TSkeletonBoneList::TSkeletonBoneList;
  const char* ClassName() const override { return "TSkeletonRootBoneList"; }
  TPersistentObject* NewInstance() const override { return new TSkeletonRootBoneList; }
  void WriteToArchive(TVirtualWriter& writer) const override;
  void ReadFromArchive(TVirtualReader& reader) override;
  // The bones as points and their links as lines, over everything else.
  void DrawBones(TRenderContextInfo& rci) override;
};

class TSkeletonBone : public TSkeletonBoneList {
 public:
  // Appended to owner when given, with the owner's skeleton.
  explicit TSkeletonBone(TSkeletonBoneList* owner = nullptr);
  const char* ClassName() const override { return "TSkeletonBone"; }
  TPersistentObject* NewInstance() const override { return new TSkeletonBone; }
  void WriteToArchive(TVirtualWriter& writer) const override;
  void ReadFromArchive(TVirtualReader& reader) override;

  TSkeletonBoneList* Owner() const { return owner_.list; }
  int BoneID() const { return boneID_; }
  void SetBoneID(int id) { boneID_ = id; }
  const std::string& Name() const { return name_; }
  void SetName(const std::string& name) { name_ = name; }
  // Red in the low byte, then green, blue, alpha.
  std::uint32_t Color() const { return color_; }
  void SetColor(std::uint32_t color) { color_ = color; }
  // Frees the children, and resets the ID to 0 and the name.
  void Clean();

  TSkeletonBone* FindBoneByID(int id) override;
  TSkeletonBone* FindBoneByName(const std::string& name) override;
  void DrawBones(TRenderContextInfo& rci) override;
  // Own global matrix := local matrix of the current frame × the owner's global matrix, then
  // the children's.
  void ComputeGlobalMatrices() override;

 private:
  friend class TSkeletonBoneList;
  template <typename, typename>
  friend class TOwningList;
  TListLink<TSkeletonBoneList> owner_;
  int boneID_ = 0;
  std::string name_;
  std::uint32_t color_ = 0xFFFFFFFF;
};

class TSkeletonCollider : public TPersistentObject {
 public:
  explicit TSkeletonCollider(TSkeletonColliderList* owner = nullptr) : owner_(this, owner) {}
  const char* ClassName() const override { return "TSkeletonCollider"; }
  TPersistentObject* NewInstance() const override { return new TSkeletonCollider; }
  void WriteToArchive(TVirtualWriter& writer) const override;
  void ReadFromArchive(TVirtualReader& reader) override;

  TSkeletonColliderList* Owner() const { return owner_.list; }
  TSkeletonBone* Bone() const { return bone_; }
  void SetBone(TSkeletonBone* bone) {
    bone_ = bone;
    boneID_ = bone ? bone->BoneID() : -1;
  }
  int BoneID() const { return boneID_; }
  const TMatrix4& LocalMatrix() const { return localMatrix_; }
  void SetLocalMatrix(const TMatrix4& m) { localMatrix_ = m; }
  const TMatrix4& GlobalMatrix() const { return globalMatrix_; }
  bool AutoUpdate = true;
  virtual void AlignToBone();

 private:
  friend class TSkeletonColliderList;
  template <typename, typename>
  friend class TOwningList;
  TListLink<TSkeletonColliderList> owner_;
  TSkeletonBone* bone_ = nullptr;
  int boneID_ = -1;
  TMatrix4 localMatrix_ = IdentityMatrix;
  TMatrix4 globalMatrix_ = IdentityMatrix;
};

class TSkeletonColliderList : public TOwningList<TSkeletonColliderList, TSkeletonCollider> {
 public:
  explicit TSkeletonColliderList(TPersistent* owner = nullptr) : owner_(owner) {}
  const char* ClassName() const override { return "TSkeletonColliderList"; }
  TPersistentObject* NewInstance() const override { return new TSkeletonColliderList; }
  // Inside a skeleton, every bone ID other than -1 is resolved to its bone; an ID that no
  // bone has raises EFilerException.
  void ReadFromArchive(TVirtualReader& reader) override;
  TPersistent* Owner() const { return owner_; }
  // Finds the bone of every collider's bone ID among these bones; EFilerException for an ID
  // that no bone has.
  void ResolveBones(TSkeletonBoneList& bones);
  void AlignColliders();

 private:
  TPersistent* owner_;
};

// One entry of a blend: two frames and the interpolation between them, its weight, and
// optional lists that replace the interpolation.
struct TBlendedLerpInfo {
  int frameIndex1 = 0, frameIndex2 = 0;
  float lerpFactor = 0;
  float weight = 1;
  const TAffineVectorList* externalPositions = nullptr;
  const TAffineVectorList* externalRotations = nullptr;
  const TQuaternionList* externalQuaternions = nullptr;
};

class TSkeleton : public TPersistentObject {
 public:
  explicit TSkeleton(TGLBaseMesh* owner = nullptr);
  ~TSkeleton() override;
  TSkeleton(const TSkeleton&) = delete;
  TSkeleton& operator=(const TSkeleton&) = delete;
  const char* ClassName() const override { return "TSkeleton"; }
  TPersistentObject* NewInstance() const override { return new TSkeleton; }
  void WriteToArchive(TVirtualWriter& writer) const override;
  // All or nothing: a damaged archive leaves the skeleton as it was.
  void ReadFromArchive(TVirtualReader& reader) override;

  TGLBaseMesh* Owner() const { return owner_; }
  TSkeletonRootBoneList& RootBones() { return *rootBones_; }
  TSkeletonFrameList& Frames() { return *frames_; }
  TSkeletonColliderList& Colliders() { return *colliders_; }
  // The pose being shown: a copy of frame 0 until one is set; nullptr without frames.
  TSkeletonFrame* CurrentFrame();
  // Keeps a copy of frame.
  void SetCurrentFrame(const TSkeletonFrame& frame);
  // The bone of that ID; EListError beyond the largest bone ID, nullptr for an ID no bone
  // has below it.
  TSkeletonBone* BoneByID(int id);
  TSkeletonBone* BoneByName(const std::string& name) { return rootBones_->FindBoneByName(name); }

  void LerpFrames(int frameIndex1, int frameIndex2, float lerpFactor);
  void BlendFrames(const std::vector<TBlendedLerpInfo>& blend);
  void DeformMeshes(bool normalize);
  void SyncWith(TSkeleton& other);
  void FlushBoneCache() { bonesByID_.reset(); }
  void ClearContents();

 private:
  void AdoptCurrentFrame(std::unique_ptr<TSkeletonFrame> frame);

  TGLBaseMesh* owner_;
  std::unique_ptr<TSkeletonRootBoneList> rootBones_;
  std::unique_ptr<TSkeletonFrameList> frames_;
  std::unique_ptr<TSkeletonFrame> currentFrame_;
  std::unique_ptr<std::vector<TSkeletonBone*>> bonesByID_;
  std::unique_ptr<TSkeletonColliderList> colliders_;
};

struct TVertexBoneWeight {
  std::int32_t BoneID = 0;
  float Weight = 0;
};
static_assert(sizeof(TVertexBoneWeight) == 8);

// A morphable mesh object whose vertices follow bones: each vertex row holds BonesPerVertex
// (bone ID, weight) entries.
class TSkeletonMeshObject : public TMorphableMeshObject {
 public:
  explicit TSkeletonMeshObject(TMeshObjectList* owner = nullptr) : TMorphableMeshObject(owner) {}
  ~TSkeletonMeshObject() override;
  const char* ClassName() const override { return "TSkeletonMeshObject"; }
  TPersistentObject* NewInstance() const override { return new TSkeletonMeshObject; }
  void WriteToArchive(TVirtualWriter& writer) const override;
  void ReadFromArchive(TVirtualReader& reader) override;

  int VerticeBoneWeightCount() const { return weightCount_; }
  void SetVerticeBoneWeightCount(int count);
  int VerticeBoneWeightCapacity() const { return weightCapacity_; }
  void SetVerticeBoneWeightCapacity(int capacity);
  int BonesPerVertex() const { return bonesPerVertex_; }
  void SetBonesPerVertex(int count);
  // EListError outside the rows in use or the slots of a row.
  TVertexBoneWeight& VerticeBoneWeight(int row, int slot);
  // Appends a row whose first entry is (boneID, weight); returns its index.
  int AddWeightedBone(int boneID, float weight);

  void ClearGeometry() override;
  void PrepareBindPoseMeshes();
  void ApplySkeletonFrame(bool normalize);

 private:
  TSkeleton* OwnerSkeleton() const;
  void ResizeTable(int capacity, int bonesPerVertex);

  std::vector<TVertexBoneWeight> weights_;  // weightCapacity_ rows of bonesPerVertex_ entries
  int weightCount_ = 0, weightCapacity_ = 0, bonesPerVertex_ = 0;
  int lastWeightCount_ = 0, lastBonesPerVertex_ = 0;
  std::vector<std::unique_ptr<TBaseMeshObject>> bindPoseMeshes_;
};

}  // namespace gl3d
