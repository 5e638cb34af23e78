#include "gui/GridManager.h"

#include <algorithm>

#include <wx/settings.h>
#include <wx/textwrapper.h>

namespace wexo::gui {

namespace {

// The grid inside the manager.
class GridControl : public wxPropertyGrid {
public:
  // The description area tells what a row means; the frame's status bar keeps the program's own text.
  wxStatusBar* GetStatusBar() override { return nullptr; }

  // When the grid grows, GTK clamps the scroll position here but moves no child
  // window. A row selected while the grid was still small (the program selects
  // its first row before the window is laid out) had the view scrolled to it;
  // its editor would stay where that view put it, off the row, which then
  // looks empty. The editors follow the view instead.
  void AdjustScrollbars() override {
    wxWindow* const editors[2] = {GetEditorControl(), GetEditorControlSecondary()};
    wxPoint placed[2];
    for (int i = 0; i < 2; ++i) {
      if (editors[i] != nullptr) placed[i] = editors[i]->GetPosition();
    }
    const wxPoint viewBefore = ViewOrigin();
    wxPropertyGrid::AdjustScrollbars();
    const wxPoint shift = viewBefore - ViewOrigin();
    if (shift == wxPoint(0, 0)) return;
    wxWindow* const still[2] = {GetEditorControl(), GetEditorControlSecondary()};
    for (int i = 0; i < 2; ++i) {
      // Only an editor the toolkit left behind: one it moved itself is where it belongs.
      if (editors[i] != nullptr && still[i] == editors[i] && editors[i]->GetPosition() == placed[i]) {
        editors[i]->Move(placed[i] + shift);
      }
    }
  }

private:
  wxPoint ViewOrigin() const {
    int x = 0;
    int y = 0;
    int unitX = 0;
    int unitY = 0;
    GetViewStart(&x, &y);
    GetScrollPixelsPerUnit(&unitX, &unitY);
    return wxPoint(x * unitX, y * unitY);
  }
};

}  // namespace

DescriptionView::DescriptionView(wxWindow* parent)
    : wxScrolledWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxVSCROLL) {
  SetBackgroundColour(parent->GetBackgroundColour());
  _label = new wxStaticText(this, wxID_ANY, wxEmptyString, wxPoint(0, 0), wxDefaultSize, wxST_NO_AUTORESIZE);
  ShowScrollbars(wxSHOW_SB_NEVER, wxSHOW_SB_DEFAULT);
  SetScrollRate(0, std::max(1, LineHeight()));
  Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
    event.Skip();
    Rewrap();
  });
}

void DescriptionView::SetText(const std::wstring& text) {
  if (text == _text) return;
  _text = text;
  _wrappedWidth = -1;
  Rewrap();
  Scroll(0, 0);
}

void DescriptionView::Rewrap() {
  // Wrapped a little narrower than the view, so a scroll bar that comes never covers text.
  const int width = std::max(1, GetSize().GetWidth() - wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, this));
  if (width == _wrappedWidth) return;
  _wrappedWidth = width;
  // Wrapped here, line by line: GTK's own wrapping would not tell the height it needs.
  class LineBreaker : public wxTextWrapper {
  public:
    wxString lines;
    int count = 0;

  protected:
    void OnOutputLine(const wxString& line) override {
      lines += line;
      ++count;
    }
    void OnNewLine() override { lines += '\n'; }
  } breaker;
  breaker.Wrap(_label, wxString(_text), width);
  _label->SetLabelText(breaker.lines);
  const int height = std::max(1, breaker.count) * LineHeight();
  _label->SetSize(0, 0, width, height);
  SetVirtualSize(width, height);
}

wxPropertyGrid* GridManager::CreatePropertyGrid() const { return new GridControl(); }

int GridManager::MinimumDescriptionHeight() const {
  // The manager's own layout: 5 pixels above the caption, 3 below it, 1 at the bottom.
  const int caption = m_pTxtHelpCaption != nullptr ? m_pTxtHelpCaption->GetCharHeight() : GetCharHeight();
  const int line = _view != nullptr ? _view->LineHeight() : GetCharHeight();
  return caption + 9 + 3 * line;
}

void GridManager::ShowDescriptionArea(bool show) {
  long style = GetWindowStyleFlag();
  style = show ? (style | wxPG_DESCRIPTION) : (style & ~static_cast<long>(wxPG_DESCRIPTION));
  SetWindowStyleFlag(style);
  if (show && _view == nullptr) _view = new DescriptionView(this);
  if (show) {
    // Room for the caption and a few lines of description, whatever size the grid had before.
    if (_keptHeight == 0) _keptHeight = std::max(GetCharHeight() * 5, MinimumDescriptionHeight());
    SetDescBoxHeight(_keptHeight);
  }
  PlaceView();
}

void GridManager::Describe(const wxString& caption, const wxString& text) {
  SetDescription(caption, text);
  if (_view != nullptr) _view->SetText(text.ToStdWstring());
  PlaceView();
}

void GridManager::KeepHeight() {
  // A drag the manager lets go below three lines ends at three lines.
  _keptHeight = std::max(GetDescBoxHeight(), MinimumDescriptionHeight());
  if (GetDescBoxHeight() < _keptHeight) SetDescBoxHeight(_keptHeight);
}

bool GridManager::ProcessEvent(wxEvent& event) {
  const wxEventType type = event.GetEventType();
  const bool dragging = m_dragStatus > 0;
  const bool handled = Tracked<wxPropertyGridManager>::ProcessEvent(event);
  if (!HasFlag(wxPG_DESCRIPTION) || m_pTxtHelpContent == nullptr) return handled;
  if (type == wxEVT_SIZE) {
    // The manager keeps the area as high as the last small size left it; it gets its own height back.
    if (_keptHeight > 0 && GetDescBoxHeight() != _keptHeight) SetDescBoxHeight(_keptHeight);
    PlaceView();
  } else if (type == wxEVT_LEFT_UP && dragging && event.GetEventObject() == this) {
    KeepHeight();
    PlaceView();
  } else if (type == wxEVT_MOTION && dragging) {
    PlaceView();
  } else if (type == wxEVT_PG_SELECTED) {
    wxPGProperty* selected = GetGrid() != nullptr ? GetGrid()->GetSelection() : nullptr;
    if (_view != nullptr) _view->SetText(selected != nullptr ? selected->GetHelpString().ToStdWstring() : L"");
    PlaceView();
  }
  return handled;
}

void GridManager::PlaceView() {
  if (_view == nullptr) return;
  if (!HasFlag(wxPG_DESCRIPTION) || m_pTxtHelpContent == nullptr) {
    _view->Hide();
    return;
  }
  // Laid out as the manager lays its own text out: below the caption, 3 pixels
  // in from the sides, 1 above the bottom. Its text stays hidden behind the view.
  m_pTxtHelpContent->Hide();
  const int top = m_splitterY + m_splitterHeight + 5 + m_pTxtHelpCaption->GetSize().GetHeight() + 3;
  const int height = m_height - 1 - top;
  const bool room = m_pTxtHelpCaption->IsShown() && height > 2;
  if (room) _view->SetSize(3, top, std::max(1, m_width - 6), height);
  _view->Show(room);
}

}  // namespace wexo::gui
