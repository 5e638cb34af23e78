/*
 * Lets the user choose a file to open or save, and passes files dropped on a frame to the
 * program's procedure. Both choosers run through ChooseFile, which in builds with test hooks asks
 * FileDialogHook first and shows a dialog only if the hook is off. The hook's state is shared by
 * the whole process.
 */
#include "gui/FileInput.h"

#include <cwchar>

#include <wx/app.h>
#include <wx/filedlg.h>

#include "gui/Frame.h"

namespace wexo::gui {

namespace {
struct HookState {
  bool on = false;
  std::wstring answer;
  std::vector<ShownFileDialog> shown;
};
HookState& State() {
  static HookState state;
  return state;
}
}  // namespace

// Dialogs recorded earlier stay in the list; only Take empties it.
void FileDialogHook::Set(bool on, const std::wstring& path) {
  State().on = on;
  State().answer = path;
}

bool FileDialogHook::Answer(const ShownFileDialog& shown, std::wstring* path) {
  HookState& s = State();
  if (!s.on) return false;
  s.shown.push_back(shown);
  *path = s.answer;
  return true;
}

std::vector<ShownFileDialog> FileDialogHook::Take() {
  std::vector<ShownFileDialog> taken;
  // Swapping with an empty list hands each record out once.
  taken.swap(State().shown);
  return taken;
}

bool FileDropTarget::OnDropFiles(wxCoord /*x*/, wxCoord /*y*/, const wxArrayString& paths) {
  if (_proc == nullptr || paths.empty()) return false;
  const std::wstring first = FromWx(paths[0]);
  // The text belongs to a local string, so the procedure must copy the path if it needs it after
  // returning.
  _proc(_context, first.c_str());
  return true;
}

}  // namespace wexo::gui

using namespace wexo::gui;

namespace {

// The open and the save chooser: the test hook answers for either.
BOOL ChooseFile(HWND hOwner, LPCWSTR title, LPCWSTR filter, LPCWSTR folder, LPCWSTR name, long style, LPWSTR buffer,
                DWORD capacity) {
  if (buffer == nullptr || capacity == 0) return FALSE;
  // Emptied first, so a cancelled or failed choice leaves an empty string.
  buffer[0] = L'\0';
  std::wstring chosen;
#ifdef VISTREL_TEST_HOOKS
  const ShownFileDialog shown{title != nullptr ? title : L"", filter != nullptr ? filter : L"",
                              folder != nullptr ? folder : L""};
  const bool answered = FileDialogHook::Answer(shown, &chosen);
#else
  const bool answered = false;
#endif
  if (!answered) {
    if (wxTheApp == nullptr) return FALSE;
    WindowImp* owner = WindowImp::FromHandle(hOwner);
    wxFileDialog dialog(owner != nullptr ? owner->Window() : nullptr, ToWx(title), ToWx(folder), ToWx(name),
                        ToWx(filter), style);
    if (dialog.ShowModal() != wxID_OK) return FALSE;
    chosen = FromWx(dialog.GetPath());
  }
  // The capacity includes the closing null: 260 holds a path of at most 259 characters. A longer
  // one is refused, not cut.
  if (chosen.empty() || chosen.size() >= capacity) return FALSE;
  std::wmemcpy(buffer, chosen.c_str(), chosen.size() + 1);
  return TRUE;
}

}  // namespace

BOOL CFileDialog_OpenFile(HWND hOwner, LPCWSTR title, LPCWSTR filter, LPCWSTR folder, LPWSTR buffer,
                          DWORD capacity) {
  return ChooseFile(hOwner, title, filter, folder, nullptr, wxFD_OPEN | wxFD_FILE_MUST_EXIST, buffer, capacity);
}

BOOL CFileDialog_SaveFile(HWND hOwner, LPCWSTR title, LPCWSTR filter, LPCWSTR folder, LPCWSTR name, LPWSTR buffer,
                          DWORD capacity) {
  // The overwrite question is part of the dialog, so a hook's answer comes back without it.
  return ChooseFile(hOwner, title, filter, folder, name, wxFD_SAVE | wxFD_OVERWRITE_PROMPT, buffer, capacity);
}

// A further call replaces the earlier drop target, which wx deletes.
BOOL CMainFrame_SetDropFilesProc(PWEXO_WND pFrame, WEXO_DROPFILESPROC proc, void* context) {
  FrameImp* frame = FrameImp::FromImp(pFrame);
  if (frame == nullptr || frame->Frame() == nullptr) return FALSE;
  // The window owns its drop target; null removes it.
  frame->Frame()->SetDropTarget(proc != nullptr ? new FileDropTarget(proc, context) : nullptr);
  return TRUE;
}
