// A modal dialog with a read-only list of text lines and a Close button.
#include "gui/ListDialog.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/listbox.h>
#include <wx/sizer.h>

#include "gui/WindowImp.h"

namespace wexo::gui {

namespace {

// Takes off one line feed at most: "a\n\n" becomes "a\n", and null becomes an empty line.
std::wstring WithoutLineFeed(const wchar_t* text) {
  std::wstring line = text != nullptr ? text : L"";
  if (!line.empty() && line.back() == L'\n') line.pop_back();
  return line;
}

#ifdef VISTREL_TEST_HOOKS
struct HookState {
  bool on = false;
  std::vector<ShownListDialog> shown;
};
HookState& Hook() {
  static HookState state;
  return state;
}
#endif

}  // namespace

#ifdef VISTREL_TEST_HOOKS
void ListDialogHook::Set(bool on) { Hook().on = on; }

std::vector<ShownListDialog> ListDialogHook::Take() {
  std::vector<ShownListDialog> taken;
  // The swap leaves the stored list empty, so the next call gives only dialogs recorded after this
  // one.
  taken.swap(Hook().shown);
  return taken;
}
#endif

}  // namespace wexo::gui

using namespace wexo::gui;

void CListDialog_Show(HWND hOwner, LPCWSTR title, const LPCWSTR* lines, int lineCount) {
  ShownListDialog content{title != nullptr ? title : L"", {}};
  // A null array or a count of zero or less gives an empty list, and a null entry still takes up a
  // line.
  for (int i = 0; lines != nullptr && i < lineCount; ++i) content.lines.push_back(WithoutLineFeed(lines[i]));
#ifdef VISTREL_TEST_HOOKS
  // Comes before the application check, so recording works even when no wx application exists.
  if (Hook().on) {
    Hook().shown.push_back(std::move(content));
    return;
  }
#endif
  if (wxTheApp == nullptr) return;
  WindowImp* owner = WindowImp::FromHandle(hOwner);
  wxDialog dialog(owner != nullptr ? owner->Window() : nullptr, wxID_ANY, ToWx(content.title.c_str()),
                  wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
  // The dialog lives on the stack and deletes its child windows, so list and button need no delete
  // here.
  auto* list = new wxListBox(&dialog, wxID_ANY, wxDefaultPosition, wxSize(640, 240), 0, nullptr,
                             wxLB_SINGLE | wxLB_HSCROLL | wxLB_NEEDED_SB);
  for (const std::wstring& line : content.lines) list->Append(ToWx(line.c_str()));
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(list, 1, wxEXPAND | wxALL, 8);
  auto* close = new wxButton(&dialog, wxID_CLOSE);
  sizer->Add(close, 0, wxALIGN_RIGHT | wxLEFT | wxRIGHT | wxBOTTOM, 8);
  // wxDialog itself ends the modal loop for a button with the escape or affirmative id, so Close
  // needs no handler of its own and the Escape key does the same.
  dialog.SetEscapeId(wxID_CLOSE);
  dialog.SetAffirmativeId(wxID_CLOSE);
  dialog.SetSizerAndFit(sizer);
  // Centring needs the final size, so it follows the fit.
  dialog.CentreOnParent();
  dialog.ShowModal();
}
