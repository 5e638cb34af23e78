// The real executable, started as a user starts it: its window, its console
// lines in order, its exit codes, and its failures that must not crash it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "support/ChildProcess.h"
#include "support/X11Client.h"

namespace {

// VISTREL_BIN_DIR must be a string literal macro: it is joined to "/vistrel" at compile time.
const std::string viewer = VISTREL_BIN_DIR "/vistrel";
// X11Client compares titles for equality, so this must match the window's title to the last
// character.
const std::string title = "Norvane X3DOM Editor 0.1";

// Starts each run with no pause at exit. A test that needs the pause assigns the same map key
// again, which replaces the 0.
ChildProcess::Options QuickExit(std::vector<std::string> arguments = {}) {
  ChildProcess::Options options;
  options.arguments = std::move(arguments);
  options.setEnvironment["VISTREL_EXIT_PAUSE_MS"] = "0";
  return options;
}

// Index of the first line at or after `from` that contains the fragment, or -1.
int FindLine(const std::vector<std::string>& lines, const std::string& fragment, int from = 0) {
  for (int i = std::max(from, 0); i < static_cast<int>(lines.size()); ++i) {
    if (lines[static_cast<size_t>(i)].find(fragment) != std::string::npos) return i;
  }
  return -1;
}

// Each search begins on the line after the last match, so two fragments can't be met by one line,
// while unlisted lines in between are allowed. The ASSERT leaves only this helper: the calling
// test records the failure and goes on.
void ExpectInOrder(const std::vector<std::string>& lines, const std::vector<std::string>& fragments,
                   const std::string& output) {
  int at = 0;
  for (const std::string& fragment : fragments) {
    const int found = FindLine(lines, fragment, at);
    ASSERT_GE(found, 0) << "missing or out of order: \"" << fragment << "\"\n" << output;
    at = found + 1;
  }
}

// Opens a connection just for the question. With no server the constructor retries 50 times, so
// false comes after about 5 seconds.
bool RequireDisplay() { return X11Client().Connected(); }

struct ColourShare {
  double red = 0;
  double blue = 0;
  double green = 0;
};

// Shares run from 0 to 1 of all pixels. The three conditions exclude one another, so a pixel
// counts at most once: (200, 50, 40) is red, while (100, 60, 60) is nothing because 100 is not
// above 2 * 60.
ColourShare CountColours(const X11Client::Image& image) {
  ColourShare share;
  size_t total = 0;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const uint8_t* p = image.At(x, y);
      ++total;
      if (p[0] > 60 && p[0] > 2 * p[1] && p[0] > 2 * p[2]) share.red += 1;
      if (p[2] > 60 && p[2] > p[0] + 30 && p[2] > p[1]) share.blue += 1;
      if (p[1] > 60 && p[1] > p[0] + 30 && p[1] > p[2] + 30) share.green += 1;
    }
  }
  share.red /= total;
  share.blue /= total;
  share.green /= total;
  return share;
}

TEST(ProgramRun, OpensOneWindowRendersAndClosesCleanly) {
  ASSERT_TRUE(RequireDisplay()) << "needs an X display (run under Xvfb)";
  ChildProcess program(viewer, QuickExit());
  ASSERT_TRUE(program.Started());
  X11Client x;
  const unsigned long window = x.WaitForWindow(title, 15000);
  ASSERT_NE(window, 0u) << x.DescribeTopLevels() << program.Output();
  EXPECT_EQ(x.FindWindows(title).size(), 1u);

  std::this_thread::sleep_for(std::chrono::milliseconds(1500));  // some frames
  X11Client::Image shot;
  ASSERT_TRUE(x.Grab(window, shot));
  // The start page's red sphere, blue cone and green box are on the canvas.
  const ColourShare colours = CountColours(shot);
  // The bounds are small because the shot holds the whole window, not just the canvas. In an 800 x
  // 600 shot, 0.002 means more than 960 pixels and 0.0005 more than 240.
  EXPECT_GT(colours.red, 0.002);
  EXPECT_GT(colours.blue, 0.002);
  EXPECT_GT(colours.green, 0.0005);

  ASSERT_TRUE(x.SendDeleteWindow(window));
  const std::optional<int> exitCode = program.WaitForExit(15000);
  ASSERT_TRUE(exitCode.has_value()) << "signal " << program.Signal() << "\n" << program.Output();
  EXPECT_EQ(*exitCode, 0);

  // Read only after WaitForExit has returned a code: by then the reader thread is joined and the
  // last lines are in.
  const std::vector<std::string> lines = program.OutputLines();
  ExpectInOrder(lines,
                {"Initial debug level is: ", "New debug level is: ", "Starting ...", "OpenGL enabled.",
                 "OpenGL disabled.", "VistrelMainFrame::VistrelMainFrame() Destruction of window initiated.",
                 "CheckForMemoryLeaks(): No memory leaks detected."},
                program.Output());
  // The ordered check lets extra lines pass, so unwanted ones have to be ruled out separately.
  EXPECT_EQ(FindLine(lines, "Leaked"), -1) << program.Output();
  EXPECT_EQ(FindLine(lines, "OpenGL enabling failed!"), -1);
}

TEST(ProgramRun, WindowCreationFailureExitsWithMinusOneAfterTheLeakReport) {
  ChildProcess::Options options = QuickExit();
  options.setEnvironment["WEXO_TEST_FAIL_WINDOW_CREATION"] = "1";
  options.setEnvironment["VISTREL_EXIT_PAUSE_MS"] = "800";
  // Taken before the child starts, so the elapsed time includes startup and shutdown. It can
  // therefore show that the pause was at least 800 ms, but not that it was no longer.
  const auto start = std::chrono::steady_clock::now();
  ChildProcess program(viewer, options);
  const std::optional<int> exitCode = program.WaitForExit(15000);
  const auto elapsed = std::chrono::steady_clock::now() - start;
  ASSERT_TRUE(exitCode.has_value()) << "signal " << program.Signal() << "\n" << program.Output();
  // Only the low 8 bits of an exit status reach the parent: -1 & 0xFF is 255.
  EXPECT_EQ(*exitCode, 255);  // -1

  const std::vector<std::string> lines = program.OutputLines();
  ExpectInOrder(lines,
                {"Starting ...", "VistrelMainFrame::Run() Window creation failed!",
                 "VistrelMainFrame::VistrelMainFrame() Destruction of window initiated.",
                 "CheckForMemoryLeaks(): No memory leaks detected."},
                program.Output());
  EXPECT_EQ(FindLine(lines, "OpenGL enabled."), -1);
  // The pause after the leak report is kept (shortened here by the environment).
  EXPECT_GE(elapsed, std::chrono::milliseconds(800));
}

TEST(ProgramRun, WithoutADisplayReportsAndEndsWithoutCrashing) {
  ChildProcess::Options options = QuickExit();
  options.unsetEnvironment = {"DISPLAY", "WAYLAND_DISPLAY"};
  ChildProcess program(viewer, options);
  const std::optional<int> exitCode = program.WaitForExit(15000);
  ASSERT_TRUE(exitCode.has_value()) << "signal " << program.Signal() << "\n" << program.Output();
  // A death by signal has already failed the assertion above, since WaitForExit then gives no
  // code. What is left to check is that the normal exit reports an error.
  EXPECT_NE(*exitCode, 0);
  EXPECT_EQ(FindLine(program.OutputLines(), "OpenGL enabled."), -1);
  EXPECT_FALSE(program.Output().empty());
}

// Without a display the viewer says which one in a single line and ends with 255.
TEST(ProgramRun, WithoutADisplayNamesTheDisplayInOneLine) {
  // Unset and empty must give the same message, and a named display must be repeated in it.
  const struct {
    const char* display;  // nullptr: unset
    const char* line;
  } cases[] = {
      {nullptr, "error: cannot open the display (DISPLAY is not set)"},
      {"", "error: cannot open the display (DISPLAY is not set)"},
      {":4093", "error: cannot open the display :4093"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    // Built anew for each case, so a DISPLAY set or removed for one doesn't carry over to the
    // next.
    ChildProcess::Options options = QuickExit();
    options.unsetEnvironment = {"WAYLAND_DISPLAY"};
    if (c.display != nullptr) {
      options.setEnvironment["DISPLAY"] = c.display;
    } else {
      options.unsetEnvironment.push_back("DISPLAY");
    }
    ChildProcess program(viewer, options);
    const std::optional<int> exitCode = program.WaitForExit(15000);
    ASSERT_TRUE(exitCode.has_value()) << "signal " << program.Signal() << "\n" << program.Output();
    EXPECT_EQ(*exitCode, 255);
    const std::vector<std::string> lines = program.OutputLines();
    const int at = FindLine(lines, "cannot open the display");
    ASSERT_GE(at, 0) << program.Output();
    // Compares the whole line, so extra text before or after the message on that line fails too.
    EXPECT_EQ(lines[static_cast<size_t>(at)], c.line);
    EXPECT_EQ(FindLine(lines, "CWinApp_Construct()"), -1) << program.Output();
  }
}

}  // namespace
