// A thin window that moves the border between the layout cells on its two
// sides while it is dragged.
#pragma once

#include "gui/WindowImp.h"

namespace wexo::gui {

class SplitterImp final : public WindowImp {
public:
  SplitterImp(wxWindow* parent, UINT id, int x, int y, int width, int height);
  static SplitterImp* FromImp(const void* handle) { return FromHandleAs<SplitterImp>(handle, WindowKind::Splitter); }

  void OnLeftDown(int xInParent);
  void OnMotion(int xInParent);
  void OnLeftUp();
  bool Dragging() const { return _dragging; }

private:
  class LayouterImp* FrameLayouter() const;

  bool _dragging = false;
  int _pressX = 0;
};

}  // namespace wexo::gui
