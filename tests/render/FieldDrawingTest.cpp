// The fields real scenes set, as the frame draws them: primitive sizes and
// parts, "Solid", the transform's full matrix, transparency and emission.
// Pixels are read at computed points of a front view (no tilt, no turn), where
// a world point (x, y) lies straight over its pixel.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <ostream>
#include <vector>

#include "GlTestSupport.h"
#include "SceneBuilders.h"
#include "X3D/SceneBounds.h"
#include "render/RenderDriver.h"
#include "render/ScenePicking.h"

namespace {

constexpr int kCanvas = 512;
constexpr float kQuarterTurn = 1.5707963f;

OpenGL::ViewCamera FrontView() {
  OpenGL::ViewCamera camera;
  camera.tilt = 0.0f;
  camera.turn = 0.0f;
  return camera;
}

class FieldDrawing : public GlTest {
protected:
  void DrawFrontView(Scene* scene, bool lighting = false) {
    world.SetLightingEnabled(lighting);
    int32_t lastWidth = 0, lastHeight = 0;
    OpenGL::lightOrbitAngle = 0.0f;
    OpenGL::DrawFrame(world, FrontView(), scene, dc, kCanvas, kCanvas, lastWidth, lastHeight);
    EXPECT_TRUE(NoGlError());
  }

  Rgb At(double x, double y, double z = 0) { return PixelColor(SharedContext(), ProjectToWindow(x, y, z)); }

  World world;
};

Shape* RedShape(X3DSpatialGeometryNode* geometry) { return MakeShape(geometry, MakeAppearance(MakeMaterial(1, 0, 0))); }

// A transform at (4, 4, 0), clear of the axis arrows, turned by the rotation.
Transform* Placed(Shape* shape, const SFRotation& rotation) {
  Transform* transform = MakeTransform(1, 1, 1, 4, 4, 0);
  transform->SetRotationProperty(L"Rotation", rotation.x, rotation.y, rotation.z, rotation.angle);
  return With(transform, {shape});
}

struct SilhouetteCase {
  const char* name;
  std::function<X3DSpatialGeometryNode*()> make;
  SFRotation rotation;
  std::vector<std::array<float, 2>> red;    // offsets from (4, 4) that show the solid
  std::vector<std::array<float, 2>> black;  // offsets that show the background
};

std::ostream& operator<<(std::ostream& out, const SilhouetteCase& c) { return out << c.name; }

constexpr SFRotation kNoTurn{0, 0, 1, 0};
constexpr SFRotation kHalfAboutY{0, 1, 0, kQuarterTurn};
constexpr SFRotation kBottomToViewer{1, 0, 0, -kQuarterTurn};  // the solid's -y towards +z
constexpr SFRotation kTopToViewer{1, 0, 0, kQuarterTurn};

X3DSpatialGeometryNode* BoxOfSize(float x, float y, float z) { return MakeBox(x, y, z); }

X3DSpatialGeometryNode* SphereOfRadius(float radius) {
  Sphere* sphere = VISTREL_NEW(Sphere);
  sphere->SetFloatProperty(L"Radius", radius);
  return sphere;
}

X3DSpatialGeometryNode* ConeWith(bool side, bool bottom, bool solid) {
  Cone* cone = VISTREL_NEW(Cone);
  cone->SetBoolProperty(L"Side", side);
  cone->SetBoolProperty(L"Bottom", bottom);
  cone->SetBoolProperty(L"Solid", solid);
  return cone;
}

X3DSpatialGeometryNode* CylinderWith(bool top, bool solid) {
  Cylinder* cylinder = VISTREL_NEW(Cylinder);
  cylinder->SetFloatProperty(L"Radius", 0.5f);
  cylinder->SetFloatProperty(L"Height", 3);
  cylinder->SetBoolProperty(L"Top", top);
  cylinder->SetBoolProperty(L"Solid", solid);
  return cylinder;
}

const SilhouetteCase kSilhouettes[] = {
    {"BoxOfSize123", [] { return BoxOfSize(1, 2, 3); }, kNoTurn, {{0, 0}, {0.4f, 0.9f}, {-0.4f, -0.9f}},
     {{0.6f, 0}, {0, 1.1f}, {-0.6f, 0}, {0, -1.1f}}},
    {"BoxTurnedAboutYShowsItsDepth", [] { return BoxOfSize(1, 2, 3); }, kHalfAboutY, {{1.4f, 0}, {-1.4f, 0.9f}},
     {{1.6f, 0}, {0, 1.1f}}},
    {"SphereOfRadiusHalf", [] { return SphereOfRadius(0.5f); }, kNoTurn, {{0.45f, 0}, {0, -0.45f}, {0.3f, 0.3f}},
     {{0.55f, 0}, {0, 0.55f}, {0.4f, 0.4f}}},
    // Seen from below: the base faces the viewer, the side's outside faces away.
    {"ConeBaseAlone", [] { return ConeWith(false, true, true); }, kBottomToViewer, {{0.5f, 0}, {0, -0.9f}},
     {{1.1f, 0}}},
    {"ConeSideAloneIsCulledFromBelow", [] { return ConeWith(true, false, true); }, kBottomToViewer, {},
     {{0.5f, 0}, {0, 0.5f}}},
    {"ConeSideNotSolidShowsItsInside", [] { return ConeWith(true, false, false); }, kBottomToViewer,
     {{0.5f, 0}, {0, 0.5f}}, {{1.1f, 0}}},
    // Seen along the axis from the top: the side is edge-on, the bottom cap faces away.
    {"CylinderWithTop", [] { return CylinderWith(true, true); }, kTopToViewer, {{0.3f, 0}, {0, 0.3f}}, {{0.6f, 0}}},
    {"CylinderWithoutTopIsOpen", [] { return CylinderWith(false, true); }, kTopToViewer, {}, {{0.3f, 0}, {0, 0.3f}}},
    {"CylinderWithoutTopNotSolidShowsItsBottomFromInside", [] { return CylinderWith(false, false); }, kTopToViewer,
     {{0.3f, 0}, {0, 0.3f}}, {{0.6f, 0}}},
};

class Silhouettes : public FieldDrawing, public testing::WithParamInterface<SilhouetteCase> {};

TEST_P(Silhouettes, ShowTheSolidExactlyWhereItsFieldsPutIt) {
  const SilhouetteCase& c = GetParam();
  OwnedScene scene(With(VISTREL_NEW(Scene), {Placed(RedShape(c.make()), c.rotation)}));
  DrawFrontView(scene.get());
  for (const auto& offset : c.red) {
    EXPECT_TRUE(Near(At(4 + offset[0], 4 + offset[1]), kRed)) << offset[0] << ", " << offset[1];
  }
  for (const auto& offset : c.black) {
    EXPECT_TRUE(Near(At(4 + offset[0], 4 + offset[1]), kBlack)) << offset[0] << ", " << offset[1];
  }
  EXPECT_TRUE(glIsEnabled(GL_CULL_FACE)) << "culling left off after the scene";
  GLboolean twoSided = GL_TRUE;
  glGetBooleanv(GL_LIGHT_MODEL_TWO_SIDE, &twoSided);
  EXPECT_FALSE(twoSided) << "two-sided lighting left on after the scene";
}

INSTANTIATE_TEST_SUITE_P(Fields, Silhouettes, testing::ValuesIn(kSilhouettes),
                         [](const testing::TestParamInfo<SilhouetteCase>& info) { return info.param.name; });

// ---- the transform's order ----------------------------------------------------

using Point = std::array<double, 3>;

// Rodrigues' formula about a unit axis.
Point Rotated(const Point& p, const SFRotation& r) {
  const double length = std::sqrt(double{r.x} * r.x + double{r.y} * r.y + double{r.z} * r.z);
  const Point k{r.x / length, r.y / length, r.z / length};
  const double c = std::cos(r.angle), s = std::sin(r.angle);
  const double dot = k[0] * p[0] + k[1] * p[1] + k[2] * p[2];
  const Point cross{k[1] * p[2] - k[2] * p[1], k[2] * p[0] - k[0] * p[2], k[0] * p[1] - k[1] * p[0]};
  Point out;
  for (int i = 0; i < 3; ++i) out[i] = p[i] * c + cross[i] * s + k[i] * dot * (1 - c);
  return out;
}

Point Moved(const Point& p, const SFVec3f& by, double sign = 1) {
  return {p[0] + sign * by.x, p[1] + sign * by.y, p[2] + sign * by.z};
}

// T · C · R · SR · S · −SR · −C, applied to p from the right, one step at a time.
Point PlacedByFields(const Point& p, const SFVec3f& t, const SFVec3f& c, const SFRotation& r, const SFVec3f& s,
             const SFRotation& sr) {
  Point q = Moved(p, c, -1);
  q = Rotated(q, {sr.x, sr.y, sr.z, -sr.angle});
  q = {q[0] * s.x, q[1] * s.y, q[2] * s.z};
  q = Rotated(q, sr);
  q = Rotated(q, r);
  return Moved(Moved(q, c), t);
}

TEST_F(FieldDrawing, ATransformPlacesItsChildrenInTheOrderOfItsFields) {
  const SFVec3f t{4, 3, 0}, c{0.5f, 0, 0}, s{2, 1, 1};
  const SFRotation r{0, 0, 1, kQuarterTurn}, sr{0, 0, 1, 0.7853982f};
  const Point local{1, 0.5, 0};
  const Point expected = PlacedByFields(local, t, c, r, s, sr);
  const Point withoutCenterAndOrientation = PlacedByFields(local, t, {0, 0, 0}, r, s, {0, 0, 1, 0});
  ASSERT_GT(std::hypot(expected[0] - withoutCenterAndOrientation[0], expected[1] - withoutCenterAndOrientation[1]),
            0.5);

  // A small marker box at the local point, inside the transform.
  Shape* marker = RedShape(MakeBox(0.2f, 0.2f, 0.2f));
  Transform* transform = MakeTransform(s.x, s.y, s.z, t.x, t.y, t.z);
  transform->SetVectorProperty(L"Center", c.x, c.y, c.z);
  transform->SetRotationProperty(L"Rotation", r.x, r.y, r.z, r.angle);
  transform->SetRotationProperty(L"ScaleOrientation", sr.x, sr.y, sr.z, sr.angle);
  Transform* offset = MakeTransform(1, 1, 1, static_cast<float>(local[0]), static_cast<float>(local[1]), 0);
  OwnedScene scene(With(VISTREL_NEW(Scene), {With(transform, {With(offset, {marker})})}));

  DrawFrontView(scene.get());
  EXPECT_TRUE(Near(At(expected[0], expected[1]), kRed)) << expected[0] << ", " << expected[1];
  EXPECT_TRUE(Near(At(withoutCenterAndOrientation[0], withoutCenterAndOrientation[1]), kBlack));

  // The bounds and picking follow the same matrix.
  float center[3];
  SceneBounds(*scene).Center(center);
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(center[i], expected[i], 1e-4) << i;
  const WindowPoint pixel = ProjectToWindow(expected[0], expected[1], expected[2]);
  EXPECT_EQ(OpenGL::PickShape(*scene, world, FrontView(), kCanvas, kCanvas, pixel.x, kCanvas - 1 - pixel.y), marker);
  const WindowPoint miss = ProjectToWindow(withoutCenterAndOrientation[0], withoutCenterAndOrientation[1], 0);
  EXPECT_EQ(OpenGL::PickShape(*scene, world, FrontView(), kCanvas, kCanvas, miss.x, kCanvas - 1 - miss.y), nullptr);
}

// ---- material -----------------------------------------------------------------

Transform* BoxAt(float x, float y, float z, float size, Material* material) {
  return With(MakeTransform(1, 1, 1, x, y, z), {MakeShape(MakeBox(size, size, 0.5f), MakeAppearance(material))});
}

// The transparent box comes first in the scene and in front: it is still
// blended over the opaque one, so it was drawn after it.
TEST_F(FieldDrawing, ATransparentShapeIsBlendedOverTheOpaqueOnesBehindIt) {
  Material* glass = MakeMaterial(0, 0, 1);
  glass->SetFloatProperty(L"Transparency", 0.25f);
  OwnedScene scene(With(VISTREL_NEW(Scene), {BoxAt(4, 4, 1, 3, glass), BoxAt(4, 4, -1, 1, MakeMaterial(1, 0, 0))}));
  DrawFrontView(scene.get());
  EXPECT_TRUE(Near(At(4, 4), {64, 0, 191})) << "over the red box";  // 0.75 blue + 0.25 red
  EXPECT_TRUE(Near(At(5.2, 4), {0, 0, 191})) << "over the background";
  GLboolean depthWrites = GL_FALSE;
  glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrites);
  EXPECT_TRUE(depthWrites) << "depth writes left off after the scene";
  EXPECT_FALSE(glIsEnabled(GL_BLEND)) << "blending left on after the scene";

  // Nothing transparent: opaque as before.
  glass->SetFloatProperty(L"Transparency", 0);
  DrawFrontView(scene.get());
  EXPECT_TRUE(Near(At(4, 4), {0, 0, 255}));
}

// A black surface that glows green shows its glow alone, whatever the lights do.
TEST_F(FieldDrawing, AnEmissiveColourShowsOnAShapeThatReflectsNothing) {
  Material* glowing = MakeMaterial(0, 0, 0);
  glowing->SetColorProperty(L"EmissiveColor", 0, 1, 0);
  OwnedScene scene(With(VISTREL_NEW(Scene), {BoxAt(4, 4, 0, 1, glowing), BoxAt(-4, 4, 0, 1, MakeMaterial(0, 0, 0))}));
  DrawFrontView(scene.get(), true);
  EXPECT_TRUE(Near(At(4, 4), {0, 255, 0})) << At(4, 4).r << " " << At(4, 4).g << " " << At(4, 4).b;
  EXPECT_TRUE(Near(At(-4, 4), kBlack));
}

}  // namespace
