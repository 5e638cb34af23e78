// The scene tree of the start page through the real tree control: its shape
// and images, the bold selection, and the "TreeItem" link between items and nodes.
#include <gtest/gtest.h>

#include <set>

#include "PanelTestSupport.h"

using namespace wexo::testing;

namespace {

// Runs the viewer on its start page and compares the tree control with the scene nodes behind it.
// RunViewer takes steps whose callbacks get the live frame, so the checks read real windows, and
// it returns object counts from before and after the run. One test compares the whole tree with a
// single text; the others find items through StartPagePath and follow them to their nodes, the
// bold state and the property grid. Item and node are tied by the item's handle, which the node
// keeps as a number in its "TreeItem" property.
const std::wstring startPageTree =
    L"World#0+{LightSource#1} "
    L"Scene#2+{"
    L"Transform#3+{Shape#4+{Appearance#5+{Material#6,ImageTexture#7},Box#8}},"
    L"Transform#3+{Shape#4+{Appearance#5+{Material#6},Cone#10}},"
    L"Transform#3+{Shape#4+{Appearance#5+{Material#6,ImageTexture#7},Cylinder#9}},"
    L"Transform#3+{Shape#4+{Appearance#5+{Material#6},Sphere#11}},"
    L"Transform#3+{Shape#4+{Appearance#5+{Material#6},Box#8}}}";

// Every item of the tree, parents before children.
void CollectItems(HWND tree, HTREEITEM item, std::vector<HTREEITEM>& items) {
  // Adding an item before its children gives the order of the page: World, LightSource, Scene,
  // then the first Transform.
  items.push_back(item);
  for (HTREEITEM child : GetTreeItem(tree, item).children) CollectItems(tree, child, items);
}

TEST(SceneTree, ShowsTheStartPageWithItsImagesAndEveryParentExpanded) {
  // One comparison covers texts, images, nesting, order and expansion. In the expected text the
  // number after # is the image, + marks an expanded item and braces hold its children; World and
  // Scene are two separate roots.
  const ViewerRun run =
      RunViewer({{300, [](VistrelMainFrame& frame) { EXPECT_EQ(DescribeTree(TreeWindow(frame)), startPageTree); }}});
  EXPECT_EQ(run.trackedAfter, run.trackedBefore) << "tracked objects left alive";
}

TEST(SceneTree, StartsWithTheWorldSelectedAndAloneInBold) {
  RunViewer({{300, [](VistrelMainFrame& frame) {
                const HWND tree = TreeWindow(frame);
                const HTREEITEM world = ItemAt(tree, StartPagePath::world);
                EXPECT_EQ(GetTreeSelection(tree), world);
                // Comparing with a one-item vector also fails when a second item is bold.
                EXPECT_EQ(BoldItems(tree), std::vector<HTREEITEM>{world});
                // The grid's value is 32 bits wide, so the handle is cut the same way before
                // comparing; of a 64-bit handle just the low half counts.
                EXPECT_EQ(frame.GetPropertyGrid()->GetUserData(),
                          static_cast<int32_t>(reinterpret_cast<intptr_t>(world)));
              }}});
}

// Each node stores its own item, so items of the same text (five Transforms)
// lead to five different nodes, in the order of the page.
TEST(SceneTree, LinksEveryItemToItsOwnNode) {
  RunViewer({{300, [](VistrelMainFrame& frame) {
                const HWND tree = TreeWindow(frame);
                std::vector<HTREEITEM> items;
                for (HTREEITEM root : GetTreeRoots(tree)) CollectItems(tree, root, items);
                // World, LightSource and Scene make 3; the two Transforms with an ImageTexture add
                // 6 each and the other three 5 each: 3 + 12 + 15 = 30.
                ASSERT_EQ(items.size(), 30u);
                std::set<X3DNode*> nodes;
                for (HTREEITEM item : items) {
                  X3DNode* node = NodeOfItem(frame, item);
                  ASSERT_NE(node, nullptr) << "item " << reinterpret_cast<intptr_t>(item);
                  const std::string type = node->GetTypeName();
                  EXPECT_EQ(GetTreeItem(tree, item).text, std::wstring(type.begin(), type.end()));
                  const PropertyValue* link = node->FindProperty(L"TreeItem");
                  ASSERT_NE(link, nullptr);
                  EXPECT_EQ(link->kind, PropertyKind::Int);
                  EXPECT_EQ(link->w1.i, static_cast<int32_t>(reinterpret_cast<intptr_t>(item)));
                  nodes.insert(node);
                }
                // The set drops duplicates, so equal sizes prove that no two items lead to the
                // same node.
                EXPECT_EQ(nodes.size(), items.size());

                const std::vector<X3DBoundedObject*>& transforms = frame.GetScene()->GetChildren();
                ASSERT_EQ(transforms.size(), 5u);
                for (size_t i = 0; i < transforms.size(); ++i) {
                  EXPECT_EQ(NodeOfItem(frame, ItemAt(tree, StartPagePath::TransformAt(i))), transforms[i]) << i;
                }
                EXPECT_EQ(NodeOfItem(frame, ItemAt(tree, StartPagePath::light)), frame.GetWorld().GetLightSource(0));
              }}});
}

// A click moves the bold state from the old item to the new one and refills the grid.
TEST(SceneTree, SelectingAnotherItemMovesTheBoldStateAndRefillsTheGrid) {
  RunViewer({{300,
              [](VistrelMainFrame& frame) {
                const HWND tree = TreeWindow(frame);
                // The index counts from zero, so 3 is the fourth Transform, the one whose geometry
                // is the Sphere checked in the next step.
                ASSERT_TRUE(SelectItemAt(frame, StartPagePath::MaterialAt(3)));
                const HTREEITEM material = ItemAt(tree, StartPagePath::MaterialAt(3));
                EXPECT_EQ(BoldItems(tree), std::vector<HTREEITEM>{material});
                EXPECT_EQ(GetGridRow(GridWindow(frame), 0).valueText, L"Material");
                EXPECT_EQ(GetGridRowCount(GridWindow(frame)), 7);
              }},
             {50, [](VistrelMainFrame& frame) {
                const HWND tree = TreeWindow(frame);
                // The Material is still selected from the step before, so its bold state has to be
                // cleared here.
                ASSERT_TRUE(SelectItemAt(frame, StartPagePath::GeometryAt(3)));
                EXPECT_EQ(BoldItems(tree), std::vector<HTREEITEM>{ItemAt(tree, StartPagePath::GeometryAt(3))});
                EXPECT_EQ(GetGridRow(GridWindow(frame), 0).valueText, L"Sphere");
                ASSERT_TRUE(SelectItemAt(frame, StartPagePath::world));
                EXPECT_EQ(BoldItems(tree), std::vector<HTREEITEM>{ItemAt(tree, StartPagePath::world)});
                EXPECT_EQ(GetGridRow(GridWindow(frame), 0).valueText, L"World");
              }}});
}

}  // namespace
