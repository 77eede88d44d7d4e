#include "render3d/scene/glviewer.h"

#include <QEvent>
#include <QExposeEvent>
#include <QMouseEvent>
#include <QPlatformSurfaceEvent>
#include <QResizeEvent>
#include <QSurfaceFormat>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <exception>

#include "render3d/opengl/glbinding.h"

namespace gl3d {

// --- native window ---

TGLViewerWindow::TGLViewerWindow(TGLSceneViewer* viewer) : viewer_(viewer) {
  setSurfaceType(QSurface::OpenGLSurface);
}

namespace {
// Exceptions must not cross Qt's event loop: a frame that fails is reported and skipped.
template <typename F>
void Guarded(F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    qWarning("3D view: %s", e.what());
  }
}
}  // namespace

void TGLViewerWindow::exposeEvent(QExposeEvent*) {
  if (isExposed()) Guarded([this] { viewer_->RenderNow(); });
}

void TGLViewerWindow::resizeEvent(QResizeEvent* event) {
  const qreal ratio = devicePixelRatio();
  viewer_->buffer_->Resize(int(event->size().width() * ratio), int(event->size().height() * ratio));
}

bool TGLViewerWindow::event(QEvent* event) {
  switch (event->type()) {
    case QEvent::UpdateRequest:
      if (isExposed()) Guarded([this] { viewer_->RenderNow(); });
      return true;
    case QEvent::PlatformSurface:
      // The rendering context lives as long as the native window it draws on.
      if (static_cast<QPlatformSurfaceEvent*>(event)->surfaceEventType() ==
          QPlatformSurfaceEvent::SurfaceCreated)
        Guarded([this] { viewer_->WindowCreated(); });
      else
        viewer_->WindowDestroyed();
      break;
    case QEvent::Enter: viewer_->MouseEntered(true); break;
    case QEvent::Leave: viewer_->MouseEntered(false); break;
    default: break;
  }
  return QWindow::event(event);
}

void TGLViewerWindow::mousePressEvent(QMouseEvent* event) {
  if (viewer_->OnMouseDown) viewer_->OnMouseDown(event);
}

void TGLViewerWindow::mouseMoveEvent(QMouseEvent* event) {
  if (viewer_->OnMouseMove) viewer_->OnMouseMove(event);
}

void TGLViewerWindow::mouseReleaseEvent(QMouseEvent* event) {
  if (viewer_->OnMouseUp) viewer_->OnMouseUp(event);
}

void TGLViewerWindow::wheelEvent(QWheelEvent* event) {
  if (viewer_->OnMouseWheel) viewer_->OnMouseWheel(event);
}

// --- viewer ---

TGLSceneViewer::TGLSceneViewer(QWidget* parent)
    : QWidget(parent),
      buffer_(std::make_unique<TGLSceneBuffer>(nullptr)),
      window_(new TGLViewerWindow(this)),
      openGLAvailable_(InitOpenGLLibraries()) {
  buffer_->OnChange = [this](TObject*) { BufferChanged(); };
  buffer_->OnStructuralChange = [this](TObject*) { StructureChanged(); };
  buffer_->OnRenderStart = [this](TObject*) { ApplyVSync(); };
  ApplySurfaceFormat();
  container_ = QWidget::createWindowContainer(window_, this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(container_);
  resize(100, 100);
}

TGLSceneViewer::~TGLSceneViewer() {
  // The context goes before the window that carries it.
  buffer_->OnChange = nullptr;
  buffer_->OnStructuralChange = nullptr;
  buffer_->OnRenderStart = nullptr;
  buffer_->DestroyRC();
  // The native window goes while the viewer can still hear of it.
  delete container_;
  buffer_.reset();
}

void TGLSceneViewer::ApplySurfaceFormat() {
  QSurfaceFormat format;
  format.setRenderableType(QSurfaceFormat::OpenGL);
  format.setProfile(QSurfaceFormat::CompatibilityProfile);
  static const int depthBits[] = {24, 16, 24, 32};
  format.setDepthBufferSize(depthBits[buffer_->DepthPrecision()]);
  format.setStencilBufferSize((buffer_->ContextOptions() & roStencilBuffer) ? 8 : 0);
  format.setAlphaBufferSize((buffer_->ContextOptions() & roDestinationAlpha) ? 8 : 0);
  format.setSwapBehavior((buffer_->ContextOptions() & roDoubleBuffer)
                             ? QSurfaceFormat::DoubleBuffer
                             : QSurfaceFormat::SingleBuffer);
  // The swap interval belongs to the surface here: it is set when the context is made.
  format.setSwapInterval(vsync_ == vsmSync ? 1 : 0);
  window_->setFormat(format);
}

void TGLSceneViewer::WindowCreated() {
  if (!openGLAvailable_) return;
  const qreal ratio = window_->devicePixelRatio();
  buffer_->Resize(std::max(1, int(window_->width() * ratio)),
                  std::max(1, int(window_->height() * ratio)));
  // A failure (a pixel format the system refuses) leaves the viewer without a context until
  // the next window, which a change of the format brings.
  buffer_->CreateRC(window_, false);
}

void TGLSceneViewer::WindowDestroyed() { buffer_->DestroyRC(); }

void TGLSceneViewer::Loaded() {
  if (!window_->handle()) window_->create();
}

void TGLSceneViewer::RenderNow() {
  if (!openGLAvailable_ || window_->width() <= 0 || window_->height() <= 0) return;
  buffer_->Render();
}

void TGLSceneViewer::MouseEntered(bool inside) {
  mouseInControl_ = inside;
  const auto& handler = inside ? OnMouseEnter : OnMouseLeave;
  if (handler) handler(this);
}

void TGLSceneViewer::BufferChanged() {
  if (!buffer_->Rendering()) window_->requestUpdate();
}

void TGLSceneViewer::StructureChanged() {
  ApplySurfaceFormat();
  if (window_->handle()) {
    // A new pixel format needs a new native window, and the window a new context; destroying
    // the window hides it.
    const bool visible = window_->isVisible();
    window_->destroy();
    window_->create();
    if (visible) window_->setVisible(true);
  }
  window_->requestUpdate();
}

void TGLSceneViewer::SetVSync(TVSyncMode mode) { vsync_ = mode; }

void TGLSceneViewer::ApplyVSync() {
  // Called with the context current at the start of each frame; nothing where the window
  // system has no swap control.
  TGLContext* context = buffer_->RenderingContext();
  int current = 0;
  if (!context || !context->GetSwapInterval(current)) return;
  const int wanted = vsync_ == vsmSync ? 1 : 0;
  if (current != wanted) context->SetSwapInterval(wanted);
}

float TGLSceneViewer::FieldOfView() const {
  if (!Camera()) return 0;
  return Camera()->GetFieldOfView(float(std::min(width(), height())));
}

void TGLSceneViewer::SetFieldOfView(float value) {
  if (Camera()) Camera()->SetFieldOfView(value, float(std::min(width(), height())));
}

}  // namespace gl3d
