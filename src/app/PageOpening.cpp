// Opening pages: File › New, Open, Reload and Recent, files dropped on the
// window, and following the open page's file as an editor saves it. Every
// read makes a new Scene; the shown one is replaced only once the file could
// be opened, so a refused open loses nothing. Unsaved edits go only when the
// user agrees (MayLeaveEdits); the page's file changing under them does not
// read it again, the status bar says so and File › Reload asks.
#include <memory>

#include "Wexo_Wrapper/Tracking.h"
#include "Wexo_Wrapper/WexoAPI.h"
#include "Wexo_Wrapper/WexoFilesAPI.h"
#include "app/LocalizedTexts.h"
#include "app/PageFile.h"
#include "app/VistrelMainFrame.h"
#include "render/Textures.h"

namespace {

// An editor's save may come as several events (truncate, write, close, rename).
constexpr auto settleTime = std::chrono::milliseconds(250);

// A menu text shows '&' as a mnemonic mark, so a path's own '&' is doubled.
std::wstring MenuText(size_t index, const std::wstring& path) {
  std::wstring text = L"&" + std::to_wstring(index + 1) + L" ";
  for (wchar_t c : path) {
    if (c == L'&') text += L'&';
    text += c == L'\t' ? L' ' : c;
  }
  return text;
}

}  // namespace

void VistrelMainFrame::FillRecentMenu() {
  if (recentMenu == nullptr) return;
  for (UINT id = IDM_FILE_RECENT_FIRST; id <= IDM_FILE_RECENT_LAST; ++id) recentMenu->RemoveMenuEntry(id);
  const std::vector<std::wstring>& paths = recent.Paths();
  for (size_t i = 0; i < paths.size(); ++i) {
    recentMenu->AppendMenuEntry(IDM_FILE_RECENT_FIRST + static_cast<UINT>(i), MenuText(i, paths[i]).c_str());
  }
  EnableMenuItem(GetHMenuBar(), IDM_FILE_RECENT, MF_BYCOMMAND | (paths.empty() ? MF_GRAYED : MF_ENABLED));
}

bool VistrelMainFrame::OpenPage(const std::wstring& given) {
  const std::wstring path = PageFile::Absolute(given);
  const std::wstring refusal = PageFile::ReportUnreadable(path);
  if (!refusal.empty()) {
    if (statusBar != nullptr) statusBar->SetText(0, (L"Cannot open " + path + L": " + refusal).c_str());
    return false;
  }
  if (!MayLeaveEdits()) return false;
  Scene* fresh = VISTREL_NEW(Scene);
  // What could be read replaces the scene, errors and all; a cancelled read keeps the old one.
  if (ReadPage(path, fresh, true) == PageReading::Result::Cancelled) {
    VISTREL_DELETE(fresh);
    return false;
  }
  ReplaceScene(fresh, false);
  FollowPage(path, false);
  if (statusBar != nullptr) statusBar->SetText(0, L"Ready.");
  recent.Add(path);
  FillRecentMenu();
  return true;
}

void VistrelMainFrame::NewScene() {
  if (!MayLeaveEdits()) return;
  ReplaceScene(VISTREL_NEW(Scene), false);
  OpenGL::SetPageFolder(nullptr);
  FollowPage(std::wstring(), false);
}

bool VistrelMainFrame::ReloadPage() {
  if (pagePath.empty()) return false;
  // A file being replaced comes back with its next event.
  if (!PageFile::ReportUnreadable(pagePath).empty()) return false;
  if (!MayLeaveEdits()) return false;
  Scene* fresh = VISTREL_NEW(Scene);
  ++pageReads;
  if (ReadPage(pagePath, fresh, false) == PageReading::Result::Cancelled) {
    VISTREL_DELETE(fresh);
    return false;
  }
  ReplaceScene(fresh, true);
  return true;
}

void VistrelMainFrame::ChooseAndOpenPage() {
  const std::wstring folder = pagePath.empty() ? PageFile::Absolute(L".") : PageFile::FolderOf(pagePath);
  const std::wstring chosen = FileDialog::OpenFile(GetHWnd(), Texts::Get(Texts::OpenDialogTitle).GetBuffer(),
                                                   Texts::Get(Texts::OpenDialogFilter).GetBuffer(), folder.c_str());
  if (!chosen.empty()) OpenPage(chosen);
}

void VistrelMainFrame::OpenRecentPage(size_t index) {
  if (index >= recent.Paths().size()) return;
  const std::wstring path = recent.Paths()[index];  // OpenPage reorders the list
  OpenPage(path);
}

void VistrelMainFrame::OnDropFiles(void* context, LPCWSTR path) {
  auto* frame = static_cast<VistrelMainFrame*>(context);
  if (frame != nullptr && path != nullptr) frame->OpenPage(path);
}

void VistrelMainFrame::FollowPage(const std::wstring& path, bool startPage) {
  pagePath = path;
  showingStartPage = startPage;
  pageChangePending = false;
  pageWatch.reset();
  if (!path.empty()) {
    pageWatch = std::make_unique<FileWatch>(path);
    if (!pageWatch->Watching()) pageWatch.reset();
  }
  ShowTitle();
}

void VistrelMainFrame::FollowPageFile() {
  if (pageWatch == nullptr) return;
  const auto now = std::chrono::steady_clock::now();
  if (pageWatch->Changed()) {
    pageChangePending = true;
    pageChangedAt = now;
    return;
  }
  if (!pageChangePending || now - pageChangedAt < settleTime) return;
  pageChangePending = false;
  if (history.IsModified()) {
    if (statusBar != nullptr) statusBar->SetText(0, Texts::Get(Texts::PageChangedOnDisk).GetBuffer());
    return;
  }
  ReloadPage();
}
