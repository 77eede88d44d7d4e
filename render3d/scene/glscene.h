// The scene graph: every thing of a 3D scene is a TGLBaseSceneObject with a position, an
// orientation and a scale, a list of children drawn in order, optional behaviours and effects,
// and one render traversal that does both the drawing and the picking. Cameras, lights,
// proxies (which draw another object at their own place) and direct-OpenGL hooks are the node
// kinds that draw no geometry of their own.
//
// Matrices follow the row-vector convention of vectorgeometry.h and are computed lazily
// through change flags. Changes flow upward: an object tells its scene, the scene its buffers,
// and the next paint renders the frame.
#pragma once

#include <GL/gl.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "render3d/maths/geometrybb.h"
#include "render3d/maths/vectorgeometry.h"
#include "render3d/opengl/glcontext.h"
#include "render3d/opengl/glmisc.h"
#include "render3d/persistence/xcollection.h"
#include "render3d/scene/glcolor.h"
#include "render3d/scene/glmaterial.h"
#include "render3d/scene/glsilhouette.h"

namespace gl3d {

class TGLScene;
class TGLSceneBuffer;
class TGLStateCache;
class TGLBaseSceneObject;
class TGLCustomSceneObject;
class TGLLightSource;
class TGLCamera;

// Bit values meant to be OR-ed together into the one byte held by objectStyle_. For example, style
// 5 is sfImmediate together with sfNoDepthTest, and with that style UseBuildList() reports false.
enum TGLObjectStyleFlag : std::uint8_t {
  sfImmediate = 1,
  sfResetsStates = 2,
  sfNoDepthTest = 4,
  sfNoCulling = 8
};
// Bits of the changes_ byte. A new object starts with all four set, which is 15, so every matrix
// and the structure begin stale. ValidateDisplayList clears only chStructure, so a value of 15
// becomes 7.
enum TGLObjectChange : std::uint8_t {
  chLocalMatrix = 1,
  chWorldMatrix = 2,
  chInverseMatrix = 4,
  chStructure = 8
};
// osInherited has the value 0 and is the default both for objects (objectsSorting_) and for
// TRenderContextInfo::Sorting.
enum TGLObjectsSorting : std::uint8_t {
  osInherited,
  osNone,
  osRenderFarthestFirst,
  osRenderBlendedLast,
  osRenderNearestFirst
};
// As with sorting, the first enumerator vcInherited is the default of visibilityCulling_ and of
// TRenderContextInfo::Culling.
enum TGLVisibilityCulling : std::uint8_t { vcInherited, vcNone, vcObjectBased, vcHierarchical };
// Tells drawing code which of the two uses of the single render traversal is running.
// TRenderContextInfo::Pass defaults to rpDrawing.
enum TGLRenderPass : std::uint8_t { rpDrawing, rpPicking };
enum TNormalDirection : std::uint8_t { ndInside, ndOutside };

// Clipping data carried in TRenderContextInfo::Clip. The two float fields start at zero, so a
// default-built record has a zero radius and a zero far distance.
struct TGLClipInfo {
  THomogVector Origin;
  THomogVector ViewDirection;
  float ViewportRadius = 0;
  float FarDistance = 0;
  TFrustum Frustum;
};

// What every drawing call of one render pass receives.
struct TRenderContextInfo {
  // Scene, Buffer, ModelViewMatrix, the two material libraries and States are plain pointers that
  // default to nullptr. Code reading them must check them, or must rely on the pass having set
  // them.
  TGLScene* Scene = nullptr;
  TGLSceneBuffer* Buffer = nullptr;
  THomogVector EyePosition;
  THomogVector ViewDirection;
  THomogVector ViewUp;
  TMatrix4* ModelViewMatrix = nullptr;
  // Two ints, both zero until a pass fills them in.
  int ViewportSize[2] = {0, 0};
  int Dpi = 0;
  TGLMaterialLibrary* MeshMaterialLibrary = nullptr;
  TGLMaterialLibrary* LightmapLibrary = nullptr;
  int FogOffDepth = 0;
  int LightingOffDepth = 0;
  TGLRenderPass Pass = rpDrawing;
  TGLObjectsSorting Sorting = osInherited;
  TGLVisibilityCulling Culling = vcInherited;
  TGLStateCache* States = nullptr;
  TGLClipInfo Clip;
  THomogVector AmbientColor;
  bool BufferFaceCulling = false;
  // The boolean switches all default to false, so a freshly built context draws with materials and
  // blending changes allowed.
  bool InProxy = false;
  bool NoMaterials = false;
  bool NoBlendChanges = false;
  bool CompilingGroup = false;
};

// Anything that holds a weak reference to a scene object and must forget it when the object
// goes away.
class TGLFreeNotifiable {
 public:
  // The virtual destructor lets a listener be destroyed through a TGLFreeNotifiable pointer.
  virtual ~TGLFreeNotifiable() = default;
  // Receives the object that is going away, so a listener holding several references can tell
  // which one to drop.
  virtual void ObjectFreed(TGLBaseSceneObject* object) = 0;
};

// Behaviours and effects.
class TGLBaseBehaviour : public TXCollectionItem {
 public:
  using TXCollectionItem::TXCollectionItem;
  // Each behaviour class returns the same string from ClassName() and StaticClassName(), so the
  // name seen at run time matches the one used for registration. A null ParentClass makes
  // TGLBaseBehaviour the root of the class chain.
  const char* ClassName() const override { return "TGLBaseBehaviour"; }
  static const char* StaticClassName() { return "TGLBaseBehaviour"; }
  static const TXCollectionItemClass* ParentClass() { return nullptr; }
  // Writes a single integer 0 as the item's data, and ReadItemData below reads one integer and
  // discards it. The two must stay symmetric, so a subclass that overrides one of them needs to
  // override the other.
  void WriteItemData(TVirtualWriter& writer) const override { writer.WriteInteger(0); }
  void ReadItemData(TVirtualReader& reader) override { reader.ReadInteger(); }
  // The default does nothing; subclasses override it to act on each time step.
  virtual void DoProgress(const TProgressTimes& progressTimes) { (void)progressTimes; }
  TGLBaseSceneObject* OwnerBaseSceneObject() const;
};
class TGLBehaviour : public TGLBaseBehaviour {
 public:
  using TGLBaseBehaviour::TGLBaseBehaviour;
  const char* ClassName() const override { return "TGLBehaviour"; }
  static const char* StaticClassName() { return "TGLBehaviour"; }
  // The chains of classes end here: TGLBehaviour leads to TGLBaseBehaviour, which leads to
  // nullptr.
  static const TXCollectionItemClass* ParentClass() {
    return XCollectionClassOf<TGLBaseBehaviour>();
  }
};
class TGLObjectEffect : public TGLBaseBehaviour {
 public:
  using TGLBaseBehaviour::TGLBaseBehaviour;
  const char* ClassName() const override { return "TGLObjectEffect"; }
  static const char* StaticClassName() { return "TGLObjectEffect"; }
  static const TXCollectionItemClass* ParentClass() {
    return XCollectionClassOf<TGLBaseBehaviour>();
  }
  // The default draws nothing. Effects that produce output override it.
  virtual void Render(TGLSceneBuffer* buffer, TRenderContextInfo& rci) { (void)buffer, (void)rci; }
};
class TGLObjectPostEffect : public TGLObjectEffect {
 public:
  using TGLObjectEffect::TGLObjectEffect;
  const char* ClassName() const override { return "TGLObjectPostEffect"; }
  static const char* StaticClassName() { return "TGLObjectPostEffect"; }
  // A post effect's parent is TGLObjectEffect, so the chain runs TGLObjectPostEffect, then
  // TGLObjectEffect, then TGLBaseBehaviour.
  static const TXCollectionItemClass* ParentClass() {
    return XCollectionClassOf<TGLObjectEffect>();
  }
};

// Holds an object's behaviours; CanAdd decides which item classes it accepts.
class TGLBehaviours : public TXCollection {
 public:
  using TXCollection::TXCollection;
  const char* ClassName() const override { return "TGLBehaviours"; }
  bool CanAdd(const TXCollectionItemClass* itemClass) const override;
  std::string GetNamePath() const override;
  void DoProgress(const TProgressTimes& progressTimes);
};
// The effects counterpart of TGLBehaviours, with the extra RenderPostEffects step.
class TGLObjectEffects : public TXCollection {
 public:
  using TXCollection::TXCollection;
  const char* ClassName() const override { return "TGLObjectEffects"; }
  bool CanAdd(const TXCollectionItemClass* itemClass) const override;
  std::string GetNamePath() const override;
  void DoProgress(const TProgressTimes& progressTimes);
  void RenderPostEffects(TGLSceneBuffer* buffer, TRenderContextInfo& rci);
};

using TGLProgressEvent = std::function<void(TObject* sender, double deltaTime, double newTime)>;

// Being a TGLFreeNotifiable too lets any scene object listen for the freeing of another one;
// cameras and proxies override ObjectFreed for this.
class TGLBaseSceneObject : public TGLCoordinatesUpdateAbleComponent, public TGLFreeNotifiable {
 public:
  explicit TGLBaseSceneObject(TComponent* owner);
  ~TGLBaseSceneObject() override;
  const char* ClassName() const override { return "TGLBaseSceneObject"; }
  // The virtual constructor: an instance of the same class with the given owner.
  virtual TGLBaseSceneObject* NewInstance(TComponent* owner) const = 0;

  // --- picking names: a 32-bit name per object, mapped back through a table ---
  std::uint32_t PickName() const { return pickName_; }
  static TGLBaseSceneObject* FromPickName(std::uint32_t name);

  // --- weak references ---
  void AddFreeNotification(TGLFreeNotifiable* listener);
  void RemoveFreeNotification(TGLFreeNotifiable* listener);
  // The base ignores the notification. Only subclasses that hold a reference to another object (a
  // target, a master) override it.
  void ObjectFreed(TGLBaseSceneObject* object) override { (void)object; }

  // --- hierarchy ---
  int GetChildCount() const { return children_ ? int(children_->size()) : 0; }
  // Returns nullptr for any index when no child list exists. Otherwise operator[] does no bounds
  // check, so index must lie in [0, GetChildCount()).
  TGLBaseSceneObject* GetChild(int index) const {
    return children_ ? (*children_)[size_t(index)] : nullptr;
  }
  TGLBaseSceneObject* Parent() const { return parent_; }
  TGLScene* Scene() const { return scene_; }
  template <typename T>
  T* AddNewChild() {
    // The child is built with this object's Owner(), not with this object, and is then attached as
    // a child through AppendNew. The static_cast is valid because AppendNew returns the very
    // pointer it was given.
    return static_cast<T*>(AppendNew(new T(Owner())));
  }
  TGLBaseSceneObject* CreateChild(const TGLBaseSceneObject& prototypeOfClass);
  virtual void AppendChild(TGLBaseSceneObject* child);
  virtual void InsertChildAt(int index, TGLBaseSceneObject* child);
  virtual void DetachChild(TGLBaseSceneObject* child, bool moveGrandchildrenUp);
  void Reparent(TGLBaseSceneObject* newParent);
  void FreeAllChildren();
  void FreeSubtreeCameras();
  int GetIndex() const;
  void SetIndex(int index);
  void SetSceneRecursive(TGLScene* scene);

  // --- matrices and positions ---
  const TMatrix4& GetLocalMatrix();
  const TMatrix4& GetWorldMatrix();
  const TMatrix4& GetInverseWorldMatrix();
  // Copies the current world matrix into the caller's matrix, after GetWorldMatrix has brought it
  // up to date.
  void CopyWorldMatrix(TMatrix4& m) { m = GetWorldMatrix(); }
  void SetLocalMatrix(const TMatrix4& m);
  THomogVector GetWorldPosition();
  void SetWorldPosition(const THomogVector& v);
  THomogVector GetWorldDirection();
  THomogVector GetWorldUp();
  THomogVector GetRightVector() const;
  THomogVector WorldToLocal(const THomogVector& v);
  THomogVector LocalToWorld(const THomogVector& v);

  TGLCoordinates& Position() { return *position_; }
  TGLCoordinates& Direction() { return *direction_; }
  TGLCoordinates& Up() { return *up_; }
  TGLCoordinates& Scale() { return *scale_; }
  TGLCoordinates& Rotation() { return *rotation_; }
  void SetPosition(const THomogVector& v);
  void SetDirection(const THomogVector& v);
  void SetUp(const THomogVector& v);
  void SetScale(const THomogVector& v);

  // The three Euler angles are stored in the rotation coordinates: X is pitch, Y is turn and Z is
  // roll.
  float PitchAngle() const { return rotation_->X(); }
  float TurnAngle() const { return rotation_->Y(); }
  float RollAngle() const { return rotation_->Z(); }
  void SetPitchAngle(float value);
  void SetTurnAngle(float value);
  void SetRollAngle(float value);
  void PitchBy(float angle);
  void RollBy(float angle);
  void MoveAlongUp(float distance);
  void OrbitAround(TGLBaseSceneObject* target, float pitchDelta, float turnDelta);

  // --- bounds and rays ---
  virtual THomogVector GetLocalHalfExtents() { return {0.5f, 0.5f, 0.5f, 0}; }
  THomogVector GetScaledHalfExtents();
  // Both radii are the XYZ length of the matching half-extents vector. The w component is left
  // out, so it never changes the result.
  float GetBoundingRadius() { return float(HomogLengthXYZ(GetLocalHalfExtents())); }
  float GetScaledBoundingRadius() { return float(HomogLengthXYZ(GetScaledHalfExtents())); }
  void GetHierarchyBox(TAxisAlignedBox& box);
  virtual bool ContainsWorldPoint(const THomogVector& p);
  virtual bool IntersectRay(const THomogVector& rayStart, const THomogVector& rayVector,
                            THomogVector* hitPoint = nullptr, THomogVector* hitNormal = nullptr);
  virtual std::unique_ptr<TGLSilhouette> BuildSilhouette(const TGLSilhouetteParameters& parameters);
  virtual THomogVector GetWorldCenter() { return GetWorldPosition(); }
  // Measures from GetWorldCenter, which by default is the world position. It stays squared, which
  // is enough when only comparing distances.
  float SquaredDistanceTo(const THomogVector& point) {
    return float(HomogDistanceSquaredXYZ(GetWorldCenter(), point));
  }

  // --- change notification ---
  void PropagateChange(TObject* sender) override;
  void HandleCoordinatesChange(TGLCoordinates* coordinates) override;
  // BeginChange calls nest through a counter, and each one needs a matching EndChange.
  virtual void BeginChange() { ++updateCount_; }
  virtual void EndChange();
  // True while any BeginChange is still open, and also while loading_ is set. Either one alone is
  // enough.
  bool IsUpdating() const { return updateCount_ > 0 || loading_; }
  void InvalidateTransformation();
  void InvalidateWorldMatrices();
  virtual void InvalidateDisplayList();
  // Clears only the chStructure bit and leaves the matrix bits as they are. For example, changes_
  // of 11 (structure, inverse, local) becomes 3.
  void ValidateDisplayList() { changes_ &= std::uint8_t(~chStructure); }
  virtual void ReleaseDisplayList();
  void ReleaseSubtreeDisplayLists();
  bool HasValidDisplayList() const;
  std::uint8_t Changes() const { return changes_; }

  // --- drawing ---
  std::uint8_t ObjectStyle() const { return objectStyle_; }
  void SetObjectStyle(std::uint8_t style) { objectStyle_ = style; }
  bool Visible() const { return visible_; }
  virtual void SetVisible(bool value);
  bool ShowAxes() const { return showAxes_; }
  void SetShowAxes(bool value);
  TGLObjectsSorting ObjectsSorting() const { return objectsSorting_; }
  void SetObjectsSorting(TGLObjectsSorting value);
  TGLVisibilityCulling VisibilityCulling() const { return visibilityCulling_; }
  void SetVisibilityCulling(TGLVisibilityCulling value);
  // The base reports false. Material-bearing objects ask their material, and TGLDirectOpenGL
  // returns its own Blend flag.
  virtual bool IsBlended() { return false; }
  virtual GLuint GetDisplayList(TRenderContextInfo& rci);
  void Render(TRenderContextInfo& rci);
  virtual void RenderContent(TRenderContextInfo& rci, bool drawSelf, bool drawChildren);
  virtual void RenderChildRange(int first, int last, TRenderContextInfo& rci);
  virtual void DrawGeometry(TRenderContextInfo& rci) { (void)rci; }
  void DrawAxes(TRenderContextInfo& rci, float length);

  // --- time, behaviours, effects ---
  void AdvanceTime(const TProgressTimes& progressTimes) override;
  TGLBehaviours& Behaviours();
  TGLObjectEffects& Effects();
  // These checks test the pointer before Count(), so they work while the collections do not exist
  // yet, and they never create them.
  bool HasBehaviours() const { return behaviours_ && behaviours_->Count() > 0; }
  bool HasEffects() const { return effects_ && effects_->Count() > 0; }
  // An optional per-object time callback; an empty std::function means there is no handler.
  TGLProgressEvent OnProgress;
  float TagFloat = 0;
  int Tag = 0;

  // The stored properties "BehavioursData" and "EffectsData": each collection in its own
  // archive format, written only when it holds items. Reading replaces the collection.
  void WriteBehavioursData(TStream& stream) const;
  void ReadBehavioursData(TStream& stream);
  void WriteEffectsData(TStream& stream) const;
  void ReadEffectsData(TStream& stream);

  void Assign(const TPersistent* source) override;
  // Called once the object's properties are all set (after building it from a layout).
  virtual void Loaded();

 protected:
  void RebuildLocalMatrix();
  // Appends a newly made child and returns it.
  TGLBaseSceneObject* AppendNew(TGLBaseSceneObject* child) {
    AppendChild(child);
    return child;
  }
  // Counts as an update in progress for IsUpdating(), besides the BeginChange counter.
  bool loading_ = false;
  bool isCalculating_ = false;

 private:
  friend class TGLScene;
  void NotifyFreeListeners();

  std::uint32_t pickName_;
  std::unique_ptr<TMatrix4[]> worldMatrix_;  // world, then its inverse
  TMatrix4 localMatrix_ = IdentityMatrix;
  std::uint8_t objectStyle_ = 0;
  // The GL display list handle, owned by the object.
  std::unique_ptr<TGLListHandle> listHandle_;
  std::unique_ptr<TGLCoordinates> position_, direction_, up_, scale_, rotation_;
  // All four change bits, 15, as described at the enum.
  std::uint8_t changes_ = chLocalMatrix | chWorldMatrix | chInverseMatrix | chStructure;
  TGLBaseSceneObject* parent_ = nullptr;
  TGLScene* scene_ = nullptr;
  // Allocated on first use. GetChildCount and GetChild both treat null as an empty list.
  std::unique_ptr<std::vector<TGLBaseSceneObject*>> children_;
  bool visible_ = true;
  int updateCount_ = 0;
  bool showAxes_ = false;
  TGLObjectsSorting objectsSorting_ = osInherited;
  TGLVisibilityCulling visibilityCulling_ = vcInherited;
  std::unique_ptr<TGLBehaviours> behaviours_;
  std::unique_ptr<TGLObjectEffects> effects_;
  // Plain pointers, not owned. Each listener must call RemoveFreeNotification before it is
  // destroyed, or it will be left dangling here.
  std::vector<TGLFreeNotifiable*> freeListeners_;
};

// An object with a material.
class TGLCustomSceneObject : public TGLBaseSceneObject {
 public:
  explicit TGLCustomSceneObject(TComponent* owner);
  ~TGLCustomSceneObject() override;
  const char* ClassName() const override { return "TGLCustomSceneObject"; }
  // Dereferences material_, so the material must exist for the object's whole life.
  TGLMaterial& Material() { return *material_; }
  void SetMaterial(const TGLMaterial& material);
  std::string Hint;
  // Whether the object is blended follows its material, so changing the material can move the
  // object between blended and opaque.
  bool IsBlended() override { return material_->NeedsBlending(); }
  void ReleaseDisplayList() override;
  void RenderContent(TRenderContextInfo& rci, bool drawSelf, bool drawChildren) override;
  void Assign(const TPersistent* source) override;
  void Loaded() override;

 protected:
  // Draws the geometry once, directly or through the display list.
  void DrawSelf(TRenderContextInfo& rci);

 private:
  // The object owns its material.
  std::unique_ptr<TGLMaterial> material_;
};

// An object whose material is never applied.
class TGLImmaterialSceneObject : public TGLCustomSceneObject {
 public:
  using TGLCustomSceneObject::TGLCustomSceneObject;
  const char* ClassName() const override { return "TGLImmaterialSceneObject"; }
  // Overrides RenderContent so that drawing skips the material that TGLCustomSceneObject would
  // apply.
  void RenderContent(TRenderContextInfo& rci, bool drawSelf, bool drawChildren) override;
};

class TGLSceneObject : public TGLCustomSceneObject {
 public:
  using TGLCustomSceneObject::TGLCustomSceneObject;
  const char* ClassName() const override { return "TGLSceneObject"; }
};

// One of the two roots a scene owns.
class TGLSceneRootObject : public TGLBaseSceneObject {
 public:
  // Roots are built like any node. A scene owns two of them, and NewInstance below makes another
  // root with the given owner.
  explicit TGLSceneRootObject(TComponent* owner);
  const char* ClassName() const override { return "TGLSceneRootObject"; }
  TGLBaseSceneObject* NewInstance(TComponent* owner) const override {
    return new TGLSceneRootObject(owner);
  }
};

// --- cameras, lights, proxies, direct OpenGL ---

enum TGLCameraStyle : std::uint8_t {
  // Projection kinds chosen through SetCameraStyle; csPerspective is the default.
  csPerspective,
  csOrthogonal,
  csOrtho2D,
  csCustom,
  csInfinitePerspective
};

struct TGLViewportRect {
  // An integer rectangle in which every side starts at zero.
  int Left = 0, Top = 0, Width = 0, Height = 0;
};

class TGLCamera : public TGLBaseSceneObject {
 public:
  explicit TGLCamera(TComponent* owner);
  ~TGLCamera() override;
  const char* ClassName() const override { return "TGLCamera"; }
  TGLBaseSceneObject* NewInstance(TComponent* owner) const override { return new TGLCamera(owner); }

  // Defaults: focal length 50, depth of view 100, near-plane bias 1, scene scale 1.
  float FocalLength() const { return focalLength_; }
  void SetFocalLength(float value);
  float DepthOfView() const { return depthOfView_; }
  void SetDepthOfView(float value);
  // Has no setter here. The near plane and the viewport radius can only be read.
  float NearPlane() const { return nearPlane_; }
  float NearPlaneBias() const { return nearPlaneBias_; }
  void SetNearPlaneBias(float value);
  float ViewportRadius() const { return viewportRadius_; }
  float SceneScale() const { return sceneScale_; }
  void SetSceneScale(float value);
  TGLCameraStyle CameraStyle() const { return cameraStyle_; }
  void SetCameraStyle(TGLCameraStyle value);
  TGLBaseSceneObject* TargetObject() const { return targetObject_; }
  void SetTargetObject(TGLBaseSceneObject* target);
  const THomogVector& LastDirection() const { return lastDirection_; }
  // viewportRadius comes by reference, so the handler writes the radius it computed back to the
  // caller.
  std::function<void(const TGLViewportRect& viewport, int width, int height, int dpi,
                     float& viewportRadius)>
      OnCustomPerspective;

  void ApplyView();
  void ApplyPerspective(const TGLViewportRect& viewport, int width, int height, int dpi);
  void OrbitTarget(float pitchDelta, float turnDelta) {
    // Passes targetObject_ straight to OrbitAround. It is nullptr until SetTargetObject is called.
    OrbitAround(targetObject_, pitchDelta, turnDelta);
  }
  float GetFieldOfView(float viewportDimension) const;
  void SetFieldOfView(float fieldOfView, float viewportDimension);

  void ObjectFreed(TGLBaseSceneObject* object) override;
  void RenderContent(TRenderContextInfo& rci, bool drawSelf, bool drawChildren) override;
  bool IntersectRay(const THomogVector&, const THomogVector&, THomogVector* = nullptr,
                    THomogVector* = nullptr) override {
    // A camera never reports a ray hit, so picking rays pass through it.
    return false;
  }

 private:
  float focalLength_ = 50, depthOfView_ = 100, nearPlane_ = 0, nearPlaneBias_ = 1,
        viewportRadius_ = 0;
  // A weak reference. The camera clears it through ObjectFreed when the target goes away.
  TGLBaseSceneObject* targetObject_ = nullptr;
  THomogVector lastDirection_;
  TGLCameraStyle cameraStyle_ = csPerspective;
  float sceneScale_ = 1;
};

enum TLightStyle : std::uint8_t { lsSpot, lsOmni, lsParallel };

class TGLLightSource : public TGLBaseSceneObject {
 public:
  explicit TGLLightSource(TComponent* owner);
  ~TGLLightSource() override;
  const char* ClassName() const override { return "TGLLightSource"; }
  TGLBaseSceneObject* NewInstance(TComponent* owner) const override {
    return new TGLLightSource(owner);
  }

  // Holds the GL light enumerant used by this source; it is 0 until SetLightID assigns one.
  GLenum LightID() const { return lightID_; }
  void SetLightID(GLenum id) { lightID_ = id; }
  TGLCoordinates& SpotDirection() { return *spotDirection_; }
  void SetSpotDirection(const THomogVector& v);
  float SpotExponent() const { return spotExponent_; }
  void SetSpotExponent(float v);
  float SpotCutOff() const { return spotCutOff_; }
  void SetSpotCutOff(float v);  // [0, 90] or exactly 180; other values are ignored
  float ConstAttenuation() const { return constAttenuation_; }
  void SetConstAttenuation(float v);
  float LinearAttenuation() const { return linearAttenuation_; }
  void SetLinearAttenuation(float v);
  float QuadraticAttenuation() const { return quadraticAttenuation_; }
  void SetQuadraticAttenuation(float v);
  bool Shining() const { return shining_; }
  void SetShining(bool v);
  TGLColor& Ambient() { return ambient_; }
  TGLColor& Diffuse() { return diffuse_; }
  TGLColor& Specular() { return specular_; }
  TLightStyle LightStyle() const { return lightStyle_; }
  void SetLightStyle(TLightStyle v);

  void HandleCoordinatesChange(TGLCoordinates* coordinates) override;
  void RenderContent(TRenderContextInfo& rci, bool drawSelf, bool drawChildren) override;
  bool IntersectRay(const THomogVector&, const THomogVector&, THomogVector* = nullptr,
                    THomogVector* = nullptr) override {
    return false;
  }
  // A light has no display list: the 0 it returns is never a valid GL list name.
  GLuint GetDisplayList(TRenderContextInfo&) override { return 0; }
  // Lights cast no silhouette.
  std::unique_ptr<TGLSilhouette> BuildSilhouette(const TGLSilhouetteParameters&) override {
    return nullptr;
  }

 private:
  GLenum lightID_ = 0;
  std::unique_ptr<TGLCoordinates> spotDirection_;
  // The default cut-off of 180 is the one accepted value outside [0, 90], as the setter's rule
  // says.
  float spotExponent_ = 0, spotCutOff_ = 180;
  // With constant 1, linear 0 and quadratic 0, the GL factor 1/(c + l*d + q*d*d) is 1 at every
  // distance d, so the default light does not fade.
  float constAttenuation_ = 1, linearAttenuation_ = 0, quadraticAttenuation_ = 0;
  bool shining_ = true;
  TGLColor ambient_, diffuse_, specular_;
  TLightStyle lightStyle_ = lsSpot;
};

// Option bits combined in options_. The default sets all three, which makes 7.
enum TGLProxyObjectOption : std::uint8_t { pooEffects = 1, pooObjects = 2, pooTransformation = 4 };

// A ray cast at `proxy` (in world space) tested against `master` as if the master stood where
// the proxy stands; a hit's point and normal come back in world space at the proxy.
bool IntersectRayThroughProxy(TGLBaseSceneObject& proxy, TGLBaseSceneObject& master,
                              const THomogVector& rayStart, const THomogVector& rayVector,
                              THomogVector* hitPoint, THomogVector* hitNormal);

class TGLProxyObject : public TGLBaseSceneObject {
 public:
  explicit TGLProxyObject(TComponent* owner);
  ~TGLProxyObject() override;
  const char* ClassName() const override { return "TGLProxyObject"; }
  TGLBaseSceneObject* NewInstance(TComponent* owner) const override {
    return new TGLProxyObject(owner);
  }

  // A weak reference to the drawn object, released through ObjectFreed.
  TGLBaseSceneObject* MasterObject() const { return master_; }
  virtual void SetMasterObject(TGLBaseSceneObject* master);
  std::uint8_t ProxyOptions() const { return options_; }
  void SetProxyOptions(std::uint8_t options);

  void Assign(const TPersistent* source) override;
  void ObjectFreed(TGLBaseSceneObject* object) override;
  // Overridden because a proxy's extents come from what it stands in for rather than the unit-cube
  // default.
  THomogVector GetLocalHalfExtents() override;
  bool IntersectRay(const THomogVector& rayStart, const THomogVector& rayVector,
                    THomogVector* hitPoint = nullptr, THomogVector* hitNormal = nullptr) override;
  std::unique_ptr<TGLSilhouette> BuildSilhouette(
      const TGLSilhouetteParameters& parameters) override;
  void RenderContent(TRenderContextInfo& rci, bool drawSelf, bool drawChildren) override;

 private:
  TGLBaseSceneObject* master_ = nullptr;
  std::uint8_t options_ = pooEffects | pooObjects | pooTransformation;
  bool rendering_ = false;
};

using TDirectRenderEvent = std::function<void(TObject* sender, TRenderContextInfo& rci)>;

class TGLDirectOpenGL : public TGLImmaterialSceneObject {
 public:
  explicit TGLDirectOpenGL(TComponent* owner);
  const char* ClassName() const override { return "TGLDirectOpenGL"; }
  TGLBaseSceneObject* NewInstance(TComponent* owner) const override {
    return new TGLDirectOpenGL(owner);
  }
  // True when the sfImmediate bit is clear. Style 0 uses the build list, while style 1 draws each
  // frame directly.
  bool UseBuildList() const { return !(ObjectStyle() & sfImmediate); }
  void SetUseBuildList(bool value);
  bool Blend() const { return blend_; }
  void SetBlend(bool value);
  // Blending is a plain flag here, not something a material decides, because the base material is
  // never applied.
  bool IsBlended() override { return blend_; }
  void DrawGeometry(TRenderContextInfo& rci) override;
  // Called from DrawGeometry with the pass's context; empty means nothing is drawn.
  TDirectRenderEvent OnRender;

 private:
  bool blend_ = false;
};

// cimNone is the default of camInvarianceMode_.
enum TGLCameraInvarianceMode : std::uint8_t { cimNone, cimPosition, cimOrientation };

class TGLCameraInvariantObject : public TGLImmaterialSceneObject {
 public:
  using TGLImmaterialSceneObject::TGLImmaterialSceneObject;
  const char* ClassName() const override { return "TGLCameraInvariantObject"; }
  TGLCameraInvarianceMode CamInvarianceMode() const { return camInvarianceMode_; }
  void SetCamInvarianceMode(TGLCameraInvarianceMode mode);
  void Assign(const TPersistent* source) override;
  // Overrides RenderContent so that drawing can take the chosen invariance mode into account.
  void RenderContent(TRenderContextInfo& rci, bool drawSelf, bool drawChildren) override;

 private:
  TGLCameraInvarianceMode camInvarianceMode_ = cimNone;
};

class TGLRenderPoint : public TGLImmaterialSceneObject {
 public:
  explicit TGLRenderPoint(TComponent* owner);
  ~TGLRenderPoint() override;
  const char* ClassName() const override { return "TGLRenderPoint"; }
  TGLBaseSceneObject* NewInstance(TComponent* owner) const override {
    return new TGLRenderPoint(owner);
  }
  // Stores a drawing callback together with a callback to run on freeing. The two lists are kept
  // in separate vectors.
  void RegisterCallBack(TDirectRenderEvent render, std::function<void(TObject*)> onFree);
  void DrawGeometry(TRenderContextInfo& rci) override;

 private:
  // Callbacks that DrawGeometry can call during a pass.
  std::vector<TDirectRenderEvent> callbacks_;
  std::vector<std::function<void(TObject*)>> freeCallbacks_;
};

}  // namespace gl3d
