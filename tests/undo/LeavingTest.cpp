// Leaving unsaved edits: every way out of the page (Open, a drop, Recent, New,
// Reload, closing the window, Quit) asks "Save changes to …?" when there are
// edits, answered through wexo's message-box hook; Cancel keeps everything,
// Discard goes on, Save sends the File command and goes on once it saved. The
// page's file changing under unsaved edits is not read again.
#include <gtest/gtest.h>

#include <cstdlib>

#include <functional>
#include <memory>
#include <ostream>

#include "PageFolder.h"
#include "app/CommandHook.h"
#include "gui_panels/PanelTestSupport.h"

using namespace wexo::testing;

namespace {

const std::wstring plainTitle = L"Norvane X3DOM Editor 0.1";
const std::vector<size_t> firstTransform = {1, 0};

// Opens the folder's page.htm (no edits yet, so nothing is asked) and moves its
// first transform through the grid, so there is one unsaved edit.
void OpenAndEdit(VistrelMainFrame& frame, const PageFolder& folder) {
  ASSERT_TRUE(frame.OpenPage(folder.WideFile("page.htm")));
  ASSERT_TRUE(SelectItemAt(frame, firstTransform));
  const HWND grid = GridWindow(frame);
  ASSERT_TRUE(EditGridRow(grid, GridRowNamed(grid, L"Translation"), L"5, 6, 7"));
  ProcessPendingEvents();
  ASSERT_TRUE(frame.GetEditHistory().IsModified());
  ASSERT_TRUE(TakeMessageBoxRecords().empty());
}

void ExpectAsked(const std::wstring& file) {
  const std::vector<MessageBoxRecord> shown = TakeMessageBoxRecords();
  ASSERT_EQ(shown.size(), 1u) << "asked once";
  EXPECT_EQ(shown[0].title, L"Unsaved changes");
  EXPECT_EQ(shown[0].text, L"Save changes to " + file + L"?");
  EXPECT_EQ(shown[0].style & 0x0Fu, static_cast<UINT>(MB_YESNOCANCEL));
  EXPECT_EQ(shown[0].buttons, (std::vector<std::wstring>{L"Save", L"Discard", L"Cancel"}));
}

// The edit and the scene are as they were, and the title still has its mark.
void ExpectKept(VistrelMainFrame& frame, Scene* scene) {
  EXPECT_EQ(frame.GetScene(), scene);
  X3DNode* transform = NodeOfItem(frame, ItemAt(TreeWindow(frame), firstTransform));
  ASSERT_NE(transform, nullptr);
  EXPECT_EQ(transform->FindProperty(L"Translation")->w1.f, 5.0f);
  EXPECT_TRUE(frame.GetEditHistory().CanUndo());
  EXPECT_EQ(GetWindowTitle(FrameWindow(frame)).substr(0, 1), L"*");
}

// A new scene, with no history and no mark.
void ExpectWentOn(VistrelMainFrame& frame, Scene* scene) {
  EXPECT_NE(frame.GetScene(), scene);
  EXPECT_FALSE(frame.GetEditHistory().CanUndo());
  EXPECT_FALSE(frame.GetEditHistory().IsModified());
  EXPECT_NE(GetWindowTitle(FrameWindow(frame)).substr(0, 1), L"*");
}

struct LeavePath {
  const char* label;
  std::function<void(VistrelMainFrame& frame, const PageFolder& folder)> leave;
};

const LeavePath kLeavePaths[] = {
    {"OpenByChooser",
     [](VistrelMainFrame& frame, const PageFolder& folder) {
       SetFileDialogAutoAnswer(true, folder.WideFile("other.htm"));
       ASSERT_TRUE(ActivateMenuCommand(FrameWindow(frame), IDM_FILE_OPEN));
       SetFileDialogAutoAnswer(false);
       TakeFileDialogRecords();
     }},
    {"Drop",
     [](VistrelMainFrame& frame, const PageFolder& folder) {
       ASSERT_TRUE(DropFiles(FrameWindow(frame), {folder.WideFile("other.htm")}));
     }},
    {"Recent",  // page.htm was opened last, so it is the first entry
     [](VistrelMainFrame& frame, const PageFolder&) {
       ASSERT_TRUE(ActivateMenuCommand(FrameWindow(frame), IDM_FILE_RECENT_FIRST));
     }},
    {"New",
     [](VistrelMainFrame& frame, const PageFolder&) { ASSERT_TRUE(PressKeyChord(FrameWindow(frame), L"Ctrl+N")); }},
    {"Reload",
     [](VistrelMainFrame& frame, const PageFolder&) { ASSERT_TRUE(PressKeyChord(FrameWindow(frame), L"F5")); }},
};

void PrintTo(const LeavePath& path, std::ostream* os) { *os << path.label; }

class LeavingEdits : public ::testing::TestWithParam<LeavePath> {};

}  // namespace

// Cancel first, then the same way out again with Discard.
TEST_P(LeavingEdits, CancelKeepsTheSceneAndDiscardGoesOn) {
  PageFolder folder;
  PageFolder::WriteInPlace(folder.File("page.htm"), SpherePage(2));
  PageFolder::WriteInPlace(folder.File("other.htm"), SpherePage(1));
  RunViewer({{300, [&folder](VistrelMainFrame& frame) {
                OpenAndEdit(frame, folder);
                Scene* edited = frame.GetScene();
                SetMessageBoxAutoAnswer(true, IDCANCEL);
                GetParam().leave(frame, folder);
                ExpectAsked(L"page.htm");
                ExpectKept(frame, edited);

                SetMessageBoxAutoAnswer(true, IDNO);
                GetParam().leave(frame, folder);
                SetMessageBoxAutoAnswer(false);
                ExpectAsked(L"page.htm");
                ExpectWentOn(frame, edited);
              }}});
}

INSTANTIATE_TEST_SUITE_P(Paths, LeavingEdits, ::testing::ValuesIn(kLeavePaths),
                         [](const auto& info) { return std::string(info.param.label); });

// Without an edit (or with every edit undone) nothing is asked.
TEST(LeavingEdits, NothingIsAskedWithoutUnsavedEdits) {
  PageFolder folder;
  PageFolder::WriteInPlace(folder.File("page.htm"), SpherePage(2));
  RunViewer({{300, [&folder](VistrelMainFrame& frame) {
                SetMessageBoxAutoAnswer(true, IDCANCEL);
                Scene* start = frame.GetScene();
                ASSERT_TRUE(PressKeyChord(FrameWindow(frame), L"Ctrl+N"));
                EXPECT_NE(frame.GetScene(), start);
                OpenAndEdit(frame, folder);
                ASSERT_TRUE(PressKeyChord(FrameWindow(frame), L"Ctrl+Z"));
                Scene* undone = frame.GetScene();
                ASSERT_TRUE(PressKeyChord(FrameWindow(frame), L"F5"));
                EXPECT_NE(frame.GetScene(), undone);
                SetMessageBoxAutoAnswer(false);
                EXPECT_TRUE(TakeMessageBoxRecords().empty());
              }}});
}

// Closing the window and Quit: Cancel keeps the loop running, Discard ends it.
struct EndPath {
  const char* label;
  std::function<void(VistrelMainFrame& frame)> end;
};

const EndPath kEndPaths[] = {
    {"CloseWindow", [](VistrelMainFrame& frame) { ASSERT_TRUE(CloseWindow(FrameWindow(frame))); }},
    {"QuitItem", [](VistrelMainFrame& frame) { ASSERT_TRUE(ActivateMenuCommand(FrameWindow(frame), IDM_FILE_QUIT)); }},
    {"CtrlQ", [](VistrelMainFrame& frame) { ASSERT_TRUE(PressKeyChord(FrameWindow(frame), L"Ctrl+Q")); }},
};

void PrintTo(const EndPath& path, std::ostream* os) { *os << path.label; }

class EndingWithEdits : public ::testing::TestWithParam<EndPath> {};

TEST_P(EndingWithEdits, CancelKeepsTheWindowAndDiscardEndsTheLoop) {
  PageFolder folder;
  PageFolder::WriteInPlace(folder.File("page.htm"), SpherePage(2));
  auto edited = std::make_shared<Scene*>(nullptr);
  auto laterStepRan = std::make_shared<bool>(false);
  const ViewerRun run = RunViewer({{300,
                                    [&folder, edited](VistrelMainFrame& frame) {
                                      OpenAndEdit(frame, folder);
                                      *edited = frame.GetScene();
                                      SetMessageBoxAutoAnswer(true, IDCANCEL);
                                      GetParam().end(frame);
                                      ProcessPendingEvents();
                                      ExpectAsked(L"page.htm");
                                    }},
                                   {200,
                                    [edited](VistrelMainFrame& frame) {
                                      ExpectKept(frame, *edited);
                                      SetMessageBoxAutoAnswer(true, IDNO);
                                      GetParam().end(frame);
                                      ExpectAsked(L"page.htm");
                                    }},
                                   {500, [laterStepRan](VistrelMainFrame&) { *laterStepRan = true; }}});
  SetMessageBoxAutoAnswer(false);
  EXPECT_FALSE(run.quitByTest) << "the loop did not end";
  EXPECT_FALSE(*laterStepRan);
}

INSTANTIATE_TEST_SUITE_P(Paths, EndingWithEdits, ::testing::ValuesIn(kEndPaths),
                         [](const auto& info) { return std::string(info.param.label); });

namespace {

// A listener beside File › Save and Save As: it hears the command, and marks
// the scene saved when it is told to succeed (a new scene has no page the real
// command could write).
struct SaveStandIn {
  static VistrelMainFrame* frame;
  static bool succeeds;
  static std::vector<WPARAM> heard;
  static void Hear(WPARAM wParam) {
    if (wParam != IDM_FILE_SAVE && wParam != IDM_FILE_SAVE_AS) return;
    heard.push_back(wParam);
    if (succeeds && frame != nullptr) frame->MarkPageSaved();
  }
  SaveStandIn(VistrelMainFrame& shown, bool saves) {
    frame = &shown;
    succeeds = saves;
    heard.clear();
    CommandHook::beforeCommand = &SaveStandIn::Hear;
  }
  ~SaveStandIn() {
    CommandHook::beforeCommand = nullptr;
    frame = nullptr;
  }
};
VistrelMainFrame* SaveStandIn::frame = nullptr;
bool SaveStandIn::succeeds = false;
std::vector<WPARAM> SaveStandIn::heard;

}  // namespace

// Save sends File › Save for a page with a file, Save As for a new scene, and
// goes on only when the scene was saved.
TEST(LeavingEdits, SaveGoesOnOnlyOnceTheSceneIsSaved) {
  PageFolder folder;
  PageFolder::WriteInPlace(folder.File("page.htm"), SpherePage(2));
  RunViewer({{300, [&folder](VistrelMainFrame& frame) {
                OpenAndEdit(frame, folder);
                Scene* edited = frame.GetScene();
                SetMessageBoxAutoAnswer(true, IDYES);
                {
                  // The save itself fails, as on a full disk.
                  SaveStandIn failing(frame, false);
                  ::setenv("VISTREL_TEST_SAVE_FAULT", "write", 1);
                  ASSERT_TRUE(PressKeyChord(FrameWindow(frame), L"F5"));
                  ::unsetenv("VISTREL_TEST_SAVE_FAULT");
                  EXPECT_EQ(SaveStandIn::heard, std::vector<WPARAM>{IDM_FILE_SAVE});
                }
                ExpectAsked(L"page.htm");
                ExpectKept(frame, edited);
                {
                  SaveStandIn saving(frame, true);
                  ASSERT_TRUE(PressKeyChord(FrameWindow(frame), L"F5"));
                  EXPECT_EQ(SaveStandIn::heard, std::vector<WPARAM>{IDM_FILE_SAVE});
                }
                ExpectAsked(L"page.htm");
                ExpectWentOn(frame, edited);

                // A new scene has no file yet: it is saved as, and named as untitled.
                ASSERT_TRUE(PressKeyChord(FrameWindow(frame), L"Ctrl+N"));
                ASSERT_TRUE(SelectItemAt(frame, StartPagePath::world));
                const HWND grid = GridWindow(frame);
                ASSERT_TRUE(EditGridRow(grid, GridRowNamed(grid, L"AmbientModel"), L"(1, 2, 3)"));
                Scene* fresh = frame.GetScene();
                {
                  SaveStandIn saving(frame, true);
                  ASSERT_TRUE(PressKeyChord(FrameWindow(frame), L"Ctrl+N"));
                  EXPECT_EQ(SaveStandIn::heard, std::vector<WPARAM>{IDM_FILE_SAVE_AS});
                }
                SetMessageBoxAutoAnswer(false);
                ExpectAsked(L"Untitled");
                EXPECT_NE(frame.GetScene(), fresh);
              }}});
}

// The page's file written by another program while there are unsaved edits:
// the edits stay, the status bar says the file changed, Reload asks.
TEST(LeavingEdits, APageChangedOnDiskIsNotReadOverUnsavedEdits) {
  PageFolder folder;
  const std::string file = folder.File("page.htm");
  PageFolder::WriteInPlace(file, SpherePage(2));
  auto edited = std::make_shared<Scene*>(nullptr);
  auto reads = std::make_shared<int>(0);
  RunViewer({{300,
              [&folder, &file, edited, reads](VistrelMainFrame& frame) {
                OpenAndEdit(frame, folder);
                *edited = frame.GetScene();
                *reads = frame.GetReloadCount();
                PageFolder::WriteInPlace(file, SpherePage(3));
              }},
             {1000, [edited, reads](VistrelMainFrame& frame) {
                EXPECT_EQ(frame.GetReloadCount(), *reads);
                ExpectKept(frame, *edited);
                EXPECT_EQ(GetStatusText(FrameWindow(frame), 0), L"The page changed on disk; Reload reads it.");
                SetMessageBoxAutoAnswer(true, IDNO);
                ASSERT_TRUE(PressKeyChord(FrameWindow(frame), L"F5"));
                SetMessageBoxAutoAnswer(false);
                ExpectAsked(L"page.htm");
                ExpectWentOn(frame, *edited);
                EXPECT_EQ(frame.GetReloadCount(), *reads + 1);
              }}});
}
