/*
 * Runs the viewer application inside the test process and plays a test's steps from timers in its
 * message loop. RunViewer creates a Session, publishes the application through theApplication,
 * arms the first step and a watchdog, and then blocks in Run until something quits the loop. Each
 * step, once done, schedules the next one, and the session quits after the last. The canvas
 * helpers at the end let steps judge the pixels of a frame.
 */
#include "ViewerSession.h"

#include <gtest/gtest.h>

#include <memory>

#include "Wexo_Wrapper/Tracking.h"
#include "app/VistrelApplication.h"

namespace {

// Only its address matters: it gives the application a non-null instance handle.
char testInstanceToken;

struct Session {
  std::vector<ViewerStep> steps;
  size_t next = 0;
  bool ended = false;
  bool quitByTest = false;

  // Takes effect once per session, so the watchdog and the last step can both call it without
  // posting a second quit message.
  void Quit() {
    if (ended) return;
    ended = true;
    quitByTest = true;
    MainFrame::PostQuitMessage(0);
  }

  // Only one step timer is pending at a time, and each pause counts from the end of the step
  // before. Pauses of 600 and 300 ms put the second action at about 900 ms plus the time the first
  // one took.
  void ScheduleNext() {
    if (next >= steps.size()) {
      wexo::testing::RunAfter(50, [this] { Quit(); });
      return;
    }
    const ViewerStep& step = steps[next];
    wexo::testing::RunAfter(step.afterMilliseconds, [this] {
      // A late timer must stop here, because theApplication may by now belong to another run.
      if (ended) return;
      VistrelMainFrame* frame = theApplication != nullptr ? theApplication->GetMainFrame() : nullptr;
      if (frame == nullptr) return Quit();
      steps[next].action(*frame);
      ++next;
      // An ASSERT in a step returns only from that step's lambda, so the failure has to be looked
      // up here to skip the rest.
      if (::testing::Test::HasFatalFailure()) return Quit();
      ScheduleNext();
    });
  }
};

}  // namespace

ViewerRun RunViewer(const std::vector<ViewerStep>& steps, int timeoutMilliseconds) {
  ViewerRun run;
  run.trackedBefore = CMemoryTracker_GetLiveCount();
  // Every session is kept past its call: a step's timer still pending when a
  // step ended the loop fires in a later run and must find its own, ended session.
  static std::vector<std::unique_ptr<Session>> sessions;
  // Held by pointer because the timers capture the Session's address, which must stay the same
  // when the vector grows.
  sessions.push_back(std::make_unique<Session>());
  Session* session = sessions.back().get();
  // Frames are copied before each swap from the start, so any step can read the last one.
  session->steps.push_back({0, [](VistrelMainFrame& frame) {
                              if (frame.GetCanvas() != nullptr) wexo::testing::CaptureCanvasFrames(CanvasWindow(frame), true);
                            }});
  session->steps.insert(session->steps.end(), steps.begin(), steps.end());

  VistrelApplication* application = VISTREL_NEW(VistrelApplication, reinterpret_cast<HINSTANCE>(&testInstanceToken),
                                                nullptr);
  // Must be set before Run, since the steps find the frame through it.
  theApplication = application;
  session->ScheduleNext();
  wexo::testing::RunAfter(timeoutMilliseconds, [s = session] {
    if (!s->ended) ADD_FAILURE() << "the viewer session timed out";
    s->Quit();
  });
  run.exitCode = application->Run(nullptr, SW_SHOW);
  // A quit from a step (the Quit command) ends the loop without the session knowing.
  session->ended = true;
  run.quitByTest = session->quitByTest;

  // Deleted before the second count, so trackedAfter shows what outlives the application.
  VISTREL_DELETE(application);
  theApplication = nullptr;
  run.trackedAfter = CMemoryTracker_GetLiveCount();
  return run;
}

HWND FrameWindow(VistrelMainFrame& frame) { return frame.GetHWnd(); }

HWND CanvasWindow(VistrelMainFrame& frame) {
  return frame.GetCanvas() != nullptr ? frame.GetCanvas()->GetHWnd() : nullptr;
}

bool CanvasImage::Read(VistrelMainFrame& frame) {
  return wexo::testing::ReadCanvasPixels(CanvasWindow(frame), &width, &height, &rgba) && width > 0 && height > 0;
}

// Shrinks the coordinate along the longer side. On an 800 x 600 canvas x is multiplied by 0.75 and
// y stays; a square canvas changes nothing.
void CanvasImage::FromSquare(double& x, double& y) const {
  if (width > height) x *= static_cast<double>(height) / width;
  if (height > width) y *= static_cast<double>(width) / height;
}

// Needs a successful Read first. At width 800, x = -1 gives column 0, x = 0 column 400, and x = 1
// would give 800, which is clamped to 799. Rows are bottom-up, so y needs no flip.
const unsigned char* CanvasImage::AtNdc(double x, double y) const {
  int px = static_cast<int>((x + 1.0) / 2.0 * width);
  int py = static_cast<int>((y + 1.0) / 2.0 * height);
  px = px < 0 ? 0 : (px >= width ? width - 1 : px);
  py = py < 0 ? 0 : (py >= height ? height - 1 : py);
  return &rgba[(static_cast<size_t>(py) * width + px) * 4];
}

// Both edges are included: at width 800, x = 0 and half = 0.25 cover columns 300 to 500. Pixels
// off the image are left out of the total too, and a square wholly outside gives 0.
double CanvasImage::ShareNear(double x, double y, double half,
                              const std::function<bool(const unsigned char*)>& test) const {
  const int x0 = static_cast<int>((x - half + 1.0) / 2.0 * width);
  const int x1 = static_cast<int>((x + half + 1.0) / 2.0 * width);
  const int y0 = static_cast<int>((y - half + 1.0) / 2.0 * height);
  const int y1 = static_cast<int>((y + half + 1.0) / 2.0 * height);
  int total = 0;
  int hits = 0;
  for (int py = y0; py <= y1; ++py) {
    for (int px = x0; px <= x1; ++px) {
      if (px < 0 || py < 0 || px >= width || py >= height) continue;
      ++total;
      if (test(&rgba[(static_cast<size_t>(py) * width + px) * 4])) ++hits;
    }
  }
  return total == 0 ? 0.0 : static_cast<double>(hits) / total;
}

bool IsRedDominant(const unsigned char* p) { return p[0] > 60 && p[0] > 2 * p[1] && p[0] > 2 * p[2]; }
bool IsGreenDominant(const unsigned char* p) { return p[1] > 60 && p[1] > p[0] + 30 && p[1] > p[2] + 30; }
bool IsBlueDominant(const unsigned char* p) { return p[2] > 60 && p[2] > p[0] + 30 && p[2] > p[1]; }
bool IsBlack(const unsigned char* p) { return p[0] < 8 && p[1] < 8 && p[2] < 8; }
