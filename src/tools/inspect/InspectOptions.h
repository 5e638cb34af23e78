// The command line of vistrel-inspect.
#pragma once

#include <string>

namespace Inspect {

struct Options {
  enum class Action { InspectPage, InspectStartPage, ShowHelp, Refuse };
  Action action = Action::InspectStartPage;
  std::string page;   // InspectPage: the path as given (bytes)
  std::string error;  // Refuse: what was wrong with the command line
};

Options ParseOptions(int argc, const char* const* argv);

// What --help prints.
const char* HelpText();

}  // namespace Inspect
