// Waiting inside a message handler for work on another thread: a pass of the
// running loop that still reaches the program's idle work (its frames), and a
// progress dialog with a Cancel button that blocks input to the other windows
// without stopping their repaint.
#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/progdlg.h>

#include <algorithm>
#include <string>
#include <vector>

#include "gui/Canvas.h"
#include "gui/WindowImp.h"
#include "wexo/gui.h"
#ifdef VISTREL_TEST_HOOKS
#include "wexo/testing.h"
#endif

using namespace wexo::gui;

struct WEXO_PROGRESS_IMP {
  wxGenericProgressDialog* dialog = nullptr;
  int permille = 0;
  bool cancelled = false;
  std::wstring title;
  std::wstring message;
};

namespace {

// The one that shows, for the test support; dialogs do not nest.
WEXO_PROGRESS_IMP* gCurrent = nullptr;

wxWindow* TopLevelOf(HWND hOwner) {
  WindowImp* owner = WindowImp::FromHandle(hOwner);
  wxWindow* window = owner != nullptr ? owner->Window() : nullptr;
  return window != nullptr ? wxGetTopLevelParent(window) : nullptr;
}

}  // namespace

void CMainFrame_PumpMessages(void) {
  wxEventLoopBase* loop = wxEventLoopBase::GetActive();
  if (wxTheApp == nullptr || loop == nullptr || loop->IsYielding()) return;
  // A yield of the active loop handles the toolkit's events and the pending
  // ones, then sends one idle event, which the loop's idle binding turns into
  // the program's idle procedure.
  loop->Yield();
}

PWEXO_PROGRESS CProgressDialog_Construct(HWND hOwner, LPCWSTR title, LPCWSTR message) {
  if (wxTheApp == nullptr || gCurrent != nullptr) return nullptr;
  auto* progress = new WEXO_PROGRESS_IMP;
  progress->title = title != nullptr ? title : L"";
  progress->message = message != nullptr ? message : L"";
  // Application-modal: the other windows take no input (no second command can
  // start during the wait) but are still painted.
  progress->dialog = new wxGenericProgressDialog(progress->title, progress->message, 1000, TopLevelOf(hOwner),
                                                 wxPD_CAN_ABORT | wxPD_APP_MODAL | wxPD_ELAPSED_TIME);
  gCurrent = progress;
  return progress;
}

BOOL CProgressDialog_Update(PWEXO_PROGRESS pProgress, int permille) {
  if (pProgress == nullptr || pProgress->dialog == nullptr) return FALSE;
  pProgress->permille = std::clamp(permille, 0, 1000);
  // The value stays below the range's end: reaching it would end the dialog
  // on its own, before the work is done.
  const bool goOn = pProgress->dialog->Update(std::min(pProgress->permille, 999));
  if (!goOn || pProgress->dialog->WasCancelled()) pProgress->cancelled = true;
  return pProgress->cancelled ? FALSE : TRUE;
}

BOOL CProgressDialog_Destruct(PWEXO_PROGRESS pProgress) {
  if (pProgress == nullptr) return FALSE;
  if (gCurrent == pProgress) gCurrent = nullptr;
  delete pProgress->dialog;  // gives the other windows their input back
  delete pProgress;
  return TRUE;
}

#ifdef VISTREL_TEST_HOOKS
namespace wexo::testing {

ProgressDialogState GetProgressDialog() {
  ProgressDialogState state;
  if (gCurrent == nullptr) return state;
  state.shown = true;
  state.permille = gCurrent->permille;
  state.cancelled = gCurrent->cancelled || (gCurrent->dialog != nullptr && gCurrent->dialog->WasCancelled());
  state.title = gCurrent->title;
  state.message = gCurrent->message;
  return state;
}

bool PressProgressCancel() {
  if (gCurrent == nullptr || gCurrent->dialog == nullptr) return false;
  wxWindow* button = gCurrent->dialog->FindWindow(wxID_CANCEL);
  if (button == nullptr) return false;
  wxCommandEvent click(wxEVT_BUTTON, wxID_CANCEL);
  click.SetEventObject(button);
  return button->GetEventHandler()->ProcessEvent(click);
}

bool CanvasSwappedSinceCapture(HWND canvas) {
  CanvasImp* c = CanvasImp::FromImp(canvas);
  int width = 0, height = 0;
  std::vector<unsigned char> rgba;
  return c != nullptr && c->LastFrame(&width, &height, &rgba);
}

}  // namespace wexo::testing
#endif
