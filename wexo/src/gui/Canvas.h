// The OpenGL canvas: a wxGLCanvas made double-buffered with a depth buffer;
// the context is made when the program enables OpenGL.
#pragma once

#include <vector>

#include <wx/glcanvas.h>

#include "gui/WindowImp.h"

namespace wexo::gui {

// Behind an HDC: the screen, or a window (a canvas's device context).
class DeviceContext {
public:
  explicit DeviceContext(WindowImp* window);
  ~DeviceContext();
  static DeviceContext* FromHandle(const void* handle);
  static DeviceContext* Screen();
  HDC Handle() { return reinterpret_cast<HDC>(this); }
  WindowImp* Window() const { return WindowImp::FromHandle(_window); }

private:
  WindowImp* _window;
};

class CanvasImp final : public WindowImp {
public:
  CanvasImp(wxWindow* parent, UINT id, int x, int y, int width, int height);
  ~CanvasImp() override;
  static CanvasImp* FromImp(const void* handle) { return FromHandleAs<CanvasImp>(handle, WindowKind::Canvas); }
  wxGLCanvas* Canvas() const { return static_cast<wxGLCanvas*>(Window()); }

  bool Enable(HDC* phDC, HGLRC* phRC);
  bool Disable(HDC hDC, HGLRC hRC);
  bool Swap();
  bool MakeCurrent();
  // The client size in device pixels, which the GL surface has.
  wxSize DeviceClientSize() const;
  bool IsOpenGLDC(const DeviceContext* dc) const { return dc != nullptr && dc == _dc; }
  // Test support: keep a copy of each frame's back buffer just before it is swapped.
  void SetCapture(bool on) { _capture = on; if (!on) _lastFrame.clear(); }
  bool LastFrame(int* width, int* height, std::vector<unsigned char>* rgba) const;
  void OnWindowGone() override;

private:
  void ReleaseContext();
  void BindInput(wxGLCanvas* canvas);
  void OnMouse(wxMouseEvent& event);
  void OnKeyDown(wxKeyEvent& event);
  // Hands an input message to the nearest ancestor with a procedure (the frame).
  void DeliverInput(UINT msg, WPARAM wParam, LPARAM lParam);

  wxGLContext* _context = nullptr;
  bool _capture = false;
  std::vector<unsigned char> _lastFrame;
  int _lastWidth = 0;
  int _lastHeight = 0;
  DeviceContext* _dc = nullptr;
};

}  // namespace wexo::gui
