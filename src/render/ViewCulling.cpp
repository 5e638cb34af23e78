/*
 * Projects a box's eight corners with GL's current matrices to tell whether it can be skipped and
 * how large it would appear. Capture keeps the projection and viewport, so it must run again
 * whenever either changes; Classify reads the model-view matrix afresh and combines the two. Both
 * need a current GL context.
 */
#include "render/ViewCulling.h"

#include <GL/gl.h>

#include <algorithm>
#include <limits>

#include "X3D/SceneBounds.h"

namespace OpenGL {

namespace {

// Column-major, as GL keeps them: out = a * b.
void Multiply(const float a[16], const float b[16], float out[16]) {
  for (int column = 0; column < 4; ++column) {
    for (int row = 0; row < 4; ++row) {
      float sum = 0.0f;
      for (int k = 0; k < 4; ++k) sum += a[k * 4 + row] * b[column * 4 + k];
      out[column * 4 + row] = sum;
    }
  }
}

// Corners closer to the eye plane than this count as reaching behind it.
constexpr float kNearestW = 1e-6f;

}  // namespace

void ViewVolume::Capture() {
  glGetFloatv(GL_PROJECTION_MATRIX, projection);
  GLint port[4] = {0, 0, 0, 0};
  glGetIntegerv(GL_VIEWPORT, port);
  for (int i = 0; i < 4; ++i) viewport[i] = static_cast<float>(port[i]);
}

ShapeOnScreen ViewVolume::Classify(const BoundingBox& box) const {
  ShapeOnScreen result;
  if (box.empty) {
    result.outside = true;
    return result;
  }
  float modelView[16];
  glGetFloatv(GL_MODELVIEW_MATRIX, modelView);
  float clip[16];
  Multiply(projection, modelView, clip);

  // Bits of the planes each corner lies beyond; a plane all corners share hides the box.
  unsigned commonOutside = 0x3Fu;
  bool behindEye = false;
  float low[2] = {std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
  float high[2] = {-std::numeric_limits<float>::max(), -std::numeric_limits<float>::max()};
  for (int corner = 0; corner < 8; ++corner) {
    const float p[3] = {(corner & 1) ? box.max[0] : box.min[0], (corner & 2) ? box.max[1] : box.min[1],
                        (corner & 4) ? box.max[2] : box.min[2]};
    float c[4];
    for (int row = 0; row < 4; ++row) {
      c[row] = clip[row] * p[0] + clip[4 + row] * p[1] + clip[8 + row] * p[2] + clip[12 + row];
    }
    unsigned outside = 0;
    for (int axis = 0; axis < 3; ++axis) {
      // Each axis owns two bits: x uses 1 and 2, y 4 and 8, z 16 and 32. Comparing with w instead
      // of dividing by it keeps the test valid for corners behind the eye.
      if (c[axis] < -c[3]) outside |= 1u << (2 * axis);
      if (c[axis] > c[3]) outside |= 2u << (2 * axis);
    }
    commonOutside &= outside;
    // Dividing by a w near zero or below would blow up or mirror the corner, so it is left out of
    // the extents; its plane bits already count.
    if (c[3] <= kNearestW) {
      behindEye = true;
      continue;
    }
    for (int axis = 0; axis < 2; ++axis) {
      const float ndc = c[axis] / c[3];
      low[axis] = std::min(low[axis], ndc);
      high[axis] = std::max(high[axis], ndc);
    }
  }
  // A box whose corners lie beyond different planes shares no bit and is kept, even if none of it
  // is in view.
  result.outside = commonOutside != 0;
  if (behindEye) {
    result.pixelsAcross = std::numeric_limits<float>::max();
  } else {
    // The canvas spans 2 units in x and y, hence the half: from -0.5 to 0.5 on 800 pixels gives
    // 400.
    const float width = (high[0] - low[0]) * 0.5f * viewport[2];
    const float height = (high[1] - low[1]) * 0.5f * viewport[3];
    result.pixelsAcross = std::max(width, height);
  }
  return result;
}

}  // namespace OpenGL
