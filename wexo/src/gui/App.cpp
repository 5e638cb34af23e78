// The application object: starts wx without its own main loop (the frame's
// CMainFrame_Run runs the loop) and cleans it up again.
#include <cstdlib>
#include <cstring>
#include <string>

#include <wx/app.h>
#include <wx/image.h>
#include <wx/init.h>

#include "gui/MessageLoop.h"
#include "gui/Registry.h"
#include "wexo/gui.h"

namespace {

class WexoApp : public wxApp {
public:
  bool OnInit() override { return true; }
};

struct WinAppImp {
  HINSTANCE instance;
};

bool displayUnavailable = false;

// The one line a user sees when the toolkit cannot start: which display failed.
const wchar_t* NoDisplayText() {
  displayUnavailable = true;
  static std::wstring text;
  const char* display = std::getenv("DISPLAY");
  if (display == nullptr || display[0] == '\0') {
    text = L"cannot open the display (DISPLAY is not set)";
  } else {
    text = L"cannot open the display " + std::wstring(display, display + std::strlen(display));
  }
  text += L"\n";
  return text.c_str();
}

}  // namespace

using wexo::gui::Registry;

PWEXO_WINAPP CWinApp_Construct(HINSTANCE hInstance) {
  if (hInstance == nullptr) throw L"CWinApp_Construct() The instance handle must not be NULL!";
  if (Registry<WinAppImp>::Count() > 0 || wxTheApp != nullptr) {
    throw L"CWinApp_Construct() An application object exists already!";
  }
  // The canvas redraws a small scene every 30 ms. Mesa's software rasteriser
  // would wake one worker thread per core for each frame, which costs more
  // than it saves; two are plenty. A user's own setting wins, and hardware
  // drivers ignore the variable.
  setenv("LP_NUM_THREADS", "2", 0);
  wxApp::SetInstance(new WexoApp());
  static int argc = 1;
  static char name[] = "vistrel";
  static char* argv[] = {name, nullptr};
  if (!wxEntryStart(argc, argv)) throw NoDisplayText();
  if (!wxTheApp->CallOnInit()) {
    wxEntryCleanup();
    throw L"CWinApp_Construct() The application object refused to start!";
  }
  wxInitAllImageHandlers();
  auto* app = new WinAppImp{hInstance};
  Registry<WinAppImp>::Add(app);
  return reinterpret_cast<PWEXO_WINAPP>(app);
}

BOOL CWinApp_Destruct(PWEXO_WINAPP pWinApp) {
  WinAppImp* app = Registry<WinAppImp>::Find(pWinApp);
  if (app == nullptr) return FALSE;
  Registry<WinAppImp>::Remove(app);
  delete app;
  wexo::gui::loop::Forget();
  if (wxTheApp != nullptr) wxTheApp->OnExit();
  wxEntryCleanup();
  return TRUE;
}

BOOL CWinApp_DisplayUnavailable(void) { return displayUnavailable ? TRUE : FALSE; }

BOOL CWinApp_CheckType(PWEXO_WINAPP pWinApp) { return Registry<WinAppImp>::Find(pWinApp) != nullptr; }

HINSTANCE CWinApp_GetHInstance(PWEXO_WINAPP pWinApp) {
  WinAppImp* app = Registry<WinAppImp>::Find(pWinApp);
  return app != nullptr ? app->instance : nullptr;
}
