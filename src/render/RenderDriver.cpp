// The drawing of one frame: projection when needed, lights, axis arrows, light
// markers and the scene. Swapping and pacing belong to the window.
#include "render/RenderDriver.h"

#include <GL/gl.h>

#include <algorithm>

#include "X3D/EnvironmentNodes.h"
#include "X3D/X3DNodeSimple.h"
#include "render/AngleTable.h"
#include "render/FrameSlicing.h"
#include "render/LightScope.h"
#include "render/MaterialCache.h"
#include "render/NodeRendering.h"
#include "render/Primitives.h"

namespace OpenGL {

float lightOrbitAngle = 0.0f;

namespace {

constexpr int kMaxLights = 8;
constexpr double kArrowStep = 2 * kPi / 180;
constexpr double kMarkerBodyStep = kPi / 10;
constexpr double kMarkerShadeStep = kPi / 20;

struct Arrow {
  float color[3];
  float angle, axisX, axisY, axisZ;  // angle 0: no rotation
};

constexpr Arrow kArrows[3] = {
    {{1.0f, 0.5f, 0.5f}, -90.0f, 0.0f, 0.0f, 1.0f},  // x
    {{0.5f, 1.0f, 0.5f}, 0.0f, 0.0f, 0.0f, 0.0f},    // y
    {{0.5f, 0.5f, 1.0f}, 90.0f, 1.0f, 0.0f, 0.0f},   // z
};

void SetLights(World& world) {
  glEnable(GL_LIGHTING);
  const int count = world.GetLightSourceCount();
  for (int i = 0; i < count && i < kMaxLights; ++i) {
    const GLenum light = GL_LIGHT0 + static_cast<GLenum>(i);
    glEnable(light);
    LightSource* source = world.GetLightSource(i);
    const SFVec3f p = source->GetLightSourcePosition();
    // w = 0.001: positional, but so far out that it acts almost as a direction.
    const GLfloat position[4] = {p.x, p.y, p.z, 0.001f};
    glPushMatrix();
    glRotatef(lightOrbitAngle, 1.0f, 1.0f, 0.0f);
    glLightfv(light, GL_POSITION, position);
    glPopMatrix();
    const SFColor a = source->GetAmbientLightColor();
    const SFColor d = source->GetDiffuseLightColor();
    const SFColor s = source->GetSpecularLightColor();
    const GLfloat ambient[4] = {a.r, a.g, a.b, 1.0f};
    const GLfloat diffuse[4] = {d.r, d.g, d.b, 1.0f};
    const GLfloat specular[4] = {s.r, s.g, s.b, 1.0f};
    glLightfv(light, GL_AMBIENT, ambient);
    glLightfv(light, GL_DIFFUSE, diffuse);
    glLightfv(light, GL_SPECULAR, specular);
  }
  glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
  glEnable(GL_COLOR_MATERIAL);
}

// The first Background's sky colour, opaque; without one the canvas is cleared
// to transparent black as it always was.
void SetClearColour(const Background* background) {
  if (background == nullptr) {
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    return;
  }
  const SFColor sky = background->GetSkyColor();
  glClearColor(sky.r, sky.g, sky.b, 1.0f);
}

void ClearLights() {
  for (int i = 0; i < kMaxLights; ++i) glDisable(GL_LIGHT0 + static_cast<GLenum>(i));
  glDisable(GL_LIGHTING);
}

void DrawAxisArrows() {
  for (const Arrow& arrow : kArrows) {
    glPushMatrix();
    glColor3f(arrow.color[0], arrow.color[1], arrow.color[2]);
    if (arrow.angle != 0.0f) glRotatef(arrow.angle, arrow.axisX, arrow.axisY, arrow.axisZ);
    DrawCylinder(0.1f, 6.0f, 0.1f, kArrowStep, nullptr, false);
    glTranslatef(0.0f, 6.0f, 0.0f);
    DrawCone(0.25f, 0.4f, 0.25f, kArrowStep, nullptr, false);
    glPopMatrix();
  }
}

void DrawLightMarkers(World& world) {
  static const uint32_t kBodyColors[3] = {0xFF444444u, 0xFFAAAAAAu, 0xFF444444u};
  static const uint32_t kShadeColors[2] = {0xFF668888u, 0xFFEEFFFFu};
  static const GLfloat kGlow[4] = {0.8f, 0.8f, 0.6f, 1.0f};
  static const GLfloat kNoGlow[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  const int count = world.GetLightSourceCount();
  for (int i = 0; i < count && i < kMaxLights; ++i) {
    const SFVec3f p = world.GetLightSource(i)->GetLightSourcePosition();
    glPushMatrix();
    glRotatef(lightOrbitAngle, 1.0f, 1.0f, 0.0f);
    glTranslatef(p.x, p.y, p.z);
    glRotatef(45.0f, 0.0f, 0.0f, 1.0f);
    glRotatef(-45.0f, 1.0f, 0.0f, 0.0f);
    DrawCylinder(0.2f, 0.3f, 0.2f, kMarkerBodyStep, kBodyColors, false);
    glTranslatef(0.0f, -0.1f, 0.0f);
    SetMaterialEmission(kGlow);
    DrawCone(0.4f, 0.4f, 0.4f, kMarkerShadeStep, kShadeColors, false);
    SetMaterialEmission(kNoGlow);
    glPopMatrix();
  }
}

}  // namespace

void SetProjection(int32_t width, int32_t height, bool orthographic, double halfWidth, double halfHeight,
                   double nearPlane, double farPlane, const ViewCamera& camera) {
  glViewport(0, 0, width, height);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  if (orthographic) {
    glOrtho(-halfWidth, halfWidth, -halfHeight, halfHeight, nearPlane, farPlane);
  } else {
    // Near plane 1, origin moved back by -near: the origin plane shows the same
    // extent. The far plane lies as far behind the origin as the orthographic one.
    glFrustum(-0.01 * halfWidth, 0.01 * halfWidth, -0.01 * halfHeight, 0.01 * halfHeight, 1.0,
              farPlane - nearPlane);
    glTranslatef(0.0f, 0.0f, static_cast<float>(nearPlane));
  }
  // The view lives in the projection. The first view is a rotation about the
  // origin alone; the translations only join once the camera has moved.
  const bool moved = !camera.IsAtPivotOrigin();
  if (moved) glTranslatef(camera.shift[0], camera.shift[1], camera.shift[2]);
  if (camera.roll != 0.0f) glRotatef(camera.roll, 0.0f, 0.0f, 1.0f);
  glRotatef(camera.tilt, 1.0f, 0.0f, 0.0f);
  glRotatef(camera.turn, 0.0f, 1.0f, 0.0f);
  if (moved) glTranslatef(-camera.pivot[0], -camera.pivot[1], -camera.pivot[2]);
  glMatrixMode(GL_MODELVIEW);
}

void SetFrameProjection(const World& world, const ViewCamera& camera, int32_t width, int32_t height) {
  double halfWidth = 0, halfHeight = 0;
  ViewHalfExtents(width, height, world.GetZoom(), halfWidth, halfHeight);
  SetProjection(width, height, world.IsOrthographic(), halfWidth, halfHeight, -100.0, 100.0, camera);
}

void DrawFrame(World& world, Scene* scene, HDC dc, int32_t width, int32_t height, int32_t& lastCanvasWidth,
               int32_t& lastCanvasHeight) {
  DrawFrame(world, ViewCamera(), scene, dc, width, height, lastCanvasWidth, lastCanvasHeight);
}

void DrawFrame(World& world, const ViewCamera& camera, Scene* scene, HDC dc, int32_t width, int32_t height,
               int32_t& lastCanvasWidth, int32_t& lastCanvasHeight) {
  FrameShapeGate().OpenWholeFrame();
  DrawFrameSlice(world, camera, scene, dc, width, height, lastCanvasWidth, lastCanvasHeight, true);
}

bool DrawFrameSlice(World& world, const ViewCamera& camera, Scene* scene, HDC dc, int32_t width, int32_t height,
                    int32_t& lastCanvasWidth, int32_t& lastCanvasHeight, bool firstSlice) {
  InstallNodeDrawing();  // the scene below draws through it
  if (width != lastCanvasWidth || height != lastCanvasHeight || world.IsProjectionChanged()) {
    SetFrameProjection(world, camera, width, height);
    lastCanvasWidth = width;
    lastCanvasHeight = height;
    world.SetProjectionChanged(false);
    glShadeModel(GL_SMOOTH);
    glEnable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
  }

  // The scene's lights and its sky come from one walk; the lights' units are
  // untouched by the clear and the World's lights below.
  const bool lighting = world.IsLightingEnabled();
  const Background* background =
      BeginSceneLights(world, camera, scene, std::min(world.GetLightSourceCount(), kMaxLights), lighting, firstSlice);
  if (firstSlice) {
    SetClearColour(background);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  glPushMatrix();

  if (lighting) {
    SetLights(world);
  } else {
    ClearLights();
  }
  BeginMaterialFrame(lighting);
  if (firstSlice) {
    DrawAxisArrows();
    if (lighting) DrawLightMarkers(world);
  }
  ShapeGate& gate = FrameShapeGate();
  gate.BeginWalk();
  if (scene != nullptr) scene->Render(nullptr, dc);
  gate.EndWalk();
  EndSceneLights();

  EndMaterialFrame();
  glPopMatrix();
  const bool complete = gate.WalkComplete();
  if (complete) {
    lightOrbitAngle += 0.5f;
  } else {
    glFlush();  // the rasteriser works on this slice while the window handles its messages
  }
  return complete;
}

}  // namespace OpenGL
