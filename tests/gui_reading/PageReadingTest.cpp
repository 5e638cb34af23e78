// The page reader inside the running viewer: the same scene, result and
// console lines as ReadWorld; frames keep being drawn and a progress dialog
// shows while a 100 MB page is read; Cancel leaves the caller's scene as it
// was and frees everything read.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "ConsoleCapture.h"
#include "GraphDescription.h"
#include "LargePage.h"
#include "Wexo_Wrapper/PathEx.h"
#include "Wexo_Wrapper/Tracking.h"
#include "X3D/StartPage.h"
#include "X3D/X3DNodeSimple.h"
#include "X3D/X3DParser.h"
#include "app/PageReading.h"
#include "support/ViewerSession.h"

using namespace wexo::testing;

namespace {

// Checks the page reader against ReadWorld and watches the viewer while a very large page is read.
// For small pages both readers fill a fresh scene, and result, scene graph and console lines are
// compared. For the large page a timer is started before the blocking call; Poll then runs from
// the event loop during the read, records frames and dialog in a shared DuringRead, and may press
// Cancel. The cancel tests compare the state before and after the call, and each test compares the
// tracked objects at the end of the run.
std::wstring Wide(const std::string& text) { return std::wstring(text.begin(), text.end()); }

// What one read produced, in a form that outlives its scene: the graph is kept as text, so two
// reads can be compared after both scenes are gone.
struct Outcome {
  PageReading::Result result = PageReading::Result::NotRead;
  std::string graph;
  std::vector<ConsoleLine> lines;
};

// ReadWorld's answer in ReadPage's terms.
Outcome ThroughReadWorld(const std::wstring& directory, const std::wstring& file) {
  Outcome outcome;
  // The capture must exist before the read starts, or the first lines would be missed.
  ConsoleCapture console;
  std::unique_ptr<Scene> scene(VISTREL_NEW(Scene));
  const bool read = X3D::Parser::ReadWorld(String(directory.c_str()), String(file.c_str()), scene.get());
  // ReadWorld answers with a bool, so Cancelled can't occur on this side of the comparison.
  outcome.result = read ? PageReading::Result::Read : PageReading::Result::NotRead;
  outcome.graph = DescribeGraph(*scene);
  outcome.lines = console.Lines();
  // release() gives up ownership first, so the scene is freed once, by the counterpart of
  // VISTREL_NEW, and not again by the unique_ptr.
  VISTREL_DELETE(scene.release());
  return outcome;
}

Outcome ThroughReadPage(VistrelMainFrame& frame, const std::wstring& path) {
  Outcome outcome;
  ConsoleCapture console;
  std::unique_ptr<Scene> scene(VISTREL_NEW(Scene));
  // Unlike ReadWorld, which takes directory and file apart, this call takes the window and one
  // joined path.
  outcome.result = PageReading::ReadPage(FrameWindow(frame), String(path.c_str()), *scene);
  outcome.graph = DescribeGraph(*scene);
  outcome.lines = console.Lines();
  VISTREL_DELETE(scene.release());
  return outcome;
}

// A page file of its own, removed at the end.
class TempPage {
public:
  explicit TempPage(const std::string& bytes) {
    // The process id keeps parallel runs apart and the serial number keeps pages of one run apart;
    // it is raised before use, so the first page ends in _1.
    _path = ::testing::TempDir() + "page_reading_" + std::to_string(::getpid()) + "_" + std::to_string(++_serial) + ".htm";
    // Binary mode writes the bytes exactly as given, without translating line ends.
    std::FILE* file = std::fopen(_path.c_str(), "wb");
    if (file != nullptr) {
      std::fwrite(bytes.data(), 1, bytes.size(), file);
      std::fclose(file);
    }
  }
  ~TempPage() { std::remove(_path.c_str()); }
  const std::string& Path() const { return _path; }

private:
  // Shared by all TempPage objects, so pages alive at the same time get different names.
  static inline int _serial = 0;
  std::string _path;
};

struct PageCase {
  const char* label;
  std::wstring directory;
  std::wstring file;
};

TEST(PageReading, GivesReadWorldsSceneResultAndLinesInOrder) {
  const String modulePath = PathEx::GetModulePath();
  // A wstring must not be built from a null pointer, so a null buffer becomes an empty text.
  const std::wstring module = modulePath.GetBuffer() != nullptr ? modulePath.GetBuffer() : L"";
  TempPage unknown("<html><body><x3d><scene><viewpoint></viewpoint><shape><box></box></shape></scene>"
                   "<extra></extra></x3d></body></html>");
  TempPage noX3d("<html><body></body></html>");
  TempPage notXml("plain text, no markup");
  const size_t slash = unknown.Path().rfind('/');
  // ReadWorld wants directory and file apart: "/tmp/page_1.htm" gives "/tmp" here and "page_1.htm"
  // from nameOf.
  const std::wstring tempDirectory = Wide(unknown.Path().substr(0, slash));
  auto nameOf = [](const TempPage& page) { return Wide(page.Path().substr(page.Path().rfind('/') + 1)); };

  const std::vector<PageCase> cases = {
      {"start page", module, X3D::StartPage::PageFile},
      {"worked example", Wide(VISTREL_X3D_TEST_DATA), L"worked_example.htm"},
      {"an XML error after two shapes", Wide(VISTREL_X3D_TEST_DATA), L"broken_after_two_shapes.htm"},
      {"unknown elements", tempDirectory, nameOf(unknown)},
      {"no x3d", tempDirectory, nameOf(noX3d)},
      {"not XML", tempDirectory, nameOf(notXml)},
      {"no such file", tempDirectory, L"no_such_page.htm"},
  };
  // Capturing by reference works because RunViewer returns after the run, while the cases and the
  // temporary pages are still alive.
  const ViewerRun run = RunViewer({{200, [&](VistrelMainFrame& frame) {
                                      for (const PageCase& c : cases) {
                                        SCOPED_TRACE(c.label);
                                        const Outcome expected = ThroughReadWorld(c.directory, c.file);
                                        const Outcome actual = ThroughReadPage(frame, c.directory + L"/" + c.file);
                                        EXPECT_EQ(actual.result, expected.result);
                                        EXPECT_EQ(actual.graph, expected.graph);
                                        // Equal sizes are required before the loop indexes both
                                        // lists; a mismatch leaves the callback, so the remaining
                                        // cases are not run.
                                        ASSERT_EQ(actual.lines.size(), expected.lines.size());
                                        for (size_t i = 0; i < actual.lines.size(); ++i) {
                                          EXPECT_EQ(actual.lines[i].category, expected.lines[i].category) << i;
                                          EXPECT_EQ(actual.lines[i].text, expected.lines[i].text) << i;
                                        }
                                      }
                                    }}});
  EXPECT_TRUE(run.quitByTest);
  EXPECT_EQ(run.trackedAfter, run.trackedBefore);
}

// What the loop saw while ReadPage ran: polled every 50 ms.
struct DuringRead {
  int polls = 0;
  int pollsWithAFrame = 0;   // a frame was swapped since the poll before
  int pollsWithTheDialog = 0;
  // One entry for each poll that saw the dialog, in order of time, so a falling value shows up
  // between neighbours.
  std::vector<int> permilles;
  std::wstring message;  // the dialog's, as last seen
  bool pressedCancel = false;
  bool stop = false;  // set when ReadPage has returned; the last poll timer may fire later
};

// Polls until seen.stop is set; presses Cancel once the dialog shows cancelAt (‰) or more.
void Poll(HWND canvas, const std::shared_ptr<DuringRead>& shared, int cancelAt) {
  DuringRead& seen = *shared;
  // Checked before anything else, so a timer that fires after the read neither counts nor starts
  // another.
  if (seen.stop) return;
  ++seen.polls;
  // Asked before the capture is restarted below, since the answer covers the time since the
  // previous poll.
  if (CanvasSwappedSinceCapture(canvas)) ++seen.pollsWithAFrame;
  // Switching the capture off and on starts a new interval; otherwise one early frame could count
  // for each later poll.
  CaptureCanvasFrames(canvas, false);
  CaptureCanvasFrames(canvas, true);
  const ProgressDialogState dialog = GetProgressDialog();
  if (dialog.shown) {
    ++seen.pollsWithTheDialog;
    seen.permilles.push_back(dialog.permille);
    seen.message = dialog.message;
    // A negative cancelAt never presses. With 150, polls that see 90, 140 and 170 press at 170, as
    // progress may jump past the exact value.
    if (!seen.pressedCancel && cancelAt >= 0 && dialog.permille >= cancelAt) {
      // Storing the answer means that a press that did not succeed is tried again at the next
      // poll.
      seen.pressedCancel = PressProgressCancel();
    }
  }
  // Each poll starts the next one. The lambda holds its own shared_ptr, so the record stays alive
  // even if the timer fires after the test's callback has returned.
  RunAfter(50, [canvas, shared, cancelAt] { Poll(canvas, shared, cancelAt); });
}

// The page is costly to write, so it is made once for the suite and shared by its tests, which
// just read it.
class LargePage : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    path = new std::string(::testing::TempDir() + "page_reading_large_" + std::to_string(::getpid()) + ".htm");
    LargePageInfo info;
    ASSERT_TRUE(WriteLargePage(*path, 200000, 524, info));
    // Guards the premise of these tests: a page that came out small could be read before enough
    // polls have run. The limit is 94,371,840 bytes.
    ASSERT_GT(info.bytes, 90u * 1024 * 1024);
  }
  static void TearDownTestSuite() {
    std::remove(path->c_str());
    delete path;
  }
  static std::string* path;
};
std::string* LargePage::path = nullptr;

TEST_F(LargePage, ReadsWithFramesAndARisingProgressDialog) {
  const auto shared = std::make_shared<DuringRead>();
  DuringRead& seen = *shared;
  size_t shapes = 0;
  PageReading::Result result = PageReading::Result::NotRead;
  const ViewerRun run = RunViewer(
      {{200, [&](VistrelMainFrame& frame) {
          const HWND canvas = CanvasWindow(frame);
          CaptureCanvasFrames(canvas, true);
          // Must be started before ReadPage, which does not return until the read is over; the
          // polls run from the loop turning inside that call.
          RunAfter(50, [canvas, shared] { Poll(canvas, shared, -1); });
          std::unique_ptr<Scene> scene(VISTREL_NEW(Scene));
          result = PageReading::ReadPage(FrameWindow(frame), String(Wide(*path).c_str()), *scene);
          // Set as soon as the call returns, so that polls describe the time of the read and
          // nothing after it.
          seen.stop = true;
          CaptureCanvasFrames(canvas, false);
          shapes = scene->GetChildren().size();
          EXPECT_FALSE(GetProgressDialog().shown);
          VISTREL_DELETE(scene.release());
        }},
       {300, [](VistrelMainFrame&) {}}},
      120000);
  EXPECT_EQ(result, PageReading::Result::Read);
  EXPECT_EQ(shapes, 200000u);
  ASSERT_GE(seen.polls, 5) << "the loop did not turn during the read";
  // At least half of the polls must have seen a new frame: of 7 polls, 4 are enough (8 >= 7) and 3
  // are not (6 < 7).
  EXPECT_GE(seen.pollsWithAFrame * 2, seen.polls) << "frames stopped during the read";
  EXPECT_GE(seen.pollsWithTheDialog, 3);
  EXPECT_NE(seen.message.find(Wide(path->substr(path->rfind('/') + 1))), std::wstring::npos) << "the file's name";
  // Equal neighbours are allowed, as two polls may fall within one progress step; the check on
  // last and first below demands a real rise.
  for (size_t i = 1; i < seen.permilles.size(); ++i) EXPECT_GE(seen.permilles[i], seen.permilles[i - 1]);
  ASSERT_FALSE(seen.permilles.empty());
  EXPECT_GT(seen.permilles.back(), seen.permilles.front());
  EXPECT_TRUE(run.quitByTest);
  EXPECT_EQ(run.trackedAfter, run.trackedBefore);
}

TEST_F(LargePage, CancelLeavesTheScenesContentAndFreesWhatWasRead) {
  const auto shared = std::make_shared<DuringRead>();
  DuringRead& seen = *shared;
  // Starts as a value the test does not expect, so Cancelled can come only from the call.
  PageReading::Result result = PageReading::Result::Read;
  std::string before, after;
  size_t liveBefore = 0, liveAfter = 0;
  std::vector<ConsoleLine> lines;
  const ViewerRun run = RunViewer(
      {{200, [&](VistrelMainFrame& frame) {
          const HWND canvas = CanvasWindow(frame);
          before = DescribeGraph(*frame.GetScene());
          CaptureCanvasFrames(canvas, true);
          RunAfter(50, [canvas, shared] { Poll(canvas, shared, 150); });
          ConsoleCapture console;
          // The two counts enclose just the read. Temporaries made for its arguments are gone at
          // the end of that statement, before the second count.
          liveBefore = CMemoryTracker_GetLiveCount();
          // Reads into the scene the viewer is showing, so partly read content would appear in the
          // second description.
          result = PageReading::ReadPage(FrameWindow(frame), String(Wide(*path).c_str()), *frame.GetScene());
          liveAfter = CMemoryTracker_GetLiveCount();
          lines = console.Lines();
          seen.stop = true;
          CaptureCanvasFrames(canvas, false);
          after = DescribeGraph(*frame.GetScene());
        }},
       {300, [](VistrelMainFrame&) {}}},
      120000);
  EXPECT_TRUE(seen.pressedCancel);
  EXPECT_EQ(result, PageReading::Result::Cancelled);
  // Without this, two empty descriptions would pass as an unchanged scene.
  EXPECT_FALSE(before.empty());
  EXPECT_EQ(after, before);
  EXPECT_EQ(liveAfter, liveBefore);
  EXPECT_TRUE(lines.empty());
  ASSERT_FALSE(seen.permilles.empty());
  // The last progress seen is below the full 1000, so the read was stopped on its way.
  EXPECT_LT(seen.permilles.back(), 1000);
  EXPECT_GE(seen.pollsWithAFrame, 2);
  EXPECT_TRUE(run.quitByTest);
  EXPECT_EQ(run.trackedAfter, run.trackedBefore);
}

// The viewer's own open: Cancel keeps the page shown before, its title and its problems.
TEST_F(LargePage, CancelledOpenKeepsTheShownPage) {
  const auto shared = std::make_shared<DuringRead>();
  DuringRead& seen = *shared;
  // Starts as true, so the false expected below has to come from OpenPage.
  bool opened = true;
  Scene* sceneBefore = nullptr;
  Scene* sceneAfter = nullptr;
  std::string before, after;
  std::wstring titleBefore, titleAfter, shapesBefore, shapesAfter;
  const ViewerRun run = RunViewer(
      {{200, [&](VistrelMainFrame& frame) {
          const HWND window = FrameWindow(frame);
          const HWND canvas = CanvasWindow(frame);
          sceneBefore = frame.GetScene();
          before = DescribeGraph(*sceneBefore);
          titleBefore = GetWindowTitle(window);
          shapesBefore = GetStatusText(window, PageProblems::shapesPart);
          CaptureCanvasFrames(canvas, true);
          RunAfter(50, [canvas, shared] { Poll(canvas, shared, 150); });
          opened = frame.OpenPage(Wide(*path));
          seen.stop = true;
          CaptureCanvasFrames(canvas, false);
          sceneAfter = frame.GetScene();
          after = DescribeGraph(*sceneAfter);
          titleAfter = GetWindowTitle(window);
          shapesAfter = GetStatusText(window, PageProblems::shapesPart);
        }},
       {300, [](VistrelMainFrame&) {}}},
      120000);
  EXPECT_TRUE(seen.pressedCancel);
  EXPECT_FALSE(opened);
  // The same pointer shows that the scene object was not exchanged; the graph comparison after it
  // shows that its content was not altered either.
  EXPECT_EQ(sceneAfter, sceneBefore);
  EXPECT_EQ(after, before);
  EXPECT_EQ(titleAfter, titleBefore);
  EXPECT_EQ(shapesAfter, shapesBefore);
  EXPECT_TRUE(run.quitByTest);
  EXPECT_EQ(run.trackedAfter, run.trackedBefore);
}

}  // namespace
