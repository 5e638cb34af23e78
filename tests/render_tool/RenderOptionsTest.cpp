// The command line of vistrel-render.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/render/RenderOptions.h"

namespace {

using RenderTool::ParseResult;

// One command line with what the parser must answer. The fields after result matter only for
// Render; the Help, Version and Invalid cases fill them with nullptr and 0, and the test returns
// before it reads them.
struct ArgumentCase {
  const char* name;
  std::vector<const char*> arguments;  // without the program name
  ParseResult result;
  // The folder part without its closing slash: "pages/a.htm" gives "pages", a bare "a.htm" gives
  // ".", and "/a.htm" keeps "/".
  const wchar_t* directory;
  const wchar_t* fileName;
  int32_t width, height;
};

class RenderArguments : public testing::TestWithParam<ArgumentCase> {};

TEST_P(RenderArguments, AreReadAsTheUsageSays) {
  // The program name takes argv[0], so the two arguments of DefaultSize make argc 3 and the empty
  // list of Nothing makes it 1. No null pointer ends this array, so the parser has to stop at
  // argc.
  std::vector<const char*> argv = {"vistrel-render"};
  argv.insert(argv.end(), GetParam().arguments.begin(), GetParam().arguments.end());
  RenderTool::Options options;
  std::string error;
  EXPECT_EQ(GetParam().result, RenderTool::ParseArguments(static_cast<int>(argv.size()), argv.data(), options, error));
  // A refused command line must leave some message, whose wording is not compared. The branch
  // follows the expected result, so a wrong answer from the parser does not change which checks
  // run.
  if (GetParam().result == ParseResult::Invalid) {
    EXPECT_FALSE(error.empty());
    return;
  }
  // Help and Version end here, because their directory and fileName are null pointers and must not
  // reach the comparisons below.
  if (GetParam().result != ParseResult::Render) return;
  EXPECT_EQ(GetParam().directory, options.pageDirectory);
  EXPECT_EQ(GetParam().fileName, options.pageFileName);
  // A constant is enough as long as each Render case in the table names out.png.
  EXPECT_EQ("out.png", options.outputPath);
  EXPECT_EQ(GetParam().width, options.width);
  EXPECT_EQ(GetParam().height, options.height);
}

// Some literals are split, as in "\xC3" "a.htm", because a hex escape takes every hex digit that
// follows and would swallow the a. The kept byte 0xC3 is then expected as 0xDC00 + 0xC3 = 0xDCC3.
// The size limit is tested from both sides: 8192 passes, 8193 does not.
const ArgumentCase kArgumentCases[] = {
    {"DefaultSize", {"pages/a.htm", "out.png"}, ParseResult::Render, L"pages", L"a.htm", 800, 600},
    {"GivenSize", {"a.htm", "out.png", "320", "200"}, ParseResult::Render, L".", L"a.htm", 320, 200},
    {"RootFolder", {"/a.htm", "out.png"}, ParseResult::Render, L"/", L"a.htm", 800, 600},
    {"Utf8Folder", {"p\xC3\xA4ges/\xE2\x82\xAC.htm", "out.png"}, ParseResult::Render, L"p\u00E4ges", L"\u20AC.htm", 800, 600},
    {"AstralName", {"\xC3\xA9\xF0\x9F\x98\x80.htm", "out.png"}, ParseResult::Render, L".", L"\u00E9\U0001F600.htm", 800, 600},
    // Bytes that are not UTF-8 are kept as U+DC00 + byte, so the page is the file named.
    {"CutSequence", {"\xC3" "a.htm", "out.png"}, ParseResult::Render, L".", L"\xDCC3" L"a.htm", 800, 600},
    {"OverlongSlashIsNoFolder", {"p\xC0\xAF" "a.htm", "out.png"}, ParseResult::Render, L".", L"p\xDCC0\xDCAF" L"a.htm", 800, 600},
    {"EncodedSurrogate", {"d/\xED\xA0\x80.htm", "out.png"}, ParseResult::Render, L"d", L"\xDCED\xDCA0\xDC80.htm", 800, 600},
    {"ByteFFInFolder", {"p\xFF/a.htm", "out.png"}, ParseResult::Render, L"p\xDCFF", L"a.htm", 800, 600},
    {"LargestSide", {"a.htm", "out.png", "8192", "1"}, ParseResult::Render, L".", L"a.htm", 8192, 1},
    {"DoubleDashBeforeADashedPage", {"--", "-a.htm", "out.png", "2", "3"}, ParseResult::Render, L".", L"-a.htm", 2, 3},
    {"OptionsAfterTheSize", {"d/a.htm", "out.png", "2", "3", "--"}, ParseResult::Render, L"d", L"a.htm", 2, 3},
    {"Help", {"--help"}, ParseResult::Help, nullptr, nullptr, 0, 0},
    {"Version", {"a.htm", "--version"}, ParseResult::Version, nullptr, nullptr, 0, 0},
    {"UnknownOption", {"a.htm", "out.png", "--size=2"}, ParseResult::Invalid, nullptr, nullptr, 0, 0},
    {"FivePositionals", {"a.htm", "out.png", "2", "3", "4"}, ParseResult::Invalid, nullptr, nullptr, 0, 0},
    {"HelpAmongOthers", {"a.htm", "-h"}, ParseResult::Help, nullptr, nullptr, 0, 0},
    {"Nothing", {}, ParseResult::Invalid, nullptr, nullptr, 0, 0},
    {"OnlyPage", {"a.htm"}, ParseResult::Invalid, nullptr, nullptr, 0, 0},
    {"OnlyWidth", {"a.htm", "out.png", "320"}, ParseResult::Invalid, nullptr, nullptr, 0, 0},
    {"ZeroWidth", {"a.htm", "out.png", "0", "200"}, ParseResult::Invalid, nullptr, nullptr, 0, 0},
    {"NegativeHeight", {"a.htm", "out.png", "200", "-5"}, ParseResult::Invalid, nullptr, nullptr, 0, 0},
    {"TooLarge", {"a.htm", "out.png", "8193", "200"}, ParseResult::Invalid, nullptr, nullptr, 0, 0},
    {"NotANumber", {"a.htm", "out.png", "20x", "200"}, ParseResult::Invalid, nullptr, nullptr, 0, 0},
    {"Overflowing", {"a.htm", "out.png", "99999999999999999999", "2"}, ParseResult::Invalid, nullptr, nullptr, 0, 0},
    {"PageIsAFolder", {"pages/", "out.png"}, ParseResult::Invalid, nullptr, nullptr, 0, 0},
    {"EmptyOutput", {"a.htm", ""}, ParseResult::Invalid, nullptr, nullptr, 0, 0},
};

// Each case's name becomes part of its test's name, so it must be unique and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, RenderArguments, testing::ValuesIn(kArgumentCases),
                         [](const testing::TestParamInfo<ArgumentCase>& info) { return info.param.name; });

}  // namespace

namespace {

TEST(RenderExactOption, IsOffUnlessGivenAnywhereOnTheLine) {
  struct Case {
    std::vector<const char*> arguments;
    bool exact;
  };
  for (const Case& c : {Case{{"a.htm", "out.png"}, false}, Case{{"--exact", "a.htm", "out.png"}, true},
                        Case{{"a.htm", "out.png", "320", "200", "--exact"}, true},
                        Case{{"a.htm", "--exact", "out.png"}, true}}) {
    std::vector<const char*> argv = {"vistrel-render"};
    argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
    // Fresh options for each case, so an exact set by one command line cannot carry over to the
    // next.
    RenderTool::Options options;
    std::string error;
    // Stops the test at the first line that is not accepted, since the options mean nothing then.
    ASSERT_EQ(ParseResult::Render,
              RenderTool::ParseArguments(static_cast<int>(argv.size()), argv.data(), options, error))
        << error;
    EXPECT_EQ(options.exact, c.exact) << argv.size() << " arguments";
    // Shows that --exact takes no positional place: counted as one in the last case, it would
    // become the output path.
    EXPECT_EQ(options.outputPath, "out.png");
  }
}

}  // namespace
