// The viewer, vistrel-inspect and vistrel-render answer the same command-line
// questions the same way: --help and --version on standard output with exit
// 0, a refusal as one line and the synopsis on standard error with exit 2,
// and "--" before an argument that starts with '-'. Run without a display, so
// the viewer must answer before it reaches for one.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "PageFiles.h"
#include "ToolRun.h"

namespace {

struct CommandLineRun {
  const char* name;
  const char* program;
  std::vector<std::string> arguments;
  int exitStatus;
  std::string outStart;       // standard output starts with it ("" : is empty)
  std::string outContains;    // and contains it
  std::string errStart;       // standard error starts with it ("" : is empty)
};

std::ostream& operator<<(std::ostream& out, const CommandLineRun& r) { return out << r.name; }

std::string Version(const char* program) { return std::string(program) + " " VISTREL_VERSION "\n"; }

// The refusal line and the synopsis, exactly.
std::string Refusal(const std::string& program, const std::string& problem, const std::string& synopsis) {
  return program + ": " + problem + " (see " + program + " --help)\nUsage: " + program + " " + synopsis + "\n";
}

const std::string kViewerUsage = "[PAGE]";
const std::string kInspectUsage = "[PAGE | --start-page]";
const std::string kRenderUsage = "PAGE OUT.png [WIDTH HEIGHT]";
// The viewer takes its PAGE to the window, which cannot open here.
const std::string kNoDisplay = "error: cannot open the display (DISPLAY is not set)\n";

std::string SideRefusal(const char* side, const char* text) {
  return Refusal("vistrel-render", std::string(side) + " must be a whole number from 1 to 8192, not '" + text + "'",
                 kRenderUsage);
}

const CommandLineRun kRuns[] = {
    // --help names every exit status.
    {"ViewerHelp", "vistrel", {"--help"}, 0, "Usage: vistrel [PAGE]\n\n", "0 after a normal close; 2 when the command line is wrong;\n255 when", ""},
    {"InspectHelp", "vistrel-inspect", {"-h"}, 0, "Usage: vistrel-inspect [PAGE | --start-page]\n\n", "Exit status: 0 when the page was read", ""},
    {"RenderHelp", "vistrel-render", {"a.htm", "--help"}, 0, "Usage: vistrel-render PAGE OUT.png [WIDTH HEIGHT]\n\n", "Exit status: 0 the page was read and drawn; 1 the page could not be read", ""},
    {"ViewerVersion", "vistrel", {"--version"}, 0, Version("vistrel"), "", ""},
    {"InspectVersion", "vistrel-inspect", {"--version"}, 0, Version("vistrel-inspect"), "", ""},
    {"RenderVersion", "vistrel-render", {"--version"}, 0, Version("vistrel-render"), "", ""},
    {"ViewerUnknownOption", "vistrel", {"--foo"}, 2, "", "", Refusal("vistrel", "unknown option '--foo'", kViewerUsage)},
    {"InspectUnknownOption", "vistrel-inspect", {"a.htm", "-x"}, 2, "", "", Refusal("vistrel-inspect", "unknown option '-x'", kInspectUsage)},
    {"RenderUnknownOption", "vistrel-render", {"a.htm", "out.png", "--foo"}, 2, "", "", Refusal("vistrel-render", "unknown option '--foo'", kRenderUsage)},
    {"ViewerHelpWithAValue", "vistrel", {"--help=1"}, 2, "", "", Refusal("vistrel", "option '--help' takes no value", kViewerUsage)},
    {"InspectFlagWithAValue", "vistrel-inspect", {"--start-page=a.htm"}, 2, "", "", Refusal("vistrel-inspect", "option '--start-page' takes no value", kInspectUsage)},
    {"RenderMissingBoth", "vistrel-render", {}, 2, "", "", Refusal("vistrel-render", "missing PAGE and OUT.png", kRenderUsage)},
    {"RenderMissingOutput", "vistrel-render", {"a.htm"}, 2, "", "", Refusal("vistrel-render", "missing OUT.png", kRenderUsage)},
    {"RenderMissingHeight", "vistrel-render", {"a.htm", "out.png", "320"}, 2, "", "", Refusal("vistrel-render", "missing HEIGHT after WIDTH", kRenderUsage)},
    {"ViewerTwoPages", "vistrel", {"a.htm", "b.htm"}, 2, "", "", Refusal("vistrel", "only one PAGE can be given", kViewerUsage)},
    {"InspectTwoPages", "vistrel-inspect", {"a.htm", "b.htm"}, 2, "", "", Refusal("vistrel-inspect", "only one page can be inspected at a time", kInspectUsage)},
    {"RenderTooMany", "vistrel-render", {"a.htm", "out.png", "1", "2", "3"}, 2, "", "", Refusal("vistrel-render", "too many arguments: '3' follows HEIGHT", kRenderUsage)},
    // After "--" an argument starting with '-' is a page: the viewer goes on
    // to its window (and, without a display, fails there), the tools look for
    // the file.
    {"ViewerDoubleDash", "vistrel", {"--", "--help"}, 255, "", "", kNoDisplay},
    {"ViewerPageGoesToTheWindow", "vistrel", {"page.htm"}, 255, "", "", kNoDisplay},
    {"InspectDoubleDash", "vistrel-inspect", {"--", "-a.htm"}, 2, "", "", "vistrel-inspect: cannot read '-a.htm': No such file or directory\n"},
    {"RenderDoubleDash", "vistrel-render", {"--", "-a.htm", "-b.png"}, 2, "", "", "vistrel-render: cannot read '-a.htm': No such file or directory\n"},
    {"InspectLoneDashIsAPage", "vistrel-inspect", {"-"}, 2, "", "", "vistrel-inspect: cannot read '-': No such file or directory\n"},
    // Sizes are checked before the page is looked at.
    {"RenderZeroWidth", "vistrel-render", {"a.htm", "out.png", "0", "10"}, 2, "", "", SideRefusal("WIDTH", "0")},
    {"RenderNegativeHeight", "vistrel-render", {"a.htm", "out.png", "10", "-5"}, 2, "", "", SideRefusal("HEIGHT", "-5")},
    {"RenderTooWide", "vistrel-render", {"a.htm", "out.png", "8193", "10"}, 2, "", "", SideRefusal("WIDTH", "8193")},
    {"RenderOverflowingHeight", "vistrel-render", {"a.htm", "out.png", "10", "99999999999999999999"}, 2, "", "", SideRefusal("HEIGHT", "99999999999999999999")},
    {"RenderNotANumber", "vistrel-render", {"a.htm", "out.png", "20x", "10"}, 2, "", "", SideRefusal("WIDTH", "20x")},
    {"RenderSignedNumber", "vistrel-render", {"a.htm", "out.png", "+20", "10"}, 2, "", "", SideRefusal("WIDTH", "+20")},
    {"RenderEmptySide", "vistrel-render", {"a.htm", "out.png", "20", ""}, 2, "", "", SideRefusal("HEIGHT", "")},
};

class ProgramsCommandLine : public testing::TestWithParam<CommandLineRun> {
protected:
  static void SetUpTestSuite() {
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    setenv("VISTREL_EXIT_PAUSE_MS", "0", 1);
  }
};

TEST_P(ProgramsCommandLine, AnswerAsDocumented) {
  const CommandLineRun& c = GetParam();
  const TemporaryDirectory workingDirectory("vistrel-command-line");  // nothing may be written anywhere else
  const ToolRun run = RunTool(std::string(VISTREL_BIN_DIR) + "/" + c.program, c.arguments, workingDirectory.Path());
  EXPECT_EQ(c.exitStatus, run.exitStatus) << run.err;
  if (c.outStart.empty()) {
    EXPECT_EQ("", run.out);
  } else {
    EXPECT_EQ(0u, run.out.rfind(c.outStart, 0)) << run.out;
  }
  EXPECT_NE(std::string::npos, run.out.find(c.outContains)) << run.out;
  if (c.errStart.empty()) {
    EXPECT_EQ("", run.err);
  } else {
    EXPECT_EQ(0u, run.err.rfind(c.errStart, 0)) << run.err;
  }
}

INSTANTIATE_TEST_SUITE_P(Runs, ProgramsCommandLine, testing::ValuesIn(kRuns),
                         [](const testing::TestParamInfo<CommandLineRun>& info) { return info.param.name; });

}  // namespace
