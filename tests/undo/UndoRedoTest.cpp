// Undo and Redo of grid edits through the real frame: the keys and the Edit
// menu, the node's values bit for bit, the grid's rows and bold state, the
// tree, the next frame on the canvas, and the title's modified mark.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "gui_panels/PanelTestSupport.h"
#include "app/EditHistory.h"

using namespace wexo::testing;
using namespace StartPagePath;

namespace {

// The title without the modified mark. Away from the save point the tests expect exactly one "*"
// before it, so they build the marked form as L"*" + startTitle.
const std::wstring startTitle = L"Norvane X3DOM Editor 0.1";
// The items' texts while there is nothing to undo or redo. With a step at hand the row's name goes
// between the word and the tab: an edit of Shininess gives "&Undo Shininess", followed by the same
// shortcut part.
const std::wstring undoText = L"&Undo\tCtrl \u00B7 Z";
const std::wstring redoText = L"&Redo\tCtrl \u00B7 Shift \u00B7 Z, Ctrl \u00B7 Y";

// One edit to make and take back: the tree item to select, the grid row found by its name, and the
// text typed into it. The label only marks the case in failure traces.
struct EditCase {
  const char* label;
  std::vector<size_t> path;
  const wchar_t* row;
  const wchar_t* text;
};

// Each text must differ from the value the start page holds, because the test stops at an edit
// that changes nothing. The cases share one page, and each ends with its edit undone.
const EditCase kEditCases[] = {
    {"Colour", MaterialAt(3), L"DiffuseColor", L"(10, 200, 30)"},
    {"Vector", TransformAt(3), L"Translation", L"1.5, -2, 300"},
    {"Float", MaterialAt(3), L"Shininess", L"0.125"},
    {"Bool", ShapeAt(3), L"Render", L"0"},
    {"Text", TextureAt(0), L"Url", L"Resources/elsewhere.bmp"},
    {"WorldSetting", world, L"AmbientModel", L"(1, 2, 3)"},
    {"LightSetting", light, L"LightSourcePosition", L"0, 10, 0"},
};

// Value, row and tree are kept together, so a right value under a stale row or a changed tree
// still fails the comparison.
struct Shown {
  KeptValue value;
  GridRowInfo row;
  std::wstring tree;
};

// The row is looked up by name in the grid as it stands, so `node` must be the selected one;
// otherwise value and row would come from different nodes. c.row must name a property of the node,
// because FindProperty's result is dereferenced directly.
Shown ShownNow(VistrelMainFrame& frame, X3DNode& node, const EditCase& c) {
  const HWND grid = GridWindow(frame);
  return Shown{KeptValue::Of(*node.FindProperty(c.row)), GetGridRow(grid, GridRowNamed(grid, c.row)),
               DescribeTree(TreeWindow(frame))};
}

// The caller passes the bold state instead of leaving it to `expected`, so a snapshot that was
// itself wrong cannot make this check pass.
void ExpectShown(const Shown& actual, const Shown& expected, bool bold) {
  EXPECT_TRUE(actual.value == expected.value) << "the value is not restored bit for bit";
  EXPECT_EQ(actual.row.valueText, expected.row.valueText);
  EXPECT_EQ(actual.row.bold, bold);
  EXPECT_EQ(actual.tree, expected.tree);
}

std::wstring Title(VistrelMainFrame& frame) { return GetWindowTitle(FrameWindow(frame)); }

// Every kind of value, one after the other in one session: the edit, Ctrl+Z,
// Ctrl+Y, then Ctrl+Shift+Z back to the page as read.
TEST(UndoRedo, KeysRestoreEveryKindOfValueAndTheGridShowsIt) {
  const ViewerRun run = RunViewer({{300, [](VistrelMainFrame& frame) {
                                      const HWND window = FrameWindow(frame);
                                      const HWND grid = GridWindow(frame);
                                      for (const EditCase& c : kEditCases) {
                                        SCOPED_TRACE(c.label);
                                        ASSERT_TRUE(SelectItemAt(frame, c.path));
                                        // The pointer is kept through the undo and redo below and
                                        // compared again after Ctrl+Z. The history therefore has
                                        // to change the value inside this node; putting a new node
                                        // in its place would fail.
                                        X3DNode* node = NodeOfItem(frame, ItemAt(TreeWindow(frame), c.path));
                                        ASSERT_NE(node, nullptr);
                                        const Shown before = ShownNow(frame, *node, c);
                                        EXPECT_FALSE(before.row.bold);
                                        ASSERT_TRUE(EditGridRow(grid, GridRowNamed(grid, c.row), c.text));
                                        ProcessPendingEvents();
                                        const Shown after = ShownNow(frame, *node, c);
                                        // Without a real change the comparisons after Ctrl+Z would
                                        // pass even if undo did nothing, so the test stops here.
                                        ASSERT_FALSE(after.value == before.value) << "the edit changed nothing";
                                        EXPECT_TRUE(after.row.bold);
                                        EXPECT_EQ(Title(frame), L"*" + startTitle);

                                        ASSERT_TRUE(PressKeyChord(window, L"Ctrl+Z"));
                                        ProcessPendingEvents();
                                        ExpectShown(ShownNow(frame, *node, c), before, false);
                                        EXPECT_EQ(NodeOfItem(frame, GetTreeSelection(TreeWindow(frame))), node)
                                            << "the node is no longer selected";
                                        // The single step is taken back, so the page is at its
                                        // starting point again and the mark has to go.
                                        EXPECT_EQ(Title(frame), startTitle);

                                        ASSERT_TRUE(PressKeyChord(window, L"Ctrl+Y"));
                                        ProcessPendingEvents();
                                        ExpectShown(ShownNow(frame, *node, c), after, true);
                                        EXPECT_EQ(Title(frame), L"*" + startTitle);

                                        // Ctrl+Y has just used up the only step to redo, so this
                                        // chord must leave the edited value alone. If it were
                                        // taken for Ctrl+Z, the value would fall back to `before`.
                                        ASSERT_TRUE(PressKeyChord(window, L"Ctrl+Shift+Z"));
                                        ProcessPendingEvents();
                                        EXPECT_TRUE(ShownNow(frame, *node, c).value == after.value)
                                            << "Ctrl+Shift+Z redoes, it does not undo";
                                        // Takes the edit back, so the next case starts from the
                                        // unedited page and its first title check sees the mark
                                        // come from its own edit.
                                        ASSERT_TRUE(PressKeyChord(window, L"Ctrl+Z"));
                                        ProcessPendingEvents();
                                        ExpectShown(ShownNow(frame, *node, c), before, false);
                                      }
                                    }}});
  // The last case ends with an undone step that could still be redone, so closing the viewer has
  // to release what the history holds as well as the page.
  EXPECT_EQ(run.trackedAfter, run.trackedBefore) << "tracked objects left alive";
}

// The menu's items are grayed while there is nothing to take back or make
// again, name the step otherwise, and a new edit drops what could be redone.
TEST(UndoRedo, EditMenuFollowsTheHistory) {
  RunViewer({{300, [](VistrelMainFrame& frame) {
                const HWND window = FrameWindow(frame);
                const HWND grid = GridWindow(frame);
                EXPECT_EQ(GetMenuBarTexts(window), (std::vector<std::wstring>{L"&File", L"&Edit", L"&View", L"&?"}));
                // Reads both items afresh on each call, because one action can change both: an
                // undo grays one item and enables the other.
                const auto expectItems = [&](const std::wstring& undo, bool canUndo, const std::wstring& redo,
                                             bool canRedo) {
                  const MenuItemState undoItem = GetMenuItem(window, IDM_EDIT_UNDO);
                  const MenuItemState redoItem = GetMenuItem(window, IDM_EDIT_REDO);
                  EXPECT_EQ(undoItem.text, undo);
                  EXPECT_EQ(undoItem.enabled, canUndo);
                  EXPECT_EQ(redoItem.text, redo);
                  EXPECT_EQ(redoItem.enabled, canRedo);
                };
                expectItems(undoText, false, redoText, false);
                ASSERT_TRUE(SelectItemAt(frame, MaterialAt(1)));
                X3DNode* material = NodeOfItem(frame, ItemAt(TreeWindow(frame), MaterialAt(1)));
                // Held as a kept value, not as a pointer to the property, so it stays the original
                // while the property itself is edited, undone and redone.
                const KeptValue original = KeptValue::Of(*material->FindProperty(L"Shininess"));
                // Grayed items do nothing, from the keys either.
                ASSERT_TRUE(PressKeyChord(window, L"Ctrl+Z"));
                EXPECT_TRUE(KeptValue::Of(*material->FindProperty(L"Shininess")) == original);

                ASSERT_TRUE(EditGridRow(grid, GridRowNamed(grid, L"Shininess"), L"0.5"));
                ProcessPendingEvents();
                expectItems(L"&Undo Shininess\tCtrl \u00B7 Z", true, redoText, false);
                ASSERT_TRUE(ActivateMenuCommand(window, IDM_EDIT_UNDO));
                ProcessPendingEvents();
                EXPECT_TRUE(KeptValue::Of(*material->FindProperty(L"Shininess")) == original);
                expectItems(undoText, false, L"&Redo Shininess\tCtrl \u00B7 Shift \u00B7 Z, Ctrl \u00B7 Y", true);
                ASSERT_TRUE(ActivateMenuCommand(window, IDM_EDIT_REDO));
                ProcessPendingEvents();
                // 0.5 has an exact binary form, so the float can be compared with == and needs no
                // tolerance.
                EXPECT_EQ(material->FindProperty(L"Shininess")->w1.f, 0.5f);
                // Puts the Shininess step back on the redo side, so that the next edit has
                // something to drop.
                ASSERT_TRUE(ActivateMenuCommand(window, IDM_EDIT_UNDO));
                ProcessPendingEvents();

                // Another row is edited on purpose: the undo item must now name Transparency, and
                // the Shininess step must no longer be offered for redo.
                ASSERT_TRUE(EditGridRow(grid, GridRowNamed(grid, L"Transparency"), L"0.25"));
                ProcessPendingEvents();
                expectItems(L"&Undo Transparency\tCtrl \u00B7 Z", true, redoText, false);
                // Had the dropped step survived, this chord would set Shininess to 0.5 again. The
                // value must still be the original.
                ASSERT_TRUE(PressKeyChord(window, L"Ctrl+Y"));
                EXPECT_TRUE(KeptValue::Of(*material->FindProperty(L"Shininess")) == original)
                    << "a dropped step was redone";
              }}});
}

// The step's values show in the next frame, and Undo brings back the very
// pixels the page drew before the edit (lighting off keeps the frames still).
TEST(UndoRedo, TheNextFrameFollows) {
  // The steps are separate callbacks, so the first picture is shared between them through a
  // pointer that each one captures by value.
  auto before = std::make_shared<CanvasImage>();
  RunViewer({{600,
              [before](VistrelMainFrame& frame) {
                ASSERT_TRUE(ActivateMenuCommand(FrameWindow(frame), IDM_VIEW_LIGHTING));
                ASSERT_TRUE(CaptureCanvasFrames(CanvasWindow(frame), true));
                // The selection adds an outline to the picture, so it is made before the first
                // picture is read. Selecting later would change pixels that have nothing to do
                // with the edit.
                ASSERT_TRUE(SelectItemAt(frame, ShapeAt(3)));  // the red sphere, outlined
              }},
             {300,
              [before](VistrelMainFrame& frame) {
                // Read in a step of its own, after lighting and selection have been set, so this
                // picture differs from the next one only by the Render edit.
                ASSERT_TRUE(before->Read(frame));
                const HWND grid = GridWindow(frame);
                ASSERT_TRUE(EditGridRow(grid, GridRowNamed(grid, L"Render"), L"0"));
              }},
             {300,
              [before](VistrelMainFrame& frame) {
                CanvasImage hidden;
                ASSERT_TRUE(hidden.Read(frame));
                EXPECT_NE(hidden.rgba, before->rgba) << "the edit did not show";
                ASSERT_TRUE(PressKeyChord(FrameWindow(frame), L"Ctrl+Z"));
              }},
             {300, [before](VistrelMainFrame& frame) {
                CanvasImage restored;
                ASSERT_TRUE(restored.Read(frame));
                // Compares the whole pixel buffer, so a single differing pixel fails.
                EXPECT_EQ(restored.rgba, before->rgba) << "Undo did not bring the page's frame back";
                CaptureCanvasFrames(CanvasWindow(frame), false);
              }}});
}

// The title's "*" comes with the first step and goes at the save point, in
// either direction; the page's own title texts stay as they are.
TEST(UndoRedo, TitleMarksTheStepsSinceTheSavePoint) {
  RunViewer({{300, [](VistrelMainFrame& frame) {
                const HWND window = FrameWindow(frame);
                const HWND grid = GridWindow(frame);
                EXPECT_EQ(Title(frame), startTitle);
                ASSERT_TRUE(SelectItemAt(frame, world));
                ASSERT_TRUE(EditGridRow(grid, GridRowNamed(grid, L"AmbientModel"), L"(9, 9, 9)"));
                ProcessPendingEvents();
                EXPECT_EQ(Title(frame), L"*" + startTitle);
                // Moves the save point to the state after the edit. The value stays (9, 9, 9) and
                // the step can still be undone, but the title loses its mark.
                frame.MarkPageSaved();
                EXPECT_EQ(Title(frame), startTitle);
                ASSERT_TRUE(PressKeyChord(window, L"Ctrl+Z"));
                EXPECT_EQ(Title(frame), L"*" + startTitle) << "undone past the save point";
                ASSERT_TRUE(PressKeyChord(window, L"Ctrl+Y"));
                EXPECT_EQ(Title(frame), startTitle) << "back at the save point";
                // Edits away from the save point: the saved state holds (9, 9, 9) and the page now
                // holds (8, 8, 8). The Ctrl+Z further down returns to (9, 9, 9), so the mark goes
                // although an undoable step remains.
                ASSERT_TRUE(EditGridRow(grid, GridRowNamed(grid, L"AmbientModel"), L"(8, 8, 8)"));
                ProcessPendingEvents();
                EXPECT_EQ(Title(frame), L"*" + startTitle);
                // A page opened from a file shows its name; the mark goes before it.
                ASSERT_TRUE(PressKeyChord(window, L"Ctrl+Z"));
                EXPECT_EQ(Title(frame), startTitle);
              }}});
}

}  // namespace
