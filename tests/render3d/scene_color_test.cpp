// Colours, face properties and the platform services routed through one place: change
// notification, window colour values, rectangles, OS errors and bitmap rows.
#include <gtest/gtest.h>

#include <QImage>

#include <cerrno>
#include <cstring>

#include "render3d/opengl/glcallrecorder.h"
#include "render3d/opengl/glstate.h"
#include "render3d/scene/glcolor.h"
#include "render3d/scene/glscene.h"

using namespace gl3d;

namespace {
// An owner that counts what it hears.
struct TCountingOwner : TGLUpdateAbleObject {
  // Counts every PropagateChange call it receives, whoever sends it.
  TCountingOwner() : TGLUpdateAbleObject(nullptr) {}
  void PropagateChange(TObject*) override { ++heard; }
  int heard = 0;
};

void ExpectColor(const TColorVector& got, const TColorVector& want) {
  EXPECT_FLOAT_EQ(got.x, want.x);
  EXPECT_FLOAT_EQ(got.y, want.y);
  EXPECT_FLOAT_EQ(got.z, want.z);
  EXPECT_FLOAT_EQ(got.w, want.w);
}
}  // namespace

TEST(Color, NotifiesItsOwnerOnlyOfRealChanges) {
  TCountingOwner owner;
  int events = 0;
  // The colour starts at ColorGray20, and its event fires together with the owner's notification.
  TGLColor color(&owner, ColorGray20, [&](TObject*) { ++events; });
  // Setting a component to the value it already has sends no notification.
  color.SetRed(0.2f);  // its current value
  EXPECT_EQ(owner.heard, 0);
  color.SetRed(0.5f);
  EXPECT_EQ(owner.heard, 1);
  EXPECT_EQ(events, 1);
  // SetRGBA notifies even when every value is unchanged, unlike the single-component setters.
  color.SetRGBA(0.5f, 0.2f, 0.2f, 1);  // the same values: still a change
  EXPECT_EQ(owner.heard, 2);
  color.SetColorVector(ColorWhite);
  EXPECT_EQ(owner.heard, 3);
  // While an update is open, changes are not propagated; even after EndUpdate the count still
  // reads 3.
  color.BeginUpdate();  // silent while an update is open
  color.SetBlue(0);
  EXPECT_EQ(owner.heard, 3);
  color.EndUpdate();
  // Sets the value without notifying anyone.
  color.SetInitialColor(ColorBlue);  // no notification
  EXPECT_EQ(owner.heard, 3);
  ExpectColor(color.Color(), ColorBlue);

  // Without an owner nobody hears, not even the colour's own event.
  int ownEvents = 0;
  // The value still changes even though nothing is notified.
  TGLColor alone(nullptr, ColorBlack, [&](TObject*) { ++ownEvents; });
  alone.SetGreen(1);
  alone.SetRGBA(1, 1, 1, 1);
  EXPECT_EQ(ownEvents, 0);
  EXPECT_EQ(alone.Green(), 1);
}

TEST(Color, AssignCopiesAlphaAndRefusesOtherSources) {
  TCountingOwner owner;
  TGLColor source(nullptr, {0.1f, 0.2f, 0.3f, 0.4f});
  TGLColor target(&owner);
  ExpectColor(target.Color(), ColorBlack);  // every colour starts black
  // Assign from another colour copies all four components, including alpha, and notifies once.
  target.Assign(&source);
  ExpectColor(target.Color(), {0.1f, 0.2f, 0.3f, 0.4f});
  EXPECT_EQ(owner.heard, 1);
  TGLFaceProperties face(nullptr);
  // Assigning anything other than a colour throws and keeps the current value.
  EXPECT_ANY_THROW(target.Assign(&face));
  ExpectColor(target.Color(), {0.1f, 0.2f, 0.3f, 0.4f});
}

TEST(Color, ColorPropertyIsSixteenBytesEvenForBlack) {
  TGLColor black(nullptr);
  // The bytes are four 4-byte floats; black's alpha of 1.0 supplies the last four bytes.
  const std::array<std::uint8_t, 16> bytes = black.ColorBytes();
  const std::array<std::uint8_t, 16> expected{0, 0, 0, 0, 0, 0, 0,    0,
                                              0, 0, 0, 0, 0, 0, 0x80, 0x3F};  // 1.0f last
  EXPECT_EQ(bytes, expected);
  TGLColor back(nullptr, ColorWhite);
  back.SetColorBytes(bytes.data(), bytes.size());
  ExpectColor(back.Color(), ColorBlack);
  // Fewer than 16 bytes are refused with an exception, and the colour keeps its value.
  EXPECT_ANY_THROW(back.SetColorBytes(bytes.data(), 12));
  ExpectColor(back.Color(), ColorBlack);
}

TEST(Color, WindowColourValues) {
  struct TCase {
    TColor value;
    TColorVector expected;
  };
  // TColor keeps red in the low byte and blue in the third byte, so 0x0000FF is pure red; the
  // given alpha is stored unchanged.
  for (const TCase& c :
       {TCase{0x0000FF, {1, 0, 0, 0.5f}}, TCase{0x00FF00, {0, 1, 0, 0.5f}},
        TCase{0xFF0000, {0, 0, 1, 0.5f}},
        TCase{clMoneyGreen, {0xC0 / 255.0f, 0xDC / 255.0f, 0xC0 / 255.0f, 0.5f}}}) {
    ExpectColor(WinColorToVector(c.value, 0.5f), c.expected);
    // Plain RGB values pass through SystemColorToRGB unchanged.
    EXPECT_EQ(SystemColorToRGB(c.value), c.value);
  }
  EXPECT_EQ(RedOfColor(0x123456), 0x56);
  EXPECT_EQ(GreenOfColor(0x123456), 0x34);
  EXPECT_EQ(BlueOfColor(0x123456), 0x12);

  // A system colour is the colour of that index; the table was filled when the program
  // started, from the same values.
  for (int i = 0; i < 25; ++i) {
    // A system colour sets the top byte and carries its index in the low bits; indices 0 to 24 are
    // checked.
    const TColor named = TColor(0xFF000000u | unsigned(i));
    EXPECT_GE(SystemColorToRGB(named), 0) << i;
    // Each table entry must equal the conversion of the same system colour at alpha 1.
    ExpectColor(SystemColorTable[size_t(i)], WinColorToVector(named, 1));
  }
  ExpectColor(WinColorToVector(clWindow, 0.25f),
              {1, 1, 1, 0.25f});  // the window background is white
}

TEST(FaceProperties, DefaultsSettersAndAssign) {
  TCountingOwner owner;
  TGLFaceProperties face(&owner);
  // The defaults are: ambient grey 20, diffuse grey 80, specular and emission black, fill mode and
  // shininess 0.
  ExpectColor(face.Ambient().Color(), ColorGray20);
  ExpectColor(face.Diffuse().Color(), ColorGray80);
  ExpectColor(face.Specular().Color(), ColorBlack);
  ExpectColor(face.Emission().Color(), ColorBlack);
  EXPECT_EQ(face.PolygonMode(), pmFill);
  EXPECT_EQ(face.Shininess(), 0);

  // A component of a colour reaches the owner of the face properties once.
  face.Diffuse().SetRed(0.1f);
  EXPECT_EQ(owner.heard, 1);
  // Shininess is clamped to 128, so 200 is stored as 128 and counts as one change.
  face.SetShininess(200);
  EXPECT_EQ(face.Shininess(), 128);
  face.SetShininess(128);
  // Setting 128 again, then pmLines twice: only the first pmLines changes anything, bringing the
  // count from 2 to 3.
  face.SetPolygonMode(pmLines);
  face.SetPolygonMode(pmLines);
  EXPECT_EQ(owner.heard, 3);

  TGLFaceProperties copy(&owner);
  owner.heard = 0;
  copy.Assign(&face);  // one notification for the whole copy
  EXPECT_EQ(owner.heard, 1);
  ExpectColor(copy.Diffuse().Color(), face.Diffuse().Color());
  EXPECT_EQ(copy.Shininess(), 128);
  EXPECT_EQ(copy.PolygonMode(), pmLines);
  TGLColor colour(nullptr, ColorWhite);
  copy.Assign(&colour);  // not face properties: ignored without error
  // Null is ignored as well; the diffuse colour and the count of 1 show that nothing changed.
  copy.Assign(nullptr);
  ExpectColor(copy.Diffuse().Color(), face.Diffuse().Color());
  EXPECT_EQ(owner.heard, 1);

  EXPECT_EQ(PolygonModeToGL(pmFill), GLenum(GL_FILL));
  EXPECT_EQ(PolygonModeToGL(pmLines), GLenum(GL_LINE));
  EXPECT_EQ(PolygonModeToGL(pmPoints), GLenum(GL_POINT));
}

TEST(FaceProperties, ApplySendsOnlyWhatChanged) {
  // Records the GL calls made while it exists, so the test can count them by name and arguments.
  TGLCallRecorder gl;
  TGLStateCache states;
  TRenderContextInfo rci;
  rci.States = &states;
  TGLFaceProperties face(nullptr);
  face.SetPolygonMode(pmLines);
  face.Diffuse().SetRed(0.1f);
  face.Apply(rci, GL_FRONT);
  EXPECT_EQ(gl.Count("glPolygonMode", {GL_FRONT, GL_LINE}), 1);
  EXPECT_EQ(gl.Count("glMaterialfv", {GL_FRONT, GL_DIFFUSE}), 1);
  gl.Clear();
  // The state cache already holds these values, so a second Apply sends no GL calls.
  face.Apply(rci, GL_FRONT);
  EXPECT_EQ(gl.Count("glMaterialfv"), 0);
  EXPECT_EQ(gl.Count("glPolygonMode"), 0);
  // Without lighting the diffuse colour becomes the vertex colour.
  face.ApplyNoLighting(rci, GL_FRONT);
  ASSERT_EQ(gl.Count("glColor4fv"), 1);
}

TEST(Rectangles, InflateAndIntersect) {
  TGLRect r = MakeIntRect(1, 2, 3, 4);
  EXPECT_EQ(r.left, 1);
  EXPECT_EQ(r.top, 2);
  EXPECT_EQ(r.right, 3);
  EXPECT_EQ(r.bottom, 4);

  struct TInflate {
    TGLRect in;
    int dx, dy;
    TGLRect out;
  };
  // Inflating moves each edge outward by dx or dy. With dx of -6, left becomes 6 and right would
  // be 4, so right stops at 6.
  for (const TInflate& c :
       {TInflate{{0, 0, 10, 10}, 2, 3, {-2, -3, 12, 13}},
        TInflate{{0, 0, 10, 10}, -6, -1, {6, 1, 6, 9}},     // narrower than nothing: right = left
        TInflate{{0, 0, 10, 10}, -1, -7, {1, 7, 9, 7}}}) {  // the same for the height
    TGLRect x = c.in;
    InflateIntRect(x, c.dx, c.dy);
    EXPECT_EQ(std::tie(x.left, x.top, x.right, x.bottom),
              std::tie(c.out.left, c.out.top, c.out.right, c.out.bottom))
        << c.dx << "," << c.dy;
  }

  struct TIntersect {
    TGLRect a, b, out;
  };
  // The result keeps the larger left and top and the smaller right and bottom; 0..10 against 5..20
  // gives 5..10.
  for (const TIntersect& c :
       {TIntersect{{0, 0, 10, 10}, {5, 5, 20, 20}, {5, 5, 10, 10}},
        TIntersect{{0, 0, 10, 10}, {10, 2, 20, 8}, {10, 2, 10, 8}},  // a shared edge is kept
        TIntersect{{0, 0, 10, 10}, {11, 0, 20, 10}, {0, 0, 0, 0}},   // disjoint
        TIntersect{{5, 5, 8, 8}, {0, 0, 10, 10}, {5, 5, 8, 8}}}) {
    TGLRect x = c.a;
    IntersectIntRect(x, c.b);
    EXPECT_EQ(std::tie(x.left, x.top, x.right, x.bottom),
              std::tie(c.out.left, c.out.top, c.out.right, c.out.bottom));
  }
}

TEST(CrossPlatform, OSErrorsAndBitmapRows) {
  // The message is built from the current errno.
  errno = ENOENT;
  try {
    RaiseOSErrorMessage();
    FAIL();
  } catch (const EOSError& e) {
    EXPECT_EQ(std::string(e.what()), std::string("OS Error : ") + std::strerror(ENOENT));
  }

  QImage bitmap(3, 2, QImage::Format_RGB32);
  bitmap.fill(qRgb(0, 0, 0));
  // Returns a writable pointer into row 1 of the image's own pixels; rows outside 0..height-1 give
  // null.
  std::uint8_t* row = BitmapScanLine(bitmap, 1);
  ASSERT_NE(row, nullptr);
  reinterpret_cast<QRgb*>(row)[2] = qRgb(10, 20, 30);
  EXPECT_EQ(bitmap.pixel(2, 1), qRgb(10, 20, 30));
  EXPECT_EQ(bitmap.pixel(2, 0), qRgb(0, 0, 0));
  EXPECT_EQ(BitmapScanLine(bitmap, 2), nullptr);
  EXPECT_EQ(BitmapScanLine(bitmap, -1), nullptr);
}
