// The shared option parser: what is an option, what is positional, and what
// is refused, with the one-line problem it reports.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/common/CommandLine.h"

namespace {

using Action = CommandLine::Parsed::Action;

// Checks how CommandLine::Parse turns an argument list into an action, positionals, flags and
// option values, or into a refusal with a one-line problem. Table rows run against this shared
// program description, which knows two flags and no options with values; the last test builds its
// own description for those. The expected problem texts are compared exactly, so rewording a
// message in the parser means changing the rows too.
const CommandLine::Program kProgram{"tool", "Usage: tool [A] [B]\n", "Details.\n", {"start-page", "quiet"}};

struct ParseCase {
  const char* name;
  std::vector<const char*> arguments;  // without the program name
  Action action;
  std::vector<std::string> positionals;
  std::vector<std::string> flags;
  // Stays empty unless the parse is refused.
  std::string problem;
};

class CommandLineParse : public testing::TestWithParam<ParseCase> {};

// The cases run one after another in one process, so each also shows that a
// parse starts afresh after the one before (getopt keeps its state globally).
TEST_P(CommandLineParse, SortsOptionsFromPositionals) {
  const ParseCase& c = GetParam();
  // Parse expects the program name in the first place, as main receives it, so it goes in front of
  // the row's arguments.
  std::vector<const char*> argv = {"tool"};
  argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
  // Keeps the original pointers in order, so the last check notices if parsing reorders the array.
  const std::vector<const char*> given = argv;
  const CommandLine::Parsed parsed = CommandLine::Parse(kProgram, static_cast<int>(argv.size()), argv.data());
  EXPECT_EQ(c.action, parsed.action);
  EXPECT_EQ(c.problem, parsed.problem);
  // Positionals and flags are compared for Run alone, so rows with another action leave both lists
  // empty.
  if (c.action == Action::Run) {
    EXPECT_EQ(c.positionals, parsed.positionals);
    EXPECT_EQ(c.flags, parsed.flags);
  }
  EXPECT_EQ(given, argv) << "the caller's arguments are not reordered";
}

// Precedence does not follow the order typed: a refusal beats help, and help beats version.
// "-out.png" is read as a group of short options, so its first letter is reported as '-o'. A dash
// followed by a number, such as "-5", is positional, and after the first "--" everything is, even
// another "--".
const ParseCase kParseCases[] = {
    {"Nothing", {}, Action::Run, {}, {}, ""},
    {"PositionalsInOrder", {"a.htm", "b.png"}, Action::Run, {"a.htm", "b.png"}, {}, ""},
    {"FlagsAnywhere", {"a", "--quiet", "b", "--start-page"}, Action::Run, {"a", "b"}, {"quiet", "start-page"}, ""},
    {"LongHelp", {"--help"}, Action::ShowHelp, {}, {}, ""},
    {"ShortHelpAfterPositionals", {"a", "b", "-h"}, Action::ShowHelp, {}, {}, ""},
    {"Version", {"--version"}, Action::ShowVersion, {}, {}, ""},
    {"HelpBeatsVersion", {"--version", "--help"}, Action::ShowHelp, {}, {}, ""},
    {"UnambiguousAbbreviation", {"--vers"}, Action::ShowVersion, {}, {}, ""},
    {"DoubleDashEndsOptions", {"--", "-a", "--help", "--"}, Action::Run, {"-a", "--help", "--"}, {}, ""},
    {"DoubleDashAfterAPositional", {"a", "--", "-b"}, Action::Run, {"a", "-b"}, {}, ""},
    {"LoneDashIsPositional", {"a", "-"}, Action::Run, {"a", "-"}, {}, ""},
    {"NegativeNumbersArePositional", {"a", "-5", "-0", "7"}, Action::Run, {"a", "-5", "-0", "7"}, {}, ""},
    {"NegativeNumberAfterDoubleDash", {"--", "-12"}, Action::Run, {"-12"}, {}, ""},
    {"UnknownLongOption", {"a", "--bogus", "b"}, Action::Refuse, {}, {}, "unknown option '--bogus'"},
    {"UnknownLongOptionWithValue", {"--bogus=1"}, Action::Refuse, {}, {}, "unknown option '--bogus'"},
    {"UnknownShortOption", {"-x"}, Action::Refuse, {}, {}, "unknown option '-x'"},
    {"DashThenLetters", {"-out.png"}, Action::Refuse, {}, {}, "unknown option '-o'"},
    {"ValueForHelp", {"--help=yes"}, Action::Refuse, {}, {}, "option '--help' takes no value"},
    {"ValueForAFlag", {"--start-page=a.htm"}, Action::Refuse, {}, {}, "option '--start-page' takes no value"},
    {"RefusalBeatsHelp", {"--help", "--bogus"}, Action::Refuse, {}, {}, "unknown option '--bogus'"},
};

INSTANTIATE_TEST_SUITE_P(Cases, CommandLineParse, testing::ValuesIn(kParseCases),
                         [](const testing::TestParamInfo<ParseCase>& info) { return info.param.name; });

}  // namespace

namespace {

// Options that take a value: long and short forms, "=value", repeated, in order.
TEST(CommandLineValues, AreKeptInOrderWithTheirValues) {
  // Each option with a value pairs its long name with a short letter, or 0 when it has none.
  const CommandLine::Program program{"tool", "Usage: tool\n", "Details.\n", {}, {{"set", 0}, {"output", 'o'}}};
  // "--set=b=2" is split at the first "=", so the value is "b=2".
  const char* argv[] = {"tool", "page", "--set", "a=1", "-o", "out", "--set=b=2", "--output=x"};
  const CommandLine::Parsed parsed = CommandLine::Parse(program, 8, argv);
  ASSERT_EQ(parsed.action, Action::Run) << parsed.problem;
  EXPECT_EQ(parsed.positionals, std::vector<std::string>{"page"});
  // The short form "-o" is recorded under its long name, and repeated options keep every value in
  // the order given instead of the last one winning.
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"set", "a=1"}, {"output", "out"}, {"set", "b=2"}, {"output", "x"}};
  EXPECT_EQ(parsed.values, expected);
  // Nothing follows "-o", so it is refused, and the message names the option as typed, not as
  // "--output".
  const char* missing[] = {"tool", "page", "-o"};
  const CommandLine::Parsed refused = CommandLine::Parse(program, 3, missing);
  EXPECT_EQ(refused.action, Action::Refuse);
  EXPECT_EQ(refused.problem, "option '-o' needs a value");
}

}  // namespace
