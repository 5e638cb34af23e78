// Test support: drives the same handlers a user's input reaches and reads the
// widgets back.
#include "wexo/testing.h"

#include <GL/gl.h>

#include <wx/app.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/time.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include "gui/Bars.h"
#include "gui/Canvas.h"
#include "gui/Frame.h"
#include "gui/Grid.h"
#include "gui/Icons.h"
#include "gui/Layout.h"
#include "gui/Menus.h"
#include "gui/MessageBoxHook.h"
#include "gui/Splitter.h"
#include "gui/Tree.h"

namespace wexo::testing {

using namespace wexo::gui;

namespace {

// A timer that runs its callback once and then frees itself, so the code that starts it keeps no
// pointer. It has to live on the heap, because Notify ends in delete this.
class OneShot : public wxTimer {
public:
  explicit OneShot(std::function<void()> callback) : _callback(std::move(callback)) {}
  void Notify() override {
    // The callback moves to the stack because it may run an event loop of its own, and the queued
    // delete can then destroy this timer while the callback is still running. After the call no
    // member may be touched.
    std::function<void()> callback = std::move(_callback);
    wxTheApp->CallAfter([this]() { delete this; });
    if (callback) callback();
  }

private:
  std::function<void()> _callback;
};

// Win32 edges: right and bottom lie one past the last pixel, unlike wxRect::GetRight. A rectangle
// at left 10 with width 50 gives right 60, where GetRight would give 59.
bool RectOf(const wxRect& r, RECT* rect) {
  if (rect == nullptr) return false;
  *rect = RECT{r.GetLeft(), r.GetTop(), r.GetLeft() + r.GetWidth(), r.GetTop() + r.GetHeight()};
  return true;
}

}  // namespace

void RunAfter(int milliseconds, std::function<void()> callback) {
  auto* timer = new OneShot(std::move(callback));
  // Zero and negative delays become 1 ms, since wxTimer reads -1 as a request to reuse the
  // previous interval, which a new timer does not have.
  timer->StartOnce(milliseconds > 0 ? milliseconds : 1);
}

void ProcessPendingEvents() {
  if (wxTheApp == nullptr) return;
  wxTheApp->ProcessPendingEvents();
  // Passing true makes a call from inside another Yield return quietly instead of raising the
  // recursion assert.
  wxTheApp->Yield(true);
}

std::wstring GetWindowTitle(HWND hWnd) {
  WindowImp* w = WindowImp::FromHandle(hWnd);
  // An empty result can mean an unknown handle, a missing window or a label that is empty.
  return w != nullptr && w->Window() != nullptr ? FromWx(w->Window()->GetLabel()) : std::wstring();
}

bool IsWindowShown(HWND hWnd) {
  WindowImp* w = WindowImp::FromHandle(hWnd);
  return w != nullptr && w->Window() != nullptr && w->Window()->IsShown();
}

bool CloseWindow(HWND frame) {
  FrameImp* f = FrameImp::FromImp(frame);
  if (f == nullptr || f->Frame() == nullptr) return false;
  // Close(false) leaves the close handler free to veto, so true means that the request was
  // delivered, not that the frame is gone.
  f->Frame()->Close(false);
  return true;
}

HWND FindChildById(HWND parent, UINT id) {
  WindowImp* p = WindowImp::FromHandle(parent);
  if (p == nullptr || p->Window() == nullptr) return nullptr;
  // Looks at direct children only and takes the first match; children without a WindowImp are
  // passed over.
  for (wxWindow* child : p->Window()->GetChildren()) {
    WindowImp* c = WindowImp::FromWx(child);
    if (c != nullptr && c->Id() == id) return c->Hwnd();
  }
  return nullptr;
}

bool GetWindowRectInParent(HWND hWnd, RECT* rect) {
  WindowImp* w = WindowImp::FromHandle(hWnd);
  if (w == nullptr || w->Window() == nullptr) return false;
  return RectOf(w->Window()->GetRect(), rect);
}

bool SetClientSize(HWND frame, int width, int height) {
  FrameImp* f = FrameImp::FromImp(frame);
  if (f == nullptr || f->Frame() == nullptr) return false;
  f->Frame()->SetClientSize(width, height);
  // Laid out at once, so a GetCellRect that follows need not wait for the frame's size event.
  f->Relayout();
  return true;
}

bool GetCellRect(HWND frame, const wchar_t* cellName, RECT* rect) {
  FrameImp* f = FrameImp::FromImp(frame);
  if (f == nullptr || f->Layouter() == nullptr || cellName == nullptr || rect == nullptr) return false;
  const LayoutCell* cell = f->Layouter()->FindCell(cellName);
  if (cell == nullptr) return false;
  *rect = cell->rect;
  return true;
}

// Sends a press at the splitter's centre, one motion and a release through the bound event
// handlers. With a 6 pixel wide splitter at x 200 and dx 40, the press is at 203 in the parent,
// the motion lands at 243 and the layouter gets Drag(40).
bool DragSplitter(HWND splitter, int dx) {
  SplitterImp* s = SplitterImp::FromImp(splitter);
  if (s == nullptr || s->Window() == nullptr) return false;
  wxWindow* w = s->Window();
  const wxPoint at(w->GetSize().GetWidth() / 2, w->GetSize().GetHeight() / 2);
  wxMouseEvent down(wxEVT_LEFT_DOWN);
  down.SetPosition(at);
  down.m_leftDown = true;
  down.SetEventObject(w);
  w->ProcessWindowEvent(down);
  // The press starts no drag when no enclosing frame has a layouter or when BeginDrag refuses.
  if (!s->Dragging()) return false;
  // The splitter has moved after the first motion: positions stay in its own coordinates.
  const int startInParent = w->GetPosition().x + at.x;
  wxMouseEvent move(wxEVT_MOTION);
  move.SetPosition(wxPoint(startInParent + dx - w->GetPosition().x, at.y));
  // The motion handler ignores a motion without the left button, so the flag has to be set by
  // hand.
  move.m_leftDown = true;
  move.SetEventObject(w);
  w->ProcessWindowEvent(move);
  wxMouseEvent up(wxEVT_LEFT_UP);
  up.SetPosition(move.GetPosition());
  up.SetEventObject(w);
  w->ProcessWindowEvent(up);
  return true;
}

MenuItemState GetMenuItem(HWND frame, UINT id) {
  MenuItemState state;
  FrameImp* f = FrameImp::FromImp(frame);
  if (f == nullptr || f->MenuBar() == nullptr) return state;
  // Entries that sit on the bar without a popup are checked first, so one of them wins over a
  // popup item with the same id.
  for (const MenuBarImp::Top& top : f->MenuBar()->Tops()) {
    if (top.popup == nullptr && top.id == id) {
      state.found = true;
      state.onMenuBar = true;
      state.enabled = top.enabled;
      state.text = top.text;
      return state;
    }
  }
  if (const MenuItemRecord* r = f->MenuBar()->FindItem(id, nullptr)) {
    state.found = true;
    // Both the record and the live wx item have to be enabled; a record without an item counts by
    // its own flag alone.
    state.enabled = r->enabled && (r->item == nullptr || r->item->IsEnabled());
    state.text = r->text;
    IconObject* icon = IconObject::FromHandle(r->icon);
    state.iconId = icon != nullptr ? static_cast<std::uintptr_t>(ImageIdentity(icon->Image())) : 0;
  }
  return state;
}

std::vector<std::wstring> GetMenuBarTexts(HWND frame) {
  std::vector<std::wstring> texts;
  FrameImp* f = FrameImp::FromImp(frame);
  if (f == nullptr || f->MenuBar() == nullptr) return texts;
  for (const MenuBarImp::Top& top : f->MenuBar()->Tops()) texts.push_back(top.text);
  return texts;
}

// Tries an entry on the bar itself first. For an item in a popup the menu event goes straight to
// the frame without opening the menu, and a disabled item gives false.
bool ActivateMenuCommand(HWND frame, UINT id) {
  FrameImp* f = FrameImp::FromImp(frame);
  if (f == nullptr || f->Frame() == nullptr || f->MenuBar() == nullptr) return false;
  if (f->MenuBar()->ActivateEntry(id)) {
    wxTheApp->ProcessPendingEvents();  // the entry sends its command once GTK is done with the click
    return true;
  }
  const MenuItemRecord* r = f->MenuBar()->FindItem(id, nullptr);
  if (r == nullptr || r->item == nullptr || !r->item->IsEnabled()) return false;
  wxCommandEvent event(wxEVT_MENU, static_cast<int>(id));
  event.SetEventObject(r->item->GetMenu());
  f->Frame()->ProcessWindowEvent(event);
  return true;
}

// Moves the real pointer, so the entry has to be on screen. The event loop then runs for the whole
// of timeoutMs, even once the click has been handled, and true says only that the click was sent.
bool ClickMenuBarEntry(HWND frame, UINT id, int timeoutMs) {
  FrameImp* f = FrameImp::FromImp(frame);
  if (f == nullptr || f->MenuBar() == nullptr || wxTheApp == nullptr) return false;
  int rect[4];
  if (!f->MenuBar()->EntryScreenRect(id, rect)) return false;
  wxUIActionSimulator pointer;
  // The rectangle is x, y, width and height: {100, 20, 60, 24} puts the pointer at 130, 32.
  pointer.MouseMove(rect[0] + rect[2] / 2, rect[1] + rect[3] / 2);
  pointer.MouseClick();
  const wxLongLong end = wxGetLocalTimeMillis() + timeoutMs;
  while (wxGetLocalTimeMillis() < end) {
    wxTheApp->Yield(true);
    wxMilliSleep(10);
  }
  return true;
}

bool PressKeyChord(HWND frame, const wchar_t* chord) {
  FrameImp* f = FrameImp::FromImp(frame);
  KeyChord parsed;
  if (f == nullptr || f->Frame() == nullptr || chord == nullptr || !ParseShortcut(chord, &parsed)) return false;
  wxKeyEvent key(wxEVT_CHAR_HOOK);
  key.m_keyCode = parsed.key;
  // Only codes below 127 are passed on as characters: S, 83, fills both fields, while function
  // keys and Delete, which is 127, leave the character at 0.
  key.m_uniChar = parsed.key < 127 ? static_cast<wxChar>(parsed.key) : 0;
  key.SetControlDown(parsed.ctrl);
  key.SetAltDown(parsed.alt);
  key.SetShiftDown(parsed.shift);
  key.SetEventObject(f->Frame());
  f->Frame()->ProcessWindowEvent(key);
  return true;
}

ToolButtonState GetToolButton(HWND frame, int id) {
  ToolButtonState state;
  FrameImp* f = FrameImp::FromImp(frame);
  ToolBarImp* bar = f != nullptr ? f->ToolBar() : nullptr;
  const ToolButton* b = bar != nullptr ? bar->Find(id) : nullptr;
  if (b == nullptr) return state;
  state.found = true;
  // The stored flag and the live toolbar both have to say enabled; checked comes from the toolbar
  // alone.
  state.enabled = b->enabled && bar->Bar()->GetToolEnabled(id);
  state.checked = bar->Bar()->GetToolState(id);
  state.separatorBefore = b->separatorBefore;
  state.toolTip = b->toolTip;
  state.imageId = ImageIdentity(b->image);
  return state;
}

std::vector<int> GetToolButtonIds(HWND frame) {
  std::vector<int> ids;
  FrameImp* f = FrameImp::FromImp(frame);
  ToolBarImp* bar = f != nullptr ? f->ToolBar() : nullptr;
  if (bar == nullptr) return ids;
  for (const ToolButton& b : bar->Buttons()) ids.push_back(b.id);
  return ids;
}

bool ClickToolButton(HWND frame, int id) {
  FrameImp* f = FrameImp::FromImp(frame);
  ToolBarImp* bar = f != nullptr ? f->ToolBar() : nullptr;
  if (bar == nullptr || bar->Find(id) == nullptr || bar->Bar() == nullptr) return false;
  if (!bar->Bar()->GetToolEnabled(id)) return true;  // a disabled button ignores the click
  // GTK flips a toggle button before it reports the click; do the same.
  bar->Bar()->ToggleTool(id, !bar->Bar()->GetToolState(id));
  // The state is read again after the flip, so the handler is given the new one.
  bar->Bar()->OnLeftClick(id, bar->Bar()->GetToolState(id));
  return true;
}

std::wstring GetStatusText(HWND frame, int part) {
  FrameImp* f = FrameImp::FromImp(frame);
  StatusBarImp* bar = f != nullptr ? f->StatusBar() : nullptr;
  // Parts count from 0, and one outside the bar's fields gives an empty string.
  if (bar == nullptr || part < 0 || part >= bar->Bar()->GetFieldsCount()) return std::wstring();
  return FromWx(bar->Bar()->GetStatusText(part));
}

std::vector<int> GetStatusPartWidths(HWND frame) {
  std::vector<int> widths;
  FrameImp* f = FrameImp::FromImp(frame);
  StatusBarImp* bar = f != nullptr ? f->StatusBar() : nullptr;
  if (bar == nullptr) return widths;
  for (int i = 0; i < bar->Bar()->GetFieldsCount(); ++i) {
    wxRect r;
    // A field without a rectangle still adds a 0, so that index i stays part i.
    widths.push_back(bar->Bar()->GetFieldRect(i, r) ? r.GetWidth() : 0);
  }
  return widths;
}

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
  // Scrolled into view first, so that the point worked out below lies inside the window.
  t->Tree()->EnsureVisible(id);
  wxRect r;
  // The last argument asks for the label alone, so the click lands on the text and not on the
  // expand button beside it.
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

int GetGridRowCount(HWND grid) {
  GridImp* g = GridImp::FromImp(grid);
  return g != nullptr ? g->RowCount() : 0;
}

GridRowInfo GetGridRow(HWND grid, int row) {
  GridRowInfo info;
  GridImp* g = GridImp::FromImp(grid);
  const GridRow* r = g != nullptr ? g->Row(row) : nullptr;
  if (r == nullptr) return info;
  info.found = true;
  info.catalog = r->catalog;
  info.name = FromWx(r->property->GetLabel());
  info.valueText = FromWx(r->property->GetValueAsString());
  info.description = FromWx(r->property->GetHelpString());
  info.kind = r->kind;
  info.readOnly = r->property->HasFlag(wxPG_PROP_READONLY) != 0;
  // A float row uses two of the limits and a vector row six; other kinds give an empty list.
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
  return g != nullptr && g->Manager() != nullptr && (g->Manager()->GetWindowStyleFlag() & wxPG_DESCRIPTION) != 0;
}

std::wstring GetGridDescriptionText(HWND grid) {
  GridImp* g = GridImp::FromImp(grid);
  if (g == nullptr || g->Manager() == nullptr || !IsGridDescriptionShown(grid)) return std::wstring();
  // The description area is the manager's last static text (the first is the caption).
  std::wstring text;
  for (wxWindow* child : g->Manager()->GetChildren()) {
    if (auto* label = dynamic_cast<wxStaticText*>(child)) text = FromWx(label->GetLabel());
  }
  return text;
}

// Puts text into a row through the grid's own editing path. Success is read from AcceptedEdits,
// which has to rise during the call; a refused edit leaves it as it was.
bool EditGridRow(HWND grid, int row, const wchar_t* text) {
  GridImp* g = GridImp::FromImp(grid);
  const GridRow* r = g != nullptr ? g->Row(row) : nullptr;
  if (r == nullptr || text == nullptr || g->Grid() == nullptr) return false;
  const int before = g->AcceptedEdits();
  wxPropertyGrid* pg = g->Grid();
  if (r->kind == PGIK_BOOL) {
    // Only the exact texts 0 and false mean false; an empty text sets the value to true.
    pg->ChangePropertyValue(r->property, wxVariant(std::wcscmp(text, L"0") != 0 && std::wcscmp(text, L"false") != 0));
    return g->AcceptedEdits() > before;
  }
  // The editor control belongs to the selected property, so selecting comes before asking for it.
  pg->SelectProperty(r->property, true);
  auto* editor = dynamic_cast<wxTextCtrl*>(pg->GetEditorControl());
  if (editor != nullptr) {
    editor->SetValue(wxString(text));
    // The commit skips an editor that is not marked as modified, so this has to come before it.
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

bool CaptureCanvasFrames(HWND canvas, bool on) {
  CanvasImp* c = CanvasImp::FromImp(canvas);
  if (c == nullptr) return false;
  c->SetCapture(on);
  return true;
}

bool ReadCanvasPixels(HWND canvas, int* width, int* height, std::vector<unsigned char>* rgba) {
  CanvasImp* c = CanvasImp::FromImp(canvas);
  if (c == nullptr || c->Canvas() == nullptr || rgba == nullptr || width == nullptr || height == nullptr) return false;
  // A frame kept by the canvas is preferred. Otherwise the pixels come from the GL front buffer,
  // which needs the canvas's context to be current.
  if (c->LastFrame(width, height, rgba)) return true;
  if (!c->MakeCurrent()) return false;
  const wxSize size = c->Canvas()->GetClientSize();
  const int w = size.GetWidth();
  const int h = size.GetHeight();
  // Four bytes per pixel: 200 by 100 gives 80000. The casts widen the numbers before they are
  // multiplied.
  rgba->assign(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 0);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_FRONT);
  // GL delivers the bottom row first.
  glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba->data());
  // Back to the default read buffer of a double-buffered context.
  glReadBuffer(GL_BACK);
  *width = w;
  *height = h;
  return glGetError() == GL_NO_ERROR;
}

void SetMessageBoxAutoAnswer(bool on, int answer) { MessageBoxHook::Set(on, answer); }

std::vector<MessageBoxRecord> TakeMessageBoxRecords() {
  std::vector<MessageBoxRecord> records;
  for (const ShownMessageBox& shown : MessageBoxHook::Take()) {
    records.push_back(MessageBoxRecord{shown.title, shown.text, shown.style});
  }
  return records;
}

}  // namespace wexo::testing
