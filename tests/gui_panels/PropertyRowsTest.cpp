// The rows the grid lists for each node type of the start page, read back from
// the real grid: names, kinds, shown values, limits, descriptions and catalogue.
#include <gtest/gtest.h>

#include <cfloat>

#include "../scene/CatalogueTexts.h"
#include "PanelTestSupport.h"
#include "X3D/PropertyCatalog.h"

using namespace wexo::testing;

namespace {

// Limits are pairs of lowest and highest value. These lists must stay above kRowsCases: its rows
// copy them during start-up, and objects of one file are initialised in the order they are
// written.
const std::vector<float> unitLimits = {0.0f, 1.0f};
// Three pairs, one for each component of a vector.
const std::vector<float> openLimits = {-FLT_MAX, FLT_MAX, -FLT_MAX, FLT_MAX, -FLT_MAX, FLT_MAX};
// "Greater than 0": the smallest normal float up to the largest.
const std::vector<float> positiveLimits = {FLT_MIN, FLT_MAX};
// For vectors whose components must all be above 0; the Box's Size uses it instead of the open
// limits.
const std::vector<float> positiveVectorLimits = {FLT_MIN, FLT_MAX, FLT_MIN, FLT_MAX, FLT_MIN, FLT_MAX};

// An expected row. An empty value skips only the text comparison, whereas empty limits are
// compared and mean that the row has none.
struct Row {
  std::wstring name;
  int kind;
  std::wstring value;  // empty: not compared (truth values show the grid's own words)
  std::vector<float> limits;
};

Row NameRow(const wchar_t* type) { return {L"Name", PGIK_NAME, type, {}}; }
Row Truth(const wchar_t* name) { return {name, PGIK_BOOL, L"", {}}; }
// Expects the open limits, so a vector row with a narrower range has to be written out in full, as
// the Box's Size is.
Row Vector(const wchar_t* name, const wchar_t* value) { return {name, PGIK_VECTOR, value, openLimits}; }
Row Colour(const wchar_t* name, const wchar_t* value) { return {name, PGIK_COLOR, value, {}}; }
Row Unit(const wchar_t* name, const wchar_t* value) { return {name, PGIK_FLOAT, value, unitLimits}; }
Row Positive(const wchar_t* name, const wchar_t* value) { return {name, PGIK_FLOAT, value, positiveLimits}; }
Row Turn(const wchar_t* name, const wchar_t* value) { return {name, PGIK_ROTATION, value, {}}; }

struct RowsCase {
  const char* label;
  std::vector<size_t> path;
  std::vector<Row> rows;
};

// The order of the rows within a case is part of the expectation. The World must stay the first
// case, because StartsWithTheWorldsRows takes its rows by index 0.
const RowsCase kRowsCases[] = {
    {"World", StartPagePath::world, {NameRow(L"World"), Colour(L"AmbientModel", L"(153, 153, 153)")}},
    {"LightSource",
     StartPagePath::light,
     {NameRow(L"LightSource"), Truth(L"Render"), Vector(L"LightSourcePosition", L"-4, 4, -4"),
      Colour(L"AmbientLightColor", L"(38, 38, 38)"), Colour(L"DiffuseLightColor", L"(191, 191, 191)"),
      Colour(L"SpecularLightColor", L"(191, 191, 191)")}},
    {"Scene",
     StartPagePath::scene,
     {NameRow(L"Scene"), Truth(L"Render"), Vector(L"BBoxCenter", L"0, 0, 0"), Vector(L"BBoxSize", L"-1, -1, -1")}},
    {"Transform",
     StartPagePath::TransformAt(1),
     {NameRow(L"Transform"), Truth(L"Render"), Vector(L"BBoxCenter", L"0, 0, 0"), Vector(L"BBoxSize", L"-1, -1, -1"),
      Vector(L"Scale", L"1, 1.5, 1"), Vector(L"Translation", L"4, 0, -3"), Turn(L"Rotation", L"0, 0, 1, 0"),
      Vector(L"Center", L"0, 0, 0"), Turn(L"ScaleOrientation", L"0, 0, 1, 0")}},
    {"Shape",
     StartPagePath::ShapeAt(0),
     {NameRow(L"Shape"), Truth(L"Render"), Vector(L"BBoxCenter", L"0, 0, 0"), Vector(L"BBoxSize", L"-1, -1, -1")}},
    {"Appearance", StartPagePath::AppearanceAt(0), {NameRow(L"Appearance")}},
    {"Material",
     StartPagePath::MaterialAt(0),
     {NameRow(L"Material"), Unit(L"AmbientIntensity", L"0.2"), Colour(L"DiffuseColor", L"(255, 255, 255)"),
      Colour(L"EmissiveColor", L"(0, 0, 0)"), Unit(L"Shininess", L"0.2"), Colour(L"SpecularColor", L"(51, 51, 51)"),
      Unit(L"Transparency", L"0")}},
    {"ImageTexture",
     StartPagePath::TextureAt(0),
     {NameRow(L"ImageTexture"),
      Truth(L"RepeatS"),
      Truth(L"RepeatT"),
      {L"Url", PGIK_TEXT, L"Resources/sample_01_tiles.bmp", {}}}},
    {"Box",
     StartPagePath::GeometryAt(0),
     {NameRow(L"Box"), {L"Size", PGIK_VECTOR, L"2, 2, 2", positiveVectorLimits}, Truth(L"Solid")}},
    {"Cone",
     StartPagePath::GeometryAt(1),
     {NameRow(L"Cone"), Positive(L"BottomRadius", L"1"), Positive(L"Height", L"2"), Truth(L"Side"), Truth(L"Bottom"),
      Truth(L"Solid")}},
    {"Cylinder",
     StartPagePath::GeometryAt(2),
     {NameRow(L"Cylinder"), Positive(L"Radius", L"1"), Positive(L"Height", L"2"), Truth(L"Side"), Truth(L"Top"),
      Truth(L"Bottom"), Truth(L"Solid")}},
    {"Sphere", StartPagePath::GeometryAt(3), {NameRow(L"Sphere"), Positive(L"Radius", L"1"), Truth(L"Solid")}},
};

// Found by the test framework through the argument's type, so a failing case is printed by its
// label.
void PrintTo(const RowsCase& c, std::ostream* os) { *os << c.label; }

std::wstring CatalogDescription(const std::wstring& name) {
  const wchar_t* description = GetPropertyDescription(name.c_str());
  // Null becomes an empty text, as a string must not be built from a null pointer. ExpectRows
  // rejects empty descriptions, so a missing entry still fails.
  return description != nullptr ? description : L"";
}

// The description as the catalogue texts write it, independent of the lookup.
std::wstring WrittenDescription(const std::wstring& name) {
  const wchar_t* description = CatalogueTexts::DescriptionOf(name.c_str());
  // The substitute differs from the empty one in CatalogDescription, so a name missing from both
  // sources cannot satisfy both comparisons.
  return description != nullptr ? description : L"(not in the written catalogue)";
}

// The description area breaks long texts into lines; the words stay.
std::wstring Words(const std::wstring& text) {
  // Joins runs of blanks and line feeds into one blank and drops them at both ends, so " a \n b "
  // becomes "a b". Both sides of a comparison must pass through here.
  std::wstring words;
  for (wchar_t c : text) {
    const bool blank = c == L' ' || c == L'\n';
    if (!blank) {
      // A blank is added only after a word, which removes leading blanks and shortens runs; one
      // may remain at the very end and is taken off after the loop.
      words += c;
    } else if (!words.empty() && words.back() != L' ') {
      words += L' ';
    }
  }
  if (!words.empty() && words.back() == L' ') words.pop_back();
  return words;
}

// Compares the grid row by row, in order. A wrong row count ends only this function, so the
// caller's own checks still run afterwards.
void ExpectRows(HWND grid, const std::vector<Row>& expected) {
  const std::vector<GridRowInfo> rows = GridRows(grid);
  ASSERT_EQ(rows.size(), expected.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "row " << i);
    EXPECT_EQ(rows[i].catalog, L"General");
    EXPECT_EQ(rows[i].name, expected[i].name);
    EXPECT_EQ(rows[i].kind, expected[i].kind);
    if (!expected[i].value.empty()) {
      EXPECT_EQ(rows[i].valueText, expected[i].value);
    }
    EXPECT_EQ(rows[i].limits, expected[i].limits);
    EXPECT_EQ(rows[i].description, CatalogDescription(expected[i].name));
    // Checked against the lookup and against the written texts, so an error in the lookup that the
    // grid shares is still noticed.
    EXPECT_EQ(rows[i].description, WrittenDescription(expected[i].name));
    EXPECT_FALSE(rows[i].description.empty());
    // On the start page the name is the only locked row.
    EXPECT_EQ(rows[i].readOnly, expected[i].kind == PGIK_NAME);
  }
}

class PropertyRowsTest : public ::testing::TestWithParam<RowsCase> {};

TEST_P(PropertyRowsTest, SelectingTheNodeListsExactlyItsRowsWithTheFirstSelected) {
  const RowsCase& c = GetParam();
  RunViewer({{300, [&c](VistrelMainFrame& frame) {
                ASSERT_TRUE(SelectItemAt(frame, c.path));
                const HWND grid = GridWindow(frame);
                ExpectRows(grid, c.rows);
                // A new selection starts at the Name row, so the description area must show that
                // row's text without a further click.
                EXPECT_EQ(GetGridSelectedRow(grid), 0);
                EXPECT_EQ(Words(GetGridDescriptionText(grid)), Words(CatalogDescription(L"Name")));
                EXPECT_EQ(Words(GetGridDescriptionText(grid)), Words(WrittenDescription(L"Name")));
              }}});
}

INSTANTIATE_TEST_SUITE_P(StartPage, PropertyRowsTest, ::testing::ValuesIn(kRowsCases),
                         [](const ::testing::TestParamInfo<RowsCase>& info) { return info.param.label; });

// The state right after start-up, before any click: the World's two rows.
TEST(PropertyGrid, StartsWithTheWorldsRows) {
  // Nothing is selected here on purpose: a click would fill the grid and hide a missing first
  // fill.
  RunViewer({{300, [](VistrelMainFrame& frame) {
                ExpectRows(GridWindow(frame), kRowsCases[0].rows);
                EXPECT_EQ(GetGridSelectedRow(GridWindow(frame)), 0);
              }}});
}

// Components outside 0 … 1 are limited when shown; the fraction is cut off.
TEST(PropertyGrid, ShowsColourComponentsLimitedAndTruncated) {
  RunViewer({{300, [](VistrelMainFrame& frame) {
                X3DNode* material = NodeOfItem(frame, ItemAt(TreeWindow(frame), StartPagePath::MaterialAt(3)));
                ASSERT_NE(material, nullptr);
                // Written straight into the node, since the aim is how out-of-range values are
                // shown and not how they are typed. The selection that follows lists them: 1.5 is
                // limited to 255, -0.5 to 0, and 0.5 gives 127.5, cut to 127.
                material->SetColorProperty(L"DiffuseColor", 1.5f, -0.5f, 0.5f);
                ASSERT_TRUE(SelectItemAt(frame, StartPagePath::MaterialAt(3)));
                const HWND grid = GridWindow(frame);
                EXPECT_EQ(GetGridRow(grid, GridRowNamed(grid, L"DiffuseColor")).valueText, L"(255, 0, 127)");
              }}});
}

// The description area follows the selected row.
TEST(PropertyGrid, DescriptionAreaShowsTheSelectedRowsDescription) {
  RunViewer({{300, [](VistrelMainFrame& frame) {
                ASSERT_TRUE(SelectItemAt(frame, StartPagePath::MaterialAt(0)));
                const HWND grid = GridWindow(frame);
                // Jumps down, up and down again, ending at the last of the Material's seven rows,
                // so the text has to follow in both directions.
                for (int row : {4, 1, 6}) {
                  ASSERT_TRUE(frame.GetPropertyGrid()->SetCurSel(row));
                  ProcessPendingEvents();
                  EXPECT_EQ(GetGridSelectedRow(grid), row);
                  EXPECT_EQ(Words(GetGridDescriptionText(grid)), Words(GetGridRow(grid, row).description)) << row;
                }
              }}});
}

// An item that no node stores, or a grid without an item, changes nothing.
TEST(PropertyGrid, IgnoresItemsWithoutNodeAndEditsWithoutRow) {
  RunViewer({{300, [](VistrelMainFrame& frame) {
                const HWND grid = GridWindow(frame);
                ASSERT_TRUE(SelectItemAt(frame, StartPagePath::MaterialAt(0)));
                // The grid's user data links it to the selected tree item. It is kept here to
                // compare with below and to restore the link at the end.
                const int32_t item = frame.GetPropertyGrid()->GetUserData();
                // With an item that belongs to no node, the Material's seven rows and the old link
                // must both remain.
                frame.ShowNodeProperties(nullptr, reinterpret_cast<HTREEITEM>(intptr_t{9999}));
                EXPECT_EQ(GetGridRowCount(grid), 7);
                EXPECT_EQ(frame.GetPropertyGrid()->GetUserData(), item);

                WEXO_NMPROPGRID notification{};
                notification.hdr.hwndFrom = grid;
                notification.hdr.idFrom = IDC_PROPERTYGRID;
                notification.hdr.code = WEXO_PGN_ITEMCHANGED;
                // One before the first row, one past the last (the rows are 0 to 6), and one far
                // outside.
                for (int32_t row : {-1, 7, 1000}) {
                  notification.row = row;
                  frame.ApplyPropertyEdit(&notification);  // no row record: nothing to read
                }
                // Row 2 is DiffuseColor, shown as (255, 255, 255): only a linked item lets it through.
                X3DNode* material = NodeOfItem(frame, ItemAt(TreeWindow(frame), StartPagePath::MaterialAt(0)));
                ASSERT_NE(material, nullptr);
                // Makes node and grid differ: the node now holds 0.25 in red while the row still
                // shows 255. An edit that gets through would write 1.0, so an unchanged 0.25
                // proves it was ignored.
                material->SetColorProperty(L"DiffuseColor", 0.25f, 0.5f, 0.75f);
                notification.row = 2;
                // 0 stands for a grid without an item, 9999 for an item that no node stores.
                for (int32_t unlinked : {0, 9999}) {
                  frame.GetPropertyGrid()->SetUserData(unlinked);
                  frame.ApplyPropertyEdit(&notification);
                  EXPECT_EQ(material->FindProperty(L"DiffuseColor")->w1.f, 0.25f) << unlinked;
                }
                // The counter-check: the same notification with the link restored must write 1.0.
                // Without it, the loop above would also pass if the notification never had an
                // effect.
                frame.GetPropertyGrid()->SetUserData(item);
                frame.ApplyPropertyEdit(&notification);
                EXPECT_EQ(material->FindProperty(L"DiffuseColor")->w1.f, 1.0f);
              }}});
}

}  // namespace
