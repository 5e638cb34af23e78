/*
 * Wraps wexo's windows, main frame, OpenGL canvas and application object in C++ classes with
 * checked calls. Wnd holds the wexo pointer and an ownership flag that MainFrame and Blank share,
 * and the flag decides whether a destructor destroys the wexo object or just forgets it. Methods
 * generally check the pointer and the required arguments before forwarding. Layouts move between
 * wrapper and frame: registering hands one over, deregistering takes it back and destroys it. A
 * canvas must have OpenGL enabled before it can be disabled, and the reverse before it is enabled
 * again.
 */
#include "Wexo_Wrapper/WexoBaseCtrlsAPI.h"

#include "Wexo_Wrapper/Tracking.h"
#include "Wexo_Wrapper/WexoFacadeAPI.h"
#include "Wexo_Wrapper/WexoLayoutAPI.h"

using Facade::RequireArgument;
using Facade::RequireMember;

namespace {
// The member name used in the reports of Wnd and the classes derived from it, which all keep their
// wexo object in this one field.
constexpr const char* kImp = "_pGenericWindowImp";
}

// ---- Wnd ---------------------------------------------------------------------------------

Wnd::Wnd(PWEXO_WND pGenericWindowImp, int32_t ownership)
    : _pGenericWindowImp(pGenericWindowImp), _ownership(ownership) {}

// Also runs after the destructors of MainFrame and Blank. They have cleared the ownership by then,
// so nothing is destroyed twice.
Wnd::~Wnd() { DestroyOwnedImp("Wnd", "~Wnd", &CWnd_Destruct); }

// The destruct function is a parameter because a base destructor can no longer reach the derived
// class through a virtual call. For a MainFrame with ownership 1, ~MainFrame passes
// CMainFrame_Destruct and the flag drops to 0; ~Wnd then calls this again and skips the block.
// Problems are logged rather than thrown, since an exception leaving a destructor would end the
// program.
void Wnd::DestroyOwnedImp(const char* cls, const char* dtor, BOOL (*destruct)(PWEXO_WND)) {
  if (_ownership != 0) {
    if (_pGenericWindowImp == nullptr) {
      Facade::LogDestructMemberNull(cls, dtor, kImp);
    } else if (!destruct(_pGenericWindowImp)) {
      Facade::LogDestructionFailed(cls, dtor);
    }
  }
  // Cleared even when the destruction failed, so it is not tried a second time.
  _pGenericWindowImp = nullptr;
  _ownership = 0;
}

HWND Wnd::GetHWnd() const {
  RequireMember(_pGenericWindowImp, "Wnd", "GetHWnd", kImp);
  return CWnd_GetHWnd(_pGenericWindowImp);
}

bool Wnd::GetClientRect(RECT* pRect) const {
  RequireMember(_pGenericWindowImp, "Wnd", "GetClientRect", kImp);
  RequireArgument(pRect, "Wnd", "GetClientRect", "pRect");
  return CWnd_GetClientRect(_pGenericWindowImp, pRect) != FALSE;
}

bool Wnd::RegisterWindowProcPrependet(WEXO_WNDPROC_PREPENDET windowProc) {
  RequireMember(_pGenericWindowImp, "Wnd", "RegisterWindowProcPrependet", kImp);
  RequireArgument(windowProc, "Wnd", "RegisterWindowProcPrependet", "fnWndProcPrependet");
  return CWnd_RegisterWindowProcPrependet(_pGenericWindowImp, windowProc) != FALSE;
}

bool Wnd::DestroyWindow() {
  RequireMember(_pGenericWindowImp, "Wnd", "DestroyWindow", kImp);
  // Works on the window handle. The wexo object and the ownership flag stay as they are, so the
  // destructor still has its work to do.
  return CWnd_DestroyWindow(CWnd_GetHWnd(_pGenericWindowImp)) != FALSE;
}

bool Wnd::SetWindowText(const wchar_t* text) {
  RequireMember(_pGenericWindowImp, "Wnd", "SetWindowText", kImp);
  // Null counts as an empty text and clears the title, unlike in MessageBox, where a null text is
  // refused.
  return CWnd_SetWindowText(CWnd_GetHWnd(_pGenericWindowImp), text != nullptr ? text : L"") != FALSE;
}

int Wnd::MessageBox(HWND hOwner, const wchar_t* text, const wchar_t* title, UINT style) {
  RequireArgument(text, "Wnd", "MessageBox", "szText");
  return CWnd_MessageBox(hOwner, text, title != nullptr ? title : L"", style);
}

int Wnd::MessageBoxYesNoCancel(HWND hOwner, const wchar_t* text, const wchar_t* title, UINT style,
                               const wchar_t* yes, const wchar_t* no, const wchar_t* cancel) {
  RequireArgument(text, "Wnd", "MessageBoxYesNoCancel", "szText");
  // The three button labels are passed on unchecked, so null reaches wexo as null.
  return CWnd_MessageBoxYesNoCancel(hOwner, text, title != nullptr ? title : L"", style, yes, no, cancel);
}

void Wnd::ShowListDialog(HWND hOwner, const wchar_t* title, const wchar_t* const* lines, int lineCount) {
  // The array may be null when there are no lines to show.
  if (lineCount > 0) RequireArgument(lines, "Wnd", "ShowListDialog", "pLines");
  CListDialog_Show(hOwner, title != nullptr ? title : L"", lines, lineCount);
}

// Gives up ownership but keeps the pointer: the wrapper goes on working as a view, and its
// destructor leaves the wexo object alone. The caller must see to its destruction from here on.
PWEXO_WND Wnd::ReleaseImp() {
  _ownership = 0;
  return _pGenericWindowImp;
}

// ---- MainFrame -------------------------------------------------------------------------------

MainFrame::MainFrame(COLORREF background, int32_t ownership) : Wnd(nullptr, ownership) {
  // The base starts with null because the frame is created only now. A null result is not refused
  // here, as WinApp does, but shows up at the member check of the next call.
  _pGenericWindowImp = Facade::CatchLibrary([background]() { return CMainFrame_Construct(background); });
}

MainFrame::~MainFrame() { DestroyOwnedImp("MainFrame", "~MainFrame", &CMainFrame_Destruct); }

bool MainFrame::CheckType(PWEXO_WND pMainFrameImp) {
  RequireArgument(pMainFrameImp, "MainFrame", "CheckType", "pMainFrameImp");
  return CMainFrame_CheckType(pMainFrameImp) != FALSE;
}

bool MainFrame::Show(const wchar_t* className, const wchar_t* title, int width, int height, HICON smallIcon,
                     HICON largeIcon, int showCommand) {
  RequireMember(_pGenericWindowImp, "MainFrame", "Show", kImp);
  RequireArgument(className, "MainFrame", "Show", "szClassName");
  RequireArgument(title, "MainFrame", "Show", "szTitle");
  return CMainFrame_Show(_pGenericWindowImp, className, title, width, height, smallIcon, largeIcon, showCommand) !=
         FALSE;
}

// The idle procedure is not checked, so null is passed on to wexo.
int MainFrame::Run(WEXO_IDLEPROC idleProc) {
  RequireMember(_pGenericWindowImp, "MainFrame", "Run", kImp);
  return CMainFrame_Run(_pGenericWindowImp, idleProc);
}

void MainFrame::Sleep(DWORD milliseconds) { CMainFrame_Sleep(milliseconds); }

void MainFrame::PostQuitMessage(int exitCode) { CMainFrame_PostQuitMessage(exitCode); }

bool MainFrame::SetIcon(HICON icon, bool large) {
  // A missing frame is logged and answered with false here, where the neighbouring methods use
  // RequireMember.
  if (_pGenericWindowImp == nullptr) {
    Facade::LogMemberNull("MainFrame", "SetIcon", kImp);
    return false;
  }
  return CMainFrame_SetIcon(_pGenericWindowImp, icon, large ? TRUE : FALSE) != FALSE;
}

PWEXO_MENUBAR MainFrame::GetMenuBarImp() const {
  RequireMember(_pGenericWindowImp, "MainFrame", "GetMenuBarImp", kImp);
  return CMainFrame_GetMenuBarImp(_pGenericWindowImp);
}

HMENU MainFrame::GetHMenuBar() const {
  RequireMember(_pGenericWindowImp, "MainFrame", "GetHMenuBar", kImp);
  return CMainFrame_GetHMenuBar(_pGenericWindowImp);
}

HWND MainFrame::GetHToolBar() const {
  RequireMember(_pGenericWindowImp, "MainFrame", "GetHToolBar", kImp);
  return CMainFrame_GetHToolBar(_pGenericWindowImp);
}

bool MainFrame::CreateAndRegisterMenuBar() {
  RequireMember(_pGenericWindowImp, "MainFrame", "CreateAndRegisterMenuBar", kImp);
  // A second menu bar is reported as an error of the caller, which leaves the result false to mean
  // that wexo could not create one.
  if (CMainFrame_GetMenuBarImp(_pGenericWindowImp) != nullptr) {
    Facade::ThrowDomain(
        "MainFrame::CreateAndRegisterMenuBar() There is already a menu bar registered for this MainFrame object!");
  }
  return CMainFrame_CreateAndRegisterMenuBar(_pGenericWindowImp) != FALSE;
}

bool MainFrame::MenuBarApplyForHwnd(HWND hWnd) {
  RequireMember(_pGenericWindowImp, "MainFrame", "MenuBarApplyForHwnd", kImp);
  RequireArgument(hWnd, "MainFrame", "MenuBarApplyForHwnd", "hWnd");
  return CMainFrame_MenuBarApplyForHwnd(_pGenericWindowImp, hWnd) != FALSE;
}

bool MainFrame::RegisterLayouter(Layouter* pLayouter) {
  RequireMember(_pGenericWindowImp, "MainFrame", "RegisterLayouter", kImp);
  RequireArgument(pLayouter, "MainFrame", "RegisterLayouter", "pLayouter");
  RequireArgument(pLayouter->GetWeakImp(), "MainFrame", "RegisterLayouter", "pLayouter->GetWeakImp()");
  // Ownership moves only after wexo has accepted the layout. On failure the wrapper is left
  // untouched and still responsible for it; releasing it earlier would leave the layout without an
  // owner.
  if (!CMainFrame_RegisterLayouter(_pGenericWindowImp, pLayouter->GetWeakImp())) return false;
  pLayouter->ReleaseImp();  // the frame owns the layout now
  return true;
}

bool MainFrame::DeregisterLayouter() {
  RequireMember(_pGenericWindowImp, "MainFrame", "DeregisterLayouter", kImp);
  PWEXO_LAYOUTER imp = CMainFrame_DeregisterLayouter(_pGenericWindowImp);
  // Null means the frame handed back no layout, so there is nothing to destroy.
  if (imp == nullptr) return false;
  if (!RowLayouter::CheckType(imp)) return false;
  // An owning wrapper destroys the layout when it goes.
  RowLayouter* owner = VISTREL_NEW(RowLayouter, imp, 1);
  // Paired with VISTREL_NEW so that the tracker sees both the creation and the deletion of this
  // short-lived wrapper.
  VISTREL_DELETE(owner);
  return true;
}

PWEXO_STATUSBAR MainFrame::StatusBarCreateRegisterAndApplyImp(HWND hWnd, UINT id, int partCount,
                                                              const float* widths) {
  RequireMember(_pGenericWindowImp, "MainFrame", "StatusBarCreateRegisterAndApplyImp", kImp);
  RequireArgument(hWnd, "MainFrame", "StatusBarCreateRegisterAndApplyImp", "hWnd");
  // The widths must be given whatever partCount says; the count itself is not checked against
  // them.
  RequireArgument(widths, "MainFrame", "StatusBarCreateRegisterAndApplyImp", "pfPartWidths");
  return CMainFrame_StatusBarCreateRegisterAndApplyImp(_pGenericWindowImp, hWnd, id, partCount, widths);
}

PWEXO_TOOLBAR MainFrame::ToolBarCreateRegisterAndApply(HWND hWnd, UINT id, int imageSize, int padding) {
  RequireMember(_pGenericWindowImp, "MainFrame", "ToolBarCreateRegisterAndApply", kImp);
  RequireArgument(hWnd, "MainFrame", "ToolBarCreateRegisterAndApply", "hWnd");
  // A null result is passed on as it is. The ToolBar constructor is the place that refuses it.
  return CMainFrame_ToolBarCreateRegisterAndApply(_pGenericWindowImp, hWnd, id, imageSize, padding);
}

// ---- Blank ---------------------------------------------------------------------------------------

Blank::Blank(PWEXO_WND pGenericWindowImp, int32_t ownership)
    : Wnd(pGenericWindowImp, ownership), _hDC(nullptr), _hGLRC(nullptr) {}

Blank::~Blank() {
  _hDC = nullptr;
  _hGLRC = nullptr;
  // The same destruct function as the base would use, but called from here so that a logged
  // failure names Blank.
  DestroyOwnedImp("Blank", "~Blank", &CWnd_Destruct);
}

Blank* Blank::ConstructUniqueCanvas(HWND hWndParent, UINT id, int x, int y, int width, int height) {
  RequireArgument(hWndParent, "Blank", "ConstructUniqueCanvas", "hWndParent");
  PWEXO_WND imp = Facade::CatchLibrary(
      [&]() { return CBlank_ConstructCanvas(hWndParent, id, x, y, width, height); });
  if (imp == nullptr) return nullptr;
  // Ownership 1 ties the canvas to the returned object. The caller deletes it with VISTREL_DELETE,
  // matching the tracked creation.
  return VISTREL_NEW(Blank, imp, 1);
}

bool Blank::CheckType(PWEXO_WND pBlankImp) {
  RequireArgument(pBlankImp, "Blank", "CheckType", "pBlankImp");
  return CBlank_CheckType(pBlankImp) != FALSE;
}

bool Blank::EnableOpenGL(BYTE colorBits, BYTE depthBits) {
  RequireMember(_pGenericWindowImp, "Blank", "EnableOpenGL", kImp);
  // Enabling twice would overwrite the handles that DisableOpenGL has to hand back to wexo.
  if (_hDC != nullptr || _hGLRC != nullptr) {
    Facade::ThrowDomain("Blank::EnableOpenGL() OpenGL is already enabled and must be disabled first!");
  }
  // Preset to null, so that a call which fills in neither handle is recognised as a failure below.
  HDC dc = nullptr;
  HGLRC rc = nullptr;
  CBlank_EnableOpenGL(CWnd_GetHWnd(_pGenericWindowImp), &dc, &rc, colorBits, depthBits);
  _hDC = dc;
  _hGLRC = rc;
  return _hDC != nullptr && _hGLRC != nullptr;
}

bool Blank::DisableOpenGL() {
  RequireMember(_pGenericWindowImp, "Blank", "DisableOpenGL", kImp);
  if (_hDC == nullptr || _hGLRC == nullptr) {
    Facade::ThrowDomain("Blank::DisableOpenGL() OpenGL is already disabled and must be enabled first!");
  }
  // The result is kept while the handles are cleared. They are forgotten even if wexo reports a
  // failure, after which EnableOpenGL may be called again.
  const bool done = CBlank_DisableOpenGL(CWnd_GetHWnd(_pGenericWindowImp), _hDC, _hGLRC) != FALSE;
  _hDC = nullptr;
  _hGLRC = nullptr;
  return done;
}

// ---- WinApp -----------------------------------------------------------------------------------------

WinApp::WinApp(HINSTANCE hInstanceHandle) : _pWinAppImp(nullptr) {
  if (hInstanceHandle == nullptr) Facade::ThrowParameterNull("WinApp", "hInstanceHandle");
  _pWinAppImp = Facade::CatchLibrary([hInstanceHandle]() { return CWinApp_Construct(hInstanceHandle); });
  // An object that was constructed therefore has a wexo application behind it.
  if (_pWinAppImp == nullptr) Facade::ThrowConstructedMemberNull("WinApp", "_pWinAppImp");
}

WinApp::~WinApp() {
  // There is no ownership flag as in Wnd: the application object is created by this class and so
  // is always destroyed by it.
  if (_pWinAppImp == nullptr) {
    Facade::LogDestructMemberNull("WinApp", "~WinApp", "_pWinAppImp");
  } else if (!CWinApp_Destruct(_pWinAppImp)) {
    Facade::LogDestructionFailed("WinApp", "~WinApp");
  }
  _pWinAppImp = nullptr;
}

bool WinApp::CheckType(PWEXO_WINAPP pWinAppImp) {
  RequireArgument(pWinAppImp, "WinApp", "CheckType", "pWinAppImp");
  return CWinApp_CheckType(pWinAppImp) != FALSE;
}

bool WinApp::DisplayUnavailable() { return CWinApp_DisplayUnavailable() != FALSE; }

HINSTANCE WinApp::GetHInstance() const {
  RequireMember(_pWinAppImp, "WinApp", "GetHInstance", "_pWinAppImp");
  return CWinApp_GetHInstance(_pWinAppImp);
}

bool MainFrame::SetCloseQueryProc(WEXO_CLOSEQUERYPROC proc, void* context) {
  // Only the frame is checked. Procedure and context go to wexo as given, null included, and the
  // same holds for SetDropFilesProc.
  RequireMember(_pGenericWindowImp, "MainFrame", "SetCloseQueryProc", kImp);
  return CMainFrame_SetCloseQueryProc(_pGenericWindowImp, proc, context) != FALSE;
}

bool MainFrame::SetDropFilesProc(WEXO_DROPFILESPROC proc, void* context) {
  RequireMember(_pGenericWindowImp, "MainFrame", "SetDropFilesProc", kImp);
  return CMainFrame_SetDropFilesProc(_pGenericWindowImp, proc, context) != FALSE;
}
