#include "app/VistrelApplication.h"

#include <cstring>
#include <new>
#include <stdexcept>

#include "Wexo_Wrapper/Tracking.h"
#include "Wexo_Wrapper/WexoBaseCtrlsAPI.h"
#include "app/VistrelMainFrame.h"
#include "wexo/utf8.h"

VistrelApplication* theApplication = nullptr;

namespace {
constexpr COLORREF frameBackground = 0xE8E8E8;  // RGB 232, 232, 232
}

VistrelApplication::VistrelApplication(HINSTANCE hInstance, HINSTANCE /*hPrevInstance*/)
    : winApp(nullptr), mainFrame(nullptr) {
  winApp = VISTREL_NEW(WinApp, hInstance);
  if (winApp == nullptr) {
    throw std::domain_error("VistrelApplication::VistrelApplication() Construction of CWinApp instance failed!");
  }
  try {
    // The frame relies on zero-filled storage before its constructor runs.
    void* storage = ::operator new(sizeof(VistrelMainFrame));
    std::memset(storage, 0, sizeof(VistrelMainFrame));
    try {
      mainFrame = new (storage) VistrelMainFrame(frameBackground);
    } catch (...) {
      ::operator delete(storage);
      throw;
    }
    VISTREL_TRACK(mainFrame);
  } catch (...) {
    VISTREL_DELETE(winApp);
    winApp = nullptr;
    throw;
  }
  if (mainFrame == nullptr) {
    VISTREL_DELETE(winApp);
    winApp = nullptr;
    throw std::domain_error(
        "VistrelApplication::VistrelApplication() Construction of VistrelMainFrame instance failed!");
  }
}

VistrelApplication::~VistrelApplication() {
  // The main window goes before the library's application object it lives in.
  // Each pointer is cleared before its object dies, so a library callback that
  // arrives during the teardown finds no half-destroyed frame.
  VistrelMainFrame* frame = mainFrame;
  mainFrame = nullptr;
  VISTREL_DELETE(frame);
  WinApp* app = winApp;
  winApp = nullptr;
  VISTREL_DELETE(app);
}

int VistrelApplication::Run(LPSTR commandLine, int showCommand) {
  if (mainFrame == nullptr) return -1;
  // The command line is the page to open (UTF-8), or empty for the start page.
  if (commandLine != nullptr && *commandLine != '\0') mainFrame->SetInitialPage(wexo::utf8::Decode(commandLine));
  return mainFrame->Run(showCommand);
}
