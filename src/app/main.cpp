// The viewer's executable: everything lives in vistrel_app. The command line
// is answered here, before any window or display is touched.
#include <string>
#include <vector>

#include "app/VistrelApplication.h"
#include "tools/common/CommandLine.h"

namespace {

// The module instance handle only has to be a non-null token here.
char moduleInstanceToken;

const CommandLine::Program viewerProgram{
    "vistrel", "Usage: vistrel [PAGE]\n",
    "Opens the Vistrel viewer for X3DOM pages on PAGE (relative to the current\n"
    "directory), or without PAGE on its start page, Resources/sample_01.htm\n"
    "beside this program. A PAGE that cannot be read opens an empty scene, with\n"
    "one error line naming the file and the reason. The viewer reads the page\n"
    "again whenever its file changes.\n"
    "\n"
    "Exit status: 0 after a normal close; 2 when the command line is wrong;\n"
    "255 when the window or the display cannot be opened.\n"
    "\n"
    "Options:\n"};

}  // namespace

int main(int argc, char** argv) {
  const CommandLine::Parsed parsed = CommandLine::Parse(viewerProgram, argc, argv);
  if (parsed.action == CommandLine::Parsed::Action::Run && parsed.positionals.size() > 1) {
    return CommandLine::Refuse(viewerProgram, "only one PAGE can be given");
  }
  if (parsed.action != CommandLine::Parsed::Action::Run) return CommandLine::Answer(viewerProgram, parsed);
  // WinMain's command line: the page, when one was given.
  std::vector<char> page;
  if (!parsed.positionals.empty()) page.assign(parsed.positionals[0].begin(), parsed.positionals[0].end());
  page.push_back('\0');
  return WinMain(reinterpret_cast<HINSTANCE>(&moduleInstanceToken), nullptr, page.data(), SW_SHOWDEFAULT);
}
