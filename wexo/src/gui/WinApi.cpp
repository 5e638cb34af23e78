// The Windows-subset calls the program makes on wexo's windows.
#include <cwctype>
#include <mutex>
#include <string>
#include <unordered_map>

#include <wx/app.h>
#include <wx/gdicmn.h>

#include "gui/Bars.h"
#include "gui/Canvas.h"
#include "gui/Grid.h"
#include "gui/MessageLoop.h"

using namespace wexo::gui;

// Runs synchronously. The toolbar and list messages are answered here and never reach the window
// procedure; an unknown window gives 0.
LRESULT SendMessageW(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  WindowImp* window = WindowImp::FromHandle(hWnd);
  if (window == nullptr) return 0;
  switch (msg) {
    case TB_CHECKBUTTON:
      // Only the low word of lParam carries the flag, so bits above it don't count.
      if (auto* bar = ToolBarImp::FromImp(hWnd)) return bar->Check(static_cast<int>(wParam), LOWORD(lParam) != 0);
      return 0;
    case TB_ENABLEBUTTON:
      if (auto* bar = ToolBarImp::FromImp(hWnd)) return bar->Enable(static_cast<int>(wParam), LOWORD(lParam) != 0);
      return 0;
    case LB_GETITEMDATA:
      if (auto* grid = GridImp::FromImp(hWnd)) return reinterpret_cast<LRESULT>(grid->ItemRecord(static_cast<int>(wParam)));
      return 0;
    default:
      // Everything else goes to the window's procedure, as a sent message does.
      window->Deliver(msg, wParam, lParam);
      // The procedure's own result isn't passed back by Deliver(), so callers get 0 for these
      // messages.
      return 0;
  }
}

// Queues the message and returns before it is handled. A null window is accepted, while a handle
// that is no longer known is refused.
BOOL PostMessageW(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (hWnd != nullptr && WindowImp::FromHandle(hWnd) == nullptr) return FALSE;
  loop::Post(hWnd, msg, wParam, lParam);
  return TRUE;
}

BOOL InvalidateRect(HWND hWnd, const RECT* lpRect, BOOL bErase) {
  WindowImp* window = WindowImp::FromHandle(hWnd);
  if (window == nullptr || window->Window() == nullptr) return FALSE;
  if (lpRect != nullptr) {
    // RECT holds edges and wxRect a size: 10, 20, 110, 70 becomes a 100 x 50 area at 10, 20.
    const wxRect r(lpRect->left, lpRect->top, lpRect->right - lpRect->left, lpRect->bottom - lpRect->top);
    window->Window()->Refresh(bErase != FALSE, &r);
  } else {
    window->Window()->Refresh(bErase != FALSE);
  }
  return TRUE;
}

// A null window gives the one shared screen context. Any other call makes a new context, which the
// caller must hand to ReleaseDC().
HDC GetDC(HWND hWnd) {
  if (hWnd == nullptr) return DeviceContext::Screen()->Handle();
  WindowImp* window = WindowImp::FromHandle(hWnd);
  if (window == nullptr) return nullptr;
  return (new DeviceContext(window))->Handle();
}

int ReleaseDC(HWND /*hWnd*/, HDC hDC) {
  DeviceContext* dc = DeviceContext::FromHandle(hDC);
  if (dc == nullptr) return 0;
  // The screen's and a canvas's OpenGL device contexts are not the caller's to free.
  auto* canvas = dynamic_cast<CanvasImp*>(dc->Window());
  if (dc != DeviceContext::Screen() && (canvas == nullptr || !canvas->IsOpenGLDC(dc))) delete dc;
  return 1;
}

int GetDeviceCaps(HDC hdc, int index) {
  if (DeviceContext::FromHandle(hdc) == nullptr) return 0;
  // Without a running wx application there is no display to ask, so 24 is assumed.
  if (index == BITSPIXEL) return wxTheApp != nullptr ? wxDisplayDepth() : 24;
  return 0;
}

BOOL SwapBuffers(HDC hdc) {
  DeviceContext* dc = DeviceContext::FromHandle(hdc);
  if (dc == nullptr) return FALSE;
  auto* canvas = dynamic_cast<CanvasImp*>(dc->Window());
  // Only a context that belongs to a canvas can swap; others give FALSE.
  return canvas != nullptr && canvas->Swap();
}

BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX* picce) {
  return picce != nullptr && picce->dwSize == sizeof(INITCOMMONCONTROLSEX);
}

void InitCommonControls(void) {}

// Gives the same id for the same name throughout the run, or 0 for an empty name or a full table.
UINT RegisterWindowMessageW(LPCWSTR lpString) {
  if (lpString == nullptr || *lpString == L'\0') return 0;
  // Function-local statics: this runs during the program's static initialisation.
  static std::mutex mutex;
  static std::unordered_map<std::wstring, UINT> ids;
  std::lock_guard<std::mutex> lock(mutex);
  // Names are told apart without regard to case, like the atoms they stand for.
  std::wstring key = lpString;
  for (wchar_t& c : key) c = static_cast<wchar_t>(std::towupper(c));
  auto it = ids.find(key);
  if (it != ids.end()) return it->second;
  if (ids.size() >= 0x3FFF) return 0;
  // Ids count up from 0xC000, so the third name gets 0xC002. The limit above makes 0xFFFE the last
  // one, which still fits in 16 bits.
  const UINT id = 0xC000 + static_cast<UINT>(ids.size());
  ids.emplace(key, id);
  return id;
}
