// The menu and tool-bar commands through the real message path: items and
// buttons activated as a click activates them, accelerators as key presses;
// the results read back from the widgets, the World and the canvas.
#include <gtest/gtest.h>

#include "app/CommandHook.h"
#include "app/VistrelMainFrame.h"
#include "ConsoleCapture.h"
#include "support/ViewerSession.h"

using namespace wexo::testing;

namespace {

// The part of the item text that stays the same. The frame puts either the check or a run of
// blanks in front of it, so each test adds the prefix it expects. The tab separates the label from
// the accelerator column.
const std::wstring orthographicText = L"&Orthographic\tCtrl \u00B7 O";
const std::wstring perspectiveText = L"&Perspective\tCtrl \u00B7 P";
const std::wstring checkPrefix = L"\u221A ";

// Asks the menu again on every call, so a test that has just run a command sees the rewritten text
// and not one from before.
std::wstring ItemText(VistrelMainFrame& frame, UINT id) { return GetMenuItem(FrameWindow(frame), id).text; }

TEST(MenuAndToolBar, StartWithTheirItemsIconsTipsAndStates) {
  RunViewer({{300, [](VistrelMainFrame& frame) {
                const HWND window = FrameWindow(frame);
                // The last entry is no drop-down but the About command itself, which the next
                // check pins by asking for its place on the bar.
                EXPECT_EQ(GetMenuBarTexts(window), (std::vector<std::wstring>{L"&File", L"&Edit", L"&View", L"&?"}));
                EXPECT_TRUE(GetMenuItem(window, IDM_HELP_ABOUT).onMenuBar);
                EXPECT_EQ(ItemText(frame, IDM_FILE_NEW), L"&New\tCtrl \u00B7 N");
                EXPECT_EQ(ItemText(frame, IDM_FILE_OPEN), L"&Open\tCtrl \u00B7 O");
                EXPECT_EQ(ItemText(frame, IDM_FILE_QUIT), L"&Quit\tCtrl \u00B7 Q");
                EXPECT_EQ(ItemText(frame, IDM_VIEW_ORTHOGRAPHIC), checkPrefix + orthographicText);
                // Four blanks stand here only until the first projection command; after one the
                // unchecked item carries three. Later tests use this difference to tell whether
                // such a command has run.
                EXPECT_EQ(ItemText(frame, IDM_VIEW_PERSPECTIVE), L"    " + perspectiveText);
                EXPECT_EQ(ItemText(frame, IDM_VIEW_ZOOMIN), L"Zoom &in\tCtrl \u00B7 +");
                EXPECT_EQ(ItemText(frame, IDM_VIEW_ZOOMOUT), L"Zoom &out\tCtrl \u00B7 -");
                EXPECT_EQ(ItemText(frame, IDM_VIEW_LIGHTING), L"&Lighting\tCtrl \u00B7 L");
                for (UINT id : {IDM_FILE_NEW, IDM_FILE_OPEN, IDM_FILE_QUIT, IDM_VIEW_ORTHOGRAPHIC, IDM_VIEW_PERSPECTIVE,
                                IDM_VIEW_ZOOMIN, IDM_VIEW_ZOOMOUT, IDM_VIEW_LIGHTING}) {
                  const MenuItemState item = GetMenuItem(window, id);
                  EXPECT_TRUE(item.found) << id;
                  EXPECT_TRUE(item.enabled) << id;
                  EXPECT_NE(item.iconId, 0u) << id;
                }

                // One row per expected button, in bar order. The order matters, because the ids
                // are collected from these rows and compared as a sequence.
                struct Button {
                  int id;
                  bool separatorBefore;
                  const wchar_t* toolTip;
                };
                const Button buttons[] = {
                    {IDM_FILE_NEW, false, L"New\n\nStart with a new\ninitial X3DOM file."},
                    {IDM_FILE_OPEN, false, L"Open\n\nOpen an existing\nX3DOM file."},
                    {IDM_VIEW_ORTHOGRAPHIC, true, L"Orthographic\n\nSet orthogonal\nprojection of the scene."},
                    {IDM_VIEW_PERSPECTIVE, false, L"Perspective\n\nSet perspective\nprojection of the scene."},
                    {IDM_VIEW_ZOOMIN, true, L"Zoom in\n\nMove the camera closer\nto the scene."},
                    {IDM_VIEW_ZOOMOUT, false, L"Zoom out\n\nMove the camera further\naway from the scene."},
                    {IDM_VIEW_LIGHTING, true, L"Lighting\n\nSwitch individual\nlightning on or off."},
                    {IDM_HELP_ABOUT, true, L"Help\n\nOpen the 'About' dialog."},
                };
                std::vector<int> ids;
                for (const Button& b : buttons) ids.push_back(b.id);
                // Comparing the whole list catches a missing, additional or swapped button, which
                // the lookups by id below would not all notice.
                EXPECT_EQ(GetToolButtonIds(window), ids);
                for (const Button& b : buttons) {
                  const ToolButtonState state = GetToolButton(window, b.id);
                  EXPECT_TRUE(state.enabled) << b.id;
                  // Orthographic is the only button expected to look pressed at the start.
                  // Lighting is on as well, but its button shows that by its image and stays
                  // unchecked.
                  EXPECT_EQ(state.checked, b.id == IDM_VIEW_ORTHOGRAPHIC) << b.id;
                  EXPECT_EQ(state.separatorBefore, b.separatorBefore) << b.id;
                  EXPECT_EQ(state.toolTip, b.toolTip) << b.id;
                  EXPECT_NE(state.imageId, 0u) << b.id;
                }
              }}});
}

// Choosing the active projection again changes nothing in the World, but the
// texts are rewritten: the Perspective prefix goes from four blanks to three.
TEST(ProjectionCommands, OrthographicAgainRewritesThePerspectivePrefix) {
  RunViewer({{300,
              [](VistrelMainFrame& frame) {
                // Cleared first, since the flag may still be set from the start-up. Only then does
                // finding it false after the command show that choosing the active projection did
                // not set it.
                frame.GetWorld().SetProjectionChanged(false);
                ASSERT_TRUE(ActivateMenuCommand(FrameWindow(frame), IDM_VIEW_ORTHOGRAPHIC));
                // Lets whatever the command left in the queue run before the World, the menu and
                // the tool bar are read.
                ProcessPendingEvents();
                EXPECT_TRUE(frame.GetWorld().IsOrthographic());
                EXPECT_FALSE(frame.GetWorld().IsProjectionChanged());
                EXPECT_EQ(ItemText(frame, IDM_VIEW_ORTHOGRAPHIC), checkPrefix + orthographicText);
                EXPECT_EQ(ItemText(frame, IDM_VIEW_PERSPECTIVE), L"   " + perspectiveText);
                EXPECT_TRUE(GetToolButton(FrameWindow(frame), IDM_VIEW_ORTHOGRAPHIC).checked);
                EXPECT_FALSE(GetToolButton(FrameWindow(frame), IDM_VIEW_PERSPECTIVE).checked);
              }}});
}

// One way of switching there and back. Each function returns whether its item, button or key could
// be used, and the test asserts that, so a route that does nothing cannot pass unseen. The name
// ends up in the test name, where googletest accepts only letters, digits and underscores, each
// name once.
struct ProjectionSwitch {
  const char* name;
  std::function<bool(HWND)> toPerspective;
  std::function<bool(HWND)> toOrthographic;
};

const ProjectionSwitch kProjectionSwitches[] = {
    {"Menu", [](HWND w) { return ActivateMenuCommand(w, IDM_VIEW_PERSPECTIVE); },
     [](HWND w) { return ActivateMenuCommand(w, IDM_VIEW_ORTHOGRAPHIC); }},
    {"ToolBar", [](HWND w) { return ClickToolButton(w, IDM_VIEW_PERSPECTIVE); },
     [](HWND w) { return ClickToolButton(w, IDM_VIEW_ORTHOGRAPHIC); }},
    // Ctrl+O belongs to Open, the first item showing it, so only Ctrl+P switches by key.
    {"KeyAndMenu", [](HWND w) { return PressKeyChord(w, L"Ctrl+P"); },
     [](HWND w) { return ActivateMenuCommand(w, IDM_VIEW_ORTHOGRAPHIC); }},
};

class ProjectionSwitchTest : public ::testing::TestWithParam<ProjectionSwitch> {};

TEST_P(ProjectionSwitchTest, MovesTheCheckPrefixAndTheCheckedButton) {
  const ProjectionSwitch& how = GetParam();
  // The steps capture the parameter by reference. That holds because RunViewer returns only after
  // the viewer's loop has ended, while the parameter lives as long as the test.
  RunViewer({{300,
              [&how](VistrelMainFrame& frame) {
                ASSERT_TRUE(how.toPerspective(FrameWindow(frame)));
                ProcessPendingEvents();
                EXPECT_FALSE(frame.GetWorld().IsOrthographic());
                // The item that loses the check gets three blanks, whichever of the two it is; the
                // second step expects the same of Perspective.
                EXPECT_EQ(ItemText(frame, IDM_VIEW_ORTHOGRAPHIC), L"   " + orthographicText);
                EXPECT_EQ(ItemText(frame, IDM_VIEW_PERSPECTIVE), checkPrefix + perspectiveText);
                EXPECT_FALSE(GetToolButton(FrameWindow(frame), IDM_VIEW_ORTHOGRAPHIC).checked);
                EXPECT_TRUE(GetToolButton(FrameWindow(frame), IDM_VIEW_PERSPECTIVE).checked);
              }},
             {100, [&how](VistrelMainFrame& frame) {
                // Runs in the same viewer, so it starts from the perspective state the first step
                // left and tests the way back, not a fresh start.
                ASSERT_TRUE(how.toOrthographic(FrameWindow(frame)));
                ProcessPendingEvents();
                EXPECT_TRUE(frame.GetWorld().IsOrthographic());
                EXPECT_EQ(ItemText(frame, IDM_VIEW_ORTHOGRAPHIC), checkPrefix + orthographicText);
                EXPECT_EQ(ItemText(frame, IDM_VIEW_PERSPECTIVE), L"   " + perspectiveText);
                EXPECT_TRUE(GetToolButton(FrameWindow(frame), IDM_VIEW_ORTHOGRAPHIC).checked);
                EXPECT_FALSE(GetToolButton(FrameWindow(frame), IDM_VIEW_PERSPECTIVE).checked);
              }}});
}

// The generator turns each row into a test of its own, such as
// Ways/ProjectionSwitchTest.MovesTheCheckPrefixAndTheCheckedButton/ToolBar.
INSTANTIATE_TEST_SUITE_P(Ways, ProjectionSwitchTest, ::testing::ValuesIn(kProjectionSwitches),
                         [](const ::testing::TestParamInfo<ProjectionSwitch>& info) { return info.param.name; });

// One direction of zooming. A command doubles or halves the zoom, so six of them lead from 1 to
// 2^6 = 64 or to 2^-6 = 0.015625, and one opposite command then gives 32 or 0.03125. All of these
// are powers of two and exact in a float, which is why the test may compare them with plain
// equality.
struct ZoomRun {
  const char* name;
  UINT toward;         // the command run six times
  UINT back;           // the opposite command
  float limit;         // where six steps from 1 end
  float oneStepBack;   // after one opposite step
  const wchar_t* key;  // the accelerator of `toward`
};

// In the key texts the last character is the key itself: "Ctrl++" is Ctrl with the plus key,
// "Ctrl+-" Ctrl with the minus key.
const ZoomRun kZoomRuns[] = {
    {"In", IDM_VIEW_ZOOMIN, IDM_VIEW_ZOOMOUT, 64.0f, 32.0f, L"Ctrl++"},
    {"Out", IDM_VIEW_ZOOMOUT, IDM_VIEW_ZOOMIN, 0.015625f, 0.03125f, L"Ctrl+-"},
};

class ZoomLimitTest : public ::testing::TestWithParam<ZoomRun> {};

TEST_P(ZoomLimitTest, SixStepsReachTheLimitAndDisableTheCommandUntilTheOppositeOne) {
  const ZoomRun& zoom = GetParam();
  RunViewer({{300,
              [&zoom](VistrelMainFrame& frame) {
                const HWND window = FrameWindow(frame);
                // Menu, button and key take the same road.
                ASSERT_TRUE(ActivateMenuCommand(window, zoom.toward));
                ASSERT_TRUE(ClickToolButton(window, static_cast<int>(zoom.toward)));
                ASSERT_TRUE(PressKeyChord(window, zoom.key));
                // The three remaining steps: one by menu, one by button and one by key came
                // before, so these make six. A route that did not count would leave the zoom short
                // of the limit.
                for (int i = 0; i < 3; ++i) ASSERT_TRUE(ActivateMenuCommand(window, zoom.toward));
                ProcessPendingEvents();
                EXPECT_EQ(frame.GetWorld().GetZoom(), zoom.limit);
                // At the limit both widgets of the command must be disabled together, while the
                // opposite command stays available as the way out.
                EXPECT_FALSE(GetMenuItem(window, zoom.toward).enabled);
                EXPECT_FALSE(GetToolButton(window, static_cast<int>(zoom.toward)).enabled);
                EXPECT_TRUE(GetMenuItem(window, zoom.back).enabled);
                EXPECT_TRUE(GetToolButton(window, static_cast<int>(zoom.back)).enabled);
                // A disabled command cannot be chosen, and the accelerator still clamps.
                ClickToolButton(window, static_cast<int>(zoom.toward));
                // The results of the click and the key press are not asserted, as either may be
                // refused. What counts is the zoom afterwards: one more step inward would have
                // made it 128, one more outward 0.0078125.
                PressKeyChord(window, zoom.key);
                ProcessPendingEvents();
                EXPECT_EQ(frame.GetWorld().GetZoom(), zoom.limit);
              }},
             {100, [&zoom](VistrelMainFrame& frame) {
                const HWND window = FrameWindow(frame);
                // A single step off the limit, for example from 64 to 32, must be enough to enable
                // the command again in the menu and on the bar.
                ASSERT_TRUE(ActivateMenuCommand(window, zoom.back));
                ProcessPendingEvents();
                EXPECT_EQ(frame.GetWorld().GetZoom(), zoom.oneStepBack);
                EXPECT_TRUE(GetMenuItem(window, zoom.toward).enabled);
                EXPECT_TRUE(GetToolButton(window, static_cast<int>(zoom.toward)).enabled);
              }}});
}

INSTANTIATE_TEST_SUITE_P(Directions, ZoomLimitTest, ::testing::ValuesIn(kZoomRuns),
                         [](const ::testing::TestParamInfo<ZoomRun>& info) { return info.param.name; });

TEST(LightingCommand, TogglingTwiceRestoresTheImagesAndTheLight) {
  // The identities of the two pictures at one moment. The numbers are compared only with each
  // other, since their values mean nothing to the test.
  struct Images {
    std::uintptr_t menuIcon = 0;
    std::uint64_t button = 0;
  };
  // Shared, because every step holds its own copy of the lambda; the copies all append to this one
  // vector, which is read after the viewer has closed.
  auto images = std::make_shared<std::vector<Images>>();
  auto take = [images](VistrelMainFrame& frame) {
    images->push_back({GetMenuItem(FrameWindow(frame), IDM_VIEW_LIGHTING).iconId,
                       GetToolButton(FrameWindow(frame), IDM_VIEW_LIGHTING).imageId});
  };
  RunViewer({{300, take},
             {50,
              [take](VistrelMainFrame& frame) {
                ASSERT_TRUE(ActivateMenuCommand(FrameWindow(frame), IDM_VIEW_LIGHTING));
                ProcessPendingEvents();
                EXPECT_FALSE(frame.GetWorld().IsLightingEnabled());
                // Still unchecked with the light off: the button changes its image with the state,
                // not its pressed look.
                EXPECT_FALSE(GetToolButton(FrameWindow(frame), IDM_VIEW_LIGHTING).checked);
                take(frame);
              }},
             {50, [take](VistrelMainFrame& frame) {
                ASSERT_TRUE(ClickToolButton(FrameWindow(frame), IDM_VIEW_LIGHTING));
                ProcessPendingEvents();
                EXPECT_TRUE(frame.GetWorld().IsLightingEnabled());
                take(frame);
              }}});
  // An assertion that fails inside a step leaves only that step, so fewer than three entries are
  // possible, and the indexing below would then run past the end.
  ASSERT_EQ(images->size(), 3u);
  EXPECT_NE((*images)[1].button, (*images)[0].button);
  EXPECT_NE((*images)[1].menuIcon, (*images)[0].menuIcon);
  // The menu icon has to change with each toggle, whereas the button must show its very first
  // image again after the second one.
  EXPECT_NE((*images)[2].menuIcon, (*images)[1].menuIcon);
  EXPECT_EQ((*images)[2].button, (*images)[0].button);
}

// New empties the Scene and a cancelled Open changes nothing: the view stays.
TEST(FileCommands, NewAndACancelledOpenKeepTheView) {
  ConsoleCapture console;
  // Answering without a user keeps a modal chooser from holding up the steps.
  SetFileDialogAutoAnswer(true, L"");  // every chooser is cancelled
  RunViewer({{300,
              [](VistrelMainFrame& frame) {
                const HWND window = FrameWindow(frame);
                ASSERT_TRUE(ActivateMenuCommand(window, IDM_FILE_NEW));
                ASSERT_TRUE(ActivateMenuCommand(window, IDM_FILE_OPEN));
                ASSERT_TRUE(ClickToolButton(window, IDM_FILE_NEW));
                ASSERT_TRUE(ClickToolButton(window, IDM_FILE_OPEN));
                ASSERT_TRUE(PressKeyChord(window, L"Ctrl+N"));
                ASSERT_TRUE(PressKeyChord(window, L"Ctrl+O"));
                ProcessPendingEvents();
                // Open was called by menu, by button and by key, which makes three choosers. New,
                // called the same three ways, must not ask for a file.
                EXPECT_EQ(TakeFileDialogRecords().size(), 3u);
              }},
             {300, [](VistrelMainFrame& frame) {
                EXPECT_TRUE(IsWindowShown(FrameWindow(frame)));
                EXPECT_TRUE(frame.GetWorld().IsOrthographic());
                EXPECT_EQ(frame.GetWorld().GetZoom(), 1.0f);
                EXPECT_TRUE(frame.GetWorld().IsLightingEnabled());
                // The four blanks of the start also prove that no projection command ran: Ctrl+O
                // reached Open and not Orthographic, which shows the same accelerator.
                EXPECT_EQ(ItemText(frame, IDM_VIEW_PERSPECTIVE), L"    " + perspectiveText);
              }}});
  // The automatic answer is not tied to this viewer, so it is switched off before another test
  // runs.
  SetFileDialogAutoAnswer(false);
  EXPECT_FALSE(console.Contains(L"failed", WEXO_CONSOLE_ERROR));
}

TEST(FileCommands, QuitEndsTheLoopWithExitCodeZero) {
  // The second step is a watchdog. It is reached only if the loop outlives Quit, and then it
  // reports the failure.
  const ViewerRun run = RunViewer({{300, [](VistrelMainFrame& frame) {
                                      ASSERT_TRUE(ActivateMenuCommand(FrameWindow(frame), IDM_FILE_QUIT));
                                    }},
                                   {2000, [](VistrelMainFrame&) { ADD_FAILURE() << "still running after Quit"; }}});
  EXPECT_EQ(run.exitCode, 0);
  // The loop must have ended through the command itself and not because the test session closed
  // the viewer. The tracked count has to be back at its starting value as well.
  EXPECT_FALSE(run.quitByTest);
  EXPECT_EQ(run.trackedAfter, run.trackedBefore);
}

struct AboutRoute {
  const char* name;
  std::function<bool(HWND)> open;
};

const AboutRoute kAboutRoutes[] = {
    {"MenuBarEntry", [](HWND w) { return ActivateMenuCommand(w, IDM_HELP_ABOUT); }},
    {"ToolBarButton", [](HWND w) { return ClickToolButton(w, IDM_HELP_ABOUT); }},
};

class AboutBoxTest : public ::testing::TestWithParam<AboutRoute> {};

TEST_P(AboutBoxTest, ShowsTitleVersionsAndThemeThenReturnsToTheWindow) {
  const AboutRoute& route = GetParam();
  SetMessageBoxAutoAnswer(true, IDOK);
  // Throws away records left by earlier tests, so that the single box counted below can only be
  // the one opened here.
  TakeMessageBoxRecords();
  RunViewer({{300,
              [&route](VistrelMainFrame& frame) {
                ASSERT_TRUE(route.open(FrameWindow(frame)));
                ProcessPendingEvents();
                const std::vector<MessageBoxRecord> boxes = TakeMessageBoxRecords();
                ASSERT_EQ(boxes.size(), 1u);
                EXPECT_EQ(boxes[0].title, L"Norvane X3DOM Editor - version 0.1");
                // The style is compared as a whole. MB_OK is zero, so this value alone means an
                // information icon with just an OK button.
                EXPECT_EQ(boxes[0].style, static_cast<UINT>(MB_ICONINFORMATION));
                const std::wstring& text = boxes[0].text;
                const std::wstring head =
                    L"This is version 0.1 (the first preview version) of the\n"
                    L"Norvane X3DOM Editor 'Vistrel' running on Windows version ";
                ASSERT_EQ(text.compare(0, head.size(), head), 0) << std::string(text.begin(), text.end());
                // The system version with two decimals, then the library version and the theme.
                const size_t dot = text.find(L'.', head.size());
                // The search began behind the head, so the dot of "0.1" is not found. In "10.00."
                // the dot is at offset 2, and offset 5, three further on, must begin the full stop
                // and the blank line.
                ASSERT_NE(dot, std::wstring::npos);
                EXPECT_EQ(text.compare(dot + 3, 3, L".\n\n"), 0);
                EXPECT_NE(text.find(L"\n\nWexo library version is: "), std::wstring::npos);
                const size_t theme = text.find(L"\nWindows theme is: ");
                ASSERT_NE(theme, std::wstring::npos);
                // The searched label, with its leading line break, is 19 characters long, so this
                // is the first character of the theme name. With an empty name the line break of
                // the closing text would stand here.
                EXPECT_NE(text[theme + 19], L'\n') << "empty theme text";
                const std::wstring tail =
                    L"\n\nLimitations are:\n- fixed X3DOM data source file,\n"
                    L"- rudimentary X3DOM class implementation.\n\n"
                    L"The development of this application is to be continued...\n\nRegards, Tamrek.";
                // Guards the subtraction below, which is unsigned and would wrap round for a text
                // shorter than the tail.
                ASSERT_GE(text.size(), tail.size());
                EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
              }},
             {200, [](VistrelMainFrame& frame) { EXPECT_TRUE(IsWindowShown(FrameWindow(frame))); }}});
  SetMessageBoxAutoAnswer(false);
}

INSTANTIATE_TEST_SUITE_P(Routes, AboutBoxTest, ::testing::ValuesIn(kAboutRoutes),
                         [](const ::testing::TestParamInfo<AboutRoute>& info) { return info.param.name; });

TEST(CommandFailure, IsLoggedAndTheWindowKeepsRunning) {
  ConsoleCapture console;
  // The low word of wParam holds the command id. Only Zoom in throws, so the other commands still
  // run and can show that the window survived. The thrown value is a wide string, and its line
  // break is part of the text expected in the log.
  CommandHook::beforeCommand = [](WPARAM wParam) {
    if (LOWORD(wParam) == IDM_VIEW_ZOOMIN) throw L"Zoom handler failed on purpose.\n";
  };
  const ViewerRun run = RunViewer({{300,
                                    [](VistrelMainFrame& frame) {
                                      ASSERT_TRUE(ActivateMenuCommand(FrameWindow(frame), IDM_VIEW_ZOOMIN));
                                      ProcessPendingEvents();
                                      // The exception came before the command was carried out, so
                                      // the zoom is still 1.
                                      EXPECT_EQ(frame.GetWorld().GetZoom(), 1.0f);
                                    }},
                                   {200, [](VistrelMainFrame& frame) {
                                      EXPECT_TRUE(IsWindowShown(FrameWindow(frame)));
                                      ASSERT_TRUE(ActivateMenuCommand(FrameWindow(frame), IDM_VIEW_ZOOMOUT));
                                      ProcessPendingEvents();
                                      // One halving from 1: commands work normally after the
                                      // failure.
                                      EXPECT_EQ(frame.GetWorld().GetZoom(), 0.5f);
                                    }}});
  // The hook is global and would also throw in later tests. It is removed before the assertions,
  // since a failing ASSERT would leave the test early.
  CommandHook::beforeCommand = nullptr;
  EXPECT_TRUE(run.quitByTest);
  const std::vector<std::wstring> errors = console.Texts(WEXO_CONSOLE_ERROR);
  const std::wstring failed = L"VistrelMainFrame.WindowProcPrependet() Processing the WM_COMMAND message failed.\n";
  // Other errors may surround the pair, so the search takes the first matching line, and the
  // thrown text must follow directly after it. The spelling has to match the logged text letter
  // for letter.
  auto at = std::find(errors.begin(), errors.end(), failed);
  ASSERT_NE(at, errors.end());
  ASSERT_NE(at + 1, errors.end());
  EXPECT_EQ(*(at + 1), L"Zoom handler failed on purpose.\n");
}

}  // namespace
