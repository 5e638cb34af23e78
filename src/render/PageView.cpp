#include "render/PageView.h"

#include <algorithm>
#include <cmath>

#include "X3D/EnvironmentNodes.h"
#include "X3D/EnvironmentPlacement.h"
#include "X3D/X3DNodeSimple.h"

namespace OpenGL {

namespace {

constexpr double kDegreesPerRadian = 180.0 / 3.14159265358979323846;
// The viewer's zoom range (View › Zoom in and out stop there as well).
constexpr float kMinimumZoom = 1.0f / 64.0f;
constexpr float kMaximumZoom = 64.0f;
// The perspective frustum's half extent at zoom 1, one unit in front of the eye
// (see SetProjection): the shorter side spans 2 atan(0.1 / zoom).
constexpr double kUnitHalfExtent = 0.1;

// The rotation matrix of an axis-angle rotation; m[row][column].
void RotationRows(const SFRotation& r, double m[3][3]) {
  double x = r.x, y = r.y, z = r.z;
  const double length = std::sqrt(x * x + y * y + z * z);
  if (!(length > 0.0) || !std::isfinite(length) || !std::isfinite(r.angle)) {
    x = 0.0, y = 0.0, z = 1.0;  // no rotation at all
  } else {
    x /= length, y /= length, z /= length;
  }
  const double angle = std::isfinite(r.angle) && length > 0.0 ? r.angle : 0.0;
  const double c = std::cos(angle), s = std::sin(angle), t = 1.0 - c;
  m[0][0] = t * x * x + c, m[0][1] = t * x * y - s * z, m[0][2] = t * x * z + s * y;
  m[1][0] = t * x * y + s * z, m[1][1] = t * y * y + c, m[1][2] = t * y * z - s * x;
  m[2][0] = t * x * z - s * y, m[2][1] = t * y * z + s * x, m[2][2] = t * z * z + c;
}

// The camera's turn, tilt and roll whose view rotation undoes m: m equals
// Ry(-turn) Rx(-tilt) Rz(-roll). Looking straight up or down, the turn is 0
// and the roll takes the whole rotation about the view axis.
void SetAngles(const double m[3][3], ViewCamera& camera) {
  const double sinPitch = std::clamp(-m[1][2], -1.0, 1.0);
  const double pitch = std::asin(sinPitch);
  double yaw = 0.0, rollAngle = 0.0;
  if (std::fabs(std::cos(pitch)) > 1e-6) {
    yaw = std::atan2(m[0][2], m[2][2]);
    rollAngle = std::atan2(m[1][0], m[1][1]);
  } else {
    rollAngle = std::atan2(-m[0][1], m[0][0]);
  }
  camera.turn = static_cast<float>(-yaw * kDegreesPerRadian);
  camera.tilt = static_cast<float>(-pitch * kDegreesPerRadian);
  camera.roll = static_cast<float>(-rollAngle * kDegreesPerRadian);
}

// The turn the viewpoint's groups give it: the placement's matrix with each
// column made unit length, so that a scale above the viewpoint leaves its
// direction alone. m becomes that turn applied after m.
void TurnByPlacement(const ShapePlacement& placement, double m[3][3]) {
  double turn[3][3];
  for (int column = 0; column < 3; ++column) {
    const float* axis = &placement.matrix.m[4 * column];
    const double length = std::sqrt(double(axis[0]) * axis[0] + double(axis[1]) * axis[1] + double(axis[2]) * axis[2]);
    if (!(length > 0.0) || !std::isfinite(length)) return;  // a degenerate group turns nothing
    for (int row = 0; row < 3; ++row) turn[row][column] = axis[row] / length;
  }
  double turned[3][3];
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      turned[row][column] = turn[row][0] * m[0][column] + turn[row][1] * m[1][column] + turn[row][2] * m[2][column];
    }
  }
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) m[row][column] = turned[row][column];
  }
}

}  // namespace

PageView ViewFromViewpoint(const Viewpoint& viewpoint, const ShapePlacement& placement) {
  PageView view;
  view.fromViewpoint = true;
  double m[3][3];
  RotationRows(viewpoint.GetOrientation(), m);
  TurnByPlacement(placement, m);
  SetAngles(m, view.camera);
  // The eye sits kEyeDistance in front of the origin plane: the position is
  // made the pivot and moved there.
  const SFVec3f p = viewpoint.GetPosition();
  const float local[3] = {p.x, p.y, p.z};
  placement.ToWorld(local, view.camera.pivot);
  view.camera.shift[2] = static_cast<float>(kEyeDistance);
  float fieldOfView = viewpoint.GetFieldOfView();
  if (!(fieldOfView > 0.0f && fieldOfView < EnvironmentDefaults::kPi)) fieldOfView = EnvironmentDefaults::kFieldOfView;
  const double zoom = kUnitHalfExtent / std::tan(fieldOfView * 0.5);
  view.zoom = std::clamp(static_cast<float>(zoom), kMinimumZoom, kMaximumZoom);
  return view;
}

PageView FirstPageView(Scene* scene) {
  if (scene == nullptr) return PageView();
  ShapePlacement placement;
  const Viewpoint* viewpoint = FirstEnvironmentNode<Viewpoint>(*scene, &placement);
  return viewpoint != nullptr ? ViewFromViewpoint(*viewpoint, placement) : PageView();
}

void ApplyNavigationInfo(World& world, Scene* scene) {
  const NavigationInfo* info = scene != nullptr ? FirstEnvironmentNode<NavigationInfo>(*scene) : nullptr;
  if (info != nullptr) {
    world.SetHeadlight(info->GetHeadlight());
  } else {
    world.DropHeadlight();
  }
}

bool ApplyFirstPageView(World& world, ViewCamera& camera, Scene* scene) {
  ApplyNavigationInfo(world, scene);
  const PageView view = FirstPageView(scene);
  if (!view.fromViewpoint) return false;
  camera = view.camera;
  world.SetZoom(view.zoom);
  world.SetOrthographic(false);
  world.SetProjectionChanged(true);
  return true;
}

}  // namespace OpenGL
