/*
 * Sorts an argument vector into flags, values and positionals by way of getopt_long, and prints
 * the help, version and refusal texts. A program calls Parse, carries on itself when the action is
 * Run, and otherwise hands the result to Answer, whose number serves as the exit status. Parse
 * sets and reads getopt's process-wide variables, so two calls must not overlap.
 */
#include "tools/common/CommandLine.h"

#include <getopt.h>

#include <cstdio>
#include <cstring>
#include <set>

namespace CommandLine {

namespace {

// Option codes start above every one-byte character, so none can be mistaken for a short option's
// letter. Flags take 257 to 1023, which leaves room for 767 before they would run into the value
// options.
constexpr int kVersionOption = 256;
constexpr int kFirstFlagOption = 257;
constexpr int kFirstValueOption = 1024;

bool IsNegativeNumber(const char* argument) {
  // Only the first digit is looked at: "-5x" passes too, while "-" and "-.5" do not.
  return argument[0] == '-' && argument[1] >= '0' && argument[1] <= '9';
}

// The element getopt stopped at, without a "=value".
std::string OptionText(const char* element) {
  const char* equals = std::strchr(element, '=');
  return equals != nullptr ? std::string(element, equals) : std::string(element);
}

}  // namespace

Parsed Parse(const Program& program, int argc, const char* const* argv) {
  // getopt_long reorders the array it is given; it works on a copy. A negative
  // number is handed to it without its '-', so that it is taken for a
  // positional, and gets it back below.
  std::vector<char*> arguments;
  std::set<const char*> negativeNumbers;
  bool optionsEnded = false;
  for (int i = 0; i < argc; ++i) {
    char* argument = const_cast<char*>(argv[i]);
    if (i > 0 && !optionsEnded && std::strcmp(argument, "--") == 0) optionsEnded = true;
    if (i > 0 && !optionsEnded && IsNegativeNumber(argument)) {
      // The pointer moves past the '-' inside the same string, and the set holds addresses, not
      // texts. So a stripped "-5" stays distinct from a plain "5", even after getopt_long has
      // reordered the pointers.
      ++argument;
      negativeNumbers.insert(argument);
    }
    arguments.push_back(argument);
  }
  arguments.push_back(nullptr);

  std::vector<option> longOptions = {{"help", no_argument, nullptr, 'h'},
                                     {"version", no_argument, nullptr, kVersionOption}};
  for (size_t i = 0; i < program.flags.size(); ++i) {
    longOptions.push_back({program.flags[i], no_argument, nullptr, kFirstFlagOption + static_cast<int>(i)});
  }
  // The leading ':' makes getopt_long answer ':' for a missing value rather than '?', which lets
  // the two be reported differently. A value option with the letter o makes this ":ho:".
  std::string shortOptions = ":h";
  for (size_t i = 0; i < program.valueOptions.size(); ++i) {
    const ValueOption& valueOption = program.valueOptions[i];
    longOptions.push_back({valueOption.name, required_argument, nullptr, kFirstValueOption + static_cast<int>(i)});
    if (valueOption.shortName != 0) shortOptions += std::string(1, valueOption.shortName) + ":";
  }
  longOptions.push_back({nullptr, 0, nullptr, 0});
  // Finds the value option by long code or by letter: 1025 is valueOptions[1]. Either way the
  // value is recorded under the long name.
  auto valueOptionOf = [&program](int found) -> const ValueOption* {
    if (found >= kFirstValueOption) return &program.valueOptions[static_cast<size_t>(found - kFirstValueOption)];
    for (const ValueOption& valueOption : program.valueOptions) {
      if (valueOption.shortName != 0 && valueOption.shortName == found) return &valueOption;
    }
    return nullptr;
  };

  Parsed parsed;
  opterr = 0;  // the messages are ours
  optind = 0;  // starts afresh, every time
  int found;
  while ((found = getopt_long(argc, arguments.data(), shortOptions.c_str(), longOptions.data(), nullptr)) != -1) {
    if (found == 'h') {
      parsed.action = Parsed::Action::ShowHelp;
    } else if (found == kVersionOption) {
      // Help wins over version in whichever order they come, but a bad option later on still turns
      // the action into Refuse.
      if (parsed.action != Parsed::Action::ShowHelp) parsed.action = Parsed::Action::ShowVersion;
    } else if (const ValueOption* valueOption = found != ':' && found != '?' ? valueOptionOf(found) : nullptr) {
      parsed.values.emplace_back(valueOption->name, optarg != nullptr ? optarg : "");
    } else if (found == ':') {
      // getopt_long has already stepped past the faulty element, so it sits at optind - 1.
      parsed.problem = "option '" + OptionText(arguments[static_cast<size_t>(optind - 1)]) + "' needs a value";
      parsed.action = Parsed::Action::Refuse;
      return parsed;
    } else if (found >= kFirstFlagOption) {
      // Codes from 1024 up were claimed by the value option branch above, so what arrives here is
      // a flag's code and the index is in range.
      parsed.flags.push_back(program.flags[static_cast<size_t>(found - kFirstFlagOption)]);
    } else {
      // optopt is 0 for an unknown long option, the option itself for a known
      // one given a value, the letter for an unknown short one.
      const bool known = optopt == 'h' || (optopt >= kVersionOption && optopt < kFirstValueOption);
      // "--help=yes" ends here with optopt 'h' and is told that '--help' takes no value; an
      // unknown "-x" goes to the branch below.
      if (optopt == 0 || known) {
        const std::string text = OptionText(arguments[static_cast<size_t>(optind - 1)]);
        parsed.problem = known ? "option '" + text + "' takes no value" : "unknown option '" + text + "'";
      } else {
        parsed.problem = std::string("unknown option '-") + static_cast<char>(optopt) + "'";
      }
      parsed.action = Parsed::Action::Refuse;
      return parsed;
    }
  }
  // By now getopt_long has moved the positionals to the end and consumed any "--", so they run
  // from optind up to the closing null.
  for (int i = optind; i < argc; ++i) {
    const char* argument = arguments[static_cast<size_t>(i)];
    parsed.positionals.push_back(negativeNumbers.count(argument) != 0 ? std::string("-") + argument
                                                                      : std::string(argument));
  }
  return parsed;
}

std::string HelpText(const Program& program) {
  // The synopsis ends its own line, so the extra newline makes the empty one. The details must end
  // in a newline too, or the shared options would continue their last line.
  return std::string(program.synopsis) + "\n" + program.details +
         "  -h, --help     show this text\n"
         "  --version      show the program's version\n"
         "  --             what follows is positional, even when it starts with '-'\n";
}

// VISTREL_VERSION must be a string literal, since it is joined to the " " before it at compile
// time.
std::string VersionLine(const Program& program) { return std::string(program.name) + " " VISTREL_VERSION; }

int Refuse(const Program& program, const std::string& problem) {
  std::fprintf(stderr, "%s: %s (see %s --help)\n%s", program.name, problem.c_str(), program.name, program.synopsis);
  return kExitUsage;
}

int ShowHelp(const Program& program) {
  std::fputs(HelpText(program).c_str(), stdout);
  return 0;
}

int ShowVersion(const Program& program) {
  std::printf("%s\n", VersionLine(program).c_str());
  return 0;
}

int Answer(const Program& program, const Parsed& parsed) {
  switch (parsed.action) {
    case Parsed::Action::ShowHelp:
      return ShowHelp(program);
    case Parsed::Action::ShowVersion:
      return ShowVersion(program);
    case Parsed::Action::Refuse:
      return Refuse(program, parsed.problem);
    // Run has nothing to print; a caller that passes it anyway gets the usage status, not a
    // success.
    case Parsed::Action::Run:
      break;
  }
  return kExitUsage;
}

}  // namespace CommandLine
