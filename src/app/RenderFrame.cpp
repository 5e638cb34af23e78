// One frame on the canvas per idle pass, paced so the loop does not spin.
#include "app/VistrelMainFrame.h"
#include "render/RenderDriver.h"

namespace {
constexpr DWORD framePauseMilliseconds = 30;
}

void VistrelMainFrame::RenderFrame() {
  if (canvas == nullptr || canvas->GetOpenGLDC() == nullptr) return;
  RECT client = {0, 0, 0, 0};
  canvas->GetClientRect(&client);
  OpenGL::DrawFrame(world, scene, canvas->GetOpenGLDC(), client.right - client.left, client.bottom - client.top,
                    lastCanvasWidth, lastCanvasHeight);
  SwapBuffers(canvas->GetOpenGLDC());

  MainFrame::Sleep(framePauseMilliseconds);
  // The null message wakes the loop, which then runs idle again and calls us.
  PostMessageW(GetHWnd(), WM_NULL, 0, 0);
}
