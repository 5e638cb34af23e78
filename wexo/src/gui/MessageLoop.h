// The one message loop: posted messages, the idle callback and quitting.
#pragma once

#include "wexo/gui.h"

namespace wexo::gui::loop {

// Runs until Quit or the frame is closed; answers the exit code.
int Run(WEXO_IDLEPROC idleProc);
bool IsRunning();
// Ends the running loop with the code; before Run it makes the next Run return at once.
void Quit(int exitCode);
// Queues a message for hWnd (null: the loop itself) and wakes the loop.
void Post(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam);
// Drops what an ended application left queued (posted messages, a pending quit),
// so the next application object of the process starts clean.
void Forget();

}  // namespace wexo::gui::loop
