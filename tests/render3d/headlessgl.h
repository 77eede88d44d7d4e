// Tests that render through headless EGL contexts (Mesa's software renderer): every context
// the scene buffers make during a test is an EGL one, and a missing EGL display fails the
// test rather than skipping it.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "render3d/opengl/glcontextegl.h"

namespace tessaro::test {

class THeadlessGLTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(gl3d::TGLEGLContext::Available()) << "no EGL display with desktop OpenGL";
    gl3d::ClearContextClasses();
    gl3d::AddContextClass([]() -> std::unique_ptr<gl3d::TGLContext> {
      return std::make_unique<gl3d::TGLEGLContext>();
    });
  }
  void TearDown() override { gl3d::ClearContextClasses(); }
};

}  // namespace tessaro::test
