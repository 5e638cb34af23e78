// Texts the editors must refuse: the row keeps its text and the node its value,
// and the status bar says why.
#include <gtest/gtest.h>

#include "ConsoleCapture.h"
#include "PanelTestSupport.h"
#include "render/Textures.h"

using namespace wexo::testing;

namespace {

using namespace StartPagePath;

// One refused edit. The path gives the child index at each tree level, and row serves both as the
// grid row's name and as the property name looked up in the node.
struct BadEdit {
  const char* label;
  std::vector<size_t> path;
  const wchar_t* row;
  const wchar_t* text;
  const wchar_t* status;  // the status bar's first part afterwards
};

// The status text is compared exactly, so these must match the editors' messages to the letter.
constexpr const wchar_t* threeNumbers = L"Enter three numbers separated by spaces or commas";
constexpr const wchar_t* unitNumber = L"Enter a number from 0 to 1";
constexpr const wchar_t* threeBytes = L"Enter three whole numbers from 0 to 255 separated by commas";
constexpr const wchar_t* fourNumbers = L"Enter four numbers separated by spaces or commas: an axis and an angle";
constexpr const wchar_t* aboveZero = L"Enter a number greater than 0";

// Each text breaks one rule of its row's editor. An empty component, as in "1,,2", is refused
// rather than skipped or read as 0, and so are "nan" and "inf", which common number parsers
// accept. Four valid numbers with a zero axis get a message of their own, and a zero inside a size
// names the component at fault, here y.
const BadEdit kBadEdits[] = {
    {"VectorTwoNumbers", TransformAt(3), L"Translation", L"1, 2", threeNumbers},
    {"VectorFourNumbers", TransformAt(3), L"Translation", L"1, 2, 3, 4", threeNumbers},
    {"VectorWord", TransformAt(3), L"Translation", L"left", threeNumbers},
    {"VectorNumbersAndWord", TransformAt(3), L"Scale", L"1, 2, x", threeNumbers},
    {"VectorEmpty", TransformAt(3), L"Translation", L"", threeNumbers},
    {"VectorEmptyComponent", GeometryAt(0), L"Size", L"1,,2", threeNumbers},
    {"FloatAboveLimit", MaterialAt(3), L"Shininess", L"1.5", unitNumber},
    {"FloatBelowLimit", MaterialAt(3), L"Transparency", L"-0.1", unitNumber},
    {"FloatWord", MaterialAt(3), L"AmbientIntensity", L"bright", unitNumber},
    {"FloatNotANumber", MaterialAt(3), L"AmbientIntensity", L"nan", unitNumber},
    {"FloatInfinite", MaterialAt(3), L"Shininess", L"inf", unitNumber},
    {"ColourComponentAbove255", MaterialAt(3), L"DiffuseColor", L"(256, 0, 0)", threeBytes},
    {"ColourTwoComponents", MaterialAt(3), L"DiffuseColor", L"(1, 2)", threeBytes},
    {"ColourNegative", world, L"AmbientModel", L"(-1, 0, 0)", threeBytes},
    {"NameRow", MaterialAt(3), L"Name", L"Sphere", L"This value cannot be changed"},
    {"RotationThreeNumbers", TransformAt(3), L"Rotation", L"0, 1, 0", fourNumbers},
    {"RotationWord", TransformAt(3), L"ScaleOrientation", L"0, 1, 0, half", fourNumbers},
    {"RotationAxisZero", TransformAt(3), L"Rotation", L"0, 0, 0, 1", L"Enter an axis other than 0, 0, 0"},
    {"SizeComponentZero", GeometryAt(0), L"Size", L"1, 0, 1", L"Enter a number greater than 0 for y"},
    {"RadiusNegative", GeometryAt(3), L"Radius", L"-1", aboveZero},
    {"HeightZero", GeometryAt(1), L"Height", L"0", aboveZero},
};

// The raw words of a property value. Comparing bits rather than numbers makes even a change in the
// last bit of a float, or from 0 to -0, count as a change.
struct Snapshot {
  PropertyKind kind;
  intptr_t w1;
  uint32_t w2, w3;
  bool operator==(const Snapshot& o) const { return kind == o.kind && w1 == o.w1 && w2 == o.w2 && w3 == o.w3; }
};

// A name the node doesn't have gives the same fixed snapshot each time, so a row with no property
// behind it compares equal before and after.
Snapshot Take(X3DNode& node, const wchar_t* name) {
  const PropertyValue* v = node.FindProperty(name);
  return v != nullptr ? Snapshot{v->kind, v->w1.bits, v->w2.u, v->w3.u} : Snapshot{PropertyKind::Int, -1, 0, 0};
}

TEST(BadEdits, AreRefusedByTheEditorAndLeaveRowAndNodeUnchanged) {
  const ViewerRun run = RunViewer({{300, [](VistrelMainFrame& frame) {
                                      const HWND grid = GridWindow(frame);
                                      // All cases share one viewer and run in table order, so an
                                      // edit that got through could affect the cases after it. A
                                      // failed ASSERT leaves the lambda and skips the remaining
                                      // cases; the trace label tells which one failed.
                                      for (const BadEdit& c : kBadEdits) {
                                        SCOPED_TRACE(c.label);
                                        ASSERT_TRUE(SelectItemAt(frame, c.path));
                                        X3DNode* node = NodeOfItem(frame, ItemAt(TreeWindow(frame), c.path));
                                        ASSERT_NE(node, nullptr);
                                        // Looked up again for each case, because the selected node
                                        // decides which rows the grid shows.
                                        const int row = GridRowNamed(grid, c.row);
                                        ASSERT_GE(row, 0);
                                        // The text and the node's value are both recorded before
                                        // the edit, since the page's own values are not written in
                                        // the table.
                                        const std::wstring shown = GetGridRow(grid, row).valueText;
                                        const Snapshot before = Take(*node, c.row);
                                        EXPECT_FALSE(EditGridRow(grid, row, c.text));
                                        // Anything the edit posted is handled before the checks,
                                        // so a late change to the row or node would be seen.
                                        ProcessPendingEvents();
                                        EXPECT_EQ(GetGridRow(grid, row).valueText, shown);
                                        EXPECT_EQ(GetStatusText(FrameWindow(frame), 0), c.status);
                                        EXPECT_TRUE(Take(*node, c.row) == before);
                                      }
                                    }}});
  EXPECT_EQ(run.trackedAfter, run.trackedBefore) << "tracked objects left alive";
}

// A texture needs a file name: an empty Url never reaches the node, whether
// the editor refuses it or the panel does (with a warning).
TEST(BadEdits, EmptyUrlKeepsTheTexturesFile) {
  // Created before the viewer starts and alive until after it ends, because the first step uses it
  // by reference.
  ConsoleCapture console;
  const ViewerRun run =
      RunViewer({{300,
                  [&console](VistrelMainFrame& frame) {
                    const HWND grid = GridWindow(frame);
                    ASSERT_TRUE(SelectItemAt(frame, TextureAt(0)));
                    X3DNode* texture = NodeOfItem(frame, ItemAt(TreeWindow(frame), TextureAt(0)));
                    ASSERT_NE(texture, nullptr);
                    // Either result is allowed here. What must hold in both cases is that the node
                    // still has its old file name, which is checked before the result is looked
                    // at.
                    const bool accepted = EditGridRow(grid, GridRowNamed(grid, L"Url"), L"");
                    const PropertyValue* url = texture->FindProperty(L"Url");
                    ASSERT_NE(url, nullptr);
                    ASSERT_NE(url->w1.text, nullptr);
                    EXPECT_STREQ(url->w1.text, L"Resources/sample_01_tiles.bmp");
                    // Only an edit the editor let through reaches the panel, so the warning is
                    // required in that case alone.
                    if (accepted) {
                      EXPECT_TRUE(console.Contains(
                          L"VistrelMainFrame::ApplyPropertyEdit() An empty 'Url' is refused.\n", WEXO_CONSOLE_WARNING));
                    }
                  }},
                 // The box is still drawn with its tiles.
                 {200, [](VistrelMainFrame&) {
                    // A result of 0 means no texture is known under that name. The empty name must
                    // not have been loaded, and the original file must still be.
                    EXPECT_EQ(OpenGL::FindTexture(L""), 0u);
                    EXPECT_NE(OpenGL::FindTexture(L"Resources/sample_01_tiles.bmp"), 0u);
                  }}});
  EXPECT_EQ(run.trackedAfter, run.trackedBefore) << "tracked objects left alive";
}

}  // namespace
