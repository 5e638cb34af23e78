// The open page followed as an editor saves it: in place or by renaming a new
// file over it, the viewer reads it again by itself, keeps the view and
// selects the node at the same tree path again.
#include <gtest/gtest.h>

#include "PageFolder.h"
#include "X3D/NodeChildren.h"
#include "support/ViewerSession.h"
#include "wexo/utf8.h"

using namespace wexo::testing;

namespace {

HWND TreeWindow(VistrelMainFrame& frame) { return frame.GetTreeView()->GetHWnd(); }

// The item at child indices below the Scene's root item.
HTREEITEM SceneItem(VistrelMainFrame& frame, const std::vector<int>& indices) {
  // The tree has two roots, World at 0 and Scene at 1. at() throws on a missing index, so a path
  // that does not exist fails the test instead of reading past the end. {2, 0} is the Scene's
  // third child, then that child's first.
  HTREEITEM item = GetTreeRoots(TreeWindow(frame)).at(1);
  for (int index : indices) item = GetTreeItem(TreeWindow(frame), item).children.at(static_cast<size_t>(index));
  return item;
}

// Depth first in child order: the node itself, then the subtree of each child. A null node gives
// null, so a scene that was not built shows up as a missing material in the caller.
Material* FirstMaterialBelow(X3DNode* node) {
  if (node == nullptr) return nullptr;
  if (auto* material = dynamic_cast<Material*>(node)) return material;
  Material* found = nullptr;
  SceneGraph::ForEachChild(*node, [&found](X3DNode& child) {
    found = FirstMaterialBelow(&child);
    // found is overwritten at every child visited, so this true has to end the walk; a later
    // sibling without a material would otherwise set it back to null.
    return found != nullptr;
  });
  return found;
}

// save is a plain function pointer, which the static writers of PageFolder fit without a folder
// object. name becomes the last part of the test's name, so it may hold only letters, digits and
// underscores.
struct SaveCase {
  const char* name;
  void (*save)(const std::string& file, const std::string& bytes);
};

const SaveCase kSaves[] = {
    {"InPlace", &PageFolder::WriteInPlace},
    {"ByRename", &PageFolder::WriteByRename},
};

class FollowPage : public ::testing::TestWithParam<SaveCase> {};

// The steps run one after another, each after its delay in milliseconds, and hand results on
// through before and camera, which therefore live outside RunViewer. Each save is the last act of
// its step, so the viewer has the whole next delay to notice it.
TEST_P(FollowPage, ASavedPageIsReadAgainWithTheViewAndTheSelectionKept) {
  PageFolder folder;
  const std::string file = folder.File("page.htm");
  PageFolder::WriteInPlace(file, SpherePage(3));
  Scene* before = nullptr;
  OpenGL::ViewCamera camera;
  const ViewerRun run = RunViewer(
      {{300,
        [&](VistrelMainFrame& frame) {
          // The answer is set before the command because the chooser is answered while the command
          // runs, and switched off again straight after it.
          SetFileDialogAutoAnswer(true, folder.WideFile("page.htm"));
          ASSERT_TRUE(ActivateMenuCommand(FrameWindow(frame), IDM_FILE_OPEN));
          SetFileDialogAutoAnswer(false);
          // A view of the user's own, and the third transform's shape selected.
          ASSERT_TRUE(ActivateMenuCommand(FrameWindow(frame), IDM_VIEW_PERSPECTIVE));
          // One zoom step gives the 2.0 expected after the save; together with perspective,
          // lighting off and a turned camera it is state that a viewer starting afresh would lose.
          ASSERT_TRUE(ActivateMenuCommand(FrameWindow(frame), IDM_VIEW_ZOOMIN));
          ASSERT_TRUE(ActivateMenuCommand(FrameWindow(frame), IDM_VIEW_LIGHTING));
          ASSERT_TRUE(SendCanvasKey(CanvasWindow(frame), CanvasKey::Left));
          ASSERT_TRUE(ClickTreeItem(TreeWindow(frame), SceneItem(frame, {2, 0})));
          // The camera is copied by value, while the scene is kept only as an address to compare
          // with, since the reload replaces that scene.
          camera = frame.GetCamera();
          before = frame.GetScene();
          GetParam().save(file, SpherePage(3, "0.1 0.2 0.9"));
        }},
       {1000,
        [&](VistrelMainFrame& frame) {
          ASSERT_NE(frame.GetScene(), before) << "not read again within a second";
          Material* material = FirstMaterialBelow(frame.GetScene());
          ASSERT_NE(material, nullptr);
          // The first save wrote blue 0.9 into the colour, so this proves that the new bytes were
          // read and not merely that a new scene was built.
          EXPECT_FLOAT_EQ(material->GetDiffuseColor().b, 0.9f);
          EXPECT_FALSE(frame.GetWorld().IsOrthographic());
          EXPECT_EQ(frame.GetWorld().GetZoom(), 2.0f);
          EXPECT_FALSE(frame.GetWorld().IsLightingEnabled());
          EXPECT_TRUE(frame.GetCamera() == camera);
          const HTREEITEM selected = GetTreeSelection(TreeWindow(frame));
          // SceneItem walks the tree as it is after the reload, so the selection is compared with
          // the item now at {2, 0}, not with a handle from before the save.
          EXPECT_EQ(selected, SceneItem(frame, {2, 0}));
          EXPECT_EQ(GetTreeItem(TreeWindow(frame), selected).text, L"Shape");
          EXPECT_TRUE(GetTreeItem(TreeWindow(frame), selected).bold);
          // The page now has one shape: the path is gone, the World is selected.
          before = frame.GetScene();
          // With one sphere the Scene has no child at index 2, so {2, 0} leads nowhere. before was
          // set to the present scene just above, so the last step detects this second reload and
          // not the first.
          GetParam().save(file, SpherePage(1));
        }},
       {1000, [&](VistrelMainFrame& frame) {
          ASSERT_NE(frame.GetScene(), before);
          EXPECT_EQ(GetTreeItem(TreeWindow(frame), GetTreeSelection(TreeWindow(frame))).text, L"World");
        }}});
  EXPECT_EQ(run.trackedAfter, run.trackedBefore);
}

INSTANTIATE_TEST_SUITE_P(Saves, FollowPage, ::testing::ValuesIn(kSaves),
                         [](const auto& info) { return std::string(info.param.name); });

// One name merely starts with the open page's name and the other arrives by a rename, so both a
// loose name match and a reaction to any change in the folder would replace the scene and change
// the pointer.
TEST(FollowPageFile, AnotherFileInTheFolderChangesNothing) {
  PageFolder folder;
  PageFolder::WriteInPlace(folder.File("page.htm"), SpherePage(1));
  Scene* before = nullptr;
  RunViewer({{300,
              [&](VistrelMainFrame& frame) {
                ASSERT_TRUE(DropFiles(FrameWindow(frame), {folder.WideFile("page.htm")}));
                before = frame.GetScene();
                PageFolder::WriteInPlace(folder.File("page.htm.bak"), SpherePage(2));
                PageFolder::WriteByRename(folder.File("other.htm"), SpherePage(2));
              }},
             {800, [&](VistrelMainFrame& frame) { EXPECT_EQ(frame.GetScene(), before); }}});
}

TEST(FollowPageFile, ASaveThatWritesTwiceIsReadOnce) {
  PageFolder folder;
  const std::string file = folder.File("page.htm");
  PageFolder::WriteInPlace(file, SpherePage(1));
  int readsBefore = 0;
  RunViewer({{300,
              [&](VistrelMainFrame& frame) {
                ASSERT_TRUE(DropFiles(FrameWindow(frame), {folder.WideFile("page.htm")}));
                // Taken after the drop, so that opening the page is not counted as a reload.
                readsBefore = frame.GetReloadCount();
                PageFolder::WriteInPlace(file, SpherePage(2));
              }},
             // The second write of the same save, while the first one is still settling.
             {120, [&](VistrelMainFrame&) { PageFolder::WriteByRename(file, SpherePage(3)); }},
             {1000, [&](VistrelMainFrame& frame) {
                EXPECT_EQ(frame.GetReloadCount(), readsBefore + 1);
                Scene* scene = frame.GetScene();
                int shapes = 0;
                // Only the Scene's direct children are counted, one transform for each sphere: 3
                // means the last write, 2 would mean the first one.
                SceneGraph::ForEachChild(*scene, [&shapes](X3DNode&) { ++shapes; });
                EXPECT_EQ(shapes, 3);  // the last write is what shows
              }}});
}

// The file is not touched between opening and F5, so the new scene can only come from the key. The
// check follows in the same step, which requires the reload to be finished when PressKeyChord
// returns.
TEST(FollowPageFile, F5ReadsThePageAgain) {
  PageFolder folder;
  PageFolder::WriteInPlace(folder.File("page.htm"), SpherePage(1));
  RunViewer({{300, [&](VistrelMainFrame& frame) {
                ASSERT_TRUE(DropFiles(FrameWindow(frame), {folder.WideFile("page.htm")}));
                Scene* before = frame.GetScene();
                ASSERT_TRUE(PressKeyChord(FrameWindow(frame), L"F5"));
                EXPECT_NE(frame.GetScene(), before);
                EXPECT_EQ(frame.GetPagePath(), folder.WideFile("page.htm"));
              }}});
}

}  // namespace
