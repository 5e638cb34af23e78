// Opening pages in the running viewer through the real widgets and the real
// file system: the chooser (answered by wexo's test hook), a drop, the Recent
// list, File › New and Reload, and refused or damaged pages.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "ConsoleCapture.h"
#include "PageFolder.h"
#include "Wexo_Wrapper/PathEx.h"
#include "X3D/NodeChildren.h"
#include "render/Textures.h"
#include "support/ViewerSession.h"
#include "wexo/utf8.h"

using namespace wexo::testing;

namespace {

// The whole title while no page is open. An open page puts its file name and a dash in front, as
// in "two.htm — " followed by this text.
const std::wstring plainTitle = L"Norvane X3DOM Editor 0.1";

// Counts the node itself and everything below it, at any depth, so shapes inside transforms are
// included. Null counts as 0.
int CountShapes(X3DNode* node) {
  if (node == nullptr) return 0;
  int count = dynamic_cast<Shape*>(node) != nullptr ? 1 : 0;
  SceneGraph::ForEachChild(*node, [&count](X3DNode& child) { count += CountShapes(&child); });
  return count;
}

HWND TreeWindow(VistrelMainFrame& frame) { return frame.GetTreeView()->GetHWnd(); }

// The texts of the tree's roots: "World" and "Scene" after every fill.
std::vector<std::wstring> RootTexts(VistrelMainFrame& frame) {
  std::vector<std::wstring> texts;
  for (HTREEITEM root : GetTreeRoots(TreeWindow(frame))) texts.push_back(GetTreeItem(TreeWindow(frame), root).text);
  return texts;
}

// Answers the chooser with path and opens it through File › Open.
void OpenByDialog(VistrelMainFrame& frame, const std::wstring& path) {
  // The order matters: the answer must be in place before the command opens the chooser. Taking
  // the records at the end throws this dialog's away, so a later look at them sees only its own.
  // ASSERT_TRUE returns from the function, which is why this helper is void.
  SetFileDialogAutoAnswer(true, path);
  ASSERT_TRUE(ActivateMenuCommand(FrameWindow(frame), IDM_FILE_OPEN));
  SetFileDialogAutoAnswer(false);
  TakeFileDialogRecords();
}

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string, so a comparison with an expected list fails rather than throws.
std::string ReadFile(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

// Looks at one category only, so the same words printed as plain output do not pass for an error.
bool HasLineWith(const ConsoleCapture& console, const std::wstring& fragment, int category) {
  for (const std::wstring& text : console.Texts(category)) {
    if (text.find(fragment) != std::wstring::npos) return true;
  }
  return false;
}

// One way for the user to reach the chooser. open returns nothing because the routes use
// ASSERT_TRUE, which needs a void function.
struct OpenRoute {
  const char* name;
  std::function<void(HWND frame)> open;  // with the chooser's answer already set
};

const OpenRoute kOpenRoutes[] = {
    {"MenuItem", [](HWND w) { ASSERT_TRUE(ActivateMenuCommand(w, IDM_FILE_OPEN)); }},
    {"ToolBarButton", [](HWND w) { ASSERT_TRUE(ClickToolButton(w, IDM_FILE_OPEN)); }},
    {"CtrlO", [](HWND w) { ASSERT_TRUE(PressKeyChord(w, L"Ctrl+O")); }},
};

class OpenByChooser : public ::testing::TestWithParam<OpenRoute> {};

// Two steps on the same frame: the first opens a page and checks everything that follows from it,
// the second relies on that page still being open and cancels the chooser.
TEST_P(OpenByChooser, ReplacesTheSceneAndShowsThePageInTheTitle) {
  PageFolder folder;
  PageFolder::WriteInPlace(folder.File("two.htm"), SpherePage(2));
  const std::wstring page = folder.WideFile("two.htm");
  RunViewer({{300, [&](VistrelMainFrame& frame) {
                EXPECT_EQ(GetWindowTitle(FrameWindow(frame)), plainTitle);
                // Drops records left from before, so that the single record expected below belongs
                // to this route.
                TakeFileDialogRecords();
                SetFileDialogAutoAnswer(true, page);
                GetParam().open(FrameWindow(frame));
                SetFileDialogAutoAnswer(false);
                ProcessPendingEvents();
                const std::vector<FileDialogRecord> shown = TakeFileDialogRecords();
                // An assertion, not an expectation, because shown[0] is read next. It also catches
                // a route that opens the chooser twice.
                ASSERT_EQ(shown.size(), 1u);
                // Started in the start page's folder, offering pages and every file.
                EXPECT_EQ(shown[0].folder, PathEx::GetModulePath().GetBuffer() + std::wstring(L"/Resources"));
                EXPECT_NE(shown[0].filter.find(L"*.htm;*.html;*.xhtml"), std::wstring::npos) << shown[0].filter;
                EXPECT_NE(shown[0].filter.find(L"All files|*"), std::wstring::npos) << shown[0].filter;

                EXPECT_EQ(frame.GetPagePath(), page);
                EXPECT_EQ(CountShapes(frame.GetScene()), 2);
                EXPECT_EQ(GetWindowTitle(FrameWindow(frame)), L"two.htm \u2014 " + plainTitle);
                EXPECT_EQ(RootTexts(frame), (std::vector<std::wstring>{L"World", L"Scene"}));
                // The World is selected, bold, and listed in the grid.
                const HTREEITEM selected = GetTreeSelection(TreeWindow(frame));
                EXPECT_EQ(GetTreeItem(TreeWindow(frame), selected).text, L"World");
                EXPECT_TRUE(GetTreeItem(TreeWindow(frame), selected).bold);
              }},
             // The next open starts in the open page's folder.
             {50, [&](VistrelMainFrame& frame) {
                SetFileDialogAutoAnswer(true, L"");  // cancelled
                GetParam().open(FrameWindow(frame));
                SetFileDialogAutoAnswer(false);
                const std::vector<FileDialogRecord> shown = TakeFileDialogRecords();
                ASSERT_EQ(shown.size(), 1u);
                EXPECT_EQ(shown[0].folder, wexo::utf8::Decode(folder.Path()));
                EXPECT_EQ(CountShapes(frame.GetScene()), 2);  // a cancelled chooser changes nothing
              }}});
}

INSTANTIATE_TEST_SUITE_P(Routes, OpenByChooser, ::testing::ValuesIn(kOpenRoutes),
                         [](const auto& info) { return std::string(info.param.name); });

// The drop goes straight to the page without the chooser. The name ends in .html, where most of
// the other tests use .htm.
TEST(OpenPage, ADroppedFileIsOpened) {
  PageFolder folder;
  PageFolder::WriteInPlace(folder.File("dropped.html"), SpherePage(3));
  RunViewer({{300, [&](VistrelMainFrame& frame) {
                ASSERT_TRUE(DropFiles(FrameWindow(frame), {folder.WideFile("dropped.html")}));
                EXPECT_EQ(CountShapes(frame.GetScene()), 3);
                EXPECT_EQ(GetWindowTitle(FrameWindow(frame)), L"dropped.html \u2014 " + plainTitle);
              }}});
}

TEST(OpenPage, TheRecentListKeepsTheLastPagesNewestFirstAndOpensThem) {
  PageFolder folder;
  // Page i holds i spheres, so the number of shapes alone tells which page is shown: 7 shapes can
  // only be 7.htm.
  for (int i = 1; i <= 9; ++i) PageFolder::WriteInPlace(folder.File(std::to_string(i) + ".htm"), SpherePage(i));
  RunViewer({{300, [&](VistrelMainFrame& frame) {
                EXPECT_FALSE(GetMenuItem(FrameWindow(frame), IDM_FILE_RECENT).enabled);  // nothing opened yet
                for (int i = 1; i <= 9; ++i) OpenByDialog(frame, folder.WideFile(std::to_string(i) + ".htm"));
                EXPECT_TRUE(GetMenuItem(FrameWindow(frame), IDM_FILE_RECENT).enabled);
                // Eight entries, 9.htm first; 1.htm has dropped off.
                EXPECT_EQ(GetMenuItem(FrameWindow(frame), IDM_FILE_RECENT_FIRST).text,
                          L"&1 " + folder.WideFile("9.htm"));
                // Opening 1 to 9 in order leaves 9, 8, 7, 6, 5, 4, 3, 2, so the eighth and last
                // entry is 2.htm. The command after it must not exist, which fixes the length at
                // eight.
                EXPECT_EQ(GetMenuItem(FrameWindow(frame), IDM_FILE_RECENT_LAST).text,
                          L"&8 " + folder.WideFile("2.htm"));
                EXPECT_FALSE(GetMenuItem(FrameWindow(frame), IDM_FILE_RECENT_LAST + 1).found);
                // The third entry, 7.htm, opens and moves to the front.
                ASSERT_TRUE(ActivateMenuCommand(FrameWindow(frame), IDM_FILE_RECENT_FIRST + 2));
                EXPECT_EQ(CountShapes(frame.GetScene()), 7);
                EXPECT_EQ(GetMenuItem(FrameWindow(frame), IDM_FILE_RECENT_FIRST).text,
                          L"&1 " + folder.WideFile("7.htm"));
              }}});
  // The file is read after the run has ended, one path on each line, newest first. 7 has moved
  // from third place to first and is not listed twice, so there are still eight lines and 2.htm
  // stays.
  std::string expected;
  for (int i : {7, 9, 8, 6, 5, 4, 3, 2}) expected += folder.File(std::to_string(i) + ".htm") + "\n";
  EXPECT_EQ(ReadFile(folder.RecentFile()), expected);
}

// Both runs use the same folder, so the list written by hand before each of them is what that run
// starts with.
TEST(OpenPage, ARecentListFromAnEarlierRunIsShownAndADamagedOneIgnored) {
  PageFolder folder;
  PageFolder::WriteInPlace(folder.File("a.htm"), SpherePage(1));
  // No viewer has run in this folder yet, so the directory of the list has to be made before the
  // file can be written.
  std::filesystem::create_directories(folder.Path() + "/config/vistrel");
  PageFolder::WriteInPlace(folder.RecentFile(), folder.File("a.htm") + "\n");
  RunViewer({{300, [&](VistrelMainFrame& frame) {
    EXPECT_EQ(GetMenuItem(FrameWindow(frame), IDM_FILE_RECENT_FIRST).text, L"&1 " + folder.WideFile("a.htm"));
    ASSERT_TRUE(ActivateMenuCommand(FrameWindow(frame), IDM_FILE_RECENT_FIRST));
    EXPECT_EQ(CountShapes(frame.GetScene()), 1);
  }}});
  // The length is given because the text contains a zero byte, at which the plain constructor
  // would stop: 11 characters up to and including the line break, then the two control bytes, 13
  // in all.
  PageFolder::WriteInPlace(folder.RecentFile(), std::string("not a path\n\0\x01", 13));
  RunViewer({{300, [&](VistrelMainFrame& frame) {
    EXPECT_FALSE(GetMenuItem(FrameWindow(frame), IDM_FILE_RECENT_FIRST).found);
    EXPECT_FALSE(GetMenuItem(FrameWindow(frame), IDM_FILE_RECENT).enabled);
  }}});
}

// Files that cannot be opened: the scene shown before stays, whole.
struct RefusedCase {
  const char* name;
  // A function and not a fixed path, because the folder exists only once the test runs; it also
  // prepares whatever has to be at that path.
  std::function<std::string(PageFolder&)> make;  // answers the path to open
  const wchar_t* reason;
};

// The reasons are the ends of the messages, compared word for word. Missing creates nothing, so
// the path leads nowhere; the other two put something there that cannot be read as a file.
const RefusedCase kRefusedCases[] = {
    {"Missing", [](PageFolder& f) { return f.File("missing.htm"); }, L"No such file or directory"},
    {"Directory",
     [](PageFolder& f) {
       std::filesystem::create_directory(f.File("folder.htm"));
       return f.File("folder.htm");
     },
     L"it is a directory"},
    {"Unreadable",
     [](PageFolder& f) {
       PageFolder::WriteInPlace(f.File("secret.htm"), SpherePage(1));
       // The mode is taken away only after writing, since writing the page needs it.
       chmod(f.File("secret.htm").c_str(), 0);
       return f.File("secret.htm");
     },
     L"Permission denied"},
};

class RefusedOpen : public ::testing::TestWithParam<RefusedCase> {};

// A good page is opened first, so there is something to lose: scene, path, title and recent list
// must all still be that page's after the refusal.
TEST_P(RefusedOpen, KeepsTheShownSceneAndSaysWhy) {
  PageFolder folder;
  PageFolder::WriteInPlace(folder.File("shown.htm"), SpherePage(2));
  const std::string refused = GetParam().make(folder);
  // Root passes permission checks, so the file would open and the case would prove nothing.
  // access() asks whether this user can read it, and the test is skipped before any viewer is
  // started.
  if (std::string(GetParam().name) == "Unreadable" && access(refused.c_str(), R_OK) == 0) {
    GTEST_SKIP() << "this user reads files whatever their mode (root); the process test covers it as nobody";
  }
  // Created before the run so that it sees the error line, and read after the run has ended.
  ConsoleCapture console;
  RunViewer({{300, [&](VistrelMainFrame& frame) {
                OpenByDialog(frame, folder.WideFile("shown.htm"));
                Scene* shown = frame.GetScene();
                ASSERT_EQ(CountShapes(shown), 2);
                OpenByDialog(frame, wexo::utf8::Decode(refused));
                // The same pointer, not just the same number of shapes: a refused page must not
                // even cause the old one to be built again.
                EXPECT_EQ(frame.GetScene(), shown);
                EXPECT_EQ(CountShapes(frame.GetScene()), 2);
                EXPECT_EQ(frame.GetPagePath(), folder.WideFile("shown.htm"));
                EXPECT_EQ(GetWindowTitle(FrameWindow(frame)), L"shown.htm \u2014 " + plainTitle);
                EXPECT_EQ(GetStatusText(FrameWindow(frame), 0),
                          L"Cannot open " + wexo::utf8::Decode(refused) + L": " + GetParam().reason);
              }},
             // Still usable: the next open works.
             {50, [&](VistrelMainFrame& frame) {
                ASSERT_TRUE(DropFiles(FrameWindow(frame), {folder.WideFile("shown.htm")}));
                EXPECT_EQ(CountShapes(frame.GetScene()), 2);
              }}});
  EXPECT_TRUE(HasLineWith(console, L"'" + wexo::utf8::Decode(refused) + L"': " + GetParam().reason,
                          WEXO_CONSOLE_ERROR));
  // The recent list names only pages that were opened.
  EXPECT_EQ(ReadFile(folder.RecentFile()), folder.File("shown.htm") + "\n");
}

INSTANTIATE_TEST_SUITE_P(Files, RefusedOpen, ::testing::ValuesIn(kRefusedCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Files that open but are no good page: what was read replaces the scene.
struct DamagedCase {
  const char* name;
  std::string bytes;
  int shapes;  // what the reader makes of it
};

// The first case holds a sphere, a box and a cone, each in its own shape, and all 3 must survive
// the stray end tag in the middle one. The other two contain no scene at all, so they give 0
// shapes but still count as opened.
const DamagedCase kDamagedCases[] = {
    // Not well-formed XML: read again as HTML, which passes over the stray end tag.
    {"XmlErrorInTheMiddle",
     "<html><body><x3d><scene><shape><sphere></sphere></shape>\n<shape><box></cone></shape>"
     "<shape><cone></cone></shape></scene></x3d></body></html>",
     3},
    {"Empty", "", 0},
    {"NotHtml", "\x89PNG\r\n\x1a\n this is no page at all", 0},
};

class DamagedPage : public ::testing::TestWithParam<DamagedCase> {};

// Unlike a refused file, a damaged one becomes the open page: its path is taken and the 2 shapes
// of good.htm are gone. Opening good.htm once more brings them back, which shows that nothing of
// the damaged page lingers.
TEST_P(DamagedPage, ReplacesTheSceneWithWhatWasReadAndTheWindowStaysUsable) {
  PageFolder folder;
  PageFolder::WriteInPlace(folder.File("good.htm"), SpherePage(2));
  PageFolder::WriteInPlace(folder.File("bad.htm"), GetParam().bytes);
  const ViewerRun run = RunViewer({{300, [&](VistrelMainFrame& frame) {
                                      OpenByDialog(frame, folder.WideFile("good.htm"));
                                      OpenByDialog(frame, folder.WideFile("bad.htm"));
                                      EXPECT_EQ(frame.GetPagePath(), folder.WideFile("bad.htm"));
                                      if (GetParam().shapes >= 0) {
                                        EXPECT_EQ(CountShapes(frame.GetScene()), GetParam().shapes);
                                      } else {
                                        EXPECT_LE(CountShapes(frame.GetScene()), 2);
                                      }
                                      EXPECT_EQ(RootTexts(frame), (std::vector<std::wstring>{L"World", L"Scene"}));
                                      // Reload and another open still work.
                                      ASSERT_TRUE(PressKeyChord(FrameWindow(frame), L"F5"));
                                      OpenByDialog(frame, folder.WideFile("good.htm"));
                                      EXPECT_EQ(CountShapes(frame.GetScene()), 2);
                                    }}});
  // The live allocations before and after the run must match, so what was built from the damaged
  // page has to be freed too.
  EXPECT_EQ(run.trackedAfter, run.trackedBefore);
}

INSTANTIATE_TEST_SUITE_P(Files, DamagedPage, ::testing::ValuesIn(kDamagedCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Even rounds open the page with 12 spheres and odd ones the page with 1. Round 1 and round 19,
// the last, both end on one.htm, so their allocation counts can be compared directly.
TEST(OpenPage, TwentyOpensInARowLeaveNothingBehind) {
  PageFolder folder;
  PageFolder::WriteInPlace(folder.File("one.htm"), SpherePage(1));
  PageFolder::WriteInPlace(folder.File("many.htm"), SpherePage(12));
  const ViewerRun run = RunViewer({{300, [&](VistrelMainFrame& frame) {
                                      size_t liveAfterSecond = 0;
                                      for (int i = 0; i < 20; ++i) {
                                        OpenByDialog(frame, folder.WideFile(i % 2 == 0 ? "many.htm" : "one.htm"));
                                        ProcessPendingEvents();
                                        // Measured after the second open, not at the start: by
                                        // then the start page is gone and one.htm is shown, the
                                        // same state as at the end. A scene kept alive in any of
                                        // the 18 later rounds would raise the final count.
                                        if (i == 1) liveAfterSecond = CMemoryTracker_GetLiveCount();
                                      }
                                      EXPECT_EQ(CountShapes(frame.GetScene()), 1);
                                      // Each replaced scene was freed at once, not only at exit.
                                      EXPECT_EQ(CMemoryTracker_GetLiveCount(), liveAfterSecond);
                                    }},
                                   {200, [](VistrelMainFrame&) {}}});  // frames of the last page
  EXPECT_EQ(run.trackedAfter, run.trackedBefore);
}

// The zoom belongs to the World and not to the Scene, so the 2.0 set before New must still be
// there afterwards, while page path and title go back to those of a window without a page.
TEST(OpenPage, NewShowsAnEmptySceneAndKeepsTheWorld) {
  RunViewer({{300, [](VistrelMainFrame& frame) {
                ASSERT_TRUE(ActivateMenuCommand(FrameWindow(frame), IDM_VIEW_ZOOMIN));
                ASSERT_TRUE(ClickToolButton(FrameWindow(frame), IDM_FILE_NEW));
                EXPECT_EQ(CountShapes(frame.GetScene()), 0);
                EXPECT_EQ(frame.GetWorld().GetZoom(), 2.0f);
                EXPECT_EQ(RootTexts(frame), (std::vector<std::wstring>{L"World", L"Scene"}));
                EXPECT_TRUE(frame.GetPagePath().empty());
                EXPECT_EQ(GetWindowTitle(FrameWindow(frame)), plainTitle);
                ASSERT_TRUE(PressKeyChord(FrameWindow(frame), L"F5"));  // nothing to read again
                EXPECT_EQ(CountShapes(frame.GetScene()), 0);
              }}});
}

// The same bitmap is named in three ways: relative to the page, by absolute path and as a file
// URL. Each must load without an error in the console.
TEST(OpenPage, TexturesAreFoundBesideThePage) {
  PageFolder folder;
  PageFolder::WriteInPlace(folder.File("tiles.bmp"), TinyBitmap());
  PageFolder::WriteInPlace(folder.File("textured.htm"), TexturedPage("tiles.bmp"));
  PageFolder::WriteInPlace(folder.File("absolute.htm"), TexturedPage(folder.File("tiles.bmp")));
  PageFolder::WriteInPlace(folder.File("url.htm"), TexturedPage("file://" + folder.File("tiles.bmp")));
  ConsoleCapture console;
  std::vector<size_t> counts;
  // page is captured by value because the step runs after this lambda has returned and its
  // parameter is gone; frame comes from the run, and folder lives as long as the test.
  auto open = [&](const char* page) {
    return ViewerStep{50, [&, page](VistrelMainFrame& frame) { OpenByDialog(frame, folder.WideFile(page)); }};
  };
  auto count = [&]() {
    // The 300 ms leave time for frames of the new page to be drawn before the textures are
    // counted.
    return ViewerStep{300, [&](VistrelMainFrame&) { counts.push_back(OpenGL::GetTextureCount()); }};
  };
  RunViewer({{300, [&](VistrelMainFrame&) { counts.push_back(OpenGL::GetTextureCount()); }},  // the start page's
             open("textured.htm"), count(), open("absolute.htm"), count(), open("url.htm"), count()});
  // One count for the start page and one for each page opened. Staying at 1 means the texture of
  // the replaced page was released; the console check below rules out that a new one failed to
  // load.
  EXPECT_EQ(counts, (std::vector<size_t>{1, 1, 1, 1}));
  EXPECT_FALSE(HasLineWith(console, L"texture", WEXO_CONSOLE_ERROR));
}

// The second step is a tripwire: it runs only if the viewer is still alive 2 seconds after the
// key. quitByTest must be false, so the run ended through Ctrl+Q and not because the test closed
// the window.
TEST(OpenPage, CtrlQQuits) {
  const ViewerRun run = RunViewer({{300, [](VistrelMainFrame& frame) {
                                      ASSERT_TRUE(PressKeyChord(FrameWindow(frame), L"Ctrl+Q"));
                                    }},
                                   {2000, [](VistrelMainFrame&) { ADD_FAILURE() << "still running after Ctrl+Q"; }}});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_FALSE(run.quitByTest);
}

}  // namespace
