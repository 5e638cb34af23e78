// A page of meshes as the panels show it: the property nodes below each mesh
// in the tree, and in the grid the meshes' flags editable, their counts and
// the property nodes' counts read-only. This executable's start page is
// data/pages/meshes.htm.
#include <gtest/gtest.h>

#include <cfloat>

#include "PanelTestSupport.h"
#include "X3D/PropertyCatalog.h"

using namespace wexo::testing;

namespace {

// One expected grid row, compared with the real one by position. The limits are compared even when
// empty, so a row given {} here must report no limits at all.
struct Row {
  std::wstring name;
  int kind;
  std::wstring value;  // empty: not compared
  std::vector<float> limits;
};

// The empty value leaves the shown truth text out of the comparison; name, kind and limits still
// count.
Row Flag(const wchar_t* name) { return {name, PGIK_BOOL, L"", {}}; }
Row Count(const wchar_t* name, const wchar_t* value) { return {name, PGIK_READONLY_TEXT, value, {}}; }

// The path holds child positions from the roots down: {1, 0, 1, 1} takes the second root, its
// first child, that item's second child (the IndexedFaceSet) and again the second child, the Color
// node.
struct MeshRowsCase {
  const char* label;
  std::vector<size_t> path;
  std::vector<Row> rows;
};

const MeshRowsCase kCases[] = {
    {"IndexedFaceSet",
     {1, 0, 1},
     {{L"Name", PGIK_NAME, L"IndexedFaceSet", {}},
      Flag(L"Solid"),
      Flag(L"Ccw"),
      Flag(L"Convex"),
      {L"CreaseAngle", PGIK_FLOAT, L"0.5", {0.0f, FLT_MAX}},
      Flag(L"ColorPerVertex"),
      Flag(L"NormalPerVertex"),
      Count(L"PointCount", L"5"),
      Count(L"FaceCount", L"2")}},
    {"Coordinate", {1, 0, 1, 0}, {{L"Name", PGIK_NAME, L"Coordinate", {}}, Count(L"PointCount", L"5")}},
    {"Color", {1, 0, 1, 1}, {{L"Name", PGIK_NAME, L"Color", {}}, Count(L"ColorCount", L"2")}},
    {"IndexedLineSet",
     {1, 1, 0},
     {{L"Name", PGIK_NAME, L"IndexedLineSet", {}}, Flag(L"ColorPerVertex"), Count(L"PointCount", L"3"),
      Count(L"LineCount", L"2")}},
};

void PrintTo(const MeshRowsCase& c, std::ostream* os) { *os << c.label; }

class MeshRowsTest : public ::testing::TestWithParam<MeshRowsCase> {};

TEST_P(MeshRowsTest, TheNodeListsItsFlagsAndReadOnlyCounts) {
  const MeshRowsCase& c = GetParam();
  RunViewer({{300, [&c](VistrelMainFrame& frame) {
                ASSERT_TRUE(SelectItemAt(frame, c.path));
                const std::vector<GridRowInfo> rows = GridRows(GridWindow(frame));
                // Stops the step when the counts differ, which keeps the indexing of c.rows below
                // in range.
                ASSERT_EQ(rows.size(), c.rows.size());
                for (size_t i = 0; i < rows.size(); ++i) {
                  SCOPED_TRACE(testing::Message() << "row " << i);
                  EXPECT_EQ(rows[i].name, c.rows[i].name);
                  EXPECT_EQ(rows[i].kind, c.rows[i].kind);
                  if (!c.rows[i].value.empty()) {
                    EXPECT_EQ(rows[i].valueText, c.rows[i].value);
                  }
                  EXPECT_EQ(rows[i].limits, c.rows[i].limits);
                  // Read-only follows from the expected kind: the name and the counts are locked,
                  // while flags and CreaseAngle stay editable.
                  EXPECT_EQ(rows[i].readOnly, c.rows[i].kind == PGIK_NAME || c.rows[i].kind == PGIK_READONLY_TEXT);
                  // The lookup uses the expected name and ends the step when the catalogue has no
                  // entry. The row's own description only has to be non-empty; the two texts are
                  // not compared here.
                  const wchar_t* description = GetPropertyDescription(c.rows[i].name.c_str());
                  ASSERT_NE(description, nullptr);
                  EXPECT_FALSE(rows[i].description.empty());
                }
              }}});
}

INSTANTIATE_TEST_SUITE_P(MeshPage, MeshRowsTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<MeshRowsCase>& info) { return info.param.label; });

TEST(MeshTree, ThePropertyNodesHangBelowTheirMesh) {
  RunViewer({{300, [](VistrelMainFrame& frame) {
                // Searches for fragments, so the rest of the page may change freely. The "+" in
                // each fragment also demands that the mesh is expanded.
                const std::wstring tree = DescribeTree(TreeWindow(frame));
                EXPECT_NE(tree.find(L"IndexedFaceSet#8+{Coordinate#6,Color#6}"), std::wstring::npos) << tree;
                EXPECT_NE(tree.find(L"IndexedLineSet#8+{Coordinate#6}"), std::wstring::npos) << tree;
              }}});
}

}  // namespace
