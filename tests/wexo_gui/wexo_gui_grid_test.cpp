// The property grid: row kinds, copies of texts and limits, editors that
// refuse bad values, and the change notification with the row's record.
#include <chrono>
#include <cstddef>
#include <cstring>
#include <memory>
#include <ostream>
#include <thread>

#include "GuiTestSupport.h"

using guitest::TestFrame;

namespace {

// Packs a float's bits into a value word without converting the number: 0.75f becomes 0x3F400000,
// not 0. Going through an unsigned 32-bit integer leaves any upper bits of the word zero, so words
// can be compared as a whole.
LPARAM FloatWord(float f) {
  uint32_t bits;
  std::memcpy(&bits, &f, sizeof bits);
  return static_cast<LPARAM>(bits);
}

// Limits are pairs of lowest and highest value: one pair for a float, and three pairs for a vector
// in the order x, y, z.
const float kUnit[2] = {0.0f, 1.0f};
const float kUnitVector[6] = {0, 1, 0, 1, 0, 1};
// The full range of a float in each pair. The grid treats this as having no limits, and its
// refusal then says only "Enter a number", without a range.
const float kFree[6] = {-3.4028235e38f, 3.4028235e38f, -3.4028235e38f, 3.4028235e38f, -3.4028235e38f,
                        3.4028235e38f};

// Gives each test a fresh frame with an empty grid. Tool tips are off and the description area is
// on.
class GridFrame : public ::testing::Test {
protected:
  void SetUp() override {
    // The callback runs while TestFrame is being constructed, as its window is created, so `grid`
    // is already set when make_unique returns.
    frame = std::make_unique<TestFrame>([this](HWND hWnd) {
      grid = CPropGridCtl_Construct(hWnd, 304, 0, 0, 400, 400);
    });
    ASSERT_NE(grid, nullptr);
    CPropGridCtl_ShowPropertyDescription(grid, TRUE);
    CPropGridCtl_ShowToolTips(grid, FALSE);
  }
  HWND Grid() const { return CWnd_GetHWnd(grid); }
  // Returns the new row's index, or -1 for a kind the grid does not know. What `value` means
  // depends on the kind: a float's bits, a colour, a flag, or a pointer to text. Vectors are also
  // given as text.
  int Add(const wchar_t* name, LPARAM value, const float* extra, int kind) {
    return CPropGridCtl_AddItem(grid, L"General", name, 0, L"What it does.", value, extra, kind);
  }
  // Returns the grid's own record, not a copy, so a write through it reaches the grid. The result
  // is null when there is no such row.
  WEXO_PROPGRID_ITEM* Record(int row) {
    return reinterpret_cast<WEXO_PROPGRID_ITEM*>(SendMessageW(Grid(), LB_GETITEMDATA, static_cast<WPARAM>(row), 0));
  }
  PWEXO_WND grid = nullptr;
  std::unique_ptr<TestFrame> frame;
};

// A non-null initialText is used as the starting value; otherwise initialWord is. Only one of the
// two matters in a case.
struct EditCase {
  const char* label;
  int kind;
  const wchar_t* initialText;  // text kinds
  LPARAM initialWord;          // other kinds
  const float* limits;
  const wchar_t* typed;
  bool accepted;
  const wchar_t* shownAfter;  // what the row shows after the edit (or refusal)
};

// A grid in the frame's only layout cell, made as the program makes it: the
// layout is registered empty and its cells added after.
PWEXO_WND GridInOnlyCell(HWND hWnd, int minimum) {
  // `minimum` serves as both the row's least height and the cell's least width. The grid is made
  // 100 by 100, and the layout gives it its real size later, so tests must not measure it before
  // the loop has run.
  PWEXO_LAYOUTER layouter = CRowLayouter_Construct();
  CMainFrame_RegisterLayouter(reinterpret_cast<PWEXO_WND>(hWnd), layouter);
  PWEXO_LAYOUTER_ROW row = CRowLayouter_AddRowVariableHeight(layouter, 1.0f, minimum);
  PWEXO_WND grid = CPropGridCtl_Construct(hWnd, 304, 0, 0, 100, 100);
  CLayouterRow_AddCellVariableDimension(row, L"MainContentPropertyGrid", grid, 1.0f, minimum);
  CPropGridCtl_ShowToolTips(grid, FALSE);
  CPropGridCtl_ShowPropertyDescription(grid, TRUE);
  return grid;
}

class GridEdits : public GridFrame, public ::testing::WithParamInterface<EditCase> {};

// The label becomes part of the test's name, so labels must be unique within the list and made of
// letters and digits.
std::string CaseName(const ::testing::TestParamInfo<EditCase>& info) { return info.param.label; }
// Without this the test framework would print a failing case as raw bytes.
void PrintTo(const EditCase& c, std::ostream* os) { *os << c.label; }

}  // namespace

TEST_P(GridEdits, EditorRefusesBadValuesAndNotifiesAcceptedOnes) {
  const EditCase& c = GetParam();
  const LPARAM word = c.initialText != nullptr ? reinterpret_cast<LPARAM>(c.initialText) : c.initialWord;
  const int row = Add(L"Value", word, c.limits, c.kind);
  ASSERT_EQ(row, 0);
  // Drops what was recorded while the frame and the row were made, so the count below belongs to
  // the edit alone.
  frame->ClearMessages();
  EXPECT_EQ(wexo::testing::EditGridRow(Grid(), row, c.typed), c.accepted);
  auto changes = frame->Notifications(WEXO_PGN_ITEMCHANGED);
  // Stops on a wrong count, because changes[0] is read further down.
  ASSERT_EQ(changes.size(), c.accepted ? 1u : 0u);
  // Checked for both outcomes. An accepted text is shown in the grid's own form, so "10,20,30"
  // becomes "(10, 20, 30)"; a refused one gives way to the old value.
  EXPECT_EQ(wexo::testing::GetGridRow(Grid(), row).valueText, c.shownAfter);
  if (!c.accepted) {
    // A refused edit leaves the row's record as it was.
    if (c.initialText != nullptr) {
      EXPECT_STREQ(reinterpret_cast<const wchar_t*>(Record(row)->value), c.initialText);
    }
    return;
  }
  EXPECT_EQ(changes[0].header.idFrom, 304u);
  EXPECT_EQ(changes[0].header.hwndFrom, Grid());
  EXPECT_EQ(changes[0].gridRow, row);
  EXPECT_STREQ(changes[0].item.name, L"Value");
}

// The limits themselves are allowed: 1 passes for the range 0 to 1, while 1.5 and -0.1 do not. A
// vector needs exactly three numbers, each inside its own pair, so "0.5, 2, 0" fails on the second
// one. An empty text is refused, but a single blank is accepted.
INSTANTIATE_TEST_SUITE_P(
    Kinds, GridEdits,
    ::testing::Values(
        EditCase{"FloatInside", PGIK_FLOAT, nullptr, FloatWord(0.2f), kUnit, L"0.5", true, L"0.5"},
        EditCase{"FloatOnLimit", PGIK_FLOAT, nullptr, FloatWord(0.2f), kUnit, L"1", true, L"1"},
        EditCase{"FloatAbove", PGIK_FLOAT, nullptr, FloatWord(0.2f), kUnit, L"1.5", false, L"0.2"},
        EditCase{"FloatBelow", PGIK_FLOAT, nullptr, FloatWord(0.2f), kUnit, L"-0.1", false, L"0.2"},
        EditCase{"FloatNotANumber", PGIK_FLOAT, nullptr, FloatWord(0.2f), kUnit, L"abc", false, L"0.2"},
        EditCase{"VectorFree", PGIK_VECTOR, L"1, 2, 3", 0, kFree, L"4,5.5,-6", true, L"4, 5.5, -6"},
        EditCase{"VectorTwoNumbers", PGIK_VECTOR, L"1, 2, 3", 0, kFree, L"4, 5", false, L"1, 2, 3"},
        EditCase{"VectorFourNumbers", PGIK_VECTOR, L"1, 2, 3", 0, kFree, L"1, 2, 3, 4", false, L"1, 2, 3"},
        EditCase{"VectorWord", PGIK_VECTOR, L"1, 2, 3", 0, kFree, L"1, two, 3", false, L"1, 2, 3"},
        EditCase{"VectorOutside", PGIK_VECTOR, L"0, 0, 0", 0, kUnitVector, L"0.5, 2, 0", false, L"0, 0, 0"},
        EditCase{"ColourWhite", PGIK_COLOR, nullptr, RGB(153, 153, 153), nullptr, L"(255, 255, 255)", true,
                 L"(255, 255, 255)"},
        EditCase{"ColourBare", PGIK_COLOR, nullptr, RGB(153, 153, 153), nullptr, L"10,20,30", true, L"(10, 20, 30)"},
        EditCase{"ColourTooBig", PGIK_COLOR, nullptr, RGB(153, 153, 153), nullptr, L"(256, 0, 0)", false,
                 L"(153, 153, 153)"},
        EditCase{"ColourTwoParts", PGIK_COLOR, nullptr, RGB(153, 153, 153), nullptr, L"(1, 2)", false,
                 L"(153, 153, 153)"},
        EditCase{"Text", PGIK_TEXT, L"old.bmp", 0, nullptr, L"new.bmp", true, L"new.bmp"},
        EditCase{"TextEmpty", PGIK_TEXT, L"old.bmp", 0, nullptr, L"", false, L"old.bmp"},
        EditCase{"TextBlank", PGIK_TEXT, L"old.bmp", 0, nullptr, L" ", true, L" "},
        EditCase{"NameIsReadOnly", PGIK_NAME, L"World", 0, nullptr, L"Other", false, L"World"},
        EditCase{"ReadOnlyText", PGIK_READONLY_TEXT, L"(1, 2, 3)", 0, nullptr, L"x", false, L"(1, 2, 3)"}),
    CaseName);

// An accepted edit shows its row bold; the program may set and clear it.
TEST_F(GridFrame, RowsShowBoldOnceChanged) {
  const int f = Add(L"Shininess", FloatWord(0.2f), kUnit, PGIK_FLOAT);
  const int t = Add(L"Url", reinterpret_cast<LPARAM>(L"a.bmp"), nullptr, PGIK_TEXT);
  EXPECT_FALSE(wexo::testing::GetGridRow(Grid(), f).bold);
  ASSERT_TRUE(wexo::testing::EditGridRow(Grid(), f, L"0.75"));
  EXPECT_TRUE(wexo::testing::GetGridRow(Grid(), f).bold);
  // Clearing the bold state is separate from the value: the row keeps 0.75 and only loses its
  // mark. Undo in the program needs this, because a restored row must look unedited.
  EXPECT_TRUE(CPropGridCtl_SetItemBold(grid, f, FALSE));
  EXPECT_FALSE(wexo::testing::GetGridRow(Grid(), f).bold);
  EXPECT_TRUE(CPropGridCtl_SetItemBold(grid, t, TRUE));
  EXPECT_TRUE(wexo::testing::GetGridRow(Grid(), t).bold);
  // A row that does not exist is answered with FALSE.
  EXPECT_FALSE(CPropGridCtl_SetItemBold(grid, 99, TRUE));
}

TEST_F(GridFrame, AcceptedValuesArriveInTheRecordsValueWord) {
  const int f = Add(L"Shininess", FloatWord(0.2f), kUnit, PGIK_FLOAT);
  const int c = Add(L"DiffuseColor", RGB(1, 2, 3), nullptr, PGIK_COLOR);
  const int b = Add(L"Solid", 1, nullptr, PGIK_BOOL);
  const int t = Add(L"Url", reinterpret_cast<LPARAM>(L"a.bmp"), nullptr, PGIK_TEXT);
  ASSERT_TRUE(wexo::testing::EditGridRow(Grid(), f, L"0.75"));
  ASSERT_TRUE(wexo::testing::EditGridRow(Grid(), c, L"(255, 128, 0)"));
  ASSERT_TRUE(wexo::testing::EditGridRow(Grid(), b, L"0"));
  ASSERT_TRUE(wexo::testing::EditGridRow(Grid(), t, L"b.bmp"));
  // The notifications are kept in the order of the edits, so index 0 is the float, 1 the colour, 2
  // the flag and 3 the text.
  auto changes = frame->Notifications(WEXO_PGN_ITEMCHANGED);
  ASSERT_EQ(changes.size(), 4u);
  EXPECT_EQ(changes[0].item.value, FloatWord(0.75f));
  EXPECT_EQ(changes[1].item.value, static_cast<LPARAM>(RGB(255, 128, 0)));
  EXPECT_EQ(changes[2].item.value, 0);
  // For a text the recorded copy holds only a pointer, so the text itself is read from the row's
  // live record.
  EXPECT_STREQ(reinterpret_cast<const wchar_t*>(Record(t)->value), L"b.bmp");
  // The typed "0" is stored as the number 0 but shown as the word False.
  EXPECT_EQ(wexo::testing::GetGridRow(Grid(), b).valueText, L"False");
}

TEST_F(GridFrame, VectorBlockIsTheReceiversOrFreedWhenLeftBehind) {
  const int v = Add(L"Translation", reinterpret_cast<LPARAM>(L"0, 0, 0"), kFree, PGIK_VECTOR);
  // Filled by the handler below while the notification runs, since that is when the value word
  // points to a block of three floats.
  float received[3] = {0, 0, 0};
  // As the program does: copy the floats, unregister and free the block, clear the word.
  frame->onNotify = [&](NMHDR* header) {
    if (header->code != WEXO_PGN_ITEMCHANGED) return;
    auto* item = Record(reinterpret_cast<WEXO_NMPROPGRID*>(header)->row);
    auto* block = reinterpret_cast<float*>(item->value);
    std::memcpy(received, block, sizeof received);
    // The tracker must forget the block before the memory is given back, or it would go on
    // counting a block that no longer exists.
    UnregisterGlobalFree(block, __FILE__, __LINE__);
    GlobalFree(block);
    // A zero word tells the grid that the block has been taken. Left as it was, it would look like
    // the ignored block in the second half of this test, which the grid frees itself, and the
    // memory would be freed twice.
    item->value = 0;
  };
  // Taken once the row exists, so later differences come from the edits alone. Both ways of
  // handling the block must bring the count back to this number.
  const size_t live = CMemoryTracker_GetLiveCount();
  ASSERT_TRUE(wexo::testing::EditGridRow(Grid(), v, L"1.5, -2, 3"));
  EXPECT_FLOAT_EQ(received[0], 1.5f);
  EXPECT_FLOAT_EQ(received[1], -2.0f);
  EXPECT_FLOAT_EQ(received[2], 3.0f);
  EXPECT_EQ(CMemoryTracker_GetLiveCount(), live);
  // A receiver that ignores the block does not leak it.
  frame->onNotify = nullptr;
  ASSERT_TRUE(wexo::testing::EditGridRow(Grid(), v, L"4, 5, 6"));
  EXPECT_EQ(CMemoryTracker_GetLiveCount(), live);
  // Outside a notification the row's word shows its text again.
  EXPECT_STREQ(reinterpret_cast<const wchar_t*>(Record(v)->value), L"4, 5, 6");
}

TEST_F(GridFrame, RowsKeepCopiesOfTextsAndLimits) {
  // Both arrays are changed after the row is added. A grid that kept pointers to them would then
  // show "9, 9, 9" and a first pair of 0 to -1.
  wchar_t text[16] = L"1, 2, 3";
  float limits[6] = {0, 10, 0, 10, 0, 10};
  const int v = CPropGridCtl_AddItem(grid, L"General", L"Size", 0, L"The box's size.", reinterpret_cast<LPARAM>(text),
                                     limits, PGIK_VECTOR);
  // The program reuses both buffers for its next row.
  wcscpy(text, L"9, 9, 9");
  limits[1] = -1;
  auto row = wexo::testing::GetGridRow(Grid(), v);
  EXPECT_EQ(row.valueText, L"1, 2, 3");
  EXPECT_EQ(row.name, L"Size");
  EXPECT_EQ(row.catalog, L"General");
  EXPECT_EQ(row.description, L"The box's size.");
  EXPECT_EQ(row.kind, PGIK_VECTOR);
  EXPECT_EQ(row.limits, (std::vector<float>{0, 10, 0, 10, 0, 10}));
  WEXO_PROPGRID_ITEM* record = Record(v);
  ASSERT_NE(record, nullptr);
  EXPECT_STREQ(record->name, L"Size");
  // There is just one row, so asking for index 5 gives null and not some other row's record.
  EXPECT_EQ(Record(5), nullptr);
}

TEST_F(GridFrame, RecordWordsSitWhereTheProgramReadsThem) {
  // The program reads the second word (name) and the fifth (value) of the record.
  EXPECT_EQ(offsetof(WEXO_PROPGRID_ITEM, name), sizeof(void*));
  // With 8-byte pointers the name sits at byte 8 and the value at byte 32. Adding or moving a
  // member before either one breaks code that reads the record by word position.
  EXPECT_EQ(offsetof(WEXO_PROPGRID_ITEM, value), 4 * sizeof(void*));
}

TEST_F(GridFrame, SelectionShowsTheDescriptionAndResetEmptiesTheGrid) {
  Add(L"Name", reinterpret_cast<LPARAM>(L"World"), nullptr, PGIK_NAME);
  CPropGridCtl_AddItem(grid, L"General", L"AmbientModel", 0, L"The ambient light of the world.",
                       RGB(153, 153, 153), nullptr, PGIK_COLOR);
  // The catalogs are opened first, so that both rows are visible when one is selected.
  ASSERT_TRUE(CPropGridCtl_ExpandAllCatalogs(grid));
  ASSERT_TRUE(CPropGridCtl_SetCurSel(grid, 1));
  wexo::testing::ProcessPendingEvents();
  EXPECT_EQ(wexo::testing::GetGridSelectedRow(Grid()), 1);
  EXPECT_EQ(wexo::testing::GetGridDescriptionText(Grid()), L"The ambient light of the world.");
  // A row of the name kind is read-only by its kind; nothing was set on the row to make it so.
  EXPECT_TRUE(wexo::testing::GetGridRow(Grid(), 0).readOnly);
  EXPECT_EQ(wexo::testing::GetGridRow(Grid(), 1).valueText, L"(153, 153, 153)");
  // The two rows have the indexes 0 and 1, so 2 is the first index that must be refused.
  EXPECT_FALSE(CPropGridCtl_SetCurSel(grid, 2));
  ASSERT_TRUE(CPropGridCtl_ShowPropertyDescription(grid, FALSE));
  EXPECT_FALSE(wexo::testing::IsGridDescriptionShown(Grid()));
  ASSERT_TRUE(CPropGridCtl_ResetContent(grid));
  EXPECT_EQ(wexo::testing::GetGridRowCount(Grid()), 0);
  EXPECT_EQ(Record(0), nullptr);
  // Numbering starts again at 0 after a reset, so row indexes kept from before it are no longer
  // valid.
  EXPECT_EQ(Add(L"Again", FloatWord(1), kUnit, PGIK_FLOAT), 0);
  // An unknown kind is turned down when the row is added, with -1 in place of an index.
  EXPECT_EQ(Add(L"Unknown kind", 0, nullptr, 7), -1);
}

TEST(GridTemplates, FormatThreeNumbers) {
  wchar_t buffer[64];
  // The colour template takes three unsigned integers and the vector template three doubles. The
  // arguments must match, because swprintf cannot check them against a format chosen at run time.
  swprintf(buffer, 64, CPropGridCtl_COLOR_FORMAT_TEMPLATE(), 1u, 22u, 255u);
  EXPECT_STREQ(buffer, L"(1, 22, 255)");
  // Trailing zeros are dropped, so -2.0 appears as "-2". The grid shows an accepted vector in the
  // same form.
  swprintf(buffer, 64, CPropGridCtl_VECTOR_FORMAT_TEMPLATE(), 1.5, -2.0, 0.25);
  EXPECT_STREQ(buffer, L"1.5, -2, 0.25");
}

TEST(GridInFrame, SelectionLeavesTheStatusBarText) {
  // Declared before the frame, because the creation callback fills both while the frame's
  // constructor is still running.
  PWEXO_WND grid = nullptr;
  PWEXO_STATUSBAR status = nullptr;
  TestFrame frame([&](HWND hWnd) {
    const float widths[2] = {0.5f, 0.5f};
    status = CMainFrame_StatusBarCreateRegisterAndApplyImp(reinterpret_cast<PWEXO_WND>(hWnd), hWnd, 100, 2, widths);
    CStatusBar_SetText(status, 0, L"Ready.");
    grid = CPropGridCtl_Construct(hWnd, 304, 0, 0, 300, 300);
    CPropGridCtl_ShowToolTips(grid, FALSE);
    CPropGridCtl_ShowPropertyDescription(grid, TRUE);
    CPropGridCtl_AddItem(grid, L"General", L"Name", 0, L"The node's type.", reinterpret_cast<LPARAM>(L"World"),
                         nullptr, PGIK_NAME);
    // Selected while the window is still hidden, as the program's start-up does.
    CPropGridCtl_SetCurSel(grid, 0);
  });
  ASSERT_NE(status, nullptr);
  // The body is empty; the loop runs only so that work left over from the early selection is done
  // before the status bar is checked.
  guitest::RunLoopThen(frame.Imp(), 50, [] {});
  // Selects the row again, now that the window is shown, so the status text is checked for both
  // moments.
  CPropGridCtl_SetCurSel(grid, 0);
  // The description belongs in the grid's own area below the rows. A selection that wrote it to
  // the status bar would replace "Ready." here.
  EXPECT_EQ(wexo::testing::GetStatusText(frame.Hwnd(), 0), L"Ready.");
  EXPECT_EQ(wexo::testing::GetGridSelectedRow(CWnd_GetHWnd(grid)), 0);
  EXPECT_EQ(wexo::testing::GetGridDescriptionText(CWnd_GetHWnd(grid)), L"The node's type.");
}

// The program's start-up: the grid is made small inside the layout, filled and
// its first row selected, all before the window is shown and laid out.
TEST(GridInFrame, RowSelectedBeforeLayoutShowsItsValueAndDescription) {
  const wchar_t* const description = L"The type of the node, a description long enough to need a few lines in a "
                                     L"narrow grid and one line in a wide one.";
  PWEXO_WND grid = nullptr;
  TestFrame frame([&](HWND hWnd) {
    grid = GridInOnlyCell(hWnd, 60);
    CPropGridCtl_AddItem(grid, L"General", L"Name", 0, description, reinterpret_cast<LPARAM>(L"World"), nullptr,
                         PGIK_NAME);
    CPropGridCtl_AddItem(grid, L"General", L"AmbientModel", 0, L"The ambient light.", RGB(153, 153, 153), nullptr,
                         PGIK_COLOR);
    // Opens the catalogs before the selection, while the grid still has its small starting size.
    CPropGridCtl_ExpandAllCatalogs(grid);
    CPropGridCtl_SetCurSel(grid, 0);
  });
  ASSERT_NE(grid, nullptr);
  // The checks run inside the loop, after the layout has had time to work. A failed ASSERT leaves
  // only this lambda, and RunLoopThen still ends the loop afterwards.
  guitest::RunLoopThen(frame.Imp(), 200, [grid, description] {
    const HWND g = CWnd_GetHWnd(grid);
    RECT placed{};
    ASSERT_TRUE(wexo::testing::GetWindowRectInParent(g, &placed));
    // The grid was made 100 wide in a frame 840 wide, so a width above 700 shows that the layout
    // has run. Without this the checks below could pass on the old size.
    ASSERT_GT(placed.right - placed.left, 700) << "the layout has not sized the grid";
    EXPECT_EQ(wexo::testing::GetGridSelectedRow(g), 0);
    // shownText is what the cell displays, which a row filled before the layout could get wrong
    // even with a correct stored value.
    EXPECT_EQ(wexo::testing::GetGridRow(g, 0).shownText, L"World");
    EXPECT_EQ(wexo::testing::GetGridRow(g, 1).shownText, L"(153, 153, 153)");
    // Wrapped to the grid's width now, not to the width it had when the row was selected.
    EXPECT_EQ(wexo::testing::GetGridDescriptionText(g), description);
  });
}

// The colour dialog, answered by the test: the new colour shows in the row at
// once, the editor still open on it, and the owner hears of it once.
TEST_F(GridFrame, ChosenColourShowsInTheCellAtOnce) {
  const int c = Add(L"DiffuseColor", RGB(153, 153, 153), nullptr, PGIK_COLOR);
  ASSERT_TRUE(CPropGridCtl_ExpandAllCatalogs(grid));
  frame->ClearMessages();
  // Must be set before the click, so that the dialog is answered without a user. The second
  // argument chooses between accepting and cancelling, and the colour counts only when accepting.
  wexo::testing::SetColourDialogAutoAnswer(true, true, RGB(10, 20, 30));
  ASSERT_TRUE(wexo::testing::ClickGridRowButton(Grid(), c));
  wexo::testing::ProcessPendingEvents();
  EXPECT_EQ(wexo::testing::GetGridSelectedRow(Grid()), c) << "the row was left";
  EXPECT_EQ(wexo::testing::GetGridRow(Grid(), c).shownText, L"(10, 20, 30)");
  auto changes = frame->Notifications(WEXO_PGN_ITEMCHANGED);
  // Exactly one notification: a second one would make the owner treat a single choice as two
  // edits.
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(changes[0].item.value, static_cast<LPARAM>(RGB(10, 20, 30)));
  // Cancel keeps the value and tells nobody.
  wexo::testing::SetColourDialogAutoAnswer(true, false);
  ASSERT_TRUE(wexo::testing::ClickGridRowButton(Grid(), c));
  wexo::testing::ProcessPendingEvents();
  // Switches the automatic answer off again, as it is not tied to this grid and could otherwise
  // reach into later tests.
  wexo::testing::SetColourDialogAutoAnswer(false);
  EXPECT_EQ(wexo::testing::GetGridRow(Grid(), c).shownText, L"(10, 20, 30)");
  // The messages were not cleared after the first choice, so a count of 1 means that cancelling
  // added none.
  EXPECT_EQ(frame->Notifications(WEXO_PGN_ITEMCHANGED).size(), 1u);
}

TEST_F(GridFrame, ToolTipsStayOffOnRowsAndEditors) {
  // A value too long for its cell is what the grid would show a tip for.
  Add(L"Url", reinterpret_cast<LPARAM>(L"Resources/a/very/long/path/to/a/texture/file/that/does/not/fit.bmp"), nullptr,
      PGIK_TEXT);
  Add(L"DiffuseColor", RGB(1, 2, 3), nullptr, PGIK_COLOR);
  ASSERT_TRUE(CPropGridCtl_ExpandAllCatalogs(grid));
  // Covers both a text row and a colour row, since each opens its own kind of editor when
  // selected.
  for (int row : {0, 1}) {
    SCOPED_TRACE(row);
    ASSERT_TRUE(CPropGridCtl_SetCurSel(grid, row));  // opens the row's editors
    wexo::testing::ProcessPendingEvents();
    EXPECT_FALSE(wexo::testing::GridShowsToolTips(Grid()));
  }
  // Setting the description area again must not bring them back.
  ASSERT_TRUE(CPropGridCtl_ShowPropertyDescription(grid, TRUE));
  EXPECT_FALSE(wexo::testing::GridShowsToolTips(Grid()));
  ASSERT_TRUE(CPropGridCtl_ShowToolTips(grid, TRUE));
  // Shows that the check can also see tips that are on; otherwise the EXPECT_FALSE lines above
  // would prove little.
  EXPECT_TRUE(wexo::testing::GridShowsToolTips(Grid()));
}

// One text typed into a row and the exact message the owner should hear. As in EditCase, a
// non-null initialText takes the place of initialWord.
struct RefusalCase {
  const char* label;
  int kind;
  const wchar_t* initialText;
  LPARAM initialWord;
  const float* limits;
  const wchar_t* typed;
  const wchar_t* reason;  // null: accepted, no refusal
};

class GridRefusals : public GridFrame, public ::testing::WithParamInterface<RefusalCase> {};

void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.label; }

// Only the lower end is a real limit, so the refusal reads "Enter a number of at least 0" and
// leaves out the upper end.
const float kHalfOpen[2] = {0.0f, 3.4028235e38f};
// Three different-looking pairs show which one is used. For "0 0 3" the first two numbers lie
// within -0.5 to 0.5, but 3 is above 2.5, so the message names z and the range 0.25 to 2.5.
const float kTenths[6] = {-0.5f, 0.5f, -0.5f, 0.5f, 0.25f, 2.5f};

TEST_P(GridRefusals, TellTheOwnerWhyWhileTheCellStaysMarked) {
  const RefusalCase& c = GetParam();
  const LPARAM word = c.initialText != nullptr ? reinterpret_cast<LPARAM>(c.initialText) : c.initialWord;
  const int row = Add(L"Value", word, c.limits, c.kind);
  // The refusal procedure is a plain function that cannot capture anything, so its results travel
  // through the context pointer to this object.
  struct Heard {
    int calls = 0;
    WEXO_PROPGRID_REFUSAL last{};
    std::wstring reason;
  } heard;
  ASSERT_TRUE(CPropGridCtl_SetRefusalProc(
      grid,
      [](void* context, const WEXO_PROPGRID_REFUSAL* refusal) {
        auto* h = static_cast<Heard*>(context);
        ++h->calls;
        h->last = *refusal;
        // Copied into a string during the call; the copy in `last` holds only the pointer to the
        // text, which need not stay valid afterwards.
        h->reason = refusal->reason;
      },
      &heard));
  const bool accepted = wexo::testing::EditGridRow(Grid(), row, c.typed);
  EXPECT_EQ(accepted, c.reason == nullptr);
  if (c.reason == nullptr) {
    EXPECT_EQ(heard.calls, 0);
    return;
  }
  // Leaving the row with the refused text asks again, and hears the same.
  ASSERT_GE(heard.calls, 1);
  EXPECT_EQ(heard.reason, c.reason);
  EXPECT_EQ(heard.last.row, row);
  EXPECT_EQ(heard.last.hwndFrom, Grid());
  EXPECT_EQ(heard.last.idFrom, 304u);
  // Nobody is told without a procedure.
  const int calls = heard.calls;
  ASSERT_TRUE(CPropGridCtl_SetRefusalProc(grid, nullptr, nullptr));
  // Taking the procedure away silences the message but not the check: the text is still refused.
  EXPECT_FALSE(wexo::testing::EditGridRow(Grid(), row, c.typed));
  EXPECT_EQ(heard.calls, calls);
}

// Blanks, tabs and commas all separate the numbers of a vector, alone or mixed, so " 1  2\t3 " and
// "1 2, 3" are accepted. Two commas in a row leave an empty part, and "1,,2" is refused even
// though it might seem to hold three parts.
INSTANTIATE_TEST_SUITE_P(
    Kinds, GridRefusals,
    ::testing::Values(
        RefusalCase{"FloatWord", PGIK_FLOAT, nullptr, FloatWord(0.2f), kUnit, L"abc", L"Enter a number from 0 to 1"},
        RefusalCase{"FloatAbove", PGIK_FLOAT, nullptr, FloatWord(0.2f), kUnit, L"1.5", L"Enter a number from 0 to 1"},
        RefusalCase{"FloatNoLimits", PGIK_FLOAT, nullptr, FloatWord(0.2f), kFree, L"x", L"Enter a number"},
        RefusalCase{"FloatLowerLimitOnly", PGIK_FLOAT, nullptr, FloatWord(0.2f), kHalfOpen, L"-1",
                    L"Enter a number of at least 0"},
        RefusalCase{"FloatInside", PGIK_FLOAT, nullptr, FloatWord(0.2f), kUnit, L"0.5", nullptr},
        RefusalCase{"VectorTwoNumbers", PGIK_VECTOR, L"0, 0, 0", 0, kFree, L"1, 2",
                    L"Enter three numbers separated by spaces or commas"},
        RefusalCase{"VectorEmptyPart", PGIK_VECTOR, L"0, 0, 0", 0, kFree, L"1,,2",
                    L"Enter three numbers separated by spaces or commas"},
        RefusalCase{"VectorOutside", PGIK_VECTOR, L"0, 0, 0", 0, kTenths, L"0 0 3",
                    L"Enter a number from 0.25 to 2.5 for z"},
        RefusalCase{"VectorBlanks", PGIK_VECTOR, L"0, 0, 0", 0, kFree, L" 1  2\t3 ", nullptr},
        RefusalCase{"VectorBlanksAndCommas", PGIK_VECTOR, L"0, 0, 0", 0, kFree, L"1 2, 3", nullptr},
        RefusalCase{"ColourTooBig", PGIK_COLOR, nullptr, RGB(1, 2, 3), nullptr, L"(256, 0, 0)",
                    L"Enter three whole numbers from 0 to 255 separated by commas"},
        RefusalCase{"TextEmpty", PGIK_TEXT, L"a.bmp", 0, nullptr, L"", L"Enter a text"},
        RefusalCase{"Name", PGIK_NAME, L"World", 0, nullptr, L"Other", L"This value cannot be changed"}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.label); });

// The grid filling a frame's only cell, so it follows the frame's size.
class GridInLayout : public ::testing::Test {
protected:
  void SetUp() override {
    frame = std::make_unique<TestFrame>([this](HWND hWnd) {
      // The minimum is kept at 10 so that the layout can follow the frame down to a height of 40,
      // which the tests use to squeeze the description area.
      grid = GridInOnlyCell(hWnd, 10);
    }, 300, 400);
    ASSERT_NE(grid, nullptr);
  }
  HWND Grid() const { return CWnd_GetHWnd(grid); }
  // The window manager answers a new frame size when it gets to it: waits up
  // to a second for the grid, which fills the frame, to have the new height.
  wexo::testing::GridDescriptionInfo Resized(int width, int height) {
    wexo::testing::SetClientSize(frame->Hwnd(), width, height);
    RECT placed{};
    // At most 100 rounds of 10 milliseconds each. Events are handled in every round, because the
    // new size reaches the grid only through them.
    for (int i = 0; i < 100; ++i) {
      wexo::testing::ProcessPendingEvents();
      if (wexo::testing::GetWindowRectInParent(Grid(), &placed) && placed.bottom - placed.top == height) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // Reports a size that never arrived, but the measurement is still returned, so later failures
    // in the same test may only follow from this one.
    EXPECT_EQ(placed.bottom - placed.top, height);
    return wexo::testing::GetGridDescription(Grid());
  }
  PWEXO_WND grid = nullptr;
  std::unique_ptr<TestFrame> frame;
};

TEST_F(GridInLayout, DescriptionKeepsItsHeightThroughASmallWindowAndAfterADrag) {
  CPropGridCtl_AddItem(grid, L"General", L"Name", 0, L"The node's type.", reinterpret_cast<LPARAM>(L"World"), nullptr,
                       PGIK_NAME);
  CPropGridCtl_SetCurSel(grid, 0);
  // The sizes are measured inside the running loop, after the first layout.
  guitest::RunLoopThen(frame->Imp(), 100, [this] {
    const auto first = Resized(300, 400);
    ASSERT_TRUE(first.shown);
    EXPECT_GE(first.height, first.minimumHeight);
    // Compares with the measured line height and not with a fixed number of pixels, so the check
    // holds for whatever font is in use.
    EXPECT_GE(first.visibleHeight, 3 * first.lineHeight) << "three lines of text";
    // Small enough to squeeze the area, then large again: the height comes back.
    EXPECT_LT(Resized(300, 40).height, first.height);
    EXPECT_EQ(Resized(300, 400).height, first.height);
    EXPECT_EQ(Resized(300, 600).height, first.height) << "the rows take what a larger window gives";
    // The user's height is the one that comes back from now on.
    ASSERT_TRUE(wexo::testing::DragGridDescriptionBorder(Grid(), -60));
    const int dragged = wexo::testing::GetGridDescription(Grid()).height;
    // A negative distance moves the border up, and the area below it grows by the same amount: -60
    // adds 60.
    EXPECT_EQ(dragged, first.height + 60);
    // Squeezes the area once more, so the next line shows that the dragged height is restored and
    // not the first one.
    Resized(300, 40);
    EXPECT_EQ(Resized(300, 600).height, dragged);
    // Not below three lines, however far down the border is dragged.
    ASSERT_TRUE(wexo::testing::DragGridDescriptionBorder(Grid(), dragged - 10));
    const auto least = wexo::testing::GetGridDescription(Grid());
    EXPECT_EQ(least.height, least.minimumHeight);
    EXPECT_GE(least.visibleHeight, 3 * least.lineHeight);
  });
}

TEST_F(GridInLayout, LongDescriptionScrollsShortOneDoesNot) {
  std::wstring longText;
  // Twelve sentences need far more than the three lines the area starts with, in a frame only 300
  // wide.
  for (int i = 1; i <= 12; ++i) longText += L"Sentence " + std::to_wstring(i) + L" of a description that goes on. ";
  CPropGridCtl_AddItem(grid, L"General", L"Long", 0, longText.c_str(), reinterpret_cast<LPARAM>(L"a"), nullptr,
                       PGIK_TEXT);
  CPropGridCtl_AddItem(grid, L"General", L"Short", 0, L"Short.", reinterpret_cast<LPARAM>(L"b"), nullptr, PGIK_TEXT);
  CPropGridCtl_ExpandAllCatalogs(grid);
  guitest::RunLoopThen(frame->Imp(), 100, [this, longText] {
    ASSERT_TRUE(CPropGridCtl_SetCurSel(grid, 0));
    wexo::testing::ProcessPendingEvents();
    EXPECT_EQ(wexo::testing::GetGridDescriptionText(Grid()), longText) << "the whole text, not three lines of it";
    const auto before = wexo::testing::GetGridDescription(Grid());
    // The scrolling checks mean something only if the text really overflows the area, so the test
    // stops here when it does not.
    ASSERT_GT(before.textHeight, before.visibleHeight);
    EXPECT_EQ(before.scrollTop, 0);
    ASSERT_TRUE(wexo::testing::ScrollGridDescription(Grid(), 3));
    const auto after = wexo::testing::GetGridDescription(Grid());
    EXPECT_GT(after.scrollTop, 0);
    // To the end: the last line comes into view.
    ASSERT_TRUE(wexo::testing::ScrollGridDescription(Grid(), 100));
    const auto end = wexo::testing::GetGridDescription(Grid());
    // The bottom edge of the visible part has reached the end of the text.
    EXPECT_GE(end.scrollTop + end.visibleHeight, end.textHeight);
    // Another row's text starts at its top; a short one has nothing to scroll.
    ASSERT_TRUE(CPropGridCtl_SetCurSel(grid, 1));
    wexo::testing::ProcessPendingEvents();
    EXPECT_EQ(wexo::testing::GetGridDescriptionText(Grid()), L"Short.");
    // Tries to scroll a text that fits. The position must stay 0, which also shows that nothing is
    // left of the long text's scroll position.
    ASSERT_TRUE(wexo::testing::ScrollGridDescription(Grid(), 3));
    const auto shortOne = wexo::testing::GetGridDescription(Grid());
    EXPECT_LE(shortOne.textHeight, shortOne.visibleHeight);
    EXPECT_EQ(shortOne.scrollTop, 0);
  });
}
