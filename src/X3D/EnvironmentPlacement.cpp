/*
 * Walks the scene depth first and passes each environment node to a callback with the placement of
 * the group around it. VisitGroup recurses with the current placement, and Inside extends it at
 * each Transform.
 */
#include "X3D/EnvironmentPlacement.h"

#include "X3D/EnvironmentNodes.h"
#include "X3D/TransformMatrix.h"
#include "X3D/X3DNodeSimple.h"

namespace {

using Visit = std::function<void(X3DEnvironmentNode&, const ShapePlacement&)>;

// The placement of a transform's children: its own matrix inside the outer one.
ShapePlacement Inside(const ShapePlacement& outer, const Transform& transform) {
  ShapePlacement inner;
  inner.matrix = outer.matrix * LocalMatrix(transform);
  return inner;
}

void VisitGroup(X3DGroupingNode& group, const ShapePlacement& placed, const Visit& visit) {
  for (X3DBoundedObject* child : group.GetChildren()) {
    if (child == nullptr || !child->GetRender()) continue;
    if (auto* environment = dynamic_cast<X3DEnvironmentNode*>(child)) {
      visit(*environment, placed);
    } else if (auto* transform = dynamic_cast<Transform*>(child)) {
      // Transform is tested before the general grouping node because it is one too; in the other
      // order its matrix would be lost.
      VisitGroup(*transform, Inside(placed, *transform), visit);
    } else if (auto* inner = dynamic_cast<X3DGroupingNode*>(child)) {
      VisitGroup(*inner, placed, visit);
    }
  }
}

}  // namespace

void ForEachEnvironmentNode(Scene& scene, const Visit& visit) {
  if (!scene.GetRender()) return;
  VisitGroup(scene, ShapePlacement(), visit);
}
