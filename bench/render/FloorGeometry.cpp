/*
 * Records the triangles that the viewer's drawing routines send to GL and keeps them in one shared
 * array, so that they can be redrawn with glDrawArrays. Floor does this once: Capture turns
 * feedback back into coordinates, Append notes where each solid lies, and MakeBuffer uploads the
 * finished array. The first call needs a current context, and it changes the viewport, matrices
 * and culling, so a caller must set its own state afterwards.
 */
#include "FloorGeometry.h"

#include <GL/osmesa.h>

#include <functional>

#include "render/Primitives.h"

namespace FrameBench {

namespace {

// What GL receives from a draw call, through feedback under a known projection.
TriangleArray Capture(const std::function<void()>& draw) {
  // Shapes must stay within 10 units of the origin on each axis, or clipping would alter their
  // triangles.
  constexpr float kExtent = 10.0f;
  std::vector<GLfloat> buffer(1 << 22);
  glViewport(0, 0, kWidth, kHeight);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(-kExtent, kExtent, -kExtent, kExtent, -kExtent, kExtent);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  // Culled faces never reach the feedback buffer, so culling has to be off to record all sides.
  glDisable(GL_CULL_FACE);
  glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D, buffer.data());
  glRenderMode(GL_FEEDBACK);
  draw();
  // The count is negative if the buffer overflowed; the loop then does not run and the array stays
  // empty.
  const GLint used = glRenderMode(GL_RENDER);
  TriangleArray array;
  for (GLint i = 0; i < used;) {
    const auto token = static_cast<GLint>(buffer[i++]);
    if (token != GL_POLYGON_TOKEN) break;
    const auto n = static_cast<GLint>(buffer[i++]);
    for (GLint v = 0; v < n; ++v, i += 3) {
      // Undoes the viewport and projection: window x 600 of 800 gives (600 / 400 - 1) * 10 = 5.
      // Depth is also negated because glOrtho flips z, so 0.25 gives 5.
      array.positions.push_back((buffer[i] / (kWidth / 2.0f) - 1) * kExtent);
      array.positions.push_back((buffer[i + 1] / (kHeight / 2.0f) - 1) * kExtent);
      array.positions.push_back(-(2 * buffer[i + 2] - 1) * kExtent);
    }
  }
  // Takes each nine floats as one triangle, which holds while every polygon has three vertices.
  // The cross product follows the winding and is repeated per vertex, so normals stay in step with
  // positions.
  for (size_t t = 0; t + 9 <= array.positions.size(); t += 9) {
    const GLfloat* p = &array.positions[t];
    const float ux = p[3] - p[0], uy = p[4] - p[1], uz = p[5] - p[2];
    const float vx = p[6] - p[0], vy = p[7] - p[1], vz = p[8] - p[2];
    for (int k = 0; k < 3; ++k) {
      array.normals.push_back(uy * vz - uz * vy);
      array.normals.push_back(uz * vx - ux * vz);
      array.normals.push_back(ux * vy - uy * vx);
    }
  }
  return array;
}

Piece Append(TriangleArray& all, const TriangleArray& part) {
  // Read before the insertion, while count() is still the start of the new part; both figures are
  // in vertices, as glDrawArrays takes them.
  const Piece piece{all.count(), part.count()};
  all.positions.insert(all.positions.end(), part.positions.begin(), part.positions.end());
  all.normals.insert(all.normals.end(), part.normals.begin(), part.normals.end());
  return piece;
}

GLuint MakeBuffer(const TriangleArray& all) {
  const BufferCalls& gl = Buffers();
  if (gl.genBuffers == nullptr || gl.bindBuffer == nullptr || gl.bufferData == nullptr) return 0;
  std::vector<GLfloat> data = all.positions;
  data.insert(data.end(), all.normals.begin(), all.normals.end());
  GLuint buffer = 0;
  gl.genBuffers(1, &buffer);
  gl.bindBuffer(GL_ARRAY_BUFFER, buffer);
  gl.bufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(GLfloat)), data.data(), GL_STATIC_DRAW);
  // Left bound, the buffer would make later client array pointers be read as offsets into it.
  gl.bindBuffer(GL_ARRAY_BUFFER, 0);
  return buffer;
}

}  // namespace

const BufferCalls& Buffers() {
  static const BufferCalls calls = [] {
    BufferCalls c;
    c.genBuffers = reinterpret_cast<PFNGLGENBUFFERSPROC>(OSMesaGetProcAddress("glGenBuffers"));
    c.bindBuffer = reinterpret_cast<PFNGLBINDBUFFERPROC>(OSMesaGetProcAddress("glBindBuffer"));
    c.bufferData = reinterpret_cast<PFNGLBUFFERDATAPROC>(OSMesaGetProcAddress("glBufferData"));
    return c;
  }();
  return calls;
}

const FloorGeometry& Floor() {
  static const FloorGeometry* floor = [] {
    auto* g = new FloorGeometry();
    const float h = kShapeSize / 2;
    // The order must match Placement::kind in the frame benchmark, which picks a solid by that
    // index.
    g->solids[0] = Append(g->all, Capture([&] { OpenGL::DrawBox(h, h, h, false); }));
    g->solids[1] = Append(g->all, Capture([&] { OpenGL::DrawCone(h, h, h, kSolidStep, nullptr, false); }));
    g->solids[2] = Append(g->all, Capture([&] { OpenGL::DrawCylinder(h, h, h, kSolidStep, nullptr, false); }));
    g->solids[3] = Append(g->all, Capture([&] { OpenGL::DrawSphere(h, h, h, kSolidStep, false); }));
    g->arrow = Append(g->all, Capture([] {
      OpenGL::DrawCylinder(0.1f, 6.0f, 0.1f, 2 * OpenGL::kPi / 180, nullptr, false);
      // Moves only the cone; the next Capture starts again from the identity matrix.
      glTranslatef(0, 6, 0);
      OpenGL::DrawCone(0.25f, 0.4f, 0.25f, 2 * OpenGL::kPi / 180, nullptr, false);
    }));
    g->marker = Append(g->all, Capture([] {
      OpenGL::DrawCylinder(0.2f, 0.3f, 0.2f, OpenGL::kPi / 10, nullptr, false);
      glTranslatef(0, -0.1f, 0);
      OpenGL::DrawCone(0.4f, 0.4f, 0.4f, OpenGL::kPi / 20, nullptr, false);
    }));
    // Comes last, because the normals start right after the positions of all the pieces.
    g->buffer = MakeBuffer(g->all);
    return g;
  }();
  return *floor;
}

}  // namespace FrameBench
