// Test support for controls: tree, property grid, canvas and the message box.
#include "wexo/testing.h"

#include <algorithm>

#include <GL/gl.h>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "gui/Canvas.h"
#include "gui/Grid.h"
#include "gui/MessageBoxHook.h"
#include "gui/Tree.h"

namespace wexo::gui {

// One answer shared by the whole process, made on first use. It is handed out by reference, so
// SetColourDialogAutoAnswer can write into it and later readers see the change.
ColourDialogAnswer& ColourDialogHook() {
  static ColourDialogAnswer answer;
  return answer;
}

}  // namespace wexo::gui

namespace wexo::testing {

using namespace wexo::gui;

std::vector<HTREEITEM> GetTreeRoots(HWND tree) {
  TreeImp* t = TreeImp::FromImp(tree);
  return t != nullptr ? t->Roots() : std::vector<HTREEITEM>();
}

TreeItemInfo GetTreeItem(HWND tree, HTREEITEM item) {
  TreeItemInfo info;
  TreeImp* t = TreeImp::FromImp(tree);
  if (t == nullptr || t->Tree() == nullptr) return info;
  wxTreeItemId id = t->IdOf(item);
  if (!id.IsOk()) return info;
  info.found = true;
  info.text = FromWx(t->Tree()->GetItemText(id));
  info.image = t->Tree()->GetItemImage(id, wxTreeItemIcon_Normal);
  info.selectedImage = t->Tree()->GetItemImage(id, wxTreeItemIcon_Selected);
  info.bold = t->Tree()->IsBold(id);
  info.expanded = t->Tree()->IsExpanded(id);
  info.selected = t->Tree()->IsSelected(id);
  info.children = t->Children(item);
  return info;
}

HTREEITEM GetTreeSelection(HWND tree) {
  TreeImp* t = TreeImp::FromImp(tree);
  return t != nullptr && t->Tree() != nullptr ? t->HandleOf(t->Tree()->GetSelection()) : nullptr;
}

int GetTreeImageCount(HWND tree) {
  TreeImp* t = TreeImp::FromImp(tree);
  return t != nullptr ? t->Images()->List()->GetImageCount() : 0;
}

bool ClickTreeItem(HWND tree, HTREEITEM item) {
  TreeImp* t = TreeImp::FromImp(tree);
  if (t == nullptr || t->Tree() == nullptr) return false;
  wxTreeItemId id = t->IdOf(item);
  if (!id.IsOk()) return false;
  t->Tree()->EnsureVisible(id);
  wxRect r;
  // Asks for the label without the icon and expand button, so the centre computed next falls on
  // the text.
  if (!t->Tree()->GetBoundingRect(id, r, true)) return false;
  const wxPoint at(r.GetLeft() + r.GetWidth() / 2, r.GetTop() + r.GetHeight() / 2);
  // The generic tree draws and handles the mouse in the control itself.
  for (wxEventType type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP}) {
    wxMouseEvent click(type);
    click.SetPosition(at);
    click.m_leftDown = type == wxEVT_LEFT_DOWN;
    click.SetEventObject(t->Tree());
    t->Tree()->ProcessWindowEvent(click);
  }
  return true;
}

bool GetTreeItemLabelRect(HWND tree, HTREEITEM item, RECT* label, int* clientWidth) {
  TreeImp* t = TreeImp::FromImp(tree);
  if (t == nullptr || t->Tree() == nullptr || label == nullptr || clientWidth == nullptr) return false;
  wxTreeItemId id = t->IdOf(item);
  if (!id.IsOk()) return false;
  // The generic tree lays its items out when idle; its best size lays them out now.
  t->Tree()->InvalidateBestSize();
  // The result is not needed; the call matters for the layout it causes, and it computes again
  // only because the cached size was dropped.
  t->Tree()->GetBestSize();
  wxRect r;
  if (!t->Tree()->GetBoundingRect(id, r, true)) return false;
  // Takes the scroll offset out: a label seen at y 10 in a tree scrolled down by 40 pixels is
  // reported at 50.
  r.SetPosition(t->Tree()->CalcUnscrolledPosition(r.GetPosition()));
  *label = RECT{r.GetLeft(), r.GetTop(), r.GetRight() + 1, r.GetBottom() + 1};
  *clientWidth = t->Tree()->GetClientSize().GetWidth();
  return true;
}

int GetGridRowCount(HWND grid) {
  GridImp* g = GridImp::FromImp(grid);
  return g != nullptr ? g->RowCount() : 0;
}

namespace {

// Tells what the value cell displays, which can differ from the property's value while an editor
// lies over it. Without a visible editor that is the painted value, with a text editor the
// editor's text, and with an editor placed outside its row an empty string.
std::wstring ShownText(wxPropertyGrid* pg, wxPGProperty* property) {
  const std::wstring painted = FromWx(property->GetValueAsString());
  wxWindow* editor = pg->GetSelection() == property ? pg->GetEditorControl() : nullptr;
  if (editor == nullptr || !editor->IsShown()) return painted;
  wxRect row = pg->GetPropertyRect(property, property);
  // The property's rectangle ignores scrolling, while the editor's position is relative to the
  // window, so the row is shifted before the two are compared.
  row.SetPosition(pg->CalcScrolledPosition(row.GetPosition()));
  const wxRect placed = editor->GetRect();
  // The centre decides, so an editor slightly taller than its row still counts. One at 120, 40
  // sized 100 by 20 is tested at 170, 50.
  if (!row.Contains(wxPoint(placed.GetLeft() + placed.GetWidth() / 2, placed.GetTop() + placed.GetHeight() / 2))) {
    return std::wstring();
  }
  auto* text = dynamic_cast<wxTextCtrl*>(editor);
  return text != nullptr ? FromWx(text->GetValue()) : painted;
}

}  // namespace

GridRowInfo GetGridRow(HWND grid, int row) {
  GridRowInfo info;
  GridImp* g = GridImp::FromImp(grid);
  const GridRow* r = g != nullptr ? g->Row(row) : nullptr;
  if (r == nullptr) return info;
  info.found = true;
  info.catalog = r->catalog;
  info.name = FromWx(r->property->GetLabel());
  info.valueText = FromWx(r->property->GetValueAsString());
  // Differs from valueText while typed text is not committed or the editor is out of place.
  info.shownText = ShownText(g->Grid(), r->property);
  info.description = FromWx(r->property->GetHelpString());
  info.kind = r->kind;
  info.readOnly = r->property->HasFlag(wxPG_PROP_READONLY) != 0;
  info.bold = g->IsBold(row);
  // Tells how many entries of the limits array this kind of row uses; the rest are not copied.
  const int count = r->kind == PGIK_FLOAT ? 2 : (r->kind == PGIK_VECTOR ? 6 : 0);
  info.limits.assign(r->limits, r->limits + count);
  return info;
}

int GetGridSelectedRow(HWND grid) {
  GridImp* g = GridImp::FromImp(grid);
  return g != nullptr && g->Grid() != nullptr ? g->RowOf(g->Grid()->GetSelection()) : -1;
}

bool IsGridDescriptionShown(HWND grid) {
  GridImp* g = GridImp::FromImp(grid);
  // Reads the style flag only; whether the view itself is visible is a separate answer in
  // GetGridDescription.
  return g != nullptr && g->Manager() != nullptr && (g->Manager()->GetWindowStyleFlag() & wxPG_DESCRIPTION) != 0;
}

std::wstring GetGridDescriptionText(HWND grid) {
  GridImp* g = GridImp::FromImp(grid);
  if (g == nullptr || g->Manager() == nullptr || !IsGridDescriptionShown(grid)) return std::wstring();
  return g->Manager()->View() != nullptr ? g->Manager()->View()->Text() : std::wstring();
}

// The fields keep their defaults when the description is switched off or has no view. A view that
// exists but is hidden still reports its heights, except visibleHeight, which is then 0.
GridDescriptionInfo GetGridDescription(HWND grid) {
  GridDescriptionInfo info;
  GridImp* g = GridImp::FromImp(grid);
  if (g == nullptr || g->Manager() == nullptr || !IsGridDescriptionShown(grid)) return info;
  GridManager* m = g->Manager();
  DescriptionView* view = m->View();
  if (view == nullptr) return info;
  info.shown = view->IsShown();
  info.height = m->GetDescBoxHeight();
  info.minimumHeight = m->MinimumDescriptionHeight();
  info.lineHeight = view->LineHeight();
  info.visibleHeight = view->IsShown() ? view->GetClientSize().GetHeight() : 0;
  info.textHeight = view->TextHeight();
  int unitX = 0;
  int unitY = 0;
  view->GetScrollPixelsPerUnit(&unitX, &unitY);
  // The view start counts in scroll units and scrollTop in pixels: start 3 with 16 pixels per unit
  // gives 48.
  info.scrollTop = view->GetViewStart().y * unitY;
  return info;
}

// Takes lines in scroll units, negative for up; from position 2, -5 stops at 0. True does not
// promise that the view moved.
bool ScrollGridDescription(HWND grid, int lines) {
  GridImp* g = GridImp::FromImp(grid);
  DescriptionView* view = g != nullptr && g->Manager() != nullptr ? g->Manager()->View() : nullptr;
  if (view == nullptr || !view->IsShown()) return false;
  // GTK scrolls for the wheel itself, under wx: the scroll bar's own step is taken here.
  view->Scroll(0, std::max(0, view->GetViewStart().y + lines));
  return true;
}

bool DragGridDescriptionBorder(HWND grid, int dy) {
  GridImp* g = GridImp::FromImp(grid);
  GridManager* m = g != nullptr ? g->Manager() : nullptr;
  if (m == nullptr || !m->HasFlag(wxPG_DESCRIPTION)) return false;
  const int x = m->GetClientSize().GetWidth() / 2;
  // Aims at the middle of the border: top 200 and height 6 give y 203, and a dy of -30 then moves
  // and releases at 173.
  const int y = m->BorderTop() + m->BorderHeight() / 2;
  // The pointer comes onto the border, presses, moves and lets go, all on the manager.
  const std::pair<wxEventType, int> steps[] = {
      {wxEVT_MOTION, y}, {wxEVT_LEFT_DOWN, y}, {wxEVT_MOTION, y + dy}, {wxEVT_LEFT_UP, y + dy}};
  for (const auto& [type, at] : steps) {
    wxMouseEvent e(type);
    e.SetPosition(wxPoint(x, at));
    // The press and the motion after it carry the button, while the first motion is a plain hover.
    // The two motions are told apart by their position alone.
    e.m_leftDown = type == wxEVT_LEFT_DOWN || (type == wxEVT_MOTION && at != y);
    e.SetEventObject(m);
    m->ProcessWindowEvent(e);
  }
  return true;
}

bool EditGridRow(HWND grid, int row, const wchar_t* text) {
  GridImp* g = GridImp::FromImp(grid);
  const GridRow* r = g != nullptr ? g->Row(row) : nullptr;
  if (r == nullptr || text == nullptr || g->Grid() == nullptr) return false;
  // The counter is compared before and after, which gives one test of success for typed text and
  // for values set directly.
  const int before = g->AcceptedEdits();
  wxPropertyGrid* pg = g->Grid();
  if (r->kind == PGIK_BOOL) {
    pg->ChangePropertyValue(r->property, wxVariant(std::wcscmp(text, L"0") != 0 && std::wcscmp(text, L"false") != 0));
    return g->AcceptedEdits() > before;
  }
  pg->SelectProperty(r->property, true);
  auto* editor = dynamic_cast<wxTextCtrl*>(pg->GetEditorControl());
  if (editor != nullptr) {
    editor->SetValue(wxString(text));
    // Marks the text as typed; without the mark the commit would find nothing to do.
    pg->EditorsValueWasModified();
    pg->CommitChangesFromEditor();
  } else {
    pg->ChangePropertyValue(r->property, wxVariant(wxString(text)));
  }
  const bool accepted = g->AcceptedEdits() > before;
  if (!accepted) {
    // Leave the refused text behind as a user pressing Escape would.
    pg->ClearSelection(false);
  }
  return accepted;
}

// Replaces all three settings at once, so switching the answer off also overwrites the earlier ok
// and colour.
void SetColourDialogAutoAnswer(bool on, bool ok, COLORREF colour) { ColourDialogHook() = {on, ok, colour}; }

bool ClickGridRowButton(HWND grid, int row) {
  GridImp* g = GridImp::FromImp(grid);
  const GridRow* r = g != nullptr ? g->Row(row) : nullptr;
  if (r == nullptr || g->Grid() == nullptr) return false;
  wxPropertyGrid* pg = g->Grid();
  // The button belongs to the editor of the selected row, so the row is selected first. A row
  // whose editor has no button ends in false.
  pg->SelectProperty(r->property, true);
  auto* button = dynamic_cast<wxButton*>(pg->GetEditorControlSecondary());
  if (button == nullptr) return false;
  wxCommandEvent click(wxEVT_BUTTON, button->GetId());
  click.SetEventObject(button);
  button->ProcessWindowEvent(click);
  return true;
}

namespace {

// Declared by hand with void*, so no GTK header is needed here. C linkage ties it to the library's
// function in spite of the unnamed namespace.
extern "C" int gtk_widget_get_has_tooltip(void* widget);

// Checks the wx tip, then the native widget, because a tip set directly through GTK is not known
// to wx, then the children. One tip in the subtree is enough.
bool HasToolTip(wxWindow* window) {
  if (window->GetToolTip() != nullptr) return true;
  if (window->GetHandle() != nullptr && gtk_widget_get_has_tooltip(window->GetHandle()) != 0) return true;
  for (wxWindow* child : window->GetChildren()) {
    if (HasToolTip(child)) return true;
  }
  return false;
}

}  // namespace

bool GridShowsToolTips(HWND grid) {
  GridImp* g = GridImp::FromImp(grid);
  if (g == nullptr || g->Grid() == nullptr) return false;
  wxPropertyGrid* pg = g->Grid();
  // Either style flag settles the question without any pointer moves.
  if (pg->HasFlag(wxPG_TOOLTIPS) || g->Manager()->HasFlag(wxPG_TOOLTIPS)) return true;
  // The grid sets a tip for the cell under the pointer, so the pointer visits every cell.
  for (int i = 0; i < g->RowCount(); ++i) {
    wxPGProperty* property = g->Row(i)->property;
    wxRect rect = pg->GetPropertyRect(property, property);
    rect.SetPosition(pg->CalcScrolledPosition(rect.GetPosition()));
    // Visits the name cell, the value cell just past the splitter and the right end. A row 300
    // wide from x 0 with the splitter at 120 is visited at 4, 124 and 295.
    for (int x : {rect.GetLeft() + 4, pg->GetSplitterPosition() + 4, rect.GetRight() - 4}) {
      wxMouseEvent move(wxEVT_MOTION);
      move.SetPosition(wxPoint(x, rect.GetTop() + rect.GetHeight() / 2));
      move.SetEventObject(pg);
      pg->ProcessWindowEvent(move);
    }
  }
  return HasToolTip(g->Manager());
}

bool CaptureCanvasFrames(HWND canvas, bool on) {
  CanvasImp* c = CanvasImp::FromImp(canvas);
  if (c == nullptr) return false;
  c->SetCapture(on);
  return true;
}

bool ReadCanvasPixels(HWND canvas, int* width, int* height, std::vector<unsigned char>* rgba) {
  CanvasImp* c = CanvasImp::FromImp(canvas);
  if (c == nullptr || c->Canvas() == nullptr || rgba == nullptr || width == nullptr || height == nullptr) return false;
  if (c->LastFrame(width, height, rgba)) return true;
  if (!c->MakeCurrent()) return false;
  // glReadPixels counts device pixels, which can outnumber wx's logical ones on a scaled display.
  const wxSize size = c->DeviceClientSize();
  const int w = size.GetWidth();
  const int h = size.GetHeight();
  rgba->assign(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 0);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_FRONT);
  glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba->data());
  glReadBuffer(GL_BACK);
  *width = w;
  *height = h;
  return glGetError() == GL_NO_ERROR;
}

// Takes x and y in device pixels and modifiers as MK_ flags. The button flags say what is held
// during the event, so a motion meant as a drag needs MK_LBUTTON from the caller.
bool SendCanvasMouse(HWND canvas, CanvasMouse what, int x, int y, int modifiers, int wheelRotation) {
  CanvasImp* c = CanvasImp::FromImp(canvas);
  if (c == nullptr || c->Canvas() == nullptr) return false;
  // Indexed by the CanvasMouse value, so the order has to follow the enum.
  static const wxEventType types[] = {wxEVT_LEFT_DOWN,   wxEVT_LEFT_UP, wxEVT_MIDDLE_DOWN,
                                      wxEVT_MIDDLE_UP,   wxEVT_MOTION,  wxEVT_MOUSEWHEEL};
  wxMouseEvent event(types[static_cast<int>(what)]);
  const double scale = c->Canvas()->GetContentScaleFactor();
  // wx positions are logical: with a scale of 2, x 301 becomes 150, cut toward zero.
  event.SetPosition(wxPoint(static_cast<int>(x / scale), static_cast<int>(y / scale)));
  event.m_leftDown = (modifiers & MK_LBUTTON) != 0;
  event.m_middleDown = (modifiers & MK_MBUTTON) != 0;
  event.SetShiftDown((modifiers & MK_SHIFT) != 0);
  event.SetControlDown((modifiers & MK_CONTROL) != 0);
  if (what == CanvasMouse::Wheel) {
    event.m_wheelRotation = wheelRotation;
    // One notch is WHEEL_DELTA, 120, so a wheelRotation of -240 is two notches back.
    event.m_wheelDelta = WHEEL_DELTA;
    event.m_wheelAxis = wxMOUSE_WHEEL_VERTICAL;
  }
  event.SetEventObject(c->Canvas());
  c->Canvas()->ProcessWindowEvent(event);
  return true;
}

bool SendCanvasKey(HWND canvas, CanvasKey key) {
  CanvasImp* c = CanvasImp::FromImp(canvas);
  if (c == nullptr || c->Canvas() == nullptr) return false;
  // Indexed by the CanvasKey value, so a new key needs its code at the same place.
  static const int codes[] = {WXK_LEFT, WXK_RIGHT, WXK_UP, WXK_DOWN, '+', '-'};
  const int keyCode = codes[static_cast<int>(key)];
  wxKeyEvent event(wxEVT_KEY_DOWN);
  event.m_keyCode = keyCode;
  // Plus and minus are characters and fill this field too; the arrow codes lie above 127 and leave
  // it at 0.
  event.m_uniChar = keyCode < 127 ? static_cast<wxChar>(keyCode) : 0;
  event.SetEventObject(c->Canvas());
  c->Canvas()->ProcessWindowEvent(event);
  return true;
}

void SetMessageBoxAutoAnswer(bool on, int answer) { MessageBoxHook::Set(on, answer); }

std::vector<MessageBoxRecord> TakeMessageBoxRecords() {
  std::vector<MessageBoxRecord> records;
  for (const ShownMessageBox& shown : MessageBoxHook::Take()) {
    // The fields are filled by position, so this order has to match MessageBoxRecord.
    records.push_back(MessageBoxRecord{shown.title, shown.text, shown.style, shown.buttons});
  }
  return records;
}

}  // namespace wexo::testing
