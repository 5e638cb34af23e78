// Grouping nodes nested deep: the reader keeps to its limit, says so once per
// skipped group, and a page far deeper than any real one neither crashes the
// reader nor the walks over what it built, and leaves nothing behind.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "ConsoleCapture.h"
#include "PageFiles.h"
#include "SceneTreePrinter.h"
#include "X3D/SceneBounds.h"
#include "X3D/X3DNodeSimple.h"
#include "X3D/X3DParser.h"

namespace {

constexpr size_t kLimit = X3D::Parser::kMaxGroupingDepth;

// depth grouping elements, each inside the one before, cycling through the
// kinds, with a shape at the bottom.
std::string NestedPage(size_t depth) {
  static const char* const kinds[] = {"transform", "group", "anchor", "collision", "billboard", "lod"};
  std::string open, close;
  for (size_t level = 0; level < depth; ++level) open += std::string("<") + kinds[level % 6] + ">";
  for (size_t level = depth; level-- > 0;) close += std::string("</") + kinds[level % 6] + ">";
  return PageWithScene(open + "<shape><box></box></shape>" + close);
}

// Grouping levels below the scene, following the first child.
size_t Depth(X3DGroupingNode& scene) {
  size_t depth = 0;
  X3DGroupingNode* group = &scene;
  while (!group->GetChildren().empty()) {
    group = dynamic_cast<X3DGroupingNode*>(group->GetChildren().front());
    if (group == nullptr) break;
    ++depth;
  }
  return depth;
}

std::wstring TooDeep(const std::wstring& element) {
  return L"X3D::Parser::ReadChildren(): '" + element + L"' is nested deeper than 1000 grouping nodes; its children "
         L"are skipped.\n";
}

struct NestingCase {
  const char* name;
  size_t depth;
  size_t depthRead;
  bool shapeRead;
  std::vector<std::wstring> errors;
};

void PrintTo(const NestingCase& c, std::ostream* out) { *out << c.name; }

class Nesting : public ::testing::TestWithParam<NestingCase> {};

TEST_P(Nesting, ReadsToTheLimitAndGoesWithoutALeak) {
  const NestingCase& c = GetParam();
  TemporaryDirectory directory;
  directory.Write("page.htm", NestedPage(c.depth));
  const String modulePath{std::wstring(directory.Path().begin(), directory.Path().end()).c_str()};
  const size_t before = CMemoryTracker_GetLiveCount();
  {
    ConsoleCapture console;
    Scene* scene = VISTREL_NEW(Scene);
    ASSERT_TRUE(X3D::Parser::ReadWorld(modulePath, L"page.htm", scene));
    EXPECT_EQ(Depth(*scene), c.depthRead);
    EXPECT_EQ(console.Texts(), c.errors);
    // The walks over the graph get through it too.
    EXPECT_EQ(SceneBounds(*scene).empty, !c.shapeRead);
    std::ostringstream printed;
    Inspect::PrintSceneTree(printed, *scene);
    EXPECT_EQ(printed.str().find(" Box\n") != std::string::npos, c.shapeRead);
    VISTREL_DELETE(scene);
  }
  EXPECT_EQ(CMemoryTracker_GetLiveCount(), before);
}

const NestingCase kNestingCases[] = {
    {"FiveDeep", 5, 5, true, {}},
    {"AtTheLimit", kLimit, kLimit, true, {}},
    // The group past the limit is kept, empty: the page shows where it was cut.
    {"OnePastTheLimit", kLimit + 1, kLimit + 1, false, {TooDeep(L"billboard")}},
    {"HundredThousandDeep", 100000, kLimit + 1, false, {TooDeep(L"billboard")}},
};

INSTANTIATE_TEST_SUITE_P(Grouping, Nesting, ::testing::ValuesIn(kNestingCases),
                         [](const ::testing::TestParamInfo<NestingCase>& info) { return info.param.name; });

}  // namespace

namespace {

// Each group holds a use of the one before: the uses nest the drawing as deep
// as the groups they stand for, so one that would pass the limit is skipped,
// and the next group starts low again.
TEST(NestingThroughUses, AUseThatWouldPassTheLimitIsSkipped) {
  std::string content = "<group DEF='a0'><shape><box></box></shape></group>";
  for (int i = 1; i < 2500; ++i) {
    content += "<group DEF='a" + std::to_string(i) + "'><group USE='a" + std::to_string(i - 1) + "'></group></group>";
  }
  TemporaryDirectory directory;
  directory.Write("page.htm", PageWithScene(content));
  const String modulePath{std::wstring(directory.Path().begin(), directory.Path().end()).c_str()};
  const size_t before = CMemoryTracker_GetLiveCount();
  {
    ConsoleCapture console;
    Scene* scene = VISTREL_NEW(Scene);
    ASSERT_TRUE(X3D::Parser::ReadWorld(modulePath, L"page.htm", scene));
    const std::wstring tooDeep = L"' would nest deeper than 1000 grouping nodes; it is skipped.\n";
    EXPECT_EQ(console.Texts(), (std::vector<std::wstring>{L"X3D::Parser::ReadUse(): USE 'a999" + tooDeep,
                                                          L"X3D::Parser::ReadUse(): USE 'a1999" + tooDeep}));
    // a999 stands for the box 1000 groups deep; every later group up to a1999 draws it too.
    size_t drawn = 0;
    ForEachDrawnShape(*scene, [&drawn](const ShapePlacement&) { ++drawn; });
    EXPECT_EQ(drawn, 1000u);
    VISTREL_DELETE(scene);
  }
  EXPECT_EQ(CMemoryTracker_GetLiveCount(), before);
}

}  // namespace
