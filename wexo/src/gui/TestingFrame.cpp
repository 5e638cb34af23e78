// Test support for frames: the loop, windows, layout, menus, keys and bars.
// Drives the handlers a user's input reaches and reads the widgets back.
#include "wexo/testing.h"

#include <wx/app.h>
#include <wx/time.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include "gui/Bars.h"
#include "gui/FileInput.h"
#include "gui/Frame.h"
#include "gui/Icons.h"
#include "gui/Layout.h"
#include "gui/ListDialog.h"
#include "gui/Menus.h"
#include "gui/Splitter.h"

namespace wexo::testing {

using namespace wexo::gui;

namespace {

// A timer that frees itself, so it must be created with new and never be held by its creator.
// RunAfter() starts it and drops the pointer.
class OneShot : public wxTimer {
public:
  explicit OneShot(std::function<void()> callback) : _callback(std::move(callback)) {}
  void Notify() override {
    // The callback moves to a local because it may run an event loop of its own, in which the
    // deletion queued below can already happen. The local outlives the timer, and no member is
    // touched after this line.
    std::function<void()> callback = std::move(_callback);
    // Deletion waits for the event loop, since wx is still inside this timer's notification here.
    // Queuing it before the callback runs also means that a callback that throws leaves no timer
    // behind.
    wxTheApp->CallAfter([this]() { delete this; });
    if (callback) callback();
  }

private:
  std::function<void()> _callback;
};

// Turns wx's position and size into a RECT whose right and bottom lie just outside the area. A
// window at x 10 with width 100 gives right = 110, while wxRect::GetRight() would give 109.
bool RectOf(const wxRect& r, RECT* rect) {
  if (rect == nullptr) return false;
  *rect = RECT{r.GetLeft(), r.GetTop(), r.GetLeft() + r.GetWidth(), r.GetTop() + r.GetHeight()};
  return true;
}

}  // namespace

void RunAfter(int milliseconds, std::function<void()> callback) {
  auto* timer = new OneShot(std::move(callback));
  // wxTimer reads an interval of -1 as "the one used before", which a new timer doesn't have, so
  // zero and negative delays become 1 ms. The callback still comes from the event loop, not from
  // within this call.
  timer->StartOnce(milliseconds > 0 ? milliseconds : 1);
}

void ProcessPendingEvents() {
  if (wxTheApp == nullptr) return;
  // Queued events run first, then whatever the toolkit has waiting. The true lets a Yield() inside
  // another one return quietly instead of raising an assertion.
  wxTheApp->ProcessPendingEvents();
  wxTheApp->Yield(true);
}

// An unknown handle and a window without a label both give an empty string; use IsWindowShown() or
// another call to tell them apart.
std::wstring GetWindowTitle(HWND hWnd) {
  WindowImp* w = WindowImp::FromHandle(hWnd);
  return w != nullptr && w->Window() != nullptr ? FromWx(w->Window()->GetLabel()) : std::wstring();
}

bool IsWindowShown(HWND hWnd) {
  WindowImp* w = WindowImp::FromHandle(hWnd);
  return w != nullptr && w->Window() != nullptr && w->Window()->IsShown();
}

bool CloseWindow(HWND frame) {
  FrameImp* f = FrameImp::FromImp(frame);
  if (f == nullptr || f->Frame() == nullptr) return false;
  // Without force the frame's close handler may veto, so true means that closing was asked for,
  // not that the frame has gone.
  f->Frame()->Close(false);
  return true;
}

HWND FindChildById(HWND parent, UINT id) {
  WindowImp* p = WindowImp::FromHandle(parent);
  if (p == nullptr || p->Window() == nullptr) return nullptr;
  // Looks at direct children only and returns the first match. Children that have no WindowImp
  // behind them are passed over, so plain wx helper windows do no harm.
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
  // Laid out here directly, so the cells fit the new size on return without waiting for a size
  // event. GetCellRect() can then be read straight away.
  f->Relayout();
  return true;
}

// Reads the rectangle the last layout left in the cell and starts no layout itself. On failure
// rect stays untouched.
bool GetCellRect(HWND frame, const wchar_t* cellName, RECT* rect) {
  FrameImp* f = FrameImp::FromImp(frame);
  if (f == nullptr || f->Layouter() == nullptr || cellName == nullptr || rect == nullptr) return false;
  const LayoutCell* cell = f->Layouter()->FindCell(cellName);
  if (cell == nullptr) return false;
  *rect = cell->rect;
  return true;
}

// Plays a drag by dx pixels as mouse events sent straight to the splitter, without moving the real
// pointer. The press must come first, because it is what puts the splitter into its dragging
// state.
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
  // A splitter that didn't take the press ends the drag here, before any motion is sent.
  if (!s->Dragging()) return false;
  // The splitter has moved after the first motion: positions stay in its own coordinates.
  const int startInParent = w->GetPosition().x + at.x;
  wxMouseEvent move(wxEVT_MOTION);
  // The target is worked out in the parent's coordinates and turned back into the splitter's own.
  // With the splitter at x 200, a grip at 2 and dx 30, the start is 202 and the event carries 202
  // + 30 - 200 = 32.
  move.SetPosition(wxPoint(startInParent + dx - w->GetPosition().x, at.y));
  move.m_leftDown = true;
  move.SetEventObject(w);
  w->ProcessWindowEvent(move);
  wxMouseEvent up(wxEVT_LEFT_UP);
  up.SetPosition(move.GetPosition());
  up.SetEventObject(w);
  w->ProcessWindowEvent(up);
  return true;
}

// Searches the bar's own entries first, then the items in the menus. An id found in neither leaves
// the state as constructed.
MenuItemState GetMenuItem(HWND frame, UINT id) {
  MenuItemState state;
  FrameImp* f = FrameImp::FromImp(frame);
  if (f == nullptr || f->MenuBar() == nullptr) return state;
  for (const MenuBarImp::Top& top : f->MenuBar()->Tops()) {
    // Only entries without a popup count here: they act as commands themselves, while an entry
    // that opens a menu is just its title.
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
    // The record and the live wx item must both be enabled. A record without a wx item is judged
    // by its own flag alone.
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

// Tries an entry on the bar itself first, then an item inside a menu. False means that the id is
// unknown or that its menu item is disabled, and then no menu event is sent.
bool ActivateMenuCommand(HWND frame, UINT id) {
  FrameImp* f = FrameImp::FromImp(frame);
  if (f == nullptr || f->Frame() == nullptr || f->MenuBar() == nullptr) return false;
  if (f->MenuBar()->ActivateEntry(id)) {
    wxTheApp->ProcessPendingEvents();  // the entry sends its command once GTK is done with the click
    return true;
  }
  const MenuItemRecord* r = f->MenuBar()->FindItem(id, nullptr);
  if (r == nullptr || r->item == nullptr || !r->item->IsEnabled()) return false;
  // The event goes directly to the frame, so no menu has to open. The handlers have run by the
  // time this returns.
  wxCommandEvent event(wxEVT_MENU, static_cast<int>(id));
  event.SetEventObject(r->item->GetMenu());
  f->Frame()->ProcessWindowEvent(event);
  return true;
}

// Clicks with the real pointer, so the entry has to be visible on screen. The result says only
// that the click was made; the caller checks what came of it.
bool ClickMenuBarEntry(HWND frame, UINT id, int timeoutMs) {
  FrameImp* f = FrameImp::FromImp(frame);
  if (f == nullptr || f->MenuBar() == nullptr || wxTheApp == nullptr) return false;
  int rect[4];
  if (!f->MenuBar()->EntryScreenRect(id, rect)) return false;
  wxUIActionSimulator pointer;
  // The rectangle holds left, top, width and height: 100, 20, 60, 24 puts the pointer at 130, 32.
  pointer.MouseMove(rect[0] + rect[2] / 2, rect[1] + rect[3] / 2);
  pointer.MouseClick();
  const wxLongLong end = wxGetLocalTimeMillis() + timeoutMs;
  // The whole timeout is always spent, as nothing here can tell when the click has been dealt
  // with. Events are served every 10 ms or so meanwhile.
  while (wxGetLocalTimeMillis() < end) {
    wxTheApp->Yield(true);
    wxMilliSleep(10);
  }
  return true;
}

// Parses the chord as a shortcut text and sends it to the frame as a char hook event. True means
// that the key was sent, whether or not a handler used it.
bool PressKeyChord(HWND frame, const wchar_t* chord) {
  FrameImp* f = FrameImp::FromImp(frame);
  KeyChord parsed;
  if (f == nullptr || f->Frame() == nullptr || chord == nullptr || !ParseShortcut(chord, &parsed)) return false;
  wxKeyEvent key(wxEVT_CHAR_HOOK);
  key.m_keyCode = parsed.key;
  // Only codes below 127 double as characters: 83 is passed on as 'S', while a function key such
  // as WXK_F5 lies far above and gets 0.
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
  // Both the button's record and the wx tool must say enabled, so a mismatch between them shows up
  // as disabled.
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

// False is kept for a missing bar or button. The state is read again after the toggle, so the
// handler is told the new one.
bool ClickToolButton(HWND frame, int id) {
  FrameImp* f = FrameImp::FromImp(frame);
  ToolBarImp* bar = f != nullptr ? f->ToolBar() : nullptr;
  if (bar == nullptr || bar->Find(id) == nullptr || bar->Bar() == nullptr) return false;
  if (!bar->Bar()->GetToolEnabled(id)) return true;  // a disabled button ignores the click
  // GTK flips a toggle button before it reports the click; do the same.
  bar->Bar()->ToggleTool(id, !bar->Bar()->GetToolState(id));
  bar->Bar()->OnLeftClick(id, bar->Bar()->GetToolState(id));
  return true;
}

std::wstring GetStatusText(HWND frame, int part) {
  FrameImp* f = FrameImp::FromImp(frame);
  StatusBarImp* bar = f != nullptr ? f->StatusBar() : nullptr;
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
    // A field without a rectangle counts as 0 wide instead of being skipped, so index i in the
    // result stays part i.
    widths.push_back(bar->Bar()->GetFieldRect(i, r) ? r.GetWidth() : 0);
  }
  return widths;
}

// Sends a press and a release at the middle of the part: a field starting at 100 and 60 wide is
// hit at x = 130. Only the press carries the left button as held down.
bool ClickStatusPart(HWND frame, int part) {
  FrameImp* f = FrameImp::FromImp(frame);
  StatusBarImp* bar = f != nullptr ? f->StatusBar() : nullptr;
  wxRect field;
  if (bar == nullptr || part < 0 || part >= bar->Bar()->GetFieldsCount() || !bar->Bar()->GetFieldRect(part, field)) {
    return false;
  }
  const wxPoint middle(field.GetLeft() + field.GetWidth() / 2, field.GetTop() + field.GetHeight() / 2);
  for (wxEventType type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP}) {
    wxMouseEvent event(type);
    event.SetPosition(middle);
    event.m_leftDown = type == wxEVT_LEFT_DOWN;
    event.SetEventObject(bar->Bar());
    bar->Bar()->ProcessWindowEvent(event);
  }
  return true;
}

// Measures with the status bar's own font, so the result can be compared with
// GetStatusPartWidths().
int GetStatusTextWidth(HWND frame, const wchar_t* text) {
  FrameImp* f = FrameImp::FromImp(frame);
  StatusBarImp* bar = f != nullptr ? f->StatusBar() : nullptr;
  if (bar == nullptr || text == nullptr) return 0;
  return bar->Bar()->GetTextExtent(ToWx(text)).GetWidth();
}

void SetListDialogAutoAnswer(bool on) { ListDialogHook::Set(on); }

std::vector<ListDialogRecord> TakeListDialogRecords() {
  std::vector<ListDialogRecord> records;
  // The lines are moved out of each entry, so an entry must not be read again after its turn.
  for (ShownListDialog& shown : ListDialogHook::Take()) records.push_back({shown.title, std::move(shown.lines)});
  return records;
}

void SetFileDialogAutoAnswer(bool on, const std::wstring& path) { FileDialogHook::Set(on, path); }

std::vector<FileDialogRecord> TakeFileDialogRecords() {
  std::vector<FileDialogRecord> records;
  for (const ShownFileDialog& shown : FileDialogHook::Take()) {
    records.push_back(FileDialogRecord{shown.title, shown.filter, shown.folder});
  }
  return records;
}

bool DropFiles(HWND frame, const std::vector<std::wstring>& paths) {
  WindowImp* w = WindowImp::FromHandle(frame);
  wxWindow* window = w != nullptr ? w->Window() : nullptr;
  // The cast picks out wexo's own drop target; a window with another kind, or with none, gives
  // false.
  auto* target = window != nullptr ? dynamic_cast<FileDropTarget*>(window->GetDropTarget()) : nullptr;
  if (target == nullptr) return false;
  wxArrayString dropped;
  for (const std::wstring& path : paths) dropped.Add(ToWx(path.c_str()));
  // The target is called as if the files had been let go at its top left corner, and its own
  // answer is passed on.
  return target->OnDropFiles(0, 0, dropped);
}

}  // namespace wexo::testing
