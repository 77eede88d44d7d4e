// Materials, library materials and the library archive.
#include <gtest/gtest.h>

#include <QImage>

#include <string>

#include "render3d/opengl/glcallrecorder.h"
#include "render3d/opengl/glstate.h"
#include "render3d/scene/glmaterial.h"
#include "render3d/scene/glscene.h"

using namespace gl3d;

namespace {
// Saves a library to a memory stream and returns the raw archive bytes.
std::string Archive(const TGLMaterialLibrary& library) {
  TMemoryStream stream;
  library.SaveToStream(stream);
  return stream.Bytes();
}

// Loads a library from the given bytes through a memory stream.
void Load(TGLMaterialLibrary& library, const std::string& bytes) {
  TMemoryStream stream(bytes);
  library.LoadFromStream(stream);
}
}  // namespace

TEST(MaterialLibrary, AutomaticNamesAndLookup) {
  TGLMaterialLibrary library;
  // New materials are named LibMaterial, then LibMaterial1, LibMaterial2 and so on.
  TGLLibMaterial* a = library.Materials().AddMaterial();
  TGLLibMaterial* b = library.Materials().AddMaterial();
  TGLLibMaterial* c = library.Materials().AddMaterial();
  EXPECT_EQ(a->Name(), "LibMaterial");
  EXPECT_EQ(b->Name(), "LibMaterial1");
  EXPECT_EQ(c->Name(), "LibMaterial2");
  // Renaming to a name already in use picks the next free suffix, here 3, because 1 and 2 are
  // taken.
  b->SetName("LibMaterial");
  EXPECT_EQ(b->Name(), "LibMaterial3");
  EXPECT_EQ(library.LibMaterialByName("LibMaterial3"), b);
  // Lookup by name is case-sensitive.
  EXPECT_EQ(library.LibMaterialByName("libmaterial3"), nullptr);
  // Pins the hash value for a known string.
  EXPECT_EQ(TGLLibMaterial::ComputeNameHashKey("abc"), 707);
}

TEST(MaterialLibrary, TexturePaths) {
  TGLMaterialLibrary library;
  // Entries are split on semicolons and trimmed; empty entries are dropped, and each entry gets a
  // trailing backslash if it lacks one.
  library.SetTexturePaths(" textures ;  ; more\\ ");
  ASSERT_EQ(library.TexturePathList().size(), 2u);
  EXPECT_EQ(library.TexturePathList()[0], "textures\\");
  EXPECT_EQ(library.TexturePathList()[1], "more\\");
  library.SetTexturePaths("");
  EXPECT_TRUE(library.TexturePathList().empty());
}

TEST(MaterialLibrary, MaterialsResolveByNameAndDetachWhenTheItemGoes) {
  TGLMaterialLibrary library;
  TGLLibMaterial* item = library.Materials().AddMaterial();
  item->Material().SetBlendingMode(bmModulate);
  TGLMaterial material(nullptr);
  material.SetMaterialLibrary(&library);
  // The material finds its library material by name and takes its blending from it, so
  // NeedsBlending reports the item's modulate mode.
  material.SetLibMaterialName("LibMaterial");
  EXPECT_EQ(material.ResolvedLibMaterial(), item);
  EXPECT_TRUE(material.NeedsBlending());
  material.SetBlendingMode(bmAlphaTest100);
  // Clearing the items detaches every material that referred to them: the link, the library and
  // the name are all reset, and blending falls back to the material's own alpha-test mode.
  library.Materials().Clear();
  EXPECT_EQ(material.ResolvedLibMaterial(), nullptr);
  EXPECT_EQ(material.MaterialLibrary(), nullptr);
  EXPECT_EQ(material.LibMaterialName(), "");
  EXPECT_FALSE(material.NeedsBlending());
}

TEST(MaterialLibrary, EmptyArchiveBytes) {
  TGLMaterialLibrary library;
  // Pins the exact bytes of an archive with no materials.
  EXPECT_EQ(Archive(library), std::string("\x02\x02\x02\x00", 4));
}

TEST(MaterialLibrary, ArchiveRoundTrip) {
  TGLMaterialLibrary library;
  TGLLibMaterial* item = library.Materials().AddMaterial();
  item->SetName("Stone");
  TGLMaterial& m = item->Material();
  m.FrontProperties().Diffuse().SetColorVector({0.1f, 0.2f, 0.3f, 0.4f});
  m.FrontProperties().Specular().SetColorVector({0.5f, 0.6f, 0.7f, 1});
  m.FrontProperties().SetShininess(64);
  m.FrontProperties().SetPolygonMode(pmLines);
  m.BackProperties().Ambient().SetColorVector({0.9f, 0.8f, 0.7f, 1});
  m.BackProperties().SetPolygonMode(pmPoints);
  m.SetBlendingMode(bmAdditive);
  m.SetMaterialOptions(moNoLighting | moIgnoreFog);
  m.SetFaceCulling(fcNoCull);
  item->TextureOffset().SetXYZW(0.5f, 0.25f, 0, 0);
  item->TextureScale().SetXYZW(2, 3, 1, 0);
  item->SetTexture2Name("Other");
  // Adds a material whose texture holds this picture and is enabled.
  TGLLibMaterial* pictured = library.AddBitmapMaterial("Wood", QImage(12, 8, QImage::Format_RGB32));
  ASSERT_TRUE(pictured->Material().Texture().Enabled());

  TGLMaterialLibrary copy;
  // Every field set above is written and read back, except face culling.
  Load(copy, Archive(library));
  ASSERT_EQ(copy.Materials().Count(), 2);
  TGLLibMaterial* back = copy.LibMaterialByName("Stone");
  ASSERT_NE(back, nullptr);
  TGLMaterial& b = back->Material();
  EXPECT_TRUE(
      HomogEqual(b.FrontProperties().Diffuse().Color(), THomogVector{0.1f, 0.2f, 0.3f, 0.4f}));
  EXPECT_EQ(b.FrontProperties().Specular().Color().z, 0.7f);
  EXPECT_EQ(b.FrontProperties().Shininess(), 64);
  EXPECT_EQ(b.FrontProperties().PolygonMode(), pmLines);
  EXPECT_EQ(b.BackProperties().Ambient().Color().x, 0.9f);
  EXPECT_EQ(b.BackProperties().PolygonMode(), pmPoints);
  EXPECT_EQ(b.BlendingMode(), bmAdditive);
  EXPECT_EQ(b.MaterialOptions(), moNoLighting | moIgnoreFog);
  EXPECT_EQ(b.FaceCulling(), fcBufferDefault);  // not archived
  EXPECT_EQ(back->TextureOffset().X(), 0.5f);
  EXPECT_EQ(back->TextureScale().Y(), 3);
  EXPECT_EQ(back->Texture2Name(), "Other");
  TGLLibMaterial* wood = copy.LibMaterialByName("Wood");
  ASSERT_NE(wood, nullptr);
  EXPECT_EQ(wood->Material().Texture().Image()->ImageWidth(), 12);
  EXPECT_TRUE(wood->Material().Texture().Enabled());
}

TEST(MaterialLibrary, UnknownVersionRaisesBeforeAnythingIsCleared) {
  TGLMaterialLibrary library;
  library.Materials().AddMaterial();
  library.Materials().AddMaterial();
  try {
    // The version is checked before the existing materials are cleared, so a bad header leaves
    // both of them in place.
    Load(library, std::string("\x02\x03\x02\x00", 4));
    FAIL() << "version 3 was read";
  } catch (const EFilerException& e) {
    EXPECT_NE(std::string(e.what()).find("unknown archive version 3"), std::string::npos);
  }
  EXPECT_EQ(library.Materials().Count(), 2);
  // A stream cut short inside the header also raises without clearing anything.
  EXPECT_THROW(Load(library, std::string("\x02\xFF", 2)), EFilerException);
  EXPECT_EQ(library.Materials().Count(), 2);
}

TEST(MaterialLibrary, LargerOptionsFieldIsReadAsFarAsItFits) {
  TMemoryStream stream;
  {
    TBinaryWriter w(stream);
    // A hand-written archive whose options field is declared three bytes long.
    w.WriteInteger(1);
    w.WriteInteger(1);
    w.WriteString("M");
    w.WriteBoolean(false);
    const float colours[13] = {0.2f, 0.2f, 0.2f, 0.8f, 0.8f, 0.8f, 1, 0, 0, 0, 0, 0, 0};
    for (int face = 0; face < 2; ++face) {
      w.Write(colours, sizeof colours);
      const std::uint8_t shininess = 5;
      w.Write(&shininess, 1);
      w.WriteInteger(pmFill);
    }
    w.WriteInteger(bmOpaque);
    w.WriteInteger(3);
    // Only the first byte goes into the options value; the 0xFF bytes after it must be skipped,
    // not merged.
    const std::uint8_t options[3] = {moNoLighting, 0xFF, 0xFF};
    w.Write(options, 3);
    const float offsetAndScale[6] = {0, 0, 0, 1, 1, 1};
    w.Write(offsetAndScale, sizeof offsetAndScale);
    w.WriteString("Second");
  }
  TGLMaterialLibrary library;
  Load(library, stream.Bytes());
  ASSERT_EQ(library.Materials().Count(), 1);
  TGLLibMaterial* item = library.Materials().ItemAt(0);
  EXPECT_EQ(item->Material().MaterialOptions(), moNoLighting);
  // The name after the skipped bytes reads correctly, so the reader consumed exactly the three
  // declared bytes.
  EXPECT_EQ(item->Texture2Name(), "Second");
  EXPECT_EQ(item->Material().FrontProperties().Shininess(), 5);
}

TEST(MaterialLibrary, MalformedArchivesRaise) {
  TGLMaterialLibrary source;
  source.Materials().AddMaterial()->SetTexture2Name("x");
  source.AddBitmapMaterial("pic", QImage(4, 4, QImage::Format_RGB32));
  const std::string good = Archive(source);
  // Every truncation, and a few corruptions, fail with an exception of the 3D code.
  for (size_t n = 0; n < good.size(); n += (n < 64 ? 1 : 37)) {
    TGLMaterialLibrary library;
    EXPECT_THROW(Load(library, good.substr(0, n)), Exception) << n;
  }
  std::string badImage = good;
  // BM is the signature of the embedded bitmap; overwriting it makes the picture unreadable.
  badImage.replace(badImage.find("BM"), 2, "XX");
  TGLMaterialLibrary library;
  EXPECT_THROW(Load(library, badImage), Exception);
  // A negative count must raise EFilerException.
  std::string negativeCount = std::string("\x02\x02\x02\xFF", 4);
  EXPECT_THROW(Load(library, negativeCount), EFilerException);
}

TEST(Material, AlphaTestApplyAndRevert) {
  TGLCallRecorder recorder;
  TGLStateCache states;
  TRenderContextInfo rci;
  rci.States = &states;
  TGLMaterial material(nullptr);
  material.SetBlendingMode(bmAlphaTest50);
  material.ApplyToRenderState(rci);
  // Alpha test 50 sets the reference to 0.5 with a greater-or-equal comparison.
  EXPECT_EQ(recorder.Count("glAlphaFunc", {GL_GEQUAL, 0.5}), 1);
  // Revert returns false here; it resets the alpha function to greater-than-zero and leaves alpha
  // testing enabled.
  EXPECT_FALSE(material.RevertRenderState(rci));
  EXPECT_EQ(recorder.Count("glAlphaFunc", {GL_GREATER, 0}), 1);
  EXPECT_TRUE(states.IsStateEnabled(stAlphaTest));

  // Lighting switched off by the material comes back on when it is reverted.
  TGLMaterial unlit(nullptr);
  unlit.SetMaterialOptions(moNoLighting);
  // Lighting is on before the unlit material is applied.
  states.EnableState(stLighting);
  unlit.ApplyToRenderState(rci);
  EXPECT_FALSE(states.IsStateEnabled(stLighting));
  // The context counts the applied materials that turned lighting off, and reverting brings the
  // count back to 0.
  EXPECT_EQ(rci.LightingOffDepth, 1);
  unlit.RevertRenderState(rci);
  EXPECT_TRUE(states.IsStateEnabled(stLighting));
  EXPECT_EQ(rci.LightingOffDepth, 0);
}
