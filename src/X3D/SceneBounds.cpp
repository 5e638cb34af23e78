/*
 * Walks the drawn part of a scene and computes axis-aligned boxes around its shapes in world
 * coordinates. The walk carries a placement down the tree, multiplying in the matrix of each
 * Transform, and hands every shape that has geometry to a callback. SceneBounds uses that walk to
 * merge the shapes' boxes, each made from the geometry's local box and its placement.
 */
#include "X3D/SceneBounds.h"

#include <algorithm>
#include <cmath>

#include "X3D/GroupNodes.h"
#include "X3D/NodeUse.h"
#include "X3D/MeshNodes.h"
#include "X3D/X3DNodeSimple.h"

void BoundingBox::Add(const float point[3]) {
  for (int i = 0; i < 3; ++i) {
    // The first point sets both limits; older contents of min and max are not read while the box
    // is empty.
    min[i] = empty ? point[i] : std::min(min[i], point[i]);
    max[i] = empty ? point[i] : std::max(max[i], point[i]);
  }
  empty = false;
}

void BoundingBox::Add(const BoundingBox& other) {
  // An empty box has no meaningful corners, so merging them would stretch this one.
  if (other.empty) return;
  Add(other.min);
  Add(other.max);
}

void BoundingBox::Center(float center[3]) const {
  for (int i = 0; i < 3; ++i) center[i] = empty ? 0.0f : (min[i] + max[i]) * 0.5f;
}

void ShapePlacement::ToWorld(const float local[3], float world[3]) const { matrix.Apply(local, world); }

namespace {

// Nests as deep as the reader lets a page nest (X3DParser.h), like the drawing.
void VisitChildren(X3DGroupingNode& group, const ShapePlacement& placed,
                   const std::function<void(const ShapePlacement&)>& visit) {
  SceneGraph::ForEachDrawnChild(group, [&placed, &visit](X3DBoundedObject& drawn) {
    auto* child = SceneGraph::Used(&drawn);  // a use is placed where it stands
    // Returning here leaves out the child's whole subtree, not just the child.
    if (child == nullptr || !child->GetRender()) return;
    // Tested before the general grouping case, which a Transform would also match, losing its
    // matrix.
    if (auto* transform = dynamic_cast<Transform*>(child)) {
      ShapePlacement inner = placed;
      // Matrix products do not commute, so the parent's matrix must stay on the left.
      inner.matrix = placed.matrix * LocalMatrix(*transform);
      VisitChildren(*transform, inner, visit);
    } else if (auto* group = dynamic_cast<X3DGroupingNode*>(child)) {
      VisitChildren(*group, placed, visit);
    } else if (auto* shape = dynamic_cast<Shape*>(child)) {
      X3DSpatialGeometryNode* geometry = SceneGraph::Used(shape->GetGeometry());
      if (geometry == nullptr) return;
      ShapePlacement drawn = placed;
      drawn.shape = shape;
      drawn.geometry = geometry;
      visit(drawn);
    }
  });
}

// The box of a mesh's finite points; empty without any.
BoundingBox MeshBounds(const X3DMeshGeometryNode& geometry) {
  BoundingBox box;
  // The lists are read, never changed; the accessors are not const because they make the record on first use.
  Coordinate* coordinate = const_cast<X3DMeshGeometryNode&>(geometry).GetCoordinate();
  if (coordinate == nullptr) return box;
  const std::vector<float>& points = coordinate->GetValues();
  // An incomplete last triple is ignored: 7 floats give two points.
  for (size_t i = 0; i + 3 <= points.size(); i += 3) {
    if (std::isfinite(points[i]) && std::isfinite(points[i + 1]) && std::isfinite(points[i + 2])) box.Add(&points[i]);
  }
  return box;
}

}  // namespace

void ForEachDrawnShape(Scene& scene, const std::function<void(const ShapePlacement&)>& visit) {
  if (!scene.GetRender()) return;
  VisitChildren(scene, ShapePlacement(), visit);
}

BoundingBox GeometryBounds(const X3DSpatialGeometryNode& geometry) {
  if (auto* mesh = dynamic_cast<const X3DMeshGeometryNode*>(&geometry)) return MeshBounds(*mesh);
  const SFVec3f size = geometry.GetSize();
  // Centred on the origin: a size of 4 along X spans -2 to 2.
  const float half[3] = {std::fabs(size.x) * 0.5f, std::fabs(size.y) * 0.5f, std::fabs(size.z) * 0.5f};
  const float low[3] = {-half[0], -half[1], -half[2]};
  BoundingBox box;
  box.Add(low);
  box.Add(half);
  return box;
}

BoundingBox PlacedBounds(const ShapePlacement& placement) {
  const BoundingBox local = GeometryBounds(*placement.geometry);
  BoundingBox box;
  if (local.empty) return box;  // a mesh without points
  // All eight corners are needed: a 2 by 2 square turned 45 degrees about Z sends (-1,-1) and
  // (1,1) to x = 0, and only the other two show its width of about 2.83. The bits of corner choose
  // the ends, so 5 takes max x, min y, max z.
  for (int corner = 0; corner < 8; ++corner) {
    const float point[3] = {(corner & 1) ? local.max[0] : local.min[0], (corner & 2) ? local.max[1] : local.min[1],
                            (corner & 4) ? local.max[2] : local.min[2]};
    float world[3];
    placement.ToWorld(point, world);
    box.Add(world);
  }
  return box;
}

BoundingBox SceneBounds(Scene& scene) {
  BoundingBox box;
  // Shapes without points add nothing, so a scene with nothing to draw yields an empty box.
  ForEachDrawnShape(scene, [&box](const ShapePlacement& placement) { box.Add(PlacedBounds(placement)); });
  return box;
}
