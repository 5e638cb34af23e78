// Examine-style navigation with the canvas's mouse and keys: left-drag orbits
// the scene's centre, middle-drag or Shift+left-drag pans, the wheel zooms
// about the point under the cursor, a left click without drag picks, arrow keys
// orbit and +/- zoom. It moves the camera and asks the frame for zoom and picks.
#pragma once

#include <functional>

#include "render/ViewCamera.h"
#include "wexo/windows_subset.h"

class Scene;
class World;

class CanvasNavigation {
public:
  // The frame's zoom setter (which clamps and keeps the zoom commands' states)
  // and its pick, with the click's position in device pixels.
  using SetZoom = std::function<void(float zoom)>;
  using Pick = std::function<void(int x, int y)>;

  // Degrees per pixel of drag, per arrow key press; zoom factor per wheel notch.
  static constexpr float degreesPerPixel = 0.5f;
  static constexpr float degreesPerKey = 5.0f;
  static const float zoomPerNotch;  // 2^(1/4)
  // A press and release closer than this (pixels) is a click, not a drag.
  static constexpr int clickTolerance = 3;

  CanvasNavigation(OpenGL::ViewCamera& camera, World& world, SetZoom setZoom, Pick pick);

  void SetScene(Scene* scene) { this->scene = scene; }
  // The canvas's size in device pixels, for pan and zoom steps.
  void SetCanvasSize(int width, int height);
  // The canvas's input messages; false for every other message.
  bool HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam);

  // Multiplies the zoom by factor (the frame clamps it) and keeps the scene point
  // under (x, y) where it is.
  void ZoomAt(float factor, int x, int y);

private:
  enum class Drag { None, Pending, Orbit, Pan };

  void Press(bool pan, int x, int y);
  void Move(int x, int y);
  void Release(bool left, int x, int y);
  void OnKey(WPARAM key);
  void ZoomAtNdc(float factor, double ndcX, double ndcY);
  void Changed();

  OpenGL::ViewCamera& camera;
  World& world;
  SetZoom setZoom;
  Pick pick;
  Scene* scene = nullptr;
  int width = 0;
  int height = 0;
  Drag drag = Drag::None;
  bool panPending = false;  // what a pending press becomes once it moves
  int pressX = 0, pressY = 0;
  int lastX = 0, lastY = 0;
};
