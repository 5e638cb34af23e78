// The tree for a page other than the start page: this executable lives in a
// folder of its own whose Resources/sample_01.htm is the page named by
// VISTREL_PANELS_PAGE.
#include <gtest/gtest.h>

#include <cstring>

#include "PanelTestSupport.h"

using namespace wexo::testing;

namespace {

struct PageCase {
  const char* page;
  const wchar_t* tree;
  // A node whose rows are checked by name, and those names after "Name".
  std::vector<size_t> path;
  std::vector<std::wstring> rows;
};

const PageCase kPages[] = {
    // The World starts with one light; an empty Scene has no children and stays collapsed.
    {"empty_scene", L"World#0+{LightSource#1} Scene#2", {1}, {L"Render", L"BBoxCenter", L"BBoxSize"}},
    {"partial_nodes",
     L"World#0+{LightSource#1} Scene#2+{"
     L"Shape#4+{Appearance#5+{Material#6}},"
     L"Shape#4+{Box#8},"
     L"Transform#3,"
     L"Shape#4+{Appearance#5+{ImageTexture#7},Sphere#11}}",
     {1, 3, 0, 0},
     {L"RepeatS", L"RepeatT", L"Url"}},
    // A DEF name follows the type, after a middle dot.
    {"def_names",
     L"World#0+{LightSource#1} Scene#2+{"
     L"Transform \u00B7 table#3+{Shape \u00B7 top#4+{Appearance#5+{Material \u00B7 red#6},Box#8}}}",
     {1, 0},
     {L"Render", L"BBoxCenter", L"BBoxSize", L"Scale", L"Translation", L"Rotation", L"Center", L"ScaleOrientation"}},
    // A use shows its node's image and name, marked, and none of the node's subtree again.
    {"grouping_uses",
     L"World#0+{LightSource#1} Scene#2+{"
     L"Group \u00B7 g#3+{Shape \u00B7 s#4+{Appearance#5+{Material \u00B7 m#6},Box \u00B7 b#8}},"
     L"Switch#3+{Transform#3+{Shape \u00B7 s (use)#4},Group \u00B7 g (use)#3},"
     L"LOD#3+{Shape#4+{Appearance#5+{Material \u00B7 m (use)#6},Box \u00B7 b (use)#8}},"
     L"Billboard#3,Anchor#3,Collision#3}",
     {1, 1},
     {L"Render", L"BBoxCenter", L"BBoxSize", L"WhichChoice"}},
};

void PrintTo(const PageCase& c, std::ostream* os) { *os << c.page; }

// Only the page this executable was built for.
std::vector<PageCase> ThisPage() {
  std::vector<PageCase> pages;
  for (const PageCase& c : kPages) {
    if (std::strcmp(c.page, VISTREL_PANELS_PAGE) == 0) pages.push_back(c);
  }
  return pages;
}

class PageTreeTest : public ::testing::TestWithParam<PageCase> {};

TEST_P(PageTreeTest, ShowsThePagesNodesWithTheirImagesAndExpandsOnlyParents) {
  const PageCase* page = &GetParam();
  const ViewerRun run = RunViewer({{300, [page](VistrelMainFrame& frame) {
                                      EXPECT_EQ(DescribeTree(TreeWindow(frame)), page->tree);
                                      ASSERT_TRUE(SelectItemAt(frame, page->path));
                                      std::vector<std::wstring> names;
                                      for (const GridRowInfo& row : GridRows(GridWindow(frame)))
                                        names.push_back(row.name);
                                      std::vector<std::wstring> expected = {L"Name"};
                                      expected.insert(expected.end(), page->rows.begin(), page->rows.end());
                                      EXPECT_EQ(names, expected);
                                    }}});
  EXPECT_EQ(run.trackedAfter, run.trackedBefore) << "tracked objects left alive";
}

INSTANTIATE_TEST_SUITE_P(Page, PageTreeTest, ::testing::ValuesIn(ThisPage()),
                         [](const ::testing::TestParamInfo<PageCase>& info) { return info.param.page; });

}  // namespace
