#include "render3d/scene/glviewer.h"

#include <QEvent>
#include <QExposeEvent>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QSurfaceFormat>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <exception>

namespace gl3d {

// --- native window ---

TGLViewerWindow::TGLViewerWindow(TGLSceneViewer* viewer) : viewer_(viewer) { setSurfaceType(QSurface::OpenGLSurface); }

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
  if (event->type() == QEvent::UpdateRequest) {
    if (isExposed()) Guarded([this] { viewer_->RenderNow(); });
    return true;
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
    : QWidget(parent), buffer_(std::make_unique<TGLSceneBuffer>(nullptr)), window_(new TGLViewerWindow(this)) {
  buffer_->OnChange = [this](TObject*) { BufferChanged(); };
  buffer_->OnStructuralChange = [this](TObject*) { StructureChanged(); };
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
  buffer_->DestroyRC();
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
  format.setSwapBehavior((buffer_->ContextOptions() & roDoubleBuffer) ? QSurfaceFormat::DoubleBuffer
                                                                      : QSurfaceFormat::SingleBuffer);
  // The swap interval belongs to the surface here: it is set when the context is made.
  format.setSwapInterval(vsync_ == vsmSync ? 1 : 0);
  window_->setFormat(format);
}

void TGLSceneViewer::EnsureContext() {
  if (buffer_->RenderingContextExists() || !openGLAvailable_) return;
  const qreal ratio = window_->devicePixelRatio();
  buffer_->Resize(std::max(1, int(window_->width() * ratio)), std::max(1, int(window_->height() * ratio)));
  try {
    buffer_->CreateRC(window_, false);
  } catch (const Exception&) {
    openGLAvailable_ = false;
    throw;
  }
}

void TGLSceneViewer::RenderNow() {
  if (!openGLAvailable_ || window_->width() <= 0 || window_->height() <= 0) return;
  EnsureContext();
  buffer_->Render();
}

void TGLSceneViewer::BufferChanged() {
  if (!buffer_->Rendering()) window_->requestUpdate();
}

void TGLSceneViewer::StructureChanged() {
  buffer_->DestroyRC();
  ApplySurfaceFormat();
  if (window_->handle()) {
    // A new pixel format needs a new native window.
    window_->destroy();
    window_->create();
  }
  window_->requestUpdate();
}

void TGLSceneViewer::SetVSync(TVSyncMode mode) {
  if (mode == vsync_) return;
  vsync_ = mode;
  StructureChanged();
}

float TGLSceneViewer::FieldOfView() const {
  if (!Camera()) return 0;
  return Camera()->GetFieldOfView(float(std::min(width(), height())));
}

void TGLSceneViewer::SetFieldOfView(float value) {
  if (Camera()) Camera()->SetFieldOfView(value, float(std::min(width(), height())));
}

}  // namespace gl3d
