#include "X3D/EnvironmentPlacement.h"

#include "X3D/EnvironmentNodes.h"
#include "X3D/X3DNodeSimple.h"

namespace {

using Visit = std::function<void(X3DEnvironmentNode&, const ShapePlacement&)>;

// The placement of a transform's children: its scale and move inside the outer one.
ShapePlacement Inside(const ShapePlacement& outer, const Transform& transform) {
  const SFVec3f move = transform.GetTranslation();
  const SFVec3f stretch = transform.GetScale();
  const float local[3] = {move.x, move.y, move.z};
  const float factors[3] = {stretch.x, stretch.y, stretch.z};
  ShapePlacement inner;
  outer.ToWorld(local, inner.translation);
  for (int i = 0; i < 3; ++i) inner.scale[i] = outer.scale[i] * factors[i];
  return inner;
}

void VisitGroup(X3DGroupingNode& group, const ShapePlacement& placed, const Visit& visit) {
  for (X3DBoundedObject* child : group.GetChildren()) {
    if (child == nullptr || !child->GetRender()) continue;
    if (auto* environment = dynamic_cast<X3DEnvironmentNode*>(child)) {
      visit(*environment, placed);
    } else if (auto* transform = dynamic_cast<Transform*>(child)) {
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
