// What the grid tells the user beyond the values: why a value was refused (in
// the status bar), a chosen colour at once, the description area, and no tool tips.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "PanelTestSupport.h"

using namespace wexo::testing;

namespace {

using namespace StartPagePath;

// Each refusal's text is in BadEditTest's table; here how long it stays.
TEST(GridFeedback, ARefusalStaysInTheStatusBarUntilAValueIsAcceptedOrAnotherNodeShown) {
  // The step runs inside the viewer while RunViewer is active. An ASSERT that fails there returns
  // from the lambda only, so the check after RunViewer still runs.
  const ViewerRun run = RunViewer({{300, [](VistrelMainFrame& frame) {
                                      const HWND grid = GridWindow(frame);
                                      const HWND window = FrameWindow(frame);
                                      ASSERT_EQ(GetStatusText(window, 0), L"Ready.");
                                      ASSERT_TRUE(SelectItemAt(frame, TextureAt(0)));
                                      // The empty text is refused, so EditGridRow returns false
                                      // and the reason replaces "Ready.".
                                      EXPECT_FALSE(EditGridRow(grid, GridRowNamed(grid, L"Url"), L""));
                                      EXPECT_EQ(GetStatusText(window, 0), L"Enter a text");
                                      // No value is accepted between the refusal and this
                                      // selection, so showing another node must clear the message
                                      // by itself.
                                      ASSERT_TRUE(SelectItemAt(frame, MaterialAt(3)));
                                      EXPECT_EQ(GetStatusText(window, 0), L"Ready.");
                                      const int shininess = GridRowNamed(grid, L"Shininess");
                                      // 2 lies above the row's upper bound of 1. The next edit,
                                      // 0.5, is on the same row with no change of selection, so
                                      // only the accepted value can bring "Ready." back.
                                      EXPECT_FALSE(EditGridRow(grid, shininess, L"2"));
                                      EXPECT_EQ(GetStatusText(window, 0), L"Enter a number from 0 to 1");
                                      EXPECT_TRUE(EditGridRow(grid, shininess, L"0.5"));
                                      EXPECT_EQ(GetStatusText(window, 0), L"Ready.");
                                    }}});
  // Compared once the viewer has ended: a tracked object that outlives the session makes the two
  // counts differ.
  EXPECT_EQ(run.trackedAfter, run.trackedBefore) << "tracked objects left alive";
}

TEST(GridFeedback, ChosenColourShowsAtOnceAndReachesTheNode) {
  const ViewerRun run = RunViewer({{300, [](VistrelMainFrame& frame) {
                                      const HWND grid = GridWindow(frame);
                                      ASSERT_TRUE(SelectItemAt(frame, MaterialAt(3)));
                                      // The node is fetched through its tree item, so the test can
                                      // later read the stored colour from the node and not only
                                      // from the grid.
                                      X3DNode* material = NodeOfItem(frame, ItemAt(TreeWindow(frame), MaterialAt(3)));
                                      ASSERT_NE(material, nullptr);
                                      const int row = GridRowNamed(grid, L"DiffuseColor");
                                      ASSERT_GE(row, 0);
                                      // Has to be set before the button is clicked, as the answer
                                      // must be ready when the dialog asks. The three channels
                                      // differ, so a swap of red and blue would show in the checks
                                      // below.
                                      SetColourDialogAutoAnswer(true, true, RGB(255, 0, 51));
                                      ASSERT_TRUE(ClickGridRowButton(grid, row));
                                      SetColourDialogAutoAnswer(false);
                                      // Still on the row, which already shows the new colour.
                                      EXPECT_EQ(GetGridSelectedRow(grid), row);
                                      // Read without leaving the row or selecting it again, either
                                      // of which could refresh the text and hide a late update.
                                      EXPECT_EQ(GetGridRow(grid, row).shownText, L"(255, 0, 51)");
                                      const PropertyValue* value = material->FindProperty(L"DiffuseColor");
                                      ASSERT_NE(value, nullptr);
                                      // Red, green and blue sit in w1, w2 and w3 as fractions of
                                      // 255: 255 gives 1, 0 gives 0 and 51 gives 0.2. The
                                      // comparison is exact, with no tolerance.
                                      EXPECT_EQ(value->w1.f, 1.0f);
                                      EXPECT_EQ(value->w2.f, 0.0f);
                                      EXPECT_EQ(value->w3.f, 51.0f / 255.0f);
                                    }}});
  EXPECT_EQ(run.trackedAfter, run.trackedBefore) << "tracked objects left alive";
}

TEST(GridFeedback, NoToolTipsOnAnyRowOfAnyNode) {
  const ViewerRun run = RunViewer({{300, [](VistrelMainFrame& frame) {
                                      const HWND grid = GridWindow(frame);
                                      for (const std::vector<size_t>& path : {world, TransformAt(0), TextureAt(0)}) {
                                        ASSERT_TRUE(SelectItemAt(frame, path));
                                        // The rows belong to the selected node, so they are
                                        // counted after the selection.
                                        for (int row = 0; row < GetGridRowCount(grid); ++row) {
                                          SCOPED_TRACE(GetGridRow(grid, row).name);
                                          ASSERT_TRUE(frame.GetPropertyGrid()->SetCurSel(row));  // opens its editors
                                          // Lets events queued by the selection run first, so the
                                          // check sees the row with its editors in place.
                                          ProcessPendingEvents();
                                          EXPECT_FALSE(GridShowsToolTips(grid));
                                        }
                                      }
                                    }}});
  EXPECT_EQ(run.trackedAfter, run.trackedBefore) << "tracked objects left alive";
}

// A RECT's bottom edge is exclusive, so top 10 and bottom 50 give 40.
int Height(const RECT& r) { return r.bottom - r.top; }

// The window manager answers a new frame size when it gets to it, and the
// layout follows then: waits up to a second for the grid's height to settle.
template <typename Settled>
bool GridHeightSettles(HWND grid, Settled settled) {
  // 100 rounds with a 10 ms sleep make up the second; handling the events comes on top.
  for (int i = 0; i < 100; ++i) {
    ProcessPendingEvents();
    RECT placed{};
    // A failed query counts as not settled yet and is tried again; placed is read only after a
    // successful one.
    if (GetWindowRectInParent(grid, &placed) && settled(Height(placed))) {
      // One more round, so a late size event of the frame cannot follow the check.
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      ProcessPendingEvents();
      // Measured afresh. A height that met the condition only in passing yields false here,
      // without going back to the loop.
      return GetWindowRectInParent(grid, &placed) && settled(Height(placed));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

// The longest description of the catalogue, in the grid's width at start-up.
TEST(GridFeedback, DescriptionAreaScrollsALongTextAndKeepsItsHeightThroughASmallWindow) {
  const ViewerRun run = RunViewer({{300, [](VistrelMainFrame& frame) {
                                      const HWND window = FrameWindow(frame);
                                      const HWND grid = GridWindow(frame);
                                      ASSERT_TRUE(SelectItemAt(frame, MaterialAt(3)));
                                      const int row = GridRowNamed(grid, L"SpecularColor");
                                      ASSERT_GE(row, 0);
                                      ASSERT_TRUE(frame.GetPropertyGrid()->SetCurSel(row));
                                      ProcessPendingEvents();
                                      EXPECT_EQ(GetGridDescriptionText(grid), GetGridRow(grid, row).description);
                                      const GridDescriptionInfo first = GetGridDescription(grid);
                                      ASSERT_TRUE(first.shown);
                                      EXPECT_GE(first.visibleHeight, 3 * first.lineHeight);
                                      // The scroll checks mean something only if the text
                                      // overflows its area, so the test stops here otherwise.
                                      ASSERT_GT(first.textHeight, first.visibleHeight);
                                      ASSERT_TRUE(ScrollGridDescription(grid, 100));
                                      const GridDescriptionInfo end = GetGridDescription(grid);
                                      EXPECT_GT(end.scrollTop, 0);
                                      // The end of the text is in view: with a text 200 high and
                                      // 60 visible, scrollTop must be at least 140.
                                      EXPECT_GE(end.scrollTop + end.visibleHeight, end.textHeight);

                                      RECT before{};
                                      ASSERT_TRUE(GetWindowRectInParent(grid, &before));
                                      RECT client{};
                                      // Taken as client size because SetClientSize expects the
                                      // same measure; the same numbers later restore the window.
                                      ASSERT_TRUE(frame.GetClientRect(&client));
                                      // The width stays as it was, so only the lack of height can
                                      // change the layout.
                                      ASSERT_TRUE(SetClientSize(window, client.right - client.left, 40));
                                      EXPECT_TRUE(GridHeightSettles(grid, [&](int h) { return h < Height(before); }));
                                      EXPECT_LT(GetGridDescription(grid).height, first.height);
                                      ASSERT_TRUE(SetClientSize(window, client.right - client.left,
                                                                client.bottom - client.top));
                                      // Equality, not just growth: the grid must return to its
                                      // exact former height, and the description area with it,
                                      // rather than keep the squeezed size.
                                      EXPECT_TRUE(GridHeightSettles(grid, [&](int h) { return h == Height(before); }));
                                      EXPECT_EQ(GetGridDescription(grid).height, first.height);
                                    }}});
  EXPECT_EQ(run.trackedAfter, run.trackedBefore) << "tracked objects left alive";
}

}  // namespace
