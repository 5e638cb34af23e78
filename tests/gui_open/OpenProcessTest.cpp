// The real executable given a page on its command line, and its window gone
// from the screen before the leak report and the exit pause.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "PageFolder.h"
#include "support/ChildProcess.h"
#include "support/X11Client.h"

namespace {

// The literals are joined by the compiler, so VISTREL_BIN_DIR must be defined as a quoted string.
const std::string viewer = VISTREL_BIN_DIR "/vistrel";
const std::string title = "Norvane X3DOM Editor 0.1";

// The pause at exit is 0 unless a test asks for one, so that the others need not wait for it. The
// settings directory lies in the test's folder, which keeps the user's own recent list out of the
// test and untouched by it.
ChildProcess::Options ViewerOptions(const PageFolder& folder, std::vector<std::string> arguments,
                                    const char* pause = "0") {
  ChildProcess::Options options;
  options.arguments = std::move(arguments);
  options.setEnvironment["VISTREL_EXIT_PAUSE_MS"] = pause;
  options.setEnvironment["XDG_CONFIG_HOME"] = folder.Path() + "/config";
  return options;
}

// Counts lines, not occurrences: a line holding the fragment twice adds 1.
int CountLinesWith(const std::vector<std::string>& lines, const std::string& fragment) {
  int count = 0;
  for (const std::string& line : lines) count += line.find(fragment) != std::string::npos ? 1 : 0;
  return count;
}

double RedShare(const X11Client::Image& image) {
  size_t red = 0;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const uint8_t* p = image.At(x, y);
      // Red must exceed 60 and be more than twice green and twice blue, which leaves out greys and
      // dark pixels. (120, 40, 50) counts; (200, 110, 20) does not, as 200 is less than 220.
      if (p[0] > 60 && p[0] > 2 * p[1] && p[0] > 2 * p[2]) ++red;
    }
  }
  return static_cast<double>(red) / (static_cast<double>(image.width) * image.height);
}

// Asks the window to close as a window manager would, then waits up to 15 seconds. The leak line
// must appear exactly once, so a program that ends without its report fails as well.
void CloseAndExpectCleanExit(ChildProcess& program, X11Client& x, unsigned long window) {
  ASSERT_TRUE(x.SendDeleteWindow(window));
  const std::optional<int> exitCode = program.WaitForExit(15000);
  ASSERT_TRUE(exitCode.has_value()) << "signal " << program.Signal() << "\n" << program.Output();
  EXPECT_EQ(*exitCode, 0);
  EXPECT_EQ(CountLinesWith(program.OutputLines(), "CheckForMemoryLeaks(): No memory leaks detected."), 1)
      << program.Output();
}

TEST(OpenProcess, ThePageOnTheCommandLineIsShownRelativeToTheCurrentDirectory) {
  ASSERT_TRUE(X11Client().Connected()) << "needs an X display (run under Xvfb)";
  PageFolder folder;
  PageFolder::WriteInPlace(folder.File("red.htm"), SpherePage(1));
  // Relative to the directory the program starts in, which the test moves to for the start.
  const std::filesystem::path before = std::filesystem::current_path();
  // The working directory belongs to the whole process and is inherited by the child, so it is
  // changed only around the start and restored at once for the tests that follow.
  std::filesystem::current_path(folder.Path());
  ChildProcess program(viewer, ViewerOptions(folder, {"red.htm"}));
  std::filesystem::current_path(before);
  X11Client x;
  const unsigned long window = x.WaitForWindow("red.htm \u2014 " + title, 15000);
  ASSERT_NE(window, 0u) << x.DescribeTopLevels() << program.Output();
  std::this_thread::sleep_for(std::chrono::milliseconds(1000));
  X11Client::Image shot;
  ASSERT_TRUE(x.Grab(window, shot));
  // The title alone does not prove that the page was read, since an unreadable page shows its name
  // there too; hence the look at the pixels. 0.002 is a fifth of a percent, or 960 pixels of an
  // 800 by 600 window.
  EXPECT_GT(RedShare(shot), 0.002);
  CloseAndExpectCleanExit(program, x, window);
  EXPECT_EQ(CountLinesWith(program.OutputLines(), "error:"), 0) << program.Output();
  EXPECT_EQ(CountLinesWith(program.OutputLines(), "not supported"), 0) << program.Output();
}

// A page that cannot be read: the window still opens, on an empty scene, after one error line.
struct UnreadableCase {
  const char* name;
  const char* reason;
  bool asNobody;  // root reads any file, so the mode alone refuses only another user
};

const UnreadableCase kUnreadable[] = {
    {"Missing", "No such file or directory", false},
    {"Directory", "it is a directory", false},
    {"NoReadPermission", "Permission denied", true},
};

class UnreadablePageOnTheCommandLine : public ::testing::TestWithParam<UnreadableCase> {};

TEST_P(UnreadablePageOnTheCommandLine, OpensAnEmptySceneWithOneErrorLine) {
  ASSERT_TRUE(X11Client().Connected()) << "needs an X display (run under Xvfb)";
  PageFolder folder;
  const std::string page = folder.File("page.htm");
  std::string program = viewer;
  std::vector<std::string> arguments{page};
  // The Missing case creates nothing at this path, so it needs no branch of its own.
  if (std::string(GetParam().name) == "Directory") std::filesystem::create_directory(page);
  if (GetParam().asNobody) {
    PageFolder::WriteInPlace(page, SpherePage(1));
    chmod(page.c_str(), 0);
    if (geteuid() == 0) {
      if (!std::filesystem::exists("/usr/bin/setpriv")) GTEST_SKIP() << "running as root without setpriv";
      // nobody must be able to enter the folder, so that the refusal comes from the mode of the
      // page itself.
      chmod(folder.Path().c_str(), 0755);
      program = "/usr/bin/setpriv";
      // setpriv replaces itself with the viewer, so the exit code and output checked below are the
      // viewer's own. The -- ends setpriv's options.
      arguments = {"--reuid=nobody", "--regid=nogroup", "--clear-groups", "--", viewer, page};
    }
  }
  ChildProcess child(program, ViewerOptions(folder, arguments));
  X11Client x;
  const unsigned long window = x.WaitForWindow("page.htm \u2014 " + title, 15000);
  ASSERT_NE(window, 0u) << x.DescribeTopLevels() << child.Output();
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  CloseAndExpectCleanExit(child, x, window);
  const std::vector<std::string> lines = child.OutputLines();
  // Read after the exit, when the output is complete. Exactly one error line, and one line with
  // path and reason, so the failure is reported neither twice nor without its cause.
  EXPECT_EQ(CountLinesWith(lines, "error:"), 1) << child.Output();
  EXPECT_EQ(CountLinesWith(lines, "'" + page + "': " + GetParam().reason), 1) << child.Output();
}

INSTANTIATE_TEST_SUITE_P(Files, UnreadablePageOnTheCommandLine, ::testing::ValuesIn(kUnreadable),
                         [](const auto& info) { return std::string(info.param.name); });

// The 4 second pause holds the process alive after its report, which gives the test time to look
// at the screen in between.
TEST(OpenProcess, TheWindowIsGoneBeforeTheLeakReportAndThePause) {
  ASSERT_TRUE(X11Client().Connected()) << "needs an X display (run under Xvfb)";
  PageFolder folder;
  ChildProcess program(viewer, ViewerOptions(folder, {}, "4000"));
  X11Client x;
  const unsigned long window = x.WaitForWindow(title, 15000);
  ASSERT_NE(window, 0u) << x.DescribeTopLevels() << program.Output();
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  ASSERT_TRUE(x.SendDeleteWindow(window));
  // Once the report is out the process pauses; its window must be unmapped by then.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // Looks at the output every 20 ms until the report appears or 10 seconds have passed; the
  // assertion after the loop tells the two apart.
  while (CountLinesWith(program.OutputLines(), "CheckForMemoryLeaks()") == 0 &&
         std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  ASSERT_EQ(CountLinesWith(program.OutputLines(), "CheckForMemoryLeaks()"), 1) << program.Output();
  // The process must still be running here, because the X server removes the windows of a program
  // that has ended, and the next check would then pass for the wrong reason.
  EXPECT_TRUE(program.Running());
  EXPECT_TRUE(x.FindWindows(title).empty()) << x.DescribeTopLevels();
  const std::optional<int> exitCode = program.WaitForExit(15000);
  ASSERT_TRUE(exitCode.has_value()) << program.Output();
  EXPECT_EQ(*exitCode, 0);
}

}  // namespace
