// The scene (two roots, the light slots, the buffers that show it) and the scene buffer, the
// per-view rendering engine: it owns a rendering context and a state cache, applies the camera,
// the lights and the fog, runs the render traversal, picks objects with OpenGL selection and
// converts between window and world coordinates with the matrices of the last render. The
// memory viewer renders into an offscreen buffer.
#pragma once

#include <GL/gl.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "render3d/opengl/glcontext.h"
#include "render3d/opengl/glstate.h"
#include "render3d/scene/glcolor.h"
#include "render3d/scene/glscene.h"

namespace gl3d {

// Declared ahead so TGLScene can keep pointers to buffers before the buffer class is defined
// below.
class TGLSceneBuffer;

// TGLSceneBuffer is a friend, so a buffer can reach the roots, the light slots, the buffer list
// and the current camera and buffer directly rather than through these accessors.
class TGLScene : public TGLUpdateAbleComponent {
 public:
  explicit TGLScene(TComponent* owner = nullptr);
  ~TGLScene() override;
  const char* ClassName() const override { return "TGLScene"; }

  // Both root accessors dereference the stored pointer, so they may only be called while that root
  // exists.
  TGLSceneRootObject& Objects() { return *objects_; }
  TGLSceneRootObject& Cameras() { return *cameras_; }
  TGLContext* BaseContext() const { return baseContext_; }
  TGLCamera* CurrentCamera() const { return currentCamera_; }
  TGLSceneBuffer* CurrentBuffer() const { return currentBuffer_; }
  TGLCustomSceneObject* RenderedObject() const { return renderedObject_; }
  void SetRenderedObject(TGLCustomSceneObject* object) { renderedObject_ = object; }
  TGLObjectsSorting ObjectsSorting() const { return objectsSorting_; }
  void SetObjectsSorting(TGLObjectsSorting value);
  TGLVisibilityCulling VisibilityCulling() const { return visibilityCulling_; }
  void SetVisibilityCulling(TGLVisibilityCulling value);
  TGLProgressEvent OnProgress;

  // Exactly 8 slots; slot i is GL_LIGHT0 + i.
  TGLLightSource* LightSlot(int i) const { return lights_[size_t(i)]; }
  bool HoldsLight(const TGLBaseSceneObject* object) const;
  TGLLightSource* FirstLight() const;
  void RegisterLights(TGLBaseSceneObject* object);
  void UnregisterLights(TGLBaseSceneObject* object);

  void AddBuffer(TGLSceneBuffer* buffer);
  void RemoveBuffer(TGLSceneBuffer* buffer);
  int BufferCount() const { return int(buffers_.size()); }

  // Calls nest: each BeginChange must be matched by exactly one EndChange, and IsUpdating stays
  // true until the count is back to zero.
  void BeginChange() { ++updateCount_; }
  void EndChange();
  // Also reports true once destroying_ is set, whatever the count is.
  bool IsUpdating() const { return updateCount_ > 0 || destroying_; }
  void PropagateChange(TObject* sender) override;
  void AdvanceSceneTime(double deltaTime, double newTime);
  virtual TGLBaseSceneObject* RayCastIntersect(const THomogVector& rayStart,
                                               const THomogVector& rayVector,
                                               THomogVector* hitPoint = nullptr,
                                               THomogVector* hitNormal = nullptr);
  void SetupLights(int maxLights);
  void RenderScene(TGLSceneBuffer* buffer, int width, int height, TGLRenderPass pass,
                   TGLBaseSceneObject* baseObject);

 private:
  friend class TGLSceneBuffer;
  int updateCount_ = 0;
  bool destroying_ = false;
  TGLSceneRootObject* objects_;
  TGLSceneRootObject* cameras_;
  TGLContext* baseContext_ = nullptr;
  // Starts as eight null entries, the eight slots LightSlot indexes.
  std::vector<TGLLightSource*> lights_ = std::vector<TGLLightSource*>(8, nullptr);
  std::vector<TGLSceneBuffer*> buffers_;
  TGLCamera* currentCamera_ = nullptr;
  TGLSceneBuffer* currentBuffer_ = nullptr;
  // By default blended objects render after the others, and no visibility culling is done.
  TGLObjectsSorting objectsSorting_ = osRenderBlendedLast;
  TGLVisibilityCulling visibilityCulling_ = vcNone;
  TGLCustomSceneObject* renderedObject_ = nullptr;
};

enum TFogMode : std::uint8_t { fmLinear, fmExp, fmExp2 };
enum TFogDistance : std::uint8_t { fdDefault, fdEyeRadial, fdEyePlane };

class TGLFogEnvironment : public TGLUpdateAbleObject {
 public:
  explicit TGLFogEnvironment(TGLSceneBuffer* buffer);
  const char* ClassName() const override { return "TGLFogEnvironment"; }
  void Assign(const TPersistent* source) override;
  TGLColor& FogColor() { return fogColor_; }
  float FogStart() const { return fogStart_; }
  void SetFogStart(float v);
  float FogEnd() const { return fogEnd_; }
  void SetFogEnd(float v);
  TFogMode FogMode() const { return fogMode_; }
  void SetFogMode(TFogMode v);
  TFogDistance FogDistance() const { return fogDistance_; }
  void SetFogDistance(TFogDistance v);
  void ApplyFog();

 private:
  // The fog environment is a member of the buffer it points to, so this back-pointer lives exactly
  // as long as its target.
  TGLSceneBuffer* buffer_;
  TGLColor fogColor_;
  // Distances for the linear mode; under OpenGL's linear formula (end − z) / (end − start), these
  // defaults give a fog factor of 0.5 at eye distance 505.
  float fogStart_ = 10, fogEnd_ = 1000;
  TFogMode fogMode_ = fmLinear;
  TFogDistance fogDistance_ = fdDefault;
};

struct TPickRecord {
  TGLBaseSceneObject* Picked = nullptr;
  // Names pushed below the picked object's own, in the order the hit reported them; empty when
  // there are none.
  std::vector<std::uint32_t> SubNames;
  float NearDepth = 0, FarDepth = 0;
};

enum TGLPickOrder : std::uint8_t { pkAsFound, pkByName, pkByMinDepth, pkByMaxDepth };

// The hits of a pick, kept sorted in the list's order.
class TGLPickList {
 public:
  // The order is fixed here and has no setter, so every record added later is placed by the same
  // rule.
  explicit TGLPickList(TGLPickOrder order) : order_(order) {}
  void AddHit(TGLBaseSceneObject* object, std::vector<std::uint32_t> subNames, float nearDepth,
              float farDepth);
  void Clear() { records_.clear(); }
  int Count() const { return int(records_.size()); }
  // Indexes without a check; valid indices are 0..Count() − 1.
  TGLBaseSceneObject* GetHit(int index) const { return records_[size_t(index)].Picked; }
  const TPickRecord& Record(int index) const { return records_[size_t(index)]; }
  // Negative counts are clamped to 0 before the size_t conversion, so SetCapacity(-5) reserves
  // nothing instead of a huge amount.
  void SetCapacity(int n) { records_.reserve(size_t(std::max(n, 0))); }

 private:
  TGLPickOrder order_;
  std::vector<TPickRecord> records_;
};

// Bit flags, combined with | into one value; flags up to 256 need more than 8 bits, hence the
// 16-bit base.
enum TContextOption : std::uint16_t {
  roDoubleBuffer = 1,
  roStencilBuffer = 2,
  roRenderToWindow = 4,
  roTwoSideLighting = 8,
  roStereo = 16,
  roDestinationAlpha = 32,
  roNoColorBuffer = 64,
  roNoColorBufferClear = 128,
  roNoSwapBuffers = 256
};
enum TGLDepthPrecision : std::uint8_t { dpDefault, dp16bits, dp24bits, dp32bits };
enum TGLColorDepth : std::uint8_t {
  cdDefault,
  cd8bits,
  cd16bits,
  cd24bits,
  cdFloat64bits,
  cdFloat128bits
};
enum TGLShadeModel : std::uint8_t { smDefault, smSmooth, smFlat };

class TGLSceneBuffer : public TGLUpdateAbleObject, public TGLFreeNotifiable {
 public:
  using TNotifyEvent = std::function<void(TObject* sender)>;

  explicit TGLSceneBuffer(TPersistent* owner);
  ~TGLSceneBuffer() override;
  // Copying is deleted: the buffer owns its rendering context through a unique_ptr, and its fog
  // environment holds a pointer back to this buffer that a copy would still share.
  TGLSceneBuffer(const TGLSceneBuffer&) = delete;
  TGLSceneBuffer& operator=(const TGLSceneBuffer&) = delete;
  const char* ClassName() const override { return "TGLSceneBuffer"; }
  void PropagateChange(TObject* sender) override;
  void ObjectFreed(TGLBaseSceneObject* object) override;

  // Rendering context. The device is the window surface (nullptr for the headless one).
  void CreateRC(TGLOutputDevice device, bool memoryContext);
  void DestroyRC();
  bool RenderingContextExists() const { return renderingContext_ != nullptr; }
  // Returns the owned context without giving up ownership; nullptr when none exists.
  TGLContext* RenderingContext() const { return renderingContext_.get(); }
  bool Rendering() const { return rendering_; }
  TGLStateCache& GLStates() { return glStates_; }

  void Resize(int width, int height);
  void SetViewPort(int x, int y, int width, int height);
  const TGLViewportRect& ViewPort() const { return viewPort_; }
  void Render(TGLBaseSceneObject* baseObject = nullptr);

  TGLCamera* Camera() const { return camera_; }
  void SetCamera(TGLCamera* camera);

  // Picking in window pixels (y downwards).
  TGLBaseSceneObject* PickObjectAt(int x, int y);
  // The caller owns the returned list; FillPickList is the variant that fills a list the caller
  // already has.
  std::unique_ptr<TGLPickList> PickObjectsInRect(const TGLRect& rect, int objectCountGuess);
  void FillPickList(const TGLRect& rect, TGLPickList& pickList, int objectCountGuess);
  // The selection buffer never grows beyond this many names (4 per expected object); a pick
  // whose hits still do not fit reports the hits that did.
  static constexpr int MaxSelectionBufferEntries = 1 << 20;
  // Size of the selection buffer used by the most recent pick.
  int LastSelectionBufferEntries() const { return selectionEntries_; }

  // OpenGL window coordinates (origin bottom left, y upwards, depth 0..1).
  THomogVector ScreenToWorld(const THomogVector& point) const;
  THomogVector ScreenToCameraRay(const THomogVector& point) const;
  // Converts count points in place, overwriting each one with its window position.
  void WorldToScreenPoints(THomogVector* points, int count) const;

  // Both matrices hold the values from the last render, which the coordinate conversions rely on.
  const TMatrix4& ModelViewMatrix() const { return modelViewMatrix_; }
  const TMatrix4& ProjectionMatrix() const { return projectionMatrix_; }
  // The projection in force before the camera's: the identity when drawing, the pick matrix
  // when picking. Screen-fixed objects draw in it.
  const TMatrix4& BaseProjectionMatrix() const { return baseProjectionMatrix_; }
  const THomogVector& CameraAbsolutePosition() const { return cameraAbsolutePosition_; }
  // Saves the current model-view matrix on modelViewStack_ before m takes effect; each push needs
  // a matching PopModelViewMatrix.
  void PushModelViewMatrix(const TMatrix4& m);
  void PopModelViewMatrix();

  void ResetFrameCounter();
  int FrameCount() const { return frameCount_; }
  float FramesPerSecond() const { return framesPerSecond_; }
  float LastFrameTime() const { return lastFrameTime_; }

  // Reads the colour buffer of the last frame (RGBA, bottom row first) while the context is
  // activated around it.
  std::vector<std::uint8_t> ReadPixels();
  // A target of 0 is the default argument; the non-visual viewer copies its whole Width x Height
  // from the origin to the origin.
  void CopyToTexture(TGLTexture& texture, int xSrc, int ySrc, int width, int height, int xDest,
                     int yDest, GLenum target = 0, bool forceFullCopy = false);

  // Settings.
  TColor BackgroundColor() const { return backgroundColor_; }
  void SetBackgroundColor(TColor v);
  // Public field with no setter, so changing it triggers no change notification.
  float BackgroundAlpha = 1;
  TGLColor& AmbientColor() { return ambientColor_; }
  TGLFogEnvironment& FogEnvironment() { return fogEnvironment_; }
  bool DepthTest() const { return depthTest_; }
  void SetDepthTest(bool v);
  bool FaceCulling() const { return faceCulling_; }
  void SetFaceCulling(bool v);
  bool Lighting() const { return lighting_; }
  void SetLighting(bool v);
  bool FogEnable() const { return fogEnable_; }
  void SetFogEnable(bool v);
  TGLShadeModel ShadeModel() const { return shadeModel_; }
  void SetShadeModel(TGLShadeModel v);
  std::uint16_t ContextOptions() const { return contextOptions_; }
  void SetContextOptions(std::uint16_t v);
  TGLAntiAliasing AntiAliasing() const { return antiAliasing_; }
  void SetAntiAliasing(TGLAntiAliasing v);
  TGLDepthPrecision DepthPrecision() const { return depthPrecision_; }
  void SetDepthPrecision(TGLDepthPrecision v);
  TGLColorDepth ColorDepth() const { return colorDepth_; }
  void SetColorDepth(TGLColorDepth v);
  int AccumBufferBits() const { return accumBufferBits_; }
  void SetAccumBufferBits(int v);
  int RenderDPI() const { return renderDPI_; }

  // Each is a std::function that starts empty; calling an empty one throws std::bad_function_call,
  // so it must be tested before it is invoked.
  TNotifyEvent OnChange, OnStructuralChange, OnPrepareContext, OnRenderStart;
  TNotifyEvent BeforeRender, PostRender, AfterRender;
  TDirectRenderEvent InitiateRendering, WrapUpRendering;

 private:
  friend class TGLScene;
  void SetupRenderingContext();
  void ClearBuffers();
  // A null pickRect is the drawing case and a non-null one the picking case, matching the two
  // values BaseProjectionMatrix can hold.
  void PrepareRenderingMatrices(const TGLViewportRect& viewport, int dpi, const TGLRect* pickRect);
  void StructuralChange();

  TGLStateCache glStates_;
  bool rendering_ = false;
  std::unique_ptr<TGLContext> renderingContext_;
  TMatrix4 projectionMatrix_ = IdentityMatrix, baseProjectionMatrix_ = IdentityMatrix;
  TMatrix4 modelViewMatrix_ = IdentityMatrix;
  // Matrices saved by PushModelViewMatrix, restored last-in first-out by PopModelViewMatrix.
  std::vector<TMatrix4> modelViewStack_;
  THomogVector cameraAbsolutePosition_;
  // Starts at 1 x 1 rather than 0 x 0 until Resize or SetViewPort sets it.
  TGLViewportRect viewPort_{0, 0, 1, 1};
  bool faceCulling_ = true, fogEnable_ = false, lighting_ = true, depthTest_ = true;
  TColor backgroundColor_ = clBtnFace;
  TGLColor ambientColor_;
  TGLAntiAliasing antiAliasing_ = aaDefault;
  TGLDepthPrecision depthPrecision_ = dpDefault;
  TGLColorDepth colorDepth_ = cdDefault;
  // The default is roDoubleBuffer | roRenderToWindow, the value 5.
  std::uint16_t contextOptions_ = roDoubleBuffer | roRenderToWindow;
  TGLShadeModel shadeModel_ = smDefault;
  int renderDPI_ = 96;
  // Constructed with a pointer to this buffer, which it keeps as buffer_.
  TGLFogEnvironment fogEnvironment_;
  int accumBufferBits_ = 0;
  TGLCamera* camera_ = nullptr;
  int frameCount_ = 0;
  float framesPerSecond_ = 0;
  // Counter value at the start of the frame count that framesPerSecond_ is measured from;
  // ResetFrameCounter restarts it.
  std::int64_t firstPerfCounter_ = 0;
  float lastFrameTime_ = 0;
  // GLuint storage for the OpenGL selection records of a pick, sized within
  // MaxSelectionBufferEntries.
  std::vector<GLuint> selectionBuffer_;
  int selectionEntries_ = 0;
};

// A viewer without a window.
class TGLNonVisualViewer : public TComponent {
 public:
  explicit TGLNonVisualViewer(TComponent* owner = nullptr);
  const char* ClassName() const override { return "TGLNonVisualViewer"; }
  TGLSceneBuffer& Buffer() { return *buffer_; }
  TGLCamera* Camera() const { return buffer_->Camera(); }
  void SetCamera(TGLCamera* camera) { buffer_->SetCamera(camera); }
  int Width() const { return width_; }
  int Height() const { return height_; }
  void SetWidth(int w);
  void SetHeight(int h);
  virtual void Render(TGLBaseSceneObject* baseObject = nullptr) = 0;
  // Copies the full Width x Height from the buffer's origin to the texture's origin, 256 x 256
  // unless resized.
  void CopyToTexture(TGLTexture& texture) {
    buffer_->CopyToTexture(texture, 0, 0, width_, height_, 0, 0);
  }

 protected:
  virtual void BufferChanged() {}
  // The default reaction to a structural change destroys the buffer's rendering context;
  // subclasses may override it.
  virtual void BufferStructureChanged() { buffer_->DestroyRC(); }

 private:
  std::unique_ptr<TGLSceneBuffer> buffer_;
  int width_ = 256, height_ = 256;
};

// Renders into an offscreen buffer of Width x Height.
class TGLMemoryViewer : public TGLNonVisualViewer {
 public:
  using TGLNonVisualViewer::TGLNonVisualViewer;
  const char* ClassName() const override { return "TGLMemoryViewer"; }
  void Render(TGLBaseSceneObject* baseObject = nullptr) override;
};

}  // namespace gl3d
