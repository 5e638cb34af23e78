// Where the scene's shapes are: each drawn shape with the placement its
// transforms give it, and the axis-aligned boxes around them. The walk follows
// the drawing's rules (a node with "Render" false hides its subtree, a
// Transform scales its children first, then moves them).
#pragma once

#include <functional>

class Scene;
class Shape;
class X3DSpatialGeometryNode;

struct BoundingBox {
  float min[3] = {0.0f, 0.0f, 0.0f};
  float max[3] = {0.0f, 0.0f, 0.0f};
  bool empty = true;

  void Add(const float point[3]);
  void Add(const BoundingBox& other);
  void Center(float center[3]) const;
};

// A shape as drawn: world point = translation + scale * local point.
struct ShapePlacement {
  Shape* shape = nullptr;
  X3DSpatialGeometryNode* geometry = nullptr;
  float translation[3] = {0.0f, 0.0f, 0.0f};
  float scale[3] = {1.0f, 1.0f, 1.0f};

  void ToWorld(const float local[3], float world[3]) const;
};

// Every shape the frame draws, in drawing order.
void ForEachDrawnShape(Scene& scene, const std::function<void(const ShapePlacement&)>& visit);

// The primitive's own box: "Size" is its extent along each axis, centred on its origin;
// a mesh's is the box of its finite points (empty without any).
BoundingBox GeometryBounds(const X3DSpatialGeometryNode& geometry);
// The shape's box in world coordinates.
BoundingBox PlacedBounds(const ShapePlacement& placement);
// The box around every drawn shape; empty when nothing is drawn.
BoundingBox SceneBounds(Scene& scene);
