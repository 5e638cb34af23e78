// A seam for the GUI tests: when set, called at the start of every command with
// its wParam, so a test can make a command handler fail. Never set by the program;
// present only in builds with VISTREL_TEST_HOOKS.
#pragma once

#include "wexo/windows_subset.h"

namespace CommandHook {
extern void (*beforeCommand)(WPARAM wParam);
}
