// Meshes read from small pages and drawn in whole frames, checked pixel by
// pixel at the projected positions of points of the page; then the array
// cache, picking and the colours of lines and points.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "GlTestSupport.h"
#include "X3D/MeshNodes.h"
#include "X3D/X3DParser.h"
#include "render/MeshRendering.h"
#include "render/RenderDriver.h"
#include "render/ScenePicking.h"

namespace {

// The faces lie in z = 8, in front of the axis arrows (which end before z = 6).
const std::string kWhite = "<appearance><material diffuseColor='1 1 1'></material></appearance>";
const std::string kRedLook = "<appearance><material diffuseColor='1 0 0'></material></appearance>";
// Corners run counter-clockwise seen from +z, so the index order 0 1 2 3 shows its front to the
// viewer.
const std::string kSquarePoints = "<coordinate point='-4 -4 8, 4 -4 8, 4 4 8, -4 4 8'></coordinate>";

// Gives a test one World and one canvas size that last over its frames. A test writes a scene as
// markup, turns it into nodes with Read, draws it and then looks up pixels by scene position.
// Pixels come from the shared context, so they belong to the frame drawn last.
class MeshFrame : public GlTest {
protected:
  void SetUp() override {
    GlTest::SetUp();
    OpenGL::lightOrbitAngle = 0.0f;
    // Unlit, a face shows its plain material colour and can be compared directly; the tests about
    // shading switch lighting on again.
    world.SetLightingEnabled(false);
  }

  OwnedScene Read(const std::string& sceneContent) {
    namespace fs = std::filesystem;
    // The process id keeps test programs running at the same time out of one another's folder.
    const fs::path folder = fs::temp_directory_path() / ("vistrel-mesh-" + std::to_string(getpid()));
    fs::create_directories(folder);
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the parser opens the page.
    std::ofstream(folder / "page.htm") << "<html><body><x3d><scene>" << sceneContent << "</scene></x3d></body></html>";
    OwnedScene scene(VISTREL_NEW(Scene));
    const String modulePath(folder.wstring().c_str());
    EXPECT_TRUE(X3D::Parser::ReadWorld(modulePath, L"page.htm", scene.get()));
    // The folder goes as soon as the page is read, so a page must not refer to files beside it
    // that are needed at drawing time.
    fs::remove_all(folder);
    return scene;
  }

  void DrawFrame(Scene* scene) {
    OpenGL::DrawFrame(world, scene, dc, 512, 512, lastWidth, lastHeight);
    EXPECT_TRUE(NoGlError());
  }

  Rgb At(double x, double y, double z) { return PixelColor(SharedContext(), ProjectToWindow(x, y, z)); }

  // Whether the colour shows within a pixel of the point (lines and points are one pixel wide).
  bool ShowsNear(double x, double y, double z, Rgb color) {
    // Searches the 3 by 3 pixels around the projected point, because rounding can put a thin line
    // one pixel to the side.
    const WindowPoint centre = ProjectToWindow(x, y, z);
    for (int dy = -1; dy <= 1; ++dy) {
      for (int dx = -1; dx <= 1; ++dx) {
        if (Near(PixelColor(SharedContext(), {centre.x + dx, centre.y + dy}), color, 8)) return true;
      }
    }
    return false;
  }

  World world;
  int32_t lastWidth = 0, lastHeight = 0;
};

TEST_F(MeshFrame, AQuadIsFilledInItsMaterialColour) {
  OwnedScene scene = Read("<shape>" + kRedLook + "<indexedFaceSet coordIndex='0 1 2 3 -1'>" + kSquarePoints +
                          "</indexedFaceSet></shape>");
  DrawFrame(scene.get());
  // The centre and a point near each corner: (3.5, -3.5) lies in the triangle 0 1 2 and (-3.5,
  // 3.5) in 0 2 3, so a missing half is noticed.
  for (const auto& p : {std::array<double, 2>{0, 0}, {-3.5, -3.5}, {3.5, 3.5}, {-3.5, 3.5}, {3.5, -3.5}}) {
    EXPECT_TRUE(Near(At(p[0], p[1], 8), kRed)) << p[0] << ", " << p[1] << ": " << At(p[0], p[1], 8);
  }
  EXPECT_TRUE(Near(At(5, 5, 8), kBlack)) << At(5, 5, 8);
}

TEST_F(MeshFrame, TheNotchOfANonConvexFaceStaysEmpty) {
  // An L written from a corner whose fan would cover the notch (x > 0, y > 0).
  OwnedScene scene = Read("<shape>" + kRedLook + "<indexedFaceSet convex='false' coordIndex='0 1 2 3 4 5'>"
                          "<coordinate point='4 0 8, 0 0 8, 0 4 8, -4 4 8, -4 -4 8, 4 -4 8'></coordinate>"
                          "</indexedFaceSet></shape>");
  DrawFrame(scene.get());
  // A fan from the first corner would start with the triangle (4, 0), (0, 0), (0, 4), which covers
  // (1, 1).
  for (const auto& p : {std::array<double, 2>{1, 1}, {3, 3}, {1, 3}, {3, 1}}) {
    // The axis arrows may show through the notch; the face may not.
    EXPECT_FALSE(Near(At(p[0], p[1], 8), kRed, 60)) << "notch " << p[0] << ", " << p[1] << ": " << At(p[0], p[1], 8);
  }
  // One point in each part of the L, and two lying 0.5 inside the edges next to the notch.
  for (const auto& p : {std::array<double, 2>{-2, 2}, {2, -2}, {-2, -2}, {-0.5, 3.5}, {3.5, -0.5}}) {
    EXPECT_TRUE(Near(At(p[0], p[1], 8), kRed)) << "face " << p[0] << ", " << p[1] << ": " << At(p[0], p[1], 8);
  }
}

TEST_F(MeshFrame, ColoursPerFaceAndPerVertex) {
  // The faces meet along x = 0: corners 0 1 4 5 form the left half, which takes colour 0, and 1 2
  // 3 4 the right half with colour 1.
  OwnedScene scene = Read("<shape>" + kWhite + "<indexedFaceSet colorPerVertex='false' coordIndex='0 1 4 5 -1 1 2 3 4'>"
                          "<coordinate point='-4 -4 8, 0 -4 8, 4 -4 8, 4 4 8, 0 4 8, -4 4 8'></coordinate>"
                          "<color color='1 0 0, 0 0 1'></color></indexedFaceSet></shape>");
  DrawFrame(scene.get());
  EXPECT_TRUE(Near(At(-2, 0, 8), kRed)) << At(-2, 0, 8);
  EXPECT_TRUE(Near(At(2, 0, 8), kBlue)) << At(2, 0, 8);

  // Red, green, blue and white corners; split along 0-2, the centre is half red, half blue.
  scene = Read("<shape>" + kWhite + "<indexedFaceSet coordIndex='0 1 2 3'>" + kSquarePoints +
               "<color color='1 0 0, 0 1 0, 0 0 1, 1 1 1'></color></indexedFaceSet></shape>");
  DrawFrame(scene.get());
  EXPECT_TRUE(Near(At(0, 0, 8), {128, 0, 128}, 4)) << At(0, 0, 8);
  EXPECT_TRUE(Near(At(-3.9, -3.9, 8), kRed, 12)) << At(-3.9, -3.9, 8);
  // At 0.1 from the corner, green has a weight of 0.975, about 249 of 255, and red and blue share
  // the rest; the tolerance of 12 leaves room for that.
  EXPECT_TRUE(Near(At(3.9, -3.9, 8), kGreen, 12)) << At(3.9, -3.9, 8);
  EXPECT_TRUE(Near(At(-3.9, 3.9, 8), {255, 255, 255}, 12)) << At(-3.9, 3.9, 8);
}

// The front is the side from which the corners run counter-clockwise, or clockwise when ccw is
// false. A solid face is hidden from behind, so order and ccw cancel out when both are reversed;
// solid false shows either side.
TEST_F(MeshFrame, CcwAndSolidDecideWhichSideIsCulled) {
  struct Case {
    const char* name;
    const char* order;  // seen from the front (+z)
    const char* ccw;
    const char* solid;
    bool drawn;
  } cases[] = {
      {"CounterClockwise", "0 1 2 3", "true", "true", true},
      {"ClockwiseIsTheBack", "3 2 1 0", "true", "true", false},
      {"CcwFalseTurnsTheFrontRound", "0 1 2 3", "false", "true", false},
      {"CcwFalseClockwiseIsTheFront", "3 2 1 0", "false", "true", true},
      {"NotSolidShowsTheBack", "3 2 1 0", "true", "false", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OwnedScene scene = Read("<shape>" + kRedLook + "<indexedFaceSet ccw='" + c.ccw + "' solid='" + c.solid +
                            "' coordIndex='" + c.order + "'>" + kSquarePoints + "</indexedFaceSet></shape>");
    DrawFrame(scene.get());
    EXPECT_EQ(Near(At(2, 2, 8), kRed), c.drawn) << At(2, 2, 8);
  }
}

TEST_F(MeshFrame, ACreaseAngleSmoothsTheRidgeThatFlatShadingShows) {
  world.SetLightingEnabled(true);
  world.AddLightSource(VISTREL_NEW(LightSource, 10.0f, 0.0f, 10.0f, 0, 0, 0, 1, 1, 1, 0, 0, 0));
  // A roof with its ridge along y at x = 0: the halves lean 30 degrees to either side.
  auto roof = [&](const char* crease) {
    // The ridge rises 4 * tan 30 = 2.3094 above z = 8. The halves' normals are 60 degrees apart,
    // 1.047 radians, so a crease of 0 leaves the ridge sharp and 1.2 smooths it.
    return Read(std::string("<shape>") + kWhite + "<indexedFaceSet creaseAngle='" + crease +
                "' coordIndex='0 1 2 3 -1 1 4 5 2'>"
                "<coordinate point='-4 -4 8, 0 -4 10.3094, 0 4 10.3094, -4 4 8, 4 -4 8, 4 4 8'></coordinate>"
                "</indexedFaceSet></shape>");
  };
  auto brightness = [&](double x) {
    // The z follows the roof, so the projected point lies on its surface: x = -3 gives 8 + 2.3094
    // * 0.25 = 8.577.
    const Rgb c = At(x, 2, 8 + 2.3094 * (1 - std::abs(x) / 4));
    return c.r + c.g + c.b;
  };
  OwnedScene flat = roof("0");
  DrawFrame(flat.get());
  // Read before the smooth roof is drawn, since that frame replaces these pixels.
  const int flatLeft = brightness(-0.3), flatRight = brightness(0.3), flatFar = brightness(-3);
  EXPECT_GT(std::abs(flatLeft - flatRight), 60) << flatLeft << " " << flatRight;
  EXPECT_NEAR(flatLeft, flatFar, 6) << "a flat face is shaded evenly";

  OwnedScene smooth = roof("1.2");
  DrawFrame(smooth.get());
  const int smoothLeft = brightness(-0.3), smoothRight = brightness(0.3), smoothFar = brightness(-3);
  // At 0.3 to either side of the ridge both halves are close to the shared ridge normal, so their
  // shades nearly meet.
  EXPECT_LT(std::abs(smoothLeft - smoothRight), std::abs(flatLeft - flatRight) / 4) << "the ridge is smoothed";
  EXPECT_GT(std::abs(smoothLeft - smoothFar), 20) << "the shade runs across the face";
}

TEST_F(MeshFrame, ATexturedQuadFollowsItsTextureCoordinates) {
  const std::wstring url = TextureUrl("red_blue_4x4.bmp");
  // Copies the address character by character into a narrow string, which keeps it intact as long
  // as it is plain ASCII.
  const std::string texture = "<appearance><material diffuseColor='1 1 1'></material><imageTexture url='" +
                              std::string(url.begin(), url.end()) + "'></imageTexture></appearance>";
  struct Case {
    const char* points;
    // The second case swaps s between left and right. At x = -2, a quarter of the way across, s is
    // 0.25 in the first case and 0.75 in the second, which turns red into blue.
    Rgb left, right;
  } cases[] = {{"0 0, 1 0, 1 1, 0 1", kRed, kBlue}, {"1 0, 0 0, 0 1, 1 1", kBlue, kRed}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.points);
    OwnedScene scene = Read("<shape>" + texture + "<indexedFaceSet coordIndex='0 1 2 3'>" + kSquarePoints +
                            "<textureCoordinate point='" + c.points +
                            "'></textureCoordinate></indexedFaceSet></shape>");
    DrawFrame(scene.get());
    EXPECT_TRUE(Near(At(-2, 0, 8), c.left)) << At(-2, 0, 8);
    EXPECT_TRUE(Near(At(2, 0, 8), c.right)) << At(2, 0, 8);
  }
}

TEST_F(MeshFrame, LinesAndPointsAreDrawnUnlitInTheirColours) {
  world.SetLightingEnabled(true);  // they stay unlit all the same
  OwnedScene scene = Read(
      "<shape><indexedLineSet coordIndex='0 1 -1 2 3' colorPerVertex='false'>"
      "<coordinate point='-4 3 8, 4 3 8, -4 -3 8, 4 -3 8'></coordinate><color color='0 1 0, 0 0 1'></color>"
      "</indexedLineSet></shape>"
      "<shape><pointSet><coordinate point='3 0 8, -3 0 8'></coordinate><color color='1 0 0, 1 1 0'></color>"
      "</pointSet></shape>");
  DrawFrame(scene.get());
  EXPECT_TRUE(ShowsNear(0, 3, 8, kGreen));
  EXPECT_TRUE(ShowsNear(-2, 3, 8, kGreen));
  EXPECT_TRUE(ShowsNear(2, -3, 8, kBlue));
  EXPECT_TRUE(ShowsNear(3, 0, 8, kRed));
  EXPECT_TRUE(ShowsNear(-3, 0, 8, {255, 255, 0}));
  // Halfway between the upper line and the points: green here would mean that the outline was
  // filled.
  EXPECT_FALSE(ShowsNear(0, 1.5, 8, kGreen));
}

TEST_F(MeshFrame, LinesWithoutColoursTakeTheEmissiveColourElseWhite) {
  OwnedScene scene = Read("<shape>" + kRedLook + "<indexedLineSet coordIndex='0 1'>"
                          "<coordinate point='-4 3 8, 4 3 8'></coordinate></indexedLineSet></shape>"
                          "<shape><indexedLineSet coordIndex='0 1'>"
                          "<coordinate point='-4 -3 8, 4 -3 8'></coordinate></indexedLineSet></shape>");
  auto* shape = dynamic_cast<Shape*>(scene->GetChildren().at(0));
  ASSERT_NE(shape, nullptr);
  // Blue differs from the red diffuse colour, so the line shows which of the two it takes. The
  // second shape has no appearance at all and falls back to white.
  shape->GetAppearance()->GetMaterial()->SetColorProperty(L"EmissiveColor", 0, 0, 1);
  DrawFrame(scene.get());
  EXPECT_TRUE(ShowsNear(0, 3, 8, kBlue));
  EXPECT_TRUE(ShowsNear(0, -3, 8, {255, 255, 255}));
}

TEST_F(MeshFrame, BadFacesAreLeftOutAndTheGoodOnesDrawn) {
  // Of the four faces only 1 2 3 4 can be drawn: the first uses point 5, whose z is not a number,
  // and the last two have the indices 99 and -7.
  OwnedScene scene = Read("<shape>" + kRedLook +
                          "<indexedFaceSet coordIndex='0 1 4 5 -1 1 2 3 4 -1 0 1 99 -1 0 -7 2'>"
                          "<coordinate point='-4 -4 8, 0 -4 8, 4 -4 8, 4 4 8, 0 4 8, -4 4 NaN'></coordinate>"
                          "</indexedFaceSet></shape>");
  DrawFrame(scene.get());
  EXPECT_FALSE(Near(At(-2, 0, 8), kRed, 60)) << "the face through the point that is not a number";
  EXPECT_TRUE(Near(At(2, 0, 8), kRed)) << At(2, 0, 8);
}

TEST_F(MeshFrame, ArraysAreBuiltOncePerChangeAndForgottenWithTheMesh) {
  OwnedScene scene = Read("<shape>" + kRedLook + "<indexedFaceSet coordIndex='0 1 2 3'>" + kSquarePoints +
                          "</indexedFaceSet></shape>");
  auto* mesh = dynamic_cast<IndexedFaceSet*>(dynamic_cast<Shape*>(scene->GetChildren().at(0))->GetGeometry());
  ASSERT_NE(mesh, nullptr);
  OpenGL::MeshArrayCache& cache = OpenGL::MeshCache();
  // The cache is shared with whatever else was drawn in this process, so builds and entries are
  // compared with their earlier counts.
  const uint64_t builds = cache.BuildCount();
  DrawFrame(scene.get());
  DrawFrame(scene.get());
  EXPECT_EQ(cache.BuildCount(), builds + 1);

  // A flag written in place, as the grid writes it.
  mesh->FindProperty(L"Ccw")->w1.u = 0;
  DrawFrame(scene.get());
  EXPECT_EQ(cache.BuildCount(), builds + 2);
  EXPECT_FALSE(Near(At(2, 2, 8), kRed, 60)) << "turned round and culled";

  mesh->GetCoordinate()->SetValues({-4, -4, 8, 4, -4, 8, 4, 4, 8, -4, 4, 8});
  // Points and flag both change before the next frame, and together they cost one build; the
  // second frame reuses it.
  mesh->FindProperty(L"Ccw")->w1.u = 1;
  DrawFrame(scene.get());
  DrawFrame(scene.get());
  EXPECT_EQ(cache.BuildCount(), builds + 3);
  EXPECT_TRUE(Near(At(2, 2, 8), kRed));

  const size_t entries = cache.Size();
  // Frees the mesh along with the scene, so mesh must not be used after this; its cache entry has
  // to go too, or it would refer to a dead node.
  scene.reset();
  EXPECT_EQ(cache.Size(), entries - 1);
}

TEST_F(MeshFrame, AMeshIsPickedWhereItIsDrawn) {
  OwnedScene scene = Read("<shape>" + kRedLook + "<indexedFaceSet convex='false' coordIndex='0 1 2 3 4 5'>"
                          "<coordinate point='4 0 8, 0 0 8, 0 4 8, -4 4 8, -4 -4 8, 4 -4 8'></coordinate>"
                          "</indexedFaceSet></shape>");
  DrawFrame(scene.get());
  auto* shape = dynamic_cast<Shape*>(scene->GetChildren().at(0));
  const WindowPoint onFace = ProjectToWindow(-2, -2, 8);
  // Inside the bounds of the mesh but outside the face, so a pick that tested the bounding box
  // alone would wrongly return the shape.
  const WindowPoint inNotch = ProjectToWindow(2, 2, 8);
  const OpenGL::ViewCamera camera;
  // Picking counts rows from the opposite edge of the 512-row canvas, so row 0 becomes 511 and row
  // 511 becomes 0.
  EXPECT_EQ(OpenGL::PickShape(*scene, world, camera, 512, 512, onFace.x, 511 - onFace.y), shape);
  EXPECT_EQ(OpenGL::PickShape(*scene, world, camera, 512, 512, inNotch.x, 511 - inNotch.y), nullptr);
}

}  // namespace
