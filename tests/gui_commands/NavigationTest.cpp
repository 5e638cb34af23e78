// The mouse and keys in the canvas, fed through the canvas's own event handling:
// drags orbit and pan, the wheel zooms, clicks pick, Fit all and Reset view.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "X3D/SceneBounds.h"
#include "render/ViewCamera.h"
#include "support/ViewerSession.h"
#include "wexo/gui.h"

using namespace wexo::testing;

namespace {

// The size is in device pixels, as are the positions the tests compute from it; on a scaled screen
// it is larger than the client rectangle.
struct DeviceCanvas {
  HWND window = nullptr;
  int width = 0, height = 0;
};

DeviceCanvas CanvasOf(VistrelMainFrame& frame) {
  DeviceCanvas canvas;
  canvas.window = CanvasWindow(frame);
  // EXPECT and not ASSERT, because googletest's ASSERT macros return without a value and so cannot
  // be used in a function that returns one.
  EXPECT_TRUE(CBlank_GetDeviceClientSize(canvas.window, &canvas.width, &canvas.height));
  return canvas;
}

// The device pixel (from the top-left) of a world point in the current orthographic view.
void PixelOf(VistrelMainFrame& frame, const float point[3], int& x, int& y) {
  const DeviceCanvas canvas = CanvasOf(frame);
  float view[3];
  frame.GetCamera().ToView(point, view);
  double hx = 0, hy = 0;
  // Half the width and height of what the canvas shows at the current zoom. Dividing by them
  // brings a view coordinate into -1 to 1. With a width of 800, hx = 10 and view x = 5 the pixel
  // is (0.5 + 1) * 400 = 600. Y is subtracted, as rows count downwards. Camera and zoom are read
  // now, so the last drawn frame may still show the point elsewhere.
  OpenGL::ViewHalfExtents(canvas.width, canvas.height, frame.GetWorld().GetZoom(), hx, hy);
  x = static_cast<int>(std::lround((view[0] / hx + 1) * canvas.width / 2));
  y = static_cast<int>(std::lround((1 - view[1] / hy) * canvas.height / 2));
}

// Press, four motions to the end point, release: as a hand drags.
void Drag(HWND canvas, int x, int y, int dx, int dy, int buttons, int modifiers = 0) {
  // Anything but exactly MK_MBUTTON counts as a left drag. Shift therefore comes in as a separate
  // modifier and is joined to the buttons only in the message.
  const bool middle = buttons == MK_MBUTTON;
  SendCanvasMouse(canvas, middle ? CanvasMouse::MiddleDown : CanvasMouse::LeftDown, x, y, buttons | modifiers);
  // Each position is computed from the start, so the integer division cannot add up errors: for dx
  // = 30 the offsets are 7, 15, 22 and 30, and the last motion is at the end point.
  for (int step = 1; step <= 4; ++step) {
    SendCanvasMouse(canvas, CanvasMouse::Move, x + dx * step / 4, y + dy * step / 4, buttons | modifiers);
  }
  // The released button is no longer among the flags; a held modifier still is.
  SendCanvasMouse(canvas, middle ? CanvasMouse::MiddleUp : CanvasMouse::LeftUp, x + dx, y + dy, modifiers);
}

void Click(HWND canvas, int x, int y) {
  SendCanvasMouse(canvas, CanvasMouse::LeftDown, x, y, MK_LBUTTON);
  SendCanvasMouse(canvas, CanvasMouse::Move, x + 1, y, MK_LBUTTON);  // a tremble is no drag
  SendCanvasMouse(canvas, CanvasMouse::LeftUp, x + 1, y, 0);
}

// Keeps the order in which the shapes are visited, which the outline test relies on when it picks
// one by index.
std::vector<ShapePlacement> DrawnShapes(VistrelMainFrame& frame) {
  std::vector<ShapePlacement> shapes;
  ForEachDrawnShape(*frame.GetScene(), [&shapes](const ShapePlacement& p) { shapes.push_back(p); });
  return shapes;
}

// The node carries its tree item as an integer in the property "TreeItem", which is cast back to a
// handle here. A node without the property gives null.
HTREEITEM ItemOf(X3DNode* node) {
  const PropertyValue* item = node->FindProperty(L"TreeItem");
  return item != nullptr ? reinterpret_cast<HTREEITEM>(static_cast<intptr_t>(item->w1.i)) : nullptr;
}

// The grid's rows as "name=value", to compare what two ways of selecting list.
std::vector<std::wstring> GridRows(VistrelMainFrame& frame) {
  const HWND grid = FindChildById(FrameWindow(frame), IDC_PROPERTYGRID);
  std::vector<std::wstring> rows;
  for (int i = 0; i < GetGridRowCount(grid); ++i) {
    const GridRowInfo row = GetGridRow(grid, i);
    rows.push_back(row.name + L"=" + row.valueText);
  }
  return rows;
}

// Counts only pure yellow, 255, 255, 0, so a shaded or blended yellow is left out. The pixels are
// four bytes each, and the bound keeps the last access inside the buffer.
size_t OutlinePixels(const CanvasImage& image) {
  size_t count = 0;
  for (size_t i = 0; i + 3 < image.rgba.size(); i += 4) {
    if (image.rgba[i] == 255 && image.rgba[i + 1] == 255 && image.rgba[i + 2] == 0) ++count;
  }
  return count;
}

bool IsRedAt(VistrelMainFrame& frame, const float point[3]) {
  CanvasImage image;
  EXPECT_TRUE(image.Read(frame));
  int x = 0, y = 0;
  PixelOf(frame, point, x, y);
  // The way back from PixelOf, taken at the pixel's centre: x = 600 in a width of 800 gives 600.5
  // * 2 / 800 - 1 = 0.50125. A share of 0.6 in a small area round it leaves room for an edge or a
  // highlight.
  const double ndcX = (x + 0.5) * 2.0 / image.width - 1, ndcY = 1 - (y + 0.5) * 2.0 / image.height;
  return image.ShareNear(ndcX, ndcY, 0.01, IsRedDominant) > 0.6;
}

const float kSphere[3] = {4, 0, 3};  // the start page's red sphere

TEST(CanvasNavigation, ADragOrbitsByHalfADegreePerPixel) {
  RunViewer({{500,
              [](VistrelMainFrame& frame) {
                const DeviceCanvas canvas = CanvasOf(frame);
                // The camera starts at turn -15 and tilt 15. Forty pixels to the right add 20
                // degrees to the turn, and the level drag leaves the tilt alone.
                Drag(canvas.window, canvas.width / 2, canvas.height / 2, 40, 0, MK_LBUTTON);
                EXPECT_FLOAT_EQ(frame.GetCamera().turn, -15.0f + 20.0f);
                EXPECT_FLOAT_EQ(frame.GetCamera().tilt, 15.0f);
                Drag(canvas.window, canvas.width / 2, canvas.height / 2, 0, -20, MK_LBUTTON);
                EXPECT_FLOAT_EQ(frame.GetCamera().tilt, 5.0f);
                Drag(canvas.window, 10, 10, 0, 1000, MK_LBUTTON);  // no further than the pole
                EXPECT_FLOAT_EQ(frame.GetCamera().tilt, OpenGL::kMaximumTilt);
                // Back from the pole to 10 degrees, at two pixels a degree: a maximum of 80 would
                // need 140 pixels upwards. The result is right only if the surplus of the drag
                // before was dropped and not stored.
                Drag(canvas.window, 10, 10, 0, -(static_cast<int>(OpenGL::kMaximumTilt) - 10) * 2, MK_LBUTTON);
                EXPECT_FLOAT_EQ(frame.GetCamera().tilt, 10.0f);
              }},
             {300, [](VistrelMainFrame& frame) {
                // The next frame shows the sphere where the turned camera puts it.
                EXPECT_TRUE(IsRedAt(frame, kSphere));
                // Orbiting moves the camera only, so it must not leave the projection marked as
                // changed.
                EXPECT_FALSE(frame.GetWorld().IsProjectionChanged());
              }}});
}

TEST(CanvasNavigation, MiddleOrShiftDragPansWithThePointer) {
  RunViewer({{500, [](VistrelMainFrame& frame) {
                const DeviceCanvas canvas = CanvasOf(frame);
                int x0 = 0, y0 = 0;
                PixelOf(frame, kSphere, x0, y0);
                Drag(canvas.window, 20, 20, 30, -12, MK_MBUTTON);
                int x1 = 0, y1 = 0;
                PixelOf(frame, kSphere, x1, y1);
                // Exact equality is possible because a pan shifts the point by whole pixels, which
                // leaves its fraction and thus its rounding as they were.
                EXPECT_EQ(x1 - x0, 30);
                EXPECT_EQ(y1 - y0, -12);
                EXPECT_FLOAT_EQ(frame.GetCamera().turn, -15.0f);  // no orbit
                // The opposite way with Shift and the left button. Ending on the starting pixel
                // shows that both kinds of drag pan at the same scale.
                Drag(canvas.window, 20, 20, -30, 12, MK_LBUTTON, MK_SHIFT);
                PixelOf(frame, kSphere, x1, y1);
                EXPECT_EQ(x1, x0);
                EXPECT_EQ(y1, y0);
              }}});
}

// A notch zooms by 2^(1/4) and keeps the scene point under the pointer where it is.
TEST(CanvasNavigation, TheWheelZoomsAboutThePointerWithinTheRange) {
  RunViewer({{500, [](VistrelMainFrame& frame) {
                const DeviceCanvas canvas = CanvasOf(frame);
                const HWND window = FrameWindow(frame);
                int x = 0, y = 0;
                PixelOf(frame, kSphere, x, y);
                SendCanvasMouse(canvas.window, CanvasMouse::Wheel, x, y, 0, WHEEL_DELTA);
                EXPECT_NEAR(frame.GetWorld().GetZoom(), std::pow(2.0, 0.25), 1e-5);
                int after = 0, afterY = 0;
                PixelOf(frame, kSphere, after, afterY);
                // One pixel of tolerance, since the pointer sits on a rounded pixel and not
                // exactly on the sphere's centre, and zooming enlarges that small distance.
                EXPECT_NEAR(after, x, 1);
                EXPECT_NEAR(afterY, y, 1);
                // Two notches back from 2^(1/4) give 2^(-1/4), about 0.84, so several notches in
                // one event must count in full.
                SendCanvasMouse(canvas.window, CanvasMouse::Wheel, x, y, 0, -2 * WHEEL_DELTA);
                EXPECT_NEAR(frame.GetWorld().GetZoom(), std::pow(2.0, -0.25), 1e-5);

                // Forty notches would be ten doublings, but 25 are enough from here to 2^6 = 64;
                // the others test the clamp. The widgets are read straight afterwards without
                // processing events, so the wheel handling itself has to update them.
                for (int i = 0; i < 40; ++i) SendCanvasMouse(canvas.window, CanvasMouse::Wheel, x, y, 0, WHEEL_DELTA);
                EXPECT_FLOAT_EQ(frame.GetWorld().GetZoom(), 64.0f);
                EXPECT_FALSE(GetMenuItem(window, IDM_VIEW_ZOOMIN).enabled);
                EXPECT_FALSE(GetToolButton(window, IDM_VIEW_ZOOMIN).enabled);
                EXPECT_TRUE(GetMenuItem(window, IDM_VIEW_ZOOMOUT).enabled);
                SendCanvasMouse(canvas.window, CanvasMouse::Wheel, x, y, 0, -WHEEL_DELTA);
                EXPECT_TRUE(GetMenuItem(window, IDM_VIEW_ZOOMIN).enabled);
                EXPECT_TRUE(GetToolButton(window, IDM_VIEW_ZOOMIN).enabled);

                // The zoom is at 2^5.75 after the notch back, so 47 notches reach 2^-6 and the
                // remaining ones must change nothing.
                for (int i = 0; i < 80; ++i) SendCanvasMouse(canvas.window, CanvasMouse::Wheel, x, y, 0, -WHEEL_DELTA);
                EXPECT_FLOAT_EQ(frame.GetWorld().GetZoom(), 1.0f / 64);
                EXPECT_FALSE(GetMenuItem(window, IDM_VIEW_ZOOMOUT).enabled);
                EXPECT_FALSE(GetToolButton(window, IDM_VIEW_ZOOMOUT).enabled);
              }}});
}

TEST(CanvasNavigation, ArrowKeysOrbitAndPlusMinusZoom) {
  RunViewer({{500, [](VistrelMainFrame& frame) {
                const HWND canvas = CanvasWindow(frame);
                // A key press turns by five degrees, from -15 to -10. Up lowers the tilt, just as
                // a drag upwards does.
                ASSERT_TRUE(SendCanvasKey(canvas, CanvasKey::Right));
                EXPECT_FLOAT_EQ(frame.GetCamera().turn, -10.0f);
                ASSERT_TRUE(SendCanvasKey(canvas, CanvasKey::Up));
                EXPECT_FLOAT_EQ(frame.GetCamera().tilt, 10.0f);
                // Plus makes the same quarter of a doubling as one wheel notch, unlike the menu
                // command, which doubles.
                ASSERT_TRUE(SendCanvasKey(canvas, CanvasKey::Plus));
                EXPECT_NEAR(frame.GetWorld().GetZoom(), std::pow(2.0, 0.25), 1e-5);
                ASSERT_TRUE(SendCanvasKey(canvas, CanvasKey::Minus));
                EXPECT_NEAR(frame.GetWorld().GetZoom(), 1.0, 1e-5);
              }}});
}

// Lighting off keeps the frames still, so two frames of one view are equal.
TEST(CanvasNavigation, ResetViewGivesTheFirstFrameBack) {
  // Outlives the single steps, so that the last one can compare its frame with the one read in the
  // second.
  auto first = std::make_shared<CanvasImage>();
  RunViewer({{400, [](VistrelMainFrame& frame) {
                ASSERT_TRUE(ActivateMenuCommand(FrameWindow(frame), IDM_VIEW_LIGHTING));
              }},
             {300,
              [first](VistrelMainFrame& frame) {
                ASSERT_TRUE(first->Read(frame));
                const DeviceCanvas canvas = CanvasOf(frame);
                // Orbit, pan and an off-centre zoom together change every part of the view, so
                // Reset has all of it to restore.
                Drag(canvas.window, 30, 30, 50, 20, MK_LBUTTON);
                Drag(canvas.window, 30, 30, 15, 5, MK_MBUTTON);
                SendCanvasMouse(canvas.window, CanvasMouse::Wheel, 10, 10, 0, 3 * WHEEL_DELTA);
              }},
             {300,
              [first](VistrelMainFrame& frame) {
                CanvasImage moved;
                ASSERT_TRUE(moved.Read(frame));
                EXPECT_NE(moved.rgba, first->rgba);
                ASSERT_TRUE(PressKeyChord(FrameWindow(frame), L"Ctrl+0"));
                // Camera and zoom are back at once, whereas the picture is compared only in the
                // next step, after it has been redrawn.
                EXPECT_TRUE(frame.GetCamera() == OpenGL::ViewCamera());
                EXPECT_FLOAT_EQ(frame.GetWorld().GetZoom(), 1.0f);
              }},
             {300, [first](VistrelMainFrame& frame) {
                CanvasImage reset;
                ASSERT_TRUE(reset.Read(frame));
                EXPECT_TRUE(reset.rgba == first->rgba);
              }}});
}

TEST(CanvasNavigation, FitAllFramesTheSceneWithAMargin) {
  RunViewer({{500,
              [](VistrelMainFrame& frame) {
                const DeviceCanvas canvas = CanvasOf(frame);
                // Turned and zoomed out by eight notches, to a quarter, about a corner: Fit all
                // has to correct both the size and the position.
                Drag(canvas.window, 30, 30, 60, 30, MK_LBUTTON);
                for (int i = 0; i < 8; ++i) SendCanvasMouse(canvas.window, CanvasMouse::Wheel, 5, 5, 0, -WHEEL_DELTA);
                ASSERT_TRUE(PressKeyChord(FrameWindow(frame), L"Home"));
              }},
             {300, [](VistrelMainFrame& frame) {
                const DeviceCanvas canvas = CanvasOf(frame);
                const BoundingBox box = SceneBounds(*frame.GetScene());
                // Each limit starts at the opposite edge, so that the corners pull it to their own
                // extent.
                int left = canvas.width, right = 0, top = canvas.height, bottom = 0;
                for (int corner = 0; corner < 8; ++corner) {
                  // The three bits of the index choose between minimum and maximum per axis:
                  // corner 5 is binary 101, so maximum x, minimum y and maximum z. In a parallel
                  // projection the eight corners bound the whole box.
                  const float p[3] = {(corner & 1) ? box.max[0] : box.min[0], (corner & 2) ? box.max[1] : box.min[1],
                                      (corner & 4) ? box.max[2] : box.min[2]};
                  int x = 0, y = 0;
                  PixelOf(frame, p, x, y);
                  left = std::min(left, x);
                  right = std::max(right, x);
                  top = std::min(top, y);
                  bottom = std::max(bottom, y);
                }
                // Inside with a margin of about a twentieth of the canvas, touching it on one side pair.
                const int marginX = canvas.width / 20, marginY = canvas.height / 20;
                EXPECT_GE(left, marginX - 2);
                EXPECT_LE(right, canvas.width - marginX + 2);
                EXPECT_GE(top, marginY - 2);
                EXPECT_LE(bottom, canvas.height - marginY + 2);
                // The tighter direction decides the zoom, so only one pair of sides can be
                // expected to touch the margin. The two pixels absorb rounding.
                const bool fillsWidth = left <= marginX + 2 && right >= canvas.width - marginX - 2;
                const bool fillsHeight = top <= marginY + 2 && bottom >= canvas.height - marginY - 2;
                EXPECT_TRUE(fillsWidth || fillsHeight) << left << " " << right << " " << top << " " << bottom;
                EXPECT_TRUE(IsRedAt(frame, kSphere));
              }}});
}

// Each start-page shape clicked is selected in the tree and outlined; the background selects the World.
TEST(CanvasNavigation, AClickSelectsTheShapeUnderThePointer) {
  RunViewer({{500, [](VistrelMainFrame& frame) {
                const DeviceCanvas canvas = CanvasOf(frame);
                const HWND tree = FindChildById(FrameWindow(frame), IDC_TREEVIEW);
                const std::vector<ShapePlacement> shapes = DrawnShapes(frame);
                // Stops here if the start page differs; with an empty list the loop below would
                // check nothing and still pass.
                ASSERT_EQ(shapes.size(), 5u);
                for (const ShapePlacement& placed : shapes) {
                  // A little above the centre, clear of the axis arrows.
                  const float local[3] = {0, 0.3f, 0};
                  float world[3];
                  placed.ToWorld(local, world);
                  int x = 0, y = 0;
                  PixelOf(frame, world, x, y);
                  Click(canvas.window, x, y);
                  EXPECT_EQ(GetTreeSelection(tree), ItemOf(placed.shape)) << "at " << x << ", " << y;
                  EXPECT_EQ(frame.GetHighlightedShape(), placed.shape);
                  // The grid lists what a click on the tree item lists.
                  const std::vector<std::wstring> picked = GridRows(frame);
                  // Selecting the World in between has to change the grid. Otherwise the last
                  // comparison would also pass if the click on the shape's item did nothing.
                  ASSERT_TRUE(ClickTreeItem(tree, ItemOf(&frame.GetWorld())));
                  ASSERT_NE(GridRows(frame), picked);
                  ASSERT_TRUE(ClickTreeItem(tree, ItemOf(placed.shape)));
                  EXPECT_EQ(GridRows(frame), picked);
                }
                // The corner pixel shows background, so the selection falls back to the World and
                // the highlight is dropped.
                Click(canvas.window, 2, 2);
                EXPECT_EQ(GetTreeSelection(tree), ItemOf(&frame.GetWorld()));
                EXPECT_EQ(frame.GetHighlightedShape(), nullptr);
              }}});
}

TEST(CanvasNavigation, TheOutlineFollowsTheTreeSelection) {
  RunViewer({{500,
              [](VistrelMainFrame& frame) {
                CanvasImage image;
                ASSERT_TRUE(image.Read(frame));
                // Pure yellow must be absent before the selection, or the later count would prove
                // nothing about the outline.
                EXPECT_EQ(OutlinePixels(image), 0u);
                ASSERT_TRUE(ClickTreeItem(FindChildById(FrameWindow(frame), IDC_TREEVIEW),
                                          ItemOf(DrawnShapes(frame)[3].shape)));
              }},
             {300,
              [](VistrelMainFrame& frame) {
                CanvasImage image;
                ASSERT_TRUE(image.Read(frame));
                // A loose lower bound, so that the test does not depend on the outline's exact
                // course or width.
                EXPECT_GT(OutlinePixels(image), 50u);
                EXPECT_EQ(frame.GetHighlightedShape(), DrawnShapes(frame)[3].shape);
                // The World again: no shape, no outline.
                ASSERT_TRUE(ClickTreeItem(FindChildById(FrameWindow(frame), IDC_TREEVIEW), ItemOf(&frame.GetWorld())));
              }},
             {300, [](VistrelMainFrame& frame) {
                CanvasImage image;
                ASSERT_TRUE(image.Read(frame));
                EXPECT_EQ(OutlinePixels(image), 0u);
              }}});
}

TEST(CanvasNavigation, TheStatusBarShowsZoomProjectionAndFrameRate) {
  RunViewer({{1200,
              [](VistrelMainFrame& frame) {
                const HWND window = FrameWindow(frame);
                EXPECT_EQ(GetStatusText(window, 0), L"Ready.");
                EXPECT_EQ(GetStatusText(window, 4), L"Zoom \u00D71");
                EXPECT_EQ(GetStatusText(window, 5), L"Orthographic");
                const std::wstring rate = GetStatusText(window, 6);
                EXPECT_NE(rate.find(L" frames/s"), std::wstring::npos) << std::string(rate.begin(), rate.end());
                // Reads the number in front of the unit and stops there. A text without a number
                // gives 0, which the lower bound rejects.
                const double fps = std::wcstod(rate.c_str(), nullptr);
                EXPECT_GT(fps, 1.0);
                EXPECT_LT(fps, 40.0);  // paced by the pause between frames
                ASSERT_TRUE(ActivateMenuCommand(window, IDM_VIEW_PERSPECTIVE));
                ASSERT_TRUE(ActivateMenuCommand(window, IDM_VIEW_ZOOMIN));
              }},
             {800, [](VistrelMainFrame& frame) {
                // One Zoom in doubles 1 to 2. The texts are read a step later, which gives the
                // status bar time to follow.
                EXPECT_EQ(GetStatusText(FrameWindow(frame), 4), L"Zoom \u00D72");
                EXPECT_EQ(GetStatusText(FrameWindow(frame), 5), L"Perspective");
              }}});
}

}  // namespace
