// Helpers of the panel tests: the tree written as one line, items found by
// their position, selection through a click, and the grid read back row by row.
#pragma once

#include <string>
#include <vector>

#include "app/VistrelMainFrame.h"
#include "support/ViewerSession.h"

HWND TreeWindow(VistrelMainFrame& frame);
HWND GridWindow(VistrelMainFrame& frame);

// The whole tree as "Text#image" per item, "+" when expanded, the children in
// braces, roots separated by blanks: "World#0+{LightSource#1} Scene#2".
// A selected image that differs from the normal one is added as "/image".
std::wstring DescribeTree(HWND tree);

// The item reached from the roots by child positions ({1, 0} is the Scene's
// first child); null when there is none.
HTREEITEM ItemAt(HWND tree, const std::vector<size_t>& path);

// Clicks the item at path and lets the selection reach the panels.
bool SelectItemAt(VistrelMainFrame& frame, const std::vector<size_t>& path);

// The items that are drawn bold, in tree order.
std::vector<HTREEITEM> BoldItems(HWND tree);

std::vector<wexo::testing::GridRowInfo> GridRows(HWND grid);

// The row whose shown name is name, -1 when none is.
int GridRowNamed(HWND grid, const std::wstring& name);

// The node linked to the item, searched as the panels search it.
X3DNode* NodeOfItem(VistrelMainFrame& frame, HTREEITEM item);

// Where a scene point lands in the first view (orthographic, zoom 1).
void SceneToNdc(double x, double y, double z, double& ndcX, double& ndcY);

// Well-known positions in the start page's tree.
namespace StartPagePath {
inline const std::vector<size_t> world = {0};
inline const std::vector<size_t> light = {0, 0};
inline const std::vector<size_t> scene = {1};
// The five transforms: textured box, cone, textured cylinder, sphere, centre box.
inline std::vector<size_t> TransformAt(size_t i) { return {1, i}; }
inline std::vector<size_t> ShapeAt(size_t i) { return {1, i, 0}; }
inline std::vector<size_t> AppearanceAt(size_t i) { return {1, i, 0, 0}; }
inline std::vector<size_t> MaterialAt(size_t i) { return {1, i, 0, 0, 0}; }
inline std::vector<size_t> TextureAt(size_t i) { return {1, i, 0, 0, 1}; }
inline std::vector<size_t> GeometryAt(size_t i) { return {1, i, 0, 1}; }
}  // namespace StartPagePath
