// The page's viewpoint, headlight, lights and background in real frames,
// checked by pixels at positions computed here: where a viewpoint puts two
// boxes, which side a light brightens, how a point light falls off and where a
// spot's cone ends, which group a light reaches, and the sky's clear colour.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "ConsoleCapture.h"
#include "GlTestSupport.h"
#include "SceneBuilders.h"
#include "X3D/EnvironmentNodes.h"
#include "X3D/TransformMatrix.h"
#include "render/LightScope.h"
#include "render/PageView.h"
#include "render/RenderDriver.h"

namespace {

constexpr float kPi = 3.14159265f;
// The canvas is square, so one mapping serves columns and rows alike, and Column can be used for
// both.
constexpr int kSize = 512;

Shape* ColouredBox(float size, float r, float g, float b) {
  return MakeShape(MakeBox(size, size, size), MakeAppearance(MakeMaterial(r, g, b)));
}

// Mid grey leaves the channels room to get brighter before they stop at 255, so differences in
// light stay measurable.
Shape* GreySphere(float radius) {
  Sphere* sphere = VISTREL_NEW(Sphere);
  sphere->SetFloatProperty(L"Radius", radius);
  return MakeShape(sphere, MakeAppearance(MakeMaterial(0.5f, 0.5f, 0.5f)));
}

Transform* At(float x, float y, float z) { return MakeTransform(1, 1, 1, x, y, z); }

// The new light belongs to no scene until the caller adds it to one. Without a DEF name it stays
// unnamed, and a console message can then name it only by its type.
template <typename Light>
Light* MakeLight(const wchar_t* def = nullptr) {
  Light* light = VISTREL_NEW(Light);
  if (def != nullptr) light->SetDefName(def);
  return light;
}

// The window column (or row, y up) of an orthographic point at zoom 1 seen
// straight down -z. The axis arrows run along the axes: probes stay off them.
int Column(float x) { return static_cast<int>(std::lround((x / 10.0f + 1) * kSize / 2)); }

// The sum runs from 0 to 765. Thresholds in this file are written as 3 * n, which means n steps
// per channel on average.
int Brightness(Rgb c) { return c.r + c.g + c.b; }

class EnvironmentFrame : public GlTest {
protected:
  // A frame as the viewer's first one: the page's view applied first.
  void Draw(Scene* scene) {
    // Set before each frame and not just once, so that the second Draw of a test takes the same
    // path as its first.
    world.SetProjectionChanged(true);
    OpenGL::DrawFrame(world, camera, scene, dc, kSize, kSize, lastWidth, lastHeight);
    EXPECT_TRUE(NoGlError());
  }
  // Looks straight down -z, so a point's column is Column(x).
  void LookStraight() {
    // Column holds only for this view: with any turn or tilt, the depth of a point would shift it
    // in the window as well.
    camera.turn = 0;
    camera.tilt = 0;
  }
  Rgb Pixel(int x, int y) { return PixelColor(SharedContext(), {x, y}); }

  // googletest builds a new fixture for each test, so world and camera start fresh there but carry
  // over between the Draw calls of one test. The last size starts at 0 x 0 and so differs from the
  // canvas at the first frame.
  World world;
  OpenGL::ViewCamera camera;
  int32_t lastWidth = 0, lastHeight = 0;
};

// ---- Viewpoint -----------------------------------------------------------------

struct ViewpointCase {
  const char* name;
  SFVec3f position;   // in the parent transform
  SFRotation orientation;
  SFVec3f parentMove;  // the parent transform's translation
  float fieldOfView;
  // The camera's axes in the world, worked out by hand from the orientation.
  SFVec3f right, up, forward;
  // The angle of 0 makes this no turn at all, so cases without a turned parent can leave the field
  // out.
  SFRotation parentTurn{0, 0, 1, 0};  // the parent transform's rotation, about its centre at the origin
};

// The expected axes come from turning right (1, 0, 0), up (0, 1, 0) and forward (0, 0, -1) by the
// orientation, then by the parent's turn. A quarter turn about y takes forward to (-1, 0, 0) and
// right to (0, 0, -1). In the moved group, (10, 0, -5) plus (0, 0, 5) is again the eye (10, 0, 0).
// An axis of length 4 must act like one of length 1.
const ViewpointCase kViewpointCases[] = {
    {"Default", {0, 0, 10}, {0, 0, 1, 0}, {0, 0, 0}, kPi / 4, {1, 0, 0}, {0, 1, 0}, {0, 0, -1}},
    {"FromPlusX", {10, 0, 0}, {0, 1, 0, kPi / 2}, {0, 0, 0}, kPi / 4, {0, 0, -1}, {0, 1, 0}, {-1, 0, 0}},
    {"FromPlusXInsideAMovedGroup", {10, 0, -5}, {0, 1, 0, kPi / 2}, {0, 0, 5}, kPi / 4, {0, 0, -1}, {0, 1, 0},
     {-1, 0, 0}},
    {"RolledAQuarterTurn", {0, 0, 10}, {0, 0, 1, kPi / 2}, {0, 0, 0}, kPi / 4, {0, 1, 0}, {-1, 0, 0}, {0, 0, -1}},
    {"LookingStraightDown", {0, 10, 0}, {1, 0, 0, -kPi / 2}, {0, 0, 0}, kPi / 4, {1, 0, 0}, {0, 0, -1}, {0, -1, 0}},
    {"UnnormalisedAxisWideView", {10, 0, 0}, {0, 4, 0, kPi / 2}, {0, 0, 0}, kPi / 2, {0, 0, -1}, {0, 1, 0},
     {-1, 0, 0}},
    // The group's quarter turn about y carries the default view round to look from +x.
    {"DefaultViewInsideATurnedGroup", {0, 0, 10}, {0, 0, 1, 0}, {0, 0, 0}, kPi / 4, {0, 0, -1}, {0, 1, 0},
     {-1, 0, 0}, {0, 1, 0, kPi / 2}},
};

// googletest finds this by argument-dependent lookup and prints the case's name in messages;
// without it the bytes of the structure would be dumped. It has to stay in the namespace of
// ViewpointCase.
void PrintTo(const ViewpointCase& c, std::ostream* out) { *out << c.name; }

// EnvironmentFrame already brings in testing::Test, so the parameter comes from
// WithParamInterface; TestWithParam would add a second Test base.
class ViewpointFrames : public EnvironmentFrame, public testing::WithParamInterface<ViewpointCase> {};

// Eye + 10 forward ± (3 right + 2 up): a red box up right, a blue one down left.
SFVec3f Around(const ViewpointCase& c, float sign) {
  // The eye is the position turned and then moved by the parent. The viewpoint's own orientation
  // is left out, as it turns the view and not the eye. In the turned group (0, 0, 10) becomes (10,
  // 0, 0). For the default case the eye is (0, 0, 10), which puts the red box at (3, 2, 0) and the
  // blue one at (-3, -2, 0).
  const float local[3] = {c.position.x, c.position.y, c.position.z};
  float turned[3];
  RotationMatrix(c.parentTurn).Apply(local, turned);
  const SFVec3f eye{turned[0] + c.parentMove.x, turned[1] + c.parentMove.y, turned[2] + c.parentMove.z};
  return {eye.x + 10 * c.forward.x + sign * (3 * c.right.x + 2 * c.up.x),
          eye.y + 10 * c.forward.y + sign * (3 * c.right.y + 2 * c.up.y),
          eye.z + 10 * c.forward.z + sign * (3 * c.right.z + 2 * c.up.z)};
}

TEST_P(ViewpointFrames, TheFirstFrameLooksFromTheViewpoint) {
  const ViewpointCase& c = GetParam();
  OwnedScene scene(VISTREL_NEW(Scene));
  Viewpoint* viewpoint = VISTREL_NEW(Viewpoint);
  viewpoint->SetVectorProperty(L"Position", c.position.x, c.position.y, c.position.z);
  viewpoint->SetRotationProperty(L"Orientation", c.orientation.x, c.orientation.y, c.orientation.z,
                                 c.orientation.angle);
  viewpoint->SetFloatProperty(L"FieldOfView", c.fieldOfView);
  Transform* parent = MakeTransform(1, 1, 1, c.parentMove.x, c.parentMove.y, c.parentMove.z);
  parent->SetRotationProperty(L"Rotation", c.parentTurn.x, c.parentTurn.y, c.parentTurn.z, c.parentTurn.angle);
  scene->AddChild(With(parent, {viewpoint}));
  const SFVec3f red = Around(c, 1), blue = Around(c, -1);
  scene->AddChild(With(At(red.x, red.y, red.z), {ColouredBox(1, 1, 0, 0)}));
  scene->AddChild(With(At(blue.x, blue.y, blue.z), {ColouredBox(1, 0, 0, 1)}));

  // Has to come before Draw, which takes the view only from world and camera and does not look for
  // the viewpoint in this test.
  ASSERT_TRUE(OpenGL::ApplyFirstPageView(world, camera, scene.get()));
  // The viewpoint switches the page to perspective, so Column does not apply here and the
  // positions are worked out below.
  EXPECT_FALSE(world.IsOrthographic());
  world.SetLightingEnabled(false);  // flat colours
  Draw(scene.get());

  // The pinhole's arithmetic: 3 across and 2 up at depth 10, over tan(fov / 2).
  const double t = std::tan(c.fieldOfView / 2) * 10;
  // With a field of view of π / 4, t is 4.142, which gives right = 441 and top = 380, and by
  // symmetry left = 71 and bottom = 132. At π / 2, t is 10 and the box moves inwards to 333 and
  // 307.
  const int right = static_cast<int>(std::lround((3 / t + 1) * kSize / 2));
  const int top = static_cast<int>(std::lround((2 / t + 1) * kSize / 2));
  const int left = kSize - right, bottom = kSize - top;
  EXPECT_TRUE(Near(Pixel(right, top), (Rgb{255, 0, 0}))) << Pixel(right, top);
  EXPECT_TRUE(Near(Pixel(left, bottom), (Rgb{0, 0, 255}))) << Pixel(left, bottom);
  // The other two corners must stay black: a mirrored or wrongly rolled picture would put a box
  // there.
  EXPECT_TRUE(Near(Pixel(left, top), (Rgb{0, 0, 0}))) << Pixel(left, top);
  EXPECT_TRUE(Near(Pixel(right, bottom), (Rgb{0, 0, 0}))) << Pixel(right, bottom);
}

INSTANTIATE_TEST_SUITE_P(Viewpoints, ViewpointFrames, testing::ValuesIn(kViewpointCases),
                         [](const testing::TestParamInfo<ViewpointCase>& info) { return info.param.name; });

TEST(PageView, WithoutAViewpointThePageKeepsTheFirstViewAndItsProjection) {
  OwnedScene scene(VISTREL_NEW(Scene));
  scene->AddChild(ColouredBox(1, 1, 0, 0));
  World world;
  OpenGL::ViewCamera camera;
  // With no viewpoint the call returns false and must leave both world and camera as they were,
  // which the next checks compare with the defaults.
  EXPECT_FALSE(OpenGL::ApplyFirstPageView(world, camera, scene.get()));
  EXPECT_TRUE(camera == OpenGL::ViewCamera());
  EXPECT_TRUE(world.IsOrthographic());
  EXPECT_FLOAT_EQ(world.GetZoom(), 1.0f);
  // A null scene is allowed and counts as a page without a viewpoint.
  EXPECT_FALSE(OpenGL::FirstPageView(nullptr).fromViewpoint);
}

TEST(PageView, TheFirstViewpointInTreeOrderWinsAndABadFieldOfViewFallsBack) {
  OwnedScene scene(VISTREL_NEW(Scene));
  Viewpoint* inner = VISTREL_NEW(Viewpoint);
  inner->SetVectorProperty(L"Position", 1, 2, 3);
  // NaN is no usable angle, and it must not spread into the zoom.
  inner->SetFloatProperty(L"FieldOfView", std::nanf(""));
  Viewpoint* later = VISTREL_NEW(Viewpoint);
  later->SetVectorProperty(L"Position", 7, 7, 7);
  // The inner viewpoint sits one level deeper but comes first in the tree, so the search has to go
  // down into a group before it moves on to the next child.
  scene->AddChild(With(At(0, 0, 0), {inner}));
  scene->AddChild(later);
  const OpenGL::PageView view = OpenGL::FirstPageView(scene.get());
  ASSERT_TRUE(view.fromViewpoint);
  EXPECT_FLOAT_EQ(view.camera.pivot[0], 1);
  EXPECT_FLOAT_EQ(view.camera.pivot[2], 3);
  // The fallback field of view is π / 4, so the zoom is 0.1 / tan(π / 8), about 0.2414.
  EXPECT_NEAR(view.zoom, 0.1 / std::tan(kPi / 8), 1e-5);
}

// ---- Headlight -----------------------------------------------------------------

TEST_F(EnvironmentFrame, HeadlightBrightensTheFaceTowardsTheCameraAndOffKeepsTodaysPicture) {
  OwnedScene scene(VISTREL_NEW(Scene));
  scene->AddChild(ColouredBox(4, 1, 1, 1));
  Draw(scene.get());
  // This frame is drawn before the headlight has been set at all. The later frame with the
  // headlight off must match it exactly, with a tolerance of 0.
  const Rgb withoutNavigation = Pixel(kSize / 2, kSize / 2);
  world.SetHeadlight(false);
  Draw(scene.get());
  const Rgb off = Pixel(kSize / 2, kSize / 2);
  world.SetHeadlight(true);
  Draw(scene.get());
  const Rgb on = Pixel(kSize / 2, kSize / 2);
  EXPECT_TRUE(Near(off, withoutNavigation, 0)) << off << " " << withoutNavigation;
  EXPECT_LT(Brightness(off), 3 * 100) << off;  // only the World's light, from behind: dark
  EXPECT_GT(Brightness(on), Brightness(off) + 3 * 100) << on << " " << off;
}

TEST(NavigationInfoBinding, TheFirstNavigationInfoGivesTheWorldItsHeadlightRow) {
  World world;
  OwnedScene scene(VISTREL_NEW(Scene));
  OpenGL::ApplyNavigationInfo(world, scene.get());
  // Without a NavigationInfo node the world has no Headlight property, only its one other
  // descriptor.
  EXPECT_EQ(world.FindProperty(L"Headlight"), nullptr);
  EXPECT_EQ(world.GetDescriptors().size(), 1u);
  NavigationInfo* info = VISTREL_NEW(NavigationInfo);
  scene->AddChild(info);
  OpenGL::ApplyNavigationInfo(world, scene.get());
  EXPECT_TRUE(world.GetHeadlight());
  ASSERT_EQ(world.GetDescriptors().size(), 2u);
  EXPECT_STREQ(world.GetDescriptors()[1].name, L"Headlight");
  info->SetBoolProperty(L"Headlight", false);
  // The node's value reaches the world only through this call, so it has to be applied again after
  // the change.
  OpenGL::ApplyNavigationInfo(world, scene.get());
  EXPECT_FALSE(world.GetHeadlight());
  EXPECT_EQ(world.GetDescriptors().size(), 2u);  // one row, however often it is bound
  // Applying a null scene takes the row away again, so the property does not outlive the page that
  // brought it.
  OpenGL::ApplyNavigationInfo(world, nullptr);
  EXPECT_EQ(world.FindProperty(L"Headlight"), nullptr);
  EXPECT_EQ(world.GetDescriptors().size(), 1u);
}

// ---- Directional light ---------------------------------------------------------

struct DirectionCase {
  const char* name;
  SFVec3f direction;
  // The direction is the way the light travels, so light going towards -x strikes the +x side.
  bool rightLit;  // the sphere's +x side brighter than its -x side
};

class DirectionalLightFrames : public EnvironmentFrame, public testing::WithParamInterface<DirectionCase> {};

TEST_P(DirectionalLightFrames, LightTheSideTheyShineOn) {
  const DirectionCase& c = GetParam();
  OwnedScene scene(VISTREL_NEW(Scene));
  auto* light = MakeLight<DirectionalLight>();
  light->SetVectorProperty(L"Direction", c.direction.x, c.direction.y, c.direction.z);
  scene->AddChild(light);
  scene->AddChild(GreySphere(2));
  LookStraight();
  Draw(scene.get());
  // At 1.4 on a radius of 2 the surface normal is about (±0.7, 0, 0.71), and the probes are
  // columns 292 and 220. For the slanted light the left normal points almost straight back at the
  // light, while the right one is nearly at a right angle to it, so the two sides differ clearly
  // although both face the camera.
  const int right = Brightness(Pixel(Column(1.4f), kSize / 2));
  const int left = Brightness(Pixel(Column(-1.4f), kSize / 2));
  if (c.rightLit) {
    EXPECT_GT(right, left + 3 * 60) << right << " " << left;
  } else {
    EXPECT_GT(left, right + 3 * 60) << left << " " << right;
  }
}

INSTANTIATE_TEST_SUITE_P(Directions, DirectionalLightFrames,
                         testing::Values(DirectionCase{"TowardsMinusX", {-1, 0, 0}, true},
                                         DirectionCase{"TowardsPlusX", {1, 0, 0}, false},
                                         DirectionCase{"SlantedTowardsPlusX", {1, 0, -1}, false}),
                         [](const testing::TestParamInfo<DirectionCase>& info) { return info.param.name; });

// ---- Point light ---------------------------------------------------------------

struct FalloffCase {
  const char* name;
  SFVec3f attenuation;
  float distance;  // from the light to the sphere's front
  double share;    // of the unattenuated light that reaches it
};

class PointLightFalloff : public EnvironmentFrame, public testing::WithParamInterface<FalloffCase> {
protected:
  // The front of a sphere at (3, 3, 0), away from the axis arrows, lit
  // head-on by a point light `distance` in front of it.
  int FrontBrightness(const SFVec3f* attenuation, float distance, float radius = 100) {
    // Each call builds its own scene, so no light from an earlier call remains. A null attenuation
    // means no light at all and gives the baseline.
    OwnedScene scene(VISTREL_NEW(Scene));
    if (attenuation != nullptr) {
      auto* light = MakeLight<PointLight>();
      // The sphere's front is at z = 1, so the light at z = 1 + distance is exactly that far from
      // the probed point and right in front of it.
      light->SetVectorProperty(L"Location", 3, 3, 1 + distance);
      light->SetVectorProperty(L"Attenuation", attenuation->x, attenuation->y, attenuation->z);
      light->SetFloatProperty(L"Radius", radius);
      scene->AddChild(light);
    }
    scene->AddChild(With(At(3, 3, 0), {GreySphere(1)}));
    LookStraight();
    Draw(scene.get());
    // Column(3) is 333 and serves as the row as well, since the sphere's centre has equal x and y
    // and the canvas is square.
    return Brightness(Pixel(Column(3), Column(3)));
  }
};

TEST_P(PointLightFalloff, DividesByTheAttenuationAtTheDistance) {
  const FalloffCase& c = GetParam();
  const SFVec3f full{1, 0, 0};
  const int unlit = FrontBrightness(nullptr, c.distance);
  const int whole = FrontBrightness(&full, c.distance);
  const int attenuated = FrontBrightness(&c.attenuation, c.distance);
  // The share below divides by this difference, so it has to be large enough that rounding to
  // whole colour steps does not matter.
  ASSERT_GT(whole, unlit + 3 * 100);
  // Subtracting the unlit frame removes the light that is there anyway, and the rest is compared
  // with the unattenuated light. The expected share is 1 / (x + y * d + z * d * d): for (0, 0, 1)
  // that is 1 / 4 at distance 2 and 1 / 16 at distance 4. All zeros would divide by 0, and count
  // as (1, 0, 0) instead.
  EXPECT_NEAR(static_cast<double>(attenuated - unlit) / (whole - unlit), c.share, 0.04)
      << unlit << " " << attenuated << " " << whole;
}

INSTANTIATE_TEST_SUITE_P(Attenuations, PointLightFalloff,
                         testing::Values(FalloffCase{"ConstantOnly", {1, 0, 0}, 2, 1.0},
                                         FalloffCase{"LinearAtTwo", {0, 1, 0}, 2, 0.5},
                                         FalloffCase{"QuadraticAtTwo", {0, 0, 1}, 2, 0.25},
                                         FalloffCase{"QuadraticAtFour", {0, 0, 1}, 4, 0.0625},
                                         FalloffCase{"AllZeroCountsAsConstant", {0, 0, 0}, 3, 1.0}),
                         [](const testing::TestParamInfo<FalloffCase>& info) { return info.param.name; });

// The sphere's centre lies 3 from the light; the shape's bounding sphere (half
// the diagonal of its size, sqrt 3) begins 1.27 from it. A radius short of that
// leaves the shape unlit, one past it lights the whole shape.
TEST_F(PointLightFalloff, TheRadiusDecidesWhetherTheShapeIsLitAtAll) {
  const SFVec3f full{1, 0, 0};
  const int unlit = FrontBrightness(nullptr, 2);
  const int whole = FrontBrightness(&full, 2);
  // The comparisons are exact because a light is switched on or off for a shape as a whole; the
  // radius brings no gradual fade.
  EXPECT_EQ(FrontBrightness(&full, 2, 0), unlit);
  EXPECT_EQ(FrontBrightness(&full, 2, 1.2f), unlit);
  EXPECT_EQ(FrontBrightness(&full, 2, 1.3f), whole);
}

// ---- Spot light ----------------------------------------------------------------

TEST_F(EnvironmentFrame, SpotLightLightsInsideItsConeAndNothingOutside) {
  // Draws the same sphere with or without the spot, so each probe is compared with its own
  // brightness in the unlit frame.
  auto draw = [this](bool withSpot) {
    OwnedScene scene(VISTREL_NEW(Scene));
    if (withSpot) {
      auto* spot = MakeLight<SpotLight>();
      spot->SetVectorProperty(L"Location", 0, 0, 8);
      // Equal angles give an even beam with no fall-off towards the edge, the case in which
      // SpotShapeOf returns an exponent of 0. The probe inside the cone then gets the light
      // undimmed by its angle.
      spot->SetFloatProperty(L"CutOffAngle", 0.3f);
      spot->SetFloatProperty(L"BeamWidth", 0.3f);
      scene->AddChild(spot);
    }
    scene->AddChild(GreySphere(5));
    LookStraight();
    Draw(scene.get());
  };
  draw(false);
  const int insideUnlit = Brightness(Pixel(Column(0.5f), kSize / 2));
  const int outsideUnlit = Brightness(Pixel(Column(2.5f), kSize / 2));
  draw(true);
  // 0.5 off the axis the surface is 0.16 rad from the spot's direction, 2.5 off it 0.6 rad.
  EXPECT_GT(Brightness(Pixel(Column(0.5f), kSize / 2)), insideUnlit + 3 * 60);
  // Allows one step of rounding per channel.
  EXPECT_NEAR(Brightness(Pixel(Column(2.5f), kSize / 2)), outsideUnlit, 3);
}

TEST(SpotShape, CutOffInDegreesAndAnExponentThatHalvesMidwayBetweenTheAngles) {
  struct Case {
    float beamWidth, cutOffAngle, cutoffDegrees, exponent;
  };
  // The exponent that halves the light at the given angle.
  auto halving = [](double angle) { return static_cast<float>(std::log(0.5) / std::log(std::cos(angle))); };
  // A beam at least as wide as the cut-off gives exponent 0, an even cone. For 0.1 and 0.5 the
  // middle angle is 0.3 and the exponent about 15.2. For 0.01 and 0.02 the formula gives several
  // thousand, so the result stops at 128, the largest exponent OpenGL takes. A cut-off of 2
  // radians is first cut to 90 degrees, and the middle is then taken from the cut value.
  for (const Case& c : {Case{kPi / 2, kPi / 4, 45, 0}, Case{0.5f, 0.5f, 28.6479f, 0},
                        Case{0.1f, 0.5f, 28.6479f, halving(0.3)}, Case{0.01f, 0.02f, 1.14592f, 128},
                        Case{0.5f, 2.0f, 90, halving((0.5 + kPi / 2) / 2)}}) {
    const OpenGL::SpotShape shape = OpenGL::SpotShapeOf(c.beamWidth, c.cutOffAngle);
    EXPECT_NEAR(shape.cutoffDegrees, c.cutoffDegrees, 1e-3) << c.beamWidth << " " << c.cutOffAngle;
    EXPECT_NEAR(shape.exponent, c.exponent, 1e-3) << c.beamWidth << " " << c.cutOffAngle;
  }
}

// ---- Scope ---------------------------------------------------------------------

struct ScopeCase {
  const char* name;
  bool global, on;
  bool ownGroupLit, siblingGroupLit;
};

class LightScopeFrames : public EnvironmentFrame, public testing::WithParamInterface<ScopeCase> {};

TEST_P(LightScopeFrames, ALightReachesItsOwnGroupUnlessItIsGlobal) {
  const ScopeCase& c = GetParam();
  auto draw = [this](const ScopeCase* withLight) {
    OwnedScene scene(VISTREL_NEW(Scene));
    // The light is added after the box, so it must also reach a shape that stands before it in its
    // group.
    Transform* own = With(At(-3, 0, 0), {ColouredBox(2, 1, 1, 1)});
    if (withLight != nullptr) {
      auto* light = MakeLight<DirectionalLight>();  // shines along -z, onto the front faces
      light->SetBoolProperty(L"Global", withLight->global);
      light->SetBoolProperty(L"On", withLight->on);
      own->AddChild(light);
    }
    scene->AddChild(own);
    scene->AddChild(With(At(3, 0, 0), {ColouredBox(2, 1, 1, 1)}));
    LookStraight();
    Draw(scene.get());
  };
  // The unlit frame comes first and gives each box its own baseline, as the two stand on different
  // sides of the view.
  draw(nullptr);
  const int ownUnlit = Brightness(Pixel(Column(-3), kSize / 2));
  const int siblingUnlit = Brightness(Pixel(Column(3), kSize / 2));
  draw(&c);
  const int ownNow = Brightness(Pixel(Column(-3), kSize / 2));
  const int siblingNow = Brightness(Pixel(Column(3), kSize / 2));
  // The checks go in pairs: a lit box must gain more than 100 steps per channel, and an unlit one
  // must keep exactly its old brightness. A small change, such as a light leaking weakly into the
  // other group, fails in either case.
  EXPECT_EQ(ownNow > ownUnlit + 3 * 100, c.ownGroupLit) << ownNow << " " << ownUnlit;
  EXPECT_EQ(ownNow == ownUnlit, !c.ownGroupLit) << ownNow << " " << ownUnlit;
  EXPECT_EQ(siblingNow > siblingUnlit + 3 * 100, c.siblingGroupLit) << siblingNow << " " << siblingUnlit;
  EXPECT_EQ(siblingNow == siblingUnlit, !c.siblingGroupLit) << siblingNow << " " << siblingUnlit;
}

INSTANTIATE_TEST_SUITE_P(Scopes, LightScopeFrames,
                         testing::Values(ScopeCase{"Scoped", false, true, true, false},
                                         ScopeCase{"Global", true, true, true, true},
                                         ScopeCase{"Off", false, false, false, false}),
                         [](const testing::TestParamInfo<ScopeCase>& info) { return info.param.name; });

TEST_F(EnvironmentFrame, LightsBeyondTheEightUnitsAreReportedOnceEachAndLeaveNoUnitOn) {
  OwnedScene scene(VISTREL_NEW(Scene));
  // Eight named lights and the directional one below make nine in the scene. One of the eight
  // units is not available to them, so L1 to L7 fit and the last two are left out.
  for (int i = 1; i <= 8; ++i) scene->AddChild(MakeLight<PointLight>((L"L" + std::to_wstring(i)).c_str()));
  scene->AddChild(With(At(0, 0, 0), {MakeLight<DirectionalLight>(), ColouredBox(1, 1, 1, 1)}));
  // The capture has to exist before the first frame, because the messages come only once: the
  // second frame must add none.
  ConsoleCapture console;
  Draw(scene.get());
  Draw(scene.get());
  EXPECT_EQ(console.Texts(),
            (std::vector<std::wstring>{
                L"OpenGL::SceneLights: More than 8 lights shine at once; the light 'L8' (PointLight) is left out.\n",
                L"OpenGL::SceneLights: More than 8 lights shine at once; the light DirectionalLight is left out.\n"}));
  // After the frame, units 1 to 7 must be off again, so that a scene's lights do not carry over
  // into later drawing. Unit 0 is not checked.
  for (int i = 1; i < 8; ++i) EXPECT_FALSE(glIsEnabled(GL_LIGHT0 + i)) << i;
}

// ---- Background ----------------------------------------------------------------

TEST_F(EnvironmentFrame, TheFirstBackgroundsSkyClearsTheCanvas) {
  struct Case {
    const char* name;
    std::vector<SFColor> skies;  // one Background each, in page order
    Rgb corner;
  };
  // A sky channel of 0.2 becomes 0.2 * 255 = 51, and 0.4 and 0.6 become 102 and 153. A page
  // without a Background clears to black, and with two of them the first one decides.
  for (const Case& c : {Case{"None", {}, {0, 0, 0}}, Case{"One", {{0.2f, 0.4f, 0.6f}}, {51, 102, 153}},
                        Case{"FirstOfTwo", {{1, 1, 0}, {0, 0, 1}}, {255, 255, 0}}}) {
    OwnedScene scene(VISTREL_NEW(Scene));
    for (const SFColor& sky : c.skies) {
      Background* background = VISTREL_NEW(Background);
      background->SetColorProperty(L"SkyColor", sky.r, sky.g, sky.b);
      // Each Background sits inside a group, so the search must look below the scene's direct
      // children.
      scene->AddChild(With(At(0, 0, 0), {background}));
    }
    Draw(scene.get());
    // The scene has no shapes, and the pixel next to the corner is away from the axis arrows, so
    // it shows the clear colour alone.
    EXPECT_TRUE(Near(Pixel(1, 1), c.corner)) << c.name << " " << Pixel(1, 1);
  }
}

}  // namespace
