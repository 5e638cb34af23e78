// Records what GL really received: the primitives of GL feedback mode
// (GL_3D_COLOR_TEXTURE, RGBA), mapped back to object coordinates under the
// fixed orthographic set-up that FeedbackScope makes.
#pragma once

#include <GL/gl.h>

#include <array>
#include <cmath>
#include <vector>

struct FeedbackVertex {
  std::array<float, 3> position;  // object coordinates (modelview is identity)
  std::array<float, 4> color;
  std::array<float, 4> texture;
};

using FeedbackPolygon = std::vector<FeedbackVertex>;

// Viewport 512 x 512 showing the cube -kExtent … kExtent; lighting, culling and
// depth testing off, so colours are the current colours and every face is reported.
class FeedbackScope {
public:
  static constexpr float kExtent = 8.0f;
  static constexpr int kSize = 512;

  explicit FeedbackScope(size_t capacity = 1 << 22) : _buffer(capacity) {
    glViewport(0, 0, kSize, kSize);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-kExtent, kExtent, -kExtent, kExtent, -kExtent, kExtent);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_LIGHTING);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glFeedbackBuffer(static_cast<GLsizei>(_buffer.size()), GL_3D_COLOR_TEXTURE, _buffer.data());
    glRenderMode(GL_FEEDBACK);
  }

  // Ends feedback mode and answers the polygons (points and lines are not kept).
  std::vector<FeedbackPolygon> Finish() {
    const GLint count = glRenderMode(GL_RENDER);
    std::vector<FeedbackPolygon> polygons;
    if (count < 0) return polygons;  // overflow: the test sees no polygons
    size_t i = 0;
    const size_t end = static_cast<size_t>(count);
    while (i < end) {
      const auto token = static_cast<GLint>(_buffer[i++]);
      if (token == GL_POLYGON_TOKEN) {
        const auto n = static_cast<size_t>(_buffer[i++]);
        FeedbackPolygon polygon;
        for (size_t v = 0; v < n; ++v, i += kFloatsPerVertex) polygon.push_back(ReadVertex(&_buffer[i]));
        polygons.push_back(polygon);
      } else if (token == GL_PASS_THROUGH_TOKEN) {
        i += 1;
      } else if (token == GL_POINT_TOKEN || token == GL_BITMAP_TOKEN || token == GL_DRAW_PIXEL_TOKEN ||
                 token == GL_COPY_PIXEL_TOKEN) {
        i += kFloatsPerVertex;
      } else if (token == GL_LINE_TOKEN || token == GL_LINE_RESET_TOKEN) {
        i += 2 * kFloatsPerVertex;
      } else {
        break;
      }
    }
    return polygons;
  }

private:
  static constexpr size_t kFloatsPerVertex = 11;

  static FeedbackVertex ReadVertex(const GLfloat* f) {
    FeedbackVertex v;
    const float half = kSize / 2.0f;
    v.position = {(f[0] / half - 1.0f) * kExtent, (f[1] / half - 1.0f) * kExtent, -(2.0f * f[2] - 1.0f) * kExtent};
    v.color = {f[3], f[4], f[5], f[6]};
    v.texture = {f[7], f[8], f[9], f[10]};
    return v;
  }

  std::vector<GLfloat> _buffer;
};

// Twice the signed area of the triangle's normal direction against the outward
// direction from the centre: positive when it turns counter-clockwise seen from
// outside a convex solid centred on the origin.
inline double OutwardWinding(const FeedbackPolygon& p) {
  const auto& a = p[0].position;
  const auto& b = p[1].position;
  const auto& c = p[2].position;
  const double ux = b[0] - a[0], uy = b[1] - a[1], uz = b[2] - a[2];
  const double vx = c[0] - a[0], vy = c[1] - a[1], vz = c[2] - a[2];
  const double nx = uy * vz - uz * vy, ny = uz * vx - ux * vz, nz = ux * vy - uy * vx;
  const double cx = (a[0] + b[0] + c[0]) / 3, cy = (a[1] + b[1] + c[1]) / 3, cz = (a[2] + b[2] + c[2]) / 3;
  return nx * cx + ny * cy + nz * cz;
}
