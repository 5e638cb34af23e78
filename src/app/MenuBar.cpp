// The menu bar: File (with its Recent submenu), Edit and View popups and the "?" entry directly on the bar.
#include "Wexo_Wrapper/Tracking.h"
#include "Wexo_Wrapper/WexoAPI.h"
#include "Wexo_Wrapper/WexoGdiAPI.h"
#include "app/EmbeddedIcons.h"
#include "app/LocalizedTexts.h"
#include "app/VistrelMainFrame.h"
#include "wexo/stock_icons.h"

namespace {

// Makes a 13 by 13 icon from the embedded bytes. If that yields null, the entry stays as it is,
// with its text and no icon, so the command can still be chosen.
void SetItemIcon(Menu& menu, UINT id, const unsigned char* bytes, unsigned int byteCount) {
  HICON icon = Icon::LoadDDBIconFromBytes(bytes, byteCount, 13, 13, 0);
  if (icon != nullptr) menu.SetMenuItemIcon(id, icon, 0);  // the menu keeps it
}

// The entry is appended before its icon is set, because SetItemIcon refers to it by id and needs
// it to be in the menu.
void AppendEntry(Menu& menu, UINT id, const String& text, const unsigned char* bytes, unsigned int byteCount) {
  menu.AppendMenuEntry(id, text.GetBuffer());
  SetItemIcon(menu, id, bytes, byteCount);
}

}  // namespace

// Hangs each top-level popup on the bar first and fills it afterwards through its Menu object. The
// file object is needed only here and is deleted once filled; recentMenu, editMenu and viewMenu
// stay set after the method returns. A failure to create the bar is logged and does not end the
// method.
void VistrelMainFrame::AddMenuBar(HWND hWnd) {
  if (!CreateAndRegisterMenuBar()) {
    Console::WriteError(L"VistrelMainFrame.AddMenuBar() Unable to create and register menu bar.\n");
  }
  MenuBar* bar = VISTREL_NEW(MenuBar, GetMenuBarImp());

  Menu* file = VISTREL_NEW(Menu, this);
  bar->AppendMenu(file, Texts::Get(Texts::MenuFile).GetBuffer());
  AppendEntry(*file, IDM_FILE_NEW, Texts::Get(Texts::MenuFileNew), ICO_NEW2_13_Bytes(), ICO_NEW2_13_ByteCount());
  AppendEntry(*file, IDM_FILE_OPEN, Texts::Get(Texts::MenuFileOpen), ICO_OPEN2_13_Bytes(),
              ICO_OPEN2_13_ByteCount());
  file->AppendMenuEntry(IDM_FILE_RELOAD, Texts::Get(Texts::MenuFileReload).GetBuffer());
  // Stays empty at this point. FillRecentMenu adds the paths at the end of this method and
  // rebuilds the list after each successful OpenPage, so this object must outlive the method.
  recentMenu = VISTREL_NEW(Menu, this);
  // The item that opens the submenu gets an id of its own, by which FillRecentMenu grays it when
  // there are no paths.
  file->AppendSubMenu(IDM_FILE_RECENT, *recentMenu, Texts::Get(Texts::MenuFileRecent).GetBuffer());
  file->AppendMenuSeparator();
  file->AppendMenuEntry(IDM_FILE_SAVE, Texts::Get(Texts::MenuFileSave).GetBuffer());
  file->AppendMenuEntry(IDM_FILE_SAVE_AS, Texts::Get(Texts::MenuFileSaveAs).GetBuffer());
  file->AppendMenuSeparator();
  AppendEntry(*file, IDM_FILE_QUIT, Texts::Get(Texts::MenuFileQuit), ICO_EXIT_13_Bytes(), ICO_EXIT_13_ByteCount());
  VISTREL_DELETE(file);  // the popup itself stays in the bar

  editMenu = VISTREL_NEW(Menu, this);
  bar->AppendMenu(editMenu, Texts::Get(Texts::MenuEdit).GetBuffer());
  editMenu->AppendMenuEntry(IDM_EDIT_UNDO, Texts::Get(Texts::MenuEditUndo).GetBuffer());
  editMenu->AppendMenuEntry(IDM_EDIT_REDO, Texts::Get(Texts::MenuEditRedo).GetBuffer());

  viewMenu = VISTREL_NEW(Menu, this);
  bar->AppendMenu(viewMenu, Texts::Get(Texts::MenuView).GetBuffer());
  // The menu starts with orthographic marked as active. The mark is part of the label, not a menu
  // state, so a change of projection has to rewrite both labels.
  String orthographic = Texts::Get(Texts::MenuViewOrthographic);
  orthographic.Prepend(Texts::activeProjectionPrefix);
  AppendEntry(*viewMenu, IDM_VIEW_ORTHOGRAPHIC, orthographic, ICO_ORTHOGONAL_13_Bytes(),
              ICO_ORTHOGONAL_13_ByteCount());
  String perspective = Texts::Get(Texts::MenuViewPerspective);
  perspective.Prepend(Texts::initialInactiveProjectionPrefix);
  AppendEntry(*viewMenu, IDM_VIEW_PERSPECTIVE, perspective, ICO_PERSPECTIVE_13_Bytes(),
              ICO_PERSPECTIVE_13_ByteCount());
  viewMenu->AppendMenuSeparator();
  AppendEntry(*viewMenu, IDM_VIEW_ZOOMIN, Texts::Get(Texts::MenuViewZoomIn), ICO_ZOOMIN_13_Bytes(),
              ICO_ZOOMIN_13_ByteCount());
  AppendEntry(*viewMenu, IDM_VIEW_ZOOMOUT, Texts::Get(Texts::MenuViewZoomOut), ICO_ZOOMOUT_13_Bytes(),
              ICO_ZOOMOUT_13_ByteCount());
  viewMenu->AppendMenuSeparator();
  AppendEntry(*viewMenu, IDM_VIEW_LIGHTING, Texts::Get(Texts::MenuViewLighting), ICO_LIGHTNINGON_13_Bytes(),
              ICO_LIGHTNINGON_13_ByteCount());
  viewMenu->AppendMenuSeparator();
  viewMenu->AppendMenuEntry(IDM_VIEW_FITALL, Texts::Get(Texts::MenuViewFitAll).GetBuffer());
  viewMenu->AppendMenuEntry(IDM_VIEW_RESET, Texts::Get(Texts::MenuViewReset).GetBuffer());
  viewMenu->AppendMenuSeparator();
  viewMenu->AppendMenuEntry(IDM_VIEW_PROBLEMS, Texts::Get(Texts::MenuViewProblems).GetBuffer());

  bar->AppendEntry(IDM_HELP_ABOUT, Texts::Get(Texts::MenuHelp).GetBuffer());
  MenuBarApplyForHwnd(hWnd);
  VISTREL_DELETE(bar);
  // Must come before FillRecentMenu, which builds the submenu from recent.Paths().
  recent.Load();
  FillRecentMenu();  // after the bar is applied, so the Recent item can be grayed
  ShowEditState();   // nothing to undo or redo yet
}
