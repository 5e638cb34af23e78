// The process entry and the teardown order around the application object.
#include <chrono>
#include <cstdlib>
#include <exception>
#include <string>
#include <thread>

#include "Wexo_Wrapper/String.h"
#include "Wexo_Wrapper/Tracking.h"
#include "Wexo_Wrapper/WexoBaseCtrlsAPI.h"
#include "Wexo_Wrapper/WexoAPI.h"
#include "app/VistrelApplication.h"

namespace {

constexpr unsigned fullExitPause = 6600;

// A failure that is not the library's wide text still gets one console line.
void WriteNarrowError(const char* what) {
  String line(String::AToW(what));
  line += L"\n";
  Console::WriteError(line.GetBuffer());
}

}  // namespace

unsigned ExitPauseMilliseconds() {
  const char* text = std::getenv("VISTREL_EXIT_PAUSE_MS");
  if (text == nullptr || *text == '\0') return fullExitPause;
  unsigned value = 0;
  for (const char* p = text; *p != '\0'; ++p) {
    if (*p < '0' || *p > '9') return fullExitPause;  // only a plain number may shorten it
    value = value * 10 + static_cast<unsigned>(*p - '0');
    if (value >= fullExitPause) return fullExitPause;
  }
  return value;
}

int WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR commandLine, int showCommand) {
  try {
    AllocConsole();
    VistrelApplication* application = VISTREL_NEW(VistrelApplication, hInstance, hPrevInstance);
    theApplication = application;

    const int exitCode = application->Run(commandLine, showCommand);

    VISTREL_DELETE(application);
    theApplication = nullptr;

    CheckForMemoryLeaks();
    std::this_thread::sleep_for(std::chrono::milliseconds(ExitPauseMilliseconds()));
    return exitCode;
  } catch (const wchar_t* text) {
    // The library's way of reporting: one error line, then out at once. The
    // exit code tells the failure (not 0, which would read as success).
    Console::WriteError(text != nullptr ? text : L"(null)");
    return -1;
  } catch (const std::exception& error) {
    // Without a display the library's line has said so; what follows from it would only confuse.
    if (!WinApp::DisplayUnavailable()) WriteNarrowError(error.what());
    return -1;
  }
}
