// Runs the viewer in this process the way the entry function does (application
// object, theApplication, Run, teardown) and plays a list of steps inside its
// message loop, each after a pause, so frames are drawn between them. The
// steps use wexo's test support to act through the real message path and to
// read the widgets back.
#pragma once

#include <functional>
#include <vector>

#include "app/VistrelMainFrame.h"
#include "wexo/testing.h"

struct ViewerStep {
  int afterMilliseconds;  // pause before this step, while the loop runs
  std::function<void(VistrelMainFrame& frame)> action;
};

struct ViewerRun {
  int exitCode = 0;
  bool quitByTest = false;  // the steps ran out (or failed) and the session quit for them
  size_t trackedBefore = 0;
  size_t trackedAfter = 0;  // live tracker registrations after the teardown
};

// Plays the steps, then quits the loop unless a step already ended it. A fatal
// failure inside a step skips the remaining steps. A watchdog quits after
// timeoutMilliseconds in any case.
ViewerRun RunViewer(const std::vector<ViewerStep>& steps, int timeoutMilliseconds = 30000);

// The frame's window handle and the handles of its content controls.
HWND FrameWindow(VistrelMainFrame& frame);
HWND CanvasWindow(VistrelMainFrame& frame);

// Frames drawn on the canvas, read back after the last swap.
struct CanvasImage {
  int width = 0;
  int height = 0;
  std::vector<unsigned char> rgba;  // rows bottom-up

  bool Read(VistrelMainFrame& frame);
  // The view keeps its scale on the canvas's shorter side: turns the normalised
  // device coordinates a point has on a square canvas into this image's.
  void FromSquare(double& x, double& y) const;
  // The pixel at normalised device coordinates (-1 … 1, y up).
  const unsigned char* AtNdc(double x, double y) const;
  // Share of the pixels in the square of half side `half` (NDC) around (x, y)
  // for which the predicate holds.
  double ShareNear(double x, double y, double half, const std::function<bool(const unsigned char*)>& test) const;
};

bool IsRedDominant(const unsigned char* p);
bool IsGreenDominant(const unsigned char* p);
bool IsBlueDominant(const unsigned char* p);
bool IsBlack(const unsigned char* p);
