#include "tools/render/RenderOptions.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "wexo/utf8.h"

namespace RenderTool {

namespace {

bool ParseSide(const char* text, int32_t& side) {
  if (text == nullptr || *text < '0' || *text > '9') return false;
  errno = 0;
  char* end = nullptr;
  const long value = std::strtol(text, &end, 10);
  if (errno != 0 || *end != '\0' || value < 1 || value > kLargestSide) return false;
  side = static_cast<int32_t>(value);
  return true;
}

// Splits at the last '/': the reader takes a directory and a file name. The
// bytes are decoded as wexo reads paths, so a name that is not valid UTF-8
// still names the same file.
void SplitPagePath(const std::string& page, Options& options) {
  const size_t slash = page.rfind('/');
  if (slash == std::string::npos) {
    options.pageDirectory = L".";
    options.pageFileName = wexo::utf8::Decode(page);
  } else {
    options.pageDirectory = wexo::utf8::Decode(slash == 0 ? std::string("/") : page.substr(0, slash));
    options.pageFileName = wexo::utf8::Decode(page.substr(slash + 1));
  }
}

}  // namespace

const char* UsageText() {
  return "Usage: vistrel-render PAGE OUT.png [WIDTH HEIGHT]\n"
         "\n"
         "Draws one frame of the viewer's first view of an X3DOM page offscreen and\n"
         "writes it as a PNG image (default size 800 x 600, each side 1 to 8192).\n"
         "Texture urls are read relative to this program's directory, as the viewer\n"
         "reads them. A page that cannot be read still gives the empty world (axes\n"
         "and light marker).\n"
         "\n"
         "Exit status: 0 the page was read and drawn; 1 the page could not be read\n"
         "(the image is still written); 2 no image could be made (bad arguments, an\n"
         "unwritable output file, no offscreen OpenGL).\n";
}

ParseResult ParseArguments(int argc, const char* const* argv, Options& options, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) return ParseResult::Help;
  }
  if (argc != 3 && argc != 5) {
    error = "expected PAGE OUT.png [WIDTH HEIGHT]";
    return ParseResult::Invalid;
  }
  const std::string page = argv[1];
  if (page.empty() || page.back() == '/') {
    error = "PAGE must name a file";
    return ParseResult::Invalid;
  }
  options.outputPath = argv[2];
  if (options.outputPath.empty()) {
    error = "OUT.png must not be empty";
    return ParseResult::Invalid;
  }
  if (argc == 5 && (!ParseSide(argv[3], options.width) || !ParseSide(argv[4], options.height))) {
    error = "WIDTH and HEIGHT must be whole numbers from 1 to 8192";
    return ParseResult::Invalid;
  }
  SplitPagePath(page, options);
  return ParseResult::Render;
}

}  // namespace RenderTool
