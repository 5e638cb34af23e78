/*
 * Wraps a wxGLCanvas as a child window that draws with OpenGL and reports input as Win32 messages.
 * The constructor fixes the pixel format; Enable then makes the context and the device context,
 * and until it succeeds Swap and MakeCurrent return false. Disable, the loss of the window or the
 * destructor releases both through ReleaseContext. Mouse events are scaled to device pixels, the
 * unit DeviceClientSize also uses, and go up the parent chain until a window accepts them.
 */
#include "gui/Canvas.h"

#include <GL/gl.h>

#include <cmath>

#include <wx/app.h>
#include <wx/dcclient.h>

#include "gui/Registry.h"

namespace wexo::gui {

// ---- device contexts ---------------------------------------------------------------------

DeviceContext::DeviceContext(WindowImp* window) : _window(window) { Registry<DeviceContext>::Add(this); }

// Leaving the registry makes a stale HDC fail in FromHandle instead of leading to freed memory.
DeviceContext::~DeviceContext() { Registry<DeviceContext>::Remove(this); }

// The handle is looked up as a plain address, not cast, so an unknown one gives null.
DeviceContext* DeviceContext::FromHandle(const void* handle) { return Registry<DeviceContext>::Find(handle); }

// The screen's context has no window and is shared by all callers, who must not delete it.
DeviceContext* DeviceContext::Screen() {
  static DeviceContext* screen = new DeviceContext(nullptr);  // lives for the process
  return screen;
}

// ---- canvas ------------------------------------------------------------------------------

namespace {
// Asks for a 16-bit depth buffer first and drops that request if the display has no such format.
// EndList closes a list and must come before the list is used.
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
  // wxWANTS_CHARS keeps keys such as the arrows from being taken for moving between controls.
  auto* canvas = new Tracked<wxGLCanvas>(parent, CanvasAttributes(), static_cast<wxWindowID>(id), wxPoint(x, y),
                                         wxSize(width, height), wxFULL_REPAINT_ON_RESIZE | wxWANTS_CHARS);
  Attach(canvas);
  // With this style wx leaves the background alone, so it does not wipe the drawn frame before a
  // paint.
  canvas->SetBackgroundStyle(wxBG_STYLE_PAINT);
  // The idle loop draws; a paint only has to be acknowledged.
  canvas->Bind(wxEVT_PAINT, [canvas](wxPaintEvent&) { wxPaintDC dc(canvas); });
  BindInput(canvas);
}

// ---- input -------------------------------------------------------------------------------

namespace {

// The flags add up as in Win32: the left button (1) held with Shift (4) gives 5.
WPARAM KeyState(const wxMouseState& state) {
  WPARAM keys = 0;
  if (state.LeftIsDown()) keys |= MK_LBUTTON;
  if (state.RightIsDown()) keys |= MK_RBUTTON;
  if (state.MiddleIsDown()) keys |= MK_MBUTTON;
  if (state.ShiftDown()) keys |= MK_SHIFT;
  if (state.ControlDown()) keys |= MK_CONTROL;
  return keys;
}

// The virtual-key code of the keys the canvas passes on; 0 for the others.
WPARAM VirtualKey(int code) {
  switch (code) {
    case WXK_LEFT: return VK_LEFT;
    case WXK_RIGHT: return VK_RIGHT;
    case WXK_UP: return VK_UP;
    case WXK_DOWN: return VK_DOWN;
    case WXK_HOME: return VK_HOME;
    case WXK_NUMPAD_ADD: return VK_ADD;
    case WXK_NUMPAD_SUBTRACT: return VK_SUBTRACT;
    // Both characters give one code, so plus works with or without Shift on layouts where they
    // share a key.
    case '+':
    case '=': return VK_OEM_PLUS;
    case '-': return VK_OEM_MINUS;
    default: break;
  }
  // Digits and capital letters have virtual-key codes equal to their ASCII codes, and wx reports
  // letters as capitals on key down, so no table is needed.
  if ((code >= '0' && code <= '9') || (code >= 'A' && code <= 'Z')) return static_cast<WPARAM>(code);
  return 0;
}

}  // namespace

// The right button sends no message of its own, but while held it still shows in the flags from
// KeyState.
void CanvasImp::BindInput(wxGLCanvas* canvas) {
  for (const auto& type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP, wxEVT_MIDDLE_DOWN, wxEVT_MIDDLE_UP, wxEVT_MOTION,
                           wxEVT_MOUSEWHEEL}) {
    canvas->Bind(type, &CanvasImp::OnMouse, this);
  }
  canvas->Bind(wxEVT_KEY_DOWN, &CanvasImp::OnKeyDown, this);
  // A drag keeps the pointer until its button goes up; losing it needs no answer.
  canvas->Bind(wxEVT_MOUSE_CAPTURE_LOST, [](wxMouseCaptureLostEvent&) {});
}

// Rounds to the nearest pixel: 801 x 600 at a scale of 1.5 gives 1202 x 900. Without a window the
// size is 0 x 0.
wxSize CanvasImp::DeviceClientSize() const {
  if (Canvas() == nullptr) return wxSize(0, 0);
  const wxSize logical = Canvas()->GetClientSize();
  const double scale = Canvas()->GetContentScaleFactor();
  return wxSize(static_cast<int>(std::lround(logical.GetWidth() * scale)),
                static_cast<int>(std::lround(logical.GetHeight() * scale)));
}

void CanvasImp::DeliverInput(UINT msg, WPARAM wParam, LPARAM lParam) {
  for (wxWindow* w = Canvas() != nullptr ? Canvas()->GetParent() : nullptr; w != nullptr; w = w->GetParent()) {
    WindowImp* owner = FromWx(w);
    // The first Deliver that returns true ends the walk; a refusal passes the message to the next
    // ancestor, and if none takes it, it is dropped.
    if (owner != nullptr && owner->Deliver(msg, wParam, lParam)) return;
  }
}

void CanvasImp::OnMouse(wxMouseEvent& event) {
  wxGLCanvas* canvas = Canvas();
  if (canvas == nullptr) return;
  const wxEventType type = event.GetEventType();
  if (type == wxEVT_LEFT_DOWN || type == wxEVT_MIDDLE_DOWN) {
    canvas->SetFocus();  // the arrow keys and +/- then reach the canvas
    // Each capture needs its own release, so pressing the second button during a drag must not
    // capture again.
    if (!canvas->HasCapture()) canvas->CaptureMouse();
  }
  const double scale = canvas->GetContentScaleFactor();
  const int x = static_cast<int>(std::lround(event.GetX() * scale));
  const int y = static_cast<int>(std::lround(event.GetY() * scale));
  // Each coordinate takes 16 bits. A captured drag can leave the window, so x may be -5, stored as
  // 0xFFFB; the receiver must read the words as signed.
  const LPARAM position = MAKELPARAM(x, y);
  const WPARAM keys = KeyState(event);
  if (type == wxEVT_LEFT_DOWN) {
    DeliverInput(WM_LBUTTONDOWN, keys, position);
  } else if (type == wxEVT_LEFT_UP) {
    DeliverInput(WM_LBUTTONUP, keys, position);
  } else if (type == wxEVT_MIDDLE_DOWN) {
    DeliverInput(WM_MBUTTONDOWN, keys, position);
  } else if (type == wxEVT_MIDDLE_UP) {
    DeliverInput(WM_MBUTTONUP, keys, position);
  } else if (type == wxEVT_MOTION) {
    // Horizontal wheel movement fails the next test and sends nothing. For the vertical wheel the
    // rotation is the high word: 120 with no keys held gives 0x00780000.
    DeliverInput(WM_MOUSEMOVE, keys, position);
  } else if (type == wxEVT_MOUSEWHEEL && event.GetWheelAxis() == wxMOUSE_WHEEL_VERTICAL) {
    DeliverInput(WM_MOUSEWHEEL, MAKEWPARAM(keys, event.GetWheelRotation()), position);
  }
  // The capture ends only when both buttons are up: releasing left while middle is still down
  // keeps the drag going.
  if ((type == wxEVT_LEFT_UP || type == wxEVT_MIDDLE_UP) && canvas != nullptr && canvas->HasCapture() &&
      !event.LeftIsDown() && !event.MiddleIsDown()) {
    canvas->ReleaseMouse();
  }
  event.Skip();
}

void CanvasImp::OnKeyDown(wxKeyEvent& event) {
  const WPARAM key = VirtualKey(event.GetKeyCode());
  if (key == 0) {
    // Unmapped keys go on to wx for its usual handling; mapped ones stop here, whether or not an
    // ancestor took the message.
    event.Skip();
    return;
  }
  DeliverInput(WM_KEYDOWN, key, 1);  // repeat count 1
}

CanvasImp::~CanvasImp() { ReleaseContext(); }

// The GL objects go before the base class handles the loss of the window. The destructor's later
// call to ReleaseContext then finds null pointers and does nothing.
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

// Allows one context per canvas: a second call fails until Disable. The wait for the window to
// show ends after 50 rounds, and the context is then tried anyway. On failure the output handles
// are not written.
bool CanvasImp::Enable(HDC* phDC, HGLRC* phRC) {
  if (Canvas() == nullptr || _context != nullptr) return false;
  // The context needs the canvas's native window; let a fresh window get it.
  for (int i = 0; i < 50 && !Canvas()->IsShownOnScreen() && wxTheApp != nullptr; ++i) wxTheApp->Yield(true);
  _context = new wxGLContext(Canvas());
  if (!_context->IsOK() || !Canvas()->SetCurrent(*_context)) {
    ReleaseContext();
    return false;
  }
  // Made only once the context works, so a context that Enable has returned comes with a device
  // context; Disable relies on that.
  _dc = new DeviceContext(this);
  if (phDC != nullptr) *phDC = _dc->Handle();
  if (phRC != nullptr) *phRC = reinterpret_cast<HGLRC>(_context);
  return true;
}

bool CanvasImp::Disable(HDC hDC, HGLRC hRC) {
  // Both handles must be the pair Enable gave out; a mismatch releases nothing.
  if (_context == nullptr || hDC != _dc->Handle() || hRC != reinterpret_cast<HGLRC>(_context)) return false;
  ReleaseContext();
  return true;
}

bool CanvasImp::Swap() {
  if (Canvas() == nullptr || _context == nullptr) return false;
  // The copy is taken before the swap, since the back buffer's content is undefined afterwards. It
  // reads from the current context, so this canvas's must be current.
  if (_capture) {
    const wxSize size = DeviceClientSize();
    _lastWidth = size.GetWidth();
    _lastHeight = size.GetHeight();
    // Four bytes per pixel: 800 x 600 needs 1,920,000 bytes. Alignment 1 adds no row padding, so
    // the read fits exactly. OpenGL puts the bottom row first.
    _lastFrame.assign(static_cast<size_t>(_lastWidth) * static_cast<size_t>(_lastHeight) * 4, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, _lastWidth, _lastHeight, GL_RGBA, GL_UNSIGNED_BYTE, _lastFrame.data());
  }
  return Canvas()->SwapBuffers();
}

// Gives false before the first captured frame and after capture is switched off, which clears the
// copy. The three pointers must not be null.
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

// The parent may be any known window that still has its wx window; otherwise a wide string is
// thrown.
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

// On FALSE neither output is written.
BOOL CBlank_GetDeviceClientSize(HWND hWnd, int* width, int* height) {
  CanvasImp* canvas = CanvasImp::FromImp(hWnd);
  if (canvas == nullptr || canvas->Canvas() == nullptr || width == nullptr || height == nullptr) return FALSE;
  const wxSize size = canvas->DeviceClientSize();
  *width = size.GetWidth();
  *height = size.GetHeight();
  return TRUE;
}
