// What the scene nodes send to GL: matrices, sizes, materials and textures.
#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "ConsoleCapture.h"
#include "Feedback.h"
#include "GlTestSupport.h"
#include "SceneBuilders.h"

namespace {

// Renders small scene graphs through GL feedback and compares what comes back with expected
// positions, extents, colours and texture coordinates. The fixture's Draw records one frame, and
// the triangles arrive in drawing order, so a test cuts the list into runs of twelve per box. Each
// run is folded into a bounding box whose centre shows the translation and whose half extent shows
// the scale. Scenes are made of raw nodes, and the test holds the root in an owning pointer. Where
// geometry cannot show the result, as with lit materials or the texture registry, the tests read
// GL state or the console instead.
struct Bounds {
  // Starts inside out, so the first vertex replaces both corners. With no vertices it stays that
  // way and Centre gives (1e9 - 1e9) / 2 = 0, which looks like a box at the origin; tests that
  // expect the origin must assert the polygon count first.
  std::array<float, 3> low{1e9f, 1e9f, 1e9f}, high{-1e9f, -1e9f, -1e9f};
  std::array<float, 3> Centre() const {
    return {(low[0] + high[0]) / 2, (low[1] + high[1]) / 2, (low[2] + high[2]) / 2};
  }
  std::array<float, 3> HalfExtent() const {
    return {(high[0] - low[0]) / 2, (high[1] - low[1]) / 2, (high[2] - low[2]) / 2};
  }
};

Bounds BoundsOf(const std::vector<FeedbackPolygon>& polygons, size_t first, size_t count) {
  Bounds b;
  // The run is cut short at the end of the list, so a frame with too few triangles gives wrong
  // bounds rather than a read past the end.
  for (size_t i = first; i < first + count && i < polygons.size(); ++i)
    for (const auto& v : polygons[i])
      for (int k = 0; k < 3; ++k) {
        b.low[k] = std::min(b.low[k], v.position[k]);
        b.high[k] = std::max(b.high[k], v.position[k]);
      }
  return b;
}

void ExpectNear(std::array<float, 3> expected, std::array<float, 3> actual) {
  for (int k = 0; k < 3; ++k) EXPECT_NEAR(expected[k], actual[k], 1e-3) << "component " << k;
}

// Wraps the root of a test scene; nodes handed to a parent stay raw pointers and must not get an
// owner of their own as well.
template <typename T>
using Owned = std::unique_ptr<T, SceneDeleter>;

class NodeRendering : public GlTest {
protected:
  // The scene's primitives as GL receives them, starting from a known colour
  // and texture coordinate.
  std::vector<FeedbackPolygon> Draw(X3DNode& root) {
    FeedbackScope scope;
    // Values the tests can recognise later: a vertex that still shows 0.25 or 7 was drawn without
    // the nodes setting a colour or a texture coordinate.
    glColor3f(0.25f, 0.25f, 0.25f);
    glTexCoord2f(7.0f, 7.0f);
    root.Render(nullptr, dc);
    std::vector<FeedbackPolygon> polygons = scope.Finish();
    EXPECT_TRUE(NoGlError());
    return polygons;
  }
};

// Six quads, each handed on by GL as two triangles.
constexpr size_t kBoxTriangles = 12;

TEST_F(NodeRendering, ATransformMovesOnlyItsOwnChildren) {
  // [Transform A, Shape B, Transform C]: B stays at the scene's origin and C
  // does not inherit A's translation.
  Owned<Scene> scene(With(VISTREL_NEW(Scene), {With(MakeTransform(1, 1, 1, 4, 0, 0), {MakeShape(MakeBox(1, 1, 1))}),
                                               MakeShape(MakeBox(1, 1, 1)),
                                               With(MakeTransform(1, 1, 1, 0, 4, 0), {MakeShape(MakeBox(1, 1, 1))})}));
  const auto polygons = Draw(*scene);
  ASSERT_EQ(3 * kBoxTriangles, polygons.size());
  // Triangles 0 to 11 are A's box, 12 to 23 are B and 24 to 35 are C's box. Had A's matrix stayed
  // in force, C's centre would come out at (4, 4, 0).
  ExpectNear({4, 0, 0}, BoundsOf(polygons, 0, kBoxTriangles).Centre());
  ExpectNear({0, 0, 0}, BoundsOf(polygons, kBoxTriangles, kBoxTriangles).Centre());
  ExpectNear({0, 4, 0}, BoundsOf(polygons, 2 * kBoxTriangles, kBoxTriangles).Centre());
}

TEST_F(NodeRendering, NestedTransformsComposeAndUnwind) {
  Owned<Scene> scene(With(VISTREL_NEW(Scene),
                          {With(MakeTransform(1, 1, 1, 1, 0, 0),
                                {With(MakeTransform(1, 1, 1, 0, 2, 0), {MakeShape(MakeBox(1, 1, 1))}),
                                 MakeShape(MakeBox(1, 1, 1))}),
                           MakeShape(MakeBox(1, 1, 1))}));
  const auto polygons = Draw(*scene);
  ASSERT_EQ(3 * kBoxTriangles, polygons.size());
  // The inner box gets both translations, (1, 0, 0) + (0, 2, 0). The second follows the inner
  // transform and keeps the outer one alone; the third follows both and is back at the origin.
  ExpectNear({1, 2, 0}, BoundsOf(polygons, 0, kBoxTriangles).Centre());
  ExpectNear({1, 0, 0}, BoundsOf(polygons, kBoxTriangles, kBoxTriangles).Centre());
  ExpectNear({0, 0, 0}, BoundsOf(polygons, 2 * kBoxTriangles, kBoxTriangles).Centre());
  // A depth of 1 means just the base matrix is left; a push without its pop would leave 2 or more
  // even if the positions above were right.
  GLint depth = 0;
  glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth);
  EXPECT_EQ(1, depth);
}

TEST_F(NodeRendering, ATransformScalesItsChildrenButNotItsTranslation) {
  Owned<Scene> scene(With(VISTREL_NEW(Scene), {With(MakeTransform(2, 2, 2, 1, 0, 0), {MakeShape(MakeBox(2, 2, 2))})}));
  const Bounds bounds = BoundsOf(Draw(*scene), 0, kBoxTriangles);
  // The box reaches 1 from its middle and is doubled to 2, while the centre stays at x = 1.
  // Scaling the translation too would put it at x = 2.
  ExpectNear({1, 0, 0}, bounds.Centre());
  ExpectNear({2, 2, 2}, bounds.HalfExtent());
}

// The box's size; the round solids' radius across the axis and half their height along it.
TEST_F(NodeRendering, SizeGivesTheHalfExtentsOfEverySolid) {
  Cone* cone = VISTREL_NEW(Cone);
  cone->SetFloatProperty(L"BottomRadius", 1);
  cone->SetFloatProperty(L"Height", 4);
  Cylinder* cylinder = VISTREL_NEW(Cylinder);
  cylinder->SetFloatProperty(L"Radius", 3);
  cylinder->SetFloatProperty(L"Height", 4);
  Sphere* sphere = VISTREL_NEW(Sphere);
  sphere->SetFloatProperty(L"Radius", 2);
  // Lengths given as a full size or height are halved, radii are not: the cone with radius 1 and
  // height 4 gives {1, 2, 1}.
  const std::pair<X3DSpatialGeometryNode*, std::array<float, 3>> cases[] = {
      {MakeBox(2, 4, 6), {1, 2, 3}}, {cone, {1, 2, 1}}, {cylinder, {3, 2, 3}}, {sphere, {2, 2, 2}}};
  for (const auto& [geometry, halfExtent] : cases) {
    // Names the solid in a failure, since the four cases share the same assertion.
    SCOPED_TRACE(geometry->GetTypeName());
    Owned<Shape> shape(MakeShape(geometry));
    const auto polygons = Draw(*shape);
    ExpectNear(halfExtent, BoundsOf(polygons, 0, polygons.size()).HalfExtent());
  }
}

struct HiddenCase {
  const char* name;
  int hiddenLevel;  // 0 scene, 1 transform, 2 shape
};

class HiddenSubtree : public NodeRendering, public testing::WithParamInterface<HiddenCase> {};

TEST_P(HiddenSubtree, RenderFalseHidesEverythingBelow) {
  Shape* shape = MakeShape(MakeBox(1, 1, 1));
  Transform* transform = With(MakeTransform(1, 1, 1, 0, 0, 0), {shape});
  Owned<Scene> scene(With(VISTREL_NEW(Scene), {transform}));
  X3DNode* levels[3] = {scene.get(), transform, shape};
  // One level is switched off per case and the other two are left as built, so each kind of node
  // has to stop the drawing by itself.
  levels[GetParam().hiddenLevel]->SetBoolProperty(L"Render", false);
  EXPECT_TRUE(Draw(*scene).empty());
}

INSTANTIATE_TEST_SUITE_P(Levels, HiddenSubtree,
                         testing::Values(HiddenCase{"Scene", 0}, HiddenCase{"Transform", 1}, HiddenCase{"Shape", 2}),
                         [](const testing::TestParamInfo<HiddenCase>& info) { return info.param.name; });

TEST_F(NodeRendering, IncompleteShapesDrawWhatTheyHave) {
  // The first shape has neither geometry nor appearance. It must add no triangles and must not
  // keep its sibling from being drawn, hence twelve in total.
  Owned<Scene> scene(With(VISTREL_NEW(Scene), {VISTREL_NEW(Shape), MakeShape(MakeBox(1, 1, 1))}));
  const auto polygons = Draw(*scene);
  ASSERT_EQ(kBoxTriangles, polygons.size());
  EXPECT_FLOAT_EQ(0.25f, polygons[0][0].color[0]);  // no appearance: the colour left before

  // A geometry reached without a shape is drawn without any material set-up.
  Owned<Box> loose(MakeBox(1, 1, 1));
  const auto alone = Draw(*loose);
  ASSERT_EQ(kBoxTriangles, alone.size());
  EXPECT_FLOAT_EQ(0.25f, alone[0][0].color[0]);
}

TEST_F(NodeRendering, MaterialColourOrGrayWithoutMaterial) {
  Owned<Scene> scene(With(VISTREL_NEW(Scene), {MakeShape(MakeBox(1, 1, 1), MakeAppearance(MakeMaterial(1, 0.5f, 0))),
                                               MakeShape(MakeBox(1, 1, 1), MakeAppearance(nullptr))}));
  const auto polygons = Draw(*scene);
  ASSERT_EQ(2 * kBoxTriangles, polygons.size());
  EXPECT_NEAR(1.0f, polygons[0][0].color[0], 1e-3);
  EXPECT_NEAR(0.5f, polygons[0][0].color[1], 1e-3);
  EXPECT_NEAR(0.0f, polygons[0][0].color[2], 1e-3);
  // An appearance without a material sets 128 / 255, about 0.502. That differs from the 0.25 set
  // by Draw, which a shape without an appearance keeps, and from the red and blue of the shape
  // before.
  for (int k = 0; k < 3; ++k) EXPECT_NEAR(128 / 255.0f, polygons[kBoxTriangles][0].color[k], 1e-3);
}

TEST_F(NodeRendering, UnderLightingTheMaterialGoesIntoGlMaterialState) {
  Material* material = MakeMaterial(0.2f, 0.4f, 0.6f);
  material->SetFloatProperty(L"AmbientIntensity", 0.3f);
  material->SetColorProperty(L"EmissiveColor", 0.1f, 0.2f, 0.3f);
  material->SetColorProperty(L"SpecularColor", 0.7f, 0.8f, 0.9f);
  material->SetFloatProperty(L"Shininess", 0.5f);
  Owned<Appearance> appearance(MakeAppearance(material));

  // Lighting must be on for the material to go to GL material state, and colour material off so
  // that the current colour cannot overwrite the values read back below.
  glEnable(GL_LIGHTING);
  glDisable(GL_COLOR_MATERIAL);
  glColor3f(0.25f, 0.25f, 0.25f);
  appearance->ApplyMaterial(dc);
  GLfloat v[4];
  glGetMaterialfv(GL_FRONT, GL_AMBIENT, v);
  // The ambient colour equals the diffuse one, and AmbientIntensity travels in its alpha instead
  // of scaling the colour. Exact comparison works because GL hands back the stored floats
  // unchanged.
  EXPECT_EQ((std::array<GLfloat, 4>{0.2f, 0.4f, 0.6f, 0.3f}), (std::array<GLfloat, 4>{v[0], v[1], v[2], v[3]}));
  glGetMaterialfv(GL_BACK, GL_DIFFUSE, v);
  EXPECT_EQ((std::array<GLfloat, 4>{0.2f, 0.4f, 0.6f, 1.0f}), (std::array<GLfloat, 4>{v[0], v[1], v[2], v[3]}));
  glGetMaterialfv(GL_FRONT, GL_EMISSION, v);
  EXPECT_EQ((std::array<GLfloat, 4>{0.1f, 0.2f, 0.3f, 1.0f}), (std::array<GLfloat, 4>{v[0], v[1], v[2], v[3]}));
  glGetMaterialfv(GL_FRONT, GL_SPECULAR, v);
  EXPECT_EQ((std::array<GLfloat, 4>{0.7f, 0.8f, 0.9f, 1.0f}), (std::array<GLfloat, 4>{v[0], v[1], v[2], v[3]}));
  glGetMaterialfv(GL_FRONT, GL_SHININESS, v);
  // Shininess 0.5 is scaled to GL's range of 0 to 128, which gives 64.
  EXPECT_FLOAT_EQ(64.0f, v[0]);
  glGetFloatv(GL_CURRENT_COLOR, v);
  EXPECT_FLOAT_EQ(0.25f, v[0]);  // colour material off: the current colour stays

  glEnable(GL_COLOR_MATERIAL);
  appearance->ApplyMaterial(dc);
  glGetFloatv(GL_CURRENT_COLOR, v);
  EXPECT_FLOAT_EQ(0.2f, v[0]);
  glDisable(GL_COLOR_MATERIAL);
  glDisable(GL_LIGHTING);

  // Without lighting no material state is touched.
  const GLfloat reset[4] = {0, 0, 0, 1};
  // The earlier calls left an emission of 0.1 red. Clearing it first makes a further write
  // visible, because ApplyMaterial would bring the 0.1 back.
  glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, reset);
  appearance->ApplyMaterial(dc);
  glGetMaterialfv(GL_FRONT, GL_EMISSION, v);
  EXPECT_FLOAT_EQ(0.0f, v[0]);
  glGetFloatv(GL_CURRENT_COLOR, v);
  EXPECT_FLOAT_EQ(0.2f, v[0]);
}

TEST_F(NodeRendering, ATexturedShapeBindsItsTextureOnlyWhileItIsDrawn) {
  const std::wstring url = TextureUrl("red_blue_4x4.bmp");
  Owned<Scene> scene(With(VISTREL_NEW(Scene),
                          {MakeShape(MakeBox(1, 1, 1), MakeAppearance(MakeMaterial(1, 1, 1), url.c_str())),
                           MakeShape(MakeBox(1, 1, 1), MakeAppearance(MakeMaterial(1, 1, 1), url.c_str()))}));
  const auto polygons = Draw(*scene);
  ASSERT_EQ(2 * kBoxTriangles, polygons.size());
  // The coordinate set by Draw is 7, so a value of at most 1 can only come from the solid itself.
  for (const auto& p : polygons) EXPECT_LE(p[0].texture[0], 1.0f);  // coordinates were emitted
  EXPECT_EQ(1u, OpenGL::GetTextureCount());                         // one texture for both shapes
  EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
  // Starts at -1 so that a query that wrote nothing cannot pass for an unbound texture.
  GLint bound = -1;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
  EXPECT_EQ(0, bound);
}

// A failing url is reported once, until the url or the page changes (the
// registry is emptied then), not again every frame.
TEST_F(NodeRendering, AFailingTextureLeavesTheSolidUntexturedAndIsReportedOnce) {
  Owned<Shape> shape(MakeShape(MakeBox(1, 1, 1), MakeAppearance(MakeMaterial(1, 1, 1), L"textures/missing.bmp")));
  ConsoleCapture console;
  const auto polygons = Draw(*shape);
  ASSERT_EQ(kBoxTriangles, polygons.size());
  // The 7 set by Draw survives, so the box was drawn without texture coordinates.
  EXPECT_FLOAT_EQ(7.0f, polygons[0][0].texture[0]);
  // One failed load prints two errors, one for the file and one for the texture that was not
  // assigned. The counts below therefore grow in steps of two: 2, 4, 6.
  EXPECT_EQ(2u, console.Count(WEXO_CONSOLE_ERROR));
  EXPECT_EQ(kBoxTriangles, Draw(*shape).size());
  EXPECT_EQ(2u, console.Count(WEXO_CONSOLE_ERROR)) << "tried again on the next frame";
  // The failure is remembered by url, and this memory is what keeps the second frame silent; no
  // texture is counted for it.
  EXPECT_TRUE(OpenGL::HasTextureFailed(L"textures/missing.bmp"));
  EXPECT_EQ(0u, OpenGL::GetTextureCount());

  // Another url is tried at once; an emptied registry (a new page) tries the first again.
  shape->GetAppearance()->GetTexture()->SetTextProperty(L"Url", L"textures/also_missing.bmp");
  Draw(*shape);
  EXPECT_EQ(4u, console.Count(WEXO_CONSOLE_ERROR));
  // Emptying the registry drops the remembered failures along with the textures, so the first url
  // is tried and reported again.
  OpenGL::DeleteAllTextures();
  EXPECT_FALSE(OpenGL::HasTextureFailed(L"textures/missing.bmp"));
  shape->GetAppearance()->GetTexture()->SetTextProperty(L"Url", L"textures/missing.bmp");
  Draw(*shape);
  EXPECT_EQ(6u, console.Count(WEXO_CONSOLE_ERROR));
}

TEST_F(NodeRendering, AnEmptyUrlAsksForNoTexture) {
  // The url pointer is not null, so MakeAppearance does attach a texture node; the case differs
  // from a shape without a texture.
  Owned<Shape> shape(MakeShape(MakeBox(1, 1, 1), MakeAppearance(MakeMaterial(1, 1, 1), L"")));
  ConsoleCapture console;
  EXPECT_EQ(kBoxTriangles, Draw(*shape).size());
  EXPECT_EQ(0u, console.Count());
}

}  // namespace
