// Edit › Undo and Redo over the frame's edit history, the Edit menu's and the
// title's view of it, and the question asked before unsaved edits would go.
#include "Wexo_Wrapper/WexoAPI.h"
#include "app/LocalizedTexts.h"
#include "app/PageFile.h"
#include "app/VistrelMainFrame.h"

namespace {

std::wstring TextOf(const LocalizedText& text) {
  const String shown = Texts::Get(text);
  return shown.GetBuffer() != nullptr ? shown.GetBuffer() : L"";
}

// The menu text with the step's name before the shortcut: "&Undo DiffuseColor\tCtrl · Z".
// A '&' of the name is doubled, so it shows instead of marking a mnemonic.
std::wstring StepItemText(const LocalizedText& base, const EditStep* step) {
  std::wstring item = TextOf(base);
  if (step == nullptr || step->name.empty()) return item;
  std::wstring name = L" ";
  for (wchar_t c : step->name) {
    if (c == L'&') name += L'&';
    name += c;
  }
  const size_t tab = item.find(L'\t');
  item.insert(tab == std::wstring::npos ? item.size() : tab, name);
  return item;
}

}  // namespace

void VistrelMainFrame::UndoEdit() {
  if (history.Undo() != nullptr) ShowRestoredValues();
}

void VistrelMainFrame::RedoEdit() {
  if (history.Redo() != nullptr) ShowRestoredValues();
}

void VistrelMainFrame::ShowRestoredValues() {
  CountSceneEdit();
  // The tree is filled again, so every label (whatever values it shows) is made
  // anew; selecting the same node again fills the grid from its values, bold
  // where a step in force changed them. The next frame draws from the values.
  const std::vector<int> selection = sceneTree.SelectedPath();
  highlighted = nullptr;
  FillSceneTree(GetHWnd());
  if (!sceneTree.SelectPath(selection)) {
    if (TreeView* tree = sceneTree.GetControl()) tree->SetSelection(tree->GetFirstItem());
  }
  ShowEditState();
}

void VistrelMainFrame::MarkPageSaved() {
  history.MarkSaved();
  ShowEditState();
}

void VistrelMainFrame::ForgetEdits() {
  history.Clear();
  ShowEditState();
}

void VistrelMainFrame::ShowEditState() {
  if (editMenu != nullptr) {
    editMenu->SetMenuItemText(IDM_EDIT_UNDO, StepItemText(Texts::MenuEditUndo, history.NextUndo()).c_str());
    editMenu->SetMenuItemText(IDM_EDIT_REDO, StepItemText(Texts::MenuEditRedo, history.NextRedo()).c_str());
  }
  const HMENU menuBar = GetHMenuBar();
  EnableMenuItem(menuBar, IDM_EDIT_UNDO, MF_BYCOMMAND | (history.CanUndo() ? MF_ENABLED : MF_GRAYED));
  EnableMenuItem(menuBar, IDM_EDIT_REDO, MF_BYCOMMAND | (history.CanRedo() ? MF_ENABLED : MF_GRAYED));
  ShowTitle();
}

bool VistrelMainFrame::MayLeaveEdits() {
  if (!history.IsModified()) return true;
  const std::wstring file = pagePath.empty() ? TextOf(Texts::UntitledPage) : PageFile::NameOf(pagePath);
  const String question =
      String::Format(Texts::Get(Texts::SaveChangesMessage).GetBuffer(), file.c_str(), L"", L"", L"");
  const int answer =
      Wnd::MessageBoxYesNoCancel(GetHWnd(), question.GetBuffer(), Texts::Get(Texts::SaveChangesTitle).GetBuffer(),
                                 MB_ICONQUESTION, TextOf(Texts::SaveChangesSave).c_str(),
                                 TextOf(Texts::SaveChangesDiscard).c_str(), TextOf(Texts::SaveChangesCancel).c_str());
  if (answer == IDNO) return true;
  if (answer != IDYES) return false;
  // Saving is the File commands' job; whether it worked shows in the history.
  SendMessageW(GetHWnd(), WM_COMMAND, pagePath.empty() ? IDM_FILE_SAVE_AS : IDM_FILE_SAVE, 0);
  return !history.IsModified();
}

BOOL VistrelMainFrame::OnCloseQuery(void* context) {
  auto* frame = static_cast<VistrelMainFrame*>(context);
  return frame == nullptr || frame->MayLeaveEdits() ? TRUE : FALSE;
}
