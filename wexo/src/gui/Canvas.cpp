#include "gui/Canvas.h"

#include <GL/gl.h>

#include <wx/app.h>
#include <wx/dcclient.h>

#include "gui/Registry.h"

namespace wexo::gui {

// ---- device contexts ---------------------------------------------------------------------

DeviceContext::DeviceContext(WindowImp* window) : _window(window) { Registry<DeviceContext>::Add(this); }

DeviceContext::~DeviceContext() { Registry<DeviceContext>::Remove(this); }

DeviceContext* DeviceContext::FromHandle(const void* handle) { return Registry<DeviceContext>::Find(handle); }

DeviceContext* DeviceContext::Screen() {
  static DeviceContext* screen = new DeviceContext(nullptr);  // lives for the process
  return screen;
}

// ---- canvas ------------------------------------------------------------------------------

namespace {
wxGLAttributes CanvasAttributes() {
  wxGLAttributes attributes;
  attributes.PlatformDefaults().RGBA().DoubleBuffer().Depth(16).EndList();
  if (wxGLCanvas::IsDisplaySupported(attributes)) return attributes;
  wxGLAttributes fallback;
  fallback.PlatformDefaults().RGBA().DoubleBuffer().EndList();
  return fallback;
}
}  // namespace

CanvasImp::CanvasImp(wxWindow* parent, UINT id, int x, int y, int width, int height)
    : WindowImp(WindowKind::Canvas, id) {
  auto* canvas = new Tracked<wxGLCanvas>(parent, CanvasAttributes(), static_cast<wxWindowID>(id), wxPoint(x, y),
                                         wxSize(width, height), wxFULL_REPAINT_ON_RESIZE);
  Attach(canvas);
  canvas->SetBackgroundStyle(wxBG_STYLE_PAINT);
  // The idle loop draws; a paint only has to be acknowledged.
  canvas->Bind(wxEVT_PAINT, [canvas](wxPaintEvent&) { wxPaintDC dc(canvas); });
}

CanvasImp::~CanvasImp() { ReleaseContext(); }

void CanvasImp::OnWindowGone() {
  ReleaseContext();
  WindowImp::OnWindowGone();
}

void CanvasImp::ReleaseContext() {
  delete _context;
  _context = nullptr;
  delete _dc;
  _dc = nullptr;
}

bool CanvasImp::Enable(HDC* phDC, HGLRC* phRC) {
  if (Canvas() == nullptr || _context != nullptr) return false;
  // The context needs the canvas's native window; let a fresh window get it.
  for (int i = 0; i < 50 && !Canvas()->IsShownOnScreen() && wxTheApp != nullptr; ++i) wxTheApp->Yield(true);
  _context = new wxGLContext(Canvas());
  if (!_context->IsOK() || !Canvas()->SetCurrent(*_context)) {
    ReleaseContext();
    return false;
  }
  _dc = new DeviceContext(this);
  if (phDC != nullptr) *phDC = _dc->Handle();
  if (phRC != nullptr) *phRC = reinterpret_cast<HGLRC>(_context);
  return true;
}

bool CanvasImp::Disable(HDC hDC, HGLRC hRC) {
  if (_context == nullptr || hDC != _dc->Handle() || hRC != reinterpret_cast<HGLRC>(_context)) return false;
  ReleaseContext();
  return true;
}

bool CanvasImp::Swap() {
  if (Canvas() == nullptr || _context == nullptr) return false;
  if (_capture) {
    const wxSize size = Canvas()->GetClientSize();
    _lastWidth = size.GetWidth();
    _lastHeight = size.GetHeight();
    _lastFrame.assign(static_cast<size_t>(_lastWidth) * static_cast<size_t>(_lastHeight) * 4, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, _lastWidth, _lastHeight, GL_RGBA, GL_UNSIGNED_BYTE, _lastFrame.data());
  }
  return Canvas()->SwapBuffers();
}

bool CanvasImp::LastFrame(int* width, int* height, std::vector<unsigned char>* rgba) const {
  if (_lastFrame.empty()) return false;
  *width = _lastWidth;
  *height = _lastHeight;
  *rgba = _lastFrame;
  return true;
}

bool CanvasImp::MakeCurrent() { return Canvas() != nullptr && _context != nullptr && Canvas()->SetCurrent(*_context); }

}  // namespace wexo::gui

using namespace wexo::gui;

PWEXO_WND CBlank_ConstructCanvas(HWND hWndParent, UINT id, int x, int y, int width, int height) {
  WindowImp* parent = WindowImp::FromHandle(hWndParent);
  if (parent == nullptr || parent->Window() == nullptr) throw L"CBlank_ConstructCanvas() No parent window!";
  return (new CanvasImp(parent->Window(), id, x, y, width, height))->Handle();
}

BOOL CBlank_CheckType(PWEXO_WND pWnd) { return CanvasImp::FromImp(pWnd) != nullptr; }

BOOL CBlank_EnableOpenGL(HWND hWnd, HDC* phDC, HGLRC* phRC, BYTE /*colorBits*/, BYTE /*depthBits*/) {
  // The pixel format was chosen when the canvas was made (24-bit colour where the
  // display has it, 16-bit depth), since GLX fixes it with the window.
  CanvasImp* canvas = CanvasImp::FromImp(hWnd);
  return canvas != nullptr && canvas->Enable(phDC, phRC);
}

BOOL CBlank_DisableOpenGL(HWND hWnd, HDC hDC, HGLRC hRC) {
  CanvasImp* canvas = CanvasImp::FromImp(hWnd);
  return canvas != nullptr && canvas->Disable(hDC, hRC);
}
