// The window viewer: a widget holding a native OpenGL window whose rendering context its scene
// buffer owns. The context is created with the native window (when the layout is loaded, or
// at the first show) and destroyed with it, every paint renders the whole scene, the viewport
// follows the window's size, and a change anywhere in the scene only asks for the next paint.
// A change of the buffer's pixel-format settings rebuilds the window and the context with the
// new format; the vertical-sync setting is applied at the start of the next frame.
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
  bool event(QEvent* event) override;  // paints, native window creation, mouse enter and leave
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
  // Whether the OpenGL libraries could be loaded when the viewer was made.
  bool OpenGLAvailable() const { return openGLAvailable_; }
  bool MouseInControl() const { return mouseInControl_; }
  // The native window, for screenshots (QScreen::grabWindow) and input.
  TGLViewerWindow* NativeWindow() const { return window_; }
  // Renders one frame now (a paint does the same); nothing without a rendering context.
  void RenderNow();
  // The layout that holds the viewer is loaded: the native window, and with it the rendering
  // context, exist from now on, so picking works before the first paint.
  void Loaded();

  TMouseEvent OnMouseDown, OnMouseMove, OnMouseUp;
  std::function<void(QWheelEvent* event)> OnMouseWheel;
  std::function<void(TGLSceneViewer*sender)> OnMouseEnter, OnMouseLeave;

 private:
  friend class TGLViewerWindow;
  void BufferChanged();
  void StructureChanged();
  void WindowCreated();
  void WindowDestroyed();
  void MouseEntered(bool inside);
  void ApplyVSync();
  void ApplySurfaceFormat();

  std::unique_ptr<TGLSceneBuffer> buffer_;
  TGLViewerWindow* window_;
  QWidget* container_;
  TVSyncMode vsync_ = vsmNoSync;
  bool openGLAvailable_ = false;
  bool mouseInControl_ = false;
};

}  // namespace gl3d
