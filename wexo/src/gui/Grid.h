// The property grid: rows in catalogues, a description area, editors per row
// kind. Bad values are refused in the CHANGING event; accepted ones are stored
// in the CHANGED event and announced to the parent with WM_NOTIFY.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <wx/colour.h>

#include "gui/GridManager.h"
#include "gui/WindowImp.h"

namespace wexo::gui {

struct GridRow {
  WEXO_PROPGRID_ITEM record{};
  std::wstring catalog;
  std::wstring name;
  std::wstring description;
  std::wstring text;  // what the row shows; text rows' value points here
  float limits[6] = {0, 0, 0, 0, 0, 0};
  int kind = 0;
  wxPGProperty* property = nullptr;
};

// Parsers of the editors' texts. They answer false for anything but exactly the form.
// A vector's three numbers are separated by commas or blanks.
bool ParseColourText(const std::wstring& text, COLORREF* colour);
bool ParseVectorText(const std::wstring& text, float xyz[3]);
// Four numbers as a vector's three; the axis (the first three) may be 0, 0, 0 here.
bool ParseRotationText(const std::wstring& text, float xyza[4]);
std::wstring FormatColourText(COLORREF colour);
std::wstring FormatVectorText(const float xyz[3]);
std::wstring FormatRotationText(const float xyza[4]);
std::wstring FormatFloatText(float value);
// "from 0 to 1", "of at least 0", "of at most 1", or empty for a number without limits.
std::wstring FormatRangeText(float minimum, float maximum);

// The colour the user picks in the colour dialog; not IsOk() when it was cancelled.
wxColour ChooseColour(wxWindow* parent, const wxColour& initial);
#ifdef VISTREL_TEST_HOOKS
// Tests answer the colour dialog instead of the user; kept by TestingControls.cpp.
struct ColourDialogAnswer {
  bool on = false;
  bool ok = true;
  COLORREF colour = 0;
};
ColourDialogAnswer& ColourDialogHook();
#endif

class GridImp final : public WindowImp {
public:
  GridImp(wxWindow* parent, UINT id, int x, int y, int width, int height);
  static GridImp* FromImp(const void* handle) { return FromHandleAs<GridImp>(handle, WindowKind::Grid); }
  GridManager* Manager() const { return static_cast<GridManager*>(Window()); }
  wxPropertyGrid* Grid() const { return Manager() != nullptr ? Manager()->GetGrid() : nullptr; }

  int AddItem(const wchar_t* catalog, const wchar_t* name, const wchar_t* description, LPARAM value,
              const float* extra, int kind);
  bool Reset();
  bool Select(int row);
  bool SetBold(int row, bool bold);
  bool IsBold(int row) const;
  bool ExpandAll();
  bool ShowDescription(bool show);
  bool ShowToolTips(bool show);
  void SetRefusalProc(WEXO_PROPGRID_REFUSALPROC proc, void* context);

  WEXO_PROPGRID_ITEM* ItemRecord(int row);
  const GridRow* Row(int row) const;
  int RowCount() const { return static_cast<int>(_rows.size()); }
  int RowOf(const wxPGProperty* property) const;
  int AcceptedEdits() const { return _acceptedEdits; }
  // Reason a pending text is refused, empty when it is fine.
  std::wstring Refusal(const GridRow& row, const std::wstring& text) const;

private:
  void OnChanging(wxPropertyGridEvent& event);
  void OnChanged(wxPropertyGridEvent& event);
  wxPGProperty* CatalogOf(const std::wstring& catalog);
  void TellRefusal(int row, const std::wstring& reason);
  // Takes GTK's own tool tips off the control and every child (editors come and go with the selection).
  void SuppressToolTips();

  std::vector<std::unique_ptr<GridRow>> _rows;
  int _acceptedEdits = 0;
  bool _toolTips = true;
  WEXO_PROPGRID_REFUSALPROC _refusalProc = nullptr;
  void* _refusalContext = nullptr;
};

}  // namespace wexo::gui
