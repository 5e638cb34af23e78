// One frame on the canvas per idle pass, paced so the loop does not spin.
#include "app/VistrelMainFrame.h"
#include "render/RenderDriver.h"

namespace {
constexpr DWORD framePauseMilliseconds = 30;
constexpr auto statusInterval = std::chrono::milliseconds(500);
}  // namespace

void VistrelMainFrame::RenderFrame() {
  if (canvas == nullptr || canvas->GetOpenGLDC() == nullptr) return;
  // The GL surface has device pixels, more than the client rectangle on a scaled screen.
  int width = 0, height = 0;
  CanvasDeviceSize(width, height);
  navigation.SetCanvasSize(width, height);
  OpenGL::DrawFrame(world, camera, scene, canvas->GetOpenGLDC(), width, height, lastCanvasWidth, lastCanvasHeight);
  DrawHighlight();
  SwapBuffers(canvas->GetOpenGLDC());

  ++framesSinceStatus;
  if (std::chrono::steady_clock::now() - lastStatusUpdate >= statusInterval) UpdateViewStatus();

  MainFrame::Sleep(framePauseMilliseconds);
  // The null message wakes the loop, which then runs idle again and calls us.
  PostMessageW(GetHWnd(), WM_NULL, 0, 0);
}
