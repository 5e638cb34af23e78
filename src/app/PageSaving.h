// File › Save and File › Save As: the scene's edits written back into the
// page the viewer read, every other byte as it was (src/edit). The page's
// bytes are kept from the moment it was read, so that a save writes into
// exactly what was read and can tell a file changed on disk meanwhile (then
// the user is asked before it is overwritten).
#pragma once

#include <string>

#include "app/LocalizedTexts.h"
#include "edit/EditablePage.h"

class StatusBar;
class X3DNode;

class PageSaving {
public:
  // After a read of path into scene: keeps the file's bytes and takes the
  // scene's and the world's values as the page's. False when the bytes
  // cannot be read (the page cannot be saved then).
  bool Remember(const std::wstring& path, X3DNode& scene, X3DNode& world);
  // File › New: nothing to save.
  void Forget() { page = Edit::EditablePage(); }

  bool HasPage() const { return page.IsOpen(); }
  const Edit::EditablePage& Page() const { return page; }

  // Writes the page with the edits to target (the page's own path for a
  // save in place). owner: the window a question about a page changed on
  // disk is asked over. The outcome says what happened; the world's edits
  // are listed as not saved.
  Edit::SaveOutcome Save(HWND owner, const std::wstring& target, X3DNode& scene, X3DNode& world);

  // After a successful save: the status bar says where the page went, and
  // once which edited fields no attribute carries. Others hook here too
  // (the window's "modified" state).
  static void NotifySaved(StatusBar* statusBar, const std::wstring& path, const Edit::SaveOutcome& outcome);
  // A save that failed: the status bar and one error line say why.
  static void NotifyFailed(StatusBar* statusBar, const std::wstring& path, const Edit::SaveOutcome& outcome);

private:
  Edit::EditablePage page;
};

namespace Texts {
extern const LocalizedText MenuFileSave;
extern const LocalizedText MenuFileSaveAs;
extern const LocalizedText SaveDialogTitle;
}  // namespace Texts
