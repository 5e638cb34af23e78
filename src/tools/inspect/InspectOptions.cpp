/*
 * Decides from the arguments whether vistrel-inspect reads a given page, reads the start page, or
 * only answers on the console. The shared parser does the splitting by the table in
 * inspectProgram, and ParseOptions turns its result into one Action. The start page is the default
 * in Options, so the code sets an action only where it departs from that.
 */
#include "InspectOptions.h"

namespace Inspect {

namespace {

// Written without the leading dashes, as the names in the option table are.
const char kStartPageFlag[] = "start-page";

// The table declares a single flag. ParseOptions relies on this and takes any entry in
// parsed.flags for --start-page without comparing names; a second flag would need a real
// comparison there.
const CommandLine::Program inspectProgram{
    "vistrel-inspect", "Usage: vistrel-inspect [PAGE | --start-page]\n",
    "Shows what the Vistrel viewer makes of an X3DOM page before you open it.\n"
    "The page is read exactly as the viewer reads it: its error lines are\n"
    "printed (on standard error), then the scene graph it builds, as an\n"
    "indented tree of node types, each with its properties and values.\n"
    "\n"
    "Without PAGE, or with --start-page, the viewer's own start page is\n"
    "inspected: Resources/sample_01.htm beside this program.\n"
    "\n"
    "Lines starting with \"note:\" are hints for page authors; they never\n"
    "change what is read: for every texture, whether its file exists (beside\n"
    "    the page first, then beside this program, where the viewer looks for\n"
    "    it) and is an image it can load (a 24-bit bitmap, a PNG or a JPEG),\n"
    "    with its size; for a url list, each url and the one the viewer uses\n"
    "    (the first that loads; http: and https: urls are not fetched).\n"
    "\n"
    "Exit status: 0 when the page was read (an x3d element in its body, or\n"
    "an X3D file), 1 when it was not, 2 when the file is missing or cannot be\n"
    "read, or the command line is wrong.\n"
    "\n"
    "Options:\n"
    "  --start-page   inspect the viewer's start page (the default)\n",
    {kStartPageFlag}};

}  // namespace

const CommandLine::Program& Program() { return inspectProgram; }

Options ParseOptions(int argc, const char* const* argv) {
  const CommandLine::Parsed parsed = CommandLine::Parse(Program(), argc, argv);
  Options options;
  // Everything but Run is final and returns here, so the checks below see only arguments the
  // shared parser accepted.
  switch (parsed.action) {
    case CommandLine::Parsed::Action::ShowHelp:
      options.action = Options::Action::ShowHelp;
      return options;
    case CommandLine::Parsed::Action::ShowVersion:
      options.action = Options::Action::ShowVersion;
      return options;
    case CommandLine::Parsed::Action::Refuse:
      options.action = Options::Action::Refuse;
      options.error = parsed.problem;
      return options;
    case CommandLine::Parsed::Action::Run:
      break;
  }
  // Tested before the conflict with --start-page, so two pages together with the flag are reported
  // as too many pages.
  if (parsed.positionals.size() > 1) {
    options.action = Options::Action::Refuse;
    options.error = "only one page can be inspected at a time";
  } else if (!parsed.positionals.empty() && !parsed.flags.empty()) {
    options.action = Options::Action::Refuse;
    options.error = "give either a page or --start-page, not both";
  } else if (!parsed.positionals.empty()) {
    options.action = Options::Action::InspectPage;
    options.page = parsed.positionals.front();
  }
  // With no page, whether or not the flag was given, nothing above has changed options and it
  // still says InspectStartPage.
  return options;
}

}  // namespace Inspect
