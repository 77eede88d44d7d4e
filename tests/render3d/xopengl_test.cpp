// Its own executable: the mapping mode is process-wide state that must start untouched.
#include "render3d/opengl/xopengl.h"

#include <gtest/gtest.h>

#include "render3d/opengl/glcallrecorder.h"

using namespace gl3d;

// The mapping mode is process-wide, so each test ends with SetTexCoordMappingNull to hand the next
// test a null mode.
TEST(TexCoordMapping, StartsAsNullAndFollowsTheMode) {
  TGLCallRecorder gl;
  EXPECT_EQ(CurrentTexCoordMappingMode(), mtcmNull);
  // In null mode the cross procedures issue no GL calls, as the empty record below shows.
  CrossTexCoord2fProc(0.5f, 0.25f);
  CrossEnableProc(GL_TEXTURE_2D);
  EXPECT_TRUE(gl.Calls().empty());

  SetTexCoordMappingMain();
  CrossTexCoord2fProc(0.5f, 0.25f);
  // Main mode forwards a texture coordinate unchanged to glTexCoord2f.
  EXPECT_EQ(gl.Count("glTexCoord2f", {0.5, 0.25}), 1);

  gl.Clear();
  SetTexCoordMappingSecond();
  CrossTexCoord2fProc(1, 2);
  CrossEnableProc(GL_TEXTURE_2D);
  // Four calls: the coordinate goes to unit 1 through glMultiTexCoord2fARB, while enabling selects
  // unit 1, enables, and then selects unit 0 again as the last call.
  ASSERT_EQ(gl.Calls().size(), 4u);
  EXPECT_EQ(gl.Calls()[0].name, "glMultiTexCoord2fARB");
  EXPECT_EQ(gl.Calls()[0].args[0], GL_TEXTURE1_ARB);
  EXPECT_EQ(gl.Count("glActiveTextureARB", {GL_TEXTURE1_ARB}), 1);
  EXPECT_EQ(gl.Calls().back().name, "glActiveTextureARB");
  EXPECT_EQ(gl.Calls().back().args[0], GL_TEXTURE0_ARB);
  SetTexCoordMappingNull();
}

TEST(TexCoordMapping, BatchesApplyOnceAtTheEnd) {
  TGLCallRecorder gl;
  SetTexCoordMappingMain();
  BeginTexCoordMappingUpdate();
  SetTexCoordMappingSecond();
  SetTexCoordMappingDual();
  // Inside a batch the Set calls only record a pending mode, so the current mode stays main while
  // GetTexCoordMappingUnits already reports the pending unit mask.
  EXPECT_EQ(CurrentTexCoordMappingMode(), mtcmMain);  // nothing switched yet
  // 3 is the bit mask of units 0 and 1.
  EXPECT_EQ(GetTexCoordMappingUnits(), 3u);           // the pending mode
  EndTexCoordMappingUpdate();
  EXPECT_EQ(CurrentTexCoordMappingMode(), mtcmDual);
  CrossTexCoord3fProc(1, 2, 3);
  EXPECT_EQ(gl.Count("glTexCoord3f"), 1);
  // Dual mode sends each coordinate twice: to unit 0 through glTexCoord3f and to unit 1 through
  // glMultiTexCoord3fARB.
  EXPECT_EQ(gl.Count("glMultiTexCoord3fARB", {GL_TEXTURE1_ARB}), 1);

  auto* before = CrossTexCoord2fProc;
  SetTexCoordMappingMain();
  before = CrossTexCoord2fProc;
  BeginTexCoordMappingUpdate();
  BeginTexCoordMappingUpdate();
  SetTexCoordMappingSecond();
  SetTexCoordMappingMain();
  EndTexCoordMappingUpdate();
  // Batches nest, so only the outermost End applies the pending mode; a batch that ends on its
  // starting mode leaves the procedure pointer unchanged.
  EndTexCoordMappingUpdate();
  EXPECT_EQ(CrossTexCoord2fProc, before);
  EXPECT_EQ(CurrentTexCoordMappingMode(), mtcmMain);
  SetTexCoordMappingNull();
}

TEST(TexCoordMapping, ForbiddenSecondUnitAndUnitLists) {
  ForbidSecondTextureUnit();
  SetTexCoordMappingSecond();
  // With the second unit forbidden, Second falls back to null and Dual falls back to main.
  EXPECT_EQ(CurrentTexCoordMappingMode(), mtcmNull);
  SetTexCoordMappingDual();
  EXPECT_EQ(CurrentTexCoordMappingMode(), mtcmMain);
  SetTexCoordMappingUnitMask(3);
  // Mask 3 loses unit 1 and keeps only unit 0.
  EXPECT_EQ(TexCoordMappingUnits(), std::vector<GLenum>{GL_TEXTURE0_ARB});
  EXPECT_EQ(GetTexCoordMappingUnits(), 1u);
  AllowSecondTextureUnit();

  SetTexCoordMappingUnitMask(5);
  // Mask 5 sets bits 0 and 2, selecting units 0 and 2.
  EXPECT_EQ(TexCoordMappingUnits(), (std::vector<GLenum>{GL_TEXTURE0_ARB, GL_TEXTURE2_ARB}));
  EXPECT_EQ(GetTexCoordMappingUnits(), 5u);

  SetTexCoordMappingMain();
  AddTexCoordMappingUnits(4);
  // Adding bit 2 to main mode's unit 0 gives a unit list that no fixed mode covers, so the mode
  // becomes arbitrary.
  EXPECT_EQ(CurrentTexCoordMappingMode(), mtcmArbitrary);
  EXPECT_EQ(TexCoordMappingUnits(), (std::vector<GLenum>{GL_TEXTURE0_ARB, GL_TEXTURE2_ARB}));

  TGLCallRecorder gl;
  CrossTexCoordPointerProc(2, GL_FLOAT, 0, nullptr);
  // The pointer is set once per unit, selecting each unit with glClientActiveTextureARB and
  // finishing on unit 0, never with glActiveTextureARB.
  EXPECT_EQ(gl.Count("glTexCoordPointer"), 2);
  EXPECT_EQ(gl.Count("glActiveTextureARB"), 0);
  EXPECT_EQ(gl.Calls().back().name, "glClientActiveTextureARB");
  EXPECT_EQ(gl.Calls().back().args[0], GL_TEXTURE0_ARB);
  SetTexCoordMappingNull();
}

TEST(TexCoordMapping, ASecondUnitForbiddenInsideABatchStaysOff) {
  SetTexCoordMappingMain();
  BeginTexCoordMappingUpdate();
  SetTexCoordMappingSecond();
  ForbidSecondTextureUnit();
  // The ban, set after the pending Second mode, still takes effect at End, which falls back to
  // null.
  EndTexCoordMappingUpdate();
  EXPECT_EQ(CurrentTexCoordMappingMode(), mtcmNull);

  BeginTexCoordMappingUpdate();
  SetTexCoordMappingDual();
  EndTexCoordMappingUpdate();
  // Dual pending under the ban falls back to main.
  EXPECT_EQ(CurrentTexCoordMappingMode(), mtcmMain);
  AllowSecondTextureUnit();

  BeginTexCoordMappingUpdate();
  SetTexCoordMappingUnitMask(3);
  ForbidSecondTextureUnit();
  EndTexCoordMappingUpdate();
  EXPECT_EQ(CurrentTexCoordMappingMode(), mtcmArbitrary);
  // The mode still becomes arbitrary, but unit 1 is dropped from the pending mask 3, leaving mask
  // 1.
  EXPECT_EQ(GetTexCoordMappingUnits(), 1u);
  AllowSecondTextureUnit();
  SetTexCoordMappingNull();
}
