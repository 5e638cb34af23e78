// Where the viewer looks from: a turntable camera that orbits a pivot point
// and can be moved sideways (pan). Plain numbers, no GL; RenderDriver turns
// them into the projection.
#pragma once

#include <cstdint>

struct BoundingBox;

namespace OpenGL {

// Tilt stays this far short of looking straight down or up.
constexpr float kMaximumTilt = 89.0f;

struct ViewCamera {
  float tilt = 15.0f;   // degrees about the view's x axis, applied after the turn
  float turn = -15.0f;  // degrees about the world's up axis (y)
  float roll = 0.0f;    // degrees about the view's z axis, applied after the tilt (a page's viewpoint may roll)
  float pivot[3] = {0.0f, 0.0f, 0.0f};  // the world point the camera orbits
  float shift[3] = {0.0f, 0.0f, 0.0f};  // where the pivot sits in view space (pan)

  // The first view: turned about the origin, nothing moved.
  bool IsAtPivotOrigin() const;
  // Turns by the given degrees; the tilt is clamped to ±kMaximumTilt.
  void Orbit(float turnDegrees, float tiltDegrees);
  // The view-space position of a world point: rotated about the pivot, then shifted.
  // The perspective eye sits at view-space (0, 0, kEyeDistance).
  void ToView(const float world[3], float view[3]) const;
  // Makes `pivot` the new pivot without moving the picture.
  void MovePivot(const float newPivot[3]);
  // The world direction of a view-space direction (the inverse of ToView's rotation).
  void DirectionToWorld(const float view[3], float world[3]) const;
};

// The perspective view puts the origin plane this far from the eye.
constexpr double kEyeDistance = 100.0;

bool operator==(const ViewCamera& a, const ViewCamera& b);
inline bool operator!=(const ViewCamera& a, const ViewCamera& b) { return !(a == b); }

// The half extents of the view at the origin plane for a canvas of width x
// height: the shorter side keeps 10 / zoom, the longer side widens in
// proportion. An empty canvas keeps 10 / zoom on both.
void ViewHalfExtents(int32_t width, int32_t height, float zoom, double& halfWidth, double& halfHeight);

// Keeps the orientation, centres the camera on the box and answers the zoom at
// which the box fills the canvas but for `margin` (a share of each half extent)
// on every side; in perspective the box's near corners count larger, as drawn.
// The box must not be empty; the zoom is not clamped.
float FitBox(ViewCamera& camera, const BoundingBox& box, int32_t width, int32_t height, bool orthographic,
             float margin);

}  // namespace OpenGL
