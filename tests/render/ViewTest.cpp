// The camera's view offscreen: its projection agrees with its own arithmetic,
// perspective keeps the start page, picking finds the shape under a pixel, Fit all
// frames the scene, the highlight leaves no state behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "GlTestSupport.h"
#include "SceneBuilders.h"
#include "X3D/SceneBounds.h"
#include "render/RenderDriver.h"
#include "render/ScenePicking.h"

namespace {

// The start page's five solids where the page puts them, each in its own colour.
struct PlacedSolid {
  float tx, ty, tz, sy;
  float r, g, b;
};
constexpr PlacedSolid kStartPage[] = {
    {-4, 0, -3, 1, 1, 0, 0},      // box, back left
    {4, 0, -3, 1.5f, 0, 1, 0},    // cone, back right
    {-4, 0, 3, 0.75f, 0, 0, 1},   // cylinder, front left
    {4, 0, 3, 1, 1, 1, 0},        // sphere, front right
    {0, 0, 0, 0.6f, 1, 0, 1},     // small box, centre (uniform scale 0.6)
};

X3DSpatialGeometryNode* StartPageGeometry(int index) {
  switch (index) {
    case 1: return VISTREL_NEW(Cone);
    case 2: return VISTREL_NEW(Cylinder);
    case 3: return VISTREL_NEW(Sphere);
    default: return VISTREL_NEW(Box);
  }
}

OwnedScene StartPageScene(std::vector<Shape*>* shapes) {
  OwnedScene scene(VISTREL_NEW(Scene));
  for (int i = 0; i < 5; ++i) {
    const PlacedSolid& s = kStartPage[i];
    const float sx = i == 4 ? 0.6f : 1.0f;
    Shape* shape = MakeShape(StartPageGeometry(i), MakeAppearance(MakeMaterial(s.r, s.g, s.b)));
    scene->AddChild(With(MakeTransform(sx, s.sy, sx, s.tx, s.ty, s.tz), {shape}));
    if (shapes != nullptr) shapes->push_back(shape);
  }
  return scene;
}

class View : public GlTest {
protected:
  void Draw(Scene* scene, int32_t width = 512, int32_t height = 512) {
    world.SetProjectionChanged(true);
    OpenGL::DrawFrame(world, camera, scene, dc, width, height, lastWidth, lastHeight);
  }
  // The window pixel of a world point by the camera's own arithmetic.
  WindowPoint ByCamera(const float point[3], int32_t width = 512, int32_t height = 512) const {
    float view[3];
    camera.ToView(point, view);
    double hx = 0, hy = 0;
    OpenGL::ViewHalfExtents(width, height, world.GetZoom(), hx, hy);
    return {static_cast<int>(std::lround((view[0] / hx + 1) * width / 2)),
            static_cast<int>(std::lround((view[1] / hy + 1) * height / 2))};
  }

  World world;
  OpenGL::ViewCamera camera;
  int32_t lastWidth = 0, lastHeight = 0;
};

TEST(ViewHalfExtents, TheShorterSideKeepsTenOverZoom) {
  struct Case {
    int32_t width, height;
    float zoom;
    double halfWidth, halfHeight;
  };
  for (const Case& c : {Case{512, 512, 1, 10, 10}, Case{800, 400, 1, 20, 10}, Case{400, 800, 2, 5, 10},
                        Case{300, 0, 1, 10, 10}, Case{0, 0, 0.5f, 20, 20}}) {
    double hx = 0, hy = 0;
    OpenGL::ViewHalfExtents(c.width, c.height, c.zoom, hx, hy);
    EXPECT_DOUBLE_EQ(hx, c.halfWidth) << c.width << " x " << c.height;
    EXPECT_DOUBLE_EQ(hy, c.halfHeight) << c.width << " x " << c.height;
  }
}

TEST(ViewCamera, OrbitClampsTheTiltShortOfThePoles) {
  OpenGL::ViewCamera camera;
  camera.Orbit(30, 100);
  EXPECT_FLOAT_EQ(camera.turn, 15.0f);
  EXPECT_FLOAT_EQ(camera.tilt, OpenGL::kMaximumTilt);
  camera.Orbit(0, -500);
  EXPECT_FLOAT_EQ(camera.tilt, -OpenGL::kMaximumTilt);
}

TEST(ViewCamera, MovingThePivotKeepsEveryPointInPlace) {
  OpenGL::ViewCamera camera;
  camera.Orbit(40, 20);
  const float point[3] = {3, -2, 7};
  float before[3], after[3];
  camera.ToView(point, before);
  const float pivot[3] = {1, 2, 3};
  camera.MovePivot(pivot);
  camera.ToView(point, after);
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(before[i], after[i], 1e-4) << i;
}

// The matrix the frame sets up and the camera's arithmetic (used by pan, zoom
// and Fit all) put points on the same pixel, for moved cameras and both aspects.
TEST_F(View, TheProjectionMatchesTheCameraArithmetic) {
  camera.Orbit(70, 25);
  const float pivot[3] = {2, 1, -1};
  camera.MovePivot(pivot);
  camera.shift[0] += 1.5f;
  camera.shift[1] -= 2.0f;
  world.SetZoom(1.5f);
  const float points[][3] = {{0, 0, 0}, {4, 0, 3}, {-4, 2, -3}, {1, -5, 2}};
  for (const auto& point : points) {
    OpenGL::SetFrameProjection(world, camera, 512, 512);
    const WindowPoint gl = ProjectToWindow(point[0], point[1], point[2]);
    const WindowPoint mine = ByCamera(point);
    EXPECT_NEAR(gl.x, mine.x, 1) << point[0] << ", " << point[1] << ", " << point[2];
    EXPECT_NEAR(gl.y, mine.y, 1);
  }
}

// In perspective every start-page solid is drawn, the ones behind the origin too.
TEST_F(View, PerspectiveDrawsEveryStartPageSolid) {
  world.SetLightingEnabled(false);
  OwnedScene scene = StartPageScene(nullptr);
  for (bool orthographic : {true, false}) {
    world.SetOrthographic(orthographic);
    Draw(scene.get());
    for (const PlacedSolid& s : kStartPage) {
      const float center[3] = {s.tx, s.ty, s.tz};
      const WindowPoint at = ProjectToWindow(center[0], center[1], center[2]);
      const Rgb colour = PixelColor(SharedContext(), at);
      EXPECT_TRUE(Near(colour, {static_cast<int>(s.r * 255), static_cast<int>(s.g * 255), static_cast<int>(s.b * 255)},
                       40))
          << s.tx << ", " << s.tz << (orthographic ? " orthographic" : " perspective") << ": " << colour;
    }
  }
}

// A pixel on each solid names that solid; the background and outside name none.
TEST_F(View, PickingFindsTheShapeUnderThePixel) {
  std::vector<Shape*> shapes;
  OwnedScene scene = StartPageScene(&shapes);
  for (float turn : {0.0f, 120.0f}) {
    camera.Orbit(turn, 0);
    for (size_t i = 0; i < shapes.size(); ++i) {
      const PlacedSolid& s = kStartPage[i];
      const float center[3] = {s.tx, s.ty + 0.3f, s.tz};  // above the axis arrows
      const WindowPoint at = ByCamera(center);
      EXPECT_EQ(shapes[i], OpenGL::PickShape(*scene, world, camera, 512, 512, at.x, 511 - at.y))
          << "shape " << i << " turned by " << turn;
    }
    EXPECT_EQ(nullptr, OpenGL::PickShape(*scene, world, camera, 512, 512, 5, 5));
    EXPECT_EQ(nullptr, OpenGL::PickShape(*scene, world, camera, 512, 512, 600, 10));
  }
}

TEST_F(View, FitAllFramesTheBoxWithItsMargin) {
  OwnedScene scene = StartPageScene(nullptr);
  const BoundingBox box = SceneBounds(*scene);
  for (bool orthographic : {true, false}) {
    world.SetOrthographic(orthographic);
    camera = OpenGL::ViewCamera();
    camera.Orbit(33, 10);
    world.SetZoom(OpenGL::FitBox(camera, box, 800, 400, orthographic, 0.1f));
    double hx = 0, hy = 0;
    OpenGL::ViewHalfExtents(800, 400, world.GetZoom(), hx, hy);
    Offscreen::Context wide(800, 400);
    OpenGL::SetFrameProjection(world, camera, 800, 400);
    double reach = 0;
    for (int corner = 0; corner < 8; ++corner) {
      const WindowPoint p = ProjectToWindow((corner & 1) ? box.max[0] : box.min[0],
                                            (corner & 2) ? box.max[1] : box.min[1],
                                            (corner & 4) ? box.max[2] : box.min[2]);
      const double ndcX = p.x * 2.0 / 800 - 1, ndcY = p.y * 2.0 / 400 - 1;
      reach = std::max({reach, std::fabs(ndcX), std::fabs(ndcY)});
    }
    EXPECT_LE(reach, 0.91) << (orthographic ? "orthographic" : "perspective");
    EXPECT_GE(reach, 0.88) << (orthographic ? "orthographic" : "perspective");
    SharedContext().MakeCurrent();
  }
}

TEST_F(View, TheOutlineLeavesTheNextFrameAsItWas) {
  OwnedScene scene = StartPageScene(nullptr);
  Draw(scene.get());
  const std::vector<uint8_t> first = SharedContext().Pixels();
  BoundingBox box = SceneBounds(*scene);
  OpenGL::DrawBoxOutline(box);
  EXPECT_NE(first, SharedContext().Pixels());
  OpenGL::lightOrbitAngle -= 0.5f;  // the same light position as the first frame
  Draw(scene.get());
  EXPECT_EQ(first, SharedContext().Pixels());
}

}  // namespace
