// Waiting inside a message handler for another thread's work: a pass of the
// message loop that keeps the frames drawn, and wexo's progress dialog.
#pragma once

#include "wexo/gui.h"

namespace MessageLoop {
// Handles the queued events and runs one idle pass (CMainFrame_PumpMessages).
void Pump();
}  // namespace MessageLoop

// Shows while the object lives; input to the other windows waits until it goes.
class ProgressDialog {
public:
  ProgressDialog(HWND owner, const wchar_t* title, const wchar_t* message);
  ~ProgressDialog();
  ProgressDialog(const ProgressDialog&) = delete;
  ProgressDialog& operator=(const ProgressDialog&) = delete;

  bool IsShown() const { return _imp != nullptr; }
  // Shows permille (0 … 1000); false once Cancel was pressed.
  bool Update(int permille);

private:
  PWEXO_PROGRESS _imp;
};
