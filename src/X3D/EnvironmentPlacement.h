// Where the environment nodes are: each viewpoint, navigation, background and
// light node with the placement of the group it sits in, found by the same
// rules as the shapes (a node with "Render" false hides its subtree, a
// Transform scales its children first, then moves them).
#pragma once

#include <functional>

#include "X3D/SceneBounds.h"

class Scene;
class X3DEnvironmentNode;

// Every environment node in tree order, with the placement of its parent
// group (the shape fields of the placement stay null).
void ForEachEnvironmentNode(Scene& scene,
                            const std::function<void(X3DEnvironmentNode&, const ShapePlacement&)>& visit);

// The first node of class Node in tree order, or null; placement (may be null)
// receives its parent group's placement.
template <typename Node>
Node* FirstEnvironmentNode(Scene& scene, ShapePlacement* placement = nullptr) {
  Node* found = nullptr;
  ForEachEnvironmentNode(scene, [&found, placement](X3DEnvironmentNode& node, const ShapePlacement& placed) {
    if (found != nullptr) return;
    found = dynamic_cast<Node*>(&node);
    if (found != nullptr && placement != nullptr) *placement = placed;
  });
  return found;
}
