// vistrel-edit: changes fields of a page's scene and writes the page back,
// every byte outside the changed attribute values as it was read.
#include <iostream>
#include <string>

#include "EditOptions.h"
#include "FieldEditing.h"
#include "Wexo_Wrapper/Tracking.h"
#include "X3D/X3DNodeSimple.h"
#include "edit/EditablePage.h"
#include "tools/common/ReadableFile.h"

namespace {

// These values are promised in the --help text of editProgram; change both together.
constexpr int kExitWritten = 0;
constexpr int kExitRefused = 1;
constexpr int kExitNoPage = 2;

int Run(const EditTool::Options& options) {
  // A directory gets the same wording here as any other path that is not a regular file.
  const std::string reason = CommandLine::ReadProblem(options.page, "not a regular file");
  Edit::EditablePage page;
  std::string openProblem;
  // Open runs only when ReadProblem found nothing, so an empty reason below means that the text is
  // in openProblem.
  if (!reason.empty() || !page.Open(options.page, openProblem)) {
    std::cerr << "vistrel-edit: cannot read '" << options.page << "': " << (reason.empty() ? openProblem : reason)
              << '\n';
    return kExitNoPage;
  }
  Scene* scene = VISTREL_NEW(Scene);
  EditTool::ReadScene(page.Bytes(), options.page.c_str(), *scene);
  int status = kExitWritten;
  // Edits change the scene in memory, in command-line order. The first refusal ends the loop and
  // skips the save, so edits already applied never reach the file: either all of them are written
  // or none.
  for (const EditTool::FieldEdit& edit : options.edits) {
    std::string problem;
    if (!EditTool::ApplyEdit(*scene, edit, problem)) {
      std::cerr << "vistrel-edit: " << problem << "; nothing written\n";
      status = kExitRefused;
      break;
    }
  }
  if (status == kExitWritten) {
    const Edit::SaveOutcome outcome =
        page.Save(*scene, options.output.empty() ? options.page : options.output, false);
    if (!outcome.saved) {
      std::cerr << "vistrel-edit: " << outcome.reason << "; nothing written\n";
      status = kExitRefused;
    }
  }
  // Reached after success and refusal alike; the one early return above comes before the scene is
  // allocated.
  VISTREL_DELETE(scene);
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  const EditTool::Options options = EditTool::ParseOptions(argc, argv);
  // Help, version and refusal return from the switch, so Run sees only options that passed
  // ParseOptions.
  switch (options.action) {
    case EditTool::Options::Action::ShowHelp: return CommandLine::ShowHelp(EditTool::Program());
    case EditTool::Options::Action::ShowVersion: return CommandLine::ShowVersion(EditTool::Program());
    case EditTool::Options::Action::Refuse: return CommandLine::Refuse(EditTool::Program(), options.error);
    case EditTool::Options::Action::Edit: break;
  }
  return Run(options);
}
