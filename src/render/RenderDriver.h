// One frame of the viewer: projection, lights, axis arrows, light markers and
// the scene. The same code draws in the window and offscreen; the window adds
// the buffer swap and its pacing (sleep, null message) around DrawFrame.
#pragma once

#include <cstdint>

#include "render/ViewCamera.h"
#include "wexo/windows_subset.h"

class World;
class Scene;

namespace OpenGL {

// The angle in degrees by which the lights have orbited about (1, 1, 0);
// 0 at start, 0.5 more after every frame, never wrapped.
extern float lightOrbitAngle;

// Viewport and projection matrix with the camera's view (the default camera is
// the first view); leaves the matrix mode at model-view. The perspective frustum
// spans the same depth range around the origin as the orthographic box.
void SetProjection(int32_t width, int32_t height, bool orthographic, double halfWidth, double halfHeight,
                   double nearPlane, double farPlane, const ViewCamera& camera = ViewCamera());

// The projection a frame of this size sets up: the half extents follow the
// canvas's aspect ratio, the depth range is -100 ... 100.
void SetFrameProjection(const World& world, const ViewCamera& camera, int32_t width, int32_t height);

// Draws one frame into the current context, without swapping. The projection is
// set up again when the size differs from lastCanvasWidth/Height or the world
// asks for it; both are then updated. scene may be null; dc is handed to
// texture loading. Installs the GL node drawing (render/NodeRendering.h).
void DrawFrame(World& world, Scene* scene, HDC dc, int32_t width, int32_t height, int32_t& lastCanvasWidth,
               int32_t& lastCanvasHeight);
// The same through the camera; the caller raises the world's projection-changed
// flag whenever the camera moved.
void DrawFrame(World& world, const ViewCamera& camera, Scene* scene, HDC dc, int32_t width, int32_t height,
               int32_t& lastCanvasWidth, int32_t& lastCanvasHeight);

// One slice of a frame, as the gate (render/FrameSlicing.h, opened by the
// caller) admits its shapes: the first slice clears the buffers and draws the
// arrows and light markers, every slice sets the lights and walks the scene.
// Answers true when the frame is complete (the lights then orbit on); the
// caller swaps only then. DrawFrame is one slice over a whole frame.
bool DrawFrameSlice(World& world, const ViewCamera& camera, Scene* scene, HDC dc, int32_t width, int32_t height,
                    int32_t& lastCanvasWidth, int32_t& lastCanvasHeight, bool firstSlice);

}  // namespace OpenGL
