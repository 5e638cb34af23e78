// The use nodes: links to the used node and nothing of their own.
#include "X3D/NodeUse.h"

#include "X3D/NodeDrawing.h"

ChildUse::ChildUse(X3DBoundedObject& used) : NodeUse(used) { typeName = TypeName; }
ChildUse::~ChildUse() { DestroyData(); }

void ChildUse::Render(X3DNode* parent, HDC dc) {
  if (NodeDrawing* drawing = SceneGraph::InstalledDrawing()) drawing->DrawUse(*this, parent, dc);
}

AppearanceUse::AppearanceUse(Appearance& used) : NodeUse(used) { typeName = TypeName; }
AppearanceUse::~AppearanceUse() { DestroyData(); }

GeometryUse::GeometryUse(X3DSpatialGeometryNode& used) : NodeUse(used) { typeName = TypeName; }
GeometryUse::~GeometryUse() { DestroyData(); }

void GeometryUse::Render(X3DNode* parent, HDC dc) {
  if (NodeDrawing* drawing = SceneGraph::InstalledDrawing()) drawing->DrawUse(*this, parent, dc);
}

MaterialUse::MaterialUse(X3DMaterialNode& used) : NodeUse(used) { typeName = TypeName; }
MaterialUse::~MaterialUse() { DestroyData(); }

TextureUse::TextureUse(ImageTexture& used) : ImageTexture(nullptr), NodeUse(used) {
  typeName = TypeName;
  // The texture's own fields belong to the used node; a use shows none.
  ReleaseTextPayloads();
  GetData()->properties.clear();
  descriptors.clear();
}

TextureUse::~TextureUse() { DestroyData(); }

namespace SceneGraph {

X3DNode& Used(X3DNode& node) {
  const auto* use = dynamic_cast<const NodeUse*>(&node);
  return use != nullptr ? use->GetTarget() : node;
}

std::wstring UseLabel(const NodeUse& use) {
  const X3DNode& target = use.GetTarget();
  const char* type = target.GetTypeName();
  std::wstring label(type, type + std::char_traits<char>::length(type));
  if (!target.GetDefName().empty()) label += L" \u00B7 " + target.GetDefName();
  return label + L" (use)";
}

}  // namespace SceneGraph
