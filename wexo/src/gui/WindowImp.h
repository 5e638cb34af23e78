// The implementation object behind every wexo window handle. Its address is
// both the PWEXO_WND and the HWND. A control's object lives as long as its
// wx window; the frame's object lives from CMainFrame_Construct to
// CMainFrame_Destruct and may outlive its window.
#pragma once

#include <wx/window.h>

#include "gui/Registry.h"
#include "wexo/gui.h"

namespace wexo::gui {

enum class WindowKind { Frame, Canvas, Splitter, Tree, Grid, ToolBar, StatusBar };

class WindowImp {
public:
  WindowImp(WindowKind kind, UINT id);
  virtual ~WindowImp();
  WindowImp(const WindowImp&) = delete;
  WindowImp& operator=(const WindowImp&) = delete;

  static WindowImp* FromHandle(const void* handle) { return Registry<WindowImp>::Find(handle); }
  template <typename T>
  static T* FromHandleAs(const void* handle, WindowKind kind) {
    WindowImp* w = FromHandle(handle);
    return (w != nullptr && w->Kind() == kind) ? static_cast<T*>(w) : nullptr;
  }
  // The object of a wx window wexo made (null for foreign windows).
  static WindowImp* FromWx(const wxWindow* window);

  WindowKind Kind() const { return _kind; }
  UINT Id() const { return _id; }
  HWND Hwnd() { return reinterpret_cast<HWND>(this); }
  PWEXO_WND Handle() { return reinterpret_cast<PWEXO_WND>(this); }
  wxWindow* Window() const { return _window; }

  void SetProc(WEXO_WNDPROC_PREPENDET proc) { _proc = proc; }
  // Hands a message to this window's prepended procedure; false when it has none.
  // Exceptions from the procedure are logged here: they must not unwind through GTK.
  bool Deliver(UINT msg, WPARAM wParam, LPARAM lParam);
  // WM_NOTIFY to the nearest ancestor window that has a procedure.
  bool NotifyParent(NMHDR* header);

  // Binds the wx window; called once the control exists.
  void Attach(wxWindow* window);
  // Called from the wx window's destructor. Controls delete themselves here.
  virtual void OnWindowGone();
  // Destroys the wx window (and with it a control's object).
  virtual bool DestroyWindow();

private:
  WindowKind _kind;
  UINT _id;
  wxWindow* _window = nullptr;
  WEXO_WNDPROC_PREPENDET _proc = nullptr;
};

// Mixed into every wx window class wexo makes, so its destruction reaches the object.
class TrackedWindow {
public:
  virtual ~TrackedWindow() {
    if (imp != nullptr) imp->OnWindowGone();
  }
  WindowImp* imp = nullptr;
};

template <typename Base>
class Tracked : public Base, public TrackedWindow {
public:
  using Base::Base;
};

// Converts between wide C strings and wx strings.
wxString ToWx(const wchar_t* text);
std::wstring FromWx(const wxString& text);

}  // namespace wexo::gui
