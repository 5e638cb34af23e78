// The flat functions of the generic window and the main frame.
#include <chrono>
#include <thread>

#include <wx/app.h>
#include <wx/msgdlg.h>

#include "gui/Bars.h"
#include "gui/Frame.h"
#include "gui/Layout.h"
#include "gui/Menus.h"
#ifdef VISTREL_TEST_HOOKS
#include "gui/MessageBoxHook.h"
#endif
#include "gui/MessageLoop.h"

using namespace wexo::gui;

// ---- generic window ---------------------------------------------------------------------

HWND CWnd_GetHWnd(PWEXO_WND pWnd) {
  WindowImp* w = WindowImp::FromHandle(pWnd);
  return w != nullptr ? w->Hwnd() : nullptr;
}

BOOL CWnd_GetClientRect(PWEXO_WND pWnd, RECT* pRect) {
  WindowImp* w = WindowImp::FromHandle(pWnd);
  // A frame's object exists before its window is made and after it is gone, so a known handle can
  // still have no window. That case fails here and leaves pRect untouched.
  if (w == nullptr || pRect == nullptr || w->Window() == nullptr) return FALSE;
  // Client coordinates start at the top left corner, so the size serves as right and bottom: an
  // 800 by 600 area gives {0, 0, 800, 600}.
  const wxSize size = w->Window()->GetClientSize();
  *pRect = RECT{0, 0, size.GetWidth(), size.GetHeight()};
  return TRUE;
}

BOOL CWnd_RegisterWindowProcPrependet(PWEXO_WND pWnd, WEXO_WNDPROC_PREPENDET proc) {
  WindowImp* w = WindowImp::FromHandle(pWnd);
  if (w == nullptr) return FALSE;
  w->SetProc(proc);
  return TRUE;
}

// For a frame only the window goes here; its object stays until CMainFrame_Destruct.
BOOL CWnd_DestroyWindow(HWND hWnd) {
  WindowImp* w = WindowImp::FromHandle(hWnd);
  return w != nullptr && w->DestroyWindow();
}

BOOL CWnd_SetWindowText(HWND hWnd, LPCWSTR text) {
  WindowImp* w = WindowImp::FromHandle(hWnd);
  if (w == nullptr || w->Window() == nullptr) return FALSE;
  w->Window()->SetLabel(ToWx(text));
  return TRUE;
}

int CWnd_MessageBox(HWND hOwner, LPCWSTR text, LPCWSTR title, UINT style) {
#ifdef VISTREL_TEST_HOOKS
  int answer = 0;
  // Asked before the application check, so a test can answer the box without a wxApp.
  if (MessageBoxHook::Answer(text, title, style, &answer)) return answer;
#endif
  // 0 is none of the button ids, so a caller can tell "no box was shown" from a real answer.
  if (wxTheApp == nullptr) return 0;
  WindowImp* owner = WindowImp::FromHandle(hOwner);
  // The low four bits of the style select the buttons. Only MB_YESNO gets two; other sets,
  // MB_OKCANCEL for one, end up with a single OK button and the answer IDOK.
  const bool yesNo = (style & 0x0F) == MB_YESNO;
  long flags = (yesNo ? wxYES_NO | wxNO_DEFAULT : wxOK) | wxCENTRE;
  // The icon is a number in bits 4 to 7, not a set of flags: MB_ICONWARNING (0x30) contains the
  // bits of 0x10 and 0x20, so the whole field is compared.
  if ((style & 0xF0) == MB_ICONINFORMATION) flags |= wxICON_INFORMATION;
  if ((style & 0xF0) == MB_ICONWARNING) flags |= wxICON_WARNING;
  // An unknown or null owner is no error; the dialog is then created with a null parent.
  wxMessageDialog dialog(owner != nullptr ? owner->Window() : nullptr, ToWx(text), ToWx(title), flags);
  const int pressed = dialog.ShowModal();
  // Whatever ends the box other than Yes counts as No.
  if (yesNo) return pressed == wxID_YES ? IDYES : IDNO;
  return IDOK;
}

int CWnd_MessageBoxYesNoCancel(HWND hOwner, LPCWSTR text, LPCWSTR title, UINT style, LPCWSTR yes, LPCWSTR no,
                               LPCWSTR cancel) {
#ifdef VISTREL_TEST_HOOKS
  int answer = 0;
  // The button set is fixed by this function, so it is added to the style for the hook, along with
  // the caller's labels.
  if (MessageBoxHook::Answer(text, title, style | MB_YESNOCANCEL, &answer, {yes, no, cancel})) return answer;
#endif
  // With no application nobody can be asked, and the caller gets the answer that chooses neither
  // yes nor no.
  if (wxTheApp == nullptr) return IDCANCEL;
  WindowImp* owner = WindowImp::FromHandle(hOwner);
  long flags = wxYES_NO | wxCANCEL | wxCENTRE;
  const UINT icon = style & 0xF0;
  if (icon == MB_ICONINFORMATION) flags |= wxICON_INFORMATION;
  if (icon == MB_ICONQUESTION) flags |= wxICON_QUESTION;
  if (icon == MB_ICONWARNING) flags |= wxICON_WARNING;
  wxMessageDialog dialog(owner != nullptr ? owner->Window() : nullptr, ToWx(text), ToWx(title), flags);
  using Label = wxMessageDialog::ButtonLabel;
  // Each label falls back by itself: a null one takes wx's stock text for that button, so a caller
  // may rename just one.
  dialog.SetYesNoCancelLabels(yes != nullptr ? Label(ToWx(yes)) : Label(wxID_YES),
                              no != nullptr ? Label(ToWx(no)) : Label(wxID_NO),
                              cancel != nullptr ? Label(ToWx(cancel)) : Label(wxID_CANCEL));
  switch (dialog.ShowModal()) {
    case wxID_YES:
      return IDYES;
    case wxID_NO:
      return IDNO;
    default:
      return IDCANCEL;
  }
}

BOOL CWnd_Destruct(PWEXO_WND pWnd) {
  WindowImp* w = WindowImp::FromHandle(pWnd);
  if (w == nullptr) return FALSE;
  // Frames must branch off first: a frame's object outlives its window, so the DestroyWindow call
  // below would leave the object behind.
  if (w->Kind() == WindowKind::Frame) return CMainFrame_Destruct(pWnd);
  // With no window there is no destruction that could take the object along, so it is deleted
  // directly.
  if (w->Window() == nullptr) {
    delete w;
    return TRUE;
  }
  return w->DestroyWindow();  // the control's object goes with its window
}

// ---- main frame ----------------------------------------------------------------------------

PWEXO_WND CMainFrame_Construct(COLORREF background) { return (new FrameImp(background))->Handle(); }

BOOL CMainFrame_Destruct(PWEXO_WND pFrame) {
  // FromImp also checks the kind, so a control's handle is refused here. Deleting the frame also
  // deletes the menus, menu bar and layouter it holds at that moment.
  FrameImp* f = FrameImp::FromImp(pFrame);
  if (f == nullptr) return FALSE;
  delete f;
  return TRUE;
}

BOOL CMainFrame_CheckType(PWEXO_WND pWnd) { return FrameImp::FromImp(pWnd) != nullptr; }

BOOL CMainFrame_Show(PWEXO_WND pFrame, LPCWSTR className, LPCWSTR title, int width, int height, HICON smallIcon,
                     HICON largeIcon, int showCommand) {
  FrameImp* f = FrameImp::FromImp(pFrame);
  // className must not be null, but it is not passed on to Show.
  if (f == nullptr || className == nullptr) return FALSE;
  return f->Show(title, width, height, smallIcon, largeIcon, showCommand);
}

int CMainFrame_Run(PWEXO_WND pFrame, WEXO_IDLEPROC idleProc) {
  // The frame is only checked; the loop itself is not given it.
  if (FrameImp::FromImp(pFrame) == nullptr) return -1;
  return loop::Run(idleProc);
}

// Blocks the calling thread for the whole time; if that is the thread running the message loop, no
// events are handled meanwhile.
void CMainFrame_Sleep(DWORD milliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); }

void CMainFrame_PostQuitMessage(int exitCode) { loop::Quit(exitCode); }

BOOL CMainFrame_SetCloseQueryProc(PWEXO_WND pFrame, WEXO_CLOSEQUERYPROC proc, void* context) {
  FrameImp* f = FrameImp::FromImp(pFrame);
  if (f == nullptr) return FALSE;
  // The frame keeps the bare context pointer, so it must stay valid for as long as proc may be
  // called.
  f->SetCloseQuery(proc, context);
  return TRUE;
}

BOOL CMainFrame_SetIcon(PWEXO_WND pFrame, HICON icon, BOOL large) {
  FrameImp* f = FrameImp::FromImp(pFrame);
  return f != nullptr && f->SetIcon(icon, large != FALSE);
}

BOOL CMainFrame_CreateAndRegisterMenuBar(PWEXO_WND pFrame) {
  FrameImp* f = FrameImp::FromImp(pFrame);
  return f != nullptr && f->CreateMenuBar();
}

PWEXO_MENUBAR CMainFrame_GetMenuBarImp(PWEXO_WND pFrame) {
  FrameImp* f = FrameImp::FromImp(pFrame);
  return f != nullptr && f->MenuBar() != nullptr ? f->MenuBar()->Handle() : nullptr;
}

HMENU CMainFrame_GetHMenuBar(PWEXO_WND pFrame) {
  FrameImp* f = FrameImp::FromImp(pFrame);
  return f != nullptr && f->MenuBar() != nullptr ? f->MenuBar()->Hmenu() : nullptr;
}

BOOL CMainFrame_MenuBarApplyForHwnd(PWEXO_WND pFrame, HWND hWnd) {
  FrameImp* f = FrameImp::FromImp(pFrame);
  // The window handle must lead back to this same frame; a control's or another frame's window is
  // refused.
  if (f == nullptr || f->MenuBar() == nullptr || FrameImp::FromImp(hWnd) != f) return FALSE;
  return f->MenuBar()->Apply();
}

BOOL CMainFrame_RegisterLayouter(PWEXO_WND pFrame, PWEXO_LAYOUTER pLayouter) {
  FrameImp* f = FrameImp::FromImp(pFrame);
  LayouterImp* l = LayouterImp::FromHandle(pLayouter);
  // Both handles are resolved before the frame is touched. A registered layouter belongs to the
  // frame and is deleted with it unless it is deregistered first.
  return f != nullptr && l != nullptr && f->RegisterLayouter(l);
}

PWEXO_LAYOUTER CMainFrame_DeregisterLayouter(PWEXO_WND pFrame) {
  FrameImp* f = FrameImp::FromImp(pFrame);
  LayouterImp* l = f != nullptr ? f->DeregisterLayouter() : nullptr;
  return l != nullptr ? l->Handle() : nullptr;
}

PWEXO_STATUSBAR CMainFrame_StatusBarCreateRegisterAndApplyImp(PWEXO_WND pFrame, HWND hWnd, UINT id, int partCount,
                                                             const float* widths) {
  FrameImp* f = FrameImp::FromImp(pFrame);
  // 1 and 255 parts are accepted, 0 and 256 refused, before anything is created.
  if (f == nullptr || FrameImp::FromImp(hWnd) != f || partCount < 1 || partCount > 255) return nullptr;
  StatusBarImp* bar = f->CreateStatusBar(id, partCount, widths);
  // Comes after the creation so that the layout can take the new bar into account; it runs even
  // when no bar was made.
  f->Relayout();
  return bar != nullptr ? bar->StatusBarHandle() : nullptr;
}

PWEXO_TOOLBAR CMainFrame_ToolBarCreateRegisterAndApply(PWEXO_WND pFrame, HWND hWnd, UINT id, int imageSize,
                                                      int padding) {
  FrameImp* f = FrameImp::FromImp(pFrame);
  if (f == nullptr || FrameImp::FromImp(hWnd) != f) return nullptr;
  ToolBarImp* bar = f->CreateToolBar(id, imageSize, padding);
  f->Relayout();
  return bar != nullptr ? bar->ToolBarHandle() : nullptr;
}

PWEXO_TOOLBAR CMainFrame_GetToolBarImp(PWEXO_WND pFrame) {
  FrameImp* f = FrameImp::FromImp(pFrame);
  // wx owns the bar, so the frame looks it up on each call and the result can become null later;
  // callers should not assume an earlier handle still holds.
  return f != nullptr && f->ToolBar() != nullptr ? f->ToolBar()->ToolBarHandle() : nullptr;
}

HWND CMainFrame_GetHToolBar(PWEXO_WND pFrame) {
  FrameImp* f = FrameImp::FromImp(pFrame);
  return f != nullptr && f->ToolBar() != nullptr ? f->ToolBar()->Hwnd() : nullptr;
}
