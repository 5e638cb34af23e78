// The main window in this process: title, bars, layout of the five cells,
// and the start page drawn on the canvas where its shapes belong.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>

#include "render/RenderDriver.h"
#include "support/ViewerSession.h"

using namespace wexo::testing;

namespace {

// Where the start page's shapes land on the canvas in the first, orthographic
// view at zoom 1 (half extent 10, viewing rotations 15 about x and -15 about y).
struct ScenePoint {
  const char* what;
  double x, y, z;
};

void ToNdc(const ScenePoint& p, double zoom, double& ndcX, double& ndcY) {
  const double a = 15.0 * M_PI / 180.0;
  const double x1 = p.x * std::cos(a) - p.z * std::sin(a);  // rotation by -15 about y
  const double z1 = p.x * std::sin(a) + p.z * std::cos(a);
  const double y2 = p.y * std::cos(a) - z1 * std::sin(a);  // rotation by 15 about x
  ndcX = x1 * zoom / 10.0;
  ndcY = y2 * zoom / 10.0;
}

RECT Cell(VistrelMainFrame& frame, const wchar_t* name) {
  RECT r = {0, 0, 0, 0};
  EXPECT_TRUE(GetCellRect(FrameWindow(frame), name, &r)) << "no cell " << std::string(name, name + wcslen(name));
  return r;
}

int Width(const RECT& r) { return r.right - r.left; }

TEST(MainFrame, OpensOneShownWindowWithItsTitleBarsAndTree) {
  const ViewerRun run = RunViewer({{300, [](VistrelMainFrame& frame) {
                                      const HWND window = FrameWindow(frame);
                                      EXPECT_EQ(GetWindowTitle(window), L"Norvane X3DOM Editor 0.1");
                                      EXPECT_TRUE(IsWindowShown(window));
                                      EXPECT_TRUE(frame.HasWindowIcons());
                                      EXPECT_EQ(GetStatusPartWidths(window).size(), 7u);
                                      const HWND tree = FindChildById(window, IDC_TREEVIEW);
                                      const std::vector<HTREEITEM> roots = GetTreeRoots(tree);
                                      ASSERT_EQ(roots.size(), 2u);
                                      EXPECT_EQ(GetTreeItem(tree, roots[0]).text, L"World");
                                      EXPECT_EQ(GetTreeItem(tree, roots[1]).text, L"Scene");
                                      EXPECT_EQ(GetTreeImageCount(tree), 12);
                                      for (UINT id : {IDC_TREEVIEW, IDC_LEFTSPLITTER, IDC_CANVAS, IDC_SPLITTER,
                                                      IDC_PROPERTYGRID}) {
                                        EXPECT_NE(FindChildById(window, id), nullptr) << "control " << id;
                                      }
                                      EXPECT_TRUE(IsGridDescriptionShown(FindChildById(window, IDC_PROPERTYGRID)));
                                      ASSERT_NE(frame.GetScene(), nullptr);
                                      EXPECT_FALSE(frame.GetScene()->GetChildren().empty());
                                    }}});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.trackedAfter, run.trackedBefore) << "tracked objects left alive";
}

// Tree, canvas and grid share the width left after the two 9-pixel splitters
// as 0.2 : 0.4 : 0.4, side by side in that order.
// The tree takes at least its 2 of 2 : 4 : 4, more when its longest label
// needs it (TreePanelWidthTest); the canvas and the grid share the rest alike.
TEST(MainFrame, SharesTheWidthTwoToFourToFour) {
  RunViewer({{300, [](VistrelMainFrame& frame) {
                const RECT tree = Cell(frame, L"TreeView");
                const RECT left = Cell(frame, L"MainContentLeftSplitter");
                const RECT canvas = Cell(frame, L"MainContentCanvas");
                const RECT right = Cell(frame, L"MainContentSplitter");
                const RECT grid = Cell(frame, L"MainContentPropertyGrid");
                EXPECT_EQ(Width(left), 9);
                EXPECT_EQ(Width(right), 9);
                EXPECT_EQ(tree.right, left.left);
                EXPECT_EQ(left.right, canvas.left);
                EXPECT_EQ(canvas.right, right.left);
                EXPECT_EQ(right.right, grid.left);
                const double shared = Width(tree) + Width(canvas) + Width(grid);
                EXPECT_GE(Width(tree) / shared, 0.2 - 0.01);
                EXPECT_LE(Width(tree) / shared, 0.35);
                EXPECT_NEAR(Width(canvas) / static_cast<double>(Width(canvas) + Width(grid)), 0.5, 0.01);
                EXPECT_EQ(canvas.bottom - canvas.top, tree.bottom - tree.top);
              }}});
}

TEST(MainFrame, KeepsTheMinimumWidthsInANarrowWindow) {
  RunViewer({{300, [](VistrelMainFrame& frame) {
                ASSERT_TRUE(SetClientSize(FrameWindow(frame), 300, 300));
                ProcessPendingEvents();
                EXPECT_GE(Width(Cell(frame, L"TreeView")), 100);
                EXPECT_GE(Width(Cell(frame, L"MainContentCanvas")), 100);
                EXPECT_GE(Width(Cell(frame, L"MainContentPropertyGrid")), 60);
              }}});
}

TEST(MainFrame, CanvasShowsTheStartPageWhereItsShapesBelong) {
  RunViewer({{800, [](VistrelMainFrame& frame) {
                CanvasImage image;
                ASSERT_TRUE(image.Read(frame));
                double x = 0, y = 0;
                ToNdc({"red sphere", 4, 0, 3}, 1, x, y);
                image.FromSquare(x, y);
                EXPECT_GT(image.ShareNear(x, y, 0.03, IsRedDominant), 0.6) << "sphere at " << x << ", " << y;
                ToNdc({"blue cone", 4, 0, -3}, 1, x, y);
                image.FromSquare(x, y);
                EXPECT_GT(image.ShareNear(x, y - 0.03, 0.02, IsBlueDominant), 0.5) << "cone at " << x << ", " << y;
                // The green box around the origin, between the X and the -Y axis arrows.
                x = 0.025;
                y = -0.027;
                image.FromSquare(x, y);
                EXPECT_GT(image.ShareNear(x, y, 0.008, IsGreenDominant), 0.5);
                // The Y axis arrow above the box.
                EXPECT_GT(image.ShareNear(0.0, 0.35, 0.01, IsGreenDominant), 0.05);
                // Nothing in the corners: the background is cleared to black.
                EXPECT_TRUE(IsBlack(image.AtNdc(-0.97, -0.97)));
                EXPECT_TRUE(IsBlack(image.AtNdc(0.97, 0.97)));
              }}});
}

TEST(MainFrame, ResizingTheWindowSetsUpTheProjectionOnTheNextFrame) {
  RunViewer({{300,
              [](VistrelMainFrame& frame) {
                ASSERT_TRUE(SetClientSize(FrameWindow(frame), 1000, 600));
                ProcessPendingEvents();
              }},
             {300, [](VistrelMainFrame& frame) {
                RECT client = {0, 0, 0, 0};
                ASSERT_TRUE(frame.GetCanvas()->GetClientRect(&client));
                GLint viewport[4] = {0, 0, 0, 0};
                glGetIntegerv(GL_VIEWPORT, viewport);
                EXPECT_EQ(viewport[2], client.right - client.left);
                EXPECT_EQ(viewport[3], client.bottom - client.top);
                CanvasImage image;
                ASSERT_TRUE(image.Read(frame));
                EXPECT_EQ(image.width, client.right - client.left);
                // The shorter side keeps the scale, so the sphere moves towards the centre across the longer one.
                double x = 0, y = 0;
                ToNdc({"red sphere", 4, 0, 3}, 1, x, y);
                image.FromSquare(x, y);
                EXPECT_GT(image.ShareNear(x, y, 0.03, IsRedDominant), 0.6);
              }}});
}

}  // namespace

namespace {

// The lamp marker's glowing cone: bright yellowish white, unlike the white
// highlights (more blue) and the orange tiles (less green).
bool IsLampGlow(const unsigned char* p) {
  return p[0] > 190 && p[1] > 190 && p[2] + 25 < p[0] && std::abs(p[0] - p[1]) < 25;
}

// Where the first light's marker is drawn at the given orbit angle: its
// position turned about (1, 1, 0), then the fixed view.
void LampNdc(VistrelMainFrame& frame, float angleDegrees, double& x, double& y) {
  const SFVec3f p = frame.GetWorld().GetLightSource(0)->GetLightSourcePosition();
  const double a = angleDegrees * M_PI / 180.0;
  const double k = 1.0 / std::sqrt(2.0);  // the unit axis (k, k, 0)
  const double dot = k * p.x + k * p.y;
  const double cross[3] = {k * p.z, -k * p.z, k * p.y - k * p.x};
  const double c = std::cos(a), s = std::sin(a);
  const ScenePoint turned = {"lamp", p.x * c + cross[0] * s + k * dot * (1 - c),
                             p.y * c + cross[1] * s + k * dot * (1 - c), p.z * c + cross[2] * s};
  ToNdc(turned, 1, x, y);
}

// The marker sits where the orbit angle of the frame puts it, frame after frame.
TEST(MainFrame, TheLightMarkerOrbitsFromFrameToFrame) {
  auto where = std::make_shared<std::vector<std::pair<double, double>>>();
  auto check = [where](VistrelMainFrame& frame) {
    CanvasImage image;
    ASSERT_TRUE(image.Read(frame));
    // The captured frame was drawn before the angle moved on by its half degree.
    double x = 0, y = 0;
    LampNdc(frame, OpenGL::lightOrbitAngle - 0.5f, x, y);
    image.FromSquare(x, y);
    EXPECT_GT(image.ShareNear(x, y, 0.04, IsLampGlow), 0.03) << "no marker at " << x << ", " << y;
    where->push_back({x, y});
  };
  RunViewer({{500, check}, {1500, check}});
  ASSERT_EQ(where->size(), 2u);
  EXPECT_GT(std::hypot((*where)[1].first - (*where)[0].first, (*where)[1].second - (*where)[0].second), 0.1);
}

}  // namespace
