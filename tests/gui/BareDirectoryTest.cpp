// Started from a directory that holds neither Resources/sample_01.htm nor
// Images/Norvane_X3D_Explorer.ico: the window comes up with the library's
// default icon, a World and an empty Scene, and nothing is logged as an error.
#include <gtest/gtest.h>

#include "ConsoleCapture.h"
#include "support/ViewerSession.h"

using namespace wexo::testing;

TEST(BareDirectory, OpensWithAnEmptySceneNoIconsAndNoError) {
  ConsoleCapture console;
  const ViewerRun run = RunViewer({{400, [](VistrelMainFrame& frame) {
                                      EXPECT_TRUE(IsWindowShown(FrameWindow(frame)));
                                      EXPECT_FALSE(frame.HasWindowIcons());
                                      ASSERT_NE(frame.GetScene(), nullptr);
                                      EXPECT_TRUE(frame.GetScene()->GetChildren().empty());
                                      const HWND tree = FindChildById(FrameWindow(frame), IDC_TREEVIEW);
                                      const std::vector<HTREEITEM> roots = GetTreeRoots(tree);
                                      ASSERT_EQ(roots.size(), 2u);
                                      EXPECT_EQ(GetTreeItem(tree, roots[0]).text, L"World");
                                      EXPECT_EQ(GetTreeItem(tree, roots[1]).text, L"Scene");
                                      EXPECT_TRUE(GetTreeItem(tree, roots[1]).children.empty());
                                      // The axis arrows are still drawn.
                                      CanvasImage image;
                                      ASSERT_TRUE(image.Read(frame));
                                      EXPECT_GT(image.ShareNear(0.0, 0.35, 0.01, IsGreenDominant), 0.05);
                                    }}});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.trackedAfter, run.trackedBefore);
  EXPECT_EQ(console.Count(WEXO_CONSOLE_ERROR), 0u) << "an error was logged";
}
