#include "InspectOptions.h"

#include <cstring>

namespace Inspect {

Options ParseOptions(int argc, const char* const* argv) {
  Options options;
  bool pageGiven = false;
  bool startPageAsked = false;
  for (int i = 1; i < argc; ++i) {
    const char* argument = argv[i];
    if (std::strcmp(argument, "--help") == 0 || std::strcmp(argument, "-h") == 0) {
      options.action = Options::Action::ShowHelp;
      return options;
    }
    if (std::strcmp(argument, "--start-page") == 0) {
      startPageAsked = true;
    } else if (std::strcmp(argument, "--") == 0 && i + 1 < argc && !pageGiven) {
      // Lets a page whose name starts with '-' be named.
      options.page = argv[++i];
      pageGiven = true;
    } else if (argument[0] == '-' && argument[1] != '\0') {
      options.action = Options::Action::Refuse;
      options.error = std::string("unknown option '") + argument + "'";
      return options;
    } else if (!pageGiven) {
      options.page = argument;
      pageGiven = true;
    } else {
      options.action = Options::Action::Refuse;
      options.error = "only one page can be inspected at a time";
      return options;
    }
  }
  if (pageGiven && startPageAsked) {
    options.action = Options::Action::Refuse;
    options.error = "give either a page or --start-page, not both";
  } else if (pageGiven) {
    options.action = Options::Action::InspectPage;
  }
  return options;
}

const char* HelpText() {
  return "Usage: vistrel-inspect [PAGE | --start-page]\n"
         "\n"
         "Shows what the Vistrel viewer makes of an X3DOM page before you open it.\n"
         "The page is read exactly as the viewer reads it: its error lines are\n"
         "printed (on standard error), then the scene graph it builds, as an\n"
         "indented tree of node types, each with its properties and values.\n"
         "\n"
         "Without PAGE, or with --start-page, the viewer's own start page is\n"
         "inspected: Resources/sample_01.htm beside this program.\n"
         "\n"
         "Lines starting with \"note:\" are hints for page authors; they never\n"
         "change what is read:\n"
         "  - an element of the scene structure written as an empty-element tag\n"
         "    (<box/>), which the viewer ignores: write <box></box> instead;\n"
         "  - for every texture, whether its file exists beside this program\n"
         "    (where the viewer looks for it) and is a 24-bit bitmap, with its size.\n"
         "\n"
         "Exit status: 0 when the page was read (html, body and x3d found),\n"
         "1 when it was not, 2 when the file is missing or cannot be read, or\n"
         "the command line is wrong.\n"
         "\n"
         "Options:\n"
         "  --start-page   inspect the viewer's start page (the default)\n"
         "  -h, --help     show this text\n";
}

}  // namespace Inspect
