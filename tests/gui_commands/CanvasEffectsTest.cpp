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

// The frustum reaches as deep behind the origin as the orthographic box.
TEST(CanvasEffects, PerspectiveKeepsWhatLiesBehindTheOrigin) {
  auto before = std::make_shared<double>(0);
  RunViewer({{600,
              [before](VistrelMainFrame& frame) {
                CanvasImage image;
                ASSERT_TRUE(image.Read(frame));
                double x = backBoxX, y = backBoxY;
                image.FromSquare(x, y);
                *before = image.ShareNear(x, y, 0.03, NotBlack);
                ASSERT_TRUE(ActivateMenuCommand(FrameWindow(frame), IDM_VIEW_PERSPECTIVE));
              }},
             {300, [before](VistrelMainFrame& frame) {
                CanvasImage image;
                ASSERT_TRUE(image.Read(frame));
                // The back box, more than one unit behind the origin, is still drawn, a little smaller.
                EXPECT_GT(*before, 0.9);
                double x = backBoxX * 0.97, y = backBoxY * 0.97;
                image.FromSquare(x, y);
                EXPECT_GT(image.ShareNear(x, y, 0.02, NotBlack), 0.9);
                // The front sphere stays where it was, a little larger.
                x = sphereX * 1.04;
                y = sphereY * 1.04;
                image.FromSquare(x, y);
                EXPECT_GT(image.ShareNear(x, y, 0.03, IsRedDominant), 0.6);
              }}});
}

TEST(CanvasEffects, ZoomInDoublesTheDistanceFromTheCentre) {
  RunViewer({{600,
              [](VistrelMainFrame& frame) {
                CanvasImage image;
                ASSERT_TRUE(image.Read(frame));
                double x = sphereX, y = sphereY;
                image.FromSquare(x, y);
                EXPECT_GT(image.ShareNear(x, y, 0.03, IsRedDominant), 0.6);
                EXPECT_LT(image.ShareNear(2 * x, 2 * y, 0.03, IsRedDominant), 0.05);
                ASSERT_TRUE(ActivateMenuCommand(FrameWindow(frame), IDM_VIEW_ZOOMIN));
              }},
             {300, [](VistrelMainFrame& frame) {
                CanvasImage image;
                ASSERT_TRUE(image.Read(frame));
                double x = 2 * sphereX, y = 2 * sphereY;
                image.FromSquare(x, y);
                EXPECT_GT(image.ShareNear(x, y, 0.05, IsRedDominant), 0.6);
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
