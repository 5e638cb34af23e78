// One frame on the canvas, drawn in slices of a time budget, one slice per idle
// pass: between slices the loop handles input, and closing never waits for a
// whole frame. A scene whose frame fits the budget is drawn whole every pass,
// paced so the loop does not spin.
#include "app/VistrelMainFrame.h"
#include "render/FrameSlicing.h"
#include "render/RenderDriver.h"

namespace {
constexpr DWORD framePauseMilliseconds = 30;
constexpr auto statusInterval = std::chrono::milliseconds(500);
}  // namespace

void VistrelMainFrame::SetFrameSlicing(std::chrono::milliseconds budget, size_t minimumShapes) {
  sliceBudget = budget;
  sliceMinimumShapes = minimumShapes;
  frameProgress.Restart();
}

void VistrelMainFrame::RenderFrame() {
  if (canvas == nullptr || canvas->GetOpenGLDC() == nullptr) return;
  // The GL surface has device pixels, more than the client rectangle on a scaled screen.
  int width = 0, height = 0;
  CanvasDeviceSize(width, height);
  navigation.SetCanvasSize(width, height);
  OpenGL::FrameView view;
  view.camera = camera;
  view.width = width;
  view.height = height;
  view.scene = scene;
  view.lighting = world.IsLightingEnabled();
  view.sceneEdits = sceneEdits;
  const bool firstSlice = frameProgress.PrepareSlice(view, world.IsProjectionChanged());
  OpenGL::ShapeGate& gate = OpenGL::FrameShapeGate();
  gate.OpenSlice(frameProgress.NextShape(), sliceBudget, sliceMinimumShapes, std::numeric_limits<size_t>::max());
  const bool complete = OpenGL::DrawFrameSlice(world, camera, scene, canvas->GetOpenGLDC(), width, height,
                                               lastCanvasWidth, lastCanvasHeight, firstSlice);
  frameProgress.SliceDrawn(complete, gate.NextFirst());
  if (!complete) {
    // Straight back for the next slice once the messages waiting now are handled.
    PostMessageW(GetHWnd(), WM_NULL, 0, 0);
    return;
  }
  DrawHighlight();
  SwapBuffers(canvas->GetOpenGLDC());

  ++framesSinceStatus;
  if (std::chrono::steady_clock::now() - lastStatusUpdate >= statusInterval) UpdateViewStatus();

  MainFrame::Sleep(framePauseMilliseconds);
  // The null message wakes the loop, which then runs idle again and calls us.
  PostMessageW(GetHWnd(), WM_NULL, 0, 0);
}
