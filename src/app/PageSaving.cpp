/*
 * Writes the edits of a scene back into the page it was read from and reports how that went.
 * Remember keeps the page and marks the current values as the page's own; Save later writes what
 * differs and hands back an outcome. The frame's two File commands both end in SavePageTo, which
 * on failure only reports, and on success moves the window on to the written file, the recent list
 * and the unmodified state. Save relies on an earlier successful Remember, which the commands
 * check through HasPage.
 */
#include "app/PageSaving.h"

#include "Wexo_Wrapper/WexoAPI.h"
#include "Wexo_Wrapper/WexoBarCtrlsAPI.h"
#include "Wexo_Wrapper/WexoBaseCtrlsAPI.h"
#include "Wexo_Wrapper/WexoFilesAPI.h"
#include "X3D/NodeSource.h"
#include "app/PageFile.h"
#include "app/VistrelMainFrame.h"
#include "wexo/utf8.h"

namespace Texts {
const LocalizedText MenuFileSave = {L"MAINFRAME|Menu|File", L"&Save\tCtrl \u00B7 S", L"Menu item"};
const LocalizedText MenuFileSaveAs = {L"MAINFRAME|Menu|File", L"Save &as\u2026\tCtrl \u00B7 Shift \u00B7 S",
                                      L"Menu item"};
const LocalizedText SaveDialogTitle = {L"MAINFRAME|Save|Title", L"Save the page as", L"File chooser title"};
}  // namespace Texts

namespace {

std::string Narrow(const std::wstring& path) { return wexo::utf8::Encode(path); }

// "AmbientModel (World), Url (ImageTexture)".
std::wstring UnsavedList(const std::vector<Edit::UnsavedField>& unsaved) {
  std::wstring list;
  for (const Edit::UnsavedField& field : unsaved) {
    if (!list.empty()) list += L", ";
    list += field.field + L" (" + wexo::utf8::Decode(field.nodeType) + L")";
  }
  return list;
}

}  // namespace

// The values are marked as read before the file is opened, so this holds even when false is
// returned. A failed Open is followed by a fresh page, so HasPage cannot answer for a half-opened
// or previous one.
bool PageSaving::Remember(const std::wstring& path, X3DNode& scene, X3DNode& world) {
  SceneSource::RememberReadValues(scene);
  SceneSource::RememberReadValues(world);
  std::string reason;
  if (page.Open(Narrow(path), reason)) return true;
  page = Edit::EditablePage();
  return false;
}

Edit::SaveOutcome PageSaving::Save(HWND owner, const std::wstring& target, X3DNode& scene, X3DNode& world) {
  const std::string narrowTarget = Narrow(target);
  bool overwrite = false;
  // Asked only for a save in place, judged by comparing the paths as text. A file that has since
  // been deleted raises no question, as there is nothing to overwrite.
  if (page.IsOpen() && narrowTarget == page.Path() && page.ExistsOnDisk() && page.ChangedOnDisk()) {
    const std::wstring question = PageFile::NameOf(target) +
                                  L" changed on disk since it was read.\nOverwrite it with the edited page?";
    if (Wnd::MessageBox(owner, question.c_str(), L"Save", MB_YESNO | MB_ICONWARNING) != IDYES) {
      // Leaves before anything is written; the reason is what NotifyFailed shows.
      Edit::SaveOutcome kept;
      kept.reason = "not overwritten: it changed on disk since it was read";
      return kept;
    }
    overwrite = true;
  }
  Edit::SaveOutcome outcome = page.Save(scene, narrowTarget, overwrite);
  // The World's settings live in no page; an edit of them is reported once.
  const Edit::WritePlan worldPlan = Edit::PlanEdits(world, std::string(), Edit::PageEncoding::Detect(std::string()));
  // The world's fields go in front of the scene's, and are listed even when the write failed.
  outcome.unsaved.insert(outcome.unsaved.begin(), worldPlan.unsaved.begin(), worldPlan.unsaved.end());
  // Must follow PlanEdits, which needs the old values to find the edits. After a failed save they
  // stay, so the next attempt lists the same fields again.
  if (outcome.saved) SceneSource::RememberReadValues(world);
  return outcome;
}

void PageSaving::NotifySaved(StatusBar* statusBar, const std::wstring& path, const Edit::SaveOutcome& outcome) {
  if (statusBar == nullptr) return;
  std::wstring text = L"Saved " + PageFile::NameOf(path) + L".";
  if (!outcome.unsaved.empty()) {
    text += L" Not saved, the page has no attribute for: " + UnsavedList(outcome.unsaved) + L".";
  }
  statusBar->SetText(0, text.c_str());
}

void PageSaving::NotifyFailed(StatusBar* statusBar, const std::wstring& path, const Edit::SaveOutcome& outcome) {
  const std::wstring text = L"Cannot save " + path + L": " + wexo::utf8::Decode(outcome.reason);
  if (statusBar != nullptr) statusBar->SetText(0, text.c_str());
  // Written even without a status bar, so a failure always leaves a trace.
  Console::WriteError((L"VistrelMainFrame::SavePage() " + text + L"\n").c_str());
}

// region The File commands

void VistrelMainFrame::SavePage() {
  if (!saving.HasPage() || pagePath.empty()) {
    if (statusBar != nullptr) statusBar->SetText(0, L"Nothing to save: no page is open.");
    return;
  }
  SavePageTo(pagePath);
}

void VistrelMainFrame::SavePageAs() {
  if (!saving.HasPage() || pagePath.empty()) {
    if (statusBar != nullptr) statusBar->SetText(0, L"Nothing to save: no page is open.");
    return;
  }
  // The chooser starts in the open page's folder with its name filled in; an empty answer ends the
  // command with nothing written.
  const std::wstring chosen = FileDialog::SaveFile(
      GetHWnd(), Texts::Get(Texts::SaveDialogTitle).GetBuffer(), Texts::Get(Texts::OpenDialogFilter).GetBuffer(),
      PageFile::FolderOf(pagePath).c_str(), PageFile::NameOf(pagePath).c_str());
  if (!chosen.empty()) SavePageTo(PageFile::Absolute(chosen));
}

// SavePage passes pagePath itself, so target may be the very member that following the page is
// about.
void VistrelMainFrame::SavePageTo(const std::wstring& target) {
  if (scene == nullptr) return;
  const Edit::SaveOutcome outcome = saving.Save(GetHWnd(), target, *scene, world);
  if (!outcome.saved) {
    PageSaving::NotifyFailed(statusBar, target, outcome);
    return;
  }
  // Our own write is no change to follow; the page is now the file written
  // (still the start page when that was saved in place).
  FollowPage(target, showingStartPage && target == pagePath);
  // A page already in front needs neither a rewrite of the list file nor a new menu, as with
  // repeated saves in place.
  if (recent.Paths().empty() || target != recent.Paths().front()) {
    recent.Add(target);
    FillRecentMenu();
  }
  MarkPageSaved();  // the scene as it stands is what the file holds: no "*", nothing to ask
  PageSaving::NotifySaved(statusBar, target, outcome);
}

// endregion
