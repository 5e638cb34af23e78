// Lit shading that must not depend on a Transform's scale.
#include <gtest/gtest.h>

#include <memory>

#include "GlTestSupport.h"
#include "SceneBuilders.h"
#include "render/RenderDriver.h"

namespace {

struct SceneDeleter {
  void operator()(X3DNode* node) const { VISTREL_DELETE(node); }
};
using OwnedScene = std::unique_ptr<Scene, SceneDeleter>;

constexpr int kCanvas = 512;

class LitShading : public GlTest {
protected:
  // Lit frames of a fresh driver, each from the same light position.
  void DrawFrames(Scene* scene, int frames = 1) {
    World world;
    int32_t lastWidth = 0, lastHeight = 0;
    for (int i = 0; i < frames; ++i) {
      OpenGL::lightOrbitAngle = 0.0f;
      OpenGL::DrawFrame(world, scene, dc, kCanvas, kCanvas, lastWidth, lastHeight);
    }
    EXPECT_TRUE(NoGlError());
  }

  Rgb At(double x, double y, double z) { return PixelColor(SharedContext(), ProjectToWindow(x, y, z)); }
};

// A red box 4 units wide whatever the scale: its size makes up for it.
OwnedScene ScaledBox(float scale) {
  Material* material = MakeMaterial(0.8f, 0.2f, 0.1f);
  material->SetColorProperty(L"SpecularColor", 0.5f, 0.5f, 0.5f);
  const float size = 4.0f / scale;
  return OwnedScene(With(VISTREL_NEW(Scene), {With(MakeTransform(scale, scale, scale, 0, 0, 0),
                                                   {MakeShape(MakeBox(size, size, size), MakeAppearance(material))})}));
}

class ScaledFaces : public LitShading, public testing::WithParamInterface<float> {};

TEST_P(ScaledFaces, ShowTheColourOfTheUnscaledBox) {
  const OwnedScene unscaled = ScaledBox(1.0f);
  DrawFrames(unscaled.get());
  const Rgb front = At(1, -1, 2), top = At(1, 2, -1);
  ASSERT_GT(front.r, 0);
  ASSERT_GT(top.r, 0);

  const OwnedScene scaled = ScaledBox(GetParam());
  DrawFrames(scaled.get());
  EXPECT_TRUE(Near(At(1, -1, 2), front, 0)) << At(1, -1, 2) << " unscaled " << front;
  EXPECT_TRUE(Near(At(1, 2, -1), top, 0)) << At(1, 2, -1) << " unscaled " << top;
  EXPECT_FALSE(glIsEnabled(GL_NORMALIZE)) << "left switched on after the scene";
}

INSTANTIATE_TEST_SUITE_P(Scales, ScaledFaces, testing::Values(0.5f, 1.0f, 2.0f));

}  // namespace
