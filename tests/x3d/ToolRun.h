// Runs a program as a user would and keeps what it printed.
#pragma once

#include <string>
#include <vector>

struct ToolRun {
  int exitStatus = -1;  // -1 when it did not exit normally
  std::string out;
  std::string err;
};

// Runs executable with the arguments (no shell) in workingDirectory (empty:
// the current one), standard input empty.
ToolRun RunTool(const std::string& executable, const std::vector<std::string>& arguments,
                const std::string& workingDirectory = "");
