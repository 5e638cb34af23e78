// Where the scene's shapes are: each drawn shape with the placement its
// transforms give it, and the axis-aligned boxes around them. The walk follows
// the drawing's rules (a node with "Render" false hides its subtree, a
// Transform places its children by its whole matrix, X3D/TransformMatrix.h,
// a Switch or an LOD places only the child it draws, a use places its node
// where the use stands).
#pragma once

#include <functional>

#include "X3D/TransformMatrix.h"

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

// A shape as drawn: world point = matrix · local point, the matrices of the
// transforms above it composed outermost first. shape and geometry are the
// used nodes when the shape or its geometry stands as a use.
struct ShapePlacement {
  Shape* shape = nullptr;
  X3DSpatialGeometryNode* geometry = nullptr;
  Matrix4 matrix;

  void ToWorld(const float local[3], float world[3]) const;
};

// Every shape the frame draws, in drawing order.
void ForEachDrawnShape(Scene& scene, const std::function<void(const ShapePlacement&)>& visit);

// The primitive's own box: GetSize is its extent along each axis, centred on its origin;
// a mesh's is the box of its finite points (empty without any).
BoundingBox GeometryBounds(const X3DSpatialGeometryNode& geometry);
// The shape's box in world coordinates: around the eight placed corners of its own box.
BoundingBox PlacedBounds(const ShapePlacement& placement);
// The box around every drawn shape; empty when nothing is drawn.
BoundingBox SceneBounds(Scene& scene);
