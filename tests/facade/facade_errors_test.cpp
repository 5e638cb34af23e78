// Every forwarding operation checks its handle and its required arguments
// before it reaches wexo, with messages that name class, operation and member.
#include <functional>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "ConsoleLines.h"
#include "Wexo_Wrapper/Tracking.h"
#include "Wexo_Wrapper/WexoBarCtrlsAPI.h"
#include "Wexo_Wrapper/WexoBaseCtrlsAPI.h"
#include "Wexo_Wrapper/WexoComCtrlsAPI.h"
#include "Wexo_Wrapper/WexoGdiAPI.h"
#include "Wexo_Wrapper/WexoLayoutAPI.h"

namespace {

// Calls facade operations with missing handles or null arguments and compares the exact text and
// type of what they throw. The tests list their calls as ErrorCase entries, and ExpectAll runs
// them one by one: a missing handle or a wrong state must give std::domain_error, a null argument
// std::invalid_argument. Foreign supplies handles that are not null but unknown to wexo, which
// pass the facade's null checks and show how wexo's own refusal comes back. Where an operation
// logs instead of throwing, a ConsoleLines object collects the messages.
struct ErrorCase {
  const char* message;
  // Run later by ExpectAll, so objects captured by reference must outlive that call.
  std::function<void()> call;
};

// A handle wexo never issued: the facade passes it on, wexo refuses it.
template <typename H>
H Foreign() {
  // Each handle type gets its own static, so handles of different types have different addresses,
  // and repeated calls for one type return the same handle.
  static int token;
  return reinterpret_cast<H>(&token);
}

// The flag picks the exception type expected for the whole list: true for std::domain_error, false
// for std::invalid_argument.
void ExpectAll(const std::vector<ErrorCase>& cases, bool domain) {
  for (const ErrorCase& c : cases) {
    try {
      c.call();
      // Reached only when the call returned normally. The failure is not fatal, so the remaining
      // cases still run.
      ADD_FAILURE() << "no exception for: " << c.message;
    } catch (const std::domain_error& e) {
      // The two exception types are siblings under std::logic_error, so neither handler can catch
      // the other's exception. Landing in the wrong one fails here even if the text matches. An
      // exception of another type leaves the loop and ends the test.
      EXPECT_TRUE(domain) << c.message;
      EXPECT_STREQ(e.what(), c.message);
    } catch (const std::invalid_argument& e) {
      EXPECT_FALSE(domain) << c.message;
      EXPECT_STREQ(e.what(), c.message);
    }
  }
}

}  // namespace

TEST(FacadeErrors, MissingHandleIsADomainErrorNamingClassOperationAndMember) {
  // The 0 makes these objects weak, so they have no wexo object to destroy when the test ends.
  Wnd wnd(nullptr, 0);
  Blank blank(nullptr, 0);
  TreeView tree(nullptr, 0);
  PropGridCtl grid(nullptr, 0);
  MenuBar bar(nullptr);
  RowLayouter layouter(nullptr, 0);
  LayouterRow row(nullptr);
  // Icon takes no ownership flag, so both icons attempt their destruction at the end of the test;
  // that fails with a logged message, not an exception.
  Icon icon(Foreign<PWEXO_ICON>());
  Icon noIcon(nullptr);
  // Empty values are enough here, because the missing handle has to be reported before the item or
  // the rectangle matters.
  TVITEMW item{};
  RECT rect{};
  // The last entry has a handle that is not null, so it passes the member check and fails on its
  // state: OpenGL was never enabled on that fresh Blank.
  ExpectAll(
      {
          {"Wnd::GetHWnd() Member '_pGenericWindowImp' must not be NULL!", [&] { wnd.GetHWnd(); }},
          {"Wnd::GetClientRect() Member '_pGenericWindowImp' must not be NULL!", [&] { wnd.GetClientRect(&rect); }},
          {"Wnd::DestroyWindow() Member '_pGenericWindowImp' must not be NULL!", [&] { wnd.DestroyWindow(); }},
          {"Wnd::RegisterWindowProcPrependet() Member '_pGenericWindowImp' must not be NULL!",
           [&] { wnd.RegisterWindowProcPrependet(nullptr); }},
          {"Blank::EnableOpenGL() Member '_pGenericWindowImp' must not be NULL!", [&] { blank.EnableOpenGL(24, 16); }},
          {"Blank::DisableOpenGL() Member '_pGenericWindowImp' must not be NULL!", [&] { blank.DisableOpenGL(); }},
          {"TreeView::SetBold() Member '_pGenericWindowImp' must not be NULL!", [&] { tree.SetBold(item, true); }},
          {"TreeView::InsertItem() Member '_pGenericWindowImp' must not be NULL!",
           [&] { tree.InsertItem(L"x", 0, 0, TVI_ROOT, TVI_LAST); }},
          {"TreeView::Expand() Member '_pGenericWindowImp' must not be NULL!", [&] { tree.Expand(nullptr); }},
          {"TreeView::GetFirstItem() Member '_pGenericWindowImp' must not be NULL!", [&] { tree.GetFirstItem(); }},
          {"TreeView::SetSelection() Member '_pGenericWindowImp' must not be NULL!",
           [&] { tree.SetSelection(nullptr); }},
          {"TreeView::GetImageList() Member '_pGenericWindowImp' must not be NULL!", [&] { tree.GetImageList(0); }},
          {"PropGridCtl::AddItem() Member '_pGenericWindowImp' must not be NULL!",
           [&] { grid.AddItem(L"General", L"Name", 0, L"", 0, nullptr, 3); }},
          {"PropGridCtl::ResetContent() Member '_pGenericWindowImp' must not be NULL!", [&] { grid.ResetContent(); }},
          {"PropGridCtl::SetCurSel() Member '_pGenericWindowImp' must not be NULL!", [&] { grid.SetCurSel(0); }},
          {"PropGridCtl::ExpandAllCatalogs() Member '_pGenericWindowImp' must not be NULL!",
           [&] { grid.ExpandAllCatalogs(); }},
          {"PropGridCtl::ShowPropertyDescription() Member '_pGenericWindowImp' must not be NULL!",
           [&] { grid.ShowPropertyDescription(true); }},
          {"PropGridCtl::ShowToolTips() Member '_pGenericWindowImp' must not be NULL!",
           [&] { grid.ShowToolTips(false); }},
          {"MenuBar::AppendEntry() Member '_pweakMenuBarImp' must not be NULL!", [&] { bar.AppendEntry(51, L"&?"); }},
          {"MenuBar::AppendMenu() Member '_pweakMenuBarImp' must not be NULL!",
           [&] { bar.AppendMenu(nullptr, L"&File"); }},
          {"RowLayouter::AddRowVariableHeight() Member '_pRowLayouterImp' must not be NULL!",
           [&] { layouter.AddRowVariableHeight(1.0f, 60); }},
          {"LayouterRow::AddCellFixedDimension() Member '_pLayouterRowImp' must not be NULL!",
           [&] { row.AddCellFixedDimension(L"x", &wnd, 9); }},
          {"LayouterRow::AddCellVariableDimension() Member '_pLayouterRowImp' must not be NULL!",
           [&] { row.AddCellVariableDimension(L"x", &wnd, 1.0f, 10); }},
          {"Icon::FindImageIndex() Member '_pIconImp' must not be NULL!",
           [&] { noIcon.FindImageIndex(WEXO_PACK_SIZE(16, 16)); }},
          {"Icon::GetImageAsDDBIcon() Member '_pIconImp' must not be NULL!", [&] { noIcon.GetImageAsDDBIcon(0); }},
          // State errors are domain errors too.
          {"Blank::DisableOpenGL() OpenGL is already disabled and must be enabled first!",
           [&] { Blank(Foreign<PWEXO_WND>(), 0).DisableOpenGL(); }},
      },
      true);
  // A handle wexo does not know is passed on and simply refused.
  EXPECT_EQ(icon.FindImageIndex(WEXO_PACK_SIZE(16, 16)), -1);
  // Unlike DisableOpenGL on the same kind of object, this reports the refusal through its return
  // value and throws nothing.
  EXPECT_FALSE(Blank(Foreign<PWEXO_WND>(), 0).EnableOpenGL(24, 16));
}

TEST(FacadeErrors, NullArgumentIsAnInvalidArgumentNamingIt) {
  // The frame, the layouter and the row are real, so their member checks pass and the argument
  // check is the one that throws.
  MainFrame frame(0xE8E8E8);
  RowLayouter layouter;
  LayouterRow* row = layouter.AddRowVariableHeight(1.0f, 60);
  ASSERT_NE(row, nullptr);
  // These two are valid objects with null handles. They pass the check on the pointer itself and
  // reach the second one, on GetWeakImp(), which has its own message.
  Wnd empty(nullptr, 0);
  RowLayouter emptyLayouter(nullptr, 0);
  // Each entry leaves one argument to complain about. ImageList::AddIcon appears twice for that
  // reason, each time with a foreign handle in the other position. The last three entries are
  // constructors, whose messages use a different wording with 'Parameter'.
  ExpectAll(
      {
          {"RowLayoutSplitter::ConstructWeak() Argument 'hWndParent' must not be NULL!",
           [] { RowLayoutSplitter::ConstructWeak(nullptr, 306, 0, 0, 9, 9); }},
          {"TreeView::ConstructWeak() Argument 'hWndParent' must not be NULL!",
           [] { TreeView::ConstructWeak(nullptr, 300, 0, 0, 160, 160, 16, 16); }},
          {"PropGridCtl::ConstructWeak() Argument 'hWndParent' must not be NULL!",
           [] { PropGridCtl::ConstructWeak(nullptr, 304, 0, 0, 100, 100); }},
          {"Blank::ConstructUniqueCanvas() Argument 'hWndParent' must not be NULL!",
           [] { Blank::ConstructUniqueCanvas(nullptr, 302, 0, 0, 100, 100); }},
          {"MainFrame::CheckType() Argument 'pMainFrameImp' must not be NULL!", [] { MainFrame::CheckType(nullptr); }},
          {"Blank::CheckType() Argument 'pBlankImp' must not be NULL!", [] { Blank::CheckType(nullptr); }},
          {"TreeView::CheckType() Argument 'pTreeViewImp' must not be NULL!", [] { TreeView::CheckType(nullptr); }},
          {"RowLayouter::CheckType() Argument 'pRowLayouterImp' must not be NULL!",
           [] { RowLayouter::CheckType(nullptr); }},
          {"ImageList::AddIcon() Argument 'hImagelist' must not be NULL!",
           [] { ImageList::AddIcon(nullptr, Foreign<HICON>()); }},
          {"ImageList::AddIcon() Argument 'hIcon' must not be NULL!",
           [] { ImageList::AddIcon(Foreign<HIMAGELIST>(), nullptr); }},
          {"MainFrame::RegisterLayouter() Argument 'pLayouter' must not be NULL!",
           [&] { frame.RegisterLayouter(nullptr); }},
          {"MainFrame::RegisterLayouter() Argument 'pLayouter->GetWeakImp()' must not be NULL!",
           [&] { frame.RegisterLayouter(&emptyLayouter); }},
          {"MainFrame::Show() Argument 'szClassName' must not be NULL!",
           [&] { frame.Show(nullptr, L"t", 840, 480, nullptr, nullptr, SW_SHOW); }},
          {"LayouterRow::AddCellFixedDimension() Argument 'pWnd' must not be NULL!",
           [&] { row->AddCellFixedDimension(L"Splitter", nullptr, 9); }},
          {"LayouterRow::AddCellVariableDimension() Argument 'pWnd->GetWeakImp()' must not be NULL!",
           [&] { row->AddCellVariableDimension(L"Tree", &empty, 0.2f, 100); }},
          {"StatusBar::StatusBar: Parameter 'pStatusBarImp' must not be NULL!", [] { StatusBar bar(nullptr); }},
          {"ToolBar::ToolBar: Parameter 'pToolBarImp' must not be NULL!", [] { ToolBar bar(nullptr); }},
          {"WinApp::WinApp: Parameter 'hInstanceHandle' must not be NULL!", [] { WinApp app(nullptr); }},
      },
      false);
  // The row object belongs to the caller, even though the layouter handed it out.
  VISTREL_DELETE(row);
}

TEST(FacadeErrors, FrameWithoutHandleLogsForItsIconAndThrowsForTheRest) {
  // A frame that lost its handle, as one whose construction wexo refused.
  struct NullFrame : MainFrame {
    // The base is built as weak, so its destructor will not touch the wexo object. That object is
    // therefore destroyed by hand before the pointer is cleared; otherwise it would stay alive
    // with nobody holding it.
    NullFrame() : MainFrame(0, 0) {
      CMainFrame_Destruct(_pGenericWindowImp);
      _pGenericWindowImp = nullptr;
    }
  } frame;
  // Created after the frame, so that only messages from the calls below are collected.
  ConsoleLines console;
  EXPECT_FALSE(frame.SetIcon(Foreign<HICON>(), false));
  // Comparing the whole list proves that SetIcon logged exactly one error, including its closing
  // line break.
  EXPECT_EQ(console.Errors(),
            std::vector<std::wstring>{L"MainFrame::SetIcon() Member '_pGenericWindowImp' must not be NULL!\n"});
  // These operations throw for the same missing handle that SetIcon only logs.
  ExpectAll({{"MainFrame::Run() Member '_pGenericWindowImp' must not be NULL!", [&] { frame.Run(nullptr); }},
             {"MainFrame::GetHToolBar() Member '_pGenericWindowImp' must not be NULL!", [&] { frame.GetHToolBar(); }},
             {"MainFrame::GetHMenuBar() Member '_pGenericWindowImp' must not be NULL!", [&] { frame.GetHMenuBar(); }},
             {"MainFrame::CreateAndRegisterMenuBar() Member '_pGenericWindowImp' must not be NULL!",
              [&] { frame.CreateAndRegisterMenuBar(); }}},
            true);
}

TEST(FacadeErrors, WideStringsThrownByWexoAreLoggedAndYieldNoObject) {
  ConsoleLines console;
  // A parent wexo does not know makes its construct function throw.
  HWND foreign = Foreign<HWND>();
  // The foreign parent is not null, so the facade's argument check lets it through. Wexo then
  // throws a wide string, which the facade turns into a console error and a null result.
  EXPECT_EQ(Blank::ConstructUniqueCanvas(foreign, 302, 0, 0, 100, 100), nullptr);
  EXPECT_EQ(TreeView::ConstructWeak(foreign, 300, 0, 0, 160, 160, 16, 16), nullptr);
  EXPECT_EQ(RowLayoutSplitter::ConstructWeak(foreign, 306, 0, 0, 9, 9), nullptr);
  EXPECT_EQ(PropGridCtl::ConstructWeak(foreign, 304, 0, 0, 100, 100), nullptr);
  // The messages name wexo's construct functions, not the facade's, and stand in the order of the
  // four calls above because the collector keeps arrival order.
  const std::vector<std::wstring> expected = {
      L"CBlank_ConstructCanvas() No parent window!\n", L"CTreeView_Construct() No parent window!\n",
      L"CRowLayoutSplitter_Construct() No parent window!\n", L"CPropGridCtl_Construct() No parent window!\n"};
  EXPECT_EQ(console.Errors(), expected);
}
