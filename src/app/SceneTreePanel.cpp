// The scene tree: one item per node of the World and the Scene.
// First version: the two roots only; the full tree follows.
#include "app/VistrelMainFrame.h"

#include <string>

void VistrelMainFrame::FillSceneTree(HWND /*hWnd*/) {
  InsertSceneNode(&world, TVI_ROOT);
  if (scene != nullptr) InsertSceneNode(scene, TVI_ROOT);
}

void VistrelMainFrame::InsertSceneNode(X3DNode* node, HTREEITEM parent) {
  if (node == nullptr || treeView == nullptr) return;
  const std::string narrow = node->GetTypeName();
  const std::wstring text(narrow.begin(), narrow.end());
  const int image = narrow == "Scene" ? 2 : 0;
  treeView->InsertItem(text.c_str(), image, image, parent, TVI_LAST);
}

X3DNode* VistrelMainFrame::FindNodeByProperty(X3DNode* /*node*/, const wchar_t* /*name*/, PropertyKind /*kind*/,
                                              uint32_t /*w1*/, uint32_t /*w2*/, uint32_t /*w3*/) {
  return nullptr;
}

void VistrelMainFrame::OnTreeSelectionChanged(const NMTREEVIEWW* notification) {
  if (notification == nullptr || treeView == nullptr) return;
  if (notification->itemOld.hItem != nullptr) treeView->SetBold(notification->itemOld, false);
  if (notification->itemNew.hItem != nullptr) treeView->SetBold(notification->itemNew, true);
  ShowNodeProperties(notification->itemOld.hItem, notification->itemNew.hItem);
}
