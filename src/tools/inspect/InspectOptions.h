// The command line of vistrel-inspect: [PAGE | --start-page].
#pragma once

#include <string>

#include "tools/common/CommandLine.h"

namespace Inspect {

struct Options {
  enum class Action { InspectPage, InspectStartPage, ShowHelp, ShowVersion, Refuse };
  Action action = Action::InspectStartPage;
  std::string page;   // InspectPage: the path as given (bytes)
  std::string error;  // Refuse: what was wrong with the command line
};

Options ParseOptions(int argc, const char* const* argv);

// Its name, synopsis and --help text, for the shared command-line answers.
const CommandLine::Program& Program();

}  // namespace Inspect
