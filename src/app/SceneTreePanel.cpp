// The scene tree: one item per node of the World and the Scene. Each node keeps
// its item's handle as the Int property "TreeItem"; items carry nothing, so the
// way back from an item to its node is a search over the two graphs.
#include <cstdint>
#include <cstring>

#include "Wexo_Wrapper/String.h"
#include "Wexo_Wrapper/WexoAPI.h"
#include "app/VistrelMainFrame.h"
#include "render/Textures.h"

namespace {

constexpr const wchar_t* treeItemProperty = L"TreeItem";

struct TreeImage {
  const char* typeName;
  int image;
};

// Indices into the tree's image list as the main frame fills it.
const TreeImage treeImages[] = {
    {"World", 0},      {"LightSource", 1}, {"Scene", 2},   {"Transform", 3},    {"Shape", 4},
    {"Appearance", 5}, {"Material", 6},    {"Texture", 7}, {"ImageTexture", 7}, {"Box", 8},
    {"Cylinder", 9},   {"Cone", 10},       {"Sphere", 11},
};

// Exact, case-sensitive; an unknown type shows the World's image.
int ImageOf(const char* typeName) {
  if (typeName == nullptr) return 0;
  for (const TreeImage& entry : treeImages) {
    if (std::strcmp(entry.typeName, typeName) == 0) return entry.image;
  }
  return 0;
}

float AsFloat(uint32_t word) {
  float f;
  std::memcpy(&f, &word, sizeof f);
  return f;
}

// The comparison is chosen by kind alone; the stored value's kind is not looked at.
bool Matches(const PropertyValue& value, PropertyKind kind, uint32_t w1, uint32_t w2, uint32_t w3) {
  switch (kind) {
    case PropertyKind::Vector:
    case PropertyKind::Color:
      return value.w1.f == AsFloat(w1) && value.w2.f == AsFloat(w2) && value.w3.f == AsFloat(w3);
    case PropertyKind::Bool:
    case PropertyKind::Int:
      return value.w1.u == w1;
    case PropertyKind::Float:
      return value.w1.f == AsFloat(w1);
    default:
      return false;
  }
}

}  // namespace

void VistrelMainFrame::FillSceneTree(HWND /*hWnd*/) {
  InsertSceneNode(&world, TVI_ROOT);
  if (scene != nullptr) InsertSceneNode(scene, TVI_ROOT);
}

void VistrelMainFrame::InsertSceneNode(X3DNode* node, HTREEITEM parent) {
  if (node == nullptr || treeView == nullptr) return;
  // The render driver registers the textures again on first use.
  OpenGL::DeleteAllTextures();

  const int image = ImageOf(node->GetTypeName());
  const String text(String::AToW(node->GetTypeName()));
  const HTREEITEM item =
      treeView->InsertItem(text.GetBuffer() != nullptr ? text.GetBuffer() : L"", image, image, parent, TVI_LAST);
  if (item == nullptr) {
    Console::WriteError(L"VistrelMainFrame::InsertSceneNode() Unable to insert a tree item.\n");
    return;  // without an item there is nowhere to hang the sub-nodes
  }
  // Handles are small integers, so they fit the Int property.
  node->SetIntProperty(treeItemProperty, static_cast<int32_t>(reinterpret_cast<intptr_t>(item)));

  auto insertAndExpand = [this, item](X3DNode* child) {
    if (child == nullptr) return;
    InsertSceneNode(child, item);
    treeView->Expand(item);
  };

  if (auto* w = dynamic_cast<World*>(node)) {
    for (LightSource* light : w->GetLightSources()) InsertSceneNode(light, item);
    if (!w->GetLightSources().empty()) treeView->Expand(item);
  } else if (dynamic_cast<LightSource*>(node) != nullptr) {
    // a leaf
  } else if (auto* group = dynamic_cast<X3DGroupingNode*>(node)) {
    for (X3DBoundedObject* child : group->GetChildren()) InsertSceneNode(child, item);
    if (!group->GetChildren().empty()) treeView->Expand(item);
  } else if (auto* shape = dynamic_cast<X3DShapeNode*>(node)) {
    insertAndExpand(shape->GetAppearance());
    insertAndExpand(shape->GetGeometry());
  } else if (auto* appearance = dynamic_cast<Appearance*>(node)) {
    insertAndExpand(appearance->GetMaterial());
    insertAndExpand(appearance->GetTexture());
  }
}

X3DNode* VistrelMainFrame::FindNodeByProperty(X3DNode* node, const wchar_t* name, PropertyKind kind, uint32_t w1,
                                              uint32_t w2, uint32_t w3) {
  if (node == nullptr) return nullptr;
  if (const PropertyValue* value = node->FindProperty(name)) {
    if (Matches(*value, kind, w1, w2, w3)) return node;
  }

  // Parents before children, in the order the tree shows them.
  auto search = [&](X3DNode* child) { return FindNodeByProperty(child, name, kind, w1, w2, w3); };
  if (auto* w = dynamic_cast<World*>(node)) {
    for (LightSource* light : w->GetLightSources()) {
      if (X3DNode* found = search(light)) return found;
    }
  } else if (auto* group = dynamic_cast<X3DGroupingNode*>(node)) {
    for (X3DBoundedObject* child : group->GetChildren()) {
      if (X3DNode* found = search(child)) return found;
    }
  } else if (auto* appearance = dynamic_cast<Appearance*>(node)) {
    if (X3DNode* found = search(appearance->GetMaterial())) return found;
    return search(appearance->GetTexture());
  } else if (auto* shape = dynamic_cast<X3DShapeNode*>(node)) {
    if (X3DNode* found = search(shape->GetAppearance())) return found;
    return search(shape->GetGeometry());
  }
  return nullptr;
}

void VistrelMainFrame::OnTreeSelectionChanged(const NMTREEVIEWW* notification) {
  if (notification == nullptr || treeView == nullptr) return;
  if (notification->itemOld.hItem != nullptr) treeView->SetBold(notification->itemOld, false);
  if (notification->itemNew.hItem != nullptr) treeView->SetBold(notification->itemNew, true);
  ShowNodeProperties(notification->itemOld.hItem, notification->itemNew.hItem);
}
