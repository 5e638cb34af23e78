// The row layouter in a real frame: proportions of the width left after the
// fixed cells, minimums, and splitter drags.
#include <memory>

#include "GuiTestSupport.h"

using guitest::TestFrame;

namespace {

// Window handles that BuildContent stores while the frame is being created, so that the tests can
// later drag a splitter or measure the canvas window.
struct Content {
  PWEXO_WND tree = nullptr;
  PWEXO_WND leftSplitter = nullptr;
  PWEXO_WND canvas = nullptr;
  PWEXO_WND splitter = nullptr;
  PWEXO_WND grid = nullptr;
};

// The program's content row: tree | splitter | canvas | splitter | grid.
void BuildContent(PWEXO_WND frame, HWND hWnd, Content* c) {
  PWEXO_LAYOUTER layouter = CRowLayouter_Construct();
  PWEXO_LAYOUTER_ROW row = CRowLayouter_AddRowVariableHeight(layouter, 1.0f, 60);
  c->tree = CTreeView_Construct(hWnd, 300, 0, 0, 160, 160, 16, 16);
  c->leftSplitter = CRowLayoutSplitter_Construct(hWnd, 306, 0, 0, 9, 9);
  c->canvas = CBlank_ConstructCanvas(hWnd, 302, 0, 0, 100, 100);
  c->splitter = CRowLayoutSplitter_Construct(hWnd, 303, 0, 0, 9, 9);
  c->grid = CPropGridCtl_Construct(hWnd, 304, 0, 0, 100, 100);
  // The order of the Add calls gives the order of the cells from left to right. The name is the
  // key by which the tests ask for a cell's rectangle; the share and the minimum width in pixels
  // come last. A fixed cell has a width in place of both.
  CLayouterRow_AddCellVariableDimension(row, L"TreeView", c->tree, 0.2f, 100);
  CLayouterRow_AddCellFixedDimension(row, L"MainContentLeftSplitter", c->leftSplitter, 9);
  CLayouterRow_AddCellVariableDimension(row, L"MainContentCanvas", c->canvas, 0.4f, 100);
  CLayouterRow_AddCellFixedDimension(row, L"MainContentSplitter", c->splitter, 9);
  CLayouterRow_AddCellVariableDimension(row, L"MainContentPropertyGrid", c->grid, 0.4f, 60);
  // From here on the frame holds the layouter, so the fixture keeps no pointer to it and does not
  // destroy it.
  CMainFrame_RegisterLayouter(frame, layouter);
}

int Width(HWND frame, const wchar_t* cell) {
  RECT r{};
  EXPECT_TRUE(wexo::testing::GetCellRect(frame, cell, &r)) << cell;
  return r.right - r.left;
}

// Must stay in left-to-right order: CellsFillTheClientWidthInOrder expects each cell to start
// where the one before it ends.
const wchar_t* const kCells[] = {L"TreeView", L"MainContentLeftSplitter", L"MainContentCanvas",
                                 L"MainContentSplitter", L"MainContentPropertyGrid"};

}  // namespace

// Builds the content row in a shown frame for each test. The int parameter is read only through
// GetParam, so the TEST_F tests can use this class without being instantiated.
class LayoutInFrame : public ::testing::TestWithParam<int> {
protected:
  void SetUp() override {
    // In wexo a window's HWND and its implementation handle are the same address.
    frame = std::make_unique<TestFrame>([this](HWND hWnd) {
      BuildContent(reinterpret_cast<PWEXO_WND>(hWnd), hWnd, &content);
    });
    ASSERT_TRUE(frame->Shown());
  }
  // Declared before the frame and therefore destroyed after it: the creation callback writes into
  // this member through the captured this.
  Content content;
  std::unique_ptr<TestFrame> frame;
};

struct WidthCase {
  int clientWidth;
  int tree;
  int canvas;
  int grid;
};

// A suite name of its own, so that the instantiation below repeats only the width cases and the
// TEST_F tests run once.
class LayoutWidths : public LayoutInFrame {};

// 0.2 : 0.4 : 0.4 of what is left after 2 x 9 fixed pixels, with the minimums 100, 100, 60.
TEST_F(LayoutInFrame, CellsFillTheClientWidthInOrder) {
  ASSERT_TRUE(wexo::testing::SetClientSize(frame->Hwnd(), 818, 300));
  int x = 0;
  for (const wchar_t* cell : kCells) {
    RECT r{};
    ASSERT_TRUE(wexo::testing::GetCellRect(frame->Hwnd(), cell, &r)) << cell;
    EXPECT_EQ(r.left, x) << cell;
    EXPECT_EQ(r.top, 0) << cell;
    x = r.right;
  }
  // The last right edge closes the sum: 160 + 9 + 320 + 9 + 320 = 818, with no gap and no rounding
  // loss.
  EXPECT_EQ(x, 818);
  EXPECT_EQ(Width(frame->Hwnd(), L"MainContentLeftSplitter"), 9);
  // The canvas window sits exactly in its cell.
  RECT cell{};
  RECT window{};
  wexo::testing::GetCellRect(frame->Hwnd(), L"MainContentCanvas", &cell);
  ASSERT_TRUE(wexo::testing::GetWindowRectInParent(CWnd_GetHWnd(content.canvas), &window));
  EXPECT_EQ(window.left, cell.left);
  EXPECT_EQ(window.right, cell.right);
  RECT client{};
  ASSERT_TRUE(CWnd_GetClientRect(content.canvas, &client));
  EXPECT_EQ(client.right, cell.right - cell.left);
}

TEST_P(LayoutWidths, SharesAndMinimums) {
  // At 418 pixels, 400 are left after the splitters; a share of 0.2 would give the tree 80, so its
  // minimum applies. 278 is exactly 100 + 100 + 60 + 18, and at 200 the row keeps that width and
  // runs past the client area.
  static const WidthCase cases[] = {
      {818, 160, 320, 320},  // 800 left: exact shares
      {418, 100, 150, 150},  // tree pinned at 100; 300 left shared 0.4 : 0.4
      {278, 100, 100, 60},   // everything at its minimum
      {200, 100, 100, 60},   // narrower than the minimums: they still hold
  };
  const WidthCase& c = cases[GetParam()];
  ASSERT_TRUE(wexo::testing::SetClientSize(frame->Hwnd(), c.clientWidth, 300));
  EXPECT_EQ(Width(frame->Hwnd(), L"TreeView"), c.tree);
  EXPECT_EQ(Width(frame->Hwnd(), L"MainContentCanvas"), c.canvas);
  EXPECT_EQ(Width(frame->Hwnd(), L"MainContentPropertyGrid"), c.grid);
}
// Range excludes its end, so the parameters are the indexes 0 to 3. A row added to the table is
// tested only if this end grows with it.
INSTANTIATE_TEST_SUITE_P(ClientWidths, LayoutWidths, ::testing::Range(0, 4));

TEST_F(LayoutInFrame, SplitterDragMovesOnlyItsNeighboursAndStopsAtMinimums) {
  ASSERT_TRUE(wexo::testing::SetClientSize(frame->Hwnd(), 818, 300));
  HWND right = CWnd_GetHWnd(content.splitter);
  ASSERT_TRUE(wexo::testing::DragSplitter(right, -40));
  EXPECT_EQ(Width(frame->Hwnd(), L"TreeView"), 160);
  // The 40 pixels pass from the canvas to the grid, 320 - 40 and 320 + 40, while the tree on the
  // far side of the other splitter keeps its 160.
  EXPECT_EQ(Width(frame->Hwnd(), L"MainContentCanvas"), 280);
  EXPECT_EQ(Width(frame->Hwnd(), L"MainContentPropertyGrid"), 360);
  RECT splitterCell{};
  wexo::testing::GetCellRect(frame->Hwnd(), L"MainContentSplitter", &splitterCell);
  EXPECT_EQ(splitterCell.left, 160 + 9 + 280);

  // Far beyond the canvas's minimum: it stops at 100.
  ASSERT_TRUE(wexo::testing::DragSplitter(right, -1000));
  EXPECT_EQ(Width(frame->Hwnd(), L"MainContentCanvas"), 100);
  // The canvas could give up only 280 - 100 = 180 pixels, and the grid gets exactly those: 360 +
  // 180.
  EXPECT_EQ(Width(frame->Hwnd(), L"MainContentPropertyGrid"), 540);

  // And the other way the grid keeps its 60.
  ASSERT_TRUE(wexo::testing::DragSplitter(right, 1000));
  EXPECT_EQ(Width(frame->Hwnd(), L"MainContentPropertyGrid"), 60);
  // Canvas and grid share 640 pixels throughout, so a grid at 60 leaves 580.
  EXPECT_EQ(Width(frame->Hwnd(), L"MainContentCanvas"), 580);
  EXPECT_EQ(Width(frame->Hwnd(), L"TreeView"), 160);
}

TEST_F(LayoutInFrame, DraggedWidthsShareLaterResizesProportionally) {
  ASSERT_TRUE(wexo::testing::SetClientSize(frame->Hwnd(), 818, 300));
  ASSERT_TRUE(wexo::testing::DragSplitter(CWnd_GetHWnd(content.leftSplitter), 40));  // tree 200, canvas 280
  ASSERT_TRUE(wexo::testing::SetClientSize(frame->Hwnd(), 1618, 300));                 // twice the room
  // The drag has replaced the original shares: 200, 280 and 320 of 800 pixels become the same
  // fractions of 1600. With the shares given in BuildContent the tree would be 320 wide.
  EXPECT_EQ(Width(frame->Hwnd(), L"TreeView"), 400);
  EXPECT_EQ(Width(frame->Hwnd(), L"MainContentCanvas"), 560);
  EXPECT_EQ(Width(frame->Hwnd(), L"MainContentPropertyGrid"), 640);
}

TEST(Layouter, RegisteringHandsTheLayoutToTheFrameAndDeregisteringGivesItBack) {
  TestFrame frame;
  PWEXO_LAYOUTER layouter = CRowLayouter_Construct();
  EXPECT_TRUE(CRowLayouter_CheckType(layouter));
  ASSERT_TRUE(CMainFrame_RegisterLayouter(frame.Imp(), layouter));
  PWEXO_LAYOUTER second = CRowLayouter_Construct();
  EXPECT_FALSE(CMainFrame_RegisterLayouter(frame.Imp(), second));  // one layout per frame
  // A refused layouter still belongs to the caller, who has to destroy it.
  EXPECT_TRUE(CRowLayouter_Destruct(second));
  // Deregistering returns the very pointer that was registered and leaves the frame without a
  // layout, hence the null on the second call.
  EXPECT_EQ(CMainFrame_DeregisterLayouter(frame.Imp()), layouter);
  EXPECT_EQ(CMainFrame_DeregisterLayouter(frame.Imp()), nullptr);
  EXPECT_TRUE(CRowLayouter_Destruct(layouter));
  EXPECT_FALSE(CRowLayouter_CheckType(layouter));
}
