/*
 * Turns the command line into Options for drawing one page, or into the answer to give instead.
 * ParseArguments lets the shared parser sort flags from positionals, then checks their count, the
 * names and the optional sizes, and stops at the first problem. The flag, the paths and the page's
 * directory and file name are filled in after these checks, so an invalid line leaves them unset.
 */
#include "tools/render/RenderOptions.h"

#include <cerrno>
#include <cstdlib>

#include "wexo/utf8.h"

namespace RenderTool {

namespace {

// Empty when text is a side from 1 to kLargestSide, which goes to side; else the reason.
std::string SideProblem(const char* name, const std::string& text, int32_t& side) {
  // A leading minus is let through, so "-5" parses to -5 and then fails the range test. A lone "-"
  // keeps firstDigit at 0 and is no number. "+5" and leading spaces, which strtoll would take, are
  // refused by the digit test.
  const size_t firstDigit = text.size() > 1 && text[0] == '-' ? 1 : 0;
  const bool wholeNumber = !text.empty() && text.find_first_not_of("0123456789", firstDigit) == std::string::npos;
  // strtoll reports overflow through errno but does not clear it on success, so a value left by an
  // earlier call would refuse a good side.
  errno = 0;
  const long long value = wholeNumber ? std::strtoll(text.c_str(), nullptr, 10) : 0;
  if (wholeNumber && errno == 0 && value >= 1 && value <= kLargestSide) {
    side = static_cast<int32_t>(value);
    return std::string();
  }
  return std::string(name) + " must be a whole number from 1 to " + std::to_string(kLargestSide) + ", not '" +
         text + "'";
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
    // For "/page.html" the part before the slash is empty, so the root is named outright;
    // "pages/a.html" gives "pages" and "a.html".
    options.pageDirectory = wexo::utf8::Decode(slash == 0 ? std::string("/") : page.substr(0, slash));
    options.pageFileName = wexo::utf8::Decode(page.substr(slash + 1));
  }
}

const CommandLine::Program renderProgram{
    "vistrel-render", "Usage: vistrel-render PAGE OUT.png [WIDTH HEIGHT]\n",
    "Draws one frame of the viewer's first view of an X3DOM page offscreen and\n"
    "writes it as a PNG image (default size 800 x 600, each side 1 to 8192).\n"
    "PAGE is read as the viewer reads it: as XML when it is well-formed, else as\n"
    "HTML; the first x3d element in its body is drawn, or a plain X3D file.\n"
    "Texture urls are read beside the page first, then beside this program, as\n"
    "the viewer reads them; only local files load (not http: or https: urls).\n"
    "A page without an x3d element still gives the empty world (axes and light\n"
    "marker).\n"
    "\n"
    "OUT.png is replaced only once the whole image has been written; until\n"
    "then it stays as it was. OUT.png '-' writes the image to standard output\n"
    "(not to a terminal).\n"
    "\n"
    "Exit status: 0 the page was read and drawn; 1 the page could not be read\n"
    "(no x3d element in its body, nor an X3D root; the image is still written);\n"
    "2 no image was made: the command line is wrong, PAGE is missing, unreadable\n"
    "or a directory, OUT.png cannot be written, or there is no offscreen OpenGL.\n"
    "\n"
    "Options:\n"
    "  --exact        draw every round solid with all its segments; without it a\n"
    "                 solid only a few pixels across is drawn with fewer, as the\n"
    "                 viewer draws it\n",
    {"exact"}};

}  // namespace

const CommandLine::Program& Program() { return renderProgram; }

ParseResult ParseArguments(int argc, const char* const* argv, Options& options, std::string& error) {
  const CommandLine::Parsed parsed = CommandLine::Parse(Program(), argc, argv);
  switch (parsed.action) {
    case CommandLine::Parsed::Action::ShowHelp:
      return ParseResult::Help;
    case CommandLine::Parsed::Action::ShowVersion:
      return ParseResult::Version;
    case CommandLine::Parsed::Action::Refuse:
      error = parsed.problem;
      return ParseResult::Invalid;
    case CommandLine::Parsed::Action::Run:
      break;
  }
  const std::vector<std::string>& given = parsed.positionals;
  // The counts are tested first: past them 2 or 4 arguments are left, so given[0] and given[1]
  // exist.
  if (given.size() < 2) {
    error = given.empty() ? "missing PAGE and OUT.png" : "missing OUT.png";
  } else if (given.size() == 3) {
    error = "missing HEIGHT after WIDTH";
  } else if (given.size() > 4) {
    error = "too many arguments: '" + given[4] + "' follows HEIGHT";
  } else if (given[0].empty() || given[0].back() == '/') {
    error = "PAGE must name a file";
  } else if (given[1].empty()) {
    error = "OUT.png must not be empty";
  } else if (given.size() == 4) {
    // A valid WIDTH is stored even when HEIGHT is then refused; with two arguments both sides keep
    // their defaults.
    error = SideProblem("WIDTH", given[2], options.width);
    if (error.empty()) error = SideProblem("HEIGHT", given[3], options.height);
  }
  // error is not cleared in this function, so the caller must pass it in empty or a good line
  // comes back Invalid.
  if (!error.empty()) return ParseResult::Invalid;
  for (const std::string& flag : parsed.flags) options.exact = options.exact || flag == "exact";
  options.pagePath = given[0];
  options.outputPath = given[1];
  SplitPagePath(given[0], options);
  return ParseResult::Render;
}

}  // namespace RenderTool
