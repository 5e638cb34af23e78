/*
 * Ties a window object to its wx window and carries messages to the program's window procedure.
 * Attach() links the two in both directions, and whichever goes first cuts the link: the
 * destructor clears the window's pointer, OnWindowGone() the object's. Messages pass through
 * Deliver(), which calls the procedure directly.
 */
#include "gui/WindowImp.h"

#include <exception>
#include <string>

#include "wexo/core.h"

namespace wexo::gui {

WindowImp::WindowImp(WindowKind kind, UINT id) : _kind(kind), _id(id) { Registry<WindowImp>::Add(this); }

WindowImp::~WindowImp() {
  Registry<WindowImp>::Remove(this);
  if (_window != nullptr) {
    // The object goes first (frame destruct): the window must not call back into it.
    if (auto* tracked = dynamic_cast<TrackedWindow*>(_window)) tracked->imp = nullptr;
  }
}

WindowImp* WindowImp::FromWx(const wxWindow* window) {
  auto* tracked = dynamic_cast<const TrackedWindow*>(window);
  return tracked != nullptr ? tracked->imp : nullptr;
}

// Errors from the procedure are written to the console and end here, so they don't unwind through
// wx's event code. True means that a procedure was called, even if it failed.
bool WindowImp::Deliver(UINT msg, WPARAM wParam, LPARAM lParam) {
  if (_proc == nullptr) return false;
  try {
    _proc(Hwnd(), msg, wParam, lParam);
  } catch (const wchar_t* text) {
    CConsole_WriteError(L"wexo: the window procedure raised an error:\n");
    if (text != nullptr) CConsole_WriteError(text);
  } catch (const std::exception& e) {
    std::wstring line = L"wexo: the window procedure raised an exception: ";
    // The step through unsigned char keeps bytes above 127 from turning negative: 0xE9 stays 0xE9.
    for (const char* c = e.what(); *c != '\0'; ++c) line += static_cast<wchar_t>(static_cast<unsigned char>(*c));
    line += L"\n";
    CConsole_WriteError(line.c_str());
  } catch (...) {
    CConsole_WriteError(L"wexo: the window procedure raised an unknown exception.\n");
  }
  return true;
}

bool WindowImp::NotifyParent(NMHDR* header) {
  // Climbs past parents without a procedure, so a panel in between doesn't swallow the
  // notification.
  for (wxWindow* w = _window != nullptr ? _window->GetParent() : nullptr; w != nullptr; w = w->GetParent()) {
    WindowImp* owner = FromWx(w);
    if (owner != nullptr && owner->_proc != nullptr) {
      return owner->Deliver(WM_NOTIFY, static_cast<WPARAM>(header->idFrom), reinterpret_cast<LPARAM>(header));
    }
  }
  return false;
}

void WindowImp::Attach(wxWindow* window) {
  _window = window;
  if (auto* tracked = dynamic_cast<TrackedWindow*>(window)) tracked->imp = this;
}

void WindowImp::OnWindowGone() {
  // Cleared first, so the destructor leaves the dying window alone.
  _window = nullptr;
  delete this;
}

bool WindowImp::DestroyWindow() {
  if (_window == nullptr) return false;
  _window->Destroy();  // a child goes at once, its object with it
  return true;
}

wxString ToWx(const wchar_t* text) { return text != nullptr ? wxString(text) : wxString(); }

std::wstring FromWx(const wxString& text) { return text.ToStdWstring(); }

}  // namespace wexo::gui
