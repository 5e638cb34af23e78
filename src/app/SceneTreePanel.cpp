#include "app/SceneTreePanel.h"

#include <algorithm>
#include <cstring>

#include "Wexo_Wrapper/String.h"
#include "Wexo_Wrapper/Tracking.h"
#include "Wexo_Wrapper/WexoAPI.h"
#include "Wexo_Wrapper/WexoGdiAPI.h"
#include "X3D/NodeChildren.h"
#include "X3D/NodeUse.h"
#include "X3D/X3DNodeSimple.h"
#include "app/EmbeddedIcons.h"
#include "render/Textures.h"
#include "wexo/grid_value.h"

namespace {

constexpr const wchar_t* treeItemProperty = L"TreeItem";

struct TreeIcon {
  const unsigned char* (*bytes)();
  unsigned int (*byteCount)();
};

// Image i of the tree's list; ImageOf answers these indices.
const TreeIcon treeIcons[12] = {
    {ICO_WORLD_16_Bytes, ICO_WORLD_16_ByteCount},
    {ICO_X3D_LIGHTSOURCE_16_Bytes, ICO_X3D_LIGHTSOURCE_16_ByteCount},
    {ICO_X3D_SCENE_16_Bytes, ICO_X3D_SCENE_16_ByteCount},
    {ICO_X3D_TRANSFORM_16_Bytes, ICO_X3D_TRANSFORM_16_ByteCount},
    {ICO_X3D_SHAPE_16_Bytes, ICO_X3D_SHAPE_16_ByteCount},
    {ICO_X3D_APPEARANCE_16_Bytes, ICO_X3D_APPEARANCE_16_ByteCount},
    {ICO_X3D_MATERIAL_16_Bytes, ICO_X3D_MATERIAL_16_ByteCount},
    {ICO_X3D_TEXTURE_16_Bytes, ICO_X3D_TEXTURE_16_ByteCount},
    {ICO_X3D_BOX_16_Bytes, ICO_X3D_BOX_16_ByteCount},
    {ICO_X3D_CYLINDER_16_Bytes, ICO_X3D_CYLINDER_16_ByteCount},
    {ICO_X3D_CONE_16_Bytes, ICO_X3D_CONE_16_ByteCount},
    {ICO_X3D_SPHERE_16_Bytes, ICO_X3D_SPHERE_16_ByteCount},
};

struct TreeImage {
  const char* typeName;
  int image;
};

const TreeImage treeImages[] = {
    {"World", 0},      {"LightSource", 1}, {"Scene", 2},   {"Transform", 3},    {"Shape", 4},
    {"Appearance", 5}, {"Material", 6},    {"Texture", 7}, {"ImageTexture", 7}, {"Box", 8},
    {"Cylinder", 9},   {"Cone", 10},       {"Sphere", 11},
    // The other grouping nodes look like the Transform.
    {"Group", 3},      {"Switch", 3},      {"LOD", 3},     {"Billboard", 3},    {"Anchor", 3},
    {"Collision", 3},
    // Lights look like the World's light; meshes like the box, their lists
    // like the material (texture coordinates like the texture). A viewpoint,
    // the navigation settings and the background keep the World's image.
    {"DirectionalLight", 1}, {"PointLight", 1}, {"SpotLight", 1},
    {"IndexedFaceSet", 8}, {"IndexedTriangleSet", 8}, {"IndexedLineSet", 8}, {"PointSet", 8},
    {"Coordinate", 6}, {"Normal", 6}, {"Color", 6}, {"ColorRGBA", 6}, {"TextureCoordinate", 7},
};

void FillTreeImages(TreeView& tree) {
  HIMAGELIST images = tree.GetImageList(0);
  if (images == nullptr) return;
  for (const TreeIcon& icon : treeIcons) {
    HICON hIcon = Icon::LoadDDBIconFromBytes(icon.bytes(), icon.byteCount(), 16, 16, 0);
    if (hIcon == nullptr) continue;
    ImageList::AddIcon(images, hIcon);  // the list keeps its own copy
    DestroyIcon(hIcon);
  }
}

// Exact, case-sensitive; an unknown type shows the World's image.
int ImageOf(const char* typeName) {
  if (typeName == nullptr) return 0;
  for (const TreeImage& entry : treeImages) {
    if (std::strcmp(entry.typeName, typeName) == 0) return entry.image;
  }
  return 0;
}

// The comparison is chosen by kind alone; the stored value's kind is not looked at.
bool Matches(const PropertyValue& value, PropertyKind kind, uint32_t w1, uint32_t w2, uint32_t w3) {
  using wexo::grid_value::FloatOfBits;
  switch (kind) {
    case PropertyKind::Vector:
    case PropertyKind::Color:
      return value.w1.f == FloatOfBits(w1) && value.w2.f == FloatOfBits(w2) && value.w3.f == FloatOfBits(w3);
    case PropertyKind::Bool:
    case PropertyKind::Int:
      return value.w1.u == w1;
    case PropertyKind::Float:
      return value.w1.f == FloatOfBits(w1);
    default:
      return false;
  }
}

}  // namespace

SceneTreePanel::~SceneTreePanel() { VISTREL_DELETE(tree); }

bool SceneTreePanel::Create(HWND parent, UINT id) {
  tree = TreeView::ConstructWeak(parent, id, 0, 0, 160, 160, 16, 16);
  if (tree == nullptr) return false;
  FillTreeImages(*tree);
  return true;
}

namespace {

// Nodes of the graph below and with node, counted up to limit + 1.
size_t CountNodes(X3DNode& node, size_t limit) {
  size_t count = 1;
  SceneGraph::ForEachChild(node, [&count, limit](X3DNode& child) {
    if (count <= limit) count += CountNodes(child, limit - count);
    return count > limit;
  });
  return count;
}

// The nodes from node down to target's parent, appended to chain; false when target is not below node.
bool AncestorsOf(X3DNode& node, const X3DNode* target, std::vector<X3DNode*>& chain) {
  if (&node == target) return true;
  chain.push_back(&node);
  if (SceneGraph::ForEachChild(node, [&](X3DNode& child) { return AncestorsOf(child, target, chain); })) {
    return true;
  }
  chain.pop_back();
  return false;
}

}  // namespace

void SceneTreePanel::Fill(World& worldRoot, Scene* sceneRoot) {
  // The old items' handles go with them; the nodes get new ones below.
  if (tree != nullptr && world != nullptr) tree->DeleteAllItems();
  nodesByItem.clear();
  branchPending.clear();
  selected = nullptr;
  world = &worldRoot;
  scene = sceneRoot;
  size_t nodes = CountNodes(worldRoot, kEagerItems);
  if (scene != nullptr && nodes <= kEagerItems) nodes += CountNodes(*scene, kEagerItems - nodes);
  if (nodes <= kEagerItems) {
    InsertNode(world, TVI_ROOT);
    if (scene != nullptr) InsertNode(scene, TVI_ROOT);
  } else if (tree != nullptr) {
    OpenGL::DeleteAllTextures();
    X3DNode* roots[] = {world, scene};
    for (X3DNode* root : roots) {
      if (root == nullptr) continue;
      const HTREEITEM item = InsertItem(root, TVI_ROOT);
      if (item == nullptr) continue;
      InsertChildrenLater(*root, item);
      if (SceneGraph::HasChildren(*root)) tree->Expand(item);
    }
  }
  // Wide enough for the longest label; never narrower than the layout's share.
  if (tree != nullptr) tree->FitLayoutCellToItems();
}

HTREEITEM SceneTreePanel::InsertItem(X3DNode* node, HTREEITEM parent) {
  // A use shows its node's image and name, and is marked: "Box · slab (use)".
  const auto* use = dynamic_cast<const NodeUse*>(node);
  const int image = ImageOf(SceneGraph::Used(*node).GetTypeName());
  String text(String::AToW(node->GetTypeName()));
  if (use != nullptr) {
    text = SceneGraph::UseLabel(*use).c_str();
  } else if (!node->GetDefName().empty()) {
    // A node the page names with DEF shows its name: "Transform · table".
    text += L" \u00B7 ";
    text += node->GetDefName().c_str();
  }
  const HTREEITEM item =
      tree->InsertItem(text.GetBuffer() != nullptr ? text.GetBuffer() : L"", image, image, parent, TVI_LAST);
  if (item == nullptr) {
    Console::WriteError(L"VistrelMainFrame::InsertSceneNode() Unable to insert a tree item.\n");
    return nullptr;
  }
  // Handles are small integers, so they fit the Int property.
  const auto handle = reinterpret_cast<intptr_t>(item);
  node->SetIntProperty(treeItemProperty, static_cast<int32_t>(handle));
  if (nodesByItem.size() < static_cast<size_t>(handle)) {
    nodesByItem.resize(static_cast<size_t>(handle), nullptr);
    branchPending.resize(static_cast<size_t>(handle), false);
  }
  nodesByItem[static_cast<size_t>(handle - 1)] = node;
  return item;
}

void SceneTreePanel::InsertNode(X3DNode* node, HTREEITEM parent) {
  if (node == nullptr || tree == nullptr) return;
  // The render driver registers the textures again on first use.
  OpenGL::DeleteAllTextures();
  const HTREEITEM item = InsertItem(node, parent);
  if (item == nullptr) return;  // without an item there is nowhere to hang the sub-nodes

  // Every item with children is expanded, so the whole graph shows.
  bool hasChildren = false;
  SceneGraph::ForEachChild(*node, [this, item, &hasChildren](X3DNode& child) {
    InsertNode(&child, item);
    hasChildren = true;
  });
  if (hasChildren) tree->Expand(item);
}

void SceneTreePanel::InsertChildrenLater(X3DNode& node, HTREEITEM item) {
  SceneGraph::ForEachChild(node, [this, item](X3DNode& child) {
    const HTREEITEM childItem = InsertItem(&child, item);
    if (childItem == nullptr || !SceneGraph::HasChildren(child)) return;
    tree->SetItemHasChildren(childItem, true);
    branchPending[static_cast<size_t>(reinterpret_cast<intptr_t>(childItem) - 1)] = true;
  });
}

void SceneTreePanel::FillBranch(HTREEITEM item) {
  const auto handle = reinterpret_cast<intptr_t>(item);
  if (tree == nullptr || handle <= 0 || static_cast<size_t>(handle) > nodesByItem.size()) return;
  const size_t index = static_cast<size_t>(handle - 1);
  if (!branchPending[index]) return;
  branchPending[index] = false;
  OpenGL::DeleteAllTextures();
  InsertChildrenLater(*nodesByItem[index], item);
}

bool SceneTreePanel::MarkSelection(const NMTREEVIEWW* notification) {
  if (notification == nullptr || tree == nullptr) return false;
  if (notification->itemOld.hItem != nullptr) tree->SetBold(notification->itemOld, false);
  if (notification->itemNew.hItem != nullptr) tree->SetBold(notification->itemNew, true);
  selected = notification->itemNew.hItem;
  return true;
}

HTREEITEM SceneTreePanel::ItemOfNode(X3DNode* node) {
  if (node == nullptr || tree == nullptr) return nullptr;
  const auto known = [this](X3DNode* candidate) -> HTREEITEM {
    const PropertyValue* value = candidate->FindProperty(treeItemProperty);
    if (value == nullptr || value->w1.i <= 0 || static_cast<size_t>(value->w1.i) > nodesByItem.size()) return nullptr;
    // A handle left from an earlier fill names another node now.
    if (nodesByItem[static_cast<size_t>(value->w1.i - 1)] != candidate) return nullptr;
    return reinterpret_cast<HTREEITEM>(static_cast<intptr_t>(value->w1.i));
  };
  if (const HTREEITEM item = known(node)) return item;
  std::vector<X3DNode*> chain;
  X3DNode* roots[] = {world, scene};
  for (X3DNode* root : roots) {
    chain.clear();
    if (root != nullptr && AncestorsOf(*root, node, chain)) break;
    chain.clear();
  }
  if (chain.empty()) return nullptr;
  // Top down, each branch gets its children and opens, so the item shows.
  for (X3DNode* ancestor : chain) {
    const HTREEITEM item = known(ancestor);
    if (item == nullptr) return nullptr;
    FillBranch(item);
    tree->Expand(item);
  }
  return known(node);
}

bool SceneTreePanel::SelectNode(X3DNode* node) {
  if (tree == nullptr || world == nullptr) return false;
  HTREEITEM item = ItemOfNode(node);
  if (item == nullptr) item = ItemOfNode(world);
  if (item == nullptr) return false;
  return tree->SetSelection(item);
}

namespace {

// Child indices from node down to target, appended to path; false when target is not below node.
bool PathBelow(X3DNode& node, const X3DNode* target, std::vector<int>& path) {
  if (&node == target) return true;
  int index = 0;
  return SceneGraph::ForEachChild(node, [&](X3DNode& child) {
    path.push_back(index++);
    if (PathBelow(child, target, path)) return true;
    path.pop_back();
    return false;
  });
}

}  // namespace

std::vector<int> SceneTreePanel::SelectedPath() const {
  std::vector<int> path;
  const X3DNode* node = NodeOfItem(static_cast<int32_t>(reinterpret_cast<intptr_t>(selected)));
  if (node == nullptr) return path;
  X3DNode* roots[] = {world, scene};
  for (int root = 0; root < 2; ++root) {
    path.assign(1, root);
    if (roots[root] != nullptr && PathBelow(*roots[root], node, path)) return path;
  }
  path.clear();
  return path;
}

bool SceneTreePanel::SelectPath(const std::vector<int>& path) {
  if (path.empty() || path[0] < 0 || path[0] > 1) return false;
  X3DNode* node = path[0] == 0 ? static_cast<X3DNode*>(world) : static_cast<X3DNode*>(scene);
  for (size_t level = 1; node != nullptr && level < path.size(); ++level) {
    X3DNode* found = nullptr;
    int index = 0;
    SceneGraph::ForEachChild(*node, [&](X3DNode& child) {
      if (index++ != path[level]) return false;
      found = &child;
      return true;
    });
    node = found;
  }
  return node != nullptr && SelectNode(node);
}

X3DNode* SceneTreePanel::NodeOfItem(int32_t item) const {
  // The panel's own record first; the search stays for a node whose "TreeItem" was edited.
  if (item > 0 && static_cast<size_t>(item) <= nodesByItem.size()) {
    X3DNode* node = nodesByItem[static_cast<size_t>(item - 1)];
    const PropertyValue* value = node != nullptr ? node->FindProperty(treeItemProperty) : nullptr;
    if (value != nullptr && value->w1.i == item) return node;
  }
  const auto handle = static_cast<uint32_t>(item);
  X3DNode* node = FindNodeByProperty(scene, treeItemProperty, PropertyKind::Int, handle, 0, 0);
  return node != nullptr ? node : FindNodeByProperty(world, treeItemProperty, PropertyKind::Int, handle, 0, 0);
}

X3DNode* SceneTreePanel::FindNodeByProperty(X3DNode* node, const wchar_t* name, PropertyKind kind, uint32_t w1,
                                            uint32_t w2, uint32_t w3) {
  if (node == nullptr) return nullptr;
  if (const PropertyValue* value = node->FindProperty(name)) {
    if (Matches(*value, kind, w1, w2, w3)) return node;
  }
  X3DNode* found = nullptr;
  SceneGraph::ForEachChild(*node, [&](X3DNode& child) {
    found = FindNodeByProperty(&child, name, kind, w1, w2, w3);
    return found != nullptr;
  });
  return found;
}
