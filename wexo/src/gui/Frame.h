// The main frame: its object exists before the window (CMainFrame_Construct)
// and after it (the window is destroyed by CWnd_DestroyWindow, the object by
// CMainFrame_Destruct). It owns its menus, menu bar and layouter.
#pragma once

#include <memory>
#include <vector>

#include <wx/frame.h>
#include <wx/iconbndl.h>

#include "gui/Accelerators.h"
#include "gui/WindowImp.h"

namespace wexo::gui {

class MenuBarImp;
class MenuImp;
class LayouterImp;
class ToolBarImp;
class StatusBarImp;

class FrameImp final : public WindowImp {
public:
  explicit FrameImp(COLORREF background);
  ~FrameImp() override;
  static FrameImp* FromImp(const void* handle) { return FromHandleAs<FrameImp>(handle, WindowKind::Frame); }

  bool Show(const wchar_t* title, int width, int height, HICON smallIcon, HICON largeIcon, int showCommand);
  wxFrame* Frame() const { return static_cast<wxFrame*>(Window()); }
  void OnWindowGone() override;
  // WM_DESTROY, the window and its children go, WM_NCDESTROY.
  bool DestroyWindow() override;
  bool SetIcon(HICON icon, bool large);
  void SetCloseQuery(WEXO_CLOSEQUERYPROC proc, void* context) {
    _closeQuery = proc;
    _closeQueryContext = context;
  }

  bool CreateMenuBar();
  MenuBarImp* MenuBar() const { return _menuBar.get(); }
  MenuImp* CreateMenu();
  void RebuildAccelerators();
  const AcceleratorTable& Accelerators() const { return _accelerators; }

  bool RegisterLayouter(LayouterImp* layouter);
  LayouterImp* DeregisterLayouter();
  LayouterImp* Layouter() const { return _layouter.get(); }
  void Relayout();

  ToolBarImp* CreateToolBar(UINT id, int imageSize, int padding);
  ToolBarImp* ToolBar() const;
  StatusBarImp* CreateStatusBar(UINT id, int partCount, const float* widths);
  StatusBarImp* StatusBar() const;

private:
  void BindEvents(wxFrame* frame);
  void OnMenu(wxCommandEvent& event);
  void OnCharHook(wxKeyEvent& event);

  COLORREF _background;
  wxIconBundle _icons;
  std::unique_ptr<MenuBarImp> _menuBar;
  std::vector<std::unique_ptr<MenuImp>> _menus;
  std::unique_ptr<LayouterImp> _layouter;
  AcceleratorTable _accelerators;
  WindowImp* _toolBar = nullptr;    // checked against the registry: wx owns the bars
  WindowImp* _statusBar = nullptr;
  WEXO_CLOSEQUERYPROC _closeQuery = nullptr;
  void* _closeQueryContext = nullptr;
};

}  // namespace wexo::gui
