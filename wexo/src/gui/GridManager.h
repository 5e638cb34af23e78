// The manager behind a grid handle: the rows above, the description area
// below, with a border the user drags between them. The area keeps the height
// it was given (at least three lines of text) however small the window was made
// meanwhile, and its text scrolls when it is longer than the area.
#pragma once

#include <string>

#include <wx/propgrid/manager.h>
#include <wx/scrolwin.h>
#include <wx/stattext.h>

#include "gui/WindowImp.h"

namespace wexo::gui {

// The description text, wrapped to the area's width; scrolls when it is taller.
class DescriptionView final : public wxScrolledWindow {
public:
  explicit DescriptionView(wxWindow* parent);
  void SetText(const std::wstring& text);
  const std::wstring& Text() const { return _text; }
  int LineHeight() const { return _label->GetCharHeight(); }
  int TextHeight() const { return _label->GetSize().GetHeight(); }

private:
  void Rewrap();

  wxStaticText* _label;
  std::wstring _text;
  int _wrappedWidth = -1;
};

class GridManager final : public Tracked<wxPropertyGridManager> {
public:
  // Shows or hides the description area; shown, it has its kept height.
  void ShowDescriptionArea(bool show);
  // The caption and text of the description area.
  void Describe(const wxString& caption, const wxString& text);
  DescriptionView* View() const { return _view; }
  // The area's height the user last chose (or the first one), which comes back
  // whenever there is room for it.
  int KeptDescriptionHeight() const { return _keptHeight; }
  // A caption line and three lines of text.
  int MinimumDescriptionHeight() const;
  // Where the border between rows and description starts, and how high it is.
  int BorderTop() const { return m_splitterY; }
  int BorderHeight() const { return m_splitterHeight; }

protected:
  wxPropertyGrid* CreatePropertyGrid() const override;
  bool ProcessEvent(wxEvent& event) override;

private:
  // Puts the view where the manager laid its own description text out, which stays hidden.
  void PlaceView();
  void KeepHeight();

  DescriptionView* _view = nullptr;
  int _keptHeight = 0;
};

}  // namespace wexo::gui
