// The frame's tool bar and status bar.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <wx/image.h>
#include <wx/statusbr.h>
#include <wx/toolbar.h>

#include "gui/WindowImp.h"

namespace wexo::gui {

struct ToolButton {
  int id = 0;
  bool enabled = true;
  bool checked = false;
  bool separatorBefore = false;
  std::wstring toolTip;
  wxImage image;
};

class ToolBarImp final : public WindowImp {
public:
  ToolBarImp(wxFrame* frame, UINT id, int imageSize, int padding);
  static ToolBarImp* FromImp(const void* handle) {
    return FromHandleAs<ToolBarImp>(handle, WindowKind::ToolBar);
  }
  PWEXO_TOOLBAR ToolBarHandle() { return reinterpret_cast<PWEXO_TOOLBAR>(this); }
  wxToolBar* Bar() const { return static_cast<wxToolBar*>(Window()); }

  bool AddButton(const wxImage& image, int id, BYTE state, bool separatorBefore);
  // Shows the button pressed or released; clicks never change it.
  bool Check(int id, bool checked);
  bool Enable(int id, bool enabled);
  bool ReplaceImage(int id, const wxImage& image);
  bool SetToolTip(int id, const wchar_t* text);
  const ToolButton* Find(int id) const;
  const std::vector<ToolButton>& Buttons() const { return _buttons; }
  int ImageSize() const { return _imageSize; }
  // A click: undo the toggle GTK made and send the command to the frame.
  void OnClicked(int id);

private:
  ToolButton* FindButton(int id);

  int _imageSize;
  std::vector<ToolButton> _buttons;
};

class StatusBarImp final : public WindowImp {
public:
  StatusBarImp(wxFrame* frame, UINT id, int partCount, const float* widths);
  static StatusBarImp* FromImp(const void* handle) {
    return FromHandleAs<StatusBarImp>(handle, WindowKind::StatusBar);
  }
  PWEXO_STATUSBAR StatusBarHandle() { return reinterpret_cast<PWEXO_STATUSBAR>(this); }
  wxStatusBar* Bar() const { return static_cast<wxStatusBar*>(Window()); }
  bool SetText(int part, const wchar_t* text);
  void SetClickProc(WEXO_STATUSBAR_CLICKPROC proc, void* context) {
    _clickProc = proc;
    _clickContext = context;
  }
  // A left click at x, y (the bar's client coordinates): the part under it goes to the click procedure.
  void OnClicked(int x, int y);

private:
  WEXO_STATUSBAR_CLICKPROC _clickProc = nullptr;
  void* _clickContext = nullptr;
};

}  // namespace wexo::gui
