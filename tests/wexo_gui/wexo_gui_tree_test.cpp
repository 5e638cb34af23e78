// The tree view: item handles, insertion order, expansion, bold items and the
// selection notification for programmatic and clicked selections.
#include <memory>

#include "GuiTestSupport.h"
#include "wexo/stock_icons.h"

using guitest::TestFrame;

namespace {

// Gives each test a window holding a tree of three items, then checks what the tree reports and
// which notifications reach the parent. Setup inserts World with LightSource below it and Scene
// beside it, and expands World. It then runs pending events and clears the recorded messages, so a
// test counts only the notifications it causes itself. Tests act through the CTreeView calls or a
// simulated click, and read the outcome back from the window handle or from the TVN_SELCHANGEDW
// messages the frame recorded.
class TreeFrame : public ::testing::Test {
protected:
  void SetUp() override {
    // The first 300 is the control id; the selection test expects it back in idFrom.
    frame = std::make_unique<TestFrame>([this](HWND hWnd) {
      tree = CTreeView_Construct(hWnd, 300, 0, 0, 300, 300, 16, 16);
    });
    ASSERT_NE(tree, nullptr);
    world = CTreeView_InsertItem(tree, L"World", 0, 0, TVI_ROOT, TVI_LAST);
    light = CTreeView_InsertItem(tree, L"LightSource", 1, 1, world, TVI_LAST);
    scene = CTreeView_InsertItem(tree, L"Scene", 2, 2, TVI_ROOT, TVI_LAST);
    CTreeView_Expand(tree, world, TVE_EXPAND);
    wexo::testing::ProcessPendingEvents();
    frame->ClearMessages();
  }
  HWND Tree() const { return CWnd_GetHWnd(tree); }
  std::vector<guitest::Message> Selections() const { return frame->Notifications(TVN_SELCHANGEDW); }

  PWEXO_WND tree = nullptr;
  HTREEITEM world = nullptr;
  HTREEITEM light = nullptr;
  HTREEITEM scene = nullptr;
  // Declared last, so it is destroyed first, while the members its callbacks reach through this
  // still exist.
  std::unique_ptr<TestFrame> frame;
};

}  // namespace

TEST_F(TreeFrame, HandlesAreSmallIntegersAndTheShapeFollowsInsertion) {
  // Handles count up from 1 in insertion order whatever the level: the child gets 2 and the second
  // root 3. The handles 99, 42 and 77 used below are therefore unknown to the tree.
  EXPECT_EQ(reinterpret_cast<intptr_t>(world), 1);
  EXPECT_EQ(reinterpret_cast<intptr_t>(light), 2);
  EXPECT_EQ(reinterpret_cast<intptr_t>(scene), 3);
  EXPECT_EQ(CTreeView_GetFirstItem(tree), world);
  EXPECT_EQ(wexo::testing::GetTreeRoots(Tree()), (std::vector<HTREEITEM>{world, scene}));
  auto info = wexo::testing::GetTreeItem(Tree(), world);
  EXPECT_EQ(info.text, L"World");
  EXPECT_TRUE(info.expanded);
  EXPECT_EQ(info.children, std::vector<HTREEITEM>{light});
  EXPECT_EQ(wexo::testing::GetTreeItem(Tree(), light).image, 1);
  EXPECT_EQ(wexo::testing::GetTreeItem(Tree(), scene).selectedImage, 2);
  EXPECT_FALSE(wexo::testing::GetTreeItem(Tree(), scene).expanded);
  // TVI_FIRST and after a given item.
  HTREEITEM first = CTreeView_InsertItem(tree, L"First", 0, 0, TVI_ROOT, TVI_FIRST);
  // An item given as the position puts the new one directly behind it, so Middle lands between
  // World and Scene.
  HTREEITEM middle = CTreeView_InsertItem(tree, L"Middle", 0, 0, TVI_ROOT, world);
  EXPECT_EQ(wexo::testing::GetTreeRoots(Tree()), (std::vector<HTREEITEM>{first, world, middle, scene}));
  // Unknown parents and positions are refused.
  EXPECT_EQ(CTreeView_InsertItem(tree, L"x", 0, 0, reinterpret_cast<HTREEITEM>(99), TVI_LAST), nullptr);
  // Scene exists but is a root, not a child of World, so it is no valid position there.
  EXPECT_EQ(CTreeView_InsertItem(tree, L"x", 0, 0, world, scene), nullptr);
  EXPECT_FALSE(CTreeView_Expand(tree, reinterpret_cast<HTREEITEM>(99), TVE_EXPAND));
}

TEST_F(TreeFrame, SetSelectionNotifiesTheParentWithOldAndNewItems) {
  ASSERT_TRUE(CTreeView_SetSelection(tree, world));
  ASSERT_TRUE(CTreeView_SetSelection(tree, scene));
  // Two changes give two records; the first has no old item because setup selects nothing.
  auto selections = Selections();
  ASSERT_EQ(selections.size(), 2u);
  EXPECT_EQ(selections[0].header.idFrom, 300u);
  EXPECT_EQ(selections[0].header.hwndFrom, Tree());
  EXPECT_EQ(selections[0].tree.itemOld.hItem, nullptr);
  EXPECT_EQ(selections[0].tree.itemNew.hItem, world);
  EXPECT_EQ(selections[1].tree.itemOld.hItem, world);
  EXPECT_EQ(selections[1].tree.itemNew.hItem, scene);
  EXPECT_EQ(wexo::testing::GetTreeSelection(Tree()), scene);
  EXPECT_FALSE(CTreeView_SetSelection(tree, reinterpret_cast<HTREEITEM>(42)));
}

TEST_F(TreeFrame, ClickingAnItemNotifiesAsSetSelectionDoes) {
  ASSERT_TRUE(CTreeView_SetSelection(tree, world));
  // Drops the record of the selection just made, so the single one counted below comes from the
  // click.
  frame->ClearMessages();
  ASSERT_TRUE(wexo::testing::ClickTreeItem(Tree(), light));
  auto selections = Selections();
  ASSERT_EQ(selections.size(), 1u);
  EXPECT_EQ(selections[0].tree.itemOld.hItem, world);
  EXPECT_EQ(selections[0].tree.itemNew.hItem, light);
  EXPECT_TRUE(wexo::testing::GetTreeItem(Tree(), light).selected);
}

TEST_F(TreeFrame, BoldFollowsTheRecordsItem) {
  // As the program does in its selection handler: old item normal, new item bold.
  frame->onNotify = [this](NMHDR* header) {
    if (header->code != TVN_SELCHANGEDW) return;
    auto* n = reinterpret_cast<NMTREEVIEWW*>(header);
    // The first selection has no old item to reset.
    if (n->itemOld.hItem != nullptr) CTreeView_SetBold(tree, &n->itemOld, FALSE);
    if (n->itemNew.hItem != nullptr) CTreeView_SetBold(tree, &n->itemNew, TRUE);
  };
  // The handler has run by the time the call returns: the bold state is checked at once, with no
  // event processing between.
  CTreeView_SetSelection(tree, world);
  EXPECT_TRUE(wexo::testing::GetTreeItem(Tree(), world).bold);
  CTreeView_SetSelection(tree, scene);
  EXPECT_FALSE(wexo::testing::GetTreeItem(Tree(), world).bold);
  EXPECT_TRUE(wexo::testing::GetTreeItem(Tree(), scene).bold);
  // The notification's records tell the bold state at the time of the change.
  EXPECT_EQ(Selections().back().tree.itemOld.state & TVIS_BOLD, static_cast<UINT>(TVIS_BOLD));
  frame->onNotify = nullptr;
  TVITEMW unknown{};
  unknown.hItem = reinterpret_cast<HTREEITEM>(77);
  // An unknown handle in the record and a missing record are both refused.
  EXPECT_FALSE(CTreeView_SetBold(tree, &unknown, TRUE));
  EXPECT_FALSE(CTreeView_SetBold(tree, nullptr, TRUE));
}

TEST_F(TreeFrame, ImageListTakesIcons) {
  HIMAGELIST images = CTreeView_GetImageList(tree, 0);
  ASSERT_NE(images, nullptr);
  // Only list 0 exists here.
  EXPECT_EQ(CTreeView_GetImageList(tree, 1), nullptr);
  HICON icon = CIcon_LoadDDBIconFromBytes(ICO_INFO_16_Bytes(), ICO_INFO_16_ByteCount(), 16, 16, 0);
  EXPECT_EQ(CImageList_AddIcon(images, icon), 0);
  // Adding the same icon again makes a second entry with the next index.
  EXPECT_EQ(CImageList_AddIcon(images, icon), 1);
  DestroyIcon(icon);  // the list keeps its own copy
  // A destroyed icon gives -1 and adds nothing, so the count stays at 2.
  EXPECT_EQ(CImageList_AddIcon(images, icon), -1);
  EXPECT_EQ(wexo::testing::GetTreeImageCount(Tree()), 2);
}
