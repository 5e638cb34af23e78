/*
 * Carries world points into view space and directions back out, and places the camera so that a
 * box fills the canvas. ToView is the centre: MovePivot asks it where the new pivot now sits,
 * FitBox sends a box's corners through it, and DirectionToWorld undoes its rotations. A change to
 * the order or sign of a rotation must therefore be made in both directions.
 */
#include "render/ViewCamera.h"

#include <algorithm>
#include <cmath>

#include "X3D/SceneBounds.h"

namespace OpenGL {

namespace {
constexpr double kDegrees = 3.14159265358979323846 / 180.0;

// Rotates (x, y) by degrees, counter-clockwise.
void Rotate2(double degrees, double& x, double& y) {
  const double c = std::cos(degrees * kDegrees), s = std::sin(degrees * kDegrees);
  const double rx = c * x - s * y;
  y = s * x + c * y;
  x = rx;
}
}

bool ViewCamera::IsAtPivotOrigin() const {
  return pivot[0] == 0.0f && pivot[1] == 0.0f && pivot[2] == 0.0f && shift[0] == 0.0f && shift[1] == 0.0f &&
         shift[2] == 0.0f;
}

void ViewCamera::Orbit(float turnDegrees, float tiltDegrees) {
  // fmod keeps the sign, so the turn stays between -360 and 360: 350 plus 20 becomes 10, -350
  // minus 20 becomes -10.
  turn = std::fmod(turn + turnDegrees, 360.0f);
  tilt = std::clamp(tilt + tiltDegrees, -kMaximumTilt, kMaximumTilt);
}

void ViewCamera::ToView(const float world[3], float view[3]) const {
  // The same order as the projection: turn about y, then tilt about x.
  const double x = world[0] - pivot[0], y = world[1] - pivot[1], z = world[2] - pivot[2];
  const double ct = std::cos(turn * kDegrees), st = std::sin(turn * kDegrees);
  const double x1 = ct * x + st * z;
  const double z1 = -st * x + ct * z;
  const double cx = std::cos(tilt * kDegrees), sx = std::sin(tilt * kDegrees);
  double y2 = cx * y - sx * z1;
  const double z2 = sx * y + cx * z1;
  double x2 = x1;
  if (roll != 0.0f) Rotate2(roll, x2, y2);
  view[0] = static_cast<float>(x2 + shift[0]);
  view[1] = static_cast<float>(y2 + shift[1]);
  view[2] = static_cast<float>(z2 + shift[2]);
}

void ViewCamera::MovePivot(const float newPivot[3]) {
  float view[3];
  ToView(newPivot, view);
  // The position was taken with the old pivot, so ToView must run before this loop. Afterwards the
  // new pivot's offset is zero and ToView answers just the shift, which leaves it where it was.
  for (int i = 0; i < 3; ++i) {
    pivot[i] = newPivot[i];
    shift[i] = view[i];
  }
}

void ViewCamera::DirectionToWorld(const float view[3], float world[3]) const {
  // ToView's rotations undone in reverse order: roll, tilt, turn.
  double x = view[0], y = view[1], z = view[2];
  Rotate2(-roll, x, y);
  Rotate2(-tilt, y, z);
  // ToView's turn is counter-clockwise in the (z, x) plane, hence z before x; swapped, it would
  // turn the wrong way.
  Rotate2(-turn, z, x);
  world[0] = static_cast<float>(x);
  world[1] = static_cast<float>(y);
  world[2] = static_cast<float>(z);
}

bool operator==(const ViewCamera& a, const ViewCamera& b) {
  return a.tilt == b.tilt && a.turn == b.turn && a.roll == b.roll && std::equal(a.pivot, a.pivot + 3, b.pivot) &&
         std::equal(a.shift, a.shift + 3, b.shift);
}

void ViewHalfExtents(int32_t width, int32_t height, float zoom, double& halfWidth, double& halfHeight) {
  // Single precision, as the first view has always computed it.
  const float half = 10.0f / zoom;
  halfWidth = half;
  halfHeight = half;
  if (width <= 0 || height <= 0 || width == height) return;
  if (width > height) {
    // For 800 x 400 at zoom 2, half is 5: the width becomes 5 * 800 / 400 = 10, the height stays
    // 5.
    halfWidth = static_cast<double>(half) * width / height;
  } else {
    halfHeight = static_cast<double>(half) * height / width;
  }
}

float FitBox(ViewCamera& camera, const BoundingBox& box, int32_t width, int32_t height, bool orthographic,
             float margin) {
  float center[3];
  box.Center(center);
  for (int i = 0; i < 3; ++i) {
    camera.pivot[i] = center[i];
    camera.shift[i] = 0.0f;
  }
  // At zoom 1 the view shows these half extents; the farthest corner decides.
  double unitWidth = 0, unitHeight = 0;
  ViewHalfExtents(width, height, 1.0f, unitWidth, unitHeight);
  double reachX = 0, reachY = 0;
  for (int corner = 0; corner < 8; ++corner) {
    const float point[3] = {(corner & 1) ? box.max[0] : box.min[0], (corner & 2) ? box.max[1] : box.min[1],
                            (corner & 4) ? box.max[2] : box.min[2]};
    float view[3];
    camera.ToView(point, view);
    // Nearer than the origin plane looks larger, in proportion to the distance.
    const double depth = kEyeDistance - view[2];
    // A corner at view z 50 counts 100 / 50 = 2 times as large. At a depth of 1 or less the factor
    // stays 1, so nothing is divided by zero or a negative depth.
    const double enlarge = (!orthographic && depth > 1.0) ? kEyeDistance / depth : 1.0;
    reachX = std::max(reachX, std::fabs(view[0]) * enlarge);
    reachY = std::max(reachY, std::fabs(view[1]) * enlarge);
  }
  const double usable = 1.0 - margin;
  // Starting at 64 makes that the largest answer, which a box shrunk to a point gets. With
  // unitWidth 10, margin 0.1 and reachX 5 the width allows 10 * 0.9 / 5 = 1.8; the tighter side
  // decides.
  double zoom = 64.0;
  if (reachX > 0) zoom = std::min(zoom, unitWidth * usable / reachX);
  if (reachY > 0) zoom = std::min(zoom, unitHeight * usable / reachY);
  return static_cast<float>(zoom);
}

}  // namespace OpenGL
