// The frame's life and the message loop: creation inside Show, posted and
// registered messages, idle passes, quitting, closing and destruction.
#include <GL/gl.h>

#include <cstdlib>

#include "GuiTestSupport.h"

using guitest::RunLoopThen;
using guitest::TestFrame;

namespace {

// As the program does: registered during static initialisation, before wx exists.
const UINT kRegisteredBeforeMain = RegisterWindowMessageW(L"UWM_BEFORE_MAIN");

// Reduces the recorded messages to their ids, in order of arrival, so that a whole sequence can be
// compared at once.
std::vector<UINT> MessageIds(const TestFrame& frame) {
  std::vector<UINT> ids;
  for (const auto& m : frame.Messages()) ids.push_back(m.msg);
  return ids;
}

// Globals, because the idle procedure is a plain function without a context pointer. The idle test
// resets the counter before each run.
int g_idleCalls = 0;
HWND g_postTarget = nullptr;
void CountingIdle(int32_t) { ++g_idleCalls; }
// Models a program that draws continuously: each pass sleeps for one frame and then posts an empty
// message, which wakes the loop for the next idle pass.
void PacedIdle(int32_t) {
  ++g_idleCalls;
  CMainFrame_Sleep(30);
  PostMessageW(g_postTarget, WM_NULL, 0, 0);
}

}  // namespace

TEST(FrameLife, CreateArrivesInsideShowAndDestroyEndsWithNcDestroy) {
  bool createdBeforeShowReturned = false;
  {
    // The callback runs while the TestFrame is still being constructed, so the flag is already set
    // when the next line reads it.
    TestFrame frame([&](HWND) { createdBeforeShowReturned = true; });
    ASSERT_TRUE(frame.Shown());
    EXPECT_TRUE(createdBeforeShowReturned);
    EXPECT_EQ(MessageIds(frame).front(), static_cast<UINT>(WM_CREATE));
    EXPECT_EQ(wexo::testing::GetWindowTitle(frame.Hwnd()), L"Test frame");
    EXPECT_TRUE(wexo::testing::IsWindowShown(frame.Hwnd()));
    // Drops the messages of creation and showing, so that the comparison below sees only what
    // destruction sends.
    frame.ClearMessages();
    ASSERT_TRUE(CWnd_DestroyWindow(frame.Hwnd()));
    EXPECT_EQ(MessageIds(frame), (std::vector<UINT>{WM_DESTROY, WM_NCDESTROY}));
    // The object outlives its window; a second destroy has nothing to do.
    EXPECT_TRUE(CMainFrame_CheckType(frame.Imp()));
    EXPECT_FALSE(CWnd_DestroyWindow(frame.Hwnd()));
  }
}

// The creation callback throws a wide string. The error has to end up in the console sink as two
// entries, a heading and the thrown text, and the frame must still come up.
TEST(FrameLife, ProcedureErrorsAreLoggedAndDoNotUnwindThroughTheToolkit) {
  struct Captured {
    std::vector<std::wstring> errors;
    static void Sink(int category, const wchar_t* text, void* context) {
      if (category == WEXO_CONSOLE_ERROR) static_cast<Captured*>(context)->errors.push_back(text);
    }
  } captured;
  // The sink holds a bare pointer to the local captured, so it has to be removed before this
  // function returns.
  CConsole_SetSink(&Captured::Sink, &captured);
  {
    TestFrame frame([](HWND) { throw L"Creation step failed.\n"; });
    EXPECT_TRUE(frame.Shown());
  }
  CConsole_SetSink(nullptr, nullptr);
  EXPECT_EQ(captured.errors, (std::vector<std::wstring>{L"wexo: the window procedure raised an error:\n",
                                                          L"Creation step failed.\n"}));
}

TEST(FrameLife, CreationFailureSwitchMakesShowFail) {
  // The switch is set only while the frame is constructed and cleared straight afterwards; left in
  // the environment, it would make window creation fail in later tests of the same process.
  setenv("WEXO_TEST_FAIL_WINDOW_CREATION", "1", 1);
  TestFrame frame;
  unsetenv("WEXO_TEST_FAIL_WINDOW_CREATION");
  EXPECT_FALSE(frame.Shown());
  EXPECT_TRUE(frame.Messages().empty());
}

// Once destroyed, a frame's pointer must be recognised as dead by every call tried here, both as
// an implementation handle and as an HWND. The calls report failure through their normal results:
// FALSE, null or 0.
TEST(FrameLife, DeadHandlesAreRefused) {
  PWEXO_WND imp = CMainFrame_Construct(0);
  ASSERT_TRUE(CMainFrame_Destruct(imp));
  EXPECT_FALSE(CMainFrame_Destruct(imp));
  EXPECT_FALSE(CMainFrame_CheckType(imp));
  EXPECT_EQ(CWnd_GetHWnd(imp), nullptr);
  EXPECT_FALSE(PostMessageW(reinterpret_cast<HWND>(imp), WM_NULL, 0, 0));
  EXPECT_EQ(SendMessageW(reinterpret_cast<HWND>(imp), TB_CHECKBUTTON, 1, 1), 0);
}

TEST(MessageLoop, QuitCodeIsTheLoopsResult) {
  TestFrame frame;
  // Scheduled before Run, because Run returns only when the loop has ended.
  wexo::testing::RunAfter(20, []() { CMainFrame_PostQuitMessage(7); });
  EXPECT_EQ(CMainFrame_Run(frame.Imp(), nullptr), 7);
}

TEST(MessageLoop, PostedAndRegisteredMessagesReachTheProcedure) {
  const UINT created = RegisterWindowMessageW(L"UWM_WINDOWCREATED");
  // Registered messages lie in the range from 0xC000 up, apart from WM_USER and WM_APP numbers.
  // The same name gives the same number again, whatever its case, and an empty name gives 0.
  EXPECT_GE(created, 0xC000u);
  EXPECT_EQ(RegisterWindowMessageW(L"UWM_WINDOWCREATED"), created);
  EXPECT_EQ(RegisterWindowMessageW(L"uwm_WindowCreated"), created);
  EXPECT_EQ(RegisterWindowMessageW(L""), 0u);
  // Registration at static initialisation must already give a proper number, and the same one as a
  // call made now.
  EXPECT_GE(kRegisteredBeforeMain, 0xC000u);
  EXPECT_EQ(RegisterWindowMessageW(L"UWM_BEFORE_MAIN"), kRegisteredBeforeMain);
  EXPECT_NE(RegisterWindowMessageW(L"UWM_OTHER"), created);
  TestFrame frame;
  frame.ClearMessages();
  PostMessageW(frame.Hwnd(), created, 3, 4);
  // The message is only queued by the post; it takes a running loop, here for 50 ms, to bring it
  // to the procedure.
  RunLoopThen(frame.Imp(), 50, []() {});
  ASSERT_FALSE(frame.Messages().empty());
  EXPECT_EQ(frame.Messages().front().msg, created);
  EXPECT_EQ(frame.Messages().front().wParam, 3u);
  EXPECT_EQ(frame.Messages().front().lParam, 4);
}

TEST(MessageLoop, IdleRunsAgainOnlyWhenAMessageIsPosted) {
  TestFrame frame;
  g_idleCalls = 0;
  // CountingIdle posts nothing, so a loop that spun without messages would count far beyond the
  // limit within these 300 ms.
  RunLoopThen(frame.Imp(), 300, []() {}, &CountingIdle);
  // Without posted messages the loop sleeps: only the few passes after real events.
  EXPECT_LT(g_idleCalls, 20);

  g_idleCalls = 0;
  g_postTarget = frame.Hwnd();
  RunLoopThen(frame.Imp(), 600, []() {}, &PacedIdle);
  // 30 ms per frame: about 20 frames in 600 ms.
  EXPECT_GT(g_idleCalls, 8);
  EXPECT_LT(g_idleCalls, 30);
}

TEST(MessageLoop, ClosingTheWindowEndsTheLoopAndKeepsTheWindow) {
  TestFrame frame;
  HWND hWnd = frame.Hwnd();
  // The close comes from a timer inside the loop; the loop has to end by itself with code 0, since
  // nothing here posts a quit message.
  wexo::testing::RunAfter(30, [hWnd]() { wexo::testing::CloseWindow(hWnd); });
  EXPECT_EQ(CMainFrame_Run(frame.Imp(), nullptr), 0);
  // The program destroys the window itself after the loop.
  EXPECT_TRUE(wexo::testing::IsWindowShown(hWnd));
}

// The program's close query may keep the window open; the loop ends once it agrees.
TEST(MessageLoop, ACloseQueryThatRefusesKeepsTheLoopRunning) {
  TestFrame frame;
  HWND hWnd = frame.Hwnd();
  // Static, so that the lambda passed as the query needs no capture and still converts to a plain
  // function pointer. They keep their values between runs, hence the explicit reset below.
  static int asked = 0;
  static BOOL agree = FALSE;
  asked = 0;
  agree = FALSE;
  // The comma expression counts the question first and then returns the current answer.
  ASSERT_TRUE(CMainFrame_SetCloseQueryProc(frame.Imp(), [](void*) -> BOOL { return ++asked, agree; }, nullptr));
  wexo::testing::RunAfter(30, [hWnd]() { wexo::testing::CloseWindow(hWnd); });
  // By now the first close at 30 ms has been refused. The loop must still be running for this
  // callback to be reached; it switches the answer and closes again.
  wexo::testing::RunAfter(80, [hWnd]() {
    EXPECT_EQ(asked, 1) << "the loop ended without asking";
    agree = TRUE;
    wexo::testing::CloseWindow(hWnd);
  });
  // A fallback: if the agreed close fails to end the loop, the test stops after two seconds with
  // code 5 and fails instead of hanging.
  wexo::testing::RunAfter(2000, []() { CMainFrame_PostQuitMessage(5); });
  EXPECT_EQ(CMainFrame_Run(frame.Imp(), nullptr), 0) << "the agreed close did not end the loop";
  EXPECT_EQ(asked, 2);
  CMainFrame_SetCloseQueryProc(frame.Imp(), nullptr, nullptr);
}

TEST(MessageBox, ThreeButtonsRecordTheirLabelsAndAnswer) {
  // With an automatic answer the box returns at once and leaves a record, so the test needs no
  // user.
  wexo::testing::SetMessageBoxAutoAnswer(true, IDNO);
  EXPECT_EQ(CWnd_MessageBoxYesNoCancel(nullptr, L"Save?", L"Title", MB_ICONQUESTION, L"Save", L"Discard", nullptr),
            IDNO);
  wexo::testing::SetMessageBoxAutoAnswer(false);
  auto shown = wexo::testing::TakeMessageBoxRecords();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text, L"Save?");
  // The caller passed only the icon flag; the function adds the three-button style itself. The
  // null third label is recorded as an empty string.
  EXPECT_EQ(shown[0].style, static_cast<UINT>(MB_ICONQUESTION | MB_YESNOCANCEL));
  EXPECT_EQ(shown[0].buttons, (std::vector<std::wstring>{L"Save", L"Discard", L""}));
}

TEST(MessageBox, AutoAnswerRecordsTitleAndText) {
  wexo::testing::SetMessageBoxAutoAnswer(true);
  // No answer was named when the automatic mode was switched on, and a box with only an OK button
  // then returns IDOK.
  EXPECT_EQ(CWnd_MessageBox(nullptr, L"Body\nline", L"Title", MB_ICONINFORMATION), IDOK);
  wexo::testing::SetMessageBoxAutoAnswer(false);
  auto shown = wexo::testing::TakeMessageBoxRecords();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].title, L"Title");
  EXPECT_EQ(shown[0].text, L"Body\nline");
  EXPECT_EQ(shown[0].style, static_cast<UINT>(MB_ICONINFORMATION));
}

TEST(DeviceContexts, ScreenDepthAndRelease) {
  HDC screen = GetDC(nullptr);
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(GetDeviceCaps(screen, BITSPIXEL), 24);
  EXPECT_EQ(ReleaseDC(nullptr, screen), 1);
  EXPECT_EQ(GetDC(nullptr), screen);  // the screen's context is always the same
  INITCOMMONCONTROLSEX icc{sizeof(INITCOMMONCONTROLSEX), ICC_INTERNET_CLASSES};
  EXPECT_TRUE(InitCommonControlsEx(&icc));
}

// Follows a canvas through the whole life of its OpenGL context. The steps depend on each other:
// the GL calls need the context that enabling makes current, and the pixels can be read only after
// a swap with capturing on.
TEST(Canvas, EnableDrawSwapReadDisable) {
  PWEXO_WND canvas = nullptr;
  TestFrame frame([&](HWND hWnd) { canvas = CBlank_ConstructCanvas(hWnd, 302, 0, 0, 120, 80); });
  ASSERT_NE(canvas, nullptr);
  EXPECT_TRUE(CBlank_CheckType(canvas));
  HDC dc = nullptr;
  HGLRC rc = nullptr;
  ASSERT_TRUE(CBlank_EnableOpenGL(CWnd_GetHWnd(canvas), &dc, &rc, 24, 16));
  ASSERT_NE(dc, nullptr);
  ASSERT_NE(rc, nullptr);
  // A second context on the same canvas is refused.
  HDC dc2 = nullptr;
  HGLRC rc2 = nullptr;
  EXPECT_FALSE(CBlank_EnableOpenGL(CWnd_GetHWnd(canvas), &dc2, &rc2, 24, 16));
  GLint depthBits = 0;
  glGetIntegerv(GL_DEPTH_BITS, &depthBits);
  // A lower bound, as an implementation may provide a deeper buffer than the 16 bits requested.
  EXPECT_GE(depthBits, 16);
  GLboolean doubleBuffered = GL_FALSE;
  glGetBooleanv(GL_DOUBLEBUFFER, &doubleBuffered);
  EXPECT_TRUE(doubleBuffered);
  // Has to be on before the swap whose frame is read back below.
  ASSERT_TRUE(wexo::testing::CaptureCanvasFrames(CWnd_GetHWnd(canvas), true));
  glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  EXPECT_TRUE(SwapBuffers(dc));
  int w = 0;
  int h = 0;
  std::vector<unsigned char> pixels;
  ASSERT_TRUE(wexo::testing::ReadCanvasPixels(CWnd_GetHWnd(canvas), &w, &h, &pixels));
  ASSERT_GT(w * h, 0);
  // Index of the middle pixel at four bytes per pixel. For a canvas of 120 x 80 this is (40 * 120
  // + 60) * 4 = 19440.
  const size_t centre = (static_cast<size_t>(h / 2) * static_cast<size_t>(w) + static_cast<size_t>(w / 2)) * 4;
  EXPECT_EQ(pixels[centre], 255);
  EXPECT_EQ(pixels[centre + 1], 0);
  EXPECT_EQ(ReleaseDC(nullptr, dc), 1);  // the canvas keeps its context: still usable
  EXPECT_TRUE(SwapBuffers(dc));
  EXPECT_TRUE(CBlank_DisableOpenGL(CWnd_GetHWnd(canvas), dc, rc));
  // Disabling ends the use of this device context: swapping with it fails, and so does disabling a
  // second time.
  EXPECT_FALSE(SwapBuffers(dc));
  EXPECT_FALSE(CBlank_DisableOpenGL(CWnd_GetHWnd(canvas), dc, rc));
}
