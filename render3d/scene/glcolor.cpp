/*
 * Defines the constant colours, fills the 25-entry system colour table at static initialisation,
 * and turns window colour values into float vectors through SystemColorToRGB. TGLColor holds one
 * RGBA vector; each notifying setter goes through PropagateChange, which invalidates the display
 * list of a scene-object owner before passing the change to the base class, while DirectColor,
 * SetInitialColor and SetColorBytes write without notifying. TGLFaceProperties owns four such
 * colours plus shininess and polygon mode, and Apply hands them to the render context's state
 * cache. The rest are thin platform helpers: integer rectangles, a nanosecond steady clock, a
 * modal message box, errno-based errors and bounds-checked bitmap rows.
 */
#include "render3d/scene/glcolor.h"

#include <QGuiApplication>
#include <QImage>
#include <QMessageBox>
#include <QString>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>

#include "render3d/opengl/glcalls.h"
#include "render3d/opengl/glstate.h"
#include "render3d/scene/glscene.h"

namespace gl3d {

const TColorVector ColorTransparent{0, 0, 0, 0};
const TColorVector ColorBlack{0, 0, 0, 1};
const TColorVector ColorGray20{0.2f, 0.2f, 0.2f, 1};
const TColorVector ColorGray80{0.8f, 0.8f, 0.8f, 1};
const TColorVector ColorWhite{1, 1, 1, 1};
const TColorVector ColorBrown{0.65f, 0.49f, 0.24f, 1};
const TColorVector ColorDarkGreen{0, 0.5f, 0, 1};
const TColorVector ColorBlue{0, 0, 1, 1};

namespace {
// The desktop has no system colour service of its own here: the classic values of the 25
// indexes stand in for it (0x00BBGGRR).
constexpr std::uint32_t kSystemColors[25] = {
    0xC8C8C8, 0x000000, 0xD1B499, 0xDBCDBF, 0xF0F0F0, 0xFFFFFF, 0x646464, 0x000000, 0x000000,
    0x000000, 0xB4B4B4, 0xFCF7F4, 0xABABAB, 0xD77800, 0xFFFFFF, 0xF0F0F0, 0xA0A0A0, 0x6D6D6D,
    0x000000, 0x000000, 0xFFFFFF, 0x696969, 0xE3E3E3, 0x000000, 0xE1FFFF};

std::array<TColorVector, 25> InitialTable() {
  std::array<TColorVector, 25> t;
  t.fill(ColorBlack);
  return t;
}
}  // namespace

// Globals in one file are initialised in order of definition, so ColorBlack already holds its
// value here, and the table exists before systemColorsFilled below overwrites it.
std::array<TColorVector, 25> SystemColorTable = InitialTable();

// Each index i becomes the negative value 0xFF000000 | i, which SystemColorToRGB reads as system
// colour i, so every entry takes its value from kSystemColors with alpha 1.
void InitSystemColors() {
  for (int i = 0; i < 25; ++i)
    SystemColorTable[size_t(i)] = WinColorToVector(TColor(0xFF000000u | unsigned(i)), 1);
}

namespace {
// Once, when the program starts, before any window exists.
[[maybe_unused]] const bool systemColorsFilled = (InitSystemColors(), true);
}  // namespace

// Non-negative values are plain colours and pass through; for a negative value only the low byte
// counts, so clBtnFace (0xFF00000F) gives index 15, and an index of 25 or more gives 0.
TColor SystemColorToRGB(TColor color) {
  if (color >= 0) return color;
  const int index = color & 0xFF;
  return index < 25 ? TColor(kSystemColors[index]) : 0;
}

TColorVector WinColorToVector(TColor color, float alpha) {
  const TColor c = SystemColorToRGB(color);
  return {RedOfColor(c) / 255.0f, GreenOfColor(c) / 255.0f, BlueOfColor(c) / 255.0f, alpha};
}

// --- colours ---

TGLColor::TGLColor(TPersistent* owner) : TGLUpdateAbleObject(owner) {}

TGLColor::TGLColor(TPersistent* owner, const TColorVector& color, TNotifyEvent changeEvent)
    : TGLUpdateAbleObject(owner), color_(color) {
  OnNotifyChange = std::move(changeEvent);
}

// Only another TGLColor is copied here, followed by one change notification; any other source goes
// to the base class's Assign.
void TGLColor::Assign(const TPersistent* source) {
  if (auto* c = dynamic_cast<const TGLColor*>(source)) {
    color_ = c->color_;
    PropagateChange(this);
    return;
  }
  TGLUpdateAbleObject::Assign(source);
}

// Without an owner nothing is invalidated and the base class is not called either.
void TGLColor::PropagateChange(TObject* sender) {
  if (!Owner()) return;
  if (auto* object = dynamic_cast<TGLBaseSceneObject*>(Owner())) object->InvalidateDisplayList();
  TGLUpdateAbleObject::PropagateChange(sender);
}

// An unchanged value returns early, so writing the same component again sends no notification;
// SetRGBA and SetColorVector below notify even when nothing changed.
void TGLColor::SetComponent(int index, float value) {
  if (color_[index] == value) return;
  color_[index] = value;
  PropagateChange(this);
}

void TGLColor::SetRGBA(float r, float g, float b, float a) {
  color_ = {r, g, b, a};
  PropagateChange(this);
}

void TGLColor::SetColorVector(const TColorVector& color) {
  color_ = color;
  PropagateChange(this);
}

// Copies the 16 bytes of the vector in memory order, x (red) first, in the machine's own byte
// order.
std::array<std::uint8_t, 16> TGLColor::ColorBytes() const {
  std::array<std::uint8_t, 16> bytes;
  std::memcpy(bytes.data(), &color_, 16);
  return bytes;
}

// Unlike SetColorVector, this write sends no change notification.
void TGLColor::SetColorBytes(const std::uint8_t* bytes, std::size_t size) {
  if (size != 16)
    throw EStreamError("Color property holds " + std::to_string(size) + " bytes instead of 16");
  std::memcpy(&color_, bytes, 16);
}

// --- face properties ---

GLenum PolygonModeToGL(TPolygonMode mode) {
  // Every value other than pmLines and pmPoints, pmFill included, maps to GL_FILL.
  switch (mode) {
    case pmLines: return GL_LINE;
    case pmPoints: return GL_POINT;
    default: return GL_FILL;
  }
}

// Each colour gets this object as owner, so its PropagateChange passes through this object; the
// defaults are 0.2 grey ambient, 0.8 grey diffuse, and black specular and emission.
TGLFaceProperties::TGLFaceProperties(TPersistent* owner)
    : TGLUpdateAbleObject(owner),
      ambient_(this, ColorGray20),
      diffuse_(this, ColorGray80),
      specular_(this, ColorBlack),
      emission_(this, ColorBlack) {}

// The four colours are written through DirectColor so none of them notifies on its own; a single
// PropagateChange follows once everything is copied.
void TGLFaceProperties::Assign(const TPersistent* source) {
  auto* f = dynamic_cast<const TGLFaceProperties*>(source);
  if (!f) return;
  ambient_.DirectColor() = f->ambient_.Color();
  diffuse_.DirectColor() = f->diffuse_.Color();
  specular_.DirectColor() = f->specular_.Color();
  emission_.DirectColor() = f->emission_.Color();
  shininess_ = f->shininess_;
  polygonMode_ = f->polygonMode_;
  PropagateChange(this);
}

void TGLFaceProperties::SetAmbient(const TGLColor& c) {
  // TGLColor::Assign already propagates from the colour itself; this object then propagates once
  // more.
  ambient_.Assign(&c), PropagateChange(this);
}
void TGLFaceProperties::SetDiffuse(const TGLColor& c) {
  diffuse_.Assign(&c), PropagateChange(this);
}
void TGLFaceProperties::SetSpecular(const TGLColor& c) {
  specular_.Assign(&c), PropagateChange(this);
}
void TGLFaceProperties::SetEmission(const TGLColor& c) {
  emission_.Assign(&c), PropagateChange(this);
}

void TGLFaceProperties::SetPolygonMode(TPolygonMode mode) {
  if (mode == polygonMode_) return;
  polygonMode_ = mode;
  PropagateChange(this);
}

void TGLFaceProperties::SetShininess(int value) {
  // Clamping before narrowing to a byte keeps 300 at 128 rather than wrapping to 44, and turns -5
  // into 0.
  const auto v = std::uint8_t(std::clamp(value, 0, 128));
  if (v == shininess_) return;
  shininess_ = v;
  PropagateChange(this);
}

// The state cache receives the colours in the order emission, ambient, diffuse, specular.
void TGLFaceProperties::Apply(TRenderContextInfo& rci, GLenum face) const {
  rci.States->SetMaterialColors(face, emission_.Color(), ambient_.Color(), diffuse_.Color(),
                                specular_.Color(), shininess_);
  rci.States->SetPolygonMode(face, PolygonModeToGL(polygonMode_));
}

void TGLFaceProperties::ApplyNoLighting(TRenderContextInfo& rci, GLenum face) const {
  // Without lighting only the diffuse colour is used, as the current vertex colour.
  GL().glColor4fv(diffuse_.ColorVectorAddress());
  rci.States->SetPolygonMode(face, PolygonModeToGL(polygonMode_));
}

// --- rectangles and clock ---

TGLRect MakeIntRect(int left, int top, int right, int bottom) { return {left, top, right, bottom}; }

// A negative dx or dy shrinks the rectangle; right and bottom are held at left and top, so {left
// 10, right 20} with dx = -8 gives left 18, right 12, then right becomes 18, an empty rectangle
// rather than an inverted one.
void InflateIntRect(TGLRect& r, int dx, int dy) {
  r.left -= dx;
  r.right += dx;
  if (r.right < r.left) r.right = r.left;
  r.top -= dy;
  r.bottom += dy;
  if (r.bottom < r.top) r.bottom = r.top;
}

void IntersectIntRect(TGLRect& r, const TGLRect& o) {
  // Edges that only touch count as overlapping and yield a zero-width or zero-height result; fully
  // disjoint rectangles become all zeros.
  if (o.right >= r.left && r.right >= o.left && o.bottom >= r.top && r.bottom >= o.top) {
    r.left = std::max(r.left, o.left);
    r.top = std::max(r.top, o.top);
    r.right = std::min(r.right, o.right);
    r.bottom = std::min(r.bottom, o.bottom);
  } else {
    r = {};
  }
}

void ReadPerformanceCounter(std::int64_t& counter) {
  counter = std::chrono::duration_cast<std::chrono::nanoseconds>(
                std::chrono::steady_clock::now().time_since_epoch())
                .count();
}

bool ReadPerformanceFrequency(std::int64_t& frequency) {
  // Matches ReadPerformanceCounter, which counts nanoseconds, so the call always succeeds.
  frequency = 1000000000;
  return true;
}

// --- messages, errors, bitmap rows ---

void ShowInformationMessage(const std::string& text) {
  QMessageBox box(QMessageBox::NoIcon, QGuiApplication::applicationDisplayName(),
                  QString::fromStdString(text), QMessageBox::Ok);
  // Blocks until the user closes the box.
  box.exec();
}

void RaiseOSErrorMessage() {
  // errno is saved before the message string is built, because building it can change errno.
  const int error = errno;
  throw EOSError(std::string("OS Error : ") + std::strerror(error));
}

std::uint8_t* BitmapScanLine(QImage& bitmap, int row) {
  // Rows outside 0..height-1 give nullptr instead of reaching scanLine.
  if (row < 0 || row >= bitmap.height()) return nullptr;
  return bitmap.scanLine(row);
}

}  // namespace gl3d
