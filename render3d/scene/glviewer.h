// The window viewer: a widget holding a native OpenGL window whose rendering context its scene
// buffer owns. The context is created once the window is first shown, every paint renders the
// whole scene, the viewport follows the window's size, and a change anywhere in the scene
// only asks for the next paint. A change of the buffer's pixel-format settings rebuilds the
// context with the new format.
#pragma once

#include <QWidget>
#include <QWindow>

#include <cstdint>
#include <functional>
#include <memory>

#include "render3d/scene/glscenebuffer.h"

class QMouseEvent;
class QWheelEvent;

namespace gl3d {

enum TVSyncMode : std::uint8_t { vsmSync, vsmNoSync };

class TGLSceneViewer;

// The native window the viewer draws in; it reports its events to the viewer.
class TGLViewerWindow : public QWindow {
 public:
  explicit TGLViewerWindow(TGLSceneViewer* viewer);

 protected:
  void exposeEvent(QExposeEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool event(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  TGLSceneViewer* viewer_;
};

class TGLSceneViewer : public QWidget {
 public:
  using TMouseEvent = std::function<void(QMouseEvent* event)>;

  explicit TGLSceneViewer(QWidget* parent = nullptr);
  ~TGLSceneViewer() override;

  TGLSceneBuffer& Buffer() { return *buffer_; }
  TGLCamera* Camera() const { return buffer_->Camera(); }
  void SetCamera(TGLCamera* camera) { buffer_->SetCamera(camera); }
  TVSyncMode VSync() const { return vsync_; }
  void SetVSync(TVSyncMode mode);
  float FieldOfView() const;
  void SetFieldOfView(float value);
  float FramesPerSecond() const { return buffer_->FramesPerSecond(); }
  void ResetFrameCounter() { buffer_->ResetFrameCounter(); }
  bool OpenGLAvailable() const { return openGLAvailable_; }
  // The native window, for screenshots (QScreen::grabWindow) and input.
  TGLViewerWindow* NativeWindow() const { return window_; }
  // Renders one frame now (a paint does the same).
  void RenderNow();

  TMouseEvent OnMouseDown, OnMouseMove, OnMouseUp;
  std::function<void(QWheelEvent* event)> OnMouseWheel;

 private:
  friend class TGLViewerWindow;
  void BufferChanged();
  void StructureChanged();
  void EnsureContext();
  void ApplySurfaceFormat();

  std::unique_ptr<TGLSceneBuffer> buffer_;
  TGLViewerWindow* window_;
  QWidget* container_;
  TVSyncMode vsync_ = vsmNoSync;
  bool openGLAvailable_ = true;
};

}  // namespace gl3d
