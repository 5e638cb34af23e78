/*
 * Turns the arguments of vistrel-edit into an Options value that main can act on without further
 * checks of its shape. The shared parser sorts the arguments by the table in editProgram;
 * ParseOptions then adds the rules that table cannot express: exactly one page, at most one output
 * and a well-formed PATH.Field=VALUE. Whether a path or field exists is left to the scene, which
 * is not read yet.
 */
#include "EditOptions.h"

namespace EditTool {

namespace {

// ParseOptions compares against the name "output" and takes every other value option for --set, so
// an option added to this table needs its own branch there.
const CommandLine::Program editProgram{
    "vistrel-edit", "Usage: vistrel-edit PAGE [--set 'PATH.Field=VALUE']... [-o OUT]\n",
    "Changes fields of the scene in an X3DOM page and writes the page back.\n"
    "Every byte outside the changed attribute values stays as it was: scripts,\n"
    "styles, comments, indentation, attribute order, references and the\n"
    "page's encoding. A field the page did not write is added at the end of\n"
    "its element's start tag.\n"
    "\n"
    "PATH is the node's path in the scene tree as vistrel-inspect prints it:\n"
    "type names joined by '/', with [n] (from 1) for the n-th of several of\n"
    "one type (Scene/Transform[2]/Shape/Appearance/Material), or #name for\n"
    "the node with that DEF name, optionally followed by more steps. Field\n"
    "and VALUE are as the property grid names and accepts them:\n"
    "  --set 'Scene/Shape/Appearance/Material.DiffuseColor=1 0 0'\n"
    "  --set '#box.Solid=false'   --set 'Scene/Transform.Scale=2 2 2'\n"
    "\n"
    "Without -o the page is replaced in place, safely (a temporary file beside\n"
    "it, renamed over it once written). Without --set the page is written\n"
    "unchanged.\n"
    "\n"
    "Exit status: 0 the page was written; 1 a path, field or value does not\n"
    "exist or is refused, or the page could not be written (nothing is\n"
    "written then); 2 the command line is wrong, or PAGE is missing or cannot\n"
    "be read.\n"
    "\n"
    "Options:\n"
    "  --set PATH.Field=VALUE   change one field (may be given many times)\n"
    "  -o, --output OUT         write the edited page to OUT instead\n",
    {},
    {{"set", 0}, {"output", 'o'}}};

}  // namespace

const CommandLine::Program& Program() { return editProgram; }

Options ParseOptions(int argc, const char* const* argv) {
  const CommandLine::Parsed parsed = CommandLine::Parse(Program(), argc, argv);
  Options options;
  // Returns a copy of options, so each refusal can be a single return statement. Edits collected
  // before the problem stay in the result, but the action says Refuse.
  auto refuse = [&options](const std::string& problem) {
    options.action = Options::Action::Refuse;
    options.error = problem;
    return options;
  };
  switch (parsed.action) {
    case CommandLine::Parsed::Action::ShowHelp: options.action = Options::Action::ShowHelp; return options;
    case CommandLine::Parsed::Action::ShowVersion: options.action = Options::Action::ShowVersion; return options;
    case CommandLine::Parsed::Action::Refuse: return refuse(parsed.problem);
    case CommandLine::Parsed::Action::Run: break;
  }
  if (parsed.positionals.empty()) return refuse("no page given");
  if (parsed.positionals.size() > 1) return refuse("only one page can be edited at a time");
  options.page = parsed.positionals.front();
  for (const auto& [name, value] : parsed.values) {
    if (name == "output") {
      // An empty output can stand for "not given yet" because an empty file name is refused just
      // below.
      if (!options.output.empty()) return refuse("-o given more than once");
      if (value.empty()) return refuse("-o needs a file name");
      options.output = value;
      continue;
    }
    // The first '=' ends the field name, so VALUE may itself contain '='.
    const size_t equals = value.find('=');
    // The search for '.' runs backwards from the '=', so dots in the value, as in Scale=0.5 1 1,
    // are not taken for the separator.
    const size_t dot = equals == std::string::npos ? std::string::npos : value.rfind('.', equals);
    // A dot at 0 means an empty path, and a dot right before the '=' an empty field name. An empty
    // VALUE passes.
    if (equals == std::string::npos || dot == std::string::npos || dot == 0 || dot + 1 == equals) {
      return refuse("--set '" + value + "' is not PATH.Field=VALUE");
    }
    // For "#box.Solid=false" dot is 4 and equals is 10, which gives "#box", the 10 - 4 - 1 = 5
    // characters "Solid", and "false".
    options.edits.push_back({value.substr(0, dot), value.substr(dot + 1, equals - dot - 1), value.substr(equals + 1)});
  }
  return options;
}

}  // namespace EditTool
