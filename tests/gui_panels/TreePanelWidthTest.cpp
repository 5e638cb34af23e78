// The tree's cell fitted to its items: every label of the start page shows
// whole, bold as a selected item is drawn, and the splitter beside it follows.
// The viewer fits it when it fills the tree; fitting again changes nothing.
#include <gtest/gtest.h>

#include "PanelTestSupport.h"

using namespace wexo::testing;

namespace {

// Measures the layout cells around the scene tree in the running viewer, then the label of each
// item. The test fits the tree's cell, checks that splitter and canvas moved along with it, and
// fits again to show that the width is stable. Only then does it click through the items, since a
// label is measured in the bold state that selection gives it. This helper supplies the items,
// parents before children.
void CollectItems(HWND tree, HTREEITEM item, std::vector<HTREEITEM>& items) {
  items.push_back(item);
  for (HTREEITEM child : GetTreeItem(tree, item).children) CollectItems(tree, child, items);
}

int Width(const RECT& r) { return r.right - r.left; }

TEST(TreePanelWidth, FittedCellShowsEveryLabelWholeAndTheSplitterFollows) {
  // The cell checks come before the clicks, and a failed ASSERT leaves the callback, so labels are
  // not measured in a cell that was not found or fitted.
  const ViewerRun run = RunViewer({{300, [](VistrelMainFrame& frame) {
                                      const HWND window = FrameWindow(frame);
                                      const HWND tree = TreeWindow(frame);
                                      RECT client{};
                                      ASSERT_TRUE(frame.GetClientRect(&client));
                                      RECT before{};
                                      ASSERT_TRUE(GetCellRect(window, L"TreeView", &before));
                                      ASSERT_TRUE(frame.GetTreeView()->FitLayoutCellToItems());
                                      // The new layout is given the chance to reach the windows
                                      // before the rectangles are read.
                                      ProcessPendingEvents();
                                      RECT treeCell{}, splitterCell{}, canvasCell{};
                                      ASSERT_TRUE(GetCellRect(window, L"TreeView", &treeCell));
                                      ASSERT_TRUE(GetCellRect(window, L"MainContentLeftSplitter", &splitterCell));
                                      ASSERT_TRUE(GetCellRect(window, L"MainContentCanvas", &canvasCell));
                                      // Never narrower than the share the layout gave it before.
                                      EXPECT_GE(Width(treeCell), Width(before));
                                      // Integer division rounds the share down: a client width of
                                      // 1022 gives (1022 - 18) / 5 = 200.
                                      EXPECT_GE(Width(before), (Width(client) - 18) / 5);
                                      // Shared edges leave neither gap nor overlap: tree, splitter
                                      // and canvas follow each other from left to right.
                                      EXPECT_EQ(splitterCell.left, treeCell.right);
                                      EXPECT_EQ(canvasCell.left, splitterCell.right);
                                      RECT placed{};
                                      ASSERT_TRUE(GetWindowRectInParent(tree, &placed));
                                      // The cell is just the layout's figure; this checks that the
                                      // tree window itself received that width.
                                      EXPECT_EQ(Width(placed), Width(treeCell));

                                      // Fitted once, it stays as it is.
                                      ASSERT_TRUE(frame.GetTreeView()->FitLayoutCellToItems());
                                      RECT again{};
                                      ASSERT_TRUE(GetCellRect(window, L"TreeView", &again));
                                      EXPECT_EQ(Width(again), Width(treeCell));

                                      std::vector<HTREEITEM> items;
                                      for (HTREEITEM root : GetTreeRoots(tree)) CollectItems(tree, root, items);
                                      // Keeps the loop below from passing on an empty or nearly
                                      // empty tree.
                                      ASSERT_GT(items.size(), 20u);
                                      for (HTREEITEM item : items) {
                                        const std::wstring text = GetTreeItem(tree, item).text;
                                        SCOPED_TRACE(std::string(text.begin(), text.end()));
                                        ASSERT_TRUE(ClickTreeItem(tree, item));  // bold from now on
                                        ProcessPendingEvents();
                                        // A label measured while not bold could be narrower and
                                        // hide a cut text, so the bold state is confirmed first.
                                        ASSERT_TRUE(GetTreeItem(tree, item).bold);
                                        RECT label{};
                                        int clientWidth = 0;
                                        ASSERT_TRUE(GetTreeItemLabelRect(tree, item, &label, &clientWidth));
                                        // The right edge of a RECT lies just outside it, so a
                                        // label ending exactly at the client width is still whole.
                                        EXPECT_LE(label.right, clientWidth);
                                      }
                                    }}});
  EXPECT_EQ(run.trackedAfter, run.trackedBefore) << "tracked objects left alive";
}

}  // namespace
