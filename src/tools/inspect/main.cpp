// vistrel-inspect: reads a page through the viewer's own reader into a fresh
// Scene and shows what came of it: the reader's console lines (standard
// error), the scene graph, and notes for page authors (standard output).
#include <iostream>
#include <string>

#include "InspectOptions.h"
#include "InspectText.h"
#include "SceneTreePrinter.h"
#include "TextureNotes.h"
#include "Wexo_Wrapper/WexoAPI.h"
#include "X3D/StartPage.h"
#include "X3D/X3DNodeSimple.h"
#include "X3D/X3DParser.h"
#include "tools/common/ReadableFile.h"

namespace {

constexpr int kExitRead = 0;
constexpr int kExitNotRead = 1;
constexpr int kExitNoFile = 2;

// The page as ReadWorld takes it (a directory and a file name that it joins
// with '/'), and the same path as bytes for the checks made here.
struct PageLocation {
  String directory;
  String fileName;
  std::string path;
};

PageLocation LocateGivenPage(const std::string& page) {
  PageLocation location;
  const size_t slash = page.find_last_of('/');
  const std::string directory = slash == std::string::npos ? "." : page.substr(0, slash);
  const std::string fileName = slash == std::string::npos ? page : page.substr(slash + 1);
  location.directory = Inspect::DecodeUtf8(directory).c_str();
  location.fileName = Inspect::DecodeUtf8(fileName).c_str();
  location.path = page;
  return location;
}

// Exactly where the viewer finds its start page.
PageLocation LocateStartPage(const String& modulePath) {
  PageLocation location;
  location.directory = modulePath;
  location.fileName = X3D::StartPage::PageFile;
  String fullPath(modulePath);
  fullPath += L"/";
  fullPath += X3D::StartPage::PageFile;
  location.path = Inspect::EncodeUtf8(fullPath.GetBuffer());
  return location;
}

// The reader answers a missing file with a silent false; the tool says why.
bool CheckReadable(const std::string& path) {
  const std::string reason = CommandLine::ReadProblem(path, "not a regular file");
  if (reason.empty()) return true;
  std::cerr << "vistrel-inspect: cannot read '" << path << "': " << reason << '\n';
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  const Inspect::Options options = Inspect::ParseOptions(argc, argv);
  switch (options.action) {
    case Inspect::Options::Action::ShowHelp:
      return CommandLine::ShowHelp(Inspect::Program());
    case Inspect::Options::Action::ShowVersion:
      return CommandLine::ShowVersion(Inspect::Program());
    case Inspect::Options::Action::Refuse:
      return CommandLine::Refuse(Inspect::Program(), options.error);
    case Inspect::Options::Action::InspectPage:
    case Inspect::Options::Action::InspectStartPage:
      break;
  }

  const String modulePath = PathEx::GetModulePath();
  const PageLocation page = options.action == Inspect::Options::Action::InspectPage
                                ? LocateGivenPage(options.page)
                                : LocateStartPage(modulePath);
  if (!CheckReadable(page.path)) return kExitNoFile;

  std::cout << "Page: " << page.path << std::endl;  // before the reader's own lines
  Scene* scene = VISTREL_NEW(Scene);
  const bool read = X3D::Parser::ReadWorld(page.directory, page.fileName, scene);

  std::cout << "ReadWorld: " << (read ? "true" : "false") << '\n';
  Inspect::PrintSceneTree(std::cout, *scene);
  Inspect::PrintTextureNotes(std::cout, *scene, page.directory, modulePath);
  std::cout.flush();

  VISTREL_DELETE(scene);
  return read ? kExitRead : kExitNotRead;
}
