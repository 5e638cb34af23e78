// The command line of vistrel-render: PAGE OUT.png [WIDTH HEIGHT].
#pragma once

#include <cstdint>
#include <string>

namespace RenderTool {

constexpr int32_t kDefaultWidth = 800;
constexpr int32_t kDefaultHeight = 600;
constexpr int32_t kLargestSide = 8192;

struct Options {
  std::wstring pageDirectory;  // "." when the page is given without a folder
  std::wstring pageFileName;
  std::string outputPath;
  int32_t width = kDefaultWidth;
  int32_t height = kDefaultHeight;
};

enum class ParseResult { Render, Help, Invalid };

// Fills options for Render; for Invalid, error says why.
ParseResult ParseArguments(int argc, const char* const* argv, Options& options, std::string& error);

const char* UsageText();

}  // namespace RenderTool
