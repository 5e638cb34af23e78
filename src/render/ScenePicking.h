// Which shape lies under a canvas pixel, and the outline that marks a shape.
// Picking draws every shape in a colour that names it, with the frame's
// projection and the drawing's transforms, into the back buffer and reads one
// pixel; that buffer is never swapped, the next frame clears it.
#pragma once

#include <cstdint>

#include "render/ViewCamera.h"

class Scene;
class Shape;
class World;
struct BoundingBox;

namespace OpenGL {

// x, y: device pixels from the canvas's top-left corner. Null over the
// background or outside the canvas. Leaves the frame's projection set up.
// Where a shape stands as a use, its node is answered (the one the grid edits).
Shape* PickShape(Scene& scene, const World& world, const ViewCamera& camera, int32_t width, int32_t height,
                 int32_t x, int32_t y);

// The box's twelve edges as thin lines over everything drawn so far, in the
// current projection; changes no GL state for the frames after it.
void DrawBoxOutline(const BoundingBox& box);

}  // namespace OpenGL
