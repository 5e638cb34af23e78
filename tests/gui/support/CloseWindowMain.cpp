// vistrel_close_window TITLE [TIMEOUT_MS]: waits for the window and closes it
// the way a window manager does (WM_DELETE_WINDOW). Used by the scripts here.
#include <cstdio>
#include <cstdlib>

#include "X11Client.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: vistrel_close_window TITLE [TIMEOUT_MS]\n");
    return 2;
  }
  X11Client x;
  if (!x.Connected()) {
    std::fprintf(stderr, "vistrel_close_window: no display\n");
    return 1;
  }
  const unsigned long window = x.WaitForWindow(argv[1], argc > 2 ? std::atoi(argv[2]) : 10000);
  return window != 0 && x.SendDeleteWindow(window) ? 0 : 1;
}
