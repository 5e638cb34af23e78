/*
 * Forwards to wexo's message pump and progress dialog, freeing the dialog with its object.
 */
#include "Wexo_Wrapper/WexoProgressAPI.h"

void MessageLoop::Pump() { CMainFrame_PumpMessages(); }

ProgressDialog::ProgressDialog(HWND owner, const wchar_t* title, const wchar_t* message)
    : _imp(CProgressDialog_Construct(owner, title, message)) {}

ProgressDialog::~ProgressDialog() {
  if (_imp != nullptr) CProgressDialog_Destruct(_imp);
}

// Without a dialog nobody can cancel, so the answer is true and the work goes on.
bool ProgressDialog::Update(int permille) { return _imp == nullptr || CProgressDialog_Update(_imp, permille) != FALSE; }
