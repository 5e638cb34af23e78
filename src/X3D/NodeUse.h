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

// Among a grouping node's children: a use of a Shape or a grouping node.
class ChildUse final : public X3DBoundedObject, public NodeUse {
public:
  static constexpr const char* TypeName = "ChildUse";
  explicit ChildUse(X3DBoundedObject& used);
  ~ChildUse() override;
  void Render(X3DNode* parent, HDC dc) override;
};

class AppearanceUse final : public Appearance, public NodeUse {
public:
  static constexpr const char* TypeName = "AppearanceUse";
  explicit AppearanceUse(Appearance& used);
  ~AppearanceUse() override;
};

class GeometryUse final : public X3DSpatialGeometryNode, public NodeUse {
public:
  static constexpr const char* TypeName = "GeometryUse";
  explicit GeometryUse(X3DSpatialGeometryNode& used);
  ~GeometryUse() override;
  void Render(X3DNode* parent, HDC dc) override;
};

class MaterialUse final : public X3DMaterialNode, public NodeUse {
public:
  static constexpr const char* TypeName = "MaterialUse";
  explicit MaterialUse(X3DMaterialNode& used);
  ~MaterialUse() override;
};

class TextureUse final : public ImageTexture, public NodeUse {
public:
  static constexpr const char* TypeName = "TextureUse";
  explicit TextureUse(ImageTexture& used);
  ~TextureUse() override;
};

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
