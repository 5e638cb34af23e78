// A page too large to fill the tree at once or to draw in one pass: the tree
// fills a branch when it opens and when a pick needs it; the frame is drawn in
// slices, so the loop handles commands and closing while a frame is under way.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "PanelTestSupport.h"

using namespace wexo::testing;

namespace {

// kShapes transforms with a small box each (Transform, Shape, Appearance,
// Material, Box: five nodes, past the tree's eager fill), high above the
// centre; the last one a large box at the origin, the only shape under the
// canvas's centre.
constexpr int kShapes = 3000;

std::string WriteLargePage() {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("vistrel_large_" + std::to_string(static_cast<long>(getpid())));
  std::filesystem::create_directories(folder);
  const std::filesystem::path page = folder / "large.htm";
  std::ofstream out(page);
  out << "<html><body><x3d><scene>\n";
  for (int s = 0; s < kShapes; ++s) {
    const bool last = s == kShapes - 1;
    out << "<transform translation=\"";
    if (last) {
      out << "0 0 0\" scale=\"2 2 2\">";
    } else {
      out << (s % 60) * 0.3 - 9 << " " << 6 + (s / 60) * 0.05 << " 0\" scale=\"0.1 0.1 0.1\">";
    }
    out << "<shape><appearance><material diffuseColor=\"" << (last ? "1 0 0" : "0 1 0")
        << "\"></material></appearance><box></box></shape></transform>\n";
  }
  out << "</scene></x3d></body></html>\n";
  return page.string();
}

struct LargePage {
  LargePage() : path(WriteLargePage()) {}
  ~LargePage() { std::filesystem::remove_all(std::filesystem::path(path).parent_path()); }
  std::string path;
};

bool Open(VistrelMainFrame& frame, const LargePage& page) {
  return frame.OpenPage(std::wstring(page.path.begin(), page.path.end()));
}

TEST(LargeScene, TheTreeFillsABranchWhenItOpens) {
  LargePage page;
  RunViewer({{300, [&page](VistrelMainFrame& frame) {
                ASSERT_TRUE(Open(frame, page));
                const HWND tree = TreeWindow(frame);
                // World with its light, the Scene with its transforms, each closed with its button.
                EXPECT_EQ(frame.GetSceneTreeItemCount(), static_cast<size_t>(3 + kShapes));
                EXPECT_EQ(GetTreeItem(tree, ItemAt(tree, {1})).children.size(), static_cast<size_t>(kShapes));
                const HTREEITEM transform = ItemAt(tree, {1, 3});
                ASSERT_NE(transform, nullptr);
                TreeItemInfo info = GetTreeItem(tree, transform);
                EXPECT_EQ(info.text, L"Transform");
                EXPECT_FALSE(info.expanded);
                EXPECT_TRUE(info.children.empty());

                ASSERT_TRUE(frame.GetTreeView()->Expand(transform));
                info = GetTreeItem(tree, transform);
                EXPECT_TRUE(info.expanded);
                ASSERT_EQ(info.children.size(), 1u);
                EXPECT_EQ(GetTreeItem(tree, info.children[0]).text, L"Shape");
                // The shape's own branch waits for its opening in turn.
                EXPECT_TRUE(GetTreeItem(tree, info.children[0]).children.empty());
                ASSERT_TRUE(frame.GetTreeView()->Expand(info.children[0]));
                EXPECT_EQ(GetTreeItem(tree, info.children[0]).children.size(), 2u);
                // A second opening inserts nothing more.
                ASSERT_TRUE(frame.GetTreeView()->Expand(transform, TVE_COLLAPSE));
                ASSERT_TRUE(frame.GetTreeView()->Expand(transform));
                EXPECT_EQ(GetTreeItem(tree, transform).children.size(), 1u);
                EXPECT_EQ(frame.GetSceneTreeItemCount(), static_cast<size_t>(3 + kShapes + 3));

                // Selecting an item shows its node's rows.
                ASSERT_TRUE(SelectItemAt(frame, {1, 3}));
                EXPECT_GE(GridRowNamed(GridWindow(frame), L"Translation"), 0);
              }}});
}

TEST(LargeScene, PickingAShapeInAClosedBranchOpensThePathToItsItem) {
  LargePage page;
  RunViewer({{300, [&page](VistrelMainFrame& frame) {
                ASSERT_TRUE(Open(frame, page));
                int width = 0, height = 0;
                ASSERT_TRUE(CBlank_GetDeviceClientSize(CanvasWindow(frame), &width, &height));
                frame.PickAt(width / 2, height / 2);
              }},
             {100, [](VistrelMainFrame& frame) {
                const HWND tree = TreeWindow(frame);
                const HTREEITEM selected = GetTreeSelection(tree);
                ASSERT_NE(selected, nullptr);
                EXPECT_EQ(GetTreeItem(tree, selected).text, L"Shape");
                // The large box's shape: the last transform's only child.
                EXPECT_EQ(selected, ItemAt(tree, {1, kShapes - 1, 0}));
                EXPECT_TRUE(GetTreeItem(tree, ItemAt(tree, {1, kShapes - 1})).expanded);
                EXPECT_EQ(frame.GetHighlightedShape(), NodeOfItem(frame, selected));
                EXPECT_NE(frame.GetHighlightedShape(), nullptr);
                // Branches on the way to nothing stay as they were.
                EXPECT_TRUE(GetTreeItem(tree, ItemAt(tree, {1, 0})).children.empty());
              }}});
}

// One shape a slice: the page's frame takes well over a thousand idle passes.
void DrawOneShapeASlice(VistrelMainFrame& frame) { frame.SetFrameSlicing(std::chrono::milliseconds(0), 1); }

TEST(LargeScene, ACommandPostedDuringAFrameIsHandledBeforeTheFrameCompletes) {
  LargePage page;
  auto zoomBefore = std::make_shared<float>(0.0f);
  RunViewer({{300,
              [&page, zoomBefore](VistrelMainFrame& frame) {
                ASSERT_TRUE(Open(frame, page));
                DrawOneShapeASlice(frame);
                *zoomBefore = frame.GetWorld().GetZoom();
              }},
             {100,
              [](VistrelMainFrame& frame) {
                ASSERT_TRUE(frame.GetFrameProgress().InProgress());
                // Off and on again: a new count of swaps.
                ASSERT_TRUE(CaptureCanvasFrames(CanvasWindow(frame), false));
                ASSERT_TRUE(CaptureCanvasFrames(CanvasWindow(frame), true));
                // Through the queue, as a click on the tool bar arrives.
                PostMessageW(FrameWindow(frame), WM_COMMAND, IDM_VIEW_ZOOMIN, 0);
              }},
             {50, [zoomBefore](VistrelMainFrame& frame) {
                EXPECT_FLOAT_EQ(frame.GetWorld().GetZoom(), *zoomBefore * 2);
                EXPECT_FALSE(CanvasSwappedSinceCapture(CanvasWindow(frame))) << "no frame completed meanwhile";
                // The zoom started the frame again, for the new view.
                EXPECT_TRUE(frame.GetFrameProgress().InProgress());
                EXPECT_FLOAT_EQ(frame.GetFrameProgress().View().camera.tilt, frame.GetCamera().tilt);
                CaptureCanvasFrames(CanvasWindow(frame), false);
                // Back to the window's own slices: the frame completes and is shown.
                frame.SetFrameSlicing(std::chrono::milliseconds(30), 64);
                CaptureCanvasFrames(CanvasWindow(frame), true);
              }},
             {1500, [](VistrelMainFrame& frame) { EXPECT_TRUE(CanvasSwappedSinceCapture(CanvasWindow(frame))); }}});
}

TEST(LargeScene, ClosingDuringAFrameDoesNotWaitForIt) {
  LargePage page;
  auto closedInFrame = std::make_shared<bool>(false);
  const ViewerRun run = RunViewer({{300,
                                    [&page](VistrelMainFrame& frame) {
                                      ASSERT_TRUE(Open(frame, page));
                                      DrawOneShapeASlice(frame);
                                    }},
                                   {100, [closedInFrame](VistrelMainFrame& frame) {
                                      *closedInFrame = frame.GetFrameProgress().InProgress();
                                      PostMessageW(FrameWindow(frame), WM_COMMAND, IDM_FILE_QUIT, 0);  // File › Quit, through the queue
                                    }},
                                   {60000, [](VistrelMainFrame&) { ADD_FAILURE() << "the window stayed open"; }}},
                                  60000);
  EXPECT_TRUE(*closedInFrame);
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_FALSE(run.quitByTest) << "the window closed itself, not the session";
  EXPECT_EQ(run.trackedAfter, run.trackedBefore) << "tracked objects left alive";
}

}  // namespace
