#include "X3D/SceneBounds.h"

#include <algorithm>
#include <cmath>

#include "X3D/X3DNodeSimple.h"

void BoundingBox::Add(const float point[3]) {
  for (int i = 0; i < 3; ++i) {
    min[i] = empty ? point[i] : std::min(min[i], point[i]);
    max[i] = empty ? point[i] : std::max(max[i], point[i]);
  }
  empty = false;
}

void BoundingBox::Add(const BoundingBox& other) {
  if (other.empty) return;
  Add(other.min);
  Add(other.max);
}

void BoundingBox::Center(float center[3]) const {
  for (int i = 0; i < 3; ++i) center[i] = empty ? 0.0f : (min[i] + max[i]) * 0.5f;
}

void ShapePlacement::ToWorld(const float local[3], float world[3]) const { matrix.Apply(local, world); }

namespace {

void VisitChildren(X3DGroupingNode& group, const ShapePlacement& placed,
                   const std::function<void(const ShapePlacement&)>& visit) {
  for (X3DBoundedObject* child : group.GetChildren()) {
    if (child == nullptr || !child->GetRender()) continue;
    if (auto* transform = dynamic_cast<Transform*>(child)) {
      ShapePlacement inner = placed;
      inner.matrix = placed.matrix * LocalMatrix(*transform);
      VisitChildren(*transform, inner, visit);
    } else if (auto* shape = dynamic_cast<Shape*>(child)) {
      X3DSpatialGeometryNode* geometry = shape->GetGeometry();
      if (geometry == nullptr) continue;
      ShapePlacement drawn = placed;
      drawn.shape = shape;
      drawn.geometry = geometry;
      visit(drawn);
    }
  }
}

}  // namespace

void ForEachDrawnShape(Scene& scene, const std::function<void(const ShapePlacement&)>& visit) {
  if (!scene.GetRender()) return;
  VisitChildren(scene, ShapePlacement(), visit);
}

BoundingBox GeometryBounds(const X3DSpatialGeometryNode& geometry) {
  const SFVec3f size = geometry.GetSize();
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
  ForEachDrawnShape(scene, [&box](const ShapePlacement& placement) { box.Add(PlacedBounds(placement)); });
  return box;
}
