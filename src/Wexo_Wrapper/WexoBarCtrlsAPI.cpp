/*
 * Puts typed objects in front of wexo's C functions for menus, tool bars and status bars. A
 * typical method checks the wrapped pointer first, then the pointer arguments it insists on, and
 * only then forwards the call, turning wexo's BOOL into a bool. Menu creates its popup through
 * wexo from a frame, while the other classes are handed a pointer that exists already. The objects
 * hold that one pointer and no other state, so menu entries and buttons live in wexo and nothing
 * here needs to be kept in step with them.
 */
#include "Wexo_Wrapper/WexoBarCtrlsAPI.h"

#include "Wexo_Wrapper/WexoFacadeAPI.h"

using Facade::RequireArgument;
using Facade::RequireMember;

// ---- MenuBar --------------------------------------------------------------------------------

MenuBar::MenuBar(PWEXO_MENUBAR pweakMenuBarImp) : _pweakMenuBarImp(pweakMenuBarImp) {}

bool MenuBar::AppendMenu(Menu* pMenu, const wchar_t* text) {
  // The constructor accepts a null pointer without complaint, so this check is the first place
  // where a missing menu bar is noticed.
  RequireMember(_pweakMenuBarImp, "MenuBar", "AppendMenu", "_pweakMenuBarImp");
  RequireArgument(pMenu, "MenuBar", "AppendMenu", "pMenu");
  // Must follow the check of pMenu itself, because this line already reads through it.
  RequireArgument(pMenu->GetWeakImp(), "MenuBar", "AppendMenu", "pMenu->GetWeakImp()");
  RequireArgument(text, "MenuBar", "AppendMenu", "szText");
  return CMenuBar_AppendMenu(_pweakMenuBarImp, pMenu->GetWeakImp(), text) != FALSE;
}

bool MenuBar::AppendEntry(UINT id, const wchar_t* text) {
  RequireMember(_pweakMenuBarImp, "MenuBar", "AppendEntry", "_pweakMenuBarImp");
  // The last argument is the label used for the parameter in the report, which is szText here and
  // not the C++ name text.
  RequireArgument(text, "MenuBar", "AppendEntry", "szText");
  return CMenuBar_AppendEntry(_pweakMenuBarImp, id, text) != FALSE;
}

// ---- Menu ----------------------------------------------------------------------------------------

Menu::Menu(MainFrame* pMainFrame) : _pMenuImp(nullptr) {
  if (pMainFrame == nullptr) Facade::ThrowParameterNull("Menu", "pMainFrame");
  PWEXO_WND frame = pMainFrame->GetWeakImp();
  // Skipped when the frame has no wexo window. The pointer then keeps its initial null and is
  // caught by the same check as a construction that returned null.
  if (frame != nullptr) _pMenuImp = Facade::CatchLibrary([frame]() { return CMenu_Construct(frame); });
  if (_pMenuImp == nullptr) Facade::ThrowConstructedMemberNull("Menu", "_pMenuImp");
}

bool Menu::AppendMenuEntry(UINT id, const wchar_t* text) {
  RequireMember(_pMenuImp, "Menu", "AppendMenuEntry", "_pMenuImp");
  RequireArgument(text, "Menu", "AppendMenuEntry", "szText");
  return CMenu_AppendMenuEntry(_pMenuImp, id, text) != FALSE;
}

bool Menu::AppendMenuSeparator() {
  RequireMember(_pMenuImp, "Menu", "AppendMenuSeparator", "_pMenuImp");
  return CMenu_AppendMenuSeparator(_pMenuImp) != FALSE;
}

// Only the pointer inside subMenu is handed to wexo. The Menu object is not stored, so it is
// wexo's popup that matters afterwards, not this wrapper.
bool Menu::AppendSubMenu(UINT id, const Menu& subMenu, const wchar_t* text) {
  RequireMember(_pMenuImp, "Menu", "AppendSubMenu", "_pMenuImp");
  RequireArgument(text, "Menu", "AppendSubMenu", "szText");
  return CMenu_AppendSubMenu(_pMenuImp, id, subMenu.GetWeakImp(), text) != FALSE;
}

bool Menu::RemoveMenuEntry(UINT id) {
  RequireMember(_pMenuImp, "Menu", "RemoveMenuEntry", "_pMenuImp");
  return CMenu_RemoveMenuEntry(_pMenuImp, id) != FALSE;
}

HMENU Menu::GetHandle() const {
  RequireMember(_pMenuImp, "Menu", "GetHandle", "_pMenuImp");
  return CMenu_GetHandle(_pMenuImp);
}

bool Menu::SetMenuItemIcon(UINT id, HICON icon, UINT flags) {
  RequireMember(_pMenuImp, "Menu", "SetMenuItemIcon", "_pMenuImp");
  // A null icon is refused, so this method cannot be used to take an icon away from an item.
  RequireArgument(icon, "Menu", "SetMenuItemIcon", "hIcon");
  return CMenu_SetMenuItemIcon(_pMenuImp, id, icon, flags) != FALSE;
}

bool Menu::SetMenuItemText(UINT id, const wchar_t* text) {
  RequireMember(_pMenuImp, "Menu", "SetMenuItemText", "_pMenuImp");
  RequireArgument(text, "Menu", "SetMenuItemText", "szText");
  return CMenu_SetMenuItemText(_pMenuImp, id, text) != FALSE;
}

// ---- ToolBar ---------------------------------------------------------------------------------------

ToolBar::ToolBar(PWEXO_TOOLBAR pToolBarImp) : _pToolBarImp(pToolBarImp) {
  // A null bar is refused at construction, earlier than in MenuBar, so a caller can pass on a
  // creation result directly and learn of a failure here.
  if (pToolBarImp == nullptr) Facade::ThrowParameterNull("ToolBar", "pToolBarImp");
}

bool ToolBar::AddButton(HBITMAP hColor, HBITMAP hMask, int id, BYTE state, BYTE style, DWORD_PTR data,
                        bool separatorBefore, INT_PTR stringIndex) {
  RequireMember(_pToolBarImp, "ToolBar", "AddButton", "_pToolBarImp");
  // Neither bitmap is checked, so a null colour or mask handle reaches wexo as it is. The bool is
  // turned into TRUE or FALSE explicitly, as the C interface expects a BOOL.
  return CToolBar_AddButton(_pToolBarImp, hColor, hMask, id, state, style, data, separatorBefore ? TRUE : FALSE,
                            stringIndex) != FALSE;
}

bool ToolBar::CheckButton(int id, bool checked) {
  RequireMember(_pToolBarImp, "ToolBar", "CheckButton", "_pToolBarImp");
  return CToolBar_CheckButton(_pToolBarImp, id, checked ? TRUE : FALSE) != FALSE;
}

HWND ToolBar::GetHWnd() const {
  RequireMember(_pToolBarImp, "ToolBar", "GetHWnd", "_pToolBarImp");
  return CToolBar_GetHWnd(_pToolBarImp);
}

bool ToolBar::ReplaceButtonImage(int id, HBITMAP hColor, HBITMAP hMask) {
  RequireMember(_pToolBarImp, "ToolBar", "ReplaceButtonImage", "_pToolBarImp");
  // The colour bitmap is required, but the mask may be null and is then simply passed on.
  RequireArgument(hColor, "ToolBar", "ReplaceButtonImage", "hBitmap");
  return CToolBar_ReplaceButtonImage(_pToolBarImp, id, hColor, hMask) != FALSE;
}

bool ToolBar::SetButtonToolTip(int id, const wchar_t* text) {
  RequireMember(_pToolBarImp, "ToolBar", "SetButtonToolTip", "_pToolBarImp");
  RequireArgument(text, "ToolBar", "SetButtonToolTip", "szToolTip");
  return CToolBar_SetButtonToolTip(_pToolBarImp, id, text) != FALSE;
}

bool ToolBar::Show(bool show) {
  RequireMember(_pToolBarImp, "ToolBar", "Show", "_pToolBarImp");
  return CToolBar_Show(_pToolBarImp, show ? TRUE : FALSE) != FALSE;
}

// ---- StatusBar -------------------------------------------------------------------------------------

StatusBar::StatusBar(PWEXO_STATUSBAR pStatusBarImp) : _pStatusBarImp(pStatusBarImp) {
  if (pStatusBarImp == nullptr) Facade::ThrowParameterNull("StatusBar", "pStatusBarImp");
}

bool StatusBar::SetText(int part, const wchar_t* text) {
  RequireMember(_pStatusBarImp, "StatusBar", "SetText", "_pStatusBarImp");
  // Clearing a part takes an empty string, since null is refused.
  RequireArgument(text, "StatusBar", "SetText", "szText");
  return CStatusBar_SetText(_pStatusBarImp, part, text) != FALSE;
}

bool StatusBar::SetClickProc(WEXO_STATUSBAR_CLICKPROC proc, void* context) {
  RequireMember(_pStatusBarImp, "StatusBar", "SetClickProc", "_pStatusBarImp");
  // The procedure is deliberately left unchecked because null is a valid value here. The context
  // is passed on untouched.
  return CStatusBar_SetClickProc(_pStatusBarImp, proc, context) != FALSE;
}
