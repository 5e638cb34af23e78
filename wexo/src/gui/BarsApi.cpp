// The flat functions of menus, the tool bar and the status bar.
#include "gui/Bars.h"
#include "gui/Frame.h"
#include "gui/Icons.h"
#include "gui/Menus.h"

using namespace wexo::gui;

// Both handles are looked up before anything is appended; if either is unknown the result is FALSE
// and the bar stays as it was.
BOOL CMenuBar_AppendMenu(PWEXO_MENUBAR pMenuBar, PWEXO_MENU pMenu, LPCWSTR text) {
  MenuBarImp* bar = MenuBarImp::FromImp(pMenuBar);
  MenuImp* menu = MenuImp::FromImp(pMenu);
  return bar != nullptr && menu != nullptr && bar->AppendMenu(menu, text);
}

BOOL CMenuBar_AppendEntry(PWEXO_MENUBAR pMenuBar, UINT id, LPCWSTR text) {
  MenuBarImp* bar = MenuBarImp::FromImp(pMenuBar);
  return bar != nullptr && bar->AppendEntry(id, text);
}

// The frame keeps the new menu in its own list, so the caller gets a handle but no ownership. A
// bad frame handle throws a wide string, which a handler must catch as const wchar_t*.
PWEXO_MENU CMenu_Construct(PWEXO_WND pFrame) {
  FrameImp* f = FrameImp::FromImp(pFrame);
  if (f == nullptr) throw L"CMenu_Construct() The frame handle is not a frame!";
  return f->CreateMenu()->Handle();
}

BOOL CMenu_AppendMenuEntry(PWEXO_MENU pMenu, UINT id, LPCWSTR text) {
  MenuImp* menu = MenuImp::FromImp(pMenu);
  return menu != nullptr && menu->AppendEntry(id, text);
}

BOOL CMenu_AppendSubMenu(PWEXO_MENU pMenu, UINT id, PWEXO_MENU pSubMenu, LPCWSTR text) {
  MenuImp* menu = MenuImp::FromImp(pMenu);
  return menu != nullptr && menu->AppendSubMenu(id, MenuImp::FromImp(pSubMenu), text);
}

BOOL CMenu_RemoveMenuEntry(PWEXO_MENU pMenu, UINT id) {
  MenuImp* menu = MenuImp::FromImp(pMenu);
  return menu != nullptr && menu->RemoveEntry(id);
}

BOOL CMenu_AppendMenuSeparator(PWEXO_MENU pMenu) {
  MenuImp* menu = MenuImp::FromImp(pMenu);
  return menu != nullptr && menu->AppendSeparator();
}

// This HMENU is what EnableMenuItem takes; the other menu functions here work on the PWEXO_MENU.
HMENU CMenu_GetHandle(PWEXO_MENU pMenu) {
  MenuImp* menu = MenuImp::FromImp(pMenu);
  return menu != nullptr ? menu->Hmenu() : nullptr;
}

BOOL CMenu_SetMenuItemIcon(PWEXO_MENU pMenu, UINT id, HICON icon, UINT /*flags*/) {
  MenuImp* menu = MenuImp::FromImp(pMenu);
  return menu != nullptr && menu->SetItemIcon(id, icon);
}

BOOL CMenu_SetMenuItemText(PWEXO_MENU pMenu, UINT id, LPCWSTR text) {
  MenuImp* menu = MenuImp::FromImp(pMenu);
  return menu != nullptr && menu->SetItemText(id, text);
}

// An unknown handle gives -1, apart from EnableItem's own result. Only MF_GRAYED and MF_DISABLED
// count: either one grays the item, and 0 enables it. Other bits, such as MF_BYPOSITION, are
// ignored, so the number goes on to EnableItem unchanged.
BOOL EnableMenuItem(HMENU hMenu, UINT uIDEnableItem, UINT uEnable) {
  MenuHandle* menu = MenuHandle::FromHandle(hMenu);
  if (menu == nullptr) return -1;
  return menu->EnableItem(uIDEnableItem, (uEnable & (MF_GRAYED | MF_DISABLED)) == 0);
}

// The style, data and string index are accepted but have no effect; the button's look comes from
// the two bitmaps and the state byte.
BOOL CToolBar_AddButton(PWEXO_TOOLBAR pToolBar, HBITMAP hColor, HBITMAP hMask, int id, BYTE state, BYTE /*style*/,
                        DWORD_PTR /*data*/, BOOL separatorBefore, INT_PTR /*stringIndex*/) {
  ToolBarImp* bar = ToolBarImp::FromImp(pToolBar);
  if (bar == nullptr) return FALSE;
  // The picture is made square at the size given to SetToolBitmapSize, which is 16 if the bar was
  // made with 0 or less.
  const int size = bar->ImageSize();
  wxImage image = CombineColourAndMask(ImageBitmap::FromHandle(hColor), ImageBitmap::FromHandle(hMask), size, size);
  return bar->AddButton(image, id, state, separatorBefore != FALSE);
}

BOOL CToolBar_CheckButton(PWEXO_TOOLBAR pToolBar, int id, BOOL checked) {
  ToolBarImp* bar = ToolBarImp::FromImp(pToolBar);
  return bar != nullptr && bar->Check(id, checked != FALSE);
}

BOOL CToolBar_EnableButton(PWEXO_TOOLBAR pToolBar, int id, BOOL enabled) {
  ToolBarImp* bar = ToolBarImp::FromImp(pToolBar);
  return bar != nullptr && bar->Enable(id, enabled != FALSE);
}

// OnClicked sends the same handle as lParam, so a program can tell a tool bar command from a menu
// command, whose lParam is 0.
HWND CToolBar_GetHWnd(PWEXO_TOOLBAR pToolBar) {
  ToolBarImp* bar = ToolBarImp::FromImp(pToolBar);
  return bar != nullptr ? bar->Hwnd() : nullptr;
}

// If the two bitmaps do not combine into a valid image, ReplaceImage returns false and the old
// picture stays.
BOOL CToolBar_ReplaceButtonImage(PWEXO_TOOLBAR pToolBar, int id, HBITMAP hColor, HBITMAP hMask) {
  ToolBarImp* bar = ToolBarImp::FromImp(pToolBar);
  if (bar == nullptr) return FALSE;
  const int size = bar->ImageSize();
  return bar->ReplaceImage(
      id, CombineColourAndMask(ImageBitmap::FromHandle(hColor), ImageBitmap::FromHandle(hMask), size, size));
}

// A null text is refused and keeps the earlier tip; an empty string replaces it.
BOOL CToolBar_SetButtonToolTip(PWEXO_TOOLBAR pToolBar, int id, LPCWSTR text) {
  ToolBarImp* bar = ToolBarImp::FromImp(pToolBar);
  return bar != nullptr && bar->SetToolTip(id, text);
}

BOOL CToolBar_Show(PWEXO_TOOLBAR pToolBar, BOOL show) {
  ToolBarImp* bar = ToolBarImp::FromImp(pToolBar);
  // The object can exist without its wx control, so both are tested.
  if (bar == nullptr || bar->Bar() == nullptr) return FALSE;
  bar->Bar()->Realize();
  bar->Bar()->Show(show != FALSE);
  return TRUE;
}

// Parts count from 0; an index outside the bar's fields gives FALSE and changes no text.
BOOL CStatusBar_SetText(PWEXO_STATUSBAR pStatusBar, int part, LPCWSTR text) {
  StatusBarImp* bar = StatusBarImp::FromImp(pStatusBar);
  return bar != nullptr && bar->SetText(part, text);
}

// A null proc turns click reports off. Only the context pointer is stored, so what it points to
// must live as long as the procedure is set.
BOOL CStatusBar_SetClickProc(PWEXO_STATUSBAR pStatusBar, WEXO_STATUSBAR_CLICKPROC proc, void* context) {
  StatusBarImp* bar = StatusBarImp::FromImp(pStatusBar);
  if (bar == nullptr) return FALSE;
  bar->SetClickProc(proc, context);
  return TRUE;
}
