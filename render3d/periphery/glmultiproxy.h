// A level-of-detail proxy: it draws, in its own place, each of its master objects whose
// distance range holds the camera's distance to the proxy.
#pragma once

#include <memory>
#include <string>

#include "render3d/scene/glscene.h"

namespace gl3d {

class TGLMultiProxy;

class TGLMultiProxyMaster : public TCollectionItem {
 public:
  explicit TGLMultiProxyMaster(TCollection* collection) : TCollectionItem(collection) {}
  ~TGLMultiProxyMaster() override;
  const char* ClassName() const override { return "TGLMultiProxyMaster"; }
  void Assign(const TPersistent* source) override;
  // "<master name or ???> [min; max[", with " (hidden)" when not visible.
  std::string GetDisplayName() const override;

  TGLBaseSceneObject* MasterObject() const { return masterObject_; }
  void SetMasterObject(TGLBaseSceneObject* object);
  float DistanceMin() const { return distanceMin_; }
  void SetDistanceMin(float v);
  float DistanceMax() const { return distanceMax_; }
  void SetDistanceMax(float v);
  float DistanceMin2() const { return distanceMin2_; }
  float DistanceMax2() const { return distanceMax2_; }
  bool Visible() const { return visible_; }
  void SetVisible(bool v);

  TGLMultiProxy* Proxy() const;

 private:
  friend class TGLMultiProxy;
  TGLBaseSceneObject* masterObject_ = nullptr;
  float distanceMin_ = 0, distanceMin2_ = 0, distanceMax_ = 0, distanceMax2_ = 0;
  bool visible_ = true;
};

class TGLMultiProxyMasters : public TCollection {
 public:
  explicit TGLMultiProxyMasters(TGLMultiProxy* owner);
  const char* ClassName() const override { return "TGLMultiProxyMasters"; }
  TGLMultiProxyMaster* Master(int i) const { return static_cast<TGLMultiProxyMaster*>(Items(i)); }
  TGLMultiProxyMaster* AddMaster() { return static_cast<TGLMultiProxyMaster*>(Add()); }
  void Assign(const TPersistent* source) override;
  void EndUpdate() override;

 protected:
  void Update(TCollectionItem* item) override;
};

class TGLMultiProxy : public TGLSceneObject {
 public:
  explicit TGLMultiProxy(TComponent* owner);
  ~TGLMultiProxy() override;
  const char* ClassName() const override { return "TGLMultiProxy"; }
  TGLBaseSceneObject* NewInstance(TComponent* owner) const override {
    return new TGLMultiProxy(owner);
  }

  TGLMultiProxyMasters& MasterObjects() { return *masters_; }
  void SetMasterObjects(const TGLMultiProxyMasters& masters);
  void Assign(const TPersistent* source) override;

  // A master object going away is cleared from every master that names it.
  void ObjectFreed(TGLBaseSceneObject* object) override;
  // The queries answer for the first master's object.
  THomogVector GetLocalHalfExtents() override;
  bool IntersectRay(const THomogVector& rayStart, const THomogVector& rayVector,
                    THomogVector* hitPoint = nullptr, THomogVector* hitNormal = nullptr) override;
  std::unique_ptr<TGLSilhouette> BuildSilhouette(
      const TGLSilhouetteParameters& parameters) override;
  void RenderContent(TRenderContextInfo& rci, bool drawSelf, bool drawChildren) override;

 private:
  friend class TGLMultiProxyMaster;
  // Whether another master than `except` still names the object.
  bool Names(const TGLBaseSceneObject* object, const TGLMultiProxyMaster* except) const;
  TGLBaseSceneObject* FirstMasterObject() const;
  std::unique_ptr<TGLMultiProxyMasters> masters_;
  bool rendering_ = false;
};

}  // namespace gl3d
