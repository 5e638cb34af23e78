// Menus, keyboard accelerators, the tool bar and the status bar of a frame.
#include <cmath>
#include <memory>
#include <ostream>

#include "GuiTestSupport.h"
#include "wexo/stock_icons.h"

using guitest::TestFrame;

namespace {

// WM_COMMAND carries its origin in the high word of wParam: 1 for an accelerator, 0 for a menu.
// Command 11 arrives as 65547 from the keyboard and as plain 11 from a click.
constexpr WPARAM kAccelerator = 1u << 16;

// Loads an icon at the 13 x 13 pixels used for the menu items.
HICON Icon13(const unsigned char* bytes, unsigned int count) {
  return CIcon_LoadDDBIconFromBytes(bytes, count, 13, 13, 0);
}

// The program's menu bar: File, View and the "?" entry.
void BuildMenus(PWEXO_WND frame, HWND hWnd, PWEXO_MENU* viewOut) {
  // The bar has to exist before its handle can be fetched and menus appended to it.
  CMainFrame_CreateAndRegisterMenuBar(frame);
  PWEXO_MENUBAR bar = CMainFrame_GetMenuBarImp(frame);
  PWEXO_MENU file = CMenu_Construct(frame);
  CMenuBar_AppendMenu(bar, file, L"&File");
  CMenu_AppendMenuEntry(file, 11, L"&New\tCtrl \u00B7 N");
  CMenu_SetMenuItemIcon(file, 11, Icon13(ICO_NEW2_13_Bytes(), ICO_NEW2_13_ByteCount()), 0);
  CMenu_AppendMenuEntry(file, 12, L"&Open\tCtrl \u00B7 O");
  CMenu_AppendMenuSeparator(file);
  CMenu_AppendMenuEntry(file, 19, L"&Quit\tCtrl \u00B7 Q");
  PWEXO_MENU view = CMenu_Construct(frame);
  CMenuBar_AppendMenu(bar, view, L"&View");
  // The check mark is part of the text, and the unchecked neighbour has spaces in its place. The
  // shortcut deliberately repeats the one of entry 12, so that the accelerator tests can show
  // which of the two wins.
  CMenu_AppendMenuEntry(view, 31, L"\u221A &Orthographic\tCtrl \u00B7 O");
  CMenu_AppendMenuEntry(view, 32, L"    &Perspective\tCtrl \u00B7 P");
  CMenu_AppendMenuSeparator(view);
  CMenu_AppendMenuEntry(view, 33, L"Zoom &in\tCtrl \u00B7 +");
  CMenu_AppendMenuEntry(view, 34, L"Zoom &out\tCtrl \u00B7 -");
  CMenu_AppendMenuSeparator(view);
  CMenu_AppendMenuEntry(view, 35, L"&Lighting\tCtrl \u00B7 L");
  // An entry directly on the bar, with a command of its own and no popup beneath it.
  CMenuBar_AppendEntry(bar, 51, L"&?");
  CMainFrame_MenuBarApplyForHwnd(frame, hWnd);
  *viewOut = view;
}

// Gives each test a frame with the menus above and an empty message record. The view menu is kept
// because the tests change its items by handle.
class MenuFrame : public ::testing::Test {
protected:
  void SetUp() override {
    // In wexo a window's HWND and its implementation handle are the same address.
    frame = std::make_unique<TestFrame>(
        [this](HWND hWnd) { BuildMenus(reinterpret_cast<PWEXO_WND>(hWnd), hWnd, &view); });
    ASSERT_TRUE(frame->Shown());
    // Removes what creation and showing recorded, so that Commands returns only what a test
    // causes.
    frame->ClearMessages();
  }
  // Clears the record first, so the result holds only the commands of this one key press. An empty
  // result means that the chord triggered nothing.
  std::vector<WPARAM> CommandsOf(const wchar_t* chord) {
    frame->ClearMessages();
    EXPECT_TRUE(wexo::testing::PressKeyChord(frame->Hwnd(), chord));
    return frame->Commands();
  }
  PWEXO_MENU view = nullptr;
  std::unique_ptr<TestFrame> frame;
};

struct ChordCase {
  const wchar_t* chord;
  std::vector<WPARAM> commands;
};

// GoogleTest finds this overload through the argument's type and uses it to print the parameter.
// The narrowing cast is enough because the chords are plain ASCII.
void PrintTo(const ChordCase& c, std::ostream* os) {
  for (const wchar_t* p = c.chord; *p != L'\0'; ++p) *os << static_cast<char>(*p);
}

// MenuFrame is an ordinary fixture without parameters, so the parameter interface is mixed in
// here.
class Accelerators : public MenuFrame, public ::testing::WithParamInterface<ChordCase> {};

}  // namespace

TEST_P(Accelerators, ChordDeliversTheCommandWithHighWordOne) {
  EXPECT_EQ(CommandsOf(GetParam().chord), GetParam().commands);
}
// Besides the shortcuts that work, the list holds near misses: the bare letter, another modifier
// and an extra modifier. They must give no command, so modifiers have to match exactly. In Ctrl++
// and Ctrl+- the last character is the key itself.
INSTANTIATE_TEST_SUITE_P(
    MenuShortcuts, Accelerators,
    ::testing::Values(ChordCase{L"Ctrl+N", {11 | kAccelerator}},
                      ChordCase{L"Ctrl+O", {12 | kAccelerator}},  // Open comes before Orthographic
                      ChordCase{L"Ctrl+P", {32 | kAccelerator}}, ChordCase{L"Ctrl++", {33 | kAccelerator}},
                      ChordCase{L"Ctrl+-", {34 | kAccelerator}}, ChordCase{L"Ctrl+L", {35 | kAccelerator}},
                      ChordCase{L"Ctrl+Q", {19 | kAccelerator}}, ChordCase{L"O", {}},
                      ChordCase{L"Alt+N", {}}, ChordCase{L"Ctrl+Shift+N", {}}));

TEST_F(MenuFrame, ItemsKeepTheirTextsAsWritten) {
  // The texts come back complete, with ampersand, tab and check mark. The program marks an item as
  // chosen by rewriting its text, so nothing may be stripped or normalised.
  EXPECT_EQ(wexo::testing::GetMenuBarTexts(frame->Hwnd()), (std::vector<std::wstring>{L"&File", L"&View", L"&?"}));
  EXPECT_EQ(wexo::testing::GetMenuItem(frame->Hwnd(), 12).text, L"&Open\tCtrl \u00B7 O");
  EXPECT_EQ(wexo::testing::GetMenuItem(frame->Hwnd(), 31).text, L"\u221A &Orthographic\tCtrl \u00B7 O");
  ASSERT_TRUE(CMenu_SetMenuItemText(view, 32, L"\u221A &Perspective\tCtrl \u00B7 P"));
  EXPECT_EQ(wexo::testing::GetMenuItem(frame->Hwnd(), 32).text, L"\u221A &Perspective\tCtrl \u00B7 P");
  // No item of this menu has the id 99, and the call reports that instead of adding one.
  EXPECT_FALSE(CMenu_SetMenuItemText(view, 99, L"none"));
}

TEST_F(MenuFrame, ChangedShortcutTextMovesTheAccelerator) {
  // Changing the text must also rebuild the accelerator: the new chord works at once and the old
  // one is released.
  ASSERT_TRUE(CMenu_SetMenuItemText(view, 35, L"&Lighting\tCtrl \u00B7 K"));
  EXPECT_EQ(CommandsOf(L"Ctrl+K"), std::vector<WPARAM>{35 | kAccelerator});
  EXPECT_TRUE(CommandsOf(L"Ctrl+L").empty());
}

// A shortcut part may offer several chords, separated by ", "; a comma key stays a key.
TEST_F(MenuFrame, EveryChordOfAShortcutListDeliversTheCommand) {
  ASSERT_TRUE(CMenu_SetMenuItemText(view, 35, L"&Lighting\tCtrl \u00B7 Shift \u00B7 K, Ctrl \u00B7 J"));
  EXPECT_EQ(CommandsOf(L"Ctrl+Shift+K"), std::vector<WPARAM>{35 | kAccelerator});
  EXPECT_EQ(CommandsOf(L"Ctrl+J"), std::vector<WPARAM>{35 | kAccelerator});
  // The first chord needs Shift, and the list must not loosen that: Ctrl+K without Shift stays
  // without effect.
  EXPECT_TRUE(CommandsOf(L"Ctrl+K").empty());
  // Here the comma ends the text with no space after it, so it is read as the key and not as the
  // separator between two chords.
  ASSERT_TRUE(CMenu_SetMenuItemText(view, 35, L"&Lighting\tCtrl \u00B7 ,"));
  EXPECT_EQ(CommandsOf(L"Ctrl+,"), std::vector<WPARAM>{35 | kAccelerator});
}

TEST_F(MenuFrame, ClickingItemsAndTheBarEntrySendsPlainCommands) {
  ASSERT_TRUE(wexo::testing::ActivateMenuCommand(frame->Hwnd(), 31));
  ASSERT_TRUE(wexo::testing::ActivateMenuCommand(frame->Hwnd(), 51));
  // Clicks leave the high word at 0, so the ids arrive without kAccelerator. The entry on the bar
  // behaves like an item in a popup.
  EXPECT_EQ(frame->Commands(), (std::vector<WPARAM>{31, 51}));
  EXPECT_TRUE(wexo::testing::GetMenuItem(frame->Hwnd(), 51).onMenuBar);
  EXPECT_FALSE(wexo::testing::GetMenuItem(frame->Hwnd(), 31).onMenuBar);
}

// Covers the real pointer path, unlike the test above, which activates the command directly.
// Exactly one command is expected from one click.
TEST_F(MenuFrame, PointerClickOnTheBarEntrySendsItsCommandAtOnce) {
  // GTK takes a quick click on a bar item as the start of a menu; the entry must not wait for a second one.
  ASSERT_TRUE(wexo::testing::ClickMenuBarEntry(frame->Hwnd(), 51, 600));
  EXPECT_EQ(frame->Commands(), std::vector<WPARAM>{51});
}

TEST_F(MenuFrame, GrayedItemIgnoresClicksAndShortcutUntilEnabled) {
  HMENU bar = CMainFrame_GetHMenuBar(frame->Imp());
  ASSERT_NE(bar, nullptr);
  // EnableMenuItem returns the state before the call, so graying an enabled item gives MF_ENABLED
  // and enabling it again gives MF_GRAYED.
  EXPECT_EQ(EnableMenuItem(bar, 33, MF_BYCOMMAND | MF_GRAYED), MF_ENABLED);
  EXPECT_FALSE(wexo::testing::GetMenuItem(frame->Hwnd(), 33).enabled);
  EXPECT_FALSE(wexo::testing::ActivateMenuCommand(frame->Hwnd(), 33));
  // Graying has to block the keyboard as well as the mouse, although the shortcut text itself is
  // unchanged.
  EXPECT_TRUE(CommandsOf(L"Ctrl++").empty());
  EXPECT_EQ(EnableMenuItem(bar, 33, MF_BYCOMMAND | MF_ENABLED), MF_GRAYED);
  EXPECT_TRUE(wexo::testing::GetMenuItem(frame->Hwnd(), 33).enabled);
  EXPECT_EQ(CommandsOf(L"Ctrl++"), std::vector<WPARAM>{33 | kAccelerator});
  // An id that no menu of the bar contains gives -1, which differs from both states above.
  EXPECT_EQ(EnableMenuItem(bar, 77, MF_GRAYED), -1);
  // The popup's own handle answers for its items as well.
  EXPECT_EQ(EnableMenuItem(CMenu_GetHandle(view), 34, MF_GRAYED), MF_ENABLED);
  EXPECT_FALSE(wexo::testing::GetMenuItem(frame->Hwnd(), 34).enabled);
}

TEST_F(MenuFrame, ItemIconsCanBeReplaced) {
  // An id of 0 stands for an item without an icon, as entry 12 shows; entry 11 was given one in
  // BuildMenus.
  const auto before = wexo::testing::GetMenuItem(frame->Hwnd(), 11).iconId;
  EXPECT_NE(before, 0u);
  EXPECT_EQ(wexo::testing::GetMenuItem(frame->Hwnd(), 12).iconId, 0u);
  // Item 35 starts without an icon, so this call adds one and the next replaces it. Comparing the
  // two ids shows that the second call really changed the picture.
  ASSERT_TRUE(CMenu_SetMenuItemIcon(view, 35, Icon13(ICO_EXIT_13_Bytes(), ICO_EXIT_13_ByteCount()), 0));
  const auto exitIcon = wexo::testing::GetMenuItem(frame->Hwnd(), 35).iconId;
  ASSERT_TRUE(CMenu_SetMenuItemIcon(view, 35, Icon13(ICO_ZOOMIN_13_Bytes(), ICO_ZOOMIN_13_ByteCount()), 0));
  EXPECT_NE(wexo::testing::GetMenuItem(frame->Hwnd(), 35).iconId, exitIcon);
  EXPECT_TRUE(wexo::testing::GetMenuItem(frame->Hwnd(), 35).enabled);
}

TEST(MenuBar, OnlyOnePerFrame) {
  TestFrame frame;
  EXPECT_TRUE(CMainFrame_CreateAndRegisterMenuBar(frame.Imp()));
  EXPECT_FALSE(CMainFrame_CreateAndRegisterMenuBar(frame.Imp()));
}

// ---- tool bar ---------------------------------------------------------------------------

namespace {

// A colour bitmap and its mask, owned by whoever called Bitmaps16 and to be freed with
// DeleteObject.
struct Bitmaps {
  HBITMAP colour = nullptr;
  HBITMAP mask = nullptr;
};

Bitmaps Bitmaps16(const unsigned char* bytes, unsigned int count) {
  Bitmaps b;
  EXPECT_TRUE(CIcon_LoadIconBitmapsFromBytes(bytes, count, 16, 16, TRUE, FALSE, TRUE, &b.colour, &b.mask));
  return b;
}

// Loads the pictures, adds the button and frees the bitmaps again. A bar that only kept the
// handles would be left with deleted bitmaps.
void AddButton(PWEXO_TOOLBAR bar, int id, bool separator, const unsigned char* bytes, unsigned int count) {
  Bitmaps b = Bitmaps16(bytes, count);
  EXPECT_TRUE(CToolBar_AddButton(bar, b.colour, b.mask, id, TBSTATE_ENABLED, 0, 0, separator, 0));
  EXPECT_TRUE(DeleteObject(b.colour));  // the bar keeps its own copy
  EXPECT_TRUE(DeleteObject(b.mask));
}

// A frame whose tool bar is built during window creation. Button 31 starts checked, has a
// separator before it and carries the tool tip, so the tests can compare it with its plain
// neighbours.
class ToolBarFrame : public ::testing::Test {
protected:
  void SetUp() override {
    frame = std::make_unique<TestFrame>([this](HWND hWnd) {
      PWEXO_WND imp = reinterpret_cast<PWEXO_WND>(hWnd);
      bar = CMainFrame_ToolBarCreateRegisterAndApply(imp, hWnd, 200, 16, 5);
      AddButton(bar, 11, false, ICO_NEW2_16_Bytes(), ICO_NEW2_16_ByteCount());
      AddButton(bar, 12, false, ICO_OPEN2_16_Bytes(), ICO_OPEN2_16_ByteCount());
      AddButton(bar, 31, true, ICO_ZOOMIN_16_Bytes(), ICO_ZOOMIN_16_ByteCount());
      AddButton(bar, 32, false, ICO_ZOOMOUT_16_Bytes(), ICO_ZOOMOUT_16_ByteCount());
      CToolBar_SetButtonToolTip(bar, 31, L"Orthographic\n\nSet orthogonal\nprojection of the scene.");
      CToolBar_CheckButton(bar, 31, TRUE);
      CToolBar_Show(bar, TRUE);
    });
    ASSERT_TRUE(frame->Shown());
    ASSERT_NE(bar, nullptr);
    // The bar is reachable in two ways: by its implementation handle for the CToolBar calls, and
    // by this window handle for messages such as TB_CHECKBUTTON.
    tool = CMainFrame_GetHToolBar(frame->Imp());
    frame->ClearMessages();
  }
  bool Checked(int id) { return wexo::testing::GetToolButton(frame->Hwnd(), id).checked; }
  PWEXO_TOOLBAR bar = nullptr;
  HWND tool = nullptr;
  std::unique_ptr<TestFrame> frame;
};

}  // namespace

TEST_F(ToolBarFrame, ButtonsInOrderWithSeparatorsAndTips) {
  // A separator is a property of the button that follows it and not an entry of its own, so four
  // buttons give four ids.
  EXPECT_EQ(wexo::testing::GetToolButtonIds(frame->Hwnd()), (std::vector<int>{11, 12, 31, 32}));
  EXPECT_FALSE(wexo::testing::GetToolButton(frame->Hwnd(), 12).separatorBefore);
  EXPECT_TRUE(wexo::testing::GetToolButton(frame->Hwnd(), 31).separatorBefore);
  EXPECT_EQ(wexo::testing::GetToolButton(frame->Hwnd(), 31).toolTip,
            L"Orthographic\n\nSet orthogonal\nprojection of the scene.");
  EXPECT_EQ(CToolBar_GetHWnd(bar), tool);
  EXPECT_EQ(CMainFrame_GetToolBarImp(frame->Imp()), bar);
}

TEST_F(ToolBarFrame, CheckShowsPressedAndClicksNeverToggle) {
  EXPECT_TRUE(Checked(31));
  EXPECT_FALSE(Checked(32));
  ASSERT_TRUE(wexo::testing::ClickToolButton(frame->Hwnd(), 31));
  ASSERT_TRUE(wexo::testing::ClickToolButton(frame->Hwnd(), 12));
  // A click only sends the command. Button 31 stays pressed and 12 stays released until the
  // program itself changes the state.
  EXPECT_TRUE(Checked(31));
  EXPECT_FALSE(Checked(12));
  ASSERT_EQ(frame->Commands(), (std::vector<WPARAM>{31, 12}));
  // For a command from a control, lParam holds the control's window, here the tool bar.
  EXPECT_EQ(frame->Messages().front().lParam, reinterpret_cast<LPARAM>(tool));
  // The program's message form.
  EXPECT_TRUE(SendMessageW(tool, TB_CHECKBUTTON, 31, 0));
  // In the message form wParam is the button id and lParam the new state. An unknown id such as 99
  // gives FALSE.
  EXPECT_TRUE(SendMessageW(tool, TB_CHECKBUTTON, 32, 1));
  EXPECT_FALSE(Checked(31));
  EXPECT_TRUE(Checked(32));
  EXPECT_FALSE(SendMessageW(tool, TB_CHECKBUTTON, 99, 1));
}

TEST_F(ToolBarFrame, DisabledButtonIgnoresClicks) {
  EXPECT_TRUE(SendMessageW(tool, TB_ENABLEBUTTON, 32, 0));
  EXPECT_FALSE(wexo::testing::GetToolButton(frame->Hwnd(), 32).enabled);
  // The result is not checked, as only the missing command counts. After enabling, the same click
  // must deliver it, which shows that the click itself works.
  wexo::testing::ClickToolButton(frame->Hwnd(), 32);
  EXPECT_TRUE(frame->Commands().empty());
  EXPECT_TRUE(SendMessageW(tool, TB_ENABLEBUTTON, 32, 1));
  wexo::testing::ClickToolButton(frame->Hwnd(), 32);
  EXPECT_EQ(frame->Commands(), std::vector<WPARAM>{32});
}

TEST_F(ToolBarFrame, ReplacedImageShowsAndInvalidateSucceeds) {
  const auto before = wexo::testing::GetToolButton(frame->Hwnd(), 32).imageId;
  Bitmaps b = Bitmaps16(ICO_INFO_16_Bytes(), ICO_INFO_16_ByteCount());
  ASSERT_TRUE(CToolBar_ReplaceButtonImage(bar, 32, b.colour, b.mask));
  // The bitmaps are freed before the image is checked, so the button has to show a copy of its
  // own.
  DeleteObject(b.colour);
  DeleteObject(b.mask);
  EXPECT_NE(wexo::testing::GetToolButton(frame->Hwnd(), 32).imageId, before);
  EXPECT_TRUE(InvalidateRect(tool, nullptr, TRUE));
}

TEST(IconBytes, BadBytesGiveNoIcon) {
  const unsigned char junk[30] = {0, 0, 1, 0, 1, 0, 16, 16};
  // The outputs start with a value other than null, so the checks below prove that a failed load
  // resets them and does not merely leave them alone.
  HBITMAP colour = reinterpret_cast<HBITMAP>(1);
  HBITMAP mask = reinterpret_cast<HBITMAP>(1);
  EXPECT_FALSE(CIcon_LoadIconBitmapsFromBytes(junk, sizeof junk, 16, 16, TRUE, FALSE, TRUE, &colour, &mask));
  EXPECT_EQ(colour, nullptr);
  EXPECT_EQ(mask, nullptr);
  EXPECT_EQ(CIcon_LoadDDBIconFromBytes(junk, sizeof junk, 13, 13, 0), nullptr);
  EXPECT_EQ(CIcon_LoadDDBIconFromBytes(nullptr, 0, 13, 13, 0), nullptr);
  HICON good = CIcon_LoadDDBIconFromBytes(ICO_INFO_16_Bytes(), ICO_INFO_16_ByteCount(), 16, 16, 0);
  ASSERT_NE(good, nullptr);
  EXPECT_TRUE(DestroyIcon(good));
  // A destroyed icon handle is recognised, and the second call fails without further effect.
  EXPECT_FALSE(DestroyIcon(good));
}

TEST(StatusBar, PartsShareTheWidthByTheirFractions) {
  PWEXO_STATUSBAR status = nullptr;
  TestFrame frame([&](HWND hWnd) {
    // The fractions add up to 1.1, so they act as relative weights and not as exact parts of the
    // width.
    const float widths[4] = {0.15f, 0.15f, 0.5f, 0.3f};
    status = CMainFrame_StatusBarCreateRegisterAndApplyImp(reinterpret_cast<PWEXO_WND>(hWnd), hWnd, 100, 4, widths);
  });
  ASSERT_NE(status, nullptr);
  EXPECT_TRUE(CStatusBar_SetText(status, 0, L"Ready."));
  // Parts are counted from 0, so with four of them index 4 is the first one out of range.
  EXPECT_FALSE(CStatusBar_SetText(status, 4, L"no such part"));
  EXPECT_EQ(wexo::testing::GetStatusText(frame.Hwnd(), 0), L"Ready.");
  std::vector<int> parts = wexo::testing::GetStatusPartWidths(frame.Hwnd());
  ASSERT_EQ(parts.size(), 4u);
  // Compares ratios, about 3.33 here and 2 below, because the absolute widths depend on the frame.
  // The tolerance absorbs rounding to whole pixels.
  EXPECT_NEAR(parts[2] / static_cast<double>(parts[0]), 0.5 / 0.15, 0.2);
  EXPECT_NEAR(parts[3] / static_cast<double>(parts[1]), 0.3 / 0.15, 0.2);
}

TEST(StatusBar, AClickReachesTheClickProcWithThePartUnderIt) {
  PWEXO_STATUSBAR status = nullptr;
  TestFrame frame([&](HWND hWnd) {
    const float widths[3] = {0.5f, 0.25f, 0.25f};
    status = CMainFrame_StatusBarCreateRegisterAndApplyImp(reinterpret_cast<PWEXO_WND>(hWnd), hWnd, 100, 3, widths);
  });
  ASSERT_NE(status, nullptr);
  std::vector<int> clicked;
  // Without a capture the lambda converts to the plain function pointer that the bar expects; the
  // vector reaches it through the context pointer.
  const auto record = [](void* context, int part) { static_cast<std::vector<int>*>(context)->push_back(part); };
  ASSERT_TRUE(CStatusBar_SetClickProc(status, record, &clicked));
  // Clicked out of order, so that a procedure reporting a running count instead of the part would
  // fail.
  for (int part : {2, 0, 1}) EXPECT_TRUE(wexo::testing::ClickStatusPart(frame.Hwnd(), part));
  EXPECT_FALSE(wexo::testing::ClickStatusPart(frame.Hwnd(), 3));
  EXPECT_EQ(clicked, (std::vector<int>{2, 0, 1}));
  // Removing the procedure ends the reports while the part itself can still be clicked: the vector
  // stays at three entries. It also drops the bar's pointer to this local vector.
  ASSERT_TRUE(CStatusBar_SetClickProc(status, nullptr, nullptr));
  EXPECT_TRUE(wexo::testing::ClickStatusPart(frame.Hwnd(), 0));
  EXPECT_EQ(clicked.size(), 3u);
  EXPECT_FALSE(CStatusBar_SetClickProc(nullptr, record, &clicked));
}

TEST(ListDialog, ShowsTheLinesWithoutTheirLineFeeds) {
  TestFrame frame([](HWND) {});
  wexo::testing::SetListDialogAutoAnswer(true);
  // Covers a line with a line feed, one without and an empty one. Only the line feed goes; the
  // empty line must remain as a line.
  const LPCWSTR lines[] = {L"error: first\n", L"second", L""};
  CListDialog_Show(frame.Hwnd(), L"Problems of page.htm", lines, 3);
  // A null title and a null list with count 0 are accepted: the dialog is still shown and
  // recorded, with an empty title and no lines.
  CListDialog_Show(frame.Hwnd(), nullptr, nullptr, 0);
  wexo::testing::SetListDialogAutoAnswer(false);
  const std::vector<wexo::testing::ListDialogRecord> shown = wexo::testing::TakeListDialogRecords();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].title, L"Problems of page.htm");
  EXPECT_EQ(shown[0].lines, (std::vector<std::wstring>{L"error: first", L"second", L""}));
  EXPECT_EQ(shown[1].title, L"");
  EXPECT_TRUE(shown[1].lines.empty());
}
