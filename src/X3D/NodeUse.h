// A node drawn again in another place (a page's USE of a DEF'd node): a use
// sits in the slot the used node would take and points at it without owning
// it. It has no children and no properties of its own, so a walk over the
// graph (the tree, deletion, the printer) meets the used node's subtree once;
// the drawing, the bounds and picking follow the use to its node.
#pragma once

#include <string>

#include "X3D/X3DNodeSimple.h"

// What every use answers, whatever slot it sits in.
class NodeUse {
public:
  NodeUse(const NodeUse&) = delete;
  NodeUse& operator=(const NodeUse&) = delete;

  X3DNode& GetTarget() const { return *target; }

protected:
  explicit NodeUse(X3DNode& used) : target(&used) {}
  ~NodeUse() = default;

private:
  X3DNode* target;  // not owned; the graph that owns it outlives the use
};

// A use in a slot of type Slot: among a grouping node's children
// (X3DBoundedObject: a Shape or a grouping node), a shape's appearance or
// geometry, an appearance's material or texture. The uses of children and of
// geometries draw (through NodeDrawing::DrawUse); the others are read by the
// drawing of the shape they belong to.
template <typename Slot>
class UseIn final : public Slot, public NodeUse {
public:
  static const char* const TypeName;  // "ChildUse", "AppearanceUse", …
  explicit UseIn(Slot& used);
  ~UseIn() override;
  void Render(X3DNode* parent, HDC dc) override;
};

using ChildUse = UseIn<X3DBoundedObject>;
using AppearanceUse = UseIn<Appearance>;
using GeometryUse = UseIn<X3DSpatialGeometryNode>;
using MaterialUse = UseIn<X3DMaterialNode>;
using TextureUse = UseIn<ImageTexture>;

namespace SceneGraph {

// The node a use points at; any other node is itself.
X3DNode& Used(X3DNode& node);

// The same for a link of a slot's type (null stays null).
template <typename Node>
Node* Used(Node* node) {
  return node != nullptr ? dynamic_cast<Node*>(&Used(static_cast<X3DNode&>(*node))) : nullptr;
}

// How the tree and the printer name a use: "Box · slab (use)".
std::wstring UseLabel(const NodeUse& use);

}  // namespace SceneGraph
