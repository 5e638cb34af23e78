// Facade over wexo's bars: menu bar, popup menus, tool bar and status bar.
// None of these objects owns its wexo object: the frame keeps them.
#pragma once

#include <cstdint>

#include "Wexo_Wrapper/WexoBaseCtrlsAPI.h"

class Menu;

class MenuBar {
public:
  explicit MenuBar(PWEXO_MENUBAR pweakMenuBarImp);

  bool AppendMenu(Menu* pMenu, const wchar_t* text);
  // An entry on the bar itself: clicking sends its command, no drop-down.
  bool AppendEntry(UINT id, const wchar_t* text);

private:
  PWEXO_MENUBAR _pweakMenuBarImp;
};

// A popup menu of a frame; the popup lives as long as the frame.
// Item texts may show a shortcut after a tab ("&Open\tCtrl · O"): wexo makes it a
// keyboard accelerator (WM_COMMAND, high word 1); the first item with a shortcut wins.
class Menu {
public:
  explicit Menu(MainFrame* pMainFrame);

  bool AppendMenuEntry(UINT id, const wchar_t* text);
  bool AppendMenuSeparator();
  // An item that opens subMenu (a popup of the same frame, on no bar yet).
  bool AppendSubMenu(UINT id, const Menu& subMenu, const wchar_t* text);
  bool RemoveMenuEntry(UINT id);
  HMENU GetHandle() const;
  PWEXO_MENU GetWeakImp() const { return _pMenuImp; }
  // The menu takes the icon over.
  bool SetMenuItemIcon(UINT id, HICON icon, UINT flags);
  bool SetMenuItemText(UINT id, const wchar_t* text);

private:
  PWEXO_MENU _pMenuImp;
};

class ToolBar {
public:
  explicit ToolBar(PWEXO_TOOLBAR pToolBarImp);

  // state: TBSTATE_ENABLED (4), TBSTATE_CHECKED; the bar keeps copies of the bitmaps.
  bool AddButton(HBITMAP hColor, HBITMAP hMask, int id, BYTE state, BYTE style, DWORD_PTR data,
                 bool separatorBefore, INT_PTR stringIndex);
  // Shows the button pressed or released.
  bool CheckButton(int id, bool checked);
  HWND GetHWnd() const;
  bool ReplaceButtonImage(int id, HBITMAP hColor, HBITMAP hMask);
  // "title\n\ndescription".
  bool SetButtonToolTip(int id, const wchar_t* text);
  bool Show(bool show = true);

private:
  PWEXO_TOOLBAR _pToolBarImp;
};

class StatusBar {
public:
  explicit StatusBar(PWEXO_STATUSBAR pStatusBarImp);

  bool SetText(int part, const wchar_t* text);
  // proc (null: none) hears every left click on a part; it must not throw.
  bool SetClickProc(WEXO_STATUSBAR_CLICKPROC proc, void* context);

private:
  PWEXO_STATUSBAR _pStatusBarImp;
};
