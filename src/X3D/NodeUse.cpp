// The use nodes: links to the used node and nothing of their own.
#include "X3D/NodeUse.h"

#include <type_traits>

#include "X3D/DescriptorLists.h"
#include "X3D/NodeDrawing.h"

// The template has no general TypeName, so each slot type needs its own definition here, ahead of
// the constructors that read it.
template <>
const char* const ChildUse::TypeName = "ChildUse";
template <>
const char* const AppearanceUse::TypeName = "AppearanceUse";
template <>
const char* const GeometryUse::TypeName = "GeometryUse";
template <>
const char* const MaterialUse::TypeName = "MaterialUse";
template <>
const char* const TextureUse::TypeName = "TextureUse";

template <typename Slot>
UseIn<Slot>::UseIn(Slot& used) : NodeUse(used) {
  // typeName comes from a base that depends on Slot, so it is found only through this->.
  this->typeName = TypeName;
}

// The texture registers its own fields on construction; they belong to the
// used node, and a use shows none.
template <>
TextureUse::UseIn(ImageTexture& used) : ImageTexture(nullptr), NodeUse(used) {
  typeName = TypeName;
  // The text payloads are released while the entries are still in the store; clearing comes after.
  ReleaseTextPayloads();
  GetData()->properties.clear();
  descriptors = DescriptorLists::Empty();
}

template <typename Slot>
UseIn<Slot>::~UseIn() {
  // Only the use's own record goes; the target belongs to the graph.
  this->DestroyData();
}

template <typename Slot>
void UseIn<Slot>::Render(X3DNode* parent, HDC dc) {
  constexpr bool draws = std::is_same_v<Slot, X3DBoundedObject> || std::is_same_v<Slot, X3DSpatialGeometryNode>;
  if constexpr (draws) {
    if (NodeDrawing* drawing = SceneGraph::InstalledDrawing()) drawing->DrawUse(*this, parent, dc);
  }
}

// The member templates are defined in this file alone, so other files can link only the slot types
// listed here. The texture's special constructor has to stand above its line.
template class UseIn<X3DBoundedObject>;
template class UseIn<Appearance>;
template class UseIn<X3DSpatialGeometryNode>;
template class UseIn<X3DMaterialNode>;
template class UseIn<ImageTexture>;

namespace SceneGraph {

X3DNode& Used(X3DNode& node) {
  // NodeUse is no X3DNode, so the cast goes sideways through the object's real type. One link is
  // followed, not a chain.
  const auto* use = dynamic_cast<const NodeUse*>(&node);
  return use != nullptr ? use->GetTarget() : node;
}

std::wstring UseLabel(const NodeUse& use) {
  const X3DNode& target = use.GetTarget();
  const char* type = target.GetTypeName();
  std::wstring label(type, type + std::char_traits<char>::length(type));
  // Without a DEF name the label is just "Box (use)".
  if (!target.GetDefName().empty()) label += L" \u00B7 " + target.GetDefName();
  return label + L" (use)";
}

}  // namespace SceneGraph
