// The one walk over a node's direct children, in the order the scene tree
// shows them: the World's light sources; a grouping node's children first to
// last; a shape's appearance, then its geometry; an appearance's material,
// then its texture; a mesh's coordinate, normal, colour and texture
// coordinate. Null links are skipped; other nodes have no children, a use
// (X3D/NodeUse.h) neither: its node is walked once, where it stands.
#pragma once

#include <type_traits>

#include "X3D/MeshNodes.h"
#include "X3D/X3DNodeSimple.h"

namespace SceneGraph {

namespace detail {

// Calls visit(child); answers true when the visitor asks to stop (it returns true).
template <typename Visit>
bool VisitChild(X3DNode* child, Visit& visit) {
  if (child == nullptr) return false;
  if constexpr (std::is_same_v<decltype(visit(*child)), bool>) {
    return visit(*child);
  } else {
    visit(*child);
    return false;
  }
}

template <typename Visit, typename Children>
bool VisitAll(const Children& children, Visit& visit) {
  for (X3DNode* child : children) {
    if (VisitChild(child, visit)) return true;
  }
  return false;
}

}  // namespace detail

// visit takes an X3DNode&; when it returns bool, true ends the walk early and
// ForEachChild answers true.
template <typename Visit>
bool ForEachChild(X3DNode& node, Visit&& visit) {
  if (auto* world = dynamic_cast<World*>(&node)) return detail::VisitAll(world->GetLightSources(), visit);
  if (auto* group = dynamic_cast<X3DGroupingNode*>(&node)) return detail::VisitAll(group->GetChildren(), visit);
  if (auto* shape = dynamic_cast<X3DShapeNode*>(&node)) {
    return detail::VisitChild(shape->GetAppearance(), visit) || detail::VisitChild(shape->GetGeometry(), visit);
  }
  if (auto* appearance = dynamic_cast<Appearance*>(&node)) {
    return detail::VisitChild(appearance->GetMaterial(), visit) || detail::VisitChild(appearance->GetTexture(), visit);
  }
  if (auto* mesh = dynamic_cast<X3DMeshGeometryNode*>(&node)) {
    return detail::VisitChild(mesh->GetCoordinate(), visit) || detail::VisitChild(mesh->GetNormal(), visit) ||
           detail::VisitChild(mesh->GetColor(), visit) || detail::VisitChild(mesh->GetTexCoord(), visit);
  }
  return false;
}

// True when the node has at least one child in that walk.
inline bool HasChildren(X3DNode& node) {
  return ForEachChild(node, [](X3DNode&) { return true; });
}

}  // namespace SceneGraph
