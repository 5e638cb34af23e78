// The main of every GUI test: without an X display the whole program is
// skipped (exit code 77, which CTest reports as skipped) rather than failed.
// Listing the tests needs no display, so the build can still discover them.
// gtest must come before Xlib, which defines None, a name gtest uses.
// clang-format off
#include <gtest/gtest.h>
#include <X11/Xlib.h>
// clang-format on

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int kSkipped = 77;

bool ListsOnly(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--gtest_list_tests") == 0) return true;
  }
  return false;
}

// Opens the display, or says why it cannot. The connection stays open while the
// tests run: an X server resets itself when its last client leaves, and a test
// connecting during that reset would be refused.
const char* OpenDisplay(Display*& display) {
  const char* name = std::getenv("DISPLAY");
  if (name == nullptr || name[0] == '\0') return "DISPLAY is not set";
  display = XOpenDisplay(name);
  return display == nullptr ? "the X server cannot be opened" : "";
}

}  // namespace

int main(int argc, char** argv) {
  // Before InitGoogleTest, which takes its own flags out of argv.
  const bool listsOnly = ListsOnly(argc, argv);
  testing::InitGoogleTest(&argc, argv);
  if (listsOnly) return RUN_ALL_TESTS();
  Display* display = nullptr;
  const char* problem = OpenDisplay(display);
  if (problem[0] != '\0') {
    std::printf("Skipped: this test needs an X display (%s).\n", problem);
    return kSkipped;
  }
  const int result = RUN_ALL_TESTS();
  XCloseDisplay(display);
  return result;
}
