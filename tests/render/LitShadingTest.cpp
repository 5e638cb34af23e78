// Lit shading that must not depend on what a face's shape does not say: a
// Transform's scale, or the material of the shape drawn before it.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

#include "GlTestSupport.h"
#include "SceneBuilders.h"
#include "render/RenderDriver.h"

namespace {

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

  // The right half of the canvas: the box at x = +3 and half of each axis arrow.
  std::vector<uint8_t> RightHalf() {
    const std::vector<uint8_t>& pixels = SharedContext().Pixels();
    std::vector<uint8_t> half;
    for (int row = 0; row < kCanvas; ++row) {
      const auto begin = pixels.begin() + (row * kCanvas + kCanvas / 2) * 4;
      half.insert(half.end(), begin, begin + kCanvas / 2 * 4);
    }
    return half;
  }
};

std::array<GLfloat, 4> FrontMaterial(GLenum which) {
  std::array<GLfloat, 4> value{-1, -1, -1, -1};
  glGetMaterialfv(GL_FRONT, which, value.data());
  return value;
}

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

// A red box with a blue glow and a white highlight.
Material* GlowingShinyMaterial() {
  Material* material = MakeMaterial(1, 0, 0);
  material->SetColorProperty(L"EmissiveColor", 0, 0, 1);
  material->SetColorProperty(L"SpecularColor", 1, 1, 1);
  material->SetFloatProperty(L"Shininess", 0.5f);
  return material;
}

Transform* BoxAt(float x, Appearance* appearance) {
  return With(MakeTransform(1, 1, 1, x, 0, 0), {MakeShape(MakeBox(2, 2, 2), appearance)});
}

struct LeakCase {
  const char* name;
  bool testedHasAppearance;  // false: no appearance at all, else one without material
  bool testedFirst;          // before the glowing shape: a leak would come from the last frame, through the axis arrows
};

std::ostream& operator<<(std::ostream& out, const LeakCase& c) { return out << c.name; }

// The tested box at x = +3 and the glowing one at -3, in the case's order.
OwnedScene LeakScene(const LeakCase& c, Material* other) {
  Transform* tested = BoxAt(3, c.testedHasAppearance ? MakeAppearance(nullptr) : nullptr);
  Transform* before = BoxAt(-3, MakeAppearance(other));
  Scene* scene = VISTREL_NEW(Scene);
  return OwnedScene(c.testedFirst ? With(scene, {tested, before}) : With(scene, {before, tested}));
}

class MaterialLeaks : public LitShading, public testing::WithParamInterface<LeakCase> {};

TEST_P(MaterialLeaks, AShapeWithoutMaterialGetsNoEmissionOrHighlightFromAnother) {
  const LeakCase& c = GetParam();
  // Without an appearance the colour is still the one drawn before, so the
  // reference keeps a plain red box there; without material it is drawn alone.
  OwnedScene reference(c.testedHasAppearance
                           ? With(VISTREL_NEW(Scene), {BoxAt(3, MakeAppearance(nullptr))})
                           : LeakScene(c, MakeMaterial(1, 0, 0)).release());
  DrawFrames(reference.get(), 2);
  const std::vector<uint8_t> expected = RightHalf();
  ASSERT_GT(At(3.5, -0.5, 1).r, 0);

  const OwnedScene scene = LeakScene(c, GlowingShinyMaterial());
  DrawFrames(scene.get(), 2);
  EXPECT_GT(At(-3.5, -0.5, 1).b, 200) << "the other box glows";
  EXPECT_TRUE(RightHalf() == expected) << "box at +3 " << At(3.5, -0.5, 1);
  if (!c.testedFirst) {
    EXPECT_EQ((std::array<GLfloat, 4>{0, 0, 0, 1}), FrontMaterial(GL_EMISSION));
    EXPECT_EQ((std::array<GLfloat, 4>{0, 0, 0, 1}), FrontMaterial(GL_SPECULAR));
    EXPECT_EQ(0.0f, FrontMaterial(GL_SHININESS)[0]);
  }
}

const LeakCase kLeakCases[] = {
    {"NoMaterialAfterAGlowingShape", true, false},
    {"NoMaterialFirstInTheNextFrame", true, true},
    {"NoAppearanceAfterAGlowingShape", false, false},
    {"NoAppearanceFirstInTheNextFrame", false, true},
};

INSTANTIATE_TEST_SUITE_P(Order, MaterialLeaks, testing::ValuesIn(kLeakCases),
                         [](const testing::TestParamInfo<LeakCase>& info) { return info.param.name; });

}  // namespace
