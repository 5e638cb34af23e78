// Whole frames drawn offscreen and read back pixel by pixel.
#include <gtest/gtest.h>

#include <memory>

#include "GlTestSupport.h"
#include "SceneBuilders.h"
#include "X3D/NodeDrawing.h"
#include "render/RenderDriver.h"

namespace {

class Frame : public GlTest {
protected:
  void SetUp() override {
    GlTest::SetUp();
    OpenGL::lightOrbitAngle = 0.0f;
  }

  // One frame of the viewer's canvas (512 x 512 unless given).
  void DrawFrame(Scene* scene, int32_t width = 512, int32_t height = 512) {
    OpenGL::DrawFrame(world, scene, dc, width, height, lastWidth, lastHeight);
    EXPECT_TRUE(NoGlError());
  }

  Rgb At(double x, double y, double z) { return PixelColor(SharedContext(), ProjectToWindow(x, y, z)); }

  // Pixels of one colour in the whole canvas.
  size_t CountPixels(Rgb color, int tolerance = 2) {
    const auto& pixels = SharedContext().Pixels();
    size_t count = 0;
    for (size_t i = 0; i + 3 < pixels.size(); i += 4) {
      if (Near({pixels[i], pixels[i + 1], pixels[i + 2]}, color, tolerance)) ++count;
    }
    return count;
  }

  World world;
  int32_t lastWidth = 0, lastHeight = 0;
};

OwnedScene SceneWithBox(float size, Appearance* appearance, float tx = 0, float ty = 0, float tz = 0) {
  return OwnedScene(
      With(VISTREL_NEW(Scene), {With(MakeTransform(1, 1, 1, tx, ty, tz), {MakeShape(MakeBox(size, size, size), appearance)})}));
}

TEST_F(Frame, AxisArrowsHaveTheirColoursWithLightingOff) {
  world.SetLightingEnabled(false);
  DrawFrame(nullptr);
  EXPECT_TRUE(Near(At(4, 0, 0), {255, 128, 128})) << At(4, 0, 0);
  EXPECT_TRUE(Near(At(0, 4, 0), {128, 255, 128})) << At(0, 4, 0);
  EXPECT_TRUE(Near(At(0, 0, 4), {128, 128, 255})) << At(0, 0, 4);
  EXPECT_TRUE(Near(At(4, 4, 0), kBlack));
  EXPECT_TRUE(Near(At(0, 6.2, 0), {128, 255, 128})) << "arrow head";
}

TEST_F(Frame, AMaterialColoursABoxAtTheOrigin) {
  world.SetLightingEnabled(false);
  OwnedScene scene = SceneWithBox(4, MakeAppearance(MakeMaterial(1, 0, 0)));
  DrawFrame(scene.get());
  EXPECT_TRUE(Near(At(1, -1, 2), kRed)) << At(1, -1, 2);
  EXPECT_TRUE(Near(At(-1, 1, 2), kRed)) << At(-1, 1, 2);
}

TEST_F(Frame, TheFrameInstallsTheNodeDrawingItself) {
  SceneGraph::InstallDrawing(nullptr);  // as in a program whose first drawing is a frame
  world.SetLightingEnabled(false);
  OwnedScene scene = SceneWithBox(4, MakeAppearance(MakeMaterial(1, 0, 0)));
  DrawFrame(scene.get());
  EXPECT_TRUE(Near(At(1, -1, 2), kRed)) << At(1, -1, 2);
}

TEST_F(Frame, AnAppearanceWithoutMaterialIsGray) {
  world.SetLightingEnabled(false);
  OwnedScene scene = SceneWithBox(4, MakeAppearance(nullptr));
  DrawFrame(scene.get());
  EXPECT_TRUE(Near(At(1, -1, 2), {128, 128, 128})) << At(1, -1, 2);
}

TEST_F(Frame, AShapeWithoutAppearanceKeepsTheColourDrawnBeforeIt) {
  // With lighting off the last colour before the scene is the z arrow's.
  world.SetLightingEnabled(false);
  OwnedScene scene = SceneWithBox(4, nullptr);
  DrawFrame(scene.get());
  EXPECT_TRUE(Near(At(1, -1, 2), {128, 128, 255})) << At(1, -1, 2);
}

TEST_F(Frame, LightingShadesFacesThatFlatColourLeavesEqual) {
  OwnedScene scene = SceneWithBox(4, MakeAppearance(MakeMaterial(1, 0, 0)));
  world.SetLightingEnabled(false);
  DrawFrame(scene.get());
  const Rgb flatFront = At(1, -1, 2), flatTop = At(1, 2, -1);
  EXPECT_TRUE(Near(flatFront, flatTop, 0)) << flatFront << flatTop;

  world.SetLightingEnabled(true);
  DrawFrame(scene.get());
  const Rgb litFront = At(1, -1, 2), litTop = At(1, 2, -1);
  EXPECT_FALSE(Near(litFront, litTop, 4)) << litFront << litTop;
  // The diffuse colour decides the hue: no green or blue without specular or emission.
  EXPECT_GT(litTop.r, 0);
  EXPECT_EQ(0, litFront.g);
  EXPECT_EQ(0, litTop.b);
  for (int i = 0; i < 8; ++i) EXPECT_TRUE(glIsEnabled(GL_LIGHT0 + i) == (i == 0)) << i;
  EXPECT_TRUE(glIsEnabled(GL_LIGHTING));

  world.SetLightingEnabled(false);
  DrawFrame(scene.get());
  EXPECT_FALSE(glIsEnabled(GL_LIGHTING));
  EXPECT_FALSE(glIsEnabled(GL_LIGHT0));
}

TEST_F(Frame, EachShapeGetsItsOwnEmissionWithinAFrame) {
  // Both red; only the first glows blue. A value a frame already set is not set
  // again, so the second shape must still get its own (none).
  Material* glowing = MakeMaterial(1, 0, 0);
  glowing->SetColorProperty(L"EmissiveColor", 0, 0, 1);
  OwnedScene scene(With(VISTREL_NEW(Scene),
                        {With(MakeTransform(1, 1, 1, -3, 0, 0), {MakeShape(MakeBox(2, 2, 2), MakeAppearance(glowing))}),
                         With(MakeTransform(1, 1, 1, 3, 0, 0),
                              {MakeShape(MakeBox(2, 2, 2), MakeAppearance(MakeMaterial(1, 0, 0)))})}));
  for (int frame = 0; frame < 2; ++frame) {
    DrawFrame(scene.get());
    EXPECT_GT(At(-3.5, -0.5, 1).b, 200) << At(-3.5, -0.5, 1);
    EXPECT_EQ(0, At(3.5, -0.5, 1).b) << At(3.5, -0.5, 1);
    EXPECT_GT(At(3.5, -0.5, 1).r, 0) << At(3.5, -0.5, 1);
  }
}

TEST_F(Frame, ZoomTwoDoublesTheSizeOnScreen) {
  world.SetLightingEnabled(false);
  OwnedScene scene = SceneWithBox(2, MakeAppearance(MakeMaterial(1, 0, 0)));
  DrawFrame(scene.get());
  const double atZoomOne = static_cast<double>(CountPixels(kRed));
  world.SetZoom(2.0f);
  world.SetProjectionChanged(true);
  DrawFrame(scene.get());
  const double atZoomTwo = static_cast<double>(CountPixels(kRed));
  ASSERT_GT(atZoomOne, 1000);
  EXPECT_NEAR(4.0, atZoomTwo / atZoomOne, 0.15);
}

TEST_F(Frame, PerspectiveShowsTheOriginPlaneAsOrthographicDoes) {
  world.SetLightingEnabled(false);
  OwnedScene scene = SceneWithBox(2, MakeAppearance(MakeMaterial(1, 0, 0)));
  DrawFrame(scene.get());
  const double orthographic = static_cast<double>(CountPixels(kRed));
  world.SetOrthographic(false);
  DrawFrame(scene.get());
  const double perspective = static_cast<double>(CountPixels(kRed));
  EXPECT_NEAR(1.0, perspective / orthographic, 0.03);
}

// Both projections show the depth range -100 ... 100 about the origin (along the
// view, a world z of -95 lies 89 units behind the origin, -115 lies 107 units).
TEST_F(Frame, PerspectiveClipsAtTheSameDepthsAsOrthographic) {
  world.SetLightingEnabled(false);
  world.SetZoom(0.125f);  // so that the far boxes stay inside the picture
  struct Case {
    float z;
    bool drawn;
  };
  for (const Case& c : {Case{-5, true}, Case{-95, true}, Case{40, true}, Case{-115, false}}) {
    OwnedScene scene = SceneWithBox(4, MakeAppearance(MakeMaterial(1, 0, 0)), 0, 0, c.z);
    for (bool orthographic : {true, false}) {
      world.SetOrthographic(orthographic);
      world.SetProjectionChanged(true);
      DrawFrame(scene.get());
      EXPECT_EQ(c.drawn, CountPixels(kRed) > 20u) << "z " << c.z << (orthographic ? " orthographic" : " perspective");
    }
  }
}

TEST_F(Frame, ATexturedBoxShowsItsBitmap) {
  world.SetLightingEnabled(false);
  const std::wstring url = TextureUrl("red_blue_4x4.bmp");
  OwnedScene scene = SceneWithBox(8, MakeAppearance(MakeMaterial(1, 1, 1), url.c_str()));
  DrawFrame(scene.get());
  // The left half of the bitmap is red, the right half blue; s follows x on the front face.
  EXPECT_TRUE(Near(At(-2, -1, 4), kRed)) << At(-2, -1, 4);
  EXPECT_TRUE(Near(At(2, -1, 4), {0, 0, 255})) << At(2, -1, 4);
}

TEST_F(Frame, ShapesAfterATransformStayWhereTheParentPutsThem) {
  world.SetLightingEnabled(false);
  OwnedScene scene(With(VISTREL_NEW(Scene),
                        {With(MakeTransform(1, 1, 1, 5, 0, 0),
                              {MakeShape(MakeBox(1, 1, 1), MakeAppearance(MakeMaterial(1, 0, 0)))}),
                         MakeShape(MakeBox(1, 1, 1), MakeAppearance(MakeMaterial(0, 1, 0)))}));
  DrawFrame(scene.get());
  EXPECT_TRUE(Near(At(5.3, -0.3, 0.5), kRed)) << At(5.3, -0.3, 0.5);
  EXPECT_TRUE(Near(At(0.3, -0.3, 0.5), {0, 255, 0})) << At(0.3, -0.3, 0.5);
}

TEST_F(Frame, ATransformsScaleDoesNotStretchItsTranslation) {
  world.SetLightingEnabled(false);
  OwnedScene scene(With(VISTREL_NEW(Scene), {With(MakeTransform(2, 2, 2, 3, 0, 0),
                                                  {MakeShape(MakeBox(1, 1, 1), MakeAppearance(MakeMaterial(1, 0, 0)))})}));
  DrawFrame(scene.get());
  // Scaled to 2 units and moved by 3: x from 2 to 4, front face at z = 1.
  EXPECT_TRUE(Near(At(2.3, -0.5, 1), kRed)) << At(2.3, -0.5, 1);
  EXPECT_TRUE(Near(At(3.7, -0.5, 1), kRed)) << At(3.7, -0.5, 1);
  EXPECT_TRUE(Near(At(6.5, -0.5, 1), kBlack)) << At(6.5, -0.5, 1);
}

TEST_F(Frame, LightMarkersShowOnlyWithLightingAndOrbitHalfADegreePerFrame) {
  DrawFrame(nullptr);
  EXPECT_FLOAT_EQ(0.5f, OpenGL::lightOrbitAngle);
  // The lamp sits at the light's position, turned by the orbit angle of its frame (0).
  const Rgb lamp = At(-4, 4, -4);
  EXPECT_GT(lamp.r + lamp.g + lamp.b, 200) << lamp;

  world.SetLightingEnabled(false);
  OpenGL::lightOrbitAngle = 0.0f;
  DrawFrame(nullptr);
  EXPECT_TRUE(Near(At(-4, 4, -4), kBlack)) << At(-4, 4, -4);
  for (int i = 0; i < 9; ++i) DrawFrame(nullptr);
  EXPECT_FLOAT_EQ(5.0f, OpenGL::lightOrbitAngle);
}

TEST_F(Frame, OnlyTheFirstEightLightsAreUsed) {
  for (int i = 0; i < 11; ++i) world.AddLightSource(VISTREL_NEW(LightSource, 1, 2, 3, 0, 0, 0, 1, 1, 1, 1, 1, 1));
  DrawFrame(nullptr);
  for (int i = 0; i < 8; ++i) EXPECT_TRUE(glIsEnabled(GL_LIGHT0 + i)) << i;
  EXPECT_EQ(static_cast<GLenum>(GL_NO_ERROR), glGetError());
}

TEST_F(Frame, TheProjectionIsSetUpOnlyWhenSomethingChanged) {
  DrawFrame(nullptr);
  EXPECT_FALSE(world.IsProjectionChanged());
  EXPECT_EQ(512, lastWidth);
  EXPECT_EQ(512, lastHeight);

  // A marker in the projection matrix survives a frame that needs no set-up.
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glMatrixMode(GL_MODELVIEW);
  DrawFrame(nullptr);
  GLdouble m[16];
  glGetDoublev(GL_PROJECTION_MATRIX, m);
  EXPECT_DOUBLE_EQ(1.0, m[0]);
  EXPECT_DOUBLE_EQ(0.0, m[4]);

  DrawFrame(nullptr, 256, 512);  // a new canvas size sets it up again
  glGetDoublev(GL_PROJECTION_MATRIX, m);
  EXPECT_NE(1.0, m[0]);
  GLint viewport[4];
  glGetIntegerv(GL_VIEWPORT, viewport);
  EXPECT_EQ(256, viewport[2]);
  EXPECT_EQ(256, lastWidth);

  GLint depth = 0;
  glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth);
  EXPECT_EQ(1, depth);
  GLint mode = 0;
  glGetIntegerv(GL_MATRIX_MODE, &mode);
  EXPECT_EQ(GL_MODELVIEW, mode);
}

TEST_F(Frame, AZeroHeightCanvasStillSetsUpTheProjection) {
  DrawFrame(nullptr, 512, 0);
  EXPECT_EQ(0, lastHeight);
  EXPECT_EQ(static_cast<GLenum>(GL_NO_ERROR), glGetError());
}

struct ZoomCase {
  const char* name;
  float zoom;
};

class ZoomExtent : public Frame, public testing::WithParamInterface<ZoomCase> {};

TEST_P(ZoomExtent, TheHalfExtentIsTenOverTheZoom) {
  world.SetZoom(GetParam().zoom);
  world.SetProjectionChanged(true);
  DrawFrame(nullptr);
  // The orthographic scale times a rotation: the first row has length 1 / half extent.
  GLdouble m[16];
  glGetDoublev(GL_PROJECTION_MATRIX, m);
  const double halfExtent = 10.0 / GetParam().zoom;
  EXPECT_NEAR(1.0, halfExtent * std::sqrt(m[0] * m[0] + m[4] * m[4] + m[8] * m[8]), 1e-6);
  EXPECT_NEAR(1.0, halfExtent * std::sqrt(m[1] * m[1] + m[5] * m[5] + m[9] * m[9]), 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Limits, ZoomExtent,
                         testing::Values(ZoomCase{"One", 1.0f}, ZoomCase{"SixtyFour", 64.0f},
                                         ZoomCase{"OneSixtyFourth", 1.0f / 64.0f}),
                         [](const testing::TestParamInfo<ZoomCase>& info) { return info.param.name; });

}  // namespace
