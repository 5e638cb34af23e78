// Each view command shows in the next frame on the canvas.
#include <gtest/gtest.h>

#include <memory>

#include "support/ViewerSession.h"

using namespace wexo::testing;

namespace {

// Normalised device coordinates of the start page's objects in the first view
// (orthographic, zoom 1, viewing rotations 15 about x and -15 about y).
constexpr double backBoxX = -0.309, backBoxY = 0.102;  // textured box at (-4, 0, -3)
constexpr double sphereX = 0.309, sphereY = -0.102;    // red sphere at (4, 0, 3)

bool NotBlack(const unsigned char* p) { return !IsBlack(p); }

// The Y axis arrow's colour (0.5, 1, 0.5) exactly, as drawn without lighting.
bool PlainYAxisColour(const unsigned char* p) {
  return p[1] == 255 && (p[0] == 127 || p[0] == 128) && (p[2] == 127 || p[2] == 128);
}

TEST(CanvasEffects, PerspectiveClipsWhatLiesFarBehindTheOrigin) {
  auto before = std::make_shared<double>(0);
  RunViewer({{600,
              [before](VistrelMainFrame& frame) {
                CanvasImage image;
                ASSERT_TRUE(image.Read(frame));
                *before = image.ShareNear(backBoxX, backBoxY, 0.03, NotBlack);
                ASSERT_TRUE(ActivateMenuCommand(FrameWindow(frame), IDM_VIEW_PERSPECTIVE));
              }},
             {300, [before](VistrelMainFrame& frame) {
                CanvasImage image;
                ASSERT_TRUE(image.Read(frame));
                // The back box is more than one unit behind the origin: beyond the far plane.
                EXPECT_GT(*before, 0.9);
                EXPECT_LT(image.ShareNear(backBoxX, backBoxY, 0.03, NotBlack), 0.05);
                // The front sphere stays where it was, a little larger.
                EXPECT_GT(image.ShareNear(sphereX * 1.04, sphereY * 1.04, 0.03, IsRedDominant), 0.6);
              }}});
}

TEST(CanvasEffects, ZoomInDoublesTheDistanceFromTheCentre) {
  RunViewer({{600,
              [](VistrelMainFrame& frame) {
                CanvasImage image;
                ASSERT_TRUE(image.Read(frame));
                EXPECT_GT(image.ShareNear(sphereX, sphereY, 0.03, IsRedDominant), 0.6);
                EXPECT_LT(image.ShareNear(2 * sphereX, 2 * sphereY, 0.03, IsRedDominant), 0.05);
                ASSERT_TRUE(ActivateMenuCommand(FrameWindow(frame), IDM_VIEW_ZOOMIN));
              }},
             {300, [](VistrelMainFrame& frame) {
                CanvasImage image;
                ASSERT_TRUE(image.Read(frame));
                EXPECT_GT(image.ShareNear(2 * sphereX, 2 * sphereY, 0.05, IsRedDominant), 0.6);
              }}});
}

// Lit, the shaft is shaded and only a thin band may hit the plain colour.
TEST(CanvasEffects, LightingOffDrawsTheAxesInPlainColours) {
  auto lit = std::make_shared<double>(0);
  RunViewer({{600,
              [lit](VistrelMainFrame& frame) {
                CanvasImage image;
                ASSERT_TRUE(image.Read(frame));
                *lit = image.ShareNear(0.0, 0.3, 0.02, PlainYAxisColour);
                ASSERT_TRUE(ActivateMenuCommand(FrameWindow(frame), IDM_VIEW_LIGHTING));
              }},
             {300, [lit](VistrelMainFrame& frame) {
                CanvasImage image;
                ASSERT_TRUE(image.Read(frame));
                const double unlit = image.ShareNear(0.0, 0.3, 0.02, PlainYAxisColour);
                EXPECT_GT(unlit, 0.15);
                EXPECT_LT(*lit, unlit / 4);
              }}});
}

}  // namespace
