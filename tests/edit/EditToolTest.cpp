// vistrel-edit run as a user runs it: the page written unchanged without an
// edit, one edit per kind of field, several at once, in place or to -o, and
// every refusal with its exit status and line, writing nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "PageFiles.h"
#include "ToolRun.h"

namespace {

const std::string kTool = std::string(VISTREL_BIN_DIR) + "/vistrel-edit";

// The first transform has a DEF name and can be reached as #left; the second has none and is
// reached by its index. The cases look for pieces of this text, so changing it means checking
// their search strings too.
const std::string kPage = PageWithScene(
    "<transform DEF='left' translation='1 2 3'><shape><appearance>"
    "<material diffuseColor=\"0.8 0.8 0.8\"/><imageTexture url='a.png'></imageTexture>"
    "</appearance><box/></shape></transform>"
    "<transform scale=\"1 1 1\"><shape><sphere></sphere></shape></transform>");

struct EditCase {
  const char* name;
  std::vector<std::string> sets;  // each --set's argument
  std::string expected;           // the page written
};

// Applies the changes one after another, each to the first occurrence in the page as the earlier
// changes left it. A search text therefore has to be specific enough to hit the intended place
// first.
std::string Replaced(std::string page, const std::vector<std::pair<std::string, std::string>>& changes) {
  for (const auto& [from, to] : changes) {
    const size_t at = page.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    // EXPECT_NE does not stop the function, and replace at npos would throw, so a text that is not
    // found is reported and skipped.
    if (at != std::string::npos) page.replace(at, from.size(), to);
  }
  return page;
}

class EditTool : public ::testing::TestWithParam<EditCase> {};

TEST_P(EditTool, WritesTheEditsAndNothingElse) {
  const EditCase& c = GetParam();
  for (bool inPlace : {true, false}) {
    SCOPED_TRACE(inPlace ? "in place" : "-o");
    // A new folder for each round, so the -o run starts from the untouched page and not from the
    // one just edited in place.
    TemporaryDirectory folder("vistrel-edit-tool");
    const std::string page = folder.Write("page.htm", kPage);
    std::vector<std::string> arguments{page};
    for (const std::string& set : c.sets) arguments.insert(arguments.end(), {"--set", set});
    if (!inPlace) arguments.insert(arguments.end(), {"-o", folder.Path() + "/out.htm"});
    const ToolRun run = RunTool(kTool, arguments);
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_EQ(ReadFileBytes(inPlace ? page : folder.Path() + "/out.htm"), c.expected);
    // With -o the page given as input has to stay as it was.
    if (!inPlace) {
      EXPECT_EQ(ReadFileBytes(page), kPage);
    }
  }
}

// An index counts from 1 and a step without one means the first match, so Scene/Transform and
// #left lead to the same node here, and Transform[2] to the second. Changed values keep the quotes
// they had: b&c's.png goes between single quotes and becomes b&amp;c&apos;s.png. An added
// attribute goes after the last one, before /> or >.
INSTANTIATE_TEST_SUITE_P(
    Cases, EditTool,
    ::testing::Values(
        EditCase{"no_edit", {}, kPage},
        EditCase{"colour", {"Scene/Transform/Shape/Appearance/Material.DiffuseColor=1 0 0"},
                 Replaced(kPage, {{"\"0.8 0.8 0.8\"", "\"1 0 0\""}})},
        EditCase{"float_added", {"#left/Shape/Appearance/Material.Shininess=0.25"},
                 Replaced(kPage, {{"\"0.8 0.8 0.8\"/>", "\"0.8 0.8 0.8\" shininess=\"0.25\"/>"}})},
        EditCase{"vector", {"Scene/Transform[2].Scale=2 0.5 1"}, Replaced(kPage, {{"\"1 1 1\"", "\"2 0.5 1\""}})},
        EditCase{"truth_value", {"Scene/Transform/Shape/Box.Solid=false"},
                 Replaced(kPage, {{"<box/>", "<box solid=\"false\"/>"}})},
        EditCase{"text", {"#left/Shape/Appearance/ImageTexture.Url=b&c's.png"},
                 Replaced(kPage, {{"url='a.png'", "url='b&amp;c&apos;s.png'"}})},
        EditCase{"several",
                 {"#left.Translation=-1 0 0", "Scene/Transform[2]/Shape/Sphere.Solid=false",
                  "#left/Shape/Appearance/Material.DiffuseColor=0 0 1"},
                 Replaced(kPage, {{"'1 2 3'", "'-1 0 0'"},
                                  {"\"0.8 0.8 0.8\"", "\"0 0 1\""},
                                  {"<sphere>", "<sphere solid=\"false\">"}})}),
    [](const ::testing::TestParamInfo<EditCase>& info) { return std::string(info.param.name); });

struct RefusalCase {
  const char* name;
  std::vector<std::string> arguments;  // after the page; "OUT" stands for an output file
  // 1 when the command line is understood but an edit or the output fails, 2 when the command line
  // itself cannot be used, as with an unknown option or a --set without a field path.
  int exitStatus;
  std::string line;  // how standard error begins
};

class EditToolRefusal : public ::testing::TestWithParam<RefusalCase> {};

// Besides the message and the status, this checks that nothing was left behind: the page has its
// old bytes, no output file exists, and the folder holds no other entry, such as a temporary file.
TEST_P(EditToolRefusal, NamesTheProblemAndWritesNothing) {
  const RefusalCase& c = GetParam();
  TemporaryDirectory folder("vistrel-edit-tool");
  const std::string page = folder.Write("page.htm", kPage);
  std::vector<std::string> arguments{page};
  // The temporary folder's path is not known when the table of cases is built, so OUT is replaced
  // here.
  for (const std::string& argument : c.arguments) arguments.push_back(argument == "OUT" ? folder.Path() + "/o.htm" : argument);
  const ToolRun run = RunTool(kTool, arguments);
  EXPECT_EQ(run.exitStatus, c.exitStatus);
  // Compares the beginning alone, since some messages go on with text the case does not spell out.
  // If the output is shorter than the expected line, substr returns what there is and the
  // comparison fails.
  EXPECT_EQ(run.err.substr(0, c.line.size()), c.line) << run.err;
  EXPECT_EQ(ReadFileBytes(page), kPage);
  EXPECT_FALSE(std::filesystem::exists(folder.Path() + "/o.htm"));
  std::vector<std::string> left;
  for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) left.push_back(entry.path().filename());
  EXPECT_EQ(left, std::vector<std::string>{"page.htm"});
}

// Transform[3] is a valid step that finds nothing, as the page has two transforms, whereas
// Transform[0] is refused as a step because indices start at 1. In second_edit_refused the first
// edit is valid by itself, yet the page must stay unchanged: one refused edit stops them all. A
// box size has an exclusive lower limit, so 0 itself is refused. No file can be created under
// /proc, which makes that output path fail for any user.
INSTANTIATE_TEST_SUITE_P(
    Cases, EditToolRefusal,
    ::testing::Values(
        RefusalCase{"no_such_node", {"--set", "Scene/Transform[3].Scale=1 1 1", "-o", "OUT"}, 1,
                    "vistrel-edit: the scene has no node 'Scene/Transform[3]'; nothing written\n"},
        RefusalCase{"no_such_name", {"--set", "#right.Scale=1 1 1"}, 1,
                    "vistrel-edit: no node is named 'right'; nothing written\n"},
        RefusalCase{"no_such_field", {"--set", "#left.Colour=1 1 1"}, 1,
                    "vistrel-edit: #left (Transform) has no field 'Colour'; nothing written\n"},
        RefusalCase{"colour_out_of_bounds", {"--set", "#left/Shape/Appearance/Material.DiffuseColor=1 2 0"}, 1,
                    "vistrel-edit: #left/Shape/Appearance/Material.DiffuseColor: '1 2 0' refused: 2 is above 1"},
        // The limits the grid holds to, beyond 0 … 1: a size above 0.
        RefusalCase{"size_not_above_zero", {"--set", "#left/Shape/Box.Size=1 0 1"}, 1,
                    "vistrel-edit: #left/Shape/Box.Size: '1 0 1' refused: 0 is not above 0"},
        RefusalCase{"not_a_number", {"--set", "#left.Scale=1 x 1"}, 1,
                    "vistrel-edit: #left.Scale: '1 x 1' refused: 'x' is not a number"},
        RefusalCase{"not_a_truth_value", {"--set", "#left/Shape/Box.Solid=maybe"}, 1,
                    "vistrel-edit: #left/Shape/Box.Solid: 'maybe' refused: needs true or false"},
        RefusalCase{"second_edit_refused", {"--set", "#left.Scale=2 2 2", "--set", "#left.Scale=2 2"}, 1,
                    "vistrel-edit: #left.Scale: '2 2' refused: needs three numbers"},
        RefusalCase{"malformed_index", {"--set", "Scene/Transform[0].Scale=1 1 1"}, 1,
                    "vistrel-edit: 'Transform[0]' is not a step of a path"},
        RefusalCase{"output_unwritable", {"-o", "/proc/nowhere/o.htm"}, 1, "vistrel-edit: cannot create a file in"},
        RefusalCase{"not_path_field_value", {"--set", "Scale=1"}, 2, "vistrel-edit: --set 'Scale=1' is not PATH.Field=VALUE"},
        RefusalCase{"set_without_value", {"--set"}, 2, "vistrel-edit: option '--set' needs a value"},
        RefusalCase{"unknown_option", {"--colour"}, 2, "vistrel-edit: unknown option '--colour'"},
        RefusalCase{"two_pages", {"other.htm"}, 2, "vistrel-edit: only one page can be edited at a time"}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

// The text after the colon is the system's own message for a file that does not exist. An
// unreadable page counts as a usage error, with status 2.
TEST(EditToolPages, AMissingPageIsNamed) {
  const ToolRun run = RunTool(kTool, {"/nonexistent/page.htm"});
  EXPECT_EQ(run.exitStatus, 2);
  EXPECT_EQ(run.err, "vistrel-edit: cannot read '/nonexistent/page.htm': No such file or directory\n");
}

TEST(EditToolPages, HelpAndVersion) {
  EXPECT_EQ(RunTool(kTool, {"--version"}).out, "vistrel-edit 0.1\n");
  const ToolRun help = RunTool(kTool, {"--help"});
  EXPECT_EQ(help.exitStatus, 0);
  // rfind with position 0 can match at the very start alone, so this tests that the help begins
  // with the usage line, whatever follows it.
  EXPECT_EQ(help.out.rfind("Usage: vistrel-edit PAGE [--set 'PATH.Field=VALUE']... [-o OUT]\n", 0), 0u);
}

}  // namespace
