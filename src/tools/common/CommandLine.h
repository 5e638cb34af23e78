// The command line shared by the viewer and the tools: getopt_long under one
// small interface. Every program knows -h/--help and --version; options may
// come before, between or after the positional arguments; "--" makes all
// that follows positional; "-" alone is positional; and an argument that is a
// negative number ("-5") is positional too, so that a tool can say what is
// wrong with the number instead of calling it an unknown option.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace CommandLine {

// The exit status of a command line that was refused, in every program.
constexpr int kExitUsage = 2;

// An option that takes a value ("--set VALUE", "--set=VALUE", "-o VALUE").
struct ValueOption {
  const char* name;     // the long name, without "--"
  char shortName = 0;   // a one-letter form, or 0 for none
};

struct Program {
  const char* name;      // as printed, e.g. "vistrel-render"
  const char* synopsis;  // the "Usage: ..." line(s), each ending in '\n'
  const char* details;   // the rest of --help, after an empty line, ending in "Options:\n" and its own
  std::vector<const char*> flags = {};  // the program's own long options (no value), without "--"
  std::vector<ValueOption> valueOptions = {};
};

struct Parsed {
  enum class Action { Run, ShowHelp, ShowVersion, Refuse };
  Action action = Action::Run;
  std::vector<std::string> flags;        // the program's flags that were given, in order
  // The value options that were given, in order: the long name and the value.
  std::vector<std::pair<std::string, std::string>> values;
  std::vector<std::string> positionals;  // in order, as given (bytes)
  std::string problem;                   // Refuse: what is wrong, for one line
};

Parsed Parse(const Program& program, int argc, const char* const* argv);

// The whole --help text: synopsis, an empty line, details, then the options
// every program has.
std::string HelpText(const Program& program);

// "vistrel-render 0.1": the program's name and the project's version.
std::string VersionLine(const Program& program);

// Prints "NAME: PROBLEM (see NAME --help)" and the synopsis on standard error;
// answers kExitUsage.
int Refuse(const Program& program, const std::string& problem);

// Print the --help text or the version line on standard output; answer 0.
int ShowHelp(const Program& program);
int ShowVersion(const Program& program);

// ShowHelp, ShowVersion or Refuse, as parsed says. Not for Run.
int Answer(const Program& program, const Parsed& parsed);

}  // namespace CommandLine
