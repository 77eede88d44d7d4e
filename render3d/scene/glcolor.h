// Colours that tell their owner when they change, the constant colours, window colour values
// (with the system colours) turned into float vectors, the per-face lighting material, and the
// few platform services the engine routes through one place (integer rectangles, an
// information message, operating-system errors, bitmap rows, the high-resolution counter).
#pragma once

#include <GL/gl.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "render3d/maths/vectorgeometry.h"
#include "render3d/opengl/glmisc.h"

class QImage;

namespace gl3d {

class TGLStateCache;
struct TRenderContextInfo;

using TColorVector = THomogVector;

extern const TColorVector ColorTransparent, ColorBlack, ColorGray20, ColorGray80, ColorWhite,
    ColorBrown, ColorDarkGreen, ColorBlue;

// Window colour values: red in bits 0-7, green 8-15, blue 16-23; negative values name a
// system colour by their low byte.
using TColor = std::int32_t;
constexpr TColor clBtnFace = TColor(0xFF00000F);
constexpr TColor clWindow = TColor(0xFF000005);
constexpr TColor clMoneyGreen = 0xC0DCC0;

// The 25 system colours (index 0 scroll bar .. 24 info background), filled by
// InitSystemColors when the program starts (opaque black before).
extern std::array<TColorVector, 25> SystemColorTable;
void InitSystemColors();
// A system colour becomes its value from a fixed table of the classic desktop colours, the
// same on every machine: a scene looks alike whatever the desktop theme, and the headless
// renderer has no desktop to ask. Other values are returned unchanged.
TColor SystemColorToRGB(TColor color);
inline int RedOfColor(TColor c) { return c & 0xFF; }
inline int GreenOfColor(TColor c) { return (c >> 8) & 0xFF; }
inline int BlueOfColor(TColor c) { return (c >> 16) & 0xFF; }
TColorVector WinColorToVector(TColor color, float alpha = 1);

class TGLColor : public TGLUpdateAbleObject {
 public:
  explicit TGLColor(TPersistent* owner);
  TGLColor(TPersistent* owner, const TColorVector& color,
           TNotifyEvent changeEvent = {});  // CreateInitialized
  const char* ClassName() const override { return "TGLColor"; }

  void Assign(const TPersistent* source) override;
  void PropagateChange(TObject* sender) override;

  float Red() const { return color_.x; }
  float Green() const { return color_.y; }
  float Blue() const { return color_.z; }
  float Alpha() const { return color_.w; }
  void SetRed(float v) { SetComponent(0, v); }
  void SetGreen(float v) { SetComponent(1, v); }
  void SetBlue(float v) { SetComponent(2, v); }
  void SetAlpha(float v) { SetComponent(3, v); }
  void SetComponent(int index, float value);
  void SetRGBA(float r, float g, float b, float a);
  void SetColorVector(const TColorVector& color);
  void SetInitialColor(const TColorVector& color) { color_ = color; }
  const TColorVector& Color() const { return color_; }
  const float* ColorVectorAddress() const { return &color_.x; }
  // For readers that fill the vector without notification.
  TColorVector& DirectColor() { return color_; }

  // The raw-data property "Color": the four floats, little-endian, red first.
  std::array<std::uint8_t, 16> ColorBytes() const;
  void SetColorBytes(const std::uint8_t* bytes, std::size_t size);  // EStreamError unless 16 bytes

 private:
  TColorVector color_ = ColorBlack;
};

enum TPolygonMode : std::uint8_t { pmFill, pmLines, pmPoints };
GLenum PolygonModeToGL(TPolygonMode mode);

class TGLFaceProperties : public TGLUpdateAbleObject {
 public:
  explicit TGLFaceProperties(TPersistent* owner);
  const char* ClassName() const override { return "TGLFaceProperties"; }
  void Assign(const TPersistent* source) override;  // only from face properties; others ignored

  TGLColor& Ambient() { return ambient_; }
  TGLColor& Diffuse() { return diffuse_; }
  TGLColor& Specular() { return specular_; }
  TGLColor& Emission() { return emission_; }
  const TGLColor& Ambient() const { return ambient_; }
  const TGLColor& Diffuse() const { return diffuse_; }
  const TGLColor& Specular() const { return specular_; }
  const TGLColor& Emission() const { return emission_; }
  void SetAmbient(const TGLColor& c);
  void SetDiffuse(const TGLColor& c);
  void SetSpecular(const TGLColor& c);
  void SetEmission(const TGLColor& c);
  TPolygonMode PolygonMode() const { return polygonMode_; }
  void SetPolygonMode(TPolygonMode mode);
  int Shininess() const { return shininess_; }
  void SetShininess(int value);  // limited to 0..128
  void SetShininessDirect(std::uint8_t value) { shininess_ = std::min<std::uint8_t>(value, 128); }

  void Apply(TRenderContextInfo& rci, GLenum face) const;
  void ApplyNoLighting(TRenderContextInfo& rci, GLenum face) const;

 private:
  TGLColor ambient_, diffuse_, specular_, emission_;
  TPolygonMode polygonMode_ = pmFill;
  std::uint8_t shininess_ = 0;
};

// Integer rectangles.
struct TGLRect {
  std::int32_t left = 0, top = 0, right = 0, bottom = 0;
};
TGLRect MakeIntRect(int left, int top, int right, int bottom);
void InflateIntRect(TGLRect& r, int dx, int dy);
void IntersectIntRect(TGLRect& r, const TGLRect& other);

// A monotonic high-resolution clock: ticks and ticks per second.
void ReadPerformanceCounter(std::int64_t& counter);
bool ReadPerformanceFrequency(std::int64_t& frequency);

// The window library's modal message box with the text (UTF-8) and an OK button, captioned
// with the application's name.
void ShowInformationMessage(const std::string& text);

// A failed system call: "OS Error : " and the system's text for the last error (errno).
class EOSError : public Exception {
 public:
  using Exception::Exception;
};
[[noreturn]] void RaiseOSErrorMessage();

// The pixels of one row of a picture, or nullptr for a row it does not have.
std::uint8_t* BitmapScanLine(QImage& bitmap, int row);

}  // namespace gl3d
