/*
 * Builds a frame's tool bar and status bar on wx controls and turns clicks into WM_COMMAND or a
 * call to the program's click procedure. The tool bar keeps its own record of the buttons in
 * _buttons; later changes go to that record first and then to the wx control if it still exists. A
 * click reads the record back to put the button's look right. The event handlers capture the wx
 * control and look up its object at each event.
 */
#include "gui/Bars.h"

#include <algorithm>
#include <cmath>

#include <wx/frame.h>

namespace wexo::gui {

// ---- tool bar -----------------------------------------------------------------------------

ToolBarImp::ToolBarImp(wxFrame* frame, UINT id, int imageSize, int padding)
    : WindowImp(WindowKind::ToolBar, id), _imageSize(imageSize > 0 ? imageSize : 16) {
  auto* bar = new Tracked<wxToolBar>(frame, static_cast<wxWindowID>(id), wxDefaultPosition, wxDefaultSize,
                                     wxTB_HORIZONTAL | wxTB_FLAT | wxNO_BORDER);
  Attach(bar);
  bar->SetToolBitmapSize(wxSize(_imageSize, _imageSize));
  // A negative padding leaves the toolkit's own spacing; 0 is a real value and is set.
  if (padding >= 0) bar->SetToolPacking(padding);
  bar->Bind(wxEVT_TOOL, [bar](wxCommandEvent& event) {
    if (auto* self = static_cast<ToolBarImp*>(WindowImp::FromWx(bar))) {
      self->OnClicked(event.GetId());
    } else {
      event.Skip();
    }
  });
  frame->SetToolBar(bar);
}

// The pointer goes into _buttons, so it holds only until AddButton next grows the vector.
ToolButton* ToolBarImp::FindButton(int id) {
  for (ToolButton& b : _buttons) {
    if (b.id == id) return &b;
  }
  return nullptr;
}

const ToolButton* ToolBarImp::Find(int id) const { return const_cast<ToolBarImp*>(this)->FindButton(id); }

// Ids are unique within the bar: a second button with the same id is refused, as the other methods
// find a button by id alone.
bool ToolBarImp::AddButton(const wxImage& image, int id, BYTE state, bool separatorBefore) {
  if (Bar() == nullptr || FindButton(id) != nullptr) return false;
  ToolButton button;
  button.id = id;
  // The flags are independent: TBSTATE_ENABLED (4) with TBSTATE_CHECKED (1) makes 5, an enabled,
  // pressed button, while 0 gives a grayed, released one.
  button.enabled = (state & TBSTATE_ENABLED) != 0;
  button.checked = (state & TBSTATE_CHECKED) != 0;
  // A separator asked for before the first button is dropped, and the record says so too.
  button.separatorBefore = separatorBefore && !_buttons.empty();
  button.image = image;
  if (button.separatorBefore) Bar()->AddSeparator();
  // Every button is a check tool so TB_CHECKBUTTON can show it pressed; OnClicked
  // keeps clicks from toggling it.
  Bar()->AddCheckTool(id, wxString(), wxBitmapBundle(wxBitmap(image)));
  // wx needs Realize after tools are added; the pressed and enabled states are then set on the
  // finished tool.
  Bar()->Realize();
  Bar()->ToggleTool(id, button.checked);
  Bar()->EnableTool(id, button.enabled);
  _buttons.push_back(button);
  return true;
}

bool ToolBarImp::Check(int id, bool checked) {
  ToolButton* b = FindButton(id);
  if (b == nullptr) return false;
  // OnClicked restores the look from this field, so setting only the wx tool would be lost at the
  // next click.
  b->checked = checked;
  if (Bar() != nullptr) Bar()->ToggleTool(id, checked);
  return true;
}

bool ToolBarImp::Enable(int id, bool enabled) {
  ToolButton* b = FindButton(id);
  if (b == nullptr) return false;
  b->enabled = enabled;
  if (Bar() != nullptr) Bar()->EnableTool(id, enabled);
  return true;
}

bool ToolBarImp::ReplaceImage(int id, const wxImage& image) {
  ToolButton* b = FindButton(id);
  if (b == nullptr || !image.IsOk()) return false;
  b->image = image;
  if (Bar() != nullptr) Bar()->SetToolNormalBitmap(id, wxBitmapBundle(wxBitmap(image)));
  return true;
}

bool ToolBarImp::SetToolTip(int id, const wchar_t* text) {
  ToolButton* b = FindButton(id);
  if (b == nullptr || text == nullptr) return false;
  b->toolTip = text;
  if (Bar() != nullptr) Bar()->SetToolShortHelp(id, wxString(text));
  return true;
}

void ToolBarImp::OnClicked(int id) {
  ToolButton* b = FindButton(id);
  if (b == nullptr) return;
  // ToggleTool raises no event, so putting the recorded state back does not lead into OnClicked
  // again.
  if (Bar() != nullptr) Bar()->ToggleTool(id, b->checked);
  if (!b->enabled) return;
  wxWindow* parent = Bar() != nullptr ? Bar()->GetParent() : nullptr;
  if (WindowImp* frame = WindowImp::FromWx(parent)) {
    // The low word carries the id and the high word stays 0; an id of 0x12345 arrives as 0x2345.
    // lParam names the bar as the sender.
    frame->Deliver(WM_COMMAND, static_cast<WPARAM>(static_cast<UINT>(id) & 0xFFFF), reinterpret_cast<LPARAM>(Hwnd()));
  }
}

// ---- status bar ------------------------------------------------------------------------------

StatusBarImp::StatusBarImp(wxFrame* frame, UINT id, int partCount, const float* widths)
    : WindowImp(WindowKind::StatusBar, id) {
  auto* bar = new Tracked<wxStatusBar>(frame, static_cast<wxWindowID>(id));
  Attach(bar);
  const int parts = std::max(1, partCount);
  // Without widths each part has the share -1, so all are equally wide.
  std::vector<int> shares(static_cast<size_t>(parts), -1);
  // Negative widths are shares of the bar's width; the program's widths are fractions.
  if (widths != nullptr) {
    // Fractions are scaled to whole shares: 0.25 and 0.75 become -250 and -750. The minimum of 1
    // keeps a width of 0 from becoming a share of 0.
    for (int i = 0; i < parts; ++i) shares[static_cast<size_t>(i)] = -std::max(1, static_cast<int>(std::lround(widths[i] * 1000.0f)));
  }
  bar->SetFieldsCount(parts, shares.data());
  bar->Bind(wxEVT_LEFT_UP, [bar](wxMouseEvent& event) {
    if (auto* self = static_cast<StatusBarImp*>(WindowImp::FromWx(bar))) self->OnClicked(event.GetX(), event.GetY());
    event.Skip();
  });
  frame->SetStatusBar(bar);
}

void StatusBarImp::OnClicked(int x, int /*y*/) {
  if (_clickProc == nullptr || Bar() == nullptr) return;
  // Parts lie side by side over the bar's whole height; the gaps between them belong to none.
  for (int part = 0; part < Bar()->GetFieldsCount(); ++part) {
    wxRect field;
    // GetRight is the last column inside the field, hence <=: a field at 10 with width 100 takes x
    // from 10 to 109.
    if (Bar()->GetFieldRect(part, field) && x >= field.GetLeft() && x <= field.GetRight()) {
      _clickProc(_clickContext, part);
      return;
    }
  }
}

bool StatusBarImp::SetText(int part, const wchar_t* text) {
  if (Bar() == nullptr || part < 0 || part >= Bar()->GetFieldsCount()) return false;
  Bar()->SetStatusText(ToWx(text), part);
  return true;
}

}  // namespace wexo::gui
