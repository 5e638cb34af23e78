// The command line of vistrel-render: PAGE OUT.png [WIDTH HEIGHT] [--exact].
#pragma once

#include <cstdint>
#include <string>

#include "tools/common/CommandLine.h"

namespace RenderTool {

constexpr int32_t kDefaultWidth = 800;
constexpr int32_t kDefaultHeight = 600;
constexpr int32_t kLargestSide = 8192;

struct Options {
  std::wstring pageDirectory;  // "." when the page is given without a folder
  std::wstring pageFileName;
  std::string pagePath;        // as given (bytes), for messages
  std::string outputPath;      // "-" is standard output
  int32_t width = kDefaultWidth;
  int32_t height = kDefaultHeight;
  bool exact = false;  // --exact: full segments for every round solid

  bool ToStandardOutput() const { return outputPath == "-"; }
};

enum class ParseResult { Render, Help, Version, Invalid };

// Fills options for Render; for Invalid, error says why.
ParseResult ParseArguments(int argc, const char* const* argv, Options& options, std::string& error);

// Its name, synopsis and --help text, for the shared command-line answers.
const CommandLine::Program& Program();

}  // namespace RenderTool
