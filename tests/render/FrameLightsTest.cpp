// The lights and the lighting state a frame leaves in GL, read back with
// glGetLightfv and friends against values written here.
#include <gtest/gtest.h>

#include <array>

#include "GlTestSupport.h"
#include "SceneBuilders.h"
#include "render/RenderDriver.h"

namespace {

using Rgba = std::array<float, 4>;

// What GL holds for one light after a frame at orbit angle 0: the position
// with w = 0.001, the colours with alpha 1.
struct LightState {
  Rgba position, ambient, diffuse, specular;
};

const LightState kLights[8] = {
    // The World's own light.
    {{-4, 4, -4, 0.001f}, {0.15f, 0.15f, 0.15f, 1}, {0.75f, 0.75f, 0.75f, 1}, {0.75f, 0.75f, 0.75f, 1}},
    // Seven more, added in this order.
    {{1, 2, 3, 0.001f}, {0.1f, 0.2f, 0.3f, 1}, {0.4f, 0.5f, 0.6f, 1}, {0.7f, 0.8f, 0.9f, 1}},
    {{-5, 0, 5, 0.001f}, {0, 0, 0, 1}, {1, 0, 0, 1}, {0, 1, 0, 1}},
    {{0, -7, 0, 0.001f}, {0.25f, 0.5f, 0.75f, 1}, {0.75f, 0.5f, 0.25f, 1}, {0, 0, 1, 1}},
    {{10, 10, 10, 0.001f}, {1, 1, 1, 1}, {0, 0, 0, 1}, {0.5f, 0.5f, 0.5f, 1}},
    {{-0.5f, 0.25f, -8, 0.001f}, {0.05f, 0.1f, 0.15f, 1}, {0.2f, 0.3f, 0.4f, 1}, {0.6f, 0.7f, 0.8f, 1}},
    {{3, -3, 1, 0.001f}, {0.9f, 0.8f, 0.7f, 1}, {0.6f, 0.5f, 0.4f, 1}, {0.3f, 0.2f, 0.1f, 1}},
    {{0, 0, 12, 0.001f}, {0.3f, 0.3f, 0, 1}, {0, 0.3f, 0.3f, 1}, {0.3f, 0, 0.3f, 1}},
};

LightSource* MakeLight(const LightState& s) {
  return VISTREL_NEW(LightSource, s.position[0], s.position[1], s.position[2], s.ambient[0], s.ambient[1],
                     s.ambient[2], s.diffuse[0], s.diffuse[1], s.diffuse[2], s.specular[0], s.specular[1],
                     s.specular[2]);
}

Rgba Light(GLenum light, GLenum parameter) {
  Rgba v{-9, -9, -9, -9};
  glGetLightfv(light, parameter, v.data());
  return v;
}

Rgba Material(GLenum face, GLenum parameter) {
  Rgba v{-9, -9, -9, -9};
  glGetMaterialfv(face, parameter, v.data());
  return v;
}

float LightValue(GLenum light, GLenum parameter) {
  float v = -9;
  glGetLightfv(light, parameter, &v);
  return v;
}

GLint Integer(GLenum parameter) {
  GLint v = -9;
  glGetIntegerv(parameter, &v);
  return v;
}

void ExpectRgba(const char* what, const Rgba& expected, const Rgba& actual, float tolerance = 0) {
  for (int k = 0; k < 4; ++k) {
    if (tolerance == 0) {
      EXPECT_FLOAT_EQ(expected[k], actual[k]) << what << " component " << k;
    } else {
      EXPECT_NEAR(expected[k], actual[k], tolerance) << what << " component " << k;
    }
  }
}

// The fixed state every frame relies on after its projection set-up.
void ExpectFixedState() {
  EXPECT_EQ(GL_SMOOTH, Integer(GL_SHADE_MODEL));
  EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
  EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
  EXPECT_EQ(GL_TRUE, Integer(GL_DEPTH_WRITEMASK));
}

class FrameLights : public GlTest {
protected:
  void SetUp() override {
    GlTest::SetUp();
    OpenGL::lightOrbitAngle = 0.0f;
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // A lit frame enables only the lights it sets; an earlier test's stay on.
    for (int i = 0; i < 8; ++i) glDisable(GL_LIGHT0 + static_cast<GLenum>(i));
    // GL's default light model, which other tests on the shared context change.
    const Rgba defaultAmbient{0.2f, 0.2f, 0.2f, 1};
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, defaultAmbient.data());
    glLightModeli(GL_LIGHT_MODEL_LOCAL_VIEWER, GL_FALSE);
    glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_FALSE);
  }

  void DrawFrame() {
    OpenGL::DrawFrame(world, nullptr, dc, 512, 512, lastWidth, lastHeight);
    EXPECT_TRUE(NoGlError());
  }

  World world;
  int32_t lastWidth = 0, lastHeight = 0;
};

TEST_F(FrameLights, EachOfTheFirstEightLightsHoldsItsSourcesValues) {
  for (int i = 1; i < 8; ++i) world.AddLightSource(MakeLight(kLights[i]));
  // A ninth source: GL has no light for it and it must not overwrite the eighth.
  world.AddLightSource(
      MakeLight({{99, 99, 99, 0.001f}, {0.01f, 0.01f, 0.01f, 1}, {0.02f, 0.02f, 0.02f, 1}, {0.03f, 0.03f, 0.03f, 1}}));
  DrawFrame();

  for (int i = 0; i < 8; ++i) {
    SCOPED_TRACE(testing::Message() << "GL_LIGHT" << i);
    const GLenum light = GL_LIGHT0 + static_cast<GLenum>(i);
    EXPECT_TRUE(glIsEnabled(light));
    ExpectRgba("position", kLights[i].position, Light(light, GL_POSITION));
    ExpectRgba("ambient", kLights[i].ambient, Light(light, GL_AMBIENT));
    ExpectRgba("diffuse", kLights[i].diffuse, Light(light, GL_DIFFUSE));
    ExpectRgba("specular", kLights[i].specular, Light(light, GL_SPECULAR));
    // No spot and no attenuation: GL's defaults stay.
    ExpectRgba("spot direction (three components)", {0, 0, -1, -9}, Light(light, GL_SPOT_DIRECTION));
    EXPECT_FLOAT_EQ(0.0f, LightValue(light, GL_SPOT_EXPONENT));
    EXPECT_FLOAT_EQ(180.0f, LightValue(light, GL_SPOT_CUTOFF));
    EXPECT_FLOAT_EQ(1.0f, LightValue(light, GL_CONSTANT_ATTENUATION));
    EXPECT_FLOAT_EQ(0.0f, LightValue(light, GL_LINEAR_ATTENUATION));
    EXPECT_FLOAT_EQ(0.0f, LightValue(light, GL_QUADRATIC_ATTENUATION));
  }
}

TEST_F(FrameLights, ALitFrameSetsColourMaterialAndLeavesTheLightModelAtItsDefaults) {
  glDisable(GL_COLOR_MATERIAL);
  glColorMaterial(GL_FRONT, GL_EMISSION);
  DrawFrame();

  EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
  EXPECT_TRUE(glIsEnabled(GL_LIGHT0));
  for (int i = 1; i < 8; ++i) EXPECT_FALSE(glIsEnabled(GL_LIGHT0 + static_cast<GLenum>(i))) << i;
  EXPECT_TRUE(glIsEnabled(GL_COLOR_MATERIAL));
  EXPECT_EQ(GL_FRONT_AND_BACK, Integer(GL_COLOR_MATERIAL_FACE));
  EXPECT_EQ(GL_AMBIENT_AND_DIFFUSE, Integer(GL_COLOR_MATERIAL_PARAMETER));
  ExpectFixedState();

  // The World's ambient model is stored and shown only: the frame leaves the light model alone.
  Rgba ambient{};
  glGetFloatv(GL_LIGHT_MODEL_AMBIENT, ambient.data());
  ExpectRgba("light model ambient", {0.2f, 0.2f, 0.2f, 1}, ambient);
  EXPECT_EQ(GL_FALSE, Integer(GL_LIGHT_MODEL_LOCAL_VIEWER));
  EXPECT_EQ(GL_FALSE, Integer(GL_LIGHT_MODEL_TWO_SIDE));

  // The lamp markers glow, then switch the glow off again for what follows.
  for (GLenum face : {GL_FRONT, GL_BACK}) {
    ExpectRgba(face == GL_FRONT ? "front emission" : "back emission", {0, 0, 0, 1}, Material(face, GL_EMISSION));
  }
}

TEST_F(FrameLights, TheLightPositionOrbitsAboutOneOneZero) {
  // A quarter turn about (1, 1, 0) / sqrt 2 takes (-4, 4, -4) to (-4, 4, 8) / sqrt 2.
  OpenGL::lightOrbitAngle = 90.0f;
  DrawFrame();
  ExpectRgba("position", {-2.8284271f, 2.8284271f, 5.6568542f, 0.001f}, Light(GL_LIGHT0, GL_POSITION), 1e-5f);
  EXPECT_FLOAT_EQ(90.5f, OpenGL::lightOrbitAngle);
}

TEST_F(FrameLights, AnUnlitFrameSwitchesLightsOffAndLeavesColourMaterialAsItWas) {
  for (int i = 1; i < 8; ++i) world.AddLightSource(MakeLight(kLights[i]));
  DrawFrame();
  world.SetLightingEnabled(false);
  for (bool colourMaterial : {true, false}) {
    SCOPED_TRACE(colourMaterial ? "colour material on" : "colour material off");
    if (!colourMaterial) glDisable(GL_COLOR_MATERIAL);
    DrawFrame();
    EXPECT_FALSE(glIsEnabled(GL_LIGHTING));
    for (int i = 0; i < 8; ++i) EXPECT_FALSE(glIsEnabled(GL_LIGHT0 + static_cast<GLenum>(i))) << i;
    EXPECT_EQ(colourMaterial, glIsEnabled(GL_COLOR_MATERIAL) == GL_TRUE);
    EXPECT_EQ(GL_FRONT_AND_BACK, Integer(GL_COLOR_MATERIAL_FACE));
    EXPECT_EQ(GL_AMBIENT_AND_DIFFUSE, Integer(GL_COLOR_MATERIAL_PARAMETER));
    ExpectFixedState();
  }
}

}  // namespace
