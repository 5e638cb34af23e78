// The window's message handler, ahead of the library's own processing.
#include "Wexo_Wrapper/WexoAPI.h"
#include "app/VistrelApplication.h"
#include "app/VistrelMainFrame.h"
#include "render/Textures.h"

namespace {

// The destroy, non-client destroy and command handlers must not let the
// library's wide-text failures out of the window procedure.
template <typename Handler>
void Guarded(const wchar_t* failureLine, Handler&& handler) {
  // Only a thrown wide-text pointer is caught here, and both lines go to the console: first the
  // handler's own failure line, then the thrown text. An exception of another type passes through
  // to the caller.
  try {
    handler();
  } catch (const wchar_t* text) {
    Console::WriteError(failureLine);
    Console::WriteError(text != nullptr ? text : L"");
  }
}

}  // namespace

bool VistrelMainFrame::WindowProcPrependet(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  // The number comes from a registered message and is known only at run time, so it cannot be a
  // case label below. OnWindowCreated answers 0, which makes this the one path that returns false.
  if (msg == uwmWindowCreated) return OnWindowCreated() != 0;

  switch (msg) {
    case WM_CREATE:
      if (GetWeakImp() != nullptr) OnCreate(hWnd);
      return true;
    case WM_DESTROY:
      Guarded(L"VistrelMainFrame.WindowProcPrependet() Processing the WM_DESTROY message failed.\n",
              [this] { OnDestroy(); });
      return true;
    case WM_NOTIFY: {
      // Notification structures begin with an NMHDR, so the header can be read before the full
      // type is known. Sender and code together decide which larger structure lParam may be cast
      // to.
      const NMHDR* header = reinterpret_cast<const NMHDR*>(lParam);
      if (header == nullptr) return true;
      if (header->idFrom == IDC_TREEVIEW && header->code == TVN_SELCHANGEDW) {
        OnTreeSelectionChanged(reinterpret_cast<const NMTREEVIEWW*>(lParam));
      }
      // This notification arrives before the branch opens, so FillBranch gets the item ahead of
      // its children being shown.
      if (header->idFrom == IDC_TREEVIEW && header->code == TVN_ITEMEXPANDINGW) {
        sceneTree.FillBranch(reinterpret_cast<const NMTREEVIEWW*>(lParam)->itemNew.hItem);
      }
      if (header->idFrom == IDC_PROPERTYGRID && header->code == WEXO_PGN_ITEMCHANGED) {
        ApplyPropertyEdit(reinterpret_cast<const WEXO_NMPROPGRID*>(lParam));
      }
      return true;
    }
    case WM_NCDESTROY:
      Guarded(L"VistrelMainFrame.WindowProcPrependet() Processing the WM_NCDESTROY message failed.\n",
              [this] { OnNcDestroy(); });
      return true;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_MOUSEMOVE:
    case WM_MOUSEWHEEL:
    case WM_KEYDOWN: {
      // Only the canvas sends these; its pixels are device pixels.
      int width = 0, height = 0;
      // The size is handed over before every input message, so a resize since the last one is
      // taken into account. When no size can be had, navigation keeps the one it was given before.
      if (CanvasDeviceSize(width, height)) navigation.SetCanvasSize(width, height);
      Guarded(L"VistrelMainFrame.WindowProcPrependet() Processing a canvas input message failed.\n",
              [this, msg, wParam, lParam] { navigation.HandleMessage(msg, wParam, lParam); });
      return true;
    }
    case WM_COMMAND:
      Guarded(L"VistrelMainFrame.WindowProcPrependet() Processing the WM_COMMAND message failed.\n",
              [this, wParam, lParam] { OnCommand(wParam, lParam); });
      return true;
    default:
      return true;
  }
}

LRESULT VistrelMainFrame::OnWindowCreated() { return 0; }

// The textures are deleted only while the application object is still set, whereas the second call
// does not depend on it. A wide-text failure in the first call skips the second and is reported by
// Guarded.
void VistrelMainFrame::OnDestroy() {
  if (theApplication != nullptr) OpenGL::DeleteAllTextures();
  CL10n_Clear();
}

void VistrelMainFrame::OnNcDestroy() {}
