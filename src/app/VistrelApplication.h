// The one application object: the library's application for the module
// instance and the main window, created together and torn down main window first.
#pragma once

#include "wexo/windows_subset.h"

class WinApp;
class VistrelMainFrame;

class VistrelApplication {
public:
  // Throws std::domain_error when either object cannot be made.
  VistrelApplication(HINSTANCE hInstance, HINSTANCE hPrevInstance);
  ~VistrelApplication();
  VistrelApplication(const VistrelApplication&) = delete;
  VistrelApplication& operator=(const VistrelApplication&) = delete;

  // The main window's exit code for that show command; -1 without a main window.
  // commandLine: the page to open (UTF-8); null or empty opens the start page.
  int Run(LPSTR commandLine, int showCommand);
  VistrelMainFrame* GetMainFrame() const { return mainFrame; }

private:
  WinApp* winApp;
  VistrelMainFrame* mainFrame;
};

// Set by the entry function around the application's life; the library's
// object-less callbacks reach the main frame only through it.
extern VistrelApplication* theApplication;

// The process entry: console, application, run, teardown, leak report, pause.
int WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR commandLine, int showCommand);

// The pause after the leak report, so the console stays readable: 6600 ms, or
// less when VISTREL_EXIT_PAUSE_MS asks for less (tests do).
unsigned ExitPauseMilliseconds();
