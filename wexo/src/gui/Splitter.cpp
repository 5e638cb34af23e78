/*
 * Turns mouse input on a thin window into horizontal drags of a layout border. The constructor
 * binds press, motion, release and lost capture to three handlers, which look up the layouter of
 * the nearest enclosing frame on each call. BeginDrag has to accept the press first; _dragging
 * then lets Drag and EndDrag through.
 */
#include "gui/Splitter.h"

#include "gui/Frame.h"
#include "gui/Layout.h"

namespace wexo::gui {

SplitterImp::SplitterImp(wxWindow* parent, UINT id, int x, int y, int width, int height)
    : WindowImp(WindowKind::Splitter, id) {
  auto* window = new Tracked<wxWindow>(parent, static_cast<wxWindowID>(id), wxPoint(x, y), wxSize(width, height));
  Attach(window);
  window->SetCursor(wxCursor(wxCURSOR_SIZEWE));
  // Positions are taken in the parent's coordinates: the splitter itself moves while dragged.
  auto self = [window]() { return static_cast<SplitterImp*>(WindowImp::FromWx(window)); };
  window->Bind(wxEVT_LEFT_DOWN, [window, self](wxMouseEvent& e) {
    if (SplitterImp* s = self()) s->OnLeftDown(window->GetPosition().x + e.GetX());
  });
  window->Bind(wxEVT_MOTION, [window, self](wxMouseEvent& e) {
    if (SplitterImp* s = self(); s != nullptr && e.LeftIsDown()) s->OnMotion(window->GetPosition().x + e.GetX());
  });
  window->Bind(wxEVT_LEFT_UP, [self](wxMouseEvent&) {
    if (SplitterImp* s = self()) s->OnLeftUp();
  });
  // wx asserts when a window that holds the capture has no handler for losing it; here the loss
  // ends the drag like a release.
  window->Bind(wxEVT_MOUSE_CAPTURE_LOST, [self](wxMouseCaptureLostEvent&) {
    if (SplitterImp* s = self()) s->OnLeftUp();
  });
}

LayouterImp* SplitterImp::FrameLayouter() const {
  for (wxWindow* w = Window() != nullptr ? Window()->GetParent() : nullptr; w != nullptr; w = w->GetParent()) {
    if (auto* frame = dynamic_cast<FrameImp*>(WindowImp::FromWx(w))) return frame->Layouter();
  }
  return nullptr;
}

void SplitterImp::OnLeftDown(int xInParent) {
  LayouterImp* layouter = FrameLayouter();
  if (layouter == nullptr || !layouter->BeginDrag(this)) return;
  _dragging = true;
  _pressX = xInParent;
  if (!Window()->HasCapture()) Window()->CaptureMouse();
}

void SplitterImp::OnMotion(int xInParent) {
  if (!_dragging) return;
  // The offset counts from the press, not from the last motion: a press at 203 and a motion at 243
  // give 40.
  if (LayouterImp* layouter = FrameLayouter()) layouter->Drag(xInParent - _pressX);
}

void SplitterImp::OnLeftUp() {
  if (!_dragging) return;
  // Cleared first, so a second end event for the same drag stops at the check above.
  _dragging = false;
  if (Window() != nullptr && Window()->HasCapture()) Window()->ReleaseMouse();
  if (LayouterImp* layouter = FrameLayouter()) layouter->EndDrag();
}

}  // namespace wexo::gui
