#include "gui/Frame.h"

#include <cstdlib>
#include <cstring>

#include <wx/app.h>

#include "gui/Bars.h"
#include "gui/Icons.h"
#include "gui/Layout.h"
#include "gui/Menus.h"
#include "gui/MessageLoop.h"

// GDK's own calls; wx links the library but does not declare them.
extern "C" {
void* gdk_display_get_default(void);
void gdk_display_sync(void* display);
}

namespace wexo::gui {

FrameImp::FrameImp(COLORREF background) : WindowImp(WindowKind::Frame, 0), _background(background) {}

FrameImp::~FrameImp() {
  if (Frame() != nullptr) DestroyWindow();
  _layouter.reset();
  _menus.clear();
  _menuBar.reset();
}

bool FrameImp::Show(const wchar_t* title, int width, int height, HICON smallIcon, HICON largeIcon,
                    int showCommand) {
#ifdef VISTREL_TEST_HOOKS
  // Lets the GUI tests see the program's answer to a window that cannot be made.
  const char* fail = std::getenv("WEXO_TEST_FAIL_WINDOW_CREATION");
  if (fail != nullptr && std::strcmp(fail, "1") == 0) return false;
#endif
  if (wxTheApp == nullptr || Frame() != nullptr) return false;
  auto* frame = new Tracked<wxFrame>(nullptr, wxID_ANY, ToWx(title), wxDefaultPosition,
                                     wxSize(width > 0 ? width : 640, height > 0 ? height : 480));
  Attach(frame);
  frame->SetBackgroundColour(wxColour(_background & 0xFF, (_background >> 8) & 0xFF, (_background >> 16) & 0xFF));
  if (smallIcon != nullptr) SetIcon(smallIcon, false);
  if (largeIcon != nullptr) SetIcon(largeIcon, true);
  BindEvents(frame);
  // Creation happens inside this call, as the program expects its controls to exist when Show returns.
  Deliver(WM_CREATE, 0, 0);
  if (Frame() == nullptr) return false;  // the procedure destroyed the window
  if (showCommand != SW_HIDE) {
    frame->Show(true);
    frame->Raise();
  }
  // After showing: GTK knows the real client size only then.
  Relayout();
  return true;
}

void FrameImp::BindEvents(wxFrame* frame) {
  frame->Bind(wxEVT_MENU, [frame](wxCommandEvent& e) {
    if (auto* self = static_cast<FrameImp*>(WindowImp::FromWx(frame))) {
      self->OnMenu(e);
    } else {
      e.Skip();
    }
  });
  frame->Bind(wxEVT_CHAR_HOOK, [frame](wxKeyEvent& e) {
    if (auto* self = static_cast<FrameImp*>(WindowImp::FromWx(frame))) {
      self->OnCharHook(e);
    } else {
      e.Skip();
    }
  });
  frame->Bind(wxEVT_SIZE, [frame](wxSizeEvent& e) {
    auto* self = static_cast<FrameImp*>(WindowImp::FromWx(frame));
    if (self != nullptr && self->Layouter() != nullptr) {
      self->Relayout();
    } else {
      e.Skip();
    }
  });
  // Closing the window ends the loop; the program destroys the window afterwards.
  // The program may keep it open (unsaved work), unless the close cannot be refused.
  frame->Bind(wxEVT_CLOSE_WINDOW, [frame](wxCloseEvent& e) {
    auto* self = static_cast<FrameImp*>(WindowImp::FromWx(frame));
    const bool refused = e.CanVeto() && self != nullptr && self->_closeQuery != nullptr &&
                         !self->_closeQuery(self->_closeQueryContext);
    if (e.CanVeto()) e.Veto();
    if (!refused) loop::Quit(0);
  });
}

void FrameImp::OnMenu(wxCommandEvent& event) {
  Deliver(WM_COMMAND, static_cast<WPARAM>(static_cast<UINT>(event.GetId()) & 0xFFFF), 0);
}

void FrameImp::OnCharHook(wxKeyEvent& event) {
  UINT command = 0;
  if (_accelerators.Find(event, &command)) {
    // A grayed item's shortcut does nothing, like its click.
    if (_menuBar == nullptr || _menuBar->IsCommandEnabled(command)) {
      Deliver(WM_COMMAND, static_cast<WPARAM>((command & 0xFFFF) | (1U << 16)), 0);
    }
    return;
  }
  event.Skip();
}

void FrameImp::OnWindowGone() {
  // The wx window took its bars and menus with it; the object stays.
  Attach(nullptr);
  _toolBar = nullptr;
  _statusBar = nullptr;
  if (_menuBar != nullptr) _menuBar->OnWxGone();
  for (auto& m : _menus) m->OnWxGone();
}

bool FrameImp::DestroyWindow() {
  wxFrame* frame = Frame();
  if (frame == nullptr) return false;
  Deliver(WM_DESTROY, 0, 0);
  frame = Frame();
  if (frame != nullptr) {
    frame->Hide();
    frame->Destroy();
    // Top-level windows are deleted on the next idle pass; make it now.
    if (wxTheApp != nullptr) wxTheApp->ProcessIdle();
    // No loop runs after this, so the unmap must reach the display server now.
    if (void* display = gdk_display_get_default()) gdk_display_sync(display);
  }
  Deliver(WM_NCDESTROY, 0, 0);
  return true;
}

bool FrameImp::SetIcon(HICON icon, bool large) {
  IconObject* object = IconObject::FromHandle(icon);
  if (object == nullptr || !object->Image().IsOk()) return false;
  wxIcon wxicon;
  wxicon.CopyFromBitmap(wxBitmap(object->Image()));
  (void)large;  // the bundle answers each size from its own image
  _icons.AddIcon(wxicon);
  if (Frame() != nullptr) Frame()->SetIcons(_icons);
  return true;
}

bool FrameImp::CreateMenuBar() {
  if (_menuBar != nullptr) return false;
  _menuBar = std::make_unique<MenuBarImp>(this);
  return true;
}

MenuImp* FrameImp::CreateMenu() {
  _menus.push_back(std::make_unique<MenuImp>(this));
  return _menus.back().get();
}

void FrameImp::RebuildAccelerators() {
  _accelerators.Clear();
  if (_menuBar != nullptr) _menuBar->RebuildAccelerators(&_accelerators);
}

bool FrameImp::RegisterLayouter(LayouterImp* layouter) {
  if (layouter == nullptr || _layouter != nullptr) return false;
  _layouter.reset(layouter);
  Relayout();
  return true;
}

LayouterImp* FrameImp::DeregisterLayouter() { return _layouter.release(); }

void FrameImp::Relayout() {
  if (_layouter == nullptr || Frame() == nullptr) return;
  const wxSize client = Frame()->GetClientSize();
  _layouter->Apply(RECT{0, 0, client.GetWidth(), client.GetHeight()});
}

ToolBarImp* FrameImp::CreateToolBar(UINT id, int imageSize, int padding) {
  if (Frame() == nullptr || ToolBar() != nullptr) return nullptr;
  auto* bar = new ToolBarImp(Frame(), id, imageSize, padding);
  _toolBar = bar;
  return bar;
}

ToolBarImp* FrameImp::ToolBar() const { return ToolBarImp::FromImp(_toolBar); }

StatusBarImp* FrameImp::CreateStatusBar(UINT id, int partCount, const float* widths) {
  if (Frame() == nullptr || StatusBar() != nullptr) return nullptr;
  auto* bar = new StatusBarImp(Frame(), id, partCount, widths);
  _statusBar = bar;
  return bar;
}

StatusBarImp* FrameImp::StatusBar() const { return StatusBarImp::FromImp(_statusBar); }

}  // namespace wexo::gui
