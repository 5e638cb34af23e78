#include "gui/Grid.h"

#include <cstdint>

#include <wx/colordlg.h>
#include <wx/propgrid/advprops.h>
#include <wx/propgrid/props.h>

#include "wexo/core.h"
#include "wexo/grid_value.h"

namespace wexo::gui {

namespace {

// A colour row: the text "(r, g, b)" with a button that opens the colour chooser.
class ColourTextProperty : public wxStringProperty {
public:
  ColourTextProperty(const wxString& label, const wxString& name, const wxString& value)
      : wxStringProperty(label, name, value) {}
  const wxPGEditor* DoGetEditorClass() const override { return wxPGEditor_TextCtrlAndButton; }

  bool OnEvent(wxPropertyGrid* grid, wxWindow* /*editor*/, wxEvent& event) override {
    if (event.GetEventType() != wxEVT_BUTTON) return false;
    COLORREF current = 0;
    ParseColourText(GetValueAsString().ToStdWstring(), &current);
    wxColour initial(current & 0xFF, (current >> 8) & 0xFF, (current >> 16) & 0xFF);
    const wxColour chosen = ChooseColour(grid, initial);
    if (!chosen.IsOk()) return false;
    const COLORREF picked = RGB(chosen.Red(), chosen.Green(), chosen.Blue());
    // Through the grid's own path, so CHANGING and CHANGED run as for typed text.
    if (grid->ChangePropertyValue(this, wxVariant(wxString(FormatColourText(picked))))) {
      // The row's editor is still open and would show the old text until the row is left.
      grid->RefreshEditor();
    }
    return true;
  }
};

bool IsReadOnlyKind(int kind) { return kind == PGIK_NAME || kind == PGIK_READONLY_TEXT; }

// "Enter a number", with the row's limits when it has any.
std::wstring EnterNumber(float minimum, float maximum) {
  const std::wstring range = FormatRangeText(minimum, maximum);
  return range.empty() ? L"Enter a number" : L"Enter a number " + range;
}

// GTK's own tool tip of a widget; wx sets it through gtk_widget_set_tooltip_text.
extern "C" void gtk_widget_set_has_tooltip(void* widget, int hasTooltip);

void SuppressToolTipsIn(wxWindow* window) {
  window->UnsetToolTip();
  if (window->GetHandle() != nullptr) gtk_widget_set_has_tooltip(window->GetHandle(), 0);
  for (wxWindow* child : window->GetChildren()) SuppressToolTipsIn(child);
}

}  // namespace

wxColour ChooseColour(wxWindow* parent, const wxColour& initial) {
#ifdef VISTREL_TEST_HOOKS
  const ColourDialogAnswer& answer = ColourDialogHook();
  if (answer.on) {
    if (!answer.ok) return wxNullColour;
    return wxColour(answer.colour & 0xFF, (answer.colour >> 8) & 0xFF, (answer.colour >> 16) & 0xFF);
  }
#endif
  return wxGetColourFromUser(parent, initial);
}

GridImp::GridImp(wxWindow* parent, UINT id, int x, int y, int width, int height) : WindowImp(WindowKind::Grid, id) {
  // Two-step creation, so the manager makes its grid through CreatePropertyGrid.
  auto* manager = new GridManager();
  manager->Create(parent, static_cast<wxWindowID>(id), wxPoint(x, y), wxSize(width, height),
                  wxPG_SPLITTER_AUTO_CENTER | wxPG_TOOLTIPS | wxPG_BOLD_MODIFIED);
  Attach(manager);
  manager->AddPage();
  // The manager lays its description area out with a width it only learns from
  // its first size event; switching the area on before that makes GTK warn.
  manager->SendSizeEvent();
  ShowDescription(true);
  // Refused values never pop up a message box: the cell is marked and the editor stays.
  manager->SetValidationFailureBehavior(wxPG_VFB_STAY_IN_PROPERTY | wxPG_VFB_BEEP | wxPG_VFB_MARK_CELL);
  // The manager is the grid's event object: its events are processed there.
  manager->Bind(wxEVT_PG_CHANGING, [manager](wxPropertyGridEvent& e) {
    if (auto* self = static_cast<GridImp*>(WindowImp::FromWx(manager))) self->OnChanging(e);
  });
  // A newly selected row brings new editor controls: they go without tool tips too.
  manager->Bind(wxEVT_PG_SELECTED, [manager](wxPropertyGridEvent& e) {
    e.Skip();
    if (auto* self = static_cast<GridImp*>(WindowImp::FromWx(manager))) self->SuppressToolTips();
  });
  manager->Bind(wxEVT_PG_CHANGED, [manager](wxPropertyGridEvent& e) {
    e.Skip();
    if (auto* self = static_cast<GridImp*>(WindowImp::FromWx(manager))) self->OnChanged(e);
  });
}

wxPGProperty* GridImp::CatalogOf(const std::wstring& catalog) {
  const wxString name = wxString(L"catalog:") + wxString(catalog);
  wxPGProperty* existing = Grid()->GetPropertyByName(name);
  if (existing != nullptr) return existing;
  return Grid()->Append(new wxPropertyCategory(wxString(catalog), name));
}

int GridImp::AddItem(const wchar_t* catalog, const wchar_t* name, const wchar_t* description, LPARAM value,
                     const float* extra, int kind) {
  if (Grid() == nullptr || name == nullptr) return -1;
  if (kind != PGIK_TEXT && kind != PGIK_NAME && kind != PGIK_READONLY_TEXT && kind != PGIK_COLOR &&
      kind != PGIK_FLOAT && kind != PGIK_VECTOR && kind != PGIK_BOOL && kind != PGIK_ROTATION) {
    return -1;
  }
  auto row = std::make_unique<GridRow>();
  const int index = static_cast<int>(_rows.size());
  row->catalog = catalog != nullptr ? catalog : L"";
  row->name = name;
  row->description = description != nullptr ? description : L"";
  row->kind = kind;
  for (int i = 0; i < 6; ++i) row->limits[i] = i % 2 == 0 ? -3.4028235e38f : 3.4028235e38f;
  if (extra != nullptr) {
    const int count = kind == PGIK_FLOAT ? 2 : (kind == PGIK_VECTOR ? 6 : 0);
    for (int i = 0; i < count; ++i) row->limits[i] = extra[i];
  }
  row->record.value = value;
  switch (kind) {
    case PGIK_TEXT:
    case PGIK_NAME:
    case PGIK_READONLY_TEXT:
    case PGIK_VECTOR:
    case PGIK_ROTATION: {
      const wchar_t* text = grid_value::ToText(value);
      row->text = text != nullptr ? text : L"";
      break;
    }
    case PGIK_COLOR:
      row->text = FormatColourText(grid_value::ToColor(value));
      break;
    case PGIK_FLOAT:
      row->text = FormatFloatText(grid_value::ToFloat(value));
      break;
    case PGIK_BOOL:
      row->record.value = grid_value::FromBool(grid_value::ToBool(value));
      break;
  }
  // The record points at the row's own copies: the caller's buffers may be gone.
  if (kind == PGIK_TEXT || kind == PGIK_NAME || kind == PGIK_READONLY_TEXT || kind == PGIK_VECTOR ||
      kind == PGIK_ROTATION) {
    row->record.value = grid_value::FromText(row->text.c_str());
  }
  row->record.catalog = row->catalog.c_str();
  row->record.name = row->name.c_str();
  row->record.description = row->description.c_str();
  row->record.extra = kind == PGIK_FLOAT || kind == PGIK_VECTOR ? row->limits : nullptr;
  row->record.kind = kind;

  const wxString internalName = wxString::Format("row%d", index);
  wxPGProperty* property = nullptr;
  if (kind == PGIK_BOOL) {
    property = new wxBoolProperty(wxString(row->name), internalName, grid_value::ToBool(row->record.value));
  } else if (kind == PGIK_COLOR) {
    property = new ColourTextProperty(wxString(row->name), internalName, wxString(row->text));
  } else {
    property = new wxStringProperty(wxString(row->name), internalName, wxString(row->text));
  }
  Grid()->AppendIn(CatalogOf(row->catalog), property);
  if (kind == PGIK_BOOL) property->SetAttribute(wxPG_BOOL_USE_CHECKBOX, true);
  if (IsReadOnlyKind(kind)) Grid()->SetPropertyReadOnly(property, true);
  property->SetHelpString(wxString(row->description));
  property->SetClientData(reinterpret_cast<void*>(static_cast<intptr_t>(index)));
  row->property = property;
  _rows.push_back(std::move(row));
  return index;
}

bool GridImp::Reset() {
  if (Grid() == nullptr) return false;
  Grid()->Clear();
  _rows.clear();
  return true;
}

bool GridImp::Select(int row) {
  if (Grid() == nullptr || row < 0 || row >= RowCount()) return false;
  wxPGProperty* property = _rows[static_cast<size_t>(row)]->property;
  if (!Manager()->SelectProperty(property, false)) return false;
  // A selection made by the program sends no event, so the description area and the tool tips are seen to here.
  Manager()->Describe(property->GetLabel(), property->GetHelpString());
  SuppressToolTips();
  return true;
}

// The grid draws a property bold while it carries the modified flag (wxPG_BOLD_MODIFIED).
bool GridImp::SetBold(int row, bool bold) {
  if (Grid() == nullptr || row < 0 || row >= RowCount()) return false;
  wxPGProperty* property = _rows[static_cast<size_t>(row)]->property;
  property->SetModifiedStatus(bold);
  Grid()->RefreshProperty(property);
  return true;
}

bool GridImp::IsBold(int row) const {
  const GridRow* r = Row(row);
  return r != nullptr && r->property->HasFlag(wxPG_PROP_MODIFIED) != 0;
}

bool GridImp::ExpandAll() {
  if (Manager() == nullptr) return false;
  Manager()->ExpandAll(true);
  return true;
}

bool GridImp::ShowDescription(bool show) {
  if (Manager() == nullptr) return false;
  Manager()->ShowDescriptionArea(show);
  return true;
}

bool GridImp::ShowToolTips(bool show) {
  if (Grid() == nullptr) return false;
  _toolTips = show;
  // The manager hands its own style down to the grid whenever its style is set
  // (the description area does), so both carry the flag.
  for (wxWindow* window : {static_cast<wxWindow*>(Manager()), static_cast<wxWindow*>(Grid())}) {
    long style = window->GetWindowStyleFlag();
    style = show ? (style | wxPG_TOOLTIPS) : (style & ~static_cast<long>(wxPG_TOOLTIPS));
    window->SetWindowStyleFlag(style);
  }
  if (!show) SuppressToolTips();
  return true;
}

void GridImp::SuppressToolTips() {
  if (!_toolTips && Manager() != nullptr) SuppressToolTipsIn(Manager());
}

void GridImp::SetRefusalProc(WEXO_PROPGRID_REFUSALPROC proc, void* context) {
  _refusalProc = proc;
  _refusalContext = context;
}

void GridImp::TellRefusal(int row, const std::wstring& reason) {
  if (_refusalProc == nullptr) return;
  const WEXO_PROPGRID_REFUSAL refusal{Hwnd(), Id(), row, reason.c_str()};
  _refusalProc(_refusalContext, &refusal);
}

WEXO_PROPGRID_ITEM* GridImp::ItemRecord(int row) {
  if (row < 0 || row >= RowCount()) return nullptr;
  return &_rows[static_cast<size_t>(row)]->record;
}

const GridRow* GridImp::Row(int row) const {
  if (row < 0 || row >= RowCount()) return nullptr;
  return _rows[static_cast<size_t>(row)].get();
}

int GridImp::RowOf(const wxPGProperty* property) const {
  for (size_t i = 0; i < _rows.size(); ++i) {
    if (_rows[i]->property == property) return static_cast<int>(i);
  }
  return -1;
}

std::wstring GridImp::Refusal(const GridRow& row, const std::wstring& text) const {
  switch (row.kind) {
    case PGIK_NAME:
    case PGIK_READONLY_TEXT:
      return L"This value cannot be changed";
    case PGIK_TEXT:
      // A text row names something (a texture's url): an empty name would lose it.
      return text.empty() ? L"Enter a text" : L"";
    case PGIK_COLOR: {
      COLORREF c;
      return ParseColourText(text, &c) ? L"" : L"Enter three whole numbers from 0 to 255 separated by commas";
    }
    case PGIK_FLOAT: {
      float f;
      if (!CString_TryParseF(text.c_str(), &f) || !(f >= row.limits[0] && f <= row.limits[1])) {
        return EnterNumber(row.limits[0], row.limits[1]);
      }
      return L"";
    }
    case PGIK_VECTOR: {
      float v[3];
      if (!ParseVectorText(text, v)) return L"Enter three numbers separated by spaces or commas";
      static const wchar_t* const axes[3] = {L"x", L"y", L"z"};
      for (int i = 0; i < 3; ++i) {
        const float minimum = row.limits[2 * i];
        const float maximum = row.limits[2 * i + 1];
        if (!(v[i] >= minimum && v[i] <= maximum)) return EnterNumber(minimum, maximum) + L" for " + axes[i];
      }
      return L"";
    }
    case PGIK_ROTATION: {
      float r[4];
      if (!ParseRotationText(text, r)) return L"Enter four numbers separated by spaces or commas: an axis and an angle";
      if (r[0] == 0.0f && r[1] == 0.0f && r[2] == 0.0f) return L"Enter an axis other than 0, 0, 0";
      return L"";
    }
    default:
      return L"";
  }
}

void GridImp::OnChanging(wxPropertyGridEvent& event) {
  const int index = RowOf(event.GetProperty());
  if (index < 0) return;
  const GridRow& row = *_rows[static_cast<size_t>(index)];
  if (row.kind == PGIK_BOOL) return;
  const std::wstring refusal = Refusal(row, event.GetValue().GetString().ToStdWstring());
  if (!refusal.empty()) {
    event.Veto();
    event.SetValidationFailureBehavior(wxPG_VFB_STAY_IN_PROPERTY | wxPG_VFB_BEEP | wxPG_VFB_MARK_CELL);
    TellRefusal(index, refusal);
  }
}

void GridImp::OnChanged(wxPropertyGridEvent& event) {
  const int index = RowOf(event.GetProperty());
  if (index < 0) return;
  GridRow& row = *_rows[static_cast<size_t>(index)];
  wxPGProperty* property = row.property;
  LPARAM block = 0;
  switch (row.kind) {
    case PGIK_TEXT:
      row.text = property->GetValue().GetString().ToStdWstring();
      row.record.value = grid_value::FromText(row.text.c_str());
      break;
    case PGIK_COLOR: {
      COLORREF c = 0;
      if (!ParseColourText(property->GetValue().GetString().ToStdWstring(), &c)) return;
      row.text = FormatColourText(c);
      row.record.value = grid_value::FromColor(c);
      break;
    }
    case PGIK_FLOAT: {
      float f = 0;
      if (!CString_TryParseF(property->GetValue().GetString().wc_str(), &f)) return;
      row.text = FormatFloatText(f);
      row.record.value = grid_value::FromFloat(f);
      break;
    }
    case PGIK_VECTOR:
    case PGIK_ROTATION: {
      const bool rotation = row.kind == PGIK_ROTATION;
      const std::wstring typed = property->GetValue().GetString().ToStdWstring();
      float v[4];
      if (!(rotation ? ParseRotationText(typed, v) : ParseVectorText(typed, v))) return;
      row.text = rotation ? FormatRotationText(v) : FormatVectorText(v);
      // The receiver takes the block over; what it leaves behind is taken below.
      block = rotation ? grid_value::NewRotationBlock(v, __FILE__, __LINE__)
                       : grid_value::NewVectorBlock(v, __FILE__, __LINE__);
      if (block == 0) return;
      row.record.value = block;
      break;
    }
    case PGIK_BOOL:
      row.record.value = grid_value::FromBool(property->GetValue().GetBool());
      break;
    default:
      return;
  }
  // Show the normalised text ("1,2,3" becomes "1, 2, 3").
  if (row.kind != PGIK_BOOL && row.kind != PGIK_TEXT) property->SetValueFromString(wxString(row.text));
  ++_acceptedEdits;

  WEXO_NMPROPGRID notification{};
  notification.hdr.hwndFrom = Hwnd();
  notification.hdr.idFrom = Id();
  notification.hdr.code = WEXO_PGN_ITEMCHANGED;
  notification.row = index;
  NotifyParent(&notification.hdr);

  // The handler may have reset the grid: look the row up again.
  if (block != 0) {
    GridRow* still = index < RowCount() && _rows[static_cast<size_t>(index)]->property == property
                         ? _rows[static_cast<size_t>(index)].get()
                         : nullptr;
    if (still != nullptr) {
      if (still->record.value == block) {
        // Either size frees the same block; the copy is skipped.
        grid_value::TakeFloatBlock(still->record.value, nullptr, 0, __FILE__, __LINE__);
      }
      still->record.value = grid_value::FromText(still->text.c_str());
    }
  }
}

}  // namespace wexo::gui

