/*
 * Turns mouse and key messages into camera and zoom changes. A press starts a pending drag, a move
 * beyond the click tolerance makes it a pan or an orbit, and a left release before that is
 * reported as a pick. Zooming goes through the setZoom callback and then reads the zoom back from
 * the world, so the callback has to apply it before returning. The canvas size must be set first
 * for pans and zooms at the cursor to scale properly.
 */
#include "app/CanvasNavigation.h"

#include <cmath>
#include <cstdlib>

#include "X3D/SceneBounds.h"
#include "X3D/X3DNodeSimple.h"

// The fourth root of two: four notches double the zoom.
const float CanvasNavigation::zoomPerNotch = 1.189207115f;

CanvasNavigation::CanvasNavigation(OpenGL::ViewCamera& camera, World& world, SetZoom setZoom, Pick pick)
    : camera(camera), world(world), setZoom(std::move(setZoom)), pick(std::move(pick)) {}

void CanvasNavigation::SetCanvasSize(int canvasWidth, int canvasHeight) {
  width = canvasWidth;
  height = canvasHeight;
}

bool CanvasNavigation::HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
  const int x = GET_X_LPARAM(lParam);
  const int y = GET_Y_LPARAM(lParam);
  const WPARAM keys = GET_KEYSTATE_WPARAM(wParam);
  switch (msg) {
    case WM_LBUTTONDOWN:
      Press((keys & MK_SHIFT) != 0, x, y);
      return true;
    case WM_MBUTTONDOWN:
      Press(true, x, y);
      return true;
    case WM_MOUSEMOVE:
      Move(x, y);
      return true;
    case WM_LBUTTONUP:
      Release(true, x, y);
      return true;
    case WM_MBUTTONUP:
      Release(false, x, y);
      return true;
    case WM_MOUSEWHEEL:
      // Part notches work too: a delta of 60 gives about 1.09, and -120 gives the inverse of a
      // full notch.
      ZoomAt(std::pow(zoomPerNotch, static_cast<float>(GET_WHEEL_DELTA_WPARAM(wParam)) / WHEEL_DELTA), x, y);
      return true;
    case WM_KEYDOWN:
      OnKey(wParam);
      return true;
    default:
      return false;
  }
}

void CanvasNavigation::Press(bool pan, int x, int y) {
  drag = Drag::Pending;
  panPending = pan;
  pressX = lastX = x;
  pressY = lastY = y;
}

void CanvasNavigation::Move(int x, int y) {
  if (drag == Drag::None) return;
  if (drag == Drag::Pending) {
    // Until this is passed lastX and lastY stay at the press, so the first step of the drag covers
    // the whole distance.
    if (std::abs(x - pressX) < clickTolerance && std::abs(y - pressY) < clickTolerance) return;
    drag = panPending ? Drag::Pan : Drag::Orbit;
    if (drag == Drag::Orbit && scene != nullptr) {
      // Orbit the scene's centre; moving the pivot leaves the picture as it is.
      const BoundingBox bounds = SceneBounds(*scene);
      if (!bounds.empty) {
        float center[3];
        bounds.Center(center);
        camera.MovePivot(center);
      }
    }
  }
  const int dx = x - lastX;
  const int dy = y - lastY;
  lastX = x;
  lastY = y;
  if (drag == Drag::Orbit) {
    camera.Orbit(dx * degreesPerPixel, dy * degreesPerPixel);
  } else {
    // One pixel is the same length across and down (the view keeps its aspect).
    double halfWidth = 0, halfHeight = 0;
    OpenGL::ViewHalfExtents(width, height, world.GetZoom(), halfWidth, halfHeight);
    // With a half width of 2 on 800 pixels, one pixel is 0.005 units.
    const double unitsPerPixel = width > 0 ? 2.0 * halfWidth / width : 0.0;
    camera.shift[0] += static_cast<float>(dx * unitsPerPixel);
    // Subtracted because window y grows downwards and the view's y upwards.
    camera.shift[1] -= static_cast<float>(dy * unitsPerPixel);
  }
  Changed();
}

void CanvasNavigation::Release(bool left, int x, int y) {
  // A left press with Shift that never moved is a click as well; the middle button never is.
  const bool click = left && drag == Drag::Pending;
  drag = Drag::None;
  if (click && pick) pick(x, y);
}

void CanvasNavigation::OnKey(WPARAM key) {
  switch (key) {
    case VK_LEFT:
      camera.Orbit(-degreesPerKey, 0.0f);
      break;
    case VK_RIGHT:
      camera.Orbit(degreesPerKey, 0.0f);
      break;
    case VK_UP:
      camera.Orbit(0.0f, -degreesPerKey);
      break;
    case VK_DOWN:
      camera.Orbit(0.0f, degreesPerKey);
      break;
    case VK_ADD:
    case VK_OEM_PLUS:
      // Returns past Changed() below: at the centre the shift does not move, and the new zoom is
      // left to setZoom.
      ZoomAtNdc(zoomPerNotch, 0.0, 0.0);
      return;
    case VK_SUBTRACT:
    case VK_OEM_MINUS:
      ZoomAtNdc(1.0f / zoomPerNotch, 0.0, 0.0);
      return;
    default:
      return;
  }
  Changed();
}

void CanvasNavigation::ZoomAt(float factor, int x, int y) {
  // Without a size the cursor cannot be placed, so the zoom is about the centre and the divisions
  // are skipped.
  if (width <= 0 || height <= 0) return ZoomAtNdc(factor, 0.0, 0.0);
  // The pixel's centre in normalised device coordinates (y up).
  ZoomAtNdc(factor, (x + 0.5) * 2.0 / width - 1.0, 1.0 - (y + 0.5) * 2.0 / height);
}

void CanvasNavigation::ZoomAtNdc(float factor, double ndcX, double ndcY) {
  double oldWidth = 0, oldHeight = 0;
  OpenGL::ViewHalfExtents(width, height, world.GetZoom(), oldWidth, oldHeight);
  setZoom(world.GetZoom() * factor);
  double newWidth = 0, newHeight = 0;
  OpenGL::ViewHalfExtents(width, height, world.GetZoom(), newWidth, newHeight);
  // The scene point under the cursor sits at the same share of the half extents before and after.
  const float moveX = static_cast<float>(ndcX * (newWidth - oldWidth));
  // At ndcX 0.5, a half width going from 2 to 1 moves the point under the cursor from 1.0 to 0.5,
  // hence a shift of -0.5.
  const float moveY = static_cast<float>(ndcY * (newHeight - oldHeight));
  if (moveX == 0.0f && moveY == 0.0f) return;
  camera.shift[0] += moveX;
  camera.shift[1] += moveY;
  Changed();
}

void CanvasNavigation::Changed() { world.SetProjectionChanged(true); }
