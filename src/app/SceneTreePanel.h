// The scene tree: one item per node of the World and the Scene. Each node keeps
// its item's handle as the Int property "TreeItem"; items carry nothing, so the
// way back from an item to its node is a search over the two graphs.
#pragma once

#include <cstdint>
#include <vector>

#include "Wexo_Wrapper/WexoComCtrlsAPI.h"
#include "X3D/PropertyValue.h"

class X3DNode;
class World;
class Scene;

class SceneTreePanel {
public:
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
  TreeView* tree = nullptr;
  HTREEITEM selected = nullptr;  // the item last marked bold
  // The graphs the tree was filled from; their nodes hold the item handles.
  World* world = nullptr;
  Scene* scene = nullptr;
};
