// One frame of the viewer: projection, lights, axis arrows, light markers and
// the scene. The same code draws in the window and offscreen; the window adds
// the buffer swap and its pacing (sleep, null message) around DrawFrame.
#pragma once

#include <cstdint>

#include "wexo/windows_subset.h"

class World;
class Scene;

namespace OpenGL {

// The angle in degrees by which the lights have orbited about (1, 1, 0);
// 0 at start, 0.5 more after every frame, never wrapped.
extern float lightOrbitAngle;

// Viewport and projection matrix (with the fixed viewing rotation); leaves the
// matrix mode at model-view.
void SetProjection(int32_t width, int32_t height, bool orthographic, double halfWidth, double halfHeight,
                   double nearPlane, double farPlane);

// Draws one frame into the current context, without swapping. The projection is
// set up again when the size differs from lastCanvasWidth/Height or the world
// asks for it; both are then updated. scene may be null; dc is handed to
// texture loading. Installs the GL node drawing (render/NodeRendering.h).
void DrawFrame(World& world, Scene* scene, HDC dc, int32_t width, int32_t height, int32_t& lastCanvasWidth,
               int32_t& lastCanvasHeight);

}  // namespace OpenGL
