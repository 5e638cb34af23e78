// File › Save (Ctrl+S) and Save As (Ctrl+Shift+S): the grid's edit lands in
// the page and nothing else changes; a page changed on disk is overwritten
// only when the user says so; the World's settings are reported as not saved.
#include <gtest/gtest.h>

#include "PageFiles.h"
#include "PageFolder.h"
#include "PanelTestSupport.h"
#include "wexo/utf8.h"

using namespace wexo::testing;

namespace {

// Arms the dialog's answer before the command, because the dialog comes up while the command runs.
// Draining the records at the end leaves this dialog out of later counts: SavePageAs expects
// exactly one record after its own chooser.
void OpenByDialog(VistrelMainFrame& frame, const std::wstring& path) {
  SetFileDialogAutoAnswer(true, path);
  ASSERT_TRUE(ActivateMenuCommand(FrameWindow(frame), IDM_FILE_OPEN));
  SetFileDialogAutoAnswer(false);
  TakeFileDialogRecords();
}

// The first sphere's material made blue through its grid row.
void EditFirstMaterial(VistrelMainFrame& frame) {
  // The path is one index per tree level. The World settings test selects {0}, so the scene hangs
  // under the second top-level item.
  ASSERT_TRUE(SelectItemAt(frame, {1, 0, 0, 0, 0}));
  const HWND grid = GridWindow(frame);
  // The grid takes colour parts from 0 to 255 while the page stores 0 to 1, so (0, 0, 255) here
  // must reach the file as "0 0 1".
  ASSERT_TRUE(EditGridRow(grid, GridRowNamed(grid, L"DiffuseColor"), L"(0, 0, 255)"));
  ProcessPendingEvents();
}

const std::string kOriginal = SpherePage(2);
const std::string kBlueFirst = [] {
  std::string page = SpherePage(2);
  // Only the first match is replaced, which leaves any later sphere of the same colour red. The 11
  // is the length of "0.9 0.1 0.1". If SpherePage stopped writing that text, find would give npos
  // and replace would throw while the statics are being built, before any test runs.
  page.replace(page.find("0.9 0.1 0.1"), 11, "0 0 1");
  return page;
}();

struct SaveRoute {
  const char* name;
  std::function<void(HWND frame)> save;
};

// Each name becomes the test's suffix, as in Routes/SavePage.WritesTheGridsEditIntoThePage/CtrlS,
// so names must be unique and hold only letters, digits and underscores. The lambdas return void,
// as ASSERT_TRUE requires.
const SaveRoute kSaveRoutes[] = {
    {"MenuItem", [](HWND w) { ASSERT_TRUE(ActivateMenuCommand(w, IDM_FILE_SAVE)); }},
    {"CtrlS", [](HWND w) { ASSERT_TRUE(PressKeyChord(w, L"Ctrl+S")); }},
};

class SavePage : public ::testing::TestWithParam<SaveRoute> {};

TEST_P(SavePage, WritesTheGridsEditIntoThePage) {
  PageFolder folder;
  PageFolder::WriteInPlace(folder.File("two.htm"), kOriginal);
  // Lives outside the lambdas because the first step sets it and the second compares against it.
  int readsBefore = 0;
  RunViewer({{300,
              [&](VistrelMainFrame& frame) {
                OpenByDialog(frame, folder.WideFile("two.htm"));
                EditFirstMaterial(frame);
                // Taken after the open, so the read that loaded the page is already counted and a
                // rise seen later can only come from after this point.
                readsBefore = frame.GetReloadCount();
                // rfind with position 0 matches only at the very start, so 0 means the title
                // begins with the star. The same call after the save must give something else.
                EXPECT_EQ(GetWindowTitle(FrameWindow(frame)).rfind(L"*", 0), 0u);  // modified
                GetParam().save(FrameWindow(frame));
                ProcessPendingEvents();
                // Compares the whole file, so a changed line ending or reformatted attribute
                // anywhere in the page fails too.
                EXPECT_EQ(ReadFileBytes(folder.File("two.htm")), kBlueFirst);
                EXPECT_EQ(GetStatusText(FrameWindow(frame), 0), L"Saved two.htm.");
                // The page now holds the scene: no mark, nothing to ask on leaving.
                EXPECT_NE(GetWindowTitle(FrameWindow(frame)).rfind(L"*", 0), 0u);
                EXPECT_FALSE(frame.GetEditHistory().IsModified());
              }},
             // Its own write is not taken for a change to follow.
             {600, [&](VistrelMainFrame& frame) {
                // Checked in the later step, since a reload set off by the save need not have
                // happened by the end of the first one.
                EXPECT_EQ(frame.GetReloadCount(), readsBefore);
                // A second save with nothing edited since writes the same bytes.
                GetParam().save(FrameWindow(frame));
                EXPECT_EQ(ReadFileBytes(folder.File("two.htm")), kBlueFirst);
              }}});
}

INSTANTIATE_TEST_SUITE_P(Routes, SavePage, ::testing::ValuesIn(kSaveRoutes),
                         [](const auto& info) { return std::string(info.param.name); });

// Leaving a page with edits and answering Save writes them, then goes on.
TEST(SaveBeforeLeaving, WritesThePageAndGoesOn) {
  PageFolder folder;
  PageFolder::WriteInPlace(folder.File("two.htm"), kOriginal);
  RunViewer({{300, [&](VistrelMainFrame& frame) {
                OpenByDialog(frame, folder.WideFile("two.htm"));
                EditFirstMaterial(frame);
                // Must be set before the New command, which asks its question before it returns.
                SetMessageBoxAutoAnswer(true, IDYES);
                ASSERT_TRUE(ActivateMenuCommand(FrameWindow(frame), IDM_FILE_NEW));
                SetMessageBoxAutoAnswer(false);
                ProcessPendingEvents();
                // One record means the user was asked once, and that the save itself raised no
                // second question.
                EXPECT_EQ(TakeMessageBoxRecords().size(), 1u);
                EXPECT_EQ(ReadFileBytes(folder.File("two.htm")), kBlueFirst);
                EXPECT_FALSE(frame.GetEditHistory().IsModified());
                EXPECT_TRUE(frame.GetPagePath().empty());  // the new scene, not the page
              }}});
}

TEST(SavePageAs, WritesANewFileAndFollowsIt) {
  PageFolder folder;
  PageFolder::WriteInPlace(folder.File("two.htm"), kOriginal);
  RunViewer({{300, [&](VistrelMainFrame& frame) {
                OpenByDialog(frame, folder.WideFile("two.htm"));
                EditFirstMaterial(frame);
                SetFileDialogAutoAnswer(true, folder.WideFile("copy.htm"));
                ASSERT_TRUE(PressKeyChord(FrameWindow(frame), L"Ctrl+Shift+S"));
                SetFileDialogAutoAnswer(false);
                // Taking the records also proves the chord opened a chooser; without one the size
                // would be 0 and shown[0] out of range, hence the ASSERT below.
                const std::vector<FileDialogRecord> shown = TakeFileDialogRecords();
                ASSERT_EQ(shown.size(), 1u);
                EXPECT_EQ(shown[0].title, L"Save the page as");
                // The chooser starts in the open page's folder. Path() is UTF-8 and the record is
                // wide, so it is decoded before comparing.
                EXPECT_EQ(shown[0].folder, wexo::utf8::Decode(folder.Path()));
                EXPECT_EQ(ReadFileBytes(folder.File("copy.htm")), kBlueFirst);
                EXPECT_EQ(ReadFileBytes(folder.File("two.htm")), kOriginal);
                EXPECT_EQ(frame.GetPagePath(), folder.WideFile("copy.htm"));
                // A cancelled chooser writes nothing.
                SetFileDialogAutoAnswer(true, L"");
                ASSERT_TRUE(ActivateMenuCommand(FrameWindow(frame), IDM_FILE_SAVE_AS));
                SetFileDialogAutoAnswer(false);
                TakeFileDialogRecords();
                // The text of the earlier save still stands, so cancelling reports neither a save
                // nor a failure.
                EXPECT_EQ(GetStatusText(FrameWindow(frame), 0), L"Saved copy.htm.");
              }}});
}

TEST(SavePageChangedOnDisk, IsOverwrittenOnlyWhenTheUserSaysYes) {
  PageFolder folder;
  PageFolder::WriteInPlace(folder.File("two.htm"), kOriginal);
  // Has to differ from both kOriginal and kBlueFirst, so that the bytes on disk tell whose write
  // came last.
  const std::string theirs = SpherePage(3);
  RunViewer({{300, [&](VistrelMainFrame& frame) {
                OpenByDialog(frame, folder.WideFile("two.htm"));
                EditFirstMaterial(frame);
                // Written after the page was opened and edited, so the viewer holds unsaved work
                // based on bytes the disk no longer has.
                PageFolder::WriteInPlace(folder.File("two.htm"), theirs);
                SetMessageBoxAutoAnswer(true, IDNO);
                ASSERT_TRUE(PressKeyChord(FrameWindow(frame), L"Ctrl+S"));
                // Taking empties the list, which is why the count after the second save is again 1
                // and not 2.
                std::vector<MessageBoxRecord> asked = TakeMessageBoxRecords();
                ASSERT_EQ(asked.size(), 1u);
                EXPECT_EQ(asked[0].text, L"two.htm changed on disk since it was read.\n"
                                         L"Overwrite it with the edited page?");
                EXPECT_EQ(ReadFileBytes(folder.File("two.htm")), theirs);
                EXPECT_NE(GetStatusText(FrameWindow(frame), 0).find(L"Cannot save"), std::wstring::npos);

                // Answering No kept the edit and did not accept the disk's version, so the next
                // save has to ask again.
                SetMessageBoxAutoAnswer(true, IDYES);
                ASSERT_TRUE(PressKeyChord(FrameWindow(frame), L"Ctrl+S"));
                SetMessageBoxAutoAnswer(false);
                EXPECT_EQ(TakeMessageBoxRecords().size(), 1u);
                // Yes writes the page as first read plus the edit. Nothing of theirs is merged in.
                EXPECT_EQ(ReadFileBytes(folder.File("two.htm")), kBlueFirst);
              }}});
}

TEST(SavePageWorldSettings, AreReportedAsNotSaved) {
  PageFolder folder;
  PageFolder::WriteInPlace(folder.File("two.htm"), kOriginal);
  RunViewer({{300, [&](VistrelMainFrame& frame) {
                OpenByDialog(frame, folder.WideFile("two.htm"));
                ASSERT_TRUE(SelectItemAt(frame, {0}));
                const HWND grid = GridWindow(frame);
                // This is the only edit made, so the page has nothing to take over and its bytes
                // must stay equal to kOriginal after the save.
                ASSERT_TRUE(EditGridRow(grid, GridRowNamed(grid, L"AmbientModel"), L"(0, 0, 0)"));
                ASSERT_TRUE(PressKeyChord(FrameWindow(frame), L"Ctrl+S"));
                EXPECT_EQ(GetStatusText(FrameWindow(frame), 0),
                          L"Saved two.htm. Not saved, the page has no attribute for: AmbientModel (World).");
                EXPECT_EQ(ReadFileBytes(folder.File("two.htm")), kOriginal);
                // Said once: the next save has nothing more to report.
                ASSERT_TRUE(PressKeyChord(FrameWindow(frame), L"Ctrl+S"));
                EXPECT_EQ(GetStatusText(FrameWindow(frame), 0), L"Saved two.htm.");
              }}});
}

}  // namespace
