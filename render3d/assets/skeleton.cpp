// Skeleton frames and bone matrices, the bone hierarchy, colliders, frame blending, skinning
// and the skeleton's archive.
#include "render3d/assets/skeleton.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "render3d/assets/glmesh.h"
#include "render3d/opengl/glcalls.h"

namespace gl3d {

namespace {

// Accepts any archive version from 0 to highest and raises the object's archive version error for
// any other value.
void ReadVersionUpTo(TVirtualReader& reader, const TPersistentObject& object, int highest,
                     int& version) {
  version = reader.ReadInteger();
  if (version < 0 || version > highest) object.RaiseArchiveVersionError(version);
}

TAffineVector TransformDirection(const TAffineVector& v, const TMatrix4& m) {
  THomogVector out;
  // A w of 0 makes the transform skip the matrix's translation row, so only rotation and scale act
  // on v.
  HomogTransform(HomogFromAffineW(v, 0), m, out);
  return {out.x, out.y, out.z};
}

TMatrix4 WithoutTranslation(TMatrix4 m) {
  // Row 3 holds the translation, as LocalMatrices writes it; resetting that row to (0, 0, 0, 1)
  // leaves only the rotation part.
  m[3] = {0, 0, 0, 1};
  return m;
}

// Interpolation reads the second list item for item with the first.
void CheckSameCounts(const TBaseList& a, const TBaseList& b, const char* what) {
  // Only a shorter second list throws, because the interpolation reads b item for item with a; a
  // longer b is accepted.
  if (b.Count() < a.Count())
    throw EListError(std::string("Skeleton frames differ in their ") + what);
}

}  // namespace

// --- frames ---

void TSkeletonFrame::WriteToArchive(TVirtualWriter& writer) const {
  TPersistentObject::WriteToArchive(writer);
  // Version 1 layout: name, positions, rotations, quaternions, then the transform mode.
  writer.WriteInteger(1);
  writer.WriteString(name_);
  position_.WriteToArchive(writer);
  rotation_.WriteToArchive(writer);
  quaternion_.WriteToArchive(writer);
  writer.WriteInteger(transformMode_);
}

void TSkeletonFrame::ReadFromArchive(TVirtualReader& reader) {
  TPersistentObject::ReadFromArchive(reader);
  // Every field is read into locals first, so a throw at any point leaves the frame unchanged.
  int version;
  ReadVersionUpTo(reader, *this, 1, version);
  std::string name = reader.ReadString();
  TAffineVectorList position, rotation;
  TQuaternionList quaternion;
  position.ReadFromArchive(reader);
  rotation.ReadFromArchive(reader);
  // Version 0 archives have no quaternions, so they always load in rotation mode.
  int mode = sftRotation;
  if (version >= 1) {
    quaternion.ReadFromArchive(reader);
    mode = reader.ReadInteger();
    if (mode != sftRotation && mode != sftQuaternion)
      throw EFilerException("TSkeletonFrame : unknown transform mode " + std::to_string(mode) +
                            " in archive");
  }
  name_ = std::move(name);
  position_.Assign(&position);
  rotation_.Assign(&rotation);
  quaternion_.Assign(&quaternion);
  transformMode_ = TSkeletonFrameTransform(mode);
  // Drops the cached matrices, which were built from the replaced lists.
  FlushLocalMatrices();
}

const std::vector<TMatrix4>& TSkeletonFrame::LocalMatrices() {
  // The cache lasts until FlushLocalMatrices; it holds one matrix per position item, so a bone
  // whose ID is at or beyond the position count has no matrix.
  if (localMatrices_) return *localMatrices_;
  auto matrices =
      std::make_unique<std::vector<TMatrix4>>(size_t(position_.Count()), IdentityMatrix);
  for (int i = 0; i < position_.Count(); ++i) {
    TMatrix4& m = (*matrices)[size_t(i)];
    const TAffineVector p = position_.GetItem(i);
    if (transformMode_ == sftQuaternion) {
      // A frame without a quaternion for this bone leaves its rotation alone.
      if (i < quaternion_.Count()) m = QuaternionToMatrix(quaternion_.GetItem(i));
    } else if (i < rotation_.Count()) {
      const TAffineVector r = rotation_.GetItem(i);
      // The X rotation replaces the identity outright, and Y and Z are multiplied on after it;
      // zero angles are skipped. For example, (0, θ, 0) yields just the Y rotation.
      if (r.x != 0) m = RotationMatrixX(std::sin(r.x), std::cos(r.x));
      if (r.y != 0) m = MatrixProductOverlapSafe(m, RotationMatrixY(std::sin(r.y), std::cos(r.y)));
      if (r.z != 0) m = MatrixProductOverlapSafe(m, RotationMatrixZ(std::sin(r.z), std::cos(r.z)));
    }
    // The translation is set last because QuaternionToMatrix and the rotation products overwrite
    // the whole matrix.
    m[3] = {p.x, p.y, p.z, 1};
  }
  localMatrices_ = std::move(matrices);
  return *localMatrices_;
}

// --- bones ---

void TSkeletonBoneList::WriteToArchive(TVirtualWriter& writer) const {
  TPersistentObjectList::WriteToArchive(writer);
  // The list's version follows its items in the archive.
  writer.WriteInteger(0);
}

void TSkeletonBoneList::ReadFromArchive(TVirtualReader& reader) {
  // Every bone read gets this list's skeleton before it reads its children.
  std::vector<TSkeletonBone*> items =
      ReadArchivedItems<TSkeletonBone>(reader, ClassName(), [this](TObject* item) {
        if (auto* bone = dynamic_cast<TSkeletonBone*>(item)) bone->skeleton_ = skeleton_;
      });
  // ReadArchivedItems hands ownership of the bones to this code, so a bad version must delete them
  // before rethrowing.
  try {
    const int version = reader.ReadInteger();
    if (version != 0) RaiseArchiveVersionError(version);
  } catch (...) {
    for (TSkeletonBone* bone : items) delete bone;
    throw;
  }
  // Adopt frees the present bones and only then takes the new ones.
  Adopt(std::move(items));
}

TSkeletonBone* TSkeletonBoneList::FindBoneByID(int id) {
  // Depth-first search in list order: each bone tests itself before its children, and the first
  // match wins.
  for (int i = 0; i < Count(); ++i)
    if (TSkeletonBone* found = ItemAt(i)->FindBoneByID(id)) return found;
  return nullptr;
}

TSkeletonBone* TSkeletonBoneList::FindBoneByName(const std::string& name) {
  for (int i = 0; i < Count(); ++i)
    if (TSkeletonBone* found = ItemAt(i)->FindBoneByName(name)) return found;
  return nullptr;
}

void TSkeletonBoneList::ComputeGlobalMatrices() {
  for (int i = 0; i < Count(); ++i) ItemAt(i)->ComputeGlobalMatrices();
}

void TSkeletonRootBoneList::WriteToArchive(TVirtualWriter& writer) const {
  TSkeletonBoneList::WriteToArchive(writer);
  // The root list adds its own version after the base list's data.
  writer.WriteInteger(0);
}

void TSkeletonRootBoneList::ReadFromArchive(TVirtualReader& reader) {
  // Reads into a temporary that shares this skeleton, so a failure leaves the current bones in
  // place.
  TSkeletonRootBoneList read(skeleton_);
  read.TSkeletonBoneList::ReadFromArchive(reader);
  const int version = reader.ReadInteger();
  if (version != 0) RaiseArchiveVersionError(version);
  TakeItemsOf(read);
}

void TSkeletonRootBoneList::DrawBones(TRenderContextInfo& rci) {
  // Lighting and colour material are disabled so that the plain glColor calls decide the colour;
  // TPop restores the enable bits even if a bone throws.
  GL().glPushAttrib(GL_ENABLE_BIT);
  GL().glDisable(GL_COLOR_MATERIAL);
  GL().glDisable(GL_LIGHTING);
  GL().glColor3f(1, 1, 1);
  struct TPop {
    ~TPop() { GL().glPopAttrib(); }
  } pop;
  for (int i = 0; i < Count(); ++i) ItemAt(i)->DrawBones(rci);
}

// The TListLink appends this bone to owner, and the bone takes the owner's skeleton.
TSkeletonBone::TSkeletonBone(TSkeletonBoneList* owner) : owner_(this, owner) {
  if (owner) skeleton_ = owner->skeleton_;
}

void TSkeletonBone::WriteToArchive(TVirtualWriter& writer) const {
  // Children come first, then the version, name, ID and colour; ReadFromArchive reads them in the
  // same order.
  TSkeletonBoneList::WriteToArchive(writer);
  writer.WriteInteger(0);
  writer.WriteString(name_);
  writer.WriteInteger(boneID_);
  writer.WriteInteger(int(color_));
}

void TSkeletonBone::ReadFromArchive(TVirtualReader& reader) {
  TSkeletonBoneList::ReadFromArchive(reader);
  const int version = reader.ReadInteger();
  if (version != 0) RaiseArchiveVersionError(version);
  std::string name = reader.ReadString();
  const int id = reader.ReadInteger();
  const int color = reader.ReadInteger();
  // The fields are assigned only after every read succeeds.
  name_ = std::move(name);
  boneID_ = id;
  color_ = std::uint32_t(color);
}

void TSkeletonBone::Clean() {
  // Frees the children and resets the ID and name; the colour and skeleton are kept.
  Clear();
  boneID_ = 0;
  name_.clear();
}

TSkeletonBone* TSkeletonBone::FindBoneByID(int id) {
  if (boneID_ == id) return this;
  return TSkeletonBoneList::FindBoneByID(id);
}

TSkeletonBone* TSkeletonBone::FindBoneByName(const std::string& name) {
  if (name_ == name) return this;
  return TSkeletonBoneList::FindBoneByName(name);
}

// Draws this bone's origin, which is row 3 of its global matrix, as a point, then a line from its
// parent, then the children.
void TSkeletonBone::DrawBones(TRenderContextInfo& rci) {
  const THomogVector& own = globalMatrix_[3];
  GL().glPointSize(5);
  GL().glBegin(GL_POINTS);
  // color_ packs one byte per channel with red lowest; for example, 0xFF0000FF gives red 1, green
  // 0, blue 0 and alpha 1.
  GL().glColor4f(float(color_ & 0xFF) / 255, float((color_ >> 8) & 0xFF) / 255,
                 float((color_ >> 16) & 0xFF) / 255, float((color_ >> 24) & 0xFF) / 255);
  GL().glVertex3fv(&own.x);
  GL().glEnd();
  GL().glPointSize(1);
  // Only a nested bone has a bone as its owner list, so root bones get no line.
  if (auto* parent = dynamic_cast<TSkeletonBone*>(owner_.list)) {
    GL().glBegin(GL_LINES);
    GL().glVertex3fv(&parent->globalMatrix_[3].x);
    GL().glVertex3fv(&own.x);
    GL().glEnd();
  }
  for (int i = 0; i < Count(); ++i) ItemAt(i)->DrawBones(rci);
}

void TSkeletonBone::ComputeGlobalMatrices() {
  // With no current frame the bone keeps its previous global matrix, but its children are still
  // visited.
  TSkeletonFrame* frame = skeleton_ ? skeleton_->CurrentFrame() : nullptr;
  if (frame) {
    const std::vector<TMatrix4>& locals = frame->LocalMatrices();
    // For example, bone ID 7 in a frame of 5 positions throws.
    if (boneID_ < 0 || size_t(boneID_) >= locals.size())
      throw EListError("Bone " + std::to_string(boneID_) +
                       " has no transform in the current frame");
    // The local matrix is multiplied by the owner list's global matrix, which for a nested bone is
    // its parent's; parents run before their children, so that value is already updated.
    MatrixProduct(locals[size_t(boneID_)],
                  owner_.list ? owner_.list->globalMatrix_ : IdentityMatrix, globalMatrix_);
  }
  TSkeletonBoneList::ComputeGlobalMatrices();
}

// --- colliders ---

void TSkeletonCollider::WriteToArchive(TVirtualWriter& writer) const {
  TPersistentObject::WriteToArchive(writer);
  writer.WriteInteger(0);
  // -1 marks a collider with no bone; the local matrix is written as raw bytes.
  writer.WriteInteger(bone_ ? bone_->BoneID() : -1);
  writer.Write(localMatrix_.data(), sizeof(TMatrix4));
}

void TSkeletonCollider::ReadFromArchive(TVirtualReader& reader) {
  TPersistentObject::ReadFromArchive(reader);
  const int version = reader.ReadInteger();
  if (version != 0) RaiseArchiveVersionError(version);
  const int id = reader.ReadInteger();
  TMatrix4 local;
  reader.Read(local.data(), sizeof(TMatrix4));
  // Only the ID is kept; bone_ is set later by ResolveBones.
  boneID_ = id;
  localMatrix_ = local;
}

void TSkeletonCollider::AlignToBone() {
  // A collider without a bone uses its local matrix as its global one.
  if (!bone_) {
    globalMatrix_ = localMatrix_;
    return;
  }
  TMatrix4 boneMatrix = bone_->GlobalMatrix();
  auto* skeleton = owner_.list ? dynamic_cast<TSkeleton*>(owner_.list->Owner()) : nullptr;
  if (skeleton && skeleton->Owner()) {
    TMatrix4 world;
    skeleton->Owner()->CopyWorldMatrix(world);
    // When the skeleton belongs to a mesh, the mesh's world matrix is applied after the bone's
    // global matrix.
    boneMatrix = MatrixProductOverlapSafe(bone_->GlobalMatrix(), world);
  }
  MatrixProduct(localMatrix_, boneMatrix, globalMatrix_);
}

void TSkeletonColliderList::ReadFromArchive(TVirtualReader& reader) {
  // Reads into a temporary and resolves its bones before taking the items, so a missing bone
  // leaves this list as it was.
  TSkeletonColliderList read;
  read.TOwningList::ReadFromArchive(reader);
  if (auto* skeleton = dynamic_cast<TSkeleton*>(owner_)) read.ResolveBones(skeleton->RootBones());
  TakeItemsOf(read);
}

void TSkeletonColliderList::ResolveBones(TSkeletonBoneList& bones) {
  for (int i = 0; i < Count(); ++i) {
    TSkeletonCollider* collider = ItemAt(i);
    // -1 means no bone; any other negative ID, or an ID not found, throws.
    if (collider->boneID_ == -1) continue;
    TSkeletonBone* bone = nullptr;
    if (collider->boneID_ >= 0) bone = bones.FindBoneByID(collider->boneID_);
    if (!bone)
      throw EFilerException("TSkeletonColliderList : no bone with ID " +
                            std::to_string(collider->boneID_));
    collider->bone_ = bone;
  }
}

void TSkeletonColliderList::AlignColliders() {
  for (int i = 0; i < Count(); ++i)
    if (ItemAt(i)->AutoUpdate) ItemAt(i)->AlignToBone();
}

// --- the skeleton ---

TSkeleton::TSkeleton(TGLBaseMesh* owner)
    : owner_(owner),
      rootBones_(std::make_unique<TSkeletonRootBoneList>(this)),
      frames_(std::make_unique<TSkeletonFrameList>(this)),
      colliders_(std::make_unique<TSkeletonColliderList>(this)) {}

TSkeleton::~TSkeleton() = default;

void TSkeleton::WriteToArchive(TVirtualWriter& writer) const {
  TPersistentObject::WriteToArchive(writer);
  // The version is 1 only when colliders exist, so an archive without colliders has no collider
  // section.
  const bool withColliders = colliders_->Count() > 0;
  writer.WriteInteger(withColliders ? 1 : 0);
  rootBones_->WriteToArchive(writer);
  frames_->WriteToArchive(writer);
  if (withColliders) colliders_->WriteToArchive(writer);
}

void TSkeleton::ReadFromArchive(TVirtualReader& reader) {
  TPersistentObject::ReadFromArchive(reader);
  int version;
  ReadVersionUpTo(reader, *this, 1, version);
  auto rootBones = std::make_unique<TSkeletonRootBoneList>(this);
  auto frames = std::make_unique<TSkeletonFrameList>(this);
  // With no owner, the colliders' own read does not resolve against the skeleton's old bones.
  auto colliders = std::make_unique<TSkeletonColliderList>(nullptr);  // bones resolved below
  rootBones->ReadFromArchive(reader);
  frames->ReadFromArchive(reader);
  if (version >= 1) colliders->ReadFromArchive(reader);
  // The colliders' bones are found in the new hierarchy; the old contents stay when one is
  // missing.
  colliders->ResolveBones(*rootBones);
  // TakeItemsOf moves the same bone objects, so the collider bone pointers resolved just above
  // stay valid; the ID cache still points at the old bones and has to be flushed.
  rootBones_->TakeItemsOf(*rootBones);
  FlushBoneCache();
  frames_->TakeItemsOf(*frames);
  // The current frame was cloned from the old frames.
  currentFrame_.reset();
  colliders_->TakeItemsOf(*colliders);
}

TSkeletonFrame* TSkeleton::CurrentFrame() {
  // The current frame is a clone of frame 0, so blending never changes the stored frames; with no
  // frames the result is null.
  if (!currentFrame_) {
    if (frames_->Count() == 0) return nullptr;
    std::unique_ptr<TPersistentObject> clone = frames_->ItemAt(0)->CreateClone();
    currentFrame_.reset(static_cast<TSkeletonFrame*>(clone.release()));
  }
  return currentFrame_.get();
}

void TSkeleton::SetCurrentFrame(const TSkeletonFrame& frame) {
  std::unique_ptr<TPersistentObject> clone = frame.CreateClone();
  AdoptCurrentFrame(std::unique_ptr<TSkeletonFrame>(static_cast<TSkeletonFrame*>(clone.release())));
}

void TSkeleton::AdoptCurrentFrame(std::unique_ptr<TSkeletonFrame> frame) {
  currentFrame_ = std::move(frame);
}

TSkeletonBone* TSkeleton::BoneByID(int id) {
  // Built on first use over the whole hierarchy and indexed by ID. Negative IDs are skipped, gaps
  // stay null, and for a duplicate ID the later bone in depth-first order wins; for example, IDs 0
  // and 2 give three slots with slot 1 null.
  if (!bonesByID_) {
    bonesByID_ = std::make_unique<std::vector<TSkeletonBone*>>();
    std::function<void(TSkeletonBoneList&)> collect = [&](TSkeletonBoneList& list) {
      for (int i = 0; i < list.Count(); ++i) {
        TSkeletonBone* bone = list.ItemAt(i);
        if (bone->BoneID() >= 0) {
          if (size_t(bone->BoneID()) >= bonesByID_->size())
            bonesByID_->resize(size_t(bone->BoneID()) + 1, nullptr);
          (*bonesByID_)[size_t(bone->BoneID())] = bone;
        }
        collect(*bone);
      }
    };
    collect(*rootBones_);
  }
  // An ID beyond the table raises the root list's index error, while a gap returns null.
  if (id < 0 || size_t(id) >= bonesByID_->size()) rootBones_->RaiseIndexError();
  return (*bonesByID_)[size_t(id)];
}

void TSkeleton::LerpFrames(int frameIndex1, int frameIndex2, float lerpFactor) {
  // Builds a new frame from two stored frames in the first frame's mode and fills only that mode's
  // list; ItemAt throws on a bad index.
  TSkeletonFrame* f1 = frames_->ItemAt(frameIndex1);
  TSkeletonFrame* f2 = frames_->ItemAt(frameIndex2);
  auto frame = std::make_unique<TSkeletonFrame>();
  frame->SetTransformMode(f1->TransformMode());
  CheckSameCounts(f1->Position(), f2->Position(), "positions");
  frame->Position().Lerp(f1->Position(), f2->Position(), lerpFactor);
  if (f1->TransformMode() == sftRotation) {
    CheckSameCounts(f1->Rotation(), f2->Rotation(), "rotations");
    frame->Rotation().AngleLerp(f1->Rotation(), f2->Rotation(), lerpFactor);
  } else {
    CheckSameCounts(f1->Quaternion(), f2->Quaternion(), "quaternions");
    frame->Quaternion().Lerp(f1->Quaternion(), f2->Quaternion(), lerpFactor);
  }
  AdoptCurrentFrame(std::move(frame));
}

void TSkeleton::BlendFrames(const std::vector<TBlendedLerpInfo>& blend) {
  if (blend.empty()) return;
  // One entry is a plain lerp, and its weight is ignored.
  if (blend.size() == 1)
    return LerpFrames(blend[0].frameIndex1, blend[0].frameIndex2, blend[0].lerpFactor);
  auto frame = std::make_unique<TSkeletonFrame>();
  const TBlendedLerpInfo& first = blend[0];
  TSkeletonFrame* f1 = frames_->ItemAt(first.frameIndex1);
  TSkeletonFrame* f2 = frames_->ItemAt(first.frameIndex2);
  frame->SetTransformMode(f1->TransformMode());

  CheckSameCounts(f1->Position(), f2->Position(), "positions");
  frame->Position().Lerp(f1->Position(), f2->Position(), first.lerpFactor);
  // Only the first entry's positions are scaled by its weight; its rotations and quaternions are
  // not. For example, positions 0 and 2 at factor 0.5 give 1, weight 0.5 makes that 0.5, and a
  // second entry with external x = 4 brings it to 4.5.
  if (first.weight != 1) frame->Position().ScaleAll(first.weight);
  // Each further entry is added with factor 1 (the weights of further entries are not used).
  for (size_t i = 1; i < blend.size(); ++i) {
    const TBlendedLerpInfo& entry = blend[i];
    // External lists replace a frame pair, and they must be at least as long as the blended
    // frame's list.
    if (entry.externalPositions) {
      CheckSameCounts(frame->Position(), *entry.externalPositions, "positions");
      frame->Position().Combine(*entry.externalPositions, 1);
    } else {
      TAffineVectorList positions;
      TSkeletonFrame* a = frames_->ItemAt(entry.frameIndex1);
      TSkeletonFrame* b = frames_->ItemAt(entry.frameIndex2);
      CheckSameCounts(a->Position(), b->Position(), "positions");
      positions.Lerp(a->Position(), b->Position(), entry.lerpFactor);
      CheckSameCounts(frame->Position(), positions, "positions");
      frame->Position().Combine(positions, 1);
    }
  }

  // The mode comes from the first entry's first frame and applies to every entry.
  if (frame->TransformMode() == sftRotation) {
    CheckSameCounts(f1->Rotation(), f2->Rotation(), "rotations");
    frame->Rotation().AngleLerp(f1->Rotation(), f2->Rotation(), first.lerpFactor);
    for (size_t i = 1; i < blend.size(); ++i) {
      const TBlendedLerpInfo& entry = blend[i];
      TAffineVectorList rotations;
      if (entry.externalRotations) {
        rotations.Assign(entry.externalRotations);
      } else {
        TSkeletonFrame* a = frames_->ItemAt(entry.frameIndex1);
        TSkeletonFrame* b = frames_->ItemAt(entry.frameIndex2);
        CheckSameCounts(a->Rotation(), b->Rotation(), "rotations");
        rotations.AngleLerp(a->Rotation(), b->Rotation(), entry.lerpFactor);
      }
      CheckSameCounts(frame->Rotation(), rotations, "rotations");
      frame->Rotation().AngleCombine(rotations, 1);
    }
  } else {
    CheckSameCounts(f1->Quaternion(), f2->Quaternion(), "quaternions");
    frame->Quaternion().Lerp(f1->Quaternion(), f2->Quaternion(), first.lerpFactor);
    for (size_t i = 1; i < blend.size(); ++i) {
      const TBlendedLerpInfo& entry = blend[i];
      TQuaternionList quaternions;
      if (entry.externalQuaternions) {
        quaternions.Assign(entry.externalQuaternions);
      } else {
        TSkeletonFrame* a = frames_->ItemAt(entry.frameIndex1);
        TSkeletonFrame* b = frames_->ItemAt(entry.frameIndex2);
        CheckSameCounts(a->Quaternion(), b->Quaternion(), "quaternions");
        quaternions.Lerp(a->Quaternion(), b->Quaternion(), entry.lerpFactor);
      }
      CheckSameCounts(frame->Quaternion(), quaternions, "quaternions");
      frame->Quaternion().Combine(quaternions, 1);
    }
  }
  AdoptCurrentFrame(std::move(frame));
}

void TSkeleton::DeformMeshes(bool normalize) {
  if (!owner_ || owner_->MeshObjects().Count() == 0) return;
  // Global matrices are computed first, since the colliders and the skinned meshes both read them;
  // meshes that are not skinned are skipped.
  rootBones_->ComputeGlobalMatrices();
  colliders_->AlignColliders();
  TMeshObjectList& meshes = owner_->MeshObjects();
  for (int i = 0; i < meshes.Count(); ++i)
    if (auto* skinned = dynamic_cast<TSkeletonMeshObject*>(meshes.ItemAt(i)))
      skinned->ApplySkeletonFrame(normalize);
}

void TSkeleton::SyncWith(TSkeleton& other) {
  // Clones the other skeleton's current frame; when the other has no frames, this skeleton keeps
  // its own frame but still deforms, with normalized normals.
  if (TSkeletonFrame* frame = other.CurrentFrame()) SetCurrentFrame(*frame);
  DeformMeshes(true);
}

void TSkeleton::ClearContents() {
  // The bone cache is flushed before the bones it points to are freed.
  FlushBoneCache();
  rootBones_->Clear();
  frames_->Clear();
  currentFrame_.reset();
  colliders_->Clear();
}

// --- skinning ---

TSkeletonMeshObject::~TSkeletonMeshObject() { ClearGeometry(); }

void TSkeletonMeshObject::WriteToArchive(TVirtualWriter& writer) const {
  TMorphableMeshObject::WriteToArchive(writer);
  writer.WriteInteger(0);
  // Writes the count, bones per vertex and capacity, then count rows of bonesPerVertex raw weights
  // each.
  writer.WriteInteger(weightCount_);
  writer.WriteInteger(bonesPerVertex_);
  writer.WriteInteger(weightCapacity_);
  for (int row = 0; row < weightCount_; ++row)
    writer.Write(&weights_[size_t(row) * size_t(bonesPerVertex_)],
                 size_t(bonesPerVertex_) * sizeof(TVertexBoneWeight));
}

void TSkeletonMeshObject::ReadFromArchive(TVirtualReader& reader) {
  TMorphableMeshObject::ReadFromArchive(reader);
  const int version = reader.ReadInteger();
  if (version != 0) RaiseArchiveVersionError(version);
  const int count = reader.ReadInteger();
  const int bonesPerVertex = reader.ReadInteger();
  const int capacity = reader.ReadInteger();
  // The archived capacity is only checked against count and is not kept.
  if (count < 0 || bonesPerVertex < 0 || capacity < count)
    throw EFilerException("TSkeletonMeshObject : inconsistent weight table in archive");
  // The size is computed in 64 bits so that large counts cannot overflow, and CheckAvailable runs
  // before anything is allocated.
  const std::int64_t bytes =
      std::int64_t(count) * bonesPerVertex * std::int64_t(sizeof(TVertexBoneWeight));
  reader.CheckAvailable(bytes);
  // The capacity beyond the rows read costs memory without data behind it: only the rows
  // read are allocated.
  std::vector<TVertexBoneWeight> weights(size_t(count) * size_t(bonesPerVertex));
  if (bytes > 0) reader.Read(weights.data(), size_t(bytes));
  weights_ = std::move(weights);
  weightCount_ = lastWeightCount_ = count;
  weightCapacity_ = count;
  bonesPerVertex_ = lastBonesPerVertex_ = bonesPerVertex;
}

void TSkeletonMeshObject::ResizeTable(int capacity, int bonesPerVertex) {
  // Copies the overlapping rows and slots, reading with the old stride lastBonesPerVertex_; going
  // from 2 to 3 slots, row r slot s moves from r*2+s to r*3+s, and new slots are
  // value-initialized.
  std::vector<TVertexBoneWeight> table(size_t(capacity) * size_t(bonesPerVertex));
  const int rows = std::min(std::min(lastWeightCount_, weightCount_), capacity);
  const int keptSlots = std::min(lastBonesPerVertex_, bonesPerVertex);
  for (int row = 0; row < rows; ++row)
    for (int slot = 0; slot < keptSlots; ++slot)
      table[size_t(row) * size_t(bonesPerVertex) + size_t(slot)] =
          weights_[size_t(row) * size_t(lastBonesPerVertex_) + size_t(slot)];
  weights_ = std::move(table);
  weightCapacity_ = capacity;
  bonesPerVertex_ = bonesPerVertex;
  lastBonesPerVertex_ = bonesPerVertex;
}

void TSkeletonMeshObject::SetVerticeBoneWeightCount(int count) {
  if (count == weightCount_) return;
  // Growth leaves 16 spare rows; for example, a count of 10 with capacity 8 sets the capacity to
  // 26.
  if (count > weightCapacity_) SetVerticeBoneWeightCapacity(count + 16);
  weightCount_ = count;
  lastWeightCount_ = count;
}

void TSkeletonMeshObject::SetVerticeBoneWeightCapacity(int capacity) {
  if (capacity == weightCapacity_) return;
  ResizeTable(capacity, bonesPerVertex_);
}

void TSkeletonMeshObject::SetBonesPerVertex(int count) {
  if (count == bonesPerVertex_) return;
  ResizeTable(weightCapacity_, count);
}

TVertexBoneWeight& TSkeletonMeshObject::VerticeBoneWeight(int row, int slot) {
  // Rows are checked against the count, not the capacity.
  if (row < 0 || row >= weightCount_ || slot < 0 || slot >= bonesPerVertex_)
    throw EListError("Vertex bone weight (" + std::to_string(row) + ", " + std::to_string(slot) +
                     ") out of range");
  return weights_[size_t(row) * size_t(bonesPerVertex_) + size_t(slot)];
}

int TSkeletonMeshObject::AddWeightedBone(int boneID, float weight) {
  // Makes sure there is at least one slot, then appends a row with the bone in slot 0.
  if (bonesPerVertex_ < 1) SetBonesPerVertex(1);
  const int row = weightCount_;
  SetVerticeBoneWeightCount(row + 1);
  VerticeBoneWeight(row, 0) = {boneID, weight};
  return row;
}

void TSkeletonMeshObject::ClearGeometry() {
  TMorphableMeshObject::ClearGeometry();
  weightCount_ = lastWeightCount_ = 0;
  bonesPerVertex_ = lastBonesPerVertex_ = 0;
  weightCapacity_ = 0;
  weights_.clear();
  weights_.shrink_to_fit();
  // The bind poses depended on the cleared vertices and weights.
  bindPoseMeshes_.clear();
}

TSkeleton* TSkeletonMeshObject::OwnerSkeleton() const {
  // The mesh object's owner list, then that list's owner mesh, supplies the skeleton.
  TGLBaseMesh* mesh = Owner() ? Owner()->Owner() : nullptr;
  return mesh ? &mesh->Skeleton() : nullptr;
}

void TSkeletonMeshObject::PrepareBindPoseMeshes() {
  bindPoseMeshes_.clear();
  TSkeleton* skeleton = OwnerSkeleton();
  const int rows = std::min(weightCount_, Vertices().Count());
  // Makes one copy of the vertices and normals per slot and moves each vertex by the inverse of
  // its slot bone's current global matrix, so applying that bone's matrix later gives the vertex
  // back; normals get the inverse without translation.
  for (int slot = 0; slot < bonesPerVertex_; ++slot) {
    auto pose = std::make_unique<TBaseMeshObject>();
    pose->Vertices().Assign(&Vertices());
    pose->Normals().Assign(&Normals());
    for (int i = 0; i < rows; ++i) {
      // A vertex whose bone is not in the skeleton (yet) keeps its position.
      TSkeletonBone* bone =
          skeleton ? skeleton->RootBones().FindBoneByID(VerticeBoneWeight(i, slot).BoneID)
                   : nullptr;
      if (!bone) continue;
      TMatrix4 inverse = bone->GlobalMatrix();
      MatrixInvertInPlace(inverse);
      pose->Vertices().SetItem(i, AffinePointTransform(pose->Vertices().GetItem(i), inverse));
      if (i < pose->Normals().Count())
        pose->Normals().SetItem(
            i, TransformDirection(pose->Normals().GetItem(i), WithoutTranslation(inverse)));
    }
    bindPoseMeshes_.push_back(std::move(pose));
  }
}

void TSkeletonMeshObject::ApplySkeletonFrame(bool normalize) {
  TSkeleton* skeleton = OwnerSkeleton();
  if (!skeleton || bonesPerVertex_ == 0) return;
  // The bind poses are rebuilt whenever the slot count no longer matches.
  if (int(bindPoseMeshes_.size()) != bonesPerVertex_) PrepareBindPoseMeshes();
  auto boneMatrix = [&](int id) -> const TMatrix4& {
    // BoneByID throws its index error for an ID beyond the table, and a null gap throws here.
    TSkeletonBone* bone = skeleton->BoneByID(id);
    if (!bone) throw EListError("No bone with ID " + std::to_string(id));
    return bone->GlobalMatrix();
  };
  const int rows = std::min(weightCount_, Vertices().Count());
  // Normals are skinned only when there is one for every skinned vertex.
  const bool withNormals = Normals().Count() >= rows;
  for (int i = 0; i < rows; ++i) {
    if (bonesPerVertex_ == 1) {
      const TMatrix4& m = boneMatrix(VerticeBoneWeight(i, 0).BoneID);
      Vertices().SetItem(i, AffinePointTransform(bindPoseMeshes_[0]->Vertices().GetItem(i), m));
      if (withNormals)
        Normals().SetItem(i, TransformDirection(bindPoseMeshes_[0]->Normals().GetItem(i), m));
      continue;
    }
    TAffineVector vertex{}, normal{};
    for (int slot = 0; slot < bonesPerVertex_; ++slot) {
      const TVertexBoneWeight& w = VerticeBoneWeight(i, slot);
      // The result is the weighted sum of each slot's bind-pose vertex through its bone's matrix;
      // for example, weights 0.25 and 0.75 on transformed x values 4 and 8 give 1 + 6 = 7. Zero
      // weights are skipped.
      if (w.Weight == 0) continue;
      const TMatrix4& m = boneMatrix(w.BoneID);
      const TBaseMeshObject& pose = *bindPoseMeshes_[size_t(slot)];
      AffineAddScaledInPlace(vertex, w.Weight, AffinePointTransform(pose.Vertices().GetItem(i), m));
      if (withNormals)
        AffineAddScaledInPlace(normal, w.Weight, TransformDirection(pose.Normals().GetItem(i), m));
    }
    Vertices().SetItem(i, vertex);
    if (withNormals) Normals().SetItem(i, normal);
  }
  // Normalizing happens after every vertex, because the weighted sums are generally not unit
  // length.
  if (normalize) Normals().NormalizeAll();
}

}  // namespace gl3d
