// The scene tree: one item per node of the World and the Scene. Each node keeps
// its item's handle as the Int property "TreeItem"; the panel keeps the way
// back from a handle to its node. A graph of up to kEagerItems nodes is filled
// whole and expanded; a larger one gets its roots' children at first, and a
// branch's children are inserted when it first expands (its button shows before).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "Wexo_Wrapper/WexoComCtrlsAPI.h"
#include "X3D/PropertyValue.h"

class X3DNode;
class World;
class Scene;

class SceneTreePanel {
public:
  // Graphs with more nodes than this are filled branch by branch.
  static constexpr size_t kEagerItems = 5000;

  SceneTreePanel() = default;
  ~SceneTreePanel();
  SceneTreePanel(const SceneTreePanel&) = delete;
  SceneTreePanel& operator=(const SceneTreePanel&) = delete;

  // Makes the tree control with its node images; false when the library could not.
  bool Create(HWND parent, UINT id);
  // Null until Create succeeded. The library destroys the control with the window.
  TreeView* GetControl() const { return tree; }

  // The World and, when there is one, the Scene become the two roots; a tree
  // filled before is emptied first.
  void Fill(World& world, Scene* scene);
  // Inserts node below parent (TVI_ROOT for a root) and, recursively, its children.
  void InsertNode(X3DNode* node, HTREEITEM parent);
  // Inserts the children of a branch not filled yet (the expanding notification's item).
  void FillBranch(HTREEITEM item);
  // Items in the tree now.
  size_t ItemCount() const { return nodesByItem.size(); }

  // Makes the old item normal weight and the new one bold. False when there is
  // no notification or no tree, so there is no selection to show either.
  bool MarkSelection(const NMTREEVIEWW* notification);

  // Selects node's item as a click does (the World's when node is null or has none).
  bool SelectNode(X3DNode* node);

  // Where the selected node sits: its root's index (0 the World, 1 the Scene),
  // then the child index at each level. Empty when nothing is selected.
  std::vector<int> SelectedPath() const;
  // Selects the node at that path as a click does; false (nothing changed) when
  // the graphs have no node there.
  bool SelectPath(const std::vector<int>& path);

  // The node of the filled graphs whose "TreeItem" is item: the Scene first, then the World.
  X3DNode* NodeOfItem(int32_t item) const;

  // The first node of node's graph (parents before children, in tree order)
  // whose property `name` matches the value words under `kind`; null when none does.
  static X3DNode* FindNodeByProperty(X3DNode* node, const wchar_t* name, PropertyKind kind, uint32_t w1,
                                     uint32_t w2, uint32_t w3);

private:
  // node's item below parent, labelled and recorded; null when the tree refused it.
  HTREEITEM InsertItem(X3DNode* node, HTREEITEM parent);
  // node's children below its item, each branch among them to be filled later.
  void InsertChildrenLater(X3DNode& node, HTREEITEM item);
  // The item of node in this fill, filling the branches above it first; null when it is not in the graphs.
  HTREEITEM ItemOfNode(X3DNode* node);

  TreeView* tree = nullptr;
  std::vector<X3DNode*> nodesByItem;  // handle n's node is entry n - 1
  std::vector<bool> branchPending;    // by handle likewise: children not inserted yet
  HTREEITEM selected = nullptr;  // the item last marked bold
  // The graphs the tree was filled from; their nodes hold the item handles.
  World* world = nullptr;
  Scene* scene = nullptr;
};
