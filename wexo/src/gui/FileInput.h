// Files the user hands the program: the open-file chooser and files dropped on
// a frame. Tests may answer the chooser themselves and drop paths directly.
#pragma once

#include <string>
#include <vector>

#include <wx/dnd.h>

#include "wexo/gui.h"

namespace wexo::gui {

// What a chooser was asked to show, kept while the test answer is on.
struct ShownFileDialog {
  std::wstring title;
  std::wstring filter;
  std::wstring folder;
};

class FileDialogHook {
public:
  // While on, the chooser shows nothing and answers path (empty: cancelled).
  static void Set(bool on, const std::wstring& path);
  static bool Answer(const ShownFileDialog& shown, std::wstring* path);
  static std::vector<ShownFileDialog> Take();
};

// Hands the first dropped path to the program's procedure.
class FileDropTarget final : public wxFileDropTarget {
public:
  FileDropTarget(WEXO_DROPFILESPROC proc, void* context) : _proc(proc), _context(context) {}
  bool OnDropFiles(wxCoord x, wxCoord y, const wxArrayString& paths) override;

private:
  WEXO_DROPFILESPROC _proc;
  void* _context;
};

}  // namespace wexo::gui
