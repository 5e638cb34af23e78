// Several application sessions in one process, one after the other: each
// session's loop gets its idle passes and starts free of what the last one left.
// Its own program: the other GUI tests keep one application object for the process.
#include <gtest/gtest.h>

#include <cstdint>

#include "wexo/core.h"
#include "wexo/gui.h"
#include "wexo/testing.h"

namespace {

int g_idleCalls = 0;
HWND g_frame = nullptr;

// As the program's frame drawing does: one pass, then a null message for the next.
void PacedIdle(int32_t) {
  ++g_idleCalls;
  CMainFrame_Sleep(10);
  PostMessageW(g_frame, WM_NULL, 0, 0);
}

bool NoProc(HWND, UINT, WPARAM, LPARAM) { return true; }

}  // namespace

TEST(AppSessions, EverySessionsLoopRunsTheIdleProcedure) {
  for (int session = 0; session < 3; ++session) {
    SCOPED_TRACE(::testing::Message() << "session " << session);
    PWEXO_WINAPP app = nullptr;
    try {
      app = CWinApp_Construct(reinterpret_cast<HINSTANCE>(static_cast<intptr_t>(1)));
    } catch (const wchar_t*) {
      app = nullptr;
    }
    ASSERT_NE(app, nullptr) << "no X display: set DISPLAY (for example to an Xvfb)";
    PWEXO_WND frame = CMainFrame_Construct(RGB(0xE8, 0xE8, 0xE8));
    CWnd_RegisterWindowProcPrependet(frame, &NoProc);
    ASSERT_TRUE(CMainFrame_Show(frame, L"Vistrel", L"Session", 320, 200, nullptr, nullptr, SW_SHOW));
    g_frame = CWnd_GetHWnd(frame);
    g_idleCalls = 0;
    wexo::testing::RunAfter(300, []() { CMainFrame_PostQuitMessage(3); });
    EXPECT_EQ(CMainFrame_Run(frame, &PacedIdle), 3);
    EXPECT_GT(g_idleCalls, 5);
    wexo::testing::ProcessPendingEvents();  // the fired timer of RunAfter is deleted from the queue
    // A quit asked for after the loop has ended (as a destroy handler may do)
    // and a message posted to the dying window belong to this session only.
    PostMessageW(g_frame, WM_NULL, 0, 0);
    CMainFrame_PostQuitMessage(9);
    CWnd_DestroyWindow(g_frame);
    EXPECT_TRUE(CMainFrame_Destruct(frame));
    EXPECT_TRUE(CWinApp_Destruct(app));
  }
}
