#include "render/ScenePicking.h"

#include <GL/gl.h>

#include <vector>

#include "X3D/MeshNodes.h"
#include "X3D/SceneBounds.h"
#include "X3D/X3DNodeSimple.h"
#include "render/MeshRendering.h"
#include "render/RenderDriver.h"
#include "render/SurfaceDrawing.h"

namespace OpenGL {

#include "render/MeshRendering.h"
Shape* PickShape(Scene& scene, const World& world, const ViewCamera& camera, int32_t width, int32_t height,
                 int32_t x, int32_t y) {
  if (x < 0 || y < 0 || x >= width || y >= height) return nullptr;
  SetFrameProjection(world, camera, width, height);
  glPushAttrib(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT | GL_CURRENT_BIT | GL_DEPTH_BUFFER_BIT);
  // Exact colours: nothing may shade, blend or dither them.
  glDisable(GL_LIGHTING);
  glDisable(GL_TEXTURE_2D);
  glDisable(GL_DITHER);
  glDisable(GL_BLEND);
  glDisable(GL_FOG);
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_CULL_FACE);
  glDepthMask(GL_TRUE);
  glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  // Colour n + 1 names the n-th shape; black is the background.
  std::vector<Shape*> shapes;
  ForEachDrawnShape(scene, [&shapes](const ShapePlacement& placed) {
    shapes.push_back(placed.shape);
    const uint32_t name = static_cast<uint32_t>(shapes.size());
    glColor3ub(static_cast<GLubyte>(name & 0xFF), static_cast<GLubyte>((name >> 8) & 0xFF),
               static_cast<GLubyte>((name >> 16) & 0xFF));
    glPushMatrix();
    glMultMatrixf(placed.matrix.m);
    const FaceSides sides(*placed.geometry);  // a shape open to the back is picked from behind too
    // A mesh's own triangles without its colours, which would hide the pick colour.
    if (auto* mesh = dynamic_cast<X3DMeshGeometryNode*>(placed.geometry)) {
      DrawMeshShape(*mesh);
    } else {
      DrawGeometrySolid(*placed.geometry, false);
    }
    glPopMatrix();
  });

  GLubyte pixel[4] = {0, 0, 0, 0};
  // The read buffer is the back buffer of a double-buffered canvas (and the only one offscreen).
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(x, height - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
  glPopAttrib();
  const uint32_t name = pixel[0] | (uint32_t{pixel[1]} << 8) | (uint32_t{pixel[2]} << 16);
  return name >= 1 && name <= shapes.size() ? shapes[name - 1] : nullptr;
}

void DrawBoxOutline(const BoundingBox& box) {
  if (box.empty) return;
  glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_LINE_BIT);
  glDisable(GL_LIGHTING);
  glDisable(GL_TEXTURE_2D);
  glDisable(GL_DEPTH_TEST);
  glLineWidth(1.0f);
  glColor3f(1.0f, 1.0f, 0.0f);
  const float* lo = box.min;
  const float* hi = box.max;
  glBegin(GL_LINES);
  // Four edges along each axis: the other two coordinates take every low/high pair.
  for (int axis = 0; axis < 3; ++axis) {
    const int u = (axis + 1) % 3, v = (axis + 2) % 3;
    for (int corner = 0; corner < 4; ++corner) {
      float from[3], to[3];
      from[axis] = lo[axis];
      to[axis] = hi[axis];
      from[u] = to[u] = (corner & 1) ? hi[u] : lo[u];
      from[v] = to[v] = (corner & 2) ? hi[v] : lo[v];
      glVertex3fv(from);
      glVertex3fv(to);
    }
  }
  glEnd();
  glPopAttrib();
}

}  // namespace OpenGL
