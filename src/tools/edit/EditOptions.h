// The command line of vistrel-edit: PAGE [--set 'PATH.Field=VALUE']… [-o OUT].
#pragma once

#include <string>
#include <vector>

#include "tools/common/CommandLine.h"

namespace EditTool {

// One --set: the node's path, the grid's field name and the value as given.
struct FieldEdit {
  std::string path;
  std::string field;
  std::string value;
};

struct Options {
  enum class Action { Edit, ShowHelp, ShowVersion, Refuse };
  Action action = Action::Edit;
  std::string page;
  std::string output;  // empty: the page itself
  std::vector<FieldEdit> edits;
  std::string error;  // Refuse: what was wrong with the command line
};

Options ParseOptions(int argc, const char* const* argv);

const CommandLine::Program& Program();

}  // namespace EditTool
