// Shapes wholly outside the view send no geometry; a round solid a few pixels
// across gets fewer segments, and its frame differs from the exact one in a
// few pixels only; larger solids are drawn exactly as before.
#include <gtest/gtest.h>

#include <memory>

#include "GlTestSupport.h"
#include "SceneBuilders.h"
#include "render/FrameSlicing.h"
#include "render/RenderDriver.h"

namespace {

constexpr int kSide = 512;

class ViewCulling : public GlTest {
protected:
  void TearDown() override {
    OpenGL::FrameShapeGate().SetExactTessellation(false);
    GlTest::TearDown();
  }
  void Draw(Scene* scene) {
    OpenGL::lightOrbitAngle = 0.0f;
    world.SetProjectionChanged(true);
    OpenGL::DrawFrame(world, camera, scene, dc, kSide, kSide, lastWidth, lastHeight);
    glFinish();
  }
  // The scene's frame with exact tessellation, then as the viewer draws it.
  void DrawBothWays(Scene* scene, std::vector<uint32_t>& exact, std::vector<uint32_t>& usual) {
    OpenGL::FrameShapeGate().SetExactTessellation(true);
    Draw(scene);
    exact = Pixels();
    OpenGL::FrameShapeGate().SetExactTessellation(false);
    Draw(scene);
    usual = Pixels();
  }
  std::vector<uint32_t> Pixels() {
    std::vector<uint32_t> pixels;
    for (int y = 0; y < kSide; ++y)
      for (int x = 0; x < kSide; ++x) pixels.push_back(SharedContext().PixelAt(x, y) & 0xFFFFFFu);
    return pixels;
  }

  World world;
  OpenGL::ViewCamera camera;
  int32_t lastWidth = 0, lastHeight = 0;
};

// A box of 2 x 2 x 2 where the case puts it, seen straight on (no turn or
// tilt): the view spans -10 ... 10 across, and -100 ... 100 deep in the
// orthographic box; in perspective the eye sits 100 in front of the origin.
TEST_F(ViewCulling, OnlyShapesWhollyOutsideTheViewAreLeftOut) {
  struct Case {
    const char* name;
    bool orthographic;
    float x, y, z;
    bool outside;
  };
  const Case cases[] = {
      {"centre", true, 0, 0, 0, false},
      {"beside the right edge", true, 30, 0, 0, true},
      {"above the top edge", true, 0, 12, 0, true},
      {"straddling the right edge", true, 10, 0, 0, false},
      {"straddling the bottom-left corner", true, -10.5f, -10.5f, 0, false},
      {"in front of the near plane", true, 0, 0, 150, true},
      {"behind the eye", false, 0, 0, 150, true},
      {"straddling the eye plane", false, 0, 0, 100, false},
      {"in perspective, beside", false, 60, 0, 0, true},
  };
  camera.tilt = 0;
  camera.turn = 0;
  world.SetLightingEnabled(false);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    world.SetOrthographic(c.orthographic);
    OwnedScene scene(VISTREL_NEW(Scene));
    scene->AddChild(With(MakeTransform(1, 1, 1, c.x, c.y, c.z),
                         {MakeShape(MakeBox(2, 2, 2), MakeAppearance(MakeMaterial(1, 0, 0)))}));
    Draw(scene.get());
    EXPECT_EQ(OpenGL::FrameShapeGate().ShapesSeen(), 1u);
    EXPECT_EQ(OpenGL::FrameShapeGate().ShapesOutside(), c.outside ? 1u : 0u);
    EXPECT_TRUE(NoGlError());
  }
  // The straddling box shows at the canvas edge.
  world.SetOrthographic(true);
  OwnedScene scene(VISTREL_NEW(Scene));
  scene->AddChild(With(MakeTransform(1, 1, 1, 10, 0, 0), {MakeShape(MakeBox(2, 2, 2), MakeAppearance(MakeMaterial(1, 0, 0)))}));
  Draw(scene.get());
  EXPECT_TRUE(Near(PixelColor(SharedContext(), {kSide - 1, kSide / 2 + 20}), {255, 0, 0}));
}

// Rows of round solids in turn: lit, some textured, each `size` across.
OwnedScene SolidsScene(float size, float spacing, int perRow) {
  OwnedScene scene(VISTREL_NEW(Scene));
  const float start = -spacing * static_cast<float>(perRow - 1) / 2;
  for (int i = 0; i < perRow * perRow; ++i) {
    X3DSpatialGeometryNode* geometry = nullptr;
    switch (i % 3) {
      case 0:
        geometry = VISTREL_NEW(Sphere);
        geometry->SetFloatProperty(L"Radius", size / 2);
        break;
      case 1:
        geometry = VISTREL_NEW(Cone);
        geometry->SetFloatProperty(L"BottomRadius", size / 2);
        geometry->SetFloatProperty(L"Height", size);
        break;
      default:
        geometry = VISTREL_NEW(Cylinder);
        geometry->SetFloatProperty(L"Radius", size / 2);
        geometry->SetFloatProperty(L"Height", size);
        break;
    }
    const float r = 0.3f + 0.7f * static_cast<float>(i % perRow) / perRow;
    const std::wstring url = TextureUrl("rgb24_3x2.bmp");
    Appearance* appearance = MakeAppearance(MakeMaterial(r, 0.6f, 0.4f), i % 5 == 0 ? url.c_str() : nullptr);
    const float x = start + spacing * static_cast<float>(i % perRow);
    const float y = start + spacing * static_cast<float>(i / perRow);
    scene->AddChild(With(MakeTransform(1, 1, 1, x, y, 0), {MakeShape(geometry, appearance)}));
  }
  return scene;
}

struct Comparison {
  size_t covered = 0;    // pixels not black in the exact frame
  size_t changed = 0;    // pixels not bit for bit the same
  size_t different = 0;  // pixels whose colour differs by more than GL's rounding (Near)
};

Rgb Colour(uint32_t pixel) {
  return {static_cast<int>(pixel & 0xFF), static_cast<int>((pixel >> 8) & 0xFF), static_cast<int>((pixel >> 16) & 0xFF)};
}

TEST_F(ViewCulling, SmallRoundSolidsDifferInAFewPixelsOnly) {
  // 576 solids 0.3 units across, about 8 pixels on the 512-pixel canvas of 20 units.
  OwnedScene scene = SolidsScene(0.3f, 0.8f, 24);
  std::vector<uint32_t> exact, coarse;
  DrawBothWays(scene.get(), exact, coarse);
  Comparison result;
  for (size_t i = 0; i < exact.size(); ++i) {
    if (exact[i] != 0) ++result.covered;
    if (exact[i] != coarse[i]) ++result.changed;
    if (!Near(Colour(exact[i]), Colour(coarse[i]))) ++result.different;
  }
  EXPECT_GT(result.covered, exact.size() / 10) << "the solids cover a good part of the frame";
  EXPECT_GT(result.changed, 0u) << "the small solids were drawn with fewer segments";
  EXPECT_LE(static_cast<double>(result.different), 0.005 * static_cast<double>(exact.size()))
      << result.different << " of " << exact.size() << " pixels differ";
  EXPECT_TRUE(NoGlError());
}

TEST_F(ViewCulling, SolidsOfMoreThanAFewPixelsAreDrawnExactly) {
  // 2 units across, about 50 pixels.
  OwnedScene scene = SolidsScene(2.0f, 4.0f, 4);
  std::vector<uint32_t> exact, usual;
  DrawBothWays(scene.get(), exact, usual);
  EXPECT_TRUE(usual == exact);
}

}  // namespace
