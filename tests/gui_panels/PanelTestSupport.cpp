/*
 * Reads the real tree and grid windows of the running viewer and turns them into plain values a
 * test can compare. Tree items are reached by recursion or by a path of child positions, and an
 * item leads to its scene node through the handle stored in the node's TreeItem property. Nothing
 * is cached, so each call sees the current state of the controls.
 */
#include "PanelTestSupport.h"

#include <cmath>

using namespace wexo::testing;

HWND TreeWindow(VistrelMainFrame& frame) { return FindChildById(FrameWindow(frame), IDC_TREEVIEW); }

HWND GridWindow(VistrelMainFrame& frame) { return FindChildById(FrameWindow(frame), IDC_PROPERTYGRID); }

namespace {

void DescribeItem(HWND tree, HTREEITEM item, std::wstring& out) {
  const TreeItemInfo info = GetTreeItem(tree, item);
  out += info.text + L"#" + std::to_wstring(info.image);
  // The selected image is written only when it differs, so a plain "#4" also states that both
  // images are equal.
  if (info.selectedImage != info.image) out += L"/" + std::to_wstring(info.selectedImage);
  if (info.expanded) out += L"+";
  if (info.children.empty()) return;
  out += L"{";
  for (size_t i = 0; i < info.children.size(); ++i) {
    if (i > 0) out += L",";
    DescribeItem(tree, info.children[i], out);
  }
  out += L"}";
}

void CollectBold(HWND tree, HTREEITEM item, std::vector<HTREEITEM>& bold) {
  const TreeItemInfo info = GetTreeItem(tree, item);
  if (info.bold) bold.push_back(item);
  for (HTREEITEM child : info.children) CollectBold(tree, child, bold);
}

}  // namespace

std::wstring DescribeTree(HWND tree) {
  std::wstring out;
  for (HTREEITEM root : GetTreeRoots(tree)) {
    if (!out.empty()) out += L" ";
    DescribeItem(tree, root, out);
  }
  return out;
}

HTREEITEM ItemAt(HWND tree, const std::vector<size_t>& path) {
  std::vector<HTREEITEM> level = GetTreeRoots(tree);
  HTREEITEM item = nullptr;
  for (size_t index : path) {
    // A position past the end of a level gives null instead of a wrong item; an empty path gives
    // null too.
    if (index >= level.size()) return nullptr;
    item = level[index];
    level = GetTreeItem(tree, item).children;
  }
  return item;
}

bool SelectItemAt(VistrelMainFrame& frame, const std::vector<size_t>& path) {
  const HTREEITEM item = ItemAt(TreeWindow(frame), path);
  if (item == nullptr || !ClickTreeItem(TreeWindow(frame), item)) return false;
  // The click's follow-up messages must be handled before a caller reads the grid.
  ProcessPendingEvents();
  return true;
}

std::vector<HTREEITEM> BoldItems(HWND tree) {
  std::vector<HTREEITEM> bold;
  for (HTREEITEM root : GetTreeRoots(tree)) CollectBold(tree, root, bold);
  return bold;
}

std::vector<GridRowInfo> GridRows(HWND grid) {
  std::vector<GridRowInfo> rows;
  for (int i = 0; i < GetGridRowCount(grid); ++i) rows.push_back(GetGridRow(grid, i));
  return rows;
}

int GridRowNamed(HWND grid, const std::wstring& name) {
  for (int i = 0; i < GetGridRowCount(grid); ++i) {
    if (GetGridRow(grid, i).name == name) return i;
  }
  return -1;
}

X3DNode* NodeOfItem(VistrelMainFrame& frame, HTREEITEM item) {
  // TreeItem is an Int property, so the search value is the handle cut to 32 bits.
  const auto handle = static_cast<uint32_t>(reinterpret_cast<intptr_t>(item));
  X3DNode* node = frame.FindNodeByProperty(frame.GetScene(), L"TreeItem", PropertyKind::Int, handle, 0, 0);
  // The light and the World are not found from the scene, hence the second search from the World.
  return node != nullptr ? node
                         : frame.FindNodeByProperty(&frame.GetWorld(), L"TreeItem", PropertyKind::Int, handle, 0, 0);
}

// Rotation by -15 degrees about y, then by 15 about x; half extent 10.
void SceneToNdc(double x, double y, double z, double& ndcX, double& ndcY) {
  const double a = 15.0 * M_PI / 180.0;
  const double x1 = x * std::cos(a) - z * std::sin(a);
  const double z1 = x * std::sin(a) + z * std::cos(a);
  // Example: (4, 0, 3) gives x1 = 3.09 and z1 = 3.93, so it lands at about (0.31, -0.10).
  ndcX = x1 / 10.0;
  ndcY = (y * std::cos(a) - z1 * std::sin(a)) / 10.0;
}
